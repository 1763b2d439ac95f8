// An object operation applied to its object by type and operator, its refusals, and its
// text; an object update there and back with its flags cleared when it goes, and its listing.
#include <gtest/gtest.h>

#include <climits>
#include <sstream>

#include "base/Network/NetMessages/ClientLocationObjectOperation.h"
#include "base/Network/NetMessages/ClientUpdateLocationObject.h"
#include "base/Network/NetMessages/NetMessageHelpers.h"
#include "tests/base/Network/OnlineTestSupport.h"

using onlinetest::OnlineTest;

namespace
{
class ObjectOperationTest : public OnlineTest
{
protected:
    // Applies one operation to a fresh object and returns what the variable holds afterwards, so a
    // refused operation shows as start coming back. T decides the operand's data type, V what the
    // object stores; a new object for each call lets opvalue have another type each time.
    template <class V, class T> V Run(const V& start, const T& operand, uint8 op)
    {
        GameObjectPtr object = AddObject();
        object->AddVariable<V>("opvalue", start);
        ObjectOperationMessage operation;
        operation.m_uTargetId = object->GetId();
        operation.SetOperation(operand, op, HashKey(String("opvalue")));
        operation.Execute();
        return object->GetVariable<V>("opvalue");
    }
};
} // namespace

TEST_F(ObjectOperationTest, ScalarsWrapToTheirWidthAndDivisionTruncates)
{
    // Operator 1 adds: 250 + 10 = 260, which is 4 in eight bits.
    EXPECT_EQ((Run<uint8, uint8>(250, 10, 1)), 4);
    // Operator 4 divides: -3.5 is cut towards zero to -3, where rounding down would give -4.
    EXPECT_EQ((Run<int16, int16>(-7, 2, 4)), -3);
    // The operands have to be taken as unsigned: as an int16, 65535 would be -1, and -1 / 2 gives
    // 0.
    EXPECT_EQ((Run<uint16, uint16>(65535, 2, 4)), 32767);
    // The true quotient, 2147483648, is one above INT32_MAX; a plain signed division of this pair
    // is undefined in C++.
    EXPECT_EQ((Run<int32, int32>(INT32_MIN, -1, 4)), INT32_MIN) << "wraps instead of trapping";
    EXPECT_EQ((Run<int64, int64>(INT64_MIN, -1, 4)), INT64_MIN);
    EXPECT_EQ((Run<int32, int32>(9, 0, 4)), 9) << "a division by 0 leaves the value";
    EXPECT_EQ((Run<int32, int32>(9, 3, 9)), 9) << "operator 9 is none";
    EXPECT_EQ((Run<double, double>(0.0, 0.1234567890123, 5)), 0.1234567890123) << "set exactly";
    EXPECT_FLOAT_EQ((Run<float, float>(0.5f, 0.25f, 2)), 0.25f);
}

TEST_F(ObjectOperationTest, ListsAppendEraseTheFirstEqualAndClear)
{
    GameObjectPtr object = AddObject();
    object->AddVariable<STDvector<int32>>("oplist", STDvector<int32>{3, 5, 3});
    object->AddVariable<float>("opfloat", 1.0f);
    ObjectOperationMessage operation;
    operation.m_uTargetId = object->GetId();
    // Operator 7 takes its operand as a value, not an index: 3 stands at positions 0 and 2, and
    // the first one goes.
    operation.SetOperation(int32(3), 7, HashKey(String("oplist")));
    operation.Execute();
    EXPECT_EQ(object->GetVariable<STDvector<int32>>("oplist"), (STDvector<int32>{5, 3}));
    // Operator 8 ignores its operand: the list {5, 3} holds no 0 and is emptied all the same.
    // SetOperation leaves the target id alone, so the message can be reused.
    operation.SetOperation(int32(0), 8, HashKey(String("oplist")));
    operation.Execute();
    operation.Execute();
    EXPECT_TRUE(object->GetVariable<STDvector<int32>>("oplist").empty()) << "clearing an empty list too";
    operation.SetOperation(2.0f, 6, HashKey(String("opfloat")));
    operation.Execute();
    EXPECT_EQ(object->GetVariable<float>("opfloat"), 1.0f) << "no list of floats: nothing changes";
}

TEST_F(ObjectOperationTest, ShortOperandsUnknownTypesAndObjectsChangeNothing)
{
    GameObjectPtr object = AddObject();
    object->AddVariable<float>("opfloat", 1.0f);
    // Each row breaks one thing and keeps the rest valid, so a failure points at one check. An
    // accepted operation would give 1 + 5 = 6.
    struct Case
    {
        const char* what;
        uint32 id;
        uint8 type;
        std::size_t bytes;
    };
    for (const Case& c : {Case{"3 bytes for a float", object->GetId(), 8, 3}, Case{"type 14", object->GetId(), 14, 4},
                          Case{"type 31", object->GetId(), 31, 4}, Case{"no object", 999999, 8, 4}})
    {
        ObjectOperationMessage operation;
        // SetOperation has to come first: it fills in the type and the operand's bytes, and would
        // otherwise undo the changes below.
        operation.SetOperation(5.0f, 1, HashKey(String("opfloat")));
        operation.m_uTargetId = c.id;
        operation.m_uDataType = c.type;
        operation.m_Value.resize(c.bytes);
        operation.Execute();
        EXPECT_EQ(object->GetVariable<float>("opfloat"), 1.0f) << c.what;
    }
}

