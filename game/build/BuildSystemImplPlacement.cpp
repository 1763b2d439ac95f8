/*
 * Decides where the object in hand may stand and shows the player the answer. MoveBuildObjectTo
 * works out the height, snaps to the grid, moves the object, and then has MarkSpot judge the
 * result. MarkSpot asks IsPlaceable, adds the ground check for terraforming obstacles, and passes
 * the verdict to SetPlacementMark, which colours the object and picks the focus texture. The move
 * must come before the check, because IsPlaceable reads the object's stored cell and position.
 * HasInfluenceArea and ShowInfluence handle the overlay of objects that affect an area.
 */
#include "game/build/BuildSystemImpl.h"

#include <cmath>

#include "base/ai/CollisionSystemImpl.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectLinkManager.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "base/graphics/GroundViewer.h"
#include "base/terrain/TerrainImpl.h"
#include "base/terrain/WaterDepth.h"
#include "base/utils/ErrorLog.h"
#include "engine/main/NiColorA.h"
#include "game/build/BuildShared.h"
#include "game/people/StaffAIController.h"
#include "game/build/TerraformSystem.h"
#include "game/economy/EcoSimImpl.h"
#include "game/terrain/AppTerrain.h"

namespace
{
// The surface word that no animal may stand on unless the water is deep enough to swim.
constexpr uint32 kNoStandSurface = 17;

bool PlacementBlocked(const char* category)
{
    // Without an economy simulation no account is blocked, so money never stops a placement.
    return EcoSimImpl::Exists() && ECOSIM()->IsAccountBlocked(category);
}

float PlacementWaterDepth(const GameObjectPtr& object, float x, float y)
{
    return TerrainImpl::Exists() ? GetWaterDepthAt(TERRAINIMPL(), x, y, object->GetBoolVariable(OBSTACLE)) : 0.0f;
}

// The half extent a snap keeps the footprint of, or false for a plain snap.
bool PlacementHalfExtent(const GameObjectPtr& object, NiPoint3& half)
{
    if (!object->HasVariable<NiPoint3>(DIMENSION))
        return false;
    half = object->GetVariable<NiPoint3>(DIMENSION);
    // An object with a collision radius is round, so its extents hold at any heading and need no
    // turning.
    if (object->HasVariable<float>(COLLISIONRADIUS))
        return true;
    const float heading = object->GetVariable<NiPoint3>(ROTATION).z;
    const float c = std::cos(heading), s = std::sin(heading);
    const NiPoint3 turned(c * half.x - s * half.y, s * half.x + c * half.y, half.z);
    // A quarter turn swaps the sides: (100, 50) becomes about (50.05, 100.05). The 0.05 matters
    // because SnapToGrid cuts the values to whole numbers; without it, a rounding error such as
    // 49.99999 would be cut to 49 and the footprint would shrink by a unit on each side.
    half = NiPoint3(std::fabs(turned.x) + 0.05f, std::fabs(turned.y) + 0.05f, turned.z);
    return true;
}

void PlacementColour(const GameObjectPtr& object, const NiColorA& colour)
{
    if (object && object->HasVariable<NiColorA>(COLORFORTEXSET0))
        object->GetVariable<NiColorA>(COLORFORTEXSET0) = colour;
}
} // namespace

