#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/CameraSystemImpl.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/utils/MathFunctions.h"
#include "engine/dx9renderer/RendererTestSupport.h"
#include "engine/main/NiCamera.h"
#include "engine/main/NiNode.h"
#include "tests/base/terrain/TerrainTestSupport.h"
#include "support/MouseAt.h"

namespace camerasystemtest
{
namespace
{
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

struct CameraSetup
{
    NiPoint3 translation;
    NiPoint3 rotation;
    NiPoint3 heading;
    NiPoint3 offset;
};

// A 400 x 400 terrain (ground height 10) under the cameras, which ClampToArea keeps them over.
class CameraSystemTest : public terraintest::TerrainTest
{
protected:
    void SetUp() override
    {
        TerrainTest::SetUp();
        m_fMinNear = NiCamera::ms_fMinNearPlaneDist;
        m_fMaxRatio = NiCamera::ms_fMaxFarNearRatio;
        ASSERT_TRUE(m_terrain->Init(1, 5, 100.0f, 1));
        m_manager = GameObjectManager::GetInstance();
        m_cameras = CAMERASYSTEM();
    }
    void TearDown() override
    {
        m_cameras->RemoveAllCameras();
        m_manager->RemoveAllObjects(false);
        // The system sets the engine's camera limits; other tests expect the engine's own.
        NiCamera::ms_fMinNearPlaneDist = m_fMinNear;
        NiCamera::ms_fMaxFarNearRatio = m_fMaxRatio;
        TerrainTest::TearDown();
    }

    // A registered camera object looking along +x from (0, 0, 100), near 1, far 1000, zoom 1.
    GameObjectPtr MakeCamera(uint32 id, bool camera = true)
    {
        GameObjectPtr object(GameObject::New(u"cam", u"camera", false));
        object->SetId(id);
        object->AddVariable<bool>("camera", camera);
        object->AddVariable<NiPoint3>("translation", NiPoint3(0.0f, 0.0f, 100.0f));
        object->AddVariable<NiPoint3>("rotation", NiPoint3::ZERO);
        object->AddVariable<NiPoint3>("offset", NiPoint3::ZERO);
        object->AddVariable<NiPoint3>("heading", NiPoint3::ZERO);
        object->AddVariable<float>("nearplane", 1.0f);
        object->AddVariable<float>("farplane", 1000.0f);
        object->AddVariable<float>("zoom", 1.0f);
        object->AddVariable<float>("lodscale", 1.0f);
        m_manager->AddObject(object);
        return object;
    }
    GameObjectPtr MakeCamera(uint32 id, const CameraSetup& setup)
    {
        GameObjectPtr object = MakeCamera(id);
        Place(object, setup);
        return object;
    }
    static void Place(const GameObjectPtr& object, const CameraSetup& setup)
    {
        object->GetVariable<NiPoint3>(TRANSLATION) = setup.translation;
        object->GetVariable<NiPoint3>(ROTATION) = setup.rotation;
        object->GetVariable<NiPoint3>(HEADING) = setup.heading;
        object->GetVariable<NiPoint3>(OFFSET) = setup.offset;
    }

    NiCamera* CameraOf(uint32 id) const
    {
        NiRefPtr<NiRefObject> node;
        if (!m_cameras->m_kCameras.GetAt(id, node))
            return nullptr;
        return NiDynamicCast<NiCamera>(static_cast<NiNode*>(node.Get())->GetAt(0));
    }

    // Where the object's view ray meets the plane z.
    static NiPoint3 GroundHit(const GameObjectPtr& object, float z)
    {
        NiPoint3 direction;
        CameraSystemImpl::GetViewDirection(direction, object);
        const NiPoint3 t = object->GetVariable<NiPoint3>(TRANSLATION);
        NiRotMatrix yaw;
        yaw.SetRotationZ(object->GetVariable<NiPoint3>(ROTATION).z);
        const NiPoint3 eye = t + yaw * object->GetVariable<NiPoint3>(OFFSET);
        return eye + direction * ((z - eye.z) / direction.z);
    }

