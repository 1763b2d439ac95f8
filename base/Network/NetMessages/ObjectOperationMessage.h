#pragma once
// One operation on one typed variable of one object, as messages 20 and 40 carry it: the
// object, the variable's key and net data type, the operator (1 add, 2 subtract,
// 3 multiply, 4 divide, 5 set; 6 append, 7 erase, 8 clear on the list of that element
// type) and the operand's bytes as the bit stream writes them. Execute applies it to the
// receiver's object without marking the variable changed, so it is not sent on.
#include <cstring>

#include "base/gameobject/HashKey.h"
#include "base/utils/Types.h"

struct ObjectOperationMessage
{
    static constexpr uint8 kAdd = 1;
    static constexpr uint8 kSubtract = 2;

    virtual ~ObjectOperationMessage() = default;

    // Applies the operation to the registered object; an unknown object, a short operand
    // or a type beyond the scalars changes nothing.
    void Execute() const;
    // The operation's lines for the net log.
    String ToString() const;

    template <class T> void SetOperation(const T& value, uint8 op, HashKey key)
    {
        // Low byte first, as the stream writes plain fields on every host.
        uint64 bits = 0;
        std::memcpy(&bits, &value, sizeof(T));
        m_Value.clear();
        for (std::size_t i = 0; i < sizeof(T); ++i)
            m_Value.push_back(static_cast<uint8>(bits >> (8 * i)));
        m_uDataType = DataTypeOf<T>();
        m_uOperator = op;
        m_kKey = key;
    }

    // The net data type code of a scalar T (1 char to 9 double).
    template <class T> static constexpr uint8 DataTypeOf();

    // The object the operation is for.
    uint32 m_uTargetId = 0;
    uint8 m_uOperator = 0;
    uint8 m_uDataType = 0;
    HashKey m_kKey;
    STDvector<uint8> m_Value;
};

template <> constexpr uint8 ObjectOperationMessage::DataTypeOf<int8>() { return 1; }
template <> constexpr uint8 ObjectOperationMessage::DataTypeOf<uint8>() { return 2; }
template <> constexpr uint8 ObjectOperationMessage::DataTypeOf<int16>() { return 3; }
template <> constexpr uint8 ObjectOperationMessage::DataTypeOf<uint16>() { return 4; }
template <> constexpr uint8 ObjectOperationMessage::DataTypeOf<int32>() { return 5; }
template <> constexpr uint8 ObjectOperationMessage::DataTypeOf<uint32>() { return 6; }
template <> constexpr uint8 ObjectOperationMessage::DataTypeOf<int64>() { return 7; }
template <> constexpr uint8 ObjectOperationMessage::DataTypeOf<float>() { return 8; }
template <> constexpr uint8 ObjectOperationMessage::DataTypeOf<double>() { return 9; }
