/*
 * Copies and compares zero-terminated texts where null is a legal value, distinct from an empty
 * text.
 */
#include "engine/main/NiText.h"

#include <cstring>

char* NiCopyText(const char* text)
{
    if (!text)
        return nullptr;
    const std::size_t length = std::strlen(text);
    char* copy = new char[length + 1];
    std::memcpy(copy, text, length + 1);
    return copy;
}

bool NiSameText(const char* a, const char* b)
{
    if (!a || !b)
        return a == b;
    return std::strcmp(a, b) == 0;
}
