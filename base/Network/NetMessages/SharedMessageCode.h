#pragma once
// Layouts that two messages of the catalogue share, one going to the clients and one to the
// location service, written once.
#include "base/Network/NetMessage.h"
#include "base/utils/Types.h"
#include "engine/main/NiPoint3.h"

class GameObject;
class NetMessageStream;

namespace sharedmessage
{
// The text of an object's kind: "[id] folder\name" and a line end (ids 17 and 36).
String ObjectKindText(uint32 objectId, const WString& folder, const WString& name);

// A movement order for one actor (ids 21 and 44).
struct MoveOrder
{
    uint32 locationId = 0;
    uint32 objectId = 0;
    NiPoint3 first = NiPoint3::ZERO;
    NiPoint3 second = NiPoint3::ZERO;
    uint16 code = 0;

    void Write(NetMessageStream& stream) const;
    bool Read(NetMessageStream& stream);
};
// An object gone (ids 18 and 37): the location's id (18) or the sender's client id (37),
// then the object's.
void WriteDestroyedObject(NetMessageStream& stream, uint32 firstId, uint32 objectId);
bool ReadDestroyedObject(NetMessageStream& stream, uint32* firstId, uint32* objectId);

// A variable's key as its name's wire hash (a 32-bit field): the peer numbers its keys in
// its own order. The key of no name travels as 0xFFFFFFFF; a hash that names nothing here
// fails the read.
void WriteKey(NetMessageStream& stream, HashKey key);
bool ReadKey(NetMessageStream& stream, HashKey* out);

// The variable list of ids 19, 39 and 52: a 16-bit count, then per entry its type byte and
// its key's wire hash, plain; in a compressed stream the entry as one compressed 64-bit
// value (the type in the low byte, the hash in the high four). Only the entries object
// writes a value for are listed (none without an object), so that the reader's walk over
// the values meets the writer's.
void WriteVariableList(NetMessageStream& stream, const STDvector<NetMessage::Variable>& variables,
                       GameObject* object);
bool ReadVariableList(NetMessageStream& stream, STDvector<NetMessage::Variable>* out);

// A value block: what was written from start on, padded with zero bits to whole bytes, as
// if it had been written into a stream of its own and appended as its bytes.
void EndValueBlock(NetMessageStream& stream, uint32 start);
// The reader's side: the rest of the stream is the block, in whole bytes; false when the
// rest is not whole bytes.
bool ValueBlockFits(const NetMessageStream& stream);

// Ids 14 and 41: the location, the listed terrain vertices and their ground values.
struct GroundUpdate
{
    uint32 locationId = 0;
    STDvector<uint32> cells;

    void Write(NetMessageStream& stream) const;
    // Fails on an empty list; the values are in the terrain once it succeeds.
    bool Read(NetMessageStream& stream);
};
} // namespace sharedmessage
