/*
 * Moves objects between the player's hand and the location: placing, picking up, dropping,
 * deleting and registering them. Place first hands path tools to the build tools and, in online
 * play, sends the placement to the location service. Otherwise it appends a waypoint, puts a moved
 * object back, or creates a copy while the build object stays in hand. PickUpObject starts a move
 * by setting m_uiBuildObjectId and m_bMovingExisting, which Place later reads and clears.
 * UnregisterObject releases an object's ties to ground, doors and collision, RegisterPlacedObject
 * restores them, and both recurse through CHILDIDLIST.
 */
#include "game/build/BuildSystemImpl.h"

#include <cmath>
#include <set>

#include "base/ai/CCellPartitionSystemImpl.h"
#include "base/ai/CollisionSystemImpl.h"
#include "base/application/Application.h"
#include "base/application/audio/AudioSystem.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/MultiSelection.h"
#include "base/gameobject/ObjectSubordinator.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/graphics/GroundViewer.h"
#include "base/terrain/TerrainImpl.h"
#include "base/terrain/WaterDepth.h"
#include "base/utils/FileFunctions.h"
#include "base/utils/FolderRegistry.h"
#include "base/utils/MTRand.h"
#include "game/actors/ActorController.h"
#include "game/actors/WayManager.h"
#include "game/build/BuildHost.h"
#include "game/build/BuildShared.h"
#include "game/build/CBuildToolsImpl.h"
#include "game/build/CUndoSystemImpl.h"
#include "game/build/TerraformSystem.h"
#include "game/economy/EcoSimImpl.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/Inventory.h"
#include "game/people/StaffAIController.h"
#include "game/terrain/AppTerrain.h"

namespace
{
constexpr int32 kPlaceSound = NamedSoundBuildObject, kPlantSound = NamedSoundBuildPlant;
constexpr float kPlaceVolume = 0.65f;

bool PlaceOnline()
{
    return HasNetworkMode(2);
}

void PlaceSetGravity(const GameObjectPtr& actor, bool on)
{
    ActorController::SetGravityMode(actor, on);
}

int32 PlaceAIState(const GameObjectPtr& object)
{
    // An object without AISTATE counts as state 0, so HoldActor and DropHeldActor treat it like an
    // actor that is in state 0.
    return object->HasVariable<int32>(AISTATE) ? object->GetVariable<int32>(AISTATE) : 0;
}

void PlaceRefreshWater(const GameObjectPtr& object)
{
    // The cell size divides the position below, so a size of zero or less must leave here.
    if (!TerrainImpl::Exists() || TERRAINIMPL()->m_fCellSize <= 0.0f)
        return;
    TerrainImpl* terrain = TERRAINIMPL();
    const NiPoint3& at = object->GetVariable<NiPoint3>(TRANSLATION);
    const int32 n = terrain->GetSize();
    // Rounds to the nearest cell instead of cutting off. With a cell size of 50 and a terrain size
    // of 100, the point (130, 70) gives column lround(2.6) = 3 and row lround(1.4) = 1, so the
    // refreshed cell is 1 * 100 + 3 = 103. A point outside the terrain by less than half a cell
    // still rounds onto the edge cell.
    const int32 column = static_cast<int32>(std::lround(at.x / terrain->m_fCellSize));
    const int32 row = static_cast<int32>(std::lround(at.y / terrain->m_fCellSize));
    if (column < 0 || row < 0 || column >= n || row >= n)
        return;
    BuildHost::Get()->RefreshTerrainCells({3, true, false}, CellSet{row * n + column});
}

// Re-reads the graphic of a changed MORPHSTATE; the scene takes the new one.
void PlaceReinitGraphic(const GameObjectPtr& object)
{
    // InitGraphic runs in any case; only an object that is already in the scene is taken out and
    // added again, so an object not yet shown is not put there by this call.
    if (!object->InitGraphic() || !GraphicSystemImpl::Exists() || !GRAPHICSYSTEM()->IsObjectAdded(object))
        return;
    GRAPHICSYSTEM()->RemoveObject(object->GetId());
    GRAPHICSYSTEM()->AddObject(object);
}
} // namespace

