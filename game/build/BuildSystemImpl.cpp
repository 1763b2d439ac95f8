#include "game/build/BuildSystemImpl.h"

#include <cmath>

#include "base/ai/CollisionSystemImpl.h"
#include "base/application/Application.h"
#include "base/application/input/CursorSystemImpl.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "base/terrain/TerrainImpl.h"
#include "engine/main/NiPoint3.h"
#include "game/build/BuildHost.h"

namespace
{
constexpr int32 kBuildCursorStandard = 2;

// One of the level editor's dialogs is open.
bool BuildEditorOpen()
{
    auto* application = dynamic_cast<Application*>(GetBaseApplication());
    return application && application->IsDialogActive();
}

// The ground highlight's extent on one side of an object of that size.
float BuildFocusExtent(float size, float least)
{
    const float extent = size < 75.0f ? 75.0f : size + 15.0f;
    return extent > least ? extent : least;
}
} // namespace

BuildSystemImpl* BUILDSYSTEM()
{
    return BuildSystemImpl::Instance();
}

void BuildSystemImpl::ResetMode()
{
    m_iMode = 0;
    if (CursorSystemImpl::Exists())
        CURSORSYSTEM()->SetCursor(kBuildCursorStandard, false);
}

bool BuildSystemImpl::Initialize()
{
    return true;
}

void BuildSystemImpl::UpdateFenceConnectionPoints(GameObjectPtr fence)
{
    if (!fence || !fence->HasVariable<NiPoint3>(FRONTTRANSLATION) ||
        !fence->HasVariable<NiPoint3>(BACKTRANSLATION))
        return;
    const NiPoint3& center = fence->GetVariable<NiPoint3>(TRANSLATION);
    const float heading = fence->GetVariable<NiPoint3>(ROTATION).z;
    const float reach = fence->GetVariable<NiPoint3>(DIMENSION).x;
    // A heading r looks along (cos r, -sin r).
    const NiPoint3 along(std::cos(heading) * reach, -std::sin(heading) * reach, 0.0f);
    fence->GetVariable<NiPoint3>(FRONTTRANSLATION) = center + along;
    fence->GetVariable<NiPoint3>(BACKTRANSLATION) = center - along;
}

bool BuildSystemImpl::ShowsInfluenceArea(GameObjectPtr object) const
{
    return object && (object->GetBoolVariable(STAFF) || object->GetBoolVariable(HEATRADIATOR) ||
                      object->GetBoolVariable(COOLINGUNIT));
}

void BuildSystemImpl::FocusObject(GameObjectPtr object, bool showArrow, bool rectangular)
{
    CFocusSystemImpl* focus = FOCUSSYSTEM();
    focus->SetArrowShown(showArrow && BuildEditorOpen());
    focus->SetRectangular(rectangular);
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

void BuildSystemImpl::ShowInfluence(GameObjectPtr object)
{
    if (!object)
        return;
    const bool influence = ShowsInfluenceArea(object);
    if (m_uiBuildObjectId == 0 && !influence)
        return;
    BuildHost::Get()->ShowTerrainInfluence(object, object->GetId() == m_uiBuildObjectId);
    if (influence && !object->GetBoolVariable(ANIMAL) && !object->GetBoolVariable(VISITOR))
        FOCUSSYSTEM()->EnableAreaVisualisation();
}

bool BuildSystemImpl::IsPlaceable(GameObjectPtr object) const
{
    if (!object)
        return false;
    if (BuildEditorOpen())
        return true;
    if (!object->GetBoolVariable(ACTOR) && !object->GetBoolVariable(OBSTACLE))
        return true;
    if (!CollisionSystemImpl::Exists() || !COLLISIONSYSTEM()->m_bReady)
        return true;
    const String type = object->HasVariable<String>(COLLISIONTYPE) ? object->GetVariable<String>(COLLISIONTYPE)
                                                                     : String();
    return !COLLISIONSYSTEM()->TestCollisionAtCurrentPosition(type, object, true);
}

void BuildSystemImpl::HoldActor(uint32 id)
{
    m_uiHeldActorId = id;
    GameObjectPtr actor;
    if (id && GameObjectManager::Exists() && GameObjectManager::GetInstance()->GetObject(id, &actor) &&
        actor->HasVariable<bool>(GRAVITYMODE))
        actor->GetVariable<bool>(GRAVITYMODE) = false;
}

void BuildSystemImpl::PickUpObject(uint32 id)
{
    m_uiBuildObjectId = id;
}

void BuildSystemImpl::SetBuildFolder(const WString& folder)
{
    m_sBuildFolder = folder;
    m_sBuildName.clear();
    m_uiBuildObjectId = 0;
}

void BuildSystemImpl::StartBuild(const WString& name, int32 mode)
{
    m_sBuildName = name;
    m_iMode = mode;
}
