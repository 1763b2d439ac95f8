/*
 * Shows one instruction text at a time with its speech, driven by a current key. ShowText and
 * ShowTextInFolder load the layout on demand and meet in ShowKey, which fills the text control,
 * swaps the speech and opens the panel if it is down. Close forgets the key and stops the speech;
 * a timed check closes an open panel that has neither key nor text. Open and Close share
 * m_bMayClose, the lock that holds tutorial text up. Open, Close, the speech replay and the close
 * handler do nothing until m_bInitialised is set.
 */
#include "game/hud/GuiInstructionPanel.h"

#include "base/QuestSystem/Quest.h"
#include "base/gui/Button.h"
#include "base/gui/GuiHost.h"
#include "base/gui/GuiIds.h"
#include "base/gui/Picture.h"
#include "base/gui/ScrollableContainer.h"
#include "base/gui/Text.h"
#include "base/utils/Callback.h"
#include "base/utils/LanguageImpl.h"
#include "game/frontend/GuiGlobals.h"
#include "game/frontend/MissionAccess.h"
#include "game/hud/HudHost.h"
#include "game/hud/HudWindows.h"
#include "game/users/UserManager.h"

namespace
{
constexpr uint16 kPanelUpdateTicks = 5;
} // namespace

GuiInstructionPanel* GUIINSTRUCTIONPANEL()
{
    return GuiInstructionPanel::Instance();
}

GuiInstructionPanel::GuiInstructionPanel()
    : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), u"instructionpanel")
{
    using Handler = MethodCallback1Param<GuiInstructionPanel, bool, const EventData&>;
    // The callback holds this pointer, so the destructor has to unregister it under the same event
    // and name.
    gui::GuiHost::Get()->RegisterCallback(kUpdateHandler,
                                          NewCallback<Handler>(this, &GuiInstructionPanel::OnUpdateEvent), evtTimer,
                                          0, 0, kPanelUpdateTicks, 1);
}

GuiInstructionPanel::~GuiInstructionPanel()
{
    gui::GuiHost::Get()->UnregisterCallback(evtTimer, kUpdateHandler);
}

const WString& GuiInstructionPanel::GetShownText() const
{
    // The method returns a reference, so the empty result needs storage that outlives the call.
    static const WString s_none;
    return m_pTextControl ? m_pTextControl->GetText() : s_none;
}

gui::Button* GuiInstructionPanel::GetButton(const WString& name) const
{
    for (gui::Button* button : {m_pBuy, m_pSell, m_pClose, m_pContinue, m_pSkip, m_pSpeaker})
        if (button && button->GetName() == name)
            return button;
    return nullptr;
}

void GuiInstructionPanel::SetShown(gui::Component* control, bool shown)
{
    if (control)
        control->SetVisible(shown);
}

// Sets the two buttons on each call, also for a key already shown, because ShowKey touches buttons
// only after the user has closed the panel.
void GuiInstructionPanel::ShowText(const WString& key, bool hideContinue, bool hideClose)
{
    EnsureLoaded();
    SetShown(m_pContinue, !hideContinue);
    SetShown(m_pClose, !hideClose);
    ShowKey(key, u"quest", hideContinue, hideClose);
}

// Leaves the buttons as they stand, except after a click on close: then the two false values make
// ShowKey bring both back.
void GuiInstructionPanel::ShowTextInFolder(const WString& key, const WString& folder)
{
    EnsureLoaded();
    ShowKey(key, folder, false, false);
}

void GuiInstructionPanel::ShowKey(const WString& key, const WString& folder, bool hideContinue, bool hideClose)
{
    if (key.empty())
    {
        // Cleared here as well as in Close, which can return early in a tutorial. The same key
        // then counts as new next time, even if the panel stayed up.
        m_sCurrentKey.clear();
        Close();
        return;
    }
    if (key != m_sCurrentKey)
    {
        if (m_bCloseRequested && m_bInitialised)
        {
            m_bCloseRequested = false;
            ResetButtons(hideContinue, hideClose);
        }
        m_sCurrentKey = key;
        LanguageImpl* language = LANGUAGE();
        // The folder is state of the shared language object, so it is set before both lookups
        // below.
        language->SetFolder(folder);
        if (m_pTextControl)
        {
            m_pTextControl->SetRelRect(0.0f, 0.0f, 0.99f, 0.99f, true);
            m_pTextControl->SetText(language->GetEntry(key).textual, true);
        }
        // A missing entry's audio is the key: the speech that plays goes on; an empty one
        // stops it.
        const WString context = u"audio";
        const WString audio = language->GetEntry(key, &context).audio;
        if (audio != key)
        {
            ReleaseHudSpeech();
            PlayHudSpeech(audio);
        }
    }
    // Outside the key test, so that a repeated key still opens a panel that is down, without
    // restarting its speech.
    if (IsClosing() || IsClosed())
        Open();
}

void GuiInstructionPanel::ResetButtons(bool hideContinue, bool hideClose)
{
    SetShown(m_pClose, !hideClose);
    SetShown(m_pSpeaker, true);
    SetShown(m_pContinue, !hideContinue);
    SetShown(m_pBackground, true);
    SetShown(m_pContent, true);
    RaiseHudWindow("GuiCommand");
}

bool GuiInstructionPanel::OnUpdateEvent(const EventData&)
{
    return UpdatePanel();
}

