#pragma once
// What the way manager's files share: objects by id, and reads and writes of way and
// waypoint variables that hold with a variable missing (the read gives the fallback, the
// write adds the variable).
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyCache.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "engine/main/NiPoint3.h"

namespace waydata
{
inline GameObjectPtr Find(uint32 id)
{
    GameObjectPtr object;
    if (id != 0)
        GameObjectManager::GetInstance()->GetObject(id, &object);
    return object;
}

template <class T>
T Read(const GameObjectPtr& object, HashKey key, const T& fallback)
{
    return object && object->HasVariable<T>(key) ? object->GetVariable<T>(key) : fallback;
}

template <class T>
void Write(const GameObjectPtr& object, HashKey key, const T& value)
{
    if (!object)
        return;
    if (object->HasVariable<T>(key))
        object->GetVariable<T>(key) = value;
    else
        object->AddVariable<T>(HashKeyCache::GetName(key).c_str(), value);
}

// WAYTYPE, WAYPOINTCIRCLEANGLE and WAYPOINTCIRCLEPATHSECTIONLENGTH are "int" variables,
// stored apart from the "long" ones; either is read.
inline int32 ReadInt(const GameObjectPtr& object, HashKey key, int32 fallback)
{
    if (object && object->HasVariable<int32, VAR_INT>(key))
        return object->GetVariable<int32, VAR_INT>(key);
    return Read<int32>(object, key, fallback);
}

inline void WriteInt(const GameObjectPtr& object, HashKey key, int32 value)
{
    if (!object)
        return;
    if (object->HasVariable<int32, VAR_INT>(key))
        object->GetVariable<int32, VAR_INT>(key) = value;
    else if (object->HasVariable<int32>(key))
        object->GetVariable<int32>(key) = value;
    else
        object->AddVariable<int32, VAR_INT>(HashKeyCache::GetName(key).c_str(), value);
}

template <class T>
void CopyValue(const GameObjectPtr& from, const GameObjectPtr& to, HashKey key)
{
    if (from->HasVariable<T>(key))
        Write(to, key, from->GetVariable<T>(key));
}

// The settings a copied waypoint takes over from its source.
inline void CopyWaypointValues(const GameObjectPtr& from, const GameObjectPtr& to)
{
    CopyValue<float>(from, to, WAYPOINTTARGETDURATION);
    CopyValue<uint32>(from, to, WALKANIMATION);
    CopyValue<AnimCode>(from, to, WAYPOINTTARGETANIMATION);
    CopyValue<int32>(from, to, WAYPOINTTARGETKEY);
    CopyValue<bool>(from, to, WAYPOINTPLAYERAUTONAVIGATION);
    CopyValue<bool>(from, to, WAYPOINTPLAYERAUTOACTION);
    CopyValue<uint32>(from, to, WAYPOINTTARGETOBJECTID);
    CopyValue<NiPoint3>(from, to, WAYPOINTTARGETMOUSEGESTURE);
    CopyValue<float>(from, to, WAYPOINTCIRCLERADIUS);
    WriteInt(to, WAYPOINTCIRCLEANGLE, ReadInt(from, WAYPOINTCIRCLEANGLE, -1));
    CopyValue<NiPoint3>(from, to, WAYPOINTCIRCLECENTER);
    CopyValue<float>(from, to, WAYPOINTCIRCLEPATHTURNRATIO);
    WriteInt(to, WAYPOINTCIRCLEPATHSECTIONLENGTH, ReadInt(from, WAYPOINTCIRCLEPATHSECTIONLENGTH, -1));
    CopyValue<WString>(from, to, WAYPOINTTARGETMUSIC);
}

inline bool IsWaypoint(const GameObjectPtr& object)
{
    return object && object->GetBoolVariable(WAYPOINT);
}
} // namespace waydata
