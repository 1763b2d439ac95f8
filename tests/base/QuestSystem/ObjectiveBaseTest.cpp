// The objective and command bases: their keys on load and save, the code an objective is
// saved under, unique names and the check callback.
#include <gtest/gtest.h>

#include <vector>

#include "QuestTagFile.h"
#include "base/QuestSystem/Command.h"
#include "base/QuestSystem/Objective.h"
#include "base/QuestSystem/QuestCodes.h"

using questtest::TagReader;
using questtest::TagWriter;

namespace
{
// Waits for an event of its own class carrying its number; records what its hooks see.
class NumberObjective : public Objective
{
public:
    explicit NumberObjective(int32 number = 0) : Objective(kObjTest), m_iNumber(number) {}
    bool Check(const Objective& event) override
    {
        const auto* number = dynamic_cast<const NumberObjective*>(&event);
        m_bFullfilled = number && number->m_iNumber == m_iNumber;
        return m_bFullfilled;
    }
    bool LoadParameters(XMLFile& reader) override { return reader.Read("number", &m_iNumber); }
    bool SaveParameters(XMLFile& writer) const override
    {
        return XML::Write<int32>("number", writer, m_iNumber);
    }

    int32 m_iNumber;
};

// Dispatched as a day change and saved as such, or, with the code of a class of the day
// change, as that class.
class DayObjective : public Objective
{
public:
    explicit DayObjective(int32 subType = kObjDayChange) : Objective(kObjDayChange) { SetSubType(subType); }
    bool Check(const Objective& /*event*/) override { return false; }
};

class FlagCommand : public Command
{
public:
    FlagCommand() : Command(kCmdSystemGiveQuest) {}
    bool Execute() override { return true; }
};
} // namespace

TEST(ObjectiveBase, LoadTakesTheOptionalFlagAndTextThenTheParameters)
{
    struct Row
    {
        const char* body;
        bool loads;
        bool fulfilled;
        const char16_t* text;
    };
    const Row rows[] = {
        {"<number.l>4</number.l>\n", true, false, u""},
        {"<fullfilled.b>1</fullfilled.b>\n<text.st>welcome_1</text.st>\n<number.l>4</number.l>\n", true, true,
         u"welcome_1"},
        {"<fullfilled.b>0</fullfilled.b>\n<number.l>4</number.l>\n", true, false, u""},
        // The class's own parameter is missing: the load fails.
        {"<fullfilled.b>1</fullfilled.b>\n", false, true, u""},
    };
    for (const Row& row : rows)
    {
        TagReader reader(row.body);
        ASSERT_TRUE(reader.IsOpen()) << row.body;
        NumberObjective objective;
        objective.m_sText = u"stale";
        EXPECT_EQ(objective.Load(&reader.File()), row.loads) << row.body;
        EXPECT_EQ(objective.m_bFullfilled, row.fulfilled) << row.body;
        EXPECT_EQ(objective.GetText(), WString(row.text)) << row.body;
    }
    NumberObjective objective;
    EXPECT_FALSE(objective.Load(nullptr));
}

TEST(ObjectiveBase, StartsAsTheDefaultsSay)
{
    NumberObjective objective;
    EXPECT_EQ(objective.GetType(), kObjTest);
    EXPECT_EQ(objective.GetSubType(), kObjTest);
    EXPECT_EQ(objective.m_sTextFolder, u"quest");
    EXPECT_FALSE(objective.IsFulfilled());
    int64 current = 7, target = 9;
    EXPECT_EQ(objective.GetProgress(current, target), 0.0f);
    EXPECT_EQ(current, 7) << "the outputs stay untouched";
    EXPECT_EQ(target, 9);
    WString icon, folder;
    EXPECT_FALSE(objective.GetIcon(icon, folder));
    EXPECT_EQ(objective.GetTargetObject(), 0u);
}

