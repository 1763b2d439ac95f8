/*
 * Turns the variables of light objects into engine lights and keeps the two in step. The master
 * light has its own pointer, while the others sit in a hash map keyed by object id. AddLight
 * creates and registers a light, ApplyLight copies the object's current values into it, and
 * ApplyAllLights repeats that for every registered light. Lights carry the list of nodes they
 * affect, so a light that is replaced or removed has to hand over or release its nodes first.
 */
#include "base/graphics/LightSystemImpl.h"

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/MathFunctions.h"
#include "base/utils/XMLFile.h"
#include "engine/main/NiAmbientLight.h"
#include "engine/main/NiDirectionalLight.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiSpotLight.h"

namespace
{
constexpr std::uint32_t kLightBuckets = 13;
// Light objects hang in the sky whatever their data says.
constexpr float kLightHeight = 100000.0f;

NiLight* LightOfEntry(NiRefObject* entry)
{
    // The cast is unchecked and relies on the map holding nothing but lights, which is what
    // AddLight stores.
    return static_cast<NiLight*>(entry);
}

// The engine light of the kind the object's variables ask for, the later test winning.
NiLight* MakeLightOfKind(GameObject& object)
{
    // The first match returns, so an object with both SPOTANGLE and ATTENUATION becomes a spot
    // light.
    if (object.HasVariable<float>(SPOTANGLE))
        return new NiSpotLight;
    if (object.HasVariable<NiPoint3>(ATTENUATION))
        return new NiPointLight;
    if (object.HasVariable<NiPoint3>(ROTATION))
        return new NiDirectionalLight;
    return new NiAmbientLight;
}

// A light that leaves the system stops lighting the nodes it was attached to.
void ReleaseLightNodes(NiLight* light)
{
    if (light)
        light->DetachAllAffectedNodes();
}

// A new sun lights what the old one lit.
void MoveLightNodes(NiLight* from, NiLight* to)
{
    // Moving a light's nodes to itself would end with all of them detached by the release below.
    if (!from || from == to)
        return;
    if (to)
        for (NiListPos pos = from->GetAffectedNodeList().GetHeadPos(); pos;)
            to->AttachAffectedNode(from->GetAffectedNodeList().GetNext(pos));
    // Comes after the copying because it empties the list being walked. With no new light the
    // nodes are just released.
    ReleaseLightNodes(from);
}
} // namespace

LightSystemImpl* LIGHTSYSTEM()
{
    return LightSystemImpl::Instance();
}

LightSystemImpl::LightSystemImpl() : m_kLights(kLightBuckets)
{
    for (auto& set : m_akColorSets)
    {
        set[COLOR_AMBIENT] = NiColor(0.5f, 0.5f, 0.5f);
        set[COLOR_DIFFUSE] = NiColor(1.0f, 1.0f, 1.0f);
        set[COLOR_SPECULAR] = NiColor(0.0f, 0.0f, 0.0f);
    }
}

LightSystemImpl::~LightSystemImpl()
{
    Clear();
}

bool LightSystemImpl::Initialize()
{
    // The old master is held here and taken out of the member so that Clear does not detach its
    // nodes; they are moved once the new master exists.
    NiRefPtr<NiLight> previous = m_spMasterLight;
    m_spMasterLight = nullptr;
    Clear();
    m_spMasterObject = GameObjectPtr(GameObject::New(u"master", u"light", true));
    AddLight(m_spMasterObject);
    MoveLightNodes(previous, m_spMasterLight);
    ApplyAllLights();
    return true;
}

