// The name and code tables, and the factory turning a tag into an object through the
// creator registered for its code.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "QuestTagFile.h"
#include "base/QuestSystem/QuestCodes.h"
#include "base/QuestSystem/QuestFactory.h"
#include "support/DamageSweep.h"

using questtest::LogRecords;
using questtest::TagReader;

namespace
{
struct CodeRow
{
    int32 code;
    std::string name;
};

#define SKYROUTE_X(code, name, id) {code, name},
const std::vector<CodeRow> kObjectiveRows = {SKYROUTE_OBJECTIVE_CODES(SKYROUTE_X)};
const std::vector<CodeRow> kCommandRows = {SKYROUTE_COMMAND_CODES(SKYROUTE_X)};
const std::vector<CodeRow> kQuestTypeRows = {SKYROUTE_QUEST_TYPES(SKYROUTE_X)};
#undef SKYROUTE_X

// Counts what the factory does with it; fails its load when the tag says so.
class CountedObjective : public Objective
{
public:
    CountedObjective() : Objective(kObjTest) { ++s_iMade; }
    ~CountedObjective() override { ++s_iDeleted; }
    bool Check(const Objective& /*event*/) override { return false; }
    bool LoadParameters(XMLFile& reader) override
    {
        bool fail = false;
        return !reader.Read("fail", &fail, true) || !fail;
    }
    void OnCreated(XMLFile& /*reader*/) override { ++s_iCreated; }

    static inline int s_iMade = 0;
    static inline int s_iDeleted = 0;
    static inline int s_iCreated = 0;
};

class OtherObjective : public CountedObjective
{
};

class CountedCommand : public Command
{
public:
    CountedCommand() : Command(kCmdSystemGiveQuest) {}
    bool Execute() override { return true; }
};

// Waits for a number; without one its load fails.
class NumberedObjective : public Objective
{
public:
    NumberedObjective() : Objective(kObjCountdown) {}
    bool Check(const Objective& /*event*/) override { return false; }
    bool LoadParameters(XMLFile& reader) override { return reader.Read("number", &m_iNumber); }
    bool SaveParameters(XMLFile& writer) const override
    {
        return XML::Write<int32>("number", writer, m_iNumber);
    }

    int32 m_iNumber = 0;
};

class FactoryTest : public testing::Test
{
protected:
    void SetUp() override
    {
        QuestFactory::ClearCreators();
        CountedObjective::s_iMade = CountedObjective::s_iDeleted = CountedObjective::s_iCreated = 0;
    }
    void TearDown() override { QuestFactory::ClearCreators(); }
};
} // namespace

TEST(QuestCodes, EveryRowLooksUpBothWays)
{
    struct Table
    {
        const char* what;
        const std::vector<CodeRow>& rows;
        String (*nameOf)(int32);
        int32 (*codeOf)(const String&);
    };
    const Table tables[] = {
        {"objective", kObjectiveRows, &GetObjectiveName, &GetObjectiveCode},
        {"command", kCommandRows, &GetCommandName, &GetCommandCode},
        {"quest type", kQuestTypeRows, &GetQuestTypeName, &GetQuestTypeCode},
    };
    for (const Table& table : tables)
    {
        std::set<std::string> names;
        for (const CodeRow& row : table.rows)
        {
            EXPECT_TRUE(names.insert(row.name).second) << table.what << " name twice: " << row.name;
            EXPECT_EQ(table.nameOf(row.code), String(row.name.c_str())) << table.what;
            EXPECT_EQ(table.codeOf(String(row.name.c_str())), row.code) << table.what;
        }
        EXPECT_EQ(table.nameOf(0), "none") << table.what;
        EXPECT_EQ(table.codeOf(""), 0) << table.what;
    }
}

TEST(QuestCodes, UnknownCodesAndNamesAndCapitals)
{
    EXPECT_EQ(GetObjectiveName(411), "none");
    EXPECT_EQ(GetObjectiveCode("DayChange"), 0) << "names are compared exactly";
    EXPECT_EQ(GetObjectiveCode("daychange"), 424);
    EXPECT_EQ(GetObjectiveCode("parksalevaluereached"), kObjParkValueReached);
    EXPECT_EQ(GetCommandName(112), "playmusic");
    EXPECT_EQ(GetCommandCode("setanimationavatar"), 605);
    EXPECT_EQ(GetCommandName(606), "none");
    EXPECT_EQ(GetQuestTypeCode("optional"), 15);
    EXPECT_EQ(GetQuestTypeCode("Mission"), 0);
    EXPECT_EQ(GetQuestTypeName(2), "none");
}

