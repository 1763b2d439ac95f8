// Staff employed and skills set: both asked whenever the quest is evaluated.
#include <gtest/gtest.h>

#include <string>

#include "base/QuestSystem/QuestCodes.h"
#include "base/gameobject/GameObject.h"
#include "game/objectives/SkillIsSet.h"
#include "game/objectives/StaffEmployed.h"
#include "tests/base/gameobject/GameObjectTestSupport.h"
#include "tests/game/objectives/ObjectiveTestSupport.h"
#include "tests/game/objectives/ObjectivesFixture.h"

using namespace objectivestest;

namespace
{
// Both builders put their objects in the folder "people" and hand back a counted reference, so a
// test can change a variable later and watch the objective's answer follow.
class StaffSkillObjectivesTest : public ObjectivesFixture
{
protected:
    // The base set-up runs first, then each class is registered under its quest code. Make can
    // only build "staffemployed" and "skillisset" from their type names once that is done.
    void SetUp() override
    {
        ObjectivesFixture::SetUp();
        Register<StaffEmployed>(kObjStaffEmployed);
        Register<SkillIsSet>(kObjSkillIsSet);
    }
    // The two flags are set apart from each other so that a member can miss exactly one condition.
    // A caller may drop the result: the object stays findable through AddObject, which the count
    // in the first test relies on.
    static GameObjectPtr Member(const char16_t* name, bool staff, bool active)
    {
        GameObject* made = GameObject::New(name, u"people", false);
        made->AddVariable<bool>("staff", staff);
        made->AddVariable<bool>("active", active);
        return AddObject(made);
    }
    // The two lists belong together by index: active[i] is the state of skills[i]. Nothing here
    // makes them equally long, and one row of the table uses that on purpose.
    static GameObjectPtr Skilled(const char16_t* marker, STDvector<String> skills, STDvector<bool> active)
    {
        GameObject* made = GameObject::New(u"pilot", u"people", false);
        // A null marker leaves the variable out altogether, while an empty string adds it with an
        // empty value. The lookup by name tells these two cases apart.
        if (marker)
            made->AddVariable<WString>("objectmarker", WString(marker));
        made->AddVariable<WString>("objectname", WString(u"Captain Ray"));
        made->AddVariable<STDvector<String>>("skilllist", skills);
        made->AddVariable<STDvector<bool>>("skillactivelist", active);
        return AddObject(made);
    }
};

// Builds the tags of an objective asking for the given number of pilots. The label "two" has to
// lead to a text with two slots, since the tests expect results such as "pilots and 2".
std::string StaffOf(int value)
{
    return "<objectname.st>pilot</objectname.st>\n<objectfolder.st>people</objectfolder.st>\n<value.us>" +
           std::to_string(value) + "</value.us>\n<text.st>two</text.st>\n";
}

// The caller passes finished tags in who, by marker or by name and folder, each ending in a line
// break. They go in unchanged ahead of the skill and the state asked for.
std::string SkillOf(const std::string& who, const char* skill, bool value)
{
    return who + "<name.st>" + skill + "</name.st>\n<value.b>" + (value ? "1" : "0") + "</value.b>\n<text.st>two</text.st>\n";
}
} // namespace

// Active staff of the name listed as staff, counted at every evaluation; 0 asked is always
// enough; the text is singular for one.
TEST_F(StaffSkillObjectivesTest, StaffCountsTheActiveMembersOfTheName)
{
    // Two of these five count. The third fails on active, the fourth on staff and the fifth on the
    // name, so dropping one of the three conditions would raise the count to 3.
    const GameObjectPtr first = Member(u"pilot", true, true);
    Member(u"pilot", true, true);
    Member(u"pilot", true, false);
    Member(u"pilot", false, true);
    Member(u"steward", true, true);
    const struct
    {
        int value;
        bool fulfilled;
        // With two members counted, 0, 1 and 2 are met and 3 is not. The number in the text is the
        // one asked for, not the count: the last row reads 3 while only 2 are there.
        const char* text;
    } rows[] = {{0, true, "pilots and 0"}, {1, true, "pilot and 1"}, {2, true, "pilots and 2"}, {3, false, "pilots and 3"}};
    for (const auto& row : rows)
    {
        auto objective = Make("staffemployed", StaffOf(row.value));
        ASSERT_TRUE(objective) << row.value;
        EXPECT_EQ(objective->IsFulfilled(), row.fulfilled) << row.value;
        EXPECT_EQ(objectivetest::Narrow(objective->GetText()), row.text);
        // Check returns false even for the rows that are fulfilled and even when handed the
        // objective itself. The answer comes from IsFulfilled alone.
        EXPECT_FALSE(objective->Check(*objective));
    }
    auto two = Make("staffemployed", StaffOf(2));
    EXPECT_TRUE(two->IsFulfilled());
    // The count drops from 2 to 1 under an objective that has already answered true. A result kept
    // from the earlier call would fail the next line.
    first->GetVariable<bool>(ACTIVE) = false;
    EXPECT_FALSE(two->IsFulfilled()) << "it falls back";
    objecttest::LogCapture log;
    // The value tag is missing here, so the load fails and Make returns null.
    EXPECT_FALSE(Make("staffemployed", "<objectname.st>pilot</objectname.st>\n<objectfolder.st>people</objectfolder.st>\n"));
}

