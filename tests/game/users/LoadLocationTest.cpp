/*
 * Loads and saves locations through LOADSAVE() and compares the live objects, the master camera,
 * the log and the written files with what went in. Small location files are put together as text
 * from Header, Element and Placement, written into the fixture's level folder and loaded from
 * there; the sample location is used where a full set of objects matters. The LoadLocation fixture
 * serves the loading tests, and LocationFile builds on it with helpers for making objects, reading
 * saved files, counting attachment checks and making file writes fail. The tests work on shared
 * singletons, so object ids and static counters carry over within a test unless it clears them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "base/ai/CDateImpl.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/CameraSystemImpl.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/utils/Compression.h"
#include "base/utils/XML.h"
#include "base/utils/XMLFile.h"
#include "game/objects/AppGameObject.h"
#include "game/terrain/AppTerrain.h"
#include "game/users/LevelSettings.h"
#include "game/users/LoadSaveImpl.h"
#include "platform/win32/ReplacementFile.h"
#include "tests/base/terrain/TerrainTestSupport.h"
#include "tests/game/users/LocationFixture.h"
#include "tests/game/users/UsersHostDouble.h"
#include "tests/support/DamageSweep.h"
#include "support/ObjectHostDouble.h"

namespace
{
using userstest::AddPlacement;

// One stored object element.
std::string Element(int index, uint32 id, const char* name, const char* folder, const std::string& variables)
{
    // The index is the element's tag, not its id, so a caller can skip a number to get a gap in
    // the list; the closing tag has to use the same one.
    const std::string tag = std::to_string(index);
    return "<" + tag + ">\n<id.ul>" + std::to_string(id) + "</id.ul>\n<name.st>" + name + "</name.st>\n<folder.st>" +
           folder + "</folder.st>\n" + variables + "</" + tag + ">\n";
}

// The height and the second coordinate stay 0, so objects differ only in x. The active flag
// decides whether the load hands the object to the location's systems.
std::string Placement(float x, bool active)
{
    return "<translation>\n<x.f>" + std::to_string(x) + "</x.f>\n<y.f>0</y.f>\n<z.f>0</z.f>\n</translation>\n" +
           "<active.b>" + (active ? "1" : "0") + "</active.b>\n";
}

// Base for the loading tests. Header gives the fields a current file needs in front of its
// objects, and Logged searches the captured console records.
class LoadLocation : public userstest::LocationFixture
{
protected:
    // Leaves out the flag for separated objects. A file made from this header alone is therefore
    // renumbered on load although it has version 70; a test that wants stored ids kept adds the
    // flag itself.
    static std::string Header(const char* game = "qv2")
    {
        return std::string("<game.st>") + game + "</game.st>\n<version.l>70</version.l>\n<levelname.wst>" +
               "7400650073007400" /* "test" */ + "</levelname.wst>\n";
    }

    static bool Logged(const std::string& text)
    {
        // Matches a part of any record captured so far, so a LogCapture has to be alive before the
        // call whose records are wanted.
        const auto& records = objecttest::LogCapture::Console();
        return std::any_of(records.begin(), records.end(), [&](const WString& record) {
            return objecttest::LogCapture::Narrow(record).find(text) != std::string::npos;
        });
    }
};

TEST_F(LoadLocation, ObjectsKeepTheirIdsAndTheActiveOnesJoinTheScene)
{
    // The size of 6 covers elements 0 to 5. Element 4 is absent, object 9 carries the NOSAVE flag
    // and object 12 names a template that does not exist; none of these may stop the rest from
    // loading. The file is written as small.loc and asked for as Small.LOC.
    WriteLocation("small.loc",
                  Header() + "<seperatedlocationobjects.b>1</seperatedlocationobjects.b>\n<objects>\n" +
                      Element(0, 3, "master", "camera", Placement(1.0f, true)) +
                      Element(1, 5, "airliner", "plane", Placement(40.0f, true)) +
                      Element(2, 6, "airliner", "plane", Placement(80.0f, false)) +
                      Element(3, 9, "airliner", "plane", "<nosave.b>1</nosave.b>\n") +
                      Element(5, 12, "missing", "plane", "") + "<size.l>6</size.l>\n</objects>\n" +
                      "<mastercamera.ul>3</mastercamera.ul>\n");
    objecttest::LogCapture log;
    ASSERT_TRUE(LOADSAVE()->LoadLocation(Levels(), false, u"Small.LOC"));
    EXPECT_EQ(LOADSAVE()->m_sLocationName, u"test") << "the stored name of the file";

    // The records of the load in their order.
    std::vector<std::string> order;
    for (const WString& record : objecttest::LogCapture::Console())
    {
        const std::string text = objecttest::LogCapture::Narrow(record);
        // The opening record's text is also the start of the success record, so a plain search
        // would count the last record twice. The second condition drops the shorter text when
        // "succeed" follows it, while the full success text still matches.
        for (const char* wanted : {"Load location Small.LOC", "CAMERASYSTEM().SetMaster", "LIGHTSYSTEM().Load",
                                   "Load xml file test succeed", "Load location Small.LOC succeed"})
            if (text.find(wanted) != std::string::npos && text.find(std::string(wanted) + " succeed") == std::string::npos)
                order.push_back(wanted);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"Load location Small.LOC", "CAMERASYSTEM().SetMaster",
                                               "LIGHTSYSTEM().Load", "Load xml file test succeed",
                                               "Load location Small.LOC succeed"}));
    EXPECT_EQ(CAMERASYSTEM()->m_uiMasterId, 3u);

    ASSERT_TRUE(Object(5));
    EXPECT_EQ(Object(5)->GetVariable<NiPoint3>(TRANSLATION), NiPoint3(40.0f, 0.0f, 0.0f));
    EXPECT_EQ((Object(5)->GetVariable<int32, VAR_INT>(CELL)), 0) << "filed where it stands";
    ASSERT_TRUE(Object(6));
    EXPECT_EQ(Object(6)->GetVariable<NiPoint3>(TRANSLATION), NiPoint3(80.0f, 0.0f, 0.0f));
    // Object 5 was active and got cell 0 when it joined the scene. Object 6 was not, so it has to
    // stand at -1, in no cell, until something activates it.
    EXPECT_EQ((Object(6)->GetVariable<int32, VAR_INT>(CELL)), -1) << "no stored or default cell survives";
    EXPECT_FALSE(Object(9)) << "a NOSAVE object is removed again";
    EXPECT_FALSE(Object(12));
    EXPECT_TRUE(Logged("Game object \"missing\" in folder \"plane\" not found."));

    // Active objects were handed to the location's systems, the inactive one was not.
    EXPECT_TRUE(GRAPHICSYSTEM()->IsObjectAdded(Object(3)));
    EXPECT_TRUE(GRAPHICSYSTEM()->IsObjectAdded(Object(5)));
    EXPECT_FALSE(GRAPHICSYSTEM()->IsObjectAdded(Object(6)));
}

