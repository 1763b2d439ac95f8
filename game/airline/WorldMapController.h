#pragma once
// The world map's plane, which wraps around at its edges: the one object of the world-map
// location that joins the "worldmap" controller gives its centre (TRANSLATION) and half
// extents (DIMENSION). Lines between airports ask whether they cross the east-west edge;
// airplanes flying past an edge are wrapped back in.
#include "base/ai/AIController.h"
#include "engine/main/NiPoint3.h"

class WorldMapController : public AIController
{
public:
    ~WorldMapController() override;

    // Registers the object as the map; a second one is reported and ignored. True.
    bool OnAddObject(GameObjectPtr object) override;
    // Drops the registration when it is that object; centre and extents stay. True.
    bool OnRemoveObject(GameObjectPtr object) override;

    // |to.x - from.x| beyond the half width; without a map a debug record and false.
    static bool DoesPathCrossWorldBoundary(const NiPoint3& from, const NiPoint3& to);
    // The position moved into the map by whole widths and heights (x and y; z stays);
    // unchanged without a registered map.
    static void WrapToWorld(const NiPoint3& position, NiPoint3& out);
    // The map's centre and half extents; false without a registered map.
    static bool GetWorldMap(NiPoint3& centre, NiPoint3& halfExtents);
    // Forgets the map (tests, a new run).
    static void Clear();
};
