// Save games and records on a game the benchmark makes itself (a location of 2,000 objects,
// a user of 200) in a folder on the disk below the build folder (a memory file system, where
// flushing to the disk costs nothing, fails the run): each row times its path and its plain
// counterpart in the same run and reports both ("path_ms", "plain_ms") and their ratio.
//  - Continue: the check, the activation over the profile (a copy flushed to the disk) and
//    the load sequence (release, the location and the profile read as the state's entry
//    reads them) against the same save's bytes read and written over a file beside the
//    profile the plain way (bench/PlainRead.h: temporary file, fsync, rename, the folder's
//    fsync), then loading the same location and profile alone.
//  - SaveGame: a save through the save menu's path (the profile written, synced and
//    renamed into the user's save folder, the last-save record likewise) against the same
//    bytes of both files written beside them the plain way.
//  - LoadSave: the save game's file read through the profile load (the game released
//    between rounds, untimed) against a plain read of the same file.
//  - Replay: 100,000 recorded updates of one object replayed tick by tick against reading
//    the same stream with no object to apply them to.
//
// On a shared machine run with --benchmark_repetitions=5 and compare the "min" rows.
#include <benchmark/benchmark.h>

#include <sys/vfs.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "PlainRead.h"

#include "base/ai/AITime.h"
#include "base/gameobject/DataObjectFill.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "bench/BenchClock.h"
#include "tests/support/ObjectHostDouble.h"
#include "base/terrain/TerrainImpl.h"
#include "base/utils/DataImpl.h"
#include "base/utils/ErrorImpl.h"
#include "base/utils/EventData.h"
#include "base/utils/StringConversion.h"
#include "game/app/Game.h"
#include "game/objects/AppGameObject.h"
#include "base/Network/NetMessageStream.h"
#include "game/terrain/AppTerrain.h"
#include "base/Network/NetMessages/RecordUpdateGameObject.h"
#include "game/users/LoadSaveImpl.h"
#include "game/users/RecordSystem.h"
#include "game/users/UsersHost.h"
#include "game/users/UserManager.h"
#include "platform/win32/Win32.h"

