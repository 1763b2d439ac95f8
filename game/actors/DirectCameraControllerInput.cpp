// The camera's input: wheel, buttons, the rotation keys, mouse look, and on every timer tick
// the key and screen-border steering, each held key adding its animation's move vector.
#include <cmath>

#include "base/ai/CollisionSystemImpl.h"
#include "base/application/Application.h"
#include "base/application/input/EventSystem.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "game/actors/ActorController.h"
#include "game/actors/ActorHost.h"
#include "game/actors/ActorMotionMath.h"
#include "game/actors/DirectCameraControllerImpl.h"

using actormotion::Code;
using actormotion::kPi;
using actormotion::ValueOr;

namespace
{
// These are Windows virtual key codes: 33 and 34 are page up and page down, 37 to 40 the arrows,
// and a letter has the code of its capital, so A is 65.
constexpr int32 kSteerPrior = 33;
constexpr int32 kSteerNext = 34;
constexpr int32 kSteerLeft = 37;
constexpr int32 kSteerUp = 38;
constexpr int32 kSteerRight = 39;
constexpr int32 kSteerDown = 40;
constexpr int32 kSteerA = 65;
constexpr int32 kSteerD = 68;
constexpr int32 kSteerE = 69;
constexpr int32 kSteerQ = 81;
constexpr int32 kSteerS = 83;
constexpr int32 kSteerW = 87;
// Side steps need ground level enough across.
constexpr float kSteerSideSlope = 0.7f;

// The move sums of one tick.
struct SteerSums
{
    // Only a reference, so the sums must not outlive the pointer they were made with; each
    // steering method keeps them as a local.
    const GameObjectPtr& camera;
    NiPoint3 translation = NiPoint3::ZERO;
    NiPoint3 rotation = NiPoint3::ZERO;

    // Adds the animation's move to both sums, so keys held together combine into one move.
    void Add(int32 code) { ActorController::ApplyAnimationMove(camera, Code(code), translation, false, rotation); }
    // Doubles only what has been added so far, so its place among the Add calls decides what shift
    // speeds up.
    void Double()
    {
        translation = translation * 2.0f;
        rotation = rotation * 2.0f;
    }
};

float SteerDegrees(float degrees)
{
    return degrees * kPi / 180.0f;
}

bool SteerKey(int32 key)
{
    return EVENTSYSTEM()->IsKeyDown(key, false);
}

// The walking keys: ahead, back and, where the ground is level enough across, the side
// steps (by the arrows only with shift when arrowsNeedShift).
void SteerWalkKeys(SteerSums& sums, bool arrowsNeedShift)
{
    float along = 0.0f;
    float across = 0.0f;
    // Called for the two slopes it fills in; the height it returns isn't needed here.
    COLLISIONSYSTEM()->GetGroundHeight(sums.camera, along, across);
    // An across slope of 0.5 or -0.5 allows side steps, 0.8 doesn't.
    const bool side = across > -kSteerSideSlope && across < kSteerSideSlope;
    // In the near view the plain arrows turn the camera, so there they step sideways only with
    // shift. A and D need no shift in either view.
    const bool arrows = !arrowsNeedShift || SteerKey(kInputShift);
    if (SteerKey(kSteerUp) || SteerKey(kSteerW))
        sums.Add(114);
    if (SteerKey(kSteerDown) || SteerKey(kSteerS))
        sums.Add(116);
    if (side && (SteerKey(kSteerA) || (SteerKey(kSteerLeft) && arrows)))
        sums.Add(127);
    if (side && (SteerKey(kSteerD) || (SteerKey(kSteerRight) && arrows)))
        sums.Add(128);
}
} // namespace

