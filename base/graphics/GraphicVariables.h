#pragma once
// Reads of game-object variables the graphics system makes without a missing-variable
// record: a variable an object lacks is simply not applied.
#include "base/gameobject/GameObject.h"

// The variable of key, or null without a record.
template <class T, VariableType V = VariableTypeOf<T>()> T* FindSetUpVariable(GameObject& object, HashKey key)
{
    auto& table = object.GetTable<V>();
    const auto found = table.find(key);
    return found == table.end() ? nullptr : &found->second.m_Value;
}

// The id list of key; empty without one.
const STDvector<uint32>& IdListOf(GameObject& object, HashKey key);