bool LightSystemImpl::AddLight(GameObjectPtr object)
{
    // A refused object leaves the registered lights untouched.
    if (!object || !object->GetBoolVariable(LIGHT))
        return false;
    NiRefPtr<NiLight> light = MakeLightOfKind(*object);
    light->SetSwitch(true);

    object->GetVariable<NiPoint3>(TRANSLATION).z = kLightHeight;
    // Height and angles are written back into the object because ApplyLight reads them from there.
    // A pitch of 45 and a direction of 90 degrees become about 0.785 in y and 1.571 in z,
    // replacing any ROTATION the object had.
    NiPoint3 angles(0.0f, object->GetVariable<float>(DEFAULTPITCH) * DEG_TO_RAD,
                    object->GetVariable<float>(DEFAULTDIRECTION) * DEG_TO_RAD);
    WrapAngle(angles.x);
    WrapAngle(angles.y);
    WrapAngle(angles.z);
    object->GetVariable<NiPoint3>(ROTATION) = angles;

    // The master is recognised by name here but by id 0 in ApplyLight, so its object needs both.
    if (object->GetName() == u"master")
    {
        MoveLightNodes(m_spMasterLight, light);
        m_spMasterLight = light;
    }
    else
    {
        NiRefPtr<NiRefObject> previous;
        // Unlike the master's, the nodes of an earlier light with this id are released, not handed
        // on.
        if (m_kLights.GetAt(object->GetId(), previous))
            ReleaseLightNodes(LightOfEntry(previous.Get()));
        m_kLights.SetAt(object->GetId(), light);
    }
    // Has to follow the registration, since ApplyLight looks the light up by the object's id.
    ApplyLight(object);
    return true;
}

void LightSystemImpl::RemoveLight(uint32 id)
{
    NiRefPtr<NiRefObject> light;
    if (!m_kLights.GetAt(id, light))
        return;
    ReleaseLightNodes(LightOfEntry(light.Get()));
    m_kLights.RemoveAt(id);
}

void LightSystemImpl::ApplyLight(GameObjectPtr object)
{
    if (!object)
        return;
    GameObject& source = *object;
    const NiColor ambient = source.GetVariable<NiColor>(AMBIENT);
    const NiColor diffuse = source.GetVariable<NiColor>(DIFFUSE);
    const NiColor specular = source.GetVariable<NiColor>(SPECULAR);
    const float dimmer = source.GetVariable<float>(DIMMER);

    const bool master = source.GetId() == 0;
    NiRefPtr<NiRefObject> entry;
    NiLight* light = nullptr;
    if (master)
        light = m_spMasterLight;
    else if (m_kLights.GetAt(source.GetId(), entry))
        light = LightOfEntry(entry.Get());
    // Objects that were never added, or were removed, end here.
    if (!light)
        return;

    if (light == m_spMasterLight)
    {
        // A spot light is also a point light to the cast, so it must be tested first. An ambient
        // master counts as directional.
        if (NiDynamicCast<NiDirectionalLight>(light))
            m_eMasterType = MASTER_DIRECTIONAL;
        else if (NiDynamicCast<NiSpotLight>(light))
            m_eMasterType = MASTER_SPOT;
        else if (NiDynamicCast<NiPointLight>(light))
            m_eMasterType = MASTER_POINT;
        else
            m_eMasterType = MASTER_DIRECTIONAL;
    }

    // The switch is written directly by its users; any set past the override reads as it.
    const NiColor* override = master && m_uiColorSet != 0 ? m_akColorSets[1] : nullptr;
    light->SetAmbientColor(override ? override[COLOR_AMBIENT] : ambient);
    light->IncrementRevisionID();
    light->SetDiffuseColor(override ? override[COLOR_DIFFUSE] : diffuse);
    light->IncrementRevisionID();
    light->SetSpecularColor(specular);
    light->IncrementRevisionID();
    light->SetDimmer(dimmer);
    light->IncrementRevisionID();

    // Spot lights enter through the point light cast, here and for the attenuation below. Ambient
    // lights have no use for a position or rotation.
    if (NiDynamicCast<NiDirectionalLight>(light) || NiDynamicCast<NiPointLight>(light))
    {
        light->SetTranslate(source.GetVariable<NiPoint3>(TRANSLATION));
        const NiPoint3 angles = source.GetVariable<NiPoint3>(ROTATION);
        NiRotMatrix rotation;
        rotation.FromAnglesZYX(angles.z, angles.y, angles.x);
        light->SetRotate(rotation);
    }
    if (auto* point = NiDynamicCast<NiPointLight>(light))
    {
        const NiPoint3 attenuation = source.GetVariable<NiPoint3>(ATTENUATION);
        point->SetConstantAttenuation(attenuation.x);
        point->SetLinearAttenuation(attenuation.y);
        point->SetQuadraticAttenuation(attenuation.z);
    }
    if (auto* spot = NiDynamicCast<NiSpotLight>(light))
    {
        spot->SetSpotAngle(source.GetVariable<float>(SPOTANGLE));
        spot->SetSpotExponent(source.GetVariable<float>(SPOTEXPONENT));
    }
    // Brings the world transform in line with the position and rotation just set.
    light->Update(0.0f, false);

    if (master)
    {
        // Set 0 keeps the master's own colours, never the override.
        m_akColorSets[0][COLOR_AMBIENT] = ambient;
        m_akColorSets[0][COLOR_DIFFUSE] = diffuse;
        m_akColorSets[0][COLOR_SPECULAR] = specular;
        m_fDimmer = dimmer;
        m_kMasterRotation = light->GetRotate();
        m_kMasterPosition = light->GetTranslate();
        // The light shines along its local x axis, so with all angles zero the direction is (1, 0,
        // 0).
        m_kMasterDirection = m_kMasterRotation * NiPoint3::UNIT_X;
        m_kMasterDirection.Normalize();
    }
}

