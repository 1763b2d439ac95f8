#pragma once
// Point particles over NiParticlesData, drawn by the renderer as camera-facing quads; only
// lights reach them and their data always changes every frame.
#include "engine/main/NiGeometry.h"

class NiParticlesData;

class NiParticles : public NiGeometry
{
    NI_DECLARE_CLASS_INFO

public:
    NiParticles();
    explicit NiParticles(NiParticlesData* data);
    ~NiParticles() override;

    // The renderer's DrawParticles.
    void DrawNow(NiRenderer& renderer) override;
    void PushEffectsDown(NiDynamicEffectState* state) override;
    // Always VOLATILE.
    void UpdateConsistency(bool hardwareSkinning) override;
    NiObject* MakeClone(NiCloneContext& context) override;
    void DescribeFields(NiViewerStringArray& strings) const override;
};
