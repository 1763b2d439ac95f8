// What the player's actors do: mounting or leaving an object, and the avatar starting an
// animation, matched against the object the quest names.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/QuestSystem/QuestCodes.h"
#include "base/ai/AnimCodes.h"
#include "base/gameobject/GameObject.h"
#include "game/objectives/ActorMount.h"
#include "game/objectives/ActorStartAction.h"
#include "game/objectives/ExecuteCommands.h"
#include "tests/base/gameobject/GameObjectTestSupport.h"
#include "tests/game/objectives/ObjectiveTestSupport.h"
#include "tests/game/objectives/ObjectivesFixture.h"

using namespace objectivestest;

namespace
{
class ActorActionObjectivesTest : public ObjectivesFixture
{
protected:
    void SetUp() override
    {
        ObjectivesFixture::SetUp();
        // The tables turn animation names into codes, both when an objective is loaded and when a
        // test calls GetCode, so they are filled before either happens.
        AnimCodes::InitializeTables();
        Register<ActorMount>(kObjActorMount);
        Register<ActorStartAction>(kObjActorStartAction);
    }
};

// An event is an instance of the objective's own class: the fields that hold the wanted object in
// a quest hold the mounted one here.
std::unique_ptr<ActorMount> ActMountEvent(const char16_t* marker, const char16_t* name, const char16_t* folder)
{
    auto event = std::make_unique<ActorMount>();
    event->m_sObjectMarker = marker;
    event->m_sObjectName = name;
    event->m_sObjectFolder = folder;
    return event;
}
} // namespace

// By marker or by name, within the folder when one is given; without either only an
// interactor whose marker or name is empty matches.
TEST_F(ActorActionObjectivesTest, AMountMatchesTheNamedObject)
{
    struct Row
    {
        // The tags are what the quest asks for; marker, name and folder describe the object that
        // was mounted.
        std::string tags;
        const char16_t* marker;
        const char16_t* name;
        const char16_t* folder;
        bool fulfilled;
    };
    const std::string byMarker = "<objectmarker.st>grey</objectmarker.st>\n";
    const std::string byName = "<objectname.st>horse</objectname.st>\n<objectfolder.st>animal</objectfolder.st>\n";
    // With byMarker, "brown" fails although name and folder are those of the first row. With
    // byName the marker "grey" is not compared, but the folder "vehicle" fails against "animal".
    // Without tags a horse with an empty marker matches, while one marked "grey" has neither field
    // empty and fails. In the last row the empty marker would match, but the folder differs.
    const Row rows[] = {
        {byMarker, u"grey", u"horse", u"animal", true},
        {byMarker, u"brown", u"horse", u"animal", false},
        {byName, u"grey", u"horse", u"animal", true},
        {byName, u"", u"horse", u"vehicle", false},
        {byName, u"", u"car", u"animal", false},
        {"", u"", u"horse", u"animal", true},
        {"", u"grey", u"horse", u"animal", false},
        {"<objectfolder.st>vehicle</objectfolder.st>\n", u"", u"car", u"animal", false},
    };
    for (const Row& row : rows)
    {
        objecttest::LogCapture log;
        auto objective = Make("actormount", row.tags);
        ASSERT_TRUE(objective) << row.tags;
        EXPECT_EQ(objective->Check(*ActMountEvent(row.marker, row.name, row.folder)), row.fulfilled) << row.tags;
        EXPECT_EQ(objective->m_bFullfilled, row.fulfilled) << row.tags;
        // An event of another type returns false even when the objective has just been fulfilled.
        EXPECT_FALSE(objective->Check(ExecuteCommands()));
    }
}

// The animation or any of its variants; with a named object the interactor must be it, by
// name in the folder or by marker in any folder, and must still exist.
TEST_F(ActorActionObjectivesTest, AnActionMatchesTheAnimationAndItsInteractor)
{
    GameObject* made = GameObject::New(u"horse", u"animal", false);
    // The marker is set before the object is added. The car gets none, so only the horse can match
    // by marker.
    made->AddVariable<WString>("objectmarker", WString(u"grey"));
    const uint32 horse = AddObject(made)->GetId();
    const uint32 car = AddObject(GameObject::New(u"car", u"vehicle", false))->GetId();
    struct Row
    {
        // The quest asks for anim; started is what the avatar really begins, and interactor is the
        // id of the object it acts on, 0 for none.
        const char* anim;
        std::string tags;
        const char* started;
        uint32 interactor;
        bool fulfilled;
    };
    // The folder is deliberately not the horse's, which is "animal": the match by marker must
    // succeed all the same.
    const std::string marked = "<objectmarker.st>grey</objectmarker.st>\n<objectfolder.st>plant</objectfolder.st>\n";
    const std::string named = "<objectname.st>horse</objectname.st>\n<objectfolder.st>animal</objectfolder.st>\n";
    // Variants count in one direction: "ride" accepts "trotride" and "canterleftride", but
    // "trotride" does not accept "canterleftride". Interactor 0 is enough while no object is
    // named; once one is, 0 fails, and so does 99999, an id no object here has.
    const Row rows[] = {
        {"ride", "", "trotride", 0, true},
        {"ride", "", "canterleftride", 0, true},
        {"ride", "", "ride", 0, true},
        {"trotride", "", "trotride", 0, true},
        {"trotride", "", "canterleftride", 0, false},
        {"ride", marked, "trotride", horse, true},
        {"ride", marked, "trotride", car, false},
        {"ride", named, "trotride", horse, true},
        {"ride", named, "trotride", car, false},
        {"ride", named, "trotride", 0, false},
        {"ride", named, "trotride", 99999, false},
    };
    for (const Row& row : rows)
    {
        auto objective = Make("actorstartaction", "<objectanim.st>" + std::string(row.anim) + "</objectanim.st>\n" + row.tags);
        ASSERT_TRUE(objective) << row.anim;
        ActorStartAction event;
        // Events carry the code, not the name, so the started animation is translated first.
        event.m_AnimCode = AnimCodes::GetCode(row.started);
        event.m_ulInteractorId = row.interactor;
        EXPECT_EQ(objective->Check(event), row.fulfilled) << row.anim << " by " << row.started << " " << row.tags;
        EXPECT_EQ(objective->m_bFullfilled, row.fulfilled) << row.anim << " by " << row.started;
    }
}

// "objectanim" is required; an unknown name loads as code 0 and saves as its name.
TEST_F(ActorActionObjectivesTest, AnActionsAnimationIsRequiredAndSavedByName)
{
    objecttest::LogCapture log;
    // Without the tag, Make returns null, whereas the unknown name below still gives an objective.
    EXPECT_FALSE(Make("actorstartaction", ""));
    auto unknown = Make("actorstartaction", "<objectanim.st>moonwalk</objectanim.st>\n");
    ASSERT_TRUE(unknown);
    EXPECT_EQ(static_cast<ActorStartAction&>(*unknown).m_AnimCode, 0);
    auto ride = Make("actorstartaction", "<objectanim.st>trotride</objectanim.st>\n");
    ASSERT_TRUE(ride);
    // A round trip: the name was turned into a code on loading and has to come back as the same
    // name.
    const std::string saved = objectivetest::SaveObjective(*ride);
    EXPECT_NE(saved.find("<objectanim.st>trotride</objectanim.st>"), std::string::npos) << saved;
}
