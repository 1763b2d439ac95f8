/*
 * Hashes and compares keys by their characters, and when keys are copied gives each node its own
 * heap copy, which ClearNode frees.
 */
#include "engine/main/NiStringMap.h"

#include <cstring>

NiHashMap::Word NiStringMap::Hash(Word key) const
{
    return HashString(FromWord<const char*>(key));
}

bool NiStringMap::Equal(Word a, Word b) const
{
    return std::strcmp(FromWord<const char*>(a), FromWord<const char*>(b)) == 0;
}

void NiStringMap::SetNode(Node* node, Word key, Word value)
{
    if (m_bCopyKeys)
    {
        const char* text = FromWord<const char*>(key);
        const std::size_t length = std::strlen(text);
        char* copy = new char[length + 1];
        std::memcpy(copy, text, length + 1);
        key = ToWord(copy);
    }
    // The key is already replaced here, so a copying map never stores the caller's pointer.
    NiHashMap::SetNode(node, key, value);
}

void NiStringMap::ClearNode(Node* node)
{
    if (m_bCopyKeys)
        delete[] FromWord<char*>(node->m_uKey);
    node->m_uKey = 0;
}
