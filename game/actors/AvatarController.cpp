/*
 * Decides what avatars do on each update, when a move is blocked or touches something, and when an
 * action starts; whatever it does not settle goes to ActorController. The basic update only places
 * other players' avatars in or out of the private airport. The state ticks then alternate: idling
 * picks a need or a walk and sets target state 5, walking watches the path and falls back to state
 * 2 when its goal is lost. New paths are followed by OnPathStart, which picks the walk animation
 * and modes for them. When others' decisions are followed, the state ticks and actions here stand
 * aside.
 */
#include "game/actors/AvatarController.h"

#include <cmath>

#include "base/ai/AISystemImpl.h"
#include "base/ai/AnimCodes.h"
#include "base/ai/CollisionSystemImpl.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/MTRand.h"
#include "engine/main/NiPoint3.h"
#include "game/actors/ActorHost.h"
#include "game/actors/ActorMotionMath.h"
#include "game/actors/StateQueryBounds.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/ObjectsHost.h"

using actormotion::ValueOr;

namespace
{
constexpr AnimCode kAvatarTurnLeft = AnimCode(111);
constexpr AnimCode kAvatarTurnRight = AnimCode(112);
constexpr AnimCode kAvatarJump = AnimCode(404);

// "jump" and the enter and leave transitions.
bool IsAvatarTransition(AnimCode code)
{
    // Both range ends count as transitions. OnStartAction keeps these codes from the base, and
    // OnInteractionTick waits while one plays.
    return code == kAvatarJump || (code >= 450 && code <= 489);
}

AnimCode AvatarAnimation(const GameObjectPtr& avatar)
{
    return ValueOr<AnimCode>(*avatar, ANIMATION, AnimCode(0));
}
} // namespace

// --- presence of the other players' avatars --------------------------------------------------

void AvatarController::OnBasicUpdate(GameObjectPtr avatar)
{
    if (!avatar || ValueOr<int32>(*avatar, PLAYERNUMBER, 0) == 0)
        return;
    const String state = ObjectsHost::Get()->GetCurrentStateName();
    if (state == "meeting")
        return;
    const bool privateAirport = state == "airport_private";
    // Only computer-controlled avatars are moved. One in the meeting room returns at once; one in
    // any other place returns with a small chance per update, so that they trickle back one by
    // one.
    if (privateAirport && avatar->GetBoolVariable(NPC))
    {
        if (AppGameObject::IsInLocation(avatar, u"meetingroom", "meeting"))
            AppGameObject::MoveToLocation(avatar, "airport_private", u"airport_private");
        else if (!AppGameObject::IsInLocation(avatar, u"airport_private", "airport_private") &&
                 MTRAND()->Rand() < kReturnChance)
            AppGameObject::MoveToLocation(avatar, "airport_private", u"airport_private");
    }
    const bool noNpc = AISystemImpl::Exists() && AISYSTEM()->m_bNoNPC;
    // Being present takes all three: the private airport, the current location and NPCs not
    // switched off. The return inside keeps a present avatar from reaching the deactivation below,
    // which catches every other case.
    if (privateAirport && AppGameObject::IsInCurrentLocation(avatar) && !noNpc)
    {
        if (!AppGameObject::IsActive(avatar))
        {
            GameObjectPtr entrance;
            AppGameObject::EnterPortal(entrance, avatar, WString(), true, true, true);
        }
        return;
    }
    if (AppGameObject::IsActive(avatar))
        AppGameObject::Deactivate(avatar, true);
}

void AvatarController::OnUpdate(GameObjectPtr avatar)
{
    if (FollowsOthers())
        return;
    ActorController::OnUpdate(avatar);
}

// --- the avatar states ----------------------------------------------------------------------

bool AvatarController::HandleState(GameObjectPtr avatar, int32 event, ActorMessage* message, int32 state)
{
    // The base's walk to an interactor and its decay do not run for avatars.
    if (avatar && event == 1 && !FollowsOthers())
        switch (state)
        {
        case 2:
            TickIdle(avatar);
            return true;
        // States 3 and 18 are reported as handled without doing anything, which is what keeps the
        // base's own ticks for them from running.
        case 3:
        case 18:
            return true;
        case 5:
            TickWalking(avatar);
            return true;
        default:
            break;
        }
    return ActorController::HandleState(avatar, event, message, state);
}

