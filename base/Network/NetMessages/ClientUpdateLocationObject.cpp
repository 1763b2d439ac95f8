/*
 * Carries the listed variables of one game object, without holding their values itself: WriteData
 * takes them from the object with the message's id, and ReadData stores them straight into the
 * receiver's object. The two ids go first, then the variable list, then the values in list order.
 * List and values must be written from the same object, as both leave out what it does not hold.
 */
#include "base/Network/NetMessages/ClientUpdateLocationObject.h"

#include <sstream>

#include "base/Network/NetMessageStream.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/Network/NetMessages/NetMessageHelpers.h"
#include "base/Network/NetMessages/SharedMessageCode.h"

template <class Family, uint8 Id>
UpdateObjectMessage<Family, Id>::UpdateObjectMessage(uint32 objectId, uint32 locationId)
    : Family(kMessageId, objectId, locationId)
{
    this->SetTimestamped(true);
}

template <class Family, uint8 Id> UpdateObjectMessage<Family, Id>::~UpdateObjectMessage()
{
    // ReadData lists its variables as well, so a received message also clears the flags that its
    // own read has set.
    NetMessageHelpers::ClearChangedFlags(this->GetObjectId(), this->GetVariables());
}

template <class Family, uint8 Id> String UpdateObjectMessage<Family, Id>::ToString() const
{
    std::ostringstream listing;
    NetMessageHelpers::PrintObjectVariables(listing, this->GetObjectId(), this->GetVariables());
    return NetMessage::ToString() + "\n" + String(listing.str().c_str()) + "\n";
}

template <class Family, uint8 Id> void UpdateObjectMessage<Family, Id>::WriteData(NetMessageStream& stream) const
{
    GameObjectPtr object;
    GameObjectManager::GetInstance()->GetObject(this->GetObjectId(), &object);
    stream.WriteU32(this->GetLocationId());
    stream.WriteU32(this->GetObjectId());
    sharedmessage::WriteVariableList(stream, this->GetVariables(), object.Get());
    // Where the values begin; EndValueBlock needs this position once they are written.
    const uint32 block = stream.GetNumberOfBitsUsed();
    NetMessageHelpers::WriteObjectVariables(stream, object.Get(), this->GetVariables());
    sharedmessage::EndValueBlock(stream, block);
}

template <class Family, uint8 Id> bool UpdateObjectMessage<Family, Id>::ReadData(NetMessageStream& stream)
{
    uint32 locationId = 0;
    uint32 objectId = 0;
    STDvector<NetMessage::Variable> variables;
    if (!stream.ReadU32(&locationId) || !stream.ReadU32(&objectId) ||
        !sharedmessage::ReadVariableList(stream, &variables) || !sharedmessage::ValueBlockFits(stream))
        return false;
    // The ids and the list are set before the values are read, so the destructor can clear the
    // flags even when the read fails halfway.
    this->SetObjectId(objectId);
    this->SetLocationId(locationId);
    for (const NetMessage::Variable& variable : variables)
        this->AddVariable(variable.type, variable.key);
    if (!NetMessageHelpers::ReadObjectVariables(objectId, variables, stream))
        return false;
    // The block is the rest of the message: what its values leave is its padding.
    stream.SetReadPosition(stream.GetNumberOfBitsUsed());
    return true;
}

template class UpdateObjectMessage<ClientNetMessage, 19>;
template class UpdateObjectMessage<LocationServiceNetMessage, 39>;