bool DirectCameraControllerImpl::EventHandler(const EventData& event)
{
    if (!m_bEnabled && !m_bFreeCamera)
        return false;
    // The camera is looked up once per event and handed to the parts below, which rely on it being
    // there.
    const GameObjectPtr camera = GetCamera();
    if (!camera || !IsSteered(*camera))
        return false;
    switch (event.type)
    {
    case evtMouseWheel:
        if (IsLocked(*camera, LOCKZOOM))
            break;
        // The sign gives the direction and the size the amount: -2 becomes ZoomOut(2), and 0 does
        // nothing.
        if (event.value < 0)
            ZoomOut(-static_cast<float>(event.value));
        else if (event.value > 0)
            ZoomIn(static_cast<float>(event.value));
        break;
    case evtKeyPress:
        OnKeyPress(camera, event.key);
        break;
    case evtKeyRepeat:
        OnKeyRepeat(camera, event.key);
        break;
    case evtKeyRelease:
        OnKeyRelease(event.key);
        break;
    case evtDirectMouseMoveX:
        OnMouseMoveX(camera, event.value);
        break;
    case evtDirectMouseMoveY:
        OnMouseMoveY(camera, event.value);
        break;
    case evtTimer:
        // Steering comes first so that the update in the same tick already works with the moves it
        // set.
        SteerByKeys(camera);
        UpdateCamera();
        break;
    default:
        break;
    }
    return false;
}

void DirectCameraControllerImpl::OnKeyPress(GameObjectPtr camera, int32 key)
{
    GameObject& c = *camera;
    // A drag needs a PITCH below -0.15 radians, about -8.6 degrees. An unset pitch counts as 0 and
    // starts none.
    if (key == kInputMouseLeft && !IsLocked(c, LOCKMOVE) && ValueOr<float>(c, PITCH, 0.0f) < -0.15f &&
        !c.GetBoolVariable(CHASEMODE) && !ActorHost::Get()->IsPlacingObjects())
        StartDrag();
    // Here the free camera does not lift the lock.
    if (c.GetBoolVariable(LOCKMOVE))
        return;
    if ((key == kInputMouseMiddle && IsEditorPresent()) || key == kSteerNext || key == kSteerPrior)
        BeginRotate();
}

void DirectCameraControllerImpl::OnKeyRepeat(const GameObjectPtr& camera, int32 key)
{
    const GameObject& c = *camera;
    if (IsKeyDown(kInputShift) || !c.GetBoolVariable(ROTATEMODE))
        return;
    // Rotate adds its angle to the heading, so each case below works out the target heading minus
    // the present one. Page down at heading 0.3 gives 1.571 - 0.3 = 1.271 and lands on a quarter
    // turn; the next repeat then has nothing left to turn.
    const float heading = ActorController::GetHeading(camera);
    float angle = 0.0f;
    if (key == kSteerNext)
        angle = 0.5f * kPi - heading;
    else if (key == kSteerPrior)
        angle = -heading - 0.5f * kPi;
    else if (key == kInputMouseMiddle && IsEditorPresent())
    {
        int32 x = 0;
        int32 y = 0;
        EVENTSYSTEM()->GetMousePosition(x, y);
        // Measured from the start of the gesture, not from the last repeat, so errors don't pile
        // up. With start 1.0, heading 1.2, the mouse 50 further and a turn speed of 0.01, the
        // angle is 1.0 - 1.2 + 0.5 = 0.3, which leads to heading 1.5.
        angle = ValueOr<float>(c, ROTATESTART, 0.0f) - heading +
                static_cast<float>(x - ValueOr<int32>(c, ROTATEPOSX, 0)) * m_fTurnSpeed;
    }
    if (angle != 0.0f)
        Rotate(angle);
}

void DirectCameraControllerImpl::OnKeyRelease(int32 key)
{
    // Neither lock nor pitch is asked here, so a drag ends with the button whatever has changed
    // since the press.
    if (key == kInputMouseLeft)
        m_bDragging = false;
    else if ((key == kInputMouseMiddle && IsEditorPresent()) || key == kSteerNext || key == kSteerPrior)
        EndRotate();
}

