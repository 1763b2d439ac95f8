#pragma once
// Interpolator of a Boolean from key data (shared), or a constant pose value without
// data. The value is a byte: 0 false, 1 true, 2 invalid.
#include <cstdint>

#include "engine/animation/NiBoolData.h"
#include "engine/animation/NiKeyBasedInterpolator.h"
#include "engine/main/NiRefPtr.h"

class NiBoolInterpolator : public NiKeyBasedInterpolator
{
    NI_DECLARE_CLASS_INFO

public:
    static constexpr std::uint8_t kInvalidBool = 2;

    // Invalid pose, no data.
    NiBoolInterpolator();
    explicit NiBoolInterpolator(NiBoolData* data);
    explicit NiBoolInterpolator(bool pose);
    ~NiBoolInterpolator() override;

    // Releases the key data and holds value.
    void SetConstantValue(bool value);
    std::uint8_t GetPoseValue() const { return m_bBoolValue; }
    NiBoolData* GetBoolData() const { return m_spBoolData; }

    bool EvaluateBool(float time, NiObject* target, bool& value) override;
    bool YieldsBool() const override { return true; }
    void FoldConstantKeys() override;
    void AddSpanEndKeys(float begin, float end) override;
    NiInterpolator* CopyForSpan(float begin, float end) override;

    std::uint16_t ChannelCount() const override { return 1; }
    std::uint32_t ChannelKeyCount(std::uint16_t channel) const override;
    NiKeyType ChannelKeyType(std::uint16_t channel) const override;
    NiKeyContent ChannelKeyContent(std::uint16_t) const override { return KEY_BOOL; }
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
    void CopyMembers(NiBoolInterpolator* clone, NiCloneContext& context);
    // Interpolated keys as 0 or 1 (nothing without keys).
    void SampleKeys(float time);
    // The answer for the value held: the output, and whether it is valid.
    bool Finish(float time, bool& value);
    bool HasKeys() const { return m_spBoolData && m_spBoolData->GetNumKeys() > 0; }

    std::uint8_t m_bBoolValue;
    NiRefPtr<NiBoolData> m_spBoolData;
    std::uint32_t m_uiLastIdx = 0;
};
