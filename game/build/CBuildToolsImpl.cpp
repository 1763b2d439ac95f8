/*
 * Turns a chosen build tool into live state and takes that state down again. Initialize fills the
 * table of terrain brushes, which StartTool needs before it can find one by name. Terrain tools
 * then work through the terrain's one shared brush, which StartTool overwrites and ResizeBrush and
 * Bulldoze read, while path and way tools work through game objects set at the mouse's ground
 * point. The path queries pass to the active controller of the set and answer false without one.
 * EndTool clears the folder and tool name, on which the family tests and resizing depend.
 */
#include "game/build/CBuildToolsImpl.h"

#include <algorithm>

#include "base/ai/CollisionSystemImpl.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/graphics/GroundSurfaceManager.h"
#include "base/terrain/TerrainImpl.h"
#include "base/utils/DataImpl.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/FolderRegistry.h"
#include "engine/main/NiPoint3.h"
#include "game/build/BuildShared.h"
#include "game/build/BuildSystemImpl.h"
#include "game/build/PathControllerSet.h"
#include "game/build/TerraformSystem.h"
#include "game/objects/AppGameObject.h"
#include "platform/pathengine/PathEngineShape.h"

namespace
{
// The path tools the fence family builds, the way tool aside.
bool ToolsIsFenceFamily(const WString& tool)
{
    // StartTool sends these five names to StartPathTool. IsPathToolActive keeps a shorter list
    // without the bridge-way tool, so a new path tool has to be considered in both places.
    return tool == u"fencetool" || tool == u"bridgetool" || tool == u"catwalktool" || tool == u"railtool" ||
           tool == u"bridgewaytool";
}

} // namespace

CBuildToolsImpl* BUILDTOOLS()
{
    return CBuildToolsImpl::Instance();
}

CBuildToolsImpl::CBuildToolsImpl() = default;

CBuildToolsImpl::~CBuildToolsImpl()
{
    // The probe is a raw pointer, unlike the brushes and the controller set, so it has to be
    // released by hand.
    DestroyProbe();
}

bool CBuildToolsImpl::Initialize()
{
    if (m_bInitialized)
        return true;
    if (TerrainImpl::Exists())
        TERRAINIMPL()->m_kBrush.SetSurfaceTool(4);
    // These starting radii replace the header's 200. FitRadii lowers them to a brush's maximum
    // when that brush is first started.
    std::fill(std::begin(m_fGroundRadius), std::end(m_fGroundRadius), 400.0f);
    std::fill(std::begin(m_fTerraformRadius), std::end(m_fTerraformRadius), 400.0f);
    const auto add = [this](const WString& name) {
        auto record = std::make_unique<TerrainBrush>();
        record->SetTool(name);
        // Terraform entries and ground surfaces share this one table, so a surface with the same
        // name as an earlier entry replaces it.
        m_TerrainTools[name] = std::move(record);
    };
    if (DataImpl::Exists())
    {
        const DataFolderName folder(FolderRegistry::GetFolderNarrow("terraform"));
        const uint32 count = DATA()->GetEntryCount(folder);
        for (uint32 i = 0; i < count; ++i)
            add(DATA()->GetEntryName(folder, i));
    }
    if (GroundSurfaceManager::Exists())
        for (const WString& surface : GROUNDSURFACEMANAGER()->m_SurfaceNames)
            add(surface);
    // The price is searched for in the table filled above, so this has to come after both loops.
    TERRAFORMSYSTEM()->SetWayPrice(GetWayPrice());
    m_pPathControllers = std::make_unique<PathControllerSet>();
    m_bInitialized = true;
    return true;
}

void CBuildToolsImpl::Shutdown()
{
    m_TerrainTools.clear();
    DestroyProbe();
    m_pPathControllers.reset();
    // Clearing the flag lets a later Initialize fill the tables again instead of returning early.
    m_bInitialized = false;
}

void CBuildToolsImpl::DestroyProbe()
{
    if (m_pBrushProbe)
        m_pBrushProbe->destroy();
    // The null pointer makes a second call do nothing, which matters because Shutdown, the
    // destructor and CreateProbe all come through here.
    m_pBrushProbe = nullptr;
}

void CBuildToolsImpl::CreateProbe()
{
    // The old shape goes first, so when the collision system or terrain is absent the probe ends
    // up null rather than stale.
    DestroyProbe();
    if (!CollisionSystemImpl::Exists() || !TerrainImpl::Exists())
        return;
    const TerrainBrush& brush = TERRAINIMPL()->m_kBrush;
    // The octagon is sized by the larger extent: a brush of 300 by 500 gets a probe made with 500.
    m_pBrushProbe = COLLISIONSYSTEM()->CreateOctagonShape(std::max(brush.m_fExtentX, brush.m_fExtentY));
}

