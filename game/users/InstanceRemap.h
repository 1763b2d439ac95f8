#pragma once
// Renumbering of the object ids that objects hold, when objects are written to or read
// from a location file or a profile, and the reset of an actor's run-time state before it
// is stored. Which variables hold ids is listed once, in InstanceRemap.cpp.
#include <map>

#include "base/gameobject/HashKey.h"
#include "base/gameobject/ObjectVariableXML.h"
#include "base/utils/Types.h"

class GameObject;

using InstanceIdMap = std::map<uint32, uint32>;

// The shared idCounter: the next number RemapId hands out; the profile writer sets it
// where its own numbering ends.
uint32& RemapIdCounter();

// Renumbers every id variable of object through map. With extra (the profile writer) an
// unmapped link to an object the location file keeps is renumbered through extra, silently;
// any other id without a mapping is logged and then cleared when clear or extra is given;
// without either the variables marked to clear lose it and the others keep it.
void RemapInstanceEntries(GameObject& object, const InstanceIdMap& map, bool clear, InstanceIdMap* extra);
// The profile writer's renumbering of object (as RemapInstanceEntries with extra and no
// clear), put into overlay for the write instead of into the object.
void RemapInstanceOverlay(const GameObject& object, const InstanceIdMap& map, InstanceIdMap& extra,
                          ObjectVariableXML::Overlay& overlay);
// Whether RemapInstanceEntries renumbers the variable key of object (its rows apply to the
// object, or key is one of its need lists).
bool HoldsInstanceIds(const GameObject& object, HashKey key);
// 0 stays 0; a mapped id takes its mapping; another takes the next idCounter, which extra
// records.
uint32 RemapId(uint32 id, InstanceIdMap& extra);
// While one is alive, the ids RemapInstanceEntries cannot map are told in one record when it
// ends (the first in full, then how many more), rather than one record each: a location save
// meets the same gone ids in the lists of many objects. Nested ones join the outer one.
class RemapReportBatch
{
public:
    RemapReportBatch();
    ~RemapReportBatch();
    RemapReportBatch(const RemapReportBatch&) = delete;
    RemapReportBatch& operator=(const RemapReportBatch&) = delete;

private:
    bool m_bOuter;
};

// Clears what an actor is doing right now (scans, way, working lists), so that the stored
// copy starts at rest. Objects that are no actor, way or way point are left alone.
void ResetActorRuntimeState(GameObject& object);
// Whether ResetActorRuntimeState changes anything of object's kind (actors, ways, way points).
bool NeedsRuntimeReset(const GameObject& object);
