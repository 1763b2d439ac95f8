/*
 * Takes an item from its choice to its cancelling as the object under the player's mouse, and also
 * serves the editor keys, the cell pick and the fence ends. SetBuildFolder has to come first,
 * since StartBuild refuses to work without a folder; StartBuild then hands over to a build tool or
 * makes an object whose id m_uiBuildObjectId keeps. FollowMouse and RotateBuildObject find the
 * object by that id, and for an ordinary object both end in MoveBuildObjectTo, which tests the
 * spot. Cancel reads an empty folder as the sign that a held actor, not a build object, has to be
 * put down.
 */
#include "game/build/BuildSystemImpl.h"

#include <cmath>

#include "base/ai/CDateImpl.h"
#include "base/ai/CollisionSystemImpl.h"
#include "base/application/input/CursorSystemImpl.h"
#include "base/gameobject/Config.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/MultiSelection.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "base/graphics/CameraSystemImpl.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/graphics/GroundViewer.h"
#include "base/gui/Manager.h"
#include "base/terrain/TerrainImpl.h"
#include "base/terrain/WaterDepth.h"
#include "base/utils/DataImpl.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/FolderRegistry.h"
#include "base/utils/MTRand.h"
#include "base/utils/MathFunctions.h"
#include "base/utils/StringConversion.h"
#include "game/actors/ActorController.h"
#include "game/build/BuildShared.h"
#include "game/build/CBuildToolsImpl.h"
#include "game/build/CFenceBuildController.h"
#include "game/build/CUndoSystemImpl.h"
#include "game/build/TerraformSystem.h"
#include "game/people/StaffAIController.h"
#include "game/terrain/AppTerrain.h"

namespace
{
constexpr int32 kCursorStandard = 2;
constexpr int32 kCursorHover = 14;
// Limit of 64-bit life counts: days * 360 * ticks per day beyond it are clamped.
constexpr int64 kMostLife = INT64_MAX / 2;

void BuildSetCursor(int32 cursor)
{
    if (CursorSystemImpl::Exists())
        CURSORSYSTEM()->SetCursor(cursor, false);
}

// The ground highlight's extent on one side of an object of that size.
float BuildFocusExtent(float size, float least)
{
    // Below 75 the extent is a flat 75, from 75 on it is the size plus a margin of 15, and the
    // caller's least value wins over both. A size of 40 gives 75 and a size of 100 gives 115; with
    // a least value of 150 both become 150.
    const float extent = size < 75.0f ? 75.0f : size + 15.0f;
    return extent > least ? extent : least;
}

// "defaultage" in years of 360 days, in game ticks; a huge age is clamped.
int64 BuildLifeCount(int32 years)
{
    // Without a calendar a day counts 0 ticks, so the life comes out as 0.
    const int64 perDay = CDateImpl::Exists() ? GLOBALDATE()->GetTicksPerDay() : 0;
    // The product is formed in floating point because it could overflow an int64 before the clamp
    // below gets to see it. With 100 ticks per day, 2 years give 2 * 360 * 100 = 72000 ticks; a
    // negative age ends as 0.
    const long double life = static_cast<long double>(years) * 360.0L * static_cast<long double>(perDay);
    if (life > static_cast<long double>(kMostLife))
        return kMostLife;
    return life < 0.0L ? 0 : static_cast<int64>(life);
}

void BuildRefreshMarks()
{
    TerraformSystem* terraform = TERRAFORMSYSTEM();
    // The marks are cleared before the refresh, so that the ground is refreshed from the state
    // without them.
    terraform->ClearMarks(2);
    terraform->RefreshGround(true, false);
}

// The ground viewer draws its tiles afresh for the build, cell pick or plain view.
void BuildGroundViewerMode(uint8 /*mode*/)
{
    if (GroundViewer::Exists())
        GROUNDVIEWER()->InvalidateAllTiles();
}

void BuildDisableArea()
{
    if (CFocusSystemImpl::Exists())
        FOCUSSYSTEM()->DisableAreaVisualisation();
}

void BuildEndUndoStep()
{
    UNDOSYSTEM()->EndStep();
}

void BuildClearFocus()
{
    if (CFocusSystemImpl::Exists())
        FOCUSSYSTEM()->ClearFocus();
}

// The world's own place of the object: unregistered for the change, registered again after.
class Unbound
{
public:
    explicit Unbound(GameObjectPtr object) : m_object(std::move(object))
    {
        // The state is remembered because the destructor may only register again what was
        // registered before; an object that was not in the world's records stays out of them.
        m_registered = BuildSystemImpl::IsObjectRegistered(m_object);
        if (m_registered)
            BUILDSYSTEM()->UnregisterObject(m_object->GetId());
    }
    ~Unbound()
    {
        // Runs when the scope ends, after a possible turn or move back, so the object is
        // registered with its final position and heading.
        if (m_registered)
            BUILDSYSTEM()->RegisterPlacedObject(m_object->GetId());
    }
    // A copy would register the same object a second time when it is destroyed.
    Unbound(const Unbound&) = delete;
    Unbound& operator=(const Unbound&) = delete;

private:
    GameObjectPtr m_object;
    bool m_registered = false;
};
} // namespace