void BuildSystemImpl::RandomizeMorphState(GameObjectPtr object)
{
    if (!object->GetBoolVariable(RANDOMMORPHSTATE) || !object->HasVariable<STDvector<String>>(GRAPHICARRAY) ||
        !object->HasVariable<String>(MORPHSTATE))
        return;
    const STDvector<String>& entries = object->GetVariable<STDvector<String>>(GRAPHICARRAY);
    // An empty array has no entry to take: the morph state stays.
    if (entries.empty())
        return;
    const uint32 count = static_cast<uint32>(entries.size());
    uint32 r = MTRAND()->RandIntMax(count);
    // Keeps the index inside the array even if the roll equals the bound: with 3 entries, a roll
    // of 3 becomes entry 0.
    if (r >= count)
        r = 0;
    object->GetVariable<String>(MORPHSTATE) = entries[r];
    PlaceReinitGraphic(object);
}

// Everything that can refuse the spot is tested before an undo step is opened or a message is
// sent, except for path tools, whose checks are left to PlaceObject. The online route returns
// before the undo step, so undo covers offline placement only.
bool BuildSystemImpl::Place()
{
    if (IsBuildPathTool(m_sToolName))
    {
        UNDOSYSTEM()->BeginStep();
        const bool placed = BUILDTOOLS()->PlaceObject(m_uiBuildObjectId);
        if (placed && AudioSystem::Exists())
            AUDIOSYSTEM()->PlayNamedSound(kPlaceSound, false, false, kPlaceVolume);
        return placed;
    }
    const GameObjectPtr build = BuildFind(m_uiBuildObjectId);
    if (!build || !IsPlaceable(build))
        return false;
    if (build->GetBoolVariable(TERRAFORMER) && !TERRAFORMSYSTEM()->CheckGroundUnder(build, true))
        return false;
    if (PlaceOnline())
    {
        // The service makes the object under the build object's id for every client, this
        // one too: the item in hand takes a new id, or this client would refuse its own
        // placement and the service the next one.
        SendPlacement(build);
        // The placement has already been sent, so a failed renewal does not undo it: the mark
        // turns to locked with no object to colour, and the call still reports success.
        if (!RenewBuildObject(build))
            SetPlacementMark(false, GameObjectPtr());
        return true;
    }

    UNDOSYSTEM()->BeginStep();
    const NiPoint3 p = build->GetVariable<NiPoint3>(TRANSLATION);
    const float heading = build->GetVariable<NiPoint3>(ROTATION).z;
    const int64 life = build->HasVariable<int64>(LIFECOUNT) ? build->GetVariable<int64>(LIFECOUNT) : 0;

    if (build->GetBoolVariable(WAYPOINT))
    {
        // A waypoint that belongs to no way passes 0 as its parent. This route returns at once, so
        // a waypoint gets no sound, no random turn and no fresh mark, and the build object stays
        // in hand for the next one.
        const uint32 way = build->HasVariable<uint32>(WAYPARENTID) ? build->GetVariable<uint32>(WAYPARENTID) : 0;
        return WAYMANAGER()->AppendNewWaypoint(way, p, heading, AnimCode(0), -1.0f, 0, 0, WString()) != 0;
    }

    if (m_bMovingExisting)
    {
        BuildTakeOutOfScene(*build);
        AppGameObject::Activate(build, true);
        // Registration relocks the ground and recreates the doors that UnregisterObject released
        // at pick-up. If it fails, the object in hand is marked locked and the hand's fields stay
        // as they are, so it still counts as a move.
        if (!RegisterPlacedObject(build->GetId()))
        {
            SetPlacementMark(false, build);
            return false;
        }
        BuildHost* host = BuildHost::Get();
        Inventory::RemoveItemFromInventory(host->GetUserAvatarId(), build->GetId());
        host->RefreshBuildMenu();
        // The hand's fields are emptied before RemoveBuildObject(0) runs, so that call no longer
        // finds the object just placed as the one in hand.
        m_uiBuildObjectId = 0;
        m_bMovingExisting = false;
        m_sBuildFolder.clear();
        m_sToolName.clear();
        RemoveBuildObject(0);
    }
    else
    {
        GameObjectPtr placed;
        // Creation takes only the heading; SetUpPlacedObject copies the full rotation and the
        // graphic from the build object afterwards.
        AppGameObject::CreateObject(placed, build->GetName(), build->GetFolder(), p, heading, true, life, 0, 0);
        if (placed)
            SetUpPlacedObject(build, placed);
    }
    PlayPlacementSound(build);
    // A copy has already taken its rotation in SetUpPlacedObject, so there the random turn shows
    // on the next copy and not on the one just placed.
    ApplyRandomDirection(build);
    // The item in hand now stands on its own copy: its mark says so before the mouse moves.
    if (BuildFind(m_uiBuildObjectId) == build)
        MarkSpot(build);
    return true;
}

