#include "tests/e2e/airline_path/AirlinePath.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/utils/SingletonRegistry.h"

namespace airlinepath
{
void Path::Frame()
{
    if (!game->PumpOneMessage())
        game->Tick();
}

void Path::RunFrames(int32 frames)
{
    for (int32 i = 0; i < frames; ++i)
        Frame();
}

bool Path::RunUntil(const std::function<bool()>& done, int32 frames)
{
    for (int32 i = 0; i < frames && !done(); ++i)
        Frame();
    return done();
}

bool Path::RunUntilState(const char* state, int32 frames)
{
    return RunUntil([this, state] { return game->GetCurrentState() == state; }, frames);
}

void RunPath(const apptest::SampleDataFolder& data, Path& path, const std::vector<Step>& steps)
{
    ASSERT_TRUE(data.m_bStartStateFound);
    setenv("SKYROUTE_HEADLESS", "1", 1);
    const char* home = std::getenv("HOME");
    ASSERT_NE(home, nullptr);
    path.home = home;
    // The user folders are named after the program, this test executable.
    const std::string program = std::filesystem::read_symlink("/proc/self/exe").filename().string();
    path.saves = path.home + "/Documents/" + program + "/Save/default";
    path.logs = path.home + "/Documents/" + program + "/Log";
    {
        PathGame game;
        path.game = &game;
        if (game.Initialize())
        {
            game.m_bRunning = true;
            for (const Step& step : steps)
            {
                SCOPED_TRACE(step.name);
                step.run(path);
                if (testing::Test::HasFatalFailure())
                    break;
            }
        }
        else
            ADD_FAILURE() << "the game did not start";
        path.avatar = GameObjectPtr();
        path.airplane = GameObjectPtr();
        game.Shutdown();
        path.game = nullptr;
    }
    SingletonRegistry::DestroyAll();
}

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}
} // namespace airlinepath
