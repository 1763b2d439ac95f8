/*
 * Shows routes as reusable rows that can be filtered, sorted and selected, and turns clicks on
 * them into renting, quitting or assigning a route. The switch type and the filter mask decide
 * which keys are collected; RebuildEntries matches the rows to those keys, then sorts and places
 * them. The mask is the master state: toggle handlers change it, and SyncFilterToggles sets the
 * toggles from it. A timer registered by Show repeats the rebuild, so a change made without one
 * appears at the next refresh. Rows may be given another key or deleted by a rebuild, so a
 * selection is carried over as a key and not as a row.
 */
#include "game/management/GuiRentedRouteList.h"

#include <algorithm>
#include <cfloat>

#include "base/gameobject/GameObject.h"
#include "base/gui/GuiHost.h"
#include "base/gui/GuiIds.h"
#include "base/gui/Manager.h"
#include "base/gui/Picture.h"
#include "base/gui/Radiobutton.h"
#include "base/gui/RadiobuttonGroup.h"
#include "base/gui/ScrollBar.h"
#include "base/gui/ScrollableContainer.h"
#include "base/gui/Text.h"
#include "base/utils/Callback.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/EventData.h"
#include "base/utils/StringConversion.h"
#include "game/airline/RouteManager.h"
#include "game/dialogs/GuiMultipleChoiceDialog.h"
#include "game/events/MessageSystem.h"
#include "game/events/PlayerController.h"
#include "game/frontend/GuiControlMatrix.h"
#include "game/frontend/GuiGlobals.h"
#include "game/hud/HudWindows.h"
#include "game/management/GuiRentedRouteListEntry.h"
#include "game/management/GuiRouteInfo.h"
#include "game/management/ManagementHost.h"
#include "game/management/RouteWindows.h"
#include "game/people/StaffAIController.h"

namespace
{
// The order of the boss toggles and their filter bits.
constexpr const char16_t* kRouteToggleBosses[] = {u"brenwick", u"morostin", u"valdane", u"tarrabo"};
// Entry i belongs to kRouteToggleBosses[i], so valdane has 0x10 and tarrabo 0x08. The picture
// table below has another order and must not be used as an index into these bits.
constexpr int32 kRouteBossBits[] = {0x02, 0x04, 0x10, 0x08};
constexpr const char16_t* kRoutePictureBosses[] = {u"brenwick", u"valdane", u"morostin", u"tarrabo",
                                                   u"pellagri"};

// The boss tables are in lower case, so names are lowered before comparing. A null avatar gives an
// empty text, which matches no boss.
WString RouteLowerName(const GameObjectPtr& avatar)
{
    return avatar ? ToLowerAZ(avatar->GetName()) : WString();
}

bool RouteHasAdvisor(int32 player)
{
    return StaffAIController::FindStaff(player, "advisor_route") != nullptr;
}

// Takes the row out of its parent but leaves it alive: callers delete it afterwards or use it
// again with another key.
void RouteDetachEntry(GuiRentedRouteListEntry* entry)
{
    if (entry->GetParent())
        entry->SetParent(nullptr, true, false, false, false);
}

// A window still opening counts as up.
bool RouteUp(const GuiAppContainer* window)
{
    return window && (window->IsOpen() || window->IsOpening());
}

// An order agreeing with the keys' equality: network rows ignore their minutes.
bool RouteKeyBefore(const RouteListKey_t& a, const RouteListKey_t& b)
{
    if (a.networkroute != b.networkroute)
        return a.networkroute < b.networkroute;
    if (a.startport != b.startport)
        return a.startport < b.startport;
    if (a.targetport != b.targetport)
        return a.targetport < b.targetport;
    // Two network keys with the same ports and 30 and 60 minutes are neither before the other,
    // hence equal; without networkroute the one with 30 goes first. The lookup in RebuildEntries
    // relies on this.
    return !a.networkroute && a.minutes < b.minutes;
}

const RouteManager::MainRoute_t& RouteNetworkOf(const RouteListKey_t& key)
{
    return ROUTEMANAGER()->GetMainRoute(key.startport, key.targetport);
}

// The shown player's load on the row's direction; 0 when it does not rent it.
int32 RouteLoadOf(const RouteListKey_t& key)
{
    RouteManager::Route_t route;
    if (key.IsMaintenance() ||
        !ROUTEMANAGER()->GetRentedRoute(key.startport, GuiRentedRouteList::ResolvedShownPlayer(),
                                        key.targetport, route))
        return 0;
    return route.load;
}
} // namespace

GuiRentedRouteList* GUIRENTEDROUTELIST()
{
    return GuiRentedRouteList::Instance();
}

GuiRentedRouteList::GuiRentedRouteList()
    : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), u"routelist")
{
    m_afStartPos[0] = 1.5f;
    m_afStartPos[1] = 0.0f;
    // The timer is registered and removed by this name, so it must not change in between.
    m_sHandlerName = "routelist::UpdateValues";
}

// The timer goes first, since its callback points to this object. Each row is detached before it
// is deleted so that the list container keeps no pointer to it. The sort group is made in
// BuildControls and owned here.
GuiRentedRouteList::~GuiRentedRouteList()
{
    UnregisterTimer();
    for (GuiRentedRouteListEntry* entry : m_entries)
    {
        RouteDetachEntry(entry);
        delete entry;
    }
    m_entries.clear();
    delete m_pSortGroup;
}

// A negative s_iShownPlayer means that no player was picked, and the current one is used.
int32 GuiRentedRouteList::ResolvedShownPlayer()
{
    return s_iShownPlayer < 0 ? RouteCurrentPlayer() : s_iShownPlayer;
}

// Joins two marks for one player: 0x80 shifted by the player's number, and the bit of the boss.
// Player 1 with valdane gives 0x100 | 0x10 = 0x110. The result is 0 when the avatar is missing or
// its name is not in the table, so a caller testing for these bits must rule out 0 first. The
// number is a shift count and must not be negative.
int32 GuiRentedRouteList::PlayerFilterBits(int32 playerNumber)
{
    const WString name = RouteLowerName(RouteAvatarOf(playerNumber));
    for (size_t i = 0; i < 4; ++i)
        if (name == kRouteToggleBosses[i])
            return (0x80 << playerNumber) | kRouteBossBits[i];
    return 0;
}

