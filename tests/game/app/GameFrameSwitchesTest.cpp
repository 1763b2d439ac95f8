// The frame's water heights and hidden terrain, the level shot's switches and the packing
// of location and user files, on the game running the sample data in the debug state (the
// test location with its terrain, water mirror and master camera).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "base/application/Options.h"
#include "base/application/audio/AudioSystem.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/CameraSystemImpl.h"
#include "base/graphics/GraphicData.h"
#include "base/graphics/GraphicObject.h"
#include "base/graphics/GraphicSettings.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/graphics/HighlightVisualisation.h"
#include "base/graphics/ShadowMapping.h"
#include "base/terrain/TerrainImpl.h"
#include "base/utils/StringConversion.h"
#include "base/utils/XMLFile.h"
#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/main/NiCamera.h"
#include "game/airline/PortController.h"
#include "game/app/Game.h"
#include "game/objects/AppGameObject.h"
#include "game/app/ScreenshotHandler.h"
#include "game/app/StateServices.h"
#include "game/users/LevelSettings.h"
#include "game/users/LoadSaveImpl.h"
#include "game/users/UserManager.h"
#include "platform/d3d9/RecordingDevice.h"
#include "platform/d3d9/RecordingSurface.h"
#include "engine/dx9renderer/NiDX9TextureRenderTarget.h"
#include "platform/win32/Win32.h"
#include "support/TestSupport.h"
#include "tests/game/app/SampleDataFolder.h"
#include "../../base/application/TestApplication.h"

