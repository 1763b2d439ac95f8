#pragma once
// Reads and writes of the staff's and airplanes' variables that the staff controller's files
// share: a missing variable reads as 0 or empty and a write to one changes nothing.
#include <algorithm>
#include <cmath>
#include <limits>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/GameObjectPtr.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/Types.h"
#include "game/objects/FindVariable.h"

namespace staffvars
{
// One lookup; null without the object or the variable.
template <class T> const T* Find(const GameObjectPtr& object, HashKey key)
{
    return object ? FindVariable<T>(*object, key) : nullptr;
}

template <class T> T ValueOf(const GameObject& object, HashKey key)
{
    const T* value = FindVariable<T>(object, key);
    return value ? *value : T();
}

template <class T> T Read(const GameObjectPtr& object, HashKey key, T fallback = T())
{
    const T* value = Find<T>(object, key);
    return value ? *value : fallback;
}

template <class T> void Write(const GameObjectPtr& object, HashKey key, const T& value)
{
    T* held = object ? FindVariable<T>(*object, key) : nullptr;
    if (held && !(*held == value))
        *held = value;
}

// A crew size as the data declares it (long, ushort or ulong); 0 without it.
inline int32 ReadCount(const GameObjectPtr& object, HashKey key)
{
    if (!object)
        return 0;
    if (object->HasVariable<int32>(key))
        return object->GetVariable<int32>(key);
    if (object->HasVariable<uint16>(key))
        return object->GetVariable<uint16>(key);
    if (object->HasVariable<uint32>(key))
        return static_cast<int32>(std::min<uint32>(object->GetVariable<uint32>(key), 0x7fffffffU));
    return 0;
}

// The ids of a crew list; a shared empty list without it.
inline const STDvector<uint32>& ReadIds(const GameObjectPtr& object, HashKey key)
{
    static const STDvector<uint32> s_none;
    return object && object->HasVariable<STDvector<uint32>>(key) ? object->GetVariable<STDvector<uint32>>(key)
                                                                 : s_none;
}

inline GameObjectPtr ObjectOf(uint32 id)
{
    GameObjectPtr object;
    if (id != 0 && GameObjectManager::Exists())
        GameObjectManager::GetInstance()->GetObject(id, &object);
    return object;
}

inline STDvector<GameObjectPtr> Flagged(HashKey key)
{
    STDvector<GameObjectPtr> objects;
    if (GameObjectManager::Exists())
        GameObjectManager::GetInstance()->GetFlaggedObjects(objects, key);
    return objects;
}

// A registered linked object of the member is an airplane.
inline bool IsOnAirplane(const GameObject& staff)
{
    const STDvector<uint32>* links = FindVariable<STDvector<uint32>>(staff, LINKEDOBJECTS);
    if (!links)
        return false;
    const GameObjectManager* manager = GameObjectManager::GetInstance();
    for (const uint32 id : *links)
        if (const GameObject* linked = manager->PeekObject(id); linked && linked->GetBoolVariable(AIRPLANE))
            return true;
    return false;
}

inline int32 PlayerOf(const GameObjectPtr& object)
{
    return Read<int32>(object, PLAYERNUMBER, -1);
}

// A salary computed wider than it is stored.
inline int32 ClampSalary(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(std::numeric_limits<int32>::max()))
        return std::numeric_limits<int32>::max();
    if (value <= static_cast<double>(std::numeric_limits<int32>::min()))
        return std::numeric_limits<int32>::min();
    return static_cast<int32>(value);
}

// The crew list and maximum of a crew kind.
inline HashKey CrewListKey(int32 crewKind)
{
    return crewKind == 0 ? PILOTIDLIST : STEWARDIDLIST;
}
inline HashKey CrewMaxKey(int32 crewKind)
{
    return crewKind == 0 ? MAXNUMPILOT : MAXNUMSTEWARD;
}
inline HashKey CrewMinKey(int32 crewKind)
{
    return crewKind == 0 ? MINNUMPILOT : MINNUMSTEWARD;
}
// 0 for "pilot", 1 for "steward", -1 for any other kind.
inline int32 CrewKindOf(const String& kind)
{
    return kind == "pilot" ? 0 : kind == "steward" ? 1 : -1;
}
inline int32 CrewKindOf(const GameObjectPtr& staff)
{
    const String* kind = Find<String>(staff, KIND);
    return kind ? CrewKindOf(*kind) : -1;
}
} // namespace staffvars
