// The focus marks: start-up from the focus data and the arrow, the focus texture, the ground
// overlay and the arrow over the selection, the selection's colours, and the influence circles.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "base/graphics/GraphicData.h"
#include "base/graphics/GraphicObject.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/graphics/GraphicsHost.h"
#include "base/graphics/LayerRegion.h"
#include "base/graphics/ProjectedLayer.h"
#include "base/graphics/TerrainCellLayer.h"
#include "base/terrain/TerrainImpl.h"
#include "base/utils/ErrorImpl.h"
#include "base/utils/StringConversion.h"
#include "engine/dx9renderer/RendererTestSupport.h"
#include "engine/main/NiAlphaProperty.h"
#include "engine/main/NiCamera.h"
#include "engine/main/NiGeometry.h"
#include "engine/main/NiMaterialProperty.h"
#include "engine/main/NiNode.h"
#include "engine/shaders/NiD3DShaderFramework.h"
#include "tests/base/gameobject/DataTreeTestSupport.h"
#include "tests/base/graphics/GraphicDataTestSupport.h"
#include "tests/base/graphics/GraphicObjectTestSupport.h"
#include "tools/scenegen/SceneBuilders.h"

namespace
{
using FocusHost = graphicdatatest::RecordingHost;

// Takes the records of both the error and the debug listener. It lasts for the whole process, so
// SetUp and the start-up cases clear it.
std::vector<std::string>& FocusRecords()
{
    static std::vector<std::string> records;
    return records;
}

void AddFocusRecord(const WString& record)
{
    FocusRecords().push_back(std::string(ToNarrow(record)));
}

// "SelectionColor" and "ColorSolid" as the focus system sets them.
std::vector<std::string>& FocusConstants()
{
    static std::vector<std::string> constants;
    return constants;
}

// Keeps two constants and ignores the others. A selection colour counts if it is exactly 12 bytes,
// three floats; ColorSolid is read as a single byte and becomes "solid 0" or "solid 1".
void TraceFocusConstant(const char* name, uint32 size, const void* data)
{
    const std::string key(name);
    if (key == "SelectionColor" && size == 12)
    {
        const float* c = static_cast<const float*>(data);
        char text[64];
        std::snprintf(text, sizeof text, "%.2f %.2f %.2f", c[0], c[1], c[2]);
        FocusConstants().push_back(text);
    }
    else if (key == "ColorSolid")
        FocusConstants().push_back("solid " + std::to_string(*static_cast<const uint8*>(data)));
}

// The value types of the keys in focus.ini, written as datatypes.ini before the data is read.
constexpr const char* kFocusTypes = "objectsperlength = float\nspeedfactor = float\nheightoffset = float\n"
                                    "selectioncolor = vec3float\nhighlightcolor = vec3float\n";

// Runs the focus system against a real data tree, a cast written to disk and a test renderer. A
// test calls Start, or StartCast and StartFocus where it needs its own focus data, then adds
// objects with Make and draws them after Show.
class FocusSystemTest : public objecttest::DataTreeTest
{
protected:
    // The device profile is chosen and the shader framework started before the renderer is
    // created. The object manager is shared by the whole process, so objects left in it are
    // removed before a test adds its own.
    void SetUp() override
    {
        DataTreeTest::SetUp();
        GraphicsHost::Install(&m_host);
        FocusRecords().clear();
        FocusConstants().clear();
        ERROR()->SetErrorListener(NewCallback<FunctionCallback1Param<void, const WString&>>(&AddFocusRecord));
        ERROR()->SetDebugListener(NewCallback<FunctionCallback1Param<void, const WString&>>(&AddFocusRecord));
        GraphicSystemImpl::SetConstantTrace(&TraceFocusConstant);
        rendertest::UseProfile(d3d9::ShaderModel3Profile());
        NiD3DShaderFramework::Startup();
        m_renderer = rendertest::Create({});
        m_manager = GameObjectManager::GetInstance();
        m_manager->RemoveAllObjects(false);
    }
    void TearDown() override
    {
        // The focus system goes first because it holds a plain pointer to the graphics system.
        if (CFocusSystemImpl::Exists())
            FOCUSSYSTEM()->Destroy();
        if (GraphicSystemImpl::Exists())
            GRAPHICSYSTEM()->Destroy();
        m_manager->RemoveAllObjects(false);
        // Drops the fixture's references to the graphics while the renderer still exists; the
        // renderer in turn is released before the shader framework shuts down.
        m_graphics.clear();
        GRAPHICDATA()->Clear();
        m_renderer = nullptr;
        NiD3DShaderFramework::Shutdown();
        GraphicSystemImpl::SetConstantTrace(nullptr);
        ERROR()->SetErrorListener(nullptr);
        ERROR()->SetDebugListener(nullptr);
        GraphicsHost::Install(nullptr);
        DataTreeTest::TearDown();
    }

