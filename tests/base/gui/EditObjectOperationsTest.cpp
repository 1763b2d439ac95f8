/*
 * Exercises the listing, applying and saving of an object's variables as rows of text, against a
 * small data tree written for each test. Listing turns the variables into rows keyed by name; a
 * test changes a row's text and either applies it to the object or saves it to the object's data
 * entry. Applied text is checked through the typed getters, saved text through the parameter items
 * the entry then holds. Variables are added before the listing, since a row reflects the object as
 * it was when listed.
 */
#include <cmath>
#include <limits>

#include "base/gameobject/DataParameter.h"
#include "base/gameobject/HashKeyCache.h"
#include "base/gui/EditObjectOperations.h"
#include "tests/base/gameobject/DataTreeTestSupport.h"

namespace editobjecttest
{
namespace
{
// Holds one object and the data tree its entry lives in. Set-up creates the object last and
// tear-down deletes it first, so it exists only while the base fixture is up.
class EditObjectOperationsTest : public objecttest::DataTreeTest
{
protected:
    void SetUp() override
    {
        DataTreeTest::SetUp();
        // These declarations decide which variables count as data-defined and which type a save
        // may store. Names such as "names" or "tint" are left out on purpose, so tests can use
        // undeclared ones.
        WriteData("datatypes.ini", "weight = float\ngrade = char\nlabel = string\ncounts = long_vector\n"
                                   "big = __int64\n");
        // Only weight and label have values here. Grade and counts are declared but absent, so
        // finding them later proves that a save wrote them.
        WriteData("props/crate.ini", "weight = 2.5\nlabel = old\n");
        m_data = StartData();
        // The object starts without the entry's values as variables: the row test finds just the
        // five it adds itself, and no label.
        m_object = GameObject::New(u"Crate", u"props", false);
    }
    void TearDown() override
    {
        delete m_object;
        DataTreeTest::TearDown();
    }

    EditObjectRows List() const
    {
        EditObjectRows rows;
        gui::ListAllVariables(rows, *m_object);
        return rows;
    }
    // Lists the object, types text into the variable's row and applies it.
    bool Apply(const char16_t* name, const WString& text)
    {
        // Lists afresh on each call, so the row matches the variables the object has now. The row
        // belongs to this local list, and only the object keeps the change.
        EditObjectRows rows = List();
        EditObjectRow& row = rows.at(name);
        row.value = text;
        row.edited = true;
        return gui::ApplyEditRow(row, *m_object);
    }
    ParameterItems Stored(const char* parameter) const
    {
        // Selecting makes the entry current in m_data, and the parameter set is fetched only after
        // that succeeds. An empty result can mean a missing entry, a missing parameter or one
        // stored without items.
        if (!m_data->SelectParameters(DataFolderName(u"props"), DataEntryName(u"crate")))
            return {};
        const ParameterSet& set = *m_data->GetCurrentParameters();
        const auto found = set.find(parameter);
        return found == set.end() ? ParameterItems() : found->second;
    }

