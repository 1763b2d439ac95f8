// The airplane variant catalogue, each row against its reference in the same run; the paired
// rows report both times ("path_us", "plain_us") and their ratio.
//  - BuildPerVariant: a type of 4 fuselages × 6 engines × 2 tanks (48 variants) built, per
//    variant (parts detached and attached, values recomputed; the objects made once per
//    entry are in the build's time, writing the cache is not), against recomputing the
//    values alone on the fitted airplane.
//  - CacheRead: a 10,000-line airplanes.csv read and checked, against a plain read of its
//    UTF-16 bytes split into lines and fields (views, nothing allocated per field).
//  - StartupStep: the catalogue step of start-up (variants, seat index, cabin variants)
//    with and without the cache (reported; the ratio is the cache's gain).
//
// On a shared machine run with --benchmark_repetitions=5 and compare the "min" rows.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectHost.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/ObjectSubordinator.h"
#include "base/utils/DataImpl.h"
#include "base/utils/FileFunctions.h"
#include "base/utils/UserFolders.h"
#include "bench/BenchClock.h"
#include "bench/BenchDataRoot.h"
#include "bench/BenchReport.h"
#include "game/airline/AirplaneController.h"
#include "game/airline/AirplaneCtrl.h"
#include "game/airline/AirplaneVariantCache.h"
#include "game/objects/AppGameObject.h"
#include "platform/win32/Win32.h"

