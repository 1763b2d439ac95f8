#pragma once
// One rendering pass of a multi-pass shader: the render states it sets, a texture stage
// per sampler it uses, its vertex and pixel programs with their constant maps and the
// software vertex processing choice. Counted with a plain count; a pass from the pool
// goes back there at count 0. The static binding names the renderer the passes draw on
// and the device limits the stages are checked against.
#include <cstdint>

#include "engine/main/NiRefPtr.h"
#include "engine/main/NiSkinPartition.h"
#include "engine/shaders/NiD3DPassStage.h"
#include "engine/shaders/NiD3DShaderConstantMap.h"

class NiBoundSphere;
class NiD3DPixelProgram;
class NiD3DStateCache;
class NiD3DStateList;
class NiD3DVertexProgram;
class NiDX9GroupData;
class NiDX9Renderer;
class NiDynamicEffectState;
class NiGeometry;
class NiPlacement;
class NiPropertySet;
class NiSkinInstance;

class NiD3DRenderPass
{
public:
    // Direct3D 9 has at most this many samplers; the stage array holds one slot each.
    static constexpr std::uint32_t kMaxSamplers = 16;
    using Partition = NiSkinPartition::Partition;

    NiD3DRenderPass();
    virtual ~NiD3DRenderPass();
    NiD3DRenderPass(const NiD3DRenderPass&) = delete;
    NiD3DRenderPass& operator=(const NiD3DRenderPass&) = delete;

    // An empty pass from the pool.
    static NiD3DRenderPass* Create();
    // Binds (or with null unbinds) every pass, stage, state list and stage-state set to
    // the renderer and takes its device limits.
    static void SetD3DRenderer(NiDX9Renderer* renderer);
    static NiDX9Renderer* GetD3DRenderer();
    static NiD3DStateCache* GetD3DRenderState();
    static IDirect3DDevice9* GetD3DDevice();
    static void SetDeviceLimits(std::uint32_t blendStages, std::uint32_t simultaneousTextures,
                                std::uint32_t samplers);
    static std::uint32_t GetMaxTextureBlendStages();
    static std::uint32_t GetMaxSimultaneousTextures();
    static std::uint32_t GetMaxSamplers();
    // Frees the blocks of every pool of the pass family; false while objects are out.
    static bool FreePools();

    void AddReference() { ++m_uiRefCount; }
    void DropReference();
    std::uint32_t GetRefCount() const { return m_uiRefCount; }

    // Programs, their constants and the vertex format; texture coordinates and projected
    // transforms of each blend stage for a vertex program.
    virtual std::uint32_t SetupShaderPrograms(NiGeometry* geometry, NiSkinInstance* skin, Partition* partition,
                                              NiDX9GroupData* renderData, NiPropertySet* properties,
                                              NiDynamicEffectState* effects, const NiPlacement& world,
                                              const NiBoundSphere& bound, std::uint32_t pass);
    // Vertex processing, the state list and the stages; every stage after them is
    // switched off.
    virtual std::uint32_t SetupRenderingPass(NiGeometry* geometry, NiSkinInstance* skin, NiDX9GroupData* renderData,
                                             NiPropertySet* properties, NiDynamicEffectState* effects,
                                             const NiPlacement& world, const NiBoundSphere& bound);
    // Puts back the render states the pass saved.
    virtual std::uint32_t PostProcessRenderingPass(std::uint32_t pass);

    // 1 (nothing changed) for an index at or beyond the sampler count, else 0.
    std::uint32_t SetStage(std::uint32_t index, NiD3DPassStage* stage);
    NiD3DPassStage* GetStage(std::uint32_t index) const;
    std::uint32_t GetStageCount() const { return m_uiStageCount; }
    std::uint32_t GetTexturedStageCount() const { return m_uiTexturedStageCount; }
    std::uint32_t GetNextStageIndex() const { return m_uiNextStageIndex; }
    std::uint32_t GetStageArraySize() const { return m_uiUsedStages; }
    // Whether that many more stages and textures fit the device limits.
    bool CanAddStages(std::uint32_t stages, std::uint32_t textures) const;

