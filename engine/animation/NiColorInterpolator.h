#pragma once
// Interpolator of a colour from key data (shared), or a constant pose value without data.
// The pose value also keeps the last evaluated value.
#include <cstdint>

#include "engine/animation/NiColorData.h"
#include "engine/animation/NiKeyBasedInterpolator.h"
#include "engine/main/NiColorA.h"
#include "engine/main/NiRefPtr.h"

class NiColorInterpolator : public NiKeyBasedInterpolator
{
    NI_DECLARE_CLASS_INFO

public:
    // Invalid pose, no data.
    NiColorInterpolator();
    explicit NiColorInterpolator(NiColorData* data);
    explicit NiColorInterpolator(const NiColorA& pose);
    ~NiColorInterpolator() override;

    // Releases the key data and holds value.
    void SetConstantValue(const NiColorA& value);
    const NiColorA& GetPoseValue() const { return m_kColorValue; }
    NiColorData* GetColorData() const { return m_spColorData; }

    bool EvaluateColor(float time, NiObject* target, NiColorA& value) override;
    bool YieldsColor() const override { return true; }
    void FoldConstantKeys() override;
    void AddSpanEndKeys(float begin, float end) override;
    NiInterpolator* CopyForSpan(float begin, float end) override;

    std::uint16_t ChannelCount() const override { return 1; }
    std::uint32_t ChannelKeyCount(std::uint16_t channel) const override;
    NiKeyType ChannelKeyType(std::uint16_t channel) const override;
    NiKeyContent ChannelKeyContent(std::uint16_t) const override { return KEY_COLOR; }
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
    void CopyMembers(NiColorInterpolator* clone, NiCloneContext& context);

private:
    NiColorA m_kColorValue;
    NiRefPtr<NiColorData> m_spColorData;
    std::uint32_t m_uiLastIdx = 0;
};