TEST_F(LoadLocation, DamagedOrMissingFilesFailCleanly)
{
    // One row for each way a header or object list can fall short. The rows for versions 18 and 19
    // mark the border for the level name: both files lack it, 18 loads and 19 does not. A file
    // without an object list loads, but a list without its size or an element without its id fails
    // the load.
    const struct
    {
        const char* name;
        std::string text; // empty: no file
        bool succeeds;
    } cases[] = {
        {"absent.loc", "", false},
        {"nogame.loc", "<version.l>70</version.l>\n", false},
        {"othergame.loc", Header("chess"), false},
        {"noversion.loc", "<game.st>qv2</game.st>\n", false},
        {"nolevelname.loc", "<game.st>qv2</game.st>\n<version.l>70</version.l>\n", false},
        {"nosize.loc", Header() + "<objects>\n" + Element(0, 5, "airliner", "plane", "") + "</objects>\n", false},
        {"noid.loc",
         Header() + "<objects>\n<0>\n<name.st>airliner</name.st>\n<folder.st>plane</folder.st>\n</0>\n"
                    "<size.l>1</size.l>\n</objects>\n",
         false},
        {"noobjects.loc", Header(), true},
        {"oldformat.loc", "<game.st>ombrix3</game.st>\n<version.l>12</version.l>\n", true},
        {"version18.loc", "<game.st>qv2</game.st>\n<version.l>18</version.l>\n", true},
        {"version19.loc", "<game.st>qv2</game.st>\n<version.l>19</version.l>\n", false},
        // Last, a damaged size: the elements present load, the absent ones are not searched for.
        {"hugesize.loc",
         Header() + "<objects>\n" + Element(0, 5, "airliner", "plane", "") +
             "<size.l>2000000000</size.l>\n</objects>\n",
         true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (!c.text.empty())
            WriteLocation(c.name, c.text);
        objecttest::LogCapture log;
        EXPECT_EQ(LOADSAVE()->LoadLocation(Levels(), false, ToWide(String(c.name))), c.succeeds);
        // The closing record is checked only for files that exist; for the absent one just the
        // failed result counts.
        if (!c.text.empty())
        {
            EXPECT_TRUE(Logged(std::string("Load location ") + c.name + (c.succeeds ? " succeed" : " failed")));
        }
    }
    // The element's stored id is 5, but the header lacks the flag for separated objects, so the
    // first element becomes 1. This is why the row with the damaged size has to stay last: a later
    // load would remove the object.
    EXPECT_TRUE(Object(1)) << "the object of the damaged size's file, renumbered";
}

TEST_F(LoadLocation, TheMainMenuTakesTheUsersObjectsToo)
{
    WriteLocation("empty.loc", Header());
    for (bool mainMenu : {false, true})
    {
        GameObjectPtr own;
        GameObjectManager::GetInstance()->CreateObject(&own, u"airliner", u"plane", 30005);
        // The flag marks the object as the player's. An ordinary load leaves it in place when it
        // clears the old location, while a load for the main menu removes it as well.
        own->AddVariable<bool>("usersave", true);
        ASSERT_TRUE(LOADSAVE()->LoadLocation(Levels(), mainMenu, u"empty.loc"));
        EXPECT_EQ(static_cast<bool>(Object(30005)), !mainMenu);
        // In the first round the object survives the load, so it is removed here before the second
        // round creates another with the same id.
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
    }
}
} // namespace

namespace
{
// The entries of the objects the sample location holds.
const char* const kSampleLocationEntries[] = {
    "camera/master.ini",    "camera/walking.ini",      "light/master.ini",   "light/fill.ini",
    "scenery/airport.ini",  "scenery/airliner.ini",    "scenery/runwaylight.ini", "scenery/walker.ini",
    "scenery/crate.ini",    "scenery/wall.ini",        "scenery/door.ini",   "scenery/pad.ini",
    "scenery/clock.ini",    "scenery/windsock.ini",    "scenery/trolley.ini", "special/balloon.ini",
    "special/balloonemitter.ini", "special/way.ini",   "special/waypoint.ini", "pen/fence.ini",
    "pen/feeder.ini",       "pen/trough.ini",          "pen/shelter.ini",    "door/shelterdoor.ini",
    "template/sheep.ini",   "animal/sheep.ini",        "animal/lamb.ini",    "template/visitor.ini",
    "visitor/family.ini",   "visitor/spotter.ini",     "facility/bench.ini", "facility/staffroom.ini",
    "worker/cleaner.ini",   "service/checkin.ini",     "template/passenger.ini", "passenger/tourist.ini",
    "item/suitcase.ini",    "location/perftest/queueingpassenger.ini", "special/gate.ini", "special/kiosk.ini",
    "hat/human_cap.ini",    "hat/human_strawhat.ini",  "decoration/fountain.ini", "facility/snackbar.ini",
    "door/snackbardoor.ini", "upgrade/awning.ini",     "upgrade/neon.ini",   "building/kiosk.ini",
    "special/souvenirseller.ini"};
} // namespace

