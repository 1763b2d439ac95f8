#pragma once
// The dialog text window ("dialogtext"): what the speaker of a dialog says, one language
// label's text in a scrollable area, spoken while the speaker plays its talk animation. Its
// continue button (or the buy and sell buttons in its place) moves the multiple-choice
// dialog on, its close button ends the dialog (in the meeting: back to the private airport,
// refused while the manager's report holds the meeting), its speaker button repeats the
// speech. It opens with a text and closes with an empty one.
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

class GuiDialogText : public GuiSpeakingWindow, public Singleton<GuiDialogText>
{
public:
    GuiDialogText();

    // The label's text from the folder, spoken when the label has its own audio; an empty
    // label closes the window.
    void ShowText(const WString& label, const WString& folder);
    // The same with the label's value marks ("<value>") filled in order (missing ones empty).
    void ShowTextWithValues(const WString& label, const WString& value1, const WString& value2,
                            const WString& value3, const WString& folder);
    // Close, speaker, continue, background and content visible again.
    void ShowButtons();
    // Shows continue, or hides it (an entry without a continue button).
    void SetContinueVisible(bool visible);

    void OnClosePressed();
    void OnContinuePressed();
    void OnSpeakerPressed();

    void Close() override;
    bool BuildControls() override;

    const WString& GetLabel() const { return m_sLabel; }
    const WString& GetShownText() const;
    gui::Button* GetButton(const WString& name) const;

    bool m_bClosedByPlayer = false;
    WString m_sTextFolder = u"dialog";

private:
    void ShowFilledText(const WString& label, const WStringList& values, const WString& folder);
    void ResetTextField();
    // The speaker says the label, as its audio column names it.
    void Speak(const WString& label);
    // The label's audio path, or the label itself when it has none.
    WString AudioOf(const WString& label) const;
    void OnNothing() {}
    void OnDragStart() { BeginDrag(); }
    void OnDragEnd() { EndDrag(); }

    WString m_sLabel;
    gui::Button* m_pBuyButton = nullptr;
    gui::Button* m_pSellButton = nullptr;
    gui::Button* m_pCloseButton = nullptr;
    gui::Button* m_pContinueButton = nullptr;
    gui::Button* m_pSkipButton = nullptr;
    gui::Button* m_pSpeakerButton = nullptr;
    gui::ScrollableContainer* m_pContent = nullptr;
    gui::Text* m_pTextField = nullptr;
    gui::Picture* m_pBackground = nullptr;
};

GuiDialogText* GUIDIALOGTEXT();
