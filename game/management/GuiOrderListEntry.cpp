/*
 * Fills one order row from an OrderListItem and passes presses, right clicks and double clicks to
 * the list that owns it; the drag is carried out here. SetItem only stores data. FillValues then
 * writes the texts and decides m_bFits, and UpdateDragHandler binds or drops the drag by that
 * flag, so the three run in this order. The methods that write to the row's controls do nothing
 * until the layout has been built.
 */
#include "game/management/GuiOrderListEntry.h"

#include <string>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gui/Button.h"
#include "base/gui/GuiIds.h"
#include "base/gui/Picture.h"
#include "base/gui/Text.h"
#include "base/utils/Callback.h"
#include "base/utils/StringConversion.h"
#include "game/airline/AirplaneController.h"
#include "game/airline/FlightEntry.h"
#include "game/airline/FlightPlanManager.h"
#include "game/airline/OrderManager.h"
#include "game/airline/PortController.h"
#include "game/airplanewindows/GuiAirplaneinfoSchedule.h"
#include "game/airplanewindows/GuiAirplaneinfoScheduleEntry.h"
#include "game/frontend/GuiGlobals.h"
#include "game/management/GuiOrderInfo.h"
#include "game/management/GuiOrderList.h"
#include "game/management/RouteWindows.h"
#include "game/objects/FindVariable.h"

GuiOrderListEntry::GuiOrderListEntry(GuiOrderList* owner)
    : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), u"orderlistentry"), m_pOwner(owner)
{
}

bool GuiOrderListEntry::BuildControls()
{
    // A second call must not add another button with its own set of callbacks.
    if (m_bInitialised)
        return true;
    // 1. and 2. The background and the row's button over it.
    if (!GetGuiComponent<gui::Picture>(u"listentryback", this, m_pBack))
        return false;
    // The button goes to the front at the end, once all texts and marks are found, so that none of
    // them lies over it.
    SendToBack(m_pBack);
    m_pButton = new gui::Button(this, gui::Button::TYPE);
    m_pButton->CopyRect(m_pBack, true);
    // The row shrinks to its grid cell: the button keeps the background's pixel size.
    m_pButton->m_bRelativeSizeRules = false;
    using Handler = MethodCallback<GuiOrderListEntry>;
    // The drag is not bound here: UpdateDragHandler adds evtPressedMove once FillValues has judged
    // the airplane.
    m_pButton->AddEventCallback(gui::evtPressed, NewCallback<Handler>(this, &GuiOrderListEntry::OnPressed));
    m_pButton->AddEventCallback(gui::evtRightReleased,
                                NewCallback<Handler>(this, &GuiOrderListEntry::OnRightReleased));
    m_pButton->AddEventCallback(gui::evtDoubleClick, NewCallback<Handler>(this, &GuiOrderListEntry::OnDoubleClicked));
    // 3. The texts and marks; the last five start hidden.
    if (!GetGuiComponent<gui::Text>(u"citynamea", this, m_pStartCityText) ||
        !GetGuiComponent<gui::Text>(u"citynameb", this, m_pTargetCityText) ||
        !GetGuiComponent<gui::Text>(u"minpassenger", this, m_pPassengers))
        return false;
    struct PictureRow
    {
        const char16_t* name;
        gui::Picture* GuiOrderListEntry::*field;
        bool hidden;
    };
    // The name minpassenger occurs both here and among the texts above; the type given to
    // GetGuiComponent tells the two controls apart.
    static const PictureRow kPictures[] = {
        {u"orderflight", &GuiOrderListEntry::m_pFlight, false},
        {u"minpassenger", &GuiOrderListEntry::m_pPassengerIcon, false},
        {u"failed", &GuiOrderListEntry::m_pLate, true},
        {u"vipflight", &GuiOrderListEntry::m_pVip, true},
        {u"scheduledordericon", &GuiOrderListEntry::m_pScheduled, true},
        {u"overlaybar", &GuiOrderListEntry::m_pOverlay, true},
        {u"selected", &GuiOrderListEntry::m_pSelected, true},
    };
    for (const PictureRow& row : kPictures)
    {
        if (!GetGuiComponent<gui::Picture>(row.name, this, this->*row.field))
            return false;
        if (row.hidden)
            (this->*row.field)->SetVisible(false);
    }
    // 4.
    BringToFront(m_pButton);
    return true;
}

