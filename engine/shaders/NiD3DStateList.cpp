/*
 * Holds render states in two doubly linked lists, one set only and one set with the old value
 * saved, and plays them into a state cache. SetState edits the lists, BindState ties a state to a
 * named global shader constant, Apply sends both kinds to the cache, and Restore puts back the
 * saved part. Lists and nodes come from two pools shared by the whole program. The cache pointer
 * is shared too: until SetD3DRenderState has set it, Apply and Restore return without doing
 * anything.
 */
#include "engine/shaders/NiD3DStateList.h"

#include "engine/dx9renderer/NiD3DStateCache.h"
#include "engine/shaders/NiD3DConstantMapEntry.h"
#include "engine/shaders/NiD3DObjectPool.h"
#include "engine/shaders/NiD3DShaderFactory.h"

#include <algorithm>
#include <cstring>

namespace
{
NiD3DStateCache* g_pkRenderState = nullptr;

// A function static is built on the first call, so a list created during another file's static
// initialisation still finds its pool ready.
NiD3DObjectPool<NiD3DStateList>& ListPool()
{
    static NiD3DObjectPool<NiD3DStateList> pool(8);
    return pool;
}

NiD3DObjectPool<NiD3DStateList::Node>& NodePool()
{
    static NiD3DObjectPool<NiD3DStateList::Node> pool(16);
    return pool;
}
} // namespace

NiD3DStateList::~NiD3DStateList()
{
    RemoveAll();
}

NiD3DStateList* NiD3DStateList::Create()
{
    NiD3DStateList* list = ListPool().Take();
    // Reset clears this mark, so it is set anew on a list that comes from Take.
    list->m_bPooled = true;
    return list;
}

void NiD3DStateList::Release(NiD3DStateList* list)
{
    if (list)
        ListPool().Recycle(list);
}

void NiD3DStateList::SetD3DRenderState(NiD3DStateCache* renderState)
{
    g_pkRenderState = renderState;
}

bool NiD3DStateList::FreePool()
{
    // The list pool's answer is stored first so that the node pool is asked as well; joining the
    // two calls directly with && would skip the second after a false.
    const bool lists = ListPool().FreeBlocks();
    return NodePool().FreeBlocks() && lists;
}

// Searches the set-only list, then the restore list. SetState keeps a state in one list at most,
// so the first hit is the only one. The flag is written on a hit and left alone otherwise.
NiD3DStateList::Node* NiD3DStateList::Find(std::uint32_t state, bool& restore) const
{
    for (int list = 0; list < 2; ++list)
    {
        for (Node* node = list ? m_pkRestoreHead : m_pkSetHead; node; node = node->m_pkNext)
        {
            if (node->m_uiState == state)
            {
                restore = list == 1;
                return node;
            }
        }
    }
    return nullptr;
}

void NiD3DStateList::Unlink(Node* node, bool restore)
{
    // A reference to the head member, so that removing the first node moves the list's real head.
    Node*& head = restore ? m_pkRestoreHead : m_pkSetHead;
    if (node->m_pkPrevious)
        node->m_pkPrevious->m_pkNext = node->m_pkNext;
    else
        head = node->m_pkNext;
    if (node->m_pkNext)
        node->m_pkNext->m_pkPrevious = node->m_pkPrevious;
    node->m_pkNext = node->m_pkPrevious = nullptr;
    --(restore ? m_uiRestoreCount : m_uiSetCount);
}

void NiD3DStateList::PushFront(Node* node, bool restore)
{
    Node*& head = restore ? m_pkRestoreHead : m_pkSetHead;
    node->m_pkPrevious = nullptr;
    node->m_pkNext = head;
    if (head)
        head->m_pkPrevious = node;
    head = node;
    ++(restore ? m_uiRestoreCount : m_uiSetCount);
}

// With state 7 listed as set-only with value 1, SetState(7, 0, true) writes 0 into the same node
// and moves it to the restore list; the counts go from 1 and 0 to 0 and 1.
void NiD3DStateList::SetState(std::uint32_t state, std::uint32_t value, bool restore)
{
    bool listed = false;
    if (Node* node = Find(state, listed))
    {
        node->m_uiValue = value;
        if (listed != restore)
        {
            // Unlink gets the list the node is in now, not the wanted one; otherwise the wrong
            // head and count would change.
            Unlink(node, listed);
            PushFront(node, restore);
        }
        return;
    }
    Node* node = NodePool().Take();
    node->m_uiState = state;
    node->m_uiValue = value;
    PushFront(node, restore);
}

bool NiD3DStateList::GetState(std::uint32_t state, std::uint32_t& value, bool& restore) const
{
    // Looks at the two lists alone, so a state set through BindState is not found here. The value
    // stays untouched on a miss.
    const Node* node = Find(state, restore);
    if (node)
        value = node->m_uiValue;
    return node != nullptr;
}

