#pragma once
// One row of the route list (layout "routelistentry"): a route direction with its two cities
// and the shown airline's image on it and rented marks, or a maintenance of some minutes. In
// the flight route list a row the week plan's airplane cannot reach is covered and cannot be
// dragged; the others carry their flight into the week plan's drag.
#include "base/gameobject/GameObjectPtr.h"
#include "game/frontend/GuiAppContainer.h"
#include "game/management/RouteListKey.h"

struct FlightEntry_t;
class GuiRentedRouteList;
namespace gui
{
class Button;
class Picture;
class Text;
} // namespace gui

class GuiRentedRouteListEntry : public GuiAppContainer
{
public:
    explicit GuiRentedRouteListEntry(GuiRentedRouteList* owner);

    bool BuildControls() override;
    // A row neither moves nor dims as a window closed: it lives inside the list.
    void CreateMoveControllers() override {}
    void SetKey(const RouteListKey_t& key);
    RouteListKey_t GetKey() const { return m_Key; }
    const RouteListKey_t& Key() const { return m_Key; }
    void UpdateIcons();
    void UpdateValues();
    void UpdateDragBinding();
    // The row's button over the whole row, once the row has its cell's size.
    void FitButton();
    void Select(bool notify);
    void HideSelection();
    // False for the empty key.
    bool GetSortTexts(WString& first, WString& second) const;

    void OnPressed();
    void OnRightReleased();
    void OnDoubleClick();
    void OnDrag();
    // The flight the row's drag carries for the airplane: a route flight from tick 0 over its
    // duration, or the maintenance's minutes; false when the airplane cannot fly the route.
    bool BuildDragFlight(const GameObjectPtr& airplane, FlightEntry_t& out) const;

    bool IsReachable() const { return m_bReachable; }
    bool HasDragBinding() const { return m_bDragBound; }

    WString m_sFirstCity;
    WString m_sSecondCity;

    gui::Picture* m_pBack = nullptr;
    gui::Button* m_pButton = nullptr;
    gui::Picture* m_pSelected = nullptr;
    gui::Picture* m_pBrokenLink = nullptr;
    gui::Picture* m_pRented = nullptr;
    gui::Picture* m_pRentedSeveral = nullptr;
    gui::Picture* m_pMaintenanceSmall = nullptr;
    gui::Picture* m_pAutoFly = nullptr;
    gui::Picture* m_pConvey = nullptr;
    gui::Picture* m_pMaintenance = nullptr;
    gui::Picture* m_pRouteFlight = nullptr;
    gui::Picture* m_pImage = nullptr;
    gui::Picture* m_pOverlay = nullptr;
    gui::Text* m_pCityA = nullptr;
    gui::Text* m_pCityB = nullptr;
    gui::Text* m_pImageText = nullptr;

private:
    RouteListKey_t m_Key;
    bool m_bReachable = true;
    bool m_bDragBound = false;
    GuiRentedRouteList* m_pOwner = nullptr;
};
