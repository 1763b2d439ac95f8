/*
 * Edits the waypoint lists of ways, places waypoints and switches their markers. Membership is
 * stored twice, as an id in the way's WAYPOINTLIST and as the way's id in the waypoint's
 * WAYPARENTID, and the two must change together because index, neighbour and last-waypoint queries
 * go from the waypoint to its parent and then search the list. Edits change the list first and
 * plan afterwards, since a leg runs to whatever waypoint follows in the list. Moving a waypoint
 * plans the legs on both sides of it and puts it back when that fails.
 */
#include <algorithm>
#include <cmath>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/application/input/KeyNames.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/MathFunctions.h"
#include "engine/main/NiPoint3.h"
#include "game/actors/ActorController.h"
#include "game/actors/ActorHost.h"
#include "game/actors/ActorMotionMath.h"
#include "game/actors/WayManager.h"
#include "game/actors/WayManagerVariables.h"
#include "game/objects/AppGameObject.h"

namespace
{
// Points at the list inside the way's variable, so a change through it changes the way itself;
// null for an empty reference or a way without a list. Callers that plan or display while walking
// the ids take the copy from GetWaypointIds instead.
STDvector<uint32>* WayListOf(const GameObjectPtr& way)
{
    return way && way->HasVariable<STDvector<uint32>>(WAYPOINTLIST) ? &way->GetVariable<STDvector<uint32>>(WAYPOINTLIST)
                                                                     : nullptr;
}
} // namespace

GameObjectPtr WayManager::CreateWaypoint(const NiPoint3& translation, float heading, AnimCode animation,
                                         float duration, int32 key, uint32 objectId, const WString& music)
{
    GameObjectPtr waypoint;
    AppGameObject::CreateObject(waypoint, u"waypoint", u"special", translation, heading, true, 0, 0, 0);
    if (!waypoint)
        return waypoint;
    waydata::Write(waypoint, WAYPOINTTARGETANIMATION, animation);
    waydata::Write(waypoint, WAYPOINTTARGETDURATION, duration);
    waydata::Write(waypoint, WAYPOINTTARGETKEY, key);
    waydata::Write(waypoint, WAYPOINTTARGETOBJECTID, objectId);
    waydata::Write(waypoint, WAYPOINTTARGETMUSIC, music);
    return waypoint;
}

uint32 WayManager::AddWaypoint(uint32 waypointId, uint32 wayId)
{
    const GameObjectPtr way = FindWay(wayId);
    const GameObjectPtr waypoint = waydata::Find(waypointId);
    // A way is never its own waypoint.
    if (!way || !waydata::IsWaypoint(waypoint))
        return 0;
    if (!WayListOf(way))
        waydata::Write(way, WAYPOINTLIST, STDvector<uint32>());
    // The list was written above if it was missing, so the pointer is not null here.
    STDvector<uint32>& list = *WayListOf(way);
    list.push_back(waypointId);
    waydata::Write(waypoint, WAYPARENTID, wayId);
    // Only the predecessor's leg is new, as the appended waypoint is last and has none. With list
    // {5} and waypoint 9 appended, the size is 2 and entry 0, waypoint 5, is planned towards 9; a
    // first waypoint has nothing to plan.
    const bool planned = list.size() < 2 || PlanLeg(waydata::Find(list[list.size() - 2]));
    // The list changed either way: the editor shows the waypoint that stays.
    ActorHost::Get()->RefreshWayDialog();
    if (!planned)
    {
        ErrorAt(u"Source\\WayManager", 346)->Debug(u"Error while appending waypoint to way");
        return 0;
    }
    return waypointId;
}

uint32 WayManager::AppendNewWaypoint(uint32 wayId, const NiPoint3& translation, float heading, AnimCode animation,
                                     float duration, int32 key, uint32 objectId, const WString& music)
{
    const GameObjectPtr waypoint = CreateWaypoint(translation, heading, animation, duration, key, objectId, music);
    return waypoint ? AddWaypoint(waypoint->GetId(), wayId) : 0;
}

bool WayManager::InsertWaypoint(uint32 waypointId, uint32 wayId, uint16 index)
{
    const GameObjectPtr way = FindWay(wayId);
    const GameObjectPtr waypoint = waydata::Find(waypointId);
    if (!way || !waydata::IsWaypoint(waypoint))
        return false;
    STDvector<uint32>* list = WayListOf(way);
    // Appending needs one leg planned, not the whole way, and AddWaypoint creates the missing
    // list.
    if (!list || index >= list->size())
        return AddWaypoint(waypointId, wayId) != 0;
    // Both neighbours are affected: 9 inserted at index 1 of {4, 7} gives {4, 9, 7}, so the leg
    // from 4 has a new target and 9 needs a leg of its own.
    list->insert(list->begin() + index, waypointId);
    waydata::Write(waypoint, WAYPARENTID, wayId);
    if (list->size() >= 2 && !PlanWay(way))
        return false;
    ActorHost::Get()->RefreshWayDialog();
    return true;
}

