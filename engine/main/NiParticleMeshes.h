#pragma once
// Particles drawn as one scene-graph mesh each: the data's mesh root holds the meshes,
// follows this object's world placement and is updated, culled and drawn with it.
#include "engine/main/NiParticles.h"

class NiNode;
class NiParticleMeshesData;

class NiParticleMeshes : public NiParticles
{
    NI_DECLARE_CLASS_INFO

public:
    NiParticleMeshes();
    explicit NiParticleMeshes(NiParticleMeshesData* data);
    ~NiParticleMeshes() override;

    void SetUpdateFlags(bool& selective, bool transforms, bool& rigid) override;
    void PropagateDown(float time, bool runControllers) override;
    void PropagateDownSelected(float time) override;
    void PropagateDownRigid(float time) override;
    void PushPropertiesDown(NiPropertySet* state) override;
    void PushEffectsDown(NiDynamicEffectState* state) override;
    // Moves the meshes to their particles and the mesh root to this object's world
    // placement, then updates the root.
    void ComputeWorldPlacement() override;
    // The meshes are drawn as ordinary geometry.
    void MarkVisible(NiCamera& camera) override;
    void DropRendererCaches(NiRenderer& renderer) override;
    NiObject* MakeClone(NiCloneContext& context) override;
    void DescribeFields(NiViewerStringArray& strings) const override;

private:
    NiNode* GetMeshRoot() const;

    float m_fLastTime = 0.0f;
    bool m_bUpdateControllers = true;
};
