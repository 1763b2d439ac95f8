/*
 * Lists airports as rows, collects the settings of a new free game and starts it. Show resets the
 * selection, deposit and level and registers a timer for the held deposit buttons. Selecting a row
 * calls UpdateDetails, which copies the row's port name into the window and refreshes the values
 * beside the list. The continent toggles write to a map of switches that AcceptObject reads when
 * it filters the airports. StartFreePlay, reached from a button or a double click, writes the
 * level and two flags to the avatar and then asks for the quest.
 */
#include "game/frontend/GuiFreeplaySelection.h"

#include <algorithm>

#include "base/application/Application.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gui/Button.h"
#include "base/gui/GuiHost.h"
#include "base/gui/GuiIds.h"
#include "base/gui/Manager.h"
#include "base/gui/Picture.h"
#include "base/gui/Radiobutton.h"
#include "base/gui/ScrollableContainer.h"
#include "base/gui/Text.h"
#include "base/utils/BaseApplication.h"
#include "base/utils/Callback.h"
#include "base/utils/DataNames.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/EventData.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/StringConversion.h"
#include "base/utils/ToWString.h"
#include "game/airline/PortController.h"
#include "game/economy/Balance.h"
#include "game/frontend/GuiDescriptionText.h"
#include "game/frontend/GuiGlobals.h"
#include "game/frontend/GuiMissionSelection.h"
#include "game/frontend/NewGameWindowHelpers.h"
#include "game/objects/AppGameObject.h"
#include "game/users/UserManager.h"

// These strings name the pictures in a row, form the toggle names with "_off" and "_on" added,
// serve as keys of the switch map and are compared with an airport's continent. Their order is
// also the index order of the toggle and picture arrays, and the first one is the fallback when no
// continent is left on.
const char* const GuiFreeplaySelection::kContinentNames[kContinents] = {"africa",  "asia",         "australia",
                                                                        "europe", "northamerica", "southamerica"};

namespace
{
const char kDepositHandler[] = "GuiFreeplaySelection::UpdateDeposit";
constexpr int32 kFreeplayKeyEscape = 27;
constexpr float kDepositRepeatSeconds = 0.25f;

// Raises ASCII letters only: "fra" becomes "FRA", as 0x66 - 0x20 = 0x46 for the first letter.
// Other characters pass unchanged.
WString PortCode(const WString& name)
{
    WString code = name;
    for (char16_t& c : code)
        if (c >= u'a' && c <= u'z')
            c = static_cast<char16_t>(c - 0x20);
    return code;
}

// The result points at the object's own variable, so it must not be kept longer than the object.
// Null means the object has no such variable.
const String* PortString(const GameObjectPtr& object, const char* name)
{
    return object->HasVariable<String>(name) ? &object->GetVariable<String>(name) : nullptr;
}
} // namespace

GuiFreeplaySelection* GUIFREEPLAYSELECTION()
{
    return GuiFreeplaySelection::Instance();
}

// --- the rows ---

GuiFreeplaySelectionEntry::GuiFreeplaySelectionEntry(GuiFreeplaySelection* window)
    : GuiObjectListEntry(u"freeplayselectionentry", window), m_pWindow(window)
{
}

bool GuiFreeplaySelectionEntry::BuildEntryControls()
{
    if (m_bInitialised)
        return false;
    if (!GetGuiComponent<gui::Text>(u"3lettercode", this, m_pCode))
        return false;
    m_pCode->SetVisible(true);
    m_pCode->m_bRelativeSizeRules = false;
    BringToFront(m_pCode);
    if (!GetGuiComponent<gui::Picture>(u"selected", this, m_pSelected))
        return false;
    m_pSelected->SetVisible(false);
    m_pSelected->m_bRelativeSizeRules = false;
    for (int i = 0; i < GuiFreeplaySelection::kContinents; ++i)
    {
        if (!GetGuiComponent<gui::Picture>(ToWide(String(GuiFreeplaySelection::kContinentNames[i])), this,
                                           m_apContinents[i]))
            return false;
        m_apContinents[i]->SetVisible(false);
        m_apContinents[i]->m_bRelativeSizeRules = false;
    }
    // The fresh record carries the placeholder name that FillValues compares with, so the first
    // airport given to the row counts as new.
    m_kPort = PortRecord();
    return true;
}

