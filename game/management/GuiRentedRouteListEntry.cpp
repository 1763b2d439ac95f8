/*
 * Draws one row of a route list and turns mouse input on it into calls to the owning list or into
 * the drag of a new flight. Until the controls are built, the update, selection and drag methods
 * return at once. A key comes in through SetKey, which redraws the icons, then the texts, marks
 * and reachability, and last the drag binding, because the later steps rely on the earlier ones.
 * Presses, right clicks and double clicks go to the owner, while a pressed move is handled here.
 * Select marks the row and, when asked to notify, hands its key to the route info window.
 */
#include "game/management/GuiRentedRouteListEntry.h"

#include "base/ai/CalendarLogic.h"
#include "base/gameobject/GameObject.h"
#include "base/gui/Button.h"
#include "base/gui/GuiIds.h"
#include "base/gui/Picture.h"
#include "base/gui/Text.h"
#include "base/utils/Callback.h"
#include "base/utils/StringConversion.h"
#include "game/airline/AirplaneController.h"
#include "game/airline/FlightEntry.h"
#include "game/airline/RouteManager.h"
#include "game/airplanewindows/GuiAirplaneinfoSchedule.h"
#include "game/airplanewindows/GuiAirplaneinfoScheduleEntry.h"
#include "game/events/PlayerController.h"
#include "game/frontend/GuiGlobals.h"
#include "game/management/GuiRentedRouteList.h"
#include "game/management/GuiRouteInfo.h"
#include "game/management/RouteWindows.h"

namespace
{
// The city as the row shows it: "Bangkok (BKK)".
WString RouteCityText(const String& port)
{
    String upper = port;
    // Plain arithmetic on a to z leaves digits and other characters alone and does not depend on a
    // locale: 'b' - 'a' + 'A' is 'B', so "bkk" becomes "BKK".
    for (char& c : upper)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return RoutePortText(port) + u" (" + ToWide(upper) + u")";
}

// A text laid out again only when it changed: the rows refresh every second.
void RouteSetText(gui::Text* text, const WString& value)
{
    if (text->GetText() != value)
        text->SetText(value, true);
}

// The image in percent.
WString RouteImageText(float image)
{
    // The image is held as a fraction, so 0.5 is passed on as 50.
    return RouteFloatText(image * 100.0f);
}
} // namespace

GuiRentedRouteListEntry::GuiRentedRouteListEntry(GuiRentedRouteList* owner)
    : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), u"routelistentry"), m_pOwner(owner)
{
}

// Returns true at once for a row already built, so the button does not get its callbacks twice. A
// missing control ends the build with false, and the controls after it are then not looked up.
bool GuiRentedRouteListEntry::BuildControls()
{
    if (m_bInitialised)
        return true;
    // 1. and 2. The background and the row's button over it.
    if (!GetGuiComponent<gui::Picture>(u"listentryback", this, m_pBack))
        return false;
    BringToFront(m_pBack);
    m_pButton = new gui::Button(this, gui::Button::TYPE);
    // The button takes its place from the background, so the background has to be found first.
    m_pButton->CopyRect(m_pBack, true);
    // The row shrinks to its grid cell: the button keeps the background's pixel size.
    m_pButton->m_bRelativeSizeRules = false;
    using Handler = MethodCallback<GuiRentedRouteListEntry>;
    m_pButton->AddEventCallback(gui::evtPressed,
                                NewCallback<Handler>(this, &GuiRentedRouteListEntry::OnPressed));
    m_pButton->AddEventCallback(gui::evtRightReleased,
                                NewCallback<Handler>(this, &GuiRentedRouteListEntry::OnRightReleased));
    m_pButton->AddEventCallback(gui::evtDoubleClick,
                                NewCallback<Handler>(this, &GuiRentedRouteListEntry::OnDoubleClick));
    // 3. The marks and texts.
    struct PictureRow
    {
        const char16_t* name;
        gui::Picture* GuiRentedRouteListEntry::*field;
    };
    // Pairs each layout name with the member that receives the picture. A new picture needs its
    // member and one line here; the loop below fills it and fails the build if the layout lacks
    // it.
    static const PictureRow kPictures[] = {
        {u"image", &GuiRentedRouteListEntry::m_pImage},
        {u"autofly", &GuiRentedRouteListEntry::m_pAutoFly},
        {u"convey", &GuiRentedRouteListEntry::m_pConvey},
        {u"maintainance", &GuiRentedRouteListEntry::m_pMaintenance},
        {u"routeflight", &GuiRentedRouteListEntry::m_pRouteFlight},
        {u"maintainance_small", &GuiRentedRouteListEntry::m_pMaintenanceSmall},
        {u"brokenlink", &GuiRentedRouteListEntry::m_pBrokenLink},
        {u"rentedroute", &GuiRentedRouteListEntry::m_pRented},
        {u"rentedroute_serveral", &GuiRentedRouteListEntry::m_pRentedSeveral},
        {u"overlaybar", &GuiRentedRouteListEntry::m_pOverlay},
        {u"selected", &GuiRentedRouteListEntry::m_pSelected},
    };
    for (const PictureRow& row : kPictures)
        if (!GetGuiComponent<gui::Picture>(row.name, this, this->*row.field))
            return false;
    // The name "image" is used twice, for a picture in the table above and for a text here; the
    // requested type tells them apart.
    if (!GetGuiComponent<gui::Text>(u"citynamea", this, m_pCityA) ||
        !GetGuiComponent<gui::Text>(u"citynameb", this, m_pCityB) ||
        !GetGuiComponent<gui::Text>(u"image", this, m_pImageText))
        return false;
    m_pMaintenanceSmall->SetVisible(false);
    m_pOverlay->SetVisible(false);
    // 4.
    BringToFront(m_pButton);
    m_pSelected->SetVisible(false);
    return true;
}