    GameObjectManager* m_manager = nullptr;
    CameraSystemImpl* m_cameras = nullptr;
    float m_fMinNear = 0.0f;
    float m_fMaxRatio = 0.0f;
};

// Records carry their source around the text.
bool HasRecord(const std::vector<WString>& records, const WString& text)
{
    return std::any_of(records.begin(), records.end(),
                       [&](const WString& record) { return record.find(text) != WString::npos; });
}

void ExpectPoint(const NiPoint3& expected, const NiPoint3& actual, float tolerance = 1e-3f)
{
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}
} // namespace

TEST_F(CameraSystemTest, EmptySystemHasNoMasterAndAddingNeedsTheCameraFlag)
{
    EXPECT_EQ(nullptr, m_cameras->GetMasterCamera());
    m_cameras->SetMaster(7);
    m_cameras->SelectNextCamera();
    EXPECT_EQ(0u, m_cameras->m_uiMasterId);

    EXPECT_FALSE(m_cameras->AddCamera(GameObjectPtr()));
    EXPECT_FALSE(m_cameras->AddCamera(MakeCamera(3, false)));
    EXPECT_EQ(0u, m_cameras->m_kCameras.GetCount());

    // A master id without a camera is kept; the camera comes with its object.
    m_cameras->SetMaster(4);
    EXPECT_EQ(nullptr, m_cameras->GetMasterCamera());
    ASSERT_TRUE(m_cameras->AddCamera(MakeCamera(4)));
    EXPECT_EQ(4u, m_cameras->m_uiMasterId);
    ASSERT_NE(nullptr, m_cameras->GetMasterCamera());
    EXPECT_EQ(CameraOf(4), m_cameras->GetMasterCamera());
}

TEST_F(CameraSystemTest, MasterMovesInMapOrder)
{
    // Ids 1, 14 and 2 lie in buckets 1, 1 and 2; the later insertion leads its bucket, so the
    // map order is 14, 1, 2.
    const struct
    {
        uint32 master;
        int remove; // -1: SelectNextCamera instead
        uint32 expected;
        // clang-format off
    } cases[] = {
        {14, -1, 1}, {1, -1, 2}, {2, -1, 14}, // the last wraps to the first
        {99, -1, 14},                         // an unknown master takes the first
        {1, 1, 14},                           // the removed master: the first left
        {14, 2, 14},                          // another camera removed: the master stays
    };
    // clang-format on
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.master << " " << c.remove);
        m_cameras->RemoveAllCameras();
        for (uint32 id : {1u, 14u, 2u})
            ASSERT_TRUE(m_cameras->AddCamera(MakeCamera(id)));
        m_cameras->SetMaster(c.master);
        if (c.remove < 0)
            m_cameras->SelectNextCamera();
        else
            m_cameras->RemoveCamera(static_cast<uint32>(c.remove));
        EXPECT_EQ(c.expected, m_cameras->m_uiMasterId);
    }

    m_cameras->RemoveAllCameras();
    EXPECT_EQ(0u, m_cameras->m_uiMasterId);
    ASSERT_TRUE(m_cameras->AddCamera(MakeCamera(8)));
    m_cameras->SetMaster(8);
    m_cameras->RemoveCamera(8);
    EXPECT_EQ(0u, m_cameras->m_uiMasterId) << "the last camera removed";
    EXPECT_EQ(nullptr, m_cameras->GetMasterCamera());
}

