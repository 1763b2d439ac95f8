#pragma once
// Boolean interpolator that does not lose short pulses: when the value sampled at two
// evaluations is the same but a key of the other value lies between them, the result is
// that other value once.
#include <cstdint>

#include "engine/animation/NiBoolInterpolator.h"

class NiBoolTimelineInterpolator : public NiBoolInterpolator
{
    NI_DECLARE_CLASS_INFO

public:
    NiBoolTimelineInterpolator() = default;
    explicit NiBoolTimelineInterpolator(NiBoolData* data) : NiBoolInterpolator(data) {}

    bool EvaluateBool(float time, NiObject* target, bool& value) override;

    // The copy starts without a previous sample.
    NiObject* MakeClone(NiCloneContext& context) override;
    void DescribeFields(NiViewerStringArray& strings) const override;

private:
    // Whether a key of value lies strictly between key indices from and to (wrapping
    // past the last key when the index went back).
    bool KeyBetween(std::uint32_t from, std::uint32_t to, bool value) const;

    std::uint32_t m_uiPreviousIdx = 0;
    std::uint8_t m_bPreviousValue = 0;
};
