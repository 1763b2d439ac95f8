#pragma once
// Transform interpolator over key data: translation and rotation channels sampled at a
// time; parts without keys keep the pose value.
#include <cstdint>

#include "engine/animation/NiInterpolator.h"
#include "engine/animation/NiQuatTransform.h"
#include "engine/animation/NiTransformData.h"
#include "engine/main/NiRefPtr.h"

class NiTransformInterpolator : public NiInterpolator
{
    NI_DECLARE_CLASS_INFO

public:
    NiTransformInterpolator() = default;
    explicit NiTransformInterpolator(NiTransformData* data);
    explicit NiTransformInterpolator(const NiQuatTransform& pose);

    bool EvaluateTransform(float time, NiObject* target, NiQuatTransform& value) override;
    bool YieldsTransform() const override { return true; }

    NiTransformData* GetTransformData() const { return m_spData; }
    void SetTransformData(NiTransformData* data) { m_spData = data; }
    const NiQuatTransform& GetPoseValue() const { return m_kTransformValue; }

    // The copy shares the key data.
    NiObject* MakeClone(NiCloneContext& context) override;

protected:
    void CopyMembers(NiTransformInterpolator* clone, NiCloneContext& context);

private:
    NiQuatTransform m_kTransformValue;
    NiRefPtr<NiTransformData> m_spData;
    std::uint32_t m_uiLastTransIdx = 0;
    std::uint32_t m_uiLastRotIdx = 0;
    std::uint32_t m_uiLastScaleIdx = 0;
};