TEST_F(CameraSystemTest, FrustumWithoutRenderer)
{
    // No renderer: the screen's height-to-width ratio is 0.75 and the viewport is not touched.
    const struct
    {
        const char* what;
        float zoom, nearPlane, farPlane;
        bool byWidth;
        float aspect; // 0: no ASPECT variable
        NiViewFrustum expected;
        // clang-format off
    } cases[] = {
        {"plain", 1.0f, 1.0f, 1000.0f, false, 0.0f, {-1.0f, 1.0f, 0.75f, -0.75f, 1.0f, 1000.0f, false}},
        {"zoom 0", 0.0f, 1.0f, 1000.0f, false, 0.0f, {-10.0f, 10.0f, 7.5f, -7.5f, 1.0f, 1000.0f, false}},
        {"zoom -2", -2.0f, 1.0f, 1000.0f, false, 0.0f, {-10.0f, 10.0f, 7.5f, -7.5f, 1.0f, 1000.0f, false}},
        {"zoom NaN", kNaN, 1.0f, 1000.0f, false, 0.0f, {-10.0f, 10.0f, 7.5f, -7.5f, 1.0f, 1000.0f, false}},
        {"zoom 2", 2.0f, 1.0f, 1000.0f, false, 0.0f, {-0.5f, 0.5f, 0.375f, -0.375f, 1.0f, 1000.0f, false}},
        {"near 0", 1.0f, 0.0f, 1000.0f, false, 0.0f, {-1.0f, 1.0f, 0.75f, -0.75f, 1.0f, 1000.0f, false}},
        {"far ratio", 1.0f, 1.0f, 500000.0f, false, 0.0f, {-1.0f, 1.0f, 0.75f, -0.75f, 5.0f, 500000.0f, false}},
        {"by width", 1.0f, 1.0f, 1000.0f, true, 0.0f, {-1.0f / 0.75f, 1.0f / 0.75f, 1.0f, -1.0f, 1.0f, 1000.0f, false}},
        {"aspect 0.5", 1.0f, 1.0f, 1000.0f, false, 0.5f, {-1.0f, 1.0f, 0.5f, -0.5f, 1.0f, 1000.0f, false}},
        {"aspect 2", 1.0f, 1.0f, 1000.0f, false, 2.0f, {-1.0f, 1.0f, 0.75f, -0.75f, 1.0f, 1000.0f, false}},
        {"aspect 0", 1.0f, 1.0f, 1000.0f, false, -1.0f, {-1.0f, 1.0f, 0.75f, -0.75f, 1.0f, 1000.0f, false}},
    };
    // clang-format on
    uint32 id = 1;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        GameObjectPtr object = MakeCamera(id);
        object->GetVariable<float>(ZOOM) = c.zoom;
        object->GetVariable<float>(NEARPLANE) = c.nearPlane;
        object->GetVariable<float>(FARPLANE) = c.farPlane;
        if (c.byWidth)
            object->AddVariable<bool>("fovbywidth", true);
        if (c.aspect != 0.0f)
            object->AddVariable<float>("aspect", c.aspect < 0.0f ? 0.0f : c.aspect);
        ASSERT_TRUE(m_cameras->AddCamera(object));
        const NiCamera* camera = CameraOf(id++);
        ASSERT_NE(nullptr, camera);
        const NiViewFrustum& f = camera->GetViewFrustum();
        EXPECT_FLOAT_EQ(c.expected.m_fLeft, f.m_fLeft);
        EXPECT_FLOAT_EQ(c.expected.m_fRight, f.m_fRight);
        EXPECT_FLOAT_EQ(c.expected.m_fTop, f.m_fTop);
        EXPECT_FLOAT_EQ(c.expected.m_fBottom, f.m_fBottom);
        EXPECT_FLOAT_EQ(c.expected.m_fNear, f.m_fNear);
        EXPECT_FLOAT_EQ(c.expected.m_fFar, f.m_fFar);
        EXPECT_EQ(NiViewRect(), camera->GetViewPort());
    }
}

TEST_F(CameraSystemTest, AspectLimitLetterboxesTheBackBuffer)
{
    rendertest::UseProfile(d3d9::ShaderModel3Profile());
    NiRefPtr<NiDX9Renderer> renderer = rendertest::Create({}); // 800 x 600
    ASSERT_EQ(renderer.Get(), NiRenderer::GetRenderer());
    const struct
    {
        float aspect; // 0: none
        bool byWidth;
        float right, top;
        NiViewRect port;
        // clang-format off
    } cases[] = {
        {0.0f, false, 1.0f, 0.75f, NiViewRect()},
        {1.0f, false, 1.0f, 0.75f, NiViewRect()}, // above the screen's ratio: no limit
        {0.5f, false, 1.0f, 0.5f, NiViewRect(0.0f, 1.0f, 1.0f - 1.0f / 6.0f, 1.0f / 6.0f)},
        {0.5f, true, 2.0f, 1.0f, NiViewRect(0.0f, 1.0f, 1.0f - 1.0f / 6.0f, 1.0f / 6.0f)},
    };
    // clang-format on
    uint32 id = 1;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.aspect << " " << c.byWidth);
        GameObjectPtr object = MakeCamera(id);
        if (c.aspect > 0.0f)
            object->AddVariable<float>("aspect", c.aspect);
        if (c.byWidth)
            object->AddVariable<bool>("fovbywidth", true);
        ASSERT_TRUE(m_cameras->AddCamera(object));
        const NiCamera* camera = CameraOf(id++);
        EXPECT_EQ(renderer.Get(), camera->GetRenderer());
        EXPECT_FLOAT_EQ(c.right, camera->GetViewFrustum().m_fRight);
        EXPECT_FLOAT_EQ(c.top, camera->GetViewFrustum().m_fTop);
        const NiViewRect& port = camera->GetViewPort();
        EXPECT_FLOAT_EQ(c.port.m_fLeft, port.m_fLeft);
        EXPECT_FLOAT_EQ(c.port.m_fRight, port.m_fRight);
        EXPECT_FLOAT_EQ(c.port.m_fTop, port.m_fTop);
        EXPECT_FLOAT_EQ(c.port.m_fBottom, port.m_fBottom);
    }
    // The cameras let go of the renderer while it can still free what it holds.
    m_cameras->RemoveAllCameras();
}