void DirectCameraControllerImpl::OnMouseMoveX(const GameObjectPtr& camera, int32 dx)
{
    const GameObject& c = *camera;
    if (IsLocked(c, LOCKMOVE))
        return;
    // With mouse look on, the mouse turns only the near walking view. In flight and in the distant
    // view the movement is dropped, and the free camera's slide below isn't reached either.
    if (c.GetBoolVariable(DIRECTMODE))
    {
        if (c.GetBoolVariable(GRAVITYMODE) && !IsDistantView())
            ActorController::SetRotation(camera,
                                         ActorController::GetHeading(camera) + static_cast<float>(dx) * m_fTurnSpeed);
        return;
    }
    if (m_bFreeCamera && IsKeyDown(kInputMouseMiddle) && IsKeyDown(kInputShift))
    {
        // The mouse movement goes unscaled into the y of the move.
        ActorController::StartTargetMove(camera, NiPoint3(0.0f, static_cast<float>(dx), 0.0f), NiPoint3::ZERO,
                                         ActorController::kAnimStand);
        BeginRotate();
    }
}

void DirectCameraControllerImpl::OnMouseMoveY(const GameObjectPtr& camera, int32 dy)
{
    GameObject& c = *camera;
    if (IsLocked(c, LOCKMOVE))
        return;
    const bool middle = IsKeyDown(kInputMouseMiddle);
    const bool shift = IsKeyDown(kInputShift);
    if ((middle || c.GetBoolVariable(DIRECTMODE)) && !shift)
    {
        if (!c.GetBoolVariable(GRAVITYMODE) || IsDistantView())
            return;
        // A reference into the camera's variables: the sum and the limits below write PITCH in
        // place.
        float& pitch = c.GetVariable<float>(PITCH);
        pitch -= static_cast<float>(dy) * m_fPitchSpeed;
        // Only the limit lying in the direction of the movement is applied. With a pitch speed of
        // 0.01 and MAXPITCH 0.25, a dy of -10 takes 0.2 to 0.3 and back to 0.25. A pitch already
        // at 0.5 isn't pulled to the limit when a dy of 10 brings it down to 0.4.
        if (dy < 0 && pitch > ValueOr<float>(c, MAXPITCH, 0.0f))
            pitch = ValueOr<float>(c, MAXPITCH, 0.0f);
        else if (dy > 0 && pitch < ValueOr<float>(c, MINPITCH, 0.0f))
            pitch = ValueOr<float>(c, MINPITCH, 0.0f);
        return;
    }
    if (!m_bFreeCamera || !middle || !shift)
        return;
    float& lift = c.GetVariable<float>(LIFTHEIGHT);
    const float before = lift;
    // The lift stops at 0, and in flight the camera's z follows the change really made, not dy:
    // from a lift of 3, a dy of 5 gives 0 and lowers z by 3.
    lift = std::fmax(lift - static_cast<float>(dy), 0.0f);
    if (!c.GetBoolVariable(GRAVITYMODE))
        c.GetVariable<NiPoint3>(TRANSLATION).z += lift - before;
}

// --- the timer's steering ----------------------------------------------------------------

void DirectCameraControllerImpl::GetBorders(int32& vertical, int32& horizontal) const
{
    vertical = horizontal = 0;
    const Window* window = m_pWindow ? m_pWindow : GetApplication();
    if (!window || !window->m_bFullscreen)
        return;
    int32 x = 0;
    int32 y = 0;
    EVENTSYSTEM()->GetMousePosition(x, y);
    const float fx = static_cast<float>(x);
    const float fy = static_cast<float>(y);
    // With a margin of 2 and a client height of 1080, y up to 2 is the top border and y from 1078
    // the bottom one. The two axes are tested apart, so a corner sets both.
    if (fy <= m_fScreenMargin)
        vertical = -1;
    else if (fy >= static_cast<float>(window->m_iClientHeight) - m_fScreenMargin)
        vertical = 1;
    if (fx <= m_fScreenMargin)
        horizontal = -1;
    else if (fx >= static_cast<float>(window->m_iClientWidth) - m_fScreenMargin)
        horizontal = 1;
}

