#pragma once
// Flips the texture of one map of its texturing property through a list of textures: the
// animated value, rounded down after a small lift, is the index of the texture shown.
#include <cstdint>

#include "engine/animation/NiFloatInterpController.h"
#include "engine/main/NiRefPtrArray.h"
#include "engine/main/NiTexture.h"

class NiFlipController : public NiFloatInterpController
{
    NI_DECLARE_CLASS_INFO

public:
    // Maps from this number on are shader maps (the number subtracted).
    static constexpr std::uint32_t SHADER_MAP_BASE = 1024;

    NiFlipController();
    ~NiFlipController() override;
    NiFlipController(const NiFlipController&) = delete;
    NiFlipController& operator=(const NiFlipController&) = delete;

    std::uint32_t GetAffectedMap() const { return m_uiAffectedMap; }
    void SetAffectedMap(std::uint32_t map);
    std::uint32_t GetTextureCount() const { return m_kTextures.GetEndIndex(); }
    NiTexture* GetTextureAt(std::uint32_t index) const { return m_kTextures.GetAt(index); }
    void SetTextureAt(std::uint32_t index, NiTexture* texture);
    std::uint32_t GetIndex() const { return m_uiIndex; }

    void Update(float time) override;
    // The affected map's number as text.
    const char* ControllerName() const override;
    // A blend that keeps only the heaviest input: indices are never averaged.
    NiBlendInterpolator* MakeBlendInterpolator(std::uint16_t index, bool managerControlled, bool accumulate,
                                               float weightThreshold, std::uint8_t arraySize) override;
    bool AcceptsInterpTarget(NiObjectNET* object) const override;
    void ReadTargetValue(float& value) const override;

    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void ResolveLinks(NiSceneStream& stream) override;
    bool RegisterForSave(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;

private:
    void ShowTexture(float value);

    NiRefPtrArray<NiTexture> m_kTextures;
    std::uint32_t m_uiIndex;
    std::uint32_t m_uiAffectedMap;
    mutable char* m_pcControllerName;
};
