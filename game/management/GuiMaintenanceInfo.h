#pragma once
// The maintenance info window (layout "maintenanceinfo"): one maintenance of an airplane's
// plan, what it costs, how long it lasts and the condition the airplane is expected to have
// after it; while the maintenance is not locked the player lengthens or shortens it by half
// hours, never past the next flight's departure nor beyond four hours at the plan's end. The
// schedule tab opens it on a selected maintenance (through the airplane windows' host); it
// closes itself once the flight shown is no maintenance. Refreshed every 5 seconds of game
// time while shown; it shares its place with the flight, route and order info windows.
#include "base/utils/Singleton.h"
#include "game/frontend/GuiAppContainer.h"

struct EventData;
namespace gui
{
class Button;
class Component;
class LifeBar;
class Picture;
class Text;
} // namespace gui

class GuiMaintenanceInfo : public GuiAppContainer, public Singleton<GuiMaintenanceInfo>
{
public:
    static constexpr const char* kUpdateHandler = "GuiMaintenanceInfo::OnUpdate";

    // Row i of the layout's vectors; row 0 the cost, 1 the duration, 2 the expected condition.
    struct MaintenanceRow
    {
        gui::Text* text = nullptr;
        gui::Text* value = nullptr;
        gui::Button* enableButton = nullptr;
        gui::Button* disableButton = nullptr;
        gui::Button* increaseButton = nullptr;
        gui::Button* decreaseButton = nullptr;
        gui::Picture* valueBack = nullptr;
        gui::LifeBar* bar = nullptr;
        bool valid = false;
    };

    GuiMaintenanceInfo();
    ~GuiMaintenanceInfo() override;

    bool BuildControls() override;
    void Show() override;
    void Hide() override;
    void Refresh() override;

    // Refreshed at once while opening or open; 0 shows nothing.
    void SetFlight(uint32 flightNumber);
    uint32 GetFlight() const { return m_uFlightNumber; }
    bool OnUpdate(const EventData& event);
    void OnStepButton(gui::Component* sender);
    // The enable and disable buttons switch nothing yet.
    void OnSwitchButton(gui::Component* sender);

    const STDvector<MaintenanceRow>& GetRows() const { return m_Rows; }
    bool IsUpdateRegistered() const { return m_bUpdateRegistered; }

private:
    bool BuildRow(MaintenanceRow& row, int32 index);
    void OnExit();
    // The row's label, value back and value shown; false when the layout has no such row.
    bool ShowRow(size_t index, const WString& label, const WString& value);

    uint32 m_uFlightNumber = 0;
    bool m_bUpdateRegistered = false;
    gui::Button* m_pExitButton = nullptr;
    STDvector<MaintenanceRow> m_Rows;
};

GuiMaintenanceInfo* GUIMAINTENANCEINFO();