// A marked object with the skill listed in the state asked for; a name alone finds objects
// with an empty marker; a skill listed twice matches by any entry; a skill beyond the list of
// states matches nothing.
TEST_F(StaffSkillObjectivesTest, ASkillIsSetOnAMarkedObject)
{
    struct Row
    {
        const char* what;
        const char16_t* marker; // of the skilled object, null for none
        STDvector<String> skills;
        STDvector<bool> active;
        std::string who;
        const char* skill;
        bool value;
        bool fulfilled;
    };
    // The two ways to point at the object. The first goes by marker alone, the second by internal
    // name and folder without any marker.
    const std::string ray = "<objectmarker.st>ray</objectmarker.st>\n";
    const std::string byName = "<objectname.st>pilot</objectname.st>\n<objectfolder.st>people</objectfolder.st>\n";
    // Some rows trace easily by index. In "listed twice" entry 0 is false and entry 1 is true, so
    // asking for true matches at entry 1. In "skill past the states" flying is entry 1 but there
    // is one state only, and the missing state is not taken as false, so even asking for false
    // fails. An unlisted skill fails in the same way.
    const Row rows[] = {
        {"set", u"ray", {"flying", "diving"}, {true, false}, ray, "flying", true, true},
        {"not set, false asked", u"ray", {"flying", "diving"}, {true, false}, ray, "diving", false, true},
        {"not set, true asked", u"ray", {"flying", "diving"}, {true, false}, ray, "diving", true, false},
        {"not listed, false asked", u"ray", {"flying"}, {true}, ray, "diving", false, false},
        {"listed twice", u"ray", {"flying", "flying"}, {false, true}, ray, "flying", true, true},
        {"other marker", u"kay", {"flying"}, {true}, ray, "flying", true, false},
        {"name, object unmarked", nullptr, {"flying"}, {true}, byName, "flying", true, false},
        {"name, empty marker", u"", {"flying"}, {true}, byName, "flying", true, true},
        {"skill past the states", u"ray", {"diving", "flying"}, {false}, ray, "flying", false, false},
    };
    for (const Row& row : rows)
    {
        const GameObjectPtr object = Skilled(row.marker, row.skills, row.active);
        auto objective = Make("skillisset", SkillOf(row.who, row.skill, row.value));
        ASSERT_TRUE(objective) << row.what;
        EXPECT_EQ(objective->IsFulfilled(), row.fulfilled) << row.what;
        // Every row makes a pilot in the same folder, so the object has to go before the next row.
        // The "ray" object left from an earlier row would otherwise satisfy the "other marker"
        // row.
        GameObjectManager::GetInstance()->RemoveObject(object->GetId());
    }
}

// Once found it stays fulfilled, though the answer follows the skill; its text names the
// marked object by display name, or the object's label in its folder, and the skill.
TEST_F(StaffSkillObjectivesTest, AFoundSkillStaysAndTheTextNamesObjectAndSkill)
{
    const GameObjectPtr ray = Skilled(u"ray", {"flying"}, {true});
    auto objective = Make("skillisset", SkillOf("<objectmarker.st>ray</objectmarker.st>\n", "flying", true));
    ASSERT_TRUE(objective);
    EXPECT_TRUE(objective->IsFulfilled());
    // GetVariable gives a reference, so this writes straight into the object's own list of states.
    ray->GetVariable<STDvector<bool>>(SKILLACTIVELIST)[0] = false;
    EXPECT_FALSE(objective->IsFulfilled());
    // The first call to IsFulfilled set this flag, and the second one returned false without
    // clearing it. The flag and the current answer can therefore differ.
    EXPECT_TRUE(objective->m_bFullfilled);
    EXPECT_EQ(objectivetest::Narrow(objective->GetText()), "Captain Ray and flying");

    // This test makes no object called gate. The name in the text comes from the label "gate" in
    // the folder "building", so the text can be built without finding an object.
    auto named = Make("skillisset", SkillOf("<objectname.st>gate</objectname.st>\n<objectfolder.st>building</objectfolder.st>\n",
                                            "flying", true));
    ASSERT_TRUE(named);
    EXPECT_EQ(objectivetest::Narrow(named->GetText()), "the gate and flying");
    objecttest::LogCapture log;
    // Neither of these names an object, and each also lacks one half of the skill condition: the
    // state in the first, the skill in the second. Both loads give null.
    EXPECT_FALSE(Make("skillisset", "<name.st>flying</name.st>\n"));
    EXPECT_FALSE(Make("skillisset", "<value.b>1</value.b>\n"));
}
