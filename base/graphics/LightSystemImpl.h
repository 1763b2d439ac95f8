#pragma once
// The lights of the scene.
#include "base/utils/Singleton.h"
#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/Types.h"

class NiNode;

class LightSystemImpl : public Singleton<LightSystemImpl>
{
public:
    bool Initialize() { return true; }
    void ReleaseLights() {}
    // A light object gets its engine light; false for any other object.
    bool AddLight(GameObjectPtr /*object*/) { return false; }
    // Drops the light entry of that object id.
    void RemoveLight(uint32 /*id*/) {}
    // The lights' affected nodes; until the lights come every node is taken and let go.
    bool AttachNodeToLights(NiNode* /*node*/) { return true; }
    bool DetachNodeFromLights(NiNode* /*node*/) { return true; }
};

LightSystemImpl* LIGHTSYSTEM();
