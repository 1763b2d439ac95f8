// The selection outline (settings, mask sizes, filter passes, the frame's passes), the object
// preview's camera and render, and the scene picker on a scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/graphics/BlurPass.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "base/graphics/CShaderSystem.h"
#include "base/graphics/CameraSystemImpl.h"
#include "base/graphics/DifferencePass.h"
#include "base/graphics/GraphicData.h"
#include "base/graphics/GraphicObject.h"
#include "base/graphics/GraphicSettings.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/graphics/GraphicsHost.h"
#include "base/graphics/HighlightVisualisation.h"
#include "base/graphics/ObjectPreview.h"
#include "base/graphics/ScenePicker.h"
#include "base/terrain/TerrainImpl.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/StringConversion.h"
#include "engine/dx9renderer/NiDX9FrameBufferTarget.h"
#include "engine/dx9renderer/NiDX9TextureRenderTarget.h"
#include "engine/dx9renderer/RendererTestSupport.h"
#include "engine/main/NiCamera.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiRenderedTexture.h"
#include "engine/main/NiTriShape.h"
#include "engine/shaders/NiD3DShaderFramework.h"
#include "support/GoldenFile.h"
#include "tests/base/gameobject/DataTreeTestSupport.h"
#include "tests/base/graphics/GraphicDataTestSupport.h"
#include "tests/base/graphics/SampleShaderSupport.h"
#include "tools/scenegen/SceneBuilders.h"

namespace
{
// One type line for each key the focus data may hold. Start writes this text to datatypes.ini, so
// a test that adds a new key to its focus data needs a line for it here as well.
constexpr const char* kOutlineTypes = "objectsperlength = float\nspeedfactor = float\nheightoffset = float\n"
                                      "selectioncolor = vec3float\nhighlightcolor = vec3float\n"
                                      "fullsizebuffer = bool\nbluroutline = bool\noutlinesize = float\n"
                                      "outlinekernel = ushort\n";
// Three plain keys that the non-empty focus texts begin with. The text ends in a newline because
// tests append their own lines directly to it.
constexpr const char* kFocusBase = "objectsperlength = 0.001\nspeedfactor = 1000\nheightoffset = 100\n";

// "SelectionColor" and "ColorSolid" in the order they are set.
std::vector<std::string>& OutlineConstants()
{
    // The list is a function-local static because the trace hook is a plain function with no way
    // to reach the fixture. It therefore outlives a single test, and SetUp and OutlineFrame empty
    // it before anything is recorded.
    static std::vector<std::string> constants;
    return constants;
}

// Turns the outline's constants into short text lines that tests can compare as a list.
// SelectionColor gives the bare numbers, as in "1 0 0", while the two HighLightColor constants
// keep their name in front. Other constants are passed over.
void TraceOutlineConstant(const char* name, uint32 size, const void* data)
{
    const std::string key(name);
    // Twelve bytes are three floats, so a colour of another size is not recorded.
    if (key == "SelectionColor" && size == 12)
    {
        const float* c = static_cast<const float*>(data);
        char text[64];
        // No decimals are printed, so colours in these tests need whole components: 1, 1, 0 reads
        // "1 1 0", but 0.4 would read "0".
        std::snprintf(text, sizeof text, "%.0f %.0f %.0f", c[0], c[1], c[2]);
        OutlineConstants().push_back(text);
    }
    else if (key == "ColorSolid")
        OutlineConstants().push_back("solid " + std::to_string(*static_cast<const uint8*>(data)));
    else if ((key == "HighLightColor0" || key == "HighLightColor1") && size == 12)
    {
        const float* c = static_cast<const float*>(data);
        char text[64];
        std::snprintf(text, sizeof text, "%s %.0f %.0f %.0f", name, c[0], c[1], c[2]);
        OutlineConstants().push_back(text);
    }
}

int CountStarting(const std::vector<std::string>& lines, const std::string& start)
{
    // rfind with position 0 can match at the very start of the line and nowhere else, which makes
    // this a prefix test. Counting "BeginScene" thus ignores lines that mention it further on.
    return int(std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& line) { return line.rfind(start, 0) == 0; }));
}

