/*
 * Shows one route or maintenance, given by the key passed to SetRoute, and lets the user rent it,
 * cancel it or assign it to the week plan's airplane. Refresh is the centre: it hides the rows and
 * then sets buttons, caption and rows for a network route or a flight route, depending on the key
 * and the tab in m_iTab. Show, a timer, a tab change and a rental change all lead to it. The
 * figures belong to the player whose list is shown, whereas renting, cancelling and assigning act
 * for the user's own avatar.
 */
#include "game/management/GuiRouteInfo.h"

#include "base/ai/AITime.h"
#include "base/ai/CalendarLogic.h"
#include "base/gameobject/GameObject.h"
#include "base/gui/Button.h"
#include "base/gui/GuiHost.h"
#include "base/gui/GuiIds.h"
#include "base/gui/LifeBar.h"
#include "base/gui/Manager.h"
#include "base/gui/MessageBoxW.h"
#include "base/gui/Picture.h"
#include "base/gui/Radiobutton.h"
#include "base/gui/RadiobuttonGroup.h"
#include "base/gui/Text.h"
#include "base/utils/Callback.h"
#include "base/utils/EventData.h"
#include "base/utils/StringConversion.h"
#include "game/airline/AirplaneController.h"
#include "game/airline/FlightEntry.h"
#include "game/airline/RouteManager.h"
#include "game/airplanewindows/GuiAirplaneinfoSchedule.h"
#include "game/economy/Balance.h"
#include "game/events/RandomEventController.h"
#include "game/frontend/GuiGlobals.h"
#include "game/hud/HudWindows.h"
#include "game/management/GuiRentedRouteList.h"
#include "game/management/ManagementHost.h"
#include "game/management/RouteWindows.h"

namespace
{
// The name identifies the timer callback: Show registers under it, and Hide and the destructor
// unregister by it, so they must all use the same one.
constexpr const char* kRouteInfoHandler = "GuiRouteInfo::OnUpdate";
constexpr float kRouteInfoSeconds = 5.0f;

// The windows that share the route info's place on the screen.
void RouteInfoCloseNeighbour(const char* className)
{
    // An unknown class name or a window that does not exist is passed over. A window still opening
    // is closed too, or it would end up over the route info.
    const GameWindowAccessor accessor = FindWindowAccessor(className);
    if (GuiAppContainer* window = accessor ? accessor() : nullptr;
        window && (window->IsOpen() || window->IsOpening()))
        window->Close();
}

void RouteInfoShow(gui::Component* component, bool shown)
{
    if (component)
        component->SetVisible(shown);
}

// Two game hours from now, as the week plan plans its first departure.
int64 RouteInfoEarliest(int64 now)
{
    // With 10 ticks a minute, a call at tick 5000 would give 5000 + 1200 = 6200.
    return now + 120 * CALENDARLOGIC()->GetTicksPerMinute();
}

// The player whose routes the list shows, and whether this user may see them: its own, or
// another's with a spy advisor.
struct ShownRoutePlayer
{
    int32 player = 0;
    GameObjectPtr avatar;
    bool foreign = false;
    bool permitted = false;
};
ShownRoutePlayer RouteShownPlayer()
{
    ShownRoutePlayer shown;
    shown.player = GuiRentedRouteList::ResolvedShownPlayer();
    shown.avatar = RouteAvatarOf(shown.player);
    // Without an avatar the defaults stand, so permitted stays false and both refresh methods stop
    // at the null avatar.
    if (!shown.avatar)
        return shown;
    shown.foreign = shown.player != RouteCurrentPlayer();
    shown.permitted = !shown.foreign || GuiRouteInfo::HasSpyAdvisor();
    return shown;
}
} // namespace

GuiRouteInfo* GUIROUTEINFO()
{
    return GuiRouteInfo::Instance();
}

GuiRouteInfo::GuiRouteInfo() : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), u"routeinfo") {}

// The timer callback is bound to this object, so it must be gone before the object is. The tab
// group was created with new in BuildControls and is deleted here.
GuiRouteInfo::~GuiRouteInfo()
{
    if (m_bUpdateRegistered)
        gui::GuiHost::Get()->UnregisterCallback(evtTimer, kRouteInfoHandler);
    delete m_pTabGroup;
}

