// The status pages on the sample layouts. BM_QuestListRefresh: the quest list rebuilding 20
// rows (one quest of 20 objectives) against loading "objectivelistentry" 20 times through the
// layout loader alone, what each row costs at least ("refresh_us", "load_us" and
// "refresh_vs_load"). BM_AnimalPagesUpdate: the care page's and the feats page's timed update
// of an animal with all 18 feats ("update_us") against reading the same 22 variables
// ("read_us"). The two sides take turns at going first.
//
// On a shared machine run with --benchmark_repetitions=5 and compare the "min" rows.
#include <benchmark/benchmark.h>

#include "BenchClock.h"

#include "base/QuestSystem/Objective.h"
#include "base/QuestSystem/Quest.h"
#include "base/QuestSystem/QuestSystem.h"
#include "base/ai/NeedCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gui/ContainerLoad.h"
#include "game/hud/GuiAnimalStatusCare.h"
#include "game/hud/GuiAnimalStatusFeat.h"
#include "game/hud/GuiAvatarStatusQuestlist.h"
#include "game/objects/FindVariable.h"
#include "game/users/UserManager.h"
#include "tests/game/hud/HudFixture.h"

namespace
{
// Used on both sides: Start gives the quest this many objectives and expects as many rows, and the
// load side builds this many containers per round, so the two totals cover the same number of
// rows.
constexpr int kRows = 20;

// An objective with fixed texts whose Check answers false, so it does not report itself as done
// while the list is being timed.
class BenchObjective : public Objective
{
public:
    // The number only shows in the progress text: the first objective, made with 1, reads "0/1",
    // and the last, made with 20, reads "0/20".
    explicit BenchObjective(int i) : Objective(9000), m_progress(u"0/" + ToWString(i))
    {
        m_sText = u"Deliver a load";
    }
    bool Check(const Objective&) override { return false; }
    WString GetText() const override { return m_sText; }
    WString GetProgressText() const override { return m_progress; }
    WString m_progress;
};

// The id returned here has to match the one Start gives the sheep, since this is how the host
// names the selected animal.
class AnimalHost : public hudtest::RecordingHudHost
{
public:
    uint32 GetSelectedAnimalId() override { return 4; }
};

// The game windows' test fixture with the sample menu folders, a user's avatar and its quest.
class StatusGround : public hudtest::HudFixture
{
public:
    // Needed only so that the fixture can be created as a plain object; no test runner drives it,
    // so Start and Stop call SetUp and TearDown themselves.
    void TestBody() override {}
    // Builds the whole scene and returns false if the quest, the rows or the pages are not as
    // expected. Stop is due after a false result too, because SetUp has run and the host has been
    // swapped by then.
    bool Start()
    {
        SetUp();
        // The fixture's own host makes way for the one that reports a selected animal; Stop undoes
        // this swap.
        HudHost::Remove(&hud);
        HudHost::Install(&animals);
        application.menu = FileIndex(u"");
        application.menu.SetFolders({frontendtest::Sys(SKYROUTE_SOURCE_DIR "/data/init/menu")});
        application.menu.Build();
        application.cast = {frontendtest::Sys(SKYROUTE_BINARY_DIR "/data/cast")};
        // Comes before the sheep is made, whose variable names are taken from these codes.
        NeedCodes::_Initialize();
        NeedCodes::InitializeTables();
        GameObjectPtr avatar(new GameObject(u"walker", u"user", false));
        avatar->SetId(1);
        avatar->AddVariable<bool>("avatar", true);
        avatar->AddVariable<int32>("playernumber", 0);
        GameObjectManager::GetInstance()->AddObject(avatar);
        USERMANAGER();
        QUESTSYSTEM()->Initialize(frontendtest::Sys(m_folder + "/init"));
        // The quest file declares no objectives; they are appended by hand below, so the row count
        // depends on kRows alone. It has to be written before CreateQuest asks for "bench".
        WriteRaw("init/quest/bench.qst",
                 "<quest>\n<objectivelist>\n<count.ul>0</count.ul>\n</objectivelist>\n</quest>\n");
        const uint32 id = QUESTSYSTEM()->CreateQuest(WString(), u"bench", u"anne", false);
        const QuestPtr quest = QUESTSYSTEM()->GetQuest(id);
        if (!quest)
            return false;
        quest->m_iType = Quest::kPrimary;
        for (int i = 0; i < kRows; ++i)
            quest->m_Objectives.push_back(std::make_unique<BenchObjective>(i + 1));
        // Ties the quest to the avatar by its id.
        avatar->AddVariable<STDvector<uint32>>("questidlist", STDvector<uint32>{id});

        sheep = GameObjectPtr(new GameObject(u"sheep", u"animal", false));
        sheep->SetId(4);
        for (const char* name : {"satwater", "satforage", "satsympathy", "satcleanfur"})
            sheep->AddVariable<float>(name, 0.5f);
        for (const int32 need : GuiAnimalStatusFeat::kFeatNeeds)
            sheep->AddVariable<float>(NeedCodes::SatisfactionKeyName(static_cast<NeedCode>(need)).c_str(),
                                      0.4f);
        GameObjectManager::GetInstance()->AddObject(sheep);

        list = GUIAVATARSTATUSQUESTLIST();
        list->LoadGuiLayer(false);
        care = GUIANIMALSTATUSCARE();
        care->LoadGuiLayer(false);
        feats = GUIANIMALSTATUSFEAT();
        feats->LoadGuiLayer(false);
        feats->Open();
        care->Open();
        // Makes the first set of rows outside the timing, so each timed refresh replaces a full
        // list instead of filling an empty one.
        list->RefreshQuestList();
        return list->m_bInitialised && list->GetEntries().size() == kRows && care->m_bInitialised &&
               feats->GetEntries().size() == 18;
    }
    void Pump() { Tick(); }
    void Stop()
    {
        // Takes the hosts out in the reverse order of Start. The animals host is a member of this
        // object, so it must not stay installed once the object is gone.
        HudHost::Remove(&animals);
        HudHost::Install(&hud);
        TearDown();
    }
    // The variables the two pages read, by their keys.
    float Read() const
    {
        // The sum gives the reads a result that the caller can keep; a variable that is not found
        // adds nothing.
        float sum = 0.0f;
        for (const int32 need : {16, 17, 400, 201})
            if (const float* value = FindVariable<float>(
                    *sheep, NeedCodes::GetKey(NeedCodes::kKeySatisfaction, static_cast<NeedCode>(need))))
                sum += *value;
        for (const int32 need : GuiAnimalStatusFeat::kFeatNeeds)
            if (const float* value = FindVariable<float>(
                    *sheep, NeedCodes::GetKey(NeedCodes::kKeySatisfaction, static_cast<NeedCode>(need))))
                sum += *value;
        return sum;
    }

