// How the player's mouse and keys move the walker: path steps to the mouse, straight
// walking towards it, the keyboard's moves and the choice of walk, trot or run.
#include <cmath>

#include "base/ai/AISystemImpl.h"
#include "base/ai/AnimCodes.h"
#include "base/ai/CollisionSystemImpl.h"
#include "base/application/input/CursorSystemImpl.h"
#include "base/application/input/EventSystem.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/CameraSystemImpl.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/utils/MathFunctions.h"
#include "engine/main/NiCamera.h"
#include "engine/main/NiPoint3.h"
#include "game/actors/ActorController.h"
#include "game/actors/ActorHost.h"
#include "game/actors/ActorMotionMath.h"
#include "game/actors/DirectActorController.h"
#include "game/actors/DirectCameraControllerImpl.h"
#include "game/objects/AppGameObject.h"

using actormotion::ValueOr;

namespace
{
constexpr int32 kCursorTarget = 15;
// The steering keys' input codes.
enum SteerKey : int32
{
    kSteerKeyLeft = 37,
    kSteerKeyUp = 38,
    kSteerKeyRight = 39,
    kSteerKeyDown = 40,
    kSteerKeyA = 65,
    kSteerKeyD = 68,
    kSteerKeyE = 69,
    kSteerKeyQ = 81,
    kSteerKeyS = 83,
    kSteerKeyW = 87,
};
constexpr AnimCode kSteerTurnLeft = AnimCode(111);
constexpr AnimCode kSteerTurnRight = AnimCode(112);
constexpr AnimCode kSteerWalkBack = AnimCode(116);
constexpr AnimCode kSteerClimb = AnimCode(124);
// Serves two moves: forward on a rising slope, and backward on a falling one, where
// ReadKeyboardMove subtracts its displacement.
constexpr AnimCode kSteerWalkUp = AnimCode(125);
constexpr AnimCode kSteerWalkDown = AnimCode(126);
constexpr AnimCode kSteerSideLeft = AnimCode(127);
constexpr AnimCode kSteerSideRight = AnimCode(128);
// Slopes beyond which forward walking climbs or goes up or down.
constexpr float kGentleSlope = 0.25f;
// Applies to rising ground only: 0.5 walks up and 0.8 climbs, while a fall of any steepness beyond
// the gentle limit walks down.
constexpr float kSteepSlope = 0.7f;
// Straight walking aims in steps of this many radians.
constexpr float kHeadingStep = 0.05f;

bool SteerKeyDown(int32 code)
{
    return EventSystem::Exists() && EVENTSYSTEM()->IsKeyDown(code, false);
}

bool IsJumping(const GameObjectPtr& object)
{
    return AnimCodes::GetKind(ValueOr<AnimCode>(*object, ANIMATION, AnimCode(0))) == AnimCodes::kKindJump;
}

// The actor controller an object names; none when it names no registered one.
ActorController* ControllerOf(const GameObjectPtr& object)
{
    if (!object || !AISystemImpl::Exists())
        return nullptr;
    return AISYSTEM()->FindControllerAs<ActorController>(object->m_sActorControllerName);
}

void SelectCursor(int32 cursor)
{
    if (CursorSystemImpl::Exists())
        CURSORSYSTEM()->SetCursor(cursor, false);
}
} // namespace

// --- the scene under the mouse ----------------------------------------------------------------

uint32 DirectActorController::PickObjectUnderMouse()
{
    if (!GraphicSystemImpl::Exists() || !EventSystem::Exists())
        return 0;
    int32 x = 0;
    int32 y = 0;
    EVENTSYSTEM()->GetMousePosition(x, y);
    return GRAPHICSYSTEM()->PickObject(x, y);
}

bool DirectActorController::GetGroundPointUnderMouse(NiPoint3& point)
{
    return GraphicSystemImpl::Exists() && GRAPHICSYSTEM()->GetGroundPointUnderMouse(point, 0.0f);
}