namespace
{
// The sample location with the sample data's definitions of its objects.
TEST_F(LoadLocation, TheSampleLocationLoadsEveryObject)
{
    const std::string source = std::string(SKYROUTE_SOURCE_DIR) + "/data/";
    WriteData("datatypes.ini", testsupport::ReadFile(source + "init/datatypes.ini"));
    // Only the listed definitions are copied, so an object added to the sample location needs its
    // entry in the list too. Without it the object is not found and the log check below fails. The
    // tests that save and damage the sample use the same list.
    for (const char* entry : kSampleLocationEntries)
        WriteData(entry, testsupport::ReadFile(source + "init/" + entry));
    StartData();
    objecttest::LogCapture log;
    ASSERT_TRUE(LOADSAVE()->LoadLocation(Sys(source + "levels"), false, u"perftest.loc"));
    // "Game object" begins the record for a missing template, so finding it in no record means
    // that each stored object had its definition.
    for (const WString& record : objecttest::LogCapture::Console())
        EXPECT_EQ(objecttest::LogCapture::Narrow(record).find("Game object"), std::string::npos)
            << objecttest::LogCapture::Narrow(record);
    EXPECT_EQ(CAMERASYSTEM()->m_uiMasterId, 1u);
    // A selection of ids with the template each must come from. Ids are compared directly, which
    // works because the sample keeps its stored ids on load.
    const struct
    {
        uint32 id;
        const char16_t* folder;
        const char16_t* name;
    } objects[] = {{1, u"camera", u"walking"}, {2, u"light", u"fill"}, {3, u"scenery", u"airport"},
                   {4, u"scenery", u"airliner"}, {5, u"scenery", u"airliner"}, {6, u"scenery", u"walker"},
                   {201, u"special", u"way"}, {204, u"special", u"waypoint"}, {211, u"scenery", u"crate"},
                   {213, u"scenery", u"wall"}, {215, u"scenery", u"door"}, {216, u"scenery", u"pad"},
                   {217, u"scenery", u"clock"}, {218, u"scenery", u"windsock"}, {219, u"scenery", u"trolley"},
                   {220, u"special", u"balloonemitter"}, {221, u"special", u"balloonemitter"},
                   {222, u"pen", u"fence"}, {228, u"pen", u"shelter"}, {229, u"door", u"shelterdoor"},
                   {231, u"animal", u"sheep"}, {235, u"animal", u"lamb"}, {236, u"facility", u"bench"},
                   {237, u"visitor", u"family"}, {238, u"visitor", u"spotter"}, {241, u"facility", u"staffroom"},
                   {242, u"service", u"checkin"}, {243, u"location\\perftest", u"queueingpassenger"},
                   {246, u"special", u"gate"}, {247, u"special", u"kiosk"}, {249, u"hat", u"human_cap"},
                   {250, u"hat", u"human_strawhat"}, {210, u"decoration", u"fountain"},
                   {251, u"facility", u"snackbar"}, {252, u"door", u"snackbardoor"}, {253, u"upgrade", u"awning"},
                   {254, u"upgrade", u"neon"}, {270, u"building", u"kiosk"}, {271, u"building", u"kiosk"},
                   {260, u"special", u"souvenirseller"}};
    for (const auto& o : objects)
    {
        const GameObjectPtr object = Object(o.id);
        // Stops the test here, since the lines below would otherwise go through an empty pointer.
        ASSERT_TRUE(object) << o.id;
        EXPECT_EQ(object->GetFolder(), WString(o.folder));
        EXPECT_EQ(object->GetName(), WString(o.name));
    }
    EXPECT_EQ(Object(4)->GetVariable<NiPoint3>(TRANSLATION), NiPoint3(20.0f, -30.0f, 0.0f));
    EXPECT_EQ(Object(5)->GetVariable<NiPoint3>(TRANSLATION), NiPoint3(20.0f, 30.0f, 0.0f));
    // The gate and the shop the radar map marks; the seller whose talk opens the souvenir shop.
    EXPECT_TRUE(Object(246)->GetBoolVariable(PORTAL));
    ASSERT_TRUE(Object(260)->HasVariable<STDvector<String>>("kontor"));
    EXPECT_EQ(Object(260)->GetVariable<STDvector<String>>("kontor"), STDvector<String>{"souvenir"});
    // The airport's ground becomes the terrain object as the scene takes it in.
    GRAPHICSYSTEM()->PerformAddRemove();
    EXPECT_EQ(GRAPHICSYSTEM()->GetTerrainObjectId(), 3u);
}
} // namespace

namespace
{
using IdList = STDvector<uint32>;

// Declares name with value, or sets it when the new-object step declared it already.
template <class T> void Declare(GameObject& object, const char* name, const T& value)
{
    if (!object.HasVariable<T>(name))
        object.AddVariable<T>(name, value);
    else
        object.GetVariable<T>(name) = value;
}

// Adds to the loading fixture what the saving tests need: two existing folders, objects made under
// a chosen id, the text of saved files and a folder listing. Tests that count attachment checks
// install a CheckCounter for that time.
class LocationFile : public LoadLocation
{
protected:
    // The attachment check's stand-in: counts the runs that see the level-editor mode left.
    static inline int s_checks = 0;
    // The hook is a plain function pointer and cannot carry the fixture, so the count is static
    // and a test sets it to 0 before use. A check that runs while the level-editor mode is still
    // on is not counted, so one made too early shows up as a missing count.
    static void CountCheck()
    {
        if (!TERRAINIMPL()->m_bBlockOverride)
            ++s_checks;
    }
    // Installed while a test counts the checks.
    struct CheckCounter
    {
        CheckCounter()
        {
            users.checkAttachments = &CountCheck;
            UsersHost::Install(&users);
        }
        ~CheckCounter() { UsersHost::Install(nullptr); }
        usertest::UsersDouble users;
    };
    void SetUp() override
    {
        LoadLocation::SetUp();
        // The placeholder files are there to create the two folders, as a save into a folder that
        // does not exist is refused.
        testsupport::WriteFile(m_folder + "/levels/keep.txt", "");
        testsupport::WriteFile(m_folder + "/other/keep.txt", "");
    }
    void TearDown() override
    {
        // A fault set by a test that stopped halfway would make file writes fail in the tests
        // after it, so it is cleared here before the base fixture cleans up.
        win32::SetFileFault(win32::FileFault::None);
        LoadLocation::TearDown();
    }

