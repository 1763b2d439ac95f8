/*
 * Reads and writes an object's variables as text by finding the value in the table of its exact
 * type and converting it in place. The getter and both setters share one lookup, FindValue, and
 * return false before touching anything when it finds nothing. After storing, the setters pass the
 * key to AvatarSet.
 */
#include "base/gameobject/ObjectVariableText.h"

#include "base/gameobject/AvatarSet.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/ValueConversion.h"
#include "base/utils/StringConversion.h"

namespace
{
// The variable of key in T's own table only, or null.
template <class T> T* FindValue(GameObject& object, HashKey key)
{
    auto& table = object.GetTable<VariableTypeOf<T>()>();
    const auto found = table.find(key);
    // Points into the table's own entry, so a write through it changes the variable itself; use it
    // before anything can remove that entry.
    return found != table.end() ? &found->second.m_Value : nullptr;
}
} // namespace

template <TextVariableType T> bool GetVariableAsWString(HashKey key, WString& out, GameObjectPtr object)
{
    if (!object)
        return false;
    const T* value = FindValue<T>(*object, key);
    if (!value)
        return false;
    if constexpr (std::same_as<T, String>)
        out = ToWide(*value);
    else if constexpr (std::same_as<T, WString>)
        out = *value;
    else
        out = ToWString<T>(*value);
    return true;
}

template <TextVariableType T>
bool SetVariableFromString(HashKey key, const String& text, GameObjectPtr object)
{
    if (!object)
        return false;
    T* value = FindValue<T>(*object, key);
    if (!value)
        return false;
    *value = ValueFromText<T>(text);
    // The value went straight into the table, so AvatarSet is told here, once the new value is in
    // place.
    AvatarSet::NoteWrite(key);
    return true;
}

template <TextVariableType T>
bool SetVectorVariableFromStrings(HashKey key, const STDvector<String>& texts, GameObjectPtr object)
{
    if (!object)
        return false;
    STDvector<T>* vector = FindValue<STDvector<T>>(*object, key);
    if (!vector)
        return false;
    // Convert first, so that a failing allocation leaves the variable as it was.
    STDvector<T> values;
    values.reserve(texts.size());
    for (const String& text : texts)
        values.push_back(ValueFromText<T>(text));
    // Replaces the whole vector: for int32, {1, 2, 3} given "4" and "7" becomes {4, 7}, and no
    // texts leave it empty. The old elements are freed with values on return.
    vector->swap(values);
    AvatarSet::NoteWrite(key);
    return true;
}

// The template bodies are visible only here, so a type added to TextVariableType also needs a row
// below, or its callers will not link.
#define OBJECT_VARIABLE_TEXT(T)                                                                              \
    template bool GetVariableAsWString<T>(HashKey, WString&, GameObjectPtr);                                 \
    template bool SetVariableFromString<T>(HashKey, const String&, GameObjectPtr);                           \
    template bool SetVectorVariableFromStrings<T>(HashKey, const STDvector<String>&, GameObjectPtr);
OBJECT_VARIABLE_TEXT(float)
OBJECT_VARIABLE_TEXT(uint32)
OBJECT_VARIABLE_TEXT(bool)
OBJECT_VARIABLE_TEXT(int32)
OBJECT_VARIABLE_TEXT(uint16)
OBJECT_VARIABLE_TEXT(int16)
OBJECT_VARIABLE_TEXT(double)
OBJECT_VARIABLE_TEXT(int8)
OBJECT_VARIABLE_TEXT(uint8)
OBJECT_VARIABLE_TEXT(int64)
OBJECT_VARIABLE_TEXT(String)
OBJECT_VARIABLE_TEXT(WString)
#undef OBJECT_VARIABLE_TEXT