bool DirectActorController::ProjectToScreen(const NiPoint3& point, float& x, float& y)
{
    const NiCamera* camera = CameraSystemImpl::Exists() ? CAMERASYSTEM()->GetMasterCamera() : nullptr;
    return camera && ProjectThroughCamera(*camera, point, x, y);
}

// Both coordinates are usable only after a true result. A point near the top edge at 0.9 comes out
// as 0.1, which matches a mouse at pixel 60 of a 600 pixel window.
bool DirectActorController::ProjectThroughCamera(const NiCamera& camera, const NiPoint3& point, float& x, float& y)
{
    if (!camera.WorldPtToScreenPt(point, x, y))
        return false;
    // The port counts upwards, the mouse downwards.
    y = 1.0f - y;
    return true;
}

// --- the mouse ----------------------------------------------------------------------------------

bool DirectActorController::NavigateToMouse(GameObjectPtr object, bool run)
{
    GameObjectPtr walker;
    AppGameObject::GetWayGuide(&walker, object);
    if (Shared().selectedAnimation != kAnimStand || !walker)
        return false;
    // Set before either kind of walk is tried, so it stays set even when the click leads nowhere.
    ActorController::SetSmoothMode(walker, 1);
    const GameObjectPtr picked = actormotion::ObjectOfId(PickObjectUnderMouse());
    bool walking = false;
    if (picked)
        if (ActorController* controller = ControllerOf(object))
        {
            float urgency = 0.0f;
            // The controlled object's controller chooses the action, since the rider acts and not
            // its mount. An action of 0 or a refused GoToObject falls through to the ground point,
            // so a click on a useless object still walks.
            const AnimCode action = controller->GetActionForObject(object, picked, urgency);
            walking = action != 0 && controller->GoToObject(object, picked, action);
        }
    if (!walking)
    {
        NiPoint3 point;
        ActorController* controller = ControllerOf(walker);
        // The order of the terms matters: the ground point must be filled in before a free place
        // is sought around it, and WalkToPoint must come last. This uses the walker's controller,
        // which may differ from the one asked above.
        walking = controller && GetGroundPointUnderMouse(point) &&
                  ActorController::FindFreeStandPosition(walker, kFreePointDistance, point.x, point.y) &&
                  controller->WalkToPoint(walker, point, kAnimStand, -1.0f);
    }
    // A click that starts no walk leaves the walk animation and savedWalkAnimation as they were.
    if (!walking)
        return false;
    ChooseWalkAnimation(walker, run);
    return true;
}

void DirectActorController::WalkTowardsMouse(GameObjectPtr object, bool run)
{
    GameObjectPtr walker;
    AppGameObject::GetWayGuide(&walker, object);
    if (Shared().selectedAnimation != kAnimStand || !walker || !DIRECTCAMERACONTROLLER()->IsFreeFlight())
        return;
    // Both walker and controlled object are asked about transitions, because they differ when the
    // avatar rides.
    if (IsJumping(walker) || ActorController::IsBlending(walker) || ActorController::IsInTransition(walker) ||
        ActorController::IsInTransition(object))
        return;
    NiPoint3 point;
    const NiPoint3 at = ValueOr<NiPoint3>(*walker, TRANSLATION, NiPoint3(0.0f, 0.0f, 0.0f));
    const bool found = GetGroundPointUnderMouse(point);
    // Height is left out, so a slope does not keep the walker going. Offsets of 50 and 50 give
    // exactly 5000 and stand; 60 and 50 give 6100 and walk.
    const float dx = point.x - at.x;
    const float dy = point.y - at.y;
    // Written so that a point that is no number stands too.
    if (!found || !(dx * dx + dy * dy > kStandDistanceSquared))
    {
        ActorController::StartAnimation(walker, kAnimStand);
        return;
    }
    // Rounds towards zero, so slight mouse movement does not change the aim: 1.23 becomes 24.6,
    // then 24, then 1.2. The factor 20 is the inverse of kHeadingStep, and the two must change
    // together.
    const float aim = std::trunc(HeadingBetweenPoints(point, at) * 20.0f) * kHeadingStep;
    float heading = ActorController::GetHeading(walker);
    float wrappedAim = aim;
    WrapAngle(heading);
    WrapAngle(wrappedAim);
    // The wrap comes before fabs so that headings on either side of the full circle count as near:
    // 6.2 and 0.1 are 6.1 apart as plain numbers but about 0.18 on the circle.
    const float turn = std::fabs(actormotion::WrapSigned(heading - wrappedAim));
    const AnimCode current = ValueOr<AnimCode>(*walker, ANIMATION, AnimCode(0));
    // A small correction is applied at once, a larger one through AnimateInPlace. A turn already
    // playing takes the second way even when the rest is within tolerance. At the default
    // tolerance of 0 only an exact match is set directly.
    if (!AnimCodes::IsTurning(current) && m_fTurnTolerance >= turn)
    {
        ActorController::SetRotation(walker, aim);
        ActorController::StartAnimation(walker, kAnimWalk);
    }
    else
        ActorController::AnimateInPlace(walker, aim, kAnimWalk, GameObjectPtr(), 0);
    ChooseWalkAnimation(walker, run);
    SelectCursor(kCursorTarget);
}