void AvatarController::TickIdle(GameObjectPtr avatar)
{
    if (!GetGravityMode(avatar))
        return;
    // Bounds the collision queries of this tick to the avatar's area; it must outlive the target
    // searches below.
    const StateQueryBounds bounds(GetInfluenceRadius(avatar), GetPosition(avatar));
    // Attached avatars and those not computer-controlled may only play an idle animation; they
    // never choose a walk here.
    if (IsAttachedAnimation(avatar) || !avatar->GetBoolVariable(NPC))
    {
        PlayIdleAnimation(avatar);
        return;
    }
    const AnimCode target = GetTargetAnimation(avatar);
    const bool resting = target == kAnimStand || target == kAnimWaterStand || target == kAnimWalk ||
                         target == kAvatarTurnLeft || target == kAvatarTurnRight || IsIdleAnimation(avatar, target);
    // Any other animation is first brought to a stand, and the choice of a target waits for a
    // later tick.
    if (!resting)
    {
        StartAnimation(avatar, kAnimStand);
        return;
    }
    int32 need = 0;
    // Needs come first: the walk is tried only if no need gave a target.
    if (ChooseNeedTarget(avatar, need, false) || ChooseWalkTarget(avatar))
    {
        OnPathStart(avatar, false);
        SetAIStateTarget(avatar, 5);
    }
}

void AvatarController::TickWalking(GameObjectPtr avatar)
{
    // WatchWalk comes first so that it runs on every tick, even with gravity off; true means it
    // has dealt with the walk.
    if (WatchWalk(avatar) || !GetGravityMode(avatar))
        return;
    if (IsAnimationRunning(avatar) || IsBlending(avatar) || IsInTransition(avatar) || IsAttachedAnimation(avatar) ||
        avatar->GetBoolVariable(INDOOR))
        return;
    const GameObjectPtr interactor = GetInteractor(avatar);
    // Without an interactor the avatar may take up a need on the way. The target state is not set
    // again, as this tick belongs to state 5 already.
    if (!interactor)
    {
        int32 need = 0;
        if (ChooseNeedTarget(avatar, need, false))
        {
            SetWayMode(avatar, false);
            OnPathStart(avatar, false);
        }
        return;
    }
    // The place at the interactor was taken meanwhile: a new one, or give up.
    const String type = ValueOr<String>(*avatar, COLLISIONTYPE, String());
    const cPosition target = ValueOr<cPosition>(*avatar, TARGETPOS, cPosition());
    const bool blocked =
        CollisionSystemImpl::Exists() && COLLISIONSYSTEM()->TestCollisionAt(type, avatar, target, false);
    // A free place needs nothing. A blocked one gets a new search with the same animation, and
    // only its failure ends the walk and returns the avatar to state 2.
    if (!blocked || GoToInteractor(avatar, interactor, GetTargetAnimation(avatar), false))
        return;
    Stop(avatar);
    OnPathStart(avatar, false);
    SetAIStateTarget(avatar, 2);
}

// --- blocked and touching avatars ------------------------------------------------------------

bool AvatarController::UsePortalAhead(GameObjectPtr avatar, GameObjectPtr portal)
{
    if (!portal || !portal->GetBoolVariable(PORTAL))
        return false;
    GameObjectPtr guide;
    AppGameObject::GetWayGuide(&guide, ObjectsHost::Get()->GetCurrentUser().avatar);
    // Only the avatar that is the way guide of the current user's avatar triggers the portal; for
    // others this is false and the caller goes on with its normal handling.
    return guide && guide->GetId() == avatar->GetId() && ActorHost::Get()->UsePortal(portal, false);
}

void AvatarController::OnMoveBlocked(GameObjectPtr avatar, GameObjectPtr blocker, float heading, AnimCode& next)
{
    if (!avatar || !blocker || UsePortalAhead(avatar, blocker))
        return;
    const int32 target = GetAIStateTarget(avatar);
    // Own avoidance is for computer-controlled avatars outdoors in the two states ticked above. If
    // it finds no way out, the base handles the block.
    if (avatar->GetBoolVariable(NPC) && (target == 2 || target == 5) && !avatar->GetBoolVariable(INDOOR) &&
        AvoidAsNpc(avatar, heading, next))
        return;
    ActorController::OnMoveBlocked(avatar, blocker, heading, next);
}