BuildSystemImpl* BUILDSYSTEM()
{
    return BuildSystemImpl::Instance();
}

bool BuildSystemImpl::Initialize()
{
    const WString name = u"buildsystem";
    if (!DataImpl::Exists() || !Config::Exists(name, u"."))
        return true;
    Config config(name, u".");
    bool found = false;
    // Each key is optional on its own: one that is absent leaves the member at its default from
    // the header.
    if (config.HasValue<float>("gridsnapinterval"))
        m_fGridSnapInterval = config.GetValue<float>("gridsnapinterval", &found, m_fGridSnapInterval);
    if (config.HasValue<uint32>("mousemovethreshold"))
        m_uiMouseMoveThreshold = config.GetValue<uint32>("mousemovethreshold", &found, m_uiMouseMoveThreshold);
    if (config.HasValue<uint32>("mousemovespecialdelay"))
        m_uiMouseMoveSpecialDelay =
            config.GetValue<uint32>("mousemovespecialdelay", &found, m_uiMouseMoveSpecialDelay);
    return true;
}

void BuildSystemImpl::ResetMode()
{
    m_iMode = 0;
    BuildSetCursor(kCursorStandard);
}

void BuildSystemImpl::SetBuildFolder(const WString& folder)
{
    if (CFocusSystemImpl::Exists() && FOCUSSYSTEM()->m_uiFocusId != 0)
        BuildClearFocus();
    // The old object goes before the new folder is stored, because RemoveBuildObject empties
    // m_sBuildFolder and m_sToolName when a picked-up object was being moved. In the other order
    // the new folder would be lost.
    RemoveBuildObject(0);
    BUILDTOOLS()->StopPathControllers();
    m_sBuildFolder = folder;
    m_sBuildName.clear();
    m_sToolName.clear();
}

bool BuildSystemImpl::StartBuild(const WString& name, uint32 parentId)
{
    if (m_sBuildFolder.empty() || !Config::Exists(name, m_sBuildFolder))
        return false;
    m_sBuildName = name;
    BuildGroundViewerMode(3);
    BuildDisableArea();
    BUILDTOOLS()->StopPathControllers();
    // Whatever was being recorded is closed here, so that the new item does not add to the undo
    // step of the previous one.
    BuildEndUndoStep();

    Config config(name, m_sBuildFolder);
    // An item with a tool leaves here, before a start position is asked for, so a tool can start
    // even while the mouse is over no valid ground point.
    if (config.HasValue<String>("buildtool"))
        return StartTool(config, name);
    NiPoint3 p;
    if (!GetStartPosition(p))
        return false;
    bool found = false;
    const int64 life = config.HasValue<int32>("defaultage")
                           ? BuildLifeCount(config.GetValue<int32>("defaultage", &found, 0))
                           : 0;
    const bool itemSnaps = config.HasValue<bool>("gridsnap");
    if (config.HasValue<bool>("watersource") || itemSnaps || m_bGridBased)
    {
        // The item's own interval goes before the build system's m_fGridSnapInterval.
        const float interval = config.HasValue<float>("gridsnapinterval")
                                   ? config.GetValue<float>("gridsnapinterval", &found, m_fGridSnapInterval)
                                   : m_fGridSnapInterval;
        NiPoint3 half;
        const bool sized = config.HasValue<NiPoint3>("size");
        if (sized)
            half = config.GetValue<NiPoint3>("size", &found, NiPoint3(2.0f, 2.0f, 0.0f)) * 0.5f;
        // The half size is passed only when the data gives a size; otherwise SnapToGrid gets a
        // null pointer and no footprint. This happens before the heading is worked out, because
        // CameraFacingHeading looks from the snapped point.
        SnapToGrid(interval, false, sized ? &half : nullptr, p);
    }
    float heading = config.HasValue<bool>("randomdirection") ? static_cast<float>(MTRAND()->RandExcTo(kBuildTwoPi))
                                                             : CameraFacingHeading(p);
    // Rounds to the nearest quarter turn. A heading of 1.0 is 0.64 quarter turns; adding 0.5 gives
    // 1.14, the floor is 1, and the object starts at 1.57.
    if (itemSnaps || m_bGridBased)
        heading = std::floor(heading / kBuildHalfPi + 0.5f) * kBuildHalfPi;

    m_uiBuildObjectId = CreateBuildObject(name, m_sBuildFolder, p, heading, life);
    m_fRotationAccumulator = 0.0f;
    const GameObjectPtr build = BuildFind(m_uiBuildObjectId);
    if (!build)
    {
        // The id is reset so that HasObjectInHand does not report an object that cannot be found.
        m_uiBuildObjectId = 0;
        SetPlacementMark(false, GameObjectPtr());
        return false;
    }
    SetUpBuildObject(build, parentId);
    return true;
}

