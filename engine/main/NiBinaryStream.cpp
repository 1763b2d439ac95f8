/*
 * Reads text lines and writes text through the virtual Read and Write, one byte per call.
 */
#include "engine/main/NiBinaryStream.h"

std::size_t NiBinaryStream::ReadLine(char* buffer, std::size_t size)
{
    if (!buffer || size == 0)
        return 0;
    std::size_t stored = 0;
    std::size_t consumed = 0;
    // One place is kept for the terminator, so a size of 1 consumes nothing and returns 0.
    while (stored + 1 < size)
    {
        char c = 0;
        if (Read(&c, 1) != 1)
            break;
        ++consumed;
        if (c == '\n')
            break;
        if (c == '\r')
            continue;
        buffer[stored++] = c;
    }
    buffer[stored] = '\0';
    return consumed;
}

void NiBinaryStream::WriteText(const char* text)
{
    if (!text)
        return;
    for (; *text; ++text)
        if (Write(text, 1) != 1)
            return;
}