TEST(ObjectiveBase, SavesTheTypeItIsAndItsFlag)
{
    struct Row
    {
        const char* name;
        Objective* objective;
        std::vector<const char*> lines;
    };
    DayObjective date(kObjDateReached);
    DayObjective day;
    NumberObjective number(12);
    number.m_bFullfilled = true;
    number.m_sText = u"unsaved";
    number.SetLocation("airport");
    const Row rows[] = {
        {"date", &date, {"<type.st>datereached</type.st>", "<fullfilled.b>0</fullfilled.b>"}},
        {"day", &day, {"<type.st>daychange</type.st>", "<fullfilled.b>0</fullfilled.b>"}},
        {"number",
         &number,
         {"<type.st>test</type.st>", "<fullfilled.b>1</fullfilled.b>", "<number.l>12</number.l>"}},
    };
    EXPECT_EQ(date.GetType(), kObjDayChange) << "dispatched with the day change";
    for (const Row& row : rows)
    {
        TagWriter writer(std::string(row.name) + ".xml");
        ASSERT_TRUE(writer.IsOpen());
        EXPECT_TRUE(row.objective->Save(&writer.File())) << row.name;
        const std::string text = writer.Text();
        for (const char* line : row.lines)
            EXPECT_NE(text.find(line), std::string::npos) << row.name << ": " << line << "\n" << text;
        EXPECT_EQ(text.find("unsaved"), std::string::npos) << "the text is not saved";
        EXPECT_EQ(text.find("airport"), std::string::npos) << "nor the location";
    }
    EXPECT_FALSE(number.Save(nullptr));
}

TEST(ObjectiveBase, UniqueNamesAreKeptPerObjectiveAndDifferAcrossThem)
{
    NumberObjective first, second;
    const String name = first.GetUniqueName("NumberObjective::Update");
    EXPECT_EQ(first.GetUniqueName("NumberObjective::Update"), name);
    EXPECT_NE(second.GetUniqueName("NumberObjective::Update"), name);
    ASSERT_GT(name.size(), std::string("NumberObjective::Update").size());
    EXPECT_EQ(name.rfind("NumberObjective::Update", 0), 0u) << name;
    const String digits = name.substr(std::string("NumberObjective::Update").size());
    EXPECT_EQ(digits.find_first_not_of("0123456789"), String::npos) << name;
}

TEST(ObjectiveBase, TheCheckCallbackReachesTheClassesCheck)
{
    NumberObjective waiting(5);
    ObjectiveCheckCallback* callback = waiting.CreateCheckCallback();
    EXPECT_FALSE((*callback)(NumberObjective(4)));
    EXPECT_FALSE(waiting.IsFulfilled());
    EXPECT_FALSE((*callback)(DayObjective())) << "another class";
    EXPECT_TRUE((*callback)(NumberObjective(5)));
    EXPECT_TRUE(waiting.IsFulfilled());
    FreeCallback(callback);
}

TEST(CommandBase, OnLoadIsReadAndWritten)
{
    for (const auto& [body, onLoad] :
         {std::pair{"<onload.b>1</onload.b>\n", true}, std::pair{"<other.l>1</other.l>\n", false}})
    {
        TagReader reader(body);
        ASSERT_TRUE(reader.IsOpen());
        FlagCommand command;
        EXPECT_TRUE(command.Load(&reader.File()));
        EXPECT_EQ(command.m_bExecuteOnLoad, onLoad) << body;
    }
    FlagCommand command;
    command.m_bExecuteOnLoad = true;
    TagWriter writer;
    ASSERT_TRUE(writer.IsOpen());
    EXPECT_TRUE(command.Save(&writer.File()));
    const std::string text = writer.Text();
    EXPECT_NE(text.find("<onload.b>1</onload.b>"), std::string::npos) << text;
    EXPECT_EQ(text.find("type"), std::string::npos) << "the quest writes the type around it";
    EXPECT_FALSE(command.Load(nullptr));
    EXPECT_FALSE(command.Save(nullptr));
}
