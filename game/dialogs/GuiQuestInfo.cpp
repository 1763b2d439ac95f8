/*
 * Shows the text of one quest label, plays its speech and passes the quest on to the instruction
 * panel. ShowQuestInfo is the way in: it loads the window, stores the label, selects the language
 * folder, then speaks and fills the text. The stored label links the handlers, since the speaker
 * button speaks it again and the continue button looks its quest up. Closing clears it, so the
 * same label counts as new next time.
 */
#include "game/dialogs/GuiQuestInfo.h"

#include "base/QuestSystem/Quest.h"
#include "base/gui/Button.h"
#include "base/gui/GuiIds.h"
#include "base/gui/Picture.h"
#include "base/gui/ScrollableContainer.h"
#include "base/gui/Text.h"
#include "base/utils/Callback.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/LanguageImpl.h"
#include "game/frontend/GuiGlobals.h"
#include "game/hud/GuiInstructionPanel.h"
#include "game/hud/HudWindows.h"
#include "game/users/UserManager.h"

GuiQuestInfo* GUIQUESTINFO()
{
    return GuiQuestInfo::Instance();
}

GuiQuestInfo::GuiQuestInfo() : GuiSpeakingWindow(gui::Container(nullptr, gui::Container::TYPE), u"objectiveinfo") {}

const WString& GuiQuestInfo::GetShownText() const
{
    static const WString s_none;
    return m_pTextField ? m_pTextField->GetText() : s_none;
}

gui::Button* GuiQuestInfo::GetButton(const WString& name) const
{
    // Buttons not built yet are passed over, so before BuildControls every name gives null.
    for (gui::Button* button : {m_pCloseButton, m_pContinueButton, m_pSkipButton, m_pSpeakerButton})
        if (button && button->GetName() == name)
            return button;
    return nullptr;
}

bool GuiQuestInfo::BuildControls()
{
    using Click = MethodCallback<GuiQuestInfo>;
    m_pBackground = FindHudControl<gui::Picture>(this, u"objectiveinfoback");
    if (!m_pBackground)
        return false;
    // The background and the text field both start and end the drag, because the text covers part
    // of the background and takes the presses there.
    m_pBackground->AddEventCallback(gui::evtPressed, NewCallback<Click>(this, &GuiQuestInfo::OnDragStart));
    m_pBackground->AddEventCallback(gui::evtReleased, NewCallback<Click>(this, &GuiQuestInfo::OnDragEnd));
    struct ButtonRow
    {
        const char16_t* name;
        gui::Button* GuiQuestInfo::*member;
        void (GuiQuestInfo::*handler)();
    };
    // All four buttons are required: a layout lacking one fails the build, even for "skip", whose
    // handler does nothing.
    const ButtonRow buttons[] = {
        {u"close", &GuiQuestInfo::m_pCloseButton, &GuiQuestInfo::OnClosePressed},
        {u"continue", &GuiQuestInfo::m_pContinueButton, &GuiQuestInfo::OnContinuePressed},
        {u"speaker", &GuiQuestInfo::m_pSpeakerButton, &GuiQuestInfo::OnSpeakerPressed},
        {u"skip", &GuiQuestInfo::m_pSkipButton, &GuiQuestInfo::OnNothing},
    };
    for (const ButtonRow& row : buttons)
    {
        // Found first: the helper would make a stand-in for a button the layout lacks.
        if (!FindHudControl<gui::Button>(this, row.name) ||
            !InitButton(this, row.name, this->*row.member, NewCallback<Click>(this, row.handler), gui::evtClicked,
                        true) ||
            !(this->*row.member))
            return false;
    }
    // ShowButtons leaves this button out, so it stays hidden when the others come back.
    m_pSkipButton->SetVisible(false);
    m_pTextArea = FindHudControl<gui::ScrollableContainer>(this, u"text");
    if (!m_pTextArea)
        return false;
    m_pTextField = new gui::Text(m_pTextArea);
    m_pTextField->SetRelRect(0.0f, 0.0f, 0.99f, 0.99f, true);
    m_pTextField->AddEventCallback(gui::evtPressed, NewCallback<Click>(this, &GuiQuestInfo::OnDragStart));
    m_pTextField->AddEventCallback(gui::evtReleased, NewCallback<Click>(this, &GuiQuestInfo::OnDragEnd));
    m_pTextField->SetText(WString(), true);
    BringToFront(m_pTextArea);
    ShowButtons();
    return true;
}