    static GameObjectPtr Make(uint32 id, const char16_t* name = u"airliner", const char16_t* folder = u"plane")
    {
        GameObjectPtr object;
        GameObjectManager::GetInstance()->CreateObject(&object, name, folder, id);
        return object;
    }
    std::string Saved(const std::string& name, const char* folder = "levels") const
    {
        return testsupport::ReadFile(m_folder + "/" + folder + "/" + name);
    }
    // Lists the whole folder, not just locations, so a temporary file left beside a save shows up
    // as a difference between two listings.
    std::vector<std::string> Listed(const char* folder = "levels") const
    {
        std::vector<win32::FindData> found;
        win32::FindFiles(Sys(m_folder + "/" + folder + "/*"), found);
        std::vector<std::string> names;
        for (const auto& entry : found)
            names.push_back(win32::WideToUtf8(entry.name));
        return names;
    }
    static std::size_t ObjectCount() { return GameObjectManager::GetInstance()->m_Objects.size(); }
};

// Files before version 70, or without separated objects, are renumbered 1..n in element
// order: an absent element uses no number, an element of a missing template does, and
// references follow the new numbers or are cleared.
TEST_F(LocationFile, OlderFilesAreRenumberedInElementOrder)
{
    // The same file with a chosen version. Element 1 is absent, element 2 names a missing
    // template, and the stored ids are 5, 7, 9 and 11. Object 5 has 9 as its parent, and object 9
    // lists the children 5, 7 and 99.
    auto file = [](int32 version)
    {
        return std::string("<game.st>qv2</game.st>\n<version.l>") + std::to_string(version) +
               "</version.l>\n<levelname.wst>7400</levelname.wst>\n"
               "<seperatedlocationobjects.b>1</seperatedlocationobjects.b>\n<objects>\n" +
               Element(0, 5, "airliner", "plane", "<parentid.ul>9</parentid.ul>\n") +
               Element(2, 7, "nothere", "plane", "") +
               Element(3, 9, "airliner", "plane",
                       "<childidlist>\n<size.l>3</size.l>\n<btag.vul>050000000700000063000000</btag.vul>\n"
                       "</childidlist>\n") +
               Element(4, 11, "master", "camera", "") + "<size.l>5</size.l>\n</objects>\n" +
               "<mastercamera.ul>11</mastercamera.ul>\n";
    };
    WriteLocation("v69.loc", file(69));
    ASSERT_TRUE(LOADSAVE()->LoadLocation(Levels(), false, u"v69.loc"));
    ASSERT_TRUE(Object(1));
    EXPECT_FALSE(Object(2)) << "the missing template's number stays unused";
    ASSERT_TRUE(Object(3));
    EXPECT_TRUE(Object(4));
    EXPECT_FALSE(Object(5));
    // The new numbers are 5 to 1, 7 to 2, 9 to 3 and 11 to 4. The parent 9 becomes 3, and the list
    // 5, 7, 99 becomes 1, 2. The 2 stays although no object was made for it, because the missing
    // template's element had used that number.
    EXPECT_EQ(Object(1)->GetVariable<uint32>(PARENTID), 3u);
    EXPECT_EQ(Object(3)->GetVariable<IdList>(CHILDIDLIST), (IdList{1, 2})) << "99 has no object: cleared";
    EXPECT_EQ(CAMERASYSTEM()->m_uiMasterId, 4u);

    WriteLocation("v70.loc", file(70));
    ASSERT_TRUE(LOADSAVE()->LoadLocation(Levels(), false, u"v70.loc"));
    ASSERT_TRUE(Object(5));
    ASSERT_TRUE(Object(9));
    EXPECT_FALSE(Object(1));
    EXPECT_EQ(Object(5)->GetVariable<uint32>(PARENTID), 9u);
    // With version 70 and separated objects nothing is renumbered, so the list comes back as
    // stored, including the ids that no object has.
    EXPECT_EQ(Object(9)->GetVariable<IdList>(CHILDIDLIST), (IdList{5, 7, 99}));
    EXPECT_EQ(CAMERASYSTEM()->m_uiMasterId, 11u);
}

// Only a ".loc" gives its objects their display names again; a record and an older-format
// file keep the names they carry. A name the player chose stays in every case.
TEST_F(LocationFile, OnlyLocationFilesResetDisplayNames)
{
    // Both objects store the same name, and only the second is flagged as named by the player. A
    // difference between the two after a load can therefore only come from that flag.
    const std::string objects =
        "<seperatedlocationobjects.b>1</seperatedlocationobjects.b>\n<objects>\n" +
        Element(0, 1, "airliner", "plane", "<objectname.wst>4d0079004a0065007400</objectname.wst>\n") +
        Element(1, 2, "airliner", "plane",
                "<objectname.wst>4d0079004a0065007400</objectname.wst>\n"
                "<objectnameuserdefined.b>1</objectnameuserdefined.b>\n") +
        "<size.l>2</size.l>\n</objects>\n";
    const struct
    {
        const char* file;
        std::string header;
        const char16_t* first;
    } cases[] = {
        {"named.loc", Header(), u"[airliner]"},
        {"named.rec", Header(), u"MyJet"},
        {"named.ombrix", "<game.st>ombrix3</game.st>\n<version.l>70</version.l>\n", u"MyJet"},
    };
    // Declares the two name variables on each new object. The hook replaces the one in use, so it
    // has to add the placement variables itself.
    ObjectHostDouble::Shared().newObject = [](GameObject* object)
    {
        AddPlacement(object);
        object->AddVariable<WString>("objectname", WString());
        object->AddVariable<bool>("objectnameuserdefined", false);
        return true;
    };
    s_checks = 0;
    // Held in an optional so that the counter can be taken down by reset() before the count is
    // compared, and is still taken down if an ASSERT leaves the test early.
    std::optional<CheckCounter> counter(std::in_place);
    for (const auto& c : cases)
    {
        WriteLocation(c.file, c.header + objects);
        ASSERT_TRUE(LOADSAVE()->LoadLocation(Levels(), false, ToWide(c.file))) << c.file;
        ASSERT_TRUE(Object(1) && Object(2)) << c.file;
        EXPECT_EQ(Object(1)->GetVariable<WString>(OBJECTNAME), c.first) << c.file;
        EXPECT_EQ(Object(2)->GetVariable<WString>(OBJECTNAME), u"MyJet") << c.file;
    }
    counter.reset();
    EXPECT_EQ(s_checks, 3) << "every successful load runs the attachment check, out of level-editor mode";
}

// The running location goes only once the new file is open and its header read.
TEST_F(LocationFile, AMissingOrDamagedFileLeavesTheRunningLocation)
{
    WriteLocation("othergame.loc", Header("chess"));
    WriteLocation("nosize.loc", Header() + "<objects>\n" + Element(0, 5, "airliner", "plane", "") + "</objects>\n");
    // The length is given because the three bytes end in a zero, which would otherwise cut the
    // text short. The header in front of them is complete, so the refusal comes from the bytes
    // that follow it.
    testsupport::WriteFile(m_folder + "/levels/cut.loc", Header() + std::string("\x01\x02\0", 3));
    const struct
    {
        // "keeps" tells whether the failure comes before the old objects are removed. The first
        // three files are refused at opening or at the header; nosize.loc has a good header and
        // fails only in its object list, when the running location is already gone.
        const char16_t* name;
        bool keeps;
    } cases[] = {{u"absent.loc", true}, {u"othergame.loc", true}, {u"cut.loc", true}, {u"nosize.loc", false}};
    s_checks = 0;
    std::optional<CheckCounter> counter(std::in_place);
    for (const auto& c : cases)
    {
        // Stands for the running location: whether object 17 is still there after the failed load
        // tells how far the load went.
        Make(17);
        EXPECT_FALSE(LOADSAVE()->LoadLocation(Levels(), false, c.name));
        EXPECT_EQ(static_cast<bool>(Object(17)), c.keeps) << win32::WideToUtf8(c.name);
    }
    counter.reset();
    EXPECT_EQ(s_checks, 0) << "the attachment check follows successful loads only";
}

// Saving numbers the saved objects from 1 in id order and writes renumbered copies; the
// player's and unsaved objects stay out, references to them are cleared in the copies,
// and the live objects keep their ids.
TEST_F(LocationFile, SavesWriteRenumberedCopiesOfTheLocationsObjects)
{
    Make(10)->GetVariable<uint32>(PARENTID) = 20;
    // One list with four kinds of reference: 10 is saved, 30 is marked NOSAVE, 30002 is the
    // player's and 50 has no entry in the data. Only the first may be left in the written copy.
    Make(20)->GetVariable<IdList>(CHILDIDLIST) = {10, 30, 30002, 50};
    Make(30)->GetVariable<bool>(NOSAVE) = true;
    // Of an entry the data lacks: the load would drop it, so the save leaves it out.
    Make(50, u"phantomjet");
    const GameObjectPtr own = Make(30002);
    own->AddVariable<bool>("usersave", true);
    own->GetVariable<uint32>(PARENTID) = 20;
    Make(40, u"master", u"camera");
    CAMERASYSTEM()->SetMaster(40);

    objecttest::LogCapture log;
    ASSERT_TRUE(LOADSAVE()->SaveLocation(Levels(), u"Out.loc"));
    EXPECT_TRUE(Logged("Save location Out.loc succeed"));
    EXPECT_EQ(Object(10)->GetVariable<uint32>(PARENTID), 20u);
    EXPECT_EQ(Object(20)->GetVariable<IdList>(CHILDIDLIST), (IdList{10, 30, 30002, 50}));
    EXPECT_TRUE(Logged("the data has no entry plane\\phantomjet; its object is not saved"));
    const std::string first = Saved("out.loc");
    ASSERT_TRUE(LOADSAVE()->SaveLocation(Levels(), u"out.loc"));
    EXPECT_EQ(Saved("out.loc"), first) << "saving twice writes the same";

    // Objects 10, 20 and 40 are the ones saved and become 1, 2 and 3. That gives the size and the
    // highest id as 3, and the master camera 40 is written as 3.
    for (const char* tag : {"<size.l>3</size.l>", "<maxid.ul>3</maxid.ul>", "<mastercamera.ul>3</mastercamera.ul>",
                            "<locationsettings>", "<extarea>", "<lights>", "<ecosim>", "<marketinglist>",
                            "<monthdata>"})
        EXPECT_NE(first.find(tag), std::string::npos) << tag;
    const char* order[] = {"<game.st>", "<version.l>", "<levelname.wst>", "<timercount.ul>",
                           "<seperatedlocationobjects.b>", "<objects>", "<terrain>", "<mastercamera.ul>",
                           "<ecosim>", "<marketinglist>", "<monthdata>", "<locationsettings>", "<extarea>", "<lights>"};
    // Each search begins where the last tag was found, so a tag that stands too early is not found
    // again and the test stops at it.
    std::size_t at = 0;
    for (const char* tag : order)
    {
        const std::size_t found = first.find(tag, at);
        ASSERT_NE(found, std::string::npos) << tag << " in its place";
        at = found;
    }

    GameObjectManager::GetInstance()->RemoveAllObjects(false);
    ASSERT_TRUE(LOADSAVE()->LoadLocation(Levels(), false, u"out.loc"));
    EXPECT_EQ(ObjectCount(), 3u);
    // Object 10 comes back as 1 with its parent 20 as 2, and the list 10, 30, 30002, 50 comes back
    // as just 1.
    EXPECT_EQ(Object(1)->GetVariable<uint32>(PARENTID), 2u);
    EXPECT_EQ(Object(2)->GetVariable<IdList>(CHILDIDLIST), (IdList{1}));
    EXPECT_EQ(Object(3)->GetFolder(), u"camera");
    EXPECT_EQ(CAMERASYSTEM()->m_uiMasterId, 3u);
    // The object count after the objects is no id counter: run-time ids stay clear of them.
    GameObjectPtr later;
    // Id 0 asks the manager to choose one. It has to lie in the run-time range and not be 4, the
    // next number after the saved objects.
    GameObjectManager::GetInstance()->CreateObject(&later, u"airliner", u"plane", 0);
    EXPECT_GT(later->GetId(), GameObjectManager::kFirstId);
}

// Gone objects stay in the collider lists of many objects; a save tells them in one record,
// the first in full, and the ids still go.
TEST_F(LocationFile, ASaveTellsTheIdsItCannotRemapInOneRecord)
{
    // Three objects each hold two ids that do not exist, six in all. The save reports 62 of the
    // first object in full and counts the other five.
    for (const uint32 id : {10u, 20u, 30u})
        Declare<IdList>(*Make(id), "colliderlist", IdList{62, 63, 10});
    Make(40, u"master", u"camera");
    CAMERASYSTEM()->SetMaster(40);

    objecttest::LogCapture log;
    ASSERT_TRUE(LOADSAVE()->SaveLocation(Levels(), u"gone.loc"));
    std::size_t records = 0;
    for (const WString& record : objecttest::LogCapture::Console())
        records += objecttest::LogCapture::Narrow(record).find("couldn't find the id") != std::string::npos;
    EXPECT_EQ(records, 1u);
    EXPECT_TRUE(Logged("RemapInstanceVectorEntry(): couldn't find the id '62' you want to remap @ object "
                       "'plane\\airliner.ini'.\n5 more ids could not be remapped (3 objects in all)."));

    // Outside a save each id is told as it is met.
    objecttest::LogCapture single;
    // Called directly and not through a save, so nothing gathers the records: 62 and 63 each get
    // their own. The 10 is mapped to 1 and stays as the only entry.
    RemapInstanceEntries(*Object(10), {{10, 1}}, true, nullptr);
    EXPECT_TRUE(Logged("couldn't find the id '62'"));
    EXPECT_TRUE(Logged("couldn't find the id '63'"));
    EXPECT_EQ(Object(10)->GetVariable<IdList>(COLLIDERLIST), (IdList{1}));
}

// Whatever step of the write fails (a write before or after part of it reached the disk,
// the flush to disk, the rename), the previous file stays as it was and nothing is left
// beside it.
TEST_F(LocationFile, AFailedSaveAtAnyStepKeepsThePreviousFile)
{
    for (uint32 id = 1; id <= 60; ++id)
        Make(id);
    CAMERASYSTEM()->SetMaster(1);
    win32::SetFileFault(win32::FileFault::None);
    ASSERT_TRUE(LOADSAVE()->SaveLocation(Levels(), u"big.loc"));
    // The number of writes one good save takes. The loop below makes each of them fail in turn, so
    // the test follows along when the save writes in more or fewer pieces.
    const int writes = win32::GetFileWriteCount();
    ASSERT_GE(writes, 1);
    // Changes what the next save would write. Without it a save that wrongly replaced the file
    // would leave the same bytes and go unnoticed.
    Object(7)->GetVariable<NiPoint3>(TRANSLATION) = NiPoint3(1.0f, 2.0f, 3.0f);
    const std::string previous = Saved("big.loc");
    const std::vector<std::string> files = Listed();

    // The flush and the rename fail once each, and each write fails in two ways. With two writes
    // that makes six cases: 2 + 2 * 2.
    std::vector<std::pair<win32::FileFault, int>> faults = {{win32::FileFault::Sync, 1},
                                                            {win32::FileFault::Rename, 1}};
    for (int n = 1; n <= writes; ++n)
        for (const win32::FileFault fault : {win32::FileFault::Write, win32::FileFault::WritePart})
            faults.emplace_back(fault, n);
    for (const auto& [fault, n] : faults)
    {
        win32::SetFileFault(fault, n);
        EXPECT_FALSE(LOADSAVE()->SaveLocation(Levels(), u"big.loc")) << n;
        EXPECT_EQ(Saved("big.loc"), previous) << n;
        EXPECT_EQ(Listed(), files) << n;
    }
    // The fault is lifted first, so the next refusal is due to the missing folder alone. The save
    // after it must succeed with new content, which shows that the failed attempts neither lost
    // the change nor blocked later saves.
    win32::SetFileFault(win32::FileFault::None);
    EXPECT_FALSE(LOADSAVE()->SaveLocation(Sys(m_folder + "/nofolder"), u"big.loc"));
    ASSERT_TRUE(LOADSAVE()->SaveLocation(Levels(), u"big.loc"));
    EXPECT_NE(Saved("big.loc"), previous);
}

// Every id variable is renumbered; without an extra map the ones marked to clear lose an
// unmapped id even when the caller keeps them, and the kind flags choose which lists count.
TEST_F(LocationFile, RemappingCoversEveryIdVariable)
{
    // One row for each id variable that the remapping must cover: whether it holds a list or a
    // single id, and whether an unmapped id is cleared even when the caller asks to keep it. A new
    // id variable needs a row here as well as in the remapping.
    const struct
    {
        const char* name;
        bool list;
        bool alwaysClears;
    } rows[] = {
        {"parentid", false, true},          {"ownerid", false, true},
        {"frontinteractor", false, false},  {"backinteractor", false, false},
        {"childidlist", true, true},        {"limbidlist", true, true},
        {"layeridlist", true, true},        {"linkedobjects", true, false},
        {"colliderlist", true, false},      {"wayid", false, true},
        {"lastwaypointactionid", false, true}, {"interactorid", false, false},
        {"newinteractorlist", true, false}, {"listdoor", true, false},
        {"listroofing", true, false},       {"listplayactor", true, false},
        {"listwateractor", true, false},    {"listfleshactor", true, false},
        {"listfishactor", true, false},     {"listinsectactor", true, false},
        {"listcleanotheractor", true, false}, {"listcopulateactor", true, false},
        {"listeatactor", true, false},      {"liststrokeactor", true, false},
        {"listmilkactor", true, false},     {"listparentactor", true, false},
        {"listescape", true, false},        {"listherd", true, false},
        {"listfence", true, false},         {"listrideactor", true, false},
        {"listfeedforageactor", true, false}, {"listwatchactor", true, false},
        {"listworkactor", true, false},     {"inventorylist", true, true},
        {"useractorlist", true, false},     {"waypointlist", true, false},
        {"waypointtargetobjectid", false, true}, {"wayparentid", false, true},
        {"pathindicationobjectlist", true, true}, {"pathindicationcurrentwaypoint", false, true},
        {"objectsetidlist", true, true},    {"pilotidlist", true, true},
        {"stewardidlist", true, true},
    };
    // Builds an object holding each variable of the table. Lists get 1, 2 and 0, single ids get 2.
    // The five kind flags are all set or all unset, which decides whether the lists that belong to
    // a kind are remapped at all.
    auto make = [&](bool flags)
    {
        GameObject* object = GameObject::New(u"thing", u"plane", false);
        for (const char* flag : {"railvehicle", "actor", "animal", "visitor", "staff"})
            object->AddVariable<bool>(flag, flags);
        for (const auto& row : rows)
            if (row.list)
                Declare<IdList>(*object, row.name, IdList{1, 2, 0});
            else
                Declare<uint32>(*object, row.name, 2);
        return GameObjectPtr(object);
    };
    // Only 1 is known to the map, so each 2 in the object is an unmapped id.
    const InstanceIdMap map = {{1, 101}};
    for (const bool clear : {false, true})
    {
        const GameObjectPtr object = make(true);
        objecttest::LogCapture log;
        RemapInstanceEntries(*object, map, clear, nullptr);
        for (const auto& row : rows)
        {
            // A list of 1, 2, 0 becomes 101 alone when cleared, so the 0 goes along with the
            // unmapped 2; when kept it becomes 101, 2, 0. A single 2 becomes 0 or stays 2.
            const bool clears = clear || row.alwaysClears;
            if (row.list)
                EXPECT_EQ(object->GetVariable<IdList>(row.name), clears ? IdList{101} : (IdList{101, 2, 0}))
                    << row.name << " clear " << clear;
            else
                EXPECT_EQ(object->GetVariable<uint32>(row.name), clears ? 0u : 2u) << row.name << " clear " << clear;
        }
        EXPECT_TRUE(Logged("RemapInstanceEntry(): couldn't find the id '2' you want to remap @ object 'plane\\thing.ini'."));
        EXPECT_TRUE(Logged("RemapInstanceVectorEntry(): couldn't find the id '2'"));
    }

    // Without the kind flags the kinds' lists stay. An extra map (the profile writer's)
    // numbers, silently, the links to objects the location file keeps, 2 here, so that the
    // load finds them again; a link to an object that is gone (3), not saved (4) or made while
    // playing (30002) is not written, with its record.
    GameObjectPtr kept, unsaved, played;
    GameObjectManager::GetInstance()->CreateObject(&kept, u"airliner", u"plane", 2);
    GameObjectManager::GetInstance()->CreateObject(&unsaved, u"airliner", u"plane", 4);
    GameObjectManager::GetInstance()->CreateObject(&played, u"airliner", u"plane", 30002);
    unsaved->GetVariable<bool>(NOSAVE) = true;
    const GameObjectPtr plain = make(false);
    // Replaces the default values of three variables to cover the links that must not be numbered:
    // 3 has no object, 4 is marked NOSAVE and 30002 has a run-time id. The 2 among them is the one
    // link that may stay.
    plain->GetVariable<IdList>(COLLIDERLIST) = {3, 2, 4, 30002};
    plain->GetVariable<uint32>(OWNERID) = 3;
    plain->GetVariable<uint32>(WAYID) = 30002;
    InstanceIdMap extra;
    // The counter gives out the next new number for the extra map. It is shared state, so it is
    // set here to make the results below predictable.
    RemapIdCounter() = 500;
    objecttest::LogCapture log;
    RemapInstanceEntries(*plain, map, false, &extra);
    // With the kind flags unset these variables are passed over, so 2 stays 2 and no number is
    // given out for it.
    EXPECT_EQ(plain->GetVariable<uint32>(INTERACTORID), 2u);
    EXPECT_EQ(plain->GetVariable<IdList>(LISTHERD), (IdList{1, 2, 0}));
    EXPECT_EQ(plain->GetVariable<uint32>(FRONTINTERACTOR), 2u);
    EXPECT_EQ(plain->GetVariable<IdList>(LINKEDOBJECTS), (IdList{101, 500, 0}));
    // The marked ones are numbered too: a user object's parent in the location is found
    // again by the profile's location mappings.
    EXPECT_EQ(plain->GetVariable<uint32>(PARENTID), 500u);
    EXPECT_EQ(plain->GetVariable<IdList>(INVENTORYLIST), (IdList{101, 500, 0}));
    // From 3, 2, 4, 30002 only the 2 is left, under the number 500 it received earlier: an id
    // keeps one number across all the variables of the object.
    EXPECT_EQ(plain->GetVariable<IdList>(COLLIDERLIST), (IdList{500}));
    EXPECT_EQ(plain->GetVariable<uint32>(OWNERID), 0u);
    EXPECT_EQ(plain->GetVariable<uint32>(WAYID), 0u);
    EXPECT_EQ(extra, (InstanceIdMap{{2, 500}}));
    EXPECT_FALSE(Logged("couldn't find the id '2'"));
    EXPECT_TRUE(Logged("RemapInstanceVectorEntry(): couldn't find the id '3'"));
    EXPECT_TRUE(Logged("RemapInstanceEntry(): couldn't find the id '3'"));
    EXPECT_TRUE(Logged("couldn't find the id '4' you want to remap @ object 'plane\\thing.ini'.\n"
                       "The object which you tried to remap was: 'plane\\airliner.ini'. "
                       "this object has a NOSAVE/USERSAVE flag!"));
    EXPECT_TRUE(Logged("RemapInstanceEntry(): couldn't find the id '30002'"));
    // 0 means no object and never takes a number. 7 gets the counter's next value, 501, and asking
    // again returns the entry already in the map, so the counter does not move a second time.
    EXPECT_EQ(RemapId(0, extra), 0u);
    EXPECT_EQ(RemapId(7, extra), 501u);
    EXPECT_EQ(RemapId(7, extra), 501u);
}

TEST_F(LocationFile, AnActorsRunTimeStateIsResetForStoring)
{
    GameObject* actor = GameObject::New(u"walker", u"people", false);
    // The flags tell the reset which groups of state apply, so the object needs them as well as
    // the variables themselves.
    actor->AddVariable<bool>("actor", true);
    actor->AddVariable<bool>("staff", true);
    actor->AddVariable<bool>("colliding", true);
    actor->AddVariable<uint32>("wayid", 4);
    actor->AddVariable<uint16>("waycurrentwaypoint", 3);
    actor->AddVariable<IdList>("listdoor", IdList{5});
    actor->AddVariable<STDvector<float>>("listdoorvalue", STDvector<float>{1.0f});
    actor->AddVariable<uint32>("listdoorpos", 1);
    actor->AddVariable<STDvector<int32>, VAR_INT_VECTOR>("listworkcell", STDvector<int32>{8});
    // A state change still pending: stored made, as joining its controllers would make it.
    actor->AddVariable<int32>("aistate", 1);
    actor->AddVariable<int32>("aistatetarget", 2);
    actor->AddVariable<bool>("aistatechange", true);
    Declare<uint32>(*actor, "parentid", 6);
    // Takes hold of the raw object so that it is released at the end of the test; the plain
    // pointer stays usable until then.
    const GameObjectPtr kept(actor);
    ResetActorRuntimeState(*actor);
    // The pending target 2 is moved into the state, and the change flag is cleared with it.
    // Leaving the flag set would make the stored object change state again after a load.
    EXPECT_EQ(actor->GetVariable<int32>(AISTATE), 2);
    EXPECT_FALSE(actor->GetVariable<bool>(AISTATECHANGE));
    EXPECT_FALSE(actor->GetVariable<bool>(COLLIDING));
    EXPECT_EQ(actor->GetVariable<uint32>(WAYID), 0u);
    // The way's id goes back to 0, but the current waypoint goes to 65535, the highest value of
    // its type, and not to 0.
    EXPECT_EQ(actor->GetVariable<uint16>(WAYCURRENTWAYPOINT), 65535);
    EXPECT_TRUE(actor->GetVariable<IdList>(LISTDOOR).empty());
    EXPECT_TRUE(actor->GetVariable<STDvector<float>>(LISTDOORVALUE).empty());
    // The list, its values and its position are reset together: a position of 1 left beside an
    // empty list would point past its end.
    EXPECT_EQ(actor->GetVariable<uint32>(LISTDOORPOS), 0u);
    EXPECT_TRUE((actor->GetVariable<STDvector<int32>, VAR_INT_VECTOR>(LISTWORKCELL).empty()));
    EXPECT_EQ(actor->GetVariable<uint32>(PARENTID), 6u) << "links are no run-time state";

    // An actor of no living kind (an avatar, an airplane) forgets what its scan found too: a
    // stored id of an object the store does not hold would name another object once loaded.
    GameObject* avatar = GameObject::New(u"default", u"user", false);
    avatar->AddVariable<bool>("actor", true);
    avatar->AddVariable<bool>("avatar", true);
    // One id from the run-time range and one that could belong to the location: both go, since the
    // list is a scan result and not a link to keep.
    avatar->AddVariable<IdList>("newinteractorlist", IdList{30038, 7});
    avatar->AddVariable<STDvector<int32>, VAR_INT_VECTOR>("newcelllist", STDvector<int32>{12});
    const GameObjectPtr keptAvatar(avatar);
    ResetActorRuntimeState(*avatar);
    EXPECT_TRUE(avatar->GetVariable<IdList>(NEWINTERACTORLIST).empty());
    EXPECT_TRUE((avatar->GetVariable<STDvector<int32>, VAR_INT_VECTOR>(NEWCELLLIST).empty()));

    GameObject* way = GameObject::New(u"way", u"way", false);
    way->AddVariable<bool>("way", true);
    way->AddVariable<IdList>("waypointlist", IdList{1, 2});
    const GameObjectPtr keptWay(way);
    // The way is no actor, yet its waypoint list is emptied too, so the reset also looks at the
    // way flag by itself.
    ResetActorRuntimeState(*way);
    EXPECT_TRUE(way->GetVariable<IdList>(WAYPOINTLIST).empty());
}

// Location settings: the stored values, the clamp, the flags and the patch writers, which
// change a stored file in place and keep its compression.
TEST_F(LocationFile, SettingsLoadClampAndPatch)
{
    WriteLocation("settings.loc",
                  Header() + "<locationsettings>\n<locationsource.wst>6100</locationsource.wst>\n"
                             "<animalsellfactor.f>2.5</animalsellfactor.f>\n<animalscandie.b>0</animalscandie.b>\n"
                             "<globalmarketstaffenabled.b>1</globalmarketstaffenabled.b>\n"
                             "<buildcategorieshidden>\n<size.l>2</size.l>\n<0.st>a</0.st>\n<1.st>b</1.st>\n"
                             "</buildcategorieshidden>\n<randomquestsprobability.us>250</randomquestsprobability.us>\n"
                             "<randomquestsnumber.ul>4</randomquestsnumber.ul>\n</locationsettings>\n");
    ASSERT_TRUE(LOADSAVE()->LoadLocation(Levels(), false, u"settings.loc"));
    EXPECT_EQ(LevelSettings::s_sLocationSource, u"a");
    EXPECT_EQ(LevelSettings::s_fAnimalSellFactor, 2.5f);
    // The file says 250, which is cut to 100 on load. The plain count of 4 next to it is taken as
    // it stands.
    EXPECT_EQ(LevelSettings::s_usRandomQuestsProbability, 100);
    EXPECT_EQ(LevelSettings::s_uRandomQuestsNumber, 4u);
    // Not in the file, so it comes out as false; the credit limit below is missing too and comes
    // out as true. Loading sets a default for each of these and does not keep the value of the
    // location before.
    EXPECT_FALSE(LevelSettings::s_bRandomQuestsActive);
    EXPECT_EQ(LevelSettings::s_BuildCategoriesHidden, (STDvector<String>{"a", "b"}));
    LocationFlags flags;
    LevelSettings::GetFlags(flags);
    EXPECT_FALSE(flags.animalsCanDie);
    EXPECT_TRUE(flags.creditLineIsLimited);

    // No "disposalenabled": the map selection learns nothing.
    XMLFile document;
    ASSERT_TRUE(document.Open(Sys(m_folder + "/levels/settings.loc"), XMLFile::MODE_READ));
    EXPECT_FALSE(LevelSettings::ReadFlags(document, flags));
    document.Close();

    // The patch writers work on a copy that is saved compressed.
    ASSERT_TRUE(LOADSAVE()->SaveLocation(Sys(m_folder + "/other"), u"copy.loc"));
    XMLFile packed;
    // Opens the saved copy for updating, marks it as compressed and closes it, which writes it
    // back packed. The patch writers then start from a compressed file.
    ASSERT_TRUE(packed.Open(Sys(m_folder + "/other/copy.loc"), XMLFile::MODE_UPDATE));
    packed.GetDocument().m_bCompress = true;
    ASSERT_TRUE(packed.Close());
    const WString copy = Sys(m_folder + "/other/copy.loc");
    LOADSAVE()->GetDocument().GetDocument().m_bCompress = true;
    // An empty source and a file that does not exist are both refused, and neither attempt may
    // disturb the copy that is patched next.
    EXPECT_FALSE(LevelSettings::WriteLocationSource(u"", copy));
    EXPECT_FALSE(LevelSettings::WriteLocationSource(u"x", Sys(m_folder + "/other/absent.loc")));
    NewGameSettings settings;
    settings.flags.creditLineIsLimited = false;
    settings.flags.disposalEnabled = false; // not among the four written
    settings.writeDeposit = true;
    // Lies outside the range of a 32-bit integer and is negative, so a deposit that passes through
    // a smaller or unsigned type anywhere on its way comes back changed.
    settings.deposit = -5000000000LL;
    ASSERT_TRUE(LevelSettings::WriteNewGameSettings(u"origin", copy, settings));
    // LOADSAVE() is shared with the tests that follow, so its document goes back to writing plain
    // text.
    LOADSAVE()->GetDocument().GetDocument().m_bCompress = false;
    EXPECT_EQ(Saved("copy.loc", "other").substr(0, 4), "COMP");

    ASSERT_TRUE(document.Open(copy, XMLFile::MODE_READ));
    ASSERT_TRUE(LevelSettings::ReadFlags(document, flags));
    EXPECT_FALSE(flags.creditLineIsLimited);
    // The copy held false, taken from the settings file, while the new settings leave this flag at
    // true. Reading true therefore shows that the patch wrote it.
    EXPECT_TRUE(flags.animalsCanDie) << "one of the four written";
    EXPECT_TRUE(flags.globalMarketStaffEnabled) << "kept from the file";
    EXPECT_TRUE(flags.disposalEnabled) << "kept from the file";
    WString source;
    ASSERT_TRUE(document.EnterTag("locationsettings"));
    EXPECT_TRUE(document.Read<WString>("locationsource", &source));
    EXPECT_EQ(source, u"origin");
    document.LeaveTag();
    int64 deposit = 0;
    ASSERT_TRUE(document.EnterTag("ecosim"));
    EXPECT_TRUE(document.Read<int64>("deposit", &deposit));
    EXPECT_EQ(deposit, -5000000000LL);
    document.Close();
}
} // namespace

