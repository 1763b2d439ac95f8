// The camera's tick: its height limits, the movement step, the walking view's zoom between
// the near and the far distance with take-off past the far one, free flight with landing,
// following and looking at objects.
#include <cmath>

#include "base/ai/CollisionSystemImpl.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "game/actors/ActorController.h"
#include "game/actors/ActorMotionMath.h"
#include "game/actors/DirectCameraControllerImpl.h"

using actormotion::Code;
using actormotion::kPi;
using actormotion::kTwoPi;
using actormotion::ValueOr;

namespace
{
float ViewRadians(float degrees)
{
    return degrees * kPi / 180.0f;
}

// The share of the way from the near to the far distance; 1 when they are equal.
float ViewDistanceShare(float offsetX, float nearest, float farthest)
{
    // offset.x is negative, so its negation is the distance: with 100 near, 500 far and offset.x
    // at -300 the share is (300 - 100) / 400 = 0.5.
    return farthest > nearest ? (-offsetX - nearest) / (farthest - nearest) : 1.0f;
}

// The eye height and the view angles of the pitch; a pitch at or past straight up or down
// (or NaN) leaves both.
void ViewApplyPitch(GameObject& camera, float pitch, NiPoint3& offset, float nearest)
{
    // Written as a negated range test because NaN fails both comparisons and so returns here too.
    if (!(pitch > -0.5f * kPi && pitch < 0.5f * kPi))
        return;
    // At the near distance the bracket is 0 and the eye sits at VIEWHEIGHT whatever the pitch.
    // Further out it is negative: 200 past the near distance, a pitch of -45 degrees gives -1 *
    // -200, so the eye rises by 200.
    offset.z = std::tan(pitch) * (nearest + offset.x) + ValueOr<float>(camera, VIEWHEIGHT, 0.0f);
    camera.GetVariable<NiPoint3>(HEADING) = NiPoint3(0.0f, pitch, 0.0f);
}

} // namespace

void DirectCameraControllerImpl::UpdateCamera()
{
    if (!m_bEnabled && !m_bFreeCamera)
        return;
    const GameObjectPtr camera = GetCamera();
    if (!camera || !IsSteered(*camera))
        return;
    GameObject& c = *camera;
    ActorController::SetSlideMode(camera, true);
    ActorController::SetDiveMode(camera, true);

    // Held by reference, so the 0 written below for an object that is gone lands in the camera's
    // variable, and UpdateFlight, which reads INTERACTORID anew, does not get the stale id.
    uint32& followedId = c.GetVariable<uint32>(INTERACTORID);
    const GameObjectPtr followed = actormotion::ObjectOfId(followedId);
    if (!followed)
        followedId = 0;

    // The heights are written before the step, the clamp and the view, since UpdateFlight tests
    // for landing against this tick's MINHEIGHT.
    UpdateHeights(camera, followed);
    ActorController::AdvanceMoveTime(camera);
    ActorController::UpdateMovement(camera);
    ClampToWorld(camera);

    if (c.GetBoolVariable(GRAVITYMODE))
        UpdateWalkingView(camera, followed);
    else
        UpdateFlight(camera);

    if (GraphicSystemImpl::Exists())
        GRAPHICSYSTEM()->SetSkyDisabled(IsFreeFlight());
}

void DirectCameraControllerImpl::UpdateHeights(const GameObjectPtr& camera, const GameObjectPtr& followed) const
{
    GameObject& c = *camera;
    const bool chasing = c.GetBoolVariable(CHASEMODE) && followed;
    float lowest = 0.0f;
    if (chasing)
        lowest = followed->GetVariable<NiPoint3>(TRANSLATION).z;
    else
    {
        float along = 0.0f;
        float across = 0.0f;
        const CollisionSystemImpl* collision = COLLISIONSYSTEM();
        lowest = c.GetBoolVariable(DIVEMODE) ? collision->GetGroundHeight(camera, along, across)
                                             : collision->GetStandHeight(camera, along, across);
    }
    lowest += ValueOr<float>(c, LIFTHEIGHT, 0.0f);
    c.GetVariable<float>(MINHEIGHT) = lowest;

    // Under GRAVITYMODE both limits stay equal, which leaves no height range to fly in.
    float highest = lowest;
    if (!c.GetBoolVariable(GRAVITYMODE))
    {
        const float ceiling = ValueOr<float>(c, MAXCAMERAHEIGHT, m_fMaxCameraHeight);
        // While chasing, the ceiling is relative: a followed object at 200 with LIFTHEIGHT 50 and
        // a ceiling of 1000 gives 250 to 1250. Otherwise it is an absolute height, and the free
        // camera ignores it.
        highest = m_bFreeCamera ? 100000.0f : chasing ? lowest + ceiling : ceiling;
    }
    c.GetVariable<float>(MAXHEIGHT) = highest;
}