bool BuildSystemImpl::MoveBuildObjectTo(GameObjectPtr object, const NiPoint3& point)
{
    if (!object)
        return false;
    NiPoint3 p = point;
    const float depth = PlacementWaterDepth(object, p.x, p.y);
    if (object->GetBoolVariable(ACTOR) && !object->GetBoolVariable(WAYPOINT))
    {
        // The same lift above the water that PickUpObject gives animals, applied here in mode 0 to
        // actors other than waypoints.
        if (m_iMode == 0)
            p.z = depth + 100.0f + p.z;
    }
    else if (object->HasVariable<float>(SWIMDEPTH))
    {
        const float swim = object->GetVariable<float>(SWIMDEPTH);
        // A floating object sinks by its SWIMDEPTH and no further: with the ground at 10, water
        // 120 deep and a SWIMDEPTH of 40, z becomes 120 - 40 + 10 = 90. In shallower water it
        // rests on the ground.
        if (depth > swim)
            p.z = depth - swim + p.z;
    }
    else if (object->HasVariable<NiPoint3>(STANDSPACE) && CollisionSystemImpl::Exists())
    {
        NiPoint3& rotation = object->GetVariable<NiPoint3>(ROTATION);
        p.z = COLLISIONSYSTEM()->GetGroundHeight(object, rotation.x, rotation.y);
    }
    p.z += m_fHeightOffset;
    if (object->HasVariable<float>(DEEPNESS))
        p.z -= object->GetVariable<float>(DEEPNESS);

    if (m_iMode != 1 &&
        (object->GetBoolVariable(WATERSOURCE) || object->GetBoolVariable(GRIDSNAP) || m_bGridBased))
    {
        // The object's own interval wins over the general grid setting.
        const float interval = object->HasVariable<float>(GRIDSNAPINTERVAL) ? object->GetVariable<float>(GRIDSNAPINTERVAL)
                                                                           : m_fGridSnapInterval;
        NiPoint3 half;
        const bool sized = PlacementHalfExtent(object, half);
        // With a terrain present, snapping sets z anew from the ground at the snapped point, so
        // the height worked out above lasts only for objects that are not snapped.
        SnapToGrid(interval, false, sized ? &half : nullptr, p);
    }

    BuildMove(object, p);
    if (object->GetBoolVariable(STAFF))
        StaffAIController::PlaceStaffAtHome(object);
    if (TerrainImpl::Exists())
    {
        // The terrain brush follows the object, using the snapped point and not the one passed in.
        TerrainBrush& brush = TERRAINIMPL()->m_kBrush;
        brush.m_fAngle = object->GetVariable<NiPoint3>(ROTATION).z;
        brush.m_fCentreX = p.x;
        brush.m_fCentreY = p.y;
    }
    if (HasInfluenceArea(object) && AppTerrain::Exists() && TerrainImpl::Exists())
    {
        // Clamped first, so that the overlay is drawn with the offset that will really apply.
        TERRAIN()->ClampInfluenceOffset(object, false);
        TERRAIN()->ShowInfluenceOverlay(object);
    }
    return MarkSpot(object);
}

bool BuildSystemImpl::MarkSpot(GameObjectPtr object)
{
    bool valid = IsPlaceable(object);
    // The ground check runs only for a spot that has already passed IsPlaceable.
    if (valid && object->GetBoolVariable(OBSTACLE) && object->GetBoolVariable(TERRAFORMER))
        valid = TERRAFORMSYSTEM()->CheckGroundUnder(object, true);
    SetPlacementMark(valid, object);
    return valid;
}

void BuildSystemImpl::SnapToGrid(float interval, bool alignFootprint, const NiPoint3* halfExtent, NiPoint3& position)
{
    // The interval is cut to a whole number, so 0.9 counts as no grid at all. This test also keeps
    // the divisions below from dividing by zero.
    const int32 n = static_cast<int32>(interval);
    if (n < 1)
    {
        // No grid step fits: the point keeps its place, only its height follows the ground.
        static bool s_reported = false;
        if (!std::exchange(s_reported, true))
            ErrorAt(u"BuildSystem", __LINE__)->DebugFormat(u"grid interval # below 1, not snapped", interval);
    }
    else if (halfExtent && (alignFootprint || 2.0f * std::min(halfExtent->x, halfExtent->y) >= static_cast<float>(n)))
    {
        for (const auto& [axis, half] : {std::pair{&position.x, halfExtent->x}, std::pair{&position.y, halfExtent->y}})
        {
            // Puts the footprint's edges on grid lines, not its centre. With a step of 50, a half
            // extent of 60 and x = 230, the width 120 needs 3 steps, so the offset is 75; (155 +
            // 25) / 50 gives 3, and x becomes 150 + 75 = 225. The covered steps then run from 150
            // to 300.
            const int32 width = 2 * static_cast<int32>(half);
            const int32 steps = width / n + (width % n != 0 ? 1 : 0);
            const int32 o = static_cast<int32>(static_cast<float>(n * steps) * 0.5f);
            *axis = static_cast<float>((static_cast<int32>(*axis - static_cast<float>(o)) + n / 2) / n) *
                        static_cast<float>(n) +
                    static_cast<float>(o);
        }
    }
    else
    {
        for (float* axis : {&position.x, &position.y})
            *axis = static_cast<float>((static_cast<int32>(*axis) + n / 2) / n) * static_cast<float>(n);
    }
    if (TerrainImpl::Exists())
        position.z = TERRAINIMPL()->GetHeight(position.x, position.y, true);
}

