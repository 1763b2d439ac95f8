#pragma once
// A particle system drawn as one scene object per particle: its data's particle meshes
// node follows the system and is what culling and drawing see; the objects' animations
// run on their particles' ages.
#include "engine/particles/NiParticleSystem.h"

class NiNode;

class NiMeshParticleSystem : public NiParticleSystem
{
    NI_DECLARE_CLASS_INFO

public:
    NiMeshParticleSystem();
    NiMeshParticleSystem(NiPSysData* data, bool worldSpace);
    ~NiMeshParticleSystem() override;

    // The instance node of the data, or null.
    NiNode* GetParticleMeshes() const;
    float GetLastPropagateTime() const { return m_fLastPropagateTime; }

    void SetUpdateFlags(bool& selective, bool transforms, bool& rigid) override;
    // Controllers first, then the placement, then the simulation (which places the
    // instances), then the bound.
    void PropagateDown(float time, bool runControllers) override;
    void PropagateDownSelected(float time) override;
    void PropagateDownRigid(float time) override;
    void PushPropertiesDown(NiPropertySet* state) override;
    void PushEffectsDown(NiDynamicEffectState* state) override;
    void ComputeWorldPlacement() override;
    void ComputeWorldBound() override;
    void MarkVisible(NiCamera& camera) override;
    void DropRendererCaches(NiRenderer& renderer) override;

    NiObject* MakeClone(NiCloneContext& context) override;
    void DescribeFields(NiViewerStringArray& strings) const override;

private:
    float m_fLastPropagateTime = 0.0f;
    bool m_bUpdateControllers = true;
    // A damaged file may hang this system below its own instance node; the walks down
    // must not come back into it.
    bool m_bBusy = false;
};