void DirectActorController::ChooseWalkAnimation(GameObjectPtr walker, bool run)
{
    if (!walker)
        return;
    uint32 walk = run ? kAnimRun : kAnimWalk;
    if (!run)
    {
        int32 width = 0;
        int32 height = 0;
        ActorHost::Get()->GetWindowSize(width, height);
        int32 mouseX = 0;
        int32 mouseY = 0;
        if (EventSystem::Exists())
            EVENTSYSTEM()->GetMousePosition(mouseX, mouseY);
        float referenceX = 0.5f;
        float referenceY = 0.5f;
        const NiPoint3 at = ValueOr<NiPoint3>(*walker, TRANSLATION, NiPoint3(0.0f, 0.0f, 0.0f));
        // With m_bUseWalkerPosition off the projection is not called and the reference stays at
        // the middle of the window. If the projection fails, no distance is measured and the plain
        // walk remains.
        const bool placed = !m_bUseWalkerPosition || ProjectToScreen(at, referenceX, referenceY);
        if (placed && width > 0 && height > 0)
        {
            // Measured in fractions of the window, so the thresholds hold at any resolution. With
            // the reference at 0.5 and the mouse at half height, pixel 600 of 800 gives 0.25, a
            // trot if the walker has that move and otherwise a walk; pixel 700 gives 0.375, a run.
            const float mx = static_cast<float>(mouseX) / static_cast<float>(width) - referenceX;
            const float my = static_cast<float>(mouseY) / static_cast<float>(height) - referenceY;
            const float distance = std::sqrt(mx * mx + my * my);
            if (distance > m_fWalkSwitchDistance2)
                walk = kAnimRun;
            else if (distance > m_fWalkSwitchDistance1 &&
                     walker->HasVariable<NiPoint3>(actormotion::AnimKey(AnimCodes::kKeyMove, kAnimTrot)))
                walk = kAnimTrot;
        }
    }
    const uint32 current = ActorController::GetWalkAnimation(walker);
    // Saved only on a real change. A held button calls this repeatedly: the first call turns 114
    // into 121 and saves 114, and without the test the second would overwrite that with 121,
    // leaving the release of shift nothing to go back to.
    if (current != walk)
        Shared().savedWalkAnimation = current;
    ActorController::SetWalkAnimation(walker, walk);
}

// --- the keys -----------------------------------------------------------------------------------

