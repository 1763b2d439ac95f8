// The quest commands that create, destroy, link, hand over, animate and follow objects, on a
// small data set of a pilot (an actor) and a crate (a thing) made with the game's standard
// variables, and a player's avatar that may or may not take actors and items.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "tests/game/objectwindows/RecordingObjectWindowsHost.h"
#include "QuestCommandTestSupport.h"
#include "base/ai/AnimCodes.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectLinkManager.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "base/graphics/CameraSystemImpl.h"
#include "base/utils/DataImpl.h"
#include "game/actors/DirectCameraControllerImpl.h"
#include "game/objects/AppGameObject.h"
#include "game/objectwindows/ObjectAction.h"
#include "game/quests/CameraChase.h"
#include "game/quests/ObjectCreate.h"
#include "game/quests/ObjectDeselect.h"
#include "game/quests/ObjectDestroy.h"
#include "game/quests/ObjectEnterLocation.h"
#include "game/quests/ObjectLink.h"
#include "game/quests/ObjectSetAnim.h"
#include "game/quests/UserAddObject.h"
#include "support/TestSupport.h"
#include "tests/game/airline/AirlineTestObjects.h"
#include "tests/game/airline/TestDataFolder.h"

namespace
{
using IdList = STDvector<uint32>;
// The code put on the objects before a command runs. It differs from 0, so an object the command
// left alone can be told from one that was given the code of an unknown name.
constexpr AnimCode kIdle = static_cast<AnimCode>(7);
// What the lookup yields for a name that the table of codes lacks. A test must check that a real
// name gives something else before it relies on that name.
constexpr AnimCode kNoAnimation = static_cast<AnimCode>(0);

using questtest::Put;

// Each test gets a new fixture object, so SetUp and TearDown run around every test and no object,
// focus or record is meant to pass from one test to the next. The commands are loaded from tag
// text by LoadCommand, executed, and judged by the objects, the log records and the returned bool.
class ObjectLifecycleCommandsTest : public testing::Test
{
protected:
    // The order matters: the files must be on disk before the data is started from the folder, and
    // the object scope is made last, on top of the running data.
    void SetUp() override
    {
        m_folder = testsupport::MakeTempFolder("lifecycle_commands");
        // This file gives the types of the keys that the two object files use. The path of an
        // object file supplies the names the commands ask for: data/crew/pilot.ini is name pilot
        // in folder crew.
        airlinetest::WriteTestFile(m_folder, "data/datatypes.ini", "actor = bool\nkind = string\n");
        airlinetest::WriteTestFile(m_folder, "data/crew/pilot.ini", "actor = 1\n");
        airlinetest::WriteTestFile(m_folder, "data/crew/crate.ini", "actor = 0\nkind = box\n");
        // If this fails, SetUp returns at once and the test body is skipped, but TearDown still
        // runs. It then meets an empty m_objects, whose reset does nothing.
        ASSERT_TRUE(airlinetest::StartTestData(m_folder));
        m_objects = std::make_unique<StandardObjectsScope>();
    }
    // Undoes SetUp in reverse: the object scope goes while data and singletons still exist, then
    // the data, then the singletons.
    void TearDown() override
    {
        m_objects.reset();
        DATA()->Destroy();
        testsupport::TearDownSingletons();
    }

