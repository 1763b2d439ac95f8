#pragma once
// The order info window (layout "orderinfo"): the order the order list hands it, with its
// cities, distance, passengers, prize, penalty, time frame and, once planned, its airplane;
// refreshed every five seconds while open. Its buttons take a market order, cancel a signed
// one with its penalty, or assign it to the week plan's airplane two game hours from now
// (GuiOrderInfoCommands.cpp). It shares its place with the flight and route info windows.
#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/Singleton.h"
#include "game/frontend/GuiAppContainer.h"
#include "game/management/OrderListItem.h"

class GameObject;
class Order;
struct EventData;
struct FlightEntry_t;
namespace gui
{
class Button;
class Picture;
class Text;
} // namespace gui

// One line of the info area, its controls named by their prefix and the line's index.
struct OrderInfoRow
{
    gui::Text* text = nullptr;
    gui::Text* value = nullptr;
    gui::Text* fullText = nullptr;
    gui::Picture* valueBack = nullptr;
    gui::Picture* headerBack = nullptr;
    bool valid = false;
};

class GuiOrderInfo : public GuiAppContainer, public Singleton<GuiOrderInfo>
{
public:
    GuiOrderInfo();
    ~GuiOrderInfo() override;

    bool BuildControls() override;
    void Show() override;
    void Hide() override;
    void Refresh() override;
    bool OnUpdate(const EventData& event);

    void SetOrder(const OrderListItem& item);
    const OrderListItem& GetOrder() const { return m_Item; }

    // --- the commands (GuiOrderInfoCommands.cpp) ---
    void OnTakeOrder();
    void OnQuitOrder();
    void OnAssignOrder();
    // The order flight the assign button would append to the airplane at now; false when
    // the airplane cannot fly the order.
    bool BuildAssignedFlight(const GameObjectPtr& airplane, int64 now, FlightEntry_t& out) const;
    // The confirmed reassignment: the order's flight leaves its airplane, and the order goes
    // to the week plan's airplane; nothing when that airplane cannot take it.
    void ReassignOrder();
    // The airplane has the seats and the range for the order.
    static bool AirplaneCanFly(const GameObject& airplane, const Order& order);
    // The item's flight taken out of its player's plan (not forced, re-planned), kept in
    // lifted with its airplane; true also when the order had none (liftedFrom stays empty),
    // false when the plans refused or the airplane is gone.
    static bool LiftOrderFlight(const OrderListItem& item, FlightEntry_t& lifted, GameObjectPtr& liftedFrom);

    // --- the rows ---
    void SetTextRow(size_t index, const WString& text, const WString& value);
    void SetValueRow(size_t index, const WString& label, const WString& value);
    void SetHeaderPair(size_t index, const WString& label, const WString& value);
    const STDvector<OrderInfoRow>& GetRows() const { return m_Rows; }

    gui::Text* m_pCaption = nullptr;
    gui::Text* m_pNote = nullptr;
    gui::Button* m_pQuitOrder = nullptr;
    gui::Button* m_pTakeOrder = nullptr;
    gui::Button* m_pAssignOrder = nullptr;

private:
    void HideRow(size_t index);

    OrderListItem m_Item;
    bool m_bUpdateRegistered = false;
    STDvector<OrderInfoRow> m_Rows;
};

GuiOrderInfo* GUIORDERINFO();
