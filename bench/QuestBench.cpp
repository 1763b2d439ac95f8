// The quest engine's two hot paths, each against a plain reference chosen before measuring:
//
//   events: 500 running quests with two objectives each. One objective event through
//           QuestSystem::SendObjectiveEvent plus one QuestSystem::Update, against calling
//           the same 1,000 checks and every quest's IsFulfilled in a flat loop (at most 1.5).
//   create: QuestSystem::CreateQuest of a quest file with 30 commands (and removing the
//           quest again), against XMLFile opening the same file and reading the same tags
//           (at most 2).
//
// Each row reports both sides and their "ratio". On a shared machine run with
// --benchmark_repetitions=5 pinned to two cores and compare the "min" rows.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "base/QuestSystem/Command.h"
#include "base/QuestSystem/Objective.h"
#include "base/QuestSystem/QuestFactory.h"
#include "base/QuestSystem/QuestSystem.h"
#include "base/QuestSystem/QuestSystemHost.h"
#include "base/utils/EventData.h"
#include "base/utils/StringConversion.h"
#include "base/utils/XMLFile.h"
#include "bench/BenchClock.h"
#include "bench/BenchReport.h"
#include "platform/win32/Win32.h"

namespace
{
constexpr int32 kBenchObjective = 443; // "test"
constexpr int32 kBenchCommand = 102;   // "systemgivequest"
constexpr int kQuests = 500;
constexpr int kCommands = 30;

// Waits for an event whose flag matches its target; the bench never sends a matching one, so
// every quest keeps running.
class BenchObjective : public Objective
{
public:
    BenchObjective() : Objective(kBenchObjective) {}
    bool Check(const Objective& event) override
    {
        m_bFullfilled = event.GetFulfilled() == m_bTarget;
        return m_bFullfilled;
    }
    bool LoadParameters(XMLFile& reader) override { return reader.Read("target", &m_bTarget, true); }

    bool m_bTarget = true;
};

class BenchCommand : public Command
{
public:
    BenchCommand() : Command(kBenchCommand) {}
    bool Execute() override { return true; }
    bool LoadParameters(XMLFile& reader) override { return reader.Read("mark", &m_sMark, true); }

    String m_sMark;
};

// Every fulfilled quest stays, so the rounds see the same table.
class KeepingHost : public QuestSystemHost
{
};

struct QuestBenchFolder
{
    std::filesystem::path root;
    KeepingHost host;