    NiD3DStateList* GetRenderStateList() const { return m_pkStateList; }
    // Made from the pool on first use.
    NiD3DStateList* GetOrCreateRenderStateList();

    void SetPixelConstantMap(NiD3DShaderConstantMap* map);
    NiD3DShaderConstantMap* GetPixelConstantMap() const;
    void SetVertexConstantMap(NiD3DShaderConstantMap* map);
    NiD3DShaderConstantMap* GetVertexConstantMap() const;
    void SetPixelShaderProgram(NiD3DPixelProgram* program);
    NiD3DPixelProgram* GetPixelShaderProgram() const;
    void SetVertexShaderProgram(NiD3DVertexProgram* program);
    NiD3DVertexProgram* GetVertexShaderProgram() const;

    // Each keeps its own copy; null or empty leaves none.
    void SetPixelShaderProgramFileName(const char* text) { SetText(m_pcPixelFile, text); }
    const char* GetPixelShaderProgramFileName() const { return m_pcPixelFile; }
    void SetPixelShaderProgramEntryPoint(const char* text) { SetText(m_pcPixelEntry, text); }
    const char* GetPixelShaderProgramEntryPoint() const { return m_pcPixelEntry; }
    void SetPixelShaderProgramShaderTarget(const char* text) { SetText(m_pcPixelTarget, text); }
    const char* GetPixelShaderProgramShaderTarget() const { return m_pcPixelTarget; }
    void SetVertexShaderProgramFileName(const char* text) { SetText(m_pcVertexFile, text); }
    const char* GetVertexShaderProgramFileName() const { return m_pcVertexFile; }
    void SetVertexShaderProgramEntryPoint(const char* text) { SetText(m_pcVertexEntry, text); }
    const char* GetVertexShaderProgramEntryPoint() const { return m_pcVertexEntry; }
    void SetVertexShaderProgramShaderTarget(const char* text) { SetText(m_pcVertexTarget, text); }
    const char* GetVertexShaderProgramShaderTarget() const { return m_pcVertexTarget; }

    bool GetSoftwareVertexProcessing() const { return m_bSoftwareVertexProcessing; }
    void SetSoftwareVertexProcessing(bool software) { m_bSoftwareVertexProcessing = software; }

    NiDX9Renderer* GetRenderer() const { return GetD3DRenderer(); }
    bool IsPooled() const { return m_bPooled; }

    // What the constant maps of one draw are handed.
    static NiD3DShaderConstantMap::DrawState MakeDrawState(NiGeometry* geometry, NiSkinInstance* skin,
                                                           Partition* partition, NiDX9GroupData* renderData,
                                                           NiPropertySet* properties, NiDynamicEffectState* effects,
                                                           const NiPlacement& world, const NiBoundSphere& bound,
                                                           std::uint32_t pass, bool shaderWide);

private:
    template <class T> friend class NiD3DObjectPool;
    static void SetText(char*& member, const char* text);
    // Everything a pass holds let go, as a new pass is.
    void Reset();

    bool m_bPooled = false;
    std::uint32_t m_uiNextStageIndex = 0;
    std::uint32_t m_uiStageCount = 0;
    std::uint32_t m_uiTexturedStageCount = 0;
    std::uint32_t m_uiUsedStages = 0;
    NiRefPtr<NiD3DPassStage> m_aspStages[kMaxSamplers];
    NiD3DStateList* m_pkStateList = nullptr;
    NiRefPtr<NiD3DShaderConstantMap> m_spPixelConstants;
    char* m_pcPixelFile = nullptr;
    char* m_pcPixelEntry = nullptr;
    char* m_pcPixelTarget = nullptr;
    NiRefPtr<NiD3DPixelProgram> m_spPixelProgram;
    NiRefPtr<NiD3DShaderConstantMap> m_spVertexConstants;
    char* m_pcVertexFile = nullptr;
    char* m_pcVertexEntry = nullptr;
    char* m_pcVertexTarget = nullptr;
    NiRefPtr<NiD3DVertexProgram> m_spVertexProgram;
    bool m_bSoftwareVertexProcessing = false;
    std::uint32_t m_uiRefCount = 0;
};