// The recording renderer, the sample shaders, a data tree with the focus data, and a cast
// with a textured cube; everything process-wide is taken down after each test.
class OutlineTest : public objecttest::DataTreeTest
{
protected:
    void SetUp() override
    {
        // No renderer or data is made here, because each test passes its own focus text and size
        // to Start. A test that needs neither, such as the scene picker's, simply leaves Start
        // out.
        DataTreeTest::SetUp();
        GetGraphicSettings() = GraphicSettings{};
        GraphicsHost::Install(&m_host);
        // Emptied before the hook goes in, so nothing recorded by an earlier test is compared.
        OutlineConstants().clear();
        GraphicSystemImpl::SetConstantTrace(&TraceOutlineConstant);
        NiD3DShaderFramework::Startup();
        m_manager = GameObjectManager::GetInstance();
        m_manager->RemoveAllObjects(false);
    }
    void TearDown() override
    {
        // Asking for the instance creates it when there is none, so Exists comes first; otherwise
        // the teardown would build a system merely to destroy it.
        if (HighlightVisualisation::Exists())
            HIGHLIGHTVISUALISATION()->Destroy();
        if (CFocusSystemImpl::Exists())
            FOCUSSYSTEM()->Destroy();
        // The scene table holds the objects by plain pointer: it goes first.
        if (GraphicSystemImpl::Exists())
            GRAPHICSYSTEM()->Destroy();
        m_graphics.clear();
        if (CameraSystemImpl::Exists())
            CAMERASYSTEM()->Destroy();
        if (ScenePicker::Exists())
            GetScenePicker()->Destroy();
        m_manager->RemoveAllObjects(false);
        GRAPHICDATA()->Clear();
        // The sample shaders stop while the renderer is still held, then the renderer goes, and
        // the shader framework shuts down last.
        scenetest::StopSampleShaders();
        m_renderer = nullptr;
        NiD3DShaderFramework::Shutdown();
        GraphicSystemImpl::SetConstantTrace(nullptr);
        // The host is a member of the fixture, so the global pointer to it has to be taken back
        // before the fixture is destroyed.
        GraphicsHost::Install(nullptr);
        GetGraphicSettings() = GraphicSettings{};
        DataTreeTest::TearDown();
    }

    // The focus data as given (none for an empty text) and a renderer of the size.
    void Start(const std::string& focus, uint32 width = 320, uint32 height = 240)
    {
        // Both text files must be in place before StartData. An old focus.ini is deleted first, so
        // that an empty focus text really means that the file is absent and not that an earlier
        // one is read.
        WriteData("datatypes.ini", kOutlineTypes);
        std::filesystem::remove(m_root + "/data/focus.ini");
        if (!focus.empty())
            WriteData("focus.ini", focus);
        StartData();
        // The device profile is chosen before the renderer is created.
        rendertest::UseProfile(d3d9::ShaderModel3Profile());
        rendertest::Arguments arguments;
        arguments.width = width;
        arguments.height = height;
        m_renderer = rendertest::Create(arguments);
        ASSERT_TRUE(m_renderer);
        // A fatal assertion in a helper leaves the helper but not the test. Callers therefore wrap
        // Start in ASSERT_NO_FATAL_FAILURE, or they would go on with a null renderer.
        ASSERT_NO_FATAL_FAILURE(scenetest::StartSampleShaders());
        // Saved below folder A as objects/cube.nif, and A is then made the one cast folder. This
        // is the model that Show asks for by the name "cube" and the path "objects".
        m_cast.Save("A/objects/cube.nif", scenegen::BuildTexturedCube());
        GRAPHICDATA()->m_CastFolders = {m_cast.Folder("A")};
        GRAPHICDATA()->m_TextureQuality.clear();
        ASSERT_TRUE(GRAPHICDATA()->Initialize(false));
    }
    RecordingDevice& Device()
    {
        RecordingDevice& device = rendertest::DeviceOf(*m_renderer);
        // The mode is set on each call, so tests that reach the transcript through this method
        // read and clear it in text mode without any setup of their own.
        device.Transcript().SetMode(D3DTranscript::Mode::Text);
        return device;
    }

