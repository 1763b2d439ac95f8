#pragma once
// Where a path object being placed attaches to what already stands: a post onto another post
// or into a fence, a fence piece onto the free end of another, a gate into a fence. It keeps
// the objects snapped to at the start and the end of the path and the point snapped to; the
// placing code and the path build controllers read and reset them as they build.
#include <set>

#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"
#include "engine/main/NiPoint3.h"

class CSnapSystemImpl : public Singleton<CSnapSystemImpl>
{
public:
    // Searches around the placed object; count is the number of objects looked at.
    bool FindSnapTarget(uint32 placedId, int32& count);
    // The walk over the listed candidates, in ascending id order.
    bool SnapToCandidates(const GameObjectPtr& placed, const std::set<uint32>& candidates);
    bool CanSnap(uint32 placedId, uint32 candidateId) const;
    bool SnapIntoFence(uint32 fenceId, uint32 placedId);
    bool SnapToFenceEnd(uint32 fenceId, uint32 placedId, bool front);
    // Onto the object under the mouse; maxDistance limits a rail's reach to a free end.
    bool SnapToObject(GameObjectPtr candidate, GameObjectPtr placed, NiPoint3& point, bool asEnd,
                      const float* maxDistance);

    // A track end stays free until a second rail, bridge or tunnel piece is linked to it;
    // no object has none.
    static bool HasFreeTrackEnd(const GameObjectPtr& object);
    // An id nobody knows has a free end.
    static bool HasFreeTrackEnd(uint32 id);
    static void NormalizeXY(NiPoint3& v);
    // Forgets the start, the end and the point.
    void Reset();

    // A search that finds nothing nearer reaches this far.
    static constexpr float kDefaultSnapDistance = 85.0f;
    // A free end farther than this (squared) from the placed piece is not snapped to.
    static constexpr float kMostEndDistanceSquared = 90000.0f;
    // What a placed object keeps free of a fence's ends when it goes into the fence.
    static constexpr float kFenceEndMargin = 50.0f;
    // How far past the search circle the cells are looked at: an object is filed in the cell
    // of its centre, and a long piece reaches far from it.
    static constexpr float kCellReach = 300.0f;
    // A jambless rail higher than this above the ground carries no gate.
    static constexpr float kMostRailLift = 2.0f;

    uint32 m_uiStartObjectId = 0;
    uint32 m_uiEndObjectId = 0;
    NiPoint3 m_kSnapPoint = NiPoint3(0.0f, 0.0f, 0.0f);
    // 1 front, 2 back, 0 none.
    int32 m_iStartSide = 0;
    int32 m_iEndSide = 0;

private:
    // The fence case of the walk: true ends the walk.
    bool SnapFenceToEnd(const GameObjectPtr& placed, const GameObjectPtr& candidate, const float* maxDistance,
                        uint32& slot, int32& side);
};

CSnapSystemImpl* SNAPSYSTEM();