namespace
{
namespace fs = std::filesystem;

class StandardHost : public GameObjectHost
{
public:
    bool DeclareNewObject(GameObject& object) override { return AppGameObject::AddStandardVariables(&object); }
};

void WriteText(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::string Part(const char* slot, const char* node, const std::string& figures)
{
    return std::string("parentslotlist = ") + slot + "\nparentnodename = " + node + "\n" + figures;
}

struct BenchData
{
    fs::path root;
    WString cache;
};

// The data tree, the user folders below a temporary documents folder, the object model.
BenchData& Data()
{
    static BenchData data = [] {
        BenchData d;
        d.root = fs::temp_directory_path() / "skyroute-airplanecataloguebench";
        fs::remove_all(d.root);
        WriteText(d.root / "data/datatypes.ini",
                  "airplane = bool\ncabin = bool\ninventory = bool\nkind = string\nprice = long\n"
                  "attractiveness = float\nparentslotlist = string_vector\nparentnodename = string\n"
                  "defaultweight = long\ndefaultairdrag = long\ndefaultthrust = long\ndefaultconsumption = long\n"
                  "defaultmaxfuel = long\ndefaultmaxnumbookedseat = long\ndefaultmaintenancecosts = long\n"
                  "defaultmaintenancedecayspeed = float\n");
        const fs::path type = d.root / "data/airplane/liner";
        WriteText(type / "liner.ini", "airplane = 1\n");
        for (int i = 0; i < 4; ++i)
            WriteText(type / ("liner_body" + std::to_string(i) + ".ini"),
                      Part("fuselage", "Body",
                           "defaultweight = " + std::to_string(40 + 5 * i) + "\ndefaultairdrag = " +
                               std::to_string(30 + 3 * i) + "\ndefaultmaxnumbookedseat = " +
                               std::to_string(120 + 30 * i) + "\ndefaultmaintenancecosts = 300\n"
                               "defaultmaintenancedecayspeed = 0.01\nprice = 20000000\n"));
        for (int i = 0; i < 6; ++i)
            WriteText(type / ("liner_engine" + std::to_string(i) + ".ini"),
                      Part("engine", "Wings",
                           "defaultthrust = " + std::to_string(260 + 10 * i) + "\ndefaultconsumption = " +
                               std::to_string(2000 + 100 * i) + "\ndefaultmaintenancecosts = 500\n"
                               "defaultmaintenancedecayspeed = 0.015\nprice = 16000000\n"));
        for (int i = 0; i < 2; ++i)
            WriteText(type / ("liner_tank" + std::to_string(i) + ".ini"),
                      Part("tank", "Body", "defaultmaxfuel = " + std::to_string(20000 + 5000 * i) + "\n"));
        WriteText(d.root / "data/cabin/cabin.ini", "cabin = 1\ninventory = 1\n");
        for (const char* kind : {"seat", "galley"})
            for (int q = 0; q < 2; ++q)
                WriteText(d.root / "data/cabin" / (std::string(kind) + "_q" + std::to_string(q) + ".ini"),
                          std::string("kind = ") + kind + "\n" + Part(kind, "Floor", "attractiveness = " +
                                                                         std::to_string(1 + 2 * q) + "\nprice = 50\n"));

        // The user folders go below the documents folder: never the real user's.
        setenv("XDG_DOCUMENTS_DIR", (d.root / "documents").string().c_str(), 1);
        const char16_t* names[kUserFolderCount] = {u"Bench", u"cataloguebench", u"", u"", u"Settings",
                                                   u"Log", u"Save", u"Screenshots", u"Photoalbum"};
        for (uint32 slot = 0; slot < kUserFolderCount; ++slot)
            SetUserFolderName(names[slot], slot);
        CreateUserFolders(true);
        d.cache = GetUserFolder(kUserFolderSettings, true) + u"airplanes.csv";

        static StandardHost host;
        GameObjectHost::Install(&host);
        bench::OpenDataRoot(d.root);
        return d;
    }();
    return data;
}

void RemoveCache()
{
    fs::remove(win32::ToFileSystemPath(Data().cache));
}

// The build's time per variant against one recomputation on the fitted airplane.
void BM_BuildPerVariant(benchmark::State& state)
{
    Data();
    GameObjectManager* manager = GameObjectManager::GetInstance();
    GameObjectPtr airplane;
    manager->CreateObject(&airplane, u"liner", u"airplane\\liner", 0);
    for (const char16_t* part : {u"liner_body0", u"liner_engine0", u"liner_tank0"})
    {
        GameObjectPtr object;
        manager->CreateObject(&object, part, u"airplane\\liner", 0);
        ObjectSubordinator::GetInstance()->Attach(airplane->GetId(), object->GetId());
    }
    // Without its folder the build writes no cache: the flush to disk is not the build's work.
    const fs::path settings = win32::ToFileSystemPath(GetUserFolder(kUserFolderSettings, false));
    double path = 0.0, plain = 0.0;
    for (auto _ : state)
    {
        fs::remove_all(settings);
        AirplaneCtrl::ClearAirplaneVariants();
        auto start = bench::Clock::now();
        AirplaneCtrl::InitAirplaneVariants();
        const double built = bench::Seconds(start);
        const double perVariant = built / double(AirplaneCtrl::GetAirplaneVariants().size());
        fs::create_directories(settings);

        start = bench::Clock::now();
        for (int i = 0; i < 48; ++i)
            AirplaneController::UpdateAirplaneValues(airplane);
        const double reference = bench::Seconds(start) / 48.0;
        path += perVariant;
        plain += reference;
        // The whole build, so that the rounds are counted by what they really take.
        state.SetIterationTime(built);
    }
    bench::ReportAgainst(state, path, plain, 1e6, "path_us", "plain_us");
    state.counters["variants"] = double(AirplaneCtrl::GetAirplaneVariants().size());
}

// A cache of 10,000 lines of the bench's type.
void WriteLargeCache()
{
    AirplaneCtrl::AirplaneVariantList variants;
    for (int i = 0; i < 10000; ++i)
        variants.push_back(AirplaneCtrl::AirplaneVariant{uint32(100 + i % 300), 4000.0f + float(i), 812.345f,
                                                         0.000123f * float(i % 97), 60000000 + i, 0.0f, 0,
                                                         u"liner",
                                                         {u"liner_body1", u"liner_engine3", u"liner_tank0"}});
    AirplaneVariantCache::Write(Data().cache, DATA()->GetNewestFileTime(), variants);
}

std::size_t PlainReadAndSplit(const WString& path, std::vector<std::u16string_view>& fields, std::u16string& text)
{
    STDvector<uint8> bytes;
    ReadWholeFile(path, bytes);
    text.resize(bytes.size() / 2);
    for (std::size_t i = 0; i < text.size(); ++i)
        text[i] = char16_t(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    fields.clear();
    std::size_t lines = 0;
    for (std::size_t start = 0, end; (end = text.find(u'\n', start)) != std::u16string::npos; start = end + 1, ++lines)
    {
        const std::u16string_view line(text.data() + start, end - start);
        for (std::size_t from = 0;;)
        {
            const std::size_t comma = line.find(u", ", from);
            fields.push_back(line.substr(from, comma == std::u16string_view::npos ? comma : comma - from));
            if (comma == std::u16string_view::npos)
                break;
            from = comma + 2;
        }
    }
    return lines;
}

void BM_CacheRead(benchmark::State& state)
{
    Data();
    WriteLargeCache();
    const AirplaneVariantCache::TypeNames types{u"liner"};
    const int64 stamp = DATA()->GetNewestFileTime();
    std::vector<std::u16string_view> fields;
    std::u16string text;
    double path = 0.0, plain = 0.0;
    for (auto _ : state)
    {
        // Read into an empty list, as start-up does: the last round's list is freed outside the time.
        AirplaneCtrl::AirplaneVariantList read;
        auto start = bench::Clock::now();
        const bool ok = AirplaneVariantCache::Read(Data().cache, stamp, types, read);
        const double timed = bench::Seconds(start);
        if (!ok || read.size() != 10000)
            state.SkipWithError("the cache did not read");

        start = bench::Clock::now();
        benchmark::DoNotOptimize(PlainReadAndSplit(Data().cache, fields, text));
        const double reference = bench::Seconds(start);
        path += timed;
        plain += reference;
        state.SetIterationTime(timed);
    }
    bench::ReportAgainst(state, path, plain, 1e6, "path_us", "plain_us");
}

void CatalogueStep()
{
    AirplaneCtrl::ClearAirplaneVariants();
    AirplaneCtrl::ClearCabinVariants();
    AirplaneCtrl::InitAirplaneVariants();
    AirplaneCtrl::BuildSeatIndex();
    AirplaneCtrl::InitializeCabinObjects();
}

void BM_StartupStep(benchmark::State& state)
{
    Data();
    double path = 0.0, plain = 0.0;
    for (auto _ : state)
    {
        RemoveCache();
        auto start = bench::Clock::now();
        CatalogueStep();
        const double built = bench::Seconds(start);
        start = bench::Clock::now();
        CatalogueStep();
        const double cached = bench::Seconds(start);
        path += cached;
        plain += built;
        state.SetIterationTime(built + cached);
    }
    bench::ReportAgainst(state, path, plain, 1e6, "path_us", "plain_us");
}
} // namespace

BENCHMARK(BM_BuildPerVariant)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CacheRead)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupStep)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