TEST_F(FactoryTest, RegisteringReplacesAndRefusesNull)
{
    EXPECT_FALSE(QuestFactory::RegisterObjective(kObjTest, nullptr));
    EXPECT_FALSE(QuestFactory::RegisterCommand(kCmdSystemGiveQuest, nullptr));
    EXPECT_EQ(QuestFactory::FindObjectiveCreator(kObjTest), nullptr);

    EXPECT_TRUE(QuestFactory::RegisterObjective(kObjTest, &QuestFactory::MakeObjective<CountedObjective>));
    EXPECT_TRUE(QuestFactory::RegisterObjective(kObjTest, &QuestFactory::MakeObjective<OtherObjective>));
    EXPECT_FALSE(QuestFactory::RegisterObjective(kObjTest, nullptr)) << "a null creator changes nothing";
    EXPECT_EQ(QuestFactory::FindObjectiveCreator(kObjTest), &QuestFactory::MakeObjective<OtherObjective>);

    TagReader reader("<type.st>test</type.st>\n");
    ASSERT_TRUE(reader.IsOpen());
    Objective* objective = QuestFactory::CreateObjective(&reader.File());
    EXPECT_NE(dynamic_cast<OtherObjective*>(objective), nullptr) << "the later creator makes it";
    delete objective;

    EXPECT_TRUE(
        QuestFactory::RegisterCommand(kCmdSystemDeleteQuest, &QuestFactory::MakeCommand<CountedCommand>));
    EXPECT_TRUE(
        QuestFactory::RegisterCommand(kCmdSystemGiveQuest, &QuestFactory::MakeCommand<CountedCommand>));
    EXPECT_EQ(QuestFactory::RegisteredObjectiveCodes(), STDvector<int32>{kObjTest});
    EXPECT_EQ(QuestFactory::RegisteredCommandCodes(), (STDvector<int32>{101, 102})) << "ascending";
}

TEST_F(FactoryTest, TheCreatorLoadsThenAnnouncesOrDeletes)
{
    QuestFactory::RegisterObjective(kObjTest, &QuestFactory::MakeObjective<CountedObjective>);
    {
        TagReader reader("<type.st>test</type.st>\n<fullfilled.b>1</fullfilled.b>\n");
        Objective* objective = QuestFactory::CreateObjective(&reader.File());
        ASSERT_NE(objective, nullptr);
        EXPECT_TRUE(objective->m_bFullfilled);
        EXPECT_EQ(CountedObjective::s_iCreated, 1);
        delete objective;
    }
    {
        TagReader reader("<type.st>test</type.st>\n<fail.b>1</fail.b>\n");
        EXPECT_EQ(QuestFactory::CreateObjective(&reader.File()), nullptr);
        EXPECT_EQ(CountedObjective::s_iMade, 2);
        EXPECT_EQ(CountedObjective::s_iDeleted, 2) << "a failed load deletes the object";
        EXPECT_EQ(CountedObjective::s_iCreated, 1) << "and does not announce it";
    }
    {
        QuestFactory::RegisterCommand(kCmdSystemGiveQuest, &QuestFactory::MakeCommand<CountedCommand>);
        TagReader reader("<type.st>systemgivequest</type.st>\n<onload.b>1</onload.b>\n");
        Command* command = QuestFactory::CreateCommand(&reader.File());
        ASSERT_NE(command, nullptr);
        EXPECT_TRUE(command->m_bExecuteOnLoad);
        delete command;
    }
}

