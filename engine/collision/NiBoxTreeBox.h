#pragma once
// The box of a box-tree node: fitted in model space, moved to world space by the owning
// object's placement, and tested while both trees move at their velocities over the
// first tree's time step.
#include "engine/collision/NiOrientedBox.h"

class NiBoxTree;
class NiPlacement;

class NiBoxTreeBox
{
public:
    NiOrientedBox m_kModel;
    NiOrientedBox m_kWorld;
    NiBoxTree* m_pkOwner = nullptr;

    void UpdateWorld(const NiPlacement& placement);
    // A flat box's face normal, else the gradient of the inscribed ellipsoid (world).
    NiPoint3 GetNormalAt(const NiPoint3& point) const;
    bool RayHits(const NiPoint3& origin, const NiPoint3& direction) const;
    // False when the boxes stay apart for the whole interval.
    bool TestMovingOverlap(const NiBoxTreeBox& other) const;
    // The first time the boxes touch and a point of the contact; boxes that overlap at
    // the start give time 0 and the midpoint of their centres.
    bool FindMovingContact(const NiBoxTreeBox& other, float& time, NiPoint3& point) const;
};
