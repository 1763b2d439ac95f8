#pragma once
// The typed reads of the event code on events, airplanes, airports and avatars: a value or
// its default when the object lacks it, and a variable declared under its name when the
// object lacks it (the pending lists, the failure counts, the delays and end ticks).
#include "base/gameobject/GameObject.h"
#include "game/objects/FindVariable.h"

template <class T>
T EventValue(const GameObject& object, HashKey key, T absent)
{
    const T* value = FindVariable<T>(object, key);
    return value ? *value : absent;
}

inline bool EventFlag(const GameObject& object, HashKey key)
{
    return EventValue<bool>(object, key, false);
}

template <class T>
T& EventVariable(GameObject& object, HashKey key, const char* name)
{
    if (T* value = FindVariable<T>(object, key))
        return *value;
    object.AddVariable<T>(name, T());
    return object.GetVariable<T>(key);
}
