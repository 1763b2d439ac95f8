#pragma once
// The bit stream net messages are written to and read from; with the compressed flag
// set, 64-bit integers travel in the compressed form.
#include "game/online/BitStream.h"

class NetMessageStream : public BitStream
{
public:
    using BitStream::BitStream;

    void WriteInteger(int64 value);
    bool ReadInteger(int64* out);

    bool m_bCompressed = false;
};
