/*
 * Shows and speaks one language label at a time, and passes the player's continue and close clicks
 * to the multiple-choice dialog. Both ways of showing a text meet in one routine, which loads the
 * window, fills the placeholders, starts the speech and opens the window if needed. The current
 * label and folder are remembered so the speech can be repeated. Closing clears the label and
 * stops both speech and talk animation. The controls exist only after the layout was built, so
 * most handlers check for that first.
 */
#include "game/dialogs/GuiDialogText.h"

#include "base/gui/Button.h"
#include "base/gui/GuiIds.h"
#include "base/gui/Picture.h"
#include "base/gui/ScrollableContainer.h"
#include "base/gui/Text.h"
#include "base/utils/Callback.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/LanguageImpl.h"
#include "game/dialogs/DialogsHost.h"
#include "game/dialogs/GuiMultipleChoiceDialog.h"
#include "game/frontend/GuiGlobals.h"
#include "game/hud/HudWindows.h"

GuiDialogText* GUIDIALOGTEXT()
{
    return GuiDialogText::Instance();
}

GuiDialogText::GuiDialogText() : GuiSpeakingWindow(gui::Container(nullptr, gui::Container::TYPE), u"dialogtext") {}

const WString& GuiDialogText::GetShownText() const
{
    // The function returns a reference, so the empty result needs a static object that outlives
    // the call.
    static const WString s_none;
    return m_pTextField ? m_pTextField->GetText() : s_none;
}

gui::Button* GuiDialogText::GetButton(const WString& name) const
{
    // Buttons not built yet are null and skipped, so before the layout loads the result is null.
    for (gui::Button* button :
         {m_pBuyButton, m_pSellButton, m_pCloseButton, m_pContinueButton, m_pSkipButton, m_pSpeakerButton})
        if (button && button->GetName() == name)
            return button;
    return nullptr;
}

bool GuiDialogText::BuildControls()
{
    using Click = MethodCallback<GuiDialogText>;
    m_pBackground = FindHudControl<gui::Picture>(this, u"dialogtextback");
    if (!m_pBackground)
        return false;
    m_pBackground->AddEventCallback(gui::evtPressed, NewCallback<Click>(this, &GuiDialogText::OnDragStart));
    m_pBackground->AddEventCallback(gui::evtReleased, NewCallback<Click>(this, &GuiDialogText::OnDragEnd));
    // Each row ties a layout name to the member that receives the button, its click handler and
    // whether it starts hidden. Buy and sell share the handler of continue, since they only stand
    // in its place.
    struct ButtonRow
    {
        const char16_t* name;
        gui::Button* GuiDialogText::*member;
        void (GuiDialogText::*handler)();
        bool hidden;
    };
    const ButtonRow buttons[] = {
        {u"close", &GuiDialogText::m_pCloseButton, &GuiDialogText::OnClosePressed, false},
        {u"buy", &GuiDialogText::m_pBuyButton, &GuiDialogText::OnContinuePressed, true},
        {u"sell", &GuiDialogText::m_pSellButton, &GuiDialogText::OnContinuePressed, true},
        {u"continue", &GuiDialogText::m_pContinueButton, &GuiDialogText::OnContinuePressed, false},
        {u"speaker", &GuiDialogText::m_pSpeakerButton, &GuiDialogText::OnSpeakerPressed, false},
        {u"skip", &GuiDialogText::m_pSkipButton, &GuiDialogText::OnNothing, true},
    };
    for (const ButtonRow& row : buttons)
    {
        // Found first: the helper would make a stand-in for a button the layout lacks.
        if (!FindHudControl<gui::Button>(this, row.name))
            return false;
        if (!InitButton(this, row.name, this->*row.member, NewCallback<Click>(this, row.handler), gui::evtClicked,
                        true) ||
            !(this->*row.member))
            return false;
        if (row.hidden)
            (this->*row.member)->SetVisible(false);
    }
    m_pContent = FindHudControl<gui::ScrollableContainer>(this, u"content");
    if (!m_pContent)
        return false;
    m_pContent->SetColumns(1);
    if (!InitScrollBar(this, m_pContent, u"scroll_bottom", u"scroll_top", u"scroll_back", u"scroll_thumb"))
        return false;
    // Saved before the children are deleted and put back after the new content is measured, so a
    // rebuild keeps the scroll position.
    const float scroll = m_pContent->GetScrollPosition();
    // This also destroys a text field from an earlier build; the member is replaced on the next
    // line and must not be used in between.
    m_pContent->DeleteChildren();
    m_pTextField = new gui::Text(m_pContent);
    ResetTextField();
    m_pContent->OnContentChanged();
    m_pContent->SetScrollPosition(scroll);
    BringToFront(m_pContent);
    // Leaves buy, sell and skip alone, so they stay hidden as the table asked.
    ShowButtons();
    return true;
}

void GuiDialogText::ResetTextField()
{
    if (!m_pTextField)
        return;
    m_pTextField->SetRelRect(0.0f, 0.0f, 0.99f, 0.99f, true);
    m_pTextField->SetFont(m_sFontName, m_uFontSize);
    m_pTextField->SetTextColors(m_kTextColor, m_kTextShadowColor);
    m_pTextField->SetTextAlignment(m_sTextAlignmentHor, m_sTextAlignmentVer, m_sClipping);
}

