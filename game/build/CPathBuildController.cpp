/*
 * Drives the placing of a path with the mouse, from the tool object's stored position to the
 * cursor. Start sets m_bActive from Begin, and MouseMove, Place and RefreshMarks refuse to work
 * until that flag is set. MouseMove runs FindPath, which stores target and path on the tool,
 * leaves its verdict in m_bTargetValid and ends in Update. Place does no search of its own: it
 * reads that verdict and hands over to Commit.
 */
#include "game/build/CPathBuildController.h"

#include <cmath>

#include "base/ai/CollisionSystemImpl.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "base/utils/MathFunctions.h"
#include "engine/main/NiPoint3.h"
#include "game/build/BuildShared.h"
#include "game/build/BuildSystemImpl.h"
#include "game/build/CSnapSystemImpl.h"
#include "platform/pathengine/PathEnginePath.h"

namespace
{
constexpr float kPathDegrees = 0.01745329251994329577f;

// Returns a copy, so code that changes a tool variable has to call GetVariable itself, as FindPath
// does for TARGETPOS.
template <typename T> T PathVariable(const GameObjectPtr& tool, HashKey key, T fallback)
{
    return tool->HasVariable<T>(key) ? tool->GetVariable<T>(key) : fallback;
}

void PathSetFocusTexture(const char16_t* name)
{
    if (CFocusSystemImpl::Exists())
        FOCUSSYSTEM()->SetFocusTexture(name, true);
}
} // namespace

String CPathBuildController::GetCollisionType(const GameObjectPtr& tool) const
{
    if (m_iCollisionTypeSource == 1)
        return PathVariable<String>(tool, COLLISIONTYPE, String());
    return m_iCollisionTypeSource == 2 ? m_sCollisionType : String();
}

void CPathBuildController::TakeStartFromTool(GameObjectPtr tool)
{
    // A null tool, a missing path or an empty one leaves m_kStart as it was.
    PathEnginePath* path = tool ? tool->GetPath() : nullptr;
    if (path && path->size() > 0)
        m_kStart = path->position(path->size() - 1);
}

bool CPathBuildController::GetCursorPoint(GameObjectPtr /*tool*/, NiPoint3& point)
{
    return BuildMouseGroundPoint(point);
}

void CPathBuildController::MarkBlocked(GameObjectPtr /*tool*/)
{
    PathSetFocusTexture(u"mlocked");
}

void CPathBuildController::MarkClear(GameObjectPtr /*tool*/)
{
    PathSetFocusTexture(u"mfree");
}

void CPathBuildController::SnapTargetPoint(GameObjectPtr tool, NiPoint3& point)
{
    const BuildSystemImpl* build = BUILDSYSTEM();
    // Either the tool's own GRIDSNAP or the build system's grid mode is enough to snap.
    if (!PathVariable<bool>(tool, GRIDSNAP, false) && !build->m_bGridBased)
        return;
    const float interval = PathVariable<float>(tool, GRIDSNAPINTERVAL, build->m_fGridSnapInterval);
    if (tool->HasVariable<NiPoint3>(DIMENSION))
    {
        const NiPoint3 size = tool->GetVariable<NiPoint3>(DIMENSION);
        BuildSystemImpl::SnapToGrid(interval, true, &size, point);
    }
    else
        BuildSystemImpl::SnapToGrid(interval, false, nullptr, point);
}

bool CPathBuildController::Start(GameObjectPtr tool)
{
    if (m_bActive || !tool)
        return false;
    // Set before Begin, so an override of Begin can already read or replace the start.
    m_kStart = PathVariable<cPosition>(tool, POSITION, cPosition());
    m_bActive = Begin(tool);
    m_bUpdatePending = false;
    return true;
}

bool CPathBuildController::MouseMove(GameObjectPtr tool)
{
    if (!m_bActive || !tool)
        return false;
    MarkClear(tool);
    const bool found = FindPath(tool);
    // FindPath passes on Update's result, so a failing Update shows as blocked even when the
    // target is valid.
    if (found && m_bTargetValid)
        MarkClear(tool);
    else
        MarkBlocked(tool);
    return true;
}

