// The build tools' placing object under the mouse and the click of the terrain and way
// tools; the fence family's objects come with their controllers.
#include <cmath>

#include "base/ai/CollisionSystemImpl.h"
#include "base/application/input/EventSystem.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/terrain/TerrainImpl.h"
#include "base/utils/EventData.h"
#include "engine/main/NiPoint3.h"
#include "game/build/BuildShared.h"
#include "game/build/BuildSystemImpl.h"
#include "game/build/CBuildToolsImpl.h"
#include "game/build/PathControllerSet.h"

bool CBuildToolsImpl::MovePlacingObject(uint32 /*attachedId*/, const NiPoint3& point)
{
    if (m_pPathControllers && m_pPathControllers->GetActive() && m_pPathControllers->Update())
        return true;
    if (m_sToolName != u"terraformtool" && m_sToolName != u"groundtool" && m_sToolName != u"waytool")
        return false;
    if (!TerrainImpl::Exists() || !std::isfinite(point.x) || !std::isfinite(point.y))
        return false;
    TerrainImpl* terrain = TERRAINIMPL();
    TerrainBrush& brush = terrain->m_kBrush;
    NiPoint3 at = point;
    if (BUILDSYSTEM()->m_bGridBased)
    {
        const NiPoint3 footprint(brush.m_fExtentX, brush.m_fExtentY, 0.0f);
        BuildSystemImpl::SnapToGrid(terrain->m_fCellSize * 0.5f, true, &footprint, at);
    }
    brush.m_fCentreX = at.x;
    brush.m_fCentreY = at.y;
    if (brush.m_iKind == TerrainBrush::kBulldozer && EventSystem::Exists())
    {
        // The left button held and taken by the build input, Shift not down.
        const EventSystem* events = EVENTSYSTEM();
        if (events->IsKeyDown(kInputMouseLeft, true) && !events->IsKeyDown(kInputMouseLeft, false) &&
            !events->IsKeyDown(kInputShift, false) && m_bBulldozing)
            Bulldoze();
    }
    return false;
}

bool CBuildToolsImpl::PlaceObject(uint32& toolObjectId)
{
    if (m_pPathControllers && m_pPathControllers->GetActive() && m_pPathControllers->GetToolObject())
    {
        m_pPathControllers->GetActive()->Place(m_pPathControllers->GetToolObject());
        return true;
    }
    if (!GraphicSystemImpl::Exists() || !GRAPHICSYSTEM()->m_bMouseGroundPointValid)
        return false;
    const GameObjectPtr tool = BuildFind(toolObjectId);
    if (!tool || m_sToolName != u"waytool" || !CollisionSystemImpl::Exists() || !m_pPathControllers)
        return false;
    if (!COLLISIONSYSTEM()->MoveObjectTo(tool, GRAPHICSYSTEM()->m_kMouseGroundPoint))
        return false;
    const int32 cell = tool->HasVariable<int32, VAR_INT>(CELL) ? tool->GetVariable<int32, VAR_INT>(CELL) : -1;
    if (cell >= 0 && TerrainImpl::Exists() && TERRAINIMPL()->IsCellBlocked(cell))
        return false;
    m_pPathControllers->Select(tool);
    m_pPathControllers->Run();
    return true;
}
