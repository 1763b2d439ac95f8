// Objectives about one object's links, nearness, state, needs, actions, destruction and
// selection, and about its link network: a flagged ring or a reachable gate.
#include <gtest/gtest.h>

#include <string>

#include "base/QuestSystem/QuestCodes.h"
#include "base/ai/AnimCodes.h"
#include "base/ai/NeedCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "engine/main/NiPoint3.h"
#include "game/objectives/LinkNetworkObjectives.h"
#include "game/objectives/ObjectDestroyed.h"
#include "game/objectives/ObjectInStateAndLocation.h"
#include "game/objectives/ObjectLinked.h"
#include "game/objectives/ObjectNearObject.h"
#include "game/objectives/ObjectSatisfyNeed.h"
#include "game/objectives/ObjectSelected.h"
#include "game/objectives/ObjectStartAction.h"
#include "tests/base/gameobject/GameObjectTestSupport.h"
#include "tests/game/objectives/ObjectiveTestSupport.h"
#include "tests/game/objectives/ObjectivesFixture.h"

using namespace objectivestest;

namespace
{
// Tests here load an objective from quest-file tags, change the objects, state or focus it looks
// at, and compare its answer. An objective from Make stands outside any quest and is asked
// directly through Evaluate, Check or IsFulfilled. One from Give belongs to a quest, so the report
// its OnUpdate sends can come back to it through the quest system and set the flag. Thing builds
// the objects and WatchTags the tags that find them, and both use the folder "building". Creators
// have to be registered before Make or Give is called.
class ObjectWatchObjectivesTest : public ObjectivesFixture
{
protected:
    // The base comes first because it installs the hosts and initializes the quest system. Its
    // TearDown clears the creators, so they are registered again for each test.
    void SetUp() override
    {
        ObjectivesFixture::SetUp();
        // The need and animation tables must be filled before a test looks up "eat" or "ride" or
        // loads an objective that names one.
        NeedCodes::InitializeTables();
        AnimCodes::InitializeTables();
        // ObjectDestroyed gets no creator here; EventObjectivesLoadTheirDetail counts on that when
        // it asks for "objectdestroyed" and expects null.
        Register<ObjectLinked>(kObjObjectLinked);
        Register<ObjectNearObject>(kObjObjectNearObject);
        Register<ObjectInStateAndLocation>(kObjObjectInStateAndLocation);
        Register<ObjectSatisfyNeed>(kObjObjectSatisfyNeed);
        Register<ObjectStartAction>(kObjObjectStartAction);
        Register<ObjectSelected>(kObjObjectSelected);
        Register<IsRing>(kObjIsRing);
        Register<ContainsGate>(kObjContainsGate);
    }
    // Several objects may share one name and are then told apart by marker, position or id. The
    // marker may be empty but not null, since its first character is read.
    static GameObjectPtr Thing(const char16_t* name, const char16_t* marker = u"", bool active = true)
    {
        GameObject* made = GameObject::New(name, u"building", false);
        if (*marker)
            made->AddVariable<WString>("objectmarker", WString(marker));
        // Both variables are added to each object, so a test can later overwrite them in place
        // through GetVariable.
        made->AddVariable<bool>("active", active);
        made->AddVariable<STDvector<uint32>>("linkedobjects", STDvector<uint32>());
        return AddObject(made);
    }
    // Replaces the whole list and touches one side only: linking a to b leaves the list of b as it
    // was, so a two-way link takes two calls.
    static void Links(const GameObjectPtr& object, STDvector<uint32> ids) { object->GetVariable<STDvector<uint32>>(LINKEDOBJECTS) = ids; }
};

// The name goes into the tag as it is. It need not belong to an existing object: "ghost" gives an
// objective that loads and finds nothing.
std::string WatchTags(const std::string& name)
{
    return "<objectname.st>" + name + "</objectname.st>\n<objectfolder.st>building</objectfolder.st>\n";
}
} // namespace