// The ground point under the application's mouse is seen through the master camera: none
// without one, else where the ray meets the ground plane (z = 0 without a scene).
TEST_F(CameraSystemTest, TheGroundPointUnderTheMouseIsSeenThroughTheMaster)
{
    const testsupport::MouseAt mouse(400, 300);
    rendertest::UseProfile(d3d9::ShaderModel3Profile());
    NiRefPtr<NiDX9Renderer> renderer = rendertest::Create({}); // 800 x 600
    GameObjectPtr object = MakeCamera(1, CameraSetup{{0.0f, 0.0f, 100.0f}, {}, {0.0f, -0.5f, 0.0f}, {}});
    ASSERT_TRUE(m_cameras->AddCamera(object));
    NiPoint3 point(1.0f, 1.0f, 1.0f);
    EXPECT_FALSE(GRAPHICSYSTEM()->GetGroundPointUnderMouse(point, 0.0f)) << "no master yet";
    EXPECT_EQ(point, NiPoint3::ZERO);
    m_cameras->SetMaster(1);
    ASSERT_TRUE(GRAPHICSYSTEM()->GetGroundPointUnderMouse(point, 0.0f));
    EXPECT_NEAR(point.x, 100.0f / std::tan(0.5f), 0.5f);
    EXPECT_NEAR(point.y, 0.0f, 0.5f);
    EXPECT_NEAR(point.z, 0.0f, 1e-3f);
    // Lowered below the ground, the ray points on down and meets nothing; its line meets the
    // ground behind the camera, where a hanging object was once put.
    EXPECT_FALSE(GRAPHICSYSTEM()->GetGroundPointUnderMouse(point, -150.0f));
    EXPECT_EQ(point, NiPoint3::ZERO);
    ASSERT_TRUE(GRAPHICSYSTEM()->GetGroundPointUnderMouse(point, -50.0f)) << "still above the ground";
    EXPECT_NEAR(point.x, 50.0f / std::tan(0.5f), 0.5f);

    // Pitched 0.5 up from 20 high: the ray never meets the ground, but lowered by 120 it meets
    // it from below where a thing 120 high has its top on the pointer's ray; lowered to just
    // the camera's height it starts on the ground and meets it nowhere ahead.
    GameObjectPtr up = MakeCamera(2, CameraSetup{{0.0f, 0.0f, 20.0f}, {}, {0.0f, 0.5f, 0.0f}, {}});
    ASSERT_TRUE(m_cameras->AddCamera(up));
    m_cameras->SetMaster(2);
    EXPECT_FALSE(GRAPHICSYSTEM()->GetGroundPointUnderMouse(point, 0.0f));
    ASSERT_TRUE(GRAPHICSYSTEM()->GetGroundPointUnderMouse(point, -120.0f));
    EXPECT_NEAR(point.x, 100.0f / std::tan(0.5f), 0.5f);
    EXPECT_NEAR(point.z, 0.0f, 1e-3f);
    EXPECT_FALSE(GRAPHICSYSTEM()->GetGroundPointUnderMouse(point, -20.0f));
    GRAPHICSYSTEM()->Destroy();
    m_cameras->RemoveAllCameras();
}

