/*
 * Hands out screen elements from a free list behind one process-wide pointer and takes them back.
 * While that pointer is null, Take and Give fall back to plain new and delete, so both work before
 * Create and after Destroy.
 */
#include "engine/main/NiScreenElementPool.h"

#include <vector>

#include "engine/main/NiScreenElement.h"

namespace
{
struct Pool
{
    std::uint32_t m_uiNextBlock;
    std::vector<NiScreenElement*> m_kFree;
};

Pool* g_pool = nullptr;

// What shutdown left at process exit.
struct PoolExitRelease
{
    ~PoolExitRelease() { NiScreenElementPool::Destroy(); }
} g_poolExitRelease;
} // namespace

void NiScreenElementPool::Create(std::uint32_t firstBlockSize)
{
    if (!g_pool)
        g_pool = new Pool{firstBlockSize ? firstBlockSize : 1, {}};
}

void NiScreenElementPool::Destroy()
{
    if (!g_pool)
        return;
    for (NiScreenElement* element : g_pool->m_kFree)
        delete element;
    delete g_pool;
    g_pool = nullptr;
}

bool NiScreenElementPool::Exists()
{
    return g_pool != nullptr;
}

NiScreenElement* NiScreenElementPool::Take()
{
    if (!g_pool)
        return new NiScreenElement;
    if (g_pool->m_kFree.empty())
    {
        // With a first block of 4, the first Take makes 4 elements, the next Take that finds the
        // list empty makes 8, then 16.
        for (std::uint32_t i = 0; i < g_pool->m_uiNextBlock; ++i)
            g_pool->m_kFree.push_back(new NiScreenElement);
        g_pool->m_uiNextBlock *= 2;
    }
    NiScreenElement* element = g_pool->m_kFree.back();
    g_pool->m_kFree.pop_back();
    return element;
}

void NiScreenElementPool::Give(NiScreenElement* element)
{
    if (!element)
        return;
    if (!g_pool)
    {
        delete element;
        return;
    }
    // Reset frees the arrays now, so a waiting element holds none and the next Take gets it blank.
    element->Reset();
    g_pool->m_kFree.push_back(element);
}

std::uint32_t NiScreenElementPool::GetFreeCount()
{
    return g_pool ? static_cast<std::uint32_t>(g_pool->m_kFree.size()) : 0;
}