    // The player's avatar; takes actors only when it owns actors, items only with a list.
    GameObjectPtr AddAvatar(bool ownsActors, bool keepsItems)
    {
        // The two flags decide what the avatar may take. The actor list is present in both cases,
        // so a test can read it after a refusal, while the inventory list is left out altogether
        // when keepsItems is false, which is not the same as an empty one.
        return AddAirlineTestObject(
            [&](GameObject& avatar)
            {
                Put<bool>(avatar, "avatar", true);
                Put<bool>(avatar, "actorowner", ownsActors);
                Put<IdList>(avatar, "useractorlist", IdList{});
                if (keepsItems)
                    Put<IdList>(avatar, "inventorylist", IdList{});
            },
            u"anne");
    }
    // The pointer starts empty and is filled through the out parameter. The callers dereference
    // the result without a check, so they must pass ids they have just looked up.
    static GameObjectPtr Object(uint32 id)
    {
        GameObjectPtr object;
        GameObjectManager::GetInstance()->GetObject(id, &object);
        return object;
    }
    static IdList Ids(const char16_t* folder, const char16_t* name)
    {
        IdList ids;
        GameObjectManager::GetInstance()->FindObjectIds(ids, folder, name);
        // Sorted so that two lookups can be compared as whole lists whatever order the manager
        // found the objects in. The first element is then the lowest id.
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    // Unlike the lookup by name, this list keeps the manager's order, so callers should compare
    // its size or search it and not rely on positions.
    static IdList Marked(const char16_t* marker)
    {
        IdList ids;
        GameObjectManager::GetInstance()->FindObjectsByMarker(u"", marker, ids);
        return ids;
    }
    // A registered object with the marker and a link list, no data.
    static GameObjectPtr AddLinkable(const char16_t* name, const char16_t* marker = u"")
    {
        // The object starts active, so a test that needs an inactive one must clear the flag
        // itself. The link list has to exist from the start because Links reads it as a reference.
        // The name goes into folder test, which is what the commands and lookups here use.
        return AddAirlineTestObject(
            [&](GameObject& object)
            {
                Put<WString>(object, "objectmarker", WString(marker));
                Put<IdList>(object, "linkedobjects", IdList{});
                Put<bool>(object, "active", true);
            },
            name);
    }
    // The reference points into the object, so it shows later changes and must not outlive the
    // object. Copy the list if the state before a command is needed.
    static const IdList& Links(const GameObjectPtr& object)
    {
        return object->GetVariable<IdList>(LINKEDOBJECTS);
    }

    std::string m_folder;
    // Held by pointer because the scope must begin after the data is started and end before it is
    // destroyed, which a plain member could not do.
    std::unique_ptr<StandardObjectsScope> m_objects;
};

// The crates add up over the test: one from the first command and three from each of the two runs
// of the second, 1 + 3 + 3 = 7.
TEST_F(ObjectLifecycleCommandsTest, CreatingMakesOneOrTheNumberAndMovesTheMarkerToTheNewObjects)
{
    ASSERT_TRUE(questtest::LoadCommand<ObjectCreate>(
                    "<objectname.st>crate</objectname.st><objectfolder.st>crew</objectfolder.st>")
                    ->Execute());
    EXPECT_EQ(Ids(u"crew", u"crate").size(), 1u) << "one object without a number";

    // This one command object is executed twice, so that its second run meets objects that already
    // carry m1.
    auto command = questtest::LoadCommand<ObjectCreate>(
        "<objectname.st>crate</objectname.st><objectfolder.st>crew</objectfolder.st>"
        "<objectmarker.st>m1</objectmarker.st><objectnumber.ul>3</objectnumber.ul>");
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->m_sObjectName, u"crate") << "a marker does not hide the name to create";
    objecttest::LogCapture log;
    ASSERT_TRUE(command->Execute());
    const IdList first = Marked(u"m1");
    ASSERT_EQ(first.size(), 3u);
    // Nothing carried m1 before the first run, so there was nothing to unmark.
    EXPECT_FALSE(questtest::HasRecord(log.Console(), "Unmarked"));
    for (const uint32 id : first)
        EXPECT_FALSE(Object(id)->GetBoolVariable(ACTIVE)) << "created without activation";