bool GuiRouteInfo::BuildControls()
{
    if (m_bInitialised)
        return true;
    // 1. and 2. The caption and the buttons.
    if (!GetGuiComponent<gui::Text>(u"caption", this, m_pCaption))
        return false;
    using Plain = MethodCallback<GuiRouteInfo>;
    struct ButtonRow
    {
        const char16_t* name;
        gui::Button* GuiRouteInfo::*field;
        void (GuiRouteInfo::*handler)();
    };
    // Ties a layout name to its member and its click handler. The handlers take no sender, since
    // each button has its own method.
    static const ButtonRow kButtons[] = {
        {u"quitroute", &GuiRouteInfo::m_pQuitRoute, &GuiRouteInfo::QuitRoute},
        {u"quitrouteduplex", &GuiRouteInfo::m_pQuitRouteDuplex, &GuiRouteInfo::QuitRouteDuplex},
        {u"rentroute", &GuiRouteInfo::m_pRentRoute, &GuiRouteInfo::RentRoute},
        {u"rentrouteduplex", &GuiRouteInfo::m_pRentRouteDuplex, &GuiRouteInfo::RentRouteDuplex},
        {u"assignroute", &GuiRouteInfo::m_pAssignRoute, &GuiRouteInfo::AssignRoute},
    };
    for (const ButtonRow& row : kButtons)
        if (!InitButton(this, row.name, this->*row.field, NewCallback<Plain>(this, row.handler),
                        gui::evtClicked, true))
            return false;
    // The duplex buttons stay hidden until a refresh of a network route decides about them.
    m_pQuitRouteDuplex->SetVisible(false);
    m_pRentRouteDuplex->SetVisible(false);

    // 3. The tabs.
    using Sender = MethodCallback1Param<GuiRouteInfo, void, gui::Component*>;
    m_pTabGroup = new gui::RadiobuttonGroup();
    m_pPricing = InitToggleButton1Param(this, u"pricing_off", u"pricing_on", m_pTabGroup,
                                        NewCallback<Sender>(this, &GuiRouteInfo::OnTabToggle));
    m_pStatistic = InitToggleButton1Param(this, u"statistic_off", u"statistic_on", m_pTabGroup,
                                          NewCallback<Sender>(this, &GuiRouteInfo::OnTabToggle));
    m_pTenant = InitToggleButton1Param(this, u"tenant_off", u"tenant_on", m_pTabGroup,
                                       NewCallback<Sender>(this, &GuiRouteInfo::OnTabToggle));
    if (!m_pPricing || !m_pStatistic || !m_pTenant)
        return false;
    // The names stand in the order pricing, statistic, tenant, the same order as the toggles in
    // ShowTab and OnTabToggle, because one index serves all three. State 0 is the "_off" caption
    // and state 1 the "_on" caption. A caption that is not found stays null and does not fail the
    // build; ShowTab tests for it.
    const char16_t* const tabs[] = {u"pricing", u"statistic", u"tenant"};
    for (int32 tab = 0; tab < 3; ++tab)
        for (int32 state = 0; state < 2; ++state)
            m_apTabCaptions[tab][state] = dynamic_cast<gui::Text*>(
                Find(WString(tabs[tab]) + (state ? u"_on" : u"_off"), gui::Text::TYPE, false, false));
    m_pStatistic->SetChecked(true);

    // 4. The rows, as many as the layout's vector has.
    auto* first = FindHudControl<gui::Text>(this, u"textentry_0_0");
    // The layout sets the number of rows: the first label is asked for the size of its vector, and
    // a missing label or a count below 1 fails the build.
    int32 columns = -1;
    int32 rows = -1;
    if (!first || !first->GetVectorSize(columns, rows) || rows < 1)
        return false;
    // The vector gets its full size before the controls are fetched, because the loop writes
    // through references into it, which a later resize would invalidate.
    m_Rows.assign(static_cast<size_t>(rows), RouteInfoRow_t{});
    // 5. Each row's controls.
    for (size_t i = 0; i < m_Rows.size(); ++i)
    {
        RouteInfoRow_t& row = m_Rows[i];
        const WString index = ToWide(std::to_string(i));
        gui::Picture* green = nullptr;
        if (!GetGuiComponent<gui::Text>(u"textentry_0_" + index, this, row.label) ||
            !GetGuiComponent<gui::Text>(u"valueentry_0_" + index, this, row.value) ||
            !GetGuiComponent<gui::Text>(u"longvalueentry_0_" + index, this, row.longValue) ||
            !GetGuiComponent<gui::Picture>(u"headerback_0_" + index, this, row.headerBack) ||
            !GetGuiComponent<gui::Picture>(u"bargreen_0_" + index, this, green) ||
            !(row.bar = InitLifeBar(this, u"barred_0_" + index, green, true)) ||
            !GetGuiComponent<gui::Picture>(u"valueback_0_" + index, this, row.valueBack) ||
            !GetGuiComponent<gui::Picture>(u"longvalueback_0_" + index, this, row.longValueBack))
            return false;
        // The bar is raised first and the texts after it, so that the label and the number stay
        // readable above the bar.
        BringToFront(row.bar);
        BringToFront(row.label);
        BringToFront(row.value);
        BringToFront(row.longValue);
        using Handler = MethodCallback1Param<GuiRouteInfo, void, gui::Component*>;
        if (!InitButton1Param(this, u"decrease_0_" + index, row.decrease,
                              NewCallback<Handler>(this, &GuiRouteInfo::OnDecrease)) ||
            !InitButton1Param(this, u"disable_0_" + index, row.disable,
                              NewCallback<Handler>(this, &GuiRouteInfo::OnDisable)) ||
            !InitButton1Param(this, u"enable_0_" + index, row.enable,
                              NewCallback<Handler>(this, &GuiRouteInfo::OnEnable)) ||
            !InitButton1Param(this, u"increase_0_" + index, row.increase,
                              NewCallback<Handler>(this, &GuiRouteInfo::OnIncrease)))
            return false;
        // Set only once all controls of the row exist. HideRow and ShowRowLabel test it before
        // they touch a pointer of the row.
        row.built = true;
    }
    return true;
}