void BuildSystemImpl::SetUpPlacedObject(GameObjectPtr build, GameObjectPtr placed)
{
    // CreateObject was given only the z rotation; this also brings over any tilt about x and y.
    placed->GetVariable<NiPoint3>(ROTATION) = build->GetVariable<NiPoint3>(ROTATION);
    // The copy must take the morph state before RandomizeMorphState rolls a new one for the build
    // object below. In the other order the placed object would not look like the preview the
    // player had in hand.
    if (build->HasVariable<String>(MORPHSTATE) && placed->HasVariable<String>(MORPHSTATE))
    {
        placed->GetVariable<String>(MORPHSTATE) = build->GetVariable<String>(MORPHSTATE);
        PlaceReinitGraphic(placed);
    }
    // The next copy looks different.
    RandomizeMorphState(build);
    AppGameObject::SetDisplayName(placed, true);
    // Dung and waste are left out because RemoveDungIn destroys whatever carries those flags under
    // the footprint, which could include the object just placed.
    if (placed->GetBoolVariable(OBSTACLE) && !placed->GetBoolVariable(SHIT) && !placed->GetBoolVariable(WASTE))
        RemoveDungUnder(placed);
    if (placed->GetBoolVariable(WATERSOURCE))
        PlaceRefreshWater(placed);
    if (placed->GetBoolVariable(ACTOR))
    {
        ActorController::Stop(placed);
        PlaceSetGravity(placed, true);
    }
    UNDOSYSTEM()->RecordPlaced(placed, true);
    if ((placed->GetBoolVariable(HEATRADIATOR) || placed->GetBoolVariable(COOLINGUNIT)) && AppTerrain::Exists() &&
        TerrainImpl::Exists())
        TERRAIN()->UpdateClimateInfluence(placed, false);
    AppGameObject::CreateDoors(placed);
    if (ObjectSubordinator::Exists())
        ObjectSubordinator::Instance()->UpdateChildTransforms(placed);
    if (placed->GetBoolVariable(STAFF))
        StaffAIController::CreateStaffForHome(placed);
    if (placed->GetBoolVariable(FEEDER) && placed->HasVariable<float>(DECAY))
        placed->GetVariable<float>(DECAY) = 1.0f;
    // The economy hears of an object only in this copy route; RegisterPlacedObject, which serves
    // moved objects, makes no trade, so moving something is not booked as a second purchase.
    if (EcoSimImpl::Exists())
        ECOSIM()->TradeObject(placed, BuildEconomyCategory(placed), true, false);
}

void BuildSystemImpl::RemoveDungUnder(GameObjectPtr object)
{
    if (!TerrainImpl::Exists() || !CCellPartitionSystemImpl::Exists())
        return;
    const NiPoint3& at = object->GetVariable<NiPoint3>(TRANSLATION);
    // DIMENSION holds half extents, so the rectangle reaches x and y to either side of the
    // object's centre and is turned by its heading.
    const NiPoint3 half =
        object->HasVariable<NiPoint3>(DIMENSION) ? object->GetVariable<NiPoint3>(DIMENSION) : NiPoint3();
    CellSet cells;
    TERRAINIMPL()->SelectRotatedRect(cells, at.x, at.y, half.x, half.y, object->GetVariable<NiPoint3>(ROTATION).z);
    RemoveDungIn(cells);
}