// Turns the update interval into whole host ticks, cutting off fractions: an interval of 1.0 with
// a tick of 0.375 gives 2. If the host refuses the callback the flag stays false, and the next
// Show tries again.
void GuiRentedRouteList::RegisterTimer()
{
    if (m_bTimerRegistered)
        return;
    gui::GuiHost* host = gui::GuiHost::Get();
    const float tick = host->GetTickLength();
    const float ticks = tick > 0.0f ? m_fUpdateInterval / tick : 0.0f;
    // Clamped before the cast, because converting a float beyond the range of uint16 is undefined.
    const uint16 interval = ticks >= 65535.0f ? uint16(0xFFFF) : static_cast<uint16>(ticks);
    using Handler = MethodCallback1Param<GuiRentedRouteList, bool, const EventData&>;
    m_bTimerRegistered = host->RegisterCallback(
        m_sHandlerName,
        NewCallback<Handler>(this, static_cast<bool (GuiRentedRouteList::*)(const EventData&)>(
                                       &GuiRentedRouteList::UpdateValues)),
        evtTimer, 0, 0, interval, 1);
}

// Hide, Clear and the destructor all call this in whatever order they come; the flag lets only the
// first one reach the host.
void GuiRentedRouteList::UnregisterTimer()
{
    if (!m_bTimerRegistered)
        return;
    gui::GuiHost::Get()->UnregisterCallback(evtTimer, m_sHandlerName);
    m_bTimerRegistered = false;
}

void GuiRentedRouteList::Clear()
{
    UnregisterTimer();
}

// Puts the scroll bar back at the place that BuildControls kept, before the container's own
// opening step.
void GuiRentedRouteList::OnOpened()
{
    RestoreScrollBarPlace(m_pList, m_afRestScrollPos);
    gui::Container::OnOpened();
}

// Finds the layout's controls and records the sizes and places that later layouts start from. A
// missing required control ends the build with false.
bool GuiRentedRouteList::BuildControls()
{
    if (m_bInitialised)
        return true;
    // 1. The list and its scroll bar.
    m_pList =
        dynamic_cast<gui::ScrollableContainer*>(Find(u"list", gui::ScrollableContainer::TYPE, true, true));
    if (!m_pList || !InitScrollBar(this, m_pList, u"scrollitem_bottom", u"scrollitem_top", u"scrollitem_back",
                                   u"scrollitem_thumb"))
        return false;
    KeepScrollBarPlace(m_pList, m_afRestScrollPos);
    // 2. The grid from the placeholder cells.
    gui::Picture* cell = FindHudControl<gui::Picture>(this, u"listentry_0_0");
    if (!cell)
        return false;
    // The first placeholder cell gives the pixel size that PlaceEntries forces on every row.
    m_iEntryWidth = cell->GetPixelWidth();
    m_iEntryHeight = cell->GetPixelHeight();
    if (!InitGuiGrid(u"listentry_", m_pList, this))
        return false;
    // Kept because PlaceEntries has to start each layout from the same first cell.
    m_afFirstCell[0] = m_pList->m_fGridOriginX;
    m_afFirstCell[1] = m_pList->m_fGridOriginY;
    BringToFront(m_pList);

    // 3. Caption, portraits and icons; the fifth boss is optional.
    if (!GetGuiComponent<gui::Text>(u"caption", this, m_pCaption))
        return false;
    for (size_t i = 0; i < 4; ++i)
        if (!GetGuiComponent<gui::Picture>(kRoutePictureBosses[i], this, m_apBossPictures[i]))
            return false;
    m_apBossPictures[4] = dynamic_cast<gui::Picture*>(Find(u"pellagri", gui::Picture::TYPE, false, false));
    if (m_apBossPictures[4])
        m_apBossPictures[4]->SetVisible(false);
    if (!GetGuiComponent<gui::Picture>(u"routelisticon", this, m_pRouteListIcon) ||
        !GetGuiComponent<gui::Picture>(u"rentedroutelisticon", this, m_pRentedRouteListIcon))
        return false;

    // 4. The sort toggles.
    using Sender = MethodCallback1Param<GuiRentedRouteList, void, gui::Component*>;
    // The three sort toggles share this group, so choosing one releases the others. The filter
    // toggles below get no group and switch independently.
    m_pSortGroup = new gui::RadiobuttonGroup();
    m_pSortDemand =
        InitToggleButton1Param(this, u"numroutepassenger_off", u"numroutepassenger_on", m_pSortGroup,
                               NewCallback<Sender>(this, &GuiRentedRouteList::OnSortToggle));
    m_pSortLoad = InitToggleButton1Param(this, u"load_off", u"load_on", m_pSortGroup,
                                         NewCallback<Sender>(this, &GuiRentedRouteList::OnSortToggle));
    m_pSortDistance = InitToggleButton1Param(this, u"distance_off", u"distance_on", m_pSortGroup,
                                             NewCallback<Sender>(this, &GuiRentedRouteList::OnSortToggle));
    if (!m_pSortDemand || !m_pSortLoad || !m_pSortDistance)
        return false;

    // 5. The player slots' places.
    for (int slot = 0; slot < kSlots; ++slot)
    {
        // These pictures only mark positions: they are hidden at once, and PlacePlayerToggles
        // reads their coordinates.
        if (!GetGuiComponent<gui::Picture>(u"player_" + ToWide(std::to_string(slot)), this,
                                           m_apSlotPlaces[slot]))
            return false;
        m_apSlotPlaces[slot]->SetVisible(false);
    }
    // 6. The filter toggles.
    for (size_t i = 0; i < 4; ++i)
    {
        const WString boss = kRouteToggleBosses[i];
        m_apBossToggles[i] =
            InitToggleButton1Param(this, boss + u"_off", boss + u"_on", nullptr,
                                   NewCallback<Sender>(this, &GuiRentedRouteList::OnFilterToggle));
        if (!m_apBossToggles[i])
            return false;
        m_apBossToggles[i]->SetVisible(false);
        // The layout's own position is kept because PlacePlayerToggles moves the toggles. Working
        // from the current position would add the slot's offset again at each call.
        m_afBossTogglePos[i][0] = m_apBossToggles[i]->GetRelX();
        m_afBossTogglePos[i][1] = m_apBossToggles[i]->GetRelY();
    }
    m_pRentable = InitToggleButton1Param(this, u"rentable_off", u"rentable_on", nullptr,
                                         NewCallback<Sender>(this, &GuiRentedRouteList::OnFilterToggle));
    m_pControlled = InitToggleButton1Param(this, u"controlled_off", u"controlled_on", nullptr,
                                           NewCallback<Sender>(this, &GuiRentedRouteList::OnFilterToggle));
    m_pMaintenance = InitToggleButton1Param(this, u"maintainance_off", u"maintainance_on", nullptr,
                                            NewCallback<Sender>(this, &GuiRentedRouteList::OnFilterToggle));
    if (!m_pRentable || !m_pControlled || !m_pMaintenance)
        return false;
    // 7. The caption wants the built flag, which the frame sets once this returns.
    m_bInitialised = true;
    UpdateCaption();
    return true;
}