TEST_F(ObjectOperationTest, TheTextHasSixLines)
{
    ObjectOperationMessage operation;
    operation.SetOperation(1.5f, 1, HashKey(String("opfloat")));
    operation.m_uTargetId = 17;
    EXPECT_EQ(operation.ToString(), "\nObjectID = 17\nHashkey = opfloat\nOperator = 1\nData = 1.5\n\n");
    // The bytes of 1.5 are still in place; the unknown type's number is printed instead of them.
    operation.m_uDataType = 14;
    EXPECT_EQ(operation.ToString(), "\nObjectID = 17\nHashkey = opfloat\nOperator = 1\nData = unsupported type: 14\n\n");
    // The cast matters, since the operand's static type picks the data type: a plain 65 is an int
    // and would not print as A.
    operation.SetOperation(int8(65), 5, HashKey(String("opfloat")));
    EXPECT_NE(operation.ToString().find("Data = A\n"), String::npos) << "a char as its character";
}

TEST_F(ObjectOperationTest, AnUpdateCarriesWhatTheObjectHoldsAndClearsTheFlagsWhenItGoes)
{
    GameObjectPtr object = AddObject();
    object->AddVariable<float>("curveradius", 2.5f);
    object->AddVariable<STDvector<uint32>>("childidlist", STDvector<uint32>{7, 8});
    // The stream outlives both messages, which sit in blocks of their own so that their
    // destructors run at known points.
    NetMessageStream stream;
    {
        ClientUpdateLocationObject sent(object->GetId(), 3);
        sent.AddVariable(NetMessage::kFloat, HashKey(String("curveradius")));
        sent.AddVariable(NetMessage::kULongVector, HashKey(String("childidlist")));
        sent.AddVariable(NetMessage::kLong, HashKey(String("notheld")));
        sent.Write(stream);
    }
    // Other values go in before the read; otherwise 2.5 and {7, 8} could simply be left over.
    object->GetVariable<float>("curveradius") = 0.0f;
    object->GetVariable<STDvector<uint32>>("childidlist").clear();
    {
        ClientUpdateLocationObject read;
        ASSERT_TRUE(read.Read(stream));
        EXPECT_EQ(read.GetLocationId(), 3u);
        EXPECT_EQ(read.GetVariables().size(), 2u) << "the variable the object lacks is not listed";
        EXPECT_EQ(object->GetVariable<float>("curveradius"), 2.5f);
        EXPECT_EQ(object->GetVariable<STDvector<uint32>>("childidlist"), (STDvector<uint32>{7, 8}));
        // Checked while read is alive, because the flag is expected to be gone once its block
        // ends.
        EXPECT_TRUE(object->IsVariableChanged<float>(HashKey(String("curveradius"))));
    }
    EXPECT_FALSE(object->IsVariableChanged<float>(HashKey(String("curveradius"))));
    EXPECT_FALSE(object->IsVariableChanged<STDvector<uint32>>(HashKey(String("childidlist"))));

    NetMessageStream unknown;
    ClientUpdateLocationObject(999999, 3).Write(unknown);
    EXPECT_FALSE(ClientUpdateLocationObject().Read(unknown)) << "an object the receiver lacks";
}

TEST_F(ObjectOperationTest, TheListingShowsEachVariableAsTheObjectHoldsItNow)
{
    GameObjectPtr object = AddObject();
    object->AddVariable<bool>("listflag", true);
    object->AddVariable<NiPoint3>("listpoint", NiPoint3(1.5f, 2.0f, -3.0f));
    object->AddVariable<cPosition>("listpos", cPosition(4, 5, -1));
    object->AddVariable<int8>("listchar", int8(65));
    object->AddVariable<STDvector<int8>>("listchars", STDvector<int8>{65, 66});
    const String head = "\n[" + NumberText(int64(object->GetId())) + "] test\\actor\n";
    struct Case
    {
        const char* what;
        STDvector<NetMessage::Variable> list;
        String text;
    };
    // Entries are joined by line breaks, and one the object lacks leaves its place empty, hence
    // two breaks in a row. A single int8 of 65 prints as A, a list of them as numbers. Code 40 is
    // printed as a character, which is an opening bracket in ASCII.
    const Case cases[] = {
        {"a bool", {{0, HashKey(String("listflag"))}}, head + "listflag = 1"},
        {"a missing middle entry",
         {{0, HashKey(String("listflag"))}, {5, HashKey(String("nosuch"))}, {0, HashKey(String("listflag"))}},
         head + "listflag = 1\n\nlistflag = 1"},
        {"a point", {{12, HashKey(String("listpoint"))}}, head + "listpoint = 1.5,2,-3"},
        {"cell -1", {{13, HashKey(String("listpos"))}}, head + "listpos = 4,5,-1"},
        {"a char and a char list", {{1, HashKey(String("listchar"))}, {17, HashKey(String("listchars"))}},
         head + "listchar = A\nlistchars = 65,66"},
        {"code 40", {{40, HashKey(String("listflag"))}},
         head + "Object doesn't have data (listflag) or invalid datatype (()"},
        {"no path", {{31, HashKey(String("path"))}}, head + "path = 0"},
    };
    for (const Case& c : cases)
    {
        std::ostringstream out;
        NetMessageHelpers::PrintObjectVariables(out, object->GetId(), c.list);
        EXPECT_EQ(String(out.str().c_str()), c.text) << c.what;
    }
    // The empty list shows that a missing object is reported even when there is nothing to list.
    std::ostringstream none;
    NetMessageHelpers::PrintObjectVariables(none, 999999, {});
    EXPECT_EQ(String(none.str().c_str()), "Could not get object with id: 999999");
}