void GuiFreeplaySelectionEntry::FillValues(const GameObjectPtr& object)
{
    // The name decides whether there is work to do: a row that already holds this airport returns
    // at once, which keeps repeated updates cheap.
    if (!m_bInitialised || !object || object->GetName() == m_kPort.name)
        return;
    if (object->HasVariable<int32>(POPULATION))
        m_kPort.population = object->GetVariable<int32>(POPULATION);
    m_pCode->SetText(PortCode(object->GetName()), true);
    m_kPort.name = object->GetName();
    m_kPort.routeCapacity = PortController::GetTotalMaxRoutePassengers(ToNarrow(object->GetName()));
    m_kPort.displayName = m_pName ? m_pName->GetText() : WString();
    if (const String* continent = PortString(object, "continentname"))
        m_kPort.continent = ToWide(*continent);
    if (const String* country = PortString(object, "countryname"))
        m_kPort.country = ToWide(*country);
    for (gui::Picture* picture : m_apContinents)
    {
        // The pictures bear the continent names, so at most one matches and the rest are hidden.
        // An airport of an unlisted continent shows none.
        picture->SetVisible(picture->GetName() == m_kPort.continent);
        if (picture->IsVisible())
            BringToFront(picture);
    }
}

void GuiFreeplaySelectionEntry::Select(bool /*fromClick*/)
{
    if (!m_bInitialised)
        return;
    m_pSelected->SetVisible(true);
    // UpdateDetails writes to the window's controls, so a row selected before the window is
    // initialised only marks itself.
    if (m_pWindow->m_bInitialised)
        m_pWindow->UpdateDetails();
}

void GuiFreeplaySelectionEntry::Deselect()
{
    if (m_bInitialised)
        m_pSelected->SetVisible(false);
}

// --- the window ---

namespace
{
// The airports by their codes, as the world's timetables list them.
bool CompareByPortName(const GuiObjectListEntry* a, const GuiObjectListEntry* b)
{
    // A row of another type gives false on whichever side it stands, so the casts never lead to a
    // null access.
    const auto* left = dynamic_cast<const GuiFreeplaySelectionEntry*>(a);
    const auto* right = dynamic_cast<const GuiFreeplaySelectionEntry*>(b);
    return left && right && left->GetPort().name < right->GetPort().name;
}
} // namespace

GuiFreeplaySelection::GuiFreeplaySelection() : GuiObjectList(u"freeplayselection")
{
    m_pComparator = &CompareByPortName;
}

GuiFreeplaySelection::~GuiFreeplaySelection()
{
    // The timer callback points at this object, so a window destroyed while still registered has
    // to take it off. The host is tested first because it may already be gone.
    if (m_bDepositTimer && gui::GuiHost::Get())
        gui::GuiHost::Get()->UnregisterCallback(evtTimer, kDepositHandler);
}

