#pragma once
// Blend of transforms that accumulates a character's root motion across frames and
// loops: each item's motion since its last step is mixed and added to an accumulated
// transform, and a loop adds the motion of one whole cycle.
#include <cstdint>

#include "engine/animation/NiBlendInterpolator.h"
#include "engine/animation/NiQuatTransform.h"
#include "engine/main/NiRotMatrix.h"

class NiBlendAccumTransformInterpolator : public NiBlendInterpolator
{
    NI_DECLARE_CLASS_INFO

public:
    // What an item did at its last step; parallel to the item array.
    struct AccumState
    {
        float m_fLastTime;
        NiQuatTransform m_kLastValue;
        NiQuatTransform m_kDelta;
        NiRotMatrix m_kFrameRotation;

        AccumState();
        void Reset();
    };

    NiBlendAccumTransformInterpolator();
    NiBlendAccumTransformInterpolator(bool managerControlled, float weightThreshold, std::uint8_t arraySize);
    ~NiBlendAccumTransformInterpolator() override;

    bool EvaluateTransform(float time, NiObject* target, NiQuatTransform& value) override;
    bool YieldsTransform() const override { return true; }
    bool IsSupportedInterpolator(const NiInterpolator* interpolator) const override;
    std::uint8_t AddInterpolator(NiInterpolator* interpolator, float weight, std::int8_t priority,
                                 float easeSpinner) override;
    NiRefPtr<NiInterpolator> RemoveInterpolator(std::uint8_t index) override;
    bool GrowItemArray() override;
    // False when nothing has accumulated; with one item, the accumulated transform times
    // that item's last value.
    virtual bool GetAccumulatedValue(NiQuatTransform& value) const;

    const NiQuatTransform& GetAccumulatedTransform() const { return m_kAccumulatedTransform; }
    const AccumState* GetState(std::uint8_t index) const
    {
        return index < m_ucArraySize ? &m_pkAccumArray[index] : nullptr;
    }

    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;

private:
    bool EvaluateSingleItem(float time, NiObject* target, NiQuatTransform& value);
    void StepSingle(std::uint8_t index, float time, NiObject* target);
    void StepMulti(std::uint8_t index, float time, NiObject* target);
    bool Combine(NiQuatTransform& value);
    // The item's values at the start and end of its time span.
    void SpanValues(NiInterpolator& item, NiObject* target, NiQuatTransform& begin, NiQuatTransform& end) const;
    // The rotation of (accumulated rotation x conjugate of rotate), identity for invalid ones.
    NiRotMatrix FrameRotation(const NiQuatTransform& reference) const;
    void AllocateStates();

    NiQuatTransform m_kAccumulatedTransform;
    AccumState* m_pkAccumArray;
    std::uint8_t m_ucReset;
};