void DirectCameraControllerImpl::SteerByKeys(const GameObjectPtr& camera)
{
    // Stands before the tests below because the drag has its own lock test and doesn't wait for
    // MOVETIME.
    UpdateDrag();
    const GameObject& c = *camera;
    // An unset MOVETIME counts as 0, so such a camera gets no steering while the tick interval is
    // above 0.
    if (IsLocked(c, LOCKMOVE) || ValueOr<float>(c, MOVETIME, 0.0f) < EVENTSYSTEM()->GetTickInterval())
        return;
    if (!c.GetBoolVariable(GRAVITYMODE))
    {
        SteerFlying(camera);
        return;
    }
    NiPoint3 translation;
    NiPoint3 rotation;
    // The same offset test as in IsDistantView but without the zoom lock, so a distant view with
    // locked zoom still gets the far keys.
    if (ValueOr<NiPoint3>(c, OFFSET, NiPoint3::ZERO).x >= -ValueOr<float>(c, MINDISTANCE, 0.0f))
        SteerWalkingNear(camera, translation, rotation);
    else
        SteerWalkingFar(camera, translation, rotation);
    // Runs without any key held too: the sums are then zero, and the target set by earlier keys is
    // replaced.
    ActorController::StartTargetMove(camera, translation, rotation, ActorController::kAnimStand);
}

void DirectCameraControllerImpl::SteerWalkingNear(const GameObjectPtr& camera, NiPoint3& translation,
                                                  NiPoint3& rotation) const
{
    const GameObject& c = *camera;
    SteerSums sums{camera};
    const bool shift = IsKeyDown(kInputShift);
    // With mouse look on, the near view leaves the screen borders out, since the mouse already
    // turns the camera.
    const bool borders = !c.GetBoolVariable(DIRECTMODE);
    int32 vertical = 0;
    int32 horizontal = 0;
    if (borders)
        GetBorders(vertical, horizontal);
    // Chase mode takes away the walking steps but leaves the turning below.
    if (!c.GetBoolVariable(CHASEMODE))
    {
        SteerWalkKeys(sums, true);
        if (vertical != 0)
            sums.Add(vertical < 0 ? 114 : 116);
    }
    // With shift the arrows are side steps in SteerWalkKeys, so they must not turn the camera as
    // well.
    if (!shift)
    {
        if (IsKeyDown(kSteerLeft) || IsKeyDown(kSteerQ))
            sums.Add(111);
        if (IsKeyDown(kSteerRight) || IsKeyDown(kSteerE))
            sums.Add(112);
    }
    if (horizontal != 0)
        sums.Add(horizontal < 0 ? 111 : 112);
    if (shift)
        sums.Double();
    translation = sums.translation;
    rotation = sums.rotation;
}

void DirectCameraControllerImpl::SteerWalkingFar(const GameObjectPtr& camera, NiPoint3& translation,
                                                 NiPoint3& rotation) const
{
    const GameObject& c = *camera;
    SteerSums sums{camera};
    // In chase mode the far view adds nothing, and the caller sets a move of zero. The left and
    // right borders step sideways here, where in the near view they turn.
    if (!c.GetBoolVariable(CHASEMODE))
    {
        SteerWalkKeys(sums, false);
        int32 vertical = 0;
        int32 horizontal = 0;
        GetBorders(vertical, horizontal);
        // Without mouse look the top and bottom borders count twice.
        if (vertical != 0 && !c.GetBoolVariable(DIRECTMODE))
            sums.Add(vertical < 0 ? 114 : 116);
        if (vertical != 0)
            sums.Add(vertical < 0 ? 114 : 116);
        if (horizontal != 0)
            sums.Add(horizontal < 0 ? 127 : 128);
    }
    if (IsKeyDown(kInputShift))
        sums.Double();
    translation = sums.translation;
    rotation = sums.rotation;
}

