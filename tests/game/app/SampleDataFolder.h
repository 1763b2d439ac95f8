#pragma once
// A copy of the build's data in a temporary folder, the working folder of a game that a test
// starts: its start-up definition is named after the test executable and starts in the given
// state (else the sample's own). The game has a home of its own beside it, so that its user
// folders hold nothing an earlier game of the process left: the airplane catalogue's cache
// is keyed by the data's newest file time in whole seconds, and a catalogue made from other
// data in the same second would be taken as this data's. The previous working folder and
// home come back at the end.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "base/graphics/CameraSystemImpl.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/utils/FileFunctions.h"
#include "base/utils/SingletonRegistry.h"
#include "game/app/Game.h"
#include "support/TestSupport.h"

namespace apptest
{
class SampleDataFolder
{
public:
    // A game continuing another's saves keeps the home it was given.
    enum class Home
    {
        kOwn,
        kKept
    };

    // A game played through its windows finds their layouts as the game does.
    enum class Windows
    {
        kNone,
        kGame
    };

    explicit SampleDataFolder(const std::string& name, const std::string& startState = std::string(),
                              Home home = Home::kOwn, Windows windows = Windows::kNone)
        : m_folder(testsupport::MakeTempFolder(name)), m_previous(std::filesystem::current_path())
    {
        namespace fs = std::filesystem;
        if (const char* previous = std::getenv("HOME"))
            m_previousHome = previous;
        if (home == Home::kOwn)
            setenv("HOME", testsupport::MakeTempFolder(name + "_home").c_str(), 1);
        // The build's data: its start-up definition carries the data files' digests.
        fs::copy(fs::path(SKYROUTE_BINARY_DIR) / "data", m_folder, fs::copy_options::recursive);
        std::string definition = testsupport::ReadFile(m_folder + "/skyroute.def");
        const std::string sample = "startstate = mainmenu";
        const std::size_t at = definition.find(sample);
        m_bStartStateFound = at != std::string::npos;
        if (!startState.empty() && m_bStartStateFound)
            definition.replace(at, sample.size(), "startstate = " + startState);
        // The game reads the definition of its module's name, the running test executable's.
        const std::string module = fs::read_symlink("/proc/self/exe").filename().string();
        testsupport::WriteFile(m_folder + "/" + module + ".def", definition);
        fs::current_path(m_folder);
        if (windows == Windows::kGame)
        {
            // The game's own start does the same first: its indexes of layouts and data files
            // are below the folder of its definition, not the test program's. The boxes keep
            // the platform's answer, the default, without a layout: nobody presses a button.
            for (const char* box : {"messagebox", "texteditdialog", "loadsavemenu"})
                fs::remove(fs::path(m_folder) / "init" / "menu" / (std::string(box) + ".txt"));
            EnterApplicationFolder();
        }
    }
    ~SampleDataFolder()
    {
        std::filesystem::current_path(m_previous);
        setenv("HOME", m_previousHome.c_str(), 1);
    }
    SampleDataFolder(const SampleDataFolder&) = delete;
    SampleDataFolder& operator=(const SampleDataFolder&) = delete;

    const std::string m_folder;
    const std::filesystem::path m_previous;
    std::string m_previousHome;
    // The sample's definition names its start state where the test can change it.
    bool m_bStartStateFound = false;
};

// Runs the started game until it is in the debug state with a master camera (400 passes at
// most): the first frame of the sample location can be drawn then.
inline void RunToDebugCamera(Game& game)
{
    for (int pass = 0; pass < 400 && (game.GetCurrentState() != "debug" || !CAMERASYSTEM()->GetMasterCamera()); ++pass)
        if (!game.PumpOneMessage())
            game.Tick();
}

// Starts the game in the sample data folder and runs it to the debug state's camera, with ray
// picking: colour picking reads nothing back on the recording device, while rays meet the
// scene's roots as they come.
inline ::testing::AssertionResult StartPickingAtDebugCamera(Game& game)
{
    if (!game.Initialize())
        return ::testing::AssertionFailure() << "the game did not start";
    GRAPHICSYSTEM()->m_bColorPicking = false;
    game.m_bRunning = true;
    RunToDebugCamera(game);
    if (!CAMERASYSTEM()->GetMasterCamera())
        return ::testing::AssertionFailure() << "no master camera after the start";
    return ::testing::AssertionSuccess();
}

// A test on the game started in its own copy of the sample data and run to the debug state's
// master camera; the game is shut down and every singleton gone at its end.
class RunningDebugGame : public ::testing::Test
{
protected:
    explicit RunningDebugGame(const std::string& folder) : m_data(folder, "debug") {}
    void SetUp() override
    {
        ASSERT_TRUE(m_data.m_bStartStateFound);
        m_game = new Game();
        ASSERT_TRUE(m_game->Initialize());
        m_game->m_bRunning = true;
        RunToDebugCamera(*m_game);
        ASSERT_NE(CAMERASYSTEM()->GetMasterCamera(), nullptr);
    }
    void TearDown() override
    {
        if (m_game)
            m_game->Shutdown();
        delete m_game;
        SingletonRegistry::DestroyAll();
    }

    const SampleDataFolder m_data;
    Game* m_game = nullptr;
};

// The first point of a coarse grid over the window where an object of the location is
// picked, and its id (0 where none is).
inline uint32 FindPickedObject(int32& x, int32& y)
{
    for (int32 row = 1; row < 16; ++row)
        for (int32 column = 1; column < 16; ++column)
        {
            x = column * 50;
            y = row * 37;
            if (const uint32 id = GRAPHICSYSTEM()->PickObject(x, y))
                return id;
        }
    return 0;
}
} // namespace apptest