// The rows are rebuilt before the window is shown, so it appears filled. The route info window is
// opened before the first row is pressed, so that it is up when the selection is announced.
void GuiRentedRouteList::Show()
{
    if (!m_bInitialised)
        return;
    gui::GuiHost* host = gui::GuiHost::Get();
    host->SetCursor(gui::cursorLoad);
    PlacePlayerToggles();
    RegisterTimer();
    // An empty mask gets the defaults: player 0 plus rentable routes in the route list, or plus
    // maintenance in the flight list. A mask left from an earlier showing is kept.
    if (m_iFilterMask == 0)
        m_iFilterMask = PlayerFilterBits(0) | (m_iSwitchType == 0 ? kRentable : kMaintenance);
    UpdateCaption();
    RebuildEntries();
    GuiAppContainer::Show();
    BringOverlayWindowsToFront();
    GUIROUTEINFO()->Open();
    if (!m_entries.empty())
        OnEntryPressed(m_entries.front());
    // The overlay windows were just raised, so the front menu is raised once more to lie above
    // them, provided it is on screen at all.
    if (gui::Manager::Exists())
        if (GameWindowAccessor accessor = FindWindowAccessor("GuiFrontMenu"))
            if (GuiAppContainer* menu = accessor(); menu && GUIMANAGER()->HasChild(menu))
                GUIMANAGER()->BringToFront(menu);
    host->SetCursor(gui::cursorStandard);
    UpdateWorldMapRouteFlags();
}

void GuiRentedRouteList::Hide()
{
    if (!m_bInitialised)
        return;
    // An empty key clears the selection, so the next showing does not begin with an old mark.
    SelectKey(RouteListKey_t(), false);
    UnregisterTimer();
    GuiAppContainer::Hide();
    if (GuiRouteInfo::Exists())
        GUIROUTEINFO()->Close();
}

// States above 1 are ignored.
void GuiRentedRouteList::SetState(uint32 state)
{
    if (state <= 1)
        SetSwitchType(static_cast<int32>(state));
}

void GuiRentedRouteList::OnActivePlayerChanged()
{
    if (m_bInitialised && ManagementHost::Get()->IsDeveloperMode())
        ShowPlayer(RouteCurrentPlayer());
}

// Changes between the route list (0) and the flight list (1). The mask goes back to that list's
// defaults, so filters chosen in the other one are not carried over. Before the controls are built
// only the type and the mask change, as the caption and the rebuild return at once; Show then uses
// both.
void GuiRentedRouteList::SetSwitchType(int32 type)
{
    if (type == m_iSwitchType)
        return;
    // The info window may still hold a route of the list being left, so it is emptied before the
    // type changes.
    if (GuiRouteInfo::Exists() && RouteUp(GUIROUTEINFO()))
        GUIROUTEINFO()->SetRoute(RouteListKey_t());
    m_iSwitchType = type;
    m_iFilterMask = PlayerFilterBits(0) | (type == 0 ? kRentable : kMaintenance);
    UpdateCaption();
    RebuildEntries();
}

void GuiRentedRouteList::UpdateCaption()
{
    if (!m_bInitialised)
        return;
    m_pCaption->SetText(RouteText(u"routelist", m_iSwitchType == 1 ? u"flightroutelist" : u"routelist"),
                        true);
    for (size_t i = 0; i < 4; ++i)
        m_apBossPictures[i]->SetVisible(false);
    m_pRouteListIcon->SetVisible(m_iSwitchType == 0);
    m_pRentedRouteListIcon->SetVisible(m_iSwitchType == 1);
    // The flight list belongs to one player, so that player's portrait is shown. A name that is
    // not in the table leaves all portraits hidden.
    if (m_iSwitchType == 1)
    {
        const WString name = RouteLowerName(RouteAvatarOf(ResolvedShownPlayer()));
        for (size_t i = 0; i < 4; ++i)
            if (name == kRoutePictureBosses[i])
                m_apBossPictures[i]->SetVisible(true);
    }
    SyncFilterToggles();
}

// Gives -1 for null and for toggles that stand for no player, such as the rentable one;
// OnFilterToggle uses that to tell the two kinds apart. Testing the pointer keeps null from
// matching an unused slot.
int GuiRentedRouteList::SlotOf(const gui::Component* toggle) const
{
    for (int slot = 0; slot < kSlots; ++slot)
        if (toggle && m_apSlotToggles[slot] == toggle)
            return slot;
    return -1;
}

// Gives each player slot the toggle of the boss who plays there, found by the avatar's name, and
// moves it to the slot's place. It can be repeated freely, since each position is worked out from
// the stored layout position.
void GuiRentedRouteList::PlacePlayerToggles()
{
    if (!m_bInitialised)
        return;
    for (int slot = 0; slot < kSlots; ++slot)
    {
        if (m_apSlotToggles[slot])
            m_apSlotToggles[slot]->SetVisible(false);
        const WString name = RouteLowerName(RouteAvatarOf(slot));
        size_t boss = 0;
        while (boss < 4 && name != kRouteToggleBosses[boss])
            ++boss;
        // No boss matched, either because the slot has no avatar or because its name is unknown;
        // the slot shows no toggle.
        if (boss == 4)
            continue;
        gui::Radiobutton* toggle = m_apBossToggles[boss];
        m_apSlotToggles[slot] = toggle;
        // The layout puts every boss toggle at the first slot's place.
        const float dx = m_apSlotPlaces[slot]->GetRelX() - m_apSlotPlaces[0]->GetRelX();
        const float dy = m_apSlotPlaces[slot]->GetRelY() - m_apSlotPlaces[0]->GetRelY();
        // Only the distance from slot 0 is added. With a stored x of 0.10, slot 0 at 0.20 and slot
        // 2 at 0.50, the toggle for slot 2 goes to 0.40.
        toggle->SetRelPos(m_afBossTogglePos[boss][0] + dx, m_afBossTogglePos[boss][1] + dy, true);
        toggle->SetVisible(true);
    }
}

