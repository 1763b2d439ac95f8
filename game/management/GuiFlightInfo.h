#pragma once
// The flight info window (layout "flightinfo"): one flight of the shown airline's plan, its
// kind in the caption, its start and target airport, an information page (passengers,
// expected condition, delay, satisfaction or attractiveness) or a statistic page (revenue,
// costs, surplus, the order's prize or penalty, emergencies), the list of its stages and
// events (GuiFlightInfoEvents.cpp) and a button that cancels it. The airplane's schedule tab
// opens it on its selected flight (through the airplane windows' host); while shown it
// refreshes every 5 seconds of game time. It shares its place with the maintenance, route
// and order info windows: opening one closes the others.
#include "base/gui/RadiobuttonGroup.h"
#include "base/utils/Singleton.h"
#include "game/frontend/GuiAppContainer.h"
#include "game/management/GuiFlightInfoListEntry.h"

struct EventData;
struct FlightEntry_t;
namespace gui
{
class Button;
class Component;
class LifeBar;
class Picture;
class Radiobutton;
class ScrollableContainer;
class Text;
} // namespace gui

class GuiFlightInfo : public GuiAppContainer, public Singleton<GuiFlightInfo>
{
public:
    static constexpr const char* kUpdateHandler = "GuiFlightInfo::OnUpdate";
    enum Page : int32
    {
        kInfoPage = 0,
        kStatisticPage = 1,
    };

    // One line of the value table; rows 0 and 1 are the airports, the pages use 2 onwards.
    struct FlightInfoRow
    {
        gui::Text* label = nullptr;
        gui::Text* value = nullptr;
        gui::Picture* valueBack = nullptr;
        gui::LifeBar* bar = nullptr;
        bool valid = false;
    };

    GuiFlightInfo();
    ~GuiFlightInfo() override;

    bool BuildControls() override;
    void Show() override;
    void Hide() override;
    void OnOpened() override;

    // Refreshed at once while opening or open.
    void SetFlight(int32 flightNumber);
    int32 GetFlight() const { return m_iFlightNumber; }
    // Everything drawn again from the plan. Not Update: that name is the container's own.
    void UpdateFlight();
    bool OnUpdate(const EventData& event);
    void OnPageToggle(gui::Component* sender);
    void OnQuitFlightClicked();

    // The event rows from the shown flight, reusing the rows that still match.
    void RebuildEventList();
    // The shown flight's stages and events in collection order; empty unless it has begun.
    void CollectFlightEvents(STDvector<FlightEvent>& out) const;

    // The airline the management windows show: the user manager's shown player, else (with
    // no players) the current avatar's player number; -1 without either.
    static int32 GetShownPlayer();

    int32 GetPage() const { return m_iPage; }
    const STDvector<FlightInfoRow>& GetRows() const { return m_Rows; }
    const STDvector<GuiFlightInfoListEntry*>& GetEventRows() const { return m_EventRows; }
    gui::Text* GetCaption() const { return m_pCaption; }
    gui::Button* GetQuitButton() const { return m_pQuitFlightButton; }
    gui::Radiobutton* GetInfoToggle() const { return m_pInfoButton; }
    gui::Radiobutton* GetStatisticToggle() const { return m_pStatisticButton; }
    gui::ScrollableContainer* GetEventList() const { return m_pEventList; }
    bool IsTimerRegistered() const { return m_bTimerRegistered; }

private:
    bool BuildRow(FlightInfoRow& row, int32 index);
    void HideRow(size_t index);
    // Hides the row and shows its label; null when the row is not there.
    const FlightInfoRow* ShowRowLabel(size_t index, const WString& label);
    void SetTextRow(size_t index, const WString& label, const WString& value, bool withBack);
    void SetNumberRow(size_t index, const WString& label, int64 number);
    void SetBarRow(size_t index, const WString& label, float value, bool red);
    void ShowInfoPage(const FlightEntry_t& flight);
    void ShowStatisticPage(const FlightEntry_t& flight);
    void SetPortRow(size_t index, const String& port);
    void AddFlightEvent(STDvector<FlightEvent>& out, const String& name, int32 stage, bool inFlight,
                        uint32 airplaneId) const;
    void DetachEventRows();

    int32 m_iPage = kInfoPage;
    int32 m_iFlightNumber = 0;
    gui::Text* m_pCaption = nullptr;
    gui::Button* m_pQuitFlightButton = nullptr;
    gui::Picture* m_pCityNameA = nullptr;
    gui::Picture* m_pCityNameB = nullptr;
    gui::Radiobutton* m_pInfoButton = nullptr;
    gui::Radiobutton* m_pStatisticButton = nullptr;
    gui::RadiobuttonGroup m_PageGroup;
    STDvector<FlightInfoRow> m_Rows;
    gui::ScrollableContainer* m_pEventList = nullptr;
    STDvector<GuiFlightInfoListEntry*> m_EventRows;
    int32 m_iEventRowWidth = 0;
    int32 m_iEventRowHeight = 0;
    float m_fScrollBarRelX = 0.0f;
    float m_fScrollBarRelY = 0.0f;
    int32 m_iRowCount = 0;
    bool m_bTimerRegistered = false;
};

GuiFlightInfo* GUIFLIGHTINFO();