void DirectActorController::KeyboardStep(GameObjectPtr walker)
{
    if (Shared().selectedAnimation != kAnimStand || !walker)
        return;
    NiPoint3 translation(0.0f, 0.0f, 0.0f);
    NiPoint3 rotation(0.0f, 0.0f, 0.0f);
    const AnimCode move = ReadKeyboardMove(walker, translation, rotation);
    // With no steering key held, a walker outside states 2 and 22 is left alone, so a path walk
    // started by a click is not cut short by a stand.
    if (move == kAnimStand)
    {
        const int32 state = ActorController::GetAIStateTarget(walker);
        if (state != 2 && state != 22)
            return;
    }
    // Done before the checks below, so a run or walk takes effect even while a jump or blend
    // delays the move itself. Climbs, turns and side steps count as plain walk here.
    ActorController::SetWalkAnimation(walker, move == kAnimRun ? kAnimRun : kAnimWalk);
    if (IsJumping(walker) || ActorController::IsBlending(walker) ||
        (move == kAnimStand && ActorController::IsAnimationRunning(walker)) ||
        ActorController::IsInTransition(walker) || ActorController::IsAttachedAnimation(walker))
        return;
    ActorController::StartTargetMove(walker, translation, rotation, move);
}

AnimCode DirectActorController::ReadKeyboardMove(GameObjectPtr walker, NiPoint3& translation,
                                                 NiPoint3& rotation)
{
    translation = NiPoint3(0.0f, 0.0f, 0.0f);
    rotation = NiPoint3(0.0f, 0.0f, 0.0f);
    // Later keys overwrite the animation while their displacements add up, so the order of the
    // blocks is a ranking with forward on top. Left with forward turns the walker yet plays the
    // walk.
    AnimCode move = kAnimStand;
    if (!walker)
        return move;
    float slope = 0.0f;
    if (CollisionSystemImpl::Exists())
    {
        float other = 0.0f;
        COLLISIONSYSTEM()->GetGroundHeight(walker, slope, other);
    }
    const auto add = [&](AnimCode code, bool subtract)
    { ActorController::ApplyAnimationMove(walker, code, translation, subtract, rotation); };
    const bool shift = SteerKeyDown(kInputShift);
    if (SteerKeyDown(kSteerKeyLeft) || SteerKeyDown(kSteerKeyQ))
    {
        // The two turn directions cancel out when both are held, though the animation is then the
        // right turn. The step is per call, with no time factor applied here.
        rotation.z -= m_fTurnSpeed;
        move = kSteerTurnLeft;
    }
    if (SteerKeyDown(kSteerKeyRight) || SteerKeyDown(kSteerKeyE))
    {
        rotation.z += m_fTurnSpeed;
        move = kSteerTurnRight;
    }
    // A vehicle cannot side-step: A and D are ignored for it, while turning, forward and backward
    // still work.
    const bool riding = walker->GetBoolVariable(VEHICLE);
    if (!riding && SteerKeyDown(kSteerKeyA))
    {
        add(kSteerSideLeft, false);
        move = kSteerSideLeft;
    }
    if (!riding && SteerKeyDown(kSteerKeyD))
    {
        add(kSteerSideRight, false);
        move = kSteerSideRight;
    }
    if (SteerKeyDown(kSteerKeyDown) || SteerKeyDown(kSteerKeyS))
    {
        // Backing away on ground that falls ahead means going uphill, so the upward walk is used
        // with its displacement reversed. At slope -0.5 this yields 125 subtracted, at 0 it yields
        // 116 added.
        const bool downhill = slope <= -kGentleSlope;
        add(downhill ? kSteerWalkUp : kSteerWalkBack, downhill);
        move = downhill ? kSteerWalkUp : kSteerWalkBack;
    }
    if (SteerKeyDown(kSteerKeyUp) || SteerKeyDown(kSteerKeyW))
    {
        // A slope that is no number walks as on the flat.
        AnimCode forward = shift ? kAnimRun : kAnimWalk;
        // Steepness beats shift: at 0.8 the walker climbs even with shift held, whereas at 0.5
        // shift makes it run instead of walking up.
        if (slope > kSteepSlope)
            forward = kSteerClimb;
        else if (slope >= kGentleSlope)
            forward = shift ? kAnimRun : kSteerWalkUp;
        else if (slope <= -kGentleSlope)
            forward = shift ? kAnimRun : kSteerWalkDown;
        add(forward, false);
        move = forward;
    }
    return move;
}
