#pragma once
// Node names that come from parameter files reach the graphics lower-cased, while the
// models keep the case their authors gave the nodes. Such names are looked up here: an
// exact match wins, otherwise the first node, depth first, whose name equals it with the
// letters A to Z folded.
#include "engine/main/NiAVObject.h"
#include "engine/main/NiNode.h"

namespace nodesearch
{
inline bool SameDataName(const char* a, const char* b)
{
    for (;; ++a, ++b)
    {
        const char x = (*a >= 'A' && *a <= 'Z') ? static_cast<char>(*a - 'A' + 'a') : *a;
        const char y = (*b >= 'A' && *b <= 'Z') ? static_cast<char>(*b - 'A' + 'a') : *b;
        if (x != y)
            return false;
        if (x == '\0')
            return true;
    }
}

inline NiAVObject* FindFolded(NiAVObject* object, const char* name)
{
    if (!object)
        return nullptr;
    if (const char* own = object->GetName(); own && SameDataName(own, name))
        return object;
    if (auto* node = NiDynamicCast<NiNode>(object))
        for (std::uint32_t i = 0; i < node->GetArrayCount(); ++i)
            if (NiAVObject* found = FindFolded(node->GetAt(i), name))
                return found;
    return nullptr;
}
} // namespace nodesearch

// The node of a data-given name below root (root included), or none.
inline NiAVObject* FindNodeByDataName(NiAVObject* root, const char* name)
{
    if (!root || !name)
        return nullptr;
    if (NiAVObject* exact = root->FindByName(name))
        return exact;
    return nodesearch::FindFolded(root, name);
}
