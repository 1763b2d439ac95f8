// Save games and records on a game the benchmark makes itself (a location of 2,000 objects,
// a user of 200): each row times its path and its plain counterpart in the same run and
// reports their ratio.
//  - Continue: the check, the activation over the profile and the load sequence (release,
//    the location and the profile read as the state's entry reads them) against loading
//    the same location and profile alone.
//  - SaveGame: a save through the save menu's path (the profile written, synced and
//    renamed into the user's save folder, the last-save record likewise) against the same
//    profile write on a memory file system, where syncing costs nothing.
//  - Replay: 100,000 recorded updates of one object replayed tick by tick against reading
//    the same stream with no object to apply them to.
//
// On a shared machine run with --benchmark_repetitions=5 and compare the "min" rows.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "base/ai/AITime.h"
#include "base/gameobject/DataObjectFill.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/terrain/TerrainImpl.h"
#include "base/utils/DataImpl.h"
#include "base/utils/ErrorImpl.h"
#include "base/utils/EventData.h"
#include "base/utils/StringConversion.h"
#include "game/app/Game.h"
#include "game/objects/AppGameObject.h"
#include "game/online/NetMessageStream.h"
#include "game/terrain/AppTerrain.h"
#include "game/online/RecordUpdateGameObject.h"
#include "game/users/LoadSaveImpl.h"
#include "game/users/RecordSystem.h"
#include "game/users/UserManager.h"
#include "platform/win32/Win32.h"