void GuiDialogText::ShowButtons()
{
    for (gui::Component* control : {static_cast<gui::Component*>(m_pCloseButton),
                                    static_cast<gui::Component*>(m_pSpeakerButton),
                                    static_cast<gui::Component*>(m_pContinueButton),
                                    static_cast<gui::Component*>(m_pBackground),
                                    static_cast<gui::Component*>(m_pContent)})
        if (control)
            control->SetVisible(true);
    RaiseHudWindow("GuiCommand");
}

void GuiDialogText::SetContinueVisible(bool visible)
{
    if (m_pContinueButton)
        m_pContinueButton->SetVisible(visible);
}

WString GuiDialogText::AudioOf(const WString& label) const
{
    const WString context = u"audio";
    return LANGUAGE()->GetEntry(label, &context).audio;
}

void GuiDialogText::ShowText(const WString& label, const WString& folder)
{
    // With an empty value list no mark is replaced, so marks in the label's text stay visible. The
    // three-value variant passes empty strings as well, which remove their marks.
    ShowFilledText(label, WStringList(), folder);
}

void GuiDialogText::ShowTextWithValues(const WString& label, const WString& value1, const WString& value2,
                                       const WString& value3, const WString& folder)
{
    ShowFilledText(label, WStringList{value1, value2, value3}, folder);
}

void GuiDialogText::ShowFilledText(const WString& label, const WStringList& values, const WString& folder)
{
    EnsureLoaded();
    if (label.empty())
    {
        // Cleared here too because closing returns early, before its own clearing, when the window
        // is not initialised.
        m_sLabel.clear();
        Close();
        return;
    }
    // The first text after the player closed the window makes its standard controls visible again,
    // including a continue button hidden earlier.
    if (m_bClosedByPlayer && m_bInitialised)
    {
        m_bClosedByPlayer = false;
        ShowButtons();
    }
    m_sLabel = label;
    m_sTextFolder = folder;
    LanguageImpl* language = LANGUAGE();
    language->SetFolder(m_sTextFolder);
    WString text = language->GetEntry(label).textual;
    // The texts mark their values as every game text does.
    const WString placeholder(LanguageImpl::kValuePlaceholder);
    // Each value takes the first mark still left. "<value> costs <value>" with Soap, 5 and an
    // empty string becomes "Soap costs 5"; the third value finds no mark and ends the loop.
    for (const WString& value : values)
        if (!ReplaceFirst(text, placeholder, value))
            break;
    if (m_pTextField)
    {
        ResetTextField();
        m_pTextField->SetText(text, true);
        m_pContent->OnContentChanged();
        // A new text starts at the top, whatever position the previous one was scrolled to.
        m_pContent->ResetScroll();
    }
    Speak(label);
    // A window that is already open just changes its text; one in the middle of closing is opened
    // again.
    if (IsClosing() || IsClosed())
        Open();
}

void GuiDialogText::Close()
{
    if (!m_bInitialised)
        return;
    m_sLabel.clear();
    ReleaseHudSpeech();
    // The dialog is reached only if it exists, so closing the text does not depend on it.
    if (GuiMultipleChoiceDialog::Exists())
        GUIMULTIPLECHOICEDIALOG()->StopTalkAnimation(-1, true);
    CloseAtOnce();
}

void GuiDialogText::OnContinuePressed()
{
    EnsureLoaded();
    // Undoes a buy or sell button shown in place of continue. It happens before the dialog moves
    // on, so that a following entry can put its own button there without having it hidden again.
    if (m_bInitialised)
    {
        m_pBuyButton->SetVisible(false);
        m_pSellButton->SetVisible(false);
        m_pContinueButton->SetVisible(true);
    }
    GuiMultipleChoiceDialog* dialog = GUIMULTIPLECHOICEDIALOG();
    // Without a shown dialog there is nothing to advance, and the text window stays as it is.
    if (!dialog->IsShown())
        return;
    // A false result means the dialog does not carry on from this text, so the window closes and
    // the flag below keeps its value.
    if (!dialog->OnTextContinue())
    {
        Close();
        return;
    }
    dialog->m_bAutoExecuted = false;
}

void GuiDialogText::OnClosePressed()
{
    if (!m_bInitialised)
        return;
    DialogsHost* host = DialogsHost::Get();
    // Refused before anything changes, so both the dialog and the text remain open.
    if (host->IsInMeeting() && host->IsReportPending())
        return;
    m_bClosedByPlayer = true;
    GuiMultipleChoiceDialog* dialog = GUIMULTIPLECHOICEDIALOG();
    // Read first: closing the dialog forgets that it was the meeting's.
    const bool meeting = dialog->IsMeetingDialog();
    // The choice dialog closes first, then the change of location is requested, and the text
    // window goes last.
    dialog->Close();
    if (meeting)
        host->SetStateAndLocation("airport_private", u"airport_private");
    Close();
}

void GuiDialogText::OnSpeakerPressed()
{
    if (!m_bInitialised)
        return;
    // Other code may have switched the shared language folder since the text was shown, so it is
    // set back before the audio lookup.
    LANGUAGE()->SetFolder(m_sTextFolder);
    Speak(m_sLabel);
}

void GuiDialogText::Speak(const WString& label)
{
    // A label without a language entry answers itself as its audio: the speech that plays
    // goes on. An entry without audio stops it, and the speaker does not start talking with
    // nothing to say (no speech's end would stop it).
    const WString audio = AudioOf(label);
    if (audio == label)
        return;
    // The old speech is released even when the new entry has no audio; only an entry with audio
    // goes on to play and start the animation.
    ReleaseHudSpeech();
    if (audio.empty())
        return;
    PlayHudSpeech(audio);
    GUIMULTIPLECHOICEDIALOG()->StartTalkAnimation(true);
}