// Linked to anything, or with its first link to the interactor; with "linkstate" false the
// opposite, which a missing object or interactor satisfies.
TEST_F(ObjectWatchObjectivesTest, ALinkIsJudgedOnTheFirstLink)
{
    const GameObjectPtr cart = Thing(u"cart");
    const GameObjectPtr horse = Thing(u"horse");
    const GameObjectPtr dog = Thing(u"dog");
    const std::string toHorse = "<interactorname.st>horse</interactorname.st>\n<interactorfolder.st>building</interactorfolder.st>\n";
    struct Row
    {
        // "links" becomes the cart's list before the objective is asked, and "holds" is the answer
        // expected from Evaluate.
        const char* what;
        std::string tags;
        STDvector<uint32> links;
        bool holds;
    };
    // With the horse as interactor, {horse, dog} holds and {dog, horse} does not, because only the
    // front entry is compared; "linkstate" 0 turns the latter into true. The "cow" rows name an
    // interactor that does not exist, so even a cart linked to the dog fails.
    const Row rows[] = {
        {"no link", WatchTags("cart"), {}, false},
        {"a link", WatchTags("cart"), {dog->GetId()}, true},
        {"no link, unlinked asked", WatchTags("cart") + "<linkstate.b>0</linkstate.b>\n", {}, true},
        {"no object, unlinked asked", WatchTags("ghost") + "<linkstate.b>0</linkstate.b>\n", {}, true},
        {"first link", WatchTags("cart") + toHorse, {horse->GetId(), dog->GetId()}, true},
        {"second link", WatchTags("cart") + toHorse, {dog->GetId(), horse->GetId()}, false},
        {"second link, unlinked asked", WatchTags("cart") + toHorse + "<linkstate.b>0</linkstate.b>\n",
         {dog->GetId(), horse->GetId()}, true},
        {"no interactor", WatchTags("cart") + "<interactorname.st>cow</interactorname.st>\n", {dog->GetId()}, false},
        {"no interactor, unlinked asked",
         WatchTags("cart") + "<interactorname.st>cow</interactorname.st>\n<linkstate.b>0</linkstate.b>\n", {}, true},
    };
    for (const Row& row : rows)
    {
        // All rows share one cart, so each row sets its links afresh, the empty list included;
        // otherwise the links of the row before would remain.
        Links(cart, row.links);
        auto objective = Make("objectlinked", row.tags);
        ASSERT_TRUE(objective) << row.what;
        // The cast relies on SetUp having registered ObjectLinked for this type name.
        EXPECT_EQ(static_cast<ObjectLinked&>(*objective).Evaluate(), row.holds) << row.what;
    }
}

// With "once" the handler's report stays; without it the flag follows the link.
TEST_F(ObjectWatchObjectivesTest, ALinkLatchesOnlyOnce)
{
    const GameObjectPtr cart = Thing(u"cart");
    const GameObjectPtr horse = Thing(u"horse");
    // No "once" tag is given here, so this objective also shows that latching is the default.
    auto* once = Give<ObjectLinked>("objectlinked", WatchTags("cart"));
    auto* follows = Give<ObjectLinked>("objectlinked", WatchTags("cart") + "<once.b>0</once.b>\n");
    ASSERT_TRUE(once && follows);
    Links(cart, {horse->GetId()});
    // Only the first objective gets an update. The second must answer true from the link itself,
    // without its handler having run.
    once->OnUpdate(EventData());
    EXPECT_TRUE(once->IsFulfilled());
    EXPECT_TRUE(follows->IsFulfilled());
    // No update runs after the link is removed: the first still answers from its latched flag,
    // while the second looks again and finds no link.
    Links(cart, {});
    EXPECT_TRUE(once->IsFulfilled());
    EXPECT_FALSE(follows->IsFulfilled());
}