bool CBuildToolsImpl::IsTerraformFamily() const
{
    return m_sFolder == FolderRegistry::GetFolderNarrow("terraform") && m_sToolName == u"terraformtool";
}

bool CBuildToolsImpl::IsGroundFamily() const
{
    return m_sFolder == FolderRegistry::GetFolderNarrow("ground");
}

// Lowers the remembered radii in place, so a cap outlives the brush that caused it: 400 under a
// maximum of 300 becomes 300 for the following brushes too. The minimum is applied to the brush
// alone: a remembered 50 with a minimum of 100 gives an extent of 100 and stays 50.
void CBuildToolsImpl::FitRadii(float (&remembered)[2], TerrainBrush& brush)
{
    remembered[0] = std::min(remembered[0], brush.m_fMaxRadiusX);
    remembered[1] = std::min(remembered[1], brush.m_fMaxRadiusY);
    brush.m_fExtentX = brush.m_fMinExtent >= remembered[0] ? brush.m_fMinExtent : remembered[0];
    brush.m_fExtentY = brush.m_fMinExtent >= remembered[1] ? brush.m_fMinExtent : remembered[1];
}

void CBuildToolsImpl::SetCursorTexture() const
{
    if (CFocusSystemImpl::Exists())
        FOCUSSYSTEM()->SetFocusTexture(m_sCursor, false);
}

// A result of 0 is no sign of failure for the terraform and ground tools: they work through the
// brush and have no tool object. The name and folder are stored before the later checks, so they
// stay set even when one of those returns 0.
uint32 CBuildToolsImpl::StartTool(const WString& name, const WString& toolName, const WString& folder)
{
    if (toolName.empty())
        return 0;
    m_sToolName = toolName;
    m_sFolder = folder;
    m_sCursor.clear();
    TerraformSystem* terraform = TERRAFORMSYSTEM();
    // Switched off first, so that a path tool or an unknown terrain tool does not leave the
    // previous terraforming running.
    terraform->SetActive(false);
    if ((toolName == u"terraformtool" || toolName == u"groundtool") && TerrainImpl::Exists())
    {
        const auto record = m_TerrainTools.find(name);
        if (record == m_TerrainTools.end())
            return 0;
        TerrainBrush& brush = TERRAINIMPL()->m_kBrush;
        // The whole record is copied, so the grid flag and extents set below change the live brush
        // and leave the table entry as it was loaded.
        brush = *record->second;
        m_sCursor = brush.m_sCursor;
        if (BUILDSYSTEM()->m_bGridBased)
            brush.m_bGrid = true;
        if (brush.m_bGrid)
            m_sCursor += u"_q";
        const bool ground = folder == FolderRegistry::GetFolderNarrow("ground") && toolName == u"groundtool";
        FitRadii(ground ? m_fGroundRadius : m_fTerraformRadius, brush);
        // Bulldoze looks for objects with this probe, and CreateProbe reads the brush extents, so
        // it must follow FitRadii.
        if (!ground && brush.m_iKind == TerrainBrush::kBulldozer)
            CreateProbe();
        terraform->SetActive(true);
    }
    NiPoint3 hit;
    // Without a ground point there is nowhere to put an object. A terrain tool is already active
    // by now and misses just its cursor texture.
    if (!BuildMouseGroundPoint(hit))
        return 0;
    uint32 id = 0;
    if (ToolsIsFenceFamily(toolName))
        id = StartPathTool(name, folder, hit);
    else if (toolName == u"waytool")
        id = StartWayTool(name, folder, hit);
    else
    {
        SetCursorTexture();
        return 0;
    }
    if (id != 0)
        SetCursorTexture();
    return id;
}

