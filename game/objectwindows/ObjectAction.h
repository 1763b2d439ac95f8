#pragma once
// The player's selection in the scene: the one object picked out, which the game's frame
// marks with the focus effect. The object windows that follow the selection come with
// those windows; until then selecting and dropping keep the id alone. The area query
// finds what stands around an object, for the controllers below (through ActorHost), as
// do the portal use and the front object.
#include <set>

#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/Types.h"

class NiPoint3;

class ObjectAction
{
public:
    // Selects the object; an id no object has (0 among them) drops the selection instead.
    static void SelectObject(uint32 id, bool keepWindows);
    static void DeselectObject(bool keepWindows);
    // The selected object's id, 0 for none.
    static uint32 GetSelectedObject();

    // The ids filed in the partition cells of the area of the given half extents around the
    // object's TRANSLATION + offset, turned by its ROTATION z (extents below the terrain
    // tool's least are raised to it); with actors only those whose ACTOR is true. False when
    // the area covers no cell.
    static bool CollectObjectsAround(const GameObjectPtr& object, const NiPoint3& halfExtents,
                                     const NiPoint3& offset, std::set<uint32>& ids, bool actors, bool obstacles);

    // Portals and what stands in front of an actor, the least the player's steering needs
    // until the object interaction windows come: no portal may be used yet (false, nothing
    // changes) and nothing is found in front.
    static bool UsePortal(GameObjectPtr portal, bool testOnly);
    static GameObjectPtr GetFrontObject(GameObjectPtr actor, float width, int32 rays, bool movingAgents,
                                        const String& collisionType, float length);
};
