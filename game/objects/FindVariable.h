#pragma once
// The object's variable of key when it has one, else null (or a fallback value), without the
// object model's missing-variable record: for variables the game reads and writes only when
// present.
#include "base/gameobject/GameObject.h"

template <class T, VariableType V = VariableTypeOf<T>()>
requires VariableOf<T, V> T* FindVariable(GameObject& object, HashKey key)
{
    auto& table = object.GetTable<V>();
    const auto found = table.find(key);
    return found != table.end() ? &found->second.m_Value : nullptr;
}

template <class T, VariableType V = VariableTypeOf<T>()>
requires VariableOf<T, V> const T* FindVariable(const GameObject& object, HashKey key)
{
    const auto& table = object.GetTable<V>();
    const auto found = table.find(key);
    return found != table.end() ? &found->second.m_Value : nullptr;
}

// The value of the object's variable of key, or fallback when it has none.
template <class T, VariableType V = VariableTypeOf<T>()>
requires VariableOf<T, V> T FindValueOr(const GameObject& object, HashKey key, T fallback)
{
    const T* value = FindVariable<T, V>(object, key);
    return value ? *value : fallback;
}
