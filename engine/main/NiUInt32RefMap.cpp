/*
 * Adds reference counting to the untyped hash map. The typed methods only convert between pointers
 * and words; the counting sits in the two node hooks, SetNode taking a reference and ClearNode
 * giving it back.
 */
#include "engine/main/NiUInt32RefMap.h"

#include "engine/main/NiRefObject.h"

void NiUInt32RefMap::SetAt(std::uint32_t key, NiRefObject* value)
{
    RawSetAt(key, ToWord(value));
}

bool NiUInt32RefMap::GetAt(std::uint32_t key, NiRefPtr<NiRefObject>& value) const
{
    Word word = 0;
    if (!RawGetAt(key, word))
        return false;
    value = FromWord<NiRefObject*>(word);
    return true;
}

void NiUInt32RefMap::GetNext(Pos& pos, std::uint32_t& key, NiRefObject*& value) const
{
    Word rawKey = 0, rawValue = 0;
    NiHashMap::GetNext(pos, rawKey, rawValue);
    key = static_cast<std::uint32_t>(rawKey);
    value = FromWord<NiRefObject*>(rawValue);
}

void NiUInt32RefMap::SetNode(Node* node, Word key, Word value)
{
    // A null value is stored without counting.
    if (auto* object = FromWord<NiRefObject*>(value))
        object->AddReference();
    NiHashMap::SetNode(node, key, value);
}

void NiUInt32RefMap::ClearNode(Node* node)
{
    if (auto* object = FromWord<NiRefObject*>(node->m_uValue))
        object->DropReference();
    // Zeroed so that clearing the node again would not drop a second reference.
    node->m_uValue = 0;
}
