/*
 * Turns new particles into scene objects and moves those objects with their particles. Templates
 * sit in an array whose index is the generation they serve; InitializeNewParticle stores the
 * chosen instance in the data's particle node at the particle's own index, and Update reads the
 * same index, so slot and particle must stay paired. Both do nothing for data that is not mesh
 * particle data. On loading, the template links are resolved first, and the step after link
 * resolution drops templates that lead back to the system before it sets up the pools.
 */
#include "engine/particles/NiPSysMeshUpdateModifier.h"

#include <algorithm>
#include <cmath>

#include "engine/main/NiCloneContext.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiProperty.h"
#include "engine/main/NiRotQuat.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiSystem.h"
#include "engine/main/NiTimeController.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"
#include "engine/particles/NiMeshPSysData.h"
#include "engine/particles/NiParticleState.h"
#include "engine/particles/NiParticleSystem.h"

NI_IMPLEMENT_CLASS_INFO(NiPSysMeshUpdateModifier, NiPSysModifier)

namespace
{
void StartControllers(NiObjectNET& object, float time)
{
    // Walks just this object's own controller list; StartAnimations does the descent into
    // properties and children.
    for (NiTimeController* controller = object.GetControllers(); controller;
         controller = controller->GetNext())
        controller->Start(time);
}

// Restarts every animation of an instance: its own, its properties' and its descendants'.
void StartAnimations(NiAVObject& object, float time)
{
    StartControllers(object, time);
    // GetNext moves pos on as it returns the entry, which is why the loop has no step of its own.
    for (NiListPos pos = object.GetPropertyList().GetHeadPos(); pos;)
        if (NiProperty* property = NiPtrList<NiProperty>::GetNext(pos))
            StartControllers(*property, time);
    // Only nodes have children to descend into, and the cast below depends on this test.
    if (!NiIsOfClass(NiNode::ms_kClassInfo, &object))
        return;
    const auto& node = static_cast<const NiNode&>(object);
    for (std::uint32_t i = 0; i < node.GetArrayCount(); ++i)
        if (NiAVObject* child = node.GetAt(i))
            StartAnimations(*child, time);
}

NiMeshPSysData* MeshData(NiPSysData* data)
{
    // Callers test for null, so a system with plain particle data passes through this modifier
    // without effect.
    return NiIsOfClass(NiMeshPSysData::ms_kClassInfo, data) ? static_cast<NiMeshPSysData*>(data) : nullptr;
}

// Whether a template holds the system or its data through the links a save follows. Its
// clones would share them, and the data keeps the clones (pools, particle node): a cycle
// of counted references that the load's link check cannot see, since clones come later.
bool TemplateHoldsItsSystem(NiAVObject& mesh, const NiObject* system, const NiObject* data)
{
    // The stream serves only as a collector: registering the template gathers the objects it links
    // to and writes nothing. A negative index means the object was not reached.
    NiSceneStream links;
    mesh.RegisterForSave(links);
    return links.LinkIndexOf(system) >= 0 || links.LinkIndexOf(data) >= 0;
}
} // namespace

NiPSysMeshUpdateModifier::NiPSysMeshUpdateModifier() = default;

NiPSysMeshUpdateModifier::NiPSysMeshUpdateModifier(const char* name, std::uint32_t order)
    : NiPSysModifier(name, order)
{
}

NiPSysMeshUpdateModifier::~NiPSysMeshUpdateModifier() = default;

void NiPSysMeshUpdateModifier::AddMesh(NiAVObject* mesh)
{
    m_kMeshes.Add(mesh);
}