void GuiRentedRouteList::SyncFilterToggles()
{
    if (!m_bInitialised)
        return;
    PlacePlayerToggles();
    if (!m_apSlotToggles[1])
        return;
    // Other airlines can be chosen only in the route list; slot 0 keeps its toggle in both.
    for (int slot = 1; slot < kSlots; ++slot)
        if (m_apSlotToggles[slot])
            m_apSlotToggles[slot]->SetVisible(m_iSwitchType == 0);
    m_pMaintenance->SetVisible(m_iSwitchType == 1);
    for (int slot = 0; slot < kSlots; ++slot)
        if (gui::Radiobutton* toggle = m_apSlotToggles[slot])
        {
            // Both bits of the player must be set: a mask holding 0x100 but not 0x10 leaves the
            // toggle for 0x110 unchecked. Without the test for 0 an unknown player would look
            // chosen, as every mask contains no bits.
            const int32 bits = PlayerFilterBits(slot);
            toggle->SetChecked(bits != 0 && (m_iFilterMask & bits) == bits);
        }
    m_pRentable->SetChecked((m_iFilterMask & kRentable) != 0);
    m_pControlled->SetChecked((m_iFilterMask & kControlled) != 0);
    m_pMaintenance->SetChecked((m_iFilterMask & kMaintenance) != 0);
    m_pRentable->SetVisible(m_iSwitchType == 0);
    m_pControlled->SetVisible(m_iSwitchType == 1);
    // The toggle that is hidden in this list is unchecked as well; the mask itself is not changed.
    if (m_iSwitchType == 0)
        m_pControlled->SetChecked(false);
    else
        m_pRentable->SetChecked(false);
}

// Fixes the list on one player: the player toggles are locked, the other players leave the mask
// and maintenance is switched off. ResetPlayerSelection unlocks it again. A number out of range
// only clears the selection and goes back to following the current player.
void GuiRentedRouteList::ShowPlayer(int32 playerNumber)
{
    if (!m_bInitialised)
        return;
    SelectKey(RouteListKey_t(), false);
    if (playerNumber < 0 || playerNumber >= RoutePlayerCount())
    {
        s_iShownPlayer = -1;
        return;
    }
    s_iShownPlayer = playerNumber;
    for (int slot = 0; slot < kSlots; ++slot)
        if (gui::Radiobutton* toggle = m_apSlotToggles[slot])
        {
            toggle->SetChecked(slot == playerNumber);
            toggle->SetEnabled(false);
        }
    for (int32 i = 0; i < RoutePlayerCount() && i < kSlots; ++i)
        if (i != playerNumber)
            m_iFilterMask &= ~PlayerFilterBits(i);
    // The wanted player's bits are added after the others were cleared, so clearing cannot take
    // them away again.
    m_iFilterMask = (m_iFilterMask | PlayerFilterBits(playerNumber)) & ~kMaintenance;
    m_pMaintenance->SetEnabled(false);
    UpdateCaption();
    RebuildEntries();
    if (!m_entries.empty())
        OnEntryPressed(m_entries.front());
}

// Undoes the lock of ShowPlayer and puts player 0 and maintenance back into the mask; the rentable
// and controlled filters stay as they were. The rows are not rebuilt here, so they follow at the
// next refresh or Show.
void GuiRentedRouteList::ResetPlayerSelection()
{
    if (!m_bInitialised)
        return;
    SelectKey(RouteListKey_t(), false);
    s_iShownPlayer = -1;
    for (int slot = 0; slot < kSlots; ++slot)
        if (gui::Radiobutton* toggle = m_apSlotToggles[slot])
        {
            toggle->SetEnabled(true);
            toggle->SetChecked(slot == 0);
        }
    for (int32 i = 1; i < RoutePlayerCount() && i < kSlots; ++i)
        m_iFilterMask &= ~PlayerFilterBits(i);
    m_iFilterMask |= PlayerFilterBits(0) | kMaintenance;
    m_pMaintenance->SetEnabled(true);
}

// Returned by value, so the key outlives a rebuild that gives the row another key or deletes it.
// Without a selection it is the empty key.
RouteListKey_t GuiRentedRouteList::GetSelectedKey() const
{
    return m_pSelectedEntry ? m_pSelectedEntry->GetKey() : RouteListKey_t();
}

// The toggle has already flipped when this runs, so its checked state is the wish to be carried
// into the mask. Only the mask and the toggles change here; the rows follow at the next timed
// refresh.
void GuiRentedRouteList::OnFilterToggle(gui::Component* sender)
{
    if (!m_bInitialised || !sender)
        return;
    const bool advisor = RouteHasAdvisor(0);
    auto* toggle = static_cast<gui::Radiobutton*>(sender);
    const int slot = SlotOf(sender);
    if (slot == 0)
    {
        // The own airline replaces whichever airline was filtered before; unchecking it leaves no
        // airline in the mask.
        const bool checked = toggle->IsChecked();
        m_iFilterMask &= ~kAirlineBits;
        if (checked)
            m_iFilterMask |= PlayerFilterBits(0);
    }
    else if (slot > 0)
    {
        // Looking at another airline needs the route advisor of player 0. With one, the chosen
        // airline replaces the previous one, so a single airline is filtered at a time. Without
        // one, the toggle is put back and the test below removes the player's bits.
        if (advisor)
            m_iFilterMask &= ~kAirlineBits;
        else
            toggle->SetChecked(false);
        if (toggle->IsChecked())
            m_iFilterMask |= PlayerFilterBits(slot);
        else
            m_iFilterMask &= ~PlayerFilterBits(slot);
    }
    else if (sender == m_pRentable)
    {
        // Rentable is judged for an airline, so there must be one in the mask. Another player's
        // airline gives way to player 0 when there is no advisor, and player 0 is also added when
        // no airline was set.
        if ((m_iFilterMask & kOtherPlayerBits) != 0 && !advisor)
            m_iFilterMask = (m_iFilterMask & ~kAirlineBits) | PlayerFilterBits(0);
        else if ((m_iFilterMask & kPlayerBits) == 0)
            m_iFilterMask |= PlayerFilterBits(0);
        m_iFilterMask = m_pRentable->IsChecked() ? m_iFilterMask | kRentable : m_iFilterMask & ~kRentable;
    }
    else if (sender == m_pControlled)
        m_iFilterMask =
            m_pControlled->IsChecked() ? m_iFilterMask | kControlled : m_iFilterMask & ~kControlled;
    else if (sender == m_pMaintenance)
        m_iFilterMask =
            m_pMaintenance->IsChecked() ? m_iFilterMask | kMaintenance : m_iFilterMask & ~kMaintenance;
    // This is reached, for instance, when the only filtered airline was just switched off: without
    // an airline the rentable filter has nothing to ask about and goes too.
    if ((m_iFilterMask & kPlayerBits) == 0 && (m_iFilterMask & kRentable) != 0)
    {
        m_pRentable->SetChecked(false);
        m_iFilterMask &= ~kRentable;
    }
    SyncFilterToggles();
    UpdateWorldMapRouteFlags();
}

