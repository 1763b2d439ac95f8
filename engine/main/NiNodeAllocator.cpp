/*
 * Forwards node requests to the process-wide pool through one default allocator, created on first
 * use and never destroyed.
 */
#include "engine/main/NiNodeAllocator.h"

NiNodePool::Node* NiNodeAllocator::TakeNode()
{
    return NiNodePool::Get().Take();
}

void NiNodeAllocator::GiveNode(NiNodePool::Node* node)
{
    NiNodePool::Get().Give(node);
}

NiNodeAllocator& NiNodeAllocator::GetDefault()
{
    static NiNodeAllocator* s_allocator = new NiNodeAllocator;
    return *s_allocator;
}
