#pragma once
// Layouts that two messages of the catalogue share, one going to the clients and one to the
// location service, written once.
#include "base/Network/NetMessage.h"
#include "base/utils/Types.h"
#include "engine/main/NiPoint3.h"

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
// A variable's key by its name: the peer numbers its keys in its own order.
void WriteKey(NetMessageStream& stream, HashKey key);
bool ReadKey(NetMessageStream& stream, HashKey* out);

// The variable list of ids 19 and 39: a 16-bit count, then each entry's type and key.
void WriteVariableList(NetMessageStream& stream, const STDvector<NetMessage::Variable>& variables);
bool ReadVariableList(NetMessageStream& stream, STDvector<NetMessage::Variable>* out);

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
