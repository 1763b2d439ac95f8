// The player's camera on the movement tests' flat ground (800 units a side at height 10): a
// master camera actor with the walking view's variables and move vectors, keys and the mouse
// through the event system, a window the test makes full screen or not, and for the drag an
// engine camera on the recording renderer.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "base/application/Window.h"
#include "base/application/input/EventSystem.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/CameraSystemImpl.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/graphics/GraphicsHost.h"
#include "base/utils/StringConversion.h"
#include "engine/main/NiPoint3.h"
#include "engine/main/RecordingRenderer.h"
#include "game/actors/DirectCameraControllerImpl.h"
#include "support/TestSupport.h"
#include "tests/game/actors/InputFeed.h"
#include "tests/game/actors/MotionFixture.h"

namespace
{
using motiontest::MotionTest;

const float kPi = 4.0f * std::atan(1.0f);
// The same id is given to the camera actor and to SetMaster; the controller finds its camera
// through that match.
constexpr uint32 kCameraId = 1;
// Virtual key codes: 34 is Page Down, 33 Page Up and 38 the up arrow.
constexpr int32 kKeyNext = 34;
constexpr int32 kKeyPrior = 33;
constexpr int32 kKeyUp = 38;

// The event system's mouse, as the application hands it to the graphics.
class MouseHost : public GraphicsHost
{
public:
    // Installed for exactly as long as the object lives, so a fixture or test needs no separate
    // clean-up.
    MouseHost() { GraphicsHost::Install(this); }
    ~MouseHost() override { GraphicsHost::Remove(this); }
    bool GetMousePosition(int32& x, int32& y) const override
    {
        EVENTSYSTEM()->GetMousePosition(x, y);
        return true;
    }
};

// Drives the controller in two ways: Post, Hold and MoveMouse change the input state that a tick
// reads, while Handle gives an event straight to EventHandler. Results are read from the master
// camera's variables, which the helpers expose by reference.
class DirectCameraTest : public MotionTest
{
protected:
    void SetUp() override
    {
        MotionTest::SetUp();
        EVENTSYSTEM()->Clear();
        // The controller is a singleton, so its settings and running state are put to known values
        // here before the camera is made.
        m_control = DIRECTCAMERACONTROLLER();
        m_control->m_bEnabled = true;
        m_control->m_bFreeCamera = false;
        // With a zoom speed of 1 and no attenuation, a wheel delta is the velocity itself, and the
        // velocity stays until a limit ends it.
        m_control->m_fZoomSpeed = 1.0f;
        m_control->m_fZoomAttenuation = 0.0f;
        m_control->m_fFlySpeed = 1.0f;
        // Radians per mouse unit: a move of 10 turns the view by 0.1.
        m_control->m_fTurnSpeed = 0.01f;
        m_control->m_fPitchSpeed = 0.01f;
        m_control->m_fZoomVelocity = 0.0f;
        m_control->m_bDragging = false;
        // The controller keeps a bare pointer to a member of the fixture. TearDown destroys the
        // controller while that window still exists.
        m_control->m_pWindow = &m_window;
        m_camera = MakeCamera();
    }
    void TearDown() override
    {
        m_control->Destroy();
        EVENTSYSTEM()->Destroy();
        // The accessor creates the system on demand, so Exists is asked first; otherwise the
        // tear-down would build one merely to destroy it.
        if (CameraSystemImpl::Exists())
            CAMERASYSTEM()->Destroy();
        if (GraphicSystemImpl::Exists())
            GRAPHICSYSTEM()->Destroy();
        MotionTest::TearDown();
    }

    // A walking camera at (400, 400) on the ground, its view between 10 and 100 units
    // behind, the far view 40 degrees down.
    GameObjectPtr MakeCamera()
    {
        // The mover brings the variables for movement; those of the view are added below. An
        // absent variable could change what the controller does, so the whole set is given even
        // where the value is zero.
        GameObjectPtr camera = MakeMover(kCameraId, NiPoint3(400.0f, 400.0f, 10.0f));
        GameObject& o = *camera;
        o.GetVariable<bool>(CAMERA) = true;
        o.GetVariable<bool>(GRAVITYMODE) = true;
        for (const char* flag : {"lockmove", "lockzoom", "lockdirection", "locktakeoff", "locktouchdown", "chasemode",
                                 "directmode", "divemode", "lookatmode", "rotatemode"})
            o.AddVariable<bool>(flag, false);
        for (const char* point : {"heading", "offset", "rotatecenter"})
            o.AddVariable<NiPoint3>(point, NiPoint3::ZERO);
        for (const char* number : {"pitch", "minpitch", "maxpitch", "defaultpitch", "defaultdirection", "twistangle",
                                   "mindistance", "maxdistance", "viewheight", "minheight", "maxheight", "zoom",
                                   "rotatestart"})
            o.AddVariable<float>(number, 0.0f);
        o.AddVariable<uint32>("lookatid", 0u);
        o.AddVariable<int32>("rotateposx", 0);
        o.AddVariable<String>("lookatnode", String());
        o.GetVariable<float>(MINDISTANCE) = 10.0f;
        o.GetVariable<float>(MAXDISTANCE) = 100.0f;
        // In degrees, unlike the pitch limits below, which are in radians like PITCH itself: -40
        // becomes about -0.698.
        o.GetVariable<float>(DEFAULTPITCH) = -40.0f;
        o.GetVariable<float>(MINPITCH) = -1.0f;
        o.GetVariable<float>(MAXPITCH) = 0.5f;
        o.GetVariable<float>(VIEWHEIGHT) = 2.0f;
        // The negated x is the viewing distance, so -10 puts the eye at the nearest distance, 10
        // units behind the actor.
        o.GetVariable<NiPoint3>(OFFSET) = NiPoint3(-10.0f, 0.0f, 2.0f);
        // Walking moves by 1 and flying by 2, so an expected target move also tells which of the
        // two sets was used. Turns are the z of the vector.
        const struct
        {
            const char* name;
            NiPoint3 move;
        } moves[] = {
            {"movewalk", {1.0f, 0.0f, 0.0f}},         {"movewalkback", {-1.0f, 0.0f, 0.0f}},
            {"movesidewalkleft", {0.0f, 1.0f, 0.0f}}, {"movesidewalkright", {0.0f, -1.0f, 0.0f}},
            {"moveturnleft", {0.0f, 0.0f, -0.05f}},   {"moveturnright", {0.0f, 0.0f, 0.05f}},
            {"movefly", {2.0f, 0.0f, 0.0f}},          {"moveflyback", {-2.0f, 0.0f, 0.0f}},
            {"moveflyup", {0.0f, 0.0f, 1.0f}},        {"moveflydown", {0.0f, 0.0f, -1.0f}},
        };
        for (const auto& move : moves)
            o.AddVariable<NiPoint3>(move.name, move.move);
        // The controller reads and moves the master camera, so this must be done before a test
        // calls it.
        CAMERASYSTEM()->SetMaster(kCameraId);
        return camera;
    }

