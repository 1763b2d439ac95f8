#pragma once
// Messages 20 and 40. An operation on one variable of an object: 20 from the location
// service to its clients (the need levels stay in step without the need passes on the
// clients), 40 from a client to the location service, which reads it and leaves it. On the
// wire: the object, the key's wire hash, the operator, the data type and the operand's
// bytes to the end of the message.
#include "base/Network/NetMessage.h"
#include "base/Network/NetMessages/ObjectOperationMessage.h"

template <class Family, uint8 Id> class ObjectOperation : public Family, public ObjectOperationMessage
{
public:
    static constexpr uint8 kMessageId = Id;

    explicit ObjectOperation(uint32 objectId = 0) : Family(kMessageId, objectId, 0) { m_uTargetId = objectId; }

    // The float operand with the operator on the variable of key.
    void SetValue(float value, uint8 op, HashKey key) { SetOperation(value, op, key); }

    HashKey GetKey() const { return m_kKey; }
    uint8 GetDataType() const { return m_uDataType; }
    uint8 GetOperator() const { return m_uOperator; }
    const STDvector<uint8>& GetValueBytes() const { return m_Value; }
    // The operand as a float; 0 unless it holds four bytes.
    float GetFloatValue() const;

    String ToString() const override { return NetMessage::ToString() + ObjectOperationMessage::ToString(); }

protected:
    void WriteData(NetMessageStream& stream) const override;
    bool ReadData(NetMessageStream& stream) override;
};

using ClientLocationObjectOperation = ObjectOperation<ClientNetMessage, 20>;
using LocationServiceObjectOperation = ObjectOperation<LocationServiceNetMessage, 40>;
