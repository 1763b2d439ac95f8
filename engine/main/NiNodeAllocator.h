#pragma once
// Where a list takes its three-pointer nodes from; the default gives out the nodes of
// the process-wide NiNodePool.
#include "engine/main/NiNodePool.h"

class NiNodeAllocator
{
public:
    virtual ~NiNodeAllocator() = default;
    // A node with all words cleared.
    virtual NiNodePool::Node* TakeNode();
    virtual void GiveNode(NiNodePool::Node* node);

    static NiNodeAllocator& GetDefault();
};
