#pragma once
// An object's variables as text, for quest commands and dialog entries that name a
// variable by key and type and give values as text. Each function holds its own count
// of the object for the call. None creates a variable, writes a log record or touches
// a changed flag: false means the object is null or has no variable of exactly that
// type under the key (a variable of another type does not count).
#include <concepts>

#include "base/gameobject/GameObjectPtr.h"
#include "base/gameobject/HashKey.h"
#include "base/gameobject/ValueConversion.h"
#include "base/utils/StringConversion.h"
#include "base/utils/Types.h"

// The twelve types a variable can be read or set as text in, and their vectors.
template <class T>
concept TextVariableType =
    std::same_as<T, float> || std::same_as<T, uint32> || std::same_as<T, bool> || std::same_as<T, int32> ||
    std::same_as<T, uint16> || std::same_as<T, int16> || std::same_as<T, double> || std::same_as<T, int8> ||
    std::same_as<T, uint8> || std::same_as<T, int64> || std::same_as<T, String> || std::same_as<T, WString>;

// A value of T from its text: FromString for numbers, a string copied, a wide string
// widened through the code page.
template <TextVariableType T> T ValueFromText(const String& text)
{
    if constexpr (std::same_as<T, String>)
        return text;
    else if constexpr (std::same_as<T, WString>)
        return ToWide(text);
    else
        return FromString<T>(text);
}

// The value as text: numbers in decimal (8-bit ones as numbers), bool as 0 or 1, floats
// with 6 significant digits; out is left alone on false.
template <TextVariableType T> bool GetVariableAsWString(HashKey key, WString& out, GameObjectPtr object);

// Reads the value from text as FromString does; strings take the text as it is.
template <TextVariableType T>
bool SetVariableFromString(HashKey key, const String& text, GameObjectPtr object);

// The vector gets exactly one element per text, in order.
template <TextVariableType T>
bool SetVectorVariableFromStrings(HashKey key, const STDvector<String>& texts, GameObjectPtr object);