namespace
{
namespace fs = std::filesystem;
using bench::Clock;
using bench::Seconds;

constexpr int32 kLocationObjects = 2000;
constexpr int32 kUserObjects = 200;
constexpr int32 kRecordedUpdates = 100000;

WString SystemPath(const fs::path& path)
{
    const std::u16string text = win32::FromFileSystemPath(path.string());
    return WString(text.begin(), text.end());
}

std::string FileSystemPath(const WString& path)
{
    return win32::ToFileSystemPath(std::u16string(path.begin(), path.end()));
}

// Memory file systems (tmpfs, ramfs) flush nothing to a disk.
bool OnMemoryFileSystem(const fs::path& path)
{
    struct statfs info;
    return ::statfs(path.c_str(), &info) != 0 || info.f_type == 0x01021994 || info.f_type == 0x858458f6;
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

// The game's data types and user template, a prop kind, a location of props, and the user
// "pilot" with a profile and the save game "first" that continue takes.
struct SavedGame
{
    fs::path root;
    WString levels;
    WString profile;
    // The save game's and the last-save record's files, their bytes, and where the plain
    // writes put the same bytes.
    WString savePath;
    std::string saveFile, lastFile;
    std::vector<std::uint8_t> saveBytes, lastBytes;
    std::string plainProfile, plainSave, plainLast;
    bool onDisk = false;
    Game game;

    SavedGame()
    {
        root = fs::path(SKYROUTE_BINARY_DIR) / "bench-scratch" /
            ("skyroute_savegame_" + std::to_string(static_cast<long>(::getpid())));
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
        UtilsHost::Install(DataObjectFillHost());
        ObjectHostDouble::Shared().newObject = &AppGameObject::AddStandardVariables;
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
        const bool a = USERMANAGER()->SaveCurrentUser();
        const bool b = USERMANAGER()->SaveGameAs(u"first");
        if (!a || !b)
            std::fprintf(stderr, "the saved game could not be made\n");
        UsersHost::Install(&users);
        KeepPlainFiles();
        onDisk = !OnMemoryFileSystem(root);
    }
    ~SavedGame()
    {
        UsersHost::Install(nullptr);
        fs::remove_all(root);
    }

    void KeepPlainFiles()
    {
        WString folder;
        if (!USERMANAGER()->GetSaveFolder(folder))
            return;
        savePath = folder + u"first.qv2";
        saveFile = FileSystemPath(savePath);
        lastFile = FileSystemPath(folder + u"lastsavedfile.ini");
        if (!bench::PlainRead(saveFile, saveBytes) || !bench::PlainRead(lastFile, lastBytes))
            std::fprintf(stderr, "the saved game could not be read\n");
        plainProfile = FileSystemPath(profile) + ".floor";
        plainSave = saveFile + ".floor";
        plainLast = lastFile + ".floor";
    }
    // The continue's copy, the plain way: the save read, written beside the profile.
    bool PlainCopy()
    {
        std::vector<std::uint8_t> bytes;
        return bench::PlainRead(saveFile, bytes) && bench::PlainSyncedWrite(plainProfile, bytes.data(), bytes.size());
    }
    bool PlainSave() const
    {
        return bench::PlainSyncedWrite(plainSave, saveBytes.data(), saveBytes.size()) &&
               bench::PlainSyncedWrite(plainLast, lastBytes.data(), lastBytes.size());
    }

    // What the named state's entry does with the continued game.
    static bool EnterState(const String& /*state*/, const WString& file);
    struct Users : UsersHost
    {
        bool EnterState(const String& state, const WString& file) override { return SavedGame::EnterState(state, file); }
    } users;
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
    state.counters["path_ms"] = benchmark::Counter(1000.0 * timed / static_cast<double>(state.iterations()));
    state.counters["plain_ms"] = benchmark::Counter(1000.0 * plain / static_cast<double>(state.iterations()));
    state.counters["ratio"] = plain > 0.0 ? timed / plain : 0.0;
}

// False, the row failed, when the game's folder is on a memory file system or the plain
// side has no bytes to write.
bool StartOnDisk(benchmark::State& state)
{
    if (!Saved().onDisk)
        state.SkipWithError("the save folder is on a memory file system");
    else if (Saved().saveBytes.empty() || Saved().lastBytes.empty())
        state.SkipWithError("the saved game could not be read");
    else
        return true;
    return false;
}

void BM_ContinueAgainstCopyAndLoad(benchmark::State& state)
{
    if (!StartOnDisk(state))
        return;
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

        // The plain copy and loads start from a released user too.
        USERMANAGER()->ReleaseUser();
        start = Clock::now();
        if (!Saved().PlainCopy() || !Saved().LoadAlone())
            state.SkipWithError("the plain load failed");
        plain += Seconds(start);
    }
    ReportRatio(state, continued, plain);
}

void BM_SaveGameAgainstSyncedWrites(benchmark::State& state)
{
    if (!StartOnDisk(state))
        return;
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
        if (!Saved().PlainSave())
            state.SkipWithError("the plain writes failed");
        plain += Seconds(start);
    }
    ReportRatio(state, menu, plain);
    state.counters["bytes_written"] = static_cast<double>(Saved().saveBytes.size() + Saved().lastBytes.size());
}

void BM_LoadSaveAgainstPlainRead(benchmark::State& state)
{
    if (!StartOnDisk(state))
        return;
    std::vector<std::uint8_t> bytes;
    const std::uintmax_t size = fs::file_size(Saved().saveFile);
    double loaded = 0.0;
    double plain = 0.0;
    for (auto _ : state)
    {
        USERMANAGER()->ReleaseUser();
        bench::SettleFrees();
        Clock::time_point start = Clock::now();
        if (!USERMANAGER()->LoadUser(Saved().savePath))
            state.SkipWithError("the save did not load");
        const double loadTime = Seconds(start);
        loaded += loadTime;
        state.SetIterationTime(loadTime);
        start = Clock::now();
        if (!bench::PlainRead(Saved().saveFile, bytes) || bytes.size() != size)
            state.SkipWithError("the plain read did not give the save");
        plain += Seconds(start);
    }
    ReportRatio(state, loaded, plain);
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
BENCHMARK(BM_ContinueAgainstCopyAndLoad)->Unit(benchmark::kMillisecond)->Iterations(20)->UseManualTime();
BENCHMARK(BM_SaveGameAgainstSyncedWrites)->Unit(benchmark::kMillisecond)->Iterations(20)->UseManualTime();
BENCHMARK(BM_LoadSaveAgainstPlainRead)->Unit(benchmark::kMillisecond)->Iterations(20)->UseManualTime();
BENCHMARK(BM_ReplayAgainstReading)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

BENCHMARK_MAIN();
