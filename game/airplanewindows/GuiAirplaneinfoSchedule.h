#pragma once
// The airplane's week plan: seven days of 48 half-hour cells of one airplane's flight plan,
// from two weeks back to four weeks ahead, in which the player selects, drags, deletes,
// clears, duplicates and repeats flights. The airplane is the one that holds the selection
// focus; a selected flight opens the flight info or the maintenance window through the
// airplane windows' host, and those windows read the planned airplane and clear the
// selection through this tab. The plan itself belongs to the flight plans: the tab keeps a
// copy refreshed every second and writes each change through at once (editing in
// GuiAirplaneinfoScheduleEdit.cpp).
#include <array>
#include <utility>

#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"
#include "game/airline/AirplaneFlightList.h"
#include "game/airline/TimetableSlot.h"
#include "game/frontend/GuiAppContainer.h"

struct EventData;
struct FlightEntry_t;
class GuiAirplaneinfoScheduleEntry;
namespace gui
{
class Button;
class Component;
class LifeBar;
class Picture;
class Radiobutton;
class Text;
} // namespace gui

class GuiAirplaneinfoSchedule : public GuiAppContainer, public Singleton<GuiAirplaneinfoSchedule>
{
public:
    // The cell bits: the flight list's own, and two of the tab's in the places it leaves free.
    static constexpr uint32 kStartShown = TimetableSlot::kStartsInView;
    static constexpr uint32 kEndShown = TimetableSlot::kEndsInView;
    static constexpr uint32 kFirstCell = TimetableSlot::kFirstVisible;
    static constexpr uint32 kLastCell = TimetableSlot::kLastVisible;
    static constexpr uint32 kInvalid = TimetableSlot::kCannotFly;
    static constexpr uint32 kSelected = 0x40;
    static constexpr uint32 kLocked = TimetableSlot::kLocked;
    static constexpr uint32 kDelay = TimetableSlot::kDelay;
    static constexpr uint32 kPeriodicCopy = 0x200;
    static constexpr uint32 kEvent = TimetableSlot::kEvent;

    static constexpr int32 kColumns = 48;
    static constexpr int32 kRows = 7;
    static constexpr int32 kCells = TimetableSlot::kSlots;
    static constexpr int16 kFirstWeek = -2;
    static constexpr int16 kLastWeek = 4;
    static constexpr uint16 kLongestPeriod = 7;
    static constexpr int32 kDeleteKey = 46;

    using Cells = std::array<TimetableSlot, kCells>;

    GuiAirplaneinfoSchedule();
    ~GuiAirplaneinfoSchedule() override;

    bool BuildControls() override;
    void Show() override;
    void Hide() override;
    // The airplane of the selection focus taken anew.
    void Refresh() override { RefreshAirplane(); }

    // The timed refresh, also run after every change.
    void OnUpdate();
    bool OnUpdateEvent(const EventData& event);
    void RefreshAirplane();
    // Selects a flight (0: none) and opens the flight info or maintenance window on it.
    void SelectFlight(int32 flightNumber);
    // The airplane being planned; empty when none.
    GameObjectPtr GetAirplane() const { return m_pAirplane; }
    int32 GetSelectedFlight() const { return m_iSelectedFlight; }
    int16 GetWeekOffset() const { return m_iWeekOffset; }
    const Cells& GetCells() const { return m_Cells; }
    // The period of a periodic plan in days, 0 for an ordinary plan.
    uint16 GetPeriod() const;
    bool IsPeriodic() const { return GetPeriod() != 0; }

    // Plan editing. DropFlightAt's position is the drag entry's top-left pixel; true when
    // the flight went into the plan.
    bool DropFlightAt(int32 x, int32 y, FlightEntry_t flight);
    bool AppendFlight(FlightEntry_t flight);
    void OnDeleteSelected();
    bool OnDeleteKey(const EventData& event);
    void OnCleanSchedule();
    void OnFill();
    void OnPeriodicToggled();
    void OnPeriodStep(gui::Component* sender);

    void OnBack();
    void OnNext();
    void OnStart();
    void OnEnd();
    void OnWeekPressed(gui::Component* sender);

    // The repetitions of a periodic plan over the filled cells.
    void ApplyPeriodicSchedule(uint16 period);

    // The window's controls, as the update leaves them.
    gui::Text* m_pCaption = nullptr;
    gui::LifeBar* m_pTimeBar = nullptr;
    gui::Picture* m_pTimeMarker = nullptr;
    gui::Picture* m_pEndPicture = nullptr;
    gui::Text* m_pDaysText = nullptr;
    gui::Text* m_pValueText = nullptr;
    gui::Button* m_pBackButton = nullptr;
    gui::Button* m_pNextButton = nullptr;
    gui::Button* m_pStartButton = nullptr;
    gui::Button* m_pEndButton = nullptr;
    gui::Button* m_pDeleteButton = nullptr;
    gui::Button* m_pCleanButton = nullptr;
    gui::Button* m_pFillButton = nullptr;
    gui::Button* m_pIncreaseButton = nullptr;
    gui::Button* m_pDecreaseButton = nullptr;
    gui::Radiobutton* m_pPeriodicToggle = nullptr;
    STDvector<gui::Picture*> m_SelectedBars;
    STDvector<gui::Picture*> m_WeekPictures;
    STDvector<gui::Button*> m_WeekButtons;
    STDvector<gui::Picture*> m_Covers;
    // Index row * 48 + column; null where the layout lacks a placeholder.
    STDvector<GuiAirplaneinfoScheduleEntry*> m_Entries;
    // Per entry: the copies of its target-port and start-port labels.
    STDvector<std::pair<gui::Text*, gui::Text*>> m_LabelPairs;
    STDvector<gui::Text*> m_DayHeaders;
    STDvector<gui::Text*> m_HourHeaders;
    int32 m_iCellWidth = 0;
    int32 m_iCellHeight = 0;
    int32 m_iColumns = 0;
    bool m_bHandlersRegistered = false;
    // The planned airplane and the selected flight, which the windows that plan into the tab
    // read through GetAirplane and GetSelectedFlight.
    GameObjectPtr m_pAirplane;
    int32 m_iSelectedFlight = 0;

private:
    void UpdateHeaders(bool full);
    void ClearCells();
    void HideGrid();
    void ShowGrid();
    void UpdateTimeBar();
    void UpdateButtons();
    void UpdateCovers(uint16 period);
    void MarkSelectedCells();
    void SetPortLabel(gui::Text* label, const String& port);
    // Both the flight info and the maintenance window shown without a flight, then closed.
    void CloseDetailWindows();
    // The grid's size from its first placeholder and its lists with every cell empty; false
    // without one.
    bool MeasureGrid();
    // The cells in place of the placeholders, once.
    void BuildGrid();
    // Days from the start of today to the plan's last arrival, 0 when it ends today or earlier.
    int64 PlanDays() const;
    int64 EarliestDeparture() const;

    AirplaneFlightList m_FlightList;
    Cells m_Cells;
    // The week of a periodic plan from today, for the weeks after this one.
    Cells m_TemplateCells;
    int32 m_iCachedWeekday = -1;
    int16 m_iWeekOffset = 0;
    // What the caption was last made from.
    WString m_sCaptionName;
    bool m_bCaptionEmpty = false;
    bool m_bGridBuilt = false;
};

GuiAirplaneinfoSchedule* GUIAIRPLANEINFOSCHEDULE();
