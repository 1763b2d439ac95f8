#pragma once
// The player's path through the airline game, in process: the game's own Game on a copy of
// the sample data (HOME temporary, headless), its frames on a test clock that never sleeps,
// and the path as a table of steps run in order. A step does what a window of the game would
// do, through the calls that window makes, and checks what follows from it.
//
// Adding a step: write a function `void MyStep(Path& path)` (in AirlinePathTest.cpp or a file
// of its own beside it, declared here) and add a row {"what it does", MyStep} to the table of
// the run it belongs to. A step that needs game time runs frames (RunFrames, RunUntil); a
// fatal failure in a step ends the run there.
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/gameobject/GameObjectPtr.h"
#include "game/app/Game.h"
#include "tests/game/app/SampleDataFolder.h"
#include "tests/game/app/TestClockGame.h"

namespace airlinepath
{
// A game day is ten minutes and more under the sanitizers, a game hour a minute: there the
// paths that play game hours skip themselves (GTEST_SKIP() << kPlayedByTheMainBuild) and
// ./build.sh test runs them in the main build; the short ones run in both.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kUnderSanitizers = true;
#else
constexpr bool kUnderSanitizers = false;
#endif
constexpr const char* kPlayedByTheMainBuild = "game days are played by the main build";

// The game with the frame limiter's clock in the test's hands: no frame sleeps.
using PathGame = apptest::TestClockGame;

// What the steps share: the running game, the player's avatar and start airplane once the
// free game has made them, and the user's folders.
struct Path
{
    PathGame* game = nullptr;
    GameObjectPtr avatar;
    GameObjectPtr airplane;
    int32 player = -1;
    // The user's folders under HOME, as the game makes them.
    std::string home;
    std::string saves;
    std::string logs;
    // When set, every frame runs through it (a watcher's checks around the frame).
    std::function<void(const std::function<void()>& frame)> aroundFrame;