    // A game object with the cube as its scene object, at position, half extents dimension.
    GraphicObject* Show(uint32 id, const NiPoint3& position, const NiPoint3& dimension = NiPoint3(10, 10, 10))
    {
        // Builds the pair the outline and the preview work on: a game object with its variables
        // and a graphic registered under it. The id has to be new within the test, since both the
        // manager and the scene table are asked by id.
        GameObjectPtr object(GameObject::New(u"cube", u"objects", false));
        object->SetId(id);
        object->AddVariable<NiPoint3>("translation", position);
        object->AddVariable<NiPoint3>("rotation", NiPoint3());
        object->AddVariable<NiPoint3>("dimension", dimension);
        object->AddVariable<float>("scale", 1.0f);
        object->AddVariable<float>("time", 0.0f);
        m_manager->AddObject(object);
        NiRefPtr<GraphicObject> graphic = GRAPHICSYSTEM()->CreateGraphicObject(true, false, u"cube", u"objects");
        // A failed load is reported but does not stop the helper; a missing graphic does, and
        // callers that go on to use the result check it for null.
        EXPECT_TRUE(graphic && graphic->Load(u""));
        if (!graphic)
            return nullptr;
        // The position is given to the object's variable, the graphic and the root node alike, so
        // the three agree. Update then carries the root's translation into the world transforms of
        // the model.
        graphic->m_kPosition = position;
        graphic->m_kDimension = dimension;
        graphic->m_ulObjectId = id;
        graphic->m_spRoot->SetTranslate(position);
        graphic->m_spRoot->Update(0.0f);
        GRAPHICSYSTEM()->RegisterSceneObject(graphic, object);
        // This reference keeps the graphic alive while the scene table points to it. The order is
        // that of the Show calls, so m_graphics[0] is the first object shown.
        m_graphics.push_back(graphic);
        return graphic;
    }
    // A camera object as master camera at position looking at the origin.
    void MakeMasterCamera(const NiPoint3& position)
    {
        // The camera system finds a camera by the id of its game object, so the object, the camera
        // entry and the master all use 77.
        GameObjectPtr object(GameObject::New(u"camera", u"camera", false));
        object->SetId(77);
        m_manager->AddObject(object);
        NiRefPtr<NiNode> node = new NiNode();
        NiCamera* camera = new NiCamera();
        // The frustum is 1.0 wide and 0.75 high, the 4:3 shape of the default 320 by 240 renderer.
        camera->SetViewFrustum(NiViewFrustum(-0.5f, 0.5f, 0.375f, -0.375f, 1.0f, 8000.0f, false));
        camera->SetTranslate(position);
        camera->SetRenderer(m_renderer);
        // The node takes over the camera here, which is why a plain pointer is enough above.
        node->AttachChild(camera);
        // The look-at works from the camera's world position, so the translation has to be updated
        // into it first. The second Update then brings the new rotation into the world transform.
        node->Update(0.0f);
        camera->LookAtWorldPoint(NiPoint3(0, 0, 0), NiPoint3(0, 0, 1));
        node->Update(0.0f);
        CAMERASYSTEM()->m_kCameras.SetAt(77, node);
        CAMERASYSTEM()->SetMaster(77);
    }
    // Both outline passes of one frame, on a cleared record.
    std::vector<std::string> OutlineFrame(uint32 focused, uint32 hovered)
    {
        // The ids are written straight into the focus system, in place of real picking; 0 stands
        // for nothing focused or hovered.
        FOCUSSYSTEM()->m_uiFocusId = focused;
        FOCUSSYSTEM()->m_uiHighlightId = hovered;
        // Both records are emptied just before the two calls, so what Show and Initialize did is
        // not counted as part of the frame.
        Device().Transcript().Clear();
        OutlineConstants().clear();
        // The masks come first because the composite depends on their outcome: without a drawn
        // silhouette its passes are left out.
        HIGHLIGHTVISUALISATION()->DrawMasks();
        HIGHLIGHTVISUALISATION()->Composite();
        return Device().GetTranscript();
    }

    graphicdatatest::RecordingHost m_host;
    graphicdatatest::CastTree m_cast;
    NiRefPtr<NiDX9Renderer> m_renderer;
    GameObjectManager* m_manager = nullptr;
    std::vector<NiRefPtr<GraphicObject>> m_graphics;
};
} // namespace

TEST_F(OutlineTest, SettingsComeFromTheFocusDataWithKernelAndColoursLimited)
{
    // The kernel is held between 3 and 13, and the edge passes round an even one up to an odd
    // number of taps: 40 becomes 13, while 12 stays 12 but gives 13 taps. With no colours given
    // they are yellow and cyan. A selection colour given alone is used for the highlight too, but
    // a highlight colour given alone leaves the selection yellow.
    const struct
    {
        const char* keys;
        uint16 kernel;
        uint16 edgeTaps;
        NiColor selection;
        NiColor highlight;
    } cases[] = {
        {"", 3, 3, {1, 1, 0}, {0, 1, 1}},
        {"outlinekernel = 0\n", 3, 3, {1, 1, 0}, {0, 1, 1}},
        {"outlinekernel = 1\n", 3, 3, {1, 1, 0}, {0, 1, 1}},
        {"outlinekernel = 40\n", 13, 13, {1, 1, 0}, {0, 1, 1}},
        {"outlinekernel = 12\n", 12, 13, {1, 1, 0}, {0, 1, 1}},
        {"selectioncolor = 1.0, 0.0, 0.0\n", 3, 3, {1, 0, 0}, {1, 0, 0}},
        {"highlightcolor = 0.0, 0.0, 1.0\n", 3, 3, {1, 1, 0}, {0, 0, 1}},
        {"selectioncolor = 1.0, 0.0, 0.0\nhighlightcolor = 0.0, 0.0, 1.0\n", 3, 3, {1, 0, 0}, {0, 0, 1}},
    };
    bool first = true;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.keys);
        // The first case brings up the renderer, shaders and cast. Later ones just rewrite the
        // focus file and load the data again.
        if (first)
            ASSERT_NO_FATAL_FAILURE(Start(std::string(kFocusBase) + c.keys));
        else
        {
            WriteData("focus.ini", std::string(kFocusBase) + c.keys);
            StartData();
        }
        first = false;
        // A new instance for each case, so no kernel or colour of the case before can pass for a
        // default.
        if (HighlightVisualisation::Exists())
            HIGHLIGHTVISUALISATION()->Destroy();
        OutlineConstants().clear();
        HighlightVisualisation* outline = HIGHLIGHTVISUALISATION();
        ASSERT_TRUE(outline->Initialize());
        EXPECT_EQ(outline->m_usOutlineKernel, c.kernel);
        EXPECT_EQ(outline->m_pEdgeX->m_usTaps, c.edgeTaps);
        EXPECT_EQ(outline->m_pEdgeY->m_usTaps, c.edgeTaps);
        // The blur keeps its five taps whatever the outline kernel is.
        EXPECT_EQ(outline->m_pBlurX->m_usTaps, 5);
        EXPECT_EQ(outline->m_pBlurY->m_usTaps, 5);
        EXPECT_EQ(outline->m_kSelectionColor, c.selection);
        EXPECT_EQ(outline->m_kHighlightColor, c.highlight);
        char expected[2][64];
        std::snprintf(expected[0], 64, "HighLightColor0 %.0f %.0f %.0f", c.selection.r, c.selection.g, c.selection.b);
        std::snprintf(expected[1], 64, "HighLightColor1 %.0f %.0f %.0f", c.highlight.r, c.highlight.g, c.highlight.b);
        // Comparing the whole list also checks the order, and that Initialize sets each colour
        // once and none of the mask constants. HighLightColor0 carries the selection and
        // HighLightColor1 the highlight.
        EXPECT_EQ(OutlineConstants(), (std::vector<std::string>{expected[0], expected[1]}));
    }
}

