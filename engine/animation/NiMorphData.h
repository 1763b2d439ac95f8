#pragma once
// The vertex targets of a morph animation: each target holds one position per vertex,
// a name, the weight the morpher last gave it and, for files of the old format, the
// interpolator built from its own weight keys.
#include <cstdint>

#include "engine/main/NiObject.h"
#include "engine/main/NiPoint3.h"

class NiFloatInterpolator;

class NiMorphData : public NiObject
{
    NI_DECLARE_CLASS_INFO

public:
    NiMorphData() = default;
    ~NiMorphData() override;
    NiMorphData(const NiMorphData&) = delete;
    NiMorphData& operator=(const NiMorphData&) = delete;

    // Replaces the targets by numTargets unnamed ones of numVertsPerTarget zero vertices.
    void SetTargets(std::uint32_t numTargets, std::uint32_t numVertsPerTarget);
    std::uint32_t GetNumTargets() const { return m_uiNumTargets; }
    std::uint32_t GetNumVertsPerTarget() const { return m_uiNumVertsPerTarget; }
    bool GetRelativeTargets() const { return m_bRelativeTargets; }
    void SetRelativeTargets(bool relative) { m_bRelativeTargets = relative; }

    // Each is null, 0 or ignored for a target index past the end.
    NiPoint3* GetTargetVerts(std::uint32_t target) const;
    const char* GetTargetName(std::uint32_t target) const;
    void SetTargetName(std::uint32_t target, const char* name);
    float GetTargetWeight(std::uint32_t target) const;
    void SetTargetWeight(std::uint32_t target, float weight);
    NiFloatInterpolator* GetLegacyInterpolator(std::uint32_t target) const;

    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    // Names compare without regard to case; weights and legacy interpolators not at all.
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;

private:
    class MorphTarget;

    void FreeTargets();
    // The weight keys of an old file's target, as the interpolator of that target.
    void LoadLegacyKeys(NiSceneStream& stream, MorphTarget& target);

    std::uint32_t m_uiNumTargets = 0;
    std::uint32_t m_uiNumVertsPerTarget = 0;
    MorphTarget* m_pkTargets = nullptr;
    bool m_bRelativeTargets = false;
};