void DirectCameraControllerImpl::SteerFlying(const GameObjectPtr& camera)
{
    const GameObject& c = *camera;
    SteerSums sums{camera};
    const bool shift = IsKeyDown(kInputShift);
    const bool control = IsKeyDown(kInputControl);
    // Control keeps the arrows for turning further down, so no key moves the camera while it is
    // held.
    if (!control)
    {
        if (IsKeyDown(kSteerUp) || IsKeyDown(kSteerW))
            sums.Add(152);
        if (IsKeyDown(kSteerDown) || IsKeyDown(kSteerS))
            sums.Add(158);
        if (IsKeyDown(kSteerLeft) || IsKeyDown(kSteerA))
            sums.Add(156);
        if (IsKeyDown(kSteerRight) || IsKeyDown(kSteerD))
            sums.Add(157);
        // Doubled before the borders are added, so shift speeds up the keys but not the border
        // scrolling.
        if (shift)
            sums.Double();
    }
    int32 vertical = 0;
    int32 horizontal = 0;
    GetBorders(vertical, horizontal);
    if (vertical != 0)
        sums.Add(vertical < 0 ? 152 : 158);
    if (horizontal != 0)
        sums.Add(horizontal < 0 ? 156 : 157);

    // Higher up the camera flies faster.
    if (sums.translation != NiPoint3::ZERO)
    {
        float along = 0.0f;
        float across = 0.0f;
        const CollisionSystemImpl* collision = COLLISIONSYSTEM();
        const float ground = collision->GetGroundHeight(camera, along, across);
        const float stand = collision->GetStandHeight(camera, along, across);
        const float base = c.GetBoolVariable(DIVEMODE) ? ground : stand;
        const float z = ValueOr<NiPoint3>(c, TRANSLATION, NiPoint3::ZERO).z;
        // At 500 above the base and a factor of 4 the move grows by (1 + 0.5) * 4 = 6. At or below
        // the base it keeps its plain length.
        if (z > base)
            sums.translation = sums.translation * ((1.0f + 0.001f * (z - base)) * m_fHeightSpeedFactor);
    }
    ActorController::StartTargetMove(camera, sums.translation, sums.rotation, Code(148));

    const float heading = ActorController::GetHeading(camera);
    float angle = 0.0f;
    if (IsLocked(c, LOCKDIRECTION))
    {
        // A locked direction pulls the view back within one tick: 30 + 60 degrees make a target of
        // 1.571, and from heading 1.2 the angle is 0.371. Holding the middle button suspends this.
        if (!IsKeyDown(kInputMouseMiddle))
        {
            float target = SteerDegrees(ValueOr<float>(c, DEFAULTDIRECTION, 0.0f) + ValueOr<float>(c, TWISTANGLE, 0.0f));
            WrapAngle(target);
            angle = target - heading;
        }
    }
    else
    {
        // The angle is assigned, not summed, so with both directions held the second test wins and
        // the camera turns by -m_fTurnSpeed.
        if ((IsKeyDown(kSteerLeft) && control) || IsKeyDown(kSteerQ))
            angle = m_fTurnSpeed;
        if ((IsKeyDown(kSteerRight) && control) || IsKeyDown(kSteerE))
            angle = -m_fTurnSpeed;
        if (shift)
            angle *= 2.0f;
    }
    if (angle != 0.0f)
    {
        // A whole gesture within one tick: Rotate refuses to work without the ROTATEMODE and the
        // centre that BeginRotate sets, and EndRotate clears the mode so that the next tick takes
        // a fresh centre. A gesture already running keeps its centre for this step and ends with
        // it.
        BeginRotate();
        Rotate(angle);
        EndRotate();
    }
}