// Registers the timer, shows the window, fills it and closes the windows that use the same place.
// The flag holds the result of the registration, so a second Show does not register twice, and a
// failed registration is tried again next time.
void GuiRouteInfo::Show()
{
    if (!m_bInitialised)
        return;
    if (!m_bUpdateRegistered)
    {
        using Handler = MethodCallback1Param<GuiRouteInfo, bool, const EventData&>;
        // The callback takes its interval as a uint16. A larger tick count is capped at 65535, as
        // the cast below would otherwise cut it down to a much shorter interval.
        const uint32 ticks = std::min<uint32>(HudTicks(kRouteInfoSeconds), 0xFFFFu);
        m_bUpdateRegistered = gui::GuiHost::Get()->RegisterCallback(
            kRouteInfoHandler, NewCallback<Handler>(this, &GuiRouteInfo::OnUpdate), evtTimer, 0, 0,
            static_cast<uint16>(ticks), 1);
    }
    GuiAppContainer::Show();
    BringOverlayWindowsToFront();
    Refresh();
    for (const char* neighbour : {"GuiFlightInfo", "GuiOrderInfo", "GuiMaintenanceInfo"})
        RouteInfoCloseNeighbour(neighbour);
}

// Ends the timer along with the display, so a hidden window is not refreshed; the next Show
// registers it again.
void GuiRouteInfo::Hide()
{
    if (!m_bInitialised)
        return;
    if (m_bUpdateRegistered)
    {
        gui::GuiHost::Get()->UnregisterCallback(evtTimer, kRouteInfoHandler);
        m_bUpdateRegistered = false;
    }
    GuiAppContainer::Hide();
}

bool GuiRouteInfo::OnUpdate(const EventData&)
{
    if (m_bInitialised)
        Refresh();
    return false;
}

