#pragma once
// A net message: on a stream an optional timestamp part (marker byte, send time), its
// 8-bit id, a header id for the two routed families, then its data. Messages about one game
// object also keep the object's id, the location's id and the variables they list (net
// data type and key); the values are taken from the object when the message is written.
#include "base/Network/NetAddress.h"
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
    static constexpr int32 kChar = 1;
    static constexpr int32 kUChar = 2;
    static constexpr int32 kShort = 3;
    static constexpr int32 kUShort = 4;
    static constexpr int32 kLong = 5;
    static constexpr int32 kULong = 6;
    static constexpr int32 kInt64 = 7;
    static constexpr int32 kFloat = 8;
    static constexpr int32 kDouble = 9;
    static constexpr int32 kAnimCode = 10;
    static constexpr int32 kNeedCode = 11;
    static constexpr int32 kPoint3 = 12;
    static constexpr int32 kPosition = 13;
    static constexpr int32 kString = 14;
    static constexpr int32 kWString = 15;
    static constexpr int32 kBoolVector = 16;
    static constexpr int32 kCharVector = 17;
    static constexpr int32 kUCharVector = 18;
    static constexpr int32 kShortVector = 19;
    static constexpr int32 kUShortVector = 20;
    static constexpr int32 kLongVector = 21;
    static constexpr int32 kULongVector = 22;
    static constexpr int32 kInt64Vector = 23;
    static constexpr int32 kFloatVector = 24;
    static constexpr int32 kDoubleVector = 25;
    static constexpr int32 kAnimCodeVector = 26;
    static constexpr int32 kNeedCodeVector = 27;
    static constexpr int32 kPositionVector = 28;
    static constexpr int32 kStringVector = 29;
    static constexpr int32 kWStringVector = 30;
    // The object's path-finding path, not a variable: its key only names the entry.
    static constexpr int32 kPath = 31;
    static constexpr int32 kLastValueType = 31;

    static constexpr uint8 kTimestampMarker = 1;
    // The number of ids, and the id of a message whose class has not set one.
    static constexpr uint8 kNumIds = 53;

    explicit NetMessage(uint32 messageId, uint32 objectId = 0, uint32 locationId = 0);
    virtual ~NetMessage();

    void AddVariable(int32 type, HashKey key);

    uint32 GetMessageId() const { return m_uMessageId; }
    uint32 GetObjectId() const { return m_uObjectId; }
    uint32 GetLocationId() const { return m_uLocationId; }
    const STDvector<Variable>& GetVariables() const { return m_Variables; }

    void Write(NetMessageStream& stream) const;
    // The two halves of Write: the timestamp, id and header ids; then the data, which is the
    // same for every header id.
    void WriteHead(NetMessageStream& stream) const;
    void WriteBody(NetMessageStream& stream) const { WriteData(stream); }
    // False when the id read is not this message's or its data cannot be read.
    bool Read(NetMessageStream& stream);
    // "Type: " and the id's name, the delay of a timestamped message, then the class's fields.
    virtual String ToString() const;

    bool IsTimestamped() const { return m_bTimestamped; }
    // -1 when not timestamped or not known.
    int64 GetDelay() const { return m_bTimestamped ? m_iDelay : -1; }
    void SetDelay(int64 delay) { m_iDelay = delay; }
    uint32 GetTime() const { return m_uTime; }
    void SetTime(uint32 time) { m_uTime = time; }
    // The id the relay routes by: the client's or the location's; 0 for a message without one.
    virtual int32 GetHeaderId() const { return 0; }
    virtual void SetHeaderId(int32 /*id*/) {}
    const NetAddress& GetAddress() const { return m_address; }
    void SetAddress(const NetAddress& address) { m_address = address; }

protected:
    void SetTimestamped(bool timestamped) { m_bTimestamped = timestamped; }
    // The header id fields that follow the id byte: none in the base.
    virtual void WriteHeaderIds(NetMessageStream& /*stream*/) const {}
    virtual bool ReadHeaderIds(NetMessageStream& /*stream*/) { return true; }
    // A message with data of its own writes and reads it here; the base has none.
    virtual void WriteData(NetMessageStream& stream) const;
    virtual bool ReadData(NetMessageStream& stream);
    void ClearVariables() { m_Variables.clear(); }
    void SetObjectId(uint32 id) { m_uObjectId = id; }
    void SetLocationId(uint32 id) { m_uLocationId = id; }

private:
    uint32 m_uMessageId;
    uint32 m_uObjectId;
    uint32 m_uLocationId;
    STDvector<Variable> m_Variables;
    NetAddress m_address;
    uint32 m_uTime = 0;
    int64 m_iDelay = -1;
    bool m_bTimestamped = false;
};

// A message to a client: its header id names the client.
class ClientNetMessage : public NetMessage
{
public:
    using NetMessage::NetMessage;
    int32 GetHeaderId() const override { return m_iHeaderId; }
    void SetHeaderId(int32 id) override { m_iHeaderId = id; }

protected:
    void WriteHeaderIds(NetMessageStream& stream) const override;
    bool ReadHeaderIds(NetMessageStream& stream) override;

private:
    int32 m_iHeaderId = 0;
};

// A message to a location service: its header id names the location. The header id sits
// where a client message's does, so the two families share one field.
class LocationServiceNetMessage : public ClientNetMessage
{
public:
    using ClientNetMessage::ClientNetMessage;
};

// A replay record: the recorder skips one with nothing to replay.
class RecordMessage : public NetMessage
{
public:
    using NetMessage::NetMessage;
    virtual bool IsEmpty() const { return GetVariables().empty(); }
};

// The id's name; "NO BASE TYPE [id]" for an id without one.
String GetNetMessageIdName(uint32 id);