    ASSERT_TRUE(command->Execute());
    // Looked up again, as the marker has moved. A size of three, with none of the first ids among
    // them, means the old objects lost m1 and did not just gain company.
    const IdList second = Marked(u"m1");
    ASSERT_EQ(second.size(), 3u);
    for (const uint32 id : second)
        EXPECT_EQ(std::count(first.begin(), first.end(), id), 0) << "only the second run's objects keep m1";
    // The capture covers both runs, but the first left no such record, so the count belongs to the
    // second run alone. Three records together with a record for each of the three old ids means
    // one per object.
    std::size_t unmarked = 0;
    for (const WString& record : log.Console())
        unmarked += objecttest::LogCapture::Narrow(record).find("Unmarked [") != std::string::npos;
    EXPECT_EQ(unmarked, 3u);
    for (const uint32 id : first)
        EXPECT_TRUE(questtest::HasRecord(log.Console(), "Unmarked [" + std::to_string(id) + "]"));
    // The first three crates are still counted here: losing the marker does not destroy an object.
    EXPECT_EQ(Ids(u"crew", u"crate").size(), 7u);
}

// The avatar changes from step to step: first there is none, then one that takes actors and items,
// and last the same one after it stops taking actors. Each step relies on what the one before it
// left behind.
TEST_F(ObjectLifecycleCommandsTest, AddUserHandsActorsOverAndDestroysTheOneTheUserMayNotTake)
{
    {
        // Without an avatar no inventory takes the object: the command fails.
        objecttest::LogCapture log;
        EXPECT_FALSE(questtest::LoadCommand<ObjectCreate>(
                         "<objectname.st>crate</objectname.st><objectfolder.st>crew</objectfolder.st>"
                         "<addtouserinventory.b>1</addtouserinventory.b>")
                         ->Execute());
        EXPECT_TRUE(questtest::HasRecord(log.Console(), "Could not add object to user's inventory."));
        // Clears away any crate the failed command left, so that the count of one further down
        // belongs to the next command alone.
        for (const uint32 id : Ids(u"crew", u"crate"))
            AppGameObject::DestroyObject(id, false, 0);
    }
    GameObjectPtr avatar = AddAvatar(true, true);
    // A thing skips the user step, not the inventory.
    ASSERT_TRUE(questtest::LoadCommand<ObjectCreate>(
                    "<objectname.st>crate</objectname.st><objectfolder.st>crew</objectfolder.st>"
                    "<adduser.b>1</adduser.b><addtouserinventory.b>1</addtouserinventory.b>")
                    ->Execute());
    const IdList crates = Ids(u"crew", u"crate");
    ASSERT_EQ(crates.size(), 1u);
    // The crate's data says actor = 0, so adduser has no effect on it and the list of actors stays
    // empty, while the same command still puts it in the inventory.
    EXPECT_TRUE(avatar->GetVariable<IdList>(USERACTORLIST).empty());
    EXPECT_EQ(avatar->GetVariable<IdList>(INVENTORYLIST), crates);
    EXPECT_FALSE(Object(crates[0])->GetBoolVariable(ACTIVE)) << "not placed at an entrance";

    // An actor the user takes enters the location, and so is active.
    ASSERT_TRUE(
        questtest::LoadCommand<ObjectCreate>("<objectname.st>pilot</objectname.st><objectfolder.st>crew</"
                                             "objectfolder.st><adduser.b>1</adduser.b>")
            ->Execute());
    const IdList pilots = Ids(u"crew", u"pilot");
    ASSERT_EQ(pilots.size(), 1u);
    // Here the data says actor = 1, and with the avatar owning actors the new id lands in its
    // list.
    EXPECT_EQ(avatar->GetVariable<IdList>(USERACTORLIST), pilots);
    EXPECT_TRUE(Object(pilots[0])->GetBoolVariable(ACTIVE));

    // Refused: the first new actor is destroyed, named, and no more are made.
    avatar->GetVariable<bool>(ACTOROWNER) = false;
    objecttest::LogCapture log;
    // The refusal still counts as success, whereas an inventory that could not take the object
    // made the command fail above.
    EXPECT_TRUE(questtest::LoadCommand<ObjectCreate>(
                    "<objectname.st>pilot</objectname.st><objectfolder.st>crew</objectfolder.st>"
                    "<adduser.b>1</adduser.b><objectnumber.ul>3</objectnumber.ul>")
                    ->Execute());
    // The same list as before the command: the pilot accepted earlier is untouched, and although
    // three were asked for, none of the new ones remains.
    EXPECT_EQ(Ids(u"crew", u"pilot"), pilots);
    EXPECT_TRUE(
        questtest::HasRecord(log.Console(), "Actor (crew/pilot) could not be added to user, destroying"));
}

// Four gates share a name and folder. One goes with the plain command, and a number of 9 then
// takes the other three, so asking for more than there are is no error.
TEST_F(ObjectLifecycleCommandsTest, DestroyingTakesTheFirstFoundUnlessANumberIsGiven)
{
    for (int i = 0; i < 4; ++i)
        AddLinkable(u"gate");
    const IdList gates = Ids(u"test", u"gate");
    auto one = questtest::LoadCommand<ObjectDestroy>(
        "<objectname.st>gate</objectname.st><objectfolder.st>test</objectfolder.st>");
    ASSERT_TRUE(one->Execute());
    // The list is sorted, so leaving out its first element means that the gate with the lowest id
    // was taken.
    EXPECT_EQ(Ids(u"test", u"gate"), IdList(gates.begin() + 1, gates.end()));
    ASSERT_TRUE(
        questtest::LoadCommand<ObjectDestroy>("<objectname.st>gate</objectname.st><objectfolder.st>test</"
                                              "objectfolder.st><objectnumber.ul>9</objectnumber.ul>")
            ->Execute());
    EXPECT_TRUE(Ids(u"test", u"gate").empty());
    // The same command that destroyed a gate earlier now finds no match and still succeeds.
    EXPECT_TRUE(one->Execute()) << "nothing left to destroy";
}

// The command first strips a target of the links it has and then links it to the interactor. For a
// the list goes from other to empty to tower on the first run, and from tower to empty to tower on
// the later ones.
TEST_F(ObjectLifecycleCommandsTest, LinkingLeavesTheTargetsLinkedToTheInteractorOnceOrToNothing)
{
    GameObjectPtr a = AddLinkable(u"gate", u"t");
    GameObjectPtr b = AddLinkable(u"gate", u"t");
    GameObjectPtr other = AddLinkable(u"fence");
    GameObjectPtr tower = AddLinkable(u"tower");
    GameObjectPtr kept = AddLinkable(u"lamp");
    ObjectLinkManager* links = ObjectLinkManager::GetInstance();
    // Both targets begin with a foreign link, and the tower with one that the command has no
    // business touching.
    links->Link(a, other);
    links->Link(b, other);
    links->Link(tower, kept);

    auto link = questtest::LoadCommand<ObjectLink>(
        "<objectmarker.st>t</objectmarker.st><interactorname.st>tower</interactorname.st>"
        "<interactorfolder.st>test</interactorfolder.st>");
    ASSERT_NE(link, nullptr);
    // Repeated so that a link added without removing the old one would show up as a duplicate in
    // the lists below.
    for (int run = 0; run < 3; ++run)
        ASSERT_TRUE(link->Execute());
    EXPECT_EQ(Links(a), IdList{tower->GetId()});
    EXPECT_EQ(Links(b), IdList{tower->GetId()});
    // Links are kept on both sides, so when a and b lose theirs the fence must lose its two
    // entries as well.
    EXPECT_TRUE(Links(other).empty());
    // This list is compared in order: the older link stays in front, and the targets follow in the
    // order they were linked.
    EXPECT_EQ(Links(tower), (IdList{kept->GetId(), a->GetId(), b->GetId()}))
        << "once each, its own link kept";

    // Without a folder there is no interactor: the targets only lose their links.
    ASSERT_TRUE(questtest::LoadCommand<ObjectLink>(
                    "<objectmarker.st>t</objectmarker.st><interactorname.st>tower</interactorname.st>")
                    ->Execute());
    EXPECT_TRUE(Links(a).empty());
    EXPECT_TRUE(Links(b).empty());
    // Only the links of the targets are dropped. The tower loses a and b and keeps the lamp.
    EXPECT_EQ(Links(tower), IdList{kept->GetId()});
}

// One command object is run five times while the world around it changes: no avatar, no marked
// object, an inactive one, an active one, and one already taken. Only the fourth run moves the
// object into the inventory.
TEST_F(ObjectLifecycleCommandsTest, TakingAMarkedObjectNeedsAnAvatarAndAnActiveObject)
{
    auto take = questtest::LoadCommand<UserAddObject>(
        "<objectfolder.st>test</objectfolder.st><objectmarker.st>gift</objectmarker.st>");
    ASSERT_NE(take, nullptr);
    EXPECT_FALSE(take->Execute()) << "no avatar";
    GameObjectPtr avatar = AddAvatar(true, true);
    objecttest::LogCapture log;
    EXPECT_FALSE(take->Execute());
    EXPECT_TRUE(questtest::HasRecord(log.Console(), "Could not find object with given marker."));

    GameObjectPtr gift = AddLinkable(u"watch", u"gift");
    gift->GetVariable<bool>(ACTIVE) = false;
    // An inactive object is passed over without failing the command, so the return value alone
    // does not tell whether anything was taken. The inventory has to be looked at.
    EXPECT_TRUE(take->Execute());
    EXPECT_TRUE(avatar->GetVariable<IdList>(INVENTORYLIST).empty()) << "an inactive object stays";

    gift->GetVariable<bool>(ACTIVE) = true;
    objectwindowstest::RecordingObjectWindowsHost selecting;
    // The gift is selected first so that the focus check below has something to lose: the focus id
    // must fall back to 0 when the object is taken.
    ASSERT_TRUE(ObjectAction::SelectObject(gift->GetId(), true));
    EXPECT_TRUE(take->Execute());
    EXPECT_EQ(avatar->GetVariable<IdList>(INVENTORYLIST), IdList{gift->GetId()});
    // Taking switches the object off. It has to be made active again before the next run, or that
    // run would pass it over and return true instead of reaching the inventory.
    EXPECT_FALSE(gift->GetBoolVariable(ACTIVE));
    EXPECT_EQ(FOCUSSYSTEM()->m_uiFocusId, 0u);

    // Taken again: the inventory refuses a second copy.
    gift->GetVariable<bool>(ACTIVE) = true;
    EXPECT_FALSE(take->Execute());
    EXPECT_TRUE(questtest::HasRecord(log.Console(), "Could not add object to user's inventory."));
}

// The steps build on each other: a refused chase leaves the interactor at 0, a good one sets it to
// the jet, and only then can the stop be seen to clear it.
TEST_F(ObjectLifecycleCommandsTest, TheCameraFollowsTheMarkedObjectOrStopsAndNeedsAFolder)
{
    GameObjectPtr camera = AddAirlineTestObject(
        [](GameObject& c)
        {
            Put<bool>(c, "lockmove", true);
            Put<bool>(c, "chasemode", false);
            Put<uint32>(c, "interactorid", 0u);
            Put<int32>(c, "interactordiff", 0);
        });
    // The test reads the result from the controller and not from this object, so the camera has to
    // be made master before a command runs.
    CAMERASYSTEM()->SetMaster(camera->GetId());
    GameObjectPtr plane = AddLinkable(u"jet", u"star");

    // The command loads without a folder, and it is Execute that returns false.
    EXPECT_FALSE(
        questtest::LoadCommand<CameraChase>("<objectmarker.st>star</objectmarker.st><follow.b>1</follow.b>")
            ->Execute());
    EXPECT_EQ(DIRECTCAMERACONTROLLER()->GetInteractorId(), 0u) << "without a folder the camera stays";

    ASSERT_TRUE(
        questtest::LoadCommand<CameraChase>("<objectmarker.st>star</objectmarker.st><objectfolder.st>test</"
                                            "objectfolder.st><follow.b>1</follow.b>")
            ->Execute());
    EXPECT_EQ(DIRECTCAMERACONTROLLER()->GetInteractorId(), plane->GetId());
    EXPECT_TRUE(DIRECTCAMERACONTROLLER()->GetChaseMode());

    // With no follow tag the flag counts as off, so naming the same object ends the chase. This
    // must come after the successful follow, since both checks below would otherwise hold from the
    // start.
    ASSERT_TRUE(questtest::LoadCommand<CameraChase>(
                    "<objectmarker.st>star</objectmarker.st><objectfolder.st>test</objectfolder.st>")
                    ->Execute());
    EXPECT_EQ(DIRECTCAMERACONTROLLER()->GetInteractorId(), 0u);
    EXPECT_FALSE(DIRECTCAMERACONTROLLER()->GetChaseMode());
}

// Shows which keys choose the objects, with three flags that share a name and folder: a and b
// carry the marker wave, a alone has windy set, and c alone is of kind banner.
TEST_F(ObjectLifecycleCommandsTest, AnimatingVisitsTheTargetsOfTheFirstRuleThatApplies)
{
    // The table must be filled before a name is looked up. The check on stand makes sure that it
    // has a code of its own, or it could not be told from an unknown name.
    AnimCodes::_Initialize();
    const AnimCode stand = AnimCodes::GetCode("stand");
    ASSERT_NE(stand, kNoAnimation);
    GameObjectPtr a = AddLinkable(u"flag", u"wave");
    GameObjectPtr b = AddLinkable(u"flag", u"wave");
    GameObjectPtr c = AddLinkable(u"flag");
    for (const GameObjectPtr& flag : {a, b, c})
        Put<AnimCode>(*flag, "animation", kIdle);
    Put<bool>(*a, "windy", true);
    Put<String>(*c, "kind", "banner");
    const auto animation = [](const GameObjectPtr& object)
    { return object->GetVariable<AnimCode>(ANIMATION); };

    // One row is the tags that pick the targets, the expected return value, and the code expected
    // afterwards on a, b and c in that order.
    struct Case
    {
        const char* tags;
        bool result;
        AnimCode a, b, c;
    };
    // Kind with name and folder goes before the marker: the third row also names wave, yet only c
    // changes. In the fourth row the number 1 does not limit the command to one flag, as all three
    // get the new code.
    const Case cases[] = {
        {"<objectmarker.st>wave</objectmarker.st><objectfolder.st>test</objectfolder.st>", true, stand, stand,
         kIdle},
        // The flag: only the object whose bool is true.
        {"<objectmarker.st>wave</objectmarker.st><objectfolder.st>test</objectfolder.st><checkhashkey.b>1</"
         "checkhashkey.b>"
         "<hashkey.st>windy</hashkey.st>",
         true, stand, kIdle, kIdle},
        {"<objectname.st>flag</objectname.st><objectfolder.st>test</objectfolder.st><objectkind.st>banner</"
         "objectkind.st>"
         "<objectmarker.st>wave</objectmarker.st>",
         true, kIdle, kIdle, stand},
        {"<objectname.st>flag</objectname.st><objectfolder.st>test</objectfolder.st><objectnumber.ul>1</"
         "objectnumber.ul>",
         true, stand, stand, stand},
        {"<objectmarker.st>none</objectmarker.st><objectfolder.st>test</objectfolder.st>", false, kIdle,
         kIdle, kIdle},
        // No folder, or no keys at all: the focused object, and there is none.
        {"<objectmarker.st>wave</objectmarker.st>", false, kIdle, kIdle, kIdle},
        {"<objectfolder.st>test</objectfolder.st>", false, kIdle, kIdle, kIdle},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.tags);
        // Reset for each row, so that a flag still at kIdle was left alone by this row and not
        // merely by an earlier one.
        for (const GameObjectPtr& flag : {a, b, c})
            flag->GetVariable<AnimCode>(ANIMATION) = kIdle;
        auto command =
            questtest::LoadCommand<ObjectSetAnim>(std::string("<name.st>stand</name.st>") + test.tags);
        // The rows that expect false must load as well. Their failure belongs to the run, where no
        // target is found.
        ASSERT_NE(command, nullptr);
        EXPECT_EQ(command->Execute(), test.result);
        EXPECT_EQ(animation(a), test.a);
        EXPECT_EQ(animation(b), test.b);
        EXPECT_EQ(animation(c), test.c);
    }