void GuiRentedRouteList::OnSortToggle(gui::Component* sender)
{
    if (!m_bInitialised)
        return;
    // Sorting by name is the fallback, used when the pressed toggle ended up unchecked.
    m_pComparator = &GuiRentedRouteList::CompareByName;
    if (sender == m_pSortDemand && m_pSortDemand->IsChecked())
        m_pComparator = &GuiRentedRouteList::CompareByDemand;
    else if (sender == m_pSortLoad && m_pSortLoad->IsChecked())
        m_pComparator = &GuiRentedRouteList::CompareByLoad;
    else if (sender == m_pSortDistance && m_pSortDistance->IsChecked())
        m_pComparator = &GuiRentedRouteList::CompareByDistance;
    RebuildEntries();
}

bool GuiRentedRouteList::CompareByName(const GuiRentedRouteListEntry* a, const GuiRentedRouteListEntry* b)
{
    if (a->m_sFirstCity != b->m_sFirstCity)
        return a->m_sFirstCity < b->m_sFirstCity;
    // Routes from the same first city are ordered by the second one.
    return a->m_sSecondCity < b->m_sSecondCity;
}

bool GuiRentedRouteList::CompareByDistance(const GuiRentedRouteListEntry* a, const GuiRentedRouteListEntry* b)
{
    // Maintenance rows have no pair: the network's empty record, the largest distance.
    const float da = a->Key().IsMaintenance() ? FLT_MAX : RouteNetworkOf(a->Key()).distance;
    const float db = b->Key().IsMaintenance() ? FLT_MAX : RouteNetworkOf(b->Key()).distance;
    // Shortest first. Two maintenance rows are equal here and keep their order, as the sort is
    // stable.
    return da < db;
}

bool GuiRentedRouteList::CompareByDemand(const GuiRentedRouteListEntry* a, const GuiRentedRouteListEntry* b)
{
    RouteManager* routes = ROUTEMANAGER();
    const int32 pa = a->Key().IsMaintenance() ? 0
                                              : routes->GetMainRouteMaxPassengers(routes->GetMainRoute(
                                                    a->Key().startport, a->Key().targetport));
    const int32 pb = b->Key().IsMaintenance() ? 0
                                              : routes->GetMainRouteMaxPassengers(routes->GetMainRoute(
                                                    b->Key().startport, b->Key().targetport));
    // Highest demand first: 300 goes before 120, and maintenance rows with 0 go to the end.
    return pa > pb;
}

// Lowest load first. Maintenance rows and routes the shown player does not rent count as 0 and so
// lead the list.
bool GuiRentedRouteList::CompareByLoad(const GuiRentedRouteListEntry* a, const GuiRentedRouteListEntry* b)
{
    return RouteLoadOf(a->Key()) < RouteLoadOf(b->Key());
}

// Without a route manager the list is empty, and a rebuild then frees every row.
void GuiRentedRouteList::CollectKeys(STDvector<RouteListKey_t>& out) const
{
    out.clear();
    if (!RouteManager::Exists())
        return;
    if (m_iSwitchType == 0)
        CollectRoutes(out);
    else
        CollectFlightRoutes(out);
}

// With no airline in the mask every unlocked pair is listed in both directions. Otherwise a single
// airline is judged, and each pair gives two rows, one or none, depending on what that airline can
// rent or has rented.
void GuiRentedRouteList::CollectRoutes(STDvector<RouteListKey_t>& out) const
{
    RouteManager* routes = ROUTEMANAGER();
    const STDvector<RouteManager::MainRoute_t>& network = routes->GetNetwork();
    auto key = [](const String& start, const String& target)
    {
        RouteListKey_t k;
        k.startport = start;
        k.targetport = target;
        k.networkroute = true;
        k.valid = true;
        return k;
    };
    // No airline was chosen, so neither renting nor rentability is asked.
    if ((m_iFilterMask & kPlayerBits) == 0)
    {
        for (const RouteManager::MainRoute_t& pair : network)
            if (!pair.locked)
            {
                out.push_back(key(pair.startport, pair.targetport));
                out.push_back(key(pair.targetport, pair.startport));
            }
        return;
    }
    // The lowest slot that is in the mask and has an avatar wins; further airlines in the mask are
    // not looked at.
    GameObjectPtr airline;
    for (int32 n = 0; n < RoutePlayerCount() && n < kSlots && !airline; ++n)
        if (m_iFilterMask & (0x80 << n))
            airline = RouteAvatarOf(n);
    if (!airline)
    {
        ErrorAt(u"GuiRentedRouteList", __LINE__)
            ->DebugFormat(
                u"no selection or wrong selection, defaulting to active displayed player/userobject.");
        // The mask named a player for whom no avatar was found. The picked player stands in, or
        // the user when none was picked.
        airline = s_iShownPlayer >= 0 ? RouteAvatarOf(s_iShownPlayer) : RouteUserAvatar();
    }
    if (!airline)
        return;
    const bool rentable = (m_iFilterMask & kRentable) != 0;
    for (const RouteManager::MainRoute_t& pair : network)
    {
        if (pair.locked)
            continue;
        // A rentable pair is listed in both directions and then left. Without the continue, a
        // direction already rented would be added a second time below.
        if (rentable && routes->IsRouteRentable(airline, pair.startport, pair.targetport))
        {
            out.push_back(key(pair.startport, pair.targetport));
            out.push_back(key(pair.targetport, pair.startport));
            continue;
        }
        // Each direction is rented on its own, so a pair rented one way gives one row.
        if (routes->IsRouteRented(airline, pair.startport, pair.targetport))
            out.push_back(key(pair.startport, pair.targetport));
        if (routes->IsRouteRented(airline, pair.targetport, pair.startport))
            out.push_back(key(pair.targetport, pair.startport));
    }
}

