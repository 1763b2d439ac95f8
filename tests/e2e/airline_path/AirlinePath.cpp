/*
 * Runs scripted steps against a complete game, frame by frame, and checks the saves and logs it
 * leaves behind. RunPath starts the game, hands each step the shared Path and closes the game
 * again; the Path outlives it, so its folders can still be read afterwards. Steps such as
 * ReachMainMenu, StartFreeGame and HireStaff build on each other, because the later ones need the
 * avatar and player number that FindPlayer stored. A path can also be run twice and compared, or
 * continued by a second process with the same HOME.
 */
#include "tests/e2e/airline_path/AirlinePath.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/SingletonRegistry.h"
#include "base/utils/StringConversion.h"
#include "base/utils/UserFolders.h"
#include "engine/main/NiPoint3.h"
#include "game/airline/AirplaneController.h"
#include "game/frontend/GuiAvatarCreate.h"
#include "game/frontend/GuiAvatarIntro.h"
#include "game/frontend/GuiFreeplaySelection.h"
#include "game/frontend/GuiMainMenu.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/IndexedObjects.h"
#include "game/people/StaffAIController.h"
#include "game/users/UserManager.h"
#include "platform/win32/Win32.h"
#include "support/TestSupport.h"

namespace airlinepath
{
// One frame handles a single waiting message, or ticks the game if there was none, so a number of
// frames is not a number of ticks. If aroundFrame is set, the frame happens only when it calls the
// function it is given.
void Path::Frame()
{
    const auto frame = [this]
    {
        if (!game->PumpOneMessage())
            game->Tick();
    };
    if (aroundFrame)
        aroundFrame(frame);
    else
        frame();
}

void Path::RunFrames(int32 frames)
{
    for (int32 i = 0; i < frames; ++i)
        Frame();
}

// Asks before each frame and once more at the end, so a condition that already holds costs no
// frame and one met by the last frame still counts. Since done is called again after it first
// held, it must give the same answer twice.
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
    // A failed assertion returns from this function only; callers that go on afterwards must ask
    // gtest for failures themselves.
    ASSERT_TRUE(data.m_bStartStateFound);
    setenv("SKYROUTE_HEADLESS", "1", 1);
    const char* home = std::getenv("HOME");
    ASSERT_NE(home, nullptr);
    // Copied, because a later setenv may invalidate the pointer from getenv.
    path.home = home;
    {
        // The game lives in this block so that it is destroyed before the registry is counted
        // below.
        PathGame game;
        path.game = &game;
        if (game.Initialize())
        {
            // The user folders as the game named them (after the start-up definition's game).
            path.saves = win32::ToFileSystemPath(GetUserFolder(kUserFolderSave, false)) + "/default";
            path.logs = win32::ToFileSystemPath(GetUserFolder(kUserFolderLog, false));
            game.m_bRunning = true;
            for (const Step& step : steps)
            {
                SCOPED_TRACE(step.name);
                step.run(path);
                // A fatal failure leaves only the step it happened in, so the rest must be stopped
                // here. After a failed EXPECT the next steps still run.
                if (testing::Test::HasFatalFailure())
                    break;
            }
        }
        else
            ADD_FAILURE() << "the game did not start";
        // The path outlives the game, so its references to game objects are dropped while the
        // systems behind them still exist.
        path.avatar = GameObjectPtr();
        path.airplane = GameObjectPtr();
        game.Shutdown();
        path.game = nullptr;
    }
    // A full table means a system of this game went unregistered: it would outlive the
    // game and be the next one's, with what this game left in it.
    EXPECT_LT(SingletonRegistry::GetCount(), SingletonRegistry::kMaxEntries);
    // The destroyed systems' slots are given back, as at the end of a test: a test that runs
    // several games in one process would otherwise fill the table by its second game.
    testsupport::TearDownSingletons();
}

// The second half of a path, started by RunInOwnProcess with the same variable name. In an
// ordinary run of all tests the variable is not set and the test is skipped.
void RunContinued(const char* homeVariable, const char* dataName, const std::vector<Step>& steps)
{
    const char* home = std::getenv(homeVariable);
    if (!home)
        GTEST_SKIP() << "started by its first half in a process of its own";
    // HOME has to be in place before the data folder and the game are set up, so that they find
    // the user folders of the first half.
    setenv("HOME", home, 1);
    Path path;
    const apptest::SampleDataFolder data(dataName, std::string(), apptest::SampleDataFolder::Home::kKept,
                                         apptest::SampleDataFolder::Windows::kGame);
    RunPath(data, path, steps);
}

// Call it between creating the data folder and RunPath, as it edits a file in that folder.
void FewerWalkers(const apptest::SampleDataFolder& data)
{
    const std::string balance = data.m_folder + "/init/balance/..ini";
    std::string text = ReadBytes(balance);
    const std::string setting = "passengerrepresentationcount = 10";
    // The setting must stand there exactly like this, spaces included. If the data changes, the
    // test fails here instead of running on with another count.
    const std::size_t at = text.find(setting);
    ASSERT_NE(at, std::string::npos) << balance;
    text.replace(at, setting.size(), "passengerrepresentationcount = 40");
    testsupport::WriteFile(balance, text);
}