namespace gameframeswitchestest
{
namespace
{
namespace fs = std::filesystem;

void RunUntil(Game& game, const char* state)
{
    for (int pass = 0; pass < 400 && (game.GetCurrentState() != state || !CAMERASYSTEM()->GetMasterCamera());
         ++pass)
        if (!game.PumpOneMessage())
            game.Tick();
}

// The draw calls of two frames (the water's reflection is drawn every other frame).
std::size_t DrawsOfTwoFrames(Game& game, RecordingDevice& device)
{
    const std::size_t before = device.GetTranscript().size();
    for (int frame = 0; frame < 2; ++frame)
    {
        game.Update();
        game.Render();
    }
    const auto& lines = device.GetTranscript();
    return static_cast<std::size_t>(std::count_if(lines.begin() + static_cast<std::ptrdiff_t>(before), lines.end(),
                                                  [](const std::string& line) { return line.rfind("Draw", 0) == 0; }));
}

// The draws of one frame's shadow pass: from the first switch to the shadow map's surface up
// to the end of that scene (the blur that writes the map again comes later).
std::size_t ShadowDrawsOfAFrame(Game& game, RecordingDevice& device)
{
    const auto* surface = dynamic_cast<RecordingSurface*>(SHADOWMAPPING()->GetShadowTarget()->GetColorSurface());
    if (!surface)
        return 0;
    const std::string target = "SetRenderTarget 0 " + surface->GetName();
    const std::size_t before = device.GetTranscript().size();
    game.Update();
    game.Render();
    const auto& lines = device.GetTranscript();
    auto line = std::find(lines.begin() + static_cast<std::ptrdiff_t>(before), lines.end(), target);
    std::size_t draws = 0;
    for (; line != lines.end() && *line != "EndScene"; ++line)
        draws += line->rfind("Draw", 0) == 0;
    return draws;
}

std::string FileOf(const WString& systemPath)
{
    return testsupport::ReadFile(win32::ToFileSystemPath(systemPath));
}

class RunningGame : public apptest::RunningDebugGame
{
protected:
    RunningGame() : RunningDebugGame("frameswitches") {}
    void SetUp() override
    {
        RunningDebugGame::SetUp();
        ASSERT_TRUE(TerrainImpl::Exists());
    }
};
} // namespace

TEST_F(RunningGame, TheHeightOverTheWaterReachesTheListenerAndThePicture)
{
    AUDIOSYSTEM();
    m_game->Update();
    const float z = CAMERASYSTEM()->GetMasterCamera()->GetWorldTranslate().z;
    const struct
    {
        bool water;
        float level;
        float depth; // over zero: the camera is under water
    } cases[] = {
        {false, z + 5.0f, -z}, // a dry terrain counts its water at height 0
        {true, z + 5.0f, 5.0f},
        {true, z - 20.0f, -20.0f},
    };
    TerrainImpl* terrain = TERRAINIMPL();
    for (const auto& c : cases)
    {
        terrain->m_bHasWater = c.water;
        terrain->SetWaterLevel(c.level);
        m_game->Update();
        EXPECT_FLOAT_EQ(AUDIOSYSTEM()->m_UnderwaterDepth, c.depth) << c.water << " " << c.level;
        EXPECT_FLOAT_EQ(GRAPHICSYSTEM()->m_fUnderwaterDepth, c.depth) << c.water << " " << c.level;
    }
}

TEST_F(RunningGame, AHiddenTerrainIsNotDrawnUntilALocationIsLoaded)
{
    auto* device = dynamic_cast<RecordingDevice*>(m_game->m_spRenderer->GetD3DDevice());
    ASSERT_NE(device, nullptr);
    device->Transcript().SetMode(D3DTranscript::Mode::Text);
    TerrainImpl* terrain = TERRAINIMPL();
    // The first frames still bring tiles and pictures up to date.
    for (int frame = 0; frame < 5; ++frame)
        DrawsOfTwoFrames(*m_game, *device);
    const std::size_t shown = DrawsOfTwoFrames(*m_game, *device);
    ASSERT_EQ(DrawsOfTwoFrames(*m_game, *device), shown) << "a steady frame";
    terrain->Hide();
    EXPECT_FALSE(GRAPHICSYSTEM()->IsGroundShown());
    EXPECT_TRUE(GRAPHICSYSTEM()->NeedsBackgroundClear()) << "nothing covers the background";
    EXPECT_LT(DrawsOfTwoFrames(*m_game, *device), shown);
    terrain->m_bHidden = false;
    EXPECT_EQ(DrawsOfTwoFrames(*m_game, *device), shown);

    // The main menu hides it without "LivingMenu" and loads its own location with it.
    OptionEntry* living = OPTIONS()->FindOption("LivingMenu");
    ASSERT_NE(living, nullptr);
    for (const char* value : {"0", "1"})
    {
        terrain->m_bHidden = false;
        living->value = value;
        m_game->SetNextState("mainmenu", false);
        RunUntil(*m_game, "mainmenu");
        ASSERT_EQ(m_game->GetCurrentState(), String("mainmenu"));
        EXPECT_EQ(terrain->m_bHidden, String(value) == "0") << value;
        m_game->SetNextState("debug", false);
        RunUntil(*m_game, "debug");
    }
    terrain->Hide();
    ASSERT_TRUE(LoadLevelLocation(u"perftest.loc", false));
    EXPECT_FALSE(terrain->m_bHidden);
    EXPECT_TRUE(GRAPHICSYSTEM()->IsGroundShown());
}

TEST_F(RunningGame, ALevelShotPutsItsSwitchesBackAndMakesTheNewPictureKnown)
{
    // A picture taken earlier lies in the cast's level-shot folder; the graphic data only
    // knows it once the folder is read again.
    fs::create_directories(m_data.m_folder + "/cast/levelshots");
    testsupport::WriteFile(m_data.m_folder + "/cast/levelshots/earlier.png", "png");
    // The sample's own level shots are known from the start.
    const uint32 known = GRAPHICDATA()->GetEntryCount(u"levelshots");

    GraphicSystemImpl* graphics = GRAPHICSYSTEM();
    GraphicSettings& settings = GetGraphicSettings();
    settings.m_uAllowedFeatures |= kFeatureShadowMapping;
    settings.m_uEnabledFeatures |= kFeatureShadowMapping;
    graphics->m_fLodFarFactor = 1.5f;
    graphics->m_fLodHideFactor = 0.75f;
    HIGHLIGHTVISUALISATION()->SetEnabled(true);
    const uint32 master = CAMERASYSTEM()->m_uiMasterId;
    USERMANAGER()->SetDefaultUser();
    WString saves;
    ASSERT_TRUE(USERMANAGER()->GetCurrentUserSaveFolder(saves));
    fs::create_directories(win32::ToFileSystemPath(saves));

    ASSERT_TRUE(SCREENSHOTHANDLER()->TakeLevelShot());
    EXPECT_TRUE(fs::exists(win32::ToFileSystemPath(saves + u"\\unknown.png"))) << "no test location: \"unknown\"";
    EXPECT_FALSE(SCREENSHOTHANDLER()->m_bPending);
    EXPECT_TRUE(settings.IsEnabled(kFeatureShadowMapping));
    EXPECT_EQ(graphics->m_fLodFarFactor, 1.5f);
    EXPECT_EQ(graphics->m_fLodHideFactor, 0.75f);
    EXPECT_TRUE(HIGHLIGHTVISUALISATION()->m_bEnabled);
    EXPECT_FALSE(graphics->m_bSkyDisabled);
    EXPECT_EQ(CAMERASYSTEM()->m_uiMasterId, master);
    EXPECT_EQ(GRAPHICDATA()->GetEntryCount(u"levelshots"), known + 1u);

    // Switches that were off stay off.
    settings.m_uEnabledFeatures &= ~kFeatureShadowMapping;
    HIGHLIGHTVISUALISATION()->SetEnabled(false);
    ASSERT_TRUE(SCREENSHOTHANDLER()->TakeLevelShot());
    EXPECT_FALSE(settings.IsEnabled(kFeatureShadowMapping));
    EXPECT_FALSE(HIGHLIGHTVISUALISATION()->m_bEnabled);
}

// The water's reflection is drawn every other frame; neither kind of frame changes what the
// shadow map shows, so once drawn the map is kept (holding its casters, or the shadows would
// flicker) until an object moves, which draws it once again.
TEST_F(RunningGame, TheShadowMapIsKeptWhileNothingMovesAndDrawnAgainWhenAnObjectMoves)
{
    auto* device = dynamic_cast<RecordingDevice*>(m_game->m_spRenderer->GetD3DDevice());
    ASSERT_NE(device, nullptr);
    device->Transcript().SetMode(D3DTranscript::Mode::Text);
    GetGraphicSettings().m_uAllowedFeatures |= kFeatureShadowMapping;
    GetGraphicSettings().m_uEnabledFeatures |= kFeatureShadowMapping;
    if (!SHADOWMAPPING()->m_bInitialized)
    {
        ASSERT_TRUE(SHADOWMAPPING()->Initialize(1024));
    }
    SHADOWMAPPING()->m_bEnabled = true;
    // The first frames still bring tiles and pictures up to date.
    for (int frame = 0; frame < 10; ++frame)
        ShadowDrawsOfAFrame(*m_game, *device);
    EXPECT_EQ(ShadowDrawsOfAFrame(*m_game, *device), 0u);
    EXPECT_EQ(ShadowDrawsOfAFrame(*m_game, *device), 0u);

    // An object of the scene a little further on, moved as the game moves it.
    const DrawEntry* entries = GRAPHICSYSTEM()->GetDrawEntries();
    GameObject* caster = nullptr;
    for (uint16 i = 0; i < GRAPHICSYSTEM()->GetDrawCount() && !caster; ++i)
        if (entries[i].m_pGraphicObject && entries[i].m_pGameObject &&
            entries[i].m_pGameObject->GetId() != GRAPHICSYSTEM()->GetTerrainObjectId())
            caster = entries[i].m_pGameObject;
    ASSERT_NE(caster, nullptr);
    caster->GetVariable<NiPoint3>(TRANSLATION).x += 0.5f;
    EXPECT_GT(ShadowDrawsOfAFrame(*m_game, *device), 0u);
    EXPECT_EQ(ShadowDrawsOfAFrame(*m_game, *device), 0u);
}

// The sample data's level-shot camera, placed as the level shot places it, looks straight
// down, and its creation reads no variable that it lacks.
TEST_F(RunningGame, TheSampleLevelShotCameraLooksStraightDown)
{
    apptest::RecordCapture records;
    GameObjectPtr camera;
    AppGameObject::CreateObject(camera, u"levelshot", u"camera", NiPoint3(0.0f, 0.0f, 0.0f), -1.0f, false, 0, 0, 0);
    ASSERT_TRUE(camera);
    EXPECT_TRUE(camera->GetBoolVariable(CAMERA));
    EXPECT_FALSE(records.Has("does not exist")) << "a variable the camera's data lacks";
    camera->GetVariable<NiPoint3>(ROTATION) = NiPoint3(0.0f, 0.0f, -1.5707964f);
    NiPoint3 direction;
    CAMERASYSTEM()->GetViewDirection(direction, camera);
    EXPECT_LT(direction.z, -0.999f);
    EXPECT_EQ(camera->GetVariable<float>(ZOOM), 1.0f) << "the zoom of the sample locations' cameras";
    AppGameObject::DestroyObject(camera->GetId(), false, 0);
}

TEST_F(RunningGame, TheSpecialFlagDecidesWhetherPatchedLocationsArePacked)
{
    const std::string copy = m_data.m_folder + "/levels/copy.loc";
    fs::copy_file(m_data.m_folder + "/levels/perftest.loc", copy);
    const WString path(win32::FromFileSystemPath(copy).c_str());
    // The special flags only add: the plain flag comes second.
    for (const char* content : {"username=pilot\n", "nocompression\n"})
    {
        testsupport::WriteFile(m_data.m_folder + "/flags.ini", content);
        m_game->ReadSpecialFlags(u"flags.ini");
        const bool packed = std::string(content) != "nocompression\n";
        EXPECT_EQ(LOADSAVE()->GetDocument().GetDocument().m_bCompress, packed) << content;
        ASSERT_TRUE(USERMANAGER()->m_pProfileFile);
        EXPECT_EQ(USERMANAGER()->m_pProfileFile->GetDocument().m_bCompress, packed) << content;

        ASSERT_TRUE(LevelSettings::WriteLocationSource(u"origin", path)) << content;
        const std::string first = testsupport::ReadFile(copy);
        EXPECT_EQ(first.rfind(packed ? "COMP" : "<", 0), 0u) << content;
        ASSERT_TRUE(LevelSettings::WriteLocationSource(u"origin", path)) << content;
        EXPECT_EQ(testsupport::ReadFile(copy), first) << content;
        ASSERT_TRUE(LoadLevelLocation(u"copy.loc", false)) << content;
    }
}

TEST_F(RunningGame, TheUsersProfileKeepsTheAvatarsNameAndPlace)
{
    UserManager* users = USERMANAGER();
    users->SetDefaultUser();
    users->LoadCurrentUser();
    GameObjectPtr avatar;
    users->GetCurrentUserAvatar(avatar);
    ASSERT_TRUE(avatar);
    // Wide texts beyond the narrow code page, as a player may name the avatar.
    const WString name = u"Morostin \u00c5\u0141";
    const WString location = u"airport_public";
    if (!avatar->HasVariable<WString>(OBJECTNAME))
        avatar->AddVariable<WString>("objectname", WString());
    avatar->GetVariable<WString>(OBJECTNAME) = name;
    ASSERT_TRUE(avatar->HasVariable<WString>(APPLOCATION));
    avatar->GetVariable<WString>(APPLOCATION) = location;
    const WString profile = users->GetProfilePath(users->m_uCurrentUserId);
    // The airports a game has: a load makes those its profile lacks.
    PortController::CreatePorts();

    ASSERT_TRUE(users->SaveCurrentUser());
    const std::string first = FileOf(profile);
    users->ReleaseUser();
    ASSERT_TRUE(users->LoadCurrentUser());
    GameObjectPtr loaded;
    users->GetCurrentUserAvatar(loaded);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->GetVariable<WString>(OBJECTNAME), name);
    EXPECT_EQ(loaded->GetVariable<WString>(APPLOCATION), location);
    ASSERT_TRUE(users->SaveCurrentUser());
    EXPECT_EQ(FileOf(profile), first);
}
} // namespace gameframeswitchestest
