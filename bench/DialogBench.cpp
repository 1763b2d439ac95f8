// The airport manager's report against a flat loop in the same run: the mission details of
// four airlines, each with 50 airplanes and 100 pilots and stewards (their pay brought up to
// date, 400 calls), which insert 12 lines into the dialog; against the same reads and pay
// updates over the same objects and 12 texts put into a hash map.
// The security manager's offers against a flat loop: the sabotage entry's run and restart
// over 500 player events of one kind (the offers, their sort, 500 rows into the dialog's
// table and out again); against the same reads, a stable sort and 500 choice entries put
// into a hash map and erased.
// The quest info window against a bare text in the same run: ShowQuestInfo of a new label of
// 4,000 characters (its text found, wrapped and the scroll extent renewed) on the game windows'
// test fixture, against the same text set on a gui::Text of the same size in a scrollable
// container of the window's text area.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unordered_map>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gui/ScrollableContainer.h"
#include "base/gui/Text.h"
#include "base/utils/ErrorImpl.h"
#include "base/utils/LanguageImpl.h"
#include "bench/BenchClock.h"
#include "bench/BenchDataRoot.h"
#include "bench/BenchReport.h"
#include "game/airline/AirplaneCtrl.h"
#include "game/dialogs/DialogEntryChoice.h"
#include "game/dialogs/DialogEntryMissionDetails.h"
#include "game/dialogs/DialogEntrySabotage.h"
#include "game/dialogs/DialogEntryText.h"
#include "game/dialogs/GuiQuestInfo.h"
#include "game/events/RandomEventController.h"
#include "game/objects/FindVariable.h"
#include "game/dialogs/GuiMultipleChoiceDialog.h"
#include "game/economy/Balance.h"
#include "game/events/PlayerController.h"
#include "game/people/StaffAIController.h"
#include "game/users/UserManager.h"
#include "tests/game/frontend/FrontendFixture.h"