    // The focused object, with a name the table lacks: code 0.
    FOCUSSYSTEM()->m_uiFocusId = b->GetId();
    // No key here picks an object, so the target is the focused one. The same command is run again
    // after the focus has changed.
    auto unknown =
        questtest::LoadCommand<ObjectSetAnim>("<name.st>nosuchdance</name.st><blend.b>1</blend.b>");
    // An unknown name neither stops the load nor fails the run. Code 0 is written over whatever
    // the object had.
    ASSERT_TRUE(unknown->Execute());
    EXPECT_EQ(animation(b), kNoAnimation);
    // A focused id whose object is gone ends the run.
    FOCUSSYSTEM()->m_uiFocusId = 999999;
    EXPECT_FALSE(unknown->Execute());
}

// For an actor the requested code is looked for in the target animation, where the flags of the
// test before were judged by their current one. The interactor and its node are stored on the
// actor itself.
TEST_F(ObjectLifecycleCommandsTest, AnActorIsAnimatedTowardsTheInteractorAtItsNode)
{
    AnimCodes::_Initialize();
    ASSERT_TRUE(questtest::LoadCommand<ObjectCreate>(
                    "<objectname.st>pilot</objectname.st><objectfolder.st>crew</objectfolder.st>")
                    ->Execute());
    // Access through at throws if no pilot was made, where a plain index would read past the end
    // of an empty list.
    GameObjectPtr pilot = Object(Ids(u"crew", u"pilot").at(0));
    GameObjectPtr tower = AddLinkable(u"tower", u"t");
    // Both ways of blending must leave the same values on the actor.
    for (const char* blend : {"0", "1"})
    {
        SCOPED_TRACE(blend);
        // Cleared in each pass, or the second could succeed on the tower's id left by the first.
        pilot->GetVariable<uint32>(INTERACTORID) = 0;
        auto command = questtest::LoadCommand<ObjectSetAnim>(
            std::string("<name.st>stand</name.st><blend.b>") + blend +
            "</blend.b><objectname.st>pilot</objectname.st><objectfolder.st>crew</objectfolder.st>"
            "<interactormarker.st>t</interactormarker.st><interactorfolder.st>test</interactorfolder.st>"
            "<interactornodename.st>hatch</interactornodename.st>");
        ASSERT_TRUE(command->Execute());
        EXPECT_EQ(pilot->GetVariable<uint32>(INTERACTORID), tower->GetId());
        EXPECT_EQ(pilot->GetVariable<String>(INTERACTORNODENAME), "hatch");
        EXPECT_EQ(pilot->GetVariable<int32>(INTERACTORDIFF), -1);
        EXPECT_EQ(pilot->GetVariable<AnimCode>(TARGETANIM), AnimCodes::GetCode("stand"));
    }
    // A marker no object of the interactor's folder carries: no interactor.
    ASSERT_TRUE(
        questtest::LoadCommand<ObjectSetAnim>(
            "<name.st>stand</name.st><objectname.st>pilot</objectname.st><objectfolder.st>crew</"
            "objectfolder.st>"
            "<interactormarker.st>none</interactormarker.st><interactorfolder.st>test</interactorfolder.st>")
            ->Execute());
    // The loop left the tower's id here, so 0 means that the command wrote over it and did not
    // just skip a missing interactor. The command itself still succeeds.
    EXPECT_EQ(pilot->GetVariable<uint32>(INTERACTORID), 0u);
}

