#pragma once
// The 36 kinds of variable a game object holds, in the order of its tables, and the
// record each table keeps per key. The system's "long" and "int" are both int32 here,
// so int32 (and a vector of it) means long unless the kind is given:
// object.GetVariable<int32, VAR_INT>(key).
#include <concepts>
#include <cstddef>
#include <utility>

#include "base/gameobject/AnimCode.h"
#include "base/gameobject/NeedCode.h"
#include "base/utils/Types.h"
#include "engine/main/NiColor.h"
#include "engine/main/NiColorA.h"
#include "engine/main/NiPoint3.h"
#include "engine/main/NiRotMatrix.h"
#include "platform/pathengine/cPosition.h"

enum VariableType : int32
{
    VAR_LONG,
    VAR_SHORT,
    VAR_CHAR,
    VAR_ULONG,
    VAR_USHORT,
    VAR_UCHAR,
    VAR_FLOAT,
    VAR_DOUBLE,
    VAR_STRING,
    VAR_WSTRING,
    VAR_BOOL,
    VAR_INT64,
    VAR_POINT3,
    VAR_INT,
    VAR_ANIMCODE,
    VAR_NEEDCODE,
    VAR_COLOR,
    VAR_COLORA,
    VAR_ROTMATRIX,
    VAR_POSITION,
    VAR_LONG_VECTOR,
    VAR_SHORT_VECTOR,
    VAR_CHAR_VECTOR,
    VAR_ULONG_VECTOR,
    VAR_USHORT_VECTOR,
    VAR_UCHAR_VECTOR,
    VAR_FLOAT_VECTOR,
    VAR_DOUBLE_VECTOR,
    VAR_STRING_VECTOR,
    VAR_WSTRING_VECTOR,
    VAR_BOOL_VECTOR,
    VAR_INT64_VECTOR,
    VAR_INT_VECTOR,
    VAR_ANIMCODE_VECTOR,
    VAR_NEEDCODE_VECTOR,
    VAR_POSITION_VECTOR,
    VAR_TYPE_COUNT
};

// The value type of each kind.
template <VariableType V> struct VariableStorage;
#define GAMEOBJECT_VARIABLE_STORAGE(KIND, T)                                                                 \
    template <> struct VariableStorage<KIND>                                                                 \
    {                                                                                                        \
        using type = T;                                                                                      \
    };
GAMEOBJECT_VARIABLE_STORAGE(VAR_LONG, int32)
GAMEOBJECT_VARIABLE_STORAGE(VAR_SHORT, int16)
GAMEOBJECT_VARIABLE_STORAGE(VAR_CHAR, int8)
GAMEOBJECT_VARIABLE_STORAGE(VAR_ULONG, uint32)
GAMEOBJECT_VARIABLE_STORAGE(VAR_USHORT, uint16)
GAMEOBJECT_VARIABLE_STORAGE(VAR_UCHAR, uint8)
GAMEOBJECT_VARIABLE_STORAGE(VAR_FLOAT, float)
GAMEOBJECT_VARIABLE_STORAGE(VAR_DOUBLE, double)
GAMEOBJECT_VARIABLE_STORAGE(VAR_STRING, String)
GAMEOBJECT_VARIABLE_STORAGE(VAR_WSTRING, WString)
GAMEOBJECT_VARIABLE_STORAGE(VAR_BOOL, bool)
GAMEOBJECT_VARIABLE_STORAGE(VAR_INT64, int64)
GAMEOBJECT_VARIABLE_STORAGE(VAR_POINT3, NiPoint3)
GAMEOBJECT_VARIABLE_STORAGE(VAR_INT, int32)
GAMEOBJECT_VARIABLE_STORAGE(VAR_ANIMCODE, AnimCode)
GAMEOBJECT_VARIABLE_STORAGE(VAR_NEEDCODE, NeedCode)
GAMEOBJECT_VARIABLE_STORAGE(VAR_COLOR, NiColor)
GAMEOBJECT_VARIABLE_STORAGE(VAR_COLORA, NiColorA)
GAMEOBJECT_VARIABLE_STORAGE(VAR_ROTMATRIX, NiRotMatrix)
GAMEOBJECT_VARIABLE_STORAGE(VAR_POSITION, cPosition)
GAMEOBJECT_VARIABLE_STORAGE(VAR_LONG_VECTOR, STDvector<int32>)
GAMEOBJECT_VARIABLE_STORAGE(VAR_SHORT_VECTOR, STDvector<int16>)
GAMEOBJECT_VARIABLE_STORAGE(VAR_CHAR_VECTOR, STDvector<int8>)
GAMEOBJECT_VARIABLE_STORAGE(VAR_ULONG_VECTOR, STDvector<uint32>)
GAMEOBJECT_VARIABLE_STORAGE(VAR_USHORT_VECTOR, STDvector<uint16>)
GAMEOBJECT_VARIABLE_STORAGE(VAR_UCHAR_VECTOR, STDvector<uint8>)
GAMEOBJECT_VARIABLE_STORAGE(VAR_FLOAT_VECTOR, STDvector<float>)
GAMEOBJECT_VARIABLE_STORAGE(VAR_DOUBLE_VECTOR, STDvector<double>)
GAMEOBJECT_VARIABLE_STORAGE(VAR_STRING_VECTOR, STDvector<String>)
GAMEOBJECT_VARIABLE_STORAGE(VAR_WSTRING_VECTOR, STDvector<WString>)
GAMEOBJECT_VARIABLE_STORAGE(VAR_BOOL_VECTOR, STDvector<bool>)
GAMEOBJECT_VARIABLE_STORAGE(VAR_INT64_VECTOR, STDvector<int64>)
GAMEOBJECT_VARIABLE_STORAGE(VAR_INT_VECTOR, STDvector<int32>)
GAMEOBJECT_VARIABLE_STORAGE(VAR_ANIMCODE_VECTOR, STDvector<AnimCode>)
GAMEOBJECT_VARIABLE_STORAGE(VAR_NEEDCODE_VECTOR, STDvector<NeedCode>)
GAMEOBJECT_VARIABLE_STORAGE(VAR_POSITION_VECTOR, STDvector<cPosition>)
#undef GAMEOBJECT_VARIABLE_STORAGE

template <VariableType V> using VariableStorageT = typename VariableStorage<V>::type;

namespace gameobject_detail
{
template <class T, std::size_t... I> constexpr VariableType FirstKindOf(std::index_sequence<I...>)
{
    VariableType kind = VAR_TYPE_COUNT;
    // The first kind in table order wins, so int32 is long rather than int.
    ((kind == VAR_TYPE_COUNT && std::same_as<T, VariableStorageT<VariableType(I)>> ? kind = VariableType(I)
                                                                                   : kind),
     ...);
    return kind;
}
} // namespace gameobject_detail

// The kind of a value type; VAR_TYPE_COUNT for a type no table holds.
template <class T> constexpr VariableType VariableTypeOf()
{
    return gameobject_detail::FirstKindOf<T>(std::make_index_sequence<VAR_TYPE_COUNT>());
}

// T is the value type of kind V.
template <class T, VariableType V>
concept VariableOf = (V >= 0 && V < VAR_TYPE_COUNT) && std::same_as<T, VariableStorageT<V>>;

// What a table keeps per key: the value and whether it was marked changed.
template <class T> struct GameVariable
{
    bool m_bChanged = false;
    T m_Value{};
};
