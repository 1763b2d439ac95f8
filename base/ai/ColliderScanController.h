#pragma once
// Decides which actors block each other: actors whose collision types want each other and
// that come within three cells are linked (each agent in the other's private context, each
// id in the other's COLLIDERLIST); pairs that drift beyond maxrange, leave the mesh or go
// away are unlinked. The contexts themselves belong to the collision world.
#include "base/ai/AIController.h"
#include "base/ai/ListRange.h"
#include "base/utils/Types.h"

class GameObject;

class ColliderScanController : public AIController
{
public:
    static constexpr int32 kScanRadius = 3;

    bool Initialize() override;
    void OnUpdate(GameObjectPtr object) override;

    // For objects leaving the world: the next update scans afresh.
    static void UnregisterObject(GameObjectPtr object);

    static bool IsCollider(const GameObject& object);
    static bool IsMatchingPair(GameObject& a, GameObject& b);
    // Links the pair once, in both lists and both private contexts.
    static void LinkPair(const GameObjectPtr& a, const GameObjectPtr& b);
    void PruneColliders(const GameObjectPtr& object) const;

    float GetMaxRange() const { return m_Range.m_fMaxRange; }
    float GetMaxRangeSquared() const { return m_Range.m_fMaxRangeSquared; }

private:
    static void FullScan(const GameObjectPtr& object);
    static void IncrementalScan(const GameObjectPtr& object);
    static void ScanCell(int32 cell, const GameObjectPtr& object);

    ListRange m_Range;
};
