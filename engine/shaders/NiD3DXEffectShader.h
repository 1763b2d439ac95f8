/*
 * Declares the steps the pass loop calls for a draw, the steps for a lost device, and the effect
 * state they share. The technique has to be set before Initialize, because the effect is reached
 * through the technique's file. The current pass number and the pass count that the steps work
 * from are inherited from the base.
 */
#pragma once
// A shader that draws with one technique of an effect: the effect's Begin, passes and End
// drive the renderer's pass loop, every parameter the technique reads is set from engine
// data before each pass, and the effect's state changes go through the state router.
#include <cstdint>

#include "engine/shaders/NiD3DShader.h"
#include "platform/d3d9/D3DX9Effect.h"

class NiD3DXEffectTechnique;

class NiD3DXEffectShader : public NiD3DShader
{
public:
    static const NiClassInfo ms_kClassInfo;

    NiD3DXEffectShader();
    ~NiD3DXEffectShader() override;

    const NiClassInfo* GetTypeRecord() const override { return &ms_kClassInfo; }
    bool SetupGeometry(NiGeometry* geometry) override;
    bool Initialize(NiDX9Renderer* renderer) override;
    // kSkipObject when the effect cannot be had.
    std::uint32_t PreProcessPipeline(NiGeometry* geometry, NiSkinInstance* skin, NiDX9GroupData* renderData,
                                     NiPropertySet* properties, NiDynamicEffectState* effects,
                                     const NiPlacement& world, const NiBoundSphere& bound) override;
    // Does nothing, because the effect's own passes set the render states; the same holds for
    // SetupRenderingPass.
    std::uint32_t ConfigurePipeline(NiGeometry*, NiSkinInstance*, NiDX9GroupData*, NiPropertySet*,
                                    NiDynamicEffectState*, const NiPlacement&, const NiBoundSphere&) override
    {
        return 0;
    }
    std::uint32_t SetupRenderingPass(NiGeometry*, NiSkinInstance*, NiDX9GroupData*, NiPropertySet*,
                                     NiDynamicEffectState*, const NiPlacement&, const NiBoundSphere&) override
    {
        return 0;
    }
    std::uint32_t SetupTransformations(NiGeometry* geometry, NiSkinInstance* skin, Partition* partition,
                                       NiDX9GroupData* renderData, NiPropertySet* properties,
                                       NiDynamicEffectState* effects, const NiPlacement& world,
                                       const NiBoundSphere& bound) override;
    std::uint32_t SetupShaderPrograms(NiGeometry* geometry, NiSkinInstance* skin, Partition* partition,
                                      NiDX9GroupData* renderData, NiPropertySet* properties,
                                      NiDynamicEffectState* effects, const NiPlacement& world,
                                      const NiBoundSphere& bound) override;
    std::uint32_t PostRender(NiGeometry* geometry, NiSkinInstance* skin, Partition* partition,
                             NiDX9GroupData* renderData, NiPropertySet* properties, NiDynamicEffectState* effects,
                             const NiPlacement& world, const NiBoundSphere& bound) override;
    std::uint32_t FinishPipeline(NiGeometry* geometry, NiSkinInstance* skin, NiDX9GroupData* renderData,
                                 NiPropertySet* properties, NiDynamicEffectState* effects, const NiPlacement& world,
                                 const NiBoundSphere& bound) override;

    // A FirstPass that returns nonzero has begun the effect, and AdvancePass must then be called
    // until it returns 0, or the effect is never ended.
    std::uint32_t FirstPass() override;
    std::uint32_t AdvancePass() override;
    void SetPassLimit(std::uint32_t limit) override;
    std::uint32_t GetPassLimit() const override { return m_uiPassLimit; }

    void OnDeviceLost() override;
    void OnDeviceReset() override;
    // The counterpart of RecreateDeviceObjects: it drops the effect, the handle and the
    // declaration, and clears the initialised flag.
    void ReleaseDeviceObjects() override;
    void RecreateDeviceObjects() override;

    bool AllPassesHaveVertexPrograms() const override;
    bool AnyPassHasVertexProgram() const override;
    bool AllPassesHavePixelPrograms() const override;
    bool AnyPassHasPixelProgram() const override;

    NiD3DXEffectTechnique* GetEffectTechnique() const { return m_pkTechnique; }
    // Not counted; the technique forgets the shader when it goes, and the shader it.
    void SetEffectTechnique(NiD3DXEffectTechnique* technique) { m_pkTechnique = technique; }
    // Kept for callers to read; the drawing steps of this class do not use it.
    std::uint32_t GetTechniqueImplementation() const { return m_uiTechniqueImplementation; }
    void SetTechniqueImplementation(std::uint32_t implementation) { m_uiTechniqueImplementation = implementation; }
    // Both values are handed to the renderer's bone matrix update, which runs in pass 0 of a
    // skinned partition when that pass has a vertex shader.
    void SetBoneParameters(std::uint32_t rows, bool boneSpace)
    {
        m_uiBoneMatrixRows = rows;
        m_bBoneSpace = boneSpace;
    }
    std::uint32_t GetBoneMatrixRows() const { return m_uiBoneMatrixRows; }
    bool GetBoneSpace() const { return m_bBoneSpace; }
    bool GetSoftwareVertexProcessing() const { return m_bSoftwareVertexProcessing; }
    // Read on every SetupTransformations, but copied into the vertex declaration when that is
    // built, so it should be set before then.
    void SetSoftwareVertexProcessing(bool software) { m_bSoftwareVertexProcessing = software; }
    // Returns the pointer without adding a reference. It is null until the device objects are made
    // and again after they are released.
    ID3DXEffect* GetD3DXEffect() const { return m_pkD3DXEffect; }

private:
    void BuildDeclaration();
    void ReleaseEffect();
    // Answers the four pass queries above: pixel picks the program type, all picks between every
    // pass and at least one.
    bool CountPassFlags(bool pixel, bool all) const;

    NiD3DXEffectTechnique* m_pkTechnique = nullptr;
    // Belongs to m_pkD3DXEffect and is cleared with it; it must not be used with another effect.
    D3DXHANDLE m_hTechnique = nullptr;
    // A counted reference, released by ReleaseEffect.
    ID3DXEffect* m_pkD3DXEffect = nullptr;
    std::uint32_t m_uiTechniqueImplementation = 0;
    // Stays at four rows, and the bone space flag at false, until SetBoneParameters changes them.
    std::uint32_t m_uiBoneMatrixRows = 4;
    bool m_bBoneSpace = false;
    bool m_bSoftwareVertexProcessing = false;
    // The largest value means no limit, until SetPassLimit stores one clamped to the pass count.
    std::uint32_t m_uiPassLimit = 0xFFFFFFFFu;
};
