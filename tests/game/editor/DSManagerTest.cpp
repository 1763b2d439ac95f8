// The handheld file: what the export writes for a scene, what the import makes of a file,
// the round trip, the plain scene switch and damaged files.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "base/ai/CCellPartitionSystemImpl.h"
#include "base/ai/CollisionSystemImpl.h"
#include "base/gameobject/HashKeyCache.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ValueConversion.h"
#include "base/graphics/PlantSystemImpl.h"
#include "base/terrain/TerrainImpl.h"
#include "base/utils/IniFile.h"
#include "game/actors/WayManagerVariables.h"
#include "game/editor/DSManager.h"
#include "support/DamageSweep.h"
#include "tests/game/users/LocationFixture.h"

namespace
{
// DSManager keeps its state in statics, so the fixture resets it before each test and leaves the
// handheld mode afterwards. The helpers build small scenes around the centre of the terrain and
// look into the written files.
class DSManagerTest : public userstest::LocationFixture
{
protected:
    void SetUp() override
    {
        LocationFixture::SetUp();
        DSManager::ResetSettings();
        DSManager::ObjectTable.clear();
        // At this factor one game unit is 4096 / 16 = 256 handheld units, the number behind the
        // translations expected below.
        DSManager::DSScaleFactor = 16.0f;
        DSManager::OriginAtWorldObject = false;
        // The handheld origin is the centre of the terrain, so places in the tests are offsets
        // from here. A mode switch makes a new terrain, after which the tests take this value
        // again.
        m_half = TERRAINIMPL()->GetWorldSize() * 0.5f;
    }
    void TearDown() override
    {
        // The mode replaces the terrain and inverts drawing flags, so it is left before the base
        // fixture takes its systems down.
        if (DSManager::IsDSMode())
            DSManager::SetDSMode(false);
        LocationFixture::TearDown();
    }
    // The data the scenes draw on. The crates differ on purpose: "crate" has no scale, "bigcrate"
    // has one, and "stone" is an obstacle with a size.
    void WriteLocationData() override
    {
        WriteData("datatypes.ini", std::string("graphic = bool\ncamera = bool\nexporttods = bool\nway = bool\n"
                                               "waypoint = bool\nspawn = bool\nzoomegoview = float\n"
                                               "zoomgodview = float\nscale = float\nobstacle = bool\nsize = vec3float\n") +
                                       terraintest::kTerrainTypes);
        WriteData("terrain.ini", terraintest::kTerrainSettings);
        // The master camera lacks the export mark that the handheld camera in the next file
        // carries; the camera test rests on that difference.
        WriteData("camera/master.ini", "camera = 1\n");
        WriteData("ds/camera/dscamera.ini", "camera = 1\nexporttods = 1\nzoomegoview = 0\nzoomgodview = 0\n");
        WriteData("ds/scenery/crate.ini", "graphic = 1\n");
        WriteData("ds/scenery/bigcrate.ini", "graphic = 1\nscale = 1\n");
        WriteData("ds/scenery/stone.ini", "graphic = 1\nsize = 3, 3, 2\nobstacle = 1\n");
        WriteData("ds/special/spawnpoint.ini", "graphic = 1\n");
        WriteData("ds/special/way.ini", "way = 1\n");
        WriteData("ds/special/waypoint.ini", "waypoint = 1\n");
    }
    // Runs for each new object and adds what a placed object needs before the manager touches it.
    static bool Placement(GameObject* object)
    {
        userstest::AddPlacement(object);
        // Filed nowhere yet, as the game's objects start, so that the cells take them.
        object->GetVariable<int32, VAR_INT>(CELL) = -1;
        // The tests write turns straight into this variable, so it has to exist from the start.
        object->AddVariable<NiPoint3>("rotation", NiPoint3(0.0f, 0.0f, 0.0f));
        return true;
    }
    decltype(ObjectHostDouble::newObject) NewObjectVariables() const override { return &Placement; }

    // Creates the object at the origin and then sets its translation alone, so what else depends
    // on the place is not brought along. Enough for the export, which the tests feed with it.
    GameObjectPtr Make(const char16_t* name, const char16_t* folder, const NiPoint3& at)
    {
        GameObjectPtr object;
        AppGameObject::CreateObject(object, name, folder, NiPoint3(0, 0, 0), -1.0f, true, 0, 0, 0);
        EXPECT_TRUE(object) << ToNarrow(name);
        // EXPECT_TRUE doesn't leave the function, so a failed creation has to be kept from the
        // write that follows.
        if (object)
            object->GetVariable<NiPoint3>(TRANSLATION) = at;
        return object;
    }
    // Takes offsets in game units from the centre, using m_half as it is at the call; after a mode
    // switch it must be read again first.
    GameObjectPtr Crate(float east, float north = 0.0f)
    {
        return Make(u"crate", u"ds\\scenery", NiPoint3(m_half + east, m_half + north, 0.0f));
    }

