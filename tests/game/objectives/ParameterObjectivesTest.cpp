// A typed variable of the watched objects compared with the quest's value, counted over
// the candidates and reported by the objective's own timer handler.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "base/QuestSystem/QuestCodes.h"
#include "base/ai/NeedCodes.h"
#include "base/application/input/EventSystem.h"
#include "base/gameobject/GameObject.h"
#include "game/objectives/ObjectParameterCompare.h"
#include "tests/base/gameobject/GameObjectTestSupport.h"
#include "tests/game/objectives/ObjectiveTestSupport.h"
#include "tests/game/objectives/ObjectivesFixture.h"

using namespace objectivestest;

namespace
{
// Fixture for the tests of both comparison classes. The tests with Holds build an objective from
// tags and call Evaluate directly, so neither a timer nor a quest takes part; only the handler
// test goes through the event system.
class ParameterObjectivesTest : public ObjectivesFixture
{
protected:
    void SetUp() override
    {
        ObjectivesFixture::SetUp();
        NeedCodes::InitializeTables();
        Register<ObjectParameterCompare>(kObjObjectParameterCompare);
        Register<ObjParamCompareExtended>(kObjObjParamCompareExtended);
    }
    // The object is returned before it is added to the world, so a test first puts its variables
    // on it and then hands it to AddObject. The folder is fixed to "building", which is also what
    // the tag constants below ask for.
    static GameObject* Gauge(const char16_t* name, bool active = true)
    {
        GameObject* made = GameObject::New(name, u"building", false);
        made->AddVariable<bool>("active", active);
        return made;
    }
    // Both classes go through the same cast, so type has to name ObjectParameterCompare or a class
    // derived from it. When loading fails, the expectation records it and the short circuit
    // returns false instead of using a null pointer; a row that expects false therefore still
    // fails if its tags did not load.
    static bool Holds(const std::string& type, const std::string& tags)
    {
        auto objective = Make(type, tags);
        EXPECT_TRUE(objective) << tags;
        return objective && static_cast<ObjectParameterCompare&>(*objective).Evaluate();
    }
};

// Each tag ends with a newline, so the result can be joined with other tags before or after it.
// Nothing is checked here, which lets tests pass unknown types and operators on to the loader.
std::string ParamTags(const std::string& key, const std::string& type, const std::string& value, const std::string& op)
{
    return "<hashkey.st>" + key + "</hashkey.st>\n<datatype.st>" + type + "</datatype.st>\n<value.st>" + value +
           "</value.st>\n<operator.st>" + op + "</operator.st>\n";
}

// These tags find an object by its "objectmarker" variable, while the pump tags find objects by
// name. The gauge that carries the marker "dial" is thus watched although its name is "gauge".
const std::string kParamDial = "<objectmarker.st>dial</objectmarker.st>\n<objectfolder.st>building</objectfolder.st>\n";
const std::string kParamPumps = "<objectname.st>pump</objectname.st>\n<objectfolder.st>building</objectfolder.st>\n";
} // namespace