namespace
{
// The sizes are tied to the checks further down: 4 airlines with 3 report lines each give the 12
// lines expected, and 4 times 100 crew give 400 visits an iteration. The array of names in World()
// holds four, so a larger kAirlines needs more names too.
constexpr int32 kAirlines = 4;
constexpr int32 kAirplanesEach = 50;
constexpr int32 kCrewEach = 100;

// Shared by both sides of the report benchmark, so they read and update the same avatars,
// airplanes and crew.
struct ReportWorld
{
    GameObjectPtr avatars[kAirlines];
    std::shared_ptr<DialogEntryMissionDetails> details;
};

// Gives the object a fresh id but leaves it unregistered, so that the caller can add variables
// first and then call Register.
GameObjectPtr New(const WString& name, const WString& folder)
{
    GameObjectPtr object(GameObject::New(name, folder, false));
    object->SetId(GameObjectManager::GetInstance()->NextId());
    return object;
}

// Registered once its variables are set, so that the key indexes list it.
void Register(const GameObjectPtr& object)
{
    GameObjectManager::GetInstance()->AddObject(object);
}

// The benchmark library may call a benchmark function several times while it settles on an
// iteration count. The function statics build the objects on the first call and hand the same
// world to later ones; a second build would double the crew and break the visit count.
ReportWorld& World()
{
    static ReportWorld world;
    // The bool exists to run the initialiser once. It is declared after world because the lambda
    // fills world.
    static const bool built = [] {
        ERROR()->m_bDebugLog = false;
        GameObjectManager* manager = GameObjectManager::GetInstance();
        // Both keys are indexed before the first object is registered; FlatReport later asks for
        // the staff through the STAFF key.
        manager->AddIndexKey(AIRPLANE);
        manager->AddIndexKey(STAFF);
        const char16_t* const names[kAirlines] = {u"morostin", u"brenwick", u"valdane", u"tarrabo"};
        for (int32 player = 0; player < kAirlines; ++player)
        {
            GameObjectPtr avatar = New(names[player], u"user");
            avatar->AddVariable<bool>("avatar", true);
            avatar->AddVariable<int32>("playernumber", player);
            avatar->AddVariable<bool>("bankrupt", false);
            // One value per airline: 0.2, 0.4, 0.6 and 0.8 for players 0 to 3.
            avatar->AddVariable<STDvector<float>>("image", {0.2f + 0.2f * static_cast<float>(player)});
            Register(avatar);
            world.avatars[player] = avatar;
            for (int32 i = 0; i < kAirplanesEach; ++i)
            {
                GameObjectPtr airplane = New(u"a486dx2", u"airplane");
                airplane->AddVariable<bool>("airplane", true);
                airplane->AddVariable<int32>("playernumber", player);
                // Conditions run from 0.50 to 0.89 and start again at the 41st airplane, so the 50
                // airplanes of each airline average about 0.665.
                airplane->AddVariable<float>("maintenancecondition", 0.5f + 0.01f * static_cast<float>(i % 40));
                Register(airplane);
            }
            for (int32 i = 0; i < kCrewEach; ++i)
            {
                // Odd numbers are pilots and even ones stewards, 50 of each per airline. The
                // object name and the "kind" variable follow the same parity, and both kinds pass
                // the filter in FlatReport.
                GameObjectPtr member = New(i % 2 ? u"pilot1" : u"steward1", u"staff\\employees");
                member->AddVariable<bool>("staff", true);
                member->AddVariable<int32>("playernumber", player);
                member->AddVariable<String>("kind", i % 2 ? "pilot" : "steward");
                member->AddVariable<float>("quality", 0.5f);
                member->AddVariable<int32>("basesalary", 3000);
                // Levels cycle through 1 to 5; as 5 is odd, pilots and stewards both get every
                // level.
                member->AddVariable<uint16>("skilllevel", static_cast<uint16>(1 + i % 5));
                member->AddVariable<float>("motivation", 0.5f);
                Register(member);
            }
        }
        USERMANAGER()->m_iPlayerCount = kAirlines;
        world.details = std::make_shared<DialogEntryMissionDetails>();
        world.details->SetText(u"meeting_report");
        GUIMULTIPLECHOICEDIALOG()->SetEntries({world.details});
        return true;
    }();
    (void)built;
    return world;
}

// Counts the crew that the flat loop really updated, 400 an iteration, across a whole run.
// BM_MissionDetails sets it back to 0 before its loop and checks the total after it.
uint32 s_uCrewVisits = 0;

// The same reads, pay updates and ratings, and 12 texts into a map.
std::size_t FlatReport(const ReportWorld& world, std::unordered_map<int32, WString>& lines)
{
    const Balance::Settings& limits = BALANCE()->m_Settings;
    STDvector<GameObjectPtr> staff;
    lines.clear();
    int32 id = 1;
    for (int32 player = 0; player < kAirlines; ++player)
    {
        const GameObjectPtr& avatar = world.avatars[player];
        // A skipped airline would leave 9 lines instead of 12 and fail the check, which is why
        // World() sets "bankrupt" to false for all four.
        if (PlayerController::IsBankrupt(avatar))
            continue;
        const WString& name = avatar->GetName();
        const char16_t* image =
            DialogEntryMissionDetails::Rate(PlayerController::GetAirlineImage(avatar), limits.lowerlimitimage,
                                            limits.upperlimitimage);
        const char16_t* maintenance =
            DialogEntryMissionDetails::Rate(AirplaneCtrl::GetAverageMaintenanceCondition(player), limits.lowerlimitmaintenance,
                                            limits.upperlimitmaintenance);
        // The list holds the staff of all airlines and is fetched again for each one, so a report
        // looks at 4 times 400 members to find 400 matches. The vector is reused; the visit count
        // comes out right only if the call replaces its contents.
        GameObjectManager::GetInstance()->GetFlaggedObjects(staff, STAFF);
        float sum = 0.0f;
        int32 count = 0;
        for (const GameObjectPtr& member : staff)
            if (member->GetVariable<int32>(PLAYERNUMBER) == player &&
                (member->GetVariable<String>(KIND) == "pilot" || member->GetVariable<String>(KIND) == "steward"))
            {
                // Runs before the quality is read, once for each matching member, so the flat side
                // carries the 400 pay updates of the report.
                StaffAIController::UpdateSalary(member);
                sum += member->GetVariable<float>(QUALITY);
                ++count;
            }
        // An airline without crew is rated at 0 instead of dividing by zero. Here every quality is
        // 0.5, so the average is exactly 0.5.
        const char16_t* crew = DialogEntryMissionDetails::Rate(count ? sum / float(count) : 0.0f,
                                                               limits.lowerlimitemployeequality,
                                                               limits.upperlimitemployeequality);
        // Keys run on across airlines: player 0 fills 1 to 3 and player 3 fills 10 to 12. A text
        // is the topic, the rating's suffix and the avatar's name, such as one ending in
        // "_morostin".
        lines[id++] = u"airportmanager_image" + WString(image) + u"_" + name;
        lines[id++] = u"airportmanager_maintenance" + WString(maintenance) + u"_" + name;
        lines[id++] = u"airportmanager_employee" + WString(crew) + u"_" + name;
        s_uCrewVisits += static_cast<uint32>(count);
    }
    return lines.size();
}

void BM_MissionDetails(benchmark::State& state)
{
    // Built before the loop, so creating the objects counts for neither side.
    ReportWorld& world = World();
    std::unordered_map<int32, WString> lines;
    s_uCrewVisits = 0;
    double path = 0.0;
    double flat = 0.0;
    for (auto _ : state)
    {
        bench::Clock::time_point start = bench::Clock::now();
        world.details->Execute();
        path += bench::Seconds(start);
        start = bench::Clock::now();
        benchmark::DoNotOptimize(FlatReport(world, lines));
        flat += bench::Seconds(start);
    }
    // Checked after many runs, so it also shows that a repeated Execute leaves 12 lines and does
    // not pile up another 12 each time.
    if (world.details->GetLineIds().size() != 12 || lines.size() != 12)
        return state.SkipWithError("the report did not give 12 lines");
    // Guards the comparison: a flat loop that missed crew would do less work and make the report
    // look slower than it is.
    if (s_uCrewVisits != kAirlines * kCrewEach * state.iterations())
        return state.SkipWithError("the flat loop did not visit every crew member");
    // Both totals are in seconds; the factor 1e6 turns them into the microseconds that the counter
    // names promise.
    bench::ReportAgainst(state, path, flat, 1e6, "path_us", "plain_us");
}

constexpr int32 kEvents = 500;

// 500 player events of the kind "technical" read from a folder of the bench's own, and the
// sabotage entry with a child behind it.
std::shared_ptr<DialogEntrySabotage> SabotageWorld()
{
    // Files, registry and dialog are set up once, on the first call, and stay in place for later
    // calls of the benchmark.
    static std::shared_ptr<DialogEntrySabotage> sabotage = [] {
        const std::filesystem::path root = std::filesystem::temp_directory_path() / "skyroute_dialogbench";
        // Clears what an earlier run left. Old event files would be loaded along with the new
        // ones, and copy_file throws when its target already exists.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "data/events");
        std::filesystem::copy_file(SKYROUTE_SOURCE_DIR "/data/init/datatypes.ini", root / "data/datatypes.ini");
        // Prices step by 37 modulo 1000: event 0 costs 0, event 1 costs 37, event 27 costs 999 and
        // event 28 costs 36. All 500 differ and are out of order, so the sort has work to do. Each
        // stream is a temporary that closes its file at the end of the statement, before the
        // events are loaded.
        for (int32 i = 0; i < kEvents; ++i)
            std::ofstream(root / ("data/events/act" + std::to_string(i) + ".ini"))
                << "eventtype = magnateevent\nplayertriggered = 1\nkind = technical\nprice = " << (i * 37) % 1000
                << "\n";
        bench::OpenDataRoot(root);
        // Starts from empty registries, as events already loaded could add to the 500 rows
        // expected.
        RandomEventController::ClearRegistries();
        RandomEventController::LoadEvents();
        auto entry = std::make_shared<DialogEntrySabotage>();
        entry->SetId(0);
        // The child with id 1 is the text entry made next. These two are the entries that must
        // remain in the dialog after each restart.
        entry->SetChildren({1});
        auto next = std::make_shared<DialogEntryText>();
        next->SetId(1);
        GuiMultipleChoiceDialog* dialog = GUIMULTIPLECHOICEDIALOG();
        dialog->SetEntries({entry, next});
        // Must match the kind written to the event files and the one FlatOffers filters by, or the
        // two sides would not handle the same 500 offers.
        dialog->m_sChosenValue = "technical";
        return entry;
    }();
    return sabotage;
}

struct FlatOffer
{
    WString name;
    int32 price;
};

// The same reads and sort, and a choice entry per offer into a hash map and out again.
std::size_t FlatOffers(std::unordered_map<uint32, std::shared_ptr<DialogEntry>>& table)
{
    STDvector<FlatOffer> offers;
    for (const GameObjectPtr& event : RandomEventController::GetPlayerEvents())
    {
        // An event without a kind gives a null pointer and is passed over; one without a price
        // counts as 0.
        const String* kind = FindVariable<String>(*event, KIND);
        if (kind && *kind == "technical")
            offers.push_back({event->GetName(), FindValueOr<int32>(*event, PRICE, 0)});
    }
    // Dearest first: the event costing 999 leads and the one costing 0 comes last. Equal prices
    // would keep the order of the event list.
    std::stable_sort(offers.begin(), offers.end(), [](const FlatOffer& a, const FlatOffer& b) { return a.price > b.price; });
    // Numbering starts after the ids 0 and 1 of the sabotage entry and its child, so 500 offers
    // take 2 to 501.
    uint32 id = 2;
    for (const FlatOffer& offer : offers)
    {
        auto choice = std::make_shared<DialogEntryChoice>();
        choice->SetButtonText(offer.name);
        choice->m_sParameterValue = ToNarrow(offer.name);
        table[id++] = std::move(choice);
    }
    // Read before the rows are erased; afterwards the table is empty again for the next iteration.
    const std::size_t made = table.size();
    for (uint32 i = 2; i < id; ++i)
        table.erase(i);
    return made;
}

void BM_SabotageOffers(benchmark::State& state)
{
    const std::shared_ptr<DialogEntrySabotage> sabotage = SabotageWorld();
    // Kept across iterations, so later rounds reuse the buckets grown in the first, as erasing
    // does not shrink them.
    std::unordered_map<uint32, std::shared_ptr<DialogEntry>> table;
    double path = 0.0;
    double flat = 0.0;
    std::size_t rows = 0;
    std::size_t made = 0;
    for (auto _ : state)
    {
        bench::Clock::time_point start = bench::Clock::now();
        sabotage->Execute();
        // Has to be read between Execute and Reset, while the offers are still the entry's
        // children.
        rows = sabotage->GetChildren().size();
        sabotage->Reset();
        path += bench::Seconds(start);
        start = bench::Clock::now();
        made = FlatOffers(table);
        flat += bench::Seconds(start);
    }
    // Rows and made come from the last iteration. The entry count of 2 shows that the restarts
    // took every offer out of the dialog again.
    if (rows != kEvents || made != kEvents || GUIMULTIPLECHOICEDIALOG()->GetEntryCount() != 2)
        return state.SkipWithError("the offers did not give 500 rows, or the restart left some");
    bench::ReportAgainst(state, path, flat, 1e6, "path_us", "plain_us");
}

// The quest info window on the game windows' fixture, two labels of 4,000 characters (shown
// in turn, so each call is a new label), and the bare text beside it.
class QuestInfoScreen : public frontendtest::FrontendFixture
{
public:
    static constexpr std::size_t kLength = 4000;

