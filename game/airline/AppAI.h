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

    // Gives the set-up's row of the type name its factory (null: the row is skipped again);
    // the row keeps its place in the registration order. Takes effect at the next
    // Initialize; false for a name the set-up has no row for.
    static bool SetControllerFactory(std::string_view name, ControllerFactory factory);

    // Registers the controllers and the timer handler "AppAI::UpdateAI"; always true.
    bool Initialize();
    // Unregisters the timer handler.
    void Shutdown();
    // The timer handler: the speed's number of AI steps; never takes the event.
    bool UpdateAI(const EventData& event);
    // One AI step.
    void UpdateAITime();

    // The calendar's callbacks.
    void OnHourChange();
    void OnDayChange();
    void OnMonthChange();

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

    uint32 m_uReportInterval = 0;

    // The fast-forwarded night of the day cycle (process-wide; Initialize ends it): no
    // scene effects are drawn and the game is not saved on quitting while it runs.
    static bool IsNightRunning() { return s_bNightRunning; }
    static void SetNightRunning(bool running) { s_bNightRunning = running; }
    // The AI tick at which the running night ends.
    static int64 GetNightEnd() { return s_iNightEnd; }

    // The night at once: it ends at 09:00 next morning, and the player goes to
    // the office. The day-change window is the caller's.
    void StartNight();
    // Day again at once: normal speed, the night's end told, the meeting room.
    void EndNight();
    // The tick at which the current game day began.
    static int64 GetDayStartTick();

private:
    static inline bool s_bNightRunning = false;
    static inline int64 s_iNightEnd = 0;

    // While the night runs: two game minutes per timer event (one from 08:58), day again
    // at its end.
    void StepNight();

    void RegisterControllers();
    // Hooks of systems that other work brings; each is called where its step belongs.
    void BindCalendarCallbacks();
    void StepWeather();
    void AdvanceTerrainClock();
    void AdvanceDateAndCalendar();
};

AppAI* APPAI();
