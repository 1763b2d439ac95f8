#pragma once
// The route info window (layout "routeinfo"): one row of the route list. For a network row it
// rents and gives up the direction or both, and shows the pair's statistics and its tenants;
// for a rented route it sets the ticket price (GuiRouteInfoTabs.cpp) and shows the route's
// statistics; for a maintenance its cost and duration. Either is assigned to the airplane of
// the week plan. The figures go into a table of rows whose controls the layout makes as a
// vector; the tabs choose what the rows show.
#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/Singleton.h"
#include "game/frontend/GuiAppContainer.h"
#include "game/management/RouteListKey.h"

struct EventData;
struct FlightEntry_t;
namespace gui
{
class Button;
class Component;
class LifeBar;
class Picture;
class Radiobutton;
class RadiobuttonGroup;
class Text;
} // namespace gui

// One table row's controls, named by their prefix and the row's index.
struct RouteInfoRow_t
{
    gui::Text* label = nullptr;
    gui::Text* value = nullptr;
    gui::Text* longValue = nullptr;
    gui::Button* enable = nullptr;
    gui::Button* disable = nullptr;
    gui::Button* increase = nullptr;
    gui::Button* decrease = nullptr;
    gui::Picture* headerBack = nullptr;
    gui::Picture* valueBack = nullptr;
    gui::Picture* longValueBack = nullptr;
    gui::LifeBar* bar = nullptr;
    bool built = false;
};

class GuiRouteInfo : public GuiAppContainer, public Singleton<GuiRouteInfo>
{
public:
    static constexpr int32 kPricingTab = 0;
    static constexpr int32 kStatisticTab = 1;
    static constexpr int32 kTenantTab = 2;

    GuiRouteInfo();
    ~GuiRouteInfo() override;

    bool BuildControls() override;
    void Show() override;
    void Hide() override;
    void Refresh() override;
    bool OnUpdate(const EventData& event);

    void SetRoute(const RouteListKey_t& key);
    void ClearRoute();
    const RouteListKey_t& GetRoute() const { return m_Key; }
    int32 GetTab() const { return m_iTab; }
    float GetMaxTicketPrice() const { return m_fMaxTicketPrice; }

    void OnTabToggle(gui::Component* sender);
    void RentRoute();
    void RentRouteDuplex();
    void QuitRoute();
    void QuitRouteDuplex();
    void AssignRoute();
    // The flight AssignRoute would append for the airplane at now; false when none.
    bool BuildAssignedFlight(const GameObjectPtr& airplane, int64 now, FlightEntry_t& out) const;

    void OnIncrease(gui::Component* sender);
    void OnDecrease(gui::Component* sender);
    void OnEnable(gui::Component* sender);
    void OnDisable(gui::Component* sender);

    // --- the rows ---
    void HideRow(size_t row);
    void SetValueRow(size_t row, const WString& label, const WString& value, bool longValue);
    void SetBarRow(size_t row, const WString& label, float fraction, bool red, const WString& tooltip);
    void SetButtonRow(size_t row, const WString& label, bool active, const WString& tooltip);
    void SetPriceRow(const WString& label, const WString& value, bool canIncrease, bool canDecrease,
                     const WString& increaseTip, const WString& decreaseTip);
    void SetDurationRow(const WString& label, int64 value, const WString& increaseTip,
                        const WString& decreaseTip);
    STDvector<RouteInfoRow_t>& GetRows() { return m_Rows; }

    // --- the tabs (GuiRouteInfoTabs.cpp) ---
    // The tabs read the shown key's route: the shown airline's record, the network's pair.
    void FillPricing(bool readOnly);
    bool ChangeTicketPrice(size_t row, bool increase);
    bool SetTicketPricePreset(size_t row);
    void FillNetworkRouteStatistics();
    void FillTenants();
    void FillRouteStatistics();
    void FillMaintenance(const GameObjectPtr& airplane);
    // The maintenance's cost and duration in minutes, as the maintenance window shows them.
    static int64 MaintenanceCost(const GameObjectPtr& airplane, int32 minutes);
    // The step and the presets of rows 1 to 3 from the maximum.
    static int32 PriceStep(float maximum);
    static int32 PricePreset(float maximum, size_t row);

    static bool HasSpyAdvisor();

    gui::Text* m_pCaption = nullptr;
    gui::Button* m_pQuitRoute = nullptr;
    gui::Button* m_pQuitRouteDuplex = nullptr;
    gui::Button* m_pRentRoute = nullptr;
    gui::Button* m_pRentRouteDuplex = nullptr;
    gui::Button* m_pAssignRoute = nullptr;
    gui::Radiobutton* m_pPricing = nullptr;
    gui::Radiobutton* m_pStatistic = nullptr;
    gui::Radiobutton* m_pTenant = nullptr;

private:
    // The row whose button sent the click; the row count for none.
    size_t RowOfButton(const gui::Component* sender) const;
    void RefreshNetworkRoute();
    void RefreshFlightRoute();
    // After a change of the user's routes: the world map, the route list and this window.
    void AfterRouteChange(bool networkKey);
    bool AskToCancel();
    // Cancels the shown route, both ways when duplex, and brings the list in step.
    void CancelShownRoute(bool duplex);
    // Hides the row and shows its label; null when the row is not there.
    RouteInfoRow_t* ShowRowLabel(size_t index, const WString& label);
    // A value row with its increase and decrease buttons.
    void SetStepperRow(size_t index, const WString& label, const WString& value, bool canIncrease,
                       bool canDecrease, const WString& increaseTip, const WString& decreaseTip);
    // A modal box with one OK button.
    static void ShowRefusal(const char16_t* caption, const char16_t* text);
    void ReportRentFailed();
    void ShowTab(int32 tab, bool shown);

    int32 m_iTab = kStatisticTab;
    RouteListKey_t m_Key;
    float m_fMaxTicketPrice = 0.0f;
    bool m_bUpdateRegistered = false;
    gui::RadiobuttonGroup* m_pTabGroup = nullptr;
    // The tabs' caption texts ("_off", "_on"), which stay the window's when the templates go.
    gui::Text* m_apTabCaptions[3][2] = {};
    STDvector<RouteInfoRow_t> m_Rows;
};

GuiRouteInfo* GUIROUTEINFO();
