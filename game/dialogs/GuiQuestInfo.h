#pragma once
// The quest info window ("objectiveinfo"): the text of one quest (a label of the language
// folder "quest") in a small scrollable area, spoken when the label has its own audio. The
// status window's quest list, the quest commands and an aborted quest reach it through
// ShowQuestInfo. Its continue hands the quest to the instruction panel, its speaker repeats
// the speech, its close closes it. It opens and moves as the dialog text window does.
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"
#include "game/dialogs/GuiSpeakingWindow.h"

namespace gui
{
class Button;
class Picture;
class ScrollableContainer;
class Text;
} // namespace gui

class GuiQuestInfo : public GuiSpeakingWindow, public Singleton<GuiQuestInfo>
{
public:
    GuiQuestInfo();

    // A new label shows its text and speaks it; the same label again only reopens the
    // window; an empty one forgets the label and opens the window on its last text.
    void ShowQuestInfo(const WString& label);
    // Close, speaker, continue, background and text area visible again.
    void ShowButtons();

    void OnClosePressed();
    void OnContinuePressed();
    void OnSpeakerPressed();

    void Close() override;
    bool BuildControls() override;

    // The label shown; empty while closed.
    const WString& GetLabel() const { return m_sLabel; }
    const WString& GetShownText() const;
    gui::Button* GetButton(const WString& name) const;
    gui::Text* GetTextField() const { return m_pTextField; }
    gui::ScrollableContainer* GetTextArea() const { return m_pTextArea; }

    // The player closed the window: the next new label shows the buttons again.
    bool m_bClosedByPlayer = false;

private:
    // The label's speech, unless its audio column names the label itself (no entry).
    void Speak();
    void OnNothing() {}
    void OnDragStart() { BeginDrag(); }
    void OnDragEnd() { EndDrag(); }

    WString m_sLabel;
    gui::Button* m_pCloseButton = nullptr;
    gui::Button* m_pContinueButton = nullptr;
    gui::Button* m_pSkipButton = nullptr;
    gui::Button* m_pSpeakerButton = nullptr;
    gui::ScrollableContainer* m_pTextArea = nullptr;
    gui::Text* m_pTextField = nullptr;
    gui::Picture* m_pBackground = nullptr;
};

GuiQuestInfo* GUIQUESTINFO();