void NiPSysMeshUpdateModifier::InitializeNewParticle(NiPSysData* data, std::uint16_t index)
{
    NiMeshPSysData* meshData = MeshData(data);
    const std::uint32_t templates = m_kMeshes.GetEndIndex();
    // An empty template list must be ruled out here, because templates - 1 below would wrap round
    // to the largest unsigned value.
    if (!meshData || !meshData->GetParticleMeshes() || templates == 0 || !meshData->GetParticleStates())
        return;
    // Later generations share the last template: with 3 templates, generation 1 gives g = 1 and
    // generation 5 gives g = 2.
    const std::uint32_t g =
        std::min<std::uint32_t>(meshData->GetParticleStates()[index].m_usGeneration, templates - 1);
    // A spare is preferred to a new clone. With neither a spare nor a template for g, the particle
    // gets no instance here.
    NiRefPtr<NiAVObject> instance = meshData->TakeFromPool(g);
    if (!instance && m_kMeshes.GetAt(g))
        instance = static_cast<NiAVObject*>(m_kMeshes.GetAt(g)->Clone());
    if (!instance)
        return;
    // The instance enters the node culled, and Update places it without touching that flag.
    instance->SetAppCulled(true);
    // A spare from the pool may carry animation state from an earlier use, so its controllers
    // restart at 0, in step with the particle age that Update feeds them.
    StartAnimations(*instance, 0.0f);
    meshData->GetParticleMeshes()->SetAt(index, instance);
    // The instance joins below a system whose property and effect state already exists, so that
    // state is handed down to it here; without an owner this step is skipped.
    if (m_pkSystem)
    {
        instance->PushPropertiesDown(m_pkSystem->GetPropertyState());
        instance->PushEffectsDown(m_pkSystem->GetEffectState());
    }
}

void NiPSysMeshUpdateModifier::Update(float, NiPSysData* data)
{
    NiMeshPSysData* meshData = MeshData(data);
    NiNode* meshes = meshData ? meshData->GetParticleMeshes() : nullptr;
    if (!meshes || !meshData->GetVertices() || !meshData->GetParticleStates())
        return;
    const NiPoint3* positions = meshData->GetVertices();
    const NiRotQuat* rotations = meshData->GetRotations();
    const float* radii = meshData->GetRadii();
    const float* sizes = meshData->GetSizes();
    const NiParticleState* states = meshData->GetParticleStates();
    for (std::uint16_t i = 0; i < meshData->GetActiveVertexCount(); ++i)
    {
        NiAVObject* instance = meshes->GetAt(i);
        // A particle whose generation had no template has no object to move.
        if (!instance)
            continue;
        instance->SetTranslate(positions[i]);
        // Without a rotation array the instance keeps the rotation it already has.
        if (rotations)
        {
            NiRotMatrix rotate;
            rotations[i].ToRotation(rotate);
            instance->SetRotate(rotate);
        }
        // A missing radius or size counts as 1, and the sign is dropped so that the scale is not
        // negative: radius -2 with size 1.5 gives 3, radius 2 without sizes gives 2.
        instance->SetScale(std::fabs((radii ? radii[i] : 1.0f) * (sizes ? sizes[i] : 1.0f)));
        // The instance's own animations run on its particle's age.
        instance->PropagateDown(states[i].m_fAge, true);
    }
}

NiObject* NiPSysMeshUpdateModifier::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiPSysMeshUpdateModifier;
    CopyMembers(clone, context);
    for (std::uint32_t i = 0; i < m_kMeshes.GetEndIndex(); ++i)
    {
        NiAVObject* mesh = m_kMeshes.GetAt(i);
        // Templates are cloned in the caller's context, so links between them and the rest of the
        // cloned graph can be matched up in FinishClone. Null entries are added too, since
        // position decides which generation a template serves.
        clone->m_kMeshes.Add(mesh ? static_cast<NiAVObject*>(mesh->MakeClone(context)) : nullptr);
    }
    return clone;
}

void NiPSysMeshUpdateModifier::FinishClone(NiCloneContext& context)
{
    NiPSysModifier::FinishClone(context);
    // Runs on the original and passes the second cloning pass on to the original templates,
    // matching the MakeClone calls above.
    for (std::uint32_t i = 0; i < m_kMeshes.GetEndIndex(); ++i)
        if (NiAVObject* mesh = m_kMeshes.GetAt(i))
            mesh->FinishClone(context);
}

void NiPSysMeshUpdateModifier::LoadBinary(NiSceneStream& stream)
{
    NiPSysModifier::LoadBinary(stream);
    // The base still has to read the stored order to keep its place in the stream, but the value
    // is then replaced: a file holding 3000 yields 6500.
    m_uiOrder = kLoadedOrder;
    // ResolveLinks takes this list back as a count followed by that many links.
    stream.ReadLinkIDList();
}