TEST_F(OutlineTest, PassesAreMadeAsTheOutlineNeedsThem)
{
    ASSERT_NO_FATAL_FAILURE(Start(std::string(kFocusBase) + "outlinesize = 0.5\n"));
    HighlightVisualisation* outline = HIGHLIGHTVISUALISATION();
    ASSERT_TRUE(outline->Initialize());
    EXPECT_EQ(outline->m_pEdgeX->m_fSpread, 1.0f) << "the edge step is at least a pixel";
    EXPECT_TRUE(outline->m_pEdgeX->m_bClearBeforeDraw);
    EXPECT_FALSE(outline->m_pEdgeY->m_bClearBeforeDraw) << "the second edge pass adds to the first";
    EXPECT_TRUE(outline->m_pBlurX->m_bClearBeforeDraw);
    EXPECT_TRUE(outline->m_pEdgeX->IsHorizontal());
    EXPECT_FALSE(outline->m_pEdgeY->IsHorizontal());
    // Release drops the passes, textures and screen objects but keeps the instance itself, so its
    // members can still be read below. One survivor among the four is enough to fail the check.
    outline->Release();
    EXPECT_FALSE(outline->m_pEdgeX || outline->m_spMaskTexture || outline->m_spQuad || outline->m_spCamera);
}

TEST_F(OutlineTest, MaskIsHalfOrFullBackBufferInPowersOfTwo)
{
    // The size is halved unless the full buffer is asked for, then each side goes up to the next
    // power of two. 1280 by 720 halves to 640 by 360 and gives 1024 by 512; at full size it gives
    // 2048 by 1024. A side that already fits stays: 1024 halves to 512. One pixel halves to 0, and
    // 0 remains 0.
    const struct
    {
        uint32 width, height;
        bool full;
        uint32 maskWidth, maskHeight;
    } cases[] = {
        {1280, 720, false, 1024, 512}, {1280, 720, true, 2048, 1024}, {1024, 768, false, 512, 512},
        {1, 1, false, 0, 0},           {0, 0, true, 0, 0},            {640, 480, true, 1024, 512},
    };
    for (const auto& c : cases)
    {
        // Starting at 7, a value not among the expected ones, shows up a size that was never
        // written, above all in the cases that expect 0.
        uint32 w = 7, h = 7;
        HighlightVisualisation::GetMaskSize(c.width, c.height, c.full, w, h);
        EXPECT_EQ(w, c.maskWidth) << c.width << " " << c.full;
        EXPECT_EQ(h, c.maskHeight) << c.height << " " << c.full;
    }
    ASSERT_NO_FATAL_FAILURE(Start(std::string(kFocusBase) + "fullsizebuffer = 0\n", 1280, 720));
    ASSERT_TRUE(HIGHLIGHTVISUALISATION()->Initialize());
    // The same rule seen on real textures: half of 1280 by 720, with the width read from the mask
    // and the height from the outline texture.
    EXPECT_EQ(HIGHLIGHTVISUALISATION()->m_spMaskTexture->GetWidth(), 1024u);
    EXPECT_EQ(HIGHLIGHTVISUALISATION()->m_spOutlineTexture->GetHeight(), 512u);
}

