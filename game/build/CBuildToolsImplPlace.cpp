// The build tools' placing object under the mouse and the click: terrain brushes and ways,
// fence posts snapped onto posts and into fences, gates standing alone, in a fence or across
// a rail.
#include <cmath>

#include "base/ai/CollisionSystemImpl.h"
#include "base/application/input/EventSystem.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectLinkManager.h"
#include "base/gameobject/ObjectSubordinator.h"
#include "base/graphics/CameraSystemImpl.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/terrain/TerrainImpl.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/EventData.h"
#include "base/utils/FolderRegistry.h"
#include "base/utils/StringConversion.h"
#include "engine/main/NiCamera.h"
#include "engine/main/NiPoint3.h"
#include "game/airline/AppAI.h"
#include "game/build/BuildShared.h"
#include "game/build/BuildSystemImpl.h"
#include "game/build/CBuildToolsImpl.h"
#include "game/build/CFenceBuildController.h"
#include "game/build/CSnapSystemImpl.h"
#include "game/build/CUndoSystemImpl.h"
#include "game/build/PathControllerSet.h"
#include "game/economy/EcoSimImpl.h"
#include "game/objects/AppGameObject.h"

namespace
{
// Carries the preview object along with the mouse and hands the click to the right builder. On
// each move MovePlacingObject lets an active path controller go first, then moves a terrain brush
// or the placing object, and PlacingObjectFits snaps fence pieces and decides the placement mark.
// PlaceObject gives the click to the active controller, or picks a start object and passes it to
// PlaceGate or PlacePost. The two halves share the placing object's id and the snap system's start
// object, which each move clears before looking for a new one.
constexpr float kPlacePi = 3.14159265358979323846f;

// (x, y, z) turned by a about the up axis, as the engine's z rotation matrix does.
NiPoint3 PlaceTurned(const NiPoint3& v, float a)
{
    return NiPoint3(v.x * std::cos(a) + v.y * std::sin(a), -v.x * std::sin(a) + v.y * std::cos(a), v.z);
}

const NiPoint3& PlaceVector(const GameObjectPtr& object, HashKey key)
{
    return object->GetVariable<NiPoint3>(key);
}

bool PlaceCellBlocked(const GameObjectPtr& object)
{
    // A missing CELL reads as -1, which counts as not blocked, as does a world without terrain.
    const int32 cell = object->HasVariable<int32, VAR_INT>(CELL) ? object->GetVariable<int32, VAR_INT>(CELL) : -1;
    return cell >= 0 && TerrainImpl::Exists() && TERRAINIMPL()->IsCellBlocked(cell);
}

CollisionSystemImpl::IdSet PlaceOverlapping(const GameObjectPtr& object)
{
    CollisionSystemImpl::IdSet ids;
    if (CollisionSystemImpl::Exists())
        COLLISIONSYSTEM()->FindOverlappingObjects(object, ids, true, false);
    // The object's own id is taken out, so an empty set means nothing else is in the way.
    ids.erase(object->GetId());
    return ids;
}

// The mouse ray of the master camera; without one, a level ray through the ground point.
void PlaceMouseRay(const NiPoint3& ground, const NiPoint3& normal, NiPoint3& origin, NiPoint3& direction)
{
    // The fallback starts 1000 units behind the ground point and runs along the plane's normal, so
    // it can never be parallel to the plane that PutGateAcrossRail cuts it with.
    origin = ground - normal * 1000.0f;
    direction = normal;
    if (!CameraSystemImpl::Exists() || !EventSystem::Exists())
        return;
    const NiCamera* camera = CAMERASYSTEM()->GetMasterCamera();
    int32 x = 0, y = 0;
    EVENTSYSTEM()->GetMousePosition(x, y);
    NiPoint3 o, d;
    // The results go into locals first, so a failed conversion leaves the fallback ray whole.
    if (camera && camera->ScreenPointToRay(x, y, o, d))
    {
        origin = o;
        direction = d;
    }
}

} // namespace