// Stores the key even while the window is closed; Show draws it later. The highest ticket price is
// worked out only for a route the shown player rents, and otherwise keeps its former value.
void GuiRouteInfo::SetRoute(const RouteListKey_t& key)
{
    m_Key = key;
    const GameObjectPtr avatar = RouteAvatarOf(GuiRentedRouteList::ResolvedShownPlayer());
    int32 player = 0;
    if (RoutePlayerNumber(avatar, player) && RouteManager::Exists() &&
        ROUTEMANAGER()->IsRouteRented(player, key.startport, key.targetport))
    {
        // The cast to int32 drops the fraction: a distance of 1001 with a factor of 0.5 gives
        // 500.5, kept as 500.
        const float distance = ROUTEMANAGER()->GetMainRoute(key.startport, key.targetport).distance;
        m_fMaxTicketPrice =
            static_cast<float>(static_cast<int32>(distance * BALANCE()->m_Settings.ticketpricefactor));
    }
    if (IsOpening() || IsOpen())
        Refresh();
}

void GuiRouteInfo::ClearRoute()
{
    SetRoute(RouteListKey_t());
}

// The rows are cleared first because the fill methods show only what they need, and rows of the
// previous route or tab would otherwise remain.
void GuiRouteInfo::Refresh()
{
    if (!m_bInitialised)
        return;
    // 1.
    for (size_t i = 0; i < m_Rows.size(); ++i)
        HideRow(i);
    m_pRentRoute->SetVisible(false);
    if (m_Key.networkroute)
        RefreshNetworkRoute();
    else
        RefreshFlightRoute();
}

// Sets the window for a row of the network list, with the tenant tab in place of the pricing tab.
// The buttons are hidden before the player is looked up, so the early return leaves none of them
// behind.
void GuiRouteInfo::RefreshNetworkRoute()
{
    // 2.1
    for (gui::Component* hidden :
         {static_cast<gui::Component*>(m_pQuitRoute), static_cast<gui::Component*>(m_pRentRouteDuplex),
          static_cast<gui::Component*>(m_pQuitRouteDuplex), static_cast<gui::Component*>(m_pAssignRoute)})
        hidden->SetVisible(false);
    ShowTab(kPricingTab, false);
    ShowTab(kTenantTab, true);
    // 2.2
    const ShownRoutePlayer owner = RouteShownPlayer();
    if (!owner.avatar)
        return;
    const GameObjectPtr& avatar = owner.avatar;
    // Decides about the figures only: buttons and caption appear for another player's route too,
    // but the rows stay empty without the spy advisor.
    const bool permitted = owner.permitted;
    // 2.3 and 2.4
    RouteManager* routes = ROUTEMANAGER();
    // The two directions are rented separately. "both" also needs the key's own direction: if only
    // the way back is rented, forward and both are false, and neither quit button is shown.
    const bool forward = routes->IsRouteRented(avatar, m_Key.startport, m_Key.targetport);
    const bool both = forward && routes->IsRouteRented(avatar, m_Key.targetport, m_Key.startport);
    const bool mayRent = !forward && routes->IsRouteRentable(avatar, m_Key.startport, m_Key.targetport);
    m_pRentRoute->SetVisible(mayRent);
    m_pRentRouteDuplex->SetVisible(mayRent || !both);
    m_pQuitRoute->SetVisible(forward);
    m_pQuitRouteDuplex->SetVisible(both);
    // 2.5
    if (permitted)
    {
        // Only the tabs that a network route offers fill rows here.
        if (m_iTab == kStatisticTab)
            FillNetworkRouteStatistics();
        else if (m_iTab == kTenantTab)
            FillTenants();
    }
    // 2.6
    m_pCaption->SetText(RoutePortText(m_Key.startport) + u" - " + RoutePortText(m_Key.targetport), true);
}