// A file that can't be opened gives an empty string, just like an empty one, so callers that
// compare two files check for emptiness as well.
std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void ExpectTheSameRunTwice(const std::string& data, const std::vector<Step>& steps,
                           const std::vector<RunRecord>& records,
                           const std::function<void(const Path& first)>& afterFirst)
{
    std::vector<std::string> first;
    Path path;
    {
        // The records are read inside this block, while the first run's data folder still exists;
        // the second run gets a folder of its own.
        const apptest::SampleDataFolder folder(data + "_first", std::string(), apptest::SampleDataFolder::Home::kOwn, apptest::SampleDataFolder::Windows::kGame);
        RunPath(folder, path, steps);
        for (const RunRecord& record : records)
            first.push_back(record.read(path));
    }
    if (testing::Test::HasFailure())
        return;
    // By now the game is closed and path.game, avatar and airplane are empty; home, saves, logs
    // and player are still set.
    if (afterFirst)
        afterFirst(path);
    if (testing::Test::HasFailure())
        return;
    // A new Path, so that nothing the first run stored can reach the second.
    Path again;
    const apptest::SampleDataFolder folder(data + "_again", std::string(), apptest::SampleDataFolder::Home::kOwn, apptest::SampleDataFolder::Windows::kGame);
    RunPath(folder, again, steps);
    for (std::size_t i = 0; i < records.size(); ++i)
    {
        const std::string second = records[i].read(again);
        // Without this, two missing files would pass as equal.
        EXPECT_FALSE(first[i].empty()) << records[i].what << " of the first run is empty";
        // EXPECT_EQ would print both records whole; this way the message holds only the excerpt
        // around the first difference.
        EXPECT_TRUE(first[i] == second) << records[i].what << " of the second run differs "
                                        << FirstDifference(first[i], second);
    }
}

void ReachMainMenu(Path& path)
{
    ASSERT_TRUE(path.RunUntilState("mainmenu"));
}

// The current user's avatar, its player number and its airplane.
void FindPlayer(Path& path)
{
    USERMANAGER()->GetCurrentUserAvatar(path.avatar);
    ASSERT_TRUE(path.avatar);
    // Checked first so that a missing number ends the step here, before it is used to tell the
    // airplanes' owners apart.
    ASSERT_TRUE(path.avatar->HasVariable<int32>(PLAYERNUMBER));
    path.player = path.avatar->GetVariable<int32>(PLAYERNUMBER);
    for (const GameObjectPtr& airplane : GetIndexedObjects(AIRPLANE))
    {
        int32 owner = -1;
        // The start airplane, among those the airline buys later.
        if (AirplaneController::GetOwnerPlayerNumber(airplane, owner) && owner == path.player &&
            airplane->GetName() == u"a486dx2")
            path.airplane = airplane;
    }
    ASSERT_TRUE(path.airplane) << "the start airplane";
}

// Free play from the main menu, as the menu, the avatar creation, its intro and the
// free-play selection go on: the first airport, bkk, is the home airport.
void StartFreeGame(Path& path)
{
    GUIMAINMENU()->OnFreeplay();
    ASSERT_TRUE(path.RunUntilState("newgame"));
    GUIAVATARCREATE()->OnContinue();
    // The limit of 20 pages ends the loop even if the intro never closes; the assertion after it
    // then reports the failure.
    for (int32 page = 0; page < 20 && GUIAVATARINTRO()->IsShown(); ++page)
        GUIAVATARINTRO()->ShowNextPage();
    // No frame has run since the avatar was confirmed, so a selection that is still opening counts
    // too.
    ASSERT_TRUE((GUIFREEPLAYSELECTION()->IsOpening() || GUIFREEPLAYSELECTION()->IsOpen()));
    EXPECT_EQ(GUIFREEPLAYSELECTION()->GetSelectedPort(), WString(u"bkk"));
    GUIFREEPLAYSELECTION()->StartFreePlay();
    ASSERT_TRUE(path.RunUntilState("airport"));
    FindPlayer(path);
    EXPECT_EQ(path.avatar->GetVariable<String>(HOMEPORTNAME), "bkk");
}

