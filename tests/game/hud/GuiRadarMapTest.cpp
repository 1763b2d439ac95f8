// The radar map on the GUI's fakes: icons of what the filter collects, in their kinds, at their
// objects' places on a terrain of world size S (none without one), the map's click moving the
// camera, the weather, date and speed buttons.
#include <gtest/gtest.h>

#include <limits>

#include "HudFixture.h"
#include "base/ai/AITime.h"
#include "base/ai/CAIWeatherSystemImpl.h"
#include "base/ai/CDateImpl.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/CameraSystemImpl.h"
#include "base/gui/Radiobutton.h"
#include "base/gui/ButtonBase.h"
#include "base/gui/Text.h"
#include "base/terrain/TerrainImpl.h"
#include "engine/main/NiPoint3.h"
#include "game/actors/DirectCameraControllerImpl.h"
#include "game/hud/GuiRadarMap.h"
#include "game/hud/GuiRadarMapIcon.h"

namespace
{
using namespace hudtest;

// The map at (96, 96), 192 pixels square; icons of 12; the buttons in a column right of it,
// the speed toggles in the next (placed as fractions of the screen that hold exactly).
std::string RadarRows()
{
    // The icon's 12 pixels matter to the placement test: an icon is centred on its spot, so its
    // corner lies 6 pixels left of that spot and 6 above it.
    std::string rows = "Picture|radarmapframe||80|80|224|224\nPicture|radarmap||96|96|192|192\n"
                       "Picture|radarmapfov||96|96|192|192\nPicture|icon||0|0|12|12\n";
    int y = 96;
    for (const char* button : {"mainmenu", "redo", "undo", "screenshot", "hideindication", "showindication", "left",
                               "right", "zoomin", "zoomout"})
    {
        // The rows start at 96 and step by 24, and the clicks in the tests rely on it: screenshot
        // is the fourth name and covers 168 to 188, left is the seventh and starts at 240, zoomin
        // is the ninth and starts at 288. Reordering the names moves the targets of those clicks.
        rows += std::string("@Button|") + button + "|t|300|" + std::to_string(y) + "|21|21\n";
        y += 24;
    }
    for (const char* text : {"temperature", "date", "datelabel"})
        rows += std::string("Text|") + text + "||100|80|60|16\n";
    for (const char* weather : {"sun", "cloudysun", "clouds", "lightrain", "lightsnow", "rain", "snow", "storm"})
        rows += std::string("Picture|") + weather + "||280|80|16|16\n";
    y = 96;
    for (const char* speed : {"pause", "play", "fast", "faster"})
    {
        const std::string at = "|t|330|" + std::to_string(y) + "|21|21\n";
        // The off and on toggles of a speed share one rectangle, so one click position serves the
        // speed in either state. Pause starts at 96, play at 120, fast at 144 and faster at 168.
        rows += std::string("@Button|") + speed + "_off" + at + "@Button|" + speed + "_on" + at;
        y += 24;
    }
    return rows;
}

// Gives the tests an opened radar map that has finished sliding in over a terrain of 800 by 800.
// The map, the terrain, the object manager and the camera system are reached through global
// accessors, so what a test changes there reaches the map without being passed in.
class GuiRadarMapTest : public HudFixture
{
protected:
    void SetUp() override
    {
        HudFixture::SetUp();
        Layout("radarmap", RadarRows());
        Table("iconsize", "Type|Name|Texture|PixelPosX|PixelPosY|PixelSizeX|PixelSizeY|Parent\n"
                          "Picture|icon_radarmap||0|0|10|10\n");
        LoadGameIcons();
        // The keys are registered before a test adds its objects. Variables that tests attach
        // after Add, such as targetlocation, are not among them.
        GameObjectManager* objects = GameObjectManager::GetInstance();
        for (HashKey key : {ACTOR, KONTORFLAG, PORTAL, MULTITARGETPORTAL, SERVICE, VISITOR, AVATAR})
            objects->AddIndexKey(key);
        // The sample's terrain settings, without its water: the terrain's size alone counts here.
        UseData({{"terrain.ini", testsupport::ReadFile(SKYROUTE_SOURCE_DIR "/data/init/terrain.ini")}});
        // This has to come before Init, or Init would still see the water requested.
        TerrainImpl::Instance()->m_bWaterSimulationRequested = false;
        // Both Init calls in these tests fit a side of (second argument - 1) times the third: (9 -
        // 1) * 100 = 800 here, and (1 - 1) * 100 = 0 where a test wants no terrain. The expected
        // places are worked out from 800.
        ASSERT_TRUE(TerrainImpl::Instance()->Init(1, 9, 100.0f, 1)); // S = 800
        map = GUIRADARMAP();
        map->LoadGuiLayer(true);
        map->Open();
        ASSERT_TRUE(map->m_bInitialised);
        // Slid in from the left.
        Tick(30);
    }
    // The flags, the place and the name are attached before the manager gets the object. The
    // default place is the middle of the terrain. Tests keep the returned pointer to add or change
    // variables afterwards.
    GameObjectPtr Add(uint32 id, const std::vector<std::pair<const char*, bool>>& flags, float x = 400.0f,
                      float y = 400.0f)
    {
        GameObjectPtr object(new GameObject(u"thing", u"test", false));
        object->SetId(id);
        for (const auto& [name, value] : flags)
            object->AddVariable<bool>(name, value);
        object->AddVariable<NiPoint3>("translation", NiPoint3(x, y, 0.0f));
        object->AddVariable<WString>("objectname", u"Name " + ToWString(static_cast<int>(id)));
        GameObjectManager::GetInstance()->AddObject(object);
        return object;
    }
    // "id:name" of every icon, by ascending id.
    std::vector<std::string> Icons() const
    {
        std::vector<std::string> icons;
        for (const auto& [id, icon] : map->GetIcons())
            icons.push_back(std::to_string(id) + ":" + guitest::Narrow(icon->GetName()));
        return icons;
    }