// Strictly nearer than the distance, active interactors only; the walk stops at the first
// near one, whose display name the text shows, while an inactive one still lends its name.
TEST_F(ObjectWatchObjectivesTest, NearnessTakesTheFirstActiveInteractor)
{
    Thing(u"well")->AddVariable<NiPoint3>("translation", NiPoint3(0, 0, 0));
    // All walkers share one object name, so a single interactor tag covers them. The "objectname"
    // variable holds the shown name, by which the text tells them apart.
    auto walker = [](const char16_t* shown, NiPoint3 at, bool active) {
        const GameObjectPtr made = Thing(u"walker", u"", active);
        made->AddVariable<NiPoint3>("translation", at);
        made->AddVariable<WString>("objectname", WString(shown));
    };
    const std::string tags = WatchTags("well") +
                             "<interactorname.st>walker</interactorname.st>\n<interactorfolder.st>building</interactorfolder.st>\n"
                             "<distance.f>5</distance.f>\n<text.st>one</text.st>\n";
    // Ann is at the square root of 9 + 16, exactly 5, which is not nearer than 5. Bo at 4.99 is,
    // so the flag is set and the text must name Bo.
    walker(u"Ann", NiPoint3(3, 4, 0), true);
    walker(u"Bo", NiPoint3(4.99f, 0, 0), true);
    auto* exact = Give<ObjectNearObject>("objectnearobject", tags);
    ASSERT_TRUE(exact);
    exact->OnUpdate(EventData());
    EXPECT_TRUE(exact->m_bFullfilled);
    EXPECT_EQ(objectivetest::Narrow(exact->GetText()), "Reach Bo");

    // The second scene uses a pond and runners, so that the walkers near the well cannot count as
    // its interactors.
    const std::string later = "<objectname.st>pond</objectname.st>\n<objectfolder.st>building</objectfolder.st>\n"
                              "<interactorname.st>runner</interactorname.st>\n<interactorfolder.st>building</interactorfolder.st>\n"
                              "<distance.f>5</distance.f>\n<text.st>one</text.st>\n";
    Thing(u"pond")->AddVariable<NiPoint3>("translation", NiPoint3(0, 0, 0));
    auto runner = [](const char16_t* shown, NiPoint3 at, bool active) {
        const GameObjectPtr made = Thing(u"runner", u"", active);
        made->AddVariable<NiPoint3>("translation", at);
        made->AddVariable<WString>("objectname", WString(shown));
    };
    // At distance 1 she is well within 5, so only her being inactive can keep the objective
    // unfulfilled.
    runner(u"Ann", NiPoint3(1, 0, 0), false);
    auto* none = Give<ObjectNearObject>("objectnearobject", later);
    ASSERT_TRUE(none);
    // Before the first update no interactor has been found, so the placeholder is filled with an
    // empty name. The update below supplies "Ann" although the flag stays false.
    EXPECT_EQ(objectivetest::Narrow(none->GetText()), "Reach ");
    none->OnUpdate(EventData());
    EXPECT_FALSE(none->m_bFullfilled);
    EXPECT_EQ(objectivetest::Narrow(none->GetText()), "Reach Ann");
}

// "distance" and the interactor are required; the interval is saved only from 2 on.
TEST_F(ObjectWatchObjectivesTest, NearnessNeedsItsDistanceAndInteractor)
{
    objecttest::LogCapture log;
    const std::string interactor = "<interactormarker.st>w</interactormarker.st>\n<interactorfolder.st>building</interactorfolder.st>\n";
    // The first load lacks the distance and the second the interactor; each is refused on its own.
    EXPECT_FALSE(Make("objectnearobject", WatchTags("well") + interactor));
    EXPECT_FALSE(Make("objectnearobject", WatchTags("well") + "<distance.f>5</distance.f>\n"));
    // The first element spells out std::pair so that the list's type can be deduced; the others
    // may then be plain braces.
    for (const auto& [ticks, saved] : {std::pair{"1", false}, {"0", false}, {"3", true}})
    {
        auto objective = Make("objectnearobject", WatchTags("well") + interactor + "<distance.f>5</distance.f>\n<updateticks.us>" +
                                                      ticks + "</updateticks.us>\n");
        // This test creates no objects, so loading depends on the tags alone and not on whether
        // the well or the interactor exists.
        ASSERT_TRUE(objective) << ticks;
        EXPECT_EQ(objectivetest::SaveObjective(*objective).find("updateticks") != std::string::npos, saved) << ticks;
    }
}

