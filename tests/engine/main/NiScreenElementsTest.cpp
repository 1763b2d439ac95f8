/*
 * Round-trips screen polygons, screen textures and screen-space cameras through memory streams,
 * clones them, and compares copies with their sources. Stream checks pair getters with a second
 * save that must reproduce the first bytes, which also covers fields no getter reads. Two
 * hand-built files supply layouts of other format versions. Drawing is checked by letting the
 * camera click into a recording renderer and matching its call list with a golden file. The tests
 * share only the constant triangle and small builders, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NifTestSupport.h"
#include "RecordingRenderer.h"
#include "SceneTestSupport.h"
#include "engine/main/NiAlphaAccumulator.h"
#include "engine/main/NiColorA.h"
#include "engine/main/NiFloatPair.h"
#include "engine/main/NiMaterialProperty.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiPropertySet.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiScreenPolygon.h"
#include "engine/main/NiScreenSpaceCamera.h"
#include "engine/main/NiScreenTexture.h"
#include "engine/main/NiSourceTexture.h"
#include "engine/main/NiTexturingProperty.h"
#include "engine/main/NiZBufferProperty.h"
#include "support/GoldenFile.h"

namespace niscreenelementstest
{
using niftest::NifBuilder;
using niftest::SceneFile;
using scenetest::TestShape;

namespace
{
const NiPoint3 kTriangle[3] = {NiPoint3(10, 20, 0.5f), NiPoint3(110, 20, 0.5f), NiPoint3(10, 70, 0.5f)};

// The polygon block's vertex part: three vertices, then the presence flags' width.
void PolygonVertices(NifBuilder& raw)
{
    raw.U16(3);
    for (const NiPoint3& p : kTriangle)
        raw.F32(p.x).F32(p.y).F32(p.z);
}

NiScreenTexture::ScreenRect Rect(std::uint16_t width, std::uint16_t height)
{
    // Neighbouring fields get different values, so swapped offsets would show up. The negative
    // left edge is there to check the sign.
    NiScreenTexture::ScreenRect rect;
    rect.m_sPixTop = 5;
    rect.m_sPixLeft = -3;
    rect.m_usPixWidth = width;
    rect.m_usPixHeight = height;
    rect.m_usTexTop = 1;
    rect.m_usTexLeft = 2;
    rect.m_kColor = NiColorA(1.0f, 0.5f, 0.25f, 1.0f);
    return rect;
}

NiRefPtr<NiTexturingProperty> Texturing(const char* file)
{
    NiRefPtr<NiTexturingProperty> property = new NiTexturingProperty;
    property->SetBaseMap(NiSourceTexture::Create(file));
    return property;
}
} // namespace

TEST(NiScreenElementsTest, PolygonsStreamTheirArraysAndProperties)
{
    // A polygon without coordinates and colours writes flags 0 and reloads without them.
    NiRefPtr<NiScreenPolygon> bare = new NiScreenPolygon(3, kTriangle, nullptr, nullptr);
    const std::vector<std::uint8_t> saved = niftest::SaveToBytes(bare);
    NiSceneStream stream;
    ASSERT_TRUE(stream.Load(saved.data(), saved.size())) << stream.GetErrorText();
    // The cast is unchecked and the result is dereferenced at once, so a failed load has to end
    // the test first.
    const auto* loaded = static_cast<NiScreenPolygon*>(stream.GetTopLevelObject(0));
    ASSERT_EQ(3, loaded->GetVertexCount());
    EXPECT_EQ(kTriangle[1], loaded->GetVertices()[1]);
    EXPECT_EQ(nullptr, loaded->GetTextureCoords());
    EXPECT_EQ(nullptr, loaded->GetColors());
    EXPECT_EQ(saved, niftest::SaveToBytes(stream.GetTopLevelObject(0)));

    // 4.0.0.2: presence flags are four bytes wide.
    SceneFile old(0x04000002, {"NiScreenPolygon"});
    old.Block("NiScreenPolygon");
    PolygonVertices(old.Raw());
    // In order: coordinates present, the pairs (0,0), (1,0) and (0,1), no colours, then one
    // property link that is empty. The pair at index 2 is therefore (0,1).
    old.Raw().U32(1).F32(0).F32(0).F32(1).F32(0).F32(0).F32(1).U32(0).U32(1).Link(-1);
    const NifBuilder& oldBytes = old.Finish({0});
    ASSERT_TRUE(stream.Load(oldBytes.Bytes().data(), oldBytes.Size())) << stream.GetErrorText();
    const auto* oldPolygon = static_cast<NiScreenPolygon*>(stream.GetTopLevelObject(0));
    ASSERT_NE(nullptr, oldPolygon->GetTextureCoords());
    EXPECT_EQ(NiFloatPair(0, 1), oldPolygon->GetTextureCoords()[2]);
    EXPECT_EQ(nullptr, oldPolygon->GetColors());

    // Linked properties take the slots of their types; the others keep the defaults.
    NiRefPtr<NiMaterialProperty> material = new NiMaterialProperty;
    SceneFile file(0x0A020000, {"NiScreenPolygon", "NiMaterialProperty"});
    file.Block("NiScreenPolygon");
    PolygonVertices(file.Raw());
    // No coordinates, no colours, three links. Links count blocks from 0, so 1 names the material
    // block below, and -1 is an empty link that must leave its slot alone.
    file.Raw().U8(0).U8(0).U32(3).Link(-1).Link(1).Link(-1);
    file.Block("NiMaterialProperty");
    for (std::uint8_t byte : niftest::SavedBlock(material))
        file.Raw().U8(byte);
    // The material is listed as a top-level object too, so the test can fetch it as object 1 and
    // compare it by address with the one in the polygon's state.
    const NifBuilder& bytes = file.Finish({0, 1});
    ASSERT_TRUE(stream.Load(bytes.Bytes().data(), bytes.Size())) << stream.GetErrorText();
    const NiPropertySet* state =
        static_cast<NiScreenPolygon*>(stream.GetTopLevelObject(0))->GetPropertyState();
    EXPECT_EQ(stream.GetTopLevelObject(1), state->GetMaterial());
    for (int type : {NiProperty::ALPHA, NiProperty::TEXTURING, NiProperty::ZBUFFER})
        EXPECT_EQ(NiPropertySet::GetDefaultProperty(type), state->GetProperty(type)) << type;
}

TEST(NiScreenElementsTest, PolygonClonesAndEquality)
{
    const NiFloatPair uv[3] = {{0, 0}, {1, 0}, {0, 1}};
    const NiColorA colors[3] = {NiColorA(1, 0, 0, 1), NiColorA(0, 1, 0, 1), NiColorA(0, 0, 1, 1)};
    NiRefPtr<NiScreenPolygon> polygon = new NiScreenPolygon(3, kTriangle, uv, colors);
    NiRefPtr<NiObject> clone = polygon->Clone();
    auto* copy = static_cast<NiScreenPolygon*>(clone.Get());
    // Own arrays and an own set of the very same properties: equal.
    EXPECT_NE(polygon->GetVertices(), copy->GetVertices());
    EXPECT_NE(polygon->GetPropertyState(), copy->GetPropertyState());
    EXPECT_TRUE(polygon->IsEqual(copy));
    // If the clone shared its colour array, this write would change both polygons and they would
    // still compare equal.
    copy->GetColors()[2].a = 0.5f;
    EXPECT_FALSE(polygon->IsEqual(copy));
    // The colour goes back to its old value first, so only the new property can make the next
    // comparison fail.
    copy->GetColors()[2].a = 1.0f;
    copy->GetPropertyState()->SetProperty(new NiMaterialProperty);
    EXPECT_FALSE(polygon->IsEqual(copy));
    // Same vertices and colours, but no texture coordinates: an array missing on one side must
    // count as a difference.
    NiRefPtr<NiScreenPolygon> bare = new NiScreenPolygon(3, kTriangle, nullptr, colors);
    EXPECT_FALSE(polygon->IsEqual(bare));
}

TEST(NiScreenElementsTest, ScreenTextures)
{
    NiRefPtr<NiTexturingProperty> texturing = Texturing("font.dds");
    NiRefPtr<NiScreenTexture> a = new NiScreenTexture;
    a->SetTexturingProperty(texturing);
    for (std::uint16_t width : {16, 32, 48})
        a->AddScreenRect(Rect(width, 8));
    NiRefPtr<NiObject> clone = a->Clone();
    auto* b = static_cast<NiScreenTexture*>(clone.Get());
    // The clone refers to the same texturing property, while its rectangles are its own: changing
    // width 32 to 33 below leaves the source as it was.
    EXPECT_EQ(texturing.Get(), b->GetTexturingProperty());
    EXPECT_TRUE(a->IsEqual(b));
    b->GetScreenRect(1).m_usPixWidth = 33;
    EXPECT_FALSE(a->IsEqual(b));

    const std::vector<std::uint8_t> saved = niftest::SaveToBytes(a);
    NiSceneStream stream;
    ASSERT_TRUE(stream.Load(saved.data(), saved.size())) << stream.GetErrorText();
    const auto* loaded = static_cast<NiScreenTexture*>(stream.GetTopLevelObject(0));
    EXPECT_TRUE(a->IsEqual(loaded));
    EXPECT_EQ(3u, loaded->GetScreenRectCount());
    EXPECT_EQ(-3, loaded->GetScreenRect(0).m_sPixLeft);
    EXPECT_EQ(saved, niftest::SaveToBytes(stream.GetTopLevelObject(0)));
}

TEST(NiScreenElementsTest, FitFrustumToScreen)
{
    NiRefPtr<RecordingRenderer> renderer = new RecordingRenderer;
    renderer->m_uiWidth = 800;
    renderer->m_uiHeight = 600;
    NiRefPtr<NiScreenSpaceCamera> camera = new NiScreenSpaceCamera;
    EXPECT_TRUE(camera->GetViewFrustum().m_bOrtho);
    EXPECT_EQ(NiPoint3(0, 0, 1), camera->GetScreenRoot()->GetTranslate());
    // The renderer must be set before fitting, since the 800 by 600 size comes from it.
    camera->SetRenderer(renderer);
    camera->FitFrustumToScreen();
    const NiViewFrustum& f = camera->GetViewFrustum();
    // The window is shifted by half a pixel but keeps its size: 800.5 - 0.5 = 800 and 599.5 + 0.5
    // = 600, so one unit stays one pixel.
    EXPECT_EQ(0.5f, f.m_fLeft);
    EXPECT_EQ(800.5f, f.m_fRight);
    EXPECT_EQ(599.5f, f.m_fTop);
    EXPECT_EQ(-0.5f, f.m_fBottom);
    EXPECT_EQ(1.0f, f.m_fNear);
    EXPECT_EQ(10000.0f, f.m_fFar);
    EXPECT_TRUE(f.m_bOrtho);
    // Up is -y, so the top edge lies at y = -599.5. Seen from the root at y = -600 that is 0.5,
    // and the bottom edge is 600.5. Children can thus use pixel positions with y growing
    // downwards.
    EXPECT_EQ(NiPoint3(0, -600, 1), camera->GetScreenRoot()->GetTranslate());
    // Right, up and direction are columns 0, -1 and 2 of the world rotation.
    EXPECT_EQ(NiPoint3(1, 0, 0), camera->GetWorldRightVector());
    EXPECT_EQ(NiPoint3(0, -1, 0), camera->GetWorldUpVector());
    EXPECT_EQ(NiPoint3(0, 0, 1), camera->GetWorldDirection());
}

TEST(NiScreenElementsTest, ScreenSpaceClickTranscript)
{
    NiRefPtr<RecordingRenderer> renderer = new RecordingRenderer;
    renderer->m_uiWidth = 800;
    renderer->m_uiHeight = 600;
    NiRefPtr<NiAlphaAccumulator> sceneSorter = new NiAlphaAccumulator;
    renderer->SetSorter(sceneSorter);
    NiRefPtr<NiScreenSpaceCamera> camera = new NiScreenSpaceCamera;
    camera->SetRenderer(renderer);
    camera->FitFrustumToScreen();
    camera->Update(0.0f);

    // Pixel positions: the panel is nearer (smaller depth) than the backdrop behind it.
    NiNode* root = camera->GetScreenRoot();
    NiRefPtr<TestShape> panel = new TestShape("panel", NiBoundSphere(NiPoint3::ZERO, 40.0f));
    panel->SetTranslate(NiPoint3(200, 150, 1));
    NiRefPtr<TestShape> backdrop = new TestShape("backdrop", NiBoundSphere(NiPoint3::ZERO, 300.0f));
    backdrop->SetTranslate(NiPoint3(400, 300, 5));
    auto* ownDepth = new NiZBufferProperty;
    backdrop->AddProperty(ownDepth);
    NiRefPtr<TestShape> offScreen = new TestShape("off screen", NiBoundSphere(NiPoint3::ZERO, 10.0f));
    // The sphere spans x from -110 to -90, wholly left of the window's edge at 0.5.
    offScreen->SetTranslate(NiPoint3(-100, 300, 1));
    root->AttachChild(panel);
    root->AttachChild(backdrop);
    root->AttachChild(offScreen);
    // World transforms, bounds and property states must follow the new children before the click
    // uses them.
    root->Update(0.0f);
    root->RefreshProperties();
    camera->AddScreenPolygon(new NiScreenPolygon(3, kTriangle, nullptr, nullptr));
    auto* text = new NiScreenTexture;
    // This element has one rectangle and no texturing property.
    text->AddScreenRect(Rect(16, 8));
    camera->AddScreenTexture(text);

    camera->Click();
    // A copy, because the recorder's list is cleared before the second click.
    std::vector<std::string> transcript = renderer->m_kCalls;
    // Whatever sorting the click does for the overlay, the renderer must end up with the scene's
    // sorter again, and that sorter must hold no camera.
    EXPECT_EQ(sceneSorter.Get(), renderer->GetSorter());
    EXPECT_EQ(nullptr, sceneSorter->GetCamera());

    // An empty screen root draws no overlay objects; the screen elements still draw.
    renderer->m_kCalls.clear();
    // The local references keep the shapes alive after removal, so the panel's parent can still be
    // read at the end.
    for (TestShape* shape : {panel.Get(), backdrop.Get(), offScreen.Get()})
        camera->RemoveScreenElement(shape);
    root->Update(0.0f);
    camera->Click();
    // The marker separates the two clicks, which are matched as one transcript.
    transcript.push_back("# empty screen root");
    transcript.insert(transcript.end(), renderer->m_kCalls.begin(), renderer->m_kCalls.end());
    EXPECT_TRUE(testsupport::MatchesGolden("engine/main", "screen_space_click.txt", transcript));
    EXPECT_EQ(nullptr, panel->GetParent());
}

TEST(NiScreenElementsTest, ScreenSpaceCamerasCloneAndStream)
{
    NiRefPtr<NiScreenSpaceCamera> camera = new NiScreenSpaceCamera;
    camera->GetScreenRoot()->AttachChild(new TestShape("label", NiBoundSphere()));
    camera->AddScreenPolygon(new NiScreenPolygon(3, kTriangle, nullptr, nullptr));
    NiRefPtr<NiObject> clone = camera->Clone();
    auto* copy = static_cast<NiScreenSpaceCamera*>(clone.Get());
    // The exact class is required, as a clone or loaded object of a base class would make the
    // unchecked cast wrong.
    ASSERT_TRUE(NiIsExactly(NiScreenSpaceCamera::ms_kClassInfo, copy));
    ASSERT_NE(camera->GetScreenRoot(), copy->GetScreenRoot());
    // Checked for null first, because a missing child would also pass the address comparison that
    // follows.
    EXPECT_NE(nullptr, copy->GetScreenRoot()->GetAt(0));
    EXPECT_NE(camera->GetScreenRoot()->GetAt(0), copy->GetScreenRoot()->GetAt(0));

    // The screen root is not stored: a loaded camera gets a fresh, empty one.
    const std::vector<std::uint8_t> saved = niftest::SaveToBytes(camera);
    NiSceneStream stream;
    ASSERT_TRUE(stream.Load(saved.data(), saved.size())) << stream.GetErrorText();
    auto* loaded = static_cast<NiScreenSpaceCamera*>(stream.GetTopLevelObject(0));
    ASSERT_TRUE(NiIsExactly(NiScreenSpaceCamera::ms_kClassInfo, loaded));
    EXPECT_EQ(0u, loaded->GetScreenRoot()->GetChildCount());
    EXPECT_EQ(1u, loaded->GetScreenPolygons().GetUsedCount());
    // The label was never part of the saved bytes, so losing it does not change the second save.
    EXPECT_EQ(saved, niftest::SaveToBytes(loaded));
}
} // namespace niscreenelementstest