TEST_F(OutlineTest, BadFocusDataFailsTheStartWithoutHarm)
{
    // Without the focus data the outline cannot start (and start-up fails with it).
    ASSERT_NO_FATAL_FAILURE(Start(""));
    // The failure must be reported by the return value, with no mask texture left half made.
    EXPECT_FALSE(HIGHLIGHTVISUALISATION()->Initialize());
    EXPECT_FALSE(HIGHLIGHTVISUALISATION()->m_spMaskTexture);
    // Values of the wrong type give the defaults or harmless values: the edge step stays at
    // least a pixel.
    WriteData("focus.ini", std::string(kFocusBase) +
                               "selectioncolor = red\noutlinekernel = many\noutlinesize = wide\nbluroutline = 7\n");
    // The data is loaded again and the instance replaced, so the outline below has seen nothing
    // but the malformed values.
    StartData();
    HIGHLIGHTVISUALISATION()->Destroy();
    HighlightVisualisation* outline = HIGHLIGHTVISUALISATION();
    ASSERT_TRUE(outline->Initialize());
    EXPECT_EQ(outline->m_kSelectionColor, NiColor(1, 1, 0));
    EXPECT_EQ(outline->m_usOutlineKernel, 3);
    // Just the lower bound is checked, because the text "wide" has no number that the test could
    // expect.
    EXPECT_GE(outline->m_pEdgeX->m_fSpread, 1.0f);
    // Without a renderer nothing is made.
    outline->Release();
    // The outline lets go of its resources before the renderer is dropped. TearDown stops the
    // sample shaders once more, so stopping them twice has to be allowed.
    m_renderer = nullptr;
    scenetest::StopSampleShaders();
    EXPECT_FALSE(outline->Initialize());
}

TEST_F(OutlineTest, FrameDrawsTheSilhouettesThenEdgesBlursAndTheComposite)
{
    ASSERT_NO_FATAL_FAILURE(Start(kFocusBase));
    // Object 1 will be focused and object 2 hovered. They stand 40 apart with half extents of 10,
    // so their boxes do not overlap.
    Show(1, NiPoint3(0, 0, 0));
    Show(2, NiPoint3(40, 0, 0));
    MakeMasterCamera(NiPoint3(0, -200, 100));
    ASSERT_TRUE(HIGHLIGHTVISUALISATION()->Initialize());
    const std::vector<std::string> frame = OutlineFrame(1, 2);
    EXPECT_TRUE(HIGHLIGHTVISUALISATION()->m_bDrawn);
    // The mask is drawn in fixed colours, red for the focused object and green for the hovered
    // one, and not in the configured yellow and cyan, which Initialize has already set. The solid
    // flag is on around the silhouettes and off again afterwards.
    EXPECT_EQ(OutlineConstants(), (std::vector<std::string>{"solid 1", "1 0 0", "0 1 0", "solid 0"}));
    // The mask scene, two edge passes, two blur passes and the composite.
    EXPECT_EQ(CountStarting(frame, "BeginScene"), 6);
    // The passes draw into textures of their own, so the default target must be current again for
    // whatever is drawn next.
    EXPECT_EQ(m_renderer->GetCurrentTarget(), static_cast<NiDX9RenderTarget*>(m_renderer->GetDefaultTarget()));
    EXPECT_EQ(m_graphics[0]->m_iAppliedShader, m_graphics[0]->m_iShader) << "the own shader is back";
    // The golden file pins down the order and arguments of the device calls, so a deliberate
    // change to the passes needs a new file.
    EXPECT_TRUE(testsupport::MatchesGolden("base/graphics", "highlight_frame.txt",
                                           rendertest::RenumberedObjects(frame)));
}