void NiD3DStateList::BindState(std::uint32_t state, const char* constant, std::uint32_t fallback, bool restore)
{
    if (!constant)
        return;
    for (Bound& bound : m_kBound)
        if (bound.m_uiState == state)
        {
            bound.m_uiFallback = fallback;
            bound.m_bRestore = restore;
            // With the same name, the new fallback and flag are enough and the registration
            // stands.
            if (bound.m_kConstant == constant)
                return;
            // Done before the name is overwritten, and only if this list's own Add succeeded, so
            // that one Drop answers one Add.
            if (bound.m_bRegistered)
                NiD3DShaderFactory::DropGlobalShaderConstant(bound.m_kConstant.c_str());
            bound.m_kConstant = constant;
            bound.m_bRegistered = NiD3DShaderFactory::AddGlobalShaderConstant(
                constant, NiD3DConstantMapEntry::TYPE_UNSIGNED_INT, sizeof fallback, &fallback);
            return;
        }
    const bool registered = NiD3DShaderFactory::AddGlobalShaderConstant(
        constant, NiD3DConstantMapEntry::TYPE_UNSIGNED_INT, sizeof fallback, &fallback);
    m_kBound.push_back({state, constant, fallback, restore, registered});
}

std::uint32_t NiD3DStateList::ColourWord(const float* rgba)
{
    const auto channel = [rgba](int index) {
        // Clamped before the shift: an unclamped 2.0 would give 510, which needs nine bits and
        // would spill into the next channel.
        const float value = std::clamp(rgba[index], 0.0f, 1.0f);
        return static_cast<std::uint32_t>(value * 255.0f + 0.5f);
    };
    // Example: (1, 0.5, 0, 1) gives the channels 255, 128, 0 and 255, so the word is 0xFFFF8000.
    return (channel(3) << 24) | (channel(0) << 16) | (channel(1) << 8) | channel(2);
}

void NiD3DStateList::Apply() const
{
    if (!g_pkRenderState)
        return;
    for (const Node* node = m_pkSetHead; node; node = node->m_pkNext)
        g_pkRenderState->SetRenderState(static_cast<D3DRENDERSTATETYPE>(node->m_uiState), node->m_uiValue, false);
    for (const Node* node = m_pkRestoreHead; node; node = node->m_pkNext)
        g_pkRenderState->SetRenderState(static_cast<D3DRENDERSTATETYPE>(node->m_uiState), node->m_uiValue, true);
    for (const Bound& bound : m_kBound)
    {
        // The constant's size picks the reading: 16 bytes or more are a colour, 4 to 15 give their
        // first four bytes as the raw word, and 1 to 3 give the first byte. Without data the
        // fallback stays.
        std::uint32_t value = bound.m_uiFallback;
        std::uint32_t size = 0;
        const void* data = nullptr;
        if (NiD3DShaderFactory::QueryGlobalShaderConstant(bound.m_kConstant.c_str(), size, data) && data &&
            size >= 4 * sizeof(float))
        {
            float colour[4];
            std::memcpy(colour, data, sizeof colour);
            value = ColourWord(colour);
        }
        else if (data && size >= sizeof value)
            std::memcpy(&value, data, sizeof value);
        else if (data && size >= 1)
            value = *static_cast<const unsigned char*>(data);
        g_pkRenderState->SetRenderState(static_cast<D3DRENDERSTATETYPE>(bound.m_uiState), value, bound.m_bRestore);
    }
}

void NiD3DStateList::Restore() const
{
    if (!g_pkRenderState)
        return;
    // Set-only states are not touched, so they keep the applied value after Restore.
    for (const Node* node = m_pkRestoreHead; node; node = node->m_pkNext)
        g_pkRenderState->RestoreRenderState(static_cast<D3DRENDERSTATETYPE>(node->m_uiState));
    for (const Bound& bound : m_kBound)
        if (bound.m_bRestore)
            g_pkRenderState->RestoreRenderState(static_cast<D3DRENDERSTATETYPE>(bound.m_uiState));
}

void NiD3DStateList::RemoveAll()
{
    for (int list = 0; list < 2; ++list)
    {
        Node*& head = list ? m_pkRestoreHead : m_pkSetHead;
        while (Node* node = head)
        {
            // The head moves on before the node is blanked, because blanking clears the link to
            // the next one.
            head = node->m_pkNext;
            *node = Node();
            NodePool().Give(node);
        }
    }
    // The nodes left without Unlink, so the counts are reset here in one step.
    m_uiSetCount = m_uiRestoreCount = 0;
    for (const Bound& bound : m_kBound)
        if (bound.m_bRegistered)
            NiD3DShaderFactory::DropGlobalShaderConstant(bound.m_kConstant.c_str());
    m_kBound.clear();
}