    // One frame: a pending message, else a tick of the game.
    void Frame();
    void RunFrames(int32 frames);
    // Frames until done() holds, at most frames of them; whether it held.
    bool RunUntil(const std::function<bool()>& done, int32 frames = 400);
    bool RunUntilState(const char* state, int32 frames = 400);
};

struct Step
{
    const char* name;
    void (*run)(Path& path);
};

// The working day (AirlinePathDayCycle.cpp): the day at 100 AI ticks a timer event to the
// announcement at 17:00, the closing-time box answered at 18:00 and the office, the night to
// the 09:00 meeting, and back to the airport.
void RunWorkingDay(Path& path);
void AnswerClosingTime(Path& path);
void RunNight(Path& path);
void BackToTheAirport(Path& path);
// Frames at three game minutes a timer event, back to the airport after each morning meeting,
// until done() holds or the days run out; whether it held.
bool RunDaysUntil(Path& path, const std::function<bool()>& done, uint32 days);

// Starts the game in the data folder, runs the steps in order and shuts the game down; a
// fatal failure ends the run at its step.
void RunPath(const apptest::SampleDataFolder& data, Path& path, const std::vector<Step>& steps);

// The second half of a test that RunInOwnProcess started: the steps on a data copy named
// dataName in the HOME handed over in homeVariable; skipped where the variable is unset (the
// whole list of tests run).
void RunContinued(const char* homeVariable, const char* dataName, const std::vector<Step>& steps);

// The whole file, or empty.
std::string ReadBytes(const std::string& path);

// The paths that play many days are about accounts, rivals, events and quests, not the hall's
// crowd (the passengers' own paths walk it): in their data copy a walking figure stands for
// more passengers, so that they simulate fewer walkers for the same bookings.
void FewerWalkers(const apptest::SampleDataFolder& data);

// What a run leaves that a second run of the same steps must leave again: a watch's trace, a
// save's bytes; read from the run's path while its data folder is still there.
struct RunRecord
{
    const char* what;
    std::function<std::string(const Path& path)> read;
};
// The steps on a copy of the sample data ("<data>_first"), then on a fresh copy ("<data>_again"):
// every record of the first run is there and the second run's is the same, byte for byte.
// Between the runs afterFirst gets the first run's path; there is no second run after a
// failure.
void ExpectTheSameRunTwice(const std::string& data, const std::vector<Step>& steps,
                           const std::vector<RunRecord>& records,
                           const std::function<void(const Path& first)>& afterFirst = nullptr);

// --- the free game's steps the runs share (AirlinePath.cpp) ---
void ReachMainMenu(Path& path);
// Free play from the main menu to the airport at the home airport bkk.
void StartFreeGame(Path& path);
// The current user's avatar, its player number and its start airplane.
void FindPlayer(Path& path);
// The free game's quest (AirlinePathQuests.cpp): the rivals the computer's with their
// leanings, both markets past their first day, the quest gone at its first update.
void CheckFreePlayQuest(Path& path);
// An employee of the kind hired for the user's airline as the staff are: made from
// "staff\employees", named, one of the user's objects, in no location.
void HireStaff(Path& path, const char16_t* kind);
// The game's clock stands, as the pause key stops it.
void Pause(Path& path);
// The avatar of a player number; null when there is none.
GameObjectPtr AvatarOf(int32 player);
// A game text as plain bytes, for messages and comparisons.
std::string Narrow(const WString& text);
void CheckErrorLogEmpty(Path& path);
// No record of the debug log says a variable does not exist at an object of these names.
void ExpectNoMissingVariableAt(const Path& path, std::initializer_list<const char*> names);
// Where two saves part, with the text around it.
std::string FirstDifference(const std::string& a, const std::string& b);
// The game saved again as "<name>_again", byte for byte the save "<name>" it was continued from.
void ExpectSavedAgainTheSame(Path& path, const std::string& name);
// This test program again on the test named filter, the path's HOME handed over in the
// variable homeVariable (the test takes it as its HOME); its exit status.
int RunInOwnProcess(const char* homeVariable, const Path& path, const char* filter);
// The user's save folder copied for the end-to-end scripts that continue it in the real
// program: to <exports>/<name>/Save, the exports folder named by SKYROUTE_AIRLINE_EXPORTS, else
// the build's e2e/airline.
void ExportSaves(const char* name, const Path& path);

// --- the airplanes' steps (AirlinePathAirplanes.cpp) ---
// The start airplane's figures are its parts', its crew the minimum, its name the pool's.
void CheckStartAirplane(Path& path);
// A widebody bought as the configurator buys a new copy of a model (made from its data).
void BuyWidebody(Path& path);
// A computer airline buys a variant of the catalogue (RandomPurchaseAirplane).
void RivalBuysFromTheCatalogue(Path& path);
// The continued game holds both, named and crewed.
void CheckAirplanesAfterLoad(Path& path);

// --- the world map's pictures (AirlinePathWorldMap.cpp) ---
// The path's figures and pictures are those of a game without random events: the user's
// game draws none (NORANDOMEVENTS) and any running one ends.
void QuietTheAirports(Path& path);
// The widebody flies bkk->fra; its game is saved half way ("worldmap_flying") and landed
// ("worldmap_landed") beside the user's saves, the last save staying as it was.
void SaveTheWidebodyOverTheMap(Path& path);
// Then the same game with a strike started at bkk ("worldmap_strike") and with fog started
// there ("worldmap_fog"); bkk without a running event afterwards, as before.
void SaveBkkInFog(Path& path);

// --- the names a player reads (AirlinePathNames.cpp) ---
// No object, airline or news value of the running game is named by a bracketed label, and
// every news label has its text.
void CheckNoBracketedNames(Path& path);

// --- the console log (AirlinePathLog.cpp) ---
// The console log is under a megabyte after forty game days; on failure its most frequent
// records are shown.
void CheckConsoleLogSmall(Path& path);
// The sample's autosave falls due, at the next change of location.
void MakeAutosaveDue(Path& path);
// After a working day played from the morning (the autosave due): the day's records, each
// once and in order, from the closing-time box to the airport next morning; the autosave
// removed.
void CheckDayRecords(Path& path);

// --- passengers and orders (AirlinePathOrders.cpp) ---
// A widebody bought (BuyWidebody) and the start airplane are the airline's; the steps of its
// three days with passengers and a signed order are that file's own.
} // namespace airlinepath
