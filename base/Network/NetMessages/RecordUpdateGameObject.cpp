/*
 * Turns the listed variables of one object into a record and back again. Writing looks the object
 * up, or takes one handed in, and puts out the id, the variable list and the values. Reading
 * rebuilds the list and then passes the values straight to the registered object, so decoding the
 * message already applies it.
 */
#include "base/Network/NetMessages/RecordUpdateGameObject.h"

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/Network/NetMessages/NetMessageHelpers.h"
#include "base/Network/NetMessages/SharedMessageCode.h"
#include "base/Network/NetMessageStream.h"

RecordUpdateGameObject::RecordUpdateGameObject(uint32 objectId) : NetMessage(kMessageId, objectId, 0)
{
}

std::unique_ptr<NetMessage> RecordUpdateGameObject::Create(NetMessageStream& stream)
{
    auto message = std::make_unique<RecordUpdateGameObject>();
    if (!message->Read(stream))
        return nullptr;
    return message;
}

void RecordUpdateGameObject::WriteData(NetMessageStream& stream) const
{
    GameObjectPtr object;
    GameObjectManager::GetInstance()->GetObject(GetObjectId(), &object);
    WriteValues(stream, GetObjectId(), object.Get());
}

void RecordUpdateGameObject::WriteAs(NetMessageStream& stream, uint32 id, GameObject* source) const
{
    // The message id goes first as one byte, because this path calls WriteValues directly instead
    // of going through Write.
    stream.WriteByte(static_cast<uint8>(GetMessageId()));
    WriteValues(stream, id, source);
}

void RecordUpdateGameObject::WriteValues(NetMessageStream& stream, uint32 id, GameObject* target) const
{
    stream.WriteU32(id);
    sharedmessage::WriteVariableList(stream, GetVariables(), target);
    // Inline after the list: nothing follows a record but the next one's tick.
    NetMessageHelpers::WriteObjectVariables(stream, target, GetVariables());
}

bool RecordUpdateGameObject::ReadData(NetMessageStream& stream)
{
    uint32 id = 0;
    STDvector<Variable> variables;
    // The message keeps its own id and variables unchanged until both the id and the whole list
    // have been read.
    if (!stream.ReadU32(&id) || !sharedmessage::ReadVariableList(stream, &variables))
        return false;
    SetObjectId(id);
    for (const Variable& variable : variables)
        AddVariable(variable.type, variable.key);
    // An object the replay's location no longer holds has its values read and dropped.
    GameObjectPtr object;
    GameObjectManager::GetInstance()->GetObject(id, &object);
    return NetMessageHelpers::ReadObjectVariables(stream, object.Get(), variables);
}
