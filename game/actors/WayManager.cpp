/*
 * Looks up, creates and copies ways, and records on an actor which way it follows and where on it
 * it stands. A way is a game object whose WAY variable is true and whose waypoints are an ordered
 * list of ids in WAYPOINTLIST. Its name serves as a key, so creation first searches the index of
 * WAY objects and refuses a name in use. Copying builds on creation and then appends new waypoints
 * one by one, which plans the legs as the list grows. An actor's progress lives in its own
 * variables, and id 0 stands for no way.
 */
#include "game/actors/WayManager.h"

#include "base/application/input/EventSystem.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/EventData.h"
#include "engine/main/NiPoint3.h"
#include "game/actors/ActorController.h"
#include "game/actors/ActorHost.h"
#include "game/actors/WayManagerVariables.h"
#include "game/objects/AppGameObject.h"

const char* const WayManager::kHandlerName = "WayManager::HandleEvents";

WayManager* WAYMANAGER()
{
    return WayManager::Instance();
}

void WayManager::Shutdown()
{
    if (!EventSystem::Exists())
        return;
    for (int32 type : {evtKeyPress, evtKeyRepeat, evtKeyRelease})
        EVENTSYSTEM()->UnregisterCallback(type, kHandlerName);
}

// --- ways ---------------------------------------------------------------------------------

GameObjectPtr WayManager::FindWay(uint32 wayId)
{
    const GameObjectPtr way = waydata::Find(wayId);
    // An id that names some other kind of object gives an empty reference, so callers need only
    // one test.
    return way && way->GetBoolVariable(WAY) ? way : GameObjectPtr();
}

uint32 WayManager::FindWayByName(const WString& name)
{
    GameObjectManager* manager = GameObjectManager::GetInstance();
    const auto ways = manager->m_HashKeyIndex.find(WAY);
    if (ways == manager->m_HashKeyIndex.end())
        return 0;
    // A way without OBJECTNAME reads as the empty name, so a search for the empty name finds it.
    for (const auto& [id, way] : ways->second)
        if (way && waydata::Read<WString>(way, OBJECTNAME, WString()) == name)
            return id;
    return 0;
}

uint32 WayManager::CreateWay(const WString& name, bool loop, int32 type)
{
    if (FindWayByName(name) != 0)
    {
        ErrorAt(u"Source\\WayManager", 151)->Debug(u"Could not create Way, Name already exists!");
        return 0;
    }
    GameObjectPtr way;
    AppGameObject::CreateObject(way, u"way", u"special", NiPoint3(0.0f, 0.0f, 0.0f), -1.0f, true, 0, 0, 0);
    if (!way)
        return 0;
    waydata::Write(way, OBJECTNAME, name);
    // A way is found by its name: a location's load must not give it the type's name.
    waydata::Write(way, OBJECTNAMEUSERDEFINED, true);
    waydata::Write(way, WAYLOOP, loop);
    waydata::Write(way, WAYPOINTLIST, STDvector<uint32>());
    waydata::WriteInt(way, WAYTYPE, type);
    ActorHost::Get()->RefreshWayDialog();
    return way->GetId();
}

