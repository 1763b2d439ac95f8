#pragma once
// Interpolator of a point from key data (shared), or a constant pose value without data.
// The pose value also keeps the last evaluated value.
#include <cstdint>

#include "engine/animation/NiKeyBasedInterpolator.h"
#include "engine/animation/NiPosData.h"
#include "engine/main/NiPoint3.h"
#include "engine/main/NiRefPtr.h"

class NiPoint3Interpolator : public NiKeyBasedInterpolator
{
    NI_DECLARE_CLASS_INFO

public:
    // Invalid pose, no data.
    NiPoint3Interpolator();
    explicit NiPoint3Interpolator(NiPosData* data);
    explicit NiPoint3Interpolator(const NiPoint3& pose);
    ~NiPoint3Interpolator() override;

    // Releases the key data and holds value.
    void SetConstantValue(const NiPoint3& value);
    const NiPoint3& GetPoseValue() const { return m_kPoint3Value; }
    NiPosData* GetPosData() const { return m_spPoint3Data; }

    bool EvaluatePoint3(float time, NiObject* target, NiPoint3& value) override;
    bool YieldsPoint3() const override { return true; }
    void FoldConstantKeys() override;
    void AddSpanEndKeys(float begin, float end) override;
    NiInterpolator* CopyForSpan(float begin, float end) override;

    std::uint16_t ChannelCount() const override { return 1; }
    std::uint32_t ChannelKeyCount(std::uint16_t channel) const override;
    NiKeyType ChannelKeyType(std::uint16_t channel) const override;
    NiKeyContent ChannelKeyContent(std::uint16_t) const override { return KEY_POINT3; }
    NiAnimationKey* ChannelKeys(std::uint16_t channel) const override;
    std::uint8_t ChannelKeySize(std::uint16_t channel) const override;
    bool IsChannelPoseOnly(std::uint16_t channel) const override;

    // The copy shares the key data.
    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void ResolveLinks(NiSceneStream& stream) override;
    bool RegisterForSave(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;

protected:
    void CopyMembers(NiPoint3Interpolator* clone, NiCloneContext& context);

private:
    NiPoint3 m_kPoint3Value;
    NiRefPtr<NiPosData> m_spPoint3Data;
    std::uint32_t m_uiLastIdx = 0;
};
