/*
 * Ties a separate mesh subtree, owned by the particle data, to a particle object in the scene
 * graph. Update flags, properties, effects, culling and cache release are forwarded to the mesh
 * root after or instead of the base class's work. World placement is where the two meet: the data
 * moves the meshes to their particles, then the root takes this object's world transform and is
 * updated with the last stored time.
 */
#include "engine/main/NiParticleMeshes.h"

#include <cmath>

#include "engine/main/NiNode.h"
#include "engine/main/NiParticleMeshesData.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiParticleMeshes, NiParticles)

NiParticleMeshes::NiParticleMeshes() = default;

NiParticleMeshes::NiParticleMeshes(NiParticleMeshesData* data) : NiParticles(data) {}

NiParticleMeshes::~NiParticleMeshes() = default;

// Model data of another class gives null instead of a wrong cast, so callers test the result.
NiNode* NiParticleMeshes::GetMeshRoot() const
{
    NiGeometryData* data = GetModelData();
    return NiIsOfClass(NiParticleMeshesData::ms_kClassInfo, data)
               ? static_cast<NiParticleMeshesData*>(data)->GetMeshRoot()
               : nullptr;
}

void NiParticleMeshes::SetUpdateFlags(bool& selective, bool transforms, bool& rigid)
{
    NiParticles::SetUpdateFlags(selective, transforms, rigid);
    if (NiNode* root = GetMeshRoot())
    {
        // The root's answers land in locals and are dropped; they do not affect what this object
        // reports to its caller.
        bool rootSelective = false;
        bool rootRigid = false;
        root->SetUpdateFlags(rootSelective, transforms, rootRigid);
        root->SetFlags(root->GetFlags() & ~SELECTIVE_RIGID_MASK);
    }
    // Set after the base call so that it overrides the base's answer: the object is never reported
    // as rigid.
    rigid = false;
}

void NiParticleMeshes::PropagateDown(float time, bool runControllers)
{
    // Stored before the base call, so that a ComputeWorldPlacement reached from it passes the root
    // this time and not the previous one.
    m_fLastTime = time;
    m_bUpdateControllers = runControllers;
    NiParticles::PropagateDown(time, runControllers);
}

void NiParticleMeshes::PropagateDownSelected(float time)
{
    m_fLastTime = time;
    NiParticles::PropagateDownSelected(time);
}

void NiParticleMeshes::PropagateDownRigid(float time)
{
    m_fLastTime = time;
    NiParticles::PropagateDownRigid(time);
}

void NiParticleMeshes::PushPropertiesDown(NiPropertySet* state)
{
    NiParticles::PushPropertiesDown(state);
    // The root gets this object's own state, not the incoming one, so the base call has to come
    // first.
    if (NiNode* root = GetMeshRoot())
        root->PushPropertiesDown(GetPropertyState());
}

void NiParticleMeshes::PushEffectsDown(NiDynamicEffectState* state)
{
    NiParticles::PushEffectsDown(state);
    if (NiNode* root = GetMeshRoot())
        root->PushEffectsDown(GetEffectState());
}

void NiParticleMeshes::ComputeWorldPlacement()
{
    NiParticles::ComputeWorldPlacement();
    NiGeometryData* data = GetModelData();
    if (!NiIsOfClass(NiParticleMeshesData::ms_kClassInfo, data))
        return;
    auto* meshes = static_cast<NiParticleMeshesData*>(data);
    meshes->UpdateMeshes();
    if (NiNode* root = meshes->GetMeshRoot())
    {
        root->SetRotate(GetWorldRotate());
        root->SetTranslate(GetWorldTranslate());
        // The root's scale is kept non-negative: a world scale of -2 becomes 2.
        root->SetScale(std::fabs(GetWorldScale()));
        root->PropagateDown(m_fLastTime, false);
    }
    if (meshes->GetRefresh())
    {
        RefreshProperties();
        RefreshEffects();
        // Cleared after the rebuild, so one SetRefresh(true) causes one refresh.
        meshes->SetRefresh(false);
    }
}

// The base version is not called: only the mesh subtree is offered to the camera, and without a
// root nothing is.
void NiParticleMeshes::MarkVisible(NiCamera& camera)
{
    if (NiNode* root = GetMeshRoot())
        root->MarkVisible(camera);
}

void NiParticleMeshes::DropRendererCaches(NiRenderer& renderer)
{
    NiParticles::DropRendererCaches(renderer);
    if (NiNode* root = GetMeshRoot())
        root->DropRendererCaches(renderer);
}

NiObject* NiParticleMeshes::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiParticleMeshes;
    CopyMembers(clone, context);
    // CopyMembers is inherited and does not know this class's fields, so they are copied here; a
    // new field needs its own line.
    clone->m_fLastTime = m_fLastTime;
    clone->m_bUpdateControllers = m_bUpdateControllers;
    return clone;
}

void NiParticleMeshes::DescribeFields(NiViewerStringArray& strings) const
{
    NiParticles::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiParticleMeshes"));
}
