/*
 * Gives each test of the way tools a fresh small world and a text log to check against. SetUp
 * writes the type data before it is started, then creates the objects and lets WAYMANAGER() build
 * both ways, so tests begin with known ids in the members. Debug records travel from ERROR()
 * through a callback into one shared list, which Count searches. TearDown takes this apart in a
 * fixed order: the listener first, then the objects' paths, the ways, the world and last the
 * object host.
 */
#pragma once
// A small location for the way tools: the scan tests' painted ground, the data of ways,
// waypoints and way guides, two decoration objects and a walker; two ways of three and two
// waypoints. Debug records are collected.
#include <memory>
#include <string>
#include <vector>

#include "base/ai/AnimCodes.h"
#include "base/application/input/KeyNames.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/Callback.h"
#include "base/utils/ErrorImpl.h"
#include "engine/main/NiPoint3.h"
#include "game/actors/ActorHost.h"
#include "game/actors/WayManager.h"
#include "game/objects/AppGameObject.h"
#include "support/ObjectHostDouble.h"
#include "tests/base/ai/ScanTestSupport.h"

namespace waysfixture
{
// The list is a local static of an inline function, so all users share one instance that outlives
// a single test; SetUp has to clear it.
inline std::vector<WString>& Records()
{
    static std::vector<WString> records;
    return records;
}
inline void AddRecord(const WString& text)
{
    Records().push_back(text);
}
// Counts records, not occurrences: a record that holds the part twice adds one. An empty part
// matches every record.
inline int Count(const WString& part)
{
    int count = 0;
    for (const WString& record : Records())
        if (record.find(part) != WString::npos)
            ++count;
    return count;
}

class WaysTest : public scantest::ScanWorldTest
{
protected:
    void SetUp() override
    {
        ScanWorldTest::SetUp();
        // The keys set in the ini files below get their types here, so a new key in one of them
        // needs an entry in this list too.
        WriteData("datatypes.ini",
                  std::string(terraintest::kTerrainTypes) +
                      "way = bool\nwaypoint = bool\nactor = bool\ninvisible = bool\ncollisiontype = string\n"
                      "size = vec3float\nstandspace = vec3float\ndecoration = bool\nplay = bool\n"
                      "speccolrow2 = float\nspeclistseat1 = string_vector\ntexturelist = string_vector\n");
        WriteData("special/way.ini", "way = 1\ninvisible = 1\n");
        WriteData("special/waypoint.ini", "waypoint = 1\nactor = 1\ninvisible = 1\ncollisiontype = standard\n"
                                           "size = 2, 2, 10\nstandspace = 1, 1, 0\n");
        WriteData("special/wayguide.ini", "actor = 1\ncollisiontype = standard\nsize = 2, 2, 10\nstandspace = 1, 1, 0\n");
        WriteData("stage/bench.ini", "decoration = 1\n");
        WriteData("stage/lamp.ini", "decoration = 1\nplay = 1\n");
        WriteData("stage/equipment/tribuneseat.ini", "decoration = 1\n");
        WriteData("spectator/woman.ini", "actor = 1\ntexturelist = red, green, blue\n");
        WriteData("people/walker.ini", "actor = 1\ncollisiontype = standard\nsize = 2, 2, 10\nstandspace = 1, 1, 0\n");
        StartData();
        GameObjectManager::GetInstance()->AddIndexKey(WAY);
        GameObjectManager::GetInstance()->AddIndexKey(DECORATION);
        m_objectHost = std::make_unique<ObjectHostScope>();
        ObjectHostDouble::Shared().newObject = &AppGameObject::AddStandardVariables;
        AnimCodes::InitializeTables();
        InitKeyNameTable();
        Load(100, true);
        // The old setting is kept before it is overwritten, because TearDown puts it back for the
        // tests that follow.
        m_bDebugLog = ERROR()->m_bDebugLog;
        ERROR()->SetDebugLog(true);
        ERROR()->SetDebugListener(NewCallback<FunctionCallback1Param<void, const WString&>>(&AddRecord));
        Records().clear();

        m_bench = Make(u"bench", u"stage", Cell(5, 5));
        m_lamp = Make(u"lamp", u"stage", Cell(6, 5));
        m_walker = Make(u"walker", u"people", Cell(8, 8));
        // The ways run parallel to the x axis, with waypoints 1000 units apart: north at y 1050,
        // south at y 3050.
        m_ways[0] = MakeWay(u"north", {{10, 10}, {20, 10}, {30, 10}});
        m_ways[1] = MakeWay(u"south", {{10, 30}, {20, 30}});
        // Making the objects and ways may log as well; clearing again lets a test count only what
        // it causes itself.
        Records().clear();
    }
    void TearDown() override
    {
        // Detached first, so that nothing logged during the teardown lands in the list.
        ERROR()->SetDebugListener(nullptr);
        ERROR()->SetDebugLog(m_bDebugLog);
        // Paths are dropped while the objects still exist and before the ways are destroyed. An
        // entry of the map can be empty, hence the check.
        for (const auto& [id, object] : GameObjectManager::GetInstance()->m_Objects)
            if (object)
                object->SetPath(nullptr);
        WAYMANAGER()->Destroy();
        ScanWorldTest::TearDown();
        // Released after the world, since the objects were created under this host.
        m_objectHost.reset();
    }

    // The pointer starts empty and is returned as GetObject leaves it; the call's own result is
    // not looked at.
    static GameObjectPtr Find(uint32 id)
    {
        GameObjectPtr object;
        GameObjectManager::GetInstance()->GetObject(id, &object);
        return object;
    }
    static GameObjectPtr Make(const WString& name, const WString& folder, const NiPoint3& at)
    {
        GameObjectPtr object;
        AppGameObject::CreateObject(object, name, folder, at, 0.0f, true, 0, 0, 0);
        return object;
    }
    // The waypoints are appended in the order of the cells, so index 0 is the first pair.
    static uint32 MakeWay(const WString& name, const std::vector<std::pair<int, int>>& cells)
    {
        const uint32 way = WAYMANAGER()->CreateWay(name, false, 0);
        for (const auto& [x, y] : cells)
            WAYMANAGER()->AppendNewWaypoint(way, Cell(x, y), 0.0f, AnimCode(0), 0.0f, 0, 0, WString());
        return way;
    }
    // Gives the middle of a cell 100 units wide: Cell(5, 5) is (550, 550, 0).
    static NiPoint3 Cell(int x, int y)
    {
        return NiPoint3(static_cast<float>(x * 100 + 50), static_cast<float>(y * 100 + 50), 0.0f);
    }
    // Returns 0 when the manager gives no waypoint for the index, so a test can compare ids
    // without checking a pointer.
    static uint32 WaypointId(uint32 way, uint16 index)
    {
        const GameObjectPtr waypoint = WAYMANAGER()->GetWaypointAt(way, index);
        return waypoint ? waypoint->GetId() : 0;
    }
    static STDvector<uint32> List(uint32 way) { return WAYMANAGER()->GetWaypointIds(way); }

    GameObjectPtr m_bench, m_lamp, m_walker;
    uint32 m_ways[2] = {};
    std::unique_ptr<ObjectHostScope> m_objectHost;
    bool m_bDebugLog = false;
};
} // namespace waysfixture
