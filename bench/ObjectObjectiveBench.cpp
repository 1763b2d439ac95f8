// What the game-object objectives cost against plain loops doing the same work.
//
// BM_PressButtonEvent: one QuestSystem::SendObjectiveEvent of a GuiPressButton click to 1,000
// running quests each waiting for a button (the name matches, the folder does not), against
// a flat loop of the same two string compares. Aim: ratio <= 2.
//
// BM_NearObjectTimer: one timer event through the event system to 1,000 ActorNearObject
// handlers, each watching its own marked object far from the avatar, against a flat loop of
// the same marker lookups and distances. Aim: ratio <= 2.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <utility>

#include "base/QuestSystem/QuestCodes.h"
#include "base/QuestSystem/QuestFactory.h"
#include "base/QuestSystem/QuestSystem.h"
#include "base/QuestSystem/QuestSystemHost.h"
#include "base/application/input/EventSystem.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/EventData.h"
#include "base/utils/StringConversion.h"
#include "base/utils/XMLFile.h"
#include "bench/BenchClock.h"
#include "bench/BenchReport.h"
#include "engine/main/NiPoint3.h"
#include "game/objectives/ActorNearObject.h"
#include "game/objectives/GuiPressButton.h"
#include "game/objectives/ObjectivesHost.h"
#include "game/objects/AppGameObject.h"
#include "platform/win32/Win32.h"