// Makes two objects for an ordinary path tool: the tool itself, whose id is returned, and a
// preview post or part, whose id goes to m_uiPlacingObjectId. For a gate both ids are the same,
// since the gate takes the place of the tool object.
uint32 CBuildToolsImpl::StartPathTool(const WString& name, const WString& folder, const NiPoint3& hit)
{
    GameObjectPtr tool = BuildCreate(name, folder, u"BuildTools");
    if (!tool)
        return 0;
    const WString fence = FolderRegistry::GetFolderNarrow("fence");
    const auto stand = [&hit](const GameObjectPtr& object) {
        NiPoint3 at = hit;
        // Sinks the object into the ground by its depth: a hit at height 120 with a depth of 30
        // puts it at 90.
        if (object->HasVariable<float>(DEEPNESS))
            at.z -= object->GetVariable<float>(DEEPNESS);
        if (CollisionSystemImpl::Exists())
        {
            COLLISIONSYSTEM()->MoveObjectTo(object, at);
            COLLISIONSYSTEM()->AddObject(object);
        }
    };
    BuildSystemImpl* build = BUILDSYSTEM();
    if (tool->GetBoolVariable(GATE))
    {
        // The gate itself hangs at the cursor.
        GameObjectManager::GetInstance()->RemoveObject(tool->GetId());
        tool = BuildCreate(name, fence, u"BuildTools");
        if (!tool)
            return 0;
        build->AddDefaultAttachments(tool);
        m_uiPlacingObjectId = tool->GetId();
        build->FocusObject(tool, false, tool->GetBoolVariable(OBSTACLE));
        stand(tool);
        if (GraphicSystemImpl::Exists())
            GRAPHICSYSTEM()->AddObject(tool);
        m_sCursor = u"mfree";
        return tool->GetId();
    }
    stand(tool);
    const bool rail = tool->GetBoolVariable(JAMBLESSRAIL) || tool->GetBoolVariable(BRIDGEWAY);
    // Jambless rails and bridge ways have a part at the cursor, the others a post: the name "wood"
    // gives "wood_f" or "wood_j".
    const GameObjectPtr preview = BuildCreate(name + (rail ? u"_f" : u"_j"), fence, u"BuildTools");
    if (!preview)
    {
        // The caller gets 0 and could not find the tool object again, so it is removed here.
        GameObjectManager::GetInstance()->RemoveObject(tool->GetId());
        return 0;
    }
    m_uiPlacingObjectId = preview->GetId();
    stand(preview);
    if (GraphicSystemImpl::Exists())
        GRAPHICSYSTEM()->AddObject(preview);
    build->FocusObject(preview, false, tool->GetBoolVariable(OBSTACLE));
    m_sCursor = u"mfree";
    return tool->GetId();
}

uint32 CBuildToolsImpl::StartWayTool(const WString& name, const WString& folder, const NiPoint3& hit)
{
    const GameObjectPtr tool = BuildCreate(name, folder, u"BuildTools");
    if (!tool)
        return 0;
    if (CollisionSystemImpl::Exists())
    {
        COLLISIONSYSTEM()->MoveObjectTo(tool, hit);
        COLLISIONSYSTEM()->AddObject(tool);
    }
    if (TerrainImpl::Exists())
    {
        TerrainBrush& brush = TERRAINIMPL()->m_kBrush;
        // The way brush starts at its minimum extent but not below 1: a minimum of 0.5 gives 1,
        // and 50 gives 50.
        brush.m_fExtentX = brush.m_fExtentY = brush.m_fMinExtent >= 1.0f ? brush.m_fMinExtent : 1.0f;
        brush.SetSurfaceTool(static_cast<int32>(kWaySurface));
    }
    m_sCursor = u"waytool";
    return tool->GetId();
}

void CBuildToolsImpl::EndTool()
{
    if (TerrainImpl::Exists())
        TERRAINIMPL()->m_kBrush.SetKind(TerrainBrush::kNoTool);
    TERRAFORMSYSTEM()->SetActive(false);
    if (m_uiPlacingObjectId != 0)
    {
        // The children are detached by the parent's id, so this has to happen while the parent
        // still exists.
        BUILDSYSTEM()->DetachChildren(m_uiPlacingObjectId);
        if (GameObjectManager::Exists())
            GameObjectManager::GetInstance()->RemoveObject(m_uiPlacingObjectId);
        m_uiPlacingObjectId = 0;
    }
    StopPathControllers();
    DestroyProbe();
    m_sFolder.clear();
    m_sToolName.clear();
}

void CBuildToolsImpl::StopPathControllers()
{
    if (m_pPathControllers)
        m_pPathControllers->Stop();
}

bool CBuildToolsImpl::IsPathToolActive(const WString& toolName) const
{
    if (!m_pPathControllers)
        return false;
    // The way and bridge-way tools answer only for themselves.
    const bool family = m_sToolName == u"fencetool" || m_sToolName == u"bridgetool" ||
                        m_sToolName == u"catwalktool" || m_sToolName == u"railtool";
    // While a tool of the family is chosen, a question about any tool name passes this test:
    // "railtool" answers for "fencetool" as well. With "waytool" chosen, asking for "fencetool"
    // ends here.
    if (toolName != m_sToolName && !family)
        return false;
    return m_pPathControllers->GetActive() && m_pPathControllers->GetActive()->m_bActive &&
           m_pPathControllers->GetToolObject();
}

bool CBuildToolsImpl::IsPathEndOpen() const
{
    CPathBuildController* active = m_pPathControllers ? m_pPathControllers->GetActive() : nullptr;
    return active && active->m_bActive && active->IsEndOpen();
}