bool BuildSystemImpl::StartTool(Config& config, const WString& name)
{
    bool found = false;
    const String tool = config.GetValue<String>("buildtool", &found, String());
    if (!found || tool.empty())
    {
        m_sToolName.clear();
        return false;
    }
    m_sToolName = ToWide(tool);
    if (AppTerrain::Exists() && TerrainImpl::Exists())
        TERRAIN()->ShowInfluenceOverlay(GameObjectPtr());
    m_uiBuildObjectId = BUILDTOOLS()->StartTool(name, m_sToolName, m_sBuildFolder);
    return true;
}

bool BuildSystemImpl::GetStartPosition(NiPoint3& p) const
{
    if (m_iMode == 1)
    {
        // In mode 1 the object is being turned by dragging and the mouse has left it, so the new
        // object starts where the present one stands rather than at the mouse.
        const GameObjectPtr present = BuildFind(m_uiBuildObjectId);
        if (!present)
            return false;
        p = present->GetVariable<NiPoint3>(TRANSLATION);
    }
    else
    {
        if (!GraphicSystemImpl::Exists() || !GRAPHICSYSTEM()->m_bMouseGroundPointValid)
            return false;
        p = GRAPHICSYSTEM()->m_kMouseGroundPoint;
    }
    // Items of the animal folder start 100 above the water depth added to the ground height: a
    // ground z of 10 and a depth of 30 give 140. The height offset is added on top for every
    // folder.
    if (m_sBuildFolder == FolderRegistry::GetFolderNarrow("animal"))
        p.z = GetWaterDepthAt(p.x, p.y) + 100.0f + p.z;
    p.z += m_fHeightOffset;
    return true;
}

float BuildSystemImpl::CameraFacingHeading(const NiPoint3& p)
{
    if (!CameraSystemImpl::Exists())
        return 0.0f;
    const GameObjectPtr camera = BuildFind(CAMERASYSTEM()->m_uiMasterId);
    if (!camera)
        return 0.0f;
    NiPoint3 eye;
    CameraSystemImpl::GetCameraPosition(camera, eye);
    // The heading towards the camera is turned back by 0.3 of a quarter turn, 27 degrees, so the
    // object is seen slightly from the side instead of straight from the front.
    return HeadingOfVector(eye.x - p.x, eye.y - p.y) - 0.3f * kBuildHalfPi;
}

void BuildSystemImpl::SetUpBuildObject(GameObjectPtr build, uint32 parentId)
{
    // Snapped turning starts from the heading the object really has. Left at the 0 that StartBuild
    // stored, the first turn would make the object jump.
    m_fRotationAccumulator = build->GetVariable<NiPoint3>(ROTATION).z;
    if (build->GetBoolVariable(ACTOR))
        ActorController::StartAnimation(build, AnimCode(kBuildHangAnimation), GameObjectPtr());
    if (build->GetBoolVariable(WAYPOINT))
    {
        // A waypoint is only built for a given way.
        if (parentId == 0)
        {
            // This relies on StartBuild having stored the new id already, as 0 stands for the
            // current build object.
            RemoveBuildObject(0);
            return;
        }
        if (build->HasVariable<uint32>(WAYPARENTID))
            build->GetVariable<uint32>(WAYPARENTID) = parentId;
    }
    RandomizeMorphState(build);
    if (build->GetBoolVariable(STAFF))
    {
        // The staff are created before they are placed, since placing them needs them to exist.
        StaffAIController::CreateStaffForHome(build);
        StaffAIController::PlaceStaffAtHome(build);
    }
    if (build->GetBoolVariable(FEEDER))
        for (const HashKey key : {DECAY, TIME})
            if (build->HasVariable<float>(key))
                build->GetVariable<float>(key) = 1.0f;
    ShowInfluence(build);
    FocusObject(build, false, build->GetBoolVariable(OBSTACLE));
    SetPlacementMark(true, build);
}