bool GuiFreeplaySelection::BuildListControls()
{
    if (m_bInitialised)
        return true;
    LanguageImpl* language = LANGUAGE();
    gui::Text* text = nullptr;
    // The fixed captions, each from its folder.
    const struct
    {
        // The control's name and its text key can differ: "portage" shows the entry
        // "portageamount" of the folder "airportinfo".
        const char16_t* element;
        const char16_t* folder;
        const char16_t* label;
    } captions[] = {
        {u"sabotagetext", u"missionselection", u"sabotagetext"},
        {u"eventtext", u"missionselection", u"eventtext"},
        {u"caption", u"airportlist", u"caption"},
        {u"back", u"missionselection", u"back"},
        {u"continue", u"missionselection", u"continue"},
        {u"portage", u"airportinfo", u"portageamount"},
        {u"deposittext", u"missionselection", u"deposittext"},
        {u"leveltext", u"missionselection", u"leveltext"},
    };
    for (const auto& caption : captions)
    {
        if (!GetGuiComponent<gui::Text>(caption.element, this, text))
            return false;
        text->SetText(FolderText(caption.folder, caption.label), true);
    }
    // The control "population" is only required to exist; its pointer lands in the scratch
    // variable and its text is not set here. If one of these controls is missing, the whole build
    // fails.
    if (!GetGuiComponent<gui::Text>(u"freeplayselectiontext", this, m_pSelectionText) ||
        !GetGuiComponent<gui::Text>(u"population", this, text) ||
        !GetGuiComponent<gui::Text>(u"populationvalue", this, m_pPopulationValue) ||
        !GetGuiComponent<gui::Text>(u"portageamount", this, m_pPortageAmount) ||
        !GetGuiComponent<gui::Text>(u"depositvalue", this, m_pDepositValue) ||
        !GetGuiComponent<gui::Text>(u"levelvalue", this, m_pLevelValue))
        return false;
    m_pSelectionText->SetText(FolderText(u"freeplayselection", u"freeplayselectiontext"), true);
    m_pPopulationValue->SetText(u"0", true);
    m_pPortageAmount->SetText(u"0", true);

    // Entries are read from the folder set last, so this has to precede the tooltip lookups in the
    // button loop. The toggles switch to another folder further down.
    language->SetFolder(u"missionselection");
    using Handler = MethodCallback<GuiFreeplaySelection, void>;
    gui::Button* back = nullptr;
    gui::Button* forward = nullptr;
    const struct
    {
        const char16_t* name;
        gui::Button** button;
        // The "_enable" button is the one visible while a setting is on, so clicking it runs the
        // Off handler, and "_disable" runs the On handler. Swapping them to match the names would
        // make the clicks do nothing.
        void (GuiFreeplaySelection::*handler)();
        // The deposit buttons act on the press, not the click, so that holding one down can start
        // the repeat.
        int32 eventId;
        bool tooltip;
    } buttons[] = {
        {u"back", &back, &GuiFreeplaySelection::OnBack, gui::evtClicked, false},
        {u"continue", &forward, &GuiFreeplaySelection::StartFreePlay, gui::evtClicked, false},
        {u"sabotage_enable", &m_pSabotageEnable, &GuiFreeplaySelection::OnSabotageOff, gui::evtClicked, true},
        {u"sabotage_disable", &m_pSabotageDisable, &GuiFreeplaySelection::OnSabotageOn, gui::evtClicked, true},
        {u"events_enable", &m_pEventsEnable, &GuiFreeplaySelection::OnEventsOff, gui::evtClicked, true},
        {u"events_disable", &m_pEventsDisable, &GuiFreeplaySelection::OnEventsOn, gui::evtClicked, true},
        {u"deposit_decrease", &m_pDepositDecrease, &GuiFreeplaySelection::OnDepositDecreasePressed, gui::evtPressed,
         true},
        {u"deposit_increase", &m_pDepositIncrease, &GuiFreeplaySelection::OnDepositIncreasePressed, gui::evtPressed,
         true},
        {u"level_decrease", &m_pLevelDecrease, &GuiFreeplaySelection::OnLevelDecrease, gui::evtClicked, true},
        {u"level_increase", &m_pLevelIncrease, &GuiFreeplaySelection::OnLevelIncrease, gui::evtClicked, true},
    };
    for (const auto& entry : buttons)
    {
        if (!InitButton(this, entry.name, *entry.button, NewCallback<Handler>(this, entry.handler), entry.eventId,
                        true))
            return false;
        if (entry.tooltip)
            (*entry.button)->SetTooltip(language->GetEntry(entry.name).textual);
    }
    back->AddHotKey(kFreeplayKeyEscape, back);
    // A held deposit button repeats until it is let go.
    for (gui::Button* deposit : {m_pDepositDecrease, m_pDepositIncrease})
        deposit->AddEventCallback(gui::evtClicked,
                                  NewCallback<Handler>(this, &GuiFreeplaySelection::OnDepositReleased));

    using Sender = MethodCallback1Param<GuiFreeplaySelection, void, gui::Component*>;
    language->SetFolder(u"airportlist");
    for (int i = 0; i < kContinents; ++i)
    {
        const WString name = ToWide(String(kContinentNames[i]));
        // Each continent toggles on its own: no group.
        gui::Radiobutton* toggle = InitToggleButton1Param(
            this, name + u"_off", name + u"_on", nullptr, NewCallback<Sender>(this, &GuiFreeplaySelection::OnContinentToggled));
        if (!(m_apContinentToggles[i] = toggle))
            return false;
        // State 0 is the cleared toggle and state 1 the checked one, each with its own hint.
        toggle->SetStateTooltip(language->GetEntry(name + u"_off").hint, 0);
        toggle->SetStateTooltip(language->GetEntry(name + u"_on").hint, 1);
        // The toggle and its map entry start out equal; OnContinentToggled later copies the
        // toggle's state into the map.
        toggle->SetChecked(true);
        m_kContinentSwitches[kContinentNames[i]] = true;
    }

    m_pDescription =
        dynamic_cast<gui::ScrollableContainer*>(Find(u"description", gui::ScrollableContainer::TYPE, true, true));
    if (!m_pDescription)
        return false;
    m_pDescription->SetColumns(1);
    if (!InitScrollBar(this, m_pDescription, u"description_scroll_top", u"description_scroll_bottom",
                       u"description_scroll_back", u"description_scroll_thumb"))
        return false;
    m_pDescriptionText = CreateDescriptionText(m_pDescription, *this);

    // Fills the default and the highest level, which Show and the level buttons rely on. The
    // lowest level is not read here and keeps its initial 1, so a default of 1 leaves the decrease
    // button disabled.
    if (!GuiMissionSelection::ReadLevelBounds(m_uDefaultLevel, m_uMaxLevel))
        return false;
    m_pLevelIncrease->SetEnabled(m_uDefaultLevel < m_uMaxLevel);
    m_pLevelDecrease->SetEnabled(m_uDefaultLevel > m_uMinLevel);
    return true;
}