// Finds where the mouse ray meets the upright plane through the rail and sets the gate there, kept
// between the rail's ends. On false the gate has already been turned but not moved.
bool CBuildToolsImpl::PutGateAcrossRail(const GameObjectPtr& gate, const GameObjectPtr& rail, const NiPoint3& ground)
{
    // The gate stands a quarter turn from the rail. One full turn is taken off if needed: a rail
    // at 1.75 pi gives 2.25 pi, which becomes 0.25 pi.
    float heading = PlaceVector(rail, ROTATION).z + kPlacePi / 2.0f;
    if (heading > 2.0f * kPlacePi)
        heading -= 2.0f * kPlacePi;
    BuildTurn(gate, heading);
    const NiPoint3 normal(std::cos(heading), -std::sin(heading), 0.0f);
    NiPoint3 origin, direction;
    PlaceMouseRay(ground, normal, origin, direction);
    const float facing = direction.x * normal.x + direction.y * normal.y + direction.z * normal.z;
    // A ray parallel to the plane has no single meeting point and would divide by nearly zero;
    // written this way the test also refuses NaN.
    if (!(std::fabs(facing) > 1e-6f))
        return false;
    const NiPoint3 centre = PlaceVector(rail, TRANSLATION);
    const NiPoint3 toPlane = centre - origin;
    // Distance along the ray to the plane through the rail's centre, in multiples of the direction
    // vector, so the direction need not have unit length.
    const float t = (toPlane.x * normal.x + toPlane.y * normal.y + toPlane.z * normal.z) / facing;
    const NiPoint3 hit = origin + direction * t;
    const NiPoint3& back = PlaceVector(rail, BACKTRANSLATION);
    const NiPoint3& front = PlaceVector(rail, FRONTTRANSLATION);
    NiPoint3 span = front - back;
    const float length = std::sqrt(span.x * span.x + span.y * span.y + span.z * span.z);
    // A rail whose ends coincide has no direction to measure along.
    if (!(length > 1e-6f))
        return false;
    span = span * (1.0f / length);
    const NiPoint3 rel = hit - back;
    // With the span at unit length this is the distance from the back end. On a rail 200 long, -5
    // gives the back end, 250 the front end, and 120 the hit point itself, with the height the ray
    // had there.
    const float along = rel.x * span.x + rel.y * span.y + rel.z * span.z;
    BuildMove(gate, along < 0.0f ? back : along > length ? front : hit);
    return true;
}

// Takes the object and everything below it out of the scene, going down through its children. The
// objects stay in the manager and can be added again.
void CBuildToolsImpl::DetachFromScene(GameObjectPtr object)
{
    if (!object)
        return;
    if (GraphicSystemImpl::Exists())
        GRAPHICSYSTEM()->RemoveObject(object->GetId());
    std::set<uint32> children;
    if (ObjectSubordinator::Exists())
        ObjectSubordinator::Instance()->GetChildIds(object, children);
    for (const uint32 id : children)
    {
        if (GraphicSystemImpl::Exists())
            GRAPHICSYSTEM()->RemoveObject(id);
        // The child is removed by id even if it can't be found; the check against the object
        // itself stops a piece listed as its own child from recursing forever.
        if (const GameObjectPtr child = BuildFind(id); child && child != object)
            DetachFromScene(child);
    }
}

