#pragma once
// The build mode's placing of objects. So far only the connection points of fences: the
// ends at which segments join, which activation refreshes from the segment's size.
#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class BuildSystem : public Singleton<BuildSystem>
{
public:
    // Always true.
    bool Initialize();
    // FRONTTRANSLATION and BACKTRANSLATION := the ends of the fence along its heading,
    // DIMENSION.x before and behind TRANSLATION. How far joined segments overlap
    // (CONNECTIONDISTANCE) comes with the build tools.
    void UpdateFenceConnectionPoints(GameObjectPtr fence);
    // Whether placing the object shows its influence area on the ground: staff, heat
    // radiators and cooling units.
    bool ShowsInfluenceArea(GameObjectPtr object) const;

    // The ids of the objects being placed; empty while nothing is (the placing itself comes
    // with the build tools).
    STDvector<uint32> m_placementList;
};

BuildSystem* BUILDSYSTEM();
