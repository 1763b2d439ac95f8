#pragma once
// A net message about one game object of a location: its message id, the object's id, the
// location's id and the variables it lists (net data type and key); the values are taken
// from the object when the message is written. The messages of the object updates and of
// the removal derive from it.
#include "base/gameobject/HashKey.h"
#include "base/utils/Types.h"

class NetMessage
{
public:
    struct Variable
    {
        int32 type = 0;
        HashKey key;
        friend bool operator==(const Variable&, const Variable&) = default;
    };

    NetMessage(uint32 messageId, uint32 objectId, uint32 locationId);
    virtual ~NetMessage();

    // Lists a variable; data type codes: 0 bool, 6 ulong, 12 NiPoint3, 22 vector of ulong.
    void AddVariable(int32 type, HashKey key);

    uint32 GetMessageId() const { return m_uMessageId; }
    uint32 GetObjectId() const { return m_uObjectId; }
    uint32 GetLocationId() const { return m_uLocationId; }
    const STDvector<Variable>& GetVariables() const { return m_Variables; }

private:
    uint32 m_uMessageId;
    uint32 m_uObjectId;
    uint32 m_uLocationId;
    STDvector<Variable> m_Variables;
};
