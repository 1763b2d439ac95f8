/*
 * Builds small groups of objects that list, link or own one another, destroys one through
 * AppGameObject::DestroyObject and checks which others go with it and how the survivors'
 * references are mended. A test first registers the variables of a kind under its name in Kinds,
 * then creates objects of that kind with fixed ids from 40001, and last fills the id lists by hand
 * or links the objects through ObjectLinkManager. Where recorded calls matter, CallRecord::Take
 * empties the record just before the destruction, so that the lines read afterwards come from that
 * call.
 */
#include <cmath>

#include "base/gameobject/ObjectLinkManager.h"
#include "tests/game/objects/LifecycleTestSupport.h"

namespace destructiontest
{
namespace
{
using lifecycletest::Kinds;

// The arctangent of 1 is a quarter of pi.
const float kPi = 4.0f * std::atan(1.0f);

class DestructionTest : public lifecycletest::LifecycleTest
{
protected:
    void SetUp() override
    {
        LifecycleTest::SetUp();
        // Adds no variables of its own; such objects serve as neutral partners for links and
        // lists.
        Kinds()[u"plain"] = [](GameObject&) {};
        // A way knows its waypoints by id only, and a waypoint starts with target 0, which stands
        // for no target.
        Kinds()[u"way"] = [](GameObject& o)
        {
            o.AddVariable<bool>("way", true);
            o.AddVariable<STDvector<uint32>>("waypointlist", STDvector<uint32>());
        };
        Kinds()[u"waypoint"] = [](GameObject& o)
        {
            o.AddVariable<bool>("waypoint", true);
            o.AddVariable<uint32>("waypointtargetobjectid", 0u);
        };
    }