// In the state while the object is active; with a location the state must be that
// location's state.
TEST_F(ObjectWatchObjectivesTest, AStateCountsWhileTheObjectIsActive)
{
    const GameObjectPtr desk = Thing(u"desk", u"", false);
    m_objectives.state = "meeting";
    // The host maps a state's name to its location; an objective with a location tag is compared
    // against this entry.
    m_objectives.locations["meeting"] = u"meetingroom";
    auto* objective = Give<ObjectInStateAndLocation>("objectinstateandlocation", WatchTags("desk") + "<state.st>meeting</state.st>\n");
    ASSERT_TRUE(objective);
    objective->OnUpdate(EventData());
    EXPECT_FALSE(objective->m_bFullfilled);
    // The state has matched all along, so this change alone turns the next update's result to
    // true.
    desk->GetVariable<bool>(ACTIVE) = true;
    objective->OnUpdate(EventData());
    EXPECT_TRUE(objective->m_bFullfilled);
    auto there = Make("objectinstateandlocation", WatchTags("desk") + "<state.st>meeting</state.st>\n<location.st>meetingroom</location.st>\n");
    auto elsewhere = Make("objectinstateandlocation", WatchTags("desk") + "<state.st>meeting</state.st>\n<location.st>lobby</location.st>\n");
    ASSERT_TRUE(there && elsewhere);
    EXPECT_TRUE(static_cast<ObjectInStateAndLocation&>(*there).Evaluate());
    EXPECT_FALSE(static_cast<ObjectInStateAndLocation&>(*elsewhere).Evaluate());
    // The state is still "meeting", but the host no longer knows a location for it, so an
    // objective that asks for one fails instead of ignoring the tag.
    m_objectives.locations.clear();
    EXPECT_FALSE(static_cast<ObjectInStateAndLocation&>(*there).Evaluate());
}

