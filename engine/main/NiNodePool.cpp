/*
 * Hands out nodes from a locked, last-in first-out free list and allocates a block when the list
 * is empty. The first word of a node links free nodes and, in the first node of a block, links the
 * blocks, so a pool of 2048-node blocks gains 2047 usable nodes each time.
 */
#include "engine/main/NiNodePool.h"

#include "engine/main/NiCriticalSection.h"

// At least 2, because the first node of a block is never handed out.
NiNodePool::NiNodePool(std::uint32_t blockNodes)
    : m_uiBlockNodes(blockNodes < 2 ? 2 : blockNodes), m_pkLock(new NiCriticalSection)
{
}

NiNodePool::~NiNodePool()
{
    FreeAll();
    delete m_pkLock;
}

NiNodePool::Node* NiNodePool::Take()
{
    NiCriticalSection::Scoped lock(*m_pkLock);
    if (!m_pkFree)
    {
        Node* block = new Node[m_uiBlockNodes];
        block[0].m_apWords[0] = m_pkBlocks;
        m_pkBlocks = block;
        ++m_uiBlocks;
        for (std::uint32_t i = 1; i < m_uiBlockNodes; ++i)
        {
            block[i].m_apWords[0] = m_pkFree;
            m_pkFree = &block[i];
        }
    }
    Node* node = m_pkFree;
    m_pkFree = static_cast<Node*>(node->m_apWords[0]);
    node->m_apWords[0] = node->m_apWords[1] = node->m_apWords[2] = nullptr;
    ++m_uiNodesOut;
    return node;
}

void NiNodePool::Give(Node* node)
{
    if (!node)
        return;
    NiCriticalSection::Scoped lock(*m_pkLock);
    // Overwrites the caller's first word, so the node must already be out of its container.
    node->m_apWords[0] = m_pkFree;
    m_pkFree = node;
    --m_uiNodesOut;
}

bool NiNodePool::FreeAll()
{
    NiCriticalSection::Scoped lock(*m_pkLock);
    if (m_uiNodesOut != 0)
        return false;
    while (m_pkBlocks)
    {
        Node* next = static_cast<Node*>(m_pkBlocks->m_apWords[0]);
        delete[] m_pkBlocks;
        m_pkBlocks = next;
    }
    m_pkFree = nullptr;
    m_uiBlocks = 0;
    return true;
}

NiNodePool& NiNodePool::Get()
{
    // Never destroyed: containers in other static objects may give nodes back late.
    static NiNodePool* s_pool = new NiNodePool;
    return *s_pool;
}
