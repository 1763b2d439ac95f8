/*
 * Creates buildings with chosen open sides and checks where AppGameObject::CreateDoors puts their
 * doors, what names, links and heights these get, and how DestroyDoors takes them away. The
 * variables come from two places: the hook DeclareDoorData completes new objects in the door and
 * building folders, while the Building helper declares its own. Door places are computed by the
 * collision system, so its mesh has to be loaded before a test creates doors. The tests find the
 * doors again through the building's LINKEDOBJECTS, whose order they also check. The last test
 * fills its objects from the sample data instead.
 */
#include <cmath>

#include "ServicesTestSupport.h"
#include "base/ai/CollisionSystemImpl.h"
#include "base/gameobject/DataObjectFill.h"
#include "base/gameobject/ObjectLinkManager.h"
#include "base/terrain/TerrainImpl.h"
#include "base/utils/DataImpl.h"
#include "base/utils/DataNames.h"
#include "base/utils/StringConversion.h"
#include "platform/win32/Win32.h"
#include "support/ObjectHostDouble.h"

namespace doorstest
{
using servicestest::ServicesTest;

namespace
{
using IdList = STDvector<uint32>;
const float kPi = 4.0f * std::atan(1.0f);

// The run-time variables the doors read and write, where data left them out; door data
// as its folder gives it: 1 unit wide, and the "stairdoor" has a stair of 0.4.
bool DeclareDoorData(GameObject* object)
{
    // Objects in other folders stay untouched. That includes what the Building helper makes, since
    // it uses the folder "buildings" and not "building".
    if (object->GetFolder() != u"door" && object->GetFolder() != u"building")
        return true;
    // A value that the data has already filled in is kept; only the gaps are closed.
    for (const char* point : {"translation", "rotation", "dimension", "fronttranslation", "backtranslation"})
        if (!object->HasVariable<NiPoint3>(point))
            object->AddVariable<NiPoint3>(point, NiPoint3());
    object->AddVariable<bool>("active", false);
    object->AddVariable<IdList>("linkedobjects", IdList());
    if (!object->HasVariable<cPosition>("position"))
        object->AddVariable<cPosition>("position", cPosition());
    // Buildings are complete at this point. A door that already has its "door" variable from data
    // leaves here too and so keeps its own size and stair.
    if (object->GetFolder() != u"door" || object->HasVariable<bool>("door"))
        return true;
    object->AddVariable<bool>("door", true);
    // Full extents; the graphic set-up halves them into DIMENSION.
    object->AddVariable<NiPoint3>("size", NiPoint3(2.0f, 1.0f, 4.0f));
    // Other doors get no stairheight at all, so the code under test has to cope without the
    // variable.
    if (object->GetName() == u"stairdoor")
        object->AddVariable<float>("stairheight", 0.4f);
    return true;
}

// Provides the collision world and the hooks that the doors need, along with helpers to make a
// building and to collect its doors.
class DoorsTest : public ServicesTest
{
protected:
    // The doors' places come from the collision world's mesh, 800 units a side.
    void SetUp() override
    {
        ServicesTest::SetUp();
        ObjectHostDouble::Shared().newObject = &DeclareDoorData;
        // The doors declare their data themselves: every name stands for an entry.
        ObjectHostDouble::Shared().dataEntry = [](const WString&, const WString&) { return true; };
        CollisionSystemImpl* world = COLLISIONSYSTEM();
        // The level range is set before LoadPathEngine is called.
        world->m_iLevelCount = 30;
        world->m_fMinLevel = 10.0f;
        world->m_fMaxLevel = 300.0f;
        // Without a mesh the door places would mean nothing; a fatal failure in SetUp keeps the
        // test body from running.
        ASSERT_TRUE(world->LoadPathEngine(1, 9, 100));
    }
    void TearDown() override
    {
        // The mesh is released before the base class takes down the services around it.
        COLLISIONSYSTEM()->Destroy();
        ServicesTest::TearDown();
    }

    // A building at (20, 20) turned by 0, 4 deep and 3 wide, with the given open sides.
    GameObjectPtr Building(std::initializer_list<const char*> sides, const WString& name = u"hangar")
    {
        // The hook passes this folder by, so all that CreateDoors reads has to be declared here.
        GameObjectPtr building = Make(name, u"buildings");
        Flag(building, "building");
        // All four flags are declared as false first, because the loop after it only changes
        // variables that already exist.
        for (const char* side : {"interactorfront", "interactorright", "interactorback", "interactorleft"})
            Flag(building, side, false);
        for (const char* side : sides)
            building->GetVariable<bool>(HashKey(String(side))) = true;
        Declare(building, "translation", NiPoint3(20.0f, 20.0f, 0.0f));
        // Taken from the same point as the translation above; the two describe one place and have
        // to agree.
        Declare(building, "position", COLLISIONSYSTEM()->GetPositionAt(20, 20));
        Declare(building, "rotation", NiPoint3());
        // These are half extents: from x = 20 the front side lies at 24 and the back side at 16.
        Declare(building, "dimension", NiPoint3(4.0f, 3.0f, 5.0f));
        Declare(building, "linkedobjects", IdList());
        return building;
    }