bool BuildSystemImpl::FollowMouse(const NiPoint3& point)
{
    // These tools interpret the point themselves, so no spot test is made here and the result is
    // true whatever the tool does with the move.
    if (IsBuildPathTool(m_sToolName) || m_sToolName == u"groundtool" || m_sToolName == u"terraformtool")
    {
        BUILDTOOLS()->MovePlacingObject(m_uiBuildObjectId, point);
        return true;
    }
    GameObjectPtr object = BuildFind(m_uiBuildObjectId);
    // The held actor is used only when no build object is set at all. An id whose object can no
    // longer be found ends in false instead of moving the actor.
    if (!object && m_uiBuildObjectId == 0)
        object = BuildFind(m_uiHeldActorId);
    if (!object)
        return false;
    // The caller picked the ground raised by the grip height, so the point is where the
    // object hangs.
    return MoveBuildObjectTo(object, point);
}

bool BuildSystemImpl::DragPathTool()
{
    if ((m_sToolName == u"railtool" || m_sToolName == u"bridgewaytool") && CBuildToolsImpl::Exists())
        BUILDTOOLS()->DragPath();
    return false;
}

void BuildSystemImpl::RotateBuildObject(float delta)
{
    const GameObjectPtr object = BuildFind(m_uiBuildObjectId);
    if (!object)
        return;
    float angle = 0.0f;
    if (object->GetBoolVariable(GRIDSNAP) || m_bGridBased)
    {
        // Small turns are summed up, as each one alone would be rounded away. Starting at 0 with
        // turns of 10 degrees, sums of 10 and 20 still round to 0, while 30 passes the middle at
        // 22.5 and turns the object to 45 degrees. The loops keep the sum within one full turn.
        m_fRotationAccumulator += delta;
        while (m_fRotationAccumulator < 0.0f)
            m_fRotationAccumulator += kBuildTwoPi;
        while (m_fRotationAccumulator > kBuildTwoPi)
            m_fRotationAccumulator -= kBuildTwoPi;
        constexpr float kStep = kBuildHalfPi * 0.5f;
        angle = std::floor(m_fRotationAccumulator / kStep + 0.5f) * kStep;
    }
    else
    {
        angle = object->GetVariable<NiPoint3>(ROTATION).z + delta;
    }
    // A step onto exactly 0 turns the object too.
    BuildTurn(object, angle);
    // Moving the object to its own position runs the height rules and the spot test again, because
    // the turned object may cover other ground.
    MoveBuildObjectTo(object, object->GetVariable<NiPoint3>(TRANSLATION));
}

bool BuildSystemImpl::Cancel()
{
    if (m_sBuildFolder.empty())
    {
        // When the held actor cannot be put down, the method leaves before anything is reset, so
        // the actor stays in hand and the mode goes on unchanged.
        if (!DropHeldActor(true))
            return false;
    }
    else
    {
        // The object is removed while folder and tool name are still set; clearing them afterwards
        // covers the case of a new object, where RemoveBuildObject leaves both alone.
        RemoveBuildObject(0);
        m_sBuildFolder.clear();
        m_sToolName.clear();
    }
    BuildDisableArea();
    BuildEndUndoStep();
    BuildClearFocus();
    BuildRefreshMarks();
    BuildGroundViewerMode(255);
    m_iMode = 0;
    BuildSetCursor(kCursorStandard);
    // The offset would otherwise be added to the start height of the next object in
    // GetStartPosition.
    m_fHeightOffset = 0.0f;
    return true;
}