    // The focus data as given, the arrow (unless left out), a cube and the cursor images.
    void StartCast(const std::string& focus, bool withArrow = true)
    {
        // A test may call this more than once on the same folders, so focus.ini and the arrow are
        // removed before they are written again. Removing a file that does not exist is no error
        // here. An empty focus text leaves the data without a focus object.
        WriteData("datatypes.ini", kFocusTypes);
        std::filesystem::remove(m_root + "/data/focus.ini");
        if (!focus.empty())
            WriteData("focus.ini", focus);
        StartData();
        std::filesystem::remove(m_cast.FsPath("A/arrow.nif"));
        if (withArrow)
            graphicdatatest::WriteFocusArrow(m_cast, "A");
        m_cast.Save("A/objects/cube.nif", scenegen::BuildTexturedCube());
        // Just the "_q" form of the image exists, so a request for "ring" succeeds if the suffix
        // is added.
        m_cast.Write("A/cursor/ring_q.png", graphicdatatest::SmallPng());
        GRAPHICDATA()->m_CastFolders = {m_cast.Folder("A")};
        GRAPHICDATA()->m_TextureQuality.clear();
        ASSERT_TRUE(GRAPHICDATA()->Initialize(false));
    }
    void Start()
    {
        // A failed ASSERT inside StartCast returns from that helper alone; the wrapper makes Start
        // stop as well. The data names no colours, so the marks keep their default green.
        ASSERT_NO_FATAL_FAILURE(StartCast("objectsperlength = 0.002\nspeedfactor = 500\nheightoffset = 50\n"));
        ASSERT_TRUE(StartFocus());
    }
    // The marks of the process-wide graphics system, started.
    static bool StartFocus()
    {
        // The focus system needs its graphics system before Initialize runs.
        FOCUSSYSTEM()->m_pGraphicSystem = GRAPHICSYSTEM();
        return FOCUSSYSTEM()->Initialize();
    }

    // A game object of folder "objects" with the variables the marks read.
    GameObjectPtr Make(uint32 id, const NiPoint3& translation, const NiPoint3& dimension)
    {
        // The id is set before the object is added, so that the manager can find it under that
        // number. The test may later change the variables through the returned pointer.
        GameObjectPtr object(GameObject::New(u"cube", u"objects", false));
        object->SetId(id);
        object->AddVariable<NiPoint3>("translation", translation);
        object->AddVariable<NiPoint3>("dimension", dimension);
        object->AddVariable<NiPoint3>("rotation", NiPoint3());
        m_manager->AddObject(object);
        return object;
    }
    // An object of kind "pump" with an influence radius at a path position; targets: its
    // EMITTERTARGET list, none without.
    GameObjectPtr MakeInfluence(uint32 id, const char* kind, int32 x, int32 y, const std::vector<const char*>* targets)
    {
        // The radius is 10 plus the id, so a circle tells which object it belongs to: id 3 gives
        // 13. A null list adds no emittertarget variable at all, which is not the same as an empty
        // list.
        GameObjectPtr object = Make(id, NiPoint3(float(x), float(y), 0.0f), NiPoint3(1, 1, 1));
        object->AddVariable<String>("kind", String(kind));
        object->AddVariable<float>("influenceradius", 10.0f + float(id));
        object->AddVariable<cPosition>("position", cPosition(x, y, 0));
        if (targets)
        {
            STDvector<String> list;
            for (const char* target : *targets)
                list.push_back(String(target));
            object->AddVariable<STDvector<String>>("emittertarget", list);
        }
        return object;
    }
    // The cube as the scene object of id.
    void Show(uint32 id)
    {
        // The object must have been made with Make before. The graphic is loaded and then
        // registered for that object.
        GameObjectPtr object;
        ASSERT_TRUE(m_manager->GetObject(id, &object));
        NiRefPtr<GraphicObject> graphic = GRAPHICSYSTEM()->CreateGraphicObject(true, false, u"cube", u"objects");
        ASSERT_TRUE(graphic && graphic->Load(u""));
        GRAPHICSYSTEM()->RegisterSceneObject(graphic, object);
        // Holds a reference so that the graphic lives until TearDown, beyond the end of this
        // function.
        m_graphics.push_back(graphic);
    }

