// "objectoperation": arithmetic on numeric variables at their width, list steps on vectors,
// the operators and data types it refuses, and division's edge cases.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "QuestCommandTestSupport.h"
#include "game/quests/ObjectOperation.h"

namespace
{
// Builds the tag text of one command. The object is fixed to name "plane" in folder "airplane",
// the pair SetUp registers, so every command built here addresses m_plane. The arguments go in
// unescaped, so they must not contain markup characters.
std::string OperationTags(const char* key, const char* type, const char* op, const char* value)
{
    return std::string("<hashkey.st>") + key + "</hashkey.st><datatype.st>" + type + "</datatype.st><operator.st>" +
           op + "</operator.st><value.st>" + value + "</value.st><objectname.st>plane</objectname.st>" +
           "<objectfolder.st>airplane</objectfolder.st>";
}

class ObjectOperationTest : public testing::Test
{
protected:
    // The plane starts without the variables the tests operate on; each test adds those it needs,
    // with the exact type the command has to match.
    void SetUp() override { m_plane = questtest::AddObject(u"plane", u"airplane"); }

    // Loads and runs the command; false also when it does not load.
    bool Run(const std::string& tags)
    {
        auto command = questtest::LoadCommand<ObjectOperation>(tags);
        // The null check comes first so that a failed load is not dereferenced. A false from Run
        // does not tell a refused load from a refused operation; tests that need the difference
        // check log records or call LoadCommand themselves.
        return command && command->Execute();
    }

    GameObjectPtr m_plane;
};

TEST_F(ObjectOperationTest, ArithmeticWorksAtTheVariablesWidth)
{
    struct Case
    {
        const char* type;
        const char* op;
        const char* value;
        // Held as int64 although the loop works on an int32 variable: start is cast down before
        // use, and expected is compared with the int32 result after widening.
        int64 start;
        int64 expected;
        bool result;
    };
    // The results follow 32-bit arithmetic: 2147483647 plus 1 wraps to -2147483648, and 10 divided
    // by -3 truncates toward zero to -3. "12abc" counts as its leading number, so 10 + 12 gives
    // 22, while "many" has no leading number and is refused.
    const Case cases[] = {
        {"long", "add", "5", 10, 15, true},
        {"long", "subtract", "15", 10, -5, true},
        {"long", "multiply", "-3", 10, -30, true},
        {"long", "divide", "-3", 10, -3, true},
        {"long", "set", "42", 10, 42, true},
        {"long", "add", "1", std::numeric_limits<int32>::max(), std::numeric_limits<int32>::min(), true},
        // Integer division by 0 and the smallest value by -1 are refused and leave the value.
        {"long", "divide", "0", 10, 10, false},
        {"long", "divide", "-1", std::numeric_limits<int32>::min(), std::numeric_limits<int32>::min(), false},
        {"long", "divide", "-1", 9, -9, true},
        // An operand that is no number changes nothing.
        {"long", "add", "many", 10, 10, false},
        {"long", "add", "12abc", 10, 22, true},
    };
    m_plane->AddVariable<int32>("amount", 0);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.op) + " " + c.value);
        // Resets the shared variable through the returned reference so that rows do not depend on
        // each other. Without it the first row would leave 15, and "subtract 15" would give 0
        // instead of -5.
        m_plane->GetVariable<int32>("amount") = static_cast<int32>(c.start);
        EXPECT_EQ(Run(OperationTags("amount", c.type, c.op, c.value)), c.result);
        // Checked for refused rows too, since a false result must also mean an untouched value.
        EXPECT_EQ(m_plane->GetVariable<int32>("amount"), c.expected);
    }

    // Wraps at 16 bits: 65535 + 2 = 65537, and 65537 - 65536 = 1. The command still reports
    // success.
    m_plane->AddVariable<uint16>("seats", 65535);
    EXPECT_TRUE(Run(OperationTags("seats", "ushort", "add", "2")));
    EXPECT_EQ(m_plane->GetVariable<uint16>("seats"), 1);
    // The quotient would be 2^63, one more than int64 can hold, so the division is refused just as
    // it is at 32 bits.
    m_plane->AddVariable<int64>("money", std::numeric_limits<int64>::min());
    EXPECT_FALSE(Run(OperationTags("money", "__int64", "divide", "-1")));
    EXPECT_EQ(m_plane->GetVariable<int64>("money"), std::numeric_limits<int64>::min());
    // The operand of a "char" is read as the number 65, not as the character '6'. 100 + 65 = 165
    // exceeds the int8 maximum of 127 and wraps to 165 - 256 = -91.
    m_plane->AddVariable<int8>("grade", 100);
    EXPECT_TRUE(Run(OperationTags("grade", "char", "add", "65")));
    EXPECT_EQ(m_plane->GetVariable<int8>("grade"), -91);
}