    // GoogleTest leaves this pure virtual; the empty body lets the fixture be created as a plain
    // object outside a test run.
    void TestBody() override {}
    bool Start()
    {
        // No test runner is at work here, so Start and Stop call the fixture's set-up and
        // tear-down themselves.
        SetUp();
        Table("objectiveinfo", "Type|Parent|Name|Texture|PixelPosX|PixelPosY|PixelSizeX|PixelSizeY\n"
                               "Picture||objectiveinfoback||470|77|410|230\n"
                               "ScrollableContainer||text||490|115|370|146\n"
                               "Button||close||845|85|25|25\n"
                               "Button||speaker||490|269|36|35\n"
                               "Button||continue||737|269|123|35\n"
                               "Button||skip||594|269|123|35\n");
        // The language file is UTF-16 little endian: the byte order mark FF FE, then each ASCII
        // character followed by a zero byte. The braced pairs append that zero as a character; a
        // string literal would end at it.
        std::string rows{'\xFF', '\xFE'};
        for (char c : std::string("folder\tlabel\ttextual\ttextualplural\thint\taudio\n"))
            rows += {c, '\0'};
        for (const char* label : {"one", "two"})
        {
            std::string line = std::string("quest\t") + label + "\t";
            // Eight letters and a space, over and over, give the wrapping places to break. The
            // 4,000 characters are 444 such groups and 4 letters more, so the text does not end in
            // a space. It depends on i alone, so both labels carry the same text.
            for (std::size_t i = 0; i < kLength; ++i)
                line += (i % 9 == 8) ? ' ' : char('a' + i % 26);
            // The three tabs leave the last three of the six columns empty.
            for (char c : line + "\t\t\t\n")
                rows += {c, '\0'};
        }
        WriteRaw("text/en.txt", rows);
        if (!LANGUAGE()->LoadLanguage(u"en", {frontendtest::Sys(m_folder + "/text")}, false))
            return false;
        info = GUIQUESTINFO();
        info->LoadGuiLayer(false);
        if (!info->m_bInitialised)
            return false;
        gui::ScrollableContainer* area = info->GetTextArea();
        box = new gui::ScrollableContainer(manager, gui::ScrollableContainer::TYPE);
        // The same rectangle as the window's text area, so that the bare text is laid out in a box
        // of equal size.
        box->CopyRect(area, true);
        plain = new gui::Text(box);
        plain->SetRelRect(0.0f, 0.0f, 0.99f, 0.99f, true);
        // GetEntry is given just the label, so the folder holding both labels is chosen first.
        LANGUAGE()->SetFolder(u"quest");
        texts[0] = LANGUAGE()->GetEntry(u"one").textual;
        texts[1] = LANGUAGE()->GetEntry(u"two").textual;
        // A text of any other length means it was not read back whole, and the benchmark would
        // measure the wrong amount of wrapping.
        return texts[0].size() == kLength;
    }
    void Stop() { TearDown(); }