    FocusHost m_host;
    graphicdatatest::CastTree m_cast;
    NiRefPtr<NiRenderer> m_renderer;
    GameObjectManager* m_manager = nullptr;
    std::vector<NiRefPtr<GraphicObject>> m_graphics;
};

// Finds a part of a record, from the error or the debug listener alike.
bool HasRecord(const std::string& part)
{
    for (const std::string& record : FocusRecords())
        if (record.find(part) != std::string::npos)
            return true;
    return false;
}
} // namespace

TEST_F(FocusSystemTest, StartsFromTheFocusDataAndItsArrow)
{
    // The numbers are those expected after the start, also after a failed one. With heightoffset
    // missing, the two values before it are already read and the height keeps its default of 100.
    // Without an arrow the defaults remain although the data is complete, so the arrow is set up
    // before the data is read. A missing highlight colour follows the selection colour.
    const struct
    {
        const char* name;
        std::string focus;
        bool withArrow;
        bool started;
        const char* failure;
        float objects, speed, height;
        NiColor selection, highlight;
    } cases[] = {
        {"both colours",
         "objectsperlength = 0.002\nspeedfactor = 500\nheightoffset = 50\nselectioncolor = 1, 0, 0\n"
         "highlightcolor = 0, 0, 1\n",
         true, true, nullptr, 0.002f, 500.0f, 50.0f, {1, 0, 0}, {0, 0, 1}},
        {"without a highlight colour",
         "objectsperlength = 0.002\nspeedfactor = 500\nheightoffset = 50\nselectioncolor = 1, 0.5, 0\n", true,
         true, nullptr, 0.002f, 500.0f, 50.0f, {1, 0.5f, 0}, {1, 0.5f, 0}},
        {"without colours", "objectsperlength = 0.002\nspeedfactor = 500\nheightoffset = 50\n", true, true,
         nullptr, 0.002f, 500.0f, 50.0f, {0, 1, 0}, {0, 1, 0}},
        {"a required value missing", "objectsperlength = 0.002\nspeedfactor = 500\n", true, false,
         "CFocusSystemImpl: ReadIniData() failed!", 0.002f, 500.0f, 100.0f, {0, 1, 0}, {0, 1, 0}},
        {"no focus data", "", true, false, "CFocusSystemImpl: ReadIniData() failed!", 0.001f, 1000.0f, 100.0f,
         {0, 1, 0}, {0, 1, 0}},
        {"no arrow", "objectsperlength = 0.002\nspeedfactor = 500\nheightoffset = 50\n", false, false,
         "CFocusSystemImpl: InitializeFocusArrow() failed!", 0.001f, 1000.0f, 100.0f, {0, 1, 0}, {0, 1, 0}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        FocusRecords().clear();
        FocusConstants().clear();
        GRAPHICDATA()->Clear();
        ASSERT_NO_FATAL_FAILURE(StartCast(c.focus, c.withArrow));
        // A new focus system for each case, so that the defaults show and not the values of the
        // case before. Exists is asked first because the accessor would create one.
        if (CFocusSystemImpl::Exists())
            FOCUSSYSTEM()->Destroy();
        CFocusSystemImpl* focus = FOCUSSYSTEM();
        EXPECT_EQ(StartFocus(), c.started);
        if (c.failure)
        {
            EXPECT_TRUE(HasRecord(c.failure));
        }
        EXPECT_FLOAT_EQ(focus->m_fObjectsPerLength, c.objects);
        EXPECT_FLOAT_EQ(focus->m_fSpeedFactor, c.speed);
        EXPECT_FLOAT_EQ(focus->m_fHeightOffset, c.height);
        EXPECT_EQ(focus->m_kSelectionColor, c.selection);
        EXPECT_EQ(focus->m_kHighlightColor, c.highlight);
        // After a failed start the arrow and the ground marks are not examined.
        if (!c.started)
            continue;
        // Start-up sets ColorSolid once, to 0, and no selection colour yet.
        EXPECT_EQ(FocusConstants(), std::vector<std::string>{"solid 0"});
        // The arrow is hidden, blended and in its own colour; the ground geometry is made.
        ASSERT_NE(focus->m_spArrow, nullptr);
        EXPECT_FALSE(focus->m_bShowArrow);
        auto* tip = NiDynamicCast<NiGeometry>(focus->m_spArrow->m_spRoot->FindByName("ArrowTip"));
        ASSERT_NE(tip, nullptr);
        auto* alpha = static_cast<NiAlphaProperty*>(tip->GetProperty(NiProperty::ALPHA));
        ASSERT_NE(alpha, nullptr);
        EXPECT_EQ(alpha->GetFlags(), 0xED);
        auto* material = static_cast<NiMaterialProperty*>(tip->GetProperty(NiProperty::MATERIAL));
        ASSERT_NE(material, nullptr);
        // The arrow is cyan and partly transparent whatever the selection colour; in this table
        // that is red, orange or green.
        EXPECT_EQ(material->GetDiffuseColor(), NiColor(0, 1, 1));
        EXPECT_FLOAT_EQ(material->GetAlpha(), 0.6f);
        EXPECT_NE(focus->m_spGroundOverlay, nullptr);
        EXPECT_NE(focus->m_pOwnInfluence, nullptr);
        EXPECT_NE(focus->m_pOtherInfluence, nullptr);
        EXPECT_TRUE(focus->IsReady());
    }
}

TEST_F(FocusSystemTest, FocusTextureTakesTheQFormOnceAndTriesAFailedLoadAgain)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    CFocusSystemImpl* focus = FOCUSSYSTEM();
    // The second argument asks for the "_q" form, so "ring" loads "ring_q" and marks the overlay's
    // texture as changed.
    focus->SetFocusTexture(u"ring", true);
    EXPECT_EQ(focus->m_wsFocusTexture, u"ring_q");
    EXPECT_EQ(graphicdatatest::LoadCount(u"cursor", u"ring_q"), 1);
    EXPECT_TRUE(focus->m_spGroundOverlay->m_bHasTexture);
    EXPECT_TRUE(focus->m_spGroundOverlay->m_bTextureChanged);
    // A name that already ends in "_q" gets no second suffix, and the load count stays at 1.
    focus->SetFocusTexture(u"ring_q", true);
    EXPECT_EQ(graphicdatatest::LoadCount(u"cursor", u"ring_q"), 1) << "the same name changes nothing";

    // A texture that cannot be loaded keeps the old one, and a second call tries again.
    const bool debugLog = ERROR()->m_bDebugLog;
    // The failed load is reported through the debug log, so it has to be on for the count below.
    // The earlier setting is put back once the records are counted.
    ERROR()->SetDebugLog(true);
    NiTexture* before = focus->m_spGroundOverlay->m_spMarkTexture;
    focus->SetFocusTexture(u"missing", false);
    focus->SetFocusTexture(u"missing", false);
    EXPECT_EQ(focus->m_wsFocusTexture, u"ring_q");
    EXPECT_EQ(focus->m_spGroundOverlay->m_spMarkTexture, before);
    // The failed calls asked for the plain form, but the flag still describes the texture that
    // stayed in use.
    EXPECT_TRUE(focus->m_bTextureVariantQ);
    int tries = 0;
    // Adds 1 for each record that names the failed texture. Two are expected, which shows that the
    // name was not remembered after the first failure.
    for (const std::string& record : FocusRecords())
        tries += record.find("SetFocusTexture (cursor/missing) failed") != std::string::npos;
    ERROR()->SetDebugLog(debugLog);
    EXPECT_EQ(tries, 2);

    // Clearing also gives back the texture, so its load count falls to 0.
    focus->ClearFocus();
    EXPECT_TRUE(focus->m_wsFocusTexture.empty());
    EXPECT_FALSE(focus->m_spGroundOverlay->m_bHasTexture);
    EXPECT_EQ(graphicdatatest::LoadCount(u"cursor", u"ring_q"), 0);
}

