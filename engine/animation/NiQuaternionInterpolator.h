#pragma once
// Interpolator of a rotation from key data (shared), or a constant pose value without data.
// The pose value also keeps the last evaluated value.
#include <cstdint>

#include "engine/animation/NiKeyBasedInterpolator.h"
#include "engine/animation/NiRotData.h"
#include "engine/main/NiRotQuat.h"
#include "engine/main/NiRefPtr.h"

class NiQuaternionInterpolator : public NiKeyBasedInterpolator
{
    NI_DECLARE_CLASS_INFO

public:
    // Invalid pose, no data.
    NiQuaternionInterpolator();
    explicit NiQuaternionInterpolator(NiRotData* data);
    explicit NiQuaternionInterpolator(const NiRotQuat& pose);
    ~NiQuaternionInterpolator() override;

    // Releases the key data and holds value.
    void SetConstantValue(const NiRotQuat& value);
    const NiRotQuat& GetPoseValue() const { return m_kQuaternionValue; }
    NiRotData* GetRotData() const { return m_spQuaternionData; }

    bool EvaluateQuaternion(float time, NiObject* target, NiRotQuat& value) override;
    bool YieldsQuaternion() const override { return true; }
    void FoldConstantKeys() override;
    void AddSpanEndKeys(float begin, float end) override;
    NiInterpolator* CopyForSpan(float begin, float end) override;

    std::uint16_t ChannelCount() const override { return 1; }
    std::uint32_t ChannelKeyCount(std::uint16_t channel) const override;
    NiKeyType ChannelKeyType(std::uint16_t channel) const override;
    NiKeyContent ChannelKeyContent(std::uint16_t) const override { return KEY_QUATERNION; }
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
    void CopyMembers(NiQuaternionInterpolator* clone, NiCloneContext& context);

private:
    NiRotQuat m_kQuaternionValue;
    NiRefPtr<NiRotData> m_spQuaternionData;
    std::uint32_t m_uiLastIdx = 0;
};