    GuiQuestInfo* info = nullptr;
    gui::ScrollableContainer* box = nullptr;
    gui::Text* plain = nullptr;
    WString texts[2];
};

void BM_QuestInfo(benchmark::State& state)
{
    // Unlike the other two benchmarks, this one builds its window anew on each call and takes it
    // down at the end.
    QuestInfoScreen screen;
    if (!screen.Start())
        return state.SkipWithError("the quest info window was not built");
    const WString labels[2] = {u"one", u"two"};
    double path = 0.0;
    double plain = 0.0;
    bool pathFirst = true;
    std::size_t round = 0;
    for (auto _ : state)
    {
        // Both sides use the same index within an iteration: 0, 1, 0, 1 and so on.
        const std::size_t which = round++ % 2;
        bench::TimeRound(
            pathFirst, path, plain, [&] { screen.info->ShowQuestInfo(labels[which]); },
            [&] {
                // The text was fetched in Start, so the cost of finding it by label falls on the
                // window's side alone.
                screen.plain->SetText(screen.texts[which], true);
                screen.box->OnContentChanged();
                screen.box->ResetScroll();
            });
    }
    // Compared before Stop, while the window and its text are still there; the error is raised
    // after it, so that the tear-down happens either way.
    const bool same = screen.info->GetShownText() == screen.plain->GetText();
    screen.Stop();
    if (!same)
        return state.SkipWithError("the window and the bare text differ");
    bench::ReportAgainst(state, path, plain, 1e6, "path_us", "plain_us");
}
} // namespace

// The first two benchmarks each put their entries into the one shared dialog on their first call
// only, so all calls of one must be over before the other begins.
BENCHMARK(BM_MissionDetails);
BENCHMARK(BM_SabotageOffers);
BENCHMARK(BM_QuestInfo);
BENCHMARK_MAIN();
