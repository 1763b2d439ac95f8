/*
 * Drives cameras against a renderer that records its calls as text, covering projection, picking
 * rays, aiming, culling, drawing, cache dropping and the loading of older camera blocks. Several
 * tests start from a camera at the origin that looks along x, with its near plane at 1 and far
 * plane at 2, so expected values can be worked out by hand. Drawing checks clear the recorded
 * calls between steps and read what the next step adds. The current renderer and the near-plane
 * limits are shared by the whole process, so the order of steps matters where a test touches them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NifTestSupport.h"
#include "RecordingRenderer.h"
#include "SceneTestSupport.h"
#include "engine/main/NiAlphaAccumulator.h"
#include "engine/main/NiMaterialProperty.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiRendererNotifyDrop.h"
#include "engine/main/NiRendererNotifyPrepare.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiScreenPolygon.h"
#include "engine/main/NiScreenTexture.h"
#include "support/GoldenFile.h"

namespace nicameratest
{
using niftest::SceneFile;
using niftest::SceneObjectPart;
using scenetest::TestShape;

namespace
{
// Measures the distance between the two points, so the tolerance bounds the whole offset and not
// each component.
bool Near(const NiPoint3& a, const NiPoint3& b, float tolerance = 1e-5f)
{
    return (a - b).Length() <= tolerance;
}

// A camera at the origin looking along x with the default frustum, updated.
NiRefPtr<NiCamera> DefaultCamera(NiRenderer* renderer = nullptr)
{
    NiRefPtr<NiCamera> camera = new NiCamera;
    camera->SetRenderer(renderer);
    camera->Update(0.0f);
    return camera;
}
} // namespace

TEST(NiCameraTest, ProjectsPointsOntoTheViewport)
{
    NiRefPtr<NiCamera> camera = DefaultCamera();
    float x = 0.0f;
    float y = 0.0f;
    // The default frustum reaches half a unit to each side at distance 1, and a point on the view
    // axis lands at the centre whatever its distance.
    ASSERT_TRUE(camera->WorldPtToScreenPt(NiPoint3(1.5f, 0.0f, 0.0f), x, y));
    EXPECT_FLOAT_EQ(0.5f, x);
    EXPECT_FLOAT_EQ(0.5f, y);
    EXPECT_FALSE(camera->WorldPtToScreenPt(NiPoint3(-1.0f, 0.0f, 0.0f), x, y));
    // X = 2 z / x with this frustum: exactly 1 is inside, a little more is not.
    ASSERT_TRUE(camera->WorldPtToScreenPt(NiPoint3(2.0f, 0.0f, 1.0f), x, y));
    EXPECT_EQ(1.0f, x);
    // Here X = 2 * 1.0001 / 2 = 1.0001, just past the right edge.
    EXPECT_FALSE(camera->WorldPtToScreenPt(NiPoint3(2.0f, 0.0f, 1.0001f), x, y));
    // Up is y and maps to the viewport's upper half.
    camera->SetViewPort(NiViewRect(0.5f, 1.0f, 1.0f, 0.5f));
    ASSERT_TRUE(camera->WorldPtToScreenPt(NiPoint3(2.0f, 0.5f, 0.0f), x, y));
    // The viewport spans 0.5 to 1 both ways. The point is centred across, so x = 0.5 + 0.5 * 0.5.
    // Its height is 2 * 0.5 / 2 = 0.5 in the range -1 to 1, which is 0.75 of the way up, so y =
    // 0.5 + 0.75 * 0.5 = 0.875.
    EXPECT_FLOAT_EQ(0.75f, x);
    EXPECT_FLOAT_EQ(0.875f, y);

    // Depth runs from 0 at the near plane to 1 at the far plane.
    const float* m = camera->GetWorldToCameraMatrix();
    // The matrix is stored by rows. For a point (distance, 0, 0) only the first and last columns
    // count: the third row gives the depth and the fourth the divisor.
    const auto depth = [m](float distance) { return (m[8] * distance + m[11]) / (m[12] * distance + m[15]); };
    EXPECT_NEAR(0.0f, depth(1.0f), 1e-6f);
    EXPECT_NEAR(1.0f, depth(2.0f), 1e-6f);
}

TEST(NiCameraTest, PickingRays)
{
    NiRefPtr<RecordingRenderer> renderer = new RecordingRenderer;
    NiRefPtr<NiCamera> camera = DefaultCamera(renderer);
    NiRotMatrix turn;
    turn.SetRotationZ(0.4f);
    camera->SetRotate(turn);
    camera->SetTranslate(NiPoint3(3.0f, 2.0f, 1.0f));
    camera->Update(0.0f);

    NiPoint3 origin;
    NiPoint3 direction;
    ASSERT_TRUE(camera->ScreenPointToRay(320, 240, origin, direction));
    // Pixel (320, 240) must give the view direction itself, so it has to be the middle of the
    // recording renderer's target.
    EXPECT_TRUE(Near(camera->GetWorldDirection(), direction));
    EXPECT_EQ(camera->GetWorldLocation(), origin);
    // The top-left pixel looks up and to the left.
    ASSERT_TRUE(camera->ScreenPointToRay(0, 0, origin, direction));
    EXPECT_GT(direction.Dot(camera->GetWorldUpVector()), 0.0f);
    EXPECT_LT(direction.Dot(camera->GetWorldRightVector()), 0.0f);

    // A pixel is turned into a fraction of the target's size, which a width of 0 cannot give;
    // without a renderer there is no size at all. Both cases answer false.
    renderer->m_uiWidth = 0;
    EXPECT_FALSE(camera->ScreenPointToRay(320, 240, origin, direction));
    camera->SetRenderer(nullptr);
    EXPECT_FALSE(camera->ScreenPointToRay(320, 240, origin, direction));

    // Orthographic rays start on the view plane and run along the view direction.
    camera->SetViewFrustum(NiViewFrustum(-2.0f, 2.0f, 1.0f, -1.0f, 1.0f, 10.0f, true));
    // The camera has no renderer at this point, and ViewPointToRay needs none because it takes
    // coordinates on the view plane. They shift the origin by 1 to the right and 0.5 down, while
    // the direction stays the camera's.
    ASSERT_TRUE(camera->ViewPointToRay(1.0f, -0.5f, origin, direction));
    EXPECT_TRUE(Near(camera->GetWorldDirection(), direction));
    EXPECT_TRUE(
        Near(camera->GetWorldLocation() + camera->GetWorldRightVector() - camera->GetWorldUpVector() * 0.5f,
             origin));

    float fx = 0.0f;
    float fy = 0.0f;
    // 1.5 lies outside the range 0 to 1, so the answer is false, but the coordinate is still
    // written: -2 + 1.5 * 4 = 4, beyond the frustum's right edge at 2.
    EXPECT_FALSE(camera->ViewportToFrustum(1.5f, 0.5f, fx, fy));
    EXPECT_FLOAT_EQ(4.0f, fx);
}

TEST(NiCameraTest, LookAtWorldPoint)
{
    // Under a tilted parent the camera's local and world rotations differ. Storing the world
    // rotation as the local one would miss the target.
    NiRefPtr<NiNode> parent = new NiNode;
    NiRotMatrix tilt;
    tilt.SetRotationY(0.3f);
    parent->SetRotate(tilt);
    NiRefPtr<NiCamera> camera = new NiCamera;
    parent->AttachChild(camera);
    camera->SetTranslate(NiPoint3(0.0f, 0.0f, 5.0f));
    parent->Update(0.0f);

    const NiPoint3 target(4.0f, 1.0f, -2.0f);
    ASSERT_TRUE(camera->LookAtWorldPoint(target, NiPoint3::UNIT_Y));
    NiPoint3 toTarget = target - camera->GetWorldLocation();
    toTarget.Normalize();
    // No Update comes between the look-at and this check, so LookAtWorldPoint itself has to leave
    // the world direction current.
    EXPECT_TRUE(Near(toTarget, camera->GetWorldDirection()));
    // The right vector is perpendicular to the up hint, here y, so its y component vanishes and
    // the camera does not roll.
    EXPECT_NEAR(0.0f, camera->GetWorldRightVector().y, 1e-6f);

    // Up along the view line, or the target at the camera: nothing changes.
    const NiRotMatrix before = camera->GetRotate();
    // With up parallel to the view line their cross product is zero and yields no right vector;
    // with the target at the camera there is no direction to normalise.
    EXPECT_FALSE(camera->LookAtWorldPoint(camera->GetWorldLocation() + toTarget * 3.0f, toTarget));
    EXPECT_FALSE(camera->LookAtWorldPoint(camera->GetWorldLocation(), NiPoint3::UNIT_Y));
    EXPECT_EQ(before, camera->GetRotate());
}

TEST(NiCameraTest, CullingAgainstThePlanes)
{
    NiRefPtr<RecordingRenderer> renderer = new RecordingRenderer;
    NiRefPtr<NiCamera> camera = DefaultCamera(renderer);
    // The near plane is x = 1, its normal along x.
    const NiPlaneEq& nearPlane = camera->GetCullingPlane(0);
    // The plane's distance function is dot(normal, p) - constant, here x - 1, positive on the
    // visible side. The case table below rests on these values, so a mismatch stops the test.
    ASSERT_TRUE(Near(NiPoint3::UNIT_X, nearPlane.m_kNormal));
    ASSERT_FLOAT_EQ(1.0f, nearPlane.m_fConstant);

    struct Case
    {
        float x;
        bool drawn;
        // The mask the shape should hold after culling, where a set bit marks a plane that still
        // cuts its bound and bit 0 is the near plane. It is compared only for shapes that are
        // drawn.
        std::uint32_t planes;
    };
    // Radius 0.25 on the x axis: d = x - 1 on the near plane, d = 2 - x on the far plane,
    // and the side planes are farther than the radius for these x.
    const Case cases[] = {
        {0.75f, false, 0}, // d = -radius on the near plane: culled
        {1.25f, true, 0},  // d = radius: wholly inside every plane
        {1.1f, true, 1},   // straddles the near plane, which stays active
        {2.25f, false, 0}, // beyond the far plane
    };
    for (const Case& c : cases)
    {
        NiRefPtr<TestShape> shape = new TestShape("shape", NiBoundSphere(NiPoint3::ZERO, 0.25f));
        shape->SetTranslate(NiPoint3(c.x, 0.0f, 0.0f));
        shape->Update(0.0f);
        // A shape counts as drawn if any call was recorded, so each case has to start from an
        // empty record.
        renderer->m_kCalls.clear();
        shape->Cull(*camera);
        const bool drawn = !renderer->m_kCalls.empty();
        EXPECT_EQ(c.drawn, drawn) << c.x;
        if (drawn && c.drawn)
        {
            EXPECT_EQ(c.planes, shape->GetActivePlaneMask()) << c.x;
        }
        // The camera must have its full mask again after each Cull, 63 being six set bits for six
        // planes; otherwise the next case would skip planes.
        EXPECT_EQ(63u, camera->GetActivePlaneMask()) << c.x;
    }

    // With no active plane, everything not app-culled is visible.
    NiRefPtr<TestShape> behind = new TestShape("behind", NiBoundSphere(NiPoint3(-5.0f, 0.0f, 0.0f), 0.1f));
    behind->Update(0.0f);
    camera->SetActivePlaneMask(0);
    renderer->m_kCalls.clear();
    behind->Cull(*camera);
    EXPECT_EQ(1u, renderer->m_kCalls.size());
    behind->SetAppCulled(true);
    behind->Cull(*camera);
    // Still 1: the app-culled flag hides the shape even with no plane active, so the second Cull
    // adds no call.
    EXPECT_EQ(1u, renderer->m_kCalls.size());
}

TEST(NiCameraTest, ClickTranscripts)
{
    NiRefPtr<RecordingRenderer> renderer = new RecordingRenderer;
    renderer->SetSorter(new NiAlphaAccumulator);
    NiRefPtr<NiNode> root = new NiNode;
    // The bound reaches from x = 1 to x = 2, that is from the near plane to the far plane. The raw
    // pointers stay usable because root holds its children once they are attached.
    auto* opaque = new TestShape("opaque", NiBoundSphere(NiPoint3::ZERO, 0.5f));
    opaque->SetTranslate(NiPoint3(1.5f, 0.0f, 0.0f));
    auto* nearGlass = new TestShape("near glass", NiBoundSphere(NiPoint3::ZERO, 0.1f));
    nearGlass->SetTranslate(NiPoint3(1.2f, 0.1f, 0.0f));
    nearGlass->AddProperty(scenetest::MakeAlpha(true));
    auto* farGlass = new TestShape("far glass", NiBoundSphere(NiPoint3::ZERO, 0.1f));
    farGlass->SetTranslate(NiPoint3(1.8f, -0.1f, 0.0f));
    farGlass->AddProperty(scenetest::MakeAlpha(true));
    auto* outside = new TestShape("outside", NiBoundSphere(NiPoint3::ZERO, 0.1f));
    outside->SetTranslate(NiPoint3(-3.0f, 0.0f, 0.0f));
    // The near glass is attached before the far one, so a back-to-front drawing order cannot come
    // from the tree order alone.
    root->AttachChild(nearGlass);
    root->AttachChild(opaque);
    root->AttachChild(outside);
    root->AttachChild(farGlass);
    // The shapes were moved and given properties after they were made, so world bounds and
    // property states have to be brought up to date before Click uses them.
    root->Update(0.0f);
    root->RefreshProperties();

    NiRefPtr<NiCamera> camera = DefaultCamera(renderer);
    camera->SetScene(root);
    camera->AddScreenPolygon(new NiScreenPolygon);
    camera->AddScreenTexture(new NiScreenTexture);
    camera->Click();
    camera->ClearViewport(NiRenderer::CLEAR_ALL);
    EXPECT_TRUE(camera->PresentFrame());
    // Copied out before the record is cleared for the next run; all three runs end up in one
    // transcript, parted by lines that start with #.
    std::vector<std::string> transcript = renderer->m_kCalls;

    // Without a scene, the screen elements still draw inside the scene.
    renderer->m_kCalls.clear();
    camera->SetScene(nullptr);
    camera->Click();
    transcript.push_back("# no scene root");
    transcript.insert(transcript.end(), renderer->m_kCalls.begin(), renderer->m_kCalls.end());

    // A scene whose bound has radius 0 is not culled at all.
    renderer->m_kCalls.clear();
    NiRefPtr<NiNode> empty = new NiNode;
    empty->AttachChild(new TestShape("point", NiBoundSphere(NiPoint3(1.5f, 0.0f, 0.0f), 0.0f)));
    empty->Update(0.0f);
    camera->SetScene(empty);
    camera->Click();
    transcript.push_back("# scene root of radius 0");
    transcript.insert(transcript.end(), renderer->m_kCalls.begin(), renderer->m_kCalls.end());
    EXPECT_TRUE(testsupport::MatchesGolden("engine/main", "camera_click.txt", transcript));
    // Once Click is done the sorter must not keep pointing at the camera, which it could outlive.
    EXPECT_EQ(nullptr, renderer->GetSorter()->GetCamera());
}

TEST(NiCameraTest, CurrentRendererAndItsDefaults)
{
    NiRefPtr<RecordingRenderer> first = new RecordingRenderer;
    EXPECT_EQ(first, NiRenderer::GetRenderer());
    {
        // The newest renderer takes over as current. When it dies at the end of this scope, first
        // is still alive but does not become current again.
        NiRefPtr<RecordingRenderer> second = new RecordingRenderer;
        EXPECT_EQ(second, NiRenderer::GetRenderer());
    }
    // Destroying either renderer leaves none current.
    EXPECT_EQ(nullptr, NiRenderer::GetRenderer());
    NiRefPtr<RecordingRenderer> third = new RecordingRenderer;
    // The current renderer is third, not first, yet destroying first clears it too. The checks on
    // purges and preparations below depend on this state.
    first = nullptr;
    EXPECT_EQ(nullptr, NiRenderer::GetRenderer());

    EXPECT_TRUE(third->SetUseWBuffer(false));
    EXPECT_FALSE(third->SetUseWBuffer(true));
    EXPECT_EQ(1.0f, third->GetFarFogAmount());
    EXPECT_FALSE(third->GetWindingSwap());
    EXPECT_TRUE(third->PrepareBltSource(nullptr));
    // Starts out pointing at an object, so a null afterwards shows that the call writes its
    // output.
    NiRefPtr<NiObject> auxiliary = third.Get();
    third->GetAuxiliaryObject(0, auxiliary);
    EXPECT_EQ(nullptr, auxiliary);

    // With no current renderer, purges and preparations do nothing and succeed.
    NiRendererNotifyDrop::DropMaterialData(nullptr);
    NiRendererNotifyDrop::DropScreenPolygonData(nullptr);
    EXPECT_TRUE(NiRendererNotifyPrepare::PrepareSourceTexture(nullptr));
    EXPECT_TRUE(NiRendererNotifyPrepare::PrepareBltSource(nullptr));
    // The renderer third is alive but not current, so none of the calls above may reach it.
    EXPECT_TRUE(third->m_kCalls.empty());

    // The base batching draws at once with the shape's own states.
    NiRefPtr<RecordingRenderer> current = new RecordingRenderer;
    NiRefPtr<TestShape> shape = new TestShape("batched", NiBoundSphere());
    shape->AddProperty(scenetest::MakeAlpha(true));
    shape->RefreshProperties();
    current->BeginBatch(nullptr, nullptr);
    EXPECT_TRUE(current->IsBatchOpen());
    current->BatchShape(shape);
    current->EndBatch();
    EXPECT_FALSE(current->IsBatchOpen());
    EXPECT_EQ(shape->GetPropertyState(), current->GetCurrentPropertyState());
    EXPECT_EQ((std::vector<std::string>{"DrawShape batched blended planes=0"}), current->m_kCalls);
}

TEST(NiCameraTest, RendererCachesAreDroppedThroughTheTree)
{
    NiRefPtr<RecordingRenderer> renderer = new RecordingRenderer;
    NiRefPtr<NiNode> root = new NiNode;
    auto* material = new NiMaterialProperty;
    material->SetName("paint");
    root->AddProperty(material);
    root->AttachEffect(scenetest::MakeEffect("lamp"));
    auto* camera = new NiCamera;
    camera->AddScreenPolygon(new NiScreenPolygon);
    camera->AddScreenTexture(new NiScreenTexture);
    root->AttachChild(camera);
    // The expected list fixes the order of the walk: the node's properties, then its effects, then
    // its children, and within the camera its screen polygons before its screen textures.
    root->DropRendererCaches(*renderer);
    EXPECT_EQ((std::vector<std::string>{"DropMaterialData paint", "DropEffectData lamp",
                                        "DropScreenPolygonData NiScreenPolygon",
                                        "DropScreenTextureData NiScreenTexture"}),
              renderer->m_kCalls);
}

TEST(NiCameraTest, OldCameraBlocks)
{
    // 10.0.1.4: no orthographic byte, so a camera loads perspective.
    SceneFile file(0x0A000104, {"NiCamera"});
    file.Block("NiCamera").Named("camera").SceneObject(SceneObjectPart{});
    // At this version the camera word is a 16-bit value of its own, stored ahead of the frustum's
    // left, right, top, bottom, near and far.
    file.Raw().U16(7);
    for (float value : {-1.0f, 1.0f, 0.75f, -0.75f, 0.5f, 500.0f})
        file.Raw().F32(value);
    // Four viewport values come first, then the LOD adjustment of 2, a link of -1 for no object,
    // and two zeros.
    file.Raw().F32(0.0f).F32(1.0f).F32(1.0f).F32(0.0f).F32(2.0f).Link(-1).U32(0).U32(0);
    NiSceneStream stream;
    const niftest::NifBuilder& bytes = file.Finish({0});
    ASSERT_TRUE(stream.Load(bytes.Bytes().data(), bytes.Size())) << stream.GetErrorText();
    auto* camera = static_cast<NiCamera*>(stream.GetTopLevelObject(0));
    EXPECT_FALSE(camera->GetViewFrustum().m_bOrtho);
    EXPECT_EQ(500.0f, camera->GetViewFrustum().m_fFar);
    EXPECT_EQ(2.0f, camera->GetLODAdjust());
    EXPECT_EQ(7, camera->GetCameraWord());

    // 10.0.1.1: the camera word comes from bits 6-14 of the object flags.
    SceneFile older(0x0A000101, {"NiCamera"});
    SceneObjectPart flags;
    // 5 << 6 is 0x140, which sets bits 6 and 8; shifting it back by 6 gives the 5 expected below.
    flags.flags = static_cast<std::uint16_t>(0x5 << 6);
    older.Block("NiCamera").Named("camera").SceneObject(flags);
    for (float value : {-1.0f, 1.0f, 0.75f, -0.75f, 0.5f, 500.0f, 0.0f, 1.0f, 1.0f, 0.0f, 1.0f})
        older.Raw().F32(value);
    older.Raw().Link(-1).U32(0).U32(0);
    const niftest::NifBuilder& olderBytes = older.Finish({0});
    ASSERT_TRUE(stream.Load(olderBytes.Bytes().data(), olderBytes.Size())) << stream.GetErrorText();
    EXPECT_EQ(5, static_cast<NiCamera*>(stream.GetTopLevelObject(0))->GetCameraWord());
    // The bits that carried the camera word are taken out of the flags, which leaves 0 and not
    // 0x140.
    EXPECT_EQ(0, static_cast<NiCamera*>(stream.GetTopLevelObject(0))->GetFlags());
}

TEST(NiCameraTest, SetFrustumKeepsTheNearPlaneWithinTheLimits)
{
    const struct
    {
        // The expected near distance is the largest of nearDistance, minNear and farDistance /
        // maxRatio. In the first row 100000 / 10000 = 10 beats 0.5; in the second 100 / 10000 =
        // 0.01 loses to 0.1.
        float nearDistance, farDistance, minNear, maxRatio, expected;
    } cases[] = {
        {0.5f, 100000.0f, 0.1f, 10000.0f, 10.0f}, // far / ratio
        {0.05f, 100.0f, 0.1f, 10000.0f, 0.1f},    // the smallest near distance
        {2.0f, 100.0f, 0.1f, 10000.0f, 2.0f},     // within both
        {0.5f, 100000.0f, 1.0f, 100000.0f, 1.0f}, // the camera system's limits
    };
    // The limits are static and shared by all cameras, so they are saved here and put back at the
    // end; later tests would otherwise run with the last row's values.
    const float oldMin = NiCamera::ms_fMinNearPlaneDist, oldRatio = NiCamera::ms_fMaxFarNearRatio;
    for (const auto& c : cases)
    {
        NiCamera::ms_fMinNearPlaneDist = c.minNear;
        NiCamera::ms_fMaxFarNearRatio = c.maxRatio;
        NiRefPtr<NiCamera> camera = DefaultCamera();
        camera->SetFrustum(NiViewFrustum(-1.0f, 1.0f, 1.0f, -1.0f, c.nearDistance, c.farDistance, false));
        EXPECT_FLOAT_EQ(c.expected, camera->GetViewFrustum().m_fNear) << c.nearDistance << " " << c.farDistance;
        EXPECT_EQ(c.farDistance, camera->GetViewFrustum().m_fFar);
    }
    NiCamera::ms_fMinNearPlaneDist = oldMin;
    NiCamera::ms_fMaxFarNearRatio = oldRatio;
}
} // namespace nicameratest
