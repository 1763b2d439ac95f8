#pragma once
// Draws every object without a shader of its own. Its passes are built anew for each
// draw from the object's texturing, alpha and fog properties and its texture effects,
// using the fixed-function texture stages only: as many maps in one pass as the device's
// stage and texture limits allow, the rest in further passes blended onto the frame.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/main/NiTexturingProperty.h"
#include "engine/shaders/NiD3DShader.h"

class NiTextureEffect;

class NiD3DDefaultShader : public NiD3DShader
{
public:
    static const NiClassInfo ms_kClassInfo;

    NiD3DDefaultShader();
    ~NiD3DDefaultShader() override;

    const NiClassInfo* GetTypeRecord() const override { return &ms_kClassInfo; }
    // Reads which texture operations the device has.
    bool Initialize(NiDX9Renderer* renderer) override;
    std::uint32_t PreProcessPipeline(NiGeometry* geometry, NiSkinInstance* skin, NiDX9GroupData* renderData,
                                     NiPropertySet* properties, NiDynamicEffectState* effects,
                                     const NiPlacement& world, const NiBoundSphere& bound) override;
    // Builds the passes; -1 without render data, or without geometry when the render
    // data is incomplete or there is no property state.
    std::uint32_t ConfigurePipeline(NiGeometry* geometry, NiSkinInstance* skin, NiDX9GroupData* renderData,
                                    NiPropertySet* properties, NiDynamicEffectState* effects,
                                    const NiPlacement& world, const NiBoundSphere& bound) override;
    std::uint32_t FinishPipeline(NiGeometry* geometry, NiSkinInstance* skin, NiDX9GroupData* renderData,
                                 NiPropertySet* properties, NiDynamicEffectState* effects, const NiPlacement& world,
                                 const NiBoundSphere& bound) override;

    // At the start of every scene: the texture-effect lists are forgotten.
    void BeginFrame();

    bool GetBlendTextureAlphaSupported() const { return m_bBlendTextureAlpha; }
    // D3DTOP_BUMPENVMAPLUMINANCE, D3DTOP_BUMPENVMAP, or D3DTOP_DISABLE without either.
    std::uint32_t GetBumpOperation() const { return m_uiBumpOp; }

private:
    struct Maps;

    void SortEffects(const NiDynamicEffectState* effects);
    void BuildPasses(NiGeometry* geometry, NiDX9GroupData* renderData, NiPropertySet* properties);
    void BuildBaseSection(Maps& maps);
    void BuildDecals(Maps& maps);
    void BuildShadows(Maps& maps);
    void BuildEnvironment(Maps& maps);
    void BuildGlow(Maps& maps);
    void BuildFogMaps(Maps& maps);
    void FixUpFog(Maps& maps, const NiPropertySet& properties);

    // Adds items from the first on to the open pass with BLENDTEXTUREALPHA while room is
    // left; the pass is closed when some are left over. Answers how many went in.
    std::size_t BlendIntoOpenPass(std::size_t count, NiD3DPassStage* (NiD3DDefaultShader::*add)(std::size_t));
    NiD3DPassStage* AddDecalStage(std::size_t decal);
    NiD3DPassStage* AddFogStage(std::size_t fogMap);

    void BeginPass(std::uint32_t source, std::uint32_t destination, bool reserve, bool alphaFromDiffuse);
    void ClosePass(const NiTexturingProperty::Map* baseMap, std::uint32_t baseSet);
    bool SameBlend(std::uint32_t source, std::uint32_t destination) const;
    void SetPassState(std::uint32_t state, std::uint32_t value, bool restore);
    bool RoomLeft() const { return m_uiStagesLeft > 0 && m_uiTexturesLeft > 0; }

    NiD3DPassStage* AddStage(NiTexture* texture, bool textured);
    NiD3DPassStage* AddMapStage(const NiTexturingProperty::Map* map, std::uint32_t texCoordSet);
    NiD3DPassStage* AddBumpStage(const NiTexturingProperty::BumpMap* map, std::uint32_t texCoordSet);
    NiD3DPassStage* AddEffectStage(const NiTextureEffect* effect);
    NiD3DPassStage* AddClipPlaneStage(const NiTextureEffect* effect, bool shadow);
    void SetTexturedStageStates(NiD3DPassStage& stage);
    void SetMapSampling(NiD3DPassStage& stage, const NiTexturingProperty::Map& map);
    void GenerateCoordinates(NiD3DPassStage& stage, const NiTextureEffect& effect);

    using EffectList = std::vector<const NiTextureEffect*>;
    EffectList m_kLightsWithPlane;
    EffectList m_kLights;
    EffectList m_kShadowsWithPlane;
    EffectList m_kShadows;
    EffectList m_kEnvironmentMaps;
    EffectList m_kFogMaps;
    const NiDynamicEffectState* m_pkEffects = nullptr;

    bool m_bReserve = false;
    bool m_bAlphaFromDiffuse = false;
    std::uint32_t m_uiHighestTexCoord = 0;
    std::uint32_t m_uiStagesLeft = 0;
    std::uint32_t m_uiTexturesLeft = 0;
    std::uint32_t m_uiSavedLighting = 0;
    std::vector<bool> m_kFogTable;
    bool m_bBlendTextureAlpha = false;
    std::uint32_t m_uiBumpOp = 1;
    bool m_bDecalBlend = true;
    // The decal maps with textures and their coordinate sets.
    std::vector<std::pair<const NiTexturingProperty::Map*, std::uint32_t>> m_kDecals;
};