void BuildSystemImpl::RemoveDungIn(const CellSet& cells)
{
    if (!TerrainImpl::Exists() || !CCellPartitionSystemImpl::Exists())
        return;
    TerrainImpl* terrain = TERRAINIMPL();
    const int32 n = terrain->GetSize();
    const CCellPartitionSystemImpl* partition = CCellPartitionSystemImpl::Instance();
    // Ids are gathered first and destroyed after the walk, because destroying an object while its
    // cell's list is being read could change that list. The set also makes sure that an object
    // filed in several cells, or in both lists of one cell, is destroyed once.
    std::set<uint32> dung;
    for (const int32 cell : cells)
    {
        // Cells are numbered row by row, the reverse of the sum in PlaceRefreshWater: with a size
        // of 100, cell 103 is column 3, row 1. The partition is then asked for its own index at
        // that world position, so its numbering need not match the terrain's.
        const float x = static_cast<float>(cell % n) * terrain->m_fCellSize;
        const float y = static_cast<float>(cell / n) * terrain->m_fCellSize;
        const int32 index = partition->GetCellIndex(x, y);
        // Dung is filed as an obstacle, waste may be either.
        for (const CellPartitionIds ids : {partition->GetCellObjects(index), partition->GetCellObstacles(index)})
            for (const uint32 id : ids)
                if (const GameObjectPtr other = BuildFind(id))
                    if (other->GetBoolVariable(SHIT) || other->GetBoolVariable(WASTE))
                        dung.insert(id);
    }
    for (const uint32 id : dung)
        AppGameObject::DestroyObject(id, false, 0);
}

void BuildSystemImpl::PlayPlacementSound(GameObjectPtr object)
{
    if (!AudioSystem::Exists())
        return;
    // An animal's cry is entry 211 of the sound list, which our sounds do not hold; other
    // actors make no sound.
    if (object->GetBoolVariable(ACTOR))
        return;
    AUDIOSYSTEM()->PlayNamedSound(object->GetBoolVariable(PLANT) ? kPlantSound : kPlaceSound, false, false,
                                  kPlaceVolume);
}

void BuildSystemImpl::ApplyRandomDirection(GameObjectPtr object)
{
    if (!object->HasVariable<bool>(RANDOMDIRECTION))
        return;
    const double turn = kBuildTwoPi;
    float a = static_cast<float>(MTRAND()->RandExcTo(turn));
    // Grid-bound objects are turned to the nearest quarter. A roll of 2.0 gives floor(1.27 + 0.5)
    // = 1, one quarter turn; a roll of 5.8 gives floor(3.69 + 0.5) = 4, a full turn, which faces
    // the same way as 0.
    if (object->HasVariable<bool>(GRIDSNAP) || m_bGridBased)
        a = std::floor(a / kBuildHalfPi + 0.5f) * kBuildHalfPi;
    BuildTurn(object, a);
}

bool BuildSystemImpl::PickUpObject(uint32 id)
{
    // Only one item can be in hand. If the current one is still there after RemoveBuildObject, the
    // pick is refused before anything else is touched.
    if (m_uiBuildObjectId != 0)
    {
        RemoveBuildObject(0);
        if (m_uiBuildObjectId != 0)
            return false;
    }
    if (GroundViewer::Exists())
        GROUNDVIEWER()->InvalidateAllTiles();
    if (CFocusSystemImpl::Exists())
        FOCUSSYSTEM()->DisableAreaVisualisation();
    // Work of the previous tool is closed before the hand changes: path controllers stop, the open
    // undo step ends, and the mode and tool name are reset. Place would otherwise still take the
    // path tool route for the picked object.
    BUILDTOOLS()->StopPathControllers();
    UNDOSYSTEM()->EndStep();
    m_iMode = 0;
    m_sToolName.clear();
    const GameObjectPtr object = BuildFind(id);
    if (!object)
        return false;
    m_uiBuildObjectId = id;
    // Runs before the translation is overwritten below, so that doors and ground lock are released
    // while the object still stands at its old spot.
    UnregisterObject(id);
    m_sBuildFolder = object->GetFolder();
    // Set before the pick: a failed pick must not let Cancel take the object for a fresh one.
    m_bMovingExisting = true;
    if (GraphicSystemImpl::Exists())
        GRAPHICSYSTEM()->AddObject(object);
    if (CollisionSystemImpl::Exists())
        COLLISIONSYSTEM()->AddObject(object);
    // From here on, a false result does not mean an empty hand: the id, folder and moving flag are
    // set and the object is unregistered. It merely keeps its old position and gets no placement
    // mark until it is moved.
    if (!GraphicSystemImpl::Exists() || !GRAPHICSYSTEM()->m_bMouseGroundPointValid)
        return false;
    // This is a reference into the object, so each change to it moves the object's stored position
    // directly.
    NiPoint3& at = object->GetVariable<NiPoint3>(TRANSLATION);
    at = GRAPHICSYSTEM()->m_kMouseGroundPoint;
    // Animals hang above the water surface, or above the ground where it is dry. With the ground
    // at 20 and water 60 deep, z becomes 60 + 100 + 20 = 180, before the height offset is added.
    if (m_sBuildFolder == FolderRegistry::GetFolderNarrow("animal") && TerrainImpl::Exists())
        at.z = GetWaterDepthAt(TERRAINIMPL(), at.x, at.y, object->GetBoolVariable(OBSTACLE)) + 100.0f + at.z;
    at.z += m_fHeightOffset;
    // Starts from the object's own heading, so nothing gathered for an earlier item carries over
    // to this one.
    m_fRotationAccumulator = object->GetVariable<NiPoint3>(ROTATION).z;
    ShowInfluence(object);
    FocusObject(object, false, object->GetBoolVariable(OBSTACLE));
    SetPlacementMark(true, object);
    return true;
}