bool CPathBuildController::FindPath(GameObjectPtr tool)
{
    NiPoint3 p;
    if (!tool || !GetCursorPoint(tool, p) || !CollisionSystemImpl::Exists())
        return false;
    CollisionSystemImpl* collision = COLLISIONSYSTEM();
    // Keeps the cursor as it was before SnapTargetPoint moves p.
    m_fCursorX = p.x;
    m_fCursorY = p.y;
    if (tool->HasVariable<NiPoint3>(TRANSLATION))
        tool->GetVariable<NiPoint3>(TRANSLATION).z = p.z;
    // FindPathTo below receives only the target and the tool, so the tool has to stand at the
    // start first.
    collision->SetObjectPosition(tool, m_kStart, 0.0f, 0.0f);
    SnapTargetPoint(tool, p);

    // Converting a non-finite float to an integer is undefined, so this test must stay ahead of
    // the casts.
    if (!std::isfinite(p.x) || !std::isfinite(p.y))
        return m_bTargetValid = false;
    cPosition end = collision->GetPositionAt(static_cast<int32>(std::floor(p.x)), static_cast<int32>(std::floor(p.y)));
    m_bTargetValid = end.cell != -1 && (!collision->m_pMesh || collision->IsValidPosition(end));
    if (!m_bTargetValid)
        return false;
    // Tool objects from data need not declare the target the path search keeps on them.
    if (!tool->HasVariable<cPosition>(TARGETPOS))
        tool->AddVariable<cPosition>("targetpos", end);
    if (!tool->HasVariable<float>(TARGETDIR))
        tool->AddVariable<float>("targetdir", -1.0f);
    tool->GetVariable<cPosition>(TARGETPOS) = end;
    const CSnapSystemImpl* snap = SNAPSYSTEM();
    // No snap target at the end: the path has no end direction.
    if (snap->m_uiEndObjectId == 0)
        tool->GetVariable<float>(TARGETDIR) = -1.0f;
    const float dx = static_cast<float>(end.x - m_kStart.x);
    const float dy = static_cast<float>(end.y - m_kStart.y);
    // A path that starts at a snapped object keeps the heading it took from it.
    if (snap->m_uiStartObjectId == 0)
        collision->SetObjectRotation(tool, HeadingOfVector(dx, dy));

    const String type = GetCollisionType(tool);
    // Paired with UnboundQueries below; a return added between the two would leave the bounds in
    // place.
    collision->BoundQueries(static_cast<int32>(m_fSearchRange), cPosition());
    const float length = std::sqrt(dx * dx + dy * dy);
    // A reference into the tool's variable, so pulling the target back changes what the tool
    // stores.
    cPosition& target = tool->GetVariable<cPosition>(TARGETPOS);
    // With the start at (0, 0) and the end at (3000, 4000) the length is 5000, and the target
    // becomes (1200, 1600). The test also keeps a zero length out of the division.
    if (length > kMostTargetDistance)
        target = collision->GetPositionAt(
            static_cast<int32>(std::floor(static_cast<float>(m_kStart.x) + kMostTargetDistance * dx / length)),
            static_cast<int32>(std::floor(static_cast<float>(m_kStart.y) + kMostTargetDistance * dy / length)));
    bool searched = true;
    if (collision->TestCollisionAt(type, tool, target, false) &&
        !collision->FindClosestFreePosition(type, tool, target, kFreePlaceReach, false))
        searched = false;
    if (searched)
    {
        if (PathEnginePath* path = collision->FindPathTo(type, target, tool, false))
        {
            tool->SetPath(path);
            if (PathVariable<bool>(tool, SMOOTHPATH, false))
            {
                // The default of 90 degrees gives 89.9 degrees, about 1.569 radians; the second
                // limit passed below is 0.01 less.
                const float angle = (PathVariable<float>(tool, MAXZANGLE, 90.0f) - 0.1f) * kPathDegrees;
                const float direction = PathVariable<float>(tool, TARGETDIR, -1.0f);
                collision->CurveObjectPath(type, tool, static_cast<int32>(PathVariable<float>(tool, MAXLENGTH, 400.0f)),
                                           angle, angle - 0.01f, true, direction >= 0.0f, false);
            }
        }
        else
            m_bTargetValid = snap->m_uiEndObjectId != 0;
    }
    else
        // Without a snap target at the end there is nothing to build toward.
        m_bTargetValid = snap->m_uiEndObjectId != 0;
    collision->UnboundQueries();
    if (!m_bTargetValid)
        return false;
    // An end snap keeps the target valid even after a failed search, so the path is tested again
    // here.
    m_bUpdatePending = tool->GetPath() != nullptr;
    return Update(tool);
}

bool CPathBuildController::Place(GameObjectPtr tool)
{
    if (!m_bActive)
        return false;
    if (m_bTargetValid)
    {
        const cPosition saved = m_kStart;
        // The start moves to the path's end before Commit runs, so an override reading m_kStart
        // sees the next segment's start.
        TakeStartFromTool(tool);
        if (!Commit(tool))
            m_kStart = saved;
    }
    m_bUpdatePending = false;
    // True means the click was handled, not that something was committed.
    return true;
}

bool CPathBuildController::RefreshMarks(GameObjectPtr tool)
{
    if (!m_bActive)
        return false;
    if (DragHeight(tool))
        MarkClear(tool);
    else
        MarkBlocked(tool);
    return true;
}
