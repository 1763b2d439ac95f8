#pragma once
// Levels of detail by distance: range i is chosen while the camera's distance along its
// view direction to the centre, times the camera's LOD adjust, lies in [near, far).
#include <cstdint>

#include "engine/main/NiLODData.h"
#include "engine/main/NiPoint3.h"

class NiRangeLODData : public NiLODData
{
    NI_DECLARE_CLASS_INFO

public:
    struct Range
    {
        float m_fNear = 0.0f;
        float m_fFar = 0.0f;
        float m_fWorldNear = 0.0f;
        float m_fWorldFar = 0.0f;
    };

    NiRangeLODData() = default;
    ~NiRangeLODData() override;

    const NiPoint3& GetCenter() const { return m_kCenter; }
    void SetCenter(const NiPoint3& center) { m_kCenter = center; }
    const NiPoint3& GetWorldCenter() const { return m_kWorldCenter; }
    std::uint32_t GetRangeCount() const { return m_uiNumRanges; }
    // Exactly count ranges, keeping the first ones (0 frees them).
    void SetRangeCount(std::uint32_t count);
    void SetRange(std::uint32_t index, float nearDistance, float farDistance);
    const Range* GetRange(std::uint32_t index) const
    {
        return index < m_uiNumRanges ? &m_pkRanges[index] : nullptr;
    }

    std::int32_t GetLODLevel(const NiCamera& camera, NiLODNode& node) override;
    void UpdateWorldData(NiLODNode& node) override;
    NiLODData* Duplicate() const override;
    std::int32_t GetLODIndex(std::int32_t level) const override;

    void LoadBinary(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;

    // Centre, count and near and far per range: the block, and the inline form of old LOD
    // nodes.
    void LoadRanges(NiSceneStream& stream);

private:
    NiPoint3 m_kCenter;
    NiPoint3 m_kWorldCenter;
    std::uint32_t m_uiNumRanges = 0;
    Range* m_pkRanges = nullptr;
};