uint32 WayManager::CopyWay(uint32 wayId)
{
    const GameObjectPtr source = FindWay(wayId);
    if (!source)
        return 0;
    // CreateWay refuses a taken name, so copying "A" again while "A_copy" exists answers 0.
    const uint32 copyId = CreateWay(waydata::Read<WString>(source, OBJECTNAME, WString()) + u"_copy",
                                    waydata::Read<bool>(source, WAYLOOP, false),
                                    waydata::ReadInt(source, WAYTYPE, 0));
    if (copyId == 0)
        return 0;
    // A copy of the list: appending to the new way must not disturb the walk over the old
    // one, also when the source lists the copy's own id.
    const STDvector<uint32> ids = GetWaypointIds(wayId);
    // Ids that name no waypoint are passed over and later ones move up: from three entries with
    // the second missing, the third becomes index 1 of the copy. The logged number is the index in
    // the source.
    for (size_t i = 0; i < ids.size(); ++i)
    {
        const GameObjectPtr from = waydata::Find(ids[i]);
        if (!from || !from->GetBoolVariable(WAYPOINT))
            continue;
        // AppendNewWaypoint in two steps: a waypoint whose leg failed is in the copy too.
        const GameObjectPtr made = CreateWaypoint(
            waydata::Read<NiPoint3>(from, TRANSLATION, NiPoint3(0.0f, 0.0f, 0.0f)), ActorController::GetHeading(from),
            waydata::Read<AnimCode>(from, WAYPOINTTARGETANIMATION, AnimCode(0)),
            waydata::Read<float>(from, WAYPOINTTARGETDURATION, 0.0f), waydata::Read<int32>(from, WAYPOINTTARGETKEY, 0),
            waydata::Read<uint32>(from, WAYPOINTTARGETOBJECTID, 0),
            waydata::Read<WString>(from, WAYPOINTTARGETMUSIC, WString()));
        if (!made || AddWaypoint(made->GetId(), copyId) == 0)
        {
            WString text = u"failed to copy waypoint #";
            ReplaceFirst(text, u"#", ToWString(static_cast<int32>(i)));
            ErrorAt(u"Source\\WayManager", 246)->Debug(text);
        }
        if (!made)
            continue;
        waydata::CopyWaypointValues(from, made);
        // PlaceOnCircle reads the circle's radius, angle and centre from the new waypoint, and
        // CreateWaypoint does not write them, so the values are copied first.
        PlaceOnCircle(made);
    }
    return copyId;
}

bool WayManager::IsWayOfType(GameObjectPtr way, int32 type)
{
    // A way without WAYTYPE counts as type 0.
    return way && way->GetBoolVariable(WAY) && waydata::ReadInt(way, WAYTYPE, 0) == type;
}

WString WayManager::WayTypeName(int32 type)
{
    // WayTypeFromName is the reverse for 0, 1 and 2 only: type 7 becomes "default", which reads
    // back as 0.
    switch (type)
    {
    case 1:
        return u"voltige";
    case 2:
        return u"handwork";
    default:
        return u"default";
    }
}

int32 WayManager::WayTypeFromName(const WString& name)
{
    if (name == u"voltige")
        return 1;
    if (name == u"handwork")
        return 2;
    return 0;
}

// --- actors on ways -----------------------------------------------------------------------

void WayManager::AssignWay(uint32 wayId, GameObjectPtr actor, uint16 start)
{
    if (!actor)
        return;
    waydata::Write(actor, WAYID, wayId);
    waydata::Write(actor, WAYCURRENTWAYPOINT, start);
    // The subtraction wraps on purpose of the cast: start 3 gives 2, while start 0 gives 0xFFFF,
    // which is kNoIndex, so no waypoint counts as the last one.
    waydata::Write(actor, WAYLASTWAYPOINT, static_cast<uint16>(start - 1));
}

void WayManager::ReleaseWay(GameObjectPtr actor)
{
    if (!actor)
        return;
    // Leaves the same indices as AssignWay with start 0; only the id 0 tells that no way is
    // assigned.
    waydata::Write(actor, WAYID, 0u);
    waydata::Write(actor, WAYCURRENTWAYPOINT, uint16(0));
    waydata::Write(actor, WAYLASTWAYPOINT, kNoIndex);
}

GameObjectPtr WayManager::GetAssignedWay(GameObjectPtr actor)
{
    const uint32 id = waydata::Read<uint32>(actor, WAYID, 0);
    // The WAY flag is not tested here; GetWaypointAt tests it before it uses the list.
    return id != 0 ? waydata::Find(id) : GameObjectPtr();
}

GameObjectPtr WayManager::GetCurrentWaypoint(GameObjectPtr actor)
{
    // An index past the end of the list gives an empty reference.
    return GetWaypointAt(GetAssignedWay(actor), waydata::Read<uint16>(actor, WAYCURRENTWAYPOINT, 0));
}
