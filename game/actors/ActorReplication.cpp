// Turning an actor's change marks into the online update messages and the record message.
#include <iterator>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "engine/main/NiPoint3.h"
#include "game/actors/ActorController.h"
#include "game/actors/ActorHost.h"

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

template <class T>
bool ReplicationChanged(const GameObject& object, HashKey key)
{
    return object.IsVariableChanged<T>(key);
}

// Only a variable the object has is marked or cleared: an actor lacking some of the table
// must not write a record per variable and replication.
template <class T>
void ReplicationSetFlag(GameObject& object, HashKey key, bool changed)
{
    auto& table = object.GetTable<VariableTypeOf<T>()>();
    const auto found = table.find(key);
    if (found != table.end())
        found->second.m_bChanged = changed;
}

struct ReplicatedVariable
{
    int32 type;
    HashKey key;
    bool (*changed)(const GameObject&, HashKey);
    void (*setFlag)(GameObject&, HashKey, bool);
};

template <class T>
constexpr ReplicatedVariable Replicated(int32 type, HashKey key)
{
    return {type, key, &ReplicationChanged<T>, &ReplicationSetFlag<T>};
}

// In the order of testing and of the entries; the path's entry is the null row.
const ReplicatedVariable kReplicatedVariables[] = {
    Replicated<AnimCode>(kTypeAnimCode, ANIMATION),
    Replicated<float>(kTypeFloat, TARGETDIR),
    Replicated<cPosition>(kTypePosition, TARGETPOS),
    Replicated<AnimCode>(kTypeAnimCode, TARGETANIM),
    Replicated<float>(kTypeFloat, CURVERADIUS),
    Replicated<NiPoint3>(kTypePoint, TARGETMOVETRANSLATION),
    Replicated<NiPoint3>(kTypePoint, TARGETMOVEROTATION),
    Replicated<cPosition>(kTypePosition, POSITION),
    Replicated<NiPoint3>(kTypePoint, TRANSLATION),
    Replicated<float>(kTypeFloat, FINEPOSX),
    Replicated<float>(kTypeFloat, FINEPOSY),
    Replicated<NiPoint3>(kTypePoint, ROTATION),
    Replicated<uint32>(kTypeULong, INTERACTORID),
    Replicated<cPosition>(kTypePosition, INTERACTORPOS),
    Replicated<float>(kTypeFloat, INTERACTORDIR),
    Replicated<int32>(kTypeLong, INTERACTORDIFF),
    Replicated<String>(kTypeString, INTERACTORNODENAME),
    {kTypePath, IPATHPOINTER, nullptr, nullptr},
    Replicated<AnimCode>(kTypeAnimCode, ONACTIONANIM),
    Replicated<uint32>(kTypeULong, WALKANIMATION),
    Replicated<bool>(kTypeBool, GRAVITYMODE),
    Replicated<bool>(kTypeBool, FLYMODE),
    Replicated<uint16>(kTypeUShort, SMOOTHMODE),
    Replicated<bool>(kTypeBool, SLIDEMODE),
    Replicated<bool>(kTypeBool, WAYMODE),
    Replicated<bool>(kTypeBool, WATERMODE),
    Replicated<bool>(kTypeBool, DIVEMODE),
};

// A change of any of these carries the actor's full place along.
const ReplicatedVariable kPlanVariables[] = {
    Replicated<float>(kTypeFloat, TARGETDIR),
    Replicated<float>(kTypeFloat, CURVERADIUS),
    Replicated<NiPoint3>(kTypePoint, TARGETMOVETRANSLATION),
    Replicated<NiPoint3>(kTypePoint, TARGETMOVEROTATION),
    Replicated<AnimCode>(kTypeAnimCode, TARGETANIM),
    Replicated<NiPoint3>(kTypePoint, ROTATION),
    Replicated<AnimCode>(kTypeAnimCode, ANIMATION),
};
const ReplicatedVariable kPlaceVariables[] = {
    Replicated<NiPoint3>(kTypePoint, TRANSLATION),
    Replicated<cPosition>(kTypePosition, POSITION),
    Replicated<float>(kTypeFloat, FINEPOSX),
    Replicated<float>(kTypeFloat, FINEPOSY),
    Replicated<NiPoint3>(kTypePoint, ROTATION),
};

bool ChangesPlan(const GameObject& object)
{
    if (object.m_bPathChanged)
        return true;
    for (const ReplicatedVariable& variable : kPlanVariables)
        if (variable.changed(object, variable.key))
            return true;
    return false;
}
} // namespace

void ActorController::ReplicateActorChanges(GameObjectPtr object)
{
    if (!object || object->GetBoolVariable(CAMERA) || !object->GetBoolVariable(ACTOR))
        return;
    GameObject& actor = *object;
    if (ChangesPlan(actor))
        for (const ReplicatedVariable& variable : kPlaceVariables)
            variable.setFlag(actor, variable.key, true);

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
            if (variable.changed ? variable.changed(actor, variable.key) : actor.m_bPathChanged)
                s_entries.push_back({variable.type, variable.key});
        if (locationService && !s_entries.empty())
            ObjectsHost::Get()->SendToClients(actor.GetId(), s_entries);
        if (client && !s_entries.empty())
            ObjectsHost::Get()->SendToLocationService(actor.GetId(), s_entries);
        if (recording)
            host->RecordChanges(actor.GetId(), s_entries);
    }

    for (const ReplicatedVariable& variable : kReplicatedVariables)
        if (variable.setFlag)
            variable.setFlag(actor, variable.key, false);
    actor.m_bPathChanged = false;
}