    DataImpl* m_data = nullptr;
    GameObject* m_object = nullptr;
};
} // namespace

// Each kind's text read back as the value the variable then holds.
TEST_F(EditObjectOperationsTest, AppliedTextsFollowTheValueTextRules)
{
    m_object->AddVariable<int32>("l", 1);
    m_object->AddVariable<int16>("s", 1);
    m_object->AddVariable<uint16>("us", 1);
    m_object->AddVariable<uint8>("uc", 1);
    m_object->AddVariable<int8>("c", -5);
    m_object->AddVariable<bool>("b", true);
    // VAR_INT names a separate kind that also holds an int32, while a plain int32 goes to the
    // VAR_LONG table. The getter has to repeat the tag to find this variable.
    m_object->AddVariable<int32, VAR_INT>("i", 3);
    m_object->AddVariable<AnimCode>("anim", AnimCode(2));
    // Leading blanks are skipped and reading stops at the first character that does not fit. A
    // long is clamped, so 99999999999 gives 2147483647, while narrower kinds wrap: 70000 - 65536 =
    // 4464, 300 - 256 = 44, and -1 becomes 65535. A bool takes 1 as true, but not 2 or "true".
    const struct
    {
        const char16_t* name;
        const char16_t* text;
        int64 expected;
    } cases[] = {
        {u"l", u"  42abc", 42},   {u"l", u"abc", 0},        {u"l", u"99999999999", 2147483647},
        {u"s", u"70000", 4464},   {u"us", u"-1", 65535},    {u"uc", u"300", 44},
        {u"c", u"65", 65},        {u"b", u"1", 1},          {u"b", u"0", 0},
        {u"b", u"2", 0},          {u"b", u"true", 0},       {u"i", u"-7", -7},
        {u"anim", u"5", 5},
    };
    // The object is shared by all cases, so "abc" meets the 42 left by the case before it; the 0
    // shows that unparsable text overwrites the old value.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(ToNarrow(WString(c.name) + u" <- " + c.text));
        // True means the row found its variable, not that the text was valid: "abc" succeeds too.
        ASSERT_TRUE(Apply(c.name, c.text));
        const String name = ToNarrow(c.name);
        int64 value = 0;
        // The getter's type must be fixed at compile time, hence one branch per name. The last
        // branch takes whatever is left as an AnimCode, so a new variable in the table needs its
        // own branch.
        if (name == "l")
            value = m_object->GetVariable<int32>("l");
        else if (name == "s")
            value = m_object->GetVariable<int16>("s");
        else if (name == "us")
            value = m_object->GetVariable<uint16>("us");
        else if (name == "uc")
            value = m_object->GetVariable<uint8>("uc");
        else if (name == "c")
            value = m_object->GetVariable<int8>("c");
        else if (name == "b")
            value = m_object->GetVariable<bool>("b");
        else if (name == "i")
            value = m_object->GetVariable<int32, VAR_INT>("i");
        else
            value = m_object->GetVariable<AnimCode>("anim");
        EXPECT_EQ(value, c.expected);
    }
}

TEST_F(EditObjectOperationsTest, CompositeValuesReadComponentsInOrder)
{
    // The starting components are non-zero, so one missing from the text can be told apart from
    // one that kept its old value.
    m_object->AddVariable<NiColor>("col", NiColor(1, 1, 1));
    m_object->AddVariable<NiColorA>("cola", NiColorA(1, 1, 1, 1));
    m_object->AddVariable<cPosition>("pos", cPosition(1, 1, 1));
    m_object->AddVariable<NiPoint3>("p", NiPoint3(9, 9, 9));
    // The third component is not given and drops from 1 to 0.
    ASSERT_TRUE(Apply(u"col", u"0.5,0.5"));
    EXPECT_EQ(m_object->GetVariable<NiColor>("col"), NiColor(0.5f, 0.5f, 0.0f));
    ASSERT_TRUE(Apply(u"cola", u"0.5,0.5"));
    EXPECT_EQ(m_object->GetVariable<NiColorA>("cola"), NiColorA(0.5f, 0.5f, 0.0f, 0.0f));
    // A missing cell becomes -1 rather than 0, and the 1 it held is lost.
    ASSERT_TRUE(Apply(u"pos", u"5,6"));
    const cPosition& pos = m_object->GetVariable<cPosition>("pos");
    EXPECT_EQ(pos.x, 5);
    EXPECT_EQ(pos.y, 6);
    EXPECT_EQ(pos.cell, -1);
    ASSERT_TRUE(Apply(u"pos", u"7"));
    EXPECT_EQ(m_object->GetVariable<cPosition>("pos").x, 7);
    EXPECT_EQ(m_object->GetVariable<cPosition>("pos").cell, -1);
    // A point separates its components with semicolons, where the colours and the position above
    // use commas.
    ASSERT_TRUE(Apply(u"p", u"1;2;3"));
    EXPECT_EQ(m_object->GetVariable<NiPoint3>("p"), NiPoint3(1, 2, 3));
}

