// A location's worth of game objects: 10,000 objects made from data entries, saved into
// one document and loaded back, plain (the streaming writer, as location saves run) and
// compressed (the tree in the "COMP" container). Each step reports objects per second
// in its "objects/s" column. The location file's own save and load of the same objects
// (numbering, renumbered copies, the location's blocks and a ground of 5 x 5 vertices made
// from the game's terrain settings, a temporary file and a rename; creating, renumbering,
// registering and the ground's rebuild on loading) run against the bare rows. A user's
// profile of 2,000 objects is written and read through the user manager beside the bare
// variables of the same objects, and the profile's check alone beside its whole load. The
// profile's rows time their floors in the same rounds and report both figures and their
// ratios: the load against a plain read of the same file ("plain_ms", "plain_ratio") and
// against the same objects loaded as bare variables ("bare_ms", "bare_ratio"), the save
// against a synced plain write of the same bytes ("plain_ms", "plain_ratio").
//
// On a shared machine run with --benchmark_repetitions=5 and compare the "min" rows.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "PlainRead.h"

#include "base/gameobject/DataObjectFill.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/terrain/TerrainImpl.h"
#include "base/utils/DataImpl.h"
#include "base/utils/ErrorImpl.h"
#include "base/utils/StringConversion.h"
#include "base/utils/XMLFile.h"
#include "bench/BenchClock.h"
#include "game/terrain/AppTerrain.h"
#include "game/users/LoadSaveImpl.h"
#include "game/users/UserManager.h"
#include "platform/win32/Win32.h"
#include "tests/support/ObjectHostDouble.h"

namespace
{
constexpr int32 kObjects = 10000;
constexpr int32 kEntries = 8;
constexpr int32 kVersion = 67;
constexpr int32 kUserObjects = 2000;

WString SystemPath(const std::string& fsPath)
{
    const std::u16string path = win32::FromFileSystemPath(fsPath);
    return WString(path.begin(), path.end());
}

void WriteText(const std::filesystem::path& path, const std::string& text)
{
    std::filesystem::create_directories(path.parent_path());
    if (std::FILE* file = std::fopen(path.string().c_str(), "wb"))
    {
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
    }
}

// What the game declares on every new object: the state a save carries, beside the
// parameters that come from the data.
bool DeclareStandardVariables(GameObject* object)
{
    object->AddVariable<NiPoint3>("translation", NiPoint3(12.5f, -3.0f, 0.25f));
    object->AddVariable<NiRotMatrix>("rotation", NiRotMatrix(1, 0, 0, 0, 1, 0, 0, 0, 1));
    object->AddVariable<cPosition>("position", cPosition(1200, -800, 17));
    object->AddVariable<NiColorA>("tint", NiColorA(1, 1, 1, 1));
    object->AddVariable<int32>("owner", 3);
    object->AddVariable<uint32>("state", 2);
    object->AddVariable<float>("condition", 0.875f);
    object->AddVariable<double>("value", 125000.5);
    object->AddVariable<bool>("visible", true);
    object->AddVariable<int64>("created", 1234567890123ll);
    object->AddVariable<String>("label", "gate b");
    object->AddVariable<WString>("displayname", u"Gate B 12");
    object->AddVariable<int32, VAR_INT>("level", 4);
    object->AddVariable<STDvector<float>>("history", STDvector<float>{1, 2, 3, 4, 5, 6, 7, 8});
    object->AddVariable<STDvector<uint32>>("children", STDvector<uint32>{101, 102, 103});
    object->AddVariable<STDvector<String>>("tags", STDvector<String>{"service", "indoor", "busy"});
    // A user's avatar lists what it owns.
    if (object->GetFolder() == u"user")
    {
        object->AddVariable<STDvector<uint32>>("useractorlist", STDvector<uint32>());
        object->AddVariable<uint32>("userid", 2);
    }
    return true;
}

// The data tree, the data service on it, and the file names; built once per process.
struct Setup
{
    std::string folder;
    WString plain;
    WString packed;
    WString profile;
    WString bareProfile;
    bool terrainReady = false;