void GuiFreeplaySelection::Show()
{
    if (!m_bInitialised)
        return;
    gui::GuiHost* host = gui::GuiHost::Get();
    host->SetCursor(gui::cursorLoad);
    // A successful start leaves this flag set, so a reopened window could not start a game without
    // clearing it here.
    m_bStarting = false;
    // The rows come from objects flagged PORT, so the ports are created before the list is shown.
    PortController::CreatePorts();
    GuiObjectList::Show();
    // Deposit, airport and level start afresh at each opening. The sabotage, event and continent
    // switches are not reset and keep the player's last choice.
    m_iDeposit = kDefaultDeposit;
    m_sSelectedPort.clear();
    m_uLevel = m_uDefaultLevel;
    m_uRepeat = 0;
    m_pLevelIncrease->SetEnabled(m_uLevel < m_uMaxLevel);
    m_pLevelDecrease->SetEnabled(m_uMinLevel < m_uLevel);
    ShowDepositButtons();
    if (!m_entries.empty())
        SelectEntryByIndex(0);
    // This call is needed even with an empty list, since level, switches and deposit are shown
    // without a selected row too.
    UpdateDetails();
    if (!m_bDepositTimer)
    {
        using Handler = MethodCallback1Param<GuiFreeplaySelection, bool, const EventData&>;
        const float tick = host->GetTickLength();
        // The cast drops the fraction: a tick of 0.1 gives 0.25 / 0.1 = 2.5, so 2 ticks. A tick
        // length of zero gives 0 instead of a division by zero.
        const uint16 ticks = tick > 0.0f ? static_cast<uint16>(kDepositRepeatSeconds / tick) : 0;
        // The flag records the registration, so that a second Show does not register again and
        // Hide and the destructor know whether to unregister.
        m_bDepositTimer = host->RegisterCallback(
            kDepositHandler, NewCallback<Handler>(this, &GuiFreeplaySelection::UpdateDeposit), evtTimer, 0, 0, ticks, 1);
    }
    ErrorAt(u"GuiFreeplaySelection", __LINE__)->ConsoleFormat(u"Free play selection opened at #", m_sSelectedPort);
    host->SetCursor(gui::cursorStandard);
}

void GuiFreeplaySelection::Hide()
{
    if (!m_bInitialised)
        return;
    GuiObjectList::Hide();
    if (m_bDepositTimer)
    {
        // The handler's name is the key for removal, so it has to be the same string that Show
        // registered.
        gui::GuiHost::Get()->UnregisterCallback(evtTimer, kDepositHandler);
        m_bDepositTimer = false;
    }
}