// Unlike the integer types, floating types accept a zero divisor and report success: 2 / 0 gives
// infinity and 0 / 0 gives NaN.
TEST_F(ObjectOperationTest, FloatDivisionByZeroGivesInfinityOrNaN)
{
    m_plane->AddVariable<float>("ratio", 2.0f);
    EXPECT_TRUE(Run(OperationTags("ratio", "float", "divide", "0")));
    EXPECT_TRUE(std::isinf(m_plane->GetVariable<float>("ratio")));
    m_plane->AddVariable<double>("share", 0.0);
    EXPECT_TRUE(Run(OperationTags("share", "double", "divide", "0")));
    // Needs isnan, because NaN compares unequal even to itself.
    EXPECT_TRUE(std::isnan(m_plane->GetVariable<double>("share")));
}

TEST_F(ObjectOperationTest, ListStepsAppendEraseTheFirstEqualAndClear)
{
    // The value 3 occurs twice to show that one erase removes one element: {3, 5, 3} becomes {5,
    // 3}, then {5}. The third erase finds no 3, returns false and leaves {5}.
    m_plane->AddVariable<STDvector<int32>>("stops", STDvector<int32>{3, 5, 3});
    EXPECT_TRUE(Run(OperationTags("stops", "long_vector", "erase", "3")));
    EXPECT_EQ(m_plane->GetVariable<STDvector<int32>>("stops"), (STDvector<int32>{5, 3}));
    EXPECT_TRUE(Run(OperationTags("stops", "long_vector", "erase", "3")));
    EXPECT_FALSE(Run(OperationTags("stops", "long_vector", "erase", "3")));
    EXPECT_EQ(m_plane->GetVariable<STDvector<int32>>("stops"), (STDvector<int32>{5}));
    EXPECT_TRUE(Run(OperationTags("stops", "long_vector", "append", "-8")));
    EXPECT_EQ(m_plane->GetVariable<STDvector<int32>>("stops"), (STDvector<int32>{5, -8}));
    // The operand does not choose what is cleared: {5, -8} holds no 0, yet the vector ends up
    // empty.
    EXPECT_TRUE(Run(OperationTags("stops", "long_vector", "clear", "0")));
    EXPECT_TRUE(m_plane->GetVariable<STDvector<int32>>("stops").empty());

    m_plane->AddVariable<STDvector<int64>>("orders", STDvector<int64>{});
    // 9000000000 does not fit in 32 bits, so this fails if the element is parsed at a narrower
    // width than the vector's.
    EXPECT_TRUE(Run(OperationTags("orders", "__int64_vector", "append", "9000000000")));
    EXPECT_EQ(m_plane->GetVariable<STDvector<int64>>("orders"), (STDvector<int64>{9000000000}));
    m_plane->AddVariable<STDvector<String>>("ports", STDvector<String>{"lhr", "jfk"});
    EXPECT_TRUE(Run(OperationTags("ports", "string_vector", "erase", "jfk")));
    EXPECT_EQ(m_plane->GetVariable<STDvector<String>>("ports"), (STDvector<String>{"lhr"}));
    m_plane->AddVariable<STDvector<WString>>("names", STDvector<WString>{});
    EXPECT_TRUE(Run(OperationTags("names", "wstring_vector", "append", "ada")));
    EXPECT_EQ(m_plane->GetVariable<STDvector<WString>>("names"), (STDvector<WString>{u"ada"}));
}

TEST_F(ObjectOperationTest, OperationsOutsideTheirTypesAreRefusedWithTheirRecords)
{
    m_plane->AddVariable<uint32>("count", 4);
    m_plane->AddVariable<bool>("open", false);
    m_plane->AddVariable<STDvector<int32>>("stops", STDvector<int32>{1});
    struct Case
    {
        std::string tags;
        // Null means that the row checks only the false result, not a log record.
        const char* record;
    };
    // The numbers in the records are operator numbers: append is 6, add is 1 and set is 5. The
    // "ulong" row fits its variable and fails on the operator alone; the last row has a valid
    // operator, but "long" does not match the uint32 variable.
    const Case cases[] = {
        {OperationTags("count", "ulong", "append", "1"), "No operator action defined for: 6"},
        {OperationTags("stops", "long_vector", "add", "1"), "No vectoroperation action defined for: 1"},
        {OperationTags("open", "bool", "set", "1"), "Found no valid operation for operator 5 on datatype bool"},
        {OperationTags("count", "string", "set", "1"), "Found no valid operation for operator 5 on datatype string"},
        // A vector the object lacks, and a scalar of another type: false, nothing created.
        {OperationTags("missing", "long_vector", "append", "1"), "does not exist at game object"},
        {OperationTags("count", "long", "add", "1"), nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.tags);
        // Created anew for each row, so that a record from an earlier row cannot satisfy the check
        // of a later one.
        objecttest::LogCapture log;
        EXPECT_FALSE(Run(c.tags));
        if (c.record)
        {
            EXPECT_TRUE(questtest::HasRecord(log.Console(), c.record) || questtest::HasRecord(log.Debug(), c.record));
        }
    }
    // Three of the rows aim at "count" and one at "stops"; both must still hold their starting
    // values.
    EXPECT_EQ(m_plane->GetVariable<uint32>("count"), 4u);
    EXPECT_EQ(m_plane->GetVariable<STDvector<int32>>("stops"), (STDvector<int32>{1}));
    EXPECT_FALSE(m_plane->HasVariable<STDvector<int32>>("missing"));
}

