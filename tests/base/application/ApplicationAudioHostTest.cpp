// The application's audio host: the 3D listener follows the camera system's master camera,
// and the music fade keeps to the application's clock.
#include <gtest/gtest.h>

#include <cmath>

#include "base/application/audio/AudioHost.h"
#include "base/application/audio/AudioSystem.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/CameraSystemImpl.h"
#include "base/utils/EventData.h"
#include "engine/main/NiCamera.h"
#include "tests/base/application/TestApplication.h"
#include "tests/base/application/audio/AudioTestSupport.h"

namespace
{
// Only the address of this variable is used, as a window handle that is not null; there is no real
// window behind it.
int g_audioWindow = 0;
constexpr uint32 kCameraId = 7;

// Runs the audio system on a null output with a temporary folder of its own. The output, the
// folder and the window handle are set up before Initialize is called.
class ApplicationAudioHostTest : public testing::Test
{
protected:
    void SetUp() override
    {
        audiotest::UseNullOutput();
        const std::string root = testsupport::MakeTempFolder("audiohost");
        AudioSystem::GetAudioFolderList().push_back(ToWString16(win32::FromFileSystemPath(root)));
        AudioSystem::SetWindowHandle(reinterpret_cast<win32::WindowObject*>(&g_audioWindow));
        m_audio = AUDIOSYSTEM();
        ASSERT_TRUE(m_audio->Initialize());
    }
    void TearDown() override
    {
        // Cameras and objects go before the audio system. The folder list and the window handle
        // are static and outlive it, so they are reset by hand to keep them from reaching the next
        // test.
        CAMERASYSTEM()->RemoveAllCameras();
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        AudioSystem::Instance()->Destroy();
        AudioSystem::GetAudioFolderList().clear();
        AudioSystem::SetWindowHandle(nullptr);
    }

    // A camera object in the manager at a place and turned by heading about z, near 1, far
    // 1000, zoom 1; with heading 0 it looks along +x.
    static GameObjectPtr MakeCamera(const NiPoint3& at, float heading)
    {
        GameObjectPtr object(GameObject::New(u"cam", u"camera", false));
        object->SetId(kCameraId);
        object->AddVariable<bool>("camera", true);
        object->AddVariable<NiPoint3>("translation", at);
        object->AddVariable<NiPoint3>("rotation", NiPoint3::ZERO);
        object->AddVariable<NiPoint3>("offset", NiPoint3::ZERO);
        object->AddVariable<NiPoint3>("heading", NiPoint3(0.0f, 0.0f, heading));
        object->AddVariable<float>("nearplane", 1.0f);
        object->AddVariable<float>("farplane", 1000.0f);
        object->AddVariable<float>("zoom", 1.0f);
        object->AddVariable<float>("lodscale", 1.0f);
        GameObjectManager::GetInstance()->AddObject(object);
        return object;
    }
    static void Place(const GameObjectPtr& camera, const NiPoint3& at, float heading)
    {
        // GetVariable returns references, so these assignments change the object itself. The
        // camera system must then be told, as the listener follows its camera and not the object's
        // variables.
        camera->GetVariable<NiPoint3>(TRANSLATION) = at;
        camera->GetVariable<NiPoint3>(HEADING) = NiPoint3(0.0f, 0.0f, heading);
        CAMERASYSTEM()->UpdateCamera(camera);
    }
    // Makes the update by hand that moves the listener, so each test decides when it follows the
    // camera.
    void Tick() { m_audio->UpdateMusicAndCam(EventData()); }
    // Directions come out of trigonometry and need a tolerance; the positions in the tests are
    // compared exactly.
    static void ExpectNear(const NiPoint3& actual, const NiPoint3& expected)
    {
        EXPECT_NEAR(actual.x, expected.x, 1e-5f);
        EXPECT_NEAR(actual.y, expected.y, 1e-5f);
        EXPECT_NEAR(actual.z, expected.z, 1e-5f);
    }

