#pragma once
// A copy of the build's data in a temporary folder, the working folder of a game that a test
// starts: its start-up definition is named after the test executable and starts in the given
// state (else the sample's own). The previous working folder comes back at the end.
#include <filesystem>
#include <string>

#include "base/graphics/CameraSystemImpl.h"
#include "game/app/Game.h"
#include "support/TestSupport.h"

namespace apptest
{
class SampleDataFolder
{
public:
    explicit SampleDataFolder(const std::string& name, const std::string& startState = std::string())
        : m_folder(testsupport::MakeTempFolder(name)), m_previous(std::filesystem::current_path())
    {
        namespace fs = std::filesystem;
        // The build's data: its start-up definition carries the data files' digests.
        fs::copy(fs::path(SKYROUTE_BINARY_DIR) / "data", m_folder, fs::copy_options::recursive);
        std::string definition = testsupport::ReadFile(m_folder + "/skyroute.def");
        const std::string sample = "startstate = mainmenu";
        const std::size_t at = definition.find(sample);
        m_bStartStateFound = at != std::string::npos;
        if (!startState.empty() && m_bStartStateFound)
            definition.replace(at, sample.size(), "startstate = " + startState);
        testsupport::WriteFile(m_folder + "/test_game_app.def", definition);
        fs::current_path(m_folder);
    }
    ~SampleDataFolder() { std::filesystem::current_path(m_previous); }
    SampleDataFolder(const SampleDataFolder&) = delete;
    SampleDataFolder& operator=(const SampleDataFolder&) = delete;

    const std::string m_folder;
    const std::filesystem::path m_previous;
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
} // namespace apptest