void BuildSystemImpl::RemoveBuildObject(uint32 id)
{
    const uint32 target = id ? id : m_uiBuildObjectId;
    if (m_bMovingExisting)
    {
        // A picked-up object only leaves the scene; it stays the player's.
        if (const GameObjectPtr object = BuildFind(m_uiBuildObjectId))
            BuildTakeOutOfScene(*object);
        m_bMovingExisting = false;
        m_sToolName.clear();
        m_sBuildFolder.clear();
    }
    else if (const GameObjectPtr object = BuildFind(target))
    {
        // Children and staff are dealt with while the object can still be found by its id; after
        // RemoveObject there would be nothing left to read STAFF from.
        DetachChildren(target);
        if (object->GetBoolVariable(STAFF))
            StaffAIController::DestroyStaffOfHome(object->GetId());
        GameObjectManager::GetInstance()->RemoveObject(target);
    }
    // Removing an object by its id ends here, so a running tool, m_uiBuildObjectId and the ground
    // marks are left as they are.
    if (id != 0)
        return;
    BUILDTOOLS()->EndTool();
    m_uiBuildObjectId = 0;
    BuildRefreshMarks();
}

bool BuildSystemImpl::EndStroke()
{
    // The five tools named here keep their undo step open when the button is released; for any
    // other tool, or none, the stroke is one complete step.
    if (m_sToolName != u"fencetool" && m_sToolName != u"bridgetool" && m_sToolName != u"catwalktool" &&
        m_sToolName != u"railtool" && m_sToolName != u"waytool")
        BuildEndUndoStep();
    if (m_sToolName == u"terraformtool")
        TERRAFORMSYSTEM()->EndStroke();
    BUILDTOOLS()->m_bBulldozing = false;
    return true;
}

void BuildSystemImpl::BeginTerrainStroke()
{
    // The step is opened before the first Bulldoze call, so that this change belongs to the stroke
    // too. EndStroke clears the bulldozing flag again.
    UNDOSYSTEM()->BeginStep();
    if (TerrainImpl::Exists() && TERRAINIMPL()->m_kBrush.m_iKind == TerrainBrush::kBulldozer)
    {
        BUILDTOOLS()->m_bBulldozing = true;
        BUILDTOOLS()->Bulldoze();
    }
}

void BuildSystemImpl::SetHoverObject(uint32 id)
{
    m_uiHoverObjectId = id;
    // Only the hovered id changes; the focused id is passed back as it stands.
    if (CFocusSystemImpl::Exists())
        FOCUSSYSTEM()->SetFocus(FOCUSSYSTEM()->m_uiFocusId, id);
    // Over the interface the cursor is left alone, though the hovered id has been taken over by
    // now.
    if (gui::Manager::Exists() && GUIMANAGER()->IsPointerOverGui())
        return;
    BuildSetCursor(id ? kCursorHover : kCursorStandard);
}

void BuildSystemImpl::FocusObject(GameObjectPtr object, bool showArrow, bool rectangular)
{
    CFocusSystemImpl* focus = FOCUSSYSTEM();
    focus->SetArrowShown(showArrow && BuildEditorOpen());
    focus->SetRectangular(rectangular);
    // A null object or one already in focus still gets the arrow and the shape set above; only the
    // id and the brush extents are skipped. Null therefore does not clear the focus.
    if (!object || focus->m_uiFocusId == object->GetId())
        return;
    focus->SetFocusId(object->GetId());
    if (!TerrainImpl::Exists())
        return;
    TerrainBrush& brush = TERRAINIMPL()->m_kBrush;
    const NiPoint3 size =
        object->HasVariable<NiPoint3>(DIMENSION) ? object->GetVariable<NiPoint3>(DIMENSION) : NiPoint3();
    brush.m_fExtentX = BuildFocusExtent(size.x, brush.m_fMinExtent);
    brush.m_fExtentY = BuildFocusExtent(size.y, brush.m_fMinExtent);
}

void BuildSystemImpl::SelectCell(float x, float y)
{
    // The old mark goes first, so a pick outside the terrain leaves no cell marked.
    BuildRefreshMarks();
    if (!TerrainImpl::Exists())
        return;
    TerrainImpl* terrain = TERRAINIMPL();
    const int32 n = terrain->GetSize();
    if (n <= 0 || terrain->m_fCellSize <= 0.0f)
        return;
    // Positions are rounded to the nearest cell, not cut off. With cells of 50 and n = 256, the
    // point (120, 70) gives column 2 and row 1, hence cell 1 * 256 + 2 = 258. The check above
    // keeps the cell size from being zero here.
    const int32 column = static_cast<int32>(std::lround(x / terrain->m_fCellSize));
    const int32 row = static_cast<int32>(std::lround(y / terrain->m_fCellSize));
    if (column < 0 || row < 0 || column >= n || row >= n)
        return;
    const int32 cell = row * n + column;
    ErrorAt(u"BuildSystem", 799)
        ->DebugFormat(u"Cell selected [Idx=#,PosX=#,PosY=#", static_cast<int>(cell), x, y);
    BuildGroundViewerMode(2);
    TERRAFORMSYSTEM()->MarkCell(2, cell);
    TERRAFORMSYSTEM()->RefreshGround(true, false);
}