bool GuiInstructionPanel::UpdatePanel()
{
    // Cheap tests first: the quest list is fetched only for an open panel with no key and no text.
    // Close clears the key but not the control's text, so both are tested.
    if (!m_bInitialised || !IsOpen() || !m_sCurrentKey.empty() || !GetShownText().empty())
        return false;
    STDvector<QuestPtr> quests;
    if (UserManager::Exists())
        USERMANAGER()->GetCurrentUserQuests(quests);
    // Null handles do not count; one real quest keeps the panel open.
    for (const QuestPtr& quest : quests)
        if (quest)
            return false;
    if (IsHudWindowUp(this))
        Close();
    return false;
}

void GuiInstructionPanel::ReplaySpeech()
{
    if (!m_bInitialised)
        return;
    LanguageImpl* language = LANGUAGE();
    language->SetFolder(u"quest");
    const WString context = u"audio";
    const WString audio = language->GetEntry(m_sCurrentKey, &context).audio;
    // Returns before the release, so a key without speech does not cut off what is playing.
    if (audio == m_sCurrentKey)
        return;
    ReleaseHudSpeech();
    PlayHudSpeech(audio);
}

void GuiInstructionPanel::BeginDrag()
{
    GuiAppContainer::BeginDrag();
    RaiseHudWindow("GuiCommand");
}

void GuiInstructionPanel::Open()
{
    if (!m_bInitialised)
        return;
    m_bMayClose = !MissionAccess::s_bMissionIsTutorial;
    // Usable at once: opened in the same step.
    gui::Container::Open();
    if (IsOpening())
        OnOpened();
    RaiseHudWindow("GuiCommand");
    RaiseHudWindow("GuiAvatarCreate");
}

void GuiInstructionPanel::Close()
{
    if (!m_bInitialised)
        return;
    const bool tutorial = MissionAccess::s_bMissionIsTutorial;
    // In a tutorial Open sets m_bMayClose to false, so a ShowText with an empty key ends here
    // while the game is in a location. A click on close sets it to true first and gets past.
    if (tutorial && !m_bMayClose && HudHost::Get()->IsGameStateName(CurrentHudState()))
        return;
    // Locks a tutorial panel again once one close has passed. This and the next two steps also run
    // for a panel already closed, so its speech stops too.
    m_bMayClose = !tutorial;
    m_sCurrentKey.clear();
    ReleaseHudSpeech();
    if (IsClosed())
        return;
    gui::Container::Close();
    if (IsClosing())
        OnClosed();
}

void GuiInstructionPanel::OnCloseClicked()
{
    if (!m_bInitialised)
        return;
    // Set before the meeting test: a click during a meeting closes nothing now, but lets a later
    // Close through.
    m_bMayClose = true;
    if (HudHost::Get()->IsMeetingPresenting())
        return;
    // Tells ShowKey to restore the buttons with the next new key.
    m_bCloseRequested = true;
    Close();
}

bool GuiInstructionPanel::BuildControls()
{
    using Click = MethodCallback<GuiInstructionPanel>;
    m_pBackground = FindHudControl<gui::Picture>(this, u"instructionpanel");
    if (!m_pBackground)
        return false;
    m_pBackground->AddEventCallback(gui::evtPressed, NewCallback<Click>(this, &GuiInstructionPanel::OnDragStart));
    m_pBackground->AddEventCallback(gui::evtReleased, NewCallback<Click>(this, &GuiInstructionPanel::OnDragEnd));
    // The member pointers let one loop fill each button field and bind its handler.
    struct ButtonRow
    {
        const char16_t* name;
        gui::Button* GuiInstructionPanel::*member;
        void (GuiInstructionPanel::*handler)();
    };
    const ButtonRow buttons[] = {
        {u"close", &GuiInstructionPanel::m_pClose, &GuiInstructionPanel::OnCloseClicked},
        {u"buy", &GuiInstructionPanel::m_pBuy, &GuiInstructionPanel::OnNothing},
        {u"sell", &GuiInstructionPanel::m_pSell, &GuiInstructionPanel::OnNothing},
        {u"continue", &GuiInstructionPanel::m_pContinue, &GuiInstructionPanel::OnNothing},
        {u"speaker", &GuiInstructionPanel::m_pSpeaker, &GuiInstructionPanel::ReplaySpeech},
        {u"skip", &GuiInstructionPanel::m_pSkip, &GuiInstructionPanel::OnNothing},
    };
    for (const ButtonRow& row : buttons)
        if (!InitButton(this, row.name, this->*row.member, NewCallback<Click>(this, row.handler), gui::evtClicked,
                        true))
            return false;
    m_pContent = FindHudControl<gui::ScrollableContainer>(this, u"content");
    if (!m_pContent)
        return false;
    // Needs no null test: the loop above has already returned if a button failed.
    for (gui::Button* hidden : {m_pBuy, m_pSell, m_pSkip})
        hidden->SetVisible(false);
    m_pTextControl = new gui::Text(m_pContent);
    m_pTextControl->SetRelRect(0.0f, 0.0f, 0.99f, 0.99f, true);
    m_pTextControl->SetText(u"This is a simple instruction", true);
    m_pTextControl->AddEventCallback(gui::evtPressed, NewCallback<Click>(this, &GuiInstructionPanel::OnDragStart));
    m_pTextControl->AddEventCallback(gui::evtReleased, NewCallback<Click>(this, &GuiInstructionPanel::OnDragEnd));
    BringToFront(m_pContent);
    ResetButtons(false, false);
    return true;
}