// Sets the window for a row of the flight route list, with the pricing tab in place of the tenant
// tab. It ends in one of three ways: a rented route with its figures, a maintenance with its
// minutes, or an empty caption.
void GuiRouteInfo::RefreshFlightRoute()
{
    // 3.1
    for (gui::Component* hidden :
         {static_cast<gui::Component*>(m_pQuitRoute), static_cast<gui::Component*>(m_pRentRouteDuplex),
          static_cast<gui::Component*>(m_pQuitRouteDuplex)})
        hidden->SetVisible(false);
    ShowTab(kTenantTab, false);
    ShowTab(kPricingTab, true);
    m_pAssignRoute->SetVisible(true);
    // The assign button stays visible but is greyed while the week plan takes no flights;
    // AssignRoute asks the same question again.
    m_pAssignRoute->SetEnabled(RouteScheduleTakesFlights());
    // 3.2
    const ShownRoutePlayer owner = RouteShownPlayer();
    if (!owner.avatar)
        return;
    const int32 shown = owner.player;
    const bool foreign = owner.foreign;
    const bool permitted = owner.permitted;
    // 3.3
    RouteManager::Route_t route;
    // Tested before the lookup because a maintenance has no ports to look up. The caption then
    // uses the ports of the route that was found.
    if (!m_Key.IsMaintenance() &&
        ROUTEMANAGER()->GetRentedRoute(m_Key.startport, shown, m_Key.targetport, route))
    {
        if (permitted)
        {
            if (m_iTab == kPricingTab)
                FillPricing(foreign);
            else if (m_iTab == kStatisticTab)
                FillRouteStatistics();
        }
        m_pCaption->SetText(RoutePortText(route.startport) + u" - " + RoutePortText(route.targetport), true);
        return;
    }
    // 3.4
    if (m_Key.IsMaintenance())
    {
        FillMaintenance(RouteScheduleAirplane());
        m_pCaption->SetText(RouteText(u"flightinfo", u"maintenance") + u" " +
                                ToWide(std::to_string(m_Key.minutes)) + u" " +
                                RouteText(u"global", u"minutes"),
                            true);
        return;
    }
    // 3.5
    m_pCaption->SetText(WString(), true);
}

// Finds the tab by comparing the sender with the toggles; its position becomes m_iTab. An unknown
// or null sender changes nothing.
void GuiRouteInfo::OnTabToggle(gui::Component* sender)
{
    const gui::Radiobutton* tabs[] = {m_pPricing, m_pStatistic, m_pTenant};
    for (int32 i = 0; i < 3; ++i)
        if (sender && sender == tabs[i])
        {
            m_iTab = i;
            // Checks the sender and unchecks the others, but leaves a disabled toggle in the state
            // it has.
            for (gui::Radiobutton* toggle : {m_pPricing, m_pStatistic, m_pTenant})
                if (!toggle->IsDisabledState())
                    toggle->SetChecked(toggle == sender);
            if (IsOpen())
                Refresh();
            return;
        }
}

// Shows or hides a toggle together with its two captions, which are separate texts and would
// otherwise remain on the screen. The index is not checked and must be 0, 1 or 2.
void GuiRouteInfo::ShowTab(int32 tab, bool shown)
{
    gui::Radiobutton* toggles[] = {m_pPricing, m_pStatistic, m_pTenant};
    toggles[tab]->SetVisible(shown);
    for (gui::Text* caption : m_apTabCaptions[tab])
        if (caption)
            caption->SetVisible(shown);
}

bool GuiRouteInfo::HasSpyAdvisor()
{
    return RandomEventController::UserHasSpy(0);
}

// Brings everything that shows the route up to date after a rental or a cancellation: the path on
// the world map, the list with its flags, and this window. The path is drawn only for a network
// route while the world map is the current state.
void GuiRouteInfo::AfterRouteChange(bool networkKey)
{
    if (networkKey && ManagementHost::Get()->GetStateName() == "worldmap")
    {
        const int32 index = ROUTEMANAGER()->GetMainRouteIndex(m_Key.startport, m_Key.targetport);
        // A negative index means there is no such main route. It must be caught before the cast,
        // which would turn -1 into the largest uint32.
        if (index >= 0)
            ManagementHost::Get()->ShowRoutePath(static_cast<uint32>(index));
    }
    if (GuiRentedRouteList::Exists())
    {
        GUIRENTEDROUTELIST()->UpdateValues();
        GUIRENTEDROUTELIST()->UpdateWorldMapRouteFlags();
    }
    Refresh();
}

void GuiRouteInfo::ShowRefusal(const char16_t* caption, const char16_t* text)
{
    if (gui::Manager::Exists())
        GUIMANAGER()->ShowMessageBox(caption, text, gui::codeOk, gui::codeNone, gui::codeNone, WString(),
                                     WString(), WString(), WString());
}

void GuiRouteInfo::ReportRentFailed()
{
    ShowRefusal(u"captionrentroutefailed", u"textrentroutefailed");
}

