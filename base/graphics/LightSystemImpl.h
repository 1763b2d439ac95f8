#pragma once
// The lights of the scene.
#include "base/utils/Singleton.h"
#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/Types.h"
#include "engine/main/NiColor.h"
#include "engine/main/NiPoint3.h"

class XMLFile;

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
    void ApplyAllLights() {}
    // The location's "lights" block.
    bool Load(XMLFile& /*file*/, int32 /*version*/) { return true; }

    struct ColorSet
    {
        NiColor m_kAmbient{0.5f, 0.5f, 0.5f};
        NiColor m_kDiffuse{1.0f, 1.0f, 1.0f};
        NiColor m_kSpecular{0.0f, 0.0f, 0.0f};
    };
    NiPoint3 m_kMasterDirection{0.0f, 0.0f, 0.0f};
    float m_fShadowFactor = 0.0f;
    float m_fDimmer = 1.0f;
    ColorSet m_akColorSets[2];
    uint32 m_uiColorSet = 0;
};

LightSystemImpl* LIGHTSYSTEM();
