// The player's avatar near or far from the watched objects, the camera looking near one,
// and the watched objects linked to the avatar, each reported by its own timer handler.
#include <gtest/gtest.h>

#include <string>

#include "base/QuestSystem/QuestCodes.h"
#include "base/gameobject/GameObject.h"
#include "engine/main/NiPoint3.h"
#include "game/objectives/ActorLinked.h"
#include "game/objectives/ActorNearObject.h"
#include "game/objectives/LookAtNearObject.h"
#include "tests/base/gameobject/GameObjectTestSupport.h"
#include "tests/game/objectives/ObjectiveTestSupport.h"
#include "tests/game/objectives/ObjectivesFixture.h"

using namespace objectivestest;

namespace
{
// The objectives tested here take the player's avatar from m_objectives.avatarId, where 0 stands
// for no avatar. Tests set that id, place objects and then call the objective themselves instead
// of sending timer events.
class ProximityObjectivesTest : public ObjectivesFixture
{
protected:
    void SetUp() override
    {
        ObjectivesFixture::SetUp();
        Register<ActorNearObject>(kObjActorNearObject);
        Register<LookAtNearObject>(kObjLookAtNearObject);
        Register<ActorLinked>(kObjActorLinked);
    }
    // The object gets its marker, position and active flag before it is added, so it is complete
    // from the moment the world knows it.
    static GameObjectPtr Placed(const char16_t* name, const WString& marker, NiPoint3 at, bool active = true)
    {
        GameObject* made = GameObject::New(name, u"building", false);
        made->AddVariable<WString>("objectmarker", marker);
        made->AddVariable<NiPoint3>("translation", at);
        made->AddVariable<bool>("active", active);
        return AddObject(made);
    }
    // The avatar is an ordinary object with an empty marker, so searches for a test's marker do
    // not pick it up. Calling this again adds another object and moves the id to it; the earlier
    // one stays in the world.
    void Avatar(NiPoint3 at) { m_objectives.avatarId = Placed(u"avatar", u"", at)->GetId(); }
};

// The folder has to match the one used by Placed, or the marker would find nothing.
std::string ProxMarked(const std::string& marker)
{
    return "<objectmarker.st>" + marker + "</objectmarker.st>\n<objectfolder.st>building</objectfolder.st>\n";
}
} // namespace

// Nearer than the distance in the x/y plane, or with negation farther from any one of the
// active objects; the exact distance reports neither way; no avatar, no report.
TEST_F(ProximityObjectivesTest, TheAvatarNearOrFarFromAnActiveObject)
{
    struct Row
    {
        const char* what;
        bool negation;
        std::vector<NiPoint3> objects;
        bool active;
        bool avatar;
        bool fulfilled;
    };
    // The limit is 10 and the avatar stands at the origin, so (3, 4) is 5 away, (12, 16) is 20
    // away and (6, 8) is exactly 10 away. The height of 500 changes nothing, as only x and y
    // count. With negation, the object at 20 is enough although the other is at 5.
    const Row rows[] = {
        {"near", false, {{3, 4, 0}}, true, true, true},
        {"near above", false, {{3, 4, 500}}, true, true, true},
        {"far", false, {{12, 16, 0}}, true, true, false},
        {"exactly there", false, {{6, 8, 0}}, true, true, false},
        {"exactly there, negated", true, {{6, 8, 0}}, true, true, false},
        {"one far, negated", true, {{3, 4, 0}, {12, 16, 0}}, true, true, true},
        {"near, negated", true, {{3, 4, 0}}, true, true, false},
        {"inactive", false, {{3, 4, 0}}, false, true, false},
        {"no avatar", false, {{3, 4, 0}}, true, false, false},
    };
    int index = 0;
    for (const Row& row : rows)
    {
        // Objects of earlier rows stay in the world, so each row has a marker of its own: "spot1",
        // "spot2" and so on. With a shared marker a near object of one row would fulfil the next.
        const std::string marker = "spot" + std::to_string(++index);
        for (const NiPoint3& at : row.objects)
            Placed(u"bench", ToWide(marker.c_str()), at, row.active);
        // Without this reset the row that has no avatar would still use the one placed by the row
        // before it.
        m_objectives.avatarId = 0;
        if (row.avatar)
            Avatar(NiPoint3(0, 0, 0));
        // When a row is not negated the tag is left out entirely, so these rows also rely on
        // negation being off by default.
        auto* objective = Give<ActorNearObject>(
            "actornearobject", ProxMarked(marker) + "<distance.f>10</distance.f>\n" +
                                   (row.negation ? "<negation.b>1</negation.b>\n" : ""));
        ASSERT_TRUE(objective) << row.what;
        // The handler is called directly with an empty event, and the flag is then read as it was
        // stored.
        objective->OnUpdate(EventData());
        EXPECT_EQ(objective->m_bFullfilled, row.fulfilled) << row.what;
    }
}