    // Keys and the mouse through the event system; nothing is registered to take them.
    static void Post(int32 type, int32 key, int32 value = 0) { inputfeed::Post(type, key, value); }
    // Changes the held state alone. The camera does not react until a tick reads it, unlike a key
    // given through Handle.
    static void Hold(int32 key) { Post(evtKeyPress, key); }
    static void Release(int32 key) { Post(evtKeyRelease, key); }
    // The mask keeps a negative x from spilling into the upper half, where y is packed.
    static void MoveMouse(int32 x, int32 y) { Post(evtMouseMove, 0, (y << 16) | (x & 0xFFFF)); }
    // The controller's own view of an event.
    bool Handle(int32 type, int32 key = 0, int32 value = 0)
    {
        EventData event;
        event.type = type;
        event.key = key;
        event.value = value;
        return m_control->EventHandler(event);
    }
    // One timer tick with the camera ready to take a new move.
    void Tick()
    {
        // MOVETIME is how long the current move has run. At 0 the controller lets that move play
        // first and ignores the keys, so it is set to 1 before the timer event.
        m_camera->GetVariable<float>(MOVETIME) = 1.0f;
        Handle(evtTimer);
    }

    // A reference to the live variable: assigning to it moves the view. Values are negative, -100
    // being the farthest view.
    float& OffsetX() { return m_camera->GetVariable<NiPoint3>(OFFSET).x; }
    float& Pitch() { return m_camera->GetVariable<float>(PITCH); }
    bool Walking() { return m_camera->GetVariable<bool>(GRAVITYMODE); }
    NiPoint3 TargetMove() { return m_camera->GetVariable<NiPoint3>(TARGETMOVETRANSLATION); }
    NiPoint3 TargetTurn() { return m_camera->GetVariable<NiPoint3>(TARGETMOVEROTATION); }
    void Set(HashKey key, bool on) { m_camera->GetVariable<bool>(key) = on; }