TEST_F(FocusSystemTest, OverlayFitsTheSelectionOrTheWholeGround)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    CFocusSystemImpl* focus = FOCUSSYSTEM();
    GameObjectPtr object = Make(5, NiPoint3(100, 200, 3), NiPoint3(10, 20, 5));
    // The plain form covers a square whose reach is the larger ground dimension but at least 75:
    // 10 by 20 gives 75, 100 by 50 gives 100. The "_q" form is fitted to each side, 0.5 / 10 and
    // 0.5 / 20, and reaches as far as the diagonal, the root of 10² + 20² = 500.
    const struct
    {
        bool variantQ;
        NiPoint3 dimension;
        float scaleU, scaleV, reach;
    } cases[] = {
        {false, {10, 20, 5}, 0.5f / 75, 0.5f / 75, 75.0f},
        {false, {100, 50, 5}, 0.5f / 100, 0.5f / 100, 100.0f},
        {true, {10, 20, 5}, 0.5f / 10, 0.5f / 20, std::sqrt(500.0f)},
    };
    focus->m_uiFocusId = 5;
    for (const auto& c : cases)
    {
        focus->m_bTextureVariantQ = c.variantQ;
        // GetVariable returns a reference, so this changes the object itself, which Update then
        // reads.
        object->GetVariable<NiPoint3>("dimension") = c.dimension;
        // Marks the texture as new so that Update fits it to this case, after which the mark must
        // be gone.
        focus->m_spGroundOverlay->m_bTextureChanged = true;
        focus->Update(0.02f);
        const ProjectedLayer& overlay = *focus->m_spGroundOverlay;
        EXPECT_FLOAT_EQ(overlay.m_fTextureScaleU, c.scaleU) << c.dimension.x;
        EXPECT_FLOAT_EQ(overlay.m_fTextureScaleV, c.scaleV) << c.dimension.x;
        EXPECT_FLOAT_EQ(overlay.m_fRadius, c.reach) << c.dimension.x;
        EXPECT_EQ(overlay.m_kCentre, NiPoint3(100, 200, 3));
        EXPECT_FALSE(overlay.m_bTextureChanged);
    }
    object->AddVariable<float>("deepness", 7.0f);
    // No texture change is marked this time, so the centre follows the object on its own: 3 + 7 =
    // 10.
    focus->Update(0.02f);
    EXPECT_FLOAT_EQ(focus->m_spGroundOverlay->m_kCentre.z, 10.0f) << "raised by the deepness";

    // A selection that is gone: the overlay covers the ground.
    focus->m_uiFocusId = 77;
    focus->Update(0.02f);
    // The centre of the ground is half its size in x and y, or the origin where no terrain exists.
    const float half = TerrainImpl::Exists() ? TERRAINIMPL()->GetWorldSize() * 0.5f : 0.0f;
    EXPECT_EQ(focus->m_spGroundOverlay->m_kCentre, NiPoint3(half, half, 0.0f));
}

