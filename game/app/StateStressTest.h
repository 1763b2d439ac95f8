#pragma once
// The unattended soak test: a main menu under its own name, entered and left as the menu
// is. Entering sets up a game of its own for the player's user (first avatar preset, the
// highest difficulty, random home airport), sends the player to the airport and from then
// on plays one frame step on every timer event: shortcut keys, random clicks, the front
// end's buttons, airplane purchases, route rents and flight plans, with frame counts and
// memory figures in the console log.
#include <memory>

#include "base/utils/EventData.h"
#include "game/app/StateMainMenu.h"

class StressTestHost;

class StateStressTest : public StateMainMenu
{
public:
    StateStressTest();
    ~StateStressTest() override;

    void Tick() override;
    void OnEntered(const String& previous, bool locationChanged) override;
    // The timer handler: one frame step; never takes the event.
    bool UpdateStressTest(const EventData& event);
    void FrameStep();

    // From the data object "stresstest"; an interval of 0 never fires.
    void ReadSettings();
    // Null restores the game's host.
    void SetHost(std::unique_ptr<StressTestHost> host);
    StressTestHost& GetHost() { return *m_pHost; }

    // The home airport: a random entry of the data folder "port", else "bkk".
    String DrawHomeAirport();
    void AirlineActivityStep();
    // The largest whole MB block that could be had, at most the limit.
    uint32 RunAllocationTest();

    // The shortcut letters of the location list's destinations, in row order.
    static constexpr char kShortcutLetters[] = "cxghqklmpbnftuveiro";
    static constexpr uint32 kAllocationLimitMB = 1024;
    // Wraps from 65535 to 0; process-wide.
    static uint16 s_uFrameCounter;

    uint32 m_uSaveInterval = 5059;
    uint32 m_uLoadInterval = 6689;
    uint32 m_uClickInterval = 32;
    bool m_bDoAllocationTest = false;

private:
    void SetUpGame();
    void InGameStep(const String& state);
    void FrontEndStep(const String& state);
    void PrintMemoryUsage();
    void JumpToRandomLocation();
    void RandomClick();
    void ThinOutFlights(uint32 airplane);
    void PlanFlights(uint32 airplane, int32 player);

    std::unique_ptr<StressTestHost> m_pHost;
};