TEST_F(OutlineTest, WhoIsOutlinedAndWhenTheCompositeRuns)
{
    // Without the blur, a full outline takes four scenes instead of six: the mask, two edge passes
    // and the composite.
    ASSERT_NO_FATAL_FAILURE(Start(std::string(kFocusBase) + "bluroutline = 0\n"));
    Show(1, NiPoint3(0, 0, 0));
    // An attachment standing for a node of its parent's model.
    const auto part = [this](uint32 id, uint32 parent, const char* node) {
        // A part gets no graphic of its own. It names a parent and a node, and its silhouette has
        // to come from the parent's model.
        GameObjectPtr object(GameObject::New(u"part", u"objects", false));
        object->SetId(id);
        object->AddVariable<String>("sourcenodename", String(node));
        object->AddVariable<uint32>("parentid", parent);
        m_manager->AddObject(object);
    };
    part(5, 0, "Box");
    part(6, 1, "nothing here");
    MakeMasterCamera(NiPoint3(0, -200, 100));
    ASSERT_TRUE(HIGHLIGHTVISUALISATION()->Initialize());
    // When focus and hover are the same object it is drawn once, as hovered. In the other cases
    // with an id set, both colours are set even if one side is 0 or cannot be found, so the
    // constants alone do not tell whether something was drawn; m_bDrawn and the scene count do.
    // Object 9 opens the mask scene but draws nothing, hence one scene. A node name missing from
    // the model does not stop the silhouette.
    const struct
    {
        const char* what;
        uint32 focused, hovered;
        bool drawn;
        std::vector<std::string> constants;
        int scenes;
    } cases[] = {
        {"focus = hover: green only", 1, 1, true, {"solid 1", "0 1 0", "solid 0"}, 4},
        {"nothing focused or hovered", 0, 0, false, {}, 0},
        {"an id without object", 9, 0, false, {"solid 1", "1 0 0", "0 1 0", "solid 0"}, 1},
        {"a part whose parent id is 0", 5, 0, false, {"solid 1", "1 0 0", "0 1 0", "solid 0"}, 1},
        {"a part naming no node", 0, 6, true, {"solid 1", "1 0 0", "0 1 0", "solid 0"}, 4},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> frame = OutlineFrame(c.focused, c.hovered);
        EXPECT_EQ(HIGHLIGHTVISUALISATION()->m_bDrawn, c.drawn);
        EXPECT_EQ(OutlineConstants(), c.constants);
        // The mask; the two edges and the composite only after a silhouette, and nothing at
        // all with nothing focused or hovered.
        EXPECT_EQ(CountStarting(frame, "BeginScene"), c.scenes);
    }
    // The draw count with one object serves as the baseline, so the test needs no fixed number of
    // draws per cube.
    const int oneObject = CountStarting(OutlineFrame(1, 1), "DrawIndexedPrimitive");
    Show(2, NiPoint3(40, 0, 0));
    EXPECT_GT(CountStarting(OutlineFrame(1, 2), "DrawIndexedPrimitive"), oneObject);

    // Without the master camera's object nothing runs.
    CAMERASYSTEM()->SetMaster(78);
    // Id 78 has neither a game object nor a camera. Even the mask scene must not begin, although
    // both outlined objects exist.
    EXPECT_TRUE(OutlineFrame(1, 2).empty());
}

// A part's silhouette leaves out its parent's switchable parts, which then show again as
// their groups say.
TEST_F(OutlineTest, APartsSilhouetteLeavesOutItsParentsSwitchableParts)
{
    ASSERT_NO_FATAL_FAILURE(Start(std::string(kFocusBase) + "bluroutline = 0\n"));
    GraphicObject* parent = Show(1, NiPoint3(0, 0, 0));
    ASSERT_TRUE(parent);
    // The door: a panel and a switchable handle (group 3); a switchable pane (group 4,
    // hidden by an attachment) elsewhere on the model.
    NiRefPtr<NiNode> door = new NiNode;
    door->SetName("Door");
    door->AttachChild(scenegen::MakeBox("Panel", 4, 1, 8, false));
    // The number after the colon in a node's name is its visibility group, here 3 for the handle
    // and 4 for the pane.
    NiAVObject* handle = scenegen::MakeBox("Handle:3", 1, 1, 1, false);
    door->AttachChild(handle);
    auto* root = NiDynamicCast<NiNode>(parent->m_spRoot.Get());
    ASSERT_TRUE(root);
    root->AttachChild(door);
    NiAVObject* pane = scenegen::MakeBox("Pane:4", 1, 1, 1, false);
    root->AttachChild(pane);
    root->Update(0.0f);
    // The groups are collected from the node tree, so this has to follow the attaching of the door
    // and the pane.
    parent->RebuildGroups();
    // Raising the count of group 4 hides the pane, while group 3 is left alone and the handle
    // stays visible. The outline must restore exactly this difference after drawing.
    RaiseGroupCount(parent->m_kGroups, 4);
    ASSERT_EQ(parent->m_kGroups.size(), 2u);

    GameObjectPtr part(GameObject::New(u"part", u"objects", false));
    part->SetId(5);
    part->AddVariable<String>("sourcenodename", String("Door"));
    part->AddVariable<uint32>("parentid", 1u);
    m_manager->AddObject(part);
    MakeMasterCamera(NiPoint3(0, -200, 100));
    ASSERT_TRUE(HIGHLIGHTVISUALISATION()->Initialize());

    // Measures the door with its handle. With the group map emptied the handle is not known as
    // switchable and is drawn like any other child. The map is put back before the count is
    // returned, so the real frame below should come out one draw shorter.
    const int withHandle = [&] {
        const VisibilityGroupMap groups = parent->m_kGroups;
        parent->m_kGroups.clear();
        const int draws = CountStarting(OutlineFrame(0, 5), "DrawIndexedPrimitive");
        parent->m_kGroups = groups;
        return draws;
    }();
    const std::vector<std::string> frame = OutlineFrame(0, 5);
    EXPECT_TRUE(HIGHLIGHTVISUALISATION()->m_bDrawn);
    EXPECT_EQ(CountStarting(frame, "DrawIndexedPrimitive"), withHandle - 1) << "the panel without its handle";
    EXPECT_FALSE(handle->GetAppCulled()) << "the handle shows again";
    // Showing all the parts again after the silhouette would pass the handle's check but fail
    // here, since group 4 still hides the pane.
    EXPECT_TRUE(pane->GetAppCulled()) << "the pane stays hidden";
}

