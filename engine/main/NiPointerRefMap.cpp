/*
 * Keeps the reference counts right by counting as nodes are filled and cleared.
 */
#include "engine/main/NiPointerRefMap.h"

#include "engine/main/NiRefObject.h"

void NiPointerRefMap::SetAt(const void* key, NiRefObject* value)
{
    RawSetAt(HashPointer(key), ToWord(value));
}

// Null means either an absent key or a stored null; no reference is added for the caller.
NiRefObject* NiPointerRefMap::GetAt(const void* key) const
{
    Word word = 0;
    return RawGetAt(HashPointer(key), word) ? FromWord<NiRefObject*>(word) : nullptr;
}

void NiPointerRefMap::SetNode(Node* node, Word key, Word value)
{
    if (auto* object = FromWord<NiRefObject*>(value))
        object->AddReference();
    NiHashMap::SetNode(node, key, value);
}

void NiPointerRefMap::ClearNode(Node* node)
{
    if (auto* object = FromWord<NiRefObject*>(node->m_uValue))
        object->DropReference();
    // Zeroed so that clearing the node again drops nothing.
    node->m_uValue = 0;
}