// True means an active path controller handled the move. False says nothing about whether the
// object fits; that goes into the placement mark.
bool CBuildToolsImpl::MovePlacingObject(uint32 attachedId, const NiPoint3& point)
{
    if (m_pPathControllers && m_pPathControllers->GetActive() && m_pPathControllers->Update())
        return true;
    if (m_sToolName == u"terraformtool" || m_sToolName == u"groundtool" || m_sToolName == u"waytool")
    {
        MoveBrush(point);
        return false;
    }
    const GameObjectPtr placing = BuildFind(m_uiPlacingObjectId);
    // Coordinates that are not finite must stop here, because they are later converted to
    // integers, which is undefined for such values.
    if (!placing || !CollisionSystemImpl::Exists() || !std::isfinite(point.x) || !std::isfinite(point.y))
        return false;
    NiPoint3 at = point;
    BuildSystemImpl* build = BUILDSYSTEM();
    if (placing->GetBoolVariable(GRIDSNAP) || build->m_bGridBased)
    {
        // The object's own grid interval goes before the general one.
        const float interval = placing->HasVariable<float>(GRIDSNAPINTERVAL)
                                   ? placing->GetVariable<float>(GRIDSNAPINTERVAL)
                                   : build->m_fGridSnapInterval;
        if (placing->HasVariable<NiPoint3>(DIMENSION))
        {
            NiPoint3 footprint = PlaceVector(placing, DIMENSION);
            if (!placing->HasVariable<float>(COLLISIONRADIUS))
            {
                // The extents are turned with the object and made positive with a small margin:
                // 100 by 50 at a quarter turn becomes 50.05 by 100.05. Objects with a
                // COLLISIONRADIUS keep their extents unturned.
                footprint = PlaceTurned(footprint, PlaceVector(placing, ROTATION).z);
                footprint = NiPoint3(std::fabs(footprint.x) + 0.05f, std::fabs(footprint.y) + 0.05f, std::fabs(footprint.z));
            }
            BuildSystemImpl::SnapToGrid(interval, true, &footprint, at);
        }
        else
            BuildSystemImpl::SnapToGrid(interval, false, nullptr, at);
        // Snapping is meant for the plane, so the height goes back to that of the ground point.
        at.z = point.z;
    }
    CollisionSystemImpl* collision = COLLISIONSYSTEM();
    // Rounding down keeps negative coordinates in the right unit: -0.5 becomes -1, where a plain
    // cast would give 0.
    const cPosition position =
        collision->GetPositionAt(static_cast<int32>(std::floor(at.x)), static_cast<int32>(std::floor(at.y)));
    if (!collision->IsValidPosition(position))
        return false;
    collision->MoveObjectTo(placing, NiPoint3(at.x, at.y, point.z));
    // A jambless rail keeps its end points in separate variables, so their heights have to follow
    // the move as well.
    if (placing->GetBoolVariable(JAMBLESSRAIL))
        for (const HashKey end : {FRONTTRANSLATION, BACKTRANSLATION})
            if (placing->HasVariable<NiPoint3>(end))
                placing->GetVariable<NiPoint3>(end).z = point.z;
    // The depth is taken off after the move, which has just set the height anew, so it does not
    // add up from one move to the next.
    if (placing->HasVariable<float>(DEEPNESS))
        placing->GetVariable<NiPoint3>(TRANSLATION).z -= placing->GetVariable<float>(DEEPNESS);
    // The attached object follows to the same spot, including the sunk height. An id equal to the
    // placing object's is ignored, as that one has already moved.
    if (const GameObjectPtr attached = attachedId != m_uiPlacingObjectId ? BuildFind(attachedId) : GameObjectPtr())
    {
        collision->MoveObjectTo(attached, NiPoint3(at.x, at.y, PlaceVector(placing, TRANSLATION).z));
        attached->GetVariable<NiPoint3>(TRANSLATION).z = PlaceVector(placing, TRANSLATION).z;
    }
    CSnapSystemImpl* snap = SNAPSYSTEM();
    // The start from the previous move is dropped before the new search, or a click could begin at
    // a piece the mouse has left.
    snap->m_uiStartObjectId = 0;
    if (PlaceCellBlocked(placing))
        return false;
    build->SetPlacementMark(PlacingObjectFits(placing, attachedId, point), placing);
    return false;
}

