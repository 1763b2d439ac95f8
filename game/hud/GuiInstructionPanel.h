#pragma once
// The instruction panel: the text of the tutorial quest the player follows, with its
// continue and close buttons. So far what the quests ask of it: the key shown, the two hide
// flags and whether it is open; nothing is drawn until the window comes.
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class GuiInstructionPanel : public Singleton<GuiInstructionPanel>
{
public:
    // A quest text of the language section "quest"; an empty key hides the panel.
    void ShowText(const WString& key, bool hideContinue, bool hideClose);
    // Closes the shown panel when it shows nothing and the current user has no quests.
    void HideWhenIdle();

    bool IsShown() const { return m_bShown; }
    const WString& GetKey() const { return m_sKey; }
    bool IsContinueHidden() const { return m_bHideContinue; }
    bool IsCloseHidden() const { return m_bHideClose; }

private:
    WString m_sKey;
    bool m_bHideContinue = false;
    bool m_bHideClose = false;
    bool m_bShown = false;
};

GuiInstructionPanel* GUIINSTRUCTIONPANEL();
