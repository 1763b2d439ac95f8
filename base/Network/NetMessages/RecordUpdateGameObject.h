#pragma once
// Message 52: a recorded change of one game object. Written, it carries the object's id,
// the list of the variables it holds (type and wire hash, which stays the same from run to
// run where keys are numbered anew) and their values as it holds them then, straight after
// the list; read, it sets those values on the object of that id and marks them changed (an
// object or variable that is not there has its values read and dropped).
#include <memory>

#include "base/Network/NetMessage.h"

class GameObject;

class RecordUpdateGameObject : public NetMessage
{
public:
    static constexpr uint32 kMessageId = 52;

    explicit RecordUpdateGameObject(uint32 objectId = 0);

    // The factory's creator: the message read (and so applied), or null.
    static std::unique_ptr<NetMessage> Create(NetMessageStream& stream);

    // Writes the message as Write does, but for id with source's values: a record names
    // objects as its saved location numbers them, so it hands in that numbering.
    void WriteAs(NetMessageStream& stream, uint32 id, GameObject* source) const;

protected:
    void WriteData(NetMessageStream& stream) const override;
    bool ReadData(NetMessageStream& stream) override;

private:
    void WriteValues(NetMessageStream& stream, uint32 id, GameObject* source) const;
};