TEST_F(CameraSystemTest, MasterPlacementFollowsTheObject)
{
    // Yaw in ROTATION and HEADING with a pitch: the master's world view is the object's view
    // direction, and its eye the object's camera position.
    const CameraSetup setup{
        {50.0f, 60.0f, 70.0f}, {0.0f, 0.0f, 0.4f}, {0.0f, -0.3f, 0.2f}, {-10.0f, 5.0f, 2.0f}};
    GameObjectPtr object = MakeCamera(5, setup);
    object->GetVariable<float>(LODSCALE) = 1.5f;
    m_cameras->SetMaster(5);
    ASSERT_TRUE(m_cameras->AddCamera(object));

    NiPoint3 direction;
    NiPoint3 position;
    CameraSystemImpl::GetViewDirection(direction, object);
    CameraSystemImpl::GetCameraPosition(object, position);
    ExpectPoint(direction, m_cameras->m_kMasterRotation.GetColumn(0), 1e-5f);
    ExpectPoint(position, m_cameras->m_kMasterTranslation, 1e-4f);
    const NiCamera* camera = m_cameras->GetMasterCamera();
    ExpectPoint(direction, camera->GetWorldDirection(), 1e-5f);
    EXPECT_FLOAT_EQ(1.5f, camera->GetLODAdjust());

    // UpdateCameras follows objects that still exist and keeps the entries of vanished ones.
    ASSERT_TRUE(m_cameras->AddCamera(MakeCamera(6)));
    m_manager->RemoveObject(6);
    object->GetVariable<NiPoint3>(TRANSLATION) = NiPoint3(1.0f, 2.0f, 3.0f);
    m_cameras->UpdateCameras();
    CameraSystemImpl::GetCameraPosition(object, position);
    ExpectPoint(position, m_cameras->m_kMasterTranslation, 1e-4f);
    EXPECT_EQ(2u, m_cameras->m_kCameras.GetCount());

    // Placements that are not numbers pass without harm.
    object->GetVariable<NiPoint3>(TRANSLATION) = NiPoint3(kNaN, kNaN, kNaN);
    object->GetVariable<float>(NEARPLANE) = kNaN;
    m_cameras->UpdateCamera(object);
    EXPECT_TRUE(std::isnan(m_cameras->m_kMasterTranslation.x));
}

TEST_F(CameraSystemTest, SetMasterByNameSearchesTheCameraFolder)
{
    GameObjectPtr overview = MakeCamera(5);
    overview->AddVariable<WString>("objectname", WString(u"overview"));
    GameObjectPtr tower = MakeCamera(6);
    tower->AddVariable<WString>("objectmarker", WString(u"tower"));
    MakeCamera(7, false); // in the folder without the camera flag
    m_cameras->SetMaster(9);

    objecttest::LogCapture log;
    EXPECT_TRUE(m_cameras->SetMasterByName(u"tower"));
    EXPECT_EQ(6u, m_cameras->m_uiMasterId);
    EXPECT_TRUE(m_cameras->SetMasterByName(u"overview"));
    EXPECT_EQ(5u, m_cameras->m_uiMasterId);

    EXPECT_FALSE(m_cameras->SetMasterByName(u"runway"));
    EXPECT_EQ(5u, m_cameras->m_uiMasterId);
    EXPECT_TRUE(HasRecord(log.Console(), u"Camera with name [runway] not found, won't set a new camera"));
    EXPECT_TRUE(HasRecord(log.Debug(), u"Found invalid camera in list!"));
}

TEST_F(CameraSystemTest, LookAtGroundPointMovesTheViewOntoThePoint)
{
    const struct
    {
        const char* what;
        CameraSetup setup;
        bool moves;
        // clang-format off
    } cases[] = {
        {"down 45", {{100, 100, 50}, {0, 0, 0}, {0, -PI / 4, 0}, {0, 0, 0}}, true},
        {"turned with offset", {{100, 100, 80}, {0, 0, HALF_PI}, {0, -0.6f, 0.3f}, {10, 0, 5}}, true},
        {"level", {{100, 100, 50}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, false},
        {"up", {{100, 100, 50}, {0, 0, 0}, {0, 0.3f, 0}, {0, 0, 0}}, false},
    };
    // clang-format on
    uint32 id = 1;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        GameObjectPtr object = MakeCamera(id++, c.setup);
        EXPECT_EQ(c.moves, CameraSystemImpl::LookAtGroundPoint(object, 200.0f, 300.0f, 0.0f));
        const NiPoint3 t = object->GetVariable<NiPoint3>(TRANSLATION);
        EXPECT_FLOAT_EQ(c.setup.translation.z, t.z);
        if (c.moves)
            ExpectPoint(NiPoint3(200.0f, 300.0f, 0.0f), GroundHit(object, 0.0f));
        else
            ExpectPoint(c.setup.translation, t, 0.0f);
    }
}