// More than a test: a gate, post or fence piece may be moved onto its snap position here, so it
// has to run after the object was put under the mouse.
bool CBuildToolsImpl::PlacingObjectFits(const GameObjectPtr& placing, uint32 attachedId, const NiPoint3& ground)
{
    CSnapSystemImpl* snap = SNAPSYSTEM();
    const uint32 id = placing->GetId();
    if (!placing->GetBoolVariable(JAMB) && !placing->GetBoolVariable(GATE) && !placing->GetBoolVariable(FENCE))
    {
        // An ordinary object may overlap what it could snap to.
        const CollisionSystemImpl::IdSet overlapping = PlaceOverlapping(placing);
        bool snappable = false;
        // One overlapping object that can be snapped to is enough to accept the position, whatever
        // else overlaps; the attached object does not count as one.
        for (const uint32 other : overlapping)
            snappable = snappable || (other != attachedId && snap->CanSnap(id, other));
        return overlapping.empty() || snappable;
    }
    const uint32 pickedId = BuildPickedUnderMouse();
    const GameObjectPtr picked = pickedId != id ? BuildFind(pickedId) : GameObjectPtr();
    NiPoint3 snapped;
    // The piece under the mouse is tried first, and a successful snap to it skips the overlap
    // count below.
    if (picked && snap->CanSnap(id, pickedId) && snap->SnapToObject(picked, placing, snapped, false, nullptr))
    {
        placing->GetVariable<NiPoint3>(TRANSLATION) = snapped;
        if (placing->GetBoolVariable(GATE) && placing->GetBoolVariable(RAIL) && placing->HasVariable<NiPoint3>(JAMBOFFSET))
        {
            const NiPoint3& offset = PlaceVector(placing, JAMBOFFSET);
            // Only the sideways and height parts of the offset are used, turned to the gate's
            // heading; the part along the gate is left out.
            placing->GetVariable<NiPoint3>(TRANSLATION) +=
                PlaceTurned(NiPoint3(0.0f, offset.y, offset.z), PlaceVector(placing, ROTATION).z);
        }
        else if (placing->GetBoolVariable(JAMBLESSRAIL) || placing->GetBoolVariable(BRIDGEWAY))
        {
            const NiPoint3& f = PlaceVector(picked, FRONTTRANSLATION);
            const NiPoint3& b = PlaceVector(picked, BACKTRANSLATION);
            const NiPoint3 db = snapped - b, df = snapped - f;
            // Squared distances are enough to tell which end is nearer; at equal distance the
            // front wins.
            const bool nearFront = db.x * db.x + db.y * db.y + db.z * db.z >= df.x * df.x + df.y * df.y + df.z * df.z;
            const float dz = f.z - b.z;
            // The slope of the picked piece is carried on. If it rises from 0 at the back to 10 at
            // the front and the snap is at the front, the new ends get heights 20 and 0 around 10;
            // at the back end the signs swap.
            if (placing->HasVariable<NiPoint3>(FRONTTRANSLATION))
                placing->GetVariable<NiPoint3>(FRONTTRANSLATION).z = snapped.z + (nearFront ? dz : -dz);
            if (placing->HasVariable<NiPoint3>(BACKTRANSLATION))
                placing->GetVariable<NiPoint3>(BACKTRANSLATION).z = snapped.z + (nearFront ? -dz : dz);
        }
        return true;
    }
    int32 count = 0;
    // A gate that is not a rail gate, held over a jambless rail that is not itself a gate, is set
    // across it, provided its OPENFOR list names vehicles.
    const bool vehicleRail = placing->GetBoolVariable(GATE) && !placing->GetBoolVariable(RAIL) && picked &&
                             picked->GetBoolVariable(JAMBLESSRAIL) && !picked->GetBoolVariable(GATE);
    if (vehicleRail)
    {
        bool vehicle = false;
        if (placing->HasVariable<STDvector<String>>(OPENFOR))
            for (const String& kind : placing->GetVariable<STDvector<String>>(OPENFOR))
                vehicle = vehicle || kind == "vehicle";
        if (vehicle && PutGateAcrossRail(placing, picked, ground))
            return true;
    }
    else if (snap->FindSnapTarget(id, count))
        return true;
    // A count other than zero is checked again at the present position. If the attached object is
    // the sole overlap the result is 0 and the piece fits; one more object makes it 1 and it does
    // not.
    if (count != 0)
    {
        const CollisionSystemImpl::IdSet overlapping = PlaceOverlapping(placing);
        count = static_cast<int32>(overlapping.size()) - (overlapping.count(attachedId) ? 1 : 0);
    }
    return count == 0;
}