// Waits for the answer in a message box. Anything but yes counts as no, and so does a missing GUI
// manager, so nothing is cancelled without a clear yes.
bool GuiRouteInfo::AskToCancel()
{
    return gui::Manager::Exists() &&
           GUIMANAGER()->ShowMessageBox(u"captioncancelroute", u"textcancelroute", gui::codeYes,
                                        gui::codeNone, gui::codeNo, WString(), WString(), WString(),
                                        WString()) == gui::codeYes;
}

// Checks again that the route can be rented, since the button may show a state up to one timer
// interval old. Such a stale click is dropped silently, while a refusal by RentRoute itself is
// reported.
void GuiRouteInfo::RentRoute()
{
    const RouteListKey_t key = m_Key;
    const GameObjectPtr avatar = RouteUserAvatar();
    if (key.IsEmpty() || !avatar || !ROUTEMANAGER()->IsRouteRentable(avatar, key.startport, key.targetport))
        return;
    if (ROUTEMANAGER()->RentRoute(avatar, key.startport, key.targetport))
        AfterRouteChange(true);
    else
        ReportRentFailed();
}

void GuiRouteInfo::RentRouteDuplex()
{
    const RouteListKey_t key = m_Key;
    const GameObjectPtr avatar = RouteUserAvatar();
    RouteManager* routes = ROUTEMANAGER();
    if (key.IsEmpty() || !avatar || !routes->IsRouteRentable(avatar, key.startport, key.targetport) ||
        !routes->IsRouteRentable(avatar, key.targetport, key.startport))
        return;
    // Both results are stored before they are tested. Joined directly with ||, a successful first
    // call would keep the second direction from being rented.
    const bool forward = routes->RentRoute(avatar, key.startport, key.targetport);
    const bool backward = routes->RentRoute(avatar, key.targetport, key.startport);
    // Either direction rented changes the map and the list; a refusal of either is told.
    if (forward || backward)
        AfterRouteChange(true);
    if (!forward || !backward)
        ReportRentFailed();
}

void GuiRouteInfo::QuitRoute()
{
    CancelShownRoute(false);
}

void GuiRouteInfo::QuitRouteDuplex()
{
    CancelShownRoute(true);
}

// Cancels the shown route for the user after asking, and with duplex the way back as well. A
// network route stays on display afterwards, as it can be rented again, while a flight route is
// cleared from the window.
void GuiRouteInfo::CancelShownRoute(bool duplex)
{
    const RouteListKey_t key = m_Key;
    const GameObjectPtr avatar = RouteUserAvatar();
    if (key.IsEmpty() || !avatar)
        return;
    // Read before the question, because the selection in the list may change while the box is
    // open.
    const bool selected = GuiRentedRouteList::Exists() && GUIRENTEDROUTELIST()->GetSelectedKey() == key;
    if (!AskToCancel())
        return;
    RouteManager* routes = ROUTEMANAGER();
    bool changed = routes->CancelRoute(avatar, key.startport, key.targetport);
    // A change of either direction is shown.
    if (duplex)
        changed = routes->CancelRoute(avatar, key.targetport, key.startport) || changed;
    // The box's loop may have run the timed handlers: the key is the one asked about.
    m_Key = key;
    if (key.networkroute)
    {
        if (changed)
            AfterRouteChange(true);
        return;
    }
    ClearRoute();
    if (!changed)
        return;
    Refresh();
    // The list is asked for again, since it was last checked before the box. Its selection is
    // dropped only if it was on the cancelled route.
    if (selected && GuiRentedRouteList::Exists())
    {
        GuiRentedRouteList* list = GUIRENTEDROUTELIST();
        list->SelectKey(RouteListKey_t(), false);
        list->UpdateValues();
        list->UpdateWorldMapRouteFlags();
    }
}

