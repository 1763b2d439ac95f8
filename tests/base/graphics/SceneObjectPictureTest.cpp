/*
 * Draws cubes, and at the end a walking figure, through the graphics system and checks the result
 * in two ways: the recorded Direct3D calls against golden transcripts, or pixels of the OpenGL
 * device against computed colours. The order of preparation is fixed: renderer, shaders, cast
 * files and registry, scene objects, camera; Start does this for a single cube. Tests that draw a
 * whole pass also start the graphics system and fill its draw list by hand or by a frame update.
 * Process-wide hooks put notes between the recorded calls, and tests that loop over profiles call
 * TearDown and SetUp themselves between rounds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "GraphicDataTestSupport.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "base/graphics/CShaderSystem.h"
#include "base/graphics/ColorPicker.h"
#include "base/graphics/DrawStepTrace.h"
#include "base/graphics/EShader.h"
#include "base/graphics/GraphicData.h"
#include "base/graphics/GraphicObject.h"
#include "base/graphics/GraphicObjectKFM.h"
#include "base/graphics/GraphicSettings.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/graphics/ModelGraphicObject.h"
#include "base/graphics/PickingTarget.h"
#include "base/graphics/ShaderHelper.h"
#include "base/graphics/ShaderVariants.h"
#include "base/graphics/WaterDrawInfo.h"
#include "base/graphics/WaterSurface.h"
#include "base/utils/StringConversion.h"
#include "engine/dx9renderer/NiDX9StateCache.h"
#include "engine/dx9renderer/SceneDrawFixture.h"
#include "engine/main/NiAlphaProperty.h"
#include "engine/main/NiColor.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiPixelData.h"
#include "engine/main/NiSourceTexture.h"
#include "engine/main/NiTexturingProperty.h"
#include "engine/main/NiTriShape.h"
#include "engine/shaders/NiD3DShaderFactory.h"
#include "platform/d3d9/DeviceChoice.h"
#include "platform/win32/Win32.h"
#include "support/GoldenFile.h"
#include "tests/base/graphics/SampleShaderSupport.h"
#include "tools/scenegen/SceneBuilders.h"

namespace
{
namespace fs = std::filesystem;

// One colour all over the cube's base map, so that every texel of a face is known.
constexpr std::uint8_t kTexel[3] = {160, 120, 80};
// The sample shader's light and colour (its global defaults).
constexpr float kAmbient[3] = {0.25f, 0.25f, 0.3f};
constexpr float kDiffuse[3] = {1.0f, 0.95f, 0.9f};
// Kept as bytes because read-back pixels are compared with it; the clear colour divides it by 255.
constexpr std::uint8_t kBackground[3] = {0, 0, 255};

// The systems a pass reaches, as notes between the device calls.
void NoteDrawStep(const char* step)
{
    // There is nowhere to write while no transcript is being kept. The step test finds these notes
    // again by their "draw " beginning, so the two texts have to change together.
    if (scenedraw::g_pkNotes)
        scenedraw::g_pkNotes->AddNote(std::string("draw ") + step);
}

// The cube, loaded through the registry as a member of the graphics system's scene and
// drawn by its own Draw with "Standard".
class SceneObjectPicture : public scenedraw::SceneDraw
{
protected:
    void SetUp() override
    {
        SceneDraw::SetUp();
        drawsteps::SetSink(&NoteDrawStep);
    }
    // Also called by tests between two rounds, so it has to leave the fixture ready for another
    // SetUp. The order matters: whatever holds scene nodes goes before the registry, the shaders
    // are released next, and the renderer goes before the device is switched back.
    void TearDown() override
    {
        drawsteps::SetSink(nullptr);
        // The camera holds the cube's root: it goes while the renderer can still free its buffers.
        m_spCamera = nullptr;
        m_system.reset();
        if (GameObjectManager* manager = GameObjectManager::GetInstance())
            manager->RemoveAllObjects(false);
        GRAPHICDATA()->Clear();
        graphicdatatest::DropFocusData();
        scenetest::StopSampleShaders();
        m_spRenderer = nullptr;
        // The choice of device outlasts the fixture, so the recording device is put back for the
        // tests that follow.
        if (m_bOpenGL)
            d3d9::UseRecordingDevice();
        SceneDraw::TearDown();
    }

    // The sample shaders, compiled as the start-up does; without "Shadow" when asked.
    void SetUpShaders(bool withShadow) { scenetest::StartSampleShaders(withShadow); }
    // The graphics system started with its shaders made, as a location's first frame finds it.
    bool StartSystem()
    {
        // The order is needed: the system is initialised first, then the catalogue makes its
        // shaders. Draw leaves the device alone until Initialize has run.
        if (!m_system->Initialize())
            return false;
        SHADERSYSTEM()->RetrieveAll();
        return true;
    }

    // The cast tree with the cube (or the model given in its place) and its one-colour base map.
    void SetUpCast(NiRefPtr<NiNode> model = nullptr)
    {
        std::vector<std::uint8_t> image = scenegen::MakeCheckerTga();
        // The TGA header takes 18 bytes and the pixels follow as blue, green, red. The colour
        // (160, 120, 80) is therefore written as 80, 120, 160. The bound on i + 2 keeps an
        // incomplete last pixel from being written past the end.
        for (std::size_t i = 18; i + 2 < image.size(); i += 3)
            image[i] = kTexel[2], image[i + 1] = kTexel[1], image[i + 2] = kTexel[0];
        testsupport::WriteFile((fs::current_path() / scenegen::kCheckerFileName).string(), std::string(image.begin(), image.end()));
        // The model takes its map from the working folder as it is built.
        m_tree.Save("A/objects/cube.nif", model ? model : scenegen::BuildTexturedCube());
        graphicdatatest::ProvideFocusMarks(m_tree, "A");
        GRAPHICDATA()->m_CastFolders = {m_tree.Folder("A")};
        GRAPHICDATA()->m_TextureQuality.clear();
        ASSERT_TRUE(GRAPHICDATA()->Initialize(false));
    }

    // Cubes 1, 2, ... at the places given, updated there, the camera looking at cube 1.
    void PlaceCubes(std::initializer_list<NiPoint3> places)
    {
        uint32 id = 1;
        for (const NiPoint3& place : places)
        {
            // Both calls act on the same cube, since the id moves on only after the second one.
            // Update has to follow SetPosition so that the world transforms are current when Look
            // reads the root of cube 1.
            Cube(id).SetPosition(place, false);
            Cube(id++).Update(0.0f, nullptr);
        }
        Look(Cube(1).m_spRoot);
    }

    // Cube scene objects with these ids, made by the system's factory at its frame.
    void AddCubes(std::initializer_list<uint32> ids)
    {
        // Replaces the system, so cubes from an earlier call are no longer members and references
        // to them must not be kept.
        m_system = std::make_unique<GraphicSystemImpl>();
        for (uint32 id : ids)
        {
            GameObjectPtr object(GameObject::New(u"cube", u"objects", false));
            object->SetId(id);
            object->AddVariable<bool>("graphic", true);
            object->AddVariable<float>("scale", 1.0f);
            object->AddVariable<float>("timescale", 1.0f);
            GameObjectManager::GetInstance()->AddObject(object);
            m_system->AddObject(object);
        }
        // AddObject has only queued the ids; the scene objects exist from this frame on, and the
        // check below makes sure each is a model object.
        m_system->PrepareFrame();
        for (uint32 id : ids)
            ASSERT_NE(dynamic_cast<ModelGraphicObject*>(m_system->GetGraphicObject(id)), nullptr) << id;
    }

    // Dereferences the lookup without a check, so the id must already belong to a member that has
    // a scene object.
    GraphicObject& Cube(uint32 id = 1) { return *m_system->GetGraphicObject(id); }

    // Needs the renderer to have been made already. Each step can fail through an ASSERT in its
    // own helper, which returns only from that helper, hence the wrappers that stop here too.
    void Start(bool withShadow = true)
    {
        ASSERT_NE(m_spRenderer, nullptr) << NiDX9Renderer::GetLastErrorString();
        ASSERT_NO_FATAL_FAILURE(SetUpShaders(withShadow));
        ASSERT_NO_FATAL_FAILURE(SetUpCast());
        ASSERT_NO_FATAL_FAILURE(AddCubes({1}));
        Cube().SetPosition(NiPoint3(0, 0, 0), false);
        Cube().Update(0.0f, nullptr);
        Look(Cube().m_spRoot);
    }

    // One frame of the object (and its overlays when asked), cleared to the background.
    void DrawFrame(bool overlays = false)
    {
        // The object is drawn directly and not through the system's Draw, so this method has to
        // clear the target and hand the camera to the renderer itself. The overlays come after the
        // object in the same scene.
        NiCamera& camera = *m_spCamera;
        m_spRenderer->SetClearColor(NiColor(kBackground[0] / 255.0f, kBackground[1] / 255.0f, kBackground[2] / 255.0f));
        m_spRenderer->ClearTarget(nullptr, NiRenderer::CLEAR_BACKBUFFER | NiRenderer::CLEAR_ZBUFFER);
        m_spRenderer->SetViewCamera(camera.GetWorldLocation(), camera.GetWorldDirection(), camera.GetWorldUpVector(),
                                    camera.GetWorldRightVector(), camera.GetViewFrustum(), camera.GetViewPort(),
                                    nullptr);
        m_spRenderer->BeginScene();
        Cube().Draw(&camera);
        if (overlays)
            Cube().DrawOverlays(&camera);
        m_spRenderer->EndScene();
    }

    static void SetLightDir(float x, float y, float z)
    {
        // The vector points the way the light travels: (1, 0, 0) falls full on the face seen by a
        // camera looking along +x. The fourth component is 0, as for a direction.
        const float direction[4] = {x, y, z, 0.0f};
        ASSERT_TRUE(NiD3DShaderFactory::SetGlobalShaderConstant("LightDir", sizeof direction, direction));
    }

    graphicdatatest::CastTree m_tree;
    std::unique_ptr<GraphicSystemImpl> m_system;
    bool m_bOpenGL = false;
};

TEST_F(SceneObjectPicture, CubeTranscriptsOnTheProgramAndFixedFunctionProfiles)
{
    const struct
    {
        D3DCapabilityProfile (*profile)();
        const char* golden;
    } cases[] = {{&d3d9::ShaderModel3Profile, "scene_object_cube_sm3.txt"},
                 {&d3d9::ShaderModel1Profile, "scene_object_cube_sm1.txt"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.golden);
        RecordingDevice& device = Make(c.profile());
        ASSERT_NO_FATAL_FAILURE(Start());
        // The list is checked before its first element is taken, so a model without geometry fails
        // the next assertion instead of indexing an empty list.
        NiGeometry* body = Cube().m_kGeometry.empty() ? nullptr : Cube().m_kGeometry[0];
        ASSERT_NE(body, nullptr);
        ASSERT_EQ(body->GetShader(), SHADERSYSTEM()->GetShader(kShaderStandard)) << "\"Standard\" applied";
        ASSERT_NE(body->GetShader(), nullptr);
        // Drops what set-up and loading recorded, so the golden file holds a single frame.
        device.Transcript().Clear();
        DrawFrame();
        m_spRenderer->PresentFrame();
        const std::vector<std::string>& lines = device.GetTranscript();
        // Gives the index of the first line that begins with the call, or the number of lines if
        // there is none. A missing SetMaterial therefore comes out as the largest index and fails
        // the comparison below.
        const auto starting = [&lines](const char* call) {
            return std::find_if(lines.begin(), lines.end(),
                                [call](const std::string& line) { return line.rfind(call, 0) == 0; }) -
                   lines.begin();
        };
        EXPECT_LT(starting("SetMaterial"), starting("DrawIndexedPrimitive")) << "lit with the cube's own material";
        EXPECT_TRUE(testsupport::MatchesGolden("base/graphics", c.golden, lines));
        // The next profile needs a new renderer and newly made shaders. After the last round the
        // SetUp leaves a fresh fixture for the framework's own TearDown.
        TearDown();
        SetUp();
    }
}

TEST_F(SceneObjectPicture, WithoutShadersThePickColourIsTheTextureFactor)
{
    RecordingDevice& device = Make(d3d9::ShaderModel1Profile());
    ASSERT_NO_FATAL_FAILURE(Start());
    NiRefPtr<ColorPicker> picker = new ColorPicker(m_spRenderer);
    ASSERT_NE(picker->GetRenderTarget(), nullptr);
    PickingTarget target(picker);
    target.BeginPick(m_spCamera, 10, 10);
    // Uses up a key that stands for no node, so the cube gets a later one.
    target.NextColor(nullptr);
    const NiColorA colour = target.NextColor(Cube().m_spRoot);
    const float value[4] = {colour.r, colour.g, colour.b, colour.a};
    // The picking shader's fixed-function pass holds the constant, so it can be set.
    ASSERT_TRUE(NiD3DShaderFactory::SetGlobalShaderConstant("PickColor", sizeof value, value));
    device.Transcript().Clear();
    Cube().DrawForPicking(m_spCamera, nullptr, colour);
    target.EndPick();
    EXPECT_EQ(Cube().m_iAppliedShader, kShaderUnskinnedPicking);
    const std::vector<std::string>& lines = device.GetTranscript();
    const auto first = [&lines](const std::string& call) {
        return std::find_if(lines.begin(), lines.end(),
                            [&call](const std::string& line) { return line.rfind(call, 0) == 0; }) -
               lines.begin();
    };
    const auto factor = first("SetRenderState TEXTUREFACTOR");
    ASSERT_LT(factor, static_cast<std::ptrdiff_t>(lines.size()));
    // The texture factor holds alpha in its top byte and blue in its lowest. Opaque alpha gives
    // 0xFF and key 8 sits in the blue byte; the transcript writes the value in decimal,
    // 4278190088.
    EXPECT_EQ(lines[factor], "SetRenderState TEXTUREFACTOR " + std::to_string(0xFF000008u)) << "key 8, opaque";
    EXPECT_LT(factor, first("DrawIndexedPrimitive"));
}

TEST_F(SceneObjectPicture, ReloadShadersReappliesTheOthersAndFailsOnlyWithoutShadow)
{
    // Object 2's own shader has no entry in the sample catalogue ("FurSkinning"). Its own
    // number failing is no failure of the reload; a missing "Shadow" fails every object,
    // whose own shaders are still re-applied.
    const struct
    {
        bool withShadow;
        bool result;
    } cases[] = {{true, true}, {false, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.withShadow ? "with Shadow" : "without Shadow");
        Make(d3d9::ShaderModel3Profile());
        ASSERT_NE(m_spRenderer, nullptr);
        ASSERT_NO_FATAL_FAILURE(SetUpShaders(c.withShadow));
        ASSERT_NO_FATAL_FAILURE(SetUpCast());
        ASSERT_NO_FATAL_FAILURE(AddCubes({1, 2}));
        ASSERT_EQ(SHADERSYSTEM()->GetShader(kShaderFurSkinning), nullptr);
        // The actors' skinning shader is a sample one.
        ASSERT_NE(SHADERSYSTEM()->GetShader(kShaderLitSkinning), nullptr);
        ASSERT_EQ(SHADERSYSTEM()->GetShader(kShaderShadow) != nullptr, c.withShadow);
        NiShader* standard = SHADERSYSTEM()->GetShader(kShaderStandard);
        ASSERT_NE(standard, nullptr);
        for (uint32 id : {1u, 2u})
        {
            // Both cubes lose the shader they were given when they were added, and -1 records that
            // none is applied. Whatever they carry afterwards must come from the reload.
            Cube(id).m_kGeometry[0]->SetShader(nullptr);
            Cube(id).m_iAppliedShader = -1;
        }
        Cube(2).m_iShader = kShaderFurSkinning;

        EXPECT_EQ(m_system->ReloadShaders(), c.result);
        // Asked for again because the pointer taken before the reload may no longer be the
        // catalogue's.
        standard = SHADERSYSTEM()->GetShader(kShaderStandard);
        EXPECT_EQ(Cube(1).m_kGeometry[0]->GetShader(), standard) << "the resolvable object reloaded";
        EXPECT_EQ(Cube(1).m_iAppliedShader, kShaderStandard);
        EXPECT_EQ(Cube(2).m_kGeometry[0]->GetShader(), nullptr) << "nothing to apply";
        EXPECT_EQ(Cube(2).m_iAppliedShader, -1);
        TearDown();
        SetUp();
    }
}

// The global constants set while drawing, as notes between the device calls.
RecordingDevice* g_pConstantNotes = nullptr;

// Writes a constant as its name, its size and its 4-byte values; a remainder shorter than 4 bytes
// is left out. For example, 16 bytes of LightDir give four numbers after "constant LightDir 16".
void NoteConstant(const char* name, uint32 size, const void* data)
{
    // The data arrives without a type, so the integer constants are recognised by name. An integer
    // missing from this list would be printed as a float: the bits of 1 would appear as
    // 1.4013e-45.
    const bool integer = std::strcmp(name, "GROUND_FILL_MODE") == 0 || std::strcmp(name, "GRID_TYPE") == 0 ||
                         std::strcmp(name, "numLayer") == 0;
    std::string line = std::string("constant ") + name + " " + std::to_string(size);
    for (uint32 at = 0; at + 4 <= size; at += 4)
    {
        float value;
        std::int32_t count;
        // Copied out byte by byte because the data pointer need not be aligned for a float or an
        // int, and the same bytes are read both ways.
        std::memcpy(&value, static_cast<const char*>(data) + at, 4);
        std::memcpy(&count, static_cast<const char*>(data) + at, 4);
        char text[24];
        if (integer)
            std::snprintf(text, sizeof text, " %d", count);
        else
            std::snprintf(text, sizeof text, " %g", value);
        line += text;
    }
    if (g_pConstantNotes)
        g_pConstantNotes->AddNote(line);
}

TEST_F(SceneObjectPicture, DrawOfASmallSceneMatchesItsTranscript)
{
    // Cube 1 opaque and due for its own shader, cube 2 transparent (left to the late pass),
    // cube 3 the terrain object behind them.
    RecordingDevice& device = Make(d3d9::ShaderModel3Profile());
    ASSERT_NE(m_spRenderer, nullptr);
    ASSERT_NO_FATAL_FAILURE(SetUpShaders(true));
    ASSERT_NO_FATAL_FAILURE(SetUpCast());
    ASSERT_NO_FATAL_FAILURE(AddCubes({1, 2, 3}));
    PlaceCubes({{0.0f, 0.0f, 0.0f}, {0.0f, 2.5f, 0.0f}, {4.0f, 0.0f, -1.5f}});
    Cube(1).m_kGeometry[0]->SetShader(nullptr);
    // No shader is carried and none is recorded as applied, so the refresh during Draw has to
    // apply "Standard" again; this is checked after the pass.
    Cube(1).m_iAppliedShader = -1;
    Cube(2).SetOpacity(0.5f);

    // Not initialised: nothing reaches the device.
    device.Transcript().Clear();
    m_system->Draw(m_spCamera, nullptr, nullptr);
    EXPECT_TRUE(device.GetTranscript().empty());

    ASSERT_TRUE(StartSystem());
    m_system->SetTerrainObject(3);
    m_system->ResetDrawList();
    // Cube 3 is left off the list on purpose: as the terrain object it is drawn by the terrain
    // step.
    for (uint32 id : {1u, 2u})
    {
        DrawEntry* entry = m_system->AppendDrawEntry();
        ASSERT_NE(entry, nullptr);
        entry->m_pGraphicObject = &Cube(id);
    }
    device.Transcript().Clear();
    // The trace is a plain function pointer without a context argument, so the device reaches
    // NoteConstant through this global. Both are cleared after the pass, because the device does
    // not outlive the test's renderer while the hook belongs to the process.
    g_pConstantNotes = &device;
    GraphicSystemImpl::SetConstantTrace(&NoteConstant);
    m_spRenderer->BeginScene();
    m_system->Draw(m_spCamera, nullptr, nullptr);
    m_spRenderer->EndScene();
    GraphicSystemImpl::SetConstantTrace(nullptr);
    g_pConstantNotes = nullptr;

    EXPECT_EQ(Cube(1).m_iAppliedShader, kShaderStandard) << "the first refresh applied its own shader";
    EXPECT_EQ(Cube(1).m_kGeometry[0]->GetShader(), SHADERSYSTEM()->GetShader(kShaderStandard));
    EXPECT_EQ(m_spRenderer->GetSorter(), nullptr) << "the sorter is let go at the end";
    EXPECT_TRUE(testsupport::MatchesGolden("base/graphics", "draw_small_scene.txt", device.GetTranscript()));

    // The normal pass bound the fixed texture 0 as the shadow map of the drawn cube.
    auto* texturing = static_cast<NiTexturingProperty*>(Cube(1).m_kGeometry[0]->GetProperty(NiProperty::TEXTURING));
    ASSERT_NE(texturing, nullptr);
    constexpr uint32 kShadowMapSlot = 5;
    ASSERT_GT(texturing->GetShaderMapCount(), kShadowMapSlot);
    NiTexturingProperty::ShaderMap* shadowMap = texturing->GetShaderMap(kShadowMapSlot);
    ASSERT_NE(shadowMap, nullptr);
    EXPECT_EQ(shadowMap->GetTexture(), static_cast<NiTexture*>(GRAPHICDATA()->GetTexture(0).Get()));

    // The shadow-map pass: the cube is drawn with the shadow-map variant of "Standard" from
    // the sample catalogue; no shadow texture is bound.
    ASSERT_NE(SHADERSYSTEM()->m_Shaders[GetShadowMapShader(kShaderStandard)], nullptr);
    // Emptied here so that the last check can tell whether the shadow-map pass bound a texture;
    // the one from the normal pass would otherwise still be there.
    shadowMap->SetTexture(nullptr);
    m_system->m_uRenderMode = GraphicSystemImpl::kRenderShadowMap;
    device.Transcript().Clear();
    m_spRenderer->BeginScene();
    m_system->Draw(m_spCamera, nullptr, nullptr);
    m_spRenderer->EndScene();
    EXPECT_EQ(Cube(1).m_iAppliedShader, GetShadowMapShader(kShaderStandard));
    const std::vector<std::string>& shadowLines = device.GetTranscript();
    // Cube 1 from the list and cube 3 from the terrain step. Cube 2 is half transparent and is not
    // drawn in this pass, which leaves two draws.
    EXPECT_EQ(std::count_if(shadowLines.begin(), shadowLines.end(),
                            [](const std::string& line) { return line.rfind("DrawIndexedPrimitive", 0) == 0; }),
              2)
        << "the cube and the terrain object";
    EXPECT_EQ(shadowMap->GetTexture(), nullptr);
}

// A flat ground of one quad (4 vertices, 2 triangles) under the cubes.
NiRefPtr<NiNode> BuildFlatGround()
{
    NiRefPtr<NiNode> root = new NiNode;
    root->SetName("ground");
    auto* positions = new NiPoint3[4]{NiPoint3(-20.0f, 20.0f, -1.0f), NiPoint3(-20.0f, -20.0f, -1.0f),
                                      NiPoint3(20.0f, -20.0f, -1.0f), NiPoint3(20.0f, 20.0f, -1.0f)};
    // Both triangles run counter-clockwise seen from above, so normals taken from their edges by
    // the right-hand rule point to +z. The quad lies at z = -1.
    auto* triangles = new std::uint16_t[6]{0, 1, 2, 0, 2, 3};
    auto* ground = new NiTriShape(4, positions, nullptr, nullptr, nullptr, 0, 0, 2, triangles);
    ground->SetName("Ground");
    ground->CalculateNormals();
    root->AttachChild(ground);
    return root;
}

TEST_F(SceneObjectPicture, TheTerrainObjectIsDrawnOnceAFrame)
{
    // A cube and the terrain object join the scene as the game adds them, one by one or with
    // batch rendering on; a frame is prepared and drawn, and the ground quad's draws counted:
    // the list or the batch draws it, the terrain step then leaves it.
    for (const bool batching : {false, true})
    {
        SCOPED_TRACE(batching ? "batch rendering" : "one by one");
        RecordingDevice& device = Make(d3d9::ShaderModel3Profile());
        ASSERT_NE(m_spRenderer, nullptr);
        ASSERT_NO_FATAL_FAILURE(SetUpShaders(true));
        // Saved before SetUpCast because that is where the registry is initialised from the cast
        // folder.
        m_tree.Save("A/objects/ground.nif", BuildFlatGround());
        ASSERT_NO_FATAL_FAILURE(SetUpCast());
        GetGraphicSettings().batchRendering = batching;
        m_system = std::make_unique<GraphicSystemImpl>();
        const struct
        {
            uint32 id;
            const char16_t* name;
            bool terrain;
        } objects[] = {{1, u"cube", false}, {2, u"ground", true}};
        for (const auto& o : objects)
        {
            GameObjectPtr object(GameObject::New(o.name, u"objects", false));
            object->SetId(o.id);
            object->AddVariable<bool>("graphic", true);
            object->AddVariable<bool>("terrainobject", o.terrain);
            object->AddVariable<NiPoint3>("translation", NiPoint3(0.0f, 0.0f, 0.0f));
            object->AddVariable<NiPoint3>("dimension", NiPoint3(1.0f, 1.0f, 1.0f));
            object->AddVariable<float>("scale", 1.0f);
            object->AddVariable<float>("timescale", 1.0f);
            // The draw list is filled by UpdateFrame in this test and not by hand, so the objects
            // need a bound and a hide distance that keep them in view. UpdateBound follows the
            // position and dimension it is worked out from.
            object->m_fHideDistance = 1000.0f;
            object->UpdateBound();
            GameObjectManager::GetInstance()->AddObject(object);
            m_system->AddObject(object);
        }
        m_system->PrepareFrame();
        ASSERT_EQ(m_system->GetTerrainObjectId(), 2u);
        ASSERT_TRUE(StartSystem());
        Look(Cube(1).m_spRoot);

        device.Transcript().Clear();
        m_system->PrepareFrame();
        m_system->UpdateFrame(m_spCamera, 0.0f, nullptr);
        m_spRenderer->BeginScene();
        m_system->Draw(m_spCamera, nullptr, nullptr);
        m_spRenderer->EndScene();
        const std::vector<std::string>& lines = device.GetTranscript();
        // Counts whole lines that are equal to the text, not lines that begin with it, so meshes
        // of other sizes do not count.
        const auto draws = [&lines](const char* call) { return std::count(lines.begin(), lines.end(), call); };
        // The numbers are base vertex, lowest index, vertex count, first index and primitive
        // count. The ground has 4 vertices and 2 triangles; the cube has 4 vertices and 2
        // triangles on each of 6 faces, which makes 24 and 12.
        EXPECT_EQ(draws("DrawIndexedPrimitive TRIANGLELIST 0 0 4 0 2"), 1) << "the ground";
        EXPECT_EQ(draws("DrawIndexedPrimitive TRIANGLELIST 0 0 24 0 12"), 1) << "the cube";
        // The settings belong to the process, so the switch is turned off before anything else
        // runs.
        GetGraphicSettings().batchRendering = false;
        TearDown();
        SetUp();
    }
}

// The cube's applied shader at every constant set while drawing.
std::vector<int32>* g_pAppliedShaders = nullptr;
const GraphicObject* g_pWatched = nullptr;

// Ignores the constant itself. The hook serves as a moment during drawing at which the watched
// cube's applied shader can be sampled, since after the pass only the last one is left.
void NoteAppliedShader(const char*, uint32, const void*)
{
    if (g_pAppliedShaders && g_pWatched)
        g_pAppliedShaders->push_back(g_pWatched->m_iAppliedShader);
}

TEST_F(SceneObjectPicture, MirrorLatePassFurAndLineTranscripts)
{
    // Cube 1 opaque, cube 2 transparent, cube 3 an overlay object.
    RecordingDevice& device = Make(d3d9::ShaderModel3Profile());
    ASSERT_NE(m_spRenderer, nullptr);
    ASSERT_NO_FATAL_FAILURE(SetUpShaders(true));
    ASSERT_NO_FATAL_FAILURE(SetUpCast());
    ASSERT_NO_FATAL_FAILURE(AddCubes({1, 2, 3}));
    PlaceCubes({{0.0f, 0.0f, 0.0f}, {0.0f, 2.5f, 0.0f}, {0.0f, -2.5f, 0.0f}});
    Cube(2).SetOpacity(0.5f);
    // The particle flag is what makes this cube an overlay object for the pass.
    Cube(3).m_uiFlags |= GraphicObject::kFlagParticle;
    ASSERT_TRUE(StartSystem());
    m_system->ResetDrawList();
    for (uint32 id : {1u, 2u, 3u})
        m_system->AppendDrawEntry()->m_pGraphicObject = &Cube(id);
    Cube(1).m_fViewDistance = 5.0f;
    // A NaN compares false with every number, so it has no natural place in the order. The
    // expected order is 9, then 5, then the NaN.
    Cube(2).m_fViewDistance = std::nanf("");
    Cube(3).m_fViewDistance = 9.0f;

    // The mirror pass with a clip plane and the scissor test on: off and on again around the
    // sky, no arrow, no weather.
    NiDX9Renderer* dx9 = m_spRenderer;
    ASSERT_NE(dx9, nullptr);
    // The test has to be on beforehand, otherwise the pass would have nothing to switch off and on
    // again around the sky.
    dx9->GetRenderState()->SetRenderState(D3DRS_SCISSORTESTENABLE, 1);
    m_system->SetRenderMode(GraphicSystemImpl::kRenderMirror);
    const float clip[4] = {0.0f, 0.0f, 1.0f, 0.5f};
    device.Transcript().Clear();
    m_spRenderer->BeginScene();
    m_system->Draw(m_spCamera, clip, nullptr);
    m_spRenderer->EndScene();
    EXPECT_TRUE(testsupport::MatchesGolden("base/graphics", "draw_mirror_pass.txt", device.GetTranscript()));
    const GraphicObject* order[3];
    for (uint16 i = 0; i < 3; ++i)
        order[i] = m_system->GetDrawEntries()[i].m_pGraphicObject;
    EXPECT_EQ(order[0], &Cube(3)) << "far first";
    EXPECT_EQ(order[1], &Cube(1));
    EXPECT_EQ(order[2], &Cube(2)) << "an unknown distance last";

    // Fur: the opaque pass draws the reduced shader, the late pass the full one.
    dx9->GetRenderState()->SetRenderState(D3DRS_SCISSORTESTENABLE, 0);
    m_system->SetRenderMode(GraphicSystemImpl::kRenderNormal);
    // A counted reference, so the shader stays alive while the test puts it into further catalogue
    // slots.
    NiRefPtr<NiShader> standard = SHADERSYSTEM()->GetShader(kShaderStandard);
    ASSERT_NE(standard, nullptr);
    // Both fur numbers get the same shader object. The device calls cannot tell them apart, which
    // is why the applied number is sampled through the constant trace.
    SHADERSYSTEM()->m_Shaders[105] = standard;
    SHADERSYSTEM()->m_Shaders[106] = standard;
    Cube(1).m_iShader = 105;
    std::vector<int32> applied;
    g_pAppliedShaders = &applied;
    g_pWatched = &Cube(1);
    GraphicSystemImpl::SetConstantTrace(&NoteAppliedShader);
    m_spRenderer->BeginScene();
    m_system->Draw(m_spCamera, nullptr, nullptr);
    m_spRenderer->EndScene();
    GraphicSystemImpl::SetConstantTrace(nullptr);
    g_pAppliedShaders = nullptr;
    const auto reduced = std::find(applied.begin(), applied.end(), 106);
    EXPECT_NE(reduced, applied.end()) << "drawn as 106 in the opaque pass";
    // The search for 105 starts where 106 was found, so it proves the order as well as the
    // presence. If 106 never occurred, the range is empty and this check fails too.
    EXPECT_NE(std::find(reduced, applied.end(), 105), applied.end()) << "then as 105 in the late pass";

    // The line to an object: nothing without a scene object, one line draw with one.
    device.Transcript().Clear();
    m_spRenderer->BeginScene();
    m_system->DrawLineToObject(99, m_spCamera, 10, 10, 255, 0, 0, false);
    m_spRenderer->EndScene();
    // The whole transcript is compared, so even a single state change made for the missing object
    // would fail the test.
    EXPECT_EQ(device.GetTranscript(), (std::vector<std::string>{"TestCooperativeLevel", "BeginScene", "EndScene"}));
    device.Transcript().Clear();
    m_spRenderer->BeginScene();
    m_system->DrawLineToObject(1, m_spCamera, 10, 10, 255, 0, 0, false);
    m_spRenderer->EndScene();
    const std::vector<std::string>& lines = device.GetTranscript();
    // Two vertices and one primitive: a single line segment.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "DrawIndexedPrimitive LINELIST 0 0 2 0 1"), 1);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "SetRenderState ZENABLE 0"), lines.end()) << "no depth test";
}

// Draw calls of a transcript before the alpha stage's first marker and after its last.
struct PassDraws
{
    long opaque = 0;
    long late = 0;
};

// Draws between the two markers count as neither. The lines draw, starting, draw, end, draw, draw
// give opaque 1 and late 2. Without any marker every draw is counted as opaque.
PassDraws CountPassDraws(const std::vector<std::string>& lines)
{
    PassDraws out;
    bool late = false;
    bool opaque = true;
    for (const std::string& line : lines)
    {
        if (line.find("starting alpha blended objects") != std::string::npos)
            opaque = false;
        if (line.find("end alpha blended objects") != std::string::npos)
            late = true;
        if (line.rfind("DrawIndexedPrimitive", 0) != 0)
            continue;
        if (opaque)
            ++out.opaque;
        else if (late)
            ++out.late;
    }
    return out;
}

// The draw list of these objects, first to last.
void ListCubes(GraphicSystemImpl& system, std::initializer_list<GraphicObject*> listed)
{
    // Empties the list before filling it, so an earlier pass leaves nothing behind. The entries
    // hold plain pointers, so the objects have to stay alive until the pass is drawn.
    system.ResetDrawList();
    for (GraphicObject* object : listed)
        system.AppendDrawEntry()->m_pGraphicObject = object;
}

TEST_F(SceneObjectPicture, ShadowPassKeepsAShaderWithoutVariantAndDropsGatheredAlpha)
{
    RecordingDevice& device = Make(d3d9::ShaderModel3Profile());
    ASSERT_NE(m_spRenderer, nullptr);
    ASSERT_NO_FATAL_FAILURE(SetUpShaders(true));
    ASSERT_NO_FATAL_FAILURE(SetUpCast());
    ASSERT_NO_FATAL_FAILURE(AddCubes({1, 2, 3}));
    PlaceCubes({{0.0f, 0.0f, 0.0f}, {0.0f, 2.5f, 0.0f}, {4.0f, 0.0f, -1.5f}});
    ASSERT_TRUE(StartSystem());
    m_system->SetTerrainObject(3);
    ListCubes(*m_system, {&Cube(1), &Cube(2)});

    // Cube 1 asks for a shader without a shadow-map variant while it carries "Standard".
    int32 withoutVariant = 1;
    // Takes the lowest shader number without a shadow-map variant and does not write one down, so
    // the test holds when variants are added. The assertion after the loop catches the case where
    // none is left below 120.
    while (withoutVariant < 120 && GetShadowMapShader(static_cast<EShader>(withoutVariant)) != kShaderNone)
        ++withoutVariant;
    ASSERT_LT(withoutVariant, 120);
    ASSERT_EQ(Cube(1).m_iAppliedShader, kShaderStandard);
    Cube(1).m_iShader = withoutVariant;
    // Cube 2 turns blended after its load: the engine hands it to the alpha sorter.
    auto* alpha = static_cast<NiAlphaProperty*>(Cube(2).m_kGeometry[0]->GetProperty(NiProperty::ALPHA));
    ASSERT_NE(alpha, nullptr);
    // The blending is set on the geometry's property alone, after the scene object has looked at
    // its parts. The pass therefore still treats cube 2 as opaque, while its geometry is held back
    // for sorting and not drawn at once.
    alpha->SetAlphaBlending(true);
    alpha->SetNoSorter(false);

    m_system->m_uRenderMode = GraphicSystemImpl::kRenderShadowMap;
    device.Transcript().Clear();
    m_spRenderer->BeginScene();
    m_system->Draw(m_spCamera, nullptr, nullptr);
    m_spRenderer->EndScene();
    EXPECT_TRUE(testsupport::MatchesGolden("base/graphics", "draw_shadow_pass.txt", device.GetTranscript()));
    EXPECT_EQ(Cube(1).m_iAppliedShader, kShaderStandard) << "variant 0 keeps the shader carried";
    EXPECT_EQ(Cube(1).m_kGeometry[0]->GetShader(), SHADERSYSTEM()->GetShader(kShaderStandard));
    EXPECT_EQ(Cube(2).m_iAppliedShader, GetShadowMapShader(kShaderStandard));
    // Three objects enter the pass and two are drawn: cube 1 and cube 3 at once, while cube 2 goes
    // to the sorter, which this pass never draws from.
    const PassDraws draws = CountPassDraws(device.GetTranscript());
    EXPECT_EQ(draws.opaque, 2) << "cube 1 and the terrain object; cube 2 gathered";
    EXPECT_EQ(draws.late, 0) << "the gathered cube is dropped";
}

TEST_F(SceneObjectPicture, BlendedPartsOfAnOpaqueObjectAreDrawnInTheLatePass)
{
    // A solid box and a blended one in one model.
    NiRefPtr<NiNode> model = new NiNode;
    model->SetName("twopart");
    model->AttachChild(scenegen::MakeBox("solid", 1.0f, 1.0f, 1.0f, false), true);
    NiTriShape* glass = scenegen::MakeBox("glass", 0.5f, 0.5f, 2.0f, false);
    auto* blend = new NiAlphaProperty;
    blend->SetAlphaBlending(true);
    glass->AddProperty(blend);
    model->AttachChild(glass, true);
    RecordingDevice& device = Make(d3d9::ShaderModel3Profile());
    ASSERT_NE(m_spRenderer, nullptr);
    ASSERT_NO_FATAL_FAILURE(SetUpShaders(true));
    ASSERT_NO_FATAL_FAILURE(SetUpCast(model));
    ASSERT_NO_FATAL_FAILURE(AddCubes({1}));
    Cube().Update(0.0f, nullptr);
    Look(Cube().m_spRoot);
    ASSERT_TRUE(Cube().m_bAnyBlended);
    // The solid box is on the list along with the glass one, because each half of the pass hides
    // the parts that belong to the other half.
    ASSERT_EQ(Cube().m_kBlendedGeometry.size(), 2u);
    ASSERT_TRUE(StartSystem());
    ListCubes(*m_system, {&Cube()});

    device.Transcript().Clear();
    m_spRenderer->BeginScene();
    m_system->Draw(m_spCamera, nullptr, nullptr);
    m_spRenderer->EndScene();
    EXPECT_TRUE(testsupport::MatchesGolden("base/graphics", "draw_blended_parts.txt", device.GetTranscript()));
    const PassDraws draws = CountPassDraws(device.GetTranscript());
    EXPECT_EQ(draws.opaque, 1) << "the solid part";
    EXPECT_EQ(draws.late, 1) << "the blended part";
    // The hiding is done through the cull flag of the geometry, and a flag left set would make the
    // part vanish from the following frames.
    for (const GraphicObject::BlendedGeometry& entry : Cube().m_kBlendedGeometry)
        EXPECT_FALSE(entry.m_pGeometry->GetAppCulled()) << "both parts shown after the pass";
}

TEST_F(SceneObjectPicture, FurLatePassHidesOtherAttachmentsAndShowsThemAgain)
{
    RecordingDevice& device = Make(d3d9::ShaderModel3Profile());
    ASSERT_NE(m_spRenderer, nullptr);
    ASSERT_NO_FATAL_FAILURE(SetUpShaders(true));
    ASSERT_NO_FATAL_FAILURE(SetUpCast());
    ASSERT_NO_FATAL_FAILURE(AddCubes({1}));
    // A fur part and a plain part attached to the cube.
    const struct
    {
        uint32 key;
        const char* name;
        int32 shader;
    } parts[] = {{1, "furpart", 105}, {2, "plainpart", kShaderStandard}};
    auto* root = NiDynamicCast<NiNode>(Cube().m_spRoot.Get());
    ASSERT_NE(root, nullptr);
    for (const auto& part : parts)
    {
        NiRefPtr<NiNode> node = new NiNode;
        node->SetName(part.name);
        node->AttachChild(scenegen::MakeBox(part.name, 0.3f, 0.3f, 0.3f, false), true);
        root->AttachChild(node, true);
        // Looking the key up creates the record. With -1 as its applied shader, the part counts as
        // having none until the pass gives it one.
        AttachmentRecord& record = Cube().m_kAttachments[part.key];
        record.m_spAttachedNode = node;
        record.m_iShader = part.shader;
        record.m_iAppliedShader = -1;
    }
    // The parts were attached after the cube had been loaded, so the inherited properties and the
    // world transforms have to be worked out again before they can be drawn.
    root->RefreshProperties();
    root->Update(0.0f, true);
    Cube().m_iShader = 105;
    Look(Cube().m_spRoot);
    ASSERT_TRUE(StartSystem());
    ListCubes(*m_system, {&Cube()});
    NiRefPtr<NiShader> standard = SHADERSYSTEM()->GetShader(kShaderStandard);
    ASSERT_NE(standard, nullptr);
    SHADERSYSTEM()->m_Shaders[105] = standard;
    SHADERSYSTEM()->m_Shaders[106] = standard;

    device.Transcript().Clear();
    m_spRenderer->BeginScene();
    m_system->Draw(m_spCamera, nullptr, nullptr);
    m_spRenderer->EndScene();
    EXPECT_TRUE(testsupport::MatchesGolden("base/graphics", "draw_fur_attachments.txt", device.GetTranscript()));
    const PassDraws draws = CountPassDraws(device.GetTranscript());
    EXPECT_EQ(draws.opaque, 3) << "the cube and both parts as 106";
    // One draw fewer than in the opaque pass: the plain part is hidden while the fur is drawn,
    // because it was complete after the first pass.
    EXPECT_EQ(draws.late, 2) << "the cube and the fur part as 105";
    EXPECT_EQ(Cube().m_kAttachments[1].m_iAppliedShader, 105);
    EXPECT_EQ(Cube().m_kAttachments[2].m_iAppliedShader, kShaderStandard) << "no fur partner";
    for (const auto& [key, record] : Cube().m_kAttachments)
        EXPECT_FALSE(record.m_spAttachedNode->GetAppCulled()) << "shown again: " << key;
}

TEST_F(SceneObjectPicture, DebugViewDrawsOverlaysAndNoPlants)
{
    RecordingDevice& device = Make(d3d9::ShaderModel3Profile());
    ASSERT_NE(m_spRenderer, nullptr);
    ASSERT_NO_FATAL_FAILURE(SetUpShaders(true));
    ASSERT_NO_FATAL_FAILURE(SetUpCast());
    ASSERT_NO_FATAL_FAILURE(AddCubes({1}));
    Cube().Update(0.0f, nullptr);
    Look(Cube().m_spRoot);
    // The box and the sphere are separate overlay geometry. They are switched on and updated
    // before the pass, and the debug view then draws them along with the cube.
    Cube().SetDimension(NiPoint3(1.0f, 0.6f, 0.75f));
    Cube().SetBoundingVolumes(true);
    Cube().UpdateOverlays(0.1f);
    ASSERT_TRUE(StartSystem());
    ListCubes(*m_system, {&Cube()});
    m_system->m_bDebugView = true;

    device.Transcript().Clear();
    m_spRenderer->BeginScene();
    m_system->Draw(m_spCamera, nullptr, nullptr);
    m_spRenderer->EndScene();
    EXPECT_TRUE(testsupport::MatchesGolden("base/graphics", "draw_debug_view.txt", device.GetTranscript()));
    const PassDraws draws = CountPassDraws(device.GetTranscript());
    EXPECT_EQ(draws.opaque, 3) << "the cube, then its box and sphere before the alpha stage";
    EXPECT_EQ(draws.late, 0);
}

// The steps of each kind of pass that reach the focus marks, sprites, water and weather:
// the pass's notes, markers and draws in order.
TEST_F(SceneObjectPicture, EachPassReachesItsMarksSpritesWaterAndWeather)
{
    RecordingDevice& device = Make(d3d9::ShaderModel3Profile());
    ASSERT_NE(m_spRenderer, nullptr);
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_TRUE(StartSystem());
    ListCubes(*m_system, {&Cube()});
    // The arrow and one marker object are cubes of their own, outside the scene.
    CFocusSystemImpl* focus = FOCUSSYSTEM();
    // Made unpooled, so these pointers own the objects, and they have to be loaded and updated by
    // hand because no frame of the system does it.
    NiRefPtr<GraphicObject> arrow = m_system->CreateGraphicObject(true, false, u"cube", u"objects");
    NiRefPtr<GraphicObject> marker = m_system->CreateGraphicObject(true, false, u"cube", u"objects");
    ASSERT_TRUE(arrow && marker);
    for (GraphicObject* object : {arrow.Get(), marker.Get()})
    {
        ASSERT_TRUE(object->Load(u""));
        object->Update(0.0f, nullptr);
    }
    focus->m_spArrow = arrow;
    focus->m_bShowArrow = true;
    focus->m_kMarkers.push_back({nullptr, marker});
    // Non-zero ids and the highlight type give the focus steps something to mark; with the arrow
    // and the marker object in place each of those steps can leave a draw or a note.
    focus->m_uiFocusId = 1;
    focus->m_uiHighlightId = 2;
    m_system->m_uHighlightType = 2;
    m_system->m_pWaterSurface = std::make_unique<WaterSurface>();
    ASSERT_NE(m_system->m_pSpriteBatch, nullptr);
    ASSERT_NE(m_system->m_pIndicationSystem, nullptr);
    const WaterDrawInfo water;
    const float clip[4] = {0.0f, 0.0f, 1.0f, 0.5f};

    // One row for each kind of pass, with the clip plane given only to the mirror and the water
    // only to the normal passes. The second row differs from the first only in its depth under
    // water.
    const struct
    {
        const char* pass;
        uint32 mode;
        float underwaterDepth;
        bool withClip, withWater;
    } passes[] = {
        {"normal", GraphicSystemImpl::kRenderNormal, 0.0f, false, true},
        {"normal under water", GraphicSystemImpl::kRenderNormal, 60.0f, false, true},
        {"mirror", GraphicSystemImpl::kRenderMirror, 0.0f, true, false},
        {"shadow map", GraphicSystemImpl::kRenderShadowMap, 0.0f, false, false},
        {"depth map", GraphicSystemImpl::kRenderDepthMap, 0.0f, false, false},
    };
    std::vector<std::string> steps;
    for (const auto& p : passes)
    {
        m_system->m_uRenderMode = p.mode;
        m_system->m_fUnderwaterDepth = p.underwaterDepth;
        device.Transcript().Clear();
        m_spRenderer->BeginScene();
        m_system->Draw(m_spCamera, p.withClip ? clip : nullptr, p.withWater ? &water : nullptr);
        m_spRenderer->EndScene();
        steps.push_back(std::string("# pass ") + p.pass);
        // Keeps the step notes, the markers and the draws and leaves out state changes, so the
        // golden file shows the order of the steps and does not move with every render state.
        for (const std::string& line : device.GetTranscript())
            if (line.rfind("# draw ", 0) == 0 || line.rfind("SetMarker", 0) == 0 ||
                line.rfind("DrawIndexedPrimitive", 0) == 0)
                steps.push_back(line);
    }
    // The focus system and the underwater state reach beyond this test, so both are put back
    // before the transcript is compared.
    m_system->m_fUnderwaterDepth = 0.0f;
    m_system->ApplyUnderwater(0.0f);
    focus->Shutdown();
    focus->m_uiFocusId = focus->m_uiHighlightId = 0;
    EXPECT_TRUE(testsupport::MatchesGolden("base/graphics", "draw_pass_steps.txt", steps));
}

// Pictures of the cube on the OpenGL device, looked at face on along +x.
class SceneObjectGlPicture : public SceneObjectPicture
{
protected:
    void SetUp() override
    {
        SceneObjectPicture::SetUp();
        UseOpenGL();
        // GTEST_SKIP inside UseOpenGL returns only from that helper, so the skip has to be asked
        // for here before anything uses the renderer.
        if (IsSkipped())
            return;
        ASSERT_NO_FATAL_FAILURE(Start());
    }

    // The OpenGL device as the renderer; without a context the test is skipped.
    void UseOpenGL()
    {
        std::string why;
        if (!rendertest::UseOpenGLDevice(why))
            GTEST_SKIP() << "no OpenGL 2.1 context: " << why;
        m_bOpenGL = true;
        rendertest::Arguments arguments;
        arguments.width = kWidth;
        arguments.height = kHeight;
        m_spRenderer = rendertest::Create(arguments);
    }

    struct Rgb
    {
        int c[3];
    };

    // Reads one pixel, counted from the top left, as channel values from 0 to 255. It returns -1
    // in all channels if the capture fails, a pixel is not 4 bytes, or the place lies outside the
    // picture. Each call captures the whole frame buffer again.
    Rgb Pixel(std::uint32_t x, std::uint32_t y)
    {
        NiRefPtr<NiPixelData> pixels = m_spRenderer->CaptureFrameBufferPixels(nullptr);
        Rgb out{{-1, -1, -1}};
        if (!pixels || pixels->GetLayout().GetBytesPerPixel() != 4 || x >= pixels->GetWidth() ||
            y >= pixels->GetHeight())
            return out;
        std::uint32_t value = 0;
        std::memcpy(&value, pixels->GetPixels(0) + (std::size_t(y) * pixels->GetWidth() + x) * 4, 4);
        for (unsigned channel = 0; channel < 3; ++channel)
        {
            std::uint32_t mask = pixels->GetLayout().GetMask(channel);
            std::uint32_t shifted = value & mask;
            // Moves the channel down until its mask starts at bit 0, whatever order the layout
            // uses. With the mask 0x00FF0000 the value 0x00A07850 becomes 0x00A00000 and then
            // 0xA0, which is 160. A mask of 0 ends the loop at once and gives 0.
            while (mask && !(mask & 1))
                mask >>= 1, shifted >>= 1;
            out.c[channel] = static_cast<int>(shifted);
        }
        return out;
    }

    // Compares channel by channel. Adding 0.5 before the cut rounds the expected value to the
    // nearest whole number, so 199.6 counts as 200, and a difference equal to the tolerance still
    // passes.
    static testing::AssertionResult Near(const Rgb& got, const float expected[3], int tolerance)
    {
        for (int c = 0; c < 3; ++c)
            if (std::abs(got.c[c] - static_cast<int>(expected[c] + 0.5f)) > tolerance)
                return testing::AssertionFailure() << "pixel (" << got.c[0] << ", " << got.c[1] << ", " << got.c[2]
                                                   << "), expected (" << expected[0] << ", " << expected[1] << ", "
                                                   << expected[2] << ") +- " << tolerance;
        return testing::AssertionSuccess();
    }

    // texel x (ambient + diffuse x lambert) x ColorBase (white); the light may pass 1.
    static void Lit(float lambert, float out[3])
    {
        // Full light gives red 160 * (0.25 + 1.0) = 200, green 120 * (0.25 + 0.95) = 144 and blue
        // 80 * (0.3 + 0.9) = 96. With a lambert of 0 only the ambient part is left: 40, 30, 24.
        for (int c = 0; c < 3; ++c)
            out[c] = std::min(255.0f, kTexel[c] * (kAmbient[c] + kDiffuse[c] * lambert));
    }

    static constexpr std::uint32_t kWidth = 64;
    static constexpr std::uint32_t kHeight = 48;
};

TEST_F(SceneObjectGlPicture, LitAndTurnedAwayFacesFollowTheLightingFormula)
{
    const struct
    {
        const char* what;
        float direction[3];
        float lambert;
    } cases[] = {
        {"light along the view", {1.0f, 0.0f, 0.0f}, 1.0f},
        {"light at 60 degrees", {0.5f, 0.0f, -0.8660254f}, 0.5f},
        {"face turned away", {-1.0f, 0.0f, 0.0f}, 0.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        SetLightDir(c.direction[0], c.direction[1], c.direction[2]);
        DrawFrame();
        float expected[3];
        Lit(c.lambert, expected);
        // The centre of the picture lies on the cube and the corner pixel outside it. The lit
        // colour goes through the shader and gets a tolerance of 8; the cleared one has to match
        // within 2.
        EXPECT_TRUE(Near(Pixel(kWidth / 2, kHeight / 2), expected, 8));
        const float background[3] = {kBackground[0], kBackground[1], kBackground[2]};
        EXPECT_TRUE(Near(Pixel(1, 1), background, 2));
    }
}

TEST_F(SceneObjectGlPicture, HalfOpacityShowsTheBackgroundThroughTheCube)
{
    SetLightDir(1.0f, 0.0f, 0.0f);
    Cube().SetOpacity(0.5f);
    // The update comes between setting the opacity and drawing, so the frame is drawn with the new
    // value.
    Cube().Update(0.1f, m_spCamera);
    DrawFrame();
    float opaque[3];
    Lit(1.0f, opaque);
    const Rgb got = Pixel(kWidth / 2, kHeight / 2);
    for (int c = 0; c < 3; ++c)
    {
        // For red this is 0.5 * 200 + 0 = 100, and for blue 0.5 * 96 + 0.5 * 255 = 175.5.
        const float mix = 0.5f * opaque[c] + 0.5f * kBackground[c];
        EXPECT_NEAR(got.c[c], mix, 8) << "channel " << c;
    }
}

TEST_F(SceneObjectGlPicture, BoundingVolumesDrawTheBoxInYellow)
{
    // A box around the cube, standing on the object's position; its sides are kept off the
    // lines of the sphere drawn with it.
    SetLightDir(1.0f, 0.0f, 0.0f);
    Cube().SetDimension(NiPoint3(1.0f, 0.6f, 0.75f));
    Cube().SetBoundingVolumes(true);
    Cube().Update(0.1f, m_spCamera);
    Cube().UpdateOverlays(0.1f);
    DrawFrame(true);
    // The row through the middle of the box's near side.
    float x = 0.0f, y = 0.0f;
    // The dimension holds half sizes and the box stands on the object's position. Its near side is
    // therefore at x = -1, and its height runs from 0 to 1.5 with the middle at 0.75.
    ASSERT_TRUE(m_spCamera->WorldPtToScreenPt(NiPoint3(-1.0f, 0.0f, 0.75f), x, y));
    // The screen point's y runs from 0 at the bottom to 1 at the top, while rows are counted from
    // the top. A y of 0.25 would give row 36 of 48.
    const auto row = static_cast<std::uint32_t>((1.0f - y) * kHeight);
    ASSERT_LT(row, kHeight);
    const float yellow[3] = {255, 255, 0};
    int yellowPixels = 0;
    for (std::uint32_t column = 0; column < kWidth; ++column)
        yellowPixels += Near(Pixel(column, row), yellow, 8) ? 1 : 0;
    // The row crosses the left and the right edge of the near side, and each has to colour at
    // least one pixel.
    EXPECT_GE(yellowPixels, 2) << "the box's two near edges on row " << row;
}

TEST_F(SceneObjectGlPicture, TheCubeDrawnInItsPickColourIsReadBackExactly)
{
    // Pick windows at the cube's centre and beside it.
    NiRefPtr<ColorPicker> picker = new ColorPicker(m_spRenderer);
    ASSERT_NE(picker->GetRenderTarget(), nullptr);
    PickingTarget target(picker);
    // The picture's centre lies on the cube. The other two points lie beside it, where the pick
    // has to come back with no node although the cube was drawn.
    const struct
    {
        int32 x, y;
        bool hit;
    } cases[] = {{kWidth / 2, kHeight / 2, true}, {1, 1, false}, {kWidth - 2, kHeight / 2, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        target.BeginPick(m_spCamera, c.x, c.y);
        // Keys taken before the cube's name nothing drawn: only an exact read-back finds it.
        for (int i = 0; i < 40; ++i)
            target.NextColor(nullptr);
        const NiColorA colour = target.NextColor(Cube().m_spRoot);
        const float value[4] = {colour.r, colour.g, colour.b, colour.a};
        ASSERT_TRUE(NiD3DShaderFactory::SetGlobalShaderConstant("PickColor", sizeof value, value));
        Cube().DrawForPicking(m_spCamera, nullptr, colour);
        // The result is found from the colour read back, so a channel that is off by one would
        // name another key, or none, and not the cube.
        EXPECT_EQ(target.EndPick(), c.hit ? Cube().m_spRoot.Get() : nullptr);
    }
    EXPECT_EQ(Cube().m_iAppliedShader, kShaderUnskinnedPicking);
}
// The sample walker as the debug location shows it (ten times its unit height), seen through
// the graphics system's own frame on the OpenGL device.
class WalkerGlPicture : public SceneObjectGlPicture
{
protected:
    void SetUp() override
    {
        // Calls the grandparent's SetUp and not the parent's, because that one would run Start and
        // put a cube into the scene.
        SceneObjectPicture::SetUp();
        UseOpenGL();
        if (IsSkipped())
            return;
        ASSERT_NE(m_spRenderer, nullptr) << NiDX9Renderer::GetLastErrorString();
        ASSERT_NO_FATAL_FAILURE(SetUpShaders(true));
        // Written before SetUpCast, which initialises the registry from the cast folder.
        m_tree.WriteWalker("A/actors");
        ASSERT_NO_FATAL_FAILURE(SetUpCast());
    }

    // The walker at the origin: its bone levels change at 10 and its last one ends at 40, as
    // its hide distance does.
    GraphicObjectKFM* AddWalker()
    {
        m_system = std::make_unique<GraphicSystemImpl>();
        GameObjectPtr object(GameObject::New(u"walker", u"actors", false));
        object->SetId(1);
        object->AddVariable<bool>("graphic", true);
        object->AddVariable<bool>("actor", true);
        object->AddVariable<NiPoint3>("translation", NiPoint3(0.0f, 0.0f, 0.0f));
        object->AddVariable<NiPoint3>("dimension", NiPoint3(1.0f, 1.0f, 5.0f));
        object->AddVariable<float>("scale", 10.0f);
        object->AddVariable<float>("timescale", 1.0f);
        object->m_fNearDistance = 10.0f;
        object->m_fFarDistance = 20.0f;
        object->m_fHideDistance = 40.0f;
        // Comes after the position and the dimension, from which the bound is taken, and before
        // the object is handed to the system.
        object->UpdateBound();
        GameObjectManager::GetInstance()->AddObject(object);
        m_system->AddObject(object);
        m_system->PrepareFrame();
        // Null if the object did not join the scene or was built as another class, so the caller
        // has to check it.
        return dynamic_cast<GraphicObjectKFM*>(m_system->GetGraphicObject(1));
    }

    // Looking along +x at the walker's upper leg from distance, through a narrow lens; the
    // camera's level-of-detail factor doubles the distances its levels are chosen by.
    void BackOff(float distance)
    {
        m_spCamera = new NiCamera;
        // The view is 0.1 wide to each side and 0.075 high at distance 1, the 4 to 3 shape of the
        // 64 by 48 picture. At 30 away it reaches 3 to each side, at 12 only 1.2.
        m_spCamera->SetViewFrustum(NiViewFrustum(-0.1f, 0.1f, 0.075f, -0.075f, 1.0f, 1000.0f, false));
        m_spCamera->SetTranslate(NiPoint3(-distance, 0.0f, 7.5f));
        // The camera's world position has to be current before it is turned towards the point, and
        // the second update carries the new direction into its world transform.
        m_spCamera->Update(0.0f);
        m_spCamera->LookAtWorldPoint(NiPoint3(0.0f, 0.0f, 7.5f), NiPoint3(0.0f, 0.0f, 1.0f));
        m_spCamera->Update(0.0f);
        m_spCamera->SetRenderer(m_spRenderer);
        m_spCamera->SetLODAdjust(2.0f);
    }

    // One frame of the scene, prepared and drawn by the system over the background.
    void Frame()
    {
        // The draw list is made by the system itself here, so hiding by distance and the choice of
        // bone level take part in the test.
        m_system->PrepareFrame();
        m_system->UpdateFrame(m_spCamera, 0.0f, nullptr);
        m_spRenderer->SetClearColor(NiColor(kBackground[0] / 255.0f, kBackground[1] / 255.0f, kBackground[2] / 255.0f));
        m_spRenderer->ClearTarget(nullptr, NiRenderer::CLEAR_BACKBUFFER | NiRenderer::CLEAR_ZBUFFER);
        m_spRenderer->BeginScene();
        m_system->Draw(m_spCamera, nullptr, nullptr);
        m_spRenderer->EndScene();
    }

    // The pixel that shows a world point.
    Rgb PixelAt(const NiPoint3& point)
    {
        float x = 0.0f, y = 0.0f;
        if (!m_spCamera->WorldPtToScreenPt(point, x, y))
            return Rgb{{-1, -1, -1}};
        // Turns the screen position, 0 to 1 from the bottom left, into a column and a row counted
        // from the top. A point on the very edge falls outside the picture and reads as -1 in each
        // channel.
        return Pixel(static_cast<std::uint32_t>(x * kWidth), static_cast<std::uint32_t>((1.0f - y) * kHeight));
    }
};

TEST_F(WalkerGlPicture, TheWalkerStaysInSightAsTheCameraBacksOffPastItsLastBoneLevel)
{
    GraphicObjectKFM* walker = AddWalker();
    ASSERT_NE(walker, nullptr);
    ASSERT_TRUE(StartSystem());
    const float background[3] = {kBackground[0], kBackground[1], kBackground[2]};
    // Levels by twice the distance: 0 up to 10, 1 up to 40, none beyond; the frame draws the
    // walker up to its hide distance, 40.
    const struct
    {
        float distance;
        int32 level;
        // At 4 the level is chosen by 8, so it is 0; at 12 it is chosen by 24, so it is 1. The
        // last two count as 60 and 72, beyond the end of the last level, and have to keep level 1.
        // Their real distances are below 40, so the walker is still to be drawn.
        bool besideInView;
    } cases[] = {{4.0f, 0, false}, {12.0f, 1, false}, {30.0f, 1, true}, {36.0f, 1, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "camera " << c.distance << " away");
        BackOff(c.distance);
        Frame();
        EXPECT_EQ(walker->GetBoneLodLevel(), c.level);
        // The tolerance is wide because the pixel has to differ clearly from the background, not
        // just by rounding.
        EXPECT_FALSE(Near(PixelAt(NiPoint3(0.0f, 0.0f, 7.5f)), background, 24)) << "the walker's leg";
        // Half its width clear of its side the background shows.
        if (c.besideInView)
        {
            // The point 2 to the side is in view only once the camera is more than 20 away. It
            // shows that the leg pixel comes from the walker and not from something that fills the
            // whole picture.
            EXPECT_TRUE(Near(PixelAt(NiPoint3(0.0f, 2.0f, 7.5f)), background, 2)) << "beside it";
        }
    }
}
} // namespace
