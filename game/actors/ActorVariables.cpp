// The mode flags and single variables of an actor, and the shared steps of the commands.
#include "base/ai/CollisionSystemImpl.h"
#include "base/application/input/EventSystem.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "engine/main/NiPoint3.h"
#include "game/actors/ActorController.h"
#include "game/actors/ActorHost.h"
#include "platform/pathengine/PathEnginePath.h"

bool ActorController::IsActor(const GameObjectPtr& object)
{
    return object && object->GetBoolVariable(ACTOR);
}

// An empty pointer is refused as well, so commands can use the actor without a test of their own
// after this call.
bool ActorController::RefusesCommand(const GameObjectPtr& object)
{
    return !IsActor(object) || ActorHost::Get()->IsReplaying();
}

// Writes to a variable the object already has, and only if the value differs; true means that
// something changed. The object must not be null. Marking does not send: a command marks all it
// changes and then calls ReplicateActorChanges once.
template <class T>
bool ActorController::SetMarked(const GameObjectPtr& object, HashKey key, const T& value)
{
    bool exists = false;
    T& stored = object->GetVariable<T>(key, &exists);
    if (!exists || stored == value)
        return false;
    stored = value;
    object->SetVariableChanged<T>(key);
    return true;
}

// The whole command for a single variable: check, write, and replicate if the value really
// changed. duringReplay lets the write through while the host is replaying.
template <class T>
void ActorController::SetActorVariable(const GameObjectPtr& actor, HashKey key, const T& value, bool duringReplay)
{
    if (!IsActor(actor) || (!duringReplay && ActorHost::Get()->IsReplaying()))
        return;
    if (SetMarked(actor, key, value))
        ReplicateActorChanges(actor);
}

void ActorController::SetWalkAnimation(GameObjectPtr actor, uint32 code)
{
    SetActorVariable(actor, WALKANIMATION, code, false);
}

uint32 ActorController::GetWalkAnimation(GameObjectPtr object)
{
    return object ? object->GetVariable<uint32>(WALKANIMATION) : 0;
}

// The flag decides in AdaptToTerrain between the vertical modes and merely being kept above
// ground; without it AdaptIndoor leaves height and tilt alone outside of its lost-building case.
void ActorController::SetGravityMode(GameObjectPtr actor, bool on)
{
    SetActorVariable(actor, GRAVITYMODE, on, false);
}

bool ActorController::GetGravityMode(GameObjectPtr object)
{
    return object && object->GetVariable<bool>(GRAVITYMODE);
}

void ActorController::SetFlyMode(GameObjectPtr actor, bool on)
{
    SetActorVariable(actor, FLYMODE, on, false);
}

// SmoothNewPath reads the mode when a path is set: 0 leaves the path as found, 1 curves it, and a
// higher value also turns on the two directed arguments. A path already being walked is not
// changed here.
void ActorController::SetSmoothMode(GameObjectPtr actor, uint16 mode)
{
    SetActorVariable(actor, SMOOTHMODE, mode, false);
}

void ActorController::SetSlideMode(GameObjectPtr actor, bool on)
{
    SetActorVariable(actor, SLIDEMODE, on, false);
}

void ActorController::SetWayMode(GameObjectPtr actor, bool on)
{
    SetActorVariable(actor, WAYMODE, on, false);
}

bool ActorController::GetWayMode(GameObjectPtr object)
{
    return object && object->GetVariable<bool>(WAYMODE);
}

void ActorController::SetWaterMode(GameObjectPtr actor, bool on)
{
    SetActorVariable(actor, WATERMODE, on, false);
}

// The mode alone does not make an actor dive; the vertical step also wants water at least
// DIVEDEPTH deep.
void ActorController::SetDiveMode(GameObjectPtr actor, bool on)
{
    SetActorVariable(actor, DIVEMODE, on, false);
}