// Advances the zoom by one tick. offset.x runs between -MINDISTANCE and -MAXDISTANCE; a positive
// velocity moves it in, a negative one out, and the pitch goes in step from 0 at the near end to
// DEFAULTPITCH at the far end.
void DirectCameraControllerImpl::UpdateWalkingView(const GameObjectPtr& camera, const GameObjectPtr& followed)
{
    GameObject& c = *camera;
    NiPoint3& offset = c.GetVariable<NiPoint3>(OFFSET);
    float& pitch = c.GetVariable<float>(PITCH);
    const float nearest = ValueOr<float>(c, MINDISTANCE, 0.0f);
    const float farthest = ValueOr<float>(c, MAXDISTANCE, 0.0f);
    const float farPitch = ViewRadians(ValueOr<float>(c, DEFAULTPITCH, 0.0f));
    // A view distance gone bad starts again from the near view.
    if (!std::isfinite(offset.x))
        offset.x = -nearest;

    float v = m_fZoomVelocity;
    if (v > 0.0f)
    {
        offset.x += v;
        if (offset.x >= -nearest)
        {
            offset.x = -nearest;
            pitch = 0.0f;
            v = 0.0f;
        }
        else
            pitch = farPitch * ViewDistanceShare(offset.x, nearest, farthest);
        // The bound at 0 keeps the decay from reversing the zoom: with an attenuation of 8 a
        // velocity of 30 becomes 22, and 5 becomes 0, not -3.
        v = std::fmax(0.0f, v - m_fZoomAttenuation);
    }
    else if (v < 0.0f)
    {
        offset.x += v;
        if (offset.x <= -farthest)
        {
            offset.x = -farthest;
            pitch = farPitch;
            // Reached only while a zoom out is still running, so resting at the far distance does
            // not take off. Where LOCKTAKEOFF forbids it, the zoom just stops there.
            if (IsEditorPresent() || !c.GetBoolVariable(LOCKTAKEOFF) || m_bFreeCamera)
            {
                ActorController::StartTargetMove(camera, NiPoint3::ZERO, NiPoint3::ZERO, Code(148));
                SetFreeFlight(true);
                ZoomOut(-v);
            }
            v = 0.0f;
        }
        else
            pitch = farPitch * ViewDistanceShare(offset.x, nearest, farthest);
        v = std::fmin(0.0f, v + m_fZoomAttenuation);
    }
    m_fZoomVelocity = v;
    ViewApplyPitch(c, pitch, offset, nearest);

    if (c.GetBoolVariable(CHASEMODE) && followed)
        FollowObject(camera, followed);
    if (c.GetBoolVariable(LOOKATMODE))
        LookAtObject(ValueOr<uint32>(c, LOOKATID, 0u));
    BlendZoom(camera, offset.x < -nearest ? -(nearest + offset.x) / (farthest - nearest) : 0.0f);
}

// With LOCKDIRECTION the heading is blended by the zoom. Without it the camera takes the followed
// object's heading plus TWISTANGLE, except while the middle mouse button is down or DIRECTMODE is
// on, when the heading is left alone.
void DirectCameraControllerImpl::FollowObject(const GameObjectPtr& camera, const GameObjectPtr& followed)
{
    GameObject& c = *camera;
    JumpToObject(followed->GetId());
    const float nearest = ValueOr<float>(c, MINDISTANCE, 0.0f);
    const float farthest = ValueOr<float>(c, MAXDISTANCE, 0.0f);
    const NiPoint3& offset = c.GetVariable<NiPoint3>(OFFSET);
    const float twist = ViewRadians(ValueOr<float>(c, TWISTANGLE, 0.0f));
    const NiPoint3 followedRotation = followed->GetVariable<NiPoint3>(ROTATION);
    if (IsLocked(c, LOCKDIRECTION))
    {
        // The near view turns with the followed object, the far view keeps the fixed direction.
        const float k = farthest > nearest ? 1.0f + (nearest + offset.x) / (farthest - nearest) : 1.0f;
        float target = ViewRadians(ValueOr<float>(c, DEFAULTDIRECTION, 0.0f)) + twist;
        WrapAngle(target);
        // Reduced to the shorter way round: a followed heading of 350 degrees and a target of 10
        // differ by 340, which becomes -20. With k at 0.5 the camera turns to 10 - 10 = 0 degrees.
        float d = followedRotation.z - target;
        WrapAngle(d);
        if (d >= kPi)
            d -= kTwoPi;
        ActorController::SetRotation(camera, target + d * k);
    }
    else if (!IsKeyDown(kInputMouseMiddle) && !c.GetBoolVariable(DIRECTMODE))
        ActorController::SetRotation(camera, followedRotation.z + twist);
    NiPoint3& rotation = c.GetVariable<NiPoint3>(ROTATION);
    rotation.x = followedRotation.x;
    rotation.y = followedRotation.y;
}

// Holds the pitch and distance that the walking view reaches at its far end, so the view does not
// jump at take-off or landing.
void DirectCameraControllerImpl::UpdateFlight(const GameObjectPtr& camera)
{
    GameObject& c = *camera;
    NiPoint3& offset = c.GetVariable<NiPoint3>(OFFSET);
    const float pitch = ViewRadians(ValueOr<float>(c, DEFAULTPITCH, 0.0f));
    c.GetVariable<float>(PITCH) = pitch;
    offset.x = -ValueOr<float>(c, MAXDISTANCE, 0.0f);
    ViewApplyPitch(c, pitch, offset, ValueOr<float>(c, MINDISTANCE, 0.0f));
    if (c.GetBoolVariable(CHASEMODE))
        JumpToObject(ValueOr<uint32>(c, INTERACTORID, 0u));
    if (c.GetBoolVariable(LOOKATMODE))
        LookAtObject(ValueOr<uint32>(c, LOOKATID, 0u));

    NiPoint3 move;
    NiPoint3 turn;
    ActorController::EvaluateMoveBlend(camera, move, turn);
    const bool low = c.GetVariable<NiPoint3>(TRANSLATION).z <= ValueOr<float>(c, MINHEIGHT, 0.0f);
    // Low height alone is not enough: without the test for downward movement, a camera that has
    // just taken off and is still at MINHEIGHT would land again at once.
    if (low && move.z < 0.0f && (IsEditorPresent() || !c.GetBoolVariable(LOCKTOUCHDOWN) || m_bFreeCamera))
    {
        SetFreeFlight(false);
        ActorController::StartTargetMove(camera, NiPoint3::ZERO, NiPoint3::ZERO, ActorController::kAnimStand);
        ZoomIn(-move.z);
    }
    BlendZoom(camera, 1.0f);
}