    Setup()
    {
        folder = (std::filesystem::temp_directory_path() /
                  ("skyroute_persistence_" + std::to_string(static_cast<long>(::getpid()))))
                     .string();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        SetLogFolder(SystemPath(folder) + u"\\");

        // The game's own types and terrain settings beside the benchmark's entries: a
        // location's ground loads only into a terrain made from those settings.
        const std::filesystem::path init = std::filesystem::path(folder) / "init";
        std::filesystem::create_directories(init);
        for (const char* file : {"datatypes.ini", "terrain.ini"})
            std::filesystem::copy_file(std::filesystem::path(SKYROUTE_SOURCE_DIR) / "data" / "init" / file, init / file);
        const std::filesystem::path data = std::filesystem::path(folder) / "data";
        WriteText(data / "datatypes.ini", "maxspeed = float\ncapacity = long\noffset = vec3float\nopen = bool\n");
        WriteText(data / "user" / "pilot.ini", "avatar = 1\nactorowner = 1\nplayernumber = 0\n");
        for (int32 i = 0; i < kEntries; ++i)
            WriteText(data / "props" / ("item" + std::to_string(i) + ".ini"),
                      "maxspeed = " + std::to_string(10 + i) + ".5\ncapacity = " + std::to_string(100 * i) +
                          "\ncast = item" + std::to_string(i) +
                          "\nprice = 2500\ngraphicsizex = 1,2,3\n"
                          "graphicarray = small,medium,large\noffset = 0,0,1.5\nopen = 1\n");

        DataImpl* service = DATA();
        service->SetRootFolder(SystemPath(folder));
        service->m_scanPaths = {u"init", u"data"};
        service->m_typePaths = {u"init", u"data"};
        service->Init();
        UtilsHost::Install(DataObjectFillHost());
        // The location's ground, as small as a terrain can be: the rows measure the objects.
        // The game's start turns the terrain's own water simulation off.
        TERRAINIMPL()->m_bWaterSimulationRequested = false;
        terrainReady = TERRAIN()->NewTerrain(1, 5, 100.0f);
        ObjectHostDouble::Shared().newObject = &DeclareStandardVariables;

        plain = SystemPath(folder + "/location.xml");
        profile = SystemPath(folder + "/pilot-2.usr");
        bareProfile = SystemPath(folder + "/pilot_bare.xml");
        packed = SystemPath(folder + "/location_comp.xml");
    }
    ~Setup() { std::filesystem::remove_all(folder); }
};

const Setup& GetSetup()
{
    static const Setup s_setup;
    return s_setup;
}

WString EntryName(int32 index)
{
    return u"item" + ToWide(std::to_string(index % kEntries));
}

void CreateObjects(std::vector<GameObjectPtr>& objects)
{
    objects.reserve(kObjects);
    for (int32 i = 0; i < kObjects; ++i)
    {
        objects.emplace_back(GameObject::New(EntryName(i), u"props", true));
        objects.back()->SetId(static_cast<uint32>(i + 1));
    }
}

bool SaveLocation(const std::vector<GameObjectPtr>& objects, const WString& path, bool compressed)
{
    XMLFile file;
    if (!file.Open(path, compressed ? XMLFile::MODE_WRITE : XMLFile::MODE_STREAM))
        return false;
    bool ok = XML::Write<int32>("version", file, kVersion) && file.EnterTag("objects");
    for (std::size_t i = 0; ok && i < objects.size(); ++i)
    {
        const GameObject& object = *objects[i];
        ok = file.EnterTag(std::to_string(i).c_str()) && XML::Write<uint32>("id", file, object.GetId()) &&
             XML::Write<String>("name", file, ToNarrow(object.GetName())) &&
             XML::Write<String>("folder", file, ToNarrow(object.GetFolder())) && object.SaveVariables(file) &&
             file.LeaveTag();
    }
    ok = ok && file.LeaveTag();
    file.GetDocument().m_bCompress = compressed;
    return file.Close() && ok;
}

bool LoadLocation(std::vector<GameObjectPtr>& objects, const WString& path, std::size_t expected = kObjects)
{
    XMLFile file;
    int32 version = 0;
    if (!file.Open(path, XMLFile::MODE_READ) || !file.Read<int32>("version", &version) ||
        !file.EnterTag("objects"))
        return false;
    objects.reserve(kObjects);
    for (int32 i = 0;; ++i)
    {
        if (!file.EnterTag(std::to_string(i).c_str(), true))
            break;
        String name;
        String folder;
        file.Read<String>("name", &name);
        file.Read<String>("folder", &folder);
        objects.emplace_back(GameObject::New(ToWide(name), ToWide(folder), true));
        objects.back()->LoadVariables(file, version);
        file.LeaveTag();
    }
    return objects.size() == expected;
}

void ReportObjects(benchmark::State& state)
{
    state.counters["objects/s"] =
        benchmark::Counter(static_cast<double>(kObjects), benchmark::Counter::kIsIterationInvariantRate);
}

// The objects for the save steps, made once.
const std::vector<GameObjectPtr>& SavedObjects()
{
    static std::vector<GameObjectPtr> s_objects = []
    {
        GetSetup();
        std::vector<GameObjectPtr> objects;
        CreateObjects(objects);
        return objects;
    }();
    return s_objects;
}

void BM_CreateFromData(benchmark::State& state)
{
    GetSetup();
    std::vector<GameObjectPtr> objects;
    for (auto _ : state)
    {
        CreateObjects(objects);
        state.PauseTiming();
        objects.clear();
        state.ResumeTiming();
    }
    ReportObjects(state);
}

void BM_Save(benchmark::State& state)
{
    const bool compressed = state.range(0) != 0;
    const Setup& setup = GetSetup();
    const std::vector<GameObjectPtr>& objects = SavedObjects();
    for (auto _ : state)
        if (!SaveLocation(objects, compressed ? setup.packed : setup.plain, compressed))
            state.SkipWithError("the save failed");
    ReportObjects(state);
}

void BM_Load(benchmark::State& state)
{
    const bool compressed = state.range(0) != 0;
    const Setup& setup = GetSetup();
    const WString& path = compressed ? setup.packed : setup.plain;
    if (!SaveLocation(SavedObjects(), path, compressed))
    {
        state.SkipWithError("the save failed");
        return;
    }
    std::vector<GameObjectPtr> objects;
    for (auto _ : state)
    {
        if (!LoadLocation(objects, path))
            state.SkipWithError("the load failed");
        state.PauseTiming();
        objects.clear();
        state.ResumeTiming();
    }
    ReportObjects(state);
}
// --- The location file against the bare variables: the same objects registered, numbered,
// copied, renumbered and written with the location's blocks, then loaded back.

const WString& LocationFolder()
{
    static const WString s_folder = SystemPath(GetSetup().folder);
    return s_folder;
}

// The saved objects registered under their ids, as a location holds them.
void RegisterObjects()
{
    GameObjectManager& manager = *GameObjectManager::GetInstance();
    manager.RemoveAllObjects(false);
    for (const GameObjectPtr& object : SavedObjects())
        manager.AddObject(object);
}

void BM_SaveLocation(benchmark::State& state)
{
    if (!GetSetup().terrainReady)
        return state.SkipWithError("no terrain");
    RegisterObjects();
    for (auto _ : state)
        if (!LOADSAVE()->SaveLocation(LocationFolder(), u"bench.loc"))
            state.SkipWithError("the save failed");
    GameObjectManager::GetInstance()->RemoveAllObjects(false);
    ReportObjects(state);
}

void BM_LoadLocation(benchmark::State& state)
{
    if (!GetSetup().terrainReady)
        return state.SkipWithError("no terrain");
    RegisterObjects();
    if (!LOADSAVE()->SaveLocation(LocationFolder(), u"bench.loc"))
    {
        state.SkipWithError("the save failed");
        return;
    }
    for (auto _ : state)
        if (!LOADSAVE()->LoadLocation(LocationFolder(), true, u"bench.loc"))
            state.SkipWithError("the load failed");
    GameObjectManager::GetInstance()->RemoveAllObjects(false);
    ReportObjects(state);
}
} // namespace