TEST_F(EditObjectOperationsTest, ListTextsSplitIntoPieces)
{
    m_object->AddVariable<STDvector<int32>>("counts", STDvector<int32>{9});
    // Each text replaces the whole list. A trailing comma adds no element, but a leading one
    // leaves an empty piece that reads as 0, so ",1" gives 0 and 1. Empty text gives an empty
    // list.
    const struct
    {
        const char16_t* text;
        STDvector<int32> expected;
    } cases[] = {
        {u"1,2,3,", {1, 2, 3}}, {u"1,2,3", {1, 2, 3}}, {u",1", {0, 1}}, {u"", {}}, {u"5,6,7", {5, 6, 7}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(ToNarrow(c.text));
        ASSERT_TRUE(Apply(u"counts", c.text));
        EXPECT_EQ(m_object->GetVariable<STDvector<int32>>("counts"), c.expected);
    }
}

TEST_F(EditObjectOperationsTest, RowsShowEachKindWithItsTagAndText)
{
    m_object->AddVariable<float>("weight", 0.1234567f);
    m_object->AddVariable<int8>("grade", -5);
    m_object->AddVariable<STDvector<int32>>("counts", STDvector<int32>());
    m_object->AddVariable<STDvector<String>>("names", STDvector<String>{"a,b", "c"});
    m_object->AddVariable<float>("nan", std::numeric_limits<float>::quiet_NaN());
    const EditObjectRows rows = List();
    ASSERT_EQ(rows.size(), 5u); // nothing for the kinds the object has none of
    // Floats are listed with six significant digits, so 0.1234567 shows as 0.123457 and applying
    // the listed text would not restore the exact value.
    EXPECT_EQ(rows.at(u"weight").value, u"0.123457");
    EXPECT_TRUE(rows.at(u"weight").dataDefined);
    // An int8 is listed as a number, not as a character.
    EXPECT_EQ(rows.at(u"grade").value, u"-5");
    EXPECT_EQ(rows.at(u"counts").value, u"");
    EXPECT_TRUE(rows.at(u"counts").isVector);
    // For a list, typeName holds the element type, and isVector alone tells it from a single long.
    EXPECT_EQ(rows.at(u"counts").typeName, "long");
    EXPECT_EQ(rows.at(u"names").value, u"a,b,c");
    EXPECT_FALSE(rows.at(u"names").dataDefined);
    EXPECT_FALSE(rows.at(u"nan").value.empty());
    // A string element holding a comma reads back as two.
    ASSERT_TRUE(Apply(u"names", u"a,b,c"));
    EXPECT_EQ(m_object->GetVariable<STDvector<String>>("names").size(), 3u);
}

TEST_F(EditObjectOperationsTest, PositionListsReadBackAsListed)
{
    m_object->AddVariable<STDvector<cPosition>>("way", STDvector<cPosition>{{1, 2, 3}, {-4, 5, -1}});
    const WString text = List().at(u"way").value;
    // Semicolons separate the positions and commas the components within one, so the text splits
    // back without ambiguity.
    EXPECT_EQ(text, u"1,2,3;-4,5,-1");
    ASSERT_TRUE(Apply(u"way", text));
    const auto& way = m_object->GetVariable<STDvector<cPosition>>("way");
    ASSERT_EQ(way.size(), 2u);
    EXPECT_EQ(way[1].x, -4);
    EXPECT_EQ(way[1].y, 5);
    EXPECT_EQ(way[0].cell, 3);
}

TEST_F(EditObjectOperationsTest, ARemovedVariableIsNeitherWrittenNorLeaksIntoTheDefault)
{
    m_object->AddVariable<int32>("gone", 4);
    EditObjectRows rows = List();
    // Removes the variable after it was listed, leaving a row that refers to nothing.
    m_object->GetTable<VAR_LONG>().erase(HashKeyCache::GetKey("gone"));
    EditObjectRow& row = rows.at(u"gone");
    row.value = u"77";
    EXPECT_FALSE(gui::ApplyEditRow(row, *m_object));
    // Starts as true so that the false below must come from the getter. The 0 it returns for a
    // missing name shows that the refused 77 was not written into the value handed out for missing
    // variables.
    bool exists = true;
    EXPECT_EQ(m_object->GetVariable<int32>(HashKeyCache::GetKey("gone"), &exists), 0);
    EXPECT_FALSE(exists);
    // A row of another type is matched by no member.
    row.typeName = "no such type";
    EXPECT_FALSE(gui::ApplyEditRow(row, *m_object));
}

TEST_F(EditObjectOperationsTest, SavedRowsBecomeTheEntrysParameterTexts)
{
    m_object->AddVariable<float>("weight", 3.5f);
    // 65 must be stored as the digits "65", not as the letter with that code.
    m_object->AddVariable<int8>("grade", 65);
    m_object->AddVariable<STDvector<int32>>("counts", STDvector<int32>{1, 2});
    EditObjectRows rows = List();
    for (const char16_t* name : {u"weight", u"grade", u"counts"})
        EXPECT_TRUE(gui::SaveEditRow(rows.at(name), *m_object, *m_data)) << ToNarrow(name);
    // The object's name has a capital: the entry the store loads and saves by is lower case.
    EXPECT_EQ(Stored("weight"), ParameterItems{"3.5"});
    EXPECT_EQ(Stored("grade"), ParameterItems{"65"});
    EXPECT_EQ(Stored("counts"), (ParameterItems{"1", "2"}));
    // Label was not among the saved rows, so saving the others leaves its text alone.
    EXPECT_EQ(Stored("label"), ParameterItems{"old"});
    // The save follows the row's text, not the list 1, 2 the variable was given, and replaces all
    // old items: two become one.
    rows.at(u"counts").value = u"7";
    EXPECT_TRUE(gui::SaveEditRow(rows.at(u"counts"), *m_object, *m_data));
    EXPECT_EQ(Stored("counts"), ParameterItems{"7"});
}

TEST_F(EditObjectOperationsTest, RowsOfUnsavedKindsOrAnotherDeclaredTypeStoreNothing)
{
    m_object->AddVariable<int64>("big", 5);
    m_object->AddVariable<NiColorA>("tint", NiColorA(1, 0, 0, 1));
    m_object->AddVariable<STDvector<int64>>("bigs", STDvector<int64>{1});
    m_object->AddVariable<int32>("label", 3); // declared as a string
    EditObjectRows rows = List();
    for (auto& [name, row] : rows)
    {
        // Marks every row as data-defined, so a refusal must come from the kind or the declared
        // type and not from this flag. "big" is refused even though its declaration is __int64.
        row.dataDefined = true;
        EXPECT_FALSE(gui::SaveEditRow(row, *m_object, *m_data)) << ToNarrow(name);
    }
    EXPECT_TRUE(Stored("big").empty());
    EXPECT_TRUE(Stored("tint").empty());
    EXPECT_TRUE(Stored("bigs").empty());
    EXPECT_EQ(Stored("label"), ParameterItems{"old"});
}

// A float text that does not parse reads as 0, one out of range as the limit; a value held
// as NaN or infinite is listed as such but saved as a number the file reads back.
TEST_F(EditObjectOperationsTest, FloatTextsThatDoNotParseOrOverflowNeverReachTheFile)
{
    m_object->AddVariable<float>("weight", 1.0f);
    m_object->AddVariable<double>("d", 1.0);
    constexpr float kMaxF = std::numeric_limits<float>::max();
    constexpr double kMaxD = std::numeric_limits<double>::max();
    // 1e999 is too large for both types, so each stops at its own limit, while 1e-999 is too small
    // and becomes 0. The words for NaN and infinity count as text that does not parse.
    const struct
    {
        const char16_t* text;
        float f;
        double d;
    } cases[] = {
        {u"nan", 0, 0},          {u"inf", 0, 0},          {u"-infinity", 0, 0},    {u"1e999", kMaxF, kMaxD},
        {u"-1e999", -kMaxF, -kMaxD}, {u"1e-999", 0, 0},   {u"abc", 0, 0},          {u"", 0, 0},
        {u" 2.5x", 2.5f, 2.5},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(ToNarrow(c.text));
        ASSERT_TRUE(Apply(u"weight", c.text));
        ASSERT_TRUE(Apply(u"d", c.text));
        EXPECT_EQ(m_object->GetVariable<float>("weight"), c.f);
        EXPECT_EQ(m_object->GetVariable<double>("d"), c.d);
    }
    for (const float held : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
    {
        // Writes through the reference the getter returns, because applying the text "nan" or
        // "inf" would store 0 instead.
        m_object->GetVariable<float>("weight") = held;
        const EditObjectRows rows = List();
        // NaN compares unequal even to itself, so isnan has to pick the expected text.
        EXPECT_EQ(rows.at(u"weight").value, std::isnan(held) ? u"nan" : u"inf");
        EXPECT_TRUE(gui::SaveEditRow(rows.at(u"weight"), *m_object, *m_data));
        // Infinity is saved as 0 too, not as the largest float: the limit is for numbers that
        // overflow, such as 1e999.
        EXPECT_EQ(Stored("weight"), ParameterItems{"0"});
    }
}

// The typed write refuses a parameter declared with another type and a string the entry's
// file could not give back, keeping the old texts; an empty list stores no item.
TEST_F(EditObjectOperationsTest, TypedWritesOfAnotherTypeOrUnreadableStringsKeepTheOldTexts)
{
    const WString name = u"Crate", folder = u"props";
    const struct
    {
        const char* what;
        // Lambdas without captures convert to a plain function pointer, which lets each case call
        // SetParameter with its own value type from one table.
        bool (*write)(DataImpl&, const WString&, const WString&);
        bool stored;
    } cases[] = {
        {"float as the string", [](DataImpl& d, const WString& n, const WString& f)
         { return d.SetParameter<float>(1.5f, "label", n, f); }, false},
        {"semicolon", [](DataImpl& d, const WString& n, const WString& f)
         { return d.SetParameter<String>("a;b", "label", n, f); }, true},
        {"comma", [](DataImpl& d, const WString& n, const WString& f)
         { return d.SetParameter<String>("x,y", "label", n, f); }, false},
        {"comment", [](DataImpl& d, const WString& n, const WString& f)
         { return d.SetParameter<String>("p//q", "label", n, f); }, false},
        {"quote", [](DataImpl& d, const WString& n, const WString& f)
         { return d.SetParameter<String>("say \"hi\"", "label", n, f); }, false},
        {"line break", [](DataImpl& d, const WString& n, const WString& f)
         { return d.SetParameter<String>("two\nlines", "label", n, f); }, false},
        {"list element with a comma", [](DataImpl& d, const WString& n, const WString& f)
         { return d.SetParameter<STDvector<String>>(STDvector<String>{"a", "b,c"}, "names", n, f); }, false},
        {"wide tab", [](DataImpl& d, const WString& n, const WString& f)
         { return d.SetParameter<WString>(u"a\tb", "title", n, f); }, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Read again for each case, because the semicolon case is accepted and changes label from
        // "old" to "a;b".
        const ParameterItems before = Stored("label");
        EXPECT_EQ(c.write(*m_data, name, folder), c.stored);
        if (!c.stored)
        {
            EXPECT_EQ(Stored("label"), before);
        }
    }
    // The accepted text survives the refused writes that follow it. Names and title are checked
    // separately below, since the loop compares only label.
    EXPECT_EQ(Stored("label"), ParameterItems{"a;b"});
    EXPECT_TRUE(Stored("names").empty());
    EXPECT_TRUE(Stored("title").empty());
    // A parameter first declared by a write keeps that type.
    EXPECT_TRUE(m_data->SetParameter<int32>(3, "fresh", name, folder));
    EXPECT_FALSE(m_data->SetParameter<float>(1.5f, "fresh", name, folder));
    // A list is refused as well, although its elements have the type the parameter was declared
    // with.
    EXPECT_FALSE(m_data->SetParameter<STDvector<int32>>(STDvector<int32>{1}, "fresh", name, folder));
    EXPECT_EQ(Stored("fresh"), ParameterItems{"3"});
    // Storing an empty list counts as success, even though no item can be read back afterwards.
    EXPECT_TRUE(m_data->SetParameter<STDvector<int32>>(STDvector<int32>{}, "counts", name, folder));
    EXPECT_TRUE(Stored("counts").empty());
}
} // namespace editobjecttest