namespace
{
// Sets the number of quests in the first benchmark and of marked objects with their objectives in
// the second.
constexpr int kListeners = 1000;

// Every quest stays running, so the rounds see the same handlers.
class KeepingHost : public QuestSystemHost
{
};

void BM_PressButtonEvent(benchmark::State& state)
{
    // The process id in the name keeps two runs at the same time out of each other's folder.
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("skyroute_objectobjectivebench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "quest");
    if (std::FILE* file = std::fopen((root / "quest" / "button.qst").string().c_str(), "wb"))
    {
        // One objective whose button name equals that of the click below and whose folder differs,
        // loadsavemenu against savemenu. The name compare passes, so the folder compare is
        // reached, and no quest is fulfilled by the click.
        const std::string text = "<quest>\n<objectivelist>\n<count.ul>1</count.ul>\n<obj0>\n"
                                 "<type.st>guipressbutton</type.st>\n<buttonname.st>cancelbutton</buttonname.st>\n"
                                 "<buttonfolder.st>loadsavemenu</buttonfolder.st>\n</obj0>\n</objectivelist>\n</quest>\n";
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
    }
    KeepingHost host;
    QuestSystemHost::Install(&host);
    // The creator is registered before any quest is created, since the quests' objectives are made
    // from the type named in the file.
    QuestFactory::RegisterObjective(kObjGuiPressButton, &QuestFactory::MakeObjective<GuiPressButton>);
    QuestSystem* quests = QUESTSYSTEM();
    quests->Initialize(ToWString16(win32::FromFileSystemPath(root.string())));
    // One quest file serves all the quests; only the user name differs, from user0 to user999.
    for (int i = 0; i < kListeners; ++i)
        quests->CreateQuest(WString(), u"button", ToWide("user" + std::to_string(i)), false);
    // The flat loop's strings are copied out of the live objectives, so both sides compare the
    // same values.
    STDvector<std::pair<String, String>> buttons;
    for (const auto& [id, quest] : quests->GetQuests())
        for (const std::unique_ptr<Objective>& objective : quest->m_Objectives)
            if (const auto* button = dynamic_cast<const GuiPressButton*>(objective.get()))
                buttons.emplace_back(button->m_sButtonName, button->m_sButtonFolder);
    // Fewer or more buttons than quests would make the two sides do different work. After this
    // call the library runs no rounds, but the code behind the loop still executes, so the cleanup
    // is not lost.
    if (buttons.size() != kListeners)
        state.SkipWithError("the quests did not load");
    const GuiPressButton click("cancelbutton", "savemenu");
    double path = 0.0, plain = 0.0;
    for (auto _ : state)
    {
        // Each side adds up its own clock readings within the same round. The library's own time
        // covers both sides together, so only the reported counters tell them apart.
        auto start = bench::Clock::now();
        quests->SendObjectiveEvent(click);
        path += bench::Seconds(start);
        start = bench::Clock::now();
        int matched = 0;
        for (const auto& [name, folder] : buttons)
            matched += name == click.m_sButtonName && folder == click.m_sButtonFolder;
        // Without this the compiler could drop the loop, as nothing else uses the count. It ends
        // at 0 here, because no folder matches.
        benchmark::DoNotOptimize(matched);
        plain += bench::Seconds(start);
    }
    bench::ReportAgainst(state, path, plain, 1e6, "path_us", "plain_us");
    // The quests go first, while their host and creators are still there. The host is a local
    // object and has to be removed before this function returns.
    quests->Shutdown();
    QuestFactory::ClearCreators();
    QuestSystemHost::Remove(&host);
    // With an error code the removal reports a failure instead of throwing, so a folder that stays
    // behind does not end the run.
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}
BENCHMARK(BM_PressButtonEvent);

// The avatar the proximity objectives measure from.
class AvatarHost : public ObjectivesHost
{
public:
    // Stays 0 until the benchmark has placed the pilot and stored its id here.
    uint32 avatar = 0;
    uint32 GetCurrentUserAvatarId() override { return avatar; }
};

// Makes an active object at the given position and registers it under a fresh id. The id is set
// before AddObject, because the manager finds objects by id. Callers may still add variables
// through the returned pointer.
GameObjectPtr Place(const char16_t* name, const char16_t* folder, const NiPoint3& at)
{
    GameObjectPtr object(new GameObject(name, folder, false));
    object->SetId(GameObjectManager::GetInstance()->NextId());
    object->AddVariable<NiPoint3>("translation", at);
    object->AddVariable<bool>("active", true);
    GameObjectManager::GetInstance()->AddObject(object);
    return object;
}

// What one handler does: the marked objects of the folder, each active one's distance to the
// avatar against the threshold.
int PlainNear(const WString& marker, uint32 avatarId, float distance)
{
    GameObjectManager* manager = GameObjectManager::GetInstance();
    STDvector<uint32> ids;
    manager->FindObjectsByMarker(u"scenery", marker, ids);
    int near = 0;
    for (const uint32 id : ids)
    {
        GameObjectPtr object;
        // An id without an object, or an inactive object, is passed over and not counted.
        if (!manager->GetObject(id, &object) || !object->GetBoolVariable(ACTIVE))
            continue;
        // The avatar is looked up again for each object, as part of the work being measured. If it
        // is gone, the count so far is returned.
        GameObjectPtr avatar;
        if (!manager->GetObject(avatarId, &avatar))
            return near;
        // The comparison is strict: at a threshold of 50 an object exactly 50 away does not count.
        near += AppGameObject::GetDistance2D(object, avatar) < distance;
    }
    return near;
}

void BM_NearObjectTimer(benchmark::State& state)
{
    AvatarHost host;
    ObjectivesHost::Install(&host);
    // The signs stand at x 0 to 999 and y 0, so the nearest is about 7,071 away from the pilot.
    // With a threshold of 50 none is ever near, and each round does the same work.
    host.avatar = Place(u"pilot", u"people", NiPoint3(-5000.0f, -5000.0f, 0.0f))->GetId();
    STDvector<WString> markers;
    STDvector<std::unique_ptr<ActorNearObject>> objectives;
    XMLFile unused;
    for (int i = 0; i < kListeners; ++i)
    {
        markers.push_back(ToWide("sign" + std::to_string(i)));
        // All signs share one name and folder; the objectmarker text, sign0 to sign999, is what
        // sets them apart. Each objective therefore finds one object.
        Place(u"marker", u"scenery", NiPoint3(float(i), 0.0f, 0.0f))
            ->AddVariable<WString>("objectmarker", markers.back());
        // The fields are filled by hand before OnCreated, which is handed a file that was never
        // opened. Each objective lives on the heap, so its address stays the same when the vector
        // grows.
        auto objective = std::make_unique<ActorNearObject>();
        objective->m_sObjectMarker = markers.back();
        objective->m_sObjectFolder = u"scenery";
        objective->m_fDistance = 50.0f;
        objective->OnCreated(unused);
        objectives.push_back(std::move(objective));
    }
    EventSystem* events = EVENTSYSTEM();
    EventData tick;
    tick.type = evtTimer;
    double path = 0.0, plain = 0.0;
    for (auto _ : state)
    {
        auto start = bench::Clock::now();
        // Posting and updating are timed together, so the stretch covers the event's whole way to
        // the handlers.
        events->PostEvent(tick);
        events->Update(0.0f);
        path += bench::Seconds(start);
        start = bench::Clock::now();
        int near = 0;
        for (const WString& marker : markers)
            near += PlainNear(marker, host.avatar, 50.0f);
        benchmark::DoNotOptimize(near);
        plain += bench::Seconds(start);
    }
    bench::ReportAgainst(state, path, plain, 1e6, "path_us", "plain_us");
    // The objectives are destroyed while the objects and the host still exist. Then the shared
    // manager is emptied, and the host is removed last, before it goes out of scope.
    objectives.clear();
    GameObjectManager::GetInstance()->RemoveAllObjects(false);
    ObjectivesHost::Remove(&host);
}
BENCHMARK(BM_NearObjectTimer);
} // namespace

BENCHMARK_MAIN();
