#include "base/Network/NetMessages/RecordUpdateGameObject.h"

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyCache.h"
#include "base/Network/NetMessages/NetMessageHelpers.h"
#include "base/Network/NetMessageStream.h"

namespace
{
// More variables than any object has: a count beyond it is damage.
constexpr uint64 kMaxRecordedVariables = 4096;

// Records have always carried id lists with a 32-bit count.
void WriteRecordedIds(NetMessageStream& stream, GameObject* object, HashKey key)
{
    const bool held = object && object->HasVariable<STDvector<uint32>>(key);
    static const STDvector<uint32> s_none;
    const STDvector<uint32>& ids = held ? object->GetVariable<STDvector<uint32>>(key) : s_none;
    stream.WriteUInt32(static_cast<uint32>(ids.size()));
    for (const uint32 id : ids)
        stream.WriteUInt32(id);
}

bool ReadRecordedIds(NetMessageStream& stream, GameObject* object, HashKey key)
{
    uint32 size = 0;
    // Four bytes per id must still be there before anything is reserved.
    if (!stream.ReadUInt32(&size) || stream.GetNumberOfUnreadBits() / 32 < size)
        return false;
    STDvector<uint32> ids(size);
    for (uint32& element : ids)
        stream.ReadUInt32(&element);
    if (object && object->HasVariable<STDvector<uint32>>(key))
    {
        object->GetVariable<STDvector<uint32>>(key) = std::move(ids);
        object->SetVariableChanged<STDvector<uint32>>(key);
    }
    return true;
}
} // namespace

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
    stream.WriteByte(static_cast<uint8>(GetMessageId()));
    WriteValues(stream, id, source);
}

void RecordUpdateGameObject::WriteValues(NetMessageStream& stream, uint32 id, GameObject* target) const
{
    stream.WriteUInt32(id);
    stream.WriteBits(GetVariables().size(), 16);
    for (const Variable& variable : GetVariables())
    {
        stream.WriteByte(static_cast<uint8>(variable.type));
        stream.WriteShortString(HashKeyCache::GetName(variable.key));
        if (variable.type == kULongVector)
            WriteRecordedIds(stream, target, variable.key);
        else
            NetMessageHelpers::WriteValue(stream, variable.type, variable.key, target);
    }
}

bool RecordUpdateGameObject::ReadData(NetMessageStream& stream)
{
    uint32 id = 0;
    uint64 count = 0;
    if (!stream.ReadUInt32(&id) || !stream.ReadBits(&count, 16) || count > kMaxRecordedVariables)
        return false;
    SetObjectId(id);
    GameObjectPtr object;
    GameObjectManager::GetInstance()->GetObject(id, &object);
    GameObject* target = object.Get();
    for (uint64 i = 0; i < count; ++i)
    {
        uint8 type = 0;
        String name;
        if (!stream.ReadByte(&type) || !stream.ReadShortString(&name))
            return false;
        const HashKey key(name);
        AddVariable(type, key);
        // The size of an unknown type's value is unknown: nothing after it can be read.
        const bool read = type == kULongVector ? ReadRecordedIds(stream, target, key)
                                               : NetMessageHelpers::ReadValue(stream, type, key, target);
        if (!read)
            return false;
    }
    return true;
}