    // The name may come without an extension: the manager adds ".loc" to a path that has no dot.
    WString File(const char* name) const { return Sys(m_folder + "/" + name); }
    // Opened as binary so that two files can be compared byte for byte. A file that can't be
    // opened reads as empty, so the tests assert the export before they compare.
    std::string Read(const char* name) const
    {
        std::ifstream in(m_folder + "/" + name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The items of a key of a written file; empty when the key is missing.
    STDvector<String> Items(const char* file, const char* section, const char* key)
    {
        IniFile ini(true);
        // A missing file, section or key gives one marker item, which no expected list contains
        // and which shows up in the failure message.
        if (!ini.Open(File(file), false, true, false) || !ini.FindSection(section) || !ini.SetKey(key))
            return {"<missing>"};
        return ini.GetItems();
    }
    // Asks for the key alone, so it also holds for flags that are written without a value.
    bool Has(const char* file, const char* section, const char* key)
    {
        IniFile ini(true);
        return ini.Open(File(file), false, true, false) && ini.FindSection(section) && ini.SetKey(key);
    }
    // Returns the objects of a name by rising id. The tests read this as the order of creation and
    // so match the results with the sections of the file by index.
    static STDvector<GameObjectPtr> Objects(const char16_t* name)
    {
        STDvector<GameObjectPtr> out;
        STDvector<uint32> ids;
        for (const auto& [id, object] : GameObjectManager::GetInstance()->m_Objects)
            if (object && object->GetName() == name)
                ids.push_back(id);
        // Sorted because the order in which the manager's container is walked is not the order the
        // tests index by.
        std::sort(ids.begin(), ids.end());
        for (uint32 id : ids)
        {
            GameObjectPtr object;
            GameObjectManager::GetInstance()->GetObject(id, &object);
            out.push_back(object);
        }
        return out;
    }

    // Half the side of the current terrain, the distance from its corner to the handheld origin.
    float m_half = 0.0f;
};

using List = STDvector<String>;

TEST_F(DSManagerTest, DefaultSettingsWriteTheAlwaysKeysAndNoOptionalOnes)
{
    // The fixture's own objects would be written as sections and spoil the count at the end.
    GameObjectManager::GetInstance()->RemoveAllObjects(false);
    ASSERT_TRUE(DSManager::ExportLocation(File("empty")));
    EXPECT_EQ(Items("empty.loc", "global", "gamemode"), List{"interact"});
    // Directions are written in steps of 1 / 4096, so this is the unit vector along the third
    // axis.
    EXPECT_EQ(Items("empty.loc", "global", "light0direction"), (List{"0", "0", "4096"}));
    EXPECT_EQ(Items("empty.loc", "global", "saveonleave"), List{"0"});
    EXPECT_EQ(Items("empty.loc", "global", "fogenable"), List{"0"});
    EXPECT_EQ(Items("empty.loc", "global", "fogblend"), List{"coloralpha"});
    EXPECT_EQ(Items("empty.loc", "global", "defaultcamdirection"), List{"90"});
    // These are left out while they are unset, as opposed to "fogenable" above, which is written
    // as 0.
    for (const char* key : {"ambient", "light0color", "fogstart", "fogdensity", "fogcolor", "shop", "languagedata",
                            "prevlocation", "stagemusic"})
        EXPECT_FALSE(Has("empty.loc", "global", key)) << key;
    IniFile ini(true);
    ASSERT_TRUE(ini.Open(File("empty.loc"), false, true, false));
    String name, last;
    int sections = 0;
    while (ini.NextSection(name))
        ++sections;
    EXPECT_EQ(sections, 1) << "an empty location has only its settings";
}

// A handheld channel has five bits. Going out drops the low three bits, and coming in spreads the
// five bits over the whole byte so that full stays full.
TEST_F(DSManagerTest, ColoursAndButtonsConvertBothWays)
{
    const struct
    {
        uint8 byte;
        int32 five;
    } out[] = {{255, 31}, {128, 16}, {4, 0}, {0, 0}};
    // 128 / 8 is 16, and 4 / 8 falls to 0: the conversion cuts and does not round up.
    for (const auto& c : out)
        EXPECT_EQ(DSManager::ColorTo5(c.byte), c.five) << int(c.byte);
    const struct
    {
        uint32 five;
        uint8 byte;
    } in[] = {{31, 255}, {16, 132}, {1, 8}, {0x101, 8}};
    // The top bits are repeated at the bottom: 16 gives 128 + 4 = 132 and 31 gives 255. Only the
    // low five bits count, so 0x101 reads as 1. Going out again, 132 / 8 is 16, so a colour stays
    // put after the first trip.
    for (const auto& c : in)
        EXPECT_EQ(DSManager::ColorFrom5(c.five), c.byte) << c.five;
    // Each supported code has to survive the way through its name, with 0 for no button among
    // them.
    for (const int32 code : {0, 65, 66, 76, 82, 88, 89, 69, 84, 37, 38, 39, 40})
        EXPECT_EQ(DSManager::KeyCodeFromName(DSManager::KeyNameFromCode(code)), code);
    // A code without a button shares the name of code 0, so it comes back as 0 and not as 70.
    EXPECT_EQ(DSManager::KeyNameFromCode(70), "none");
    EXPECT_EQ(DSManager::KeyCodeFromName("A"), 0) << "names compare exactly";
    EXPECT_EQ(DSManager::KeyCodeFromName("starts"), 0);
}

TEST_F(DSManagerTest, TargetPathsAndAngles)
{
    EXPECT_EQ(DSManager::TargetPath(u"a\\room"), u"a\\room.loc");
    EXPECT_EQ(DSManager::TargetPath(u"a.b\\room"), u"a.b\\room") << "a dot anywhere keeps the path";
    const float pi = 3.14159265f;
    // A full turn has 65536 steps, so a quarter is 16384.
    EXPECT_EQ(DSManager::AngleToDS(pi / 2.0f), 16384);
    EXPECT_EQ(DSManager::AngleToDS(0.0f), 0);
    EXPECT_EQ(DSManager::AngleToDS(6.2831855f), 65536) << "a full turn stays";
    // A negative angle is brought into the turn by adding a whole one: -16384 becomes 49152. A
    // full turn, by contrast, isn't folded to 0.
    EXPECT_EQ(DSManager::AngleToDS(-pi / 2.0f), 65536 - 16384);
}

// The objects are numbered in the order they are made here, so crate, portal, spawnish and door
// are obj_1 to obj_4 in the checks below.
TEST_F(DSManagerTest, ObjectsAreWrittenInHandheldUnitsAndAxes)
{
    GameObjectPtr crate = Crate(8.0f, -4.0f);
    // The turn about the game's vertical axis is written as the second item with its sign changed:
    // minus a quarter becomes 16384.
    crate->GetVariable<NiPoint3>(ROTATION) = NiPoint3(0.0f, 0.0f, -3.14159265f / 2.0f);
    // Scales are divided by the factor: 16 / 16 * 4096 gives 4096, the handheld's 1.
    crate->AddVariable<STDvector<float>>("graphicscale", STDvector<float>{16.0f});
    DSManager::SetObjectEntry(crate->GetId(), {u"ds\\scenery", false});
    GameObjectPtr portal = Crate(0.0f);
    portal->AddVariable<bool>("portal", true);
    // Carries both marks, so it shows that a portal dropped for want of a target doesn't take the
    // spawn keys with it.
    GameObjectPtr spawnish = Crate(0.0f);
    spawnish->AddVariable<bool>("portal", true); // a portal without target
    spawnish->AddVariable<bool>("spawn", true);
    spawnish->AddVariable<bool>("spawnany", true);
    GameObjectPtr door = Crate(0.0f);
    door->AddVariable<bool>("portal", true);
    door->AddVariable<WString>("targetlocation", WString(u"dsyard"));
    door->AddVariable<bool>("usemountedonly", true);
    // Made last, so that leaving it out can't shift the numbers of the others.
    Crate(0.0f)->AddVariable<bool>("nosaveds", true);

    ASSERT_TRUE(DSManager::ExportLocation(File("objects.loc")));
    EXPECT_EQ(Items("objects.loc", "obj_1", "name"), List{"crate"});
    EXPECT_EQ(Items("objects.loc", "obj_1", "folder"), List{"scenery"}) << "the ds prefix goes";
    // East 8 is 8 * 256 = 2048. The height goes to the middle, and north becomes the third item
    // with its sign changed, so -4 is written as 1024.
    EXPECT_EQ(Items("objects.loc", "obj_1", "translation"), (List{"2048", "0", "1024"}));
    EXPECT_EQ(Items("objects.loc", "obj_1", "rotation"), (List{"0", "16384", "0"}));
    EXPECT_EQ(Items("objects.loc", "obj_1", "scale"), List{"4096"}) << "the scale of the factor itself is kept";
    EXPECT_FALSE(Has("objects.loc", "obj_2", "portal")) << "no target, no portal";
    EXPECT_FALSE(Has("objects.loc", "obj_3", "portal"));
    EXPECT_TRUE(Has("objects.loc", "obj_3", "spawn"));
    EXPECT_TRUE(Has("objects.loc", "obj_3", "spawnany"));
    EXPECT_EQ(Items("objects.loc", "obj_4", "portal"), List{"dsyard"});
    EXPECT_TRUE(Has("objects.loc", "obj_4", "usemountedonly"));
    EXPECT_FALSE(Has("objects.loc", "obj_5", "name")) << "nosaveds is not written";
}

// Two objects are marked by hand, which SetWorldObject would not allow, to see that the export
// copes: the first becomes the world and the second an ordinary object.
TEST_F(DSManagerTest, OnlyTheFirstWorldObjectIsTheWorld)
{
    GameObjectPtr first = Crate(1.0f), second = Crate(2.0f);
    DSManager::SetObjectEntry(first->GetId(), {u"", true});
    DSManager::SetObjectEntry(second->GetId(), {u"", true});
    objecttest::LogCapture log;
    ASSERT_TRUE(DSManager::ExportLocation(File("worlds.loc")));
    EXPECT_EQ(Items("worlds.loc", "world", "translation")[0], "256");
    // The world takes no number of its own, so the second crate is obj_1. It stands at 2 * 256.
    EXPECT_EQ(Items("worlds.loc", "obj_1", "translation")[0], "512");
    bool logged = false;
    // Looks through all debug records, as the export may log other things as well.
    for (const WString& record : log.Debug())
        logged = logged || objecttest::LogCapture::Narrow(record).find("more than 1 world object") != std::string::npos;
    EXPECT_TRUE(logged);

    // With the origin at the world object, it sits at 0.
    DSManager::OriginAtWorldObject = true;
    ASSERT_TRUE(DSManager::ExportLocation(File("origin.loc")));
    EXPECT_EQ(Items("origin.loc", "world", "translation"), (List{"0", "0", "0"}));
    // Places are now counted from the world object: the crate at 2 is one unit from the one at 1,
    // hence 256.
    EXPECT_EQ(Items("origin.loc", "obj_1", "translation")[0], "256");
}

// SetWorldObject keeps at most one mark: it clears the other entries first, then toggles the given
// object unless that is a camera.
TEST_F(DSManagerTest, MarkingTheWorldSkipsCamerasAndTogglesTheObject)
{
    GameObjectPtr a = Crate(1.0f), b = Crate(2.0f);
    GameObjectPtr camera = Make(u"dscamera", u"ds\\camera", NiPoint3(0, 0, 0));
    DSManager::SetWorldObject(a->GetId(), true);
    DSObjectEntry entry;
    ASSERT_TRUE(DSManager::GetObjectEntry(a->GetId(), entry));
    EXPECT_TRUE(entry.world);
    DSManager::SetWorldObject(b->GetId(), true);
    // The entry of the first crate is still there after the second is marked; what changes is its
    // flag.
    DSManager::GetObjectEntry(a->GetId(), entry);
    EXPECT_FALSE(entry.world);
    DSManager::SetWorldObject(camera->GetId(), true);
    DSManager::GetObjectEntry(b->GetId(), entry);
    EXPECT_FALSE(entry.world) << "marking a camera clears the others";
    EXPECT_FALSE(DSManager::GetObjectEntry(camera->GetId(), entry)) << "but does not mark it";
    DSManager::SetWorldObject(b->GetId(), true);
    // The second call with the same object finds it marked already and takes the mark away.
    DSManager::SetWorldObject(b->GetId(), true);
    DSManager::GetObjectEntry(b->GetId(), entry);
    EXPECT_FALSE(entry.world) << "marking the world again unmarks it";
}

TEST_F(DSManagerTest, CamerasAreWrittenOnlyWhenMarkedForExport)
{
    GameObjectPtr marked = Make(u"dscamera", u"ds\\camera", NiPoint3(0, 0, 0));
    Make(u"master", u"camera", NiPoint3(0, 0, 0));
    // Checks the data first: without the mark on this camera the export would leave both out for a
    // reason the test is not about.
    ASSERT_TRUE(marked->GetBoolVariable(HashKeyCache::GetKey("exporttods")));
    ASSERT_TRUE(DSManager::ExportLocation(File("cameras.loc")));
    // The camera has no zoom variable here, so the value comes from the default and not from the
    // data.
    EXPECT_EQ(Items("cameras.loc", "camera_1", "fov"), List{"9672"}) << "zoom 2 when missing";
    EXPECT_EQ(Items("cameras.loc", "camera_1", "camdistance"), List{"0"});
    EXPECT_FALSE(Has("cameras.loc", "camera_2", "fov")) << "the master is not marked";
}

TEST_F(DSManagerTest, CamerasReadBackToTheSameBytes)
{
    // Read at the start of their step, a fifth of the fovs (those of 1.2 and 3.5 among them)
    // came back one less; zoom 0, which the camera system draws as 0.1, wrote a half turn that read back as
    // a negative zoom. The plain scene comes first: its terrain is the one the import keeps.
    DSManager::SetDSMode(true);
    // Taken again because the switch above replaced the terrain; with the old value the cameras
    // would stand off the new centre.
    m_half = TERRAINIMPL()->GetWorldSize() * 0.5f;
    for (const float zoom : {2.0f, 1.2f, 3.5f, 0.7f, 0.0f})
        Make(u"dscamera", u"ds\\camera", NiPoint3(m_half, m_half, 0.0f))->AddVariable<float>("zoom", zoom);
    ASSERT_TRUE(DSManager::ExportLocation(File("cameras1.loc")));
    EXPECT_EQ(Items("cameras1.loc", "camera_1", "fov"), List{"9672"});
    // The fifth camera has zoom 0 and is written with the field of view of 0.1, which stays within
    // half a turn of 32768.
    EXPECT_EQ(Items("cameras1.loc", "camera_5", "fov"), List{"30688"});
    ASSERT_TRUE(DSManager::ImportLocation(File("cameras1.loc")));
    // In id order, so index 1 is the camera with zoom 1.2.
    const STDvector<GameObjectPtr> cameras = Objects(u"dscamera");
    ASSERT_EQ(cameras.size(), 5u);
    // The controller blends the master's zoom from its near and far views at every frame.
    EXPECT_EQ(cameras[1]->GetVariable<float>(ZOOMEGOVIEW), cameras[1]->GetVariable<float>(ZOOM));
    EXPECT_EQ(cameras[1]->GetVariable<float>(ZOOMGODVIEW), cameras[1]->GetVariable<float>(ZOOM));
    // Near and not equal: the zoom comes back from a field of view that was cut to a whole step.
    EXPECT_NEAR(cameras[1]->GetVariable<float>(ZOOM), 1.2f, 0.001f);
    ASSERT_TRUE(DSManager::ExportLocation(File("cameras2.loc")));
    // The first file fixes every value to a step; reading it must land inside the same steps for
    // the second file to match.
    EXPECT_EQ(Read("cameras1.loc"), Read("cameras2.loc"));
}

TEST_F(DSManagerTest, RotationsReadBackToTheSameBytes)
{
    // Turns that fall between two handheld steps, about each axis and against the turn; read
    // at the start of their step, some came back one step off on every round trip.
    DSManager::SetDSMode(true);
    // Taken again after the mode switch, because Crate places its objects by it.
    m_half = TERRAINIMPL()->GetWorldSize() * 0.5f;
    // Includes turns beyond a half, negative ones that are folded into the turn, and 0.0001, which
    // is just above one step of about 0.0000959.
    const float turns[] = {1.2f, 3.5f, 0.7f, 2.9f, 5.1f, 6.2f, 0.0001f, -1.2f, -3.5f};
    for (const float turn : turns)
        for (const NiPoint3& rotation : {NiPoint3(turn, 0.0f, 0.0f), NiPoint3(0.0f, turn, 0.0f),
                                         NiPoint3(0.0f, 0.0f, turn), NiPoint3(turn, -turn, turn)})
            Crate(0.0f)->GetVariable<NiPoint3>(ROTATION) = rotation;
    ASSERT_TRUE(DSManager::ExportLocation(File("turns1.loc")));
    ASSERT_TRUE(DSManager::ImportLocation(File("turns1.loc")));
    // Nine turns in four arrangements make 36 crates. Losing some in both files alike would leave
    // the comparison below content.
    ASSERT_EQ(Objects(u"crate").size(), std::size(turns) * 4);
    ASSERT_TRUE(DSManager::ExportLocation(File("turns2.loc")));
    // Crates made here have no scale: read back they take the default size, which the next
    // export leaves out as the first did.
    EXPECT_EQ(Read("turns1.loc"), Read("turns2.loc"));
    // A second trip catches a drift that shows up only in values that have already been read once.
    ASSERT_TRUE(DSManager::ImportLocation(File("turns2.loc")));
    ASSERT_TRUE(DSManager::ExportLocation(File("turns3.loc")));
    EXPECT_EQ(Read("turns2.loc"), Read("turns3.loc"));
}

TEST_F(DSManagerTest, AReadScaleReachesTheGraphic)
{
    // 512 handheld units at the factor 16 are twice the size; no "scale" is the default one.
    testsupport::WriteFile(m_folder + "/scaled.loc", "[obj_1]\nname=bigcrate\nfolder=scenery\nscale=512\n"
                                                     "[obj_2]\nname=bigcrate\nfolder=scenery\n");
    ASSERT_TRUE(DSManager::ImportLocation(File("scaled.loc")));
    const STDvector<GameObjectPtr> crates = Objects(u"bigcrate");
    ASSERT_EQ(crates.size(), 2u);
    // 512 * 16 / 4096 is 2. The factor used for reading is a rounded 1 / 4096, so the result is
    // compared with a tolerance.
    EXPECT_NEAR(crates[0]->GetVariable<float>(SCALE), 2.0f, 1e-4f);
    // The second section names no scale, and the 1 of the object's data is expected exactly.
    EXPECT_EQ(crates[1]->GetVariable<float>(SCALE), 1.0f);
}

// A scene with a world, a door, a spawn point and a way goes through the file and back. The links
// of the way need care: they are object ids in the game and section numbers in the file, and must
// be turned both ways.
TEST_F(DSManagerTest, AFileReadsBackIntoTheSceneAndWritesTheSameBytes)
{
    GameObjectPtr world = Crate(3.0f, 5.0f);
    DSManager::SetObjectEntry(world->GetId(), {u"ds\\scenery", true});
    GameObjectPtr door = Crate(8.0f);
    door->AddVariable<bool>("portal", true);
    door->AddVariable<WString>("targetlocation", WString(u"dsyard"));
    GameObjectPtr spawn = Make(u"spawnpoint", u"ds\\special", NiPoint3(m_half - 2.0f, m_half, 0.0f));
    spawn->AddVariable<bool>("spawn", true);
    spawn->AddVariable<WString>("targetlocation", WString(u"dsyard"));
    GameObjectPtr way = Make(u"way", u"ds\\special", NiPoint3(m_half, m_half, 0.0f));
    GameObjectPtr p1 = Make(u"waypoint", u"ds\\special", NiPoint3(m_half + 1.0f, m_half, 0.0f));
    GameObjectPtr p2 = Make(u"waypoint", u"ds\\special", NiPoint3(m_half + 2.0f, m_half, 0.0f));
    waydata::Write(way, OBJECTNAME, WString(u"tour"));
    // The list holds the ids of the points, so the points have to be made before it is written.
    waydata::Write(way, WAYPOINTLIST, STDvector<uint32>{p1->GetId(), p2->GetId()});
    // Each point also names its way, the other half of the link that the import has to restore.
    for (const GameObjectPtr& p : {p1, p2})
        waydata::Write(p, WAYPARENTID, way->GetId());
    DSManager::Settings.ambient[0] = 255;
    DSManager::Settings.shop = {"ds\\items", "ds\\food"};
    DSManager::Settings.fogenable = true;

    ASSERT_TRUE(DSManager::ExportLocation(File("first.loc")));
    EXPECT_TRUE(Has("first.loc", "obj_3", "way"));
    // The world has no number, so door, spawn and way are 1 to 3 and the points 4 and 5. The way
    // refers to sections written after its own.
    EXPECT_EQ(Items("first.loc", "obj_3", "waypointlist"), (List{"4", "5"})) << "links by section number";
    EXPECT_EQ(Items("first.loc", "obj_5", "wpwayparentid"), List{"3"});

    // Cleared so that the settings checked below can come from nowhere but the file.
    DSManager::ResetSettings();
    ASSERT_TRUE(DSManager::ImportLocation(File("first.loc")));
    EXPECT_TRUE(DSManager::IsDSMode());
    m_half = TERRAINIMPL()->GetWorldSize() * 0.5f; // the mode switch made a new terrain
    EXPECT_EQ(DSManager::Settings.ambient[0], 255);
    EXPECT_EQ(DSManager::Settings.shop, (STDvector<String>{"ds\\items", "ds\\food"}));
    EXPECT_TRUE(DSManager::Settings.fogenable);

    const STDvector<GameObjectPtr> crates = Objects(u"crate");
    // The old crates went with the scene; were they kept, there would be four.
    ASSERT_EQ(crates.size(), 2u);
    // The world's section was read first, so it has the lower id of the two crates.
    const NiPoint3& w = crates[0]->GetVariable<NiPoint3>(TRANSLATION);
    EXPECT_NEAR(w.x - m_half, 3.0f, 0.01f);
    EXPECT_NEAR(w.y - m_half, 5.0f, 0.01f);
    EXPECT_EQ(w.z, -2.0f) << "the world lies below";
    // The file holds the folder without its "ds" prefix, and the import has to put it back to find
    // the data.
    EXPECT_EQ(crates[0]->GetFolder(), u"ds\\scenery");
    EXPECT_TRUE(crates[1]->GetBoolVariable(PORTAL));
    EXPECT_EQ(crates[1]->GetVariable<WString>(TARGETLOCATION), u"dsyard");
    const STDvector<GameObjectPtr> spawns = Objects(u"spawnpoint");
    ASSERT_EQ(spawns.size(), 1u);
    EXPECT_TRUE(spawns[0]->GetBoolVariable(HashKeyCache::GetKey("spawn")));
    EXPECT_EQ(spawns[0]->GetVariable<WString>(TARGETLOCATION), u"dsyard");
    const STDvector<GameObjectPtr> ways = Objects(u"way");
    const STDvector<GameObjectPtr> points = Objects(u"waypoint");
    ASSERT_EQ(ways.size(), 1u);
    ASSERT_EQ(points.size(), 2u);
    // The section numbers have become the ids of the new points, in the same order as the way
    // visits them.
    EXPECT_EQ(ways[0]->GetVariable<STDvector<uint32>>(WAYPOINTLIST),
              (STDvector<uint32>{points[0]->GetId(), points[1]->GetId()}));
    EXPECT_EQ(points[1]->GetVariable<uint32>(WAYPARENTID), ways[0]->GetId());
    EXPECT_EQ(ways[0]->GetVariable<WString>(OBJECTNAME), u"tour");

    ASSERT_TRUE(DSManager::ExportLocation(File("second.loc")));
    ASSERT_TRUE(DSManager::ImportLocation(File("second.loc")));
    ASSERT_TRUE(DSManager::ExportLocation(File("third.loc")));
    // Both files compared are written from an imported scene, so this asks that the import and
    // export have settled and not that the hand-made scene gives the same bytes.
    EXPECT_EQ(Read("second.loc"), Read("third.loc"));
}

// An imported object stands, turns and is filed in the cells as one made at its place
// does, the obstacle's footprint too: moved there after it was made, it used to stay filed
// in the cell it was made in.
TEST_F(DSManagerTest, AnImportedObjectIsFiledWhereItStands)
{
    DSManager::SetDSMode(true);
    // Taken after the mode is on, and used below to name a failing object by its offset from the
    // centre.
    m_half = TERRAINIMPL()->GetWorldSize() * 0.5f;
    testsupport::WriteFile(m_folder + "/placed.loc",
                           "[obj_1]\nname=crate\nfolder=ds\\scenery\ntranslation=2048,0,-1024\nrotation=0,-4096,0\n"
                           "[obj_2]\nname=stone\nfolder=ds\\scenery\ntranslation=-4096,0,6144\nrotation=0,8192,0\n"
                           "[obj_3]\nname=crate\nfolder=ds\\scenery\ntranslation=-8000,0,-12345\n"
                           "[world_4]\nname=crate\nfolder=ds\\scenery\ntranslation=512,0,512\n");
    // Given without ".loc", so the import completes the path as the export does.
    ASSERT_TRUE(DSManager::ImportLocation(File("placed")));
    STDvector<GameObjectPtr> read = Objects(u"crate");
    const STDvector<GameObjectPtr> stones = Objects(u"stone");
    ASSERT_EQ(read.size(), 3u);
    ASSERT_EQ(stones.size(), 1u);
    // Puts the stone back at its place in the file, between the first and second crate, since
    // Objects collects by name.
    read.insert(read.begin() + 1, stones[0]);
    const CCellPartitionSystemImpl* cells = CELLPARTITIONSYSTEM();
    // With no cells the index checks below would say nothing.
    ASSERT_GT(cells->GetCellCount(), 0);
    for (const GameObjectPtr& object : read)
    {
        const NiPoint3 at = object->GetVariable<NiPoint3>(TRANSLATION);
        const float heading = object->GetVariable<NiPoint3>(ROTATION).z;
        GameObjectPtr once;
        // Makes a second object directly at the place and heading that the import gave the first
        // one. It is the measure for everything that follows from the place.
        AppGameObject::CreateObject(once, object->GetName(), object->GetFolder(), at, heading, true, 0, 0, 0);
        ASSERT_TRUE(once);
        SCOPED_TRACE(std::string(ToNarrow(object->GetName()).c_str()) + " at " + std::to_string(at.x - m_half) +
                     ", " + std::to_string(at.y - m_half));
        // Confirms that creation keeps the place as given; otherwise the comparisons below would
        // be between different places.
        EXPECT_EQ(once->GetVariable<NiPoint3>(TRANSLATION), at);
        EXPECT_EQ(once->GetVariable<NiPoint3>(ROTATION).z, heading);
        // The coarse position and the two fine parts are derived from the translation, so they
        // would stay at the origin if the import had set the translation alone.
        EXPECT_EQ(object->GetVariable<cPosition>(POSITION), once->GetVariable<cPosition>(POSITION));
        EXPECT_EQ(object->GetVariable<float>(FINEPOSX), once->GetVariable<float>(FINEPOSX));
        EXPECT_EQ(object->GetVariable<float>(FINEPOSY), once->GetVariable<float>(FINEPOSY));
        // Without a mesh an obstacle stays out of the cells, the one made at its place too.
        const int32 cell = object->GetBoolVariable(OBSTACLE) ? -1 : cells->GetCellIndex(at.x, at.y);
        EXPECT_EQ((object->GetVariable<int32, VAR_INT>(CELL)), cell);
        EXPECT_EQ((once->GetVariable<int32, VAR_INT>(CELL)), cell);
        // Holds both ways: an object with a cell must be in that cell's list, and one with -1 must
        // not be found.
        EXPECT_EQ(cell != -1, CCellPartitionSystemImpl::Holds(cells->GetCellObjects(cell), object->GetId()));
        // The cell at the corner is where an object made at the origin would be filed. The test's
        // places lie elsewhere.
        EXPECT_FALSE(CCellPartitionSystemImpl::Holds(cells->GetCellObjects(cells->GetCellIndex(0.0f, 0.0f)),
                                                     object->GetId()))
            << "left in the cell it was made in";
        // The footprint is kept apart from the cell, so it needs its own check, above all for the
        // stone.
        EXPECT_EQ(cells->GetFootprint(object->GetId()), cells->GetFootprint(once->GetId()));
        EXPECT_EQ(object->GetBound()->m_kCenter, once->GetBound()->m_kCenter);
        // Removed before the next turn, so that the copies don't pile up in the cells beside the
        // objects under test.
        AppGameObject::DestroyObject(once->GetId(), false, 0);
    }
}

// A section's kind comes from its name or from keys inside it. The file mixes names that fit two
// kinds, sections with too little in them and a link to a section that isn't there.
TEST_F(DSManagerTest, SectionsDecideTheirKindByName)
{
    testsupport::WriteFile(m_folder + "/kinds.loc",
                           "[camera_world]\nname=crate\nfolder=scenery\n"
                           "[obj_1]\nname=crate\nfolder=ds\\scenery\nrotation=0,16384,0\n"
                           "[my_spawn_7]\n"
                           "[obj_2]\nspawn\nfromlocation=dsyard\nspawnanimal\n"
                           "[obj_3]\nname=crate\n"
                           "[obj_4]\nname=nothing\nfolder=nowhere\n"
                           "[obj_5]\nwaypoint\nname=waypoint\nfolder=special\nwpwayparentid=99\nwaypointid=1\n");
    ASSERT_TRUE(DSManager::ImportLocation(File("kinds")));
    const STDvector<GameObjectPtr> crates = Objects(u"crate");
    // The two are camera_world and obj_1. obj_3 has no folder, and obj_4 names data that does not
    // exist.
    ASSERT_EQ(crates.size(), 2u) << "a section without folder or data is skipped";
    EXPECT_EQ(crates[0]->GetVariable<NiPoint3>(TRANSLATION).z, -2.0f) << "world is tested before camera_";
    // The second item 16384 is a quarter turn with the sign changed on reading, and the result is
    // folded to three quarters of a turn, not left negative.
    EXPECT_NEAR(crates[1]->GetVariable<NiPoint3>(ROTATION).z, 2.0f * 3.14159265f - 3.14159265f / 2.0f, 0.001f);
    const STDvector<GameObjectPtr> spawns = Objects(u"spawnpoint");
    // One comes from the section's name, my_spawn_7, and one from the "spawn" key in obj_2.
    // Neither section names an object, so the spawn point is the import's own choice.
    ASSERT_EQ(spawns.size(), 2u);
    // The key "fromlocation" of a spawn ends up in the same variable that holds a portal's target.
    EXPECT_EQ(spawns[1]->GetVariable<WString>(TARGETLOCATION), u"dsyard");
    EXPECT_TRUE(spawns[1]->GetBoolVariable(HashKeyCache::GetKey("spawnanimal")));
    const STDvector<GameObjectPtr> points = Objects(u"waypoint");
    ASSERT_EQ(points.size(), 1u);
    // The point names section 99, which the file lacks. The variable is left off, so the number
    // can't be mistaken for an object id.
    EXPECT_FALSE(points[0]->HasVariable<uint32>(WAYPARENTID)) << "linked to nothing";
}

// A section's rarer keys are read beside every one of the common keys, the spawn key too.
TEST_F(DSManagerTest, ARareKeyBesideTheCommonOnesIsRead)
{
    const struct
    {
        // Lines added after the common keys; an entry may hold several, as some keys count only
        // beside another one.
        const char* extra;
        // The variable that must be true on the object made from the section.
        const char* flag;
    } cases[] = {{"nocollision", "nocollision"},     {"attachtoavatar", "attachtoavatar"},
                 {"portal=dsyard", "portal"},         {"portal=dsyard\nusemountedonly", "usemountedonly"},
                 {"spawn\nspawnany", "spawnany"},    {"spawn\nfromlocation=dsyard\nspawnanimal", "spawnanimal"}};
    for (const auto& c : cases)
    {
        testsupport::WriteFile(m_folder + "/rare.loc", std::string("[obj_1]\nname=crate\nfolder=ds\\scenery\n"
                                                                   "translation=0,0,0\nrotation=0,0,0\nscale=4096\n") +
                                                           c.extra + "\n");
        ASSERT_TRUE(DSManager::ImportLocation(File("rare.loc")));
        // With the "spawn" key the section makes a spawn point even though it names a crate, so
        // the object is looked up under the other name.
        const bool spawn = std::string(c.extra).starts_with("spawn");
        const STDvector<GameObjectPtr> made = Objects(spawn ? u"spawnpoint" : u"crate");
        // One object each time also shows that an import replaces the scene of the one before.
        ASSERT_EQ(made.size(), 1u) << c.extra;
        EXPECT_TRUE(made[0]->GetBoolVariable(HashKeyCache::GetKey(c.flag))) << c.extra;
    }
    testsupport::WriteFile(m_folder + "/rare.loc", "[obj_1]\nname=crate\nfolder=ds\\scenery\npaddockanimal=goat\n");
    ASSERT_TRUE(DSManager::ImportLocation(File("rare.loc")));
    const STDvector<GameObjectPtr> crates = Objects(u"crate");
    ASSERT_EQ(crates.size(), 1u);
    // This key carries a word and not a flag, hence the separate case.
    EXPECT_EQ(crates[0]->GetVariable<String>("paddockanimal", nullptr), "goat");
}

// Three cases that look alike end differently for the second part of the light direction: no
// [global] section gives -1, a key with too few items keeps -1, and a section without the key
// gives 0.
TEST_F(DSManagerTest, SettingsWithoutTheirKeysTakeTheReadDefaults)
{
    testsupport::WriteFile(m_folder + "/noglobal.loc", "[obj_1]\nname=crate\nfolder=scenery\n");
    ASSERT_TRUE(DSManager::ImportLocation(File("noglobal.loc")));
    EXPECT_EQ(DSManager::Settings.light0direction[1], -1.0f);
    testsupport::WriteFile(m_folder + "/bare.loc", "[global]\nambient=31,16\nlight0direction=4096\ndefaultcamdirection=x\n");
    ASSERT_TRUE(DSManager::ImportLocation(File("bare.loc")));
    EXPECT_EQ(DSManager::Settings.ambient[0], 255);
    // 16 of 31 is spread to 132. The third channel is missing from the line and reads as 0.
    EXPECT_EQ(DSManager::Settings.ambient[1], 132);
    EXPECT_EQ(DSManager::Settings.ambient[2], 0);
    // 4096 is the handheld's 1.
    EXPECT_EQ(DSManager::Settings.light0direction[0], 1.0f);
    EXPECT_EQ(DSManager::Settings.light0direction[1], -1.0f) << "fewer items keep the rest";
    EXPECT_EQ(DSManager::Settings.defaultcamdirection, 0) << "a word gives 0";
    testsupport::WriteFile(m_folder + "/nodir.loc", "[global]\ngamemode=shop\n");
    ASSERT_TRUE(DSManager::ImportLocation(File("nodir.loc")));
    EXPECT_EQ(DSManager::Settings.light0direction[1], 0.0f);
    EXPECT_EQ(DSManager::Settings.gamemode, "shop");
}

// The import has to find its file before it switches the mode or resets anything, so that a wrong
// path costs no work.
TEST_F(DSManagerTest, AFileThatDoesNotOpenLeavesTheSceneAlone)
{
    GameObjectPtr crate = Crate(1.0f);
    DSManager::Settings.gamemode = "shop";
    EXPECT_FALSE(DSManager::ImportLocation(File("missing")));
    EXPECT_FALSE(DSManager::IsDSMode());
    EXPECT_EQ(DSManager::Settings.gamemode, "shop");
    EXPECT_EQ(Objects(u"crate").size(), 1u);
}

// Entering the mode inverts the drawing flags and leaving it inverts them again. Switching on
// twice must therefore clear the scene without a second inversion.
TEST_F(DSManagerTest, TheModeSwitchClearsTheSceneAndInvertsTheViews)
{
    // Starting from the unusual value tells inverting from setting: the mode turns the water on
    // here, where a plain "off" would leave it as it is.
    GRAPHICSYSTEM()->m_bWaterShown = false; // already off before entering
    const bool ground = GRAPHICSYSTEM()->m_bDrawGround;
    Crate(1.0f);
    DSManager::SetDSMode(true);
    EXPECT_TRUE(DSManager::IsDSMode());
    EXPECT_TRUE(GRAPHICSYSTEM()->m_bWaterShown) << "inverted, not set";
    EXPECT_EQ(GRAPHICSYSTEM()->m_bDrawGround, !ground);
    Crate(2.0f);
    // The new scene gets a master camera of its own, and the repeated switch below must not leave
    // two.
    EXPECT_EQ(Objects(u"master").size(), 1u);

    DSManager::SetDSMode(true);
    EXPECT_TRUE(Objects(u"crate").empty()) << "on again starts afresh";
    EXPECT_EQ(Objects(u"master").size(), 1u);
    EXPECT_TRUE(GRAPHICSYSTEM()->m_bWaterShown) << "the flags stay";

    Crate(3.0f);
    DSManager::SetDSMode(false);
    EXPECT_TRUE(Objects(u"crate").empty()) << "what was built in the mode goes";
    // Back to the value from before the mode, not to a fixed default.
    EXPECT_FALSE(GRAPHICSYSTEM()->m_bWaterShown);
    EXPECT_EQ(GRAPHICSYSTEM()->m_bDrawGround, ground);

    DSManager::SetDSMode(false);
    EXPECT_FALSE(DSManager::IsDSMode());
    EXPECT_FALSE(GRAPHICSYSTEM()->m_bWaterShown) << "off while off changes nothing else";
}

TEST_F(DSManagerTest, NumbersReadAsTheirTextConversionGivesThem)
{
    // Plain decimals take a short path; every other spelling must read as before.
    for (const char* item : {"-0", "007", "-2048", "+512", "1e3", "999999999", "-999999999", "9999999999", " 12",
                             "12x", "", "-"})
    {
        SCOPED_TRACE(item);
        testsupport::WriteFile(m_folder + "/number.loc", std::string("[obj_1]\nname=crate\nfolder=scenery\ntranslation=") +
                                                             item + ",0,0\nrotation=" + item + ",0,0\n");
        ASSERT_TRUE(DSManager::ImportLocation(File("number.loc")));
        // Read inside the loop because each import makes its terrain anew.
        m_half = TERRAINIMPL()->GetWorldSize() * 0.5f;
        const STDvector<GameObjectPtr> crates = Objects(u"crate");
        ASSERT_EQ(crates.size(), 1u);
        // Written with the same steps and the same rounded 1 / 4096 as the import is expected to
        // use, since the result is compared exactly. An item of 512 gives about 2 units.
        const float east = static_cast<float>(FromString<int32>(String(item))) * 16.0f * 0.000244141f;
        EXPECT_EQ(crates[0]->GetVariable<NiPoint3>(TRANSLATION).x, east + m_half);
        // A turn is read at the middle of its step.
        const float turn = (FromString<float>(String(item)) + 0.5f) * 9.58738e-05f;
        // Compared apart from the value because 0 and -0 count as equal. "-0" plus half a step is
        // positive, so the turn must not come out with a minus sign.
        EXPECT_EQ(std::signbit(crates[0]->GetVariable<NiPoint3>(ROTATION).x), std::signbit(turn));
        // Translations are read as whole numbers but turns as floats, so "1e3" may mean different
        // things in the two places; each is held to its own conversion.
        EXPECT_EQ(crates[0]->GetVariable<NiPoint3>(ROTATION).x, turn);
    }
}

// Gives an empty vector when the file can't be opened. Both callers assert that it is not empty,
// or a missing sample would pass for a tested one.
std::vector<uint8_t> SampleBytes(const char* name)
{
    std::ifstream in(std::string(SKYROUTE_SOURCE_DIR) + "/data/levels/handheld/" + name, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST_F(DSManagerTest, TheSampleRoomReadsWholeAndWritesBackTheSame)
{
    const std::vector<uint8_t> room = SampleBytes("dsroom.loc");
    ASSERT_FALSE(room.empty());
    // Copied into the test's own folder, so the import and the exports stay clear of the source
    // tree.
    testsupport::WriteFile(m_folder + "/dsroom.loc", std::string(room.begin(), room.end()));
    ASSERT_TRUE(DSManager::ImportLocation(File("dsroom")));
    EXPECT_EQ(DSManager::Settings.gamemode, "shop");
    // The counts guard the comparison at the end: a section lost in the first import would be
    // absent from both written files.
    EXPECT_EQ(Objects(u"crate").size(), 3u);
    EXPECT_EQ(Objects(u"waypoint").size(), 2u);
    ASSERT_TRUE(DSManager::ExportLocation(File("out.loc")));
    EXPECT_TRUE(Has("out.loc", "obj_1", "portal"));
    ASSERT_TRUE(DSManager::ImportLocation(File("out.loc")));
    ASSERT_TRUE(DSManager::ExportLocation(File("out2.loc")));
    // Compares two exports and not the sample itself, whose layout needn't be that of the writer.
    EXPECT_EQ(Read("out.loc"), Read("out2.loc"));
}

// Feeds many damaged variants of both samples through the import and then exports whatever scene
// results. Surviving is the whole demand, so the results inside the sweep are not looked at.
TEST_F(DSManagerTest, DamagedSampleFilesGiveDefaultsNeverACrash)
{
    const std::string damaged = m_folder + "/damaged.loc";
    for (const char* name : {"dsroom.loc", "dsyard.loc"})
    {
        const std::vector<uint8_t> bytes = SampleBytes(name);
        ASSERT_FALSE(bytes.empty()) << name;
        testsupport::DamagePlanOptions options;
        options.text = true;
        // Limits how many variants are tried, as each one costs a full import and export.
        options.budget = testsupport::SweepBudget(200);
        testsupport::RunDamageSweep(bytes, options, [&](const testsupport::DamageCase&, const std::vector<uint8_t>& file) {
            // The stream is a temporary, closed at the end of the statement, so the file is
            // complete on disk before the import opens it.
            std::ofstream(damaged, std::ios::binary)
                .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
            DSManager::ImportLocation(File("damaged.loc"));
            // The export runs even when the import has failed, so it also has to cope with the
            // scene an earlier variant left behind.
            DSManager::ExportLocation(File("again.loc"));
        });
    }
    // Counts and links overwritten.
    testsupport::WriteFile(damaged, "[obj_1]\nname=way\nfolder=special\nway\nwayid=1\nwaypointlist=" +
                                        std::string(20000, '7') + "," + std::string(100000, ',') +
                                        "\n[obj_2]\nname=crate\nfolder=scenery\ntranslation=1e30\nrotation=nan,inf,-1e38\n"
                                        "scale=99999999999\n");
    // Unlike in the sweep, success is required: an endless number, 100000 empty links and values
    // beyond any range are bad items in a readable file, not a reason to refuse it.
    EXPECT_TRUE(DSManager::ImportLocation(File("damaged.loc")));
    EXPECT_TRUE(DSManager::ExportLocation(File("again.loc")));
}
} // namespace
