#pragma once
// The news line of a location: the newest message of the message system as one line, with a
// button that opens the dialog window. While shown it follows the messages every second.
// Layout "news".
#include "base/utils/EventData.h"
#include "base/utils/Singleton.h"
#include "game/frontend/GuiAppContainer.h"

namespace gui
{
class Button;
class Text;
} // namespace gui

class GuiNewsMenu : public GuiAppContainer, public Singleton<GuiNewsMenu>
{
public:
    static constexpr const char* kUpdateHandler = "GuiNewsMenu::OnUpdateEvent";

    GuiNewsMenu();
    ~GuiNewsMenu() override;

    bool BuildControls() override;
    void Show() override;
    void Hide() override;
    // The newest message's text (language folder "message"); the entry "empty" without
    // messages; a message without text leaves the line as it was.
    void UpdateTopNews();
    bool OnUpdateEvent(const EventData& event);
    void OnNewsList();

    gui::Text* GetTopNews() const { return m_pTopNews; }

private:
    gui::Text* m_pTopNews = nullptr;
    gui::Button* m_pNewsList = nullptr;
    bool m_bRegistered = false;
};

GuiNewsMenu* GUINEWSMENU();
