#pragma once
// The lights of the scene.
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class NiNode;

class LightSystemImpl : public Singleton<LightSystemImpl>
{
public:
    bool Initialize() { return true; }
    void ReleaseLights() {}
    // The lights' affected nodes; until the lights come every node is taken and let go.
    bool AttachNodeToLights(NiNode* /*node*/) { return true; }
    bool DetachNodeFromLights(NiNode* /*node*/) { return true; }
};

LightSystemImpl* LIGHTSYSTEM();