TEST_F(OutlineTest, PreviewCameraCirclesTheObjectFromAboveItsBase)
{
    ASSERT_NO_FATAL_FAILURE(Start(kFocusBase));
    // With half extents 10, 20 and 5 the camera stands 70 away and 15 above the object's position,
    // and moves along with it: 100, 50, 40 gives 170, 50, 55. A quarter turn leads from +x to -y,
    // so a growing angle runs clockwise seen from above.
    const struct
    {
        const char* what;
        NiPoint3 position;
        float angle;
        NiPoint3 camera;
    } cases[] = {
        {"at the origin", {0, 0, 0}, 0.0f, {70, 0, 15}},
        {"a quarter turn", {0, 0, 0}, 90.0f, {0, -70, 15}},
        {"on a hill", {100, 50, 40}, 0.0f, {170, 50, 55}},
    };
    ObjectPreview preview;
    ASSERT_TRUE(preview.Initialize(128, 128));
    EXPECT_FLOAT_EQ(preview.m_spCamera->GetViewFrustum().m_fNear, 10.0f);
    EXPECT_FLOAT_EQ(preview.m_spCamera->GetViewFrustum().m_fFar, 50000.0f);
    uint32 id = 10;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each case shows a new object under the next id, from 11 on, so SetObject has to switch
        // the preview over from the one before.
        Show(++id, c.position, NiPoint3(10, 20, 5));
        ASSERT_TRUE(preview.SetObject(id));
        // The graphic is borrowed from the scene, so the preview must not release it.
        EXPECT_EQ(preview.m_uOwnership, ObjectPreview::kOwnerScene);
        // The preview does not rotate yet, so UpdateCamera uses this angle as it is. A tick of
        // rotation would already move the camera by more than the tolerance.
        preview.m_fAngle = c.angle;
        preview.UpdateCamera();
        const NiPoint3 at = preview.m_spCamera->GetWorldTranslate();
        EXPECT_NEAR(at.x, c.camera.x, 1e-3f);
        EXPECT_NEAR(at.y, c.camera.y, 1e-3f);
        EXPECT_NEAR(at.z, c.camera.z, 1e-3f);
        const NiPoint3 toObject = c.position - at;
        // The dot product divided by the length is the cosine of the angle between the view and
        // the object; 1 means the camera looks straight at the object's position.
        EXPECT_NEAR(preview.m_spCamera->GetWorldDirection().Dot(toObject) / toObject.Length(), 1.0f, 1e-4f);
        const NiViewFrustum& frustum = preview.m_spCamera->GetViewFrustum();
        // The preview is square, 128 by 128, so the frustum reaches 0.5 to the side and to the
        // top.
        EXPECT_FLOAT_EQ(frustum.m_fLeft, -0.5f);
        EXPECT_FLOAT_EQ(frustum.m_fTop, 0.5f);
    }

    // One tick of the orbit is 0.72 degrees: it wraps when growing, not when shrinking.
    const struct
    {
        float from;
        bool grows;
        float to;
    } orbits[] = {{359.5f, true, 0.22f}, {0.5f, false, -0.22f}, {10.0f, true, 10.72f}};
    // From here on each UpdateCamera call moves the angle by one tick. 359.5 plus 0.72 is 360.22
    // and wraps to 0.22, but 0.5 less 0.72 stays at -0.22, so code reading the angle must accept
    // values below zero.
    preview.m_bRotating = true;
    for (const auto& o : orbits)
    {
        preview.m_fAngle = o.from;
        preview.m_bAngleGrows = o.grows;
        preview.UpdateCamera();
        EXPECT_NEAR(preview.m_fAngle, o.to, 1e-3f) << o.from;
    }
}

TEST_F(OutlineTest, PreviewOfNothingRendersNothing)
{
    ASSERT_NO_FATAL_FAILURE(Start(kFocusBase));
    ObjectPreview preview;
    ASSERT_TRUE(preview.Initialize(128, 128));
    // Both refusals must leave the preview empty, which is what makes the Render below record no
    // device call at all.
    EXPECT_FALSE(preview.SetObject(0));
    EXPECT_FALSE(preview.SetObject(4242)) << "an id without object";
    EXPECT_FALSE(preview.m_bHasGraphic);
    Device().Transcript().Clear();
    preview.Render(true);
    EXPECT_TRUE(Device().GetTranscript().empty());

    // A size that is no power of two leaves the preview without texture.
    ObjectPreview odd;
    // Initialize reports success even though no texture was made, so its result does not tell
    // whether there is anything to render into.
    ASSERT_TRUE(odd.Initialize(100, 64));
    EXPECT_FALSE(odd.m_spTexture);
    Show(3, NiPoint3(0, 0, 0));
    // The object is accepted, so the missing texture is the one thing left to keep Render from
    // drawing.
    ASSERT_TRUE(odd.SetObject(3));
    Device().Transcript().Clear();
    odd.Render(true);
    EXPECT_TRUE(Device().GetTranscript().empty());
}