// Builds the flight for the assign button, with real times, unlike the list row's drag flight,
// which starts at tick 0. On false the output is not written. A departure at 6200 with a duration
// of 3000 gives an arrival at 9200.
bool GuiRouteInfo::BuildAssignedFlight(const GameObjectPtr& airplane, int64 now, FlightEntry_t& out) const
{
    if (m_Key.IsEmpty() || !airplane)
        return false;
    const int64 departure = RouteInfoEarliest(now);
    if (!m_Key.IsMaintenance())
    {
        const GameObjectPtr avatar = RouteUserAvatar();
        if (!avatar || !ROUTEMANAGER()->IsRouteRented(avatar, m_Key.startport, m_Key.targetport))
            return false;
        // An airplane without a usable speed has no duration: it would arrive before it left.
        const int64 duration =
            AirplaneController::CalcFlightDuration(airplane, m_Key.startport, false, m_Key.targetport);
        if (duration <= 0)
            return false;
        out.Set(m_Key.startport, m_Key.targetport, departure, departure + duration,
                FlightEntry_t::kRouteFlight, false);
        return true;
    }
    // A maintenance must fill whole half hours: 60 minutes pass, 45 are refused.
    if (m_Key.minutes % 30 != 0)
        return false;
    out.SetMaintenance(departure, departure + m_Key.minutes * CALENDARLOGIC()->GetTicksPerMinute());
    return true;
}

// Refuses silently when there is nothing to assign or the week plan takes no flights, and with a
// message when the route is too long for the airplane. A missing airplane passes the range test
// and is turned away by BuildAssignedFlight.
void GuiRouteInfo::AssignRoute()
{
    const GameObjectPtr airplane = RouteScheduleAirplane();
    if (m_Key.IsEmpty() || !RouteScheduleTakesFlights() || !RouteUserAvatar())
        return;
    // The list greys such a row and refuses its drag; the button and the double click say why.
    if (!m_Key.IsMaintenance() && airplane &&
        RouteAirplaneRange(*airplane) < ROUTEMANAGER()->GetMainRoute(m_Key.startport, m_Key.targetport).distance)
    {
        ShowRefusal(u"captionassignimpossible", u"textassignroutetoofar");
        return;
    }
    FlightEntry_t flight;
    // The week plan places it behind its last arrival, as its own appends go.
    if (BuildAssignedFlight(airplane, AITIME()->GetCount(), flight))
        GUIAIRPLANEINFOSCHEDULE()->AppendFlight(flight);
}

// The rows share their handlers, so the pressed button is traced back to its row by its pointer.
// An unknown or null sender gives the number of rows, one past the last valid index.
size_t GuiRouteInfo::RowOfButton(const gui::Component* sender) const
{
    for (size_t i = 0; i < m_Rows.size(); ++i)
    {
        const RouteInfoRow_t& row = m_Rows[i];
        if (sender && (sender == row.enable || sender == row.disable || sender == row.increase ||
                       sender == row.decrease))
            return i;
    }
    return m_Rows.size();
}

void GuiRouteInfo::OnIncrease(gui::Component* sender)
{
    ChangeTicketPrice(RowOfButton(sender), true);
}

void GuiRouteInfo::OnDecrease(gui::Component* sender)
{
    ChangeTicketPrice(RowOfButton(sender), false);
}

void GuiRouteInfo::OnEnable(gui::Component* /*sender*/) {}

void GuiRouteInfo::OnDisable(gui::Component* sender)
{
    SetTicketPricePreset(RowOfButton(sender));
}

// Hides all controls of a row, whichever kind it showed last. An index beyond the layout's rows is
// ignored.
void GuiRouteInfo::HideRow(size_t index)
{
    if (index >= m_Rows.size() || !m_Rows[index].built)
        return;
    RouteInfoRow_t& row = m_Rows[index];
    for (gui::Component* control :
         {static_cast<gui::Component*>(row.label), static_cast<gui::Component*>(row.value),
          static_cast<gui::Component*>(row.longValue), static_cast<gui::Component*>(row.enable),
          static_cast<gui::Component*>(row.disable), static_cast<gui::Component*>(row.increase),
          static_cast<gui::Component*>(row.decrease), static_cast<gui::Component*>(row.headerBack),
          static_cast<gui::Component*>(row.valueBack), static_cast<gui::Component*>(row.longValueBack),
          static_cast<gui::Component*>(row.bar)})
        RouteInfoShow(control, false);
}

void GuiRouteInfo::SetValueRow(size_t index, const WString& label, const WString& value, bool longValue)
{
    RouteInfoRow_t* shown = ShowRowLabel(index, label);
    if (!shown)
        return;
    RouteInfoRow_t& row = *shown;
    // The short and the long value are separate texts with their own backgrounds; text and
    // background must be chosen alike.
    gui::Text* text = longValue ? row.longValue : row.value;
    text->SetText(value, true);
    text->SetVisible(true);
    (longValue ? row.longValueBack : row.valueBack)->SetVisible(true);
}