    // Returns the doors in link order. Ids that name nothing and links to other objects, such as
    // fences, are skipped.
    static std::vector<GameObjectPtr> Doors(const GameObjectPtr& building)
    {
        std::vector<GameObjectPtr> doors;
        for (const uint32 id : building->GetVariable<IdList>(LINKEDOBJECTS))
        {
            GameObjectPtr object;
            if (GameObjectManager::GetInstance()->GetObject(id, &object) && object->GetBoolVariable(DOOR))
                doors.push_back(object);
        }
        return doors;
    }
};
} // namespace

TEST_F(DoorsTest, OpenSidesGetLinkedDoorsFrontFirstFacingOutwards)
{
    // No side is open here, so there is nothing to create; the call only has to return.
    AppGameObject::CreateDoors(Building({}));
    GameObjectPtr notBuilding = Building({"interactorfront"});
    // An open side is not enough: with the building flag cleared, no door may appear. The null
    // pointer below has to be accepted as well.
    notBuilding->GetVariable<bool>(BUILDING) = false;
    AppGameObject::CreateDoors(notBuilding);
    AppGameObject::CreateDoors(GameObjectPtr());
    EXPECT_TRUE(Doors(notBuilding).empty());

    // The back is named first on purpose; the doors must still come front first.
    GameObjectPtr hangar = Building({"interactorback", "interactorfront"});
    AppGameObject::CreateDoors(hangar);
    const std::vector<GameObjectPtr> doors = Doors(hangar);
    ASSERT_EQ(doors.size(), 2u);
    // The front side lies along the building's heading (+x at heading 0), the back behind;
    // with facing 2 the collision system stands each door its own half width inside its side.
    const GameObjectPtr& front = doors[0];
    const GameObjectPtr& back = doors[1];
    // Front: 20 + 4 - 1 = 23. Back: 20 - 4 + 1 = 17.
    EXPECT_FLOAT_EQ(front->GetVariable<NiPoint3>(TRANSLATION).x, 23.0f);
    EXPECT_FLOAT_EQ(back->GetVariable<NiPoint3>(TRANSLATION).x, 17.0f);
    EXPECT_NEAR(front->GetVariable<NiPoint3>(ROTATION).z, 0.0f, 1e-5f);
    EXPECT_NEAR(back->GetVariable<NiPoint3>(ROTATION).z, kPi, 1e-5f);
    // The front point of each door lies outside, the back point inside.
    EXPECT_FLOAT_EQ(front->GetVariable<NiPoint3>(FRONTTRANSLATION).x, 24.0f);
    EXPECT_FLOAT_EQ(front->GetVariable<NiPoint3>(BACKTRANSLATION).x, 22.0f);
    // The back door is turned by pi, so its front point lies towards -x: 17 - 1 = 16, and its back
    // point is at 17 + 1 = 18. The turn goes through sine and cosine, hence the tolerance.
    EXPECT_NEAR(back->GetVariable<NiPoint3>(FRONTTRANSLATION).x, 16.0f, 1e-5f);
    EXPECT_NEAR(back->GetVariable<NiPoint3>(BACKTRANSLATION).x, 18.0f, 1e-5f);
    for (const GameObjectPtr& door : doors)
    {
        // The link runs both ways, and the building is the door's only partner.
        EXPECT_EQ(door->GetVariable<IdList>(LINKEDOBJECTS), IdList{hangar->GetId()});
        EXPECT_TRUE(door->GetBoolVariable(ACTIVE));
    }
}

TEST_F(DoorsTest, DoorsCarryTheirListedNameOrTheBuildingsOwn)
{
    struct Case
    {
        std::vector<String> doorList; // empty: no DOORLIST
        bool declareList;
        const char* name;
    };
    // One open side needs one door, so only the first listed name is used. An empty list and a
    // missing one both fall back to the building's name.
    const Case cases[] = {
        {{"irondoor", "woodendoor"}, true, "irondoor"},
        {{}, true, "hangar"},
        {{}, false, "hangar"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GameObjectPtr hangar = Building({"interactorleft"});
        // Keeps the second case apart from the third: there the variable exists but is empty, here
        // it may be absent altogether.
        if (c.declareList)
            Declare(hangar, "doorlist", STDvector<String>(c.doorList.begin(), c.doorList.end()));
        AppGameObject::CreateDoors(hangar);
        const std::vector<GameObjectPtr> doors = Doors(hangar);
        ASSERT_EQ(doors.size(), 1u);
        EXPECT_EQ(ToNarrow(doors[0]->GetName()), c.name);
        // The folder is "door" even when the name is the building's, so "hangar" here means a door
        // and not a second hangar.
        EXPECT_EQ(ToNarrow(doors[0]->GetFolder()), "door");
    }
}

TEST_F(DoorsTest, AStairRaisesTheBackPointAndHalfOfItTheDoorsHeight)
{
    GameObjectPtr hangar = Building({"interactorfront"});
    Declare(hangar, "doorlist", STDvector<String>{"stairdoor"});
    AppGameObject::CreateDoors(hangar);
    const std::vector<GameObjectPtr> doors = Doors(hangar);
    ASSERT_EQ(doors.size(), 1u);
    // Placed at the building's height (no entrance height): 0.
    EXPECT_NEAR(doors[0]->GetVariable<NiPoint3>(BACKTRANSLATION).z -
                    doors[0]->GetVariable<NiPoint3>(FRONTTRANSLATION).z,
                0.4f, 1e-5f);
    // Half of the stair is added to the building's height: 0 + 0.4 / 2 = 0.2.
    EXPECT_NEAR(doors[0]->GetVariable<NiPoint3>(TRANSLATION).z, 0.2f, 1e-5f);
}

TEST_F(DoorsTest, AGatesDoorsGoToTheSegmentEndsSetBackByTheirWidth)
{
    GameObjectPtr gate = Building({"interactorfront", "interactorback"}, u"gate");
    // The fence flag is what makes the doors follow the segment's ends instead of the building's
    // sides.
    Flag(gate, "fence");
    // The ends lie along y although the heading is 0, so a door placed by the heading would show
    // up at the wrong x. Half the distance of 10 is 5, less the width of 1 leaves 4, which gives y
    // = 24 and y = 16.
    Declare(gate, "fronttranslation", NiPoint3(20.0f, 25.0f, 0.0f));
    Declare(gate, "backtranslation", NiPoint3(20.0f, 15.0f, 0.0f));
    AppGameObject::CreateDoors(gate);
    const std::vector<GameObjectPtr> doors = Doors(gate);
    ASSERT_EQ(doors.size(), 2u);
    // 10 units apart, doors 1 wide: 4 units from the gate's door position each way.
    EXPECT_NEAR(doors[0]->GetVariable<NiPoint3>(TRANSLATION).x, 20.0f, 1e-5f);
    EXPECT_NEAR(doors[0]->GetVariable<NiPoint3>(TRANSLATION).y, 24.0f, 1e-5f);
    EXPECT_NEAR(doors[1]->GetVariable<NiPoint3>(TRANSLATION).x, 20.0f, 1e-5f);
    EXPECT_NEAR(doors[1]->GetVariable<NiPoint3>(TRANSLATION).y, 16.0f, 1e-5f);
}

TEST_F(DoorsTest, OnlyAJambMeasuresItsEntranceAgainstTheTerrain)
{
    // Puts the ground at 2 for the whole test.
    TERRAINIMPL()->m_fDefaultHeight = 2.0f;
    GameObjectPtr jamb = Make(u"jamb");
    Flag(jamb, "jamb");
    // A stale value that has to be overwritten: the ground at 2.0 less the jamb's height of 2.5
    // gives -0.5.
    Declare(jamb, "entranceheight", 7.0f);
    Declare(jamb, "translation", NiPoint3(3.0f, 4.0f, 2.5f));
    Declare(jamb, "rotation", NiPoint3(0.0f, 0.0f, 0.5f));
    Declare(jamb, "dimension", NiPoint3(2.0f, 1.0f, 1.0f));
    AppGameObject::UpdateEntranceHeight(jamb);
    EXPECT_FLOAT_EQ(jamb->GetVariable<float>(ENTRANCEHEIGHT), -0.5f);

    // Not a jamb, so its old 7 is reset to 0 and the terrain plays no part.
    GameObjectPtr bridge = Make(u"bridge");
    Declare(bridge, "entranceheight", 7.0f);
    AppGameObject::UpdateEntranceHeight(bridge);
    EXPECT_FLOAT_EQ(bridge->GetVariable<float>(ENTRANCEHEIGHT), 0.0f);

    // A jamb without the variable must not be given one.
    GameObjectPtr wall = Make(u"wall");
    Flag(wall, "jamb");
    AppGameObject::UpdateEntranceHeight(wall);
    EXPECT_FALSE(wall->HasVariable<float>(ENTRANCEHEIGHT));
}

TEST_F(DoorsTest, RemovingDoorsSkipsGoneIdsAndKeepsOtherLinks)
{
    GameObjectPtr hangar = Building({"interactorfront", "interactorback"});
    AppGameObject::CreateDoors(hangar);
    const std::vector<GameObjectPtr> doors = Doors(hangar);
    ASSERT_EQ(doors.size(), 2u);
    GameObjectPtr fence = Make(u"fence");
    Declare(fence, "linkedobjects", IdList());
    ObjectLinkManager::GetInstance()->Link(hangar, fence);
    // A reference into the building's own list, so the insertion changes the real links. The order
    // becomes door, dead id, door, fence, and the removal has to get past the dead id to reach the
    // second door.
    IdList& linked = hangar->GetVariable<IdList>(LINKEDOBJECTS);
    linked.insert(linked.begin() + 1, 424242);
    CallRecord::Take();

    AppGameObject::DestroyDoors(hangar);
    GameObjectPtr kept;
    // Only the returned answer matters here; the pointer is just a place for the result.
    EXPECT_TRUE(GameObjectManager::GetInstance()->GetObject(fence->GetId(), &kept));
    EXPECT_FALSE(GameObjectManager::GetInstance()->GetObject(doors[0]->GetId(), &kept));
    EXPECT_FALSE(GameObjectManager::GetInstance()->GetObject(doors[1]->GetId(), &kept));
    // A null building is accepted and changes nothing.
    AppGameObject::DestroyDoors(GameObjectPtr());
}

TEST_F(DoorsTest, TheSampleHangarIsEnteredThroughTwoGatesOfItsOwnDoor)
{
    DataImpl* data = DATA();
    // The root is built from the source directory, so the sample data is found whatever the
    // working directory is.
    data->SetRootFolder(ToWString16(win32::FromFileSystemPath(std::string(SKYROUTE_SOURCE_DIR) + "/data")));
    // The search paths have to be in place before Init is called.
    data->m_scanPaths.push_back(u"init");
    data->m_typePaths.push_back(u"init");
    ASSERT_TRUE(data->Init());
    // The host double is shared between tests, so the former fill is remembered and put back
    // below.
    const decltype(ObjectHostDouble::dataFill) before = ObjectHostDouble::Shared().dataFill;
    ObjectHostDouble::Shared().dataFill = &FillObjectFromData;

    GameObjectPtr hangar;
    // This one is made in the folder "building", so the hook adds the run-time variables that the
    // data leaves out.
    GameObjectManager::GetInstance()->CreateObject(&hangar, u"hangar", u"building", 0);
    ASSERT_TRUE(hangar);
    // The translation and the place in the collision world are separate, so both are moved to
    // (100, 100).
    hangar->GetVariable<NiPoint3>(TRANSLATION) = NiPoint3(100.0f, 100.0f, 0.0f);
    COLLISIONSYSTEM()->MoveObjectTo(hangar, NiPoint3(100.0f, 100.0f, 0.0f));
    AppGameObject::CreateDoors(hangar);
    // Restored only after CreateDoors, because the doors themselves are filled from the sample
    // data too.
    ObjectHostDouble::Shared().dataFill = before;

    const std::vector<GameObjectPtr> doors = Doors(hangar);
    ASSERT_EQ(doors.size(), 2u);
    for (const GameObjectPtr& door : doors)
    {
        // The name differs from the building's "hangar", so it was not the fallback that supplied
        // it.
        EXPECT_EQ(ToNarrow(door->GetName()), "hangardoor");
        EXPECT_NEAR(door->GetVariable<NiPoint3>(BACKTRANSLATION).z -
                        door->GetVariable<NiPoint3>(FRONTTRANSLATION).z,
                    0.2f, 1e-5f);
    }
    // 60 deep: the front side at +30, the back at -30; each door stands its half width 4
    // inside its side, and its front point lies 4 further out.
    EXPECT_FLOAT_EQ(doors[0]->GetVariable<NiPoint3>(TRANSLATION).x, 126.0f);
    // Back: 100 - 30 + 4 = 74. Front: 100 + 30 - 4 = 126, with its front point at 126 + 4 = 130,
    // level with the side itself.
    EXPECT_FLOAT_EQ(doors[1]->GetVariable<NiPoint3>(TRANSLATION).x, 74.0f);
    EXPECT_FLOAT_EQ(doors[0]->GetVariable<NiPoint3>(FRONTTRANSLATION).x, 130.0f);
}
} // namespace doorstest
