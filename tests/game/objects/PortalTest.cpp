/*
 * Checks where an actor comes out when it enters a location: at the portal leading back to its
 * last place, at an entrance, or in the middle of the map. Kinds for the avatar, portals and
 * entrances are registered in SetUp, and the tests add those for a door or a shop. Enter hands the
 * avatar to AppGameObject::EnterPortal and returns the object that was used, or an empty pointer.
 * The tests then read the avatar's position, rotation and flags, since these carry the result.
 */
#include <cmath>

#include "base/terrain/TerrainImpl.h"
#include "tests/game/objects/LifecycleTestSupport.h"

namespace portaltest
{
namespace
{
using lifecycletest::Kinds;

// atan(1) is a quarter of pi.
const float kPi = 4.0f * std::atan(1.0f);

// One row describes a portal by the place it leads to. An empty location fits any last location in
// that state; rotation is the angle about z in radians.
struct PortalData
{
    uint32 id;
    bool active;
    const char* state;
    const char16_t* location;
    float rotation;
};

class PortalTest : public lifecycletest::LifecycleTest
{
protected:
    void SetUp() override
    {
        LifecycleTest::SetUp();
        // The last place is the world map at "oslo", and a change of location is pending. Portals
        // are matched against these values, so the expected ids in the tests depend on them.
        Kinds()[u"avatar"] = [](GameObject& o)
        {
            for (const char* flag : {"actor", "avatar", "applocationchange", "indoor"})
                o.AddVariable<bool>(flag, true);
            o.AddVariable<String>("applaststate", "worldmap");
            o.AddVariable<WString>("applastlocation", u"oslo");
            o.AddVariable<uint32>("interactorid", 0u);
            o.AddVariable<int32>("aistatetarget", 0);
        };
        Kinds()[u"portal"] = [](GameObject& o)
        {
            o.AddVariable<bool>("portal", true);
            o.AddVariable<String>("targetstate", "");
            o.AddVariable<WString>("targetlocation", u"");
        };
        // Serves actors named "avatar" and has no name of its own until a test sets OBJECTNAME.
        Kinds()[u"entrance"] = [](GameObject& o)
        {
            o.AddVariable<bool>("locationentrance", true);
            o.AddVariable<WString>("objectname", u"");
            o.AddVariable<STDvector<WString>>("locationentrancefor", STDvector<WString>{u"avatar"});
        };
    }

    static GameObjectPtr Portal(const PortalData& data)
    {
        // GetVariable gives a reference, so these lines write straight into the object. ACTIVE is
        // set by hand and no activation steps run.
        const GameObjectPtr portal = Make(u"portal", data.id);
        portal->GetVariable<bool>(ACTIVE) = data.active;
        portal->GetVariable<String>(TARGETSTATE) = data.state;
        portal->GetVariable<WString>(TARGETLOCATION) = data.location;
        portal->GetVariable<NiPoint3>(TRANSLATION) = NiPoint3(100.0f, 100.0f, 0.0f);
        portal->GetVariable<NiPoint3>(ROTATION).z = data.rotation;
        return portal;
    }

