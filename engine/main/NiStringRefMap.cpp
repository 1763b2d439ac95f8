/*
 * Adds reference counting to the string map: SetNode takes a reference on a non-null value and
 * ClearNode drops it, while the base handles the key.
 */
#include "engine/main/NiStringRefMap.h"

#include "engine/main/NiRefObject.h"

void NiStringRefMap::SetAt(const char* key, NiRefObject* value)
{
    if (key)
        RawSetAt(KeyWord(key), ToWord(value));
}

NiRefObject* NiStringRefMap::GetAt(const char* key) const
{
    Word word = 0;
    return (key && RawGetAt(KeyWord(key), word)) ? FromWord<NiRefObject*>(word) : nullptr;
}

void NiStringRefMap::SetNode(Node* node, Word key, Word value)
{
    // A null value is stored as such, so GetAt answers null for it too.
    if (auto* object = FromWord<NiRefObject*>(value))
        object->AddReference();
    NiStringMap::SetNode(node, key, value);
}

void NiStringRefMap::ClearNode(Node* node)
{
    if (auto* object = FromWord<NiRefObject*>(node->m_uValue))
        object->DropReference();
    node->m_uValue = 0;
    NiStringMap::ClearNode(node);
}
