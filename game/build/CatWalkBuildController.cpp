/*
 * Lays a fence of a single straight segment at the fixed height of its tool, by handing the fence
 * controller two points in place of a sampled path, and closes the tool after one commit.
 */
#include "game/build/CCatWalkBuildController.h"

#include "base/ai/CCellPartitionSystemImpl.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/terrain/TerrainImpl.h"
#include "game/build/BuildSystemImpl.h"
#include "platform/pathengine/PathEnginePath.h"

bool CCatWalkBuildController::Begin(GameObjectPtr tool)
{
    if (!CFenceBuildController::Begin(tool))
        return false;
    m_iCollisionTypeSource = 0;
    // Read once at the start, so both ends keep this height whatever the ground does between them.
    m_fHeight = tool->HasVariable<NiPoint3>(TRANSLATION) ? tool->GetVariable<NiPoint3>(TRANSLATION).z : 0.0f;
    return true;
}

bool CCatWalkBuildController::BuildPathPoints(GameObjectPtr tool, STDvector<NiPoint3>& points,
                                              const STDvector<NiPoint3>* /*given*/)
{
    PathEnginePath* path = tool ? tool->GetPath() : nullptr;
    // A path with a bend has more than two positions and is refused; Update then stops before it
    // touches the preview.
    if (!path || path->size() != 2)
        return false;
    const cPosition a = path->position(0), b = path->position(1);
    const int32 cell = CCellPartitionSystemImpl::GetCellGrid().Index(static_cast<float>(b.x), static_cast<float>(b.y));
    // Only the cell of the far end is tested.
    if (TerrainImpl::Exists() && cell >= 0 && TERRAINIMPL()->IsCellBlocked(cell))
        return false;
    points.emplace_back(static_cast<float>(a.x), static_cast<float>(a.y), m_fHeight);
    points.emplace_back(static_cast<float>(b.x), static_cast<float>(b.y), m_fHeight);
    return true;
}

bool CCatWalkBuildController::Commit(GameObjectPtr tool)
{
    // Without posts there is no segment to commit, and the tool stays in use.
    if (m_PostIds.empty() || !CFenceBuildController::Commit(tool))
        return false;
    // A catwalk is one segment per use of the tool.
    if (m_bActive)
    {
        // The build is ended and marked inactive before the build system is told to cancel.
        End();
        m_bActive = false;
    }
    BUILDSYSTEM()->Cancel();
    return true;
}
