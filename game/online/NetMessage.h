#pragma once
// A net message about one game object of a location: its message id, the object's id, the
// location's id and the variables it lists (net data type and key); the values are taken
// from the object when the message is written. The messages of the object updates and of
// the removal derive from it. On a stream a message is its 8-bit id, then its data.
#include "base/gameobject/HashKey.h"
#include "base/utils/Types.h"

class NetMessageStream;

class NetMessage
{
public:
    struct Variable
    {
        int32 type = 0;
        HashKey key;
        friend bool operator==(const Variable&, const Variable&) = default;
    };

    // Net data types of listed variables: the type of the value each one carries.
    // Codes above kLastValueType carry no value.
    static constexpr int32 kBool = 0;
    static constexpr int32 kUShort = 4;
    static constexpr int32 kLong = 5;
    static constexpr int32 kULong = 6;
    static constexpr int32 kFloat = 8;
    static constexpr int32 kAnimCode = 10;
    static constexpr int32 kPoint3 = 12;
    static constexpr int32 kPosition = 13;
    static constexpr int32 kString = 14;
    static constexpr int32 kULongVector = 22;
    // The object's path-finding path, not a variable: its key only names the entry.
    static constexpr int32 kPath = 31;
    static constexpr int32 kLastValueType = 31;

    NetMessage(uint32 messageId, uint32 objectId, uint32 locationId);
    virtual ~NetMessage();

    void AddVariable(int32 type, HashKey key);

    uint32 GetMessageId() const { return m_uMessageId; }
    uint32 GetObjectId() const { return m_uObjectId; }
    uint32 GetLocationId() const { return m_uLocationId; }
    const STDvector<Variable>& GetVariables() const { return m_Variables; }

    void Write(NetMessageStream& stream) const;
    // False when the id read is not this message's or its data cannot be read.
    bool Read(NetMessageStream& stream);

protected:
    // A message with data of its own writes and reads it here; the base has none.
    virtual void WriteData(NetMessageStream& stream) const;
    virtual bool ReadData(NetMessageStream& stream);
    void ClearVariables() { m_Variables.clear(); }
    void SetObjectId(uint32 id) { m_uObjectId = id; }

private:
    uint32 m_uMessageId;
    uint32 m_uObjectId;
    uint32 m_uLocationId;
    STDvector<Variable> m_Variables;
};
