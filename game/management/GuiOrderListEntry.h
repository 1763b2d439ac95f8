#pragma once
// One row of the order list (layout "orderlistentry"): an order's two cities, its passengers
// and its late, planned and VIP marks. While the week plan is up the row tells whether its
// airplane could fly the order (range and seats); a row it cannot is covered and cannot be
// dragged, the others carry the order's flight into the week plan's drag entry. The row's
// mouse actions go to the list window that made it.
#include "base/gameobject/GameObjectPtr.h"
#include "game/frontend/GuiAppContainer.h"
#include "game/management/OrderListItem.h"

struct FlightEntry_t;
class GuiOrderList;
namespace gui
{
class Button;
class Picture;
class Text;
} // namespace gui

class GuiOrderListEntry : public GuiAppContainer
{
public:
    explicit GuiOrderListEntry(GuiOrderList* owner);

    bool BuildControls() override;
    // A row neither moves nor dims as a window closed: it lives inside the list.
    void CreateMoveControllers() override {}

    void SetItem(const OrderListItem& item);
    const OrderListItem& GetItem() const { return m_Item; }
    void FillValues();
    void UpdateIcons();
    void UpdateDragHandler();
    void Select(bool openInfo);
    void Deselect();

    void OnPressed();
    void OnRightReleased();
    void OnDoubleClicked();
    void OnDrag();

    bool Fits() const { return m_bFits; }
    bool HasDragHandler() const { return m_bDragBound; }

    WString m_sStartCity;
    WString m_sTargetCity;

    gui::Picture* m_pBack = nullptr;
    gui::Button* m_pButton = nullptr;
    gui::Picture* m_pLate = nullptr;
    gui::Picture* m_pScheduled = nullptr;
    gui::Picture* m_pFlight = nullptr;
    gui::Picture* m_pVip = nullptr;
    gui::Picture* m_pSelected = nullptr;
    gui::Picture* m_pPassengerIcon = nullptr;
    gui::Picture* m_pOverlay = nullptr;
    gui::Text* m_pStartCityText = nullptr;
    gui::Text* m_pTargetCityText = nullptr;
    gui::Text* m_pPassengers = nullptr;

private:
    OrderListItem m_Item;
    bool m_bFits = true;
    bool m_bDragBound = false;
    // The ports the city texts and the distance were made for: a rebuild of the same order
    // looks neither up again.
    String m_sTextsStart;
    String m_sTextsTarget;
    float m_fDistance = 0.0f;
    uint16 m_uShownPassengers = 0xFFFF;
    GuiOrderList* m_pOwner = nullptr;
};
