/*
 * Counts the users of each OpenAL buffer name in one process-wide map: making or sharing a buffer
 * raises its count, and releasing lowers it until the buffer itself is deleted.
 */
#include "base/application/audio/BufferRefTable.h"

#include "base/application/audio/OpenAlLibrary.h"

std::map<uint32, int32>& BufferRefTable::Table()
{
    static std::map<uint32, int32> s_table;
    return s_table;
}

int32 BufferRefTable::GetCount(uint32 buffer)
{
    const auto it = Table().find(buffer);
    return it == Table().end() ? 0 : it->second;
}

bool GenBuffers(int32 n, uint32* names)
{
    // Clears an older error, so the check below sees only the result of this generation.
    alGetError();
    alGenBuffers(n, names);
    if (alGetError() != AL_NO_ERROR)
        return false;
    AddBufferRefs(n, names);
    return true;
}

void AddBufferRefs(int32 n, const uint32* names)
{
    for (int32 i = 0; i < n; ++i)
        ++BufferRefTable::Table()[names[i]];
}

void ReleaseBuffers(int32 n, const uint32* names)
{
    auto& table = BufferRefTable::Table();
    for (int32 i = 0; i < n; ++i)
    {
        const auto it = table.find(names[i]);
        if (it != table.end())
        {
            if (--it->second > 0)
                continue;
            // Erased so that a name OpenAL hands out again starts from zero.
            table.erase(it);
        }
        alDeleteBuffers(1, &names[i]);
    }
}
