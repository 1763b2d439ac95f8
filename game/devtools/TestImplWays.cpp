// The test ways, the circle-path search, particle switching, the tribune spectators and the
// animation dialog's timer.
#include <cstdlib>

#include "base/ai/AITime.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyCache.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/MathFunctions.h"
#include "base/utils/StringConversion.h"
#include "engine/main/NiColorA.h"
#include "engine/main/NiPlacement.h"
#include "game/actors/ActorController.h"
#include "game/actors/WayManager.h"
#include "game/actors/WayManagerVariables.h"
#include "game/devtools/TestImpl.h"
#include "game/editor/CAnimationDialog.h"
#include "game/editor/DialogSystem.h"
#include "game/objects/AppGameObject.h"

namespace
{
GameObjectPtr FindObject(uint32 id)
{
    return waydata::Find(id);
}

uint32 SelectedId()
{
    return CFocusSystemImpl::Exists() ? FOCUSSYSTEM()->GetFocusId() : 0;
}

// The point is written even when it is not valid, so use it only if the result is true.
bool GroundPoint(NiPoint3& point)
{
    if (!GraphicSystemImpl::Exists())
        return false;
    point = GRAPHICSYSTEM()->m_kMouseGroundPoint;
    return GRAPHICSYSTEM()->m_bMouseGroundPointValid;
}

// Returns a list of its own, not the index entry, so callers can create or destroy objects while
// they walk it. A folder unknown to the index gives an empty list.
STDvector<GameObjectPtr> FolderObjects(const WString& folder)
{
    STDvector<GameObjectPtr> objects;
    GameObjectManager* manager = GameObjectManager::GetInstance();
    const auto found = manager->m_FolderIndex.find(folder);
    if (found != manager->m_FolderIndex.end())
        for (const auto& [id, object] : found->second)
            objects.push_back(object);
    return objects;
}

// Which walk and target settings the next test waypoint gets.
bool g_bWalkSwitch = false;
bool g_bTargetSwitch = false;
} // namespace

bool TestImpl::SetUserAnimation(const EventData&)
{
    if (DialogSystem::Exists())
        if (CAnimationDialog* dialog = DIALOGSYSTEM()->GetAnimationDialog())
            dialog->PlayUserAnimation();
    return false;
}

// Extends the way "testway" by a waypoint at the mouse's ground point and creates the way on first
// use. Way id 0 means that there is none, the only case that returns false; a missing ground point
// returns true with nothing placed.
bool TestImpl::PlaceWaypoint(const EventData&)
{
    WayManager* ways = WAYMANAGER();
    uint32 way = ways->FindWayByName(u"testway");
    if (way == 0)
        way = ways->CreateWay(u"testway", false, 0);
    if (way == 0)
        return false;
    NiPoint3 point;
    if (!GroundPoint(point))
        return true;
    const GameObjectPtr waypoint =
        FindObject(ways->AppendNewWaypoint(way, point, -1.0f, AnimCode(0), -1.0f, 0, 0, WString()));
    if (!waypoint)
        return true;
    // Waypoints alternate between two sets: the first gets 114, target animation 0 and duration
    // -1, the second 366, 261 and 3, the third is like the first. The switches flip only after a
    // waypoint was made, so a failed call does not upset the order.
    waydata::Write<uint32>(waypoint, WALKANIMATION, g_bWalkSwitch ? 366u : 114u);
    waydata::Write<AnimCode>(waypoint, WAYPOINTTARGETANIMATION, g_bTargetSwitch ? AnimCode(261) : AnimCode(0));
    waydata::Write<float>(waypoint, WAYPOINTTARGETDURATION, g_bTargetSwitch ? 3.0f : -1.0f);
    waydata::Write<int32>(waypoint, WAYPOINTTARGETKEY, 49);
    g_bWalkSwitch = !g_bWalkSwitch;
    g_bTargetSwitch = !g_bTargetSwitch;
    return true;
}

// The next waypoint starts again with the first set: 114 and no target animation.
void TestImpl::ResetWaySwitches()
{
    g_bWalkSwitch = g_bTargetSwitch = false;
}

// Looks the way up before creating the guide, so no guide is left standing without a way. The
// guide is created at the origin and then assigned to the way.
bool TestImpl::PlaceWayGuide(const EventData&)
{
    const uint32 way = WAYMANAGER()->FindWayByName(u"testway");
    if (way == 0)
        return true;
    GameObjectPtr guide;
    AppGameObject::CreateObject(guide, u"wayguide", u"special", NiPoint3(0.0f, 0.0f, 0.0f), -1.0f, true, 0, 0, 0);
    if (guide)
        WAYMANAGER()->AssignWay(way, guide, 0);
    return true;
}