// Collects the rented routes of every player in the mask, followed by the maintenance rows. These
// keys are not network keys, so their minutes count in comparisons. Two players renting the same
// route give equal keys, which RebuildEntries can handle.
void GuiRentedRouteList::CollectFlightRoutes(STDvector<RouteListKey_t>& out) const
{
    RouteManager* routes = ROUTEMANAGER();
    for (int32 n = 0; n < RoutePlayerCount() && n < kSlots; ++n)
    {
        if (!(m_iFilterMask & (0x80 << n)))
            continue;
        const GameObjectPtr avatar = RouteAvatarOf(n);
        if (!avatar)
            continue;
        // The controlled filter narrows the rented routes to those of rank 1.
        for (const RouteManager::Route_t& route : routes->FindPlayerRoutes(avatar))
            if (route.isrented && (!(m_iFilterMask & kControlled) || route.rank == 1))
            {
                RouteListKey_t k;
                k.startport = route.startport;
                k.targetport = route.targetport;
                k.valid = true;
                out.push_back(k);
            }
    }
    // Maintenance rows have no ports; the minutes alone tell the two apart.
    if (m_iFilterMask & kMaintenance)
        for (int32 minutes : {30, 60})
        {
            RouteListKey_t k;
            k.valid = true;
            k.minutes = minutes;
            out.push_back(k);
        }
}

// Gives a bare row; RebuildEntries loads its layer and sets its colours before the first key.
GuiRentedRouteListEntry* GuiRentedRouteList::CreateEntry()
{
    ++m_uCreatedEntries;
    return new GuiRentedRouteListEntry(this);
}

// Brings the rows in line with the current filters while making and moving as few as possible.
// Rows whose key still occurs are kept, freed ones take the new keys, and only then are new rows
// made. It may run while a row's own handler is active, so callers must not rely on a row still
// having its key afterwards.
void GuiRentedRouteList::RebuildEntries()
{
    if (!m_bInitialised || !m_pList)
        return;
    // 1. The selection is its key; the scroll position stays.
    const RouteListKey_t selected = GetSelectedKey();
    if (m_pSelectedEntry)
        m_pSelectedEntry->HideSelection();
    // Cleared because the row may be freed or given another key below; the last step finds the
    // selection again by its key.
    m_pSelectedEntry = nullptr;
    gui::ScrollBar* bar = m_pList->GetVerticalScrollBar();
    const float scroll = bar ? bar->GetPosition() : 0.0f;

    // 2. and 3. Rows keep their keys where they still occur; the others are freed.
    CollectKeys(m_collected);
    // One flag for each collected key, set once a row holds it, so that two rows cannot take the
    // same entry.
    m_taken.assign(m_collected.size(), false);
    m_kept.clear();
    m_free.clear();
    // The collected keys by their order, so that each row finds its key in log time; equal
    // keys stay in collection order, the first one untaken found first.
    m_order.resize(m_collected.size());
    for (size_t i = 0; i < m_order.size(); ++i)
        m_order[i] = static_cast<uint32>(i);
    // The index breaks ties, since std::sort does not keep the order of equal elements. Collected
    // keys B, A, A give the order 1, 2, 0, so the first row with A takes entry 1 and the second
    // takes entry 2.
    std::sort(m_order.begin(), m_order.end(),
              [this](uint32 a, uint32 b)
              {
                  return RouteKeyBefore(m_collected[a], m_collected[b]) ||
                         (!RouteKeyBefore(m_collected[b], m_collected[a]) && a < b);
              });
    for (GuiRentedRouteListEntry* entry : m_entries)
    {
        size_t found = m_collected.size();
        // Finds the first equal key; the loop then passes over equal ones that other rows already
        // took. A third row for a key collected twice finds nothing and is freed.
        auto at = std::lower_bound(m_order.begin(), m_order.end(), entry->Key(),
                                   [this](uint32 index, const RouteListKey_t& key)
                                   { return RouteKeyBefore(m_collected[index], key); });
        for (; at != m_order.end() && m_collected[*at] == entry->Key(); ++at)
            if (!m_taken[*at])
            {
                found = *at;
                break;
            }
        if (found == m_collected.size())
        {
            // Detached right away, so that a row waiting for reuse or deletion is no longer a
            // child of the list.
            RouteDetachEntry(entry);
            m_free.push_back(entry);
            continue;
        }
        m_taken[found] = true;
        // The same key again changes nothing the row shows; the timed refresh renews its
        // figures right after, and its drag follows its reach.
        const RouteListKey_t& key = m_collected[found];
        // RouteKeyBefore looks neither at valid nor at a network row's minutes, so a matching key
        // can still differ in them and must then be set.
        if (key.valid == entry->Key().valid && key.minutes == entry->Key().minutes)
            entry->UpdateDragBinding();
        else
            entry->SetKey(key);
        m_kept.push_back(entry);
    }
    // 4. The new keys in freed rows first, then in new ones.
    size_t nextFree = 0;
    for (size_t i = 0; i < m_collected.size(); ++i)
    {
        if (m_taken[i])
            continue;
        GuiRentedRouteListEntry* entry = nextFree < m_free.size() ? m_free[nextFree++] : CreateEntry();
        // Only a row just made, or one whose layer failed to load before, needs this; reused rows
        // keep their controls and colours.
        if (!entry->m_bInitialised)
        {
            entry->LoadGuiLayer(false);
            entry->SetTextColors(m_kTextColor, m_kTextShadowColor);
        }
        entry->SetKey(m_collected[i]);
        m_kept.push_back(entry);
    }
    // 5. The rest go once the event under way has been delivered: one may be the row whose
    // handler runs now (a quit asked from a right click while the timed rebuild runs inside the box).
    for (size_t i = nextFree; i < m_free.size(); ++i)
        DeleteAfterEvents(m_free[i]);
    m_free.clear();
    // The old vector goes to m_kept and is emptied there, so both keep their memory for the next
    // rebuild.
    m_entries.swap(m_kept);
    m_kept.clear();

    // 6. and 7. Sorted and placed on the grid.
    if (m_pComparator)
        SortEntries();
    // An unchanged list tells its container nothing: the notice lays every row out again.
    if (PlaceEntries())
    {
        m_pList->OnContentChanged();
        // The position read at the start is put back after the container has taken in the new
        // content, clamped to the bar's range of 0 to 1.
        if (bar)
            bar->SetPosition(std::clamp(scroll, 0.0f, 1.0f));
    }
    // 8.
    if (!selected.IsEmpty())
        SelectKey(selected, false);
}