bool AvatarController::AvoidAsNpc(GameObjectPtr avatar, float heading, AnimCode& next)
{
    // With an interactor the only remedy is another path to it; a failed search returns false and
    // leaves the block to the base.
    if (const GameObjectPtr interactor = GetInteractor(avatar))
        return GoToInteractor(avatar, interactor, GetTargetAnimation(avatar), false);
    // A negative heading means no free direction, so the avatar walks away from its own position
    // by the longer distance.
    if (heading < 0.0f)
    {
        if (!FleeFrom(avatar, GetPosition(avatar), kWalkAwayDistance))
            return false;
        OnPathStart(avatar, false);
        SetAIStateTarget(avatar, 5);
        return true;
    }
    const float* tolerance = FindVariable<float>(*avatar, TURNTOLERANCE);
    const float current = GetHeading(avatar);
    // The free direction is the one it already faces, so turning cannot help and it steps aside
    // instead.
    if (tolerance && current == heading && FleeFrom(avatar, GetPosition(avatar), kStepAsideDistance))
    {
        OnPathStart(avatar, false);
        SetAIStateTarget(avatar, 5);
        return true;
    }
    // Takes the short way round: from 6.2 to 0.1 the difference is -6.1, which wraps to about 0.18
    // radians.
    const float turn = actormotion::WrapSigned(heading - current);
    // The tolerance is in degrees: 30 becomes about 0.52 radians, so a turn of 0.18 is made at
    // once and the walk goes on. Larger turns, or a missing tolerance, first bring the avatar to a
    // stand below.
    if (tolerance && std::fabs(turn) <= *tolerance * actormotion::kPi / 180.0f)
    {
        AnimateInPlace(avatar, heading, kAnimWalk, GameObjectPtr(), 0);
        SetRotation(avatar, heading);
        next = kAnimWalk;
        return true;
    }
    const NiPoint3 zero(0.0f, 0.0f, 0.0f);
    StartTargetMove(avatar, zero, zero, kAnimStand);
    AnimateInPlace(avatar, heading, kAnimWalk, GameObjectPtr(), 0);
    return true;
}

void AvatarController::OnMoveContact(GameObjectPtr avatar, GameObjectPtr contact, float heading, AnimCode& next)
{
    ActorHost* host = ActorHost::Get();
    // Contacts are acted on only in single play; online sides and replays return before any portal
    // is used.
    if (!avatar || host->IsClient() || host->IsLocationService() || host->IsReplaying())
        return;
    if (UsePortalAhead(avatar, contact))
        return;
    ActorController::OnMoveContact(avatar, contact, heading, next);
}

// --- actions --------------------------------------------------------------------------------

void AvatarController::OnStartAction(GameObjectPtr avatar, GameObjectPtr interactor, AnimCode& animation)
{
    if (!avatar || FollowsOthers() || animation == kAnimWalk)
        return;
    bool restricted = false;
    GetCommandCollisionType(avatar, restricted);
    if (CanStandAt(avatar, GetPosition(avatar), GetHeading(avatar), interactor, animation, restricted))
    {
        // The action is reported before the base starts it, and transitions are reported too
        // although the base is skipped for them.
        ActorHost::Get()->SendActorStartAction(animation, interactor ? interactor->GetId() : 0);
        if (!IsAvatarTransition(animation))
            ActorController::OnStartAction(avatar, interactor, animation);
        return;
    }
    StartAnimation(avatar, kAnimStand);
    const bool swimming = !avatar->GetBoolVariable(INDOOR) && CollisionSystemImpl::Exists() &&
                          COLLISIONSYSTEM()->IsSwimming(avatar);
    // The animation is a reference, so the caller goes on with the stand, in its water form for a
    // swimmer, instead of the refused action.
    animation = swimming ? AnimCodes::ToWaterAnimation(kAnimStand) : kAnimStand;
}

bool AvatarController::OnInteractionTick(GameObjectPtr avatar, GameObjectPtr interactor, AnimCode animation)
{
    if (avatar && (IsBlending(avatar) || IsAvatarTransition(AvatarAnimation(avatar))))
        return true;
    return ActorController::OnInteractionTick(avatar, interactor, animation);
}

AnimCode AvatarController::GetActionForObject(GameObjectPtr /*avatar*/, GameObjectPtr object, float& urgency)
{
    // The urgency is left untouched for anything that is no portal, so callers must not read it
    // when the code is 0.
    if (!object || !object->GetBoolVariable(PORTAL))
        return AnimCode(0);
    urgency = 1.0f;
    return kAnimGoIndoor;
}

bool AvatarController::FollowsOthers()
{
    return ActorHost::Get()->FollowsOthers();
}

// --- the state change for the online peers --------------------------------------------------

void AvatarController::ReplicateStateChange(GameObjectPtr object, int32 /*state*/)
{
    if (!object)
        return;
    // Net data types: 5 long, 0 bool.
    const STDvector<ObjectsHost::NetVariable> variables = {{5, AISTATETARGET}, {0, AISTATECHANGE}};
    // The location service is asked first, so each change goes one way only and a single game
    // sends nothing.
    if (ActorHost::Get()->IsLocationService())
        ObjectsHost::Get()->SendToClients(object->GetId(), variables);
    else if (ActorHost::Get()->IsClient())
        ObjectsHost::Get()->SendToLocationService(object->GetId(), variables);
}