// The order matters: UpdateIcons hides the rented marks that UpdateValues may show again, and
// UpdateValues works out m_bReachable, which UpdateDragBinding reads.
void GuiRentedRouteListEntry::SetKey(const RouteListKey_t& key)
{
    m_Key = key;
    UpdateIcons();
    UpdateValues();
    UpdateDragBinding();
}

void GuiRentedRouteListEntry::UpdateIcons()
{
    if (!m_bInitialised)
        return;
    for (gui::Picture* picture : {m_pMaintenanceSmall, m_pAutoFly, m_pConvey, m_pMaintenance, m_pRouteFlight})
        picture->SetVisible(false);
    // Exactly one of three icons is shown, by the minutes: 0 is a route flight, 30 still gets the
    // small maintenance icon, and 31 or 60 gets the large one.
    if (m_Key.minutes > 30)
        m_pMaintenance->SetVisible(true);
    else if (m_Key.minutes <= 0)
        m_pRouteFlight->SetVisible(true);
    else
        m_pMaintenanceSmall->SetVisible(true);
    // The rented marks start hidden here; whether one is shown is decided in UpdateValues, which
    // knows the player.
    for (gui::Picture* picture : {m_pBrokenLink, m_pRented, m_pRentedSeveral})
        picture->SetVisible(false);
}

void GuiRentedRouteListEntry::UpdateValues()
{
    if (!m_bInitialised)
        return;
    // 1. and 2. The cities, or the maintenance and its minutes.
    if (m_Key.minutes <= 0)
    {
        // The city texts are kept as members because GetSortTexts hands them to the sorting. A
        // maintenance clears them below, so it sorts with two empty texts although its labels are
        // filled.
        m_sFirstCity = RouteCityText(m_Key.startport);
        m_sSecondCity = RouteCityText(m_Key.targetport);
        RouteSetText(m_pCityA, m_sFirstCity);
        RouteSetText(m_pCityB, m_sSecondCity);
    }
    else
    {
        m_sFirstCity.clear();
        m_sSecondCity.clear();
        RouteSetText(m_pCityA, RouteText(u"flightinfo", u"maintenance"));
        RouteSetText(m_pCityB,
                     ToWide(std::to_string(m_Key.minutes)) + u" " + RouteText(u"global", u"minutes"));
    }
    // 3. and 4. The shown airline's figures: "0" without them.
    const GameObjectPtr avatar = RouteAvatarOf(GuiRentedRouteList::ResolvedShownPlayer());
    int32 player = 0;
    if (!RoutePlayerNumber(avatar, player) || !RouteManager::Exists())
    {
        RouteSetText(m_pImageText, u"0");
        m_pRented->SetVisible(false);
        m_pRentedSeveral->SetVisible(false);
        return;
    }
    RouteManager* routes = ROUTEMANAGER();
    RouteManager::Route_t route;
    // A maintenance has no route to look up, so the minutes are tested first. The route's image is
    // read only when the lookup succeeded.
    const bool rented =
        m_Key.minutes <= 0 && routes->GetRentedRoute(m_Key.startport, player, m_Key.targetport, route);
    RouteSetText(m_pImageText, rented ? RouteImageText(route.image) : WString(u"0"));
    if (m_Key.networkroute)
    {
        // Set both ways: a row keeping its key is not hidden again by its icons.
        const bool several = rented && routes->GetNumRenters(m_Key.startport, m_Key.targetport) > 1;
        m_pRentedSeveral->SetVisible(several);
        m_pRented->SetVisible(rented && !several);
    }
    else if (RouteScheduleShown())
        if (const GameObjectPtr airplane = RouteScheduleAirplane())
        {
            // A maintenance counts as distance 0. A range equal to the distance still reaches:
            // 5000 against 5000 is reachable, 4999 is not. Without a shown week plan or its
            // airplane, m_bReachable keeps its last value, which starts as true.
            const float distance = m_Key.IsMaintenance()
                                       ? 0.0f
                                       : routes->GetMainRoute(m_Key.startport, m_Key.targetport).distance;
            m_bReachable = RouteAirplaneRange(*airplane) >= distance;
        }
    m_pOverlay->SetVisible(!m_bReachable);
}