// Stores the item without touching the screen; FillValues and UpdateIcons show it. An order is
// taken as the same one when its number and both ports agree, and then only the small values that
// can change are copied.
void GuiOrderListEntry::SetItem(const OrderListItem& item)
{
    // The same order again keeps its strings: the list hands every row its item each second.
    if (m_Item.ordernumber != item.ordernumber || m_Item.startport != item.startport ||
        m_Item.targetport != item.targetport)
    {
        m_Item = item;
        return;
    }
    m_Item.minpassenger = item.minpassenger;
    m_Item.player = item.player;
    m_Item.late = item.late;
    m_Item.scheduled = item.scheduled;
    m_Item.viporder = item.viporder;
}

// Texts are written only when their value changed, but the fit is judged at every call, since the
// week plan's airplane can change while the order stays the same.
void GuiOrderListEntry::FillValues()
{
    if (!m_bInitialised)
        return;
    // 1. The cities and the distance, looked up again only for other ports.
    if (m_sTextsStart != m_Item.startport || m_sTextsTarget != m_Item.targetport || m_sStartCity.empty())
    {
        // An empty start text also leads here, so a row whose city came out empty is looked up
        // again at the next call.
        m_sTextsStart = m_Item.startport;
        m_sTextsTarget = m_Item.targetport;
        m_sStartCity = m_Item.IsEmpty() ? WString() : RoutePortText(m_Item.startport);
        m_sTargetCity = m_Item.IsEmpty() ? WString() : RoutePortText(m_Item.targetport);
        m_fDistance = PortController::GetDistance(m_Item.startport, m_Item.targetport);
        m_pStartCityText->SetText(m_sStartCity, true);
        m_pTargetCityText->SetText(m_sTargetCity, true);
    }
    // 2.
    if (m_uShownPassengers != m_Item.minpassenger)
    {
        // The shown count starts at 0xFFFF, so a first count of 0 is written too.
        m_uShownPassengers = m_Item.minpassenger;
        m_pPassengers->SetText(ToWide(std::to_string(m_Item.minpassenger)), true);
    }
    // 3. and 4. Whether the week plan's airplane could fly it.
    m_bFits = true;
    // The airplane first: finding the tab's window by its class name costs more.
    if (const GameObjectPtr airplane = RouteScheduleAirplane())
        if (RouteScheduleShown())
        {
            // Both limits are inclusive: a range equal to the distance fits, and 180 seats fit an
            // order of 180 passengers while 179 do not. An airplane without the seat variable
            // counts as 0 seats. When the order is not found, the range alone decides.
            m_bFits = RouteAirplaneRange(*airplane) >= m_fDistance;
            if (const Order* order = ORDERMANAGER()->FindOrder(m_Item.ordernumber, m_Item.player))
                m_bFits = m_bFits && FindValueOr<int32>(*airplane, MAXNUMBOOKEDSEAT, 0) >= int32(order->minpassenger);
        }
    // Without a week plan or an airplane in it m_bFits stayed true, so the row is left uncovered.
    m_pOverlay->SetVisible(!m_bFits);
}

// Late wins over planned: an item with both flags shows the late mark alone. An item whose player
// is -1 does not show the planned mark.
void GuiOrderListEntry::UpdateIcons()
{
    if (!m_bInitialised)
        return;
    m_pFlight->SetVisible(true);
    m_pLate->SetVisible(m_Item.late);
    m_pScheduled->SetVisible(m_Item.player != -1 && m_Item.scheduled && !m_Item.late);
    m_pVip->SetVisible(m_Item.viporder);
}

