#pragma once
// The value types the object parameter commands name in "datatype", and their operands as
// text. Names are base/gameobject's type names, compared exactly; the vector of 64-bit
// integers, whose type name is no usable word, is "__int64_vector" in quest files.
#include <concepts>
#include <limits>
#include <type_traits>

#include "base/gameobject/ValueConversion.h"
#include "base/utils/Types.h"

template <class T> struct ObjectValueType
{
    using type = T;
};

template <class T> String QuestDataTypeName()
{
    if constexpr (std::same_as<T, STDvector<int64>>)
        return "__int64_vector";
    else
        return TypeName<T>();
}

// Calls visit(ObjectValueType<T>{}) for the first T whose name is name; false when none is.
template <class... T, class Visit> bool VisitObjectValueType(const String& name, Visit&& visit)
{
    return ((name == QuestDataTypeName<T>() ? (visit(ObjectValueType<T>{}), true) : false) || ...);
}

// Whether text begins, after blanks, with a value of T as FromString reads it (16- and 8-bit
// types as 32-bit numbers, bool as 0 or 1). A number beyond the range still counts: it is
// read as the nearest limit. Strings always do.
template <class T> bool ValueTextParses(const String& text)
{
    if constexpr (std::same_as<T, String> || std::same_as<T, WString>)
        return true;
    else if constexpr (std::same_as<T, bool>)
    {
        s2vstream<String> stream(text);
        int32 value = -1;
        stream >> value;
        return !stream.fail() && (value == 0 || value == 1);
    }
    else
    {
        using Read = std::conditional_t<(sizeof(T) < 4 && std::is_integral_v<T>),
                                        std::conditional_t<std::is_signed_v<T>, int32, uint32>, T>;
        s2vstream<String> stream(text);
        Read value{};
        stream >> value;
        return !stream.fail() || value == std::numeric_limits<Read>::max() ||
               value == std::numeric_limits<Read>::lowest();
    }
}