// Need, action and destruction events match by marker alone or name alone, within the
// folder when one is given; actions match variants of a base animation, codes past the
// table only themselves.
TEST_F(ObjectWatchObjectivesTest, ObjectEventsMatchIdentityAndDetail)
{
    // The lookup throws if the name is not in the table, so a missing need ends the test here
    // instead of comparing a wrong code.
    const NeedCode eat = NeedCodes::s_NameMap.at("eat");
    const NeedCode drink = NeedCodes::s_NameMap.at("drink");
    const std::string goat = WatchTags("goat");
    const std::string marked = "<objectmarker.st>billy</objectmarker.st>\n<objectfolder.st></objectfolder.st>\n";
    // "tags" describes the objective that waits; the name, folder, marker and need describe the
    // event sent to it.
    struct NeedRow
    {
        std::string tags;
        const char16_t* name;
        const char16_t* folder;
        const char16_t* marker;
        NeedCode need;
        bool holds;
    };
    // A goat in "animal" fails when the tags say "building" and passes when their folder is empty.
    // In the marker rows a sheep marked "billy" matches, while an object merely named "billy" does
    // not, so a marker is never compared with a name.
    const NeedRow needs[] = {
        {goat, u"goat", u"building", u"", eat, true},
        {goat, u"goat", u"building", u"", drink, false},
        {goat, u"goat", u"animal", u"", eat, false},
        {"<objectname.st>goat</objectname.st>\n<objectfolder.st></objectfolder.st>\n", u"goat", u"animal", u"", eat,
         true},
        {marked, u"sheep", u"animal", u"billy", eat, true},
        {marked, u"billy", u"animal", u"", eat, false},
    };
    for (const NeedRow& row : needs)
    {
        auto objective = Make("objectsatisfyneed", row.tags + "<objectneed.st>eat</objectneed.st>\n");
        ASSERT_TRUE(objective) << row.tags;
        // The event is itself an objective of the same class, built directly with the identity and
        // need of what happened. Check compares the two and, on a match, sets the flag of the
        // waiting one.
        EXPECT_EQ(objective->Check(ObjectSatisfyNeed(row.name, row.folder, row.marker, row.need)), row.holds)
            << row.tags << " need " << row.need;
        EXPECT_EQ(objective->m_bFullfilled, row.holds);
        // An event of another class is refused, even for rows where the goat's name and folder
        // would fit.
        EXPECT_FALSE(objective->Check(ObjectStartAction(AnimCode(0), u"goat", u"building", u"")));
    }
    const AnimCode ride = AnimCodes::GetCode("ride");
    const AnimCode trot = AnimCodes::GetCode("trotride");
    struct ActionRow
    {
        const char* anim;
        AnimCode started;
        bool holds;
    };
    // Matching runs one way: waiting for "ride" accepts "trotride", but waiting for "trotride"
    // refuses plain "ride". "moonwalk" still loads and then accepts code 0, while a code 5 past
    // the table's count is refused.
    const ActionRow actions[] = {
        {"ride", trot, true}, {"ride", ride, true}, {"trotride", ride, false},
        {"moonwalk", AnimCode(0), true}, {"moonwalk", AnimCode(AnimCodes::kCount + 5), false},
    };
    for (const ActionRow& row : actions)
    {
        auto objective = Make("objectstartaction", goat + "<objectanim.st>" + row.anim + "</objectanim.st>\n");
        ASSERT_TRUE(objective) << row.anim;
        EXPECT_EQ(objective->Check(ObjectStartAction(row.started, u"goat", u"building", u"")), row.holds)
            << row.anim << " by " << row.started;
    }
    // The waiting side has no marker, so the name decides and the marker "billy" on the event does
    // not matter.
    ObjectDestroyed watched(u"goat", u"building", u"");
    EXPECT_TRUE(watched.Check(ObjectDestroyed(u"goat", u"building", u"billy")));
    // With both marker and name set, neither the marker-only nor the name-only match applies, so
    // even an event with identical values is refused.
    ObjectDestroyed both(u"goat", u"building", u"billy");
    EXPECT_FALSE(both.Check(ObjectDestroyed(u"goat", u"building", u"billy")));
}

// The need and action objectives need their need and animation; an interactor is kept;
// a destroyed-object objective has no creator, so a quest asking for one gets none.
TEST_F(ObjectWatchObjectivesTest, EventObjectivesLoadTheirDetail)
{
    objecttest::LogCapture log;
    EXPECT_FALSE(Make("objectsatisfyneed", WatchTags("goat")));
    EXPECT_FALSE(Make("objectstartaction", WatchTags("goat")));
    // The animation must come back as its name, not its code, and the interactor must survive the
    // save although only its name was given.
    auto action = Make("objectstartaction", WatchTags("goat") + "<objectanim.st>trotride</objectanim.st>\n"
                                                                "<interactorname.st>cart</interactorname.st>\n");
    ASSERT_TRUE(action);
    const std::string saved = objectivetest::SaveObjective(*action);
    EXPECT_NE(saved.find("<objectanim.st>trotride</objectanim.st>"), std::string::npos) << saved;
    EXPECT_NE(saved.find("<interactorname.st>cart</interactorname.st>"), std::string::npos) << saved;
    EXPECT_FALSE(Make("objectdestroyed", WatchTags("goat")));
}

