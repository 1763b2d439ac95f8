#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/CameraSystemImpl.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "game/users/LoadSaveImpl.h"
#include "tests/base/gameobject/DataTreeTestSupport.h"

namespace
{
// Objects as the game makes them: a placement beside their data.
bool AddPlacement(GameObject* object)
{
    object->AddVariable<NiPoint3>("translation", NiPoint3(0.0f, 0.0f, 0.0f));
    object->AddVariable<bool>("active", false);
    object->AddVariable<bool>("nosave", false);
    object->AddVariable<int32, VAR_INT>("cell", 7);
    return true;
}

// One stored object element.
std::string Element(int index, uint32 id, const char* name, const char* folder, const std::string& variables)
{
    const std::string tag = std::to_string(index);
    return "<" + tag + ">\n<id.ul>" + std::to_string(id) + "</id.ul>\n<name.st>" + name + "</name.st>\n<folder.st>" +
           folder + "</folder.st>\n" + variables + "</" + tag + ">\n";
}

std::string Placement(float x, bool active)
{
    return "<translation>\n<x.f>" + std::to_string(x) + "</x.f>\n<y.f>0</y.f>\n<z.f>0</z.f>\n</translation>\n" +
           "<active.b>" + (active ? "1" : "0") + "</active.b>\n";
}

class LoadLocation : public objecttest::DataTreeTest
{
protected:
    void SetUp() override
    {
        DataTreeTest::SetUp();
        WriteData("datatypes.ini", "graphic = bool\n");
        WriteData("plane/airliner.ini", "graphic = 1\n");
        WriteData("camera/master.ini", "graphic = 1\n");
        StartData();
        GameObject::s_pNewObjectCallback = &AddPlacement;
        CAMERASYSTEM()->SetMaster(0);
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
    }
    void TearDown() override
    {
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        if (GraphicSystemImpl::Exists())
            GRAPHICSYSTEM()->Destroy();
        if (LoadSaveImpl::Exists())
            LOADSAVE()->Destroy();
        CAMERASYSTEM()->SetMaster(0);
        DataTreeTest::TearDown();
    }

    void WriteLocation(const std::string& name, const std::string& text)
    {
        testsupport::WriteFile(m_folder + "/levels/" + name, text);
    }
    WString Levels() const { return Sys(m_folder + "/levels"); }

    static std::string Header(const char* game = "qv2")
    {
        return std::string("<game.st>") + game + "</game.st>\n<version.l>70</version.l>\n<levelname.wst>" +
               "7400650073007400" /* "test" */ + "</levelname.wst>\n";
    }

    static bool Logged(const std::string& text)
    {
        const auto& records = objecttest::LogCapture::Console();
        return std::any_of(records.begin(), records.end(), [&](const WString& record) {
            return objecttest::LogCapture::Narrow(record).find(text) != std::string::npos;
        });
    }

    static GameObjectPtr Object(uint32 id)
    {
        GameObjectPtr object;
        GameObjectManager::GetInstance()->GetObject(id, &object);
        return object;
    }
};

TEST_F(LoadLocation, ObjectsKeepTheirIdsAndTheActiveOnesJoinTheScene)
{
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
    EXPECT_EQ((Object(5)->GetVariable<int32, VAR_INT>(CELL)), -1);
    ASSERT_TRUE(Object(6));
    EXPECT_EQ(Object(6)->GetVariable<NiPoint3>(TRANSLATION), NiPoint3(80.0f, 0.0f, 0.0f));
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
        if (!c.text.empty())
        {
            EXPECT_TRUE(Logged(std::string("Load location ") + c.name + (c.succeeds ? " succeed" : " failed")));
        }
    }
    EXPECT_TRUE(Object(5)) << "the object of the damaged size's file";
}

TEST_F(LoadLocation, TheMainMenuTakesTheUsersObjectsToo)
{
    WriteLocation("empty.loc", Header());
    for (bool mainMenu : {false, true})
    {
        GameObjectPtr own;
        GameObjectManager::GetInstance()->CreateObject(&own, u"airliner", u"plane", 30005);
        own->AddVariable<bool>("usersave", true);
        ASSERT_TRUE(LOADSAVE()->LoadLocation(Levels(), mainMenu, u"empty.loc"));
        EXPECT_EQ(static_cast<bool>(Object(30005)), !mainMenu);
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
    }
}
} // namespace

namespace
{
// The sample location with the sample data's definitions of its objects.
TEST_F(LoadLocation, TheSampleLocationLoadsEveryObject)
{
    const std::string source = std::string(SKYROUTE_SOURCE_DIR) + "/data/";
    WriteData("datatypes.ini", testsupport::ReadFile(source + "init/datatypes.ini"));
    for (const char* entry : {"camera/master.ini", "light/master.ini", "light/fill.ini", "scenery/airport.ini",
                              "scenery/airliner.ini", "scenery/runwaylight.ini", "scenery/walker.ini"})
        WriteData(entry, testsupport::ReadFile(source + "init/" + entry));
    StartData();
    objecttest::LogCapture log;
    ASSERT_TRUE(LOADSAVE()->LoadLocation(Sys(source + "levels"), false, u"perftest.loc"));
    for (const WString& record : objecttest::LogCapture::Console())
        EXPECT_EQ(objecttest::LogCapture::Narrow(record).find("Game object"), std::string::npos)
            << objecttest::LogCapture::Narrow(record);
    EXPECT_EQ(CAMERASYSTEM()->m_uiMasterId, 1u);
    const struct
    {
        uint32 id;
        const char16_t* folder;
        const char16_t* name;
    } objects[] = {{1, u"camera", u"master"}, {2, u"light", u"fill"}, {3, u"scenery", u"airport"},
                   {4, u"scenery", u"airliner"}, {5, u"scenery", u"airliner"}, {6, u"scenery", u"walker"}};
    for (const auto& o : objects)
    {
        const GameObjectPtr object = Object(o.id);
        ASSERT_TRUE(object) << o.id;
        EXPECT_EQ(object->GetFolder(), WString(o.folder));
        EXPECT_EQ(object->GetName(), WString(o.name));
    }
    EXPECT_EQ(Object(4)->GetVariable<NiPoint3>(TRANSLATION), NiPoint3(20.0f, -30.0f, 0.0f));
    EXPECT_EQ(Object(5)->GetVariable<NiPoint3>(TRANSLATION), NiPoint3(20.0f, 30.0f, 0.0f));
    // The airport's ground becomes the terrain object as the scene takes it in.
    GRAPHICSYSTEM()->PerformAddRemove();
    EXPECT_EQ(GRAPHICSYSTEM()->GetTerrainObjectId(), 3u);
}
} // namespace
