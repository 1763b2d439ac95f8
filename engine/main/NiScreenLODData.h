#pragma once
// Levels of detail by projected size: the level is the first i whose proportion is at
// most the bound's size on screen, so n proportions choose among n + 1 children.
#include <cstdint>

#include "engine/main/NiBoundSphere.h"
#include "engine/main/NiLODData.h"

class NiScreenLODData : public NiLODData
{
    NI_DECLARE_CLASS_INFO

public:
    NiScreenLODData() = default;
    ~NiScreenLODData() override;

    const NiBoundSphere& GetBound() const { return m_kBound; }
    void SetBound(const NiBoundSphere& bound) { m_kBound = bound; }
    const NiBoundSphere& GetWorldBound() const { return m_kWorldBound; }
    void SetWorldBound(const NiBoundSphere& bound) { m_kWorldBound = bound; }
    std::uint32_t GetProportionCount() const { return m_uiNumProportions; }
    // Exactly count proportions, keeping the first ones (0 frees them).
    void SetProportionCount(std::uint32_t count);
    float GetProportion(std::uint32_t index) const;
    void SetProportion(std::uint32_t index, float proportion);

    std::int32_t GetLODLevel(const NiCamera& camera, NiLODNode& node) override;
    void UpdateWorldData(NiLODNode& node) override;
    NiLODData* Duplicate() const override;
    std::int32_t GetLODIndex(std::int32_t level) const override;

    void LoadBinary(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;

private:
    NiBoundSphere m_kBound;
    NiBoundSphere m_kWorldBound;
    std::uint32_t m_uiNumProportions = 0;
    float* m_pfProportions = nullptr;
};
