// Quest commands on game objects against the object services they call, done directly, in
// the same run; each row reports both times ("path_us", "plain_us") and their ratio.
//  - ObjectLink: "objectlink" of 1,000 marked targets to one named interactor, against
//    unlinking and linking the same ids through the link manager.
//  - ObjectCreate: "objectcreate" of 100 objects, against creating them one by one through
//    the game's object creation. The objects are destroyed outside both times.
//  - OpenMultipleChoiceDialog: a dialog of 100 entries of five types, each with its id, texts,
//    flags and two children, read from a parsed file: the command's load (entry objects, type
//    lookup, every optional key looked up) against one read of each tag the file holds.
//
// Pin to the measuring cores (taskset -c 0-1) and compare the "min" rows of
// --benchmark_repetitions=5.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectHost.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/ObjectLinkManager.h"
#include "base/utils/XMLFile.h"
#include "bench/BenchClock.h"
#include "bench/BenchDataRoot.h"
#include "bench/BenchReport.h"
#include "engine/main/NiPoint3.h"
#include "game/objects/AppGameObject.h"
#include "game/quests/ObjectCreate.h"
#include "game/quests/ObjectLink.h"
#include "game/quests/OpenMultipleChoiceDialog.h"
#include "platform/win32/Win32.h"

namespace
{
namespace fs = std::filesystem;

// Also the link count the tower must report after the timed loop, where a missing or doubled link
// would make the check fail.
constexpr int kTargets = 1000;
constexpr uint32 kCreated = 100;

class StandardHost : public GameObjectHost
{
public:
    bool DeclareNewObject(GameObject& object) override
    {
        // Runs when the object creation declares a new object, so both sides of the create
        // benchmark pay for adding the game's variables.
        return AppGameObject::AddStandardVariables(&object);
    }
};

// A crate in a data folder of the benchmark's own, objects made with the game's variables.
void OpenCrateData()
{
    // The library may call a benchmark function several times while it settles on an iteration
    // count. The static initialiser writes the files, installs the host and opens the data root on
    // the first call alone.
    static const bool opened = []
    {
        const fs::path root = fs::temp_directory_path() / "questcommandbench";
        fs::create_directories(root / "data" / "crew");
        // The type of "actor" is declared here and used by crate.ini. Each temporary stream closes
        // at the end of its statement, so both files are complete on disk before the data root is
        // opened.
        std::ofstream(root / "data" / "datatypes.ini") << "actor = bool\n";
        std::ofstream(root / "data" / "crew" / "crate.ini") << "actor = 0\n";
        // Install receives a pointer, so the host is static and outlives this lambda.
        static StandardHost host;
        GameObjectHost::Install(&host);
        return bench::OpenDataRoot(root);
    }();
    benchmark::DoNotOptimize(opened);
}

// Makes an object in folder "bench" with an empty link list and registers it under a new id. Many
// objects may share a name; the marker is what lets a command pick out a group of them.
GameObjectPtr AddRegistered(const char16_t* name, const WString& marker)
{
    GameObjectPtr object(new GameObject(name, u"bench", false));
    object->AddVariable<WString>("objectmarker", marker);
    object->AddVariable<STDvector<uint32>>("linkedobjects", STDvector<uint32>());
    object->SetId(GameObjectManager::GetInstance()->NextId());
    GameObjectManager::GetInstance()->AddObject(object);
    return object;
}

// Both sides end each round with every target linked to the tower in both directions, so each one
// starts from the links the other left. Only the very first command run meets empty lists.
void BM_ObjectLinkAgainstLinkManager(benchmark::State& state)
{
    GameObjectManager* objects = GameObjectManager::GetInstance();
    // Gates left by an earlier call would carry the same marker and join the targets, so the
    // manager is emptied first.
    objects->RemoveAllObjects(false);
    const GameObjectPtr tower = AddRegistered(u"tower", u"");
    STDvector<uint32> ids;
    for (int i = 0; i < kTargets; ++i)
        ids.push_back(AddRegistered(u"gate", u"target")->GetId());
    // The marker matches the 1,000 gates but not the tower, whose marker is empty. Folder and name
    // must match what AddRegistered gave the tower.
    ObjectLink command;
    command.m_sObjectMarker = u"target";
    command.m_sInteractorFolder = u"bench";
    command.m_sInteractorName = u"tower";
    ObjectLinkManager* links = ObjectLinkManager::GetInstance();
    double path = 0.0, plain = 0.0;
    for (auto _ : state)
    {
        auto start = bench::Clock::now();
        benchmark::DoNotOptimize(command.Execute());
        path += bench::Seconds(start);

        start = bench::Clock::now();
        const uint32 towerId = tower->GetId();
        for (const uint32 id : ids)
        {
            // Drops the links made by the command above before making them again. A round is
            // therefore 1,000 unlink calls and 2,000 link calls, one for each direction.
            links->UnlinkAll(id);
            links->AddLink(towerId, id);
            links->AddLink(id, towerId);
        }
        // Makes the compiler treat the link data as observed, so the stores of the loop cannot be
        // dropped.
        benchmark::ClobberMemory();
        plain += bench::Seconds(start);
    }
    // Checked once after the loop, outside both times.
    if (links->CountLinks(tower) != static_cast<uint32>(kTargets))
        state.SkipWithError("the interactor does not list every target once");
    bench::ReportAgainst(state, path, plain, 1e6, "path_us", "plain_us");
    objects->RemoveAllObjects(false);
}
// The library's own time column covers both sides together; the two sides are told apart only by
// the reported counters.
BENCHMARK(BM_ObjectLinkAgainstLinkManager)->Unit(benchmark::kMicrosecond);

// Collects the ids first and destroys afterwards, so the lookup is finished before any object goes
// away.
void DestroyCrates()
{
    STDvector<uint32> ids;
    GameObjectManager::GetInstance()->FindObjectIds(ids, u"crew", u"crate");
    for (const uint32 id : ids)
        AppGameObject::DestroyObject(id, false, 0);
}

void BM_ObjectCreateAgainstCreateObject(benchmark::State& state)
{
    OpenCrateData();
    GameObjectManager::GetInstance()->RemoveAllObjects(false);
    ObjectCreate command;
    command.m_sObjectName = u"crate";
    command.m_sObjectFolder = u"crew";
    command.m_ulObjectNumber = kCreated;
    double path = 0.0, plain = 0.0;
    for (auto _ : state)
    {
        auto start = bench::Clock::now();
        benchmark::DoNotOptimize(command.Execute());
        path += bench::Seconds(start);
        // Runs after the clock has been read, and again after the plain side, so that each side
        // begins without crates and neither pays for removing them.
        DestroyCrates();

        start = bench::Clock::now();
        for (uint32 i = 0; i < kCreated; ++i)
        {
            GameObjectPtr object;
            // Name and folder come from the command itself, which keeps both sides creating the
            // same kind of object.
            AppGameObject::CreateObject(object, command.m_sObjectName, command.m_sObjectFolder,
                                        NiPoint3(0.0f, 0.0f, 0.0f), -1.0f, false, 0, 0, 0);
            benchmark::DoNotOptimize(object);
        }
        plain += bench::Seconds(start);
        DestroyCrates();
    }
    bench::ReportAgainst(state, path, plain, 1e6, "path_us", "plain_us");
}
BENCHMARK(BM_ObjectCreateAgainstCreateObject)->Unit(benchmark::kMicrosecond);

constexpr int kEntries = 100;
// DialogFile cycles through these with i % 5, so the divisor must equal the length of this array.
// With 100 entries each type occurs 20 times; entry 7 is a "quest".
const char* const kTypes[] = {"dialog", "text", "quest", "sabotagecost", "choice"};

// Builds the command's XML text. The children of entry i are i + 1 and i + 2, wrapped at 100 so
// that they name existing entries: entry 98 gets 99 and 0, entry 99 gets 0 and 1.
std::string DialogFile()
{
    std::string text = "<command><text.st>t</text.st><caption.st>c</caption.st><folder.st>meeting</folder.st>"
                       "<questonclose.st>bye</questonclose.st><dialog><size.ul>" +
                       std::to_string(kEntries) + "</size.ul>\n";
    for (int i = 0; i < kEntries; ++i)
    {
        const std::string tag = "dialogentry" + std::to_string(i);
        text += "<" + tag + "><type.st>" + kTypes[i % 5] + "</type.st><id.ul>" + std::to_string(i) +
                "</id.ul><text.st>line_" + std::to_string(i) + "</text.st><buttontext.st>go</buttontext.st>"
                "<restart.b>0</restart.b><quest.st>q</quest.st><datatype.st>long</datatype.st><value.st>1</value.st>"
                "<children><size.ul>2</size.ul><vector><0.ul>" + std::to_string((i + 1) % kEntries) +
                "</0.ul><1.ul>" + std::to_string((i + 2) % kEntries) + "</1.ul></vector></children></" + tag + ">\n";
    }
    return text + "</dialog></command>\n";
}

// Every tag of the file read once, as a reader that knows the layout would.
uint32 ReadPlain(XMLFile& file)
{
    // Expects the file to stand inside "command" and leaves it there again. Tags are asked for
    // without the type suffix they carry in the text, "size" for "size.ul".
    String text, caption, folder, onClose;
    file.Read("text", &text);
    file.Read("caption", &caption);
    file.Read("folder", &folder);
    file.Read("questonclose", &onClose);
    file.EnterTag("dialog");
    uint32 size = 0, sum = 0;
    file.Read("size", &size);
    for (uint32 i = 0; i < size; ++i)
    {
        file.EnterTag(("dialogentry" + std::to_string(i)).c_str());
        String type, entryText, button, quest, datatype, value;
        bool restart = false;
        uint32 id = 0, children = 0, child = 0;
        file.Read("type", &type);
        file.Read("id", &id);
        file.Read("text", &entryText);
        file.Read("buttontext", &button);
        file.Read("restart", &restart);
        file.Read("quest", &quest);
        file.Read("datatype", &datatype);
        file.Read("value", &value);
        file.EnterTag("children");
        file.Read("size", &children);
        file.EnterTag("vector");
        // The child tags are named by their index, "0" and "1". Each read overwrites the last, so
        // only the second child reaches the sum.
        for (uint32 d = 0; d < children; ++d)
            file.Read(std::to_string(d).c_str(), &child);
        // The three calls leave "vector", "children" and the entry, in that order. One fewer and
        // the next entry would be looked up inside this one.
        file.LeaveTag();
        file.LeaveTag();
        file.LeaveTag();
        // Uses values from every entry so the reads have a visible result. Entry 0 adds 0 + 2 + 6
        // = 8, the 6 being the length of "line_0".
        sum += id + child + static_cast<uint32>(entryText.size());
    }
    file.LeaveTag();
    return sum;
}

void BM_DialogLoadAgainstPlainReads(benchmark::State& state)
{
    const fs::path path = fs::temp_directory_path() / "dialogbench.xml";
    // The temporary stream is closed at the end of this statement, before the file is opened for
    // reading.
    std::ofstream(path) << DialogFile();
    const std::u16string system = win32::FromFileSystemPath(path.string());
    XMLFile file;
    // Opened once for all rounds, so opening the file is in neither time.
    if (!file.Open(WString(system.begin(), system.end()), XMLFile::MODE_READ))
    {
        state.SkipWithError("the dialog file did not open");
        return;
    }
    double path_s = 0.0, plain = 0.0;
    for (auto _ : state)
    {
        auto start = bench::Clock::now();
        file.EnterTag("command");
        // A new command each round, so the size check below sees the entries of this load alone.
        // It is destroyed at the end of the loop body, after both clocks have been read.
        OpenMultipleChoiceDialog command;
        const bool loaded = command.Load(&file);
        // Steps back out of "command" so that the plain side can enter the same tag again.
        file.LeaveTag();
        benchmark::DoNotOptimize(loaded);
        path_s += bench::Seconds(start);
        if (!loaded || command.m_Entries.size() != kEntries)
        {
            state.SkipWithError("the dialog did not load");
            return;
        }

        start = bench::Clock::now();
        file.EnterTag("command");
        benchmark::DoNotOptimize(ReadPlain(file));
        file.LeaveTag();
        plain += bench::Seconds(start);
    }
    bench::ReportAgainst(state, path_s, plain, 1e6, "path_us", "plain_us");
}
BENCHMARK(BM_DialogLoadAgainstPlainReads)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
