#pragma once
// Message 20. The location service's operation on one variable of an object, sent to the
// clients, which apply it to their copy: the variable's key, its net data type, the operator
// (1 add, 2 subtract, 3 multiply, 4 divide, 5 set) and the operand's bytes. So far the float
// operand, with which the need levels stay in step without the need passes on the clients.
#include "base/Network/NetMessage.h"

class ClientLocationObjectOperation : public NetMessage
{
public:
    static constexpr uint32 kMessageId = 20;
    static constexpr uint8 kAdd = 1;
    static constexpr uint8 kSubtract = 2;

    explicit ClientLocationObjectOperation(uint32 objectId = 0);

    // The float operand with the operator on the variable of key; the data type becomes
    // kFloat.
    void SetValue(float value, uint8 op, HashKey key);

    HashKey GetKey() const { return m_kKey; }
    uint8 GetDataType() const { return m_uDataType; }
    uint8 GetOperator() const { return m_uOperator; }
    const STDvector<uint8>& GetValueBytes() const { return m_Value; }
    // The operand as a float; 0 unless it holds four bytes.
    float GetFloatValue() const;

protected:
    void WriteData(NetMessageStream& stream) const override;
    bool ReadData(NetMessageStream& stream) override;

private:
    HashKey m_kKey;
    uint8 m_uDataType = 0;
    uint8 m_uOperator = 0;
    STDvector<uint8> m_Value;
};