// Brings the move callback in line with the row's state. m_bDragBound remembers what is bound, so
// repeated calls neither add a second callback nor remove one that is not there.
void GuiRentedRouteListEntry::UpdateDragBinding()
{
    if (!m_bInitialised)
        return;
    const bool draggable = !m_Key.networkroute && m_bReachable;
    if (draggable == m_bDragBound)
        return;
    if (draggable)
        m_pButton->AddEventCallback(gui::evtPressedMove, NewCallback<MethodCallback<GuiRentedRouteListEntry>>(
                                                             this, &GuiRentedRouteListEntry::OnDrag));
    else
        m_pButton->RemoveEventCallbacks(gui::evtPressedMove);
    m_bDragBound = draggable;
}

bool GuiRentedRouteListEntry::BuildDragFlight(const GameObjectPtr& airplane, FlightEntry_t& out) const
{
    if (!airplane)
        return false;
    if (m_Key.IsMaintenance())
    {
        // The flight starts at tick 0, so its end equals its length: 60 minutes at 10 ticks a
        // minute would end at 600. The real time comes from the drop.
        out.SetMaintenance(0, m_Key.minutes * CALENDARLOGIC()->GetTicksPerMinute());
        return true;
    }
    const int64 duration =
        AirplaneController::CalcFlightDuration(airplane, m_Key.startport, false, m_Key.targetport);
    // A duration of zero or less gives no flight, and the output is left untouched.
    if (duration <= 0)
        return false;
    out.Set(m_Key.startport, m_Key.targetport, 0, duration, FlightEntry_t::kRouteFlight, false);
    return true;
}

void GuiRentedRouteListEntry::OnDrag()
{
    if (!m_bInitialised || !RouteScheduleShown())
        return;
    FlightEntry_t flight;
    if (!BuildDragFlight(RouteScheduleAirplane(), flight))
        return;
    // The week plan's drag entry carries the new flight; its drop on the grid plans it. Every
    // move of the pressed mouse comes here: a drag under way follows the mouse by itself, and
    // begun again it would be placed anew from a stale offset.
    GuiAirplaneinfoScheduleEntry* drag = GUIAIRPLANEINFOSCHEDULEENTRY();
    if (drag->m_bDragging)
        return;
    // The drag entry's layer is loaded on first use, and the entry is opened before it is given
    // the flight.
    if (!drag->m_bInitialised)
        drag->LoadGuiLayer(false);
    drag->Open();
    drag->BeginFlightDrag(flight);
}

// With notify false only the mark is shown. With notify true the key also goes to the route info,
// which is opened first if needed, so that SetRoute finds it open and redraws it.
void GuiRentedRouteListEntry::Select(bool notify)
{
    if (!m_bInitialised)
        return;
    m_pSelected->SetVisible(true);
    if (!notify)
        return;
    // Only a row of the flight route list reports its route to the player controller; a network
    // route skips this.
    if (!m_Key.networkroute)
        PlayerController::ReportRouteController(RouteUserAvatar(), m_Key.startport, m_Key.targetport);
    GuiRouteInfo* info = GUIROUTEINFO();
    if (!info->IsOpen())
        info->Open();
    info->SetRoute(m_Key);
    if (GuiAirplaneinfoSchedule::Exists())
        GUIAIRPLANEINFOSCHEDULE()->SelectFlight(0);
}

void GuiRentedRouteListEntry::HideSelection()
{
    if (m_bInitialised)
        m_pSelected->SetVisible(false);
}

// On an empty key both outputs keep what the caller put in them.
bool GuiRentedRouteListEntry::GetSortTexts(WString& first, WString& second) const
{
    if (m_Key.IsEmpty())
        return false;
    first = m_sFirstCity;
    second = m_sSecondCity;
    return true;
}

// This and the two handlers below only forward the row itself to the owner, which decides what the
// click means; a row without an owner ignores it.
void GuiRentedRouteListEntry::OnPressed()
{
    if (m_pOwner)
        m_pOwner->OnEntryPressed(this);
}

void GuiRentedRouteListEntry::OnRightReleased()
{
    if (m_pOwner)
        m_pOwner->OnEntryRightClicked(this);
}

void GuiRentedRouteListEntry::OnDoubleClick()
{
    if (m_pOwner)
        m_pOwner->OnEntryDoubleClicked(this);
}