    static bool Exists(uint32 id) { return static_cast<bool>(Find(id)); }
};

TEST_F(DestructionTest, AWayTakesItsWaypointsAndAWaypointLeavesItsWay)
{
    const GameObjectPtr way = Make(u"way", 40001);
    for (uint32 id : {40002u, 40003u, 40004u})
        Make(u"waypoint", id);
    Ids(way, WAYPOINTLIST) = {40002, 40003, 40004};

    // The single waypoint goes first, while its way still exists to be corrected. Only 40003
    // leaves the list, and the order of the others is kept.
    EXPECT_TRUE(AppGameObject::DestroyObject(40003, false, 0));
    EXPECT_FALSE(Exists(40003));
    EXPECT_EQ(Ids(way, WAYPOINTLIST), (STDvector<uint32>{40002, 40004}));

    EXPECT_TRUE(AppGameObject::DestroyObject(40001, false, 0));
    for (uint32 id : {40001u, 40002u, 40004u})
        EXPECT_FALSE(Exists(id)) << id;
    // The id is gone by now, so a second destruction reports false.
    EXPECT_FALSE(AppGameObject::DestroyObject(40001, false, 0));
}

TEST_F(DestructionTest, AJambTurnsToTheSegmentThatStillHoldsIt)
{
    // The jamb takes over the direction of the remaining fence but keeps the side it faced. At x =
    // 5 a heading of pi looks along -x towards the fence, so the result is the fence's own 0.25; a
    // heading of 0 looks away from it, so the result is 0.25 + pi.
    struct Case
    {
        const char* name;
        float jambRotation; // the jamb stands at x = 5, the remaining fence at x = 0
        float expected;
    };
    const float fenceRotation = 0.25f;
    for (const Case& c :
         {Case{"facing the fence", kPi, fenceRotation}, Case{"facing away", 0.0f, fenceRotation + kPi}})
    {
        SCOPED_TRACE(c.name);
        Kinds()[u"fence"] = [](GameObject& o) { o.AddVariable<bool>("fence", true); };
        Kinds()[u"jamb"] = [](GameObject& o) { o.AddVariable<bool>("jamb", true); };
        const GameObjectPtr gone = Make(u"fence", 40001);
        const GameObjectPtr kept = Make(u"fence", 40002);
        const GameObjectPtr jamb = Make(u"jamb", 40003);
        jamb->GetVariable<NiPoint3>(TRANSLATION) = NiPoint3(5.0f, 0.0f, 0.0f);
        jamb->GetVariable<NiPoint3>(ROTATION).z = c.jambRotation;
        kept->GetVariable<NiPoint3>(ROTATION).z = fenceRotation;
        // The jamb hangs on both segments, so after the first is destroyed the second is the one
        // left to align to.
        ObjectLinkManager::GetInstance()->Link(gone, jamb);
        ObjectLinkManager::GetInstance()->Link(kept, jamb);
        // The jamb's door goes with the re-alignment; a jamb that is no building gets none anew.
        Kinds()[u"jambdoor"] = [](GameObject& o) { o.AddVariable<bool>("door", true); };
        const GameObjectPtr door = Make(u"jambdoor", 40004);
        ObjectLinkManager::GetInstance()->Link(jamb, door);
        CallRecord::Take();

        // The second argument is true only here. The eco simulation lines checked below depend on
        // it: the owner test further down passes false and expects none.
        EXPECT_TRUE(AppGameObject::DestroyObject(40001, true, 0));
        EXPECT_FLOAT_EQ(jamb->GetVariable<NiPoint3>(ROTATION).z, c.expected);
        const std::vector<std::string> record = CallRecord::Take();
        EXPECT_FALSE(Find(40004));
        // A link may still hold an id whose object is gone, so the lookup is tested before the
        // door flag is read.
        for (const uint32 id : Ids(jamb, LINKEDOBJECTS))
            EXPECT_FALSE(Find(id) && Find(id)->GetBoolVariable(DOOR)) << id;
        // The fence and the jamb's door leave the eco simulation once each.
        EXPECT_EQ(Lines(Lines(record, "EcoSimulation"), " 40001").size(), 1u);
        EXPECT_EQ(Lines(Lines(record, "EcoSimulation"), " 40004").size(), 1u);
        EXPECT_TRUE(AppGameObject::IsActive(jamb));
        // Both passes use the same ids, so the survivors have to go before the next one creates
        // them again.
        AppGameObject::DestroyObject(40002, false, 0);
        AppGameObject::DestroyObject(40003, false, 0);
    }
}

// Each rail needs two links. Without 40001, rail 40002 has one link left and falls; that leaves
// 40003 with one, and then 40004. The station had three links and keeps two, which is exactly its
// minimum and not below it, so the chain stops there.
TEST_F(DestructionTest, AChainBelowItsMinimumLinksFallsOneAfterTheOther)
{
    Kinds()[u"rail"] = [](GameObject& o) { o.AddVariable<uint32>("minnumlinks", 2u); };
    const GameObjectPtr end = Make(u"plain", 40001);
    STDvector<GameObjectPtr> rails;
    for (uint32 id : {40002u, 40003u, 40004u})
        rails.push_back(Make(u"rail", id));
    // A fifth object with two other links keeps its minimum and stays.
    const GameObjectPtr station = Make(u"rail", 40005);
    ObjectLinkManager* links = ObjectLinkManager::GetInstance();
    links->Link(end, rails[0]);
    links->Link(rails[0], rails[1]);
    links->Link(rails[1], rails[2]);
    links->Link(rails[2], station);
    links->Link(station, Make(u"plain", 40006));
    links->Link(station, Make(u"plain", 40007));

    EXPECT_TRUE(AppGameObject::DestroyObject(40001, false, 0));
    for (uint32 id : {40001u, 40002u, 40003u, 40004u})
        EXPECT_FALSE(Exists(id)) << id;
    EXPECT_TRUE(Exists(40005));
    EXPECT_EQ(links->CountLinks(station), 2u);
}

TEST_F(DestructionTest, EveryDestroyedObjectSendsOneMessageInLocationServiceMode)
{
    // The messages to the clients are expected in this mode, so it is set before any object is
    // made.
    SetMode(BaseApplication::kLocationService);
    Kinds()[u"owner"] = [](GameObject& o)
    {
        o.AddVariable<bool>("inventory", true);
        o.AddVariable<STDvector<uint32>>("inventorylist", STDvector<uint32>());
    };
    const GameObjectPtr owner = Make(u"owner", 40001);
    Make(u"plain", 40002);
    Make(u"plain", 40003);
    // One dependant hangs as a child and the other lies in the inventory, so both routes are
    // covered.
    Ids(owner, CHILDIDLIST) = {40002};
    Ids(owner, INVENTORYLIST) = {40003};
    CallRecord::Take();
    EXPECT_TRUE(AppGameObject::DestroyObject(40001, false, 0));
    // The order is part of the check: the child first, then the inventory item, and the owner
    // last, after all that depended on it.
    EXPECT_EQ(Lines(CallRecord::Take(), "ClientDestroyLocationObject"),
              (std::vector<std::string>{
                  "LocationServiceLocationManager::SendToClients ClientDestroyLocationObject 40002",
                  "LocationServiceLocationManager::SendToClients ClientDestroyLocationObject 40003",
                  "LocationServiceLocationManager::SendToClients ClientDestroyLocationObject 40001"}));
}

TEST_F(DestructionTest, ADestroyedDecorationIsNoWaypointsTargetAnyMore)
{
    Kinds()[u"statue"] = [](GameObject& o) { o.AddVariable<bool>("decoration", true); };
    const GameObjectPtr way = Make(u"way", 40001);
    const GameObjectPtr aimed = Make(u"waypoint", 40002);
    const GameObjectPtr other = Make(u"waypoint", 40003);
    Make(u"statue", 40004);
    Ids(way, WAYPOINTLIST) = {40002, 40003};
    aimed->GetVariable<uint32>(WAYPOINTTARGETOBJECTID) = 40004;
    // No object here has the id 40009. It must stay as it is, because only targets equal to the
    // destroyed id are reset to 0.
    other->GetVariable<uint32>(WAYPOINTTARGETOBJECTID) = 40009;
    CallRecord::Take();
    EXPECT_TRUE(AppGameObject::DestroyObject(40004, false, 0));
    EXPECT_EQ(aimed->GetVariable<uint32>(WAYPOINTTARGETOBJECTID), 0u);
    EXPECT_EQ(other->GetVariable<uint32>(WAYPOINTTARGETOBJECTID), 40009u);
    EXPECT_EQ(Lines(CallRecord::Take(), "WayEditor::RebuildDecorationList").size(), 1u);
}

// A walk that did not remember what it had already visited would go round this ring for ever or
// destroy an object twice.
TEST_F(DestructionTest, CyclicDependantsEndTheWalk)
{
    // A crate is both an inventory and a way, so that its inventory list and waypoint list count
    // as well as its children, limbs and layers.
    Kinds()[u"crate"] = [](GameObject& o)
    {
        o.AddVariable<bool>("inventory", true);
        o.AddVariable<STDvector<uint32>>("inventorylist", STDvector<uint32>());
        o.AddVariable<bool>("way", true);
        o.AddVariable<STDvector<uint32>>("waypointlist", STDvector<uint32>());
    };
    const GameObjectPtr a = Make(u"crate", 40001);
    const GameObjectPtr b = Make(u"crate", 40002);
    const GameObjectPtr c = Make(u"crate", 40003);
    // Every list leads back around the ring, and to ids that name nothing.
    for (const HashKey list : {CHILDIDLIST, LIMBIDLIST, LAYERIDLIST, INVENTORYLIST, WAYPOINTLIST})
    {
        // The list names the next crate, the crate itself and the unknown id 40077, so a
        // self-reference and a dead entry are met in the same walk.
        Ids(a, list) = {40002, 40001, 40077};
        Ids(b, list) = {40003, 40001};
        Ids(c, list) = {40001, 40002};
    }
    EXPECT_TRUE(AppGameObject::DestroyObject(40001, false, 0));
    EXPECT_EQ(GameObjectManager::GetInstance()->m_Objects.size(), 0u);
}

TEST_F(DestructionTest, TheDestroyedObjectIsAnnouncedAndReleasedFromItsOwner)
{
    // Names 40001 as the owner of 40002 alone; for 40003 the answer is 0.
    struct OwnerHost : objecthosttest::RecordingObjectHost
    {
        uint32 GetActorOwner(uint32 objectId) override { return objectId == 40002 ? 40001 : 0; }
    } host;
    ObjectsHost::Install(&host);
    Kinds()[u"avatar"] = [](GameObject& o)
    {
        o.AddVariable<bool>("actorowner", true);
        o.AddVariable<STDvector<uint32>>("useractorlist", STDvector<uint32>{40002, 40003});
    };
    Kinds()[u"actor"] = [](GameObject& o)
    {
        o.AddVariable<bool>("actor", true);
        o.AddVariable<uint32>("userid", 7u);
    };
    const GameObjectPtr avatar = Make(u"avatar", 40001);
    const GameObjectPtr porter = Make(u"actor", 40002);
    Make(u"actor", 40003);
    CallRecord::Take();
    EXPECT_TRUE(AppGameObject::DestroyObject(40002, false, 0));
    EXPECT_EQ(Ids(avatar, USERACTORLIST), (STDvector<uint32>{40003}));
    // The pointer held by the test keeps the porter readable after the manager has dropped it, so
    // its cleared user id can be checked.
    EXPECT_EQ(porter->GetVariable<uint32>(USERID), 0u);
    const std::vector<std::string> record = CallRecord::Take();
    EXPECT_EQ(Lines(record, "ObjectDestroyed"),
              std::vector<std::string>{"QuestSystem::SendObjectiveEvent ObjectDestroyed 40002"});
    EXPECT_TRUE(Lines(record, "EcoSimulation").empty());

    // In a local game the owner's actors go with it.
    EXPECT_TRUE(AppGameObject::DestroyObject(40001, false, 0));
    // The host names no owner for this actor, but the avatar's USERACTORLIST still holds it, and
    // it goes with the avatar.
    EXPECT_FALSE(Exists(40003));
}
} // namespace
} // namespace destructiontest