bool BuildSystemImpl::IsPlaceable(GameObjectPtr object) const
{
    if (!object)
        return false;
    if (BuildEditorOpen())
        return true;
    // Plants depend on the plant account and everything else on the construction account, except
    // animals and staff, which no account holds back here.
    if (object->GetBoolVariable(PLANT))
    {
        if (PlacementBlocked("plant"))
            return false;
    }
    else if (!object->GetBoolVariable(ANIMAL) && !object->GetBoolVariable(STAFF) && PlacementBlocked("construction"))
        return false;
    const bool actor = object->GetBoolVariable(ACTOR);
    // Something that is neither actor nor obstacle takes up no room, so the cell and collision
    // tests are skipped.
    if (!actor && !object->GetBoolVariable(OBSTACLE))
        return true;

    // An object outside the cell partition (CELL -1) has no cell to test.
    const int32 cell = object->HasVariable<int32, VAR_INT>(CELL) ? object->GetVariable<int32, VAR_INT>(CELL) : -1;
    if (cell >= 0 && TerrainImpl::Exists())
    {
        TerrainImpl* terrain = TERRAINIMPL();
        if (terrain->GetSize() > 0 && terrain->IsCellBlocked(cell))
            return false;
        const NiPoint3& at = object->GetVariable<NiPoint3>(TRANSLATION);
        const float depth = PlacementWaterDepth(object, at.x, at.y);
        // An actor swims once the water covers its full height, twice the half extent: with 40, a
        // depth of 80 is enough and 79 is not. An obstacle never counts as swimming, so the
        // forbidden surface refuses it at any depth.
        const bool swims = actor && object->HasVariable<NiPoint3>(DIMENSION) &&
                           2.0f * object->GetVariable<NiPoint3>(DIMENSION).z <= depth;
        const STDvector<SurfaceData>& surfaces = terrain->m_kGroundGrid.Surfaces().GetCells();
        if (!swims && cell >= 0 && static_cast<std::size_t>(cell) < surfaces.size() &&
            surfaces[static_cast<std::size_t>(cell)].m_uShownSurface == kNoStandSurface)
            return false;
    }
    // Until the collision system is ready there is nothing to test against, and the spot is
    // accepted.
    if (!CollisionSystemImpl::Exists() || !COLLISIONSYSTEM()->m_bReady)
        return true;
    const String type = object->HasVariable<String>(COLLISIONTYPE) ? object->GetVariable<String>(COLLISIONTYPE)
                                                                     : String();
    return !COLLISIONSYSTEM()->TestCollisionAtCurrentPosition(type, object, true);
}

bool BuildSystemImpl::IsConstructionAllowed(const STDvector<GameObjectPtr>& /*objects*/) const
{
    return BuildEditorOpen() || !PlacementBlocked("construction");
}

void BuildSystemImpl::SetPlacementMark(bool valid, GameObjectPtr object)
{
    const WString texture = valid ? u"mfree" : u"mlocked";
    bool rectangular = false;
    // Without an object only the focus texture changes. Otherwise the children are coloured too,
    // so that a group shows one verdict, and the rectangular mark is kept for objects that are
    // neither actors nor round.
    if (object)
    {
        const NiColorA colour = valid ? NiColorA(1.0f, 1.0f, 1.0f, 1.0f) : NiColorA(1.0f, 0.0f, 0.0f, 1.0f);
        PlacementColour(object, colour);
        for (const uint32 child : BuildChildIds(*object))
            PlacementColour(BuildFind(child), colour);
        rectangular = !object->GetBoolVariable(ACTOR) && !object->HasVariable<float>(COLLISIONRADIUS);
    }
    FOCUSSYSTEM()->SetFocusTexture(texture, rectangular);
}

bool BuildSystemImpl::HasInfluenceArea(GameObjectPtr object) const
{
    if (!object || !object->HasInfluence())
        return false;
    if (object->GetBoolVariable(STAFF) || object->GetBoolVariable(HEATRADIATOR) || object->GetBoolVariable(COOLINGUNIT))
        return true;
    // Other objects with influence count only when a staff member is linked to them, or when the
    // editor is open.
    return ObjectLinkManager::GetInstance()->FindLinkedObject(object, STAFF, 0) != 0 || BuildEditorOpen();
}

void BuildSystemImpl::ShowInfluence(GameObjectPtr object)
{
    if (!object)
        return;
    const bool influence = HasInfluenceArea(object);
    // With nothing in hand and no area to show, the current overlay is left alone. An item in hand
    // without influence goes on, so that the overlay of the previous object is cleared.
    if (m_uiBuildObjectId == 0 && !influence)
        return;
    const bool terrain = AppTerrain::Exists() && TerrainImpl::Exists();
    if (terrain)
        TERRAIN()->ShowInfluenceOverlay(GameObjectPtr());
    if (influence)
    {
        if (terrain)
        {
            TERRAIN()->ShowInfluenceOverlay(object);
            TERRAIN()->UpdateInfluence(object, false);
        }
        if (!object->GetBoolVariable(ANIMAL) && !object->GetBoolVariable(VISITOR))
            FOCUSSYSTEM()->EnableAreaVisualisation();
    }
    if (BuildEditorOpen() && GroundViewer::Exists())
        GROUNDVIEWER()->InvalidateAllTiles();
}
