#pragma once
// Lays a catwalk with the "catwalktool": one straight, level walkway of the fence's posts and
// parts at the height the tool had when it started; the one commit ends the tool.
#include "game/build/CFenceBuildController.h"

class CCatWalkBuildController : public CFenceBuildController
{
public:
    bool Begin(GameObjectPtr tool) override;
    bool Commit(GameObjectPtr tool) override;
    bool BuildPathPoints(GameObjectPtr tool, STDvector<NiPoint3>& points, const STDvector<NiPoint3>* given) override;

    float m_fHeight = 0.0f;
};
