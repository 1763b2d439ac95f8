/*
 * Takes a drawable leaf from stream to draw call. LoadBinary notes two links and perhaps a
 * placeholder shader, ResolveLinks fetches the mesh data and the skin, and AfterResolveLinks
 * checks the skin against the mesh before it asks the registry for the real shader. On the way to
 * a frame the push methods store the states, ComputeWorldBound places the bound, and MarkVisible
 * leads to DrawNow, directly or through the sorter. Cloning takes two passes: CopyMembers shares
 * the mesh data, and FinishClone fills in skin and shader from the clone map.
 */
#include "engine/main/NiGeometry.h"

#include "engine/main/NiAccumulator.h"
#include "engine/main/NiCamera.h"
#include "engine/main/NiCloneContext.h"
#include "engine/main/NiCollisionObject.h"
#include "engine/main/NiDynamicEffectState.h"
#include "engine/main/NiGeometryData.h"
#include "engine/main/NiPropertySet.h"
#include "engine/main/NiRenderer.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiShader.h"
#include "engine/main/NiShaderRegistry.h"
#include "engine/main/NiSkinData.h"
#include "engine/main/NiSkinInstance.h"
#include "engine/main/NiSkinPartition.h"
#include "engine/main/NiTimeController.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"
#include "platform/win32/Win32.h"

NI_IMPLEMENT_CLASS_INFO(NiGeometry, NiAVObject)

namespace
{
constexpr std::uint32_t kV5_0_0_21 = NiSceneStream::MakeVersion(5, 0, 0, 21);

// Compares the exact class record, so a class derived from NiShader does not match, and null gives
// false. LoadBinary makes this kind of object from a name and an implementation number.
bool IsPlainShader(const NiShader* shader)
{
    return shader && shader->GetTypeRecord() == &NiShader::ms_kClassInfo;
}
} // namespace

NiGeometry::NiGeometry() = default;

NiGeometry::NiGeometry(NiGeometryData* data) : m_spModelData(data) {}

NiGeometry::~NiGeometry()
{
    // The registry is told first, while the shader pointer is still set. The resets below then fix
    // the order of release; m_spShaderConstantCache is not among them and goes after this body,
    // with the members.
    NiShaderRegistry::DetachShader(this);
    m_spModelData = nullptr;
    m_spShader = nullptr;
    m_spSkinInstance = nullptr;
    m_spEffectState = nullptr;
    m_spPropertyState = nullptr;
}

NiGeometryData* NiGeometry::GetModelData() const
{
    return m_spModelData;
}

NiSkinInstance* NiGeometry::GetSkinInstance() const
{
    return m_spSkinInstance;
}

void NiGeometry::SetSkinInstance(NiSkinInstance* skin)
{
    m_spSkinInstance = skin;
}

NiShader* NiGeometry::GetShader() const
{
    return m_spShader;
}

void NiGeometry::SetShader(NiShader* shader)
{
    m_spShader = shader;
}

NiPropertySet* NiGeometry::GetPropertyState() const
{
    return m_spPropertyState;
}

NiDynamicEffectState* NiGeometry::GetEffectState() const
{
    return m_spEffectState;
}

void NiGeometry::DrawNow(NiRenderer& renderer)
{
    renderer.SetCurrentPropertyState(m_spPropertyState);
    renderer.SetCurrentEffectState(m_spEffectState);
    renderer.SetDrawnPlaneMask(m_uiActivePlaneMask);
    for (NiTimeController* controller = GetControllers(); controller; controller = controller->GetNext())
        controller->PrepareTargetData();
}

void NiGeometry::SetMeshData(NiGeometryData* data)
{
    if (!data)
        return;
    if (NiCollisionObject* collision = GetCollisionObject())
    {
        collision->RecomputeData();
        collision->UpdateWorldData();
    }
    m_spModelData = data;
}

void NiGeometry::CalculateNormals()
{
    if (m_spModelData)
        m_spModelData->CalculateNormals();
}

void NiGeometry::UpdateConsistency(bool hardwareSkinning)
{
    if (!m_spModelData)
        return;
    // The value can only move from STATIC to VOLATILE; no later step sets it back. A skin without
    // partitions makes it VOLATILE even when hardwareSkinning is true.
    std::uint16_t consistency = NiGeometryData::STATIC;
    for (NiTimeController* controller = GetControllers(); controller; controller = controller->GetNext())
        if (controller->AnimatesVertices())
            consistency = NiGeometryData::VOLATILE;
    if (m_spSkinInstance)
    {
        if (!m_spSkinInstance->GetSkinPartition())
        {
            consistency = NiGeometryData::VOLATILE;
        }
        else if (!hardwareSkinning)
        {
            // With partitions but no hardware skinning, the skin leaves the data STATIC only if a
            // renderer exists and reports this capability bit. A missing renderer counts as
            // lacking it.
            const NiRenderer* renderer = NiRenderer::GetRenderer();
            if (!renderer || !(renderer->GetCapabilityFlags() & 0x200))
                consistency = NiGeometryData::VOLATILE;
        }
    }
    m_spModelData->SetConsistency(consistency);
}