BENCHMARK(BM_CreateFromData)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Save)->ArgName("compressed")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Load)->ArgName("compressed")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveLocation)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadLocation)->Unit(benchmark::kMillisecond);
namespace
{
// The user's objects, registered with the object manager: the avatar owning 1,999 others.
const std::vector<GameObjectPtr>& UserObjects()
{
    static std::vector<GameObjectPtr> s_objects = []
    {
        GetSetup();
        std::vector<GameObjectPtr> objects;
        GameObjectManager& manager = *GameObjectManager::GetInstance();
        GameObjectPtr avatar;
        manager.CreateObject(&avatar, u"pilot", u"user", 0);
        objects.push_back(avatar);
        STDvector<uint32>& owned = avatar->GetVariable<STDvector<uint32>>("useractorlist");
        for (int32 i = 1; i < kUserObjects; ++i)
        {
            GameObjectPtr object;
            manager.CreateObject(&object, EntryName(i), u"props", 0);
            owned.push_back(object->GetId());
            objects.push_back(object);
        }
        USERMANAGER()->CreateUserId(u"pilot");
        return objects;
    }();
    return s_objects;
}

void ReportUserObjects(benchmark::State& state)
{
    state.counters["objects/s"] =
        benchmark::Counter(static_cast<double>(kUserObjects), benchmark::Counter::kIsIterationInvariantRate);
}

using bench::Clock;
using bench::Seconds;

// The row's own time, its floors' and the ratios, per round.
void ReportAgainst(benchmark::State& state, double path, const char* floor, double floorTime)
{
    const double rounds = static_cast<double>(state.iterations());
    state.counters["path_ms"] = 1000.0 * path / rounds;
    state.counters[std::string(floor) + "_ms"] = 1000.0 * floorTime / rounds;
    state.counters[std::string(floor) + "_ratio"] = floorTime > 0.0 ? path / floorTime : 0.0;
}

std::string ProfileFile()
{
    return GetSetup().folder + "/pilot-2.usr";
}

void BM_SaveUser(benchmark::State& state)
{
    const Setup& setup = GetSetup();
    UserObjects();
    std::vector<std::uint8_t> bytes;
    if (!USERMANAGER()->SaveUser(setup.profile) || !bench::PlainRead(ProfileFile(), bytes))
        return state.SkipWithError("the save failed");
    const std::string floorFile = ProfileFile() + ".floor";
    double saved = 0.0;
    double plain = 0.0;
    for (auto _ : state)
    {
        Clock::time_point start = Clock::now();
        if (!USERMANAGER()->SaveUser(setup.profile))
            state.SkipWithError("the save failed");
        const double saveTime = Seconds(start);
        saved += saveTime;
        state.SetIterationTime(saveTime);
        start = Clock::now();
        if (!bench::PlainSyncedWrite(floorFile, bytes.data(), bytes.size()))
            state.SkipWithError("the plain write failed");
        plain += Seconds(start);
    }
    // Both wrote the same bytes.
    std::vector<std::uint8_t> profile, floor;
    if (!bench::PlainRead(ProfileFile(), profile) || !bench::PlainRead(floorFile, floor) || profile != floor)
        state.SkipWithError("the profile and the plain write differ");
    ReportAgainst(state, saved, "plain", plain);
    ReportUserObjects(state);
}

void BM_SaveUserBareVariables(benchmark::State& state)
{
    const Setup& setup = GetSetup();
    for (auto _ : state)
        if (!SaveLocation(UserObjects(), setup.bareProfile, false))
            state.SkipWithError("the save failed");
    ReportUserObjects(state);
}

// Reads the profile into a game that holds the user already; the loaded copies leave the
// object manager between rounds, untimed. Each round also reads the same file plainly and
// loads the same objects as bare variables from their own file.
void BM_LoadUser(benchmark::State& state)
{
    const Setup& setup = GetSetup();
    const std::vector<GameObjectPtr>& user = UserObjects();
    if (!USERMANAGER()->SaveUser(setup.profile) || !SaveLocation(user, setup.bareProfile, false))
        return state.SkipWithError("the save failed");
    const std::uintmax_t fileSize = std::filesystem::file_size(ProfileFile());
    GameObjectManager& manager = *GameObjectManager::GetInstance();
    std::vector<std::uint8_t> bytes;
    std::vector<GameObjectPtr> bare;
    double loaded = 0.0;
    double plain = 0.0;
    double bareTime = 0.0;
    for (auto _ : state)
    {
        Clock::time_point start = Clock::now();
        if (!USERMANAGER()->LoadUser(setup.profile))
            state.SkipWithError("the load failed");
        const double loadTime = Seconds(start);
        loaded += loadTime;
        state.SetIterationTime(loadTime);
        manager.RemoveAllObjects(false);
        for (const GameObjectPtr& object : user)
            manager.AddObject(object);
        bench::SettleFrees();

        // The floor at its best: the file's pages and the buffer warmed by an untimed read.
        bench::PlainRead(ProfileFile(), bytes);
        start = Clock::now();
        if (!bench::PlainRead(ProfileFile(), bytes) || bytes.size() != fileSize)
            state.SkipWithError("the plain read did not give the file");
        plain += Seconds(start);

        start = Clock::now();
        if (!LoadLocation(bare, setup.bareProfile, kUserObjects))
            state.SkipWithError("the bare load failed");
        bareTime += Seconds(start);
        bare.clear();
        bench::SettleFrees();
    }
    ReportAgainst(state, loaded, "plain", plain);
    ReportAgainst(state, loaded, "bare", bareTime);
    ReportUserObjects(state);
}

void BM_LoadUserBareVariables(benchmark::State& state)
{
    const Setup& setup = GetSetup();
    if (!SaveLocation(UserObjects(), setup.bareProfile, false))
    {
        state.SkipWithError("the save failed");
        return;
    }
    std::vector<GameObjectPtr> objects;
    for (auto _ : state)
    {
        if (!LoadLocation(objects, setup.bareProfile, kUserObjects))
            state.SkipWithError("the load failed");
        state.PauseTiming();
        objects.clear();
        state.ResumeTiming();
    }
    ReportUserObjects(state);
}

// The check that a profile passes before anything changes, on the document already read.
void BM_CheckUserProfile(benchmark::State& state)
{
    const Setup& setup = GetSetup();
    UserObjects();
    XMLFile file;
    if (!USERMANAGER()->SaveUser(setup.profile) || !file.Open(setup.profile, XMLFile::MODE_READ))
    {
        state.SkipWithError("the save failed");
        return;
    }
    for (auto _ : state)
        if (!UserManager::CheckProfile(file))
            state.SkipWithError("the check failed");
    ReportUserObjects(state);
}
} // namespace

BENCHMARK(BM_SaveUser)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_SaveUserBareVariables)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadUser)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_LoadUserBareVariables)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckUserProfile)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