// The focus on an active object with the marker; the answer follows the focus, the flag
// stays. Without a marker never.
TEST_F(ObjectWatchObjectivesTest, TheSelectionFollowsTheFocus)
{
    // Both planes have the same name and folder, so the marker alone separates the wanted one from
    // the other.
    const GameObjectPtr plane = Thing(u"plane", u"mine", false);
    const GameObjectPtr other = Thing(u"plane", u"theirs");
    plane->AddVariable<WString>("objectname", WString(u"Skylark"));
    auto objective = Make("objectselected", "<objectmarker.st>mine</objectmarker.st>\n<text.st>one</text.st>\n");
    // Empty tags still load, which lets the test ask an objective without a marker while a marked,
    // active plane has the focus.
    auto unmarked = Make("objectselected", "");
    ASSERT_TRUE(objective && unmarked);
    FOCUSSYSTEM()->m_uiFocusId = plane->GetId();
    EXPECT_FALSE(objective->IsFulfilled());
    plane->GetVariable<bool>(ACTIVE) = true;
    EXPECT_TRUE(objective->IsFulfilled());
    EXPECT_FALSE(unmarked->IsFulfilled());
    // The other plane is active too, so its different marker is what makes the answer false.
    FOCUSSYSTEM()->m_uiFocusId = other->GetId();
    EXPECT_FALSE(objective->IsFulfilled());
    // GetFulfilled reads the flag left by the earlier success, whereas IsFulfilled asks again. The
    // text likewise still names the marked plane, not the one now in focus.
    EXPECT_TRUE(objective->GetFulfilled());
    EXPECT_EQ(objectivetest::Narrow(objective->GetText()), "Reach Skylark");
    // The focus id is not part of the fixture, so the focus system is destroyed once the last
    // check is done.
    CFocusSystemImpl::Instance()->Destroy();
}

// A ring of at least three flagged objects; a gate anywhere in the network but not the
// lone object itself; both need "hashkey".
TEST_F(ObjectWatchObjectivesTest, RingsAndGatesFollowTheLinks)
{
    const GameObjectPtr a = Thing(u"a");
    const GameObjectPtr b = Thing(u"b");
    const GameObjectPtr c = Thing(u"c");
    for (const GameObjectPtr& object : {a, b, c})
        object->AddVariable<bool>("rail", true);
    // Each object lists the other two, in differing order, so the ring is closed in both
    // directions and can be walked from any of them.
    Links(a, {b->GetId(), c->GetId()});
    Links(b, {a->GetId(), c->GetId()});
    Links(c, {b->GetId(), a->GetId()});
    const std::string rail = "<hashkey.st>rail</hashkey.st>\n";
    for (const char* name : {"a", "b", "c"})
    {
        auto ring = Make("isring", WatchTags(name) + rail);
        ASSERT_TRUE(ring);
        EXPECT_TRUE(ring->IsFulfilled()) << name;
    }
    auto ring = Make("isring", WatchTags("a") + rail);
    ASSERT_TRUE(ring);
    // The links stay complete but only two flagged objects remain, one short of a ring. The same
    // objective is asked again, so the answer must be worked out anew on each call.
    c->GetVariable<bool>(HashKey(String("rail"))) = false;
    EXPECT_FALSE(ring->IsFulfilled());
    // Now a and b list only each other. c has its flag back and still lists both, but neither
    // leads to it, so the walk goes from a to b and back over two objects.
    Links(a, {b->GetId()});
    Links(b, {a->GetId()});
    c->GetVariable<bool>(HashKey(String("rail"))) = true;
    EXPECT_FALSE(ring->IsFulfilled()) << "A-B";

    const GameObjectPtr gate = Thing(u"gate");
    gate->AddVariable<bool>("gate", true);
    // The gate is two steps from a, by way of b. Its own list stays empty and it has no "rail"
    // variable, yet it is found.
    Links(b, {a->GetId(), gate->GetId()});
    auto reaches = Make("containsgate", WatchTags("a") + rail);
    // This one starts at the gate, which links to nothing; its own "gate" flag does not count.
    auto lone = Make("containsgate", WatchTags("gate") + rail);
    ASSERT_TRUE(reaches && lone);
    EXPECT_TRUE(reaches->IsFulfilled());
    EXPECT_FALSE(lone->IsFulfilled());
    // Cutting the one link to the gate is enough to change the answer of the objective already
    // loaded.
    Links(b, {a->GetId()});
    EXPECT_FALSE(reaches->IsFulfilled());

    objecttest::LogCapture log;
    // The object exists in both cases, so the absent "hashkey" alone makes the loads fail.
    EXPECT_FALSE(Make("isring", WatchTags("a")));
    EXPECT_FALSE(Make("containsgate", WatchTags("a")));
}