// Changes nothing itself: it tells whether an active controller with a tool object is there to
// take the drag.
bool CBuildToolsImpl::BeginPath()
{
    CPathBuildController* active = m_pPathControllers ? m_pPathControllers->GetActive() : nullptr;
    return active && active->m_bActive && m_pPathControllers->GetToolObject();
}

bool CBuildToolsImpl::DragPath()
{
    CPathBuildController* active = m_pPathControllers ? m_pPathControllers->GetActive() : nullptr;
    // The const reference keeps the temporary pointer alive to the end of the method, so the test
    // below also works without a controller set.
    const GameObjectPtr& tool = m_pPathControllers ? m_pPathControllers->GetToolObject() : GameObjectPtr();
    return active && tool && active->RefreshMarks(tool);
}

// Reports the remembered radii, not the live extents, which can be larger when the brush's minimum
// applies. Other tools get zeros and false.
bool CBuildToolsImpl::GetBrushRadius(float (&radius)[2]) const
{
    const float* source = IsTerraformFamily() ? m_fTerraformRadius : IsGroundFamily() ? m_fGroundRadius : nullptr;
    radius[0] = source ? source[0] : 0.0f;
    radius[1] = source ? source[1] : 0.0f;
    return source != nullptr;
}

PathEngineShape* CBuildToolsImpl::ResizeBrush(bool grow)
{
    if (m_sFolder.empty() || !TerrainImpl::Exists())
        return m_pBrushProbe;
    TerrainBrush& brush = TERRAINIMPL()->m_kBrush;
    const float step = grow ? brush.m_fMinExtent : -brush.m_fMinExtent;
    // The way tool shares the ground radii, so resizing one carries over to the other.
    float* remembered = IsTerraformFamily() ? m_fTerraformRadius
                        : IsGroundFamily() || m_sToolName == u"waytool" ? m_fGroundRadius
                                                                         : nullptr;
    if (remembered)
    {
        // The step is applied to a copy, and the fitted extents are what is remembered. With a
        // minimum of 100, shrinking from 100 tries 0, is fitted to 100 and remembers 100, so
        // further shrinking cannot build up a debt.
        float radii[2] = {remembered[0] + step, remembered[1] + step};
        FitRadii(radii, brush);
        remembered[0] = brush.m_fExtentX;
        remembered[1] = brush.m_fExtentY;
    }
    CreateProbe();
    return m_pBrushProbe;
}

void CBuildToolsImpl::Bulldoze()
{
    if (!m_pBrushProbe || !TerrainImpl::Exists() || !CollisionSystemImpl::Exists())
        return;
    TerrainImpl* terrain = TERRAINIMPL();
    const TerrainBrush& brush = terrain->m_kBrush;
    const NiPoint3 at(brush.m_fCentreX, brush.m_fCentreY, 0.0f);
    CollisionSystemImpl::IdSet found;
    COLLISIONSYSTEM()->FindObjectsCollidingWithShape(std::max(brush.m_fExtentX, brush.m_fExtentY), m_pBrushProbe, at,
                                                     found, false, true);
    // The filter finishes before the first object is destroyed, so each test sees the objects as
    // the search found them.
    STDvector<uint32> doomed;
    for (const uint32 id : found)
    {
        const GameObjectPtr object = BuildFind(id);
        if (!object)
            continue;
        // An object without a cell gets -1 and skips the blocked-cell test; cell 0 counts as a
        // real cell.
        const int32 cell = object->HasVariable<int32, VAR_INT>(CELL) ? object->GetVariable<int32, VAR_INT>(CELL) : -1;
        if (cell >= 0 && terrain->IsCellBlocked(cell))
            continue;
        if (object->HasVariable<String>(KIND) && object->GetVariable<String>(KIND) == "staffhome")
            continue;
        doomed.push_back(id);
    }
    for (const uint32 id : doomed)
        AppGameObject::DestroyObject(id, true, 0);

    CellSet cells;
    terrain->GetCellsInRectToSet(brush.m_fExtentX, brush.m_fExtentY, brush.m_fCentreX, brush.m_fCentreY, cells);
    BuildSystemImpl::RemoveDungIn(cells);

    TerraformSystem* terraform = TERRAFORMSYSTEM();
    if (terraform->BulldozeWays())
        terraform->RefreshChangedCells(TerrainBrush::kSurface);
    // Emptied whether or not a way was removed, so that these cells are not carried into the next
    // terrain change.
    terraform->m_ChangedCells.clear();
}

int32 CBuildToolsImpl::GetWayPrice() const
{
    // The map is ordered by name, so with several way surfaces the alphabetically first sets the
    // price, not the first one loaded.
    for (const auto& [name, record] : m_TerrainTools)
        if (record->m_uSurface == kWaySurface)
            return record->m_iPrice;
    return 0;
}