    // Not owned here; TearDown destroys the system through its own instance access.
    AudioSystem* m_audio = nullptr;
};

TEST_F(ApplicationAudioHostTest, TheListenerMovesAndTurnsWithTheMasterCamera)
{
    // The application must exist before the host is fetched, because it brings its own audio host
    // with it.
    apptest::TestApplication app;
    AudioHost* host = AudioHost::Get();
    NiPoint3 position, direction, up;

    // Without a master camera the listener waits for one.
    EXPECT_FALSE(host->GetMasterCamera(position, direction, up));
    Tick();
    EXPECT_FALSE(m_audio->m_ListenerValid);

    const GameObjectPtr camera = MakeCamera(NiPoint3(100.0f, 200.0f, 300.0f), 0.0f);
    ASSERT_TRUE(CAMERASYSTEM()->AddCamera(camera));
    // The master is chosen by id, which has to be the one MakeCamera gave the object.
    CAMERASYSTEM()->SetMaster(kCameraId);
    Tick();
    EXPECT_TRUE(m_audio->m_ListenerValid);
    EXPECT_EQ(m_audio->m_ListenerPosition, NiPoint3(100.0f, 200.0f, 300.0f));
    ASSERT_TRUE(host->GetMasterCamera(position, direction, up));
    ExpectNear(direction, NiPoint3(1.0f, 0.0f, 0.0f));
    ExpectNear(up, NiPoint3(0.0f, 0.0f, 1.0f));

    // The camera moves and its heading turns a quarter (clockwise seen from above): the
    // listener goes and looks with it.
    Place(camera, NiPoint3(-50.0f, 25.0f, 1800.0f), std::acos(0.0f));
    Tick();
    EXPECT_EQ(m_audio->m_ListenerPosition, NiPoint3(-50.0f, 25.0f, 1800.0f));
    ASSERT_TRUE(host->GetMasterCamera(position, direction, up));
    const NiCamera* master = CAMERASYSTEM()->GetMasterCamera();
    // Compared exactly, since the host should pass on the camera's own direction; the worked-out
    // value below is met only within the tolerance.
    EXPECT_EQ(direction, master->GetWorldDirection());
    // The heading was acos(0), a quarter turn, which swings the view from +x to -y. A turn about z
    // leaves the up vector as it was.
    ExpectNear(direction, NiPoint3(0.0f, -1.0f, 0.0f));
    ExpectNear(up, NiPoint3(0.0f, 0.0f, 1.0f));

    // Without a master again, the listener keeps its last place.
    CAMERASYSTEM()->RemoveAllCameras();
    Tick();
    EXPECT_TRUE(m_audio->m_ListenerValid);
    EXPECT_EQ(m_audio->m_ListenerPosition, NiPoint3(-50.0f, 25.0f, 1800.0f));
}

TEST_F(ApplicationAudioHostTest, TheMusicFadeKeepsToTheApplicationsClock)
{
    apptest::TestApplication app;
    // The clock counts in seconds and the host answers in milliseconds. 12.5 and 15.75 are exact
    // in binary, so the results can be compared without a tolerance.
    app.m_fClock = 12.5f;
    EXPECT_EQ(AudioHost::Get()->GetMilliseconds(), 12500u);
    app.m_fClock = 15.75f;
    EXPECT_EQ(AudioHost::Get()->GetMilliseconds(), 15750u);
}

// Needs no audio system, so it does without the fixture.
TEST(ApplicationAudioHostRemoval, TheApplicationTakesItsAudioHostAlongWhenItGoes)
{
    // Whatever host was in place before the application is the one that must be back afterwards.
    AudioHost* before = AudioHost::Get();
    {
        // The inner block ends the application's life before the last check, so a host left
        // registered by it would be noticed.
        apptest::TestApplication app;
        EXPECT_NE(AudioHost::Get(), before);
    }
    EXPECT_EQ(AudioHost::Get(), before);
}
} // namespace