TEST_F(FocusSystemTest, ArrowBobsWithinItsBandAndTurnsOverTheSelection)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    CFocusSystemImpl* focus = FOCUSSYSTEM();
    Make(5, NiPoint3(100, 200, 10), NiPoint3(10, 20, 30));
    const float pi = 3.14159265f;
    // The lowest point of the arrow: the object's z of 10 plus 2.33 times its height of 30, which
    // is 79.9.
    const float base = 10.0f + 30.0f * 2.33f;
    // The height follows base + 33 + 33 × sin(5 × time). At -pi / 10 the sine is -1 and the arrow
    // is at the base, at pi / 10 it is 66 higher, and after a full wave at 2 pi / 5 it is back in
    // the middle.
    const struct
    {
        float time;
        float height;
    } cases[] = {{0.0f, base + 33.0f}, {-pi / 10.0f, base}, {pi / 10.0f, base + 66.0f}, {2.0f * pi / 5.0f, base + 33.0f}};
    focus->UpdateArrow(1.0f);
    EXPECT_EQ(focus->m_spArrow->m_kPosition, NiPoint3()) << "nothing without a selection";
    focus->m_uiFocusId = 5;
    for (const auto& c : cases)
    {
        // The result depends on the time given and not on the call before, so the cases may jump
        // back and forth. The turn is twice the time.
        focus->UpdateArrow(c.time);
        EXPECT_FLOAT_EQ(focus->m_spArrow->m_kPosition.x, 100.0f);
        EXPECT_NEAR(focus->m_spArrow->m_kPosition.z, c.height, 1e-3f) << c.time;
        EXPECT_FLOAT_EQ(focus->m_spArrow->m_kAngles.z, 2.0f * c.time) << c.time;
    }
}