// The gate is switched off before it is selected, so the active flag at the end can only come from
// the command that enters the location.
TEST_F(ObjectLifecycleCommandsTest, DeselectingDropsTheSelectionAndEnteringActivatesAtTheEntrance)
{
    GameObjectPtr gate = AddLinkable(u"gate", u"g");
    gate->GetVariable<bool>(ACTIVE) = false;
    objectwindowstest::RecordingObjectWindowsHost selecting;
    ASSERT_TRUE(ObjectAction::SelectObject(gate->GetId(), true));
    ASSERT_TRUE(questtest::LoadCommand<ObjectDeselect>("<onload.b>0</onload.b>")->Execute());
    EXPECT_EQ(FOCUSSYSTEM()->m_uiFocusId, 0u);

    // The gate is found by its marker alone, with no folder given. No object made in this test
    // carries the marker north, and the command still succeeds and activates the gate.
    auto enter = questtest::LoadCommand<ObjectEnterLocation>(
        "<objectmarker.st>g</objectmarker.st><entrancemarker.st>north</entrancemarker.st>");
    ASSERT_NE(enter, nullptr);
    EXPECT_EQ(enter->m_sEntranceMarker, u"north");
    ASSERT_TRUE(enter->Execute());
    EXPECT_TRUE(gate->GetBoolVariable(ACTIVE));
}