// Each data type reads the target its own way and compares exactly; another type's
// variable, an unknown type name or a NaN never pass.
TEST_F(ParameterObjectivesTest, EachTypeAndOperatorComparesOnOneObject)
{
    GameObject* made = Gauge(u"gauge");
    made->AddVariable<WString>("objectmarker", WString(u"dial"));
    made->AddVariable<float>("level", 0.5f);
    // The value text is read as a number for this type: "65" equals int8 65. Taking the first
    // character of "65" instead would give the code of '6', which is 54, and the row would not
    // pass.
    made->AddVariable<int8>("grade", int8(65));
    made->AddVariable<bool>("open", true);
    // Strings are ordered character by character and a prefix sorts first: "abc" is lesser than
    // "abd" and "abcd" but greater than "ab".
    made->AddVariable<String>("code", String("abc"));
    // Every ordered or equal comparison with NaN is false, even NaN against NaN. Writing
    // greaterequal as "not lesser" would make a NaN pass, and the three "broken" rows guard
    // against that.
    made->AddVariable<float>("broken", std::numeric_limits<float>::quiet_NaN());
    made->AddVariable<int32>("count", 7);
    // 65539 does not fit into 16 bits and wraps to 65539 - 65536 = 3, so the row with that value
    // expects equality with this variable.
    made->AddVariable<uint16>("small", uint16(3));
    AddObject(made);
    struct Row
    {
        const char* key;
        const char* type;
        const char* value;
        const char* op;
        bool passes;
    };
    // Several rows would pass if a mismatch were read as zero: "level" asked for as long and
    // "missing" both use greaterequal against 0 and still expect false. "count" holds an int32 and
    // is reached by the type name "long" but not by "int". The text "letters" contains no number,
    // and 7 is expected to be greater than what it converts to. For bool, "1" means true and the
    // word "true" does not. 0.5 is exact in binary, so equality on "level" is reliable.
    const Row rows[] = {
        {"level", "float", "0.5", "lesser", false},
        {"level", "float", "0.5", "lesserequal", true},
        {"level", "float", "0.5", "equal", true},
        {"level", "float", "0.4", "greater", true},
        {"level", "long", "0", "greaterequal", false},
        {"grade", "char", "65", "equal", true},
        {"grade", "char", "6", "equal", false},
        {"open", "bool", "true", "equal", false},
        {"open", "bool", "1", "equal", true},
        {"code", "string", "abd", "lesser", true},
        {"code", "string", "abcd", "lesser", true},
        {"code", "string", "abc", "equal", true},
        {"code", "string", "ab", "greater", true},
        {"broken", "float", "0", "lesserequal", false},
        {"broken", "float", "0", "greaterequal", false},
        {"broken", "float", "nan", "equal", false},
        {"count", "long", "7", "greaterequal", true},
        {"count", "int", "7", "equal", false},
        {"count", "long", "letters", "greater", true},
        {"small", "ushort", "65539", "equal", true},
        {"missing", "float", "0", "greaterequal", false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(Holds("objectparametercompare", kParamDial + ParamTags(row.key, row.type, row.value, row.op)),
                  row.passes)
            << row.key << " " << row.type << " " << row.op << " " << row.value;
    // Files arrive lower-cased; a type name set otherwise must match exactly.
    auto objective = Make("objectparametercompare", kParamDial + ParamTags("level", "float", "0.5", "equal"));
    ASSERT_TRUE(objective);
    // The data type is changed on an objective that has just passed, so the later false can only
    // come from the spelling of the type name and not from the object or the other tags.
    auto& compare = static_cast<ObjectParameterCompare&>(*objective);
    EXPECT_TRUE(compare.Evaluate());
    compare.m_sParameterDatatype = "Float";
    EXPECT_FALSE(compare.Evaluate());
}

// "objectnumber" of the candidates must pass, all of them for 0; more asked for than there
// are, or no candidate, never passes. With "active" only active ones count; objects the AI
// holds in state 18 never do.
TEST_F(ParameterObjectivesTest, TheCountOfPassingCandidatesDecides)
{
    // Two of these four active pumps pass "pressure >= 1". With no "objectnumber" all four would
    // have to, so the first row fails; asking for 2 passes and asking for 3 does not.
    for (const float pressure : {1.0f, 1.0f, 0.0f, 0.0f})
    {
        GameObject* made = Gauge(u"pump");
        made->AddVariable<float>("pressure", pressure);
        AddObject(made);
    }
    // This pump passes the comparison but is not given an "active" variable. It counts only in the
    // rows with active 0, where it raises the passing pumps from two to three.
    GameObject* idle = GameObject::New(u"pump", u"building", false);
    idle->AddVariable<float>("pressure", 1.0f);
    AddObject(idle);
    // Active and with enough pressure, this pump differs from the passing ones only by its AI
    // variables. If it counted, the row asking for 3 active pumps would find three and pass. Its
    // current state is 0, so the target state 18 is enough to keep it out.
    GameObject* held = Gauge(u"pump");
    held->AddVariable<float>("pressure", 1.0f);
    held->AddVariable<int32>("aistate", 0);
    held->AddVariable<int32>("aistatetarget", 18);
    AddObject(held);
    const std::string high = ParamTags("pressure", "float", "1", "greaterequal");
    struct Row
    {
        std::string tags;
        bool passes;
    };
    // Six pumps exist in all, so asking for 7 is more than there can be however they are filtered.
    // The last two rows watch a name that no object has: the default of 0 means all, yet all of
    // nothing is refused, with "greaterequal" as well as with "lesser".
    const Row rows[] = {
        {kParamPumps + high, false},
        {kParamPumps + high + "<objectnumber.ul>2</objectnumber.ul>\n", true},
        {kParamPumps + high + "<objectnumber.ul>3</objectnumber.ul>\n", false},
        {kParamPumps + high + "<objectnumber.ul>3</objectnumber.ul>\n<active.b>0</active.b>\n", true},
        {kParamPumps + high + "<objectnumber.ul>7</objectnumber.ul>\n<active.b>0</active.b>\n", false},
        {"<objectname.st>none</objectname.st>\n<objectfolder.st>building</objectfolder.st>\n" + high, false},
        {"<objectname.st>none</objectname.st>\n<objectfolder.st>building</objectfolder.st>\n" +
             ParamTags("pressure", "float", "1", "lesser"),
         false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(Holds("objectparametercompare", row.tags), row.passes) << row.tags;
}

// With "objectkind" the candidates are the folder's objects of that KIND, whatever their
// names; objects without KIND are none.
TEST_F(ParameterObjectivesTest, AKindGathersTheFoldersObjectsOfIt)
{
    for (const char* kind : {"tank", "tank", ""})
    {
        GameObject* made = Gauge(u"any");
        // The third object gets no "kind" but the same fill as the tanks. Were it taken as a
        // candidate, the "silo" check below would find a passing object and hold.
        if (*kind)
            made->AddVariable<String>("kind", String(kind));
        made->AddVariable<float>("fill", 2.0f);
        AddObject(made);
    }
    // No object here carries the marker "x". That the "tank" check still holds shows that the kind
    // takes the place of the marker when candidates are gathered.
    const std::string tags = "<objectmarker.st>x</objectmarker.st>\n<objectfolder.st>building</objectfolder.st>\n" +
                             ParamTags("fill", "float", "2", "equal");
    EXPECT_TRUE(Holds("objectparametercompare", tags + "<objectkind.st>tank</objectkind.st>\n"));
    EXPECT_FALSE(Holds("objectparametercompare", tags + "<objectkind.st>silo</objectkind.st>\n"));
}

// The variable, its type and the value are required and the operator must be one of the
// five; the extended class needs the same and its key category. Saved, every parameter is
// written.
TEST_F(ParameterObjectivesTest, LoadingRefusesWhatCannotBeCompared)
{
    // The capture has to exist before the first Make, because the refused operator is recognised
    // by the line logged while loading.
    objecttest::LogCapture log;
    const std::string whole = kParamDial + ParamTags("level", "float", "0.5", "equal");
    EXPECT_FALSE(Make("objectparametercompare", kParamDial + ParamTags("level", "float", "0.5", "less")));
    // Other lines may be logged as well, so all of them are searched and one match is enough.
    bool reported = false;
    for (const WString& line : objecttest::LogCapture::Debug())
        reported = reported || line.find(u"Compare operator less is not valid!") != WString::npos;
    EXPECT_TRUE(reported);
    EXPECT_FALSE(Make("objectparametercompare", kParamDial + "<datatype.st>float</datatype.st>\n<value.st>1</value.st>\n"));
    EXPECT_FALSE(Make("objectparametercompare", kParamDial + "<hashkey.st>level</hashkey.st>\n<value.st>1</value.st>\n"));
    EXPECT_FALSE(Make("objectparametercompare", kParamDial + "<hashkey.st>level</hashkey.st>\n<datatype.st>float</datatype.st>\n"));
    // These tags are the ones that load for the plain class, so what is missing here is the key
    // category alone. The next two cases have a category and lack the other parameters or carry an
    // unknown operator.
    EXPECT_FALSE(Make("objparamcompareextended", whole));
    EXPECT_FALSE(Make("objparamcompareextended", kParamDial + "<hashkey.st>level</hashkey.st>\n<keycategory.st>hashkey</keycategory.st>\n"));
    EXPECT_FALSE(Make("objparamcompareextended", kParamDial + ParamTags("level", "float", "0.5", "less") +
                                                     "<keycategory.st>hashkey</keycategory.st>\n"));
    auto extended = Make("objparamcompareextended", whole + "<keycategory.st>need</keycategory.st>\n");
    ASSERT_TRUE(extended);
    const std::string saved = objectivetest::SaveObjective(*extended);
    // "objectnumber", "once", "active" and "updateticks" were not among the loaded tags, so the
    // values expected here are the defaults 0, 1, 1 and 1, written out on saving.
    for (const char* tag : {"<objectnumber.ul>0</objectnumber.ul>", "<once.b>1</once.b>", "<active.b>1</active.b>",
                            "<hashkey.st>level</hashkey.st>", "<datatype.st>float</datatype.st>",
                            "<value.st>0.5</value.st>", "<operator.st>equal</operator.st>",
                            "<updateticks.us>1</updateticks.us>", "<keycategory.st>need</keycategory.st>"})
        EXPECT_NE(saved.find(tag), std::string::npos) << tag << " in " << saved;
}

// The extended class compares "sat" and the need's name; with "once" one passing object
// suffices, without it "objectnumber" counts.
TEST_F(ParameterObjectivesTest, TheExtendedClassComparesANeedsSatisfaction)
{
    // Against the limit of 0.5 only the first goat passes. Asking for 3 still holds while "once"
    // has its default, because one is enough then; with "once" 0 the count is 1 of 3 and fails.
    for (const float eaten : {0.8f, 0.1f, 0.1f})
    {
        GameObject* made = Gauge(u"goat");
        // The variable name is "sat" joined with the key "eat" from the tags. No goat has a
        // variable called plain "eat", so the category "hashkey" finds nothing to compare.
        made->AddVariable<float>("sateat", eaten);
        AddObject(made);
    }
    const std::string goats = "<objectname.st>goat</objectname.st>\n<objectfolder.st>building</objectfolder.st>\n" +
                              ParamTags("eat", "float", "0.5", "greaterequal");
    const std::string need = "<keycategory.st>need</keycategory.st>\n";
    EXPECT_TRUE(Holds("objparamcompareextended", goats + need + "<objectnumber.ul>3</objectnumber.ul>\n"));
    EXPECT_FALSE(Holds("objparamcompareextended", goats + need + "<objectnumber.ul>3</objectnumber.ul>\n<once.b>0</once.b>\n"));
    EXPECT_FALSE(Holds("objparamcompareextended", goats + "<keycategory.st>hashkey</keycategory.st>\n"));
    // Holds also expects the objective to load, so an unknown category is accepted by the loader
    // and simply never passes in this evaluation.
    EXPECT_FALSE(Holds("objparamcompareextended", goats + "<keycategory.st>other</keycategory.st>\n"));
}

// The handler reports the objective through its quest; with "once" it stays fulfilled, and
// without it follows the object. An objective gone leaves the other's handler running.
TEST_F(ParameterObjectivesTest, TheHandlerReportsAndOnceLatches)
{
    GameObject* made = Gauge(u"gauge");
    made->AddVariable<WString>("objectmarker", WString(u"dial"));
    made->AddVariable<float>("level", 1.0f);
    // The pointer is kept because the test changes the level after the objectives have been
    // reported once.
    const GameObjectPtr gauge = AddObject(made);
    const std::string tags = kParamDial + ParamTags("level", "float", "1", "equal");
    auto gone = Make("objectparametercompare", tags);
    auto* once = Give<ObjectParameterCompare>("objectparametercompare", tags);
    auto* follows = Give<ObjectParameterCompare>("objectparametercompare", tags + "<once.b>0</once.b>\n");
    ASSERT_TRUE(gone && once && follows);
    // This objective is destroyed before the event is posted, so the event meets only the handlers
    // of the two that are left.
    gone.reset();
    EventData timer;
    timer.type = evtTimer;
    // The event is posted and then Update runs the event system at its current time. Only after
    // that can the handler's effect be read.
    EVENTSYSTEM()->PostEvent(timer);
    EVENTSYSTEM()->Update(EVENTSYSTEM()->GetTime());
    // The flag is read directly and not through IsFulfilled, so it shows what the handler has
    // stored and not the result of a new comparison.
    EXPECT_TRUE(once->m_bFullfilled);
    // GetVariable gives a reference, so this changes the object itself and 2 no longer equals 1.
    // No further timer event is sent before the two reads below: the latched objective keeps its
    // result, and the other has to notice the change when it is asked.
    gauge->GetVariable<float>(HashKey(String("level"))) = 2.0f;
    EXPECT_TRUE(once->IsFulfilled());
    EXPECT_FALSE(follows->IsFulfilled());
}

// One object: its display name by marker, its singular text by name; several: the plural
// text, by marker too.
TEST_F(ParameterObjectivesTest, TheTextCountsOneOrMany)
{
    // The object has no "level" variable, and none is needed: the text is built from the tags and
    // the object's names without comparing anything.
    GameObject* made = GameObject::New(u"pilot", u"staff", false);
    made->AddVariable<WString>("objectmarker", WString(u"ace"));
    made->AddVariable<WString>("objectname", WString(u"Captain Vale"));
    AddObject(made);
    const std::string compare = ParamTags("level", "float", "0.5", "equal") + "<text.st>three</text.st>\n";
    const std::string byName = "<objectname.st>pilot</objectname.st>\n<objectfolder.st>staff</objectfolder.st>\n";
    const std::string byMarker = "<objectmarker.st>ace</objectmarker.st>\n<objectfolder.st>staff</objectfolder.st>\n";
    struct Row
    {
        std::string tags;
        const char* text;
    };
    // The three places of the text are the object, the number and the value compared with, as in
    // "pilots to 2: 0.5". A number of 0 takes the plural like 2 does. By marker, the display name
    // "Captain Vale" is used only for a number of 1; with 3 the text says "pilot".
    const Row rows[] = {
        {byName + "<objectnumber.ul>1</objectnumber.ul>\n", "pilot to 1: 0.5"},
        {byName + "<objectnumber.ul>2</objectnumber.ul>\n", "pilots to 2: 0.5"},
        {byName, "pilots to 0: 0.5"},
        {byMarker + "<objectnumber.ul>1</objectnumber.ul>\n", "Captain Vale to 1: 0.5"},
        {byMarker + "<objectnumber.ul>3</objectnumber.ul>\n", "pilot to 3: 0.5"},
    };
    for (const Row& row : rows)
    {
        auto objective = Make("objectparametercompare", compare + row.tags);
        ASSERT_TRUE(objective) << row.tags;
        EXPECT_EQ(objectivetest::Narrow(objective->GetText()), row.text) << row.tags;
    }
}
