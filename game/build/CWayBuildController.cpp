/*
 * Turns the path of a tool object into way cells through the terraform system, first as a preview
 * that can be taken back. Begin pushes the terrain's brush and creates two markers; End pops the
 * brush and removes them, so a Begin that succeeded needs its End. Update takes the last preview
 * back and walks the path afresh, and Commit keeps what the latest walk converted. A marker id of
 * 0 stands for no marker throughout.
 */
#include "game/build/CWayBuildController.h"

#include <cmath>

#include "base/ai/CollisionSystemImpl.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/terrain/TerrainImpl.h"
#include "base/utils/ErrorLog.h"
#include "engine/main/NiPoint3.h"
#include "game/actors/ActorController.h"
#include "game/build/BuildHost.h"
#include "game/build/BuildShared.h"
#include "game/build/TerraformSystem.h"
#include "platform/pathengine/PathEnginePath.h"

namespace
{
// Sets the caller's id to 0 even when the object manager is gone, so a second call does nothing.
void WayRemoveMarker(uint32& id)
{
    if (id != 0 && GameObjectManager::Exists())
        GameObjectManager::GetInstance()->RemoveObject(id);
    id = 0;
}
} // namespace

uint32 CWayBuildController::CreateMarker(const WString& name, const cPosition& position, float height)
{
    const GameObjectPtr marker = BuildCreate(name, u"cursor", u"WayBuildController");
    if (!marker)
        return 0;
    marker->GetVariable<NiPoint3>(TRANSLATION).z = height;
    if (CollisionSystemImpl::Exists())
        COLLISIONSYSTEM()->SetObjectPosition(marker, position, 0.0f, 0.0f);
    if (GraphicSystemImpl::Exists())
        GRAPHICSYSTEM()->AddObject(marker);
    return marker->GetId();
}

bool CWayBuildController::Begin(GameObjectPtr tool)
{
    m_uiStartMarkerId = 0;
    m_uiEndMarkerId = 0;
    if (!tool || !TerrainImpl::Exists())
        return false;
    // Pushed first, because ApplyBrushWidth writes to this same brush; the Pop in End or in the
    // failure path below brings the old one back.
    TerrainBrush::Push(TERRAINIMPL()->m_kBrush);
    const cPosition at = tool->HasVariable<cPosition>(POSITION) ? tool->GetVariable<cPosition>(POSITION) : cPosition();
    const float height = tool->GetVariable<NiPoint3>(TRANSLATION).z;
    m_uiStartMarkerId = CreateMarker(u"start", at, height);
    if (m_uiStartMarkerId != 0)
        m_uiEndMarkerId = CreateMarker(u"end", at, height);
    // The end marker is tried only after the start marker exists, so its id alone tells whether
    // both were made.
    if (m_uiEndMarkerId != 0)
        return true;
    // End never runs for a failed start: take back what this one did.
    WayRemoveMarker(m_uiStartMarkerId);
    TerrainBrush::Pop(TERRAINIMPL()->m_kBrush);
    return false;
}

void CWayBuildController::ApplyBrushWidth(GameObjectPtr tool)
{
    TerrainBrush& brush = TERRAINIMPL()->m_kBrush;
    if (tool->HasVariable<NiPoint3>(DIMENSION))
    {
        brush.m_fExtentY = tool->GetVariable<NiPoint3>(DIMENSION).y;
        return;
    }
    // The width never falls below 100: a least extent of 80 gives 100, one of 150 gives 150. A
    // tool with its own dimension sets just the Y extent instead.
    const float width = brush.m_fMinExtent >= 100.0f ? brush.m_fMinExtent : 100.0f;
    brush.m_fExtentX = brush.m_fExtentY = width;
}

