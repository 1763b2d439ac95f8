#pragma once
// The flight planning bar (layout "flightplanning"): two tabs that switch between the order
// list and the route list of the rented routes. At most one of them is open through the bar,
// and its tabs follow which one is.
#include "base/utils/Singleton.h"
#include "game/frontend/GuiAppContainer.h"

namespace gui
{
class Radiobutton;
class RadiobuttonGroup;
} // namespace gui

class GuiFlightPlanning : public GuiAppContainer, public Singleton<GuiFlightPlanning>
{
public:
    GuiFlightPlanning();
    ~GuiFlightPlanning() override;

    bool BuildControls() override;
    void Show() override;
    // The tabs after one of the lists opened by another way.
    void UpdateButtons();
    void OnOrderListClicked();
    void OnRouteListClicked();

    gui::Radiobutton* m_pOrderListButton = nullptr;
    gui::Radiobutton* m_pRouteListButton = nullptr;

private:
    gui::RadiobuttonGroup* m_pTabGroup = nullptr;
};

GuiFlightPlanning* GUIFLIGHTPLANNING();