// False when nothing is selected or the ground point is not valid. A selected object that is not a
// waypoint returns true and stays where it is.
bool TestImpl::MoveWaypoint(const EventData&)
{
    const GameObjectPtr selected = FindObject(SelectedId());
    if (!selected)
        return false;
    if (!selected->GetBoolVariable(WAYPOINT))
        return true;
    NiPoint3 point;
    if (!GroundPoint(point))
        return false;
    WAYMANAGER()->MoveWaypoint(selected, point, -1.0f);
    return true;
}

bool TestImpl::ToggleParticle(const EventData&)
{
    const GameObjectPtr selected = FindObject(SelectedId());
    if (!selected)
        return false;
    // Objects without PLAY are left as they are, yet the call still returns true because something
    // was selected.
    if (selected->GetBoolVariable(PLAY) && GraphicSystemImpl::Exists())
        GRAPHICSYSTEM()->SetParticlesActive(selected, !GRAPHICSYSTEM()->AreParticlesActive(selected));
    return true;
}

bool TestImpl::FindSmoothPathConstants(const EventData&)
{
    SearchCirclePaths(CircleSearchRange{});
    return false;
}

// Tries every combination of radius, angle, section length and turn ratio on two waypoints of one
// circle, the first at angle 0 and the second at the tested angle. Combinations that give the
// second the right heading are logged. True means that the search ran, not that it found anything;
// the way and its waypoints remain afterwards.
bool TestImpl::SearchCirclePaths(const CircleSearchRange& range)
{
    WayManager* ways = WAYMANAGER();
    const uint32 way = ways->CreateWay(u"pathway", false, 0);
    if (way == 0)
        return false;
    const NiPoint3 center(3200.0f, 3200.0f, 0.0f);
    const GameObjectPtr first = FindObject(ways->AppendNewWaypoint(way, center, 0.0f, AnimCode(0), -1.0f, 0, 0, WString()));
    const GameObjectPtr second =
        FindObject(ways->AppendNewWaypoint(way, center, 0.0f, AnimCode(0), -1.0f, 0, 0, WString()));
    if (!first || !second)
        return false;
    ErrorLog* log = ErrorAt(u"TestImpl", __LINE__);
    for (float radius = range.firstRadius; radius < range.radiusEnd; radius += 25.0f)
    {
        log->ConsoleFormat(u"Checking radius: #", radius);
        for (int32 angle = 15; angle < range.angleEnd; angle += 15)
        {
            log->ConsoleFormat(u"Checking angle: #", angle);
            for (const GameObjectPtr& waypoint : {first, second})
            {
                waydata::Write<float>(waypoint, WAYPOINTCIRCLERADIUS, radius);
                waydata::Write<NiPoint3>(waypoint, WAYPOINTCIRCLECENTER, center);
            }
            waydata::WriteInt(first, WAYPOINTCIRCLEANGLE, 0);
            waydata::WriteInt(second, WAYPOINTCIRCLEANGLE, angle);
            // The wanted heading is the circle's tangent, a quarter turn ahead of the waypoint's
            // angle: at 90 degrees it is pi/2 + pi/2 = pi.
            const float goal = ActorController::DegreesToRadians(static_cast<float>(angle)) + HALF_PI;
            for (int32 section = 15; section <= range.lastSection; ++section)
            {
                waydata::WriteInt(first, WAYPOINTCIRCLEPATHSECTIONLENGTH, section);
                waydata::WriteInt(second, WAYPOINTCIRCLEPATHSECTIONLENGTH, section);
                log->ConsoleFormat(u"Checking stepsize: #", section);
                for (float ratio = 0.01f; static_cast<double>(ratio) < 0.2; ratio += 0.005f)
                {
                    waydata::Write<float>(first, WAYPOINTCIRCLEPATHTURNRATIO, ratio);
                    waydata::Write<float>(second, WAYPOINTCIRCLEPATHTURNRATIO, ratio);
                    // Placing comes after all circle variables are written and before the rotation
                    // is read, so the heading belongs to the current combination and not to the
                    // previous one.
                    ways->PlaceOnCircle(first);
                    ways->PlaceOnCircle(second);
                    // A waypoint without a rotation counts as heading 0. That cannot pass as a
                    // match, since the smallest goal, at 15 degrees, is already about 1.83.
                    const float heading =
                        second->HasVariable<NiPoint3>(ROTATION) ? second->GetVariable<NiPoint3>(ROTATION).z : 0.0f;
                    if (goal - 0.05f <= heading && heading <= goal + 0.05f)
                        log->ConsoleFormat(u"Found valid parameters: Angle[#], Radius[#], Stepsize[#], TurnRatio[#]",
                                           angle, radius, section, ratio);
                }
            }
        }
    }
    return true;
}