bool CWayBuildController::Update(GameObjectPtr tool)
{
    if (!m_bUpdatePending || !tool || !TerrainImpl::Exists() || !CollisionSystemImpl::Exists())
        return false;
    TerraformSystem* terraform = TERRAFORMSYSTEM();
    terraform->SetActive(true);
    // The cells of the last preview go back first; otherwise ground the path no longer crosses
    // would stay converted.
    terraform->RevertWays();
    TerrainImpl* terrain = TERRAINIMPL();
    const float halfX = terrain->m_kBrush.m_fExtentX * 0.5f;
    const float halfY = terrain->m_kBrush.m_fExtentY * 0.5f;
    ApplyBrushWidth(tool);

    CollisionSystemImpl* collision = COLLISIONSYSTEM();
    const String type =
        tool->HasVariable<String>(COLLISIONTYPE) ? tool->GetVariable<String>(COLLISIONTYPE) : String();
    const int32 cellCount = terrain->GetSize() * terrain->GetSize();
    // A blocked advance does not use up the path: the walk ends at the first step that does
    // not move and after as many steps as the path's length allows.
    const float length = tool->GetPath() ? CollisionSystemImpl::GetPathLength(tool->GetPath()) : 0.0f;
    // A length of 220 allows 220 / 50 = 4 whole steps plus 2, so 6. A length that is zero,
    // negative or not finite gives 2, which also keeps such a value out of the conversion to an
    // integer.
    const int32 mostSteps = std::isfinite(length) && length > 0.0f ? static_cast<int32>(length / kWalkStep) + 2 : 2;
    int32 count = 0;
    for (int32 step = 0; step < mostSteps && ActorController::HasPath(tool); ++step)
    {
        const cPosition before = tool->GetVariable<cPosition>(POSITION);
        GameObjectPtr hit;
        collision->AdvanceObjectAlongPath(type, false, tool, kWalkStep, hit);
        const cPosition after = tool->GetVariable<cPosition>(POSITION);
        terrain->m_kBrush.SetCentre(static_cast<float>(after.x), static_cast<float>(after.y));
        CellSet cells;
        terrain->GetCellsInRectToSet(halfX, halfY, static_cast<float>(after.x), static_cast<float>(after.y), cells);
        // The rectangles of neighbouring steps overlap, so the count goes by what ConvertToWay
        // accepts, not by the cells visited.
        for (const int32 cell : cells)
            if (cell >= 0 && cell < cellCount && terraform->ConvertToWay(cell))
                ++count;
        // Tested after the cells are converted: a tool that cannot move at all still converts the
        // ground it stands on.
        if (after == before)
            break;
    }
    // One refresh for the whole walk, while the system is still active.
    terraform->RefreshGround(false, true);
    terraform->SetActive(false);
    PutMarker(m_uiEndMarkerId, tool);
    BuildHost::Get()->SetBuildInfoValue(static_cast<float>(count));
    return true;
}

void CWayBuildController::PutMarker(uint32 id, const GameObjectPtr& tool) const
{
    const GameObjectPtr marker = id != 0 ? BuildFind(id) : GameObjectPtr();
    if (!marker)
        return;
    marker->GetVariable<NiPoint3>(TRANSLATION).z = tool->GetVariable<NiPoint3>(TRANSLATION).z;
    if (CollisionSystemImpl::Exists() && tool->HasVariable<cPosition>(POSITION))
        COLLISIONSYSTEM()->SetObjectPosition(marker, tool->GetVariable<cPosition>(POSITION), 0.0f, 0.0f);
}

bool CWayBuildController::Commit(GameObjectPtr tool)
{
    TERRAFORMSYSTEM()->CommitWays();
    // The tool stands at the end of the segment just committed, and that is where the next one
    // starts.
    if (tool)
        PutMarker(m_uiStartMarkerId, tool);
    return true;
}

void CWayBuildController::End()
{
    TerraformSystem* terraform = TERRAFORMSYSTEM();
    // Takes back a preview that was not committed, then refreshes the ground so that it no longer
    // shows.
    terraform->RevertWays();
    terraform->RefreshGround(false, true);
    if (TerrainImpl::Exists() && TerrainBrush::GetStackSize() > 0)
        TerrainBrush::Pop(TERRAINIMPL()->m_kBrush);
    WayRemoveMarker(m_uiStartMarkerId);
    WayRemoveMarker(m_uiEndMarkerId);
    BuildHost::Get()->SetBuildInfoValue(0.0f);
}
