/*
 * Gives access to the build system's instance, keeps a fence's two stored end points in line with
 * its placement, and tells which objects show an influence area.
 */
#include "game/build/BuildSystem.h"

#include <cmath>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "engine/main/NiPoint3.h"

BuildSystem* BUILDSYSTEM()
{
    return BuildSystem::Instance();
}

bool BuildSystem::Initialize()
{
    return true;
}

// The end points are stored, so they follow a move or turn only once this runs again.
void BuildSystem::UpdateFenceConnectionPoints(GameObjectPtr fence)
{
    if (!fence || !fence->HasVariable<NiPoint3>(FRONTTRANSLATION) ||
        !fence->HasVariable<NiPoint3>(BACKTRANSLATION))
        return;
    const NiPoint3& center = fence->GetVariable<NiPoint3>(TRANSLATION);
    const float heading = fence->GetVariable<NiPoint3>(ROTATION).z;
    const float reach = fence->GetVariable<NiPoint3>(DIMENSION).x;
    // A heading r looks along (cos r, -sin r).
    const NiPoint3 along(std::cos(heading) * reach, -std::sin(heading) * reach, 0.0f);
    // At heading 0 and reach 100, a centre of (500, 500) gives front (600, 500) and back (400,
    // 500).
    fence->GetVariable<NiPoint3>(FRONTTRANSLATION) = center + along;
    fence->GetVariable<NiPoint3>(BACKTRANSLATION) = center - along;
}

bool BuildSystem::ShowsInfluenceArea(GameObjectPtr object) const
{
    return object && (object->GetBoolVariable(STAFF) || object->GetBoolVariable(HEATRADIATOR) ||
                      object->GetBoolVariable(COOLINGUNIT));
}