void GuiQuestInfo::ShowButtons()
{
    for (gui::Component* control :
         {static_cast<gui::Component*>(m_pCloseButton), static_cast<gui::Component*>(m_pSpeakerButton),
          static_cast<gui::Component*>(m_pContinueButton), static_cast<gui::Component*>(m_pBackground),
          static_cast<gui::Component*>(m_pTextArea)})
        if (control)
            control->SetVisible(true);
    RaiseHudWindow("GuiCommand");
}

void GuiQuestInfo::ShowQuestInfo(const WString& label)
{
    // The player opens it by a click: which text it shows is worth a record.
    if (!label.empty())
        ErrorAt(u"GuiQuestInfo", __LINE__)->ConsoleFormat(u"Quest info: #", label);
    EnsureLoaded();
    // Showing "a" twice fills and speaks it once. Showing "a", then an empty label, then "a" again
    // speaks it twice, because the empty label cleared the stored one.
    if (!label.empty() && label != m_sLabel)
    {
        if (m_bClosedByPlayer && m_bInitialised)
        {
            m_bClosedByPlayer = false;
            ShowButtons();
        }
        // Speak reads the stored label and the selected folder, so both are set before it runs.
        m_sLabel = label;
        LANGUAGE()->SetFolder(u"quest");
        Speak();
        if (m_pTextField)
        {
            // The text keeps the library's own font and colours: only its place is reset.
            m_pTextField->SetRelRect(0.0f, 0.0f, 0.99f, 0.99f, true);
            m_pTextField->SetText(LANGUAGE()->GetEntry(label).textual, true);
            m_pTextArea->OnContentChanged();
            // Without the reset a new text could appear at the position the last one was scrolled
            // to.
            m_pTextArea->ResetScroll();
        }
    }
    else if (label.empty())
        m_sLabel.clear();
    // A window already open keeps its place among the others; only a closed or closing one goes
    // through Open and is raised.
    if (IsClosing() || IsClosed())
        Open();
}

// There are three outcomes. Audio equal to the label returns early and leaves a running speech
// alone, empty audio stops the running speech and plays nothing, and other audio replaces it.
void GuiQuestInfo::Speak()
{
    const WString context = u"audio";
    const WString audio = LANGUAGE()->GetEntry(m_sLabel, &context).audio;
    if (audio == m_sLabel)
        return;
    ReleaseHudSpeech();
    if (!audio.empty())
        PlayHudSpeech(audio);
}

void GuiQuestInfo::Close()
{
    if (!m_bInitialised)
        return;
    // Forgetting the label lets the next ShowQuestInfo with the same one fill the text and speak
    // again.
    m_sLabel.clear();
    ReleaseHudSpeech();
    CloseAtOnce();
}

void GuiQuestInfo::OnClosePressed()
{
    if (!m_bInitialised)
        return;
    // Set here and not in Close, so that a close by code does not count as the player's.
    m_bClosedByPlayer = true;
    Close();
}

void GuiQuestInfo::OnContinuePressed()
{
    GuiInstructionPanel* panel = GUIINSTRUCTIONPANEL();
    // A panel already open keeps its text, and without a user manager there are no quests to
    // search.
    if (panel->IsOpen() || !UserManager::Exists())
        return;
    QuestPtr quest;
    // The label is both the key of the active quest and the text the panel shows; a label without
    // an active quest does nothing. The quest decides which of the panel's buttons are hidden.
    if (USERMANAGER()->FindActiveUserQuest(m_sLabel, quest))
        panel->ShowText(m_sLabel, quest->m_bHideContinueButton, quest->m_bHideCloseButton);
}

void GuiQuestInfo::OnSpeakerPressed()
{
    if (!m_bInitialised)
        return;
    // The language library is shared and another window may have changed its folder since the text
    // was shown.
    LANGUAGE()->SetFolder(u"quest");
    Speak();
}
