#pragma once
// The online bar of the client mode: chat, emotes and friend list. Outside the client mode it
// stays hidden and the chat button does nothing; emotes and the friend list come with the
// online windows.
#include "base/utils/Singleton.h"
#include "game/frontend/GuiAppContainer.h"

namespace gui
{
class Button;
} // namespace gui

class GuiFrontMenuMMO : public GuiAppContainer, public Singleton<GuiFrontMenuMMO>
{
public:
    GuiFrontMenuMMO();

    // False when one of the three buttons is missing.
    bool BuildControls() override;
    // Opens or closes the chat, only in the client state of the client mode.
    void OnChat();
    void OnNothing() {}

    gui::Button* m_pEmotes = nullptr;
    gui::Button* m_pFriendList = nullptr;
    gui::Button* m_pChat = nullptr;
};

GuiFrontMenuMMO* GUIFRONTMENUMMO();