void BuildSystemImpl::ResetCellSelection()
{
    BuildRefreshMarks();
}

bool BuildSystemImpl::RotateFocusedObject(float delta)
{
    const GameObjectPtr object = BuildFind(CFocusSystemImpl::Exists() ? FOCUSSYSTEM()->m_uiFocusId : 0);
    if (!object)
        return false;
    // Taken out of the records before the turn and put back at the end of the method, so that the
    // object's own registration does not stand in the way of the spot test.
    Unbound unbound(object);
    const float before = object->GetVariable<NiPoint3>(ROTATION).z;
    BuildTurn(object, before + delta);
    if (!IsPlaceable(object))
        BuildTurn(object, before);
    // True means that the object was found; it is also returned when the turn was taken back.
    return true;
}

bool BuildSystemImpl::NudgeObject(uint32 id, float dx, float dy, float dz, bool objectRelative)
{
    const GameObjectPtr object = BuildFind(id);
    if (!object)
        return false;
    Unbound unbound(object);
    float a = 0.0f;
    if (objectRelative)
        a = object->GetVariable<NiPoint3>(ROTATION).z;
    else if (CameraSystemImpl::Exists())
        if (const GameObjectPtr camera = BuildFind(CAMERASYSTEM()->m_uiMasterId))
            a = camera->GetVariable<NiPoint3>(ROTATION).z;
    const float c = std::cos(a), s = std::sin(a);
    // Turns the shift into the chosen heading, where dx goes along (cos a, -sin a) and dy across
    // it. At a = 0 a dx of 10 shifts by (10, 0) and a dy of 10 by (0, -10); at a quarter turn a dx
    // of 10 shifts by (0, -10). The height dz is not turned.
    const NiPoint3 offset(c * dx - s * dy, -s * dx - c * dy, dz);
    const NiPoint3 before = object->GetVariable<NiPoint3>(TRANSLATION);
    if (BuildMove(object, before + offset) && !IsPlaceable(object))
        BuildMove(object, before);
    return true;
}

void BuildSystemImpl::NudgeSelection(float dx, float dy, float dz)
{
    // Works on its own copy of the ids. Each object is tested separately, so some may move while
    // others go back to their old spot.
    const std::set<uint32> ids = MultiSelection::GetIds();
    for (const uint32 id : ids)
        NudgeObject(id, dx, dy, dz, false);
}

void BuildSystemImpl::UpdateFenceConnectionPoints(GameObjectPtr fence)
{
    if (!fence || !fence->HasVariable<NiPoint3>(FRONTTRANSLATION) ||
        !fence->HasVariable<NiPoint3>(BACKTRANSLATION))
        return;
    // A part laid by a fence tool keeps its ends; its length follows them.
    const NiPoint3 back = fence->GetVariable<NiPoint3>(BACKTRANSLATION);
    const NiPoint3 front = fence->GetVariable<NiPoint3>(FRONTTRANSLATION);
    // Equal ends mean that none have been set yet. Different ones are kept, and the part is fitted
    // between them.
    if (!(back == front))
    {
        CFenceBuildController::StretchPart(fence, back, front, false, false);
        return;
    }
    // A part from data without ends gets them from its centre, heading and length.
    const NiPoint3& center = fence->GetVariable<NiPoint3>(TRANSLATION);
    const float heading = fence->GetVariable<NiPoint3>(ROTATION).z;
    const float reach = fence->GetVariable<NiPoint3>(DIMENSION).x;
    // A heading r looks along (cos r, -sin r).
    const NiPoint3 along(std::cos(heading) * reach, -std::sin(heading) * reach, 0.0f);
    fence->GetVariable<NiPoint3>(FRONTTRANSLATION) = center + along;
    fence->GetVariable<NiPoint3>(BACKTRANSLATION) = center - along;
}