void CBuildToolsImpl::MoveBrush(const NiPoint3& point)
{
    if (!TerrainImpl::Exists() || !std::isfinite(point.x) || !std::isfinite(point.y))
        return;
    TerrainImpl* terrain = TERRAINIMPL();
    TerrainBrush& brush = terrain->m_kBrush;
    NiPoint3 at = point;
    if (BUILDSYSTEM()->m_bGridBased)
    {
        // The brush extents serve as the footprint, and the grid is half a terrain cell.
        const NiPoint3 footprint(brush.m_fExtentX, brush.m_fExtentY, 0.0f);
        BuildSystemImpl::SnapToGrid(terrain->m_fCellSize * 0.5f, true, &footprint, at);
    }
    brush.m_fCentreX = at.x;
    brush.m_fCentreY = at.y;
    // The centre is set before this, so that bulldozing while dragging works on the new spot.
    if (brush.m_iKind == TerrainBrush::kBulldozer && EventSystem::Exists())
    {
        // The left button held and taken by the build input, Shift not down.
        const EventSystem* events = EVENTSYSTEM();
        if (events->IsKeyDown(kInputMouseLeft, true) && !events->IsKeyDown(kInputMouseLeft, false) &&
            !events->IsKeyDown(kInputShift, false) && m_bBulldozing)
            Bulldoze();
    }
}

// Returns whether the click was used. The tool id is passed on by reference because placing a gate
// restarts the tool under a new id.
bool CBuildToolsImpl::PlaceObject(uint32& toolObjectId)
{
    // While a path is being laid the click belongs to its controller, and none of the placing
    // steps below apply.
    if (m_pPathControllers && m_pPathControllers->GetActive() && m_pPathControllers->GetToolObject())
    {
        m_pPathControllers->GetActive()->Place(m_pPathControllers->GetToolObject());
        return true;
    }
    NiPoint3 ground;
    if (!BuildMouseGroundPoint(ground))
        return false;
    const GameObjectPtr tool = BuildFind(toolObjectId);
    if (!tool || !CollisionSystemImpl::Exists() || !m_pPathControllers)
        return false;
    if (m_sToolName == u"waytool")
    {
        // The way starts at the tool's own cell, so the tool is moved before the cell is checked.
        if (!COLLISIONSYSTEM()->MoveObjectTo(tool, ground) || PlaceCellBlocked(tool))
            return false;
        m_pPathControllers->Select(tool);
        m_pPathControllers->Run();
        return true;
    }
    if (!IsBuildPathTool(m_sToolName))
        return false;
    const GameObjectPtr placing = BuildFind(m_uiPlacingObjectId);
    if (!placing || PlaceCellBlocked(placing))
        return false;
    CSnapSystemImpl* snap = SNAPSYSTEM();
    uint32 start = snap->m_uiStartObjectId;
    // The start found on the last mouse move is reused, except for jambless rails and bridgeways,
    // which search again on the click.
    if (start == 0 || tool->GetBoolVariable(JAMBLESSRAIL) || tool->GetBoolVariable(BRIDGEWAY))
    {
        int32 count = 0;
        // Called for the start object it leaves in the snap system; the count is not needed here.
        snap->FindSnapTarget(placing->GetId(), count);
        start = snap->m_uiStartObjectId;
    }
    // If no object answers to the start id, the builders get null and take their cases for open
    // ground.
    if (placing->GetBoolVariable(GATE))
        return PlaceGate(placing, BuildFind(start), toolObjectId);
    return PlacePost(placing, tool, BuildFind(start));
}