// Fills the seats of every "tribuneseat" in the equipment folder. For each of the nodes seat1 to
// seat12 it picks a figure, places it at the node's position and heading, then sets texture,
// animation and row colour. Seats whose node gives no transform are passed over.
bool TestImpl::CreateStageVisitors(const EventData&)
{
    const STDvector<GameObjectPtr> equipment = FolderObjects(u"stage\\equipment");
    // The AI time seeds the random picks below, so the same count leads to the same sequence of
    // picks.
    srand(static_cast<unsigned>(static_cast<uint32>(AITIME()->GetCount())));
    for (const GameObjectPtr& tribune : equipment)
    {
        if (!tribune || tribune->GetName() != u"tribuneseat")
            continue;
        // Rows start out white. A tribune with a value under speccolrow1 to speccolrow4 gets that
        // grey for the row instead: 0.5 gives (0.5, 0.5, 0.5) with full alpha.
        NiColorA rows[4] = {NiColorA(1.0f, 1.0f, 1.0f, 1.0f), NiColorA(1.0f, 1.0f, 1.0f, 1.0f),
                            NiColorA(1.0f, 1.0f, 1.0f, 1.0f), NiColorA(1.0f, 1.0f, 1.0f, 1.0f)};
        for (int row = 0; row < 4; ++row)
        {
            const HashKey key = HashKeyCache::GetKey(std::string("speccolrow") + std::to_string(row + 1));
            if (tribune->HasVariable<float>(key))
            {
                const float v = tribune->GetVariable<float>(key);
                rows[row] = NiColorA(v, v, v, 1.0f);
            }
        }
        for (int seat = 1; seat <= 12; ++seat)
        {
            const String node = String("seat") + std::to_string(seat).c_str();
            // The key joins both words: for the first seat it is "speclistseat1".
            const HashKey listKey = HashKeyCache::GetKey(std::string_view(String("speclist") + node));
            const STDvector<String> candidates =
                tribune->HasVariable<STDvector<String>>(listKey) ? tribune->GetVariable<STDvector<String>>(listKey)
                                                                : STDvector<String>();
            NiPlacement placement;
            if (!GraphicSystemImpl::Exists() ||
                !GRAPHICSYSTEM()->GetNodeWorldTransform(tribune, node.c_str(), placement, true))
                continue;
            float x = 0.0f, y = 0.0f, heading = 0.0f;
            placement.m_kRotate.ToAnglesXYZ(x, y, heading);
            // A seat without a list gets "woman"; otherwise one entry is drawn at random. The
            // entry "none" leaves the seat empty, so repeating it in a list thins out the crowd.
            WString figure = u"woman";
            if (!candidates.empty())
                figure = ToWide(candidates[static_cast<std::size_t>(rand()) % candidates.size()]);
            if (figure == u"none")
                continue;
            GameObjectPtr visitor;
            AppGameObject::CreateObject(visitor, figure, u"spectator", placement.m_kTranslate, heading, true, 0, 0, 0);
            if (!visitor)
                continue;
            if (visitor->HasVariable<STDvector<String>>(TEXTURELIST))
            {
                const uint32 count = static_cast<uint32>(visitor->GetVariable<STDvector<String>>(TEXTURELIST).size());
                // Spreads the textures by object id over -1 to count - 1. With 3 textures, id 10
                // gives 10 % 4 - 1 = 1, and id 8 gives -1.
                if (count > 0)
                    waydata::Write<int32>(visitor, TEXTUREINDEX, static_cast<int32>(visitor->GetId() % (count + 1)) - 1);
            }
            ActorController::StartAnimation(visitor, AnimCode(129));
            // Three seats share a row colour: seats 1 to 3 use entry 0, seats 10 to 12 entry 3.
            // Texture index and colour are written before InitGraphic so that they are in place
            // when it runs.
            waydata::Write<NiColorA>(visitor, COLORFORTEXSET0, rows[(seat - 1) / 3]);
            visitor->InitGraphic();
            ErrorAt(u"TestImpl", __LINE__)
                ->ConsoleFormat(u"created visitor on tribune # at node #", tribune->GetId(), ToWide(node));
        }
    }
    return false;
}

bool TestImpl::DeleteStageVisitors(const EventData&)
{
    // Destroys everything in the spectator folder, whoever created it. The loop runs over the copy
    // from FolderObjects, so it does not depend on the index while objects go away.
    for (const GameObjectPtr& spectator : FolderObjects(u"spectator"))
        if (spectator)
            AppGameObject::DestroyObject(spectator->GetId(), false, 0);
    return false;
}