    DirectCameraControllerImpl* m_control = nullptr;
    GameObjectPtr m_camera;
    Window m_window{u"camera test"};
};

// --- the fallbacks ---------------------------------------------------------------------

TEST_F(DirectCameraTest, WithoutAMasterCameraEveryOperationDoesNothingAndTheQueriesFallBack)
{
    // No object has id 77, so the master lookup fails although m_camera still exists and could be
    // changed by mistake.
    CAMERASYSTEM()->SetMaster(77);
    EXPECT_TRUE(m_control->IsFreeFlight());
    EXPECT_FALSE(m_control->GetChaseMode());
    EXPECT_EQ(m_control->GetInteractorId(), 0u);
    EXPECT_EQ(m_control->GetLookAtId(), 0u);
    EXPECT_EQ(m_control->GetViewHeight(), 0.0f);
    EXPECT_FALSE(m_control->IsDistantView());
    // Both outputs start with values the fallback must overwrite: the centre becomes zero and
    // found becomes false.
    NiPoint3 centre(1.0f, 2.0f, 3.0f);
    bool found = true;
    m_control->GetViewCenter(centre, found);
    EXPECT_FALSE(found);
    EXPECT_EQ(centre, NiPoint3::ZERO);

    // None of these calls may fail without a master, nor leave a velocity or a drag behind that
    // would act once a camera is there.
    m_control->ZoomIn(120.0f);
    m_control->ZoomOutFully();
    m_control->StartDrag();
    m_control->BeginRotate();
    m_control->SetInteractor(5);
    EXPECT_FALSE(Handle(evtMouseWheel, 0, 120));
    EXPECT_FALSE(Handle(evtTimer));
    EXPECT_EQ(m_control->m_fZoomVelocity, 0.0f);
    EXPECT_FALSE(m_control->m_bDragging);
    EXPECT_EQ(m_camera->GetVariable<uint32>(INTERACTORID), 0u) << "only the master is aimed";
}

// The graphics host that keeps the radar's view provider, as the game's does.
class RadarViewHost : public GraphicsHost
{
public:
    RadarViewHost() { GraphicsHost::Install(this); }
    ~RadarViewHost() override { GraphicsHost::Remove(this); }
    // Keeps the pointer it was given last, null included, so the test can see both who registered
    // and who withdrew.
    void SetRadarViewProvider(RadarViewProvider* provider) override { m_pProvider = provider; }
    RadarViewProvider* GetRadarViewProvider() const override { return m_pProvider; }

private:
    RadarViewProvider* m_pProvider = nullptr;
};

// Without its parameter entry the controller keeps the initial values: nothing turns, flies
// or zooms. It answers the radar's view question from its start to its shutdown.
TEST_F(DirectCameraTest, WithoutItsParameterEntryTheSpeedsStayZero)
{
    RadarViewHost radar;
    // The values set in SetUp belong to the old instance. A new one shows the initial values, but
    // it needs the window again.
    m_control->Destroy();
    m_control = DIRECTCAMERACONTROLLER();
    m_control->m_pWindow = &m_window;
    ASSERT_TRUE(m_control->Initialize());
    EXPECT_EQ(radar.GetRadarViewProvider(), m_control);
    EXPECT_EQ(m_control->m_fTurnSpeed, 0.0f);
    EXPECT_EQ(m_control->m_fZoomSpeed, 0.0f);
    EXPECT_EQ(m_control->m_fFlySpeed, 0.0f);
    EXPECT_EQ(m_control->m_fScreenMargin, 2.0f);
    EXPECT_EQ(m_control->m_fMaxCameraHeight, 1000000.0f);
    // The radar's question is answered by the flight state, so the two must agree whatever that
    // state is.
    EXPECT_TRUE(m_control->UseRadarViewTriangle() == m_control->IsFreeFlight());
    // The velocity is the delta times the zoom speed: 120 * 0 = 0.
    Handle(evtMouseWheel, 0, 120);
    EXPECT_EQ(m_control->m_fZoomVelocity, 0.0f);
    // The registered handler takes the ticks; the shutdown lets them go.
    m_camera->GetVariable<float>(MOVETIME) = 0.0f;
    // Advancing the event system's time by 0.05 fires the timer. MOVETIME was 0 before, so a
    // larger value proves that the handler registered by Initialize ran.
    EVENTSYSTEM()->Update(EVENTSYSTEM()->GetTime() + 0.05f);
    EXPECT_GT(m_camera->GetVariable<float>(MOVETIME), 0.0f) << "the camera ticked";
    m_control->Shutdown();
    EXPECT_EQ(radar.GetRadarViewProvider(), nullptr);
    // A provider named since is not the controller's to take back.
    struct OtherView : RadarViewProvider
    {
        bool UseRadarViewTriangle() const override { return false; }
    } other;
    radar.SetRadarViewProvider(&other);
    // A second shutdown is harmless and compares before it clears: the provider now named is
    // another's and must stay.
    m_control->Shutdown();
    EXPECT_EQ(radar.GetRadarViewProvider(), &other);
    EVENTSYSTEM()->Update(EVENTSYSTEM()->GetTime());
    // False, because the shutdown has already taken the handler out and nothing is left under that
    // name.
    EXPECT_FALSE(EVENTSYSTEM()->UnregisterCallback(evtTimer, DirectCameraControllerImpl::kHandlerName));
}

// A location's fixed camera (no actor) keeps its view: the ticks leave it alone.
TEST_F(DirectCameraTest, AFixedCameraIsNotSteered)
{
    m_camera->GetVariable<bool>(ACTOR) = false;
    // PITCH is 0 here, and an update of a steered camera would write it into the heading. The -0.7
    // survives only if the update is skipped.
    m_camera->GetVariable<NiPoint3>(HEADING) = NiPoint3(0.0f, -0.7f, 0.0f);
    // Without the exemption this velocity would be at work during both the tick and the update
    // below.
    m_control->ZoomIn(5.0f);
    Tick();
    m_control->UpdateCamera();
    EXPECT_EQ(m_camera->GetVariable<NiPoint3>(HEADING), NiPoint3(0.0f, -0.7f, 0.0f));
    EXPECT_EQ(OffsetX(), -10.0f);
}

// --- the walking view's zoom -------------------------------------------------------------

TEST_F(DirectCameraTest, TheWheelZoomsUnlessLockedAndADeltaOfZeroDoesNothing)
{
    struct Row
    {
        int32 delta;
        bool lockZoom;
        bool freeCamera;
        float velocity;
    };
    // The lock stops the wheel with velocity 0, except for the free camera, which passes it and
    // gets the full 120.
    const Row rows[] = {
        {0, false, false, 0.0f},  {120, false, false, 120.0f}, {-120, false, false, -120.0f},
        {120, true, false, 0.0f}, {120, true, true, 120.0f},
    };
    for (const Row& row : rows)
    {
        // Wheel steps add up, so each row has to start from rest.
        m_control->m_fZoomVelocity = 0.0f;
        m_control->m_bFreeCamera = row.freeCamera;
        Set(LOCKZOOM, row.lockZoom);
        EXPECT_FALSE(Handle(evtMouseWheel, 0, row.delta));
        EXPECT_EQ(m_control->m_fZoomVelocity, row.velocity) << row.delta << " " << row.lockZoom;
    }
    // A NaN amount from a caller would leave the view at NaN for good: it zooms nothing.
    m_control->ZoomIn(std::numeric_limits<float>::quiet_NaN());
    // Infinity is refused as well. The 120 checked below is what the last row left, unchanged by
    // either call.
    m_control->ZoomOut(std::numeric_limits<float>::infinity());
    EXPECT_EQ(m_control->m_fZoomVelocity, 120.0f);
}

TEST_F(DirectCameraTest, TheDistanceLimitsStopTheZoomAndTheFarOneTakesOffUnlessLocked)
{
    // The far view's pitch, DEFAULTPITCH in radians: about -0.698.
    const float farPitch = -40.0f * kPi / 180.0f;
    struct Row
    {
        const char* name;
        float offset;
        float velocity;
        bool lockTakeOff;
        bool freeCamera;
        float offsetAfter;
        float pitchAfter;
        bool walkingAfter;
        float velocityAfter = 0.0f;
    };
    // The velocity is added to the offset and the result held to -100 and -10: -12 + 5 = -7 ends
    // at -10, and -98 - 5 = -103 ends at -100. In between, -50 - 5 = -55 lies (55 - 10) / (100 -
    // 10) = 0.5 of the way out, so the pitch is half the far one. A limit also sets the velocity
    // to 0.
    const Row rows[] = {
        {"in at the nearest", -10.0f, 5.0f, false, false, -10.0f, 0.0f, true},
        {"in past the nearest", -12.0f, 5.0f, true, false, -10.0f, 0.0f, true},
        {"out at the farthest, take-off locked", -100.0f, -5.0f, true, false, -100.0f, farPitch, true},
        {"out past the farthest, take-off locked", -98.0f, -5.0f, true, false, -100.0f, farPitch, true},
        {"out at the farthest takes off", -98.0f, -5.0f, false, false, -100.0f, farPitch, false},
        {"the free camera ignores the lock", -98.0f, -5.0f, true, true, -100.0f, farPitch, false},
        {"between the limits", -50.0f, -5.0f, false, false, -55.0f, farPitch * 0.5f, true, -5.0f},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // A row that takes off clears this flag, so it is set again before the next one.
        Set(GRAVITYMODE, true);
        Set(LOCKTAKEOFF, row.lockTakeOff);
        m_control->m_bFreeCamera = row.freeCamera;
        OffsetX() = row.offset;
        // A start value that no row expects, so a pitch left uncomputed would be noticed.
        Pitch() = -0.3f;
        m_control->m_fZoomVelocity = row.velocity;
        m_control->UpdateCamera();
        EXPECT_EQ(Walking(), row.walkingAfter);
        EXPECT_FLOAT_EQ(OffsetX(), row.offsetAfter);
        EXPECT_FLOAT_EQ(Pitch(), row.pitchAfter);
        EXPECT_EQ(m_control->m_fZoomVelocity, row.velocityAfter);
    }
}

// Attenuation 0 keeps the velocity: one step moves the view until the limit stops it;
// attenuation 0.5 lets it run out on the way.
TEST_F(DirectCameraTest, WithoutAttenuationOneWheelStepRunsToTheLimit)
{
    struct Row
    {
        float attenuation;
        float offsetAfter;
    };
    // At attenuation 0 the view moves 2 a tick and reaches -10 after 20 ticks. At 0.5 the velocity
    // drops by that much each tick: 2 + 1.5 + 1 + 0.5 = 5, which ends at -45.
    for (const Row& row : {Row{0.0f, -10.0f}, Row{0.5f, -45.0f}})
    {
        m_control->m_fZoomAttenuation = row.attenuation;
        OffsetX() = -50.0f;
        m_control->ZoomIn(2.0f);
        // Forty ticks are more than either row needs, so the result is the resting place and not a
        // point on the way.
        for (int tick = 0; tick < 40; ++tick)
            m_control->UpdateCamera();
        EXPECT_FLOAT_EQ(OffsetX(), row.offsetAfter) << row.attenuation;
        EXPECT_EQ(m_control->m_fZoomVelocity, 0.0f);
    }
}

// Between the limits the eye rises with the pitch over the near view's distance; with equal
// limits the whole pitch is the far one, and a bad distance starts again from the near view.
TEST_F(DirectCameraTest, TheEyeFollowsThePitchAndBadDistancesFallBack)
{
    OffsetX() = -60.0f;
    m_control->m_fZoomVelocity = -1.0f;
    m_control->UpdateCamera();
    // The offset moves from -60 to -61, which is (61 - 10) / (100 - 10) = 51 / 90 of the way from
    // the near to the far view.
    const float pitch = -40.0f * kPi / 180.0f * (51.0f / 90.0f);
    EXPECT_FLOAT_EQ(Pitch(), pitch);
    // The distance beyond the near view, 51, times the slope of about 0.418 gives 21.3; the view
    // height of 2 brings the eye to about 23.3.
    EXPECT_FLOAT_EQ(m_camera->GetVariable<NiPoint3>(OFFSET).z, std::tan(pitch) * (10.0f - 61.0f) + 2.0f);
    EXPECT_EQ(m_camera->GetVariable<NiPoint3>(HEADING), NiPoint3(0.0f, pitch, 0.0f));

    // Equal limits make the range 0, and a share of it would be a division by zero. The far pitch
    // is used whole instead.
    m_camera->GetVariable<float>(MAXDISTANCE) = 10.0f;
    // With both limits at 10 the outward zoom is at the farthest distance at once; the lock keeps
    // the camera walking so that the walking view is what gets checked.
    Set(LOCKTAKEOFF, true);
    OffsetX() = std::numeric_limits<float>::quiet_NaN();
    m_control->m_fZoomVelocity = -1.0f;
    m_control->UpdateCamera();
    EXPECT_EQ(OffsetX(), -10.0f);
    EXPECT_FLOAT_EQ(Pitch(), -40.0f * kPi / 180.0f);

    // A NaN pitch never reaches the view angles.
    const NiPoint3 heading = m_camera->GetVariable<NiPoint3>(HEADING);
    // The last good heading must stay, since a NaN written there would spread into the camera's
    // transform.
    Pitch() = std::numeric_limits<float>::quiet_NaN();
    m_control->UpdateCamera();
    EXPECT_EQ(m_camera->GetVariable<NiPoint3>(HEADING), heading);
}

TEST_F(DirectCameraTest, BlendZoomClampsItsShareAndNeedsBothZooms)
{
    m_camera->AddVariable<float>("zoomegoview", 1.0f);
    m_camera->AddVariable<float>("zoomgodview", 3.0f);
    struct Row
    {
        float t;
        float zoom;
    };
    // The zoom runs from 1 to 3: a share of 0.25 gives 1 + 0.25 * 2 = 1.5. Shares of 1.7 and -0.2
    // are cut to 1 and 0, and NaN counts as 0.
    for (const Row& row : {Row{1.7f, 3.0f}, Row{-0.2f, 1.0f}, Row{0.25f, 1.5f},
                           Row{std::numeric_limits<float>::quiet_NaN(), 1.0f}})
    {
        DirectCameraControllerImpl::BlendZoom(m_camera, row.t);
        EXPECT_FLOAT_EQ(m_camera->GetVariable<float>(ZOOM), row.zoom) << row.t;
    }
    // An object with one end of the range but not the other: there is nothing to blend towards, so
    // its zoom of 7 stays.
    GameObjectPtr other(new GameObject(u"other", u"camera", false));
    other->AddVariable<float>("zoomegoview", 1.0f);
    other->AddVariable<float>("zoom", 7.0f);
    DirectCameraControllerImpl::BlendZoom(other, 0.5f);
    EXPECT_EQ(other->GetVariable<float>(ZOOM), 7.0f) << "without ZOOMGODVIEW";
}

// --- take-off and landing ----------------------------------------------------------------

TEST_F(DirectCameraTest, ZoomingPastTheFarDistanceTakesOffAndSinkingToTheGroundLands)
{
    // One step of -3 takes the view from 99 to 102 units, past the farthest 100, with no lock in
    // the way.
    OffsetX() = -99.0f;
    m_control->m_fZoomVelocity = -3.0f;
    m_control->UpdateCamera();
    ASSERT_FALSE(Walking());
    // The take-off climbs by the zoom's speed.
    EXPECT_EQ(TargetMove(), NiPoint3(0.0f, 0.0f, 3.0f));
    // Animation 148 accompanies the climb; the landing rows below start their sinking move with
    // the same one.
    EXPECT_EQ(m_camera->GetVariable<AnimCode>(TARGETANIM), motiontest::Anim(148));

    struct Row
    {
        bool lockTouchDown;
        bool freeCamera;
        bool lands;
    };
    // The lock on touching down keeps the camera in flight, unless it is the free camera.
    for (const Row& row : {Row{false, false, true}, Row{true, false, false}, Row{true, true, true}})
    {
        Set(GRAVITYMODE, false);
        Set(LOCKTOUCHDOWN, row.lockTouchDown);
        m_control->m_bFreeCamera = row.freeCamera;
        m_control->m_fZoomVelocity = 0.0f;
        // The test ground's height, so the sinking camera has arrived. The landing depends on this
        // height together with the downward move started next.
        m_camera->GetVariable<NiPoint3>(TRANSLATION).z = 10.0f;
        ActorController::StartTargetMove(m_camera, NiPoint3(0.0f, 0.0f, -2.0f), NiPoint3::ZERO,
                                         motiontest::Anim(148));
        m_control->UpdateCamera();
        EXPECT_EQ(Walking(), row.lands) << row.lockTouchDown << row.freeCamera;
        if (row.lands)
        {
            // Landing ends the sinking move. Its speed of 2 is handed on to the zoom, so the view
            // goes on inwards without a break.
            EXPECT_EQ(TargetMove(), NiPoint3::ZERO);
            EXPECT_FLOAT_EQ(m_control->m_fZoomVelocity, 2.0f) << "the sink speed zooms the view in";
        }
    }
}

// In flight the view is the far one and the wheel climbs and sinks.
TEST_F(DirectCameraTest, InFlightTheWheelClimbsAndSinks)
{
    Set(GRAVITYMODE, false);
    // Far above the ground, so that sinking does not turn into a landing within this test.
    m_camera->GetVariable<NiPoint3>(TRANSLATION).z = 300.0f;
    // The wheel's sign is reversed: -2 zooms out on the ground and climbs by 2 in flight.
    Handle(evtMouseWheel, 0, -2);
    EXPECT_EQ(TargetMove(), NiPoint3(0.0f, 0.0f, 2.0f));
    m_control->UpdateCamera();
    // Flight uses the farthest distance at once, without passing through the values between -10
    // and -100.
    EXPECT_EQ(OffsetX(), -100.0f);
    EXPECT_FLOAT_EQ(Pitch(), -40.0f * kPi / 180.0f);
    // Climbing with take-off locked is refused outside the editor.
    Set(LOCKTAKEOFF, true);
    Handle(evtMouseWheel, 0, -2);
    EXPECT_EQ(TargetMove(), NiPoint3(0.0f, 0.0f, 2.0f));
    // The lock refuses climbing but not sinking. The step is added to the climb already under way:
    // 2 - 5 = -3.
    Handle(evtMouseWheel, 0, 5);
    EXPECT_EQ(TargetMove(), NiPoint3(0.0f, 0.0f, -3.0f));
}

TEST_F(DirectCameraTest, AMoveBetweenTicksKeepsAFlyingCameraAtItsHeight)
{
    // No tick has set the camera's heights yet: their defaults of 0 would put it on the floor.
    Set(GRAVITYMODE, false);
    m_camera->GetVariable<NiPoint3>(TRANSLATION).z = 40.0f;
    // The target's z of 0 is not taken over: a flying camera changes its place on the plane and
    // keeps its height of 40.
    m_control->MoveTo(NiPoint3(420.0f, 400.0f, 0.0f));
    EXPECT_EQ(m_camera->GetVariable<NiPoint3>(TRANSLATION).z, 40.0f);
    // Shows that the move itself filled in the height limit, without which the clamp would have
    // used 0.
    EXPECT_EQ(m_camera->GetVariable<float>(MAXHEIGHT), m_control->m_fMaxCameraHeight);
}

TEST_F(DirectCameraTest, FlyingHigherGoesFaster)
{
    Set(GRAVITYMODE, false);
    Hold(kKeyUp);
    float speeds[2] = {};
    // The ground lies at 10, so these are 0.001 and 1000 units above it.
    const float heights[2] = {10.001f, 1010.0f};
    for (int i = 0; i < 2; ++i)
    {
        m_camera->GetVariable<NiPoint3>(TRANSLATION).z = heights[i];
        Tick();
        speeds[i] = TargetMove().x;
        // Stops the flight between the two measurements, so the second speed is not affected by
        // the first move.
        ActorController::StartTargetMove(m_camera, NiPoint3::ZERO, NiPoint3::ZERO, motiontest::Anim(148));
    }
    Release(kKeyUp);
    // Just above the ground the key flies at four times the move vector's 2, which is 8; a
    // thousand units up it is twice that, 16.
    EXPECT_NEAR(speeds[0], 2.0f * 4.0f, 1e-3f);
    EXPECT_NEAR(speeds[1] / speeds[0], 2.0f, 1e-3f);
}

TEST_F(DirectCameraTest, TheViewHeight)
{
    GameObjectPtr target = MakeMover(9, NiPoint3(100.0f, 100.0f, 10.0f));
    // The camera looks at the object from here on, but as long as that object has no view height
    // of its own the camera's 2 is used.
    m_camera->GetVariable<uint32>(LOOKATID) = 9;
    EXPECT_EQ(m_control->GetViewHeight(), 2.0f) << "the camera's own";
    target->AddVariable<float>("viewheight", 6.0f);
    EXPECT_EQ(m_control->GetViewHeight(), 6.0f) << "the looked-at object's";

    // In flight the looked-at object's 6 no longer counts. The height is then computed from the
    // pitch, the farthest distance, the offset's z and the lift.
    Set(GRAVITYMODE, false);
    m_camera->AddVariable<float>("liftheight", 1.0f);
    m_camera->GetVariable<NiPoint3>(OFFSET).z = 4.0f;
    struct Row
    {
        float pitch;
        float height;
    };
    // The slope times the farthest distance of 100, plus 4 and 1: tan(0.5) * 100 + 5 is about
    // 59.6. From a quarter turn on, the tangent has no usable height, so those pitches and NaN
    // give 0.
    for (const Row& row : {Row{0.5f, std::tan(0.5f) * 100.0f + 5.0f}, Row{0.5f * kPi, 0.0f}, Row{2.0f, 0.0f},
                           Row{std::numeric_limits<float>::quiet_NaN(), 0.0f}})
    {
        Pitch() = row.pitch;
        EXPECT_FLOAT_EQ(m_control->GetViewHeight(), row.height) << row.pitch;
    }
}

// --- keys and the screen borders -----------------------------------------------------------

TEST_F(DirectCameraTest, HoldingNextSwingsTheHeadingToAQuarterTurnAndStays)
{
    // An uneven start, so the quarter turn reached below is a fixed direction and not a step added
    // to 0.3.
    ActorController::SetRotation(m_camera, 0.3f);
    Handle(evtKeyPress, kKeyNext);
    ASSERT_TRUE(m_camera->GetVariable<bool>(ROTATEMODE));
    Handle(evtKeyRepeat, kKeyNext);
    const float once = ActorController::GetHeading(m_camera);
    EXPECT_NEAR(once, 0.5f * kPi, 1e-6f);
    // Further repeats of the same key aim at the same direction, so holding it does not spin the
    // camera.
    for (int repeat = 0; repeat < 5; ++repeat)
        Handle(evtKeyRepeat, kKeyNext);
    EXPECT_NEAR(ActorController::GetHeading(m_camera), once, 1e-6f);
    Handle(evtKeyRepeat, kKeyPrior);
    // The opposite key aims at three quarters of a turn, the same direction as a quarter turn the
    // other way.
    EXPECT_NEAR(ActorController::GetHeading(m_camera), 1.5f * kPi, 1e-5f);
    Handle(evtKeyRelease, kKeyNext);
    EXPECT_FALSE(m_camera->GetVariable<bool>(ROTATEMODE));
    // Without the gesture the repeats turn nothing.
    Handle(evtKeyRepeat, kKeyNext);
    EXPECT_NEAR(ActorController::GetHeading(m_camera), 1.5f * kPi, 1e-5f);
}

// In flight a turn swings the camera about the looked-at object, so that it still looks at it;
// without an object and without ground ahead no gesture begins.
TEST_F(DirectCameraTest, InFlightTheRotationSwingsTheCameraAboutItsCentre)
{
    Set(GRAVITYMODE, false);
    MakeMover(9, NiPoint3(400.0f, 400.0f, 10.0f));
    m_camera->GetVariable<uint32>(LOOKATID) = 9;
    // 100 units from the centre along x. This distance is the radius that the turns have to keep.
    ActorController::SetTranslation(NiPoint3(300.0f, 400.0f, 10.0f), m_camera);
    m_control->BeginRotate();
    ASSERT_TRUE(m_camera->GetVariable<bool>(ROTATEMODE));
    // A large, a small and a negative angle, each applied where the one before left the camera, so
    // an error in the radius would add up.
    for (const float angle : {0.5f * kPi, 0.3f, -1.0f})
    {
        m_control->Rotate(angle);
        const NiPoint3 place = m_camera->GetVariable<NiPoint3>(TRANSLATION);
        const float heading = ActorController::GetHeading(m_camera);
        // The centre is taken at the camera's own height, which leaves the horizontal distance
        // alone to be compared.
        const NiPoint3 toCentre = NiPoint3(400.0f, 400.0f, place.z) - place;
        EXPECT_NEAR(toCentre.Length(), 100.0f, 1e-3f) << angle;
        // The view runs along (cos h, -sin h).
        EXPECT_NEAR(toCentre.x / 100.0f, std::cos(heading), 1e-4f) << angle;
        EXPECT_NEAR(toCentre.y / 100.0f, -std::sin(heading), 1e-4f) << angle;
    }
    m_control->EndRotate();
    EXPECT_FALSE(m_camera->GetVariable<bool>(ROTATEMODE));

    // With no object to turn about, the centre would be the ground ahead, and a view pitched
    // upwards does not meet it.
    m_camera->GetVariable<uint32>(LOOKATID) = 0;
    m_camera->GetVariable<NiPoint3>(HEADING) = NiPoint3(0.0f, 0.3f, 0.0f); // looking up
    m_control->BeginRotate();
    EXPECT_FALSE(m_camera->GetVariable<bool>(ROTATEMODE));
    // Locked against turning, the keys' turn swings to the fixed direction.
    Set(LOCKDIRECTION, true);
    // In degrees; 90 gives the heading of half pi expected below.
    m_camera->GetVariable<float>(DEFAULTDIRECTION) = 90.0f;
    m_camera->GetVariable<uint32>(LOOKATID) = 9;
    Tick();
    EXPECT_NEAR(ActorController::GetHeading(m_camera), 0.5f * kPi, 1e-5f);
}

// Mouse look turns only the near walking view; the far view and flight keep their heading.
TEST_F(DirectCameraTest, DirectModeTurnsOnlyTheNearView)
{
    Set(DIRECTMODE, true);
    struct Row
    {
        const char* name;
        bool walking;
        float offset;
        float turn;
    };
    // The mouse moves 10 units at 0.01 radians each, so the near view turns by 0.1. The far view
    // and flight use the same event but stay at 1.0.
    const Row rows[] = {{"near", true, -10.0f, 0.1f}, {"far", true, -50.0f, 0.0f}, {"flying", false, -100.0f, 0.0f}};
    for (const Row& row : rows)
    {
        Set(GRAVITYMODE, row.walking);
        OffsetX() = row.offset;
        // Back to a heading of 1.0 for every row, so a turn from the row before is not counted.
        ActorController::SetRotation(m_camera, 1.0f);
        Handle(evtDirectMouseMoveX, 0, 10);
        EXPECT_NEAR(ActorController::GetHeading(m_camera), 1.0f + row.turn, 1e-6f) << row.name;
    }
    // Vertical mouse pitches the near view within its limits.
    Set(GRAVITYMODE, true);
    OffsetX() = -10.0f;
    Pitch() = 0.0f;
    // Moving the mouse up gives negative values and raises the view: -20 * -0.01 = 0.2. The next
    // -100 would reach 1.2 and is cut to 0.5; then 500 would go down to -4.5 and is cut to -1.
    Handle(evtDirectMouseMoveY, 0, -20);
    EXPECT_FLOAT_EQ(Pitch(), 0.2f);
    Handle(evtDirectMouseMoveY, 0, -100);
    EXPECT_FLOAT_EQ(Pitch(), 0.5f) << "MAXPITCH";
    Handle(evtDirectMouseMoveY, 0, 500);
    EXPECT_FLOAT_EQ(Pitch(), -1.0f) << "MINPITCH";
}

// The mouse at the top border walks the camera, only in full screen; in the far view
// without mouse look the border counts twice, with it once.
TEST_F(DirectCameraTest, TheScreenBordersScrollOnlyInFullScreen)
{
    struct Row
    {
        const char* name;
        float offset;
        bool directMode;
        bool fullScreen;
        int32 x;
        int32 y;
        NiPoint3 move;
        float turn;
    };
    // The screen is 1024 x 768, so x = 1023 is its right edge and y = 767 its bottom. In the near
    // view the right border turns by the 0.05 of "moveturnright", and mouse look switches the
    // borders off. In the far view a corner combines two borders: bottom and left give -1 along x
    // and 1 along y.
    const Row rows[] = {
        {"near, top", -10.0f, false, true, 500, 1, {1.0f, 0.0f, 0.0f}, 0.0f},
        {"near, top, window", -10.0f, false, false, 500, 1, NiPoint3::ZERO, 0.0f},
        {"near, top, mouse look", -10.0f, true, true, 500, 1, NiPoint3::ZERO, 0.0f},
        {"near, right turns", -10.0f, false, true, 1023, 300, NiPoint3::ZERO, 0.05f},
        {"far, top", -50.0f, false, true, 500, 0, {2.0f, 0.0f, 0.0f}, 0.0f},
        {"far, top, mouse look", -50.0f, true, true, 500, 0, {1.0f, 0.0f, 0.0f}, 0.0f},
        {"far, bottom left, mouse look", -50.0f, true, true, 0, 767, {-1.0f, 1.0f, 0.0f}, 0.0f},
        {"far, top, window", -50.0f, false, false, 500, 0, NiPoint3::ZERO, 0.0f},
        {"middle", -50.0f, false, true, 500, 300, NiPoint3::ZERO, 0.0f},
    };
    for (const Row& row : rows)
    {
        // The distance decides between the near and the far rules, so it is set again before each
        // tick.
        OffsetX() = row.offset;
        Set(DIRECTMODE, row.directMode);
        m_window.m_bFullscreen = row.fullScreen;
        MoveMouse(row.x, row.y);
        Tick();
        EXPECT_EQ(TargetMove(), row.move) << row.name;
        EXPECT_FLOAT_EQ(TargetTurn().z, row.turn) << row.name;
    }
    // Flying, the borders fly.
    Set(GRAVITYMODE, false);
    m_camera->GetVariable<NiPoint3>(TRANSLATION).z = 10.0f;
    m_window.m_bFullscreen = true;
    // The top border now uses "movefly" with its 2 along x. The walking vector would have given 1.
    MoveMouse(500, 0);
    Tick();
    EXPECT_EQ(TargetMove(), NiPoint3(2.0f, 0.0f, 0.0f));
}

// Keys walk, and the lock or a move still running holds them back.
TEST_F(DirectCameraTest, KeysWalkUnlessLockedOrTheLastMoveIsNew)
{
    Hold(kKeyUp);
    Tick();
    EXPECT_EQ(TargetMove(), NiPoint3(1.0f, 0.0f, 0.0f));
    Hold(kInputShift);
    Tick();
    EXPECT_EQ(TargetMove(), NiPoint3(2.0f, 0.0f, 0.0f)) << "shift doubles";
    Release(kInputShift);
    // The up key is still down and shift is not, so a tick that took the keys would set 1. The
    // unchanged 2 proves that it waited.
    m_camera->GetVariable<float>(MOVETIME) = 0.0f;
    // Sent directly, since Tick would set MOVETIME to 1 and let the new move through.
    Handle(evtTimer);
    EXPECT_EQ(TargetMove(), NiPoint3(2.0f, 0.0f, 0.0f)) << "the new move plays first";
    // The up key is released as well. If the locked tick read the keys, it would stop the walk;
    // the old move staying at 2 shows that it does not touch it.
    Set(LOCKMOVE, true);
    Release(kKeyUp);
    Tick();
    EXPECT_EQ(TargetMove(), NiPoint3(2.0f, 0.0f, 0.0f)) << "locked";
    Set(CHASEMODE, true);
    Set(LOCKMOVE, false);
    Hold(kKeyUp);
    Tick();
    // The up key is held and moving is unlocked, yet the walk is reset: while chasing, the
    // camera's place comes from its object.
    EXPECT_EQ(TargetMove(), NiPoint3::ZERO) << "chasing, the keys only turn";
    Release(kKeyUp);
}

// --- chasing -------------------------------------------------------------------------------

TEST_F(DirectCameraTest, TheChasingCameraFollowsItsObjectAndForgetsAVanishedOne)
{
    GameObjectPtr walker = MakeMover(9, NiPoint3(200.0f, 300.0f, 10.0f), 1.0f);
    Set(CHASEMODE, true);
    // The twist is in degrees and is added to the walker's heading of 1.0: 1.0 + 1.5708 = 2.5708.
    m_camera->GetVariable<float>(TWISTANGLE) = 90.0f;
    m_control->SetInteractor(9);
    // SetInteractor also resets this to -1, so nothing kept for an earlier object carries over to
    // the new one.
    EXPECT_EQ(m_camera->GetVariable<int32>(INTERACTORDIFF), -1);
    m_control->UpdateCamera();
    const NiPoint3 place = m_camera->GetVariable<NiPoint3>(TRANSLATION);
    EXPECT_FLOAT_EQ(place.x, 200.0f);
    EXPECT_FLOAT_EQ(place.y, 300.0f);
    EXPECT_NEAR(ActorController::GetHeading(m_camera), 1.0f + 0.5f * kPi, 1e-5f);

    // Locked against turning, the far view keeps the fixed direction.
    Set(LOCKDIRECTION, true);
    m_camera->GetVariable<float>(TWISTANGLE) = 0.0f;
    m_camera->GetVariable<float>(DEFAULTDIRECTION) = 0.0f;
    // The fixed direction applies at this distance even though the walker itself still faces 1.0.
    OffsetX() = -100.0f;
    m_control->UpdateCamera();
    EXPECT_NEAR(ActorController::GetHeading(m_camera), 0.0f, 1e-5f);

    // Written straight into the variable, as if the object with this id had gone since. The next
    // update finds nothing under it and clears the id instead of looking for it again each time.
    m_camera->GetVariable<uint32>(INTERACTORID) = 77;
    m_control->UpdateCamera();
    EXPECT_EQ(m_control->GetInteractorId(), 0u);
}

// --- the drag -----------------------------------------------------------------------------

// The far walking view's engine camera on the recording renderer (640 x 480), looking 40
// degrees down at the ground plane z = 0 that the picker falls back to.
class DirectCameraDragTest : public DirectCameraTest
{
protected:
    void SetUp() override
    {
        DirectCameraTest::SetUp();
        // The renderer is made before the graphic system, which the next line creates by asking
        // for it.
        m_renderer = new RecordingRenderer;
        GRAPHICSYSTEM();
        m_camera->AddVariable<float>("nearplane", 1.0f);
        m_camera->AddVariable<float>("farplane", 5000.0f);
        m_camera->GetVariable<float>(ZOOM) = 1.0f;
        // Without the lock, zooming out to the far view would take off, and the drag tests need a
        // walking camera.
        Set(LOCKTAKEOFF, true);
        // One step of -100 from -10 overshoots and is held at -100. That gives the far view's
        // pitch of -40 degrees and an eye about 77.5 units above the actor: 90 * 0.839 + 2.
        m_control->m_fZoomVelocity = -100.0f;
        m_control->UpdateCamera();
        ASSERT_TRUE(Walking());
        // Added after the update, so the engine camera is built from the finished far view.
        ASSERT_TRUE(CAMERASYSTEM()->AddCamera(m_camera));
        // The middle of the 640 x 480 screen, where the ray under the mouse runs along the view
        // direction.
        MoveMouse(320, 240);
    }
    void TearDown() override
    {
        // The cameras go while the renderer is still held; the base then destroys the camera and
        // graphic systems.
        CAMERASYSTEM()->RemoveAllCameras();
        m_renderer = nullptr;
        DirectCameraTest::TearDown();
    }
    void Look(float pitch)
    {
        // Pitch and heading are both set because no controller update runs in between to copy one
        // into the other. The engine camera is refreshed at the end, since the picking ray is
        // taken from it.
        Pitch() = pitch;
        m_camera->GetVariable<NiPoint3>(HEADING) = NiPoint3(0.0f, pitch, 0.0f);
        if (CameraSystemImpl::Exists())
            CAMERASYSTEM()->UpdateCamera(m_camera);
    }
    NiPoint3 UnderMouse()
    {
        // Casts the ray under the mouse with the engine camera as it stands, so UpdateCamera must
        // have been called after the last move.
        NiPoint3 point;
        EXPECT_TRUE(GRAPHICSYSTEM()->GetGroundPointUnderMouse(point, 0.0f));
        return point;
    }