TEST_F(CameraSystemTest, TurnToSetsHeadingAndPitch)
{
    const CameraSetup setup{{100, 100, 50}, {0, 0, 0.3f}, {0, -0.5f, 0}, {0, 0, 0}};

    // Straight below: the yaw is written, the pitch stays.
    GameObjectPtr below = MakeCamera(1, setup);
    EXPECT_FALSE(CameraSystemImpl::TurnTo(below, 100.0f, 100.0f, 0.0f));
    EXPECT_FLOAT_EQ(-0.5f, below->GetVariable<NiPoint3>(HEADING).y);

    // Level, along +y (heading 3/2 pi): pitch 0, the yaw less the object's own.
    GameObjectPtr level = MakeCamera(2, setup);
    EXPECT_TRUE(CameraSystemImpl::TurnTo(level, 100.0f, 200.0f, 50.0f));
    EXPECT_FLOAT_EQ(0.0f, level->GetVariable<NiPoint3>(HEADING).y);
    EXPECT_NEAR(3.0f * HALF_PI - 0.3f, level->GetVariable<NiPoint3>(HEADING).z, 1e-5f);

    // Below and aside: the view then points at the target.
    GameObjectPtr aside = MakeCamera(3, {{100, 100, 50}, {0, 0, 0.3f}, {0, 0, 0}, {10, -4, 2}});
    const NiPoint3 target(40.0f, 180.0f, 5.0f);
    EXPECT_TRUE(CameraSystemImpl::TurnTo(aside, target.x, target.y, target.z));
    NiPoint3 direction;
    CameraSystemImpl::GetViewDirection(direction, aside);
    NiRotMatrix yaw;
    yaw.SetRotationZ(0.3f);
    NiPoint3 toTarget = target - (NiPoint3(100, 100, 50) + yaw * NiPoint3(10, -4, 2));
    toTarget.Normalize();
    ExpectPoint(toTarget, direction, 2e-3f);
}

TEST_F(CameraSystemTest, ClampToAreaKeepsTheCameraOverTheTerrain)
{
    // Terrain side 400, margin 20 unless given: allowed x and y 20 to 380.
    constexpr float kNone = -1.0f;
    const struct
    {
        const char* what;
        CameraSetup setup;
        bool gravity;
        float margin, minHeight, maxHeight;
        bool moved;
        NiPoint3 expected; // walking: the translation; flying: where the view meets the ground
        // clang-format off
    } cases[] = {
        {"walking inside", {{200, 200, 30}, {}, {}, {}}, true, kNone, kNone, kNone, false, {200, 200, 30}},
        {"walking west", {{5, 200, 30}, {}, {}, {}}, true, kNone, kNone, kNone, true, {20, 200, 30}},
        {"walking north, margin 50", {{200, 390, 30}, {}, {}, {}}, true, 50, kNone, kNone, true, {200, 350, 30}},
        {"raised to min", {{200, 200, 30}, {}, {}, {}}, true, kNone, 40, 100, false, {200, 200, 40}},
        {"lowered to max", {{200, 200, 150}, {}, {}, {}}, true, kNone, 40, 100, false, {200, 200, 100}},
        {"walking, not numbers", {{kNaN, kNaN, 30}, {}, {}, {}}, true, kNone, kNone, kNone, false, {kNaN, kNaN, 30}},
        {"flying, view off the west side", {{10, 200, 60}, {0, 0, PI}, {0, -PI / 4, 0}, {}}, false, kNone, kNone,
         kNone, true, {20, 200, 10}},
        {"flying, view inside", {{200, 200, 60}, {0, 0, PI}, {0, -PI / 4, 0}, {}}, false, kNone, kNone, kNone,
         false, {150, 200, 10}},
        {"flying level", {{5, 200, 60}, {}, {}, {}}, false, kNone, kNone, kNone, false, {5, 200, 60}},
    };
    // clang-format on
    uint32 id = 1;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        GameObjectPtr object = MakeCamera(id++, c.setup);
        if (c.gravity)
            object->AddVariable<bool>("gravitymode", true);
        if (c.margin != kNone)
            object->AddVariable<float>("margin", c.margin);
        if (c.minHeight != kNone)
            object->AddVariable<float>("minheight", c.minHeight);
        if (c.maxHeight != kNone)
            object->AddVariable<float>("maxheight", c.maxHeight);
        EXPECT_EQ(c.moved, CameraSystemImpl::ClampToArea(object));
        const NiPoint3 t = object->GetVariable<NiPoint3>(TRANSLATION);
        if (std::isnan(c.expected.x))
            EXPECT_TRUE(std::isnan(t.x));
        else if (c.gravity || c.setup.heading.y == 0.0f)
            ExpectPoint(c.expected, t);
        else
        {
            ExpectPoint(c.expected, GroundHit(object, 10.0f));
            EXPECT_FLOAT_EQ(c.setup.translation.z, t.z);
        }
    }
}
} // namespace camerasystemtest