void GuiRouteInfo::SetBarRow(size_t index, const WString& label, float fraction, bool red,
                             const WString& tooltip)
{
    RouteInfoRow_t* shown = ShowRowLabel(index, label);
    if (!shown)
        return;
    RouteInfoRow_t& row = *shown;
    // Adding 0.5 before the cast rounds to the nearest whole: 0.256 gives 26.1 and shows 26. The
    // number is not limited, so 1.2 shows 120 while the bar stops at full.
    row.value->SetText(ToWide(std::to_string(static_cast<int32>(fraction * 100.0f + 0.5f))), true);
    row.value->SetVisible(true);
    row.valueBack->SetVisible(true);
    row.bar->SetVisible(true);
    const float clamped = fraction <= 0.0f ? 0.0f : fraction >= 1.0f ? 1.0f : fraction;
    // The red part stands in for the green one.
    row.bar->m_fSecondValue = clamped;
    row.bar->ShowSecondBar(red);
    if (row.bar->GetFirstBar())
        row.bar->GetFirstBar()->SetVisible(!red);
    row.bar->SetValue(clamped);
    if (!tooltip.empty())
        row.bar->SetTooltip(tooltip);
}

void GuiRouteInfo::SetButtonRow(size_t index, const WString& label, bool active, const WString& tooltip)
{
    RouteInfoRow_t* shown = ShowRowLabel(index, label);
    if (!shown)
        return;
    RouteInfoRow_t& row = *shown;
    (active ? row.enable : row.disable)->SetVisible(true);
    // An empty tooltip leaves the buttons' tooltips alone. Otherwise both get it, though only one
    // of them is visible.
    if (!tooltip.empty())
    {
        row.enable->SetTooltip(tooltip);
        row.disable->SetTooltip(tooltip);
    }
}

// The price always takes row 0 and the duration below row 1, so a tab that uses them must put its
// other rows elsewhere.
void GuiRouteInfo::SetPriceRow(const WString& label, const WString& value, bool canIncrease, bool canDecrease,
                               const WString& increaseTip, const WString& decreaseTip)
{
    SetStepperRow(0, label, value, canIncrease, canDecrease, increaseTip, decreaseTip);
}

void GuiRouteInfo::SetDurationRow(const WString& label, int64 value, const WString& increaseTip,
                                  const WString& decreaseTip)
{
    // Both step buttons are shown disabled: the duration can be read here but not changed.
    SetStepperRow(1, label, ToWide(std::to_string(value)), false, false, increaseTip, decreaseTip);
}

// The common start of the row setters. It clears the row first, so that a bar or button from its
// former use does not show through, and returns null for a row that does not exist or is not
// built; the setters then do nothing.
RouteInfoRow_t* GuiRouteInfo::ShowRowLabel(size_t index, const WString& label)
{
    if (index >= m_Rows.size() || !m_Rows[index].built)
        return nullptr;
    HideRow(index);
    RouteInfoRow_t& row = m_Rows[index];
    row.label->SetText(label, true);
    row.label->SetVisible(true);
    return &row;
}

void GuiRouteInfo::SetStepperRow(size_t index, const WString& label, const WString& value, bool canIncrease,
                                 bool canDecrease, const WString& increaseTip, const WString& decreaseTip)
{
    RouteInfoRow_t* shown = ShowRowLabel(index, label);
    if (!shown)
        return;
    RouteInfoRow_t& row = *shown;
    row.value->SetText(value, true);
    row.value->SetVisible(true);
    row.valueBack->SetVisible(true);
    // Both buttons stay visible and are only disabled at a limit, so the row keeps its shape while
    // the value changes.
    row.increase->SetVisible(true);
    row.increase->SetEnabled(canIncrease);
    row.decrease->SetVisible(true);
    row.decrease->SetEnabled(canDecrease);
    if (!increaseTip.empty())
        row.increase->SetTooltip(increaseTip);
    if (!decreaseTip.empty())
        row.decrease->SetTooltip(decreaseTip);
}