TEST_F(FactoryTest, TagsWithoutACreatorGiveNoneAndSaySo)
{
    QuestFactory::RegisterObjective(kObjTest, &QuestFactory::MakeObjective<CountedObjective>);
    struct Row
    {
        const char* body;
        bool command;
        const char* record; // empty: none of the factory's
    };
    const Row rows[] = {
        {"<type.st>healing</type.st>\n", false,
         "No Create function for Objective \"healing\" (ObjectiveCode: 442) registered"},
        {"<type.st>playmusic</type.st>\n", true,
         "No Create function for Command \"playmusic\" (CommandCode: 112) registered"},
        // The reader lower-cases the file: capitals in it name the code.
        {"<type.st>DayChange</type.st>\n", false,
         "No Create function for Objective \"daychange\" (ObjectiveCode: 424) registered"},
        {"<type.st>none</type.st>\n", false,
         "No Create function for Objective \"none\" (ObjectiveCode: 0) registered"},
        {"<type.st>test</type.st>\n", true,
         "No Create function for Command \"test\" (CommandCode: 0) registered"},
        {"<type.l>443</type.l>\n", false, ""},
        {"<fullfilled.b>1</fullfilled.b>\n", false, ""},
    };
    for (const Row& row : rows)
    {
        LogRecords records;
        TagReader reader(row.body);
        ASSERT_TRUE(reader.IsOpen()) << row.body;
        if (row.command)
            EXPECT_EQ(QuestFactory::CreateCommand(&reader.File()), nullptr) << row.body;
        else
            EXPECT_EQ(QuestFactory::CreateObjective(&reader.File()), nullptr) << row.body;
        if (*row.record)
            EXPECT_TRUE(records.Contains(row.record)) << row.body;
        else
            EXPECT_FALSE(records.Contains("No Create function")) << row.body;
    }
    EXPECT_EQ(CountedObjective::s_iMade, 0);
    EXPECT_EQ(QuestFactory::CreateObjective(nullptr), nullptr);
    EXPECT_EQ(QuestFactory::CreateCommand(nullptr), nullptr);
}

// Damaged copies of an objective's and a command's tags: each gives none or objects whose
// save loads and saves again to the same bytes.
TEST_F(FactoryTest, DamagedTagsGiveNoneOrSaveTheSameBytesTwice)
{
    QuestFactory::RegisterObjective(kObjCountdown, &QuestFactory::MakeObjective<NumberedObjective>);
    QuestFactory::RegisterCommand(kCmdSystemGiveQuest, &QuestFactory::MakeCommand<CountedCommand>);
    const std::string sample =
        "<objective>\n<type.st>countdown</type.st>\n<fullfilled.b>1</fullfilled.b>\n"
        "<text.st>welcome_1</text.st>\n<number.l>40</number.l>\n</objective>\n"
        "<command>\n<type.st>systemgivequest</type.st>\n<onload.b>1</onload.b>\n</command>\n";
    const std::string path = questtest::TagFilePath("sweep.xml");
    std::unique_ptr<Objective> objective;
    std::unique_ptr<Command> command;
    testsupport::SweepFormat format{"objective and command tags", {sample.begin(), sample.end()}};
    format.load = [&](const std::vector<std::uint8_t>& bytes)
    {
        testsupport::WriteFile(path, std::string(bytes.begin(), bytes.end()));
        objective.reset();
        command.reset();
        XMLFile file;
        if (!file.Open(questtest::SystemPath(path), XMLFile::MODE_READ))
            return false;
        if (file.EnterTag("objective", true))
        {
            objective.reset(QuestFactory::CreateObjective(&file));
            file.LeaveTag();
        }
        if (file.EnterTag("command", true))
        {
            command.reset(QuestFactory::CreateCommand(&file));
            file.LeaveTag();
        }
        file.Close();
        return objective && command;
    };
    format.save = [&]
    {
        XMLFile file;
        EXPECT_TRUE(file.Open(questtest::SystemPath(path), XMLFile::MODE_WRITE));
        EXPECT_TRUE(file.EnterTag("objective") && objective->Save(&file));
        file.LeaveTag();
        EXPECT_TRUE(file.EnterTag("command") &&
                    XML::Write<String>("type", file, GetCommandName(command->GetType())) &&
                    command->Save(&file));
        file.LeaveTag();
        file.Close();
        const std::string text = testsupport::ReadFile(path);
        return std::vector<std::uint8_t>(text.begin(), text.end());
    };
    format.options.seed = 126;
    format.options.text = true;
    EXPECT_GT(testsupport::RunFormatSweep(format).loaded, 0u);
}
