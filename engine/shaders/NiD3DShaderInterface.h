#pragma once
// What the Direct3D 9 renderer draws with. One draw runs PreProcessPipeline and
// ConfigurePipeline once, then for every pass SetupRenderingPass, SetupTransformations,
// PrepareGeometryBuffers, SetupShaderPrograms, the draw call and PostRender until
// AdvancePass answers 0, then FinishPipeline. A non-zero answer of PreProcessPipeline
// skips the object. The bodies here are those of a shader that draws nothing. A shader
// that goes away leaves the factory and every renderer it may be listed with.
#include <cstdint>

#include "engine/main/NiShader.h"
#include "engine/main/NiSkinPartition.h"
#include "platform/d3d9/D3D9.h"

class NiBoundSphere;
class NiD3DShaderDeclaration;
class NiDX9GroupData;
class NiDX9Renderer;
class NiDX9StateCache;
class NiDynamicEffectState;
class NiGeometry;
class NiPlacement;
class NiPropertySet;
class NiSkinInstance;

class NiD3DShaderInterface : public NiShader
{
public:
    static const NiClassInfo ms_kClassInfo;
    using Partition = NiSkinPartition::Partition;
    // The answer of PreProcessPipeline that skips the object.
    static constexpr std::uint32_t kSkipObject = 0xFFFFFFFFu;

    NiD3DShaderInterface() = default;
    ~NiD3DShaderInterface() override;

    const NiClassInfo* GetTypeRecord() const override { return &ms_kClassInfo; }
    bool SetupGeometry(NiGeometry* geometry) override;

    virtual bool IsInitialized() const;
    // Binds the renderer and marks the shader initialised.
    virtual bool Initialize(NiDX9Renderer* renderer);

    virtual std::uint32_t PreProcessPipeline(NiGeometry* geometry, NiSkinInstance* skin, NiDX9GroupData* renderData,
                                             NiPropertySet* properties, NiDynamicEffectState* effects,
                                             const NiPlacement& world, const NiBoundSphere& bound);
    virtual std::uint32_t ConfigurePipeline(NiGeometry* geometry, NiSkinInstance* skin, NiDX9GroupData* renderData,
                                            NiPropertySet* properties, NiDynamicEffectState* effects,
                                            const NiPlacement& world, const NiBoundSphere& bound);
    virtual std::uint32_t SetupRenderingPass(NiGeometry* geometry, NiSkinInstance* skin, NiDX9GroupData* renderData,
                                             NiPropertySet* properties, NiDynamicEffectState* effects,
                                             const NiPlacement& world, const NiBoundSphere& bound);
    virtual std::uint32_t SetupTransformations(NiGeometry* geometry, NiSkinInstance* skin, Partition* partition,
                                               NiDX9GroupData* renderData, NiPropertySet* properties,
                                               NiDynamicEffectState* effects, const NiPlacement& world,
                                               const NiBoundSphere& bound);
    virtual std::uint32_t SetupShaderPrograms(NiGeometry* geometry, NiSkinInstance* skin, Partition* partition,
                                              NiDX9GroupData* renderData, NiPropertySet* properties,
                                              NiDynamicEffectState* effects, const NiPlacement& world,
                                              const NiBoundSphere& bound);
    // The group data to draw, with its streams and indices bound; null when there is none.
    virtual NiDX9GroupData* PrepareGeometryBuffers(NiGeometry* geometry, Partition* partition,
                                                   NiDX9GroupData* renderData, NiPropertySet* properties);
    virtual std::uint32_t PostRender(NiGeometry* geometry, NiSkinInstance* skin, Partition* partition,
                                     NiDX9GroupData* renderData, NiPropertySet* properties,
                                     NiDynamicEffectState* effects, const NiPlacement& world,
                                     const NiBoundSphere& bound);
    virtual std::uint32_t FinishPipeline(NiGeometry* geometry, NiSkinInstance* skin, NiDX9GroupData* renderData,
                                         NiPropertySet* properties, NiDynamicEffectState* effects,
                                         const NiPlacement& world, const NiBoundSphere& bound);

    // The number of passes; 0 draws nothing.
    virtual std::uint32_t FirstPass();
    // The passes left after moving on; 0 ends the loop.
    virtual std::uint32_t AdvancePass();
    virtual std::uint32_t GetPassCount() const;
    virtual void SetPassLimit(std::uint32_t limit);
    virtual std::uint32_t GetPassLimit() const;

    virtual NiD3DShaderDeclaration* GetShaderDeclaration() const;
    virtual void SetShaderDeclaration(NiD3DShaderDeclaration* declaration);

    virtual void OnDeviceLost();
    virtual void OnDeviceReset();
    virtual void ReleaseDeviceObjects();
    virtual void RecreateDeviceObjects();

    virtual bool AllPassesHaveVertexPrograms() const;
    virtual bool AnyPassHasVertexProgram() const;
    virtual bool AllPassesHavePixelPrograms() const;
    virtual bool AnyPassHasPixelProgram() const;

    // Set for a shader requested as the best implementation; the factory keys it by that.
    virtual bool GetBestImplementation() const;
    virtual void SetBestImplementation(bool best);

    // Takes the renderer's device (counted) and render-state cache; null lets both go.
    void SetD3DRenderer(NiDX9Renderer* renderer);
    NiDX9Renderer* GetD3DRenderer() const { return m_pkD3DRenderer; }
    IDirect3DDevice9* GetD3DDevice() const { return m_pkD3DDevice; }
    NiDX9StateCache* GetD3DRenderState() const { return m_pkD3DRenderState; }

protected:
    IDirect3DDevice9* m_pkD3DDevice = nullptr;
    NiDX9Renderer* m_pkD3DRenderer = nullptr;
    NiDX9StateCache* m_pkD3DRenderState = nullptr;
    bool m_bInitialized = false;
    bool m_bBestImplementation = false;
};