// Writes into the model data's own arrays, so each geometry that shares the data sees the change.
// ToLocalFrame first turns the given placement into m and t, and only the active vertices are
// moved.
void NiGeometry::ApplyPlacement(const NiRotMatrix& matrix, const NiPoint3& translation, bool parentFrame)
{
    if (!m_spModelData)
        return;
    NiRotMatrix m;
    NiPoint3 t;
    ToLocalFrame(matrix, translation, parentFrame, m, t);
    const std::uint16_t count = m_spModelData->GetActiveVertexCount();
    if (NiPoint3* positions = m_spModelData->GetVertices())
        for (std::uint16_t i = 0; i < count; ++i)
            positions[i] = m * positions[i] + t;
    if (NiPoint3* normals = m_spModelData->GetNormals())
    {
        // Normals go through the transposed inverse, not m itself, so that they stay perpendicular
        // under uneven scaling. Stretching x by 2 turns the surface direction (1, 1) into (2, 1);
        // the normal (1, -1) becomes (0.5, -1), and 2 * 0.5 - 1 = 0.
        const NiRotMatrix inverse = m.Inverse();
        for (std::uint16_t i = 0; i < count; ++i)
            normals[i] = inverse.MulTransposed(normals[i]);
    }
    m_spModelData->FitBound(count);
    m_spModelData->MarkAsChanged(NiGeometryData::VERTEX_MASK | NiGeometryData::NORMAL_MASK);
}

void NiGeometry::SetUpdateFlags(bool& selective, bool transforms, bool& rigid)
{
    SetLeafUpdateFlags(selective, transforms, rigid);
    // Bones can move the vertices while this object's own transform stands still, so a skinned
    // geometry asks for selective updates and is not treated as rigid.
    if (m_spSkinInstance)
    {
        SetFlags(GetFlags() | SELECTIVE_UPDATE_MASK | SELECTIVE_XFORMS_MASK);
        selective = true;
        rigid = false;
    }
}

void NiGeometry::PushPropertiesDown(NiPropertySet* state)
{
    m_spPropertyState = ApplyProperties(state, true);
}

void NiGeometry::PushEffectsDown(NiDynamicEffectState* state)
{
    m_spEffectState = state;
}

void NiGeometry::ComputeWorldBound()
{
    if (!m_spModelData)
        return;
    // The skin refreshes the model-space bound before the transform below; in the other order the
    // world bound would lag behind the skeleton. The result is stored back in the model data.
    if (m_spSkinInstance)
    {
        NiBoundSphere bound = m_spModelData->GetBound();
        m_spSkinInstance->UpdateModelBound(bound);
        m_spModelData->SetBound(bound);
    }
    NiBoundSphere world;
    world.Transform(m_spModelData->GetBound(), GetWorldPlacement());
    SetWorldBound(world);
}

void NiGeometry::MarkVisible(NiCamera& camera)
{
    // Stored first because a sorter that accepts the object can have it drawn later, when DrawNow
    // passes this mask on. It is updated even when the camera has no renderer.
    m_uiActivePlaneMask = camera.GetActivePlaneMask();
    NiRenderer* renderer = camera.GetRenderer();
    if (!renderer)
        return;
    NiAccumulator* sorter = renderer->GetSorter();
    if (sorter && sorter->RegisterObject(this))
        return;
    DrawNow(*renderer);
}

void NiGeometry::DropRendererCaches(NiRenderer& renderer)
{
    NiAVObject::DropRendererCaches(renderer);
    m_spShaderConstantCache = nullptr;
    if (m_spModelData)
        renderer.DropGeometryData(m_spModelData);
    if (m_spSkinInstance)
    {
        renderer.DropSkinInstanceData(m_spSkinInstance);
        if (NiSkinPartition* partition = m_spSkinInstance->GetSkinPartition())
            renderer.DropSkinPartitionData(partition);
    }
}

// --- streaming ------------------------------------------------------------------------------

void NiGeometry::LoadBinary(NiSceneStream& stream)
{
    NiAVObject::LoadBinary(stream);
    // Two link ids, mesh data and then skin instance. ResolveLinks takes them back by position and
    // SaveBinary writes them in this order, so the three must change together.
    stream.ReadLinkID();
    stream.ReadLinkID();
    if (stream.GetVersion() >= kV5_0_0_21 && stream.ReadBool())
    {
        // Stands for the shader until the registry resolves it after the links.
        char* name = stream.ReadString();
        std::uint32_t implementation = 0;
        stream.ReadU32(implementation);
        m_spShader = new NiShader(name, implementation);
        delete[] name;
    }
}

void NiGeometry::ResolveLinks(NiSceneStream& stream)
{
    NiAVObject::ResolveLinks(stream);
    m_spModelData = stream.NextLinkedObject<NiGeometryData>();
    m_spSkinInstance = stream.NextLinkedObject<NiSkinInstance>();
}

