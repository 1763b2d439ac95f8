/*
 * Writes an object's listed variables with their current values, and on reading puts them into the
 * object of that id. The data is a 32-bit id, a 16-bit count, then per variable a type byte, the
 * name and the value. It uses the plain stream calls throughout, so the compressed flag has no
 * effect on it. WriteValues and ReadData must stay in step: a type added to one switch needs the
 * same layout in the other.
 */
#include "game/online/RecordUpdateGameObject.h"

#include <bit>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyCache.h"
#include "game/online/NetMessageStream.h"

namespace
{
// More variables than any object has: a count beyond it is damage.
constexpr uint64 kMaxRecordedVariables = 4096;

void WritePoint(NetMessageStream& stream, const NiPoint3& point)
{
    for (const float value : {point.x, point.y, point.z})
        stream.WriteUInt32(std::bit_cast<uint32>(value));
}

bool ReadPoint(NetMessageStream& stream, NiPoint3* out)
{
    // All three parts are collected before *out is set. Unlike NetMessageStream::ReadPoint3, a
    // failure here does not put the read position back.
    uint32 bits[3] = {};
    for (uint32& value : bits)
        if (!stream.ReadUInt32(&value))
            return false;
    *out = NiPoint3(std::bit_cast<float>(bits[0]), std::bit_cast<float>(bits[1]), std::bit_cast<float>(bits[2]));
    return true;
}

// The object's value of type T under key, or T's default when either is missing.
template <class T> T ValueOf(GameObject* object, HashKey key)
{
    // A default is still written in full, because the reader expects a value after each name
    // whether or not the object had one.
    if (!object || !object->HasVariable<T>(key))
        return T();
    return object->GetVariable<T>(key);
}

template <class T> void Apply(GameObject* object, HashKey key, const T& value)
{
    // A variable the object lacks is passed over; reading never adds one.
    if (object && object->HasVariable<T>(key))
        object->GetVariable<T>(key) = value;
}
} // namespace

RecordUpdateGameObject::RecordUpdateGameObject(uint32 objectId) : NetMessage(kMessageId, objectId, 0)
{
}

std::unique_ptr<NetMessage> RecordUpdateGameObject::Create(NetMessageStream& stream)
{
    // The object id is not known yet; ReadData sets it from the stream.
    auto message = std::make_unique<RecordUpdateGameObject>();
    if (!message->Read(stream))
        return nullptr;
    return message;
}

void RecordUpdateGameObject::WriteData(NetMessageStream& stream) const
{
    GameObjectPtr object;
    // The result is not checked, since WriteValues accepts a null object and writes defaults.
    GameObjectManager::GetInstance()->GetObject(GetObjectId(), &object);
    WriteValues(stream, GetObjectId(), object.Get());
}

void RecordUpdateGameObject::WriteAs(NetMessageStream& stream, uint32 id, GameObject* source) const
{
    // This path does not go through NetMessage::Write, so it puts the message id in front itself.
    // The object id and the source of the values are the caller's choice and need not match
    // GetObjectId().
    stream.WriteByte(static_cast<uint8>(GetMessageId()));
    WriteValues(stream, id, source);
}

void RecordUpdateGameObject::WriteValues(NetMessageStream& stream, uint32 id, GameObject* target) const
{
    stream.WriteUInt32(id);
    // Keep the list within kMaxRecordedVariables: ReadData refuses a larger count as a whole.
    stream.WriteBits(GetVariables().size(), 16);
    for (const Variable& variable : GetVariables())
    {
        stream.WriteByte(static_cast<uint8>(variable.type));
        // The name travels instead of the key; the reader builds the key from it again.
        stream.WriteString(HashKeyCache::GetName(variable.key));
        switch (variable.type)
        {
        case kBool:
            stream.WriteBit(ValueOf<bool>(target, variable.key));
            break;
        case kULong:
            stream.WriteUInt32(ValueOf<uint32>(target, variable.key));
            break;
        case kPoint3:
            WritePoint(stream, ValueOf<NiPoint3>(target, variable.key));
            break;
        case kULongVector:
        {
            const STDvector<uint32> ids = ValueOf<STDvector<uint32>>(target, variable.key);
            stream.WriteUInt32(static_cast<uint32>(ids.size()));
            for (const uint32 id : ids)
                stream.WriteUInt32(id);
            break;
        }
        default:
            break;
        }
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
    // May be null. The values are then still read, which fills the variable list and moves the
    // stream past this message.
    GameObject* target = object.Get();
    // Each value is applied as soon as it is read. If the third of five entries is damaged, the
    // first two are already in the object although the result is false.
    for (uint64 i = 0; i < count; ++i)
    {
        uint8 type = 0;
        String name;
        if (!stream.ReadByte(&type) || !stream.ReadString(&name))
            return false;
        const HashKey key(name);
        AddVariable(type, key);
        switch (type)
        {
        case kBool:
        {
            bool value = false;
            if (!stream.ReadBit(&value))
                return false;
            Apply(target, key, value);
            break;
        }
        case kULong:
        {
            uint32 value = 0;
            if (!stream.ReadUInt32(&value))
                return false;
            Apply(target, key, value);
            break;
        }
        case kPoint3:
        {
            NiPoint3 value;
            if (!ReadPoint(stream, &value))
                return false;
            Apply(target, key, value);
            break;
        }
        case kULongVector:
        {
            uint32 size = 0;
            // Four bytes per id must still be there before anything is reserved.
            if (!stream.ReadUInt32(&size) || stream.GetNumberOfUnreadBits() / 32 < size)
                return false;
            STDvector<uint32> ids(size);
            // The results can be ignored, as the check above has made sure of the bytes.
            for (uint32& element : ids)
                stream.ReadUInt32(&element);
            Apply(target, key, ids);
            break;
        }
        default:
            // The size of an unknown type's value is unknown: nothing after it can be read.
            return false;
        }
    }
    return true;
}