void LightSystemImpl::ApplyAllLights()
{
    ApplyLight(m_spMasterObject);
    GameObjectManager* manager = GameObjectManager::GetInstance();
    NiHashMap::Pos pos = m_kLights.GetFirstPos();
    while (pos)
    {
        uint32 id = 0;
        NiRefObject* light = nullptr;
        // The position moves past the entry first, so the entry may go.
        m_kLights.GetNext(pos, id, light);
        if (!light)
            continue;
        GameObjectPtr object;
        // An id the manager no longer knows loses its light here, nodes included.
        if (manager->GetObject(id, &object))
            ApplyLight(object);
        else
            RemoveLight(id);
    }
}

bool LightSystemImpl::AttachNodeToLights(NiNode* node)
{
    return ChangeAffectedNode(node, &NiDynamicEffect::AttachAffectedNode);
}

bool LightSystemImpl::DetachNodeFromLights(NiNode* node)
{
    return ChangeAffectedNode(node, &NiDynamicEffect::DetachAffectedNode);
}

// One walk serves attaching and detaching, so both reach the same lights. Only lights present now
// are changed: one added later does not get the node, except a new master, which takes over its
// predecessor's list.
bool LightSystemImpl::ChangeAffectedNode(NiNode* node, void (NiDynamicEffect::*change)(NiNode*))
{
    if (!node)
        return false;
    if (m_spMasterLight)
        (m_spMasterLight.Get()->*change)(node);
    NiHashMap::Pos pos = m_kLights.GetFirstPos();
    while (pos)
    {
        uint32 id = 0;
        NiRefObject* light = nullptr;
        m_kLights.GetNext(pos, id, light);
        if (light)
            (LightOfEntry(light)->*change)(node);
    }
    return true;
}

bool LightSystemImpl::Load(XMLFile& file, int32 version)
{
    if (!file.EnterTag("lights", true))
    {
        // Without the section everything restarts from a new master, and the lights of other
        // objects are dropped as well.
        Initialize();
        m_fShadowFactor = 0.0f;
        return true;
    }
    // The engine light stays; the next ApplyAllLights shows the loaded values.
    if (m_spMasterObject)
        m_spMasterObject->LoadVariables(file, version);
    // Starts at zero so that the previous factor does not survive a file without the value.
    float shadowFactor = 0.0f;
    file.Read<float>("shadowfactor", &shadowFactor, true);
    m_fShadowFactor = shadowFactor;
    file.LeaveTag();
    return true;
}

bool LightSystemImpl::Save(XMLFile& file)
{
    if (!file.EnterTag("lights"))
        return false;
    bool ok = !m_spMasterObject || m_spMasterObject->SaveVariables(file);
    // The write stands before the && so that it runs even if the variables failed; LeaveTag below
    // comes first for the same reason and closes the tag.
    ok = XML::Write<float>("shadowfactor", file, m_fShadowFactor) && ok;
    return file.LeaveTag() && ok;
}

void LightSystemImpl::Clear()
{
    m_spMasterObject = nullptr;
    // Nodes are detached explicitly, here and in the loop, so they stop being lit even if someone
    // else still holds a light. Afterwards there is no master until Initialize runs.
    ReleaseLightNodes(m_spMasterLight);
    m_spMasterLight = nullptr;
    NiHashMap::Pos pos = m_kLights.GetFirstPos();
    while (pos)
    {
        uint32 id = 0;
        NiRefObject* light = nullptr;
        m_kLights.GetNext(pos, id, light);
        if (light)
            ReleaseLightNodes(LightOfEntry(light));
    }
    m_kLights.RemoveAll();
}