TEST_F(FocusSystemTest, SelectedAndHighlightedObjectIsDrawnOnceInTheHighlightColour)
{
    ASSERT_NO_FATAL_FAILURE(StartCast("objectsperlength = 1\nspeedfactor = 1\nheightoffset = 1\n"
                                      "selectioncolor = 0, 1, 0\nhighlightcolor = 1, 0, 0\n"));
    CFocusSystemImpl* focus = FOCUSSYSTEM();
    ASSERT_TRUE(StartFocus());
    Make(5, NiPoint3(), NiPoint3(1, 1, 1));
    Make(6, NiPoint3(), NiPoint3(1, 1, 1));
    ASSERT_NO_FATAL_FAILURE(Show(5));
    ASSERT_NO_FATAL_FAILURE(Show(6));
    NiRefPtr<NiCamera> camera = new NiCamera;
    // One object that is both selected and highlighted appears once, in red. Two different objects
    // give green and then red. Id 9 belongs to no object and 0 means none, so the last case sets
    // no colour.
    const struct
    {
        uint32 selected, highlighted;
        std::vector<std::string> colours;
    } cases[] = {
        {5, 5, {"1.00 0.00 0.00"}},
        {5, 6, {"0.00 1.00 0.00", "1.00 0.00 0.00"}},
        {0, 6, {"1.00 0.00 0.00"}},
        {9, 0, {}},
    };
    for (const auto& c : cases)
    {
        focus->m_uiFocusId = c.selected;
        focus->m_uiHighlightId = c.highlighted;
        FocusConstants().clear();
        // The list is compared after all three calls, so none of them may repeat a mark that
        // another has drawn, and the call without a camera must add nothing.
        focus->DrawSelection(camera, true);
        focus->DrawSelection(camera, false);
        focus->DrawSelection(nullptr, true);
        EXPECT_EQ(FocusConstants(), c.colours) << c.selected << " " << c.highlighted;
    }
}

