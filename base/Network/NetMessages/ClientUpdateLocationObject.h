#pragma once
// Messages 19 and 39. The changed variables of one object, from the location service to a
// client (19) and from a client to the location service (39): the location's id, the
// object's id, the list of variables and their values as the object holds them when the
// message is written. Reading sets the values on the receiver's object of that id and marks
// them changed; a message for an object the receiver lacks does not read. A message that
// goes clears the changed flags of what it listed. Only the variables the object holds go
// on the wire, and a value the receiver has no variable for is read and dropped, so one
// variable more or less on either side cannot shift the values after it.
#include "base/Network/NetMessage.h"

template <class Family, uint8 Id> class UpdateObjectMessage : public Family
{
public:
    static constexpr uint8 kMessageId = Id;

    explicit UpdateObjectMessage(uint32 objectId = 0, uint32 locationId = 0);
    ~UpdateObjectMessage() override;

    String ToString() const override;

protected:
    void WriteData(NetMessageStream& stream) const override;
    bool ReadData(NetMessageStream& stream) override;
};

using ClientUpdateLocationObject = UpdateObjectMessage<ClientNetMessage, 19>;
using LocationServiceUpdateObject = UpdateObjectMessage<LocationServiceNetMessage, 39>;