// A stable sort: equal rows keep their order, so they do not swap places from one refresh to the
// next. A list already in order returns at once, which is the usual case on a timed refresh.
void GuiRentedRouteList::SortEntries()
{
    const Comparator before = m_pComparator;
    if (m_entries.size() < 2 || std::is_sorted(m_entries.begin(), m_entries.end(), before))
        return;
    // A bottom-up merge through a kept buffer: std::stable_sort takes a fresh one each time.
    const size_t count = m_entries.size();
    m_sortScratch.resize(count);
    // Sorted runs double in length with each pass: 5 rows need the widths 1, 2 and 4.
    for (size_t width = 1; width < count; width *= 2)
    {
        for (size_t low = 0; low < count; low += 2 * width)
        {
            // Both ends are cut at the count. With 5 rows and width 2 the run at 4 gets middle 5
            // and high 5, so the lone row is merged with nothing and simply copied.
            const size_t middle = std::min(low + width, count);
            const size_t high = std::min(low + 2 * width, count);
            std::merge(m_entries.begin() + static_cast<ptrdiff_t>(low),
                       m_entries.begin() + static_cast<ptrdiff_t>(middle),
                       m_entries.begin() + static_cast<ptrdiff_t>(middle),
                       m_entries.begin() + static_cast<ptrdiff_t>(high),
                       m_sortScratch.begin() + static_cast<ptrdiff_t>(low), before);
        }
        // After each pass the merged rows are back in m_entries, so the result is there however
        // many passes ran. The scratch buffer keeps old pointers that are overwritten before they
        // are read.
        m_entries.swap(m_sortScratch);
    }
}

// Makes the rows the list's children in their sorted order and gives each its cell and size.
// Returns true when anything was moved, resized or attached; RebuildEntries notifies the container
// only then.
bool GuiRentedRouteList::PlaceEntries()
{
    bool changed = false;
    // Rows that stay in their order stay children: detaching and adding each again would cost
    // the child list's walks on every refresh of an unchanged list.
    const gui::ComponentList& children = m_pList->GetChildren();
    // The scroll bars at the front of the child list are passed over, so that only rows are
    // compared with m_entries.
    size_t first = 0;
    while (first < children.size() && (children[first] == m_pList->GetVerticalScrollBar() ||
                                       children[first] == m_pList->GetHorizontalScrollBar()))
        ++first;
    const bool inPlace =
        children.size() - first == m_entries.size() &&
        std::equal(m_entries.begin(), m_entries.end(), children.begin() + static_cast<ptrdiff_t>(first));
    if (!inPlace)
    {
        // The rows are taken out before DeleteChildren can run, as it would otherwise delete rows
        // that m_entries still holds.
        for (GuiRentedRouteListEntry* entry : m_entries)
            if (entry->GetParent() == m_pList)
                RouteDetachEntry(entry);
        // Only the scroll bars may stay.
        if (std::any_of(children.begin(), children.end(),
                        [this](const gui::Component* child) {
                            return child != m_pList->GetVerticalScrollBar() &&
                                   child != m_pList->GetHorizontalScrollBar();
                        }))
            m_pList->DeleteChildren();
    }
    // The origin is set before ResetGrid, so that the layout starts again from the first cell.
    m_pList->m_fGridOriginX = m_afFirstCell[0];
    m_pList->m_fGridOriginY = m_afFirstCell[1];
    m_pList->ResetGrid();
    for (GuiRentedRouteListEntry* entry : m_entries)
    {
        if (!inPlace)
            m_pList->AddChild(entry, true, false);
        // The grid moves on for rows already in place too; otherwise the rows after them would get
        // the wrong cell.
        m_pList->SkipGridCell();
        const float x = m_pList->GetGridCursorX();
        const float y = m_pList->GetGridCursorY();
        // Comparing the floats exactly is enough: a row that has not moved was given the same
        // computed value last time.
        if (!inPlace || entry->GetRelX() != x || entry->GetRelY() != y)
        {
            entry->SetRelPos(x, y, true);
            changed = true;
        }
        if (entry->GetPixelWidth() == m_iEntryWidth && entry->GetPixelHeight() == m_iEntryHeight)
            continue;
        changed = true;
        // The children's relative position rule is switched off for the resize alone. Afterwards
        // it is on for every child, whatever it was before.
        for (gui::Component* child : entry->GetChildren())
            child->m_bRelativePosRules = false;
        entry->SetPixelSize(m_iEntryWidth, m_iEntryHeight, true);
        for (gui::Component* child : entry->GetChildren())
            child->m_bRelativePosRules = true;
        // The button is fitted after the row has its final size.
        entry->FitButton();
    }
    return changed || !inPlace;
}

// Clears the old selection and marks the first row with this key. An empty key, or one no row has,
// leaves nothing selected. With notify the row is told to announce the selection; a rebuild
// restores its mark without that.
void GuiRentedRouteList::SelectKey(const RouteListKey_t& key, bool notify)
{
    if (!m_bInitialised)
        return;
    if (m_pSelectedEntry)
        m_pSelectedEntry->HideSelection();
    m_pSelectedEntry = nullptr;
    if (key.IsEmpty())
        return;
    // The timer runs only while the window is shown, so the rows of a closed list may be out of
    // date and are rebuilt first. The selection is already cleared at this point, so the rebuild
    // does not come back here.
    if (notify && !RouteUp(this))
        RebuildEntries();
    for (GuiRentedRouteListEntry* entry : m_entries)
        if (entry->Key() == key)
        {
            m_pSelectedEntry = entry;
            entry->Select(notify);
            return;
        }
}