// Each row leaves out one key that its command needs and expects both a null command and the
// matching log record. UserAddObject appears twice because it needs folder and marker alike.
TEST_F(ObjectLifecycleCommandsTest, MissingRequiredKeysRefuseTheCommandWithTheirRecord)
{
    struct Case
    {
        const char* record;
        // Kept as a function so that the load happens inside the loop, while that row's log
        // capture is alive, and not when the table is built.
        std::function<bool()> loads;
    };
    const Case cases[] = {
        {"Could not load object name", []
         { return questtest::LoadCommand<ObjectCreate>("<objectnumber.ul>2</objectnumber.ul>") != nullptr; }},
        {"Could not load type c_sObjectFolderTag",
         [] {
             return questtest::LoadCommand<UserAddObject>("<objectmarker.st>m</objectmarker.st>") != nullptr;
         }},
        {"Could not load type c_sObjectMarkerTag",
         [] {
             return questtest::LoadCommand<UserAddObject>("<objectfolder.st>f</objectfolder.st>") != nullptr;
         }},
        {"Could not load c_sAnim parameter",
         [] { return questtest::LoadCommand<ObjectSetAnim>("<blend.b>1</blend.b>") != nullptr; }},
        {"Could not load Object m_sParameterHashKeyString",
         []
         {
             return questtest::LoadCommand<ObjectSetAnim>(
                        "<name.st>stand</name.st><checkhashkey.b>1</checkhashkey.b>") != nullptr;
         }},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.record);
        // A new capture for each row, so that a record from an earlier row cannot satisfy this
        // one.
        objecttest::LogCapture log;
        EXPECT_FALSE(test.loads());
        EXPECT_TRUE(questtest::HasRecord(log.Console(), test.record));
    }
    EXPECT_NE(questtest::LoadCommand<ObjectSetAnim>("<name.st>stand</name.st><hashkey.st>windy</hashkey.st>"),
              nullptr)
        << "the flag's name is needed only when it is checked";
}
} // namespace
