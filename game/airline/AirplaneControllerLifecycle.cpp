// The airplane controller's set-up and its 3D-location states, and an airplane's sale and
// its copy.
#include <algorithm>
#include <cmath>
#include <set>

#include "base/ai/AnimCodes.h"
#include "base/ai/CollisionSystemImpl.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "engine/main/NiPoint3.h"
#include "game/actors/ActorHost.h"
#include "game/airline/AirlineHost.h"
#include "game/airline/AirlineObjects.h"
#include "game/airline/AirplaneController.h"
#include "game/airline/AirplaneCtrl.h"
#include "game/airline/FlightPlanManager.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/Customization.h"
#include "game/objects/FindVariable.h"

namespace
{
using LifecycleIds = STDvector<uint32>;

// Takes the airplane's id out of the LINKEDOBJECTS of each crew member on the given list; the list
// on the airplane itself stays as it is. A missing list, an id that no longer resolves and a
// member without LINKEDOBJECTS are passed over.
void Unlink(const GameObjectPtr& airplane, HashKey crewList)
{
    if (!airplane->HasVariable<LifecycleIds>(crewList))
        return;
    for (const uint32 id : airplane->GetVariable<LifecycleIds>(crewList))
        if (const GameObjectPtr member = AirlineObject(id); member && member->HasVariable<LifecycleIds>(LINKEDOBJECTS))
        {
            LifecycleIds& links = member->GetVariable<LifecycleIds>(LINKEDOBJECTS);
            // Each occurrence of the id goes, duplicates included: for airplane 7, links 7, 12, 7
            // become just 12.
            links.erase(std::remove(links.begin(), links.end(), airplane->GetId()), links.end());
        }
}

// Hangs a part of the source part's name on the holder in place of what fills its slots,
// with the source's texture index and its texture layers.
void ClonePart(const GameObjectPtr& source, uint32 holderId)
{
    GameObjectPtr part;
    Customization::AttachItem(&part, holderId, source->GetName(), source->GetFolder(), Customization::kReplace);
    if (!part)
        return;
    // Both parts must have the variable, since the copy overwrites an existing value and adds
    // none.
    if (source->HasVariable<int32>(TEXTUREINDEX) && part->HasVariable<int32>(TEXTUREINDEX))
        part->GetVariable<int32>(TEXTUREINDEX) = source->GetVariable<int32>(TEXTUREINDEX);
    // Of the source's children only those with a TEXTURELAYER are carried over. They hang on the
    // new part, so this has to follow its attachment.
    for (const uint32 id : DirectChildIds(source))
        if (const GameObjectPtr layer = AirlineObject(id); layer && layer->HasVariable<String>(TEXTURELAYER))
            Customization::AttachItem(nullptr, part->GetId(), layer->GetName(), layer->GetFolder(),
                                      Customization::kReplace);
}

// Goes through the direct children only; what lies one level deeper is ClonePart's work. The
// holder is an airplane or a cabin, see CloneAirplane.
void CloneParts(const GameObjectPtr& source, uint32 holderId)
{
    for (const uint32 id : DirectChildIds(source))
        if (const GameObjectPtr part = AirlineObject(id))
            ClonePart(part, holderId);
}

// A straight move toward TARGETPOS of at most SPEED mesh units, sliding along what stands in
// the way; nothing without a valid target or a positive speed. The move's query mark is
// cleared after it, so that it counts against no other controller's query budget.
void MoveAirplaneTowardTarget(const GameObjectPtr& airplane)
{
    if (!CollisionSystemImpl::Exists())
        return;
    CollisionSystemImpl* world = COLLISIONSYSTEM();
    const cPosition* target = FindVariable<cPosition>(*airplane, TARGETPOS);
    const cPosition* here = FindVariable<cPosition>(*airplane, POSITION);
    const float* speed = FindVariable<float>(*airplane, SPEED);
    if (target && here && speed && *speed > 0.0f && world->IsValidPosition(*target))
    {
        const float* fineX = FindVariable<float>(*airplane, FINEPOSX);
        const float* fineY = FindVariable<float>(*airplane, FINEPOSY);
        // The whole units are subtracted in 64 bits so that far-apart coordinates cannot wrap,
        // then the airplane's own fraction is taken off: target x 100, here 90 and fine 0.25 give
        // 9.75.
        const float dx = float(int64(target->x) - here->x) - (fineX ? *fineX : 0.0f);
        const float dy = float(int64(target->y) - here->y) - (fineY ? *fineY : 0.0f);
        const float distance = std::hypot(dx, dy);
        // At the target the distance is 0 and the division below would be undefined; a fine
        // position that is not a number is stopped here too.
        if (distance > 0.0f && std::isfinite(distance))
        {
            // The cap keeps a fast airplane from overshooting. With dx 12, dy 16 and speed 5 the
            // distance is 20 and the share 0.25, a move of 3 and 4; speed 30 gives a share of 1,
            // the whole way.
            const float share = std::min(1.0f, *speed / distance);
            float slidX = 0.0f;
            float slidY = 0.0f;
            GameObjectPtr blocker;
            world->MoveObjectBy(ActorController::GetCollisionType(airplane), false, airplane, dx * share,
                                dy * share, slidX, slidY, blocker, false);
        }
    }
    world->ClearPathQueryRan();
}

// The airplane's state target: its decay (18) and its frost (22) take up no action.
bool TakesUpNoAction(const GameObjectPtr& airplane)
{
    const int32 target = ActorController::GetAIStateTarget(airplane);
    return target == 18 || target == 22;
}
} // namespace