namespace
{
// The sample location read and written twice gives the same bytes both times.
TEST_F(LoadLocation, TheSampleLocationSavesAsItLoads)
{
    const std::string source = std::string(SKYROUTE_SOURCE_DIR) + "/data/";
    WriteData("datatypes.ini", testsupport::ReadFile(source + "init/datatypes.ini"));
    for (const char* entry : kSampleLocationEntries)
        WriteData(entry, testsupport::ReadFile(source + "init/" + entry));
    StartData();
    ASSERT_TRUE(LOADSAVE()->LoadLocation(Sys(source + "levels"), false, u"perftest.loc"));
    // Creates the two target folders before the saves, which do not make them.
    testsupport::WriteFile(m_folder + "/first/keep.txt", "");
    testsupport::WriteFile(m_folder + "/second/keep.txt", "");
    ASSERT_TRUE(LOADSAVE()->SaveLocation(Sys(m_folder + "/first"), u"perftest.loc"));
    // The second round starts from the first saved file and not from the sample. Saving numbers
    // the objects from 1, so the first file may differ from the sample, but from then on the ids
    // and the content must settle.
    ASSERT_TRUE(LOADSAVE()->LoadLocation(Sys(m_folder + "/first"), false, u"perftest.loc"));
    ASSERT_TRUE(LOADSAVE()->SaveLocation(Sys(m_folder + "/second"), u"perftest.loc"));
    const std::string first = testsupport::ReadFile(m_folder + "/first/perftest.loc");
    // Two saves that both came out empty would compare as equal, so the first one is checked for
    // content.
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(testsupport::ReadFile(m_folder + "/second/perftest.loc"), first);
    EXPECT_EQ(CAMERASYSTEM()->m_uiMasterId, 1u);
}
} // namespace

