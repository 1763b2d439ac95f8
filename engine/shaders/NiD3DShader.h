/*
 * Declares a shader that keeps two separate measures of its passes: the array bookkeeping,
 * maintained by SetPass and ResizePassArray, and the pass count, which drives the drawing loop.
 * Filling the array does not change the pass count, so a derived class sets both. The current pass
 * is shared state: FirstPass and AdvancePass choose it and the per-pass methods read it, so one
 * shader object handles one geometry at a time.
 */
#pragma once
// The general multi-pass shader: an ordered array of rendering passes, a state list for
// all of them, an optional shader declaration and shader-wide constant maps. The default
// shader and the library shaders derive from it.
#include <cstdint>
#include <vector>

#include "engine/main/NiRefPtr.h"
#include "engine/shaders/NiD3DRenderPass.h"
#include "engine/shaders/NiD3DShaderInterface.h"

class NiD3DStateList;

class NiD3DShader : public NiD3DShaderInterface
{
public:
    static const NiClassInfo ms_kClassInfo;
    // Number of slots the array starts with and the step by which SetPass enlarges it.
    static constexpr std::uint32_t kPassArrayGrowth = 2;

    NiD3DShader();
    ~NiD3DShader() override;

    const NiClassInfo* GetTypeRecord() const override { return &ms_kClassInfo; }
    // Lists which extra data of the geometry feed its per-object constants.
    bool SetupGeometry(NiGeometry* geometry) override;
    bool Initialize(NiDX9Renderer* renderer) override;

    // Returns kSkipObject while the shader is not initialised, otherwise 0.
    std::uint32_t PreProcessPipeline(NiGeometry* geometry, NiSkinInstance* skin, NiDX9GroupData* renderData,
                                     NiPropertySet* properties, NiDynamicEffectState* effects,
                                     const NiPlacement& world, const NiBoundSphere& bound) override;
    std::uint32_t SetupRenderingPass(NiGeometry* geometry, NiSkinInstance* skin, NiDX9GroupData* renderData,
                                     NiPropertySet* properties, NiDynamicEffectState* effects,
                                     const NiPlacement& world, const NiBoundSphere& bound) override;
    std::uint32_t SetupTransformations(NiGeometry* geometry, NiSkinInstance* skin, Partition* partition,
                                       NiDX9GroupData* renderData, NiPropertySet* properties,
                                       NiDynamicEffectState* effects, const NiPlacement& world,
                                       const NiBoundSphere& bound) override;
    std::uint32_t SetupShaderPrograms(NiGeometry* geometry, NiSkinInstance* skin, Partition* partition,
                                      NiDX9GroupData* renderData, NiPropertySet* properties,
                                      NiDynamicEffectState* effects, const NiPlacement& world,
                                      const NiBoundSphere& bound) override;
    NiDX9GroupData* PrepareGeometryBuffers(NiGeometry* geometry, Partition* partition, NiDX9GroupData* renderData,
                                           NiPropertySet* properties) override;
    std::uint32_t FinishPipeline(NiGeometry* geometry, NiSkinInstance* skin, NiDX9GroupData* renderData,
                                 NiPropertySet* properties, NiDynamicEffectState* effects, const NiPlacement& world,
                                 const NiBoundSphere& bound) override;

    std::uint32_t FirstPass() override;
    std::uint32_t AdvancePass() override;
    // The number of passes drawn, which may differ from both the array size and the array count.
    std::uint32_t GetPassCount() const override { return m_uiPassCount; }

    NiD3DShaderDeclaration* GetShaderDeclaration() const override;
    void SetShaderDeclaration(NiD3DShaderDeclaration* declaration) override;

    void ReleaseDeviceObjects() override;
    void RecreateDeviceObjects() override;

    bool AllPassesHaveVertexPrograms() const override;
    bool AnyPassHasVertexProgram() const override;
    bool AllPassesHavePixelPrograms() const override;
    bool AnyPassHasPixelProgram() const override;

    // Empties the pass array and forgets the current pass.
    virtual void ClearPasses();

    // Grows the array as needed; the pass is counted.
    void SetPass(std::uint32_t index, NiD3DRenderPass* pass);
    // Passes at or beyond the new size are let go.
    void ResizePassArray(std::uint32_t size);
    // Null beyond the used size.
    NiD3DRenderPass* GetPass(std::uint32_t index) const;
    // One past the highest used slot as SetPass leaves it; empty slots below are included.
    std::uint32_t GetPassArraySize() const { return m_uiPassArraySize; }
    std::uint32_t GetPassArrayCount() const { return m_uiPassArrayCount; }
    std::uint32_t GetCurrentPassIndex() const { return m_uiCurrentPass; }
    // Null until FirstPass has selected a pass, and again after ClearPasses.
    NiD3DRenderPass* GetCurrentPass() const { return m_spCurrentPass; }

    bool GetUsesPropertyStates() const { return m_bUsesPropertyStates; }
    void SetUsesPropertyStates(bool uses) { m_bUsesPropertyStates = uses; }
    bool GetUsesLighting() const { return m_bUsesLighting; }
    void SetUsesLighting(bool uses) { m_bUsesLighting = uses; }
    // The list applied before the passes and restored after them; the shader owns it.
    NiD3DStateList* GetRenderStateList() const { return m_pkStateList; }
    // Takes ownership: the previous list is released, and the new one is released by this shader
    // when it is replaced or the shader is destroyed.
    void SetRenderStateList(NiD3DStateList* list);
    NiD3DShaderConstantMap* GetPixelConstantMap() const { return m_spPixelConstants; }
    void SetPixelConstantMap(NiD3DShaderConstantMap* map);
    NiD3DShaderConstantMap* GetVertexConstantMap() const { return m_spVertexConstants; }
    void SetVertexConstantMap(NiD3DShaderConstantMap* map);

protected:
    // Both switches are off by default, so PreProcessPipeline leaves property states and lights
    // alone unless they are turned on.
    bool m_bUsesPropertyStates = false;
    bool m_bUsesLighting = false;
    NiRefPtr<NiD3DShaderDeclaration> m_spDeclaration;
    // Owned but not counted; it must not be given to a second owner.
    NiD3DStateList* m_pkStateList = nullptr;
    NiRefPtr<NiD3DShaderConstantMap> m_spPixelConstants;
    NiRefPtr<NiD3DShaderConstantMap> m_spVertexConstants;
    std::uint32_t m_uiCurrentPass = 0;
    // This class only resets it to 0. It is protected so that derived classes can set it to match
    // the passes they fill in.
    std::uint32_t m_uiPassCount = 0;
    // A counted reference, so the pass being drawn survives if its slot in the array is replaced
    // or cleared.
    NiRefPtr<NiD3DRenderPass> m_spCurrentPass;

private:
    std::uint32_t CountPassesWithPrograms(bool pixel) const;

    // Its length is the number of allocated slots, which can exceed the used size;
    // m_uiPassArraySize must never be larger than it, because GetPass checks only that value.
    std::vector<NiRefPtr<NiD3DRenderPass>> m_kPasses;
    std::uint32_t m_uiPassArraySize = 0;
    // Number of slots holding a pass. With passes in slots 0 and 2 it is 2 while the used size is
    // 3.
    std::uint32_t m_uiPassArrayCount = 0;
};