bool WayManager::RemoveWaypoint(uint32 waypointId, bool replan)
{
    const GameObjectPtr waypoint = waydata::Find(waypointId);
    if (!waypoint)
        return false;
    // The way is found through the waypoint's parent id, not by searching the ways, so a waypoint
    // with parent 0 cannot be removed from any list.
    const GameObjectPtr way = FindWay(waydata::Read<uint32>(waypoint, WAYPARENTID, 0));
    STDvector<uint32>* list = WayListOf(way);
    if (!list)
        return false;
    // Takes out the first entry only, should the id be listed more than once.
    const auto entry = std::find(list->begin(), list->end(), waypointId);
    if (entry == list->end())
        return false;
    list->erase(entry);
    waydata::Write(waypoint, WAYPARENTID, 0u);
    ActorHost::Get()->RefreshWayDialog();
    // With replan, false can also mean that the waypoint is already out and the rest could not be
    // planned.
    return replan ? PlanWay(way) : true;
}

GameObjectPtr WayManager::GetWaypointAt(GameObjectPtr way, uint16 index)
{
    const STDvector<uint32>* list = way && way->GetBoolVariable(WAY) ? WayListOf(way) : nullptr;
    if (!list || index >= list->size())
        return GameObjectPtr();
    // Still empty when the listed id no longer names an object.
    return waydata::Find((*list)[index]);
}

GameObjectPtr WayManager::GetWaypointAt(uint32 wayId, uint16 index)
{
    return GetWaypointAt(FindWay(wayId), index);
}

bool WayManager::GetWaypoints(uint32 wayId, STDvector<GameObjectPtr>& out)
{
    out.clear();
    const GameObjectPtr way = FindWay(wayId);
    if (!way)
        return false;
    // Empty references are kept in place, so positions in the result match the indices of the way.
    for (const uint32 id : GetWaypointIds(wayId))
        out.push_back(waydata::Find(id));
    return true;
}

STDvector<uint32> WayManager::GetWaypointIds(uint32 wayId)
{
    const STDvector<uint32>* list = WayListOf(FindWay(wayId));
    return list ? *list : STDvector<uint32>();
}

uint16 WayManager::GetWaypointIndex(uint32 waypointId)
{
    const GameObjectPtr waypoint = waydata::Find(waypointId);
    const STDvector<uint32>* list = WayListOf(FindWay(waydata::Read<uint32>(waypoint, WAYPARENTID, 0)));
    if (!waypoint || !list)
        return kNoIndex;
    // An id listed twice answers its first index.
    const auto entry = std::find(list->begin(), list->end(), waypointId);
    // Past 0xFFFE entries an index is no longer told apart from none.
    const ptrdiff_t index = entry - list->begin();
    // The largest index answered is 65534, because 65535 is kNoIndex itself.
    return entry != list->end() && index < kNoIndex ? static_cast<uint16>(index) : kNoIndex;
}

bool WayManager::IsLastIndex(uint32 wayId, uint16 index)
{
    const STDvector<uint32>* list = WayListOf(FindWay(wayId));
    // The test for an empty list comes first because size() - 1 would wrap round to the largest
    // size.
    return list && !list->empty() && index == list->size() - 1;
}

bool WayManager::IsLastWaypoint(GameObjectPtr waypoint)
{
    if (!waypoint)
        return false;
    const uint16 index = GetWaypointIndex(waypoint->GetId());
    return index != kNoIndex && IsLastIndex(waydata::Read<uint32>(waypoint, WAYPARENTID, 0), index);
}

GameObjectPtr WayManager::GetPreviousWaypoint(GameObjectPtr waypoint)
{
    if (!waypoint)
        return GameObjectPtr();
    const uint16 index = GetWaypointIndex(waypoint->GetId());
    // The first waypoint has no predecessor, and 0 - 1 would wrap to kNoIndex.
    if (index == 0 || index == kNoIndex)
        return GameObjectPtr();
    return GetWaypointAt(waydata::Read<uint32>(waypoint, WAYPARENTID, 0), static_cast<uint16>(index - 1));
}

bool WayManager::NeedsInput(GameObjectPtr waypoint)
{
    const NiPoint3 gesture = waydata::Read<NiPoint3>(waypoint, WAYPOINTTARGETMOUSEGESTURE, NiPoint3(0.0f, 0.0f, 0.0f));
    // A gesture of three zeros means none is asked. A component that is not a number compares
    // unequal to 0 and so counts as a gesture.
    return waydata::Read<int32>(waypoint, WAYPOINTTARGETKEY, 0) != 0 ||
           !(gesture.x == 0.0f && gesture.y == 0.0f && gesture.z == 0.0f);
}

// --- placing --------------------------------------------------------------------------------