bool GuiFreeplaySelection::IsContinentShown(const String& continent)
{
    // Since the lookup inserts unknown names, the map can hold more than the six built-in
    // continents, and the loop over it in OnContinentToggled sees those as well.
    return m_kContinentSwitches[continent];
}

bool GuiFreeplaySelection::AcceptObject(const GameObjectPtr& object, const GameObjectPtr&)
{
    if (!object || !object->HasVariable<bool>(PORT) || !object->GetVariable<bool>(PORT))
        return false;
    // An airport without a continent name is looked up under a default-constructed name. No toggle
    // belongs to that entry and it starts off, so the airport is not listed.
    static const String s_none;
    const String* continent = PortString(object, "continentname");
    return IsContinentShown(continent ? *continent : s_none);
}

const GameObjectTable& GuiFreeplaySelection::GetObjects()
{
    return GatherFlaggedObjects(PORT, m_kPorts, m_uPortsChangeCount);
}

GuiObjectListEntry* GuiFreeplaySelection::CreateEntry()
{
    return new GuiFreeplaySelectionEntry(this);
}

void GuiFreeplaySelection::OnEntryDoubleClicked(GuiObjectListEntry* entry)
{
    if (!m_bInitialised || !entry)
        return;
    // StartFreePlay reads m_sSelectedPort and not the clicked row, so the name is first brought in
    // line with the list's current selection.
    UpdateDetails();
    StartFreePlay();
}

void GuiFreeplaySelection::UpdateDetails()
{
    if (!IsShownForInput(*this))
        return;
    // The rows are refreshed before the selected one's record is read below.
    for (GuiObjectListEntry* entry : m_entries)
        entry->UpdateEntry();
    // Without a selected row the previous port name stays, and with it the airport and population
    // figures and the description.
    if (auto* selected = dynamic_cast<GuiFreeplaySelectionEntry*>(m_pSelectedEntry))
    {
        m_sSelectedPort = selected->GetPort().name;
        m_pPortageAmount->SetText(
            ToWString(PortController::GetTotalMaxRoutePassengers(ToNarrow(m_sSelectedPort))), true);
        m_pPopulationValue->SetText(MoneyText(selected->GetPort().population), true);
    }
    LanguageImpl* language = LANGUAGE();
    language->SetFolder(u"port");
    SetDescriptionText(m_pDescription, m_pDescriptionText, *this, language->GetEntry(m_sSelectedPort).description);
    ShowLevel();
    m_pSelectionText->SetText(FolderText(u"freeplayselection", u"freeplayselectiontext"), true);
    ShowSwitches();
    m_pDepositValue->SetText(MoneyText(m_iDeposit), true);
}

void GuiFreeplaySelection::ShowSwitches()
{
    // Exactly one button of each pair is visible, so the pair looks like a single switch.
    m_pSabotageEnable->SetVisible(m_bSabotage);
    m_pSabotageDisable->SetVisible(!m_bSabotage);
    m_pEventsEnable->SetVisible(m_bEvents);
    m_pEventsDisable->SetVisible(!m_bEvents);
}

void GuiFreeplaySelection::ShowDepositButtons()
{
    // At a deposit of 0 only increasing is possible, and at kMaxDeposit only decreasing.
    m_pDepositDecrease->SetEnabled(m_iDeposit != 0);
    m_pDepositIncrease->SetEnabled(m_iDeposit < kMaxDeposit);
}

void GuiFreeplaySelection::ShowLevel()
{
    // The level is part of the text key: level 3 looks up "difficultylevel_3".
    m_pLevelValue->SetText(FolderText(u"global", u"difficultylevel_" + ToWString(static_cast<int32>(m_uLevel))), true);
}