// Needs the links to be set. Missing skin data drops the whole skin, while partitions that
// disagree are removed and the skin itself stays. Without model data there is no vertex count to
// test against, so the later checks are skipped.
void NiGeometry::CheckSkin()
{
    if (!m_spSkinInstance)
        return;
    m_spSkinInstance->CheckCounts();
    NiSkinData* skin = m_spSkinInstance->GetSkinData();
    if (!skin)
    {
        win32::OutputDebugStringA(
            "NiGeometry: its skin instance has no usable skin data; the skin is dropped.\n");
        m_spSkinInstance = nullptr;
        return;
    }
    if (!m_spModelData)
        return;
    const std::uint16_t vertices = m_spModelData->GetVertexCount();
    skin->DropWeightsBeyond(vertices);
    NiSkinPartition* partition = m_spSkinInstance->GetSkinPartition();
    if (partition && !partition->IsConsistent(vertices, skin->GetBoneCount()))
    {
        win32::OutputDebugStringA("NiGeometry: skin partitions disagree with the mesh or the skin data; the "
                                  "partitions are dropped.\n");
        m_spSkinInstance->SetSkinPartition(nullptr);
    }
}

void NiGeometry::AfterResolveLinks(NiSceneStream& stream)
{
    NiAVObject::AfterResolveLinks(stream);
    CheckSkin();
    if (IsPlainShader(m_spShader))
    {
        // The placeholder stays (and is saved again) when no registry knows the shader.
        const NiRefPtr<NiShader> placeholder = m_spShader;
        // The registry can replace m_spShader through SetShader during this call; the local
        // reference keeps the placeholder, and the name taken from it, alive until the call
        // returns.
        NiShaderRegistry::ApplyShaderByName(this, placeholder->GetName(), placeholder->GetImplementation());
    }
}

bool NiGeometry::RegisterForSave(NiSceneStream& stream)
{
    // A false from the base ends the walk, and the linked objects are not registered. The shader
    // is not registered at all, because SaveBinary writes it inline by name.
    if (!NiAVObject::RegisterForSave(stream))
        return false;
    if (m_spModelData)
        m_spModelData->RegisterForSave(stream);
    if (m_spSkinInstance)
        m_spSkinInstance->RegisterForSave(stream);
    return true;
}

void NiGeometry::SaveBinary(NiSceneStream& stream)
{
    NiAVObject::SaveBinary(stream);
    stream.WriteLinkIndex(m_spModelData);
    stream.WriteLinkIndex(m_spSkinInstance);
    // Loading finds a shader by its name, so one without a name is saved as no shader.
    const bool hasShader = m_spShader && m_spShader->GetName();
    stream.WriteBool(hasShader);
    if (hasShader)
    {
        stream.WriteString(m_spShader->GetName());
        stream.WriteU32(m_spShader->GetImplementation());
    }
}

bool NiGeometry::IsEqual(const NiObject* other) const
{
    if (!NiAVObject::IsEqual(other))
        return false;
    const auto* o = static_cast<const NiGeometry*>(other);
    // Two nulls are equal, one null is not, and two objects are compared with their own IsEqual.
    // The shader, the states and the plane mask take no part.
    const auto same = [](const NiObject* a, const NiObject* b)
    { return (!a || !b) ? (!a && !b) : a->IsEqual(b); };
    return same(m_spSkinInstance, o->m_spSkinInstance) && same(m_spModelData, o->m_spModelData);
}

void NiGeometry::DescribeFields(NiViewerStringArray& strings) const
{
    NiAVObject::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiGeometry"));
}

// --- cloning ---------------------------------------------------------------------------------

void NiGeometry::CopyMembers(NiGeometry* clone, NiCloneContext& context)
{
    clone->SetMeshData(m_spModelData);
    NiAVObject::CopyMembers(clone, context);
}

void NiGeometry::FinishClone(NiCloneContext& context)
{
    NiAVObject::FinishClone(context);
    NiObject* copy = nullptr;
    if (!context.m_kCloneMap.GetAt(this, copy) || copy == this)
        return;
    auto* clone = static_cast<NiGeometry*>(copy);
    if (m_spSkinInstance)
    {
        NiObject* skin = nullptr;
        // A skin already in the map has been copied for another user, and this clone joins that
        // copy instead of making a second one.
        if (!context.m_kCloneMap.GetAt(m_spSkinInstance, skin))
        {
            skin = m_spSkinInstance->MakeClone(context);
            skin->FinishClone(context);
        }
        clone->m_spSkinInstance = static_cast<NiSkinInstance*>(skin);
    }
    // A plain shader is copied by name and number without asking the registry; a shader of another
    // class is applied to the clone through the registry.
    if (IsPlainShader(m_spShader))
        clone->m_spShader = new NiShader(m_spShader->GetName(), m_spShader->GetImplementation());
    else if (m_spShader)
        NiShaderRegistry::ApplyShaderByName(clone, m_spShader->GetName(), m_spShader->GetImplementation());
}