bool WayManager::MoveWaypoint(GameObjectPtr waypoint, const NiPoint3& translation, float heading)
{
    if (!waypoint)
        return false;
    // Read before the move, as these are the values put back when planning fails.
    const NiPoint3 oldTranslation = waydata::Read<NiPoint3>(waypoint, TRANSLATION, NiPoint3(0.0f, 0.0f, 0.0f));
    const float oldHeading = ActorController::GetHeading(waypoint);
    ActorController::SetTranslation(translation, waypoint);
    if (heading >= 0.0f)
        ActorController::SetRotation(waypoint, heading);
    bool planned;
    if (const GameObjectPtr previous = GetPreviousWaypoint(waypoint))
    {
        // Planned into a variable first so that the waypoint's own leg is planned even when the
        // one leading to it failed. Without a predecessor only the leg out matters, and a way's
        // sole waypoint has none, so its move succeeds without planning.
        const bool before = PlanLeg(previous);
        planned = PlanLeg(waypoint) && before;
    }
    else
        planned = IsLastWaypoint(waypoint) || PlanLeg(waypoint);
    if (planned)
        return true;
    ActorController::SetTranslation(oldTranslation, waypoint);
    ActorController::SetRotation(waypoint, oldHeading);
    return false;
}

void WayManager::PlaceOnCircle(GameObjectPtr waypoint)
{
    // The defaults of -1 fail the test below, so a waypoint that lacks any of the three settings
    // stays where it is. A negative centre coordinate counts as unset too.
    const float radius = waydata::Read<float>(waypoint, WAYPOINTCIRCLERADIUS, -1.0f);
    const int32 angle = waydata::ReadInt(waypoint, WAYPOINTCIRCLEANGLE, -1);
    const NiPoint3 centre = waydata::Read<NiPoint3>(waypoint, WAYPOINTCIRCLECENTER, NiPoint3(-1.0f, -1.0f, -1.0f));
    // Written so that NaN counts as unset.
    if (!(radius > 0.0f) || angle < 0 || !(centre.x >= 0.0f && centre.y >= 0.0f && centre.z >= 0.0f))
        return;
    const float a = static_cast<float>(angle) * actormotion::kPi / 180.0f;
    // The angle is in degrees and y falls as the sine grows: radius 2 and angle 90 round (10, 10,
    // 0) give (10, 8, 0).
    const NiPoint3 position(centre.x + radius * std::cos(a), centre.y - radius * std::sin(a), centre.z);
    const float current = ActorController::GetHeading(waypoint);
    // The two headings along the circle lie half a turn apart, and the present heading picks one,
    // so the sense of travel can be chosen by turning the waypoint. At angle 90 a heading of 0
    // gives pi, while a heading of 3 gives 0.
    float heading = current >= -actormotion::kPi / 2.0f && current <= actormotion::kPi / 2.0f ? a + actormotion::kPi / 2.0f
                                                                                    : a - actormotion::kPi / 2.0f;
    WrapAngle(heading);
    // Goes through MoveWaypoint so that the adjoining legs are planned for the new place, and
    // undone if they cannot be.
    MoveWaypoint(waypoint, position, heading);
}

// --- display --------------------------------------------------------------------------------

void WayManager::SetWaypointDisplay(GameObjectPtr waypoint, bool next, bool showInput, bool succeeded, bool failed)
{
    if (!waydata::IsWaypoint(waypoint))
        return;
    // An empty string takes the marker away.
    waydata::Write(waypoint, INDICATIONLAYERGEOMVISUALISATION, WString(next ? u"nextwaypoint" : u""));
    ActorHost* host = ActorHost::Get();
    if (showInput)
    {
        // The key's name is stored on the waypoint itself, whereas a gesture is shown and hidden
        // through ActorHost.
        const int32 key = waydata::Read<int32>(waypoint, WAYPOINTTARGETKEY, 0);
        if (key != 0)
            waydata::Write(waypoint, INDICATIONKEYVISUALISATION, GetKeyName(key));
        const NiPoint3 gesture =
            waydata::Read<NiPoint3>(waypoint, WAYPOINTTARGETMOUSEGESTURE, NiPoint3(0.0f, 0.0f, 0.0f));
        if (!(gesture.x == 0.0f && gesture.y == 0.0f && gesture.z == 0.0f))
            host->ShowMouseGesture(gesture);
    }
    else
    {
        waydata::Write(waypoint, INDICATIONKEYVISUALISATION, WString());
        host->HideMouseGesture();
    }
    // Success wins when both flags are set; neither flag clears the mark.
    waydata::Write(waypoint, INDICATIONOBJECTVISUALISATION,
                   WString(succeeded ? u"waypoint_succeeded" : failed ? u"waypoint_failed" : u""));
}

void WayManager::ToggleWaypointDisplay()
{
    // The flag changes even when there are no ways to show.
    m_bDisplay = !m_bDisplay;
    GameObjectManager* manager = GameObjectManager::GetInstance();
    const auto ways = manager->m_HashKeyIndex.find(WAY);
    if (ways == manager->m_HashKeyIndex.end())
        return;
    // The ids first: showing a waypoint must not disturb the walk over the index.
    STDvector<uint32> wayIds;
    for (const auto& entry : ways->second)
        wayIds.push_back(entry.first);
    // GetWaypointIds hands out a copy, so the inner walk does not depend on the way's list either.
    // Only waypoints listed in a way are reached, and passing false twice clears their succeeded
    // or failed marks.
    for (const uint32 wayId : wayIds)
        for (const uint32 id : GetWaypointIds(wayId))
            SetWaypointDisplay(waydata::Find(id), m_bDisplay, m_bDisplay, false, false);
}