namespace
{
// Damaged copies of a saved location (cut short, bytes and 32-bit fields changed) load or
// fail, never crash; a copy that cannot be read leaves the running location.
TEST_F(LoadLocation, DamagedLocationsNeverCrash)
{
    const std::string source = std::string(SKYROUTE_SOURCE_DIR) + "/data/";
    WriteData("datatypes.ini", testsupport::ReadFile(source + "init/datatypes.ini"));
    for (const char* entry : kSampleLocationEntries)
        WriteData(entry, testsupport::ReadFile(source + "init/" + entry));
    StartData();
    ASSERT_TRUE(LOADSAVE()->LoadLocation(Sys(source + "levels"), false, u"perftest.loc"));
    WriteLocation("keep.txt", "");
    // The damage is done to a file the save wrote itself, not to the sample, so the copies start
    // from the layout that the game produces.
    ASSERT_TRUE(LOADSAVE()->SaveLocation(Levels(), u"sample.loc"));
    const std::string saved = testsupport::ReadFile(m_folder + "/levels/sample.loc");
    const std::vector<std::uint8_t> bytes(saved.begin(), saved.end());

    testsupport::DamagePlanOptions options;
    // A fixed seed repeats the same damage in each run, so the description of a failing case can
    // be used to find it again.
    options.seed = 58;
    options.budget = testsupport::SweepBudget(600);
    const std::size_t ran = testsupport::RunDamageSweep(
        bytes, options,
        [&](const testsupport::DamageCase& damage, const std::vector<std::uint8_t>& copy)
        {
            // Made anew for each copy, because a load that gets past the header removes it. It
            // stands for the running location, under an id far above those of the sample.
            GameObjectPtr marker;
            GameObjectManager::GetInstance()->CreateObject(&marker, u"airliner", u"scenery", 29000);
            WriteLocation("damaged.loc", std::string(copy.begin(), copy.end()));
            XMLFile probe;
            // A separate file object finds out whether the copy can be opened at all, without
            // asking the load under test. It is closed again before the load opens the same file.
            const bool readable = probe.Open(Sys(m_folder + "/levels/damaged.loc"), XMLFile::MODE_READ);
            probe.Close();
            const bool loaded = LOADSAVE()->LoadLocation(Levels(), false, u"damaged.loc");
            // Only an unreadable copy has a fixed outcome: the load fails and the marker stays. A
            // readable but damaged one may load or fail, and getting through without a crash is
            // all that is asked of it.
            if (!readable)
            {
                EXPECT_FALSE(loaded) << damage.Describe();
                EXPECT_TRUE(Object(29000)) << damage.Describe();
            }
        });
    // Guards against a sweep that ran few or no cases and so passed without checking anything.
    EXPECT_GT(ran, 100u);
}
} // namespace