void GuiFreeplaySelection::StartFreePlay()
{
    // The flag stops a second start, such as a click on "continue" right after a double click,
    // from asking for the quest again.
    if (!m_bInitialised || m_sSelectedPort.empty() || m_bStarting)
        return;
    m_bStarting = true;
    GameObjectPtr avatar;
    USERMANAGER()->GetCurrentUserAvatar(avatar);
    if (!avatar)
        return;
    if (avatar->HasVariable<uint16>(DIFFICULTYLEVEL))
        avatar->GetVariable<uint16>(DIFFICULTYLEVEL) = m_uLevel;
    // The avatar stores the opposite sense: m_bSabotage true writes NOSABOTAGE false, and the
    // events flag below works the same way. A variable the avatar lacks is skipped, not created.
    if (avatar->HasVariable<bool>(NOSABOTAGE))
        avatar->GetVariable<bool>(NOSABOTAGE) = !m_bSabotage;
    if (avatar->HasVariable<bool>(NORANDOMEVENTS))
        avatar->GetVariable<bool>(NORANDOMEVENTS) = !m_bEvents;
    // Without the free game's quest a box names its file, the new avatar goes and the player
    // is back in the main menu.
    if (!USERMANAGER()->CreateNeededQuest(DataFolderName(u"freeplay"), DataEntryName(u"freeplay")))
    {
        gui::GuiHost::Get()->SetCursor(gui::cursorLoad);
        // The object is destroyed by id, so the id is read before the local pointer is cleared.
        // Clearing it first keeps this function from holding on to an object that is going away.
        const uint32 id = avatar->GetId();
        avatar = GameObjectPtr();
        AppGameObject::DestroyObject(id, false, 0);
        Close();
        ChangeToMainMenu();
        m_bStarting = false;
        return;
    }
    // The deposit and the home airport are not written to the avatar. They stay in the window's
    // members, where GetDeposit and GetSelectedPort still return them after Hide.
    Close();
}

void GuiFreeplaySelection::OnLevelIncrease()
{
    if (!m_bInitialised || !m_pLevelIncrease || !m_pLevelDecrease)
        return;
    // The limit is tested before the step, so a call at the highest level changes nothing even if
    // the button was still enabled.
    if (m_uLevel < m_uMaxLevel)
        ++m_uLevel;
    ShowLevel();
    // With a maximum of 3, the step from 2 to 3 disables this button and leaves the decrease
    // button enabled.
    if (m_uLevel >= m_uMaxLevel)
        m_pLevelIncrease->SetEnabled(false);
    if (m_uLevel >= 2)
        m_pLevelDecrease->SetEnabled(true);
}

void GuiFreeplaySelection::OnLevelDecrease()
{
    if (!m_bInitialised || !m_pLevelIncrease || !m_pLevelDecrease)
        return;
    // The level is unsigned, so testing before the decrement also keeps it from wrapping round to
    // a huge value.
    if (m_uLevel > m_uMinLevel)
        --m_uLevel;
    ShowLevel();
    if (m_uLevel <= m_uMinLevel)
        m_pLevelDecrease->SetEnabled(false);
    if (m_uLevel < m_uMaxLevel)
        m_pLevelIncrease->SetEnabled(true);
}

void GuiFreeplaySelection::OnSabotageOn()
{
    // The choice is stored even without built controls; only the display needs them. It reaches
    // the avatar in StartFreePlay, and the three handlers below follow the same pattern.
    m_bSabotage = true;
    if (m_bInitialised)
        ShowSwitches();
}

void GuiFreeplaySelection::OnSabotageOff()
{
    m_bSabotage = false;
    if (m_bInitialised)
        ShowSwitches();
}

void GuiFreeplaySelection::OnEventsOn()
{
    m_bEvents = true;
    if (m_bInitialised)
        ShowSwitches();
}

void GuiFreeplaySelection::OnEventsOff()
{
    m_bEvents = false;
    if (m_bInitialised)
        ShowSwitches();
}