namespace
{
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int32 kLocationObjects = 2000;
constexpr int32 kUserObjects = 200;
constexpr int32 kRecordedUpdates = 100000;

WString SystemPath(const fs::path& path)
{
    const std::u16string text = win32::FromFileSystemPath(path.string());
    return WString(text.begin(), text.end());
}

void WriteText(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::string ReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

double Seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The game's data types and user template, a prop kind, a location of props, and the user
// "pilot" with a profile and the save game "first" that continue takes.
struct SavedGame
{
    fs::path root;
    WString levels;
    WString profile;
    WString memoryProfile;
    Game game;

    SavedGame()
    {
        root = fs::temp_directory_path() / ("skyroute_savegame_" + std::to_string(static_cast<long>(::getpid())));
        fs::remove_all(root);
        fs::create_directories(root / "save");
        fs::create_directories(root / "levels");
        SetLogFolder(SystemPath(root) + u"\\");
        const fs::path init = fs::path(SKYROUTE_SOURCE_DIR) / "data" / "init";
        WriteText(root / "data" / "datatypes.ini", ReadText(init / "datatypes.ini") + "\nmaxspeed = float\n");
        WriteText(root / "data" / "user" / "default.ini", ReadText(init / "user" / "default.ini"));
        WriteText(root / "data" / "props" / "kiosk.ini", "maxspeed = 12.5\n");
        WriteText(root / "data" / "terrain.ini", "autorockcosangle = 0.7\ndefaultterrainheight = 10\n"
                                                 "minterrainheight = -5000\nmaxterrainheight = 10000\n"
                                                 "plateaustepheight = 200\n");
        DataImpl* data = DATA();
        data->SetRootFolder(SystemPath(root));
        data->m_scanPaths.push_back(u"data");
        data->m_typePaths.push_back(u"data");
        data->Init();
        InstallDataObjectFill();
        AppGameObject::InstallStandardVariables();
        game.m_saveFolders = {SystemPath(root / "save")};
        levels = SystemPath(root / "levels");
        // A location carries its ground, which loads only into a terrain of some size.
        TERRAINIMPL()->m_bWaterSimulationRequested = false;
        TERRAIN()->NewTerrain(1, 5, 100.0f);

        GameObjectManager& manager = *GameObjectManager::GetInstance();
        manager.RemoveAllObjects(false);
        for (int32 i = 0; i < kLocationObjects; ++i)
        {
            GameObjectPtr prop;
            manager.CreateObject(&prop, u"kiosk", u"props", 0);
            prop->GetVariable<NiPoint3>(TRANSLATION) = NiPoint3(static_cast<float>(i), 2.0f, 0.0f);
        }
        LOADSAVE()->SaveLocation(levels, u"bench.loc");

        USERMANAGER()->CreateUserId(u"pilot");
        GameObjectPtr avatar;
        manager.CreateObject(&avatar, u"default", u"user", 0);
        avatar->GetVariable<uint32>(USERID) = USERMANAGER()->m_uCurrentUserId;
        avatar->GetVariable<WString>(OBJECTNAME) = u"pilot";
        for (int32 i = 1; i < kUserObjects; ++i)
        {
            GameObjectPtr owned;
            manager.CreateObject(&owned, u"kiosk", u"props", 0);
            owned->GetVariable<bool>(USERSAVE) = true;
            USERMANAGER()->AddUserObject(avatar->GetId(), owned->GetId(), false);
        }
        profile = USERMANAGER()->GetProfilePath(USERMANAGER()->m_uCurrentUserId);
        memoryProfile = SystemPath(fs::path("/dev/shm") / ("skyroute_savegame_" + std::to_string(::getpid()) + ".usr"));
        const bool a = USERMANAGER()->SaveCurrentUser();
        const bool b = USERMANAGER()->SaveGameAs(u"first");
        if (!a || !b)
            std::fprintf(stderr, "the saved game could not be made\n");
        UserManager::s_pEnterState = &EnterState;
    }
    ~SavedGame()
    {
        UserManager::s_pEnterState = nullptr;
        fs::remove_all(root);
        fs::remove(win32::ToFileSystemPath(std::u16string(memoryProfile.begin(), memoryProfile.end())));
    }

    // What the named state's entry does with the continued game.
    static bool EnterState(const String& /*state*/, const WString& file);
    bool LoadAlone() const
    {
        return LOADSAVE()->LoadLocation(levels, false, u"bench.loc") && USERMANAGER()->LoadUser(profile);
    }
};

SavedGame& Saved()
{
    static SavedGame s_game;
    return s_game;
}

// The profile names no location: the state's entry loads its own, here the bench's.
bool SavedGame::EnterState(const String& /*state*/, const WString& /*file*/)
{
    return Saved().LoadAlone();
}

void ReportRatio(benchmark::State& state, double timed, double plain)
{
    state.counters["plain_ms"] = benchmark::Counter(1000.0 * plain / static_cast<double>(state.iterations()));
    state.counters["ratio"] = plain > 0.0 ? timed / plain : 0.0;
}

void BM_ContinueAgainstLoad(benchmark::State& state)
{
    Saved();
    double continued = 0.0;
    double plain = 0.0;
    for (auto _ : state)
    {
        Clock::time_point start = Clock::now();
        if (!USERMANAGER()->ContinueLastGame() || !USERMANAGER()->LoadStateAndUser())
            state.SkipWithError("the continue failed");
        const double continueTime = Seconds(start);
        continued += continueTime;
        state.SetIterationTime(continueTime);

        // The plain loads start from a released user too.
        USERMANAGER()->ReleaseUser();
        start = Clock::now();
        if (!Saved().LoadAlone())
            state.SkipWithError("the plain load failed");
        plain += Seconds(start);
    }
    ReportRatio(state, continued, plain);
}

void BM_SaveGameAgainstUnsyncedSave(benchmark::State& state)
{
    Saved();
    double menu = 0.0;
    double plain = 0.0;
    for (auto _ : state)
    {
        Clock::time_point start = Clock::now();
        if (!USERMANAGER()->SaveGameAs(u"first"))
            state.SkipWithError("the save failed");
        const double menuTime = Seconds(start);
        menu += menuTime;
        state.SetIterationTime(menuTime);
        start = Clock::now();
        if (!USERMANAGER()->SaveUser(Saved().memoryProfile))
            state.SkipWithError("the plain save failed");
        plain += Seconds(start);
    }
    ReportRatio(state, menu, plain);
}

GameObjectPtr s_plane;

// The recorded stream of one object moving a step per tick, as a loaded record holds it.
void RecordUpdates()
{
    if (s_plane)
        return;
    RecordSystem& records = *RECORDSYSTEM();
    records.Initialize();
    AITIME()->SetCount(0);
    // The object is in the record's location, where messages find it under its number there.
    GameObjectPtr plane;
    GameObjectManager::GetInstance()->CreateObject(&plane, u"kiosk", u"props", 0);
    records.StartRecording(u"flight", Saved().levels);
    const uint32 recorded = records.RecordedId(plane->GetId());
    RecordUpdateGameObject message(plane->GetId());
    message.AddVariable(RecordUpdateGameObject::kPoint3, TRANSLATION);
    message.AddVariable(RecordUpdateGameObject::kBool, USERSAVE);
    for (int32 tick = 1; tick <= kRecordedUpdates; ++tick)
    {
        AITIME()->SetCount(tick);
        plane->GetVariable<NiPoint3>(TRANSLATION) = NiPoint3(static_cast<float>(tick), 0.0f, 0.0f);
        records.RecordMessage(&message);
    }
    records.StopRecording();
    records.LoadRecord(u"flight", Saved().levels);
    GameObjectManager::GetInstance()->GetObject(recorded, &s_plane);
    if (!s_plane)
        s_plane = plane;
}

void BM_ReplayAgainstReading(benchmark::State& state)
{
    Saved();
    RecordUpdates();
    RecordSystem& records = *RECORDSYSTEM();
    NetMessageStream& stream = records.GetStream();
    const EventData timer;
    double replayed = 0.0;
    double plain = 0.0;
    for (auto _ : state)
    {
        stream.SetReadPosition(0);
        records.m_iNextTick = -1;
        records.StartReplay();
        Clock::time_point start = Clock::now();
        for (int32 tick = 1; tick <= kRecordedUpdates; ++tick)
        {
            AITIME()->SetCount(tick);
            records.Update(timer);
        }
        const double replayTime = Seconds(start);
        replayed += replayTime;
        state.SetIterationTime(replayTime);
        if (records.m_bReplay)
            state.SkipWithError("the replay did not reach the stream's end");

        // The same messages read with their object gone: nothing is applied.
        GameObjectManager::GetInstance()->RemoveObject(s_plane->GetId());
        stream.SetReadPosition(0);
        start = Clock::now();
        int64 tick = 0;
        uint8 type = 0;
        uint64 read = 0;
        while (stream.ReadInteger(&tick) && stream.ReadByte(&type) && RecordUpdateGameObject::Create(stream))
            ++read;
        plain += Seconds(start);
        GameObjectManager::GetInstance()->AddObject(s_plane);
        if (read != kRecordedUpdates)
            state.SkipWithError("the stream did not read whole");
    }
    ReportRatio(state, replayed, plain);
}
} // namespace

// Time is the path's own; plain_ms its counterpart's, ratio the two.
BENCHMARK(BM_ContinueAgainstLoad)->Unit(benchmark::kMillisecond)->Iterations(20)->UseManualTime();
BENCHMARK(BM_SaveGameAgainstUnsyncedSave)->Unit(benchmark::kMillisecond)->Iterations(20)->UseManualTime();
BENCHMARK(BM_ReplayAgainstReading)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

BENCHMARK_MAIN();