    // An empty entry asks for no particular entrance.
    static GameObjectPtr Enter(const GameObjectPtr& avatar, const WString& entry = u"",
                               bool onlyOnChange = false)
    {
        GameObjectPtr used;
        AppGameObject::EnterPortal(used, avatar, entry, true, true, onlyOnChange);
        return used;
    }
};

TEST_F(PortalTest, TheActorComesOutOfThePortalLeadingBack)
{
    struct Case
    {
        const char* name;
        std::vector<PortalData> portals;
        uint32 expected; // 0: none
    };
    // In the second case both portals fit, one by naming "oslo" and one by its empty location, and
    // 40011 is expected although it is listed first. The last three cases each break one
    // condition: location, state or activity.
    const Case cases[] = {
        {"the gate back to the world map", {{40010, true, "worldmap", u"", 0.0f}}, 40010},
        {"the later of two",
         {{40011, true, "worldmap", u"oslo", 0.0f}, {40010, true, "worldmap", u"", 0.0f}},
         40011},
        {"another location", {{40010, true, "worldmap", u"rome", 0.0f}}, 0},
        {"another state", {{40010, true, "airport", u"", 0.0f}}, 0},
        {"inactive", {{40010, false, "worldmap", u"", 0.0f}}, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The cases reuse the same ids, so the objects of the one before have to go first.
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        const GameObjectPtr avatar = Make(u"avatar", 40001);
        for (const PortalData& data : c.portals)
            Portal(data);
        const GameObjectPtr used = Enter(avatar);
        EXPECT_EQ(used ? used->GetId() : 0u, c.expected);
        EXPECT_TRUE(AppGameObject::IsActive(avatar));
        // Holds with and without a portal: entering uses up the pending change.
        EXPECT_FALSE(avatar->GetVariable<bool>(APPLOCATIONCHANGE));
        EXPECT_EQ(avatar->GetVariable<int32>(AISTATETARGET), used ? 2 : 0);
        // All objects have DIMENSION 1, so the distance is 3 * 1 + 1 = 4. With rotation 0 the
        // front points along x, and 100 + 4 gives 104.
        if (used)
        {
            EXPECT_FALSE(avatar->GetVariable<bool>(INDOOR));
            // Three times the actor's width plus the portal's in front of the portal.
            EXPECT_FLOAT_EQ(avatar->GetVariable<NiPoint3>(TRANSLATION).x, 104.0f);
        }
    }
}

TEST_F(PortalTest, AMultiTargetPortalMatchesByTheRulesOfTheMode)
{
    Kinds()[u"door"] = [](GameObject& o)
    {
        // The two lists are read in pairs: ("airport", "rome") and ("room", "oslo"). Neither pair
        // equals the last place as a whole.
        o.AddVariable<bool>("multitargetportal", true);
        o.AddVariable<STDvector<String>>("targetstatelist", STDvector<String>{"airport", "room"});
        o.AddVariable<STDvector<WString>>("targetlocationlist", STDvector<WString>{u"rome", u"oslo"});
    };
    struct Case
    {
        uint32_t mode;
        bool matches;
    };
    // The last place is ("worldmap", "oslo"): only the location of the second target agrees.
    for (const Case& c :
         {Case{BaseApplication::kNoNetwork, false}, Case{BaseApplication::kLocationService, true},
          Case{BaseApplication::kClient, false}})
    {
        SCOPED_TRACE(c.mode);
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        SetMode(c.mode);
        // These ids fit into uint32 but are above the largest int32, 2147483647, hence the u
        // suffix.
        const GameObjectPtr avatar = Make(u"avatar", 4294957400u);
        Make(u"door", 4294957401u)->GetVariable<bool>(ACTIVE) = true;
        EXPECT_EQ(static_cast<bool>(Enter(avatar)), c.matches);
    }
}

TEST_F(PortalTest, APortalTurnedAQuarterBackPlacesTheActorAlongAQuarterTurn)
{
    const GameObjectPtr avatar = Make(u"avatar", 40001);
    Portal({40010, true, "worldmap", u"", -kPi / 2.0f});
    EXPECT_TRUE(Enter(avatar));
    const NiPoint3& at = avatar->GetVariable<NiPoint3>(TRANSLATION);
    // The front now points along y, so the distance of 4 is added there. A tolerance is needed
    // because the sine and cosine of a float quarter turn are not exact.
    EXPECT_NEAR(at.x, 100.0f, 1e-4f);
    EXPECT_NEAR(at.y, 104.0f, 1e-4f);
    // The portal's -pi/2 comes back as the same direction in positive form: -pi/2 + 2 * pi = 3 *
    // pi / 2.
    EXPECT_FLOAT_EQ(avatar->GetVariable<NiPoint3>(ROTATION).z, 3.0f * kPi / 2.0f);
}

TEST_F(PortalTest, WithoutPortalOrEntranceTheActorStandsInTheMiddleOfTheMap)
{
    const GameObjectPtr avatar = Make(u"avatar", 40001);
    // A rotation other than zero, so the reset checked below can be seen.
    avatar->GetVariable<NiPoint3>(ROTATION).z = 2.0f;
    // Active already: activating an actor where no mesh is puts it on whole units, and
    // without a mesh no free place is found to put it back.
    avatar->GetVariable<bool>(ACTIVE) = true;
    EXPECT_FALSE(Enter(avatar));
    // Derived from the terrain, so the test holds for any world size; the height of 1500 is fixed.
    const float half = TERRAINIMPL()->GetWorldSize() / 2.0f;
    EXPECT_EQ(avatar->GetVariable<NiPoint3>(TRANSLATION), NiPoint3(half, half, 1500.0f));
    EXPECT_EQ(avatar->GetVariable<NiPoint3>(ROTATION).z, 0.0f);
    EXPECT_TRUE(avatar->GetVariable<bool>(INDOOR)) << "no place chosen: indoor stays";
}

TEST_F(PortalTest, EntrancesByNameThenByActorThenTheUniqueOne)
{
    const GameObjectPtr avatar = Make(u"avatar", 40001);
    const GameObjectPtr served = Make(u"entrance", 40010);
    const GameObjectPtr named = Make(u"entrance", 40011);
    for (const GameObjectPtr& entrance : {served, named})
        entrance->GetVariable<bool>(ACTIVE) = true;
    named->GetVariable<WString>(OBJECTNAME) = u"north";
    // Serves no actor any more, so this entrance can be reached by its name alone.
    named->GetVariable<STDvector<WString>>(LOCATIONENTRANCEFOR).clear();
    // Values unlike those of the other entrance show that the actor takes over place and rotation
    // unchanged, without the distance kept from a portal.
    named->GetVariable<NiPoint3>(TRANSLATION) = NiPoint3(7.0f, 8.0f, 9.0f);
    named->GetVariable<NiPoint3>(ROTATION).z = 1.5f;

    GameObjectPtr used = Enter(avatar, u"north");
    ASSERT_TRUE(used);
    EXPECT_EQ(used->GetId(), 40011u);
    EXPECT_EQ(avatar->GetVariable<NiPoint3>(TRANSLATION), NiPoint3(7.0f, 8.0f, 9.0f));
    EXPECT_FLOAT_EQ(avatar->GetVariable<NiPoint3>(ROTATION).z, 1.5f);

    // No entrance is called "south", so the choice falls to the one that serves the avatar.
    used = Enter(avatar, u"south");
    ASSERT_TRUE(used);
    EXPECT_EQ(used->GetId(), 40010u);
}

TEST_F(PortalTest, OnlyOnChangeActivatesAnActorThatStaysInPlace)
{
    const GameObjectPtr avatar = Make(u"avatar", 40001);
    // This portal would fit, as the first case of the table shows; it goes unused just because no
    // change is pending and onlyOnChange is set.
    Portal({40010, true, "worldmap", u"", 0.0f});
    avatar->GetVariable<bool>(APPLOCATIONCHANGE) = false;
    avatar->GetVariable<NiPoint3>(TRANSLATION) = NiPoint3(3.0f, 4.0f, 5.0f);
    // Discards what was recorded so far, so the last check sees the calls made by Enter and no
    // earlier ones.
    CallRecord::Take();
    EXPECT_FALSE(Enter(avatar, u"", true));
    EXPECT_TRUE(AppGameObject::IsActive(avatar));
    EXPECT_EQ(avatar->GetVariable<NiPoint3>(TRANSLATION), NiPoint3(3.0f, 4.0f, 5.0f));
    EXPECT_TRUE(Lines(CallRecord::Take(), "ActorController").empty());
}

TEST_F(PortalTest, ABuildingTakesTheActorIndoors)
{
    Kinds()[u"shop"] = [](GameObject& o)
    {
        // An entrance that is also a building; the second flag is what sets it apart from the
        // plain entrance.
        o.AddVariable<bool>("locationentrance", true);
        o.AddVariable<bool>("building", true);
        o.AddVariable<STDvector<WString>>("locationentrancefor", STDvector<WString>{u"avatar"});
    };
    const GameObjectPtr avatar = Make(u"avatar", 40001);
    Make(u"shop", 40010)->GetVariable<bool>(ACTIVE) = true;
    // The avatar's kind starts with INDOOR true, so it has to be false here for the change to
    // show.
    avatar->GetVariable<bool>(INDOOR) = false;
    EXPECT_TRUE(Enter(avatar));
    EXPECT_TRUE(avatar->GetVariable<bool>(INDOOR));
    EXPECT_EQ(avatar->GetVariable<uint32>(INTERACTORID), 40010u);
    // A building gives 3 where a portal gives 2.
    EXPECT_EQ(avatar->GetVariable<int32>(AISTATETARGET), 3);
}
} // namespace
} // namespace portaltest
