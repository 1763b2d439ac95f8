// Turning an actor's change marks into the online update messages and the record message.
#include <iterator>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "engine/main/NiPoint3.h"
#include "game/actors/ActorController.h"
#include "game/actors/ActorHost.h"
#include "game/actors/ActorKeptVariables.h"

namespace
{
// Net data types of the entries.
enum ReplicatedType : int32
{
    kTypeBool = 0,
    kTypeUShort = 4,
    kTypeLong = 5,
    kTypeULong = 6,
    kTypeFloat = 8,
    kTypeAnimCode = 10,
    kTypePoint = 12,
    kTypePosition = 13,
    kTypeString = 14,
    kTypePath = 31,
};

// The variables are reached through the actor's kept entries: the movement step tests and
// clears every mark of every actor on every update.
template <class T, const actorkept::Slot<T>& S>
bool ReplicationChanged(actorkept::Row& row, const GameObject& object)
{
    const GameVariable<T>* entry = actorkept::EntryOf(row, object, S);
    return entry && entry->m_bChanged;
}

// Only a variable the object has is marked or cleared: an actor lacking some of the table
// must not write a record per variable and replication.
template <class T, const actorkept::Slot<T>& S>
void ReplicationSetFlag(actorkept::Row& row, const GameObject& object, bool changed)
{
    if (GameVariable<T>* entry = actorkept::EntryOf(row, object, S))
        entry->m_bChanged = changed;
}

struct ReplicatedVariable
{
    int32 type;
    HashKey key;
    bool (*changed)(actorkept::Row&, const GameObject&);
    void (*setFlag)(actorkept::Row&, const GameObject&, bool);
};

template <class T, const actorkept::Slot<T>& S>
constexpr ReplicatedVariable Replicated(int32 type)
{
    return {type, S.key, &ReplicationChanged<T, S>, &ReplicationSetFlag<T, S>};
}

// In the order of testing and of the entries; the path's entry is the null row.
const ReplicatedVariable kReplicatedVariables[] = {
    Replicated<AnimCode, actorkept::kAnimation>(kTypeAnimCode),
    Replicated<float, actorkept::kTargetDir>(kTypeFloat),
    Replicated<cPosition, actorkept::kTargetPos>(kTypePosition),
    Replicated<AnimCode, actorkept::kTargetAnim>(kTypeAnimCode),
    Replicated<float, actorkept::kCurveRadius>(kTypeFloat),
    Replicated<NiPoint3, actorkept::kTargetMoveTranslation>(kTypePoint),
    Replicated<NiPoint3, actorkept::kTargetMoveRotation>(kTypePoint),
    Replicated<cPosition, actorkept::kPosition>(kTypePosition),
    Replicated<NiPoint3, actorkept::kTranslation>(kTypePoint),
    Replicated<float, actorkept::kFinePosX>(kTypeFloat),
    Replicated<float, actorkept::kFinePosY>(kTypeFloat),
    Replicated<NiPoint3, actorkept::kRotation>(kTypePoint),
    Replicated<uint32, actorkept::kInteractorId>(kTypeULong),
    Replicated<cPosition, actorkept::kInteractorPos>(kTypePosition),
    Replicated<float, actorkept::kInteractorDir>(kTypeFloat),
    Replicated<int32, actorkept::kInteractorDiff>(kTypeLong),
    Replicated<String, actorkept::kInteractorNodeName>(kTypeString),
    {kTypePath, IPATHPOINTER, nullptr, nullptr},
    Replicated<AnimCode, actorkept::kOnActionAnim>(kTypeAnimCode),
    Replicated<uint32, actorkept::kWalkAnimation>(kTypeULong),
    Replicated<bool, actorkept::kGravityMode>(kTypeBool),
    Replicated<bool, actorkept::kFlyMode>(kTypeBool),
    Replicated<uint16, actorkept::kSmoothMode>(kTypeUShort),
    Replicated<bool, actorkept::kSlideMode>(kTypeBool),
    Replicated<bool, actorkept::kWayMode>(kTypeBool),
    Replicated<bool, actorkept::kWaterMode>(kTypeBool),
    Replicated<bool, actorkept::kDiveMode>(kTypeBool),
};

// A change of any of these carries the actor's full place along.
const ReplicatedVariable kPlanVariables[] = {
    Replicated<float, actorkept::kTargetDir>(kTypeFloat),
    Replicated<float, actorkept::kCurveRadius>(kTypeFloat),
    Replicated<NiPoint3, actorkept::kTargetMoveTranslation>(kTypePoint),
    Replicated<NiPoint3, actorkept::kTargetMoveRotation>(kTypePoint),
    Replicated<AnimCode, actorkept::kTargetAnim>(kTypeAnimCode),
    Replicated<NiPoint3, actorkept::kRotation>(kTypePoint),
    Replicated<AnimCode, actorkept::kAnimation>(kTypeAnimCode),
};
const ReplicatedVariable kPlaceVariables[] = {
    Replicated<NiPoint3, actorkept::kTranslation>(kTypePoint),
    Replicated<cPosition, actorkept::kPosition>(kTypePosition),
    Replicated<float, actorkept::kFinePosX>(kTypeFloat),
    Replicated<float, actorkept::kFinePosY>(kTypeFloat),
    Replicated<NiPoint3, actorkept::kRotation>(kTypePoint),
};

bool ChangesPlan(actorkept::Row& row, const GameObject& object)
{
    if (object.m_bPathChanged)
        return true;
    for (const ReplicatedVariable& variable : kPlanVariables)
        if (variable.changed(row, object))
            return true;
    return false;
}
} // namespace

void ActorController::ReplicateActorChanges(GameObjectPtr object)
{
    if (!object)
        return;
    GameObject& actor = *object;
    actorkept::Row& row = actorkept::RowOf(actor);
    if (actorkept::GetBool(row, actor, actorkept::kCamera) || !actorkept::GetBool(row, actor, actorkept::kActor))
        return;
    if (ChangesPlan(row, actor))
        for (const ReplicatedVariable& variable : kPlaceVariables)
            variable.setFlag(row, actor, true);

    ActorHost* host = ActorHost::Get();
    const bool locationService = host->IsLocationService();
    const bool client = host->IsClient();
    const bool recording = host->IsRecording();
    if (locationService || client || recording)
    {
        // Kept between calls: the movement step replicates every actor on every update.
        static thread_local STDvector<ActorHost::NetVariable> s_entries;
        s_entries.clear();
        for (const ReplicatedVariable& variable : kReplicatedVariables)
            if (variable.changed ? variable.changed(row, actor) : actor.m_bPathChanged)
                s_entries.push_back({variable.type, variable.key});
        if (locationService && !s_entries.empty())
            ObjectsHost::Get()->SendToClients(actor.GetId(), s_entries);
        if (client && !s_entries.empty())
            ObjectsHost::Get()->SendToLocationService(actor.GetId(), s_entries);
        if (recording)
            host->RecordChanges(actor.GetId(), s_entries);
    }

    // Taken again: what the host did with the changes may have removed variables.
    actorkept::Row& after = actorkept::RowOf(actor);
    for (const ReplicatedVariable& variable : kReplicatedVariables)
        if (variable.setFlag)
            variable.setFlag(after, actor, false);
    actor.m_bPathChanged = false;
}
