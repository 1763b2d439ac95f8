#pragma once
// A box-tree leaf: one triangle, read through pointers into the world vertex array the
// tree was built with, so tests always see current world positions.
#include "engine/collision/NiBoxTreeNode.h"

class NiBoxTreeLeaf : public NiBoxTreeNode
{
public:
    bool IsLeaf() const override { return true; }
    bool TestCollision(NiBoxTreeNode* other, const Pair& pair, int levelA, int levelB) override;
    int FindCollisions(NiBoxTreeNode* other, const Pair& pair, int levelA, int levelB) override;
    int PickRay(PickRequest& request) override;

    const NiPoint3* m_apkVertex[3] = {};

private:
    int ReportTriangleContact(const NiBoxTreeLeaf& other, const Pair& pair) const;
};
