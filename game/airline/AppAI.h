#pragma once
// The game's AI module: registers the game's controllers, and on every timer event runs as
// many AI steps as the game speed asks. A step advances the AI time, the weather, the
// terrain clock and, while a game state is current, date, calendar and the keyed
// controllers; then every controller's tick. Whether the current state is a game state, the
// terraform tool's hold on the terrain's clock and what the night asks of the application go
// through the airline's host (AirlineHost); the controllers whose classes live in the
// libraries above get their factories from the game (SetControllerFactory).
#include <map>
#include <string_view>

#include "base/utils/EventData.h"
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class AIController;
class GameObjectPtr;

class AppAI : public Singleton<AppAI>
{
public:
    // Makes a new controller of one type; the AI system owns it.
    using ControllerFactory = AIController* (*)();
    template <class Controller> static AIController* MakeController() { return new Controller; }

    // Gives the set-up's row of the type name its factory (null: a plain controller again);
    // the row keeps its place in the registration order. Takes effect at the next
    // Initialize; false for a name the set-up has no row for.
    static bool SetControllerFactory(std::string_view name, ControllerFactory factory);
    // The row's factory; null for a row without one and for a name without a row.
    static ControllerFactory GetControllerFactory(std::string_view name);

    // Registers the controllers and the timer handler "AppAI::UpdateAI"; always true.
    bool Initialize();
    // Unregisters the timer handler.
    void Shutdown();
    // The timer handler: the speed's number of AI steps; never takes the event.
    bool UpdateAI(const EventData& event);
    // One AI step.
    void UpdateAITime();

    // --- the day cycle ---
    // The calendar's callbacks: the airline's hourly, daily and monthly business, in order.
    void OnHourChange();
    void OnDayChange();
    void OnMonthChange();
    // The days between two attractiveness reports (15: every sixteenth day change), and the
    // day changes since the last one.
    uint32 m_uReportInterval = 0;
    static inline uint32 s_uDaysSinceReport = 0;

    // The object's ATTRACTIVENESS; 0 without it.
    static float GetObjectAttractiveness(const GameObjectPtr& object);

    bool IsInGameState() const;

    // The disease table: a disease's name to its category ("severedisease" marks a severe
    // one). Nothing fills it yet; an unknown disease has the empty category.
    String GetDiseaseCategory(const String& disease) const;
    std::map<String, String> m_DiseaseCategories;
    // The disease table's factor of a disease (the need controller speeds up the fall of rest
    // by factors above 1); false, factor 0, for a disease the table lacks. Nothing fills it yet.
    bool GetDiseaseFactor(const String& disease, float& factor) const;
    std::map<String, float> m_DiseaseFactors;

    // --- the night ---
    // The fast-forwarded night of the day cycle (process-wide; Initialize ends it): no
    // scene effects are drawn and the game is not saved on quitting while it runs.
    static bool IsNightRunning() { return s_bNightRunning; }
    static void SetNightRunning(bool running) { s_bNightRunning = running; }
    // The AI tick at which the running night ends.
    static int64 GetNightEnd() { return s_iNightEnd; }

    // The end of the working day, once per timer event: the announcement an hour before
    // closing, the closing-time box, then the night at two game minutes per timer event
    // until 09:00 next morning in the meeting room.
    void CheckEndOfDay();
    // The night at once: it ends at 09:00 next morning, and the player goes to the office.
    // The day-change window is the caller's.
    void StartNight();
    // Day again at once: normal speed, the night's end told, the meeting room.
    void EndNight();
    // The tick at which the current game day began.
    static int64 GetDayStartTick();
    static bool IsEndOfDayAnnounced() { return s_bEndOfDayAnnounced; }
    static bool IsEndOfDayBoxShown() { return s_bEndOfDayBoxShown; }
    // The mission's "nodaychange": the working day never ends.
    static void SetNoDayChange(bool on) { s_bNoDayChange = on; }

private:
    static inline bool s_bNightRunning = false;
    static inline bool s_bEndOfDayAnnounced = false;
    static inline bool s_bEndOfDayBoxShown = false;
    static inline bool s_bNoDayChange = false;
    static inline int64 s_iNightEnd = 0;

    // The closing time: the box, then the night unless the developer's box holds it.
    void OnClosingTime(const String& state, const String& location);
    // While the night runs: two game minutes per timer event (one from 08:58), day again
    // at its end.
    void StepNight();
    // The airplanes' periodic schedules for the coming period, at every night's start.
    void RenewPeriodicSchedules();

    void RegisterControllers();
    void BindCalendarCallbacks();
    void StepWeather();
    void AdvanceTerrainClock();
};

AppAI* APPAI();
