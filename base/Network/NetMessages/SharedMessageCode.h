#pragma once
// Layouts that two messages of the catalogue share, one going to the clients and one to the
// location service, written once.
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
} // namespace sharedmessage
