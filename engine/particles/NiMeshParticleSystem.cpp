/*
 * Passes the scene walks of a particle system on to the node that holds its particle objects. An
 * update runs the ordinary controllers, places the system and its node, lets the simulation place
 * the objects, and then takes the node's bound as its own. Culling goes to the node alone, while
 * properties, effects and renderer cache drops go through the base class as well. The walks that
 * enter the node share m_bBusy, so a system hanging below its own node is not entered again.
 */
#include "engine/particles/NiMeshParticleSystem.h"

#include <cmath>

#include "engine/main/NiCloneContext.h"
#include "engine/main/NiGeometry.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiProperty.h"
#include "engine/main/NiTimeController.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"
#include "engine/particles/NiMeshPSysData.h"
#include "engine/particles/NiPSysMeshEmitter.h"
#include "engine/particles/NiPSysMeshUpdateModifier.h"
#include "engine/particles/NiPSysUpdateCtlr.h"

NI_IMPLEMENT_CLASS_INFO(NiMeshParticleSystem, NiParticleSystem)

namespace
{
// Sets busy for one walk and clears it after.
class BusyScope
{
public:
    // Does not nest: the destructor writes false whatever the flag was before, so callers test the
    // flag before creating a scope.
    explicit BusyScope(bool& busy) : m_rbBusy(busy) { m_rbBusy = true; }
    ~BusyScope() { m_rbBusy = false; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    bool& m_rbBusy;
};
} // namespace

NiMeshParticleSystem::NiMeshParticleSystem() = default;

NiMeshParticleSystem::NiMeshParticleSystem(NiPSysData* data, bool worldSpace)
    : NiParticleSystem(data, worldSpace)
{
}

NiMeshParticleSystem::~NiMeshParticleSystem() = default;

NiNode* NiMeshParticleSystem::GetParticleMeshes() const
{
    NiPSysData* data = GetPSysData();
    // The cast is made only after the class check; data of another class yields null, and the
    // callers then skip the node.
    return NiIsOfClass(NiMeshPSysData::ms_kClassInfo, data)
               ? static_cast<NiMeshPSysData*>(data)->GetParticleMeshes()
               : nullptr;
}

void NiMeshParticleSystem::SetUpdateFlags(bool& selective, bool transforms, bool& rigid)
{
    NiParticleSystem::SetUpdateFlags(selective, transforms, rigid);
    if (NiNode* meshes = GetParticleMeshes(); meshes && !m_bBusy)
    {
        BusyScope busy(m_bBusy);
        // The node reports into local variables, so its answers don't alter the caller's flags.
        bool meshesSelective = false;
        bool meshesRigid = false;
        meshes->SetUpdateFlags(meshesSelective, transforms, meshesRigid);
        meshes->SetFlags(static_cast<std::uint16_t>(meshes->GetFlags() & ~SELECTIVE_RIGID_MASK));
    }
    // Set after the base call, so the system reports itself as not rigid whatever the base class
    // found.
    rigid = false;
}

void NiMeshParticleSystem::PropagateDown(float time, bool runControllers)
{
    if (m_bBusy)
        return;
    // Placing the instances can drop this system's last reference (a damaged file can make
    // it one of its own particle meshes): it stays alive until the call ends.
    NiRefPtr<NiMeshParticleSystem> keep(this);
    // Declared after keep and so destroyed before it: the flag is cleared while the system is
    // still alive.
    BusyScope busy(m_bBusy);
    if (runControllers)
    {
        for (NiListPos pos = GetPropertyList().GetHeadPos(); pos;)
        {
            NiProperty* property = NiPtrList<NiProperty>::GetNext(pos);
            if (property && property->GetControllers())
                property->Update(time);
        }
        // The loop holds a reference to the current controller, which therefore stays valid if its
        // own update detaches it. Update controllers of the simulation are skipped here and run in
        // the second loop.
        for (NiRefPtr<NiTimeController> controller = GetControllers(); controller;
             controller = controller->GetNext())
            if (!NiIsOfClass(NiPSysUpdateCtlr::ms_kClassInfo, controller))
                controller->Update(time);
        ComputeWorldPlacement();
        // The simulation places the instances, so it runs once the node has its placement.
        for (NiRefPtr<NiTimeController> controller = GetControllers(); controller;
             controller = controller->GetNext())
            if (NiIsOfClass(NiPSysUpdateCtlr::ms_kClassInfo, controller))
                controller->Update(time);
    }
    else
    {
        // Without controllers the simulation doesn't run; the placement and the bound are still
        // refreshed.
        ComputeWorldPlacement();
    }
    ComputeWorldBound();
    m_fLastPropagateTime = time;
    m_bUpdateControllers = runControllers;
}

void NiMeshParticleSystem::PropagateDownSelected(float time)
{
    if (m_bBusy)
        return;
    NiRefPtr<NiMeshParticleSystem> keep(this);
    BusyScope busy(m_bBusy);
    NiParticleSystem::PropagateDownSelected(time);
    m_fLastPropagateTime = time;
}

void NiMeshParticleSystem::PropagateDownRigid(float time)
{
    if (m_bBusy)
        return;
    NiRefPtr<NiMeshParticleSystem> keep(this);
    // The flag stays set throughout the base walk, so a path back to this system through its own
    // node returns at the test above.
    BusyScope busy(m_bBusy);
    NiParticleSystem::PropagateDownRigid(time);
    m_fLastPropagateTime = time;
}

void NiMeshParticleSystem::PushPropertiesDown(NiPropertySet* state)
{
    NiParticleSystem::PushPropertiesDown(state);
    NiNode* meshes = GetParticleMeshes();
    // The base class has already handled the system itself; the flag guards just the descent into
    // the node.
    if (meshes && !m_bBusy)
    {
        BusyScope busy(m_bBusy);
        meshes->PushPropertiesDown(state);
    }
}

void NiMeshParticleSystem::PushEffectsDown(NiDynamicEffectState* state)
{
    NiParticleSystem::PushEffectsDown(state);
    NiNode* meshes = GetParticleMeshes();
    if (meshes && !m_bBusy)
    {
        BusyScope busy(m_bBusy);
        meshes->PushEffectsDown(state);
    }
}

void NiMeshParticleSystem::ComputeWorldPlacement()
{
    // Doesn't test m_bBusy, because PropagateDown calls it while the flag is set.
    NiParticleSystem::ComputeWorldPlacement();
    NiNode* meshes = GetParticleMeshes();
    // If the node is this system's own parent, moving it would feed the system's placement back
    // into the placement it was derived from.
    if (!meshes || meshes == GetParent())
        return;
    const NiPlacement& world = GetWorldPlacement();
    // The system's world placement becomes the node's local one, with the sign of the scale
    // removed: -2 becomes 2.
    meshes->SetLocalPlacement(NiPlacement(world.m_kRotate, world.m_kTranslate, std::fabs(world.m_fScale)));
    meshes->ComputeWorldPlacement();
}

void NiMeshParticleSystem::ComputeWorldBound()
{
    NiParticleSystem::ComputeWorldBound();
    // Replaces the bound from the base class with the node's. PropagateDown calls this after the
    // simulation, once the objects have been placed.
    if (NiNode* meshes = GetParticleMeshes())
        SetWorldBound(meshes->GetWorldBound());
}

void NiMeshParticleSystem::MarkVisible(NiCamera& camera)
{
    NiNode* meshes = GetParticleMeshes();
    // Without a node there is nothing to mark, and the base version is not called.
    if (!meshes || m_bBusy)
        return;
    BusyScope busy(m_bBusy);
    meshes->MarkVisible(camera);
}

void NiMeshParticleSystem::DropRendererCaches(NiRenderer& renderer)
{
    NiParticleSystem::DropRendererCaches(renderer);
    if (m_bBusy)
        return;
    BusyScope busy(m_bBusy);
    if (NiNode* meshes = GetParticleMeshes())
        meshes->DropRendererCaches(renderer);
    // Modifiers refer to meshes of their own, which the walk through the node need not reach, so
    // both kinds of mesh list are gone through here. Empty entries are skipped.
    for (std::uint32_t i = 0; i < GetModifierCount(); ++i)
    {
        NiPSysModifier* modifier = GetModifierAt(i);
        if (NiIsOfClass(NiPSysMeshEmitter::ms_kClassInfo, modifier))
        {
            const auto* emitter = static_cast<const NiPSysMeshEmitter*>(modifier);
            for (std::uint32_t k = 0; k < emitter->GetEmitterMeshCount(); ++k)
                if (NiGeometry* mesh = emitter->GetEmitterMesh(k))
                    mesh->DropRendererCaches(renderer);
        }
        else if (NiIsOfClass(NiPSysMeshUpdateModifier::ms_kClassInfo, modifier))
        {
            const auto* update = static_cast<const NiPSysMeshUpdateModifier*>(modifier);
            for (std::uint32_t k = 0; k < update->GetMeshCount(); ++k)
                if (NiAVObject* mesh = update->GetMeshAt(k))
                    mesh->DropRendererCaches(renderer);
        }
    }
}

NiObject* NiMeshParticleSystem::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiMeshParticleSystem;
    CopyMembers(clone, context);
    clone->m_fLastPropagateTime = m_fLastPropagateTime;
    clone->m_bUpdateControllers = m_bUpdateControllers;
    return clone;
}

void NiMeshParticleSystem::DescribeFields(NiViewerStringArray& strings) const
{
    NiParticleSystem::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiMeshParticleSystem"));
}