    // Installs itself as the graphics host for the length of the test; the picker learns the mouse
    // position through it.
    MouseHost m_mouse;
    NiRefPtr<RecordingRenderer> m_renderer;
};

TEST_F(DirectCameraDragTest, ADragStartsOnlyLookingDownAndNotWhileChasingOrPlacing)
{
    struct PlacingHost : motiontest::MotionHost
    {
        bool IsPlacingObjects() override { return placing; }
        bool placing = false;
    } host;
    struct Row
    {
        const char* name;
        float pitch;
        bool chasing;
        bool placing;
        bool lockMove;
        bool freeCamera;
        bool drags;
    };
    // A pitch of -0.15 is not steep enough to start a drag, while -0.6 is. Chasing and placing
    // objects rule a drag out, as does the move lock, except for the free camera.
    const Row rows[] = {
        {"looking down", -0.6f, false, false, false, false, true},
        {"at -0.15", -0.15f, false, false, false, false, false},
        {"chasing", -0.6f, true, false, false, false, false},
        {"placing", -0.6f, false, true, false, false, false},
        {"locked", -0.6f, false, false, true, false, false},
        {"locked, free camera", -0.6f, false, false, true, true, true},
    };
    for (const Row& row : rows)
    {
        // Cleared by hand, because a drag begun by one row would otherwise still be on when the
        // next one is checked.
        m_control->m_bDragging = false;
        Look(row.pitch);
        Set(CHASEMODE, row.chasing);
        Set(LOCKMOVE, row.lockMove);
        host.placing = row.placing;
        m_control->m_bFreeCamera = row.freeCamera;
        Handle(evtKeyPress, kInputMouseLeft);
        EXPECT_EQ(m_control->m_bDragging, row.drags) << row.name;
    }
    Handle(evtKeyRelease, kInputMouseLeft);
    EXPECT_FALSE(m_control->m_bDragging);
}

TEST_F(DirectCameraDragTest, ADragKeepsItsGroundPointUnderTheMouseAndIsLogged)
{
    const std::string folder = testsupport::MakeTempFolder("cameradrag");
    ASSERT_TRUE(EVENTSYSTEM()->OpenEventLog(ToWide(folder + "/events.log")));
    Handle(evtKeyPress, kInputMouseLeft);
    ASSERT_TRUE(m_control->m_bDragging);
    // A copy of the grabbed point, kept for comparison after the button is up and the controller
    // no longer drags.
    const NiPoint3 grabbed = m_control->m_kDragAnchor;
    EXPECT_NEAR(grabbed.z, 0.0f, 1e-3f);
    EXPECT_NEAR((grabbed - UnderMouse()).Length(), 0.0f, 1e-3f);

    // Three jumps in different directions, so the camera has to correct for the whole way each
    // time and not just follow a small movement.
    for (const auto& [x, y] : {std::pair{400, 300}, std::pair{100, 400}, std::pair{560, 200}})
    {
        MoveMouse(x, y);
        // The tick moves the camera actor; the engine camera follows with the next line. Measuring
        // before that would still use the old view.
        Tick();
        CAMERASYSTEM()->UpdateCamera(m_camera);
        EXPECT_NEAR((grabbed - UnderMouse()).Length(), 0.0f, 0.05f) << x << "," << y;
    }
    // The drag shifts the camera along the ground and leaves its height alone. The line below
    // makes sure that it moved at all.
    EXPECT_FLOAT_EQ(m_camera->GetVariable<NiPoint3>(TRANSLATION).z, 10.0f) << "on the ground";
    EXPECT_NE(m_camera->GetVariable<NiPoint3>(TRANSLATION), NiPoint3(400.0f, 400.0f, 10.0f));

    // Released, the mouse moves the ground again.
    Handle(evtKeyRelease, kInputMouseLeft);
    // With the drag over, the tick must not bring the anchor back: the point under the mouse ends
    // more than a unit away from it.
    MoveMouse(320, 240);
    Tick();
    CAMERASYSTEM()->UpdateCamera(m_camera);
    EXPECT_GT((grabbed - UnderMouse()).Length(), 1.0f);

    // Opening another log closes the first one, so its lines are on disk before the file is read.
    EVENTSYSTEM()->OpenEventLog(ToWide(folder + "/other.log"));
    const std::string log = testsupport::ReadFile(folder + "/events.log");
    char line[160];
    // The expected line repeats the log's format, with the coordinates printed by %f in six
    // decimals. It is searched for within the file, so other entries around it do no harm.
    std::snprintf(line, sizeof(line), "action:StartDrag: groundpos=(%f,%f,%f)\n", static_cast<double>(grabbed.x),
                  static_cast<double>(grabbed.y), static_cast<double>(grabbed.z));
    EXPECT_NE(log.find(line), std::string::npos) << log;
}

// A ray along the anchor's plane meets it nowhere: that tick leaves the camera where it is.
TEST_F(DirectCameraDragTest, ARayAlongTheAnchorsPlaneSkipsTheTick)
{
    // A level view makes the ray through the middle of the screen horizontal, parallel to the
    // anchor's plane at height 50.
    Look(0.0f);
    // Set by hand, because a press would not start a drag from a level view.
    m_control->m_bDragging = true;
    m_control->m_kDragAnchor = NiPoint3(300.0f, 300.0f, 50.0f);
    const NiPoint3 before = m_camera->GetVariable<NiPoint3>(TRANSLATION);
    m_control->UpdateDrag();
    // Compared exactly: dividing by the ray's zero slope would send the camera to infinity or NaN,
    // so the tick has to leave before that.
    EXPECT_EQ(m_camera->GetVariable<NiPoint3>(TRANSLATION), before);
}
} // namespace