    AnimalHost animals;
    GameObjectPtr sheep;
    GuiAvatarStatusQuestlist* list = nullptr;
    GuiAnimalStatusCare* care = nullptr;
    GuiAnimalStatusFeat* feats = nullptr;
};

void BM_QuestListRefresh(benchmark::State& state)
{
    // The library may call this function several times while it settles on an iteration count;
    // each call builds and tears down its own scene, outside the timed loop.
    StatusGround ground;
    if (!ground.Start())
    {
        state.SkipWithError("the quest list or its rows were not made");
        ground.Stop();
        return;
    }
    double refresh = 0.0;
    double load = 0.0;
    bool refreshFirst = true;
    for (auto _ : state)
    {
        bench::TimeRound(
            refreshFirst, refresh, load,
            [&]
            {
                // The pump is timed along with the refresh, so removing the old rows counts, just
                // as the other side pays for its deletes.
                ground.list->RefreshQuestList();
                // The rows of the last rebuild go once the GUI has delivered its events.
                ground.Pump();
            },
            [&]
            {
                for (int i = 0; i < kRows; ++i)
                {
                    // Each container is new and is deleted in the same pass, so nothing piles up
                    // over the rounds.
                    auto* row = new gui::Container(nullptr, gui::Container::TYPE);
                    gui::LoadContainer(row, u"objectivelistentry", false);
                    delete row;
                }
            });
    }
    const double runs = static_cast<double>(state.iterations());
    // The totals are in seconds: 0.05 s over 100 runs gives 500 us.
    state.counters["refresh_us"] = refresh / runs * 1e6;
    state.counters["load_us"] = load / runs * 1e6;
    state.counters["refresh_vs_load"] = load > 0.0 ? refresh / load : 0.0;
    ground.Stop();
}
BENCHMARK(BM_QuestListRefresh)->Unit(benchmark::kMicrosecond);

void BM_AnimalPagesUpdate(benchmark::State& state)
{
    StatusGround ground;
    if (!ground.Start())
    {
        state.SkipWithError("the animal pages were not made");
        ground.Stop();
        return;
    }
    double update = 0.0;
    double read = 0.0;
    float sink = 0.0f;
    bool updateFirst = true;
    // Made once before the loop, so building the event is not part of the update time.
    const EventData event(evtTimer);
    for (auto _ : state)
    {
        bench::TimeRound(
            updateFirst, update, read,
            [&]
            {
                // No value of the sheep changes between rounds, so this is the cost of an update
                // with nothing new to show.
                ground.care->UpdateValues(event);
                ground.feats->UpdateValues(event);
            },
            [&] { sink += ground.Read(); });
    }
    // Keeps the compiler from dropping the reads, whose sum is not used otherwise.
    benchmark::DoNotOptimize(sink);
    const double runs = static_cast<double>(state.iterations());
    state.counters["update_us"] = update / runs * 1e6;
    state.counters["read_us"] = read / runs * 1e6;
    state.counters["update_vs_read"] = read > 0.0 ? update / read : 0.0;
    ground.Stop();
}
BENCHMARK(BM_AnimalPagesUpdate)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
