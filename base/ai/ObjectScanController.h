#pragma once
// Tells objects what is around them: every scanner (an object with NEWINTERACTORLIST) gets
// the ids of the objects in the 31 x 31 cells around its cell appended to that list, and
// the special ground cells among them to its NEWCELLLIST; interactors and environment
// objects entering the world announce themselves to the scanners around them. A moving
// scanner scans only the cells that entered its square. Consuming the lists is left to
// the list controllers; the cells come from the cell partition and the collision world.
#include "base/ai/AIController.h"
#include "base/utils/Types.h"

class GameObject;

class ObjectScanController : public AIController
{
public:
    static constexpr int32 kScanRadius = 15;

    // One point of a ring: its world coordinates and its cell (never -1).
    struct RingPoint
    {
        int32 x;
        int32 y;
        int32 cell;
    };
    // The square of radius cells around a cell's vertex position.
    struct Square
    {
        int64 x = 0;
        int64 y = 0;
        int64 reach = 0;
        static Square Around(int32 cell, int32 radius);
        bool Contains(int32 px, int32 py) const
        {
            const int64 dx = px - x;
            const int64 dy = py - y;
            return (dx * dx > dy * dy ? dx * dx : dy * dy) <= reach * reach;
        }
    };
    // The points of the square ring of radius r around the cell's vertex position, in walk
    // order (from the lower corner along +x, +y, -x, -y), on the terrain only and, given a
    // square, outside it; the ring of radius 0 is the cell itself. Empty for a cell outside
    // the collision world's vertices.
    static void CollectRing(int32 cell, int32 radius, STDvector<RingPoint>& out, const Square* outside = nullptr);

    void OnUpdate(GameObjectPtr object) override;

    // For objects entering the world: an interactor or environment object that is no
    // scanner announces itself around its cell.
    static void RegisterObject(GameObjectPtr object);
    // For the environment objects the collision world places on cells.
    static void RegisterCellObject(GameObjectPtr object);
    // Between these (nested pairs count once), the announcements of objects without lists of
    // their own wait, and are made at the release in their order, with the same results, from
    // the cells that hold objects alone: the collision world places its cell objects on every
    // vertex of a new terrain. Any other scan makes the waiting ones first.
    static void HoldAnnouncements();
    static void ReleaseAnnouncements();
    // For objects leaving the world: the scanners around it scan afresh, its lists empty.
    static void UnregisterObject(GameObjectPtr object);
    static void ResetScanCenter(const GameObjectPtr& object);

    static bool IsScanner(const GameObject& object);
    static bool IsInteractor(const GameObject& object);
    static bool IsEnvironmentObject(GameObject& object);
    static bool IsEnvironmentCell(int32 cell);

    static void FullScan(const GameObjectPtr& object);
    static void IncrementalScan(const GameObjectPtr& object);
    static void ScanCell(int32 cell, const GameObjectPtr& object);
};