void BuildSystemImpl::HoldActor(uint32 id)
{
    const GameObjectPtr actor = BuildFind(id);
    if (!actor || !actor->GetBoolVariable(ACTOR))
        return;
    // Without this, gravity would act on the actor while it is carried; DropHeldActor switches it
    // on again. Only an actor in state 0 is also stopped and given the hanging animation, while
    // others keep what they were doing.
    PlaceSetGravity(actor, false);
    if (PlaceAIState(actor) == 0)
    {
        ActorController::Stop(actor);
        ActorController::SetAIStateTarget(actor, 2);
        ActorController::StartAnimation(actor, AnimCode(kBuildHangAnimation), GameObjectPtr());
    }
    m_uiHeldActorId = id;
}

bool BuildSystemImpl::DropHeldActor(bool skipStaff)
{
    // An empty hand counts as a successful drop, and so does a held id whose object no longer
    // exists. The only failure is a spot that IsPlaceable refuses.
    if (m_uiHeldActorId == 0)
        return true;
    if (const GameObjectPtr actor = BuildFind(m_uiHeldActorId))
    {
        // Tested before anything changes, so after a refusal the actor is still held, with its
        // gravity still off, and the drop can be tried again elsewhere.
        if (!IsPlaceable(actor))
            return false;
        const bool isActor = actor->GetBoolVariable(ACTOR);
        if (isActor)
            PlaceSetGravity(actor, true);
        if (actor->GetBoolVariable(STAFF) && !skipStaff)
        {
            StaffAIController::CreateStaffForHome(actor);
            StaffAIController::PlaceStaffAtHome(actor);
        }
        if (isActor && PlaceAIState(actor) == 0)
        {
            ActorController::Stop(actor);
            ActorController::SetAIStateTarget(actor, 2);
        }
    }
    m_uiHeldActorId = 0;
    return true;
}

bool BuildSystemImpl::DeleteObject(GameObjectPtr object)
{
    // Online this only asks the service to destroy the object; true means the request was handed
    // on, not that the object is gone. An avatar is the one case refused.
    if (PlaceOnline())
    {
        if (object->GetBoolVariable(AVATAR))
            return false;
        SendRemoval(object->GetId());
        return true;
    }
    CUndoSystemImpl* undo = UNDOSYSTEM();
    // Each deletion gets an undo step of its own, so deleting a selection of three objects offline
    // makes three steps.
    undo->BeginStep();
    AppGameObject::DestroyObject(object->GetId(), true, 0);
    undo->EndStep();
    return true;
}

void BuildSystemImpl::DeleteFocusedObject()
{
    CFocusSystemImpl* focus = FOCUSSYSTEM();
    const GameObjectPtr object = BuildFind(focus->m_uiFocusId);
    if (object)
    {
        const int32 cell = object->HasVariable<int32, VAR_INT>(CELL) ? object->GetVariable<int32, VAR_INT>(CELL) : -1;
        // Outside the editor, an object on a blocked cell is not deleted, yet its focus is still
        // cleared below. An object with no cell, read as -1, is never blocked.
        const bool blocked = !BuildEditorOpen() && cell >= 0 && TerrainImpl::Exists() &&
                             TERRAINIMPL()->IsCellBlocked(cell);
        // An avatar stays, and so does the focus on it.
        if (!blocked && !DeleteObject(object))
            return;
    }
    focus->ClearFocus();
}

