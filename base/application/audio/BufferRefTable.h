#pragma once
// Reference counts of OpenAL buffers, so that sounds of one path can share a static buffer.
#include <map>

#include "base/utils/Types.h"

class BufferRefTable
{
public:
    // Count of a buffer name, 0 when it is not in the table.
    static int32 GetCount(uint32 buffer);
    static std::map<uint32, int32>& Table();
};

// Makes n buffers; false (nothing counted) on an OpenAL error.
bool GenBuffers(int32 n, uint32* names);
void AddBufferRefs(int32 n, const uint32* names);
// Drops one reference each; a buffer is deleted when its last reference goes, or at once
// when it was never counted.
void ReleaseBuffers(int32 n, const uint32* names);