// Unlike the mode setters this one also works during a replay. Position, direction and the other
// interactor data are not updated with the id.
void ActorController::SetInteractorId(GameObjectPtr actor, uint32 id)
{
    SetActorVariable(actor, INTERACTORID, id, true);
}

// A local write: nothing is marked or replicated. Commands use SetTargetAnimation when the change
// has to be passed on.
void ActorController::WriteTargetAnimation(GameObjectPtr object, AnimCode code)
{
    if (object)
        object->GetVariable<AnimCode>(TARGETANIM) = code;
}

AnimCode ActorController::GetTargetAnimation(GameObjectPtr object)
{
    return object ? object->GetVariable<AnimCode>(TARGETANIM) : AnimCode(0);
}

void ActorController::AdvanceMoveTime(GameObjectPtr object)
{
    if (object)
        object->GetVariable<float>(MOVETIME) += EVENTSYSTEM()->GetTickInterval();
}

// --- the shared steps -------------------------------------------------------------------------

void ActorController::DropPath(const GameObjectPtr& actor)
{
    // Without a path the flag stays untouched, so no path change is reported where nothing
    // changed.
    if (!HasPath(actor))
        return;
    actor->SetPath(nullptr);
    actor->m_bPathChanged = true;
}

// The cell alone is overwritten, and a target that is already invalid is not marked a second time.
void ActorController::ClearTargetPosition(const GameObjectPtr& actor)
{
    bool exists = false;
    cPosition& target = actor->GetVariable<cPosition>(TARGETPOS, &exists);
    if (!exists || !COLLISIONSYSTEM()->IsValidPosition(target))
        return;
    target.cell = -1;
    actor->SetVariableChanged<cPosition>(TARGETPOS);
}

void ActorController::SetTargetAnimation(const GameObjectPtr& actor, AnimCode code)
{
    if (!actor->HasVariable<AnimCode>(TARGETANIM) || actor->GetVariable<AnimCode>(TARGETANIM) == code)
        return;
    WriteTargetAnimation(actor, code);
    actor->SetVariableChanged<AnimCode>(TARGETANIM);
}

// Without an interactor just the id is reset and the other values stay as they were, so they mean
// something only while INTERACTORID is not 0.
void ActorController::SetInteractorData(const GameObjectPtr& actor, const GameObjectPtr& interactor,
                                        int32 difference, const String& nodeName)
{
    if (!interactor)
    {
        SetMarked<uint32>(actor, INTERACTORID, 0);
        return;
    }
    SetMarked<uint32>(actor, INTERACTORID, interactor->GetId());
    // Position and heading are taken as they are at the moment of the command; this method does
    // not follow an interactor that moves on afterwards.
    SetMarked(actor, INTERACTORPOS, interactor->GetVariable<cPosition>(POSITION));
    SetMarked(actor, INTERACTORDIR, interactor->GetVariable<NiPoint3>(ROTATION).z);
    SetMarked<int32>(actor, INTERACTORDIFF, difference);
    SetMarked(actor, INTERACTORNODENAME, nodeName);
}

// The types the other files of the services set.
template bool ActorController::SetMarked<float>(const GameObjectPtr&, HashKey, const float&);
// The template's body is in this source file, so a type that another file passes to SetMarked
// needs a line here to link reliably.
template bool ActorController::SetMarked<AnimCode>(const GameObjectPtr&, HashKey, const AnimCode&);
template bool ActorController::SetMarked<NiPoint3>(const GameObjectPtr&, HashKey, const NiPoint3&);
template bool ActorController::SetMarked<cPosition>(const GameObjectPtr&, HashKey, const cPosition&);
template bool ActorController::SetMarked<uint32>(const GameObjectPtr&, HashKey, const uint32&);
template bool ActorController::SetMarked<int32>(const GameObjectPtr&, HashKey, const int32&);
template bool ActorController::SetMarked<String>(const GameObjectPtr&, HashKey, const String&);