void NiPSysMeshUpdateModifier::ResolveLinks(NiSceneStream& stream)
{
    // The base takes the owner link first; taking the template count before it would put the link
    // reading out of step.
    NiPSysModifier::ResolveLinks(stream);
    const std::uint32_t count = stream.NextLinkCount();
    m_kMeshes.RemoveAll();
    m_kMeshes.SetSize(count);
    for (std::uint32_t i = 0; i < count; ++i)
        m_kMeshes.Add(stream.NextLinkedObject<NiAVObject>());
}

void NiPSysMeshUpdateModifier::AfterResolveLinks(NiSceneStream& stream)
{
    NiPSysModifier::AfterResolveLinks(stream);
    // The base skips the stored owner link, so m_pkSystem is set only once the system has taken
    // this modifier. Without an owner or mesh data, neither the template check nor the pool setup
    // runs.
    NiMeshPSysData* data = m_pkSystem ? MeshData(m_pkSystem->GetPSysData()) : nullptr;
    if (!data)
        return;
    const std::uint32_t templates = m_kMeshes.GetEndIndex();
    for (std::uint32_t g = 0; g < templates; ++g)
    {
        NiAVObject* mesh = m_kMeshes.GetAt(g);
        if (mesh && TemplateHoldsItsSystem(*mesh, m_pkSystem, data))
        {
            // The slot is emptied, not removed, so the other templates keep their generations.
            // This has to come before the pools are filled from the templates.
            m_kMeshes.SetAt(g, nullptr);
            NiOutputDebugString("NiPSysMeshUpdateModifier: a particle mesh that holds its own system or "
                                "its data is dropped.\n");
        }
    }
    if (stream.GetVersion() <= NiSceneStream::MakeVersion(10, 1, 0, 0))
    {
        data->SetPoolCount(templates);
        return;
    }
    if (!data->GetFillPoolsOnLoad())
        return;
    // The smaller count bounds the loop: 3 templates and 2 pools fill pools 0 and 1 only.
    for (std::uint32_t g = 0; g < std::min(templates, data->GetPoolCount()); ++g)
        data->FillPool(g, m_kMeshes.GetAt(g));
}

bool NiPSysMeshUpdateModifier::RegisterForSave(NiSceneStream& stream)
{
    // When the base answers false, the templates are not visited.
    if (!NiPSysModifier::RegisterForSave(stream))
        return false;
    for (std::uint32_t i = 0; i < m_kMeshes.GetEndIndex(); ++i)
        if (NiAVObject* mesh = m_kMeshes.GetAt(i))
            mesh->RegisterForSave(stream);
    return true;
}

void NiPSysMeshUpdateModifier::SaveBinary(NiSceneStream& stream)
{
    NiPSysModifier::SaveBinary(stream);
    // The count covers null slots as well, and each of them still writes a link, so the loaded
    // array has the same positions.
    stream.WriteU32(m_kMeshes.GetEndIndex());
    for (std::uint32_t i = 0; i < m_kMeshes.GetEndIndex(); ++i)
        stream.WriteLinkIndex(m_kMeshes.GetAt(i));
}

bool NiPSysMeshUpdateModifier::IsEqual(const NiObject* other) const
{
    if (!NiPSysModifier::IsEqual(other))
        return false;
    const auto* o = static_cast<const NiPSysMeshUpdateModifier*>(other);
    if (m_kMeshes.GetEndIndex() != o->m_kMeshes.GetEndIndex())
        return false;
    // Templates are compared slot by slot, so the same meshes in another order are unequal; two
    // empty slots match.
    for (std::uint32_t i = 0; i < m_kMeshes.GetEndIndex(); ++i)
        if (!SameObjects(m_kMeshes.GetAt(i), o->m_kMeshes.GetAt(i)))
            return false;
    return true;
}

void NiPSysMeshUpdateModifier::DescribeFields(NiViewerStringArray& strings) const
{
    NiPSysModifier::DescribeFields(strings);
    strings.Add(NewViewerUIntString("Meshes", m_kMeshes.GetEndIndex()));
}
