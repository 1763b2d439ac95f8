/*
 * Appends each non-empty chunk to the buffer; null data adds nothing.
 */
#include "base/gameobject/PathEngineStringOutputStream.h"

void PathEngineStringOutputStream::put(const char* data, std::uint32_t size)
{
    if (data && size)
        m_sBuffer.append(data, size);
}