TEST_F(FocusSystemTest, AreaVisualisationRegistersOnceAndCirclesFollowKindAndEmitterTarget)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    CFocusSystemImpl* focus = FOCUSSYSTEM();
    // The second call finds the display already on and must not register the update again.
    focus->EnableAreaVisualisation();
    focus->EnableAreaVisualisation();
    EXPECT_EQ(m_host.registered, std::vector<std::string>{"CFocusSystemImpl::UpdateAreaVisualisation/5"});
    EXPECT_TRUE(focus->m_bAreaVisualisation);

    // The lists share "a" but differ in their first entry, and object 2 gets no circle, so sharing
    // a target further down the list is not enough. Object 3 has no list and is still accepted.
    const std::vector<const char*> a = {"a", "x"};
    const std::vector<const char*> b = {"b", "a"};
    MakeInfluence(1, "pump", 40, 50, &a);
    MakeInfluence(2, "pump", 60, 50, &b);
    MakeInfluence(3, "pump", 70, 50, nullptr);
    MakeInfluence(4, "pump", 80, 50, &a);
    MakeInfluence(5, "well", 90, 50, nullptr);
    focus->m_uiFocusId = 1;
    EXPECT_FALSE(focus->UpdateAreaVisualisation(EventData{}));
    // The selected one among them; the other target and the other kind get none.
    std::vector<std::pair<float, float>> circles;
    // Pairs the centre with the half width, which is the influence radius: 11, 13 and 14 stand for
    // the objects 1, 3 and 4.
    for (const auto& region : focus->m_pOtherInfluence->m_kRegions)
        circles.emplace_back(region->m_kCentre.x, region->m_fHalfX);
    EXPECT_EQ(circles, (std::vector<std::pair<float, float>>{{40, 11}, {70, 13}, {80, 14}}));
    // The own influence has one circle, around the selected object, and its layer is centred there
    // too.
    ASSERT_EQ(focus->m_pOwnInfluence->m_kRegions.size(), 1u);
    EXPECT_EQ(focus->m_pOwnInfluence->m_kRegions[0]->m_kCentre, NiPoint3(40, 50, 0));
    EXPECT_EQ(focus->m_pOwnInfluence->m_kCentre, NiPoint3(40, 50, 0));

    // A vanished selection leaves the circles; one without influence empties them.
    focus->m_uiFocusId = 99;
    focus->UpdateAreaVisualisation(EventData{});
    EXPECT_EQ(focus->m_pOtherInfluence->m_kRegions.size(), 3u);
    // This object exists but has no influence radius, so both layers are emptied, unlike with the
    // unknown id above.
    GameObjectPtr plain = Make(6, NiPoint3(), NiPoint3(1, 1, 1));
    focus->m_uiFocusId = 6;
    focus->UpdateAreaVisualisation(EventData{});
    EXPECT_TRUE(focus->m_pOtherInfluence->m_kRegions.empty());
    EXPECT_TRUE(focus->m_pOwnInfluence->m_kRegions.empty());

    focus->DisableAreaVisualisation();
    // The host is asked to remove the update under the name it was registered with.
    EXPECT_EQ(m_host.unregistered, std::vector<std::string>{"CFocusSystemImpl::UpdateAreaVisualisation"});
    EXPECT_FALSE(focus->m_bAreaVisualisation);
    focus->EnableAreaVisualisation();
    EXPECT_EQ(m_host.registered.size(), 2u) << "off and on again registers anew";
}

// Calls the static function directly, without a fixture, a terrain or a started focus system.
TEST(FocusInfluenceCentre, CirclesStayInsideTheTerrain)
{
    // The centre is kept between r and side - r - 1: 5 rises to 10, and 95 falls to 100 - 10 - 1 =
    // 89. A radius of 60 on a side of 100 leaves no room, as the upper limit would be 39; there
    // the lower limit wins and the result is 60.
    const struct
    {
        float x, r, side, expected;
    } cases[] = {
        {5, 10, 100, 10}, {95, 10, 100, 89}, {50, 10, 100, 50}, {50, 60, 100, 60},
    };
    for (const auto& c : cases)
    {
        // The point is changed in place. y stays at 50 in each case and is not checked.
        NiPoint3 centre(c.x, 50.0f, 0.0f);
        CFocusSystemImpl::ClampToTerrain(centre, c.r, c.side);
        EXPECT_FLOAT_EQ(centre.x, c.expected) << c.x << " r " << c.r;
    }
}
