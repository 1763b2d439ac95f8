#pragma once
// The lights of the scene. Every light object of the world gets an engine light, kept by
// object id; the data-defined object "master" of the folder "light" is the sun, whose
// direction, colours and dimmer are kept here for the shader constants. A location's
// "lights" block holds the master's variables and a shadow factor. Scene nodes to be lit
// are attached to every light; when and which is the frame drawing's business.
#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"
#include "engine/main/NiColor.h"
#include "engine/main/NiPoint3.h"
#include "engine/main/NiRefPtr.h"
#include "engine/main/NiRotMatrix.h"
#include "engine/main/NiUInt32RefMap.h"

class NiDynamicEffect;
class NiLight;
class NiNode;
class XMLFile;

class LightSystemImpl : public Singleton<LightSystemImpl>
{
public:
    // Kinds of the master light.
    enum MasterType : int32
    {
        MASTER_DIRECTIONAL = 0,
        MASTER_SPOT = 1,
        MASTER_POINT = 2,
    };
    // The parts of a colour set.
    enum ColorPart : int32
    {
        COLOR_AMBIENT = 0,
        COLOR_DIFFUSE = 1,
        COLOR_SPECULAR = 2,
    };

    LightSystemImpl();
    ~LightSystemImpl() override;

    // Makes the master from its data definition; always true.
    bool Initialize();
    // A light object gets its engine light (lifted to the sky and turned to its default
    // direction first); false for null and any other object.
    bool AddLight(GameObjectPtr object);
    // Drops the light of that object id.
    void RemoveLight(uint32 id);
    // Copies the object's variables into its engine light; the master is the object of id 0.
    void ApplyLight(GameObjectPtr object);
    // The master, then every light whose object still exists; the others are dropped.
    void ApplyAllLights();
    // False for a null node.
    bool AttachNodeToLights(NiNode* node);
    bool DetachNodeFromLights(NiNode* node);
    // The master's variables and the shadow factor from the current element's "lights"
    // block; without one the master is made anew. Always true.
    bool Load(XMLFile& file, int32 version);
    // The "lights" block: the master's variables, then the shadow factor.
    bool Save(XMLFile& file);
    void Clear();
    GameObjectPtr GetMasterLightObject() const { return m_spMasterObject; }
    // How much light a shadow keeps, 0 (black) to 1 (none); saved with the lights.
    void SetShadowFactor(float factor) { m_fShadowFactor = factor; }

    // Id to engine light.
    NiUInt32RefMap m_kLights;
    GameObjectPtr m_spMasterObject;
    NiRefPtr<NiLight> m_spMasterLight;
    int32 m_eMasterType = MASTER_DIRECTIONAL;
    // The master light's placement and unit direction at its last application.
    NiRotMatrix m_kMasterRotation = NiRotMatrix::IDENTITY;
    NiPoint3 m_kMasterPosition = NiPoint3::ZERO;
    NiPoint3 m_kMasterDirection = NiPoint3::ZERO;
    float m_fShadowFactor = 0.0f;
    float m_fDimmer = 1.0f;
    // Set 0: the master's own colours as last applied; set 1: the under-water override.
    NiColor m_akColorSets[2][3];
    // 0: the master shows its own ambient and diffuse; 1: those of set 1.
    uint32 m_uiColorSet = 0;

private:
    // Attaches or detaches the node on the master and every entry's light; false for null.
    bool ChangeAffectedNode(NiNode* node, void (NiDynamicEffect::*change)(NiNode*));
};

LightSystemImpl* LIGHTSYSTEM();
