#pragma once
// A texture projected onto the objects it reaches: a projected light or shadow, an
// environment map or a fog map. The projection is kept in model space and placed into
// the world at every world-placement update.
#include <cstdint>

#include "engine/main/NiDynamicEffect.h"
#include "engine/main/NiPlaneEq.h"
#include "engine/main/NiRotMatrix.h"

class NiTexture;

class NiTextureEffect : public NiDynamicEffect
{
    NI_DECLARE_CLASS_INFO

public:
    enum TextureMode : std::uint32_t
    {
        PROJECTED_LIGHT = 0,
        PROJECTED_SHADOW = 1,
        ENVIRONMENT_MAP = 2,
        FOG_MAP = 3,
    };
    enum CoordMode : std::uint32_t
    {
        WORLD_PARALLEL = 0,
        WORLD_PERSPECTIVE = 1,
        SPHERE_MAP = 2,
        SPECULAR_CUBE_MAP = 3,
        DIFFUSE_CUBE_MAP = 4,
    };

    NiTextureEffect();
    // The renderer drops what it keeps for the effect first.
    ~NiTextureEffect() override;

    int GetEffectType() const override { return TEXTURE_EFFECT; }

    const NiRotMatrix& GetModelProjectionMatrix() const { return m_kModelProjMat; }
    void SetModelProjectionMatrix(const NiRotMatrix& matrix) { m_kModelProjMat = matrix; }
    const NiPoint3& GetModelProjectionTranslation() const { return m_kModelProjTrans; }
    void SetModelProjectionTranslation(const NiPoint3& translation) { m_kModelProjTrans = translation; }
    const NiRotMatrix& GetWorldProjectionMatrix() const { return m_kWorldProjMat; }
    const NiPoint3& GetWorldProjectionTranslation() const { return m_kWorldProjTrans; }
    NiTexture* GetEffectTexture() const;
    void SetEffectTexture(NiTexture* texture);
    // The filter and clamp modes of the texturing property.
    std::uint32_t GetTextureFilter() const { return m_eFilter; }
    void SetTextureFilter(std::uint32_t filter) { m_eFilter = filter; }
    std::uint32_t GetTextureClamp() const { return m_eClamp; }
    void SetTextureClamp(std::uint32_t clamp) { m_eClamp = clamp; }
    std::uint32_t GetTextureMode() const { return m_eTextureMode; }
    void SetTextureMode(std::uint32_t mode) { m_eTextureMode = mode; }
    std::uint32_t GetTextureCoordGen() const { return m_eCoordMode; }
    void SetTextureCoordGen(std::uint32_t mode) { m_eCoordMode = mode; }
    bool GetClippingPlaneEnable() const { return m_bPlaneEnable; }
    void SetClippingPlaneEnable(bool enable) { m_bPlaneEnable = enable; }
    const NiPlaneEq& GetModelClippingPlane() const { return m_kModelPlane; }
    void SetModelClippingPlane(const NiPlaneEq& plane) { m_kModelPlane = plane; }
    const NiPlaneEq& GetWorldClippingPlane() const { return m_kWorldPlane; }

    // Places the projection and the clipping plane into the world; the revision goes up.
    void ComputeWorldPlacement() override;
    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void ResolveLinks(NiSceneStream& stream) override;
    bool RegisterForSave(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;

private:
    NiRotMatrix m_kModelProjMat = NiRotMatrix::IDENTITY;
    NiPoint3 m_kModelProjTrans;
    NiRotMatrix m_kWorldProjMat = NiRotMatrix::IDENTITY;
    NiPoint3 m_kWorldProjTrans;
    NiRefPtr<NiTexture> m_spTexture;
    std::uint32_t m_eFilter = 0;
    std::uint32_t m_eClamp = 3;
    std::uint32_t m_eTextureMode = PROJECTED_LIGHT;
    std::uint32_t m_eCoordMode = WORLD_PARALLEL;
    bool m_bPlaneEnable = false;
    NiPlaneEq m_kModelPlane{NiPoint3::UNIT_X, NiPoint3::ZERO};
    NiPlaneEq m_kWorldPlane{NiPoint3::UNIT_X, NiPoint3::ZERO};
    std::int16_t m_sL = 0;
    std::int16_t m_sK = -75;
};