void BuildSystemImpl::DeleteSelectedObjects()
{
    // The loop walks a local copy, so deletions cannot disturb it by changing the selection. An id
    // whose object went away with an earlier one is skipped. A refusal ends the loop, and since
    // the set is sorted, the objects with higher ids then stay.
    const std::set<uint32> ids = MultiSelection::GetIds();
    for (const uint32 id : ids)
        if (const GameObjectPtr object = BuildFind(id))
            if (!DeleteObject(object))
                return;
}

bool BuildSystemImpl::IsObjectRegistered(GameObjectPtr object)
{
    if (!object)
        return false;
    // For an obstacle the ground lock alone decides, even if it is also an actor. Other actors
    // count as registered while gravity acts on them, and anything else never does.
    if (object->GetBoolVariable(OBSTACLE))
        return object->GetBoolVariable(GROUNDFIXED);
    return object->GetBoolVariable(ACTOR) && object->GetBoolVariable(GRAVITYMODE);
}

bool BuildSystemImpl::RegisterPlacedObject(uint32 id)
{
    const GameObjectPtr object = BuildFind(id);
    if (!object)
        return false;
    // An obstacle that is already fixed to the ground skips this block, so registering it again
    // does not lock its ground a second time.
    if (object->GetBoolVariable(OBSTACLE) && !object->GetBoolVariable(GROUNDFIXED))
    {
        TERRAFORMSYSTEM()->OnObjectAdded(object);
        TERRAFORMSYSTEM()->LockGroundUnder(object);
        if (CollisionSystemImpl::Exists())
            COLLISIONSYSTEM()->SetGroundFixed(object);
    }
    if (object->GetBoolVariable(WATERSOURCE))
        PlaceRefreshWater(object);
    if (object->GetBoolVariable(ACTOR))
    {
        ActorController::Stop(object);
        PlaceSetGravity(object, true);
    }
    AppGameObject::CreateDoors(object);
    if (object->GetBoolVariable(STAFF))
        StaffAIController::CreateStaffForHome(object);
    if ((object->GetBoolVariable(HEATRADIATOR) || object->GetBoolVariable(COOLINGUNIT)) && AppTerrain::Exists() &&
        TerrainImpl::Exists())
        TERRAIN()->UpdateClimateInfluence(object, false);
    if (ObjectSubordinator::Exists())
        ObjectSubordinator::Instance()->UpdateChildTransforms(object);
    if (object->HasVariable<STDvector<uint32>>(CHILDIDLIST))
    {
        // The list is copied because the recursion runs code that may change the parent's
        // variables. A child that no longer exists returns false, which is ignored: the parent
        // still counts as registered.
        const STDvector<uint32> children = object->GetVariable<STDvector<uint32>>(CHILDIDLIST);
        for (const uint32 child : children)
            RegisterPlacedObject(child);
    }
    return true;
}

bool BuildSystemImpl::UnregisterObject(uint32 id)
{
    const GameObjectPtr object = BuildFind(id);
    if (!object)
        return false;
    if (object->GetBoolVariable(OBSTACLE))
    {
        AppGameObject::DestroyDoors(object);
        TERRAFORMSYSTEM()->UnlockGroundUnder(object);
        if (CollisionSystemImpl::Exists())
            COLLISIONSYSTEM()->ClearGroundFixed(object);
    }
    if (object->GetBoolVariable(ACTOR))
    {
        // Gravity is left on here, just as after registering; switching it off for a carried actor
        // is HoldActor's job.
        ActorController::Stop(object);
        PlaceSetGravity(object, true);
    }
    if (object->HasVariable<STDvector<uint32>>(CHILDIDLIST))
    {
        const STDvector<uint32> children = object->GetVariable<STDvector<uint32>>(CHILDIDLIST);
        for (const uint32 child : children)
            UnregisterObject(child);
    }
    return true;
}

void BuildSystemImpl::DetachChildren(uint32 id)
{
    const GameObjectPtr object = BuildFind(id);
    if (!object)
        return;
    // The ids are copied before the first Detach, which may change the object's own list, and the
    // set drops duplicates so that no child is detached or removed twice. Each link is cut before
    // its child is removed.
    const STDvector<uint32> ids = BuildChildIds(*object);
    const std::set<uint32> children(ids.begin(), ids.end());
    for (const uint32 child : children)
    {
        if (ObjectSubordinator::Exists())
            ObjectSubordinator::Instance()->Detach(child);
        RemoveBuildObject(child);
    }
}
