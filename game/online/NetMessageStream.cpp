#include "game/online/NetMessageStream.h"

void NetMessageStream::WriteInteger(int64 value)
{
    if (m_bCompressed)
        WriteCompressed(static_cast<uint64>(value), 8);
    else
        WriteInt64(value);
}

bool NetMessageStream::ReadInteger(int64* out)
{
    if (!m_bCompressed)
        return ReadInt64(out);
    uint64 value = 0;
    if (!ReadCompressed(&value, 8))
        return false;
    *out = static_cast<int64>(value);
    return true;
}
