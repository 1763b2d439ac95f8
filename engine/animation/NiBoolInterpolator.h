#pragma once
// Interpolator of a Boolean from key data (shared), or a constant pose value without
// data. The value is a byte: 0 false, 1 true, 2 invalid.
#include <cstdint>

#include "engine/animation/NiBoolData.h"
#include "engine/animation/NiSingleKeyInterpolator.h"

class NiBoolInterpolator : public NiSingleKeyInterpolator
{
    NI_DECLARE_CLASS_INFO

public:
    static constexpr std::uint8_t kInvalidBool = 2;

    // Invalid pose, no data.
    NiBoolInterpolator();
    explicit NiBoolInterpolator(NiBoolData* data);
    explicit NiBoolInterpolator(bool pose);

    // Releases the key data and holds value.
    void SetConstantValue(bool value);
    std::uint8_t GetPoseValue() const { return m_bBoolValue; }
    NiBoolData* GetBoolData() const { return static_cast<NiBoolData*>(m_spData.Get()); }

    bool EvaluateBool(float time, NiObject* target, bool& value) override;
    bool YieldsBool() const override { return true; }
    void FoldConstantKeys() override;
    // No data, and a valid pose.
    bool IsChannelPoseOnly(std::uint16_t channel) const override;

    // The copy shares the key data.
    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;

protected:
    void CopyMembers(NiBoolInterpolator* clone, NiCloneContext& context);
    // Interpolated keys as 0 or 1 (nothing without keys).
    void SampleKeys(float time);
    // The answer for the value held: the output, and whether it is valid.
    bool Finish(float time, bool& value);
    bool HasKeys() const { return m_spData && m_spData->GetNumKeys() > 0; }

    std::uint8_t m_bBoolValue;
};