    // Borrowed from GUIRADARMAP() in SetUp; the fixture does not delete it.
    GuiRadarMap* map = nullptr;
};

TEST_F(GuiRadarMapTest, TheFilterCollectsAndTheFirstTrueVariableNamesTheIcon)
{
    Language("location\tairport_public\tPublic airport\t\t\nlocation\tlounge\tLounge\t\t\n");
    // Objects 11 and 12 each differ from 10 in one flag, and both lose the icon: 11 because it is
    // not active, 12 because it is an environmentanimal.
    Add(10, {{"actor", true}, {"animal", true}, {"active", true}});
    Add(11, {{"actor", true}, {"animal", true}, {"active", false}});
    Add(12, {{"actor", true}, {"animal", true}, {"environmentanimal", true}, {"active", true}});
    Add(13, {{"kontorflag", true}, {"active", true}});
    GameObjectPtr gate = Add(14, {{"portal", true}, {"active", true}});
    gate->AddVariable<WString>("targetlocation", u"airport_public");
    GameObjectPtr closed = Add(15, {{"portal", true}, {"active", true}});
    // An empty target keeps a portal off the map: 15 has the same flags as 14, yet it is missing
    // from the expected icons.
    closed->AddVariable<WString>("targetlocation", WString());
    GameObjectPtr vehicle = Add(16, {{"multitargetportal", true}, {"vehicle", true}, {"active", true}});
    // The two lists run in parallel. The second target has the state lounge and an empty location,
    // so the tooltip "Lounge" expected below has to come from the state.
    vehicle->AddVariable<STDvector<String>>("targetstatelist", {"airport", "lounge"});
    vehicle->AddVariable<WStringList>("targetlocationlist", {u"airport_public", u""});
    // Being the avatar does not take the animal icon away from 17. Object 18, a highlighted
    // service, gets no icon from this refresh.
    Add(17, {{"actor", true}, {"animal", true}, {"avatar", true}, {"active", true}});
    Add(18, {{"service", true}, {"questhighlight", true}, {"active", true}});
    map->UpdateIcons();
    EXPECT_EQ(Icons(), (std::vector<std::string>{"10:animal", "13:shop", "14:gate", "16:vehicle", "17:animal"}));
    EXPECT_EQ(map->GetIcons().at(10)->GetTooltip(), u"Name 10");
    EXPECT_EQ(map->GetIcons().at(16)->GetTooltip(), u"Lounge") << "the last target names the vehicle";
    // A filter without shops drops the shop's icon; an object that goes takes its icon along.
    map->m_IconFilter &= ~GuiRadarMap::kFilterShops;
    GameObjectManager::GetInstance()->RemoveObject(10);
    map->UpdateIcons();
    EXPECT_EQ(Icons(), (std::vector<std::string>{"14:gate", "16:vehicle", "17:animal"}));
    // The layer's children are counted as well as the list, so an icon dropped from the list but
    // left on the layer would fail here.
    EXPECT_EQ(map->GetIconLayer()->GetChildren().size(), 3u);
}

TEST_F(GuiRadarMapTest, IconsStandAtTheirObjectsPlaceAndHideWithoutATerrain)
{
    Add(20, {{"kontorflag", true}, {"active", true}}, 200.0f, 200.0f);
    GameObjectPtr lost = Add(21, {{"kontorflag", true}, {"active", true}}, std::numeric_limits<float>::quiet_NaN());
    map->UpdateIcons();
    const GuiRadarMapIcon* icon = map->GetIcons().at(20);
    // A quarter across and a quarter up: the map's y points up.
    EXPECT_EQ(icon->GetPixelX(), 96 + 48 - 6);
    EXPECT_EQ(icon->GetPixelY(), 96 + 144 - 6);
    EXPECT_TRUE(icon->IsVisible());
    // The icon is still in the list, as at() would throw for a missing id; it is hidden rather
    // than removed.
    EXPECT_FALSE(map->GetIcons().at(21)->IsVisible()) << "a place that is no number";
    ASSERT_TRUE(TerrainImpl::Instance()->Init(1, 1, 100.0f, 1)); // S = 0
    map->UpdateIcons();
    EXPECT_FALSE(map->GetIcons().at(20)->IsVisible());
}

TEST_F(GuiRadarMapTest, AClickOnTheMapMovesTheCameraThereAndNothingWithoutATerrain)
{
    GameObjectPtr camera = Add(1, {{"gravitymode", true}, {"lockmove", false}}, 7.0f, 7.0f);
    CAMERASYSTEM()->SetMaster(1);
    // The camera keeps its area's margin from the edges of the world.
    const auto near = [&](int32 x, int32 y, float worldX, float worldY) {
        // OnMapClicked takes no position, so the mouse must be moved first. The tolerance of 20
        // leaves room for the margin: a click on the top-left corner asks for (0, 800), and the
        // camera may stop a little inside it.
        MoveTo(x, y);
        map->OnMapClicked();
        const NiPoint3 place = camera->GetVariable<NiPoint3>("translation");
        return std::abs(place.x - worldX) <= 20.0f && std::abs(place.y - worldY) <= 20.0f;
    };
    EXPECT_TRUE(near(96, 96, 0.0f, 800.0f)) << "top-left";
    EXPECT_TRUE(near(288, 288, 800.0f, 0.0f)) << "bottom-right";
    EXPECT_TRUE(near(192, 192, 400.0f, 400.0f)) << "the middle";
    // A press and release through the GUI, as a player's: the view's overlay and the frame over
    // the map take no click, so that a click away from every icon still moves the camera.
    Click(144, 240);
    // The click at (144, 240) is 48 of 192 pixels across and 144 of 192 down, which gives 0.25 *
    // 800 = 200 for x and (1 - 0.75) * 800 = 200 for y.
    const NiPoint3 clicked = camera->GetVariable<NiPoint3>("translation");
    EXPECT_NEAR(clicked.x, 200.0f, 20.0f);
    EXPECT_NEAR(clicked.y, 200.0f, 20.0f);
    const NiPoint3 before = camera->GetVariable<NiPoint3>("translation");
    ASSERT_TRUE(TerrainImpl::Instance()->Init(1, 1, 100.0f, 1));
    // The mouse goes to the middle, away from the spot clicked last, so a camera that still moved
    // by the old size would land near (400, 400) and not at its place near (200, 200).
    MoveTo(192, 192);
    map->OnMapClicked();
    EXPECT_EQ(camera->GetVariable<NiPoint3>("translation"), before) << "S = 0 moves nothing";
    // The master is reset because the camera object belongs to this test while the camera system
    // is shared.
    CAMERASYSTEM()->SetMaster(0);
}

TEST_F(GuiRadarMapTest, AQuestIconReplacesTheObjectsIconWhollyAndLeavesWithItsHighlight)
{
    GameObjectPtr animal = Add(30, {{"actor", true}, {"animal", true}, {"active", true}, {"questhighlight", false}});
    map->UpdateIcons();
    ASSERT_EQ(Icons(), (std::vector<std::string>{"30:animal"}));
    // GetVariable gives a reference, so this changes the object itself. The map is told by the
    // call that follows, made twice to show that a repeated notice adds no second icon.
    animal->GetVariable<bool>(QUESTHIGHLIGHT) = true;
    map->OnQuestHighlightChanged(animal);
    map->OnQuestHighlightChanged(animal);
    EXPECT_EQ(Icons(), (std::vector<std::string>{"30:quest"}));
    EXPECT_EQ(map->GetIconLayer()->GetChildren().size(), 1u) << "the replaced icon left the map";
    animal->GetVariable<bool>(QUESTHIGHLIGHT) = false;
    map->OnQuestHighlightChanged(animal);
    // Ending the highlight leaves no icon at all; this call does not bring the animal icon back.
    EXPECT_TRUE(Icons().empty());
    // The selection's icon goes with its object.
    map->UpdateSelectionIcon(30);
    ASSERT_NE(map->GetSelectionIcon(), nullptr);
    EXPECT_EQ(map->GetSelectionIcon()->GetName(), u"selected");
    map->RemoveIcon(30);
    EXPECT_EQ(map->GetSelectionIcon(), nullptr);
    EXPECT_TRUE(map->GetIconLayer()->GetChildren().empty());
}

TEST_F(GuiRadarMapTest, TheWeatherAndTheDateShowAsTheirValuesSay)
{
    struct Weather
    {
        float weather;
        float temperature;
        int32 index;
    };
    // The indices follow the order of the weather pictures in the layout, from sun at 0 to storm
    // at 7. Temperature chooses between rain and snow: 0.8 gives 3 when warm and 4 below zero,
    // 0.85 gives 5 or 6. From 0.9 on the cases expect the storm, whether cold or warm.
    for (const Weather& w : {Weather{0.1f, 5.0f, 0}, Weather{0.3f, 5.0f, 1}, Weather{0.6f, 5.0f, 2},
                             Weather{0.8f, 5.0f, 3}, Weather{0.8f, -1.0f, 4}, Weather{0.85f, 5.0f, 5},
                             Weather{0.85f, -2.0f, 6}, Weather{0.9f, -2.0f, 7}, Weather{1.0f, 20.0f, 7}})
        EXPECT_EQ(GuiRadarMap::WeatherIconIndex(w.weather, w.temperature), w.index) << w.weather << " " << w.temperature;
    Language("global\tmonth3\tMarch\t\t\nglobal\tyear\tAD\t\t\n");
    CAIWeatherSystemImpl* weather = AIWEATHERSYSTEM();
    weather->m_fCurrentWeather = 0.85f;
    weather->m_fCurrentTemperature = -2.4f;
    CDateImpl* date = GLOBALDATE();
    date->m_iYear = 2011;
    date->m_iMonth = 3;
    map->UpdateData();
    EXPECT_EQ(map->GetShownWeather(), 6) << "snow";
    EXPECT_EQ(map->GetTextControl(u"temperature")->GetText(), u"-2");
    // The year shows its last two digits, so 2011 reads "11", and 7 further down reads "7" without
    // a leading zero. The comparison stops after "AD", which leaves the rest of the text open.
    EXPECT_EQ(map->GetTextControl(u"date")->GetText().substr(0, 5), u"11 AD");
    EXPECT_EQ(map->GetTextControl(u"datelabel")->GetText(), u"March");
    weather->m_fCurrentWeather = 0.9f;
    date->m_iYear = 7;
    map->UpdateData();
    EXPECT_EQ(map->GetShownWeather(), 7) << "storm";
    EXPECT_EQ(map->GetTextControl(u"date")->GetText().substr(0, 4), u"7 AD");
}

TEST_F(GuiRadarMapTest, TheButtonsSetTheSpeedTakeAScreenshotAndZoomBeforeTheyTurn)
{
    Click(340, 106);
    EXPECT_EQ(AITIME()->GetTimeSpeed(), 0) << "pause";
    EXPECT_TRUE(map->GetSpeedToggle(0)->IsChecked());
    EXPECT_FALSE(map->GetSpeedToggle(1)->IsChecked());
    Click(340, 154);
    EXPECT_EQ(AITIME()->GetTimeSpeed(), 2) << "fast";
    Click(340, 178);
    // The speeds are not the toggles' indices: the fourth toggle sets 4, not 3.
    EXPECT_EQ(AITIME()->GetTimeSpeed(), 4) << "faster";
    Click(340, 130);
    EXPECT_EQ(AITIME()->GetTimeSpeed(), 1) << "play";
    Click(310, 178);
    EXPECT_EQ(hud.calls, (std::vector<std::string>{"screenshot"}));
    // Zoom in held with turn left: the zoom alone.
    MoveTo(310, 298);
    // The press is sent without a release, so zoom in stays held while the mouse moves on and
    // presses turn left. The single release afterwards clears both flags.
    manager->KeyPress(Event(evtKeyPress, kInputMouseLeft));
    MoveTo(310, 250);
    manager->KeyPress(Event(evtKeyPress, kInputMouseLeft));
    EXPECT_EQ(map->m_CameraButtonFlags, GuiRadarMap::kZoomIn | GuiRadarMap::kTurnLeft);
    manager->KeyRelease(Event(evtKeyRelease, kInputMouseLeft));
    EXPECT_EQ(map->m_CameraButtonFlags, 0);
    GameObjectPtr camera = Add(1, {{"gravitymode", true}}, 7.0f, 7.0f);
    CAMERASYSTEM()->SetMaster(1);
    // The speed is set to 1 and the velocity to 0, so the expected 10 shows the factor that
    // UpdateCamera applies. The flags are set by hand because the release above cleared them.
    DIRECTCAMERACONTROLLER()->m_fZoomSpeed = 1.0f;
    DIRECTCAMERACONTROLLER()->m_fZoomVelocity = 0.0f;
    map->m_CameraButtonFlags = GuiRadarMap::kZoomIn | GuiRadarMap::kTurnLeft;
    map->UpdateCamera();
    EXPECT_FLOAT_EQ(DIRECTCAMERACONTROLLER()->m_fZoomVelocity, 10.0f);
    CAMERASYSTEM()->SetMaster(0);
}
} // namespace
