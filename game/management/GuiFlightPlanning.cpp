/*
 * Keeps two tabs in step with two list windows that live outside the bar. A click on a tab closes
 * the other list first and then opens its own, or closes it if it was already open. Show and
 * UpdateButtons go the other way and set the tabs from the state of the lists.
 */
#include "game/management/GuiFlightPlanning.h"

#include "base/gui/Radiobutton.h"
#include "base/gui/RadiobuttonGroup.h"
#include "base/utils/Callback.h"
#include "game/frontend/GuiGlobals.h"
#include "game/management/GuiOrderList.h"
#include "game/management/GuiRentedRouteList.h"

namespace
{
// A list that is still opening counts as up, so a quick change of tab also closes one that has not
// finished opening.
bool PlanningListUp(const GuiAppContainer* window)
{
    return window->IsOpen() || window->IsOpening();
}
} // namespace

GuiFlightPlanning* GUIFLIGHTPLANNING()
{
    return GuiFlightPlanning::Instance();
}

GuiFlightPlanning::GuiFlightPlanning()
    : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), u"flightplanning")
{
}

GuiFlightPlanning::~GuiFlightPlanning()
{
    // BuildControls creates the group with new and this window owns it; if the controls were never
    // built the pointer is null and delete does nothing.
    delete m_pTabGroup;
}

bool GuiFlightPlanning::BuildControls()
{
    if (m_bInitialised)
        return true;
    using Handler = MethodCallback<GuiFlightPlanning>;
    m_pTabGroup = new gui::RadiobuttonGroup();
    m_pOrderListButton = InitToggleButton(this, u"orderlist", u"orderlist_selected", m_pTabGroup,
                                          NewCallback<Handler>(this, &GuiFlightPlanning::OnOrderListClicked));
    m_pRouteListButton = InitToggleButton(this, u"routelist", u"routelist_selected", m_pTabGroup,
                                          NewCallback<Handler>(this, &GuiFlightPlanning::OnRouteListClicked));
    return m_pOrderListButton && m_pRouteListButton;
}

void GuiFlightPlanning::Show()
{
    if (!m_bInitialised)
        return;
    GuiAppContainer::Show();
    BringOverlayWindowsToFront();
    // Both tabs are cleared first, so none stays marked when neither list is open. The route list
    // is asked first and wins if both are.
    m_pOrderListButton->SetChecked(false);
    m_pRouteListButton->SetChecked(false);
    if (GUIRENTEDROUTELIST()->IsOpen())
        m_pRouteListButton->SetChecked(true);
    else if (GUIORDERLIST()->IsOpen())
        m_pOrderListButton->SetChecked(true);
}

void GuiFlightPlanning::OnOrderListClicked()
{
    if (!m_bInitialised)
        return;
    m_pRouteListButton->SetChecked(false);
    if (PlanningListUp(GUIRENTEDROUTELIST()))
        GUIRENTEDROUTELIST()->Close();
    GuiOrderList* list = GUIORDERLIST();
    if (list->IsOpen())
    {
        // A second click on the tab of an open list works as a switch: the list closes and no tab
        // stays marked.
        list->Close();
        m_pOrderListButton->SetChecked(false);
        return;
    }
    list->SetMenuState(1);
    list->Open();
    m_pOrderListButton->SetChecked(true);
}

void GuiFlightPlanning::OnRouteListClicked()
{
    if (!m_bInitialised)
        return;
    if (PlanningListUp(GUIORDERLIST()))
        GUIORDERLIST()->Close();
    m_pOrderListButton->SetChecked(false);
    GuiRentedRouteList* routes = GUIRENTEDROUTELIST();
    if (routes->IsOpen())
    {
        routes->Close();
        m_pRouteListButton->SetChecked(false);
        return;
    }
    // Set before Open, so the list already has its switch type when it starts to open.
    routes->SetSwitchType(1);
    routes->Open();
    m_pRouteListButton->SetChecked(true);
}

void GuiFlightPlanning::UpdateButtons()
{
    if (!m_bInitialised && !IsOpen())
        return;
    const bool orders = PlanningListUp(GUIORDERLIST());
    if (m_pOrderListButton)
        m_pOrderListButton->SetChecked(orders);
    if (m_pRouteListButton)
        m_pRouteListButton->SetChecked(!orders);
}