    QuestBenchFolder()
    {
        root = std::filesystem::temp_directory_path() / ("skyroute_questbench_" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "quest");
        QuestFactory::RegisterObjective(kBenchObjective, &QuestFactory::MakeObjective<BenchObjective>);
        QuestFactory::RegisterCommand(kBenchCommand, &QuestFactory::MakeCommand<BenchCommand>);
        QuestSystemHost::Install(&host);
        Write("waiting", Text(2, 0));
        Write("commands", Text(0, kCommands));
        QUESTSYSTEM()->Initialize(ToWString16(win32::FromFileSystemPath(root.string())));
    }
    ~QuestBenchFolder()
    {
        QUESTSYSTEM()->Shutdown();
        QuestSystemHost::Remove(&host);
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    static std::string Text(int objectives, int commands)
    {
        std::string text = "<quest>\n<type.st>secondary</type.st>\n<questlevel.l>2</questlevel.l>\n"
                           "<objectivelist>\n<count.ul>" + std::to_string(objectives) + "</count.ul>\n";
        for (int i = 0; i < objectives; ++i)
            text += "<obj" + std::to_string(i) + ">\n<type.st>test</type.st>\n<target.b>1</target.b>\n</obj" +
                    std::to_string(i) + ">\n";
        text += "</objectivelist>\n<precommandlist>\n<count.ul>" + std::to_string(commands) + "</count.ul>\n";
        for (int i = 0; i < commands; ++i)
            text += "<pre" + std::to_string(i) + ">\n<type.st>systemgivequest</type.st>\n<mark.st>m" +
                    std::to_string(i) + "</mark.st>\n</pre" + std::to_string(i) + ">\n";
        return text + "</precommandlist>\n</quest>\n";
    }
    void Write(const std::string& name, const std::string& text) const
    {
        std::FILE* file = std::fopen((root / "quest" / (name + ".qst")).string().c_str(), "wb");
        if (file)
        {
            std::fwrite(text.data(), 1, text.size(), file);
            std::fclose(file);
        }
    }
    WString Path(const std::string& name) const
    {
        return ToWString16(win32::FromFileSystemPath((root / "quest" / (name + ".qst")).string()));
    }
};

void BM_QuestEventsAndUpdate(benchmark::State& state)
{
    QuestBenchFolder folder;
    QuestSystem* quests = QUESTSYSTEM();
    for (int i = 0; i < kQuests; ++i)
        quests->CreateQuest(WString(), u"waiting", ToWide("user" + std::to_string(i)), false);
    STDvector<Objective*> objectives;
    STDvector<Quest*> running;
    for (const auto& [id, quest] : quests->GetQuests())
    {
        running.push_back(quest.get());
        for (const std::unique_ptr<Objective>& objective : quest->m_Objectives)
            objectives.push_back(objective.get());
    }
    if (objectives.size() != 2 * kQuests)
    {
        state.SkipWithError("the quests did not load");
        return;
    }
    BenchObjective event;
    const EventData timer{evtTimer};
    double path = 0.0, plain = 0.0;
    for (auto _ : state)
    {
        auto start = bench::Clock::now();
        quests->SendObjectiveEvent(event);
        quests->Update(timer);
        const double engine = bench::Seconds(start);
        start = bench::Clock::now();
        bool any = false;
        for (Objective* objective : objectives)
            objective->Check(event);
        for (Quest* quest : running)
            any = quest->IsFulfilled() || any;
        benchmark::DoNotOptimize(any);
        plain += bench::Seconds(start);
        path += engine;
        state.SetIterationTime(engine);
    }
    bench::ReportAgainst(state, path, plain, 1e6, "path_us", "plain_us");
}
BENCHMARK(BM_QuestEventsAndUpdate)->UseManualTime();

// The reference: the same tags read with XMLFile from the same file.
bool ReadQuestTags(const WString& path)
{
    XMLFile file;
    if (!file.Open(path, XMLFile::MODE_READ) || !file.EnterTag("quest"))
        return false;
    String type;
    int32 level = 0;
    uint32 count = 0;
    file.Read("type", &type, true);
    file.Read("questlevel", &level, true);
    bool read = file.EnterTag("objectivelist") && file.Read("count", &count);
    file.LeaveTag();
    read = read && file.EnterTag("precommandlist") && file.Read("count", &count);
    for (uint32 i = 0; read && i < count; ++i)
    {
        const std::string tag = "pre" + std::to_string(i);
        String mark;
        read = file.EnterTag(tag.c_str()) && file.Read("type", &type) && file.Read("mark", &mark, true);
        file.LeaveTag();
    }
    file.LeaveTag();
    file.Close();
    return read;
}

void BM_QuestCreate(benchmark::State& state)
{
    QuestBenchFolder folder;
    QuestSystem* quests = QUESTSYSTEM();
    const WString path = folder.Path("commands");
    if (!ReadQuestTags(path) || quests->CreateQuest(WString(), u"commands", u"user", false) == 0)
    {
        state.SkipWithError("the quest did not load");
        return;
    }
    quests->RemoveQuest(1);
    double engine = 0.0, plain = 0.0;
    for (auto _ : state)
    {
        auto start = bench::Clock::now();
        const uint32 id = quests->CreateQuest(WString(), u"commands", u"user", false);
        quests->RemoveQuest(id);
        const double round = bench::Seconds(start);
        start = bench::Clock::now();
        benchmark::DoNotOptimize(ReadQuestTags(path));
        plain += bench::Seconds(start);
        engine += round;
        state.SetIterationTime(round);
    }
    bench::ReportAgainst(state, engine, plain, 1e6, "path_us", "plain_us");
}
BENCHMARK(BM_QuestCreate)->UseManualTime();
} // namespace

BENCHMARK_MAIN();
