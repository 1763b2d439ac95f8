#pragma once
// A binary hierarchy of oriented boxes over a mesh's triangles, fitted by their
// covariance, with one triangle per leaf. Whoever runs the tests sets the time step, the
// velocity and a new stamp whenever the objects have moved; the tree never changes them.
#include <cstdint>

#include "engine/collision/NiBoxTreeNode.h"
#include "engine/main/NiPlacement.h"

class NiBoxTree
{
public:
    // Triangles naming a vertex past vertexCount are left out; the caller passes at least
    // one triangle. worldVertices must stay at its address for the tree's life.
    NiBoxTree(std::uint16_t triangleCount, const std::uint16_t* indices, std::uint16_t vertexCount,
              const NiPoint3* modelVertices, const NiPoint3* worldVertices, std::uint32_t leafLimit);
    NiBoxTree(const NiBoxTree&) = delete;
    NiBoxTree& operator=(const NiBoxTree&) = delete;
    virtual ~NiBoxTree();

    virtual bool TestCollision(NiBoxTree* other, NiAVObject* ownerA, NiAVObject* ownerB, int levelA, int levelB);
    virtual int FindCollisions(NiBoxTree* other, NiAVObject* objectA, NiAVObject* objectB, NiAVObject* ownerA,
                               NiAVObject* ownerB, int levelA, int levelB, bool& collided);
    virtual void PickRay(NiBoxTreeNode::PickRequest& request);

    float m_fTimeStep = 0.0f;
    NiBoxTreeNode* m_pkRoot = nullptr;
    NiPoint3 m_kVelocity;
    std::uint8_t m_ucFlags = 0;
    NiPlacement m_kPlacement;
    std::uint32_t m_uiStamp = 0;
};
