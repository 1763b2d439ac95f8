#pragma once
// The bit stream net messages are written to and read from. With the compressed flag set,
// integer fields travel in the compressed form; floats, and so points, never do.
#include "game/online/BitStream.h"

class NiPoint3;
class cPosition;

class NetMessageStream : public BitStream
{
public:
    using BitStream::BitStream;

    void WriteInteger(int64 value);
    bool ReadInteger(int64* out);
    void WriteU16(uint16 value);
    bool ReadU16(uint16* out);
    void WriteU32(uint32 value);
    bool ReadU32(uint32* out);
    // x, y and z as plain floats.
    void WritePoint3(const NiPoint3& point);
    bool ReadPoint3(NiPoint3* out);
    // Cell, then x, then y, each a 32-bit integer field.
    void WritePosition(const cPosition& position);
    bool ReadPosition(cPosition* out);

    bool m_bCompressed = false;
};