// The order matters for the early exit: when the variants fail, neither the seat index nor the
// cabin objects are built. The equipment list set up before that stays until Shutdown.
bool AirplaneController::Initialize()
{
    ActorController::Initialize();
    AirplaneCtrl::InitEquipmentList();
    if (!AirplaneCtrl::InitAirplaneVariants())
        return false;
    AirplaneCtrl::BuildSeatIndex();
    return AirplaneCtrl::InitializeCabinObjects();
}

void AirplaneController::Shutdown()
{
    AirplaneCtrl::ReleaseEquipmentList();
    AirplaneCtrl::ClearAirplaneVariants();
    AirplaneCtrl::ClearCabinVariants();
    ClearWorldMapList();
    ActorController::Shutdown();
}

// Only an object that the base controller accepts is placed, so a refused one keeps its position
// and scale.
bool AirplaneController::OnAddObject(GameObjectPtr object)
{
    const bool accepted = ActorController::OnAddObject(object);
    if (accepted)
        PlaceAirplane(object);
    return accepted;
}

// The airplane's own removal work comes first, while the base controller still has the object.
bool AirplaneController::OnRemoveObject(GameObjectPtr object)
{
    OnRemoveAirplane(object);
    return ActorController::OnRemoveObject(object);
}

void AirplaneController::OnBasicUpdate(GameObjectPtr object)
{
    UpdateObject(object, m_iBasicUpdateInterval);
}

void AirplaneController::UpdateNeedIndication(GameObjectPtr object)
{
    if (!UpdateFlightIndication(object))
        ActorController::UpdateNeedIndication(object);
}

// Returns whether the event was taken up. The work is done on event 1; with no object, or while
// the host follows others, nothing is handled here.
bool AirplaneController::HandleState(GameObjectPtr object, int32 event, ActorMessage* message, int32 state)
{
    if (!object || ActorHost::Get()->FollowsOthers())
        return false;
    switch (state)
    {
    case 0:
        if (event == 1)
        {
            PlaceAirplane(object);
            return true;
        }
        // Event 2 with a message of kind 3 is reported as handled without further work; a null
        // message is not.
        return event == 2 && message && message->kind == 3;
    case 1:
        if (event != 1)
            return false;
        SetGravityMode(object, false);
        SetSmoothMode(object, 2);
        // State 1 only prepares the airplane and at once asks for state 2, where it moves.
        SetAIStateTarget(object, 2);
        return true;
    case 2:
    case 5:
        if (event != 1)
            return false;
        MoveAirplaneTowardTarget(object);
        return true;
    case 16:
        if (event != 1)
            return false;
        MoveAirplaneTowardTarget(object);
        // The tick may itself set the next state target, and its result is not needed here. An
        // airplane without ANIMATION passes code 0.
        OnInteractionTick(object, GetInteractor(object),
                          object->HasVariable<AnimCode>(ANIMATION) ? object->GetVariable<AnimCode>(ANIMATION)
                                                                   : AnimCode(0));
        return true;
    case 22:
        return event == 1;
    default:
        return false;
    }
}

// The animation is both input and output: when the airplane cannot stand at its position for the
// wanted one, the caller gets back the standing animation that replaces it.
void AirplaneController::OnStartAction(GameObjectPtr actor, GameObjectPtr interactor, AnimCode& animation)
{
    if (!actor || ActorHost::Get()->FollowsOthers() || TakesUpNoAction(actor))
        return;
    const cPosition here = FindVariable<cPosition>(*actor, POSITION) ? actor->GetVariable<cPosition>(POSITION)
                                                                     : cPosition(0, 0, -1);
    const NiPoint3* rotation = FindVariable<NiPoint3>(*actor, ROTATION);
    if (CanStandAt(actor, here, rotation ? rotation->z : 0.0f, interactor, animation, true))
    {
        ActorController::OnStartAction(actor, interactor, animation);
        return;
    }
    // It stands where it is: on water, as the ground there wants it.
    StartAnimation(actor, kAnimStand);
    // The indoor test comes first, so the collision system is asked only for an airplane outdoors
    // and only when it exists.
    const bool swimming = !actor->GetBoolVariable(INDOOR) && CollisionSystemImpl::Exists() &&
                          COLLISIONSYSTEM()->IsSwimming(actor);
    animation = swimming ? AnimCodes::ToWaterAnimation(kAnimStand) : kAnimStand;
}