// "distance" is required; "negation" and the default interval stay unsaved.
TEST_F(ProximityObjectivesTest, NearnessNeedsADistanceAndSavesNoNegation)
{
    objecttest::LogCapture log;
    EXPECT_FALSE(Make("actornearobject", ProxMarked("spot")));
    EXPECT_FALSE(Make("lookatnearobject", ProxMarked("spot")));
    // Negation is loaded as 1, so its absence from the saved text is not a matter of a default
    // being skipped. The saved text alone therefore does not bring the negation back.
    auto objective = Make("actornearobject", ProxMarked("spot") + "<distance.f>2.5</distance.f>\n<negation.b>1</negation.b>\n");
    ASSERT_TRUE(objective);
    const std::string saved = objectivetest::SaveObjective(*objective);
    EXPECT_NE(saved.find("<distance.f>2.5</distance.f>"), std::string::npos) << saved;
    // The bare word is searched for, so neither an opening nor a closing tag with any value may
    // appear.
    EXPECT_EQ(saved.find("negation"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("updateticks"), std::string::npos) << saved;
}

// The camera's look is asked only of active objects; without a camera nothing is reported,
// while the text takes the last display name found, empty before the first look.
TEST_F(ProximityObjectivesTest, LookingAtAnObjectNamesItInTheText)
{
    const GameObjectPtr tower = Placed(u"tower", u"sight", NiPoint3(0, 0, 0));
    // Only the display name is expected in the text; the object's own name, "tower", is not used.
    tower->AddVariable<WString>("objectname", WString(u"the tower"));
    auto* objective =
        Give<LookAtNearObject>("lookatnearobject", ProxMarked("sight") + "<distance.f>10</distance.f>\n<text.st>one</text.st>\n");
    ASSERT_TRUE(objective);
    // Before the first update there is no name, and the space that precedes its place in the text
    // remains.
    EXPECT_EQ(objectivetest::Narrow(objective->GetText()), "Reach ");
    // The name is collected while the active object is visited, before a look is established, so
    // the text changes although the objective stays unfulfilled.
    objective->OnUpdate(EventData());
    EXPECT_EQ(objectivetest::Narrow(objective->GetText()), "Reach the tower");
    EXPECT_FALSE(objective->m_bFullfilled);
}

// The first "objectnumber" watched objects, in the object manager's order, or all of them
// for 0, each with the avatar first in its links; more asked for than exist never holds.
TEST_F(ProximityObjectivesTest, LinkedObjectsCountInTheManagersOrder)
{
    for (int i = 0; i < 5; ++i)
        AddObject(GameObject::New(u"cart", u"vehicle", false));
    Avatar(NiPoint3(0, 0, 0));
    const std::string carts = "<objectname.st>cart</objectname.st>\n<objectfolder.st>vehicle</objectfolder.st>\n";
    // This objective serves only to read the order of the watched ids. The rows below name carts
    // by their place in that order, not by the order in which they were created.
    auto probe = Make("actorlinked", carts);
    ASSERT_TRUE(probe);
    const STDvector<uint32> order = static_cast<ActorLinked&>(*probe).GetWatchedObjects();
    // The rows index up to 4, so the test has to stop here if fewer carts were found.
    ASSERT_EQ(order.size(), 5u);
    // The lambda reads the avatar id at the time of the call, so it has to be called while the
    // real id is set.
    auto linkTo = [&](std::initializer_list<int> linked) {
        for (uint32 id : order)
        {
            GameObjectPtr cart;
            GameObjectManager::GetInstance()->GetObject(id, &cart);
            // AddVariable makes sure that the list exists for the GetVariable calls, and the clear
            // then drops links that an earlier row has left.
            cart->AddVariable<STDvector<uint32>>("linkedobjects", STDvector<uint32>());
            cart->GetVariable<STDvector<uint32>>(LINKEDOBJECTS).clear();
        }
        for (int index : linked)
        {
            GameObjectPtr cart;
            GameObjectManager::GetInstance()->GetObject(order[index], &cart);
            cart->GetVariable<STDvector<uint32>>(LINKEDOBJECTS) = {m_objectives.avatarId};
        }
    };
    struct Row
    {
        const char* what;
        std::string tags;
        std::initializer_list<int> linked;
        bool avatar;
        bool holds;
    };
    // Asking for 2 looks at places 0 and 1 only, so links on 1 to 4 fail although four carts are
    // linked. With a number of 0 all five must be linked, and four are not enough. When nothing is
    // watched, 0 of 0 holds, but only while there is an avatar.
    const Row rows[] = {
        {"2 of 5, the first two", carts + "<objectnumber.ul>2</objectnumber.ul>\n", {0, 1}, true, true},
        {"2 of 5, later ones", carts + "<objectnumber.ul>2</objectnumber.ul>\n", {1, 2, 3, 4}, true, false},
        {"all", carts, {0, 1, 2, 3, 4}, true, true},
        {"all but one", carts, {0, 1, 2, 3}, true, false},
        {"0 of 0", "<objectname.st>nothing</objectname.st>\n<objectfolder.st>vehicle</objectfolder.st>\n", {}, true,
         true},
        {"0 of 0 without avatar", "<objectname.st>nothing</objectname.st>\n<objectfolder.st>vehicle</objectfolder.st>\n",
         {}, false, false},
        {"6 of 5", carts + "<objectnumber.ul>6</objectnumber.ul>\n", {0, 1, 2, 3, 4}, true, false},
    };
    const uint32 avatar = m_objectives.avatarId;
    for (const Row& row : rows)
    {
        // The order matters: the real id is restored first so that linkTo writes it into the
        // links, and only then is it taken away for rows without an avatar. Otherwise the row
        // after such a one would link its carts to 0.
        m_objectives.avatarId = avatar;
        linkTo(row.linked);
        m_objectives.avatarId = row.avatar ? avatar : 0;
        auto objective = Make("actorlinked", row.tags);
        ASSERT_TRUE(objective) << row.what;
        EXPECT_EQ(static_cast<ActorLinked&>(*objective).AreLinked(), row.holds) << row.what;
    }
}

// With "once" the handler's report stays; without it the flag follows the links and "once"
// is saved.
TEST_F(ProximityObjectivesTest, LinkedOnceStaysAndOtherwiseFollows)
{
    GameObject* made = GameObject::New(u"cart", u"vehicle", false);
    // The list must exist from the start, because the test later assigns to it through
    // GetVariable.
    made->AddVariable<STDvector<uint32>>("linkedobjects", STDvector<uint32>());
    const GameObjectPtr cart = AddObject(made);
    Avatar(NiPoint3(0, 0, 0));
    const std::string carts = "<objectname.st>cart</objectname.st>\n<objectfolder.st>vehicle</objectfolder.st>\n";
    auto* once = Give<ActorLinked>("actorlinked", carts);
    auto* follows = Give<ActorLinked>("actorlinked", carts + "<once.b>0</once.b>\n");
    ASSERT_TRUE(once && follows);
    cart->GetVariable<STDvector<uint32>>(LINKEDOBJECTS) = {m_objectives.avatarId};
    // Only the latching objective gets an update. The other is fulfilled a moment later without
    // one, so its IsFulfilled looks at the links itself.
    once->OnUpdate(EventData());
    EXPECT_TRUE(once->IsFulfilled());
    EXPECT_TRUE(follows->IsFulfilled());
    cart->GetVariable<STDvector<uint32>>(LINKEDOBJECTS).clear();
    EXPECT_TRUE(once->IsFulfilled());
    EXPECT_FALSE(follows->IsFulfilled());

    // The default of "once" is left out on saving, while the link state and the number are written
    // even though the tags did not set them.
    EXPECT_EQ(objectivetest::SaveObjective(*once).find("<once.b>"), std::string::npos);
    const std::string saved = objectivetest::SaveObjective(*follows);
    EXPECT_NE(saved.find("<once.b>0</once.b>"), std::string::npos) << saved;
    EXPECT_NE(saved.find("<linkstate.b>1</linkstate.b>"), std::string::npos) << saved;
    EXPECT_NE(saved.find("<objectnumber.ul>0</objectnumber.ul>"), std::string::npos) << saved;
}