bool GuiRentedRouteList::UpdateValues(const EventData&)
{
    UpdateValues();
    return false;
}

// The timed refresh. It is skipped while input is off or the window is hidden or closing. The
// rebuild comes first, so that figures are renewed only for rows that stay, and filter changes
// made since the last refresh take effect here.
void GuiRentedRouteList::UpdateValues()
{
    if (!m_bInitialised || !gui::Manager::Exists() || !GUIMANAGER()->IsInputEnabled() || !IsVisible() ||
        IsClosing() || IsClosed())
        return;
    RebuildEntries();
    for (GuiRentedRouteListEntry* entry : m_entries)
        entry->UpdateValues();
    SyncFilterToggles();
}

void GuiRentedRouteList::OnEntryPressed(GuiRentedRouteListEntry* entry)
{
    if (!m_bInitialised || !entry)
        return;
    // A copy, because SelectKey may rebuild the list and give this row another key.
    const RouteListKey_t key = entry->GetKey();
    SelectKey(key, true);
    if (m_iSwitchType == 0)
    {
        const GameObjectPtr avatar = RouteUserAvatar();
        if (!avatar)
            return;
        int32 player = 0;
        // The advisor comments only for a player who has one, and only on a pair that the network
        // knows.
        if (RoutePlayerNumber(avatar, player) && RouteHasAdvisor(player) && key.networkroute &&
            ROUTEMANAGER()->GetMainRouteIndex(key.startport, key.targetport) >= 0 && MessageSystem::Exists())
        {
            WString label;
            PlayerController::RateRoute(key.startport, avatar, key.targetport, label, 0);
            MessageSystem* messages = MESSAGESYSTEM();
            // Earlier comments go first, so that pressing several rows does not pile them up. They
            // go even when the new rating has no text.
            messages->RemoveMessagesOfReporter(u"advisor_route");
            if (!label.empty())
                messages->AddMessage(u"advisor_route", label);
        }
    }
    // Maintenance rows have no start port and leave the camera where it is.
    if (ManagementHost::Get()->GetStateName() == "worldmap" && !key.startport.empty())
        ManagementHost::Get()->JumpCameraToAirport(key.startport);
}

void GuiRentedRouteList::OnEntryRightClicked(GuiRentedRouteListEntry* entry)
{
    if (!m_bInitialised || !entry)
        return;
    // The row may be gone after the quit's box: work on its key.
    const RouteListKey_t key = entry->GetKey();
    SelectKey(key, true);
    if (m_iSwitchType == 0)
    {
        // QuitRoute takes no key, so the info window is given the route beforehand.
        GUIROUTEINFO()->SetRoute(key);
        const GameObjectPtr avatar = RouteUserAvatar();
        if (!avatar)
            return;
        // Only a direction that the user's airline rents can be quit; for others the click just
        // selects and shows the route.
        if (ROUTEMANAGER()->IsRouteRented(avatar, key.startport, key.targetport))
            GUIROUTEINFO()->QuitRoute();
    }
    if (ManagementHost::Get()->GetStateName() == "worldmap" && !key.startport.empty())
        ManagementHost::Get()->JumpCameraToAirport(key.startport);
}

// What a double click does depends on the place: in the ad agency it confirms the choice dialog,
// in the flight list it assigns the flight to the week plan, and in the route list it rents the
// route.
void GuiRentedRouteList::OnEntryDoubleClicked(GuiRentedRouteListEntry* entry)
{
    if (!m_bInitialised || !entry)
        return;
    const RouteListKey_t key = entry->GetKey();
    if (ManagementHost::Get()->GetStateName() == "adagency")
    {
        // All three must be up; in the ad agency a double click does nothing else.
        if (GuiMultipleChoiceDialog::Exists() && GUIMULTIPLECHOICEDIALOG()->IsShown() && RouteUp(this))
            GUIMULTIPLECHOICEDIALOG()->ChooseThisOneRow();
        return;
    }
    if (m_iSwitchType == 1)
    {
        if (RouteScheduleTakesFlights())
        {
            GUIROUTEINFO()->SetRoute(key);
            GUIROUTEINFO()->AssignRoute();
        }
        return;
    }
    GUIROUTEINFO()->SetRoute(key);
    const GameObjectPtr avatar = RouteUserAvatar();
    // Renting is possible only while the list shows the current player; with another player's
    // routes on view the double click just sets the info window.
    if (!avatar || ResolvedShownPlayer() != RouteCurrentPlayer())
        return;
    RouteManager* routes = ROUTEMANAGER();
    if (!routes->IsRouteRented(avatar, key.startport, key.targetport) &&
        routes->IsRouteRentable(avatar, key.startport, key.targetport))
        GUIROUTEINFO()->RentRoute();
}

// Carries the filter over to the world map's low six flag bits: one bit for the first airline in
// the mask, plus 0x20 for rentable or 0x10 for rented routes. It does nothing outside the world
// map.
void GuiRentedRouteList::UpdateWorldMapRouteFlags()
{
    ManagementHost* host = ManagementHost::Get();
    if (host->GetStateName() != "worldmap")
        return;
    uint32 wanted = 0;
    if (m_iFilterMask & kPlayerBits)
    {
        for (int n = 0; n < kSlots; ++n)
            if (m_iFilterMask & (0x80 << n))
            {
                wanted = 1u << n;
                break;
            }
        // Slot 1 with the rentable filter gives 0x02 | 0x20 = 0x22. Without an airline nothing is
        // wanted, and all six bits are cleared below.
        wanted |= (m_iFilterMask & kRentable) ? 0x20u : 0x10u;
    }
    const uint32 before = host->GetWorldMapFlags();
    // Clears just those of the six bits that are not wanted; the higher flags stay. From 0x11 with
    // 0x22 wanted, 0x1D is removed, leaving 0, and the next step makes it 0x22. While 0x2000 is
    // set, bits are only removed and none are added.
    uint32 flags = before & ~(0x3Fu & ~wanted);
    if (!(flags & 0x2000u))
        flags |= wanted;
    host->SetWorldMapFlags(flags);
    // Passes on only the bits that were newly set, 0x22 in that example, and 0 when no bit was
    // added.
    host->RefreshWorldMapDisplay(flags & ~before);
}