// Creates an employee and makes it the player's. FindPlayer must have run before, since the avatar
// and the player number come from the path.
void HireStaff(Path& path, const char16_t* kind)
{
    GameObjectPtr staff;
    AppGameObject::CreateObject(staff, kind, u"staff\\employees", NiPoint3(0.0f, 0.0f, 0.0f), -1.0f, false, 0, 0, 0);
    ASSERT_TRUE(staff) << "no employee " << std::string(kind, kind + std::char_traits<char16_t>::length(kind));
    StaffAIController::NameStaff(staff, path.player);
    ASSERT_TRUE(USERMANAGER()->AddUserObject(path.avatar->GetId(), staff->GetId(), false));
    // GetVariable returns a reference, so this assignment changes the employee itself.
    staff->GetVariable<int32>(PLAYERNUMBER) = path.player;
    // The carrier is copied only if both objects have the variable as a WString.
    if (staff->HasVariable<WString>(CARRIER) && path.avatar->HasVariable<WString>(CARRIER))
        staff->GetVariable<WString>(CARRIER) = path.avatar->GetVariable<WString>(CARRIER);
    if (staff->HasVariable<String>(APPSTATE))
        staff->GetVariable<String>(APPSTATE) = String();
    if (staff->HasVariable<WString>(APPLOCATION))
        staff->GetVariable<WString>(APPLOCATION) = WString();
}

// The game's clock stands, as the pause key stops it, so that a continued game saves what
// was loaded.
void Pause(Path& path)
{
    path.game->SetTimeScale(0.0f);
}

// Where two saves part, with the text around it.
std::string FirstDifference(const std::string& a, const std::string& b)
{
    // If one text is the beginning of the other, the loop stops at the shorter one's length.
    std::size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at])
        ++at;
    // Shows 160 bytes from 80 before the difference: at byte 200 the excerpt covers 120 to 279,
    // and below 80 it begins at 0. The start never lies beyond either text, so substr can't throw.
    const std::size_t from = at < 80 ? 0 : at - 80;
    return "at byte " + std::to_string(at) + ":\n" + a.substr(from, 160) + "\n---\n" + b.substr(from, 160);
}

// Expects a save called name to exist already and the game to have stood still since, as any
// progress would show up as a difference.
void ExpectSavedAgainTheSame(Path& path, const std::string& name)
{
    ASSERT_TRUE(USERMANAGER()->SaveGameAs(ToWide(name + "_again")));
    const std::string first = ReadBytes(path.saves + "/" + name + ".qv2");
    const std::string again = ReadBytes(path.saves + "/" + name + "_again.qv2");
    ASSERT_FALSE(first.empty());
    EXPECT_TRUE(first == again) << name << "_again.qv2 differs " << FirstDifference(first, again);
}

int RunInOwnProcess(const char* homeVariable, const Path& path, const char* filter)
{
    // The same user's HOME, a new process on its own copy of the data.
    setenv(homeVariable, path.home.c_str(), 1);
    // The link leads to the running test program, so the second process is the same binary.
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    // Waits for the process to end. 0 means that it ran and its tests passed; other values are a
    // wait status, not the plain exit code.
    const int status = std::system(("'" + self + "' --gtest_filter=" + filter).c_str());
    // Removed again, so that a continued half met later in this process is still skipped.
    unsetenv(homeVariable);
    return status;
}

GameObjectPtr AvatarOf(int32 player)
{
    GameObjectPtr avatar;
    USERMANAGER()->GetAvatarByPlayernumber(avatar, player);
    return avatar;
}

std::string Narrow(const WString& text)
{
    return ToNarrow(text).c_str();
}

void ExportSaves(const char* name, const Path& path)
{
    namespace fs = std::filesystem;
    const char* exports = std::getenv("SKYROUTE_AIRLINE_EXPORTS");
    const fs::path folder = fs::path(exports ? exports : SKYROUTE_BINARY_DIR "/e2e/airline") / name;
    // Written beside and renamed, so that a reader never sees half an export.
    const fs::path written = folder.string() + ".new";
    // Clears what an interrupted export may have left.
    fs::remove_all(written);
    fs::create_directories(written);
    // The parent of path.saves is the whole save folder, not just the "default" one in it.
    fs::copy(fs::path(path.saves).parent_path(), written / "Save", fs::copy_options::recursive);
    // The logs beside them, for comparing what two runs recorded.
    if (fs::exists(path.logs))
        fs::copy(path.logs, written / "Log", fs::copy_options::recursive);
    // The old export has to go first, because a folder can't be renamed onto one that isn't empty.
    fs::remove_all(folder);
    fs::rename(written, folder);
}

void CheckErrorLogEmpty(Path& path)
{
    // Also holds if no error.log was written.
    EXPECT_EQ(ReadBytes(path.logs + "/error.log"), "");
}

void ExpectNoMissingVariableAt(const Path& path, std::initializer_list<const char*> names)
{
    const std::string log = ReadBytes(path.logs + "/debug.log");
    std::size_t at = 0;
    while ((at = log.find("does not exist at game object", at)) != std::string::npos)
    {
        const std::size_t end = log.find('\n', at);
        // The line is taken from the phrase onwards, so a name is looked for only after it. With
        // the quotes added, "abc" does not match "abcd".
        const std::string line = log.substr(at, end - at);
        for (const char* name : names)
            EXPECT_EQ(line.find(std::string("\"") + name + "\""), std::string::npos) << line;
        // If the last line has no line break, end is npos, and the next search starts there, finds
        // nothing and ends the loop.
        at = end;
    }
}
} // namespace airlinepath