// Returns true while the animation goes on and false once it has been ended here; the remaining
// cases take the base controller's answer.
bool AirplaneController::OnInteractionTick(GameObjectPtr actor, GameObjectPtr interactor, AnimCode animation)
{
    if (!actor)
        return true;
    // Only a standing airplane ends its animation.
    const float speed = actor->HasVariable<float>(SPEED) ? actor->GetVariable<float>(SPEED) : 0.0f;
    if (speed != 0.0f || HasPath(actor))
        return true;
    const bool indoor = actor->GetBoolVariable(INDOOR);
    // The state to return to after the animation: 3 indoors, 2 outdoors.
    const int32 rest = indoor ? 3 : 2;
    // A target whose cell is -1 counts as no target.
    const bool hasTarget = actor->HasVariable<cPosition>(TARGETPOS) && actor->GetVariable<cPosition>(TARGETPOS).cell != -1;
    if (!hasTarget)
    {
        StartAnimation(actor, kAnimStand, indoor ? interactor : GameObjectPtr());
        SetAIStateTarget(actor, rest);
        return false;
    }
    const int32 code = int32(animation);
    if (code == 113)
    {
        // Code 113 runs by time alone: at a move time of 19.5 it goes on, from 20 it is stopped
        // and the airplane goes to its rest state.
        if (GetMoveTime(actor) < 20.0f)
            return true;
        Stop(actor);
        SetAIStateTarget(actor, rest);
        return false;
    }
    // These codes go to the base controller before the target animation is looked at, so a
    // standing target does not cut them short. Both ends of the range, 450 and 489, belong to it.
    if (code == 404 || (code >= 450 && code <= 489))
        return ActorController::OnInteractionTick(actor, interactor, animation);
    const AnimCode target = GetTargetAnimation(actor);
    if (target == kAnimStand || target == kAnimCabin)
    {
        SetAIStateTarget(actor, rest);
        return false;
    }
    return ActorController::OnInteractionTick(actor, interactor, animation);
}

void AirplaneController::UpdateCondition(GameObjectPtr object, int32 kind)
{
    if (!object)
        return;
    AirlineHost* host = AirlineHost::Get();
    // A kind other than 0 drops the object's earlier notes; kind 0 keeps them and only empties the
    // indication text. Both then add the same note.
    if (kind != 0)
        host->ClearObjectNotes(object->GetId());
    else if (WString* indication = FindVariable<WString>(*object, INDICATIONOBJECTVISUALISATION))
        indication->clear();
    host->AddObjectNote(object->GetId(), "happy");
}

// Sells only an idle airplane; IsIdle also turns away null and an airplane without SCHEDULESTATE.
// The airplane is destroyed last, because the steps before it still read its lists, inventory and
// owner.
void AirplaneController::SellAirplane(const GameObjectPtr& airplane)
{
    if (!IsIdle(airplane))
        return;
    FLIGHTPLANMANAGER()->DetachAirplane(airplane);
    // Without this the crew members would keep the id of an airplane that is destroyed below.
    Unlink(airplane, PILOTIDLIST);
    Unlink(airplane, STEWARDIDLIST);
    if (airplane->GetBoolVariable(INVENTORY) && airplane->HasVariable<LifecycleIds>(INVENTORYLIST))
    {
        // A copy: each destruction takes its item out of the list.
        const LifecycleIds items = airplane->GetVariable<LifecycleIds>(INVENTORYLIST);
        for (const uint32 id : items)
            AppGameObject::DestroyObject(id, false, 0);
    }
    int32 owner = 0;
    // An airplane without an owner is not sold through the host, but it is destroyed all the same.
    if (GetOwnerPlayerNumber(airplane, owner))
        AirlineHost::Get()->SellAirplane(owner, airplane);
    AppGameObject::DestroyObject(airplane->GetId(), false, 0);
}

// Creates a new object from the source's name and folder and then replaces its parts with the
// source's. Crew, schedule and other variables are not copied here. The result is null when the
// source is null or the creation fails.
GameObjectPtr AirplaneController::CloneAirplane(const GameObjectPtr& airplane)
{
    if (!airplane)
        return GameObjectPtr();
    GameObjectPtr clone;
    AppGameObject::CreateObject(clone, airplane->GetName(), airplane->GetFolder(), NiPoint3(0.0f, 0.0f, 0.0f), -1.0f,
                                false, 0, 0, 0);
    if (!clone)
        return GameObjectPtr();
    CloneParts(airplane, clone->GetId());
    GameObjectPtr sourceCabin;
    GameObjectPtr cabin;
    // GetCabin can return the airplane itself, whose parts are already cloned above. The clone's
    // cabin is looked up after its parts were replaced, so that the id belongs to the cabin it now
    // has.
    if (GetCabin(sourceCabin, airplane) && sourceCabin != airplane && GetCabin(cabin, clone))
        CloneParts(sourceCabin, cabin->GetId());
    return clone;
}