TEST_F(OutlineTest, PreviewRendersTheObjectIntoItsTexture)
{
    ASSERT_NO_FATAL_FAILURE(Start(kFocusBase));
    Show(3, NiPoint3(0, 0, 0), NiPoint3(10, 20, 5));
    ObjectPreview preview;
    ASSERT_TRUE(preview.Initialize(128, 128));
    ASSERT_TRUE(preview.m_spTexture);
    ASSERT_TRUE(preview.SetObject(3));
    EXPECT_TRUE(preview.SetObject(3)) << "the same object again";
    // The preview is a pass of its own: the scene's count of drawn objects becomes the
    // previous one.
    for (int i = 0; i < 3; ++i)
        GRAPHICSYSTEM()->AppendDrawEntry();
    // Cleared after the setup, so that the golden file holds the calls of Render alone.
    Device().Transcript().Clear();
    preview.Render(false);
    EXPECT_EQ(GRAPHICSYSTEM()->GetPreviousDrawCount(), 3);
    // The preview's own draws are counted from zero and must not be added to the three entries
    // above.
    EXPECT_LT(GRAPHICSYSTEM()->GetDrawCount(), 3);
    const std::vector<std::string> frame = Device().GetTranscript();
    EXPECT_EQ(CountStarting(frame, "BeginScene"), 1);
    EXPECT_GT(CountStarting(frame, "DrawIndexedPrimitive"), 0);
    EXPECT_EQ(m_renderer->GetCurrentTarget(), static_cast<NiDX9RenderTarget*>(m_renderer->GetDefaultTarget()));
    EXPECT_TRUE(testsupport::MatchesGolden("base/graphics", "preview_render.txt",
                                           rendertest::RenumberedObjects(frame)));
    // The scene's graphic is not the preview's to release.
    preview.Clear();
    // After Clear the scene table must still hand out the same graphic for id 3.
    EXPECT_EQ(GRAPHICSYSTEM()->GetGraphicObject(3), m_graphics[0].Get());
}

TEST_F(OutlineTest, ScenePickerFindsTheTileUnderTheRayElseThePlane)
{
    // A ground tile placed by translation alone.
    NiRefPtr<NiNode> scene = new NiNode;
    NiRefPtr<NiNode> tile = new NiNode;
    tile->SetTranslate(NiPoint3(500, 0, 0));
    tile->AttachChild(scenegen::MakeBox("Tile", 100, 100, 10, false));
    scene->AttachChild(tile);
    // No Update is called here, so a hit at x = 500 depends on the picker taking the tile's
    // translation into account by itself.
    GetScenePicker()->SetScene(scene);
    // The height of the plane used where no tile lies under the ray.
    TERRAINIMPL()->m_fDefaultHeight = 20.0f;
    // The tile's top is at 5, half its height of 10. The first ray crosses the default height of
    // 20 on its way down, yet the tile wins. The second drops 80 at 0.8 per unit, so it travels
    // 100 and lands at x = 60. The nearly level ray would need 16000 units to fall that far and
    // counts as a miss.
    const struct
    {
        const char* what;
        NiPoint3 origin, direction;
        bool hit;
        NiPoint3 point;
    } cases[] = {
        {"down onto the tile", {500, 0, 100}, {0, 0, -1}, true, {500, 0, 5}},
        {"beside the tile: the default height", {0, 0, 100}, {0.6f, 0, -0.8f}, true, {60, 0, 20}},
        {"nearly level", {0, 0, 100}, {1, 0, -0.005f}, false, {0, 0, 0}},
        {"upwards", {0, 0, 100}, {0, 0, 1}, false, {0, 0, 0}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Point and flag both start out wrong on purpose. The picker has to write them in each
        // case, and set the point to zero on a miss.
        NiPoint3 point(9, 9, 9);
        bool hit = !c.hit;
        GetScenePicker()->PickPoint(point, c.origin, c.direction, hit);
        EXPECT_EQ(hit, c.hit);
        EXPECT_NEAR(point.x, c.point.x, 1e-3f);
        EXPECT_NEAR(point.y, c.point.y, 1e-3f);
        EXPECT_NEAR(point.z, c.point.z, 1e-3f);
    }
    // TearDown does not take down the terrain, so it is done here; otherwise the default height of
    // 20 would reach later tests.
    TERRAINIMPL()->Destroy();
}