TEST_F(ObjectOperationTest, NamesAreExactAndMissingKeysFailTheLoad)
{
    struct Case
    {
        const char* tags;
        const char* record;
        // Selects the log the record is expected in: debug for an unknown operator name, console
        // for a missing key.
        bool debug;
    };
    const Case cases[] = {
        {"<hashkey.st>a</hashkey.st><datatype.st>long</datatype.st><operator.st>plus</operator.st>",
         "operator plus is not valid!", true},
        {"<datatype.st>long</datatype.st><operator.st>add</operator.st>",
         "Could not load object m_sParameterHashKeyString", false},
        {"<hashkey.st>a</hashkey.st><operator.st>add</operator.st>", "Could not load object m_sParameterDatatype",
         false},
        {"<hashkey.st>a</hashkey.st><datatype.st>long</datatype.st>", "Could not load object m_sCompareOperator",
         false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.tags);
        objecttest::LogCapture log;
        EXPECT_EQ(questtest::LoadCommand<ObjectOperation>(c.tags), nullptr);
        EXPECT_TRUE(questtest::HasRecord(c.debug ? log.Debug() : log.Console(), c.record));
    }
    // Operator names are compared exactly. A quest file reaches the command lower-cased by the
    // loader, so capitals come from a tree written here.
    {
        objecttest::LogCapture log;
        XMLFile tree;
        ASSERT_TRUE(tree.Open(questtest::SystemPath(testsupport::MakeTempFolder("operatortree") + "/t.xml"),
                              XMLFile::MODE_WRITE));
        XML::Write<String>("hashkey", tree, "a");
        XML::Write<String>("datatype", tree, "long");
        XML::Write<String>("operator", tree, "Add");
        ObjectOperation capitals;
        // Load reads from the same tree object the three keys were just written to, which bypasses
        // the lower-casing.
        EXPECT_FALSE(capitals.Load(&tree));
        EXPECT_TRUE(questtest::HasRecord(log.Debug(), "operator Add is not valid!"));
        tree.Abandon();
    }
    // Without "value" the operand is 0.
    auto command = questtest::LoadCommand<ObjectOperation>(
        "<hashkey.st>a</hashkey.st><datatype.st>long</datatype.st><operator.st>set</operator.st>");
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->m_sParamterValue, "0");
    // 5 is the number of "set", so this command would write 0 to its variable.
    EXPECT_EQ(command->m_Operator, 5);
}

TEST_F(ObjectOperationTest, NoObjectFoundGivesTrueAndEveryObjectsResultCounts)
{
    // No "glider" is added here, so the command has nothing to work on, and that counts as
    // success.
    EXPECT_TRUE(Run(std::string("<hashkey.st>amount</hashkey.st><datatype.st>long</datatype.st>") +
                    "<operator.st>add</operator.st><objectname.st>glider</objectname.st>"));
    // Shares name and folder with m_plane, so one command now reaches both objects. It lacks
    // "amount" at first, which makes the overall result false although m_plane is still raised
    // from 1 to 2: a failure on one object does not undo the others.
    GameObjectPtr second = questtest::AddObject(u"plane", u"airplane");
    m_plane->AddVariable<int32>("amount", 1);
    EXPECT_FALSE(Run(OperationTags("amount", "long", "add", "1")));
    EXPECT_EQ(m_plane->GetVariable<int32>("amount"), 2);
    second->AddVariable<int32>("amount", 1);
    EXPECT_TRUE(Run(OperationTags("amount", "long", "add", "1")));
    EXPECT_EQ(second->GetVariable<int32>("amount"), 2);
}

TEST_F(ObjectOperationTest, TheSavedFormLoadsToTheSameCommand)
{
    auto command = questtest::LoadCommand<ObjectOperation>(OperationTags("amount", "long", "multiply", "3"));
    ASSERT_NE(command, nullptr);
    const std::string saved = questtest::SaveCommand(*command);
    // Skips past the opening tag, 9 characters long, because LoadCommand is given only the tags
    // inside it.
    auto again = questtest::LoadCommand<ObjectOperation>(saved.substr(saved.find("<command>") + 9));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->m_Operator, 3);
    // Comparing the two saved texts covers all saved keys at once, while the line before pins
    // multiply to operator 3.
    EXPECT_EQ(questtest::SaveCommand(*again), saved);
}
} // namespace