void GuiFreeplaySelection::OnContinentToggled(gui::Component* sender)
{
    if (!m_bInitialised)
        return;
    // Only the sender's switch is copied, so the other continents keep their map values.
    for (int i = 0; i < kContinents; ++i)
        if (sender && sender == m_apContinentToggles[i])
            m_kContinentSwitches[kContinentNames[i]] = m_apContinentToggles[i]->IsChecked();
    // The selected airport's continent is noted before UpdateEntries runs, because the new filter
    // may remove that row.
    String selected;
    if (auto* entry = dynamic_cast<GuiFreeplaySelectionEntry*>(m_pSelectedEntry))
        selected = ToNarrow(entry->GetPort().continent);
    bool reselect = false;
    bool anyOn = false;
    for (const auto& [name, on] : m_kContinentSwitches)
        anyOn |= on;
    if (!anyOn)
    {
        // At least one continent stays on: the selected airport's, else the first.
        if (!selected.empty())
        {
            // If only "europe" is on, a European airport is selected and the player clears
            // "europe", the entry is turned on again here. The selection stays, so reselect
            // remains false.
            if (auto found = m_kContinentSwitches.find(selected); found != m_kContinentSwitches.end())
                found->second = true;
        }
        else if (!m_kContinentSwitches.empty())
        {
            // No row was selected, so the first continent comes on and a row has to be picked from
            // its airports.
            m_kContinentSwitches[kContinentNames[0]] = true;
            reselect = true;
        }
        // The map was corrected but the player's click has cleared the toggle, so it is checked
        // again to match.
        for (int i = 0; i < kContinents; ++i)
            if (m_kContinentSwitches[kContinentNames[i]])
                m_apContinentToggles[i]->SetChecked(true);
    }
    else
    {
        // With "asia" and "europe" on and a European airport selected, clearing "europe" finds its
        // switch off and asks for a new selection. A continent missing from the map is treated the
        // same way.
        const auto found = m_kContinentSwitches.find(selected);
        reselect = found == m_kContinentSwitches.end() || !found->second;
    }
    // The list is filtered again before index 0 is used, so that the index means the first airport
    // still shown. If none is left, no row is selected here.
    UpdateEntries();
    if ((!m_pSelectedEntry || reselect) && !m_entries.empty())
        SelectEntryByIndex(0);
}

void GuiFreeplaySelection::OnDepositIncreasePressed()
{
    // Sets bits 1 and 4, giving 5: the direction, and a mark that this press has not yet moved the
    // deposit. The step itself is left to the timer or to the release.
    if (m_bInitialised)
        m_uRepeat = kRepeatIncrease | kStepPending;
}

void GuiFreeplaySelection::OnDepositDecreasePressed()
{
    // Gives 2 | 4 = 6. The assignment replaces the earlier value, so the two directions are not
    // set together.
    if (m_bInitialised)
        m_uRepeat = kRepeatDecrease | kStepPending;
}

void GuiFreeplaySelection::OnDepositReleased()
{
    if (!m_bInitialised)
        return;
    // A press let go before the next timer call has not been counted yet, so its step is made now.
    // If the timer has already run, the mark is gone and the release adds no extra step.
    if (m_uRepeat & kStepPending)
        UpdateDeposit(EventData());
    // Clearing the direction ends the repeat; the timer itself stays registered until Hide.
    m_uRepeat = 0;
}

bool GuiFreeplaySelection::UpdateDeposit(const EventData&)
{
    // The timer also fires while no deposit button is held, and those calls end here.
    if (!m_bInitialised || !(m_uRepeat & (kRepeatIncrease | kRepeatDecrease)))
        return false;
    // The complement is computed as int, hence the cast back. A value of 5 becomes 1: the
    // direction stays for the next repeat and the pending mark goes.
    m_uRepeat &= static_cast<uint8>(~kStepPending);
    const int64 before = m_iDeposit;
    // From 50000000 one step leads to 45000000 or 55000000. A deposit of 3000000, possible through
    // SetDeposit, drops to 0 and not below.
    if (m_uRepeat & kRepeatDecrease)
        m_iDeposit = std::max<int64>(m_iDeposit - kDepositStep, 0);
    else
        m_iDeposit = std::min<int64>(m_iDeposit + kDepositStep, kMaxDeposit);
    // At either limit the value stays the same, so a button still held there causes no redrawing.
    if (m_iDeposit != before)
    {
        m_pDepositValue->SetText(MoneyText(m_iDeposit), true);
        ShowDepositButtons();
    }
    return false;
}

void GuiFreeplaySelection::OnBack()
{
    if (!m_bInitialised)
        return;
    // The settings are written to the avatar only in StartFreePlay, so this way out has none to
    // undo.
    USERMANAGER()->ReleaseUser();
    ChangeToMainMenu();
    Close();
}