// Acts only when the fit differs from what is bound. Adding the callback at every refresh would
// pile up handlers, and one mouse move would then run OnDrag several times.
void GuiOrderListEntry::UpdateDragHandler()
{
    if (!m_bInitialised || m_bFits == m_bDragBound)
        return;
    if (m_bFits)
        m_pButton->AddEventCallback(gui::evtPressedMove,
                                    NewCallback<MethodCallback<GuiOrderListEntry>>(this, &GuiOrderListEntry::OnDrag));
    else
        m_pButton->RemoveEventCallbacks(gui::evtPressedMove);
    m_bDragBound = m_bFits;
}

// Marks the row; with openInfo it also hands the order to the info window, opening that first if
// needed. The list can thus mark a row again without disturbing the other windows.
void GuiOrderListEntry::Select(bool openInfo)
{
    if (!m_bInitialised)
        return;
    m_pSelected->SetVisible(true);
    if (!openInfo)
        return;
    GuiOrderInfo* info = GUIORDERINFO();
    if (!info->IsOpen())
        info->Open();
    info->SetOrder(m_Item);
    if (GuiAirplaneinfoSchedule::Exists())
        GUIAIRPLANEINFOSCHEDULE()->SelectFlight(0);
}

void GuiOrderListEntry::Deselect()
{
    if (m_bInitialised)
        m_pSelected->SetVisible(false);
}

void GuiOrderListEntry::OnPressed()
{
    if (m_pOwner)
        m_pOwner->OnEntryPressed(this);
}

void GuiOrderListEntry::OnRightReleased()
{
    if (m_pOwner)
        m_pOwner->OnEntryRightReleased(this);
}

void GuiOrderListEntry::OnDoubleClicked()
{
    if (m_pOwner)
        m_pOwner->OnEntryDoubleClicked(this);
}

// Everything that can refuse the drag comes before LiftOrderFlight, because that call takes the
// order's flight out of the plan. After it succeeds the drag entry must be opened, as it is the
// one that puts the flight back.
void GuiOrderListEntry::OnDrag()
{
    if (!m_bInitialised || !RouteScheduleShown())
        return;
    // 1. and 2. The week plan's drag entry, loaded at its first use; one drag at a time.
    GuiAirplaneinfoScheduleEntry* drag = GUIAIRPLANEINFOSCHEDULEENTRY();
    if (!drag->m_bInitialised)
        drag->LoadGuiLayer(false);
    // Asked again since loading may have failed. An entry that is open or opening belongs to a
    // drag under way, and further mouse moves end here.
    if (!drag->m_bInitialised || drag->IsOpen() || drag->IsOpening())
        return;
    // 3., 4. and 6. The flight the airplane would fly, made before the old one goes.
    const GameObjectPtr airplane = RouteScheduleAirplane();
    // A full copy is fetched by player and number; if the order system no longer has it, the drag
    // ends with the plan unchanged.
    Order order;
    if (!airplane || !ORDERMANAGER()->GetOrder(m_Item.player, order, m_Item.ordernumber) ||
        !GuiOrderInfo::AirplaneCanFly(*airplane, order))
        return;
    const int64 duration = AirplaneController::CalcFlightDuration(airplane, order.startport, false, order.targetport);
    if (duration <= 0)
        return;
    FlightEntry_t flight;
    flight.SetOrderFlight(order, 0, duration);
    // 5. The order's flight in the plan is lifted out; the drag entry puts it back when the
    // drop plans nothing.
    FlightEntry_t lifted;
    GameObjectPtr liftedFrom;
    if (!GuiOrderInfo::LiftOrderFlight(m_Item, lifted, liftedFrom))
        return;
    drag->Open();
    drag->BeginFlightDrag(flight, liftedFrom, &lifted);
}
