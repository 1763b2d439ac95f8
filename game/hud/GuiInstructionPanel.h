#pragma once
// The instruction panel: the text of the tutorial quest the player follows, with its
// continue and close buttons. So far what the quests ask of it: the key shown and its
// language section, the two hide flags, its position and whether it is open; nothing is
// drawn until the window comes.
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class GuiInstructionPanel : public Singleton<GuiInstructionPanel>
{
public:
    // A quest text of the language section "quest"; an empty key hides the panel.
    void ShowText(const WString& key, bool hideContinue, bool hideClose);
    // A key of any language section; an empty key closes the panel.
    void ShowKey(const WString& key, const WString& section);
    void Open() { m_bShown = true; }
    // Relative to the screen.
    void SetRelPos(float x, float y);
    // Closes the shown panel when it shows nothing and the current user has no quests.
    void HideWhenIdle();

    bool IsShown() const { return m_bShown; }
    const WString& GetKey() const { return m_sKey; }
    const WString& GetSection() const { return m_sSection; }
    float GetRelPosX() const { return m_fRelPosX; }
    float GetRelPosY() const { return m_fRelPosY; }
    bool IsContinueHidden() const { return m_bHideContinue; }
    bool IsCloseHidden() const { return m_bHideClose; }

private:
    WString m_sKey;
    WString m_sSection = u"quest";
    float m_fRelPosX = 0.0f;
    float m_fRelPosY = 0.0f;
    bool m_bHideContinue = false;
    bool m_bHideClose = false;
    bool m_bShown = false;
};

GuiInstructionPanel* GUIINSTRUCTIONPANEL();
