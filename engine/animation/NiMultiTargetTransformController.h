#pragma once
// The one transform controller a controller manager puts on a model root in place of the
// per-node transform controllers its sequences describe: one blend transform interpolator
// per target node (normally the bones of a skeleton).
#include <cstdint>

#include "engine/animation/NiInterpController.h"
#include "engine/main/NiRefPtr.h"

class NiAVObject;
class NiBlendTransformInterpolator;
class NiControllerManager;
class NiControllerSequence;

class NiMultiTargetTransformController : public NiInterpController
{
    NI_DECLARE_CLASS_INFO

public:
    static constexpr std::uint16_t kNoSlot = 0xFFFF;

    NiMultiTargetTransformController();
    ~NiMultiTargetTransformController() override;

    // Room for count targets: default blends, no targets, scale factors 1.
    void SetTargetCount(std::uint16_t count);
    // The first free slot given to object; kNoSlot when none is free.
    std::uint16_t AddTarget(NiAVObject* object);
    NiAVObject* GetTargetAt(std::uint16_t index) const;
    // kNoSlot when object is not a target.
    std::uint16_t TargetIndex(const NiAVObject* object) const;
    NiBlendTransformInterpolator* GetBlendAt(std::uint16_t index) const;
    float GetScaleFactor(std::uint16_t index) const;
    void SetScaleFactor(std::uint16_t index, float factor);

    // Routes the sequence's transform-controller records to the root's multi-target
    // controller, made when the root has none and grown for bones it lacks; true when one
    // was made or given new targets.
    static bool BindTransformRecords(NiControllerManager& manager, NiControllerSequence& sequence);

    void Update(float time) override;
    bool AcceptsTarget() const override;

    std::uint16_t InterpolatorCount() const override { return m_usNumInterps; }
    const char* InterpolatorName(std::uint16_t index) const override;
    std::uint16_t InterpolatorIndexByName(const char* name) const override;
    NiInterpolator* InterpolatorAt(std::uint16_t index) const override;
    // The blends are fixed.
    void SetInterpolatorAt(NiInterpolator*, std::uint16_t) override {}
    void RefreshKeyTimeSpan() override;
    NiInterpolator* MakePoseInterpolator(std::uint16_t index) override;
    void CopyPoseToInterpolator(NiInterpolator*, std::uint16_t) override {}
    // Blend interpolator index itself; no new object.
    NiBlendInterpolator* MakeBlendInterpolator(std::uint16_t index, bool managerControlled, bool accumulate,
                                               float weightThreshold, std::uint8_t arraySize) override;
    void AddSpanEndKeys(float begin, float end) override;
    bool AcceptsInterpolator(const NiInterpolator* interpolator, std::uint16_t index) const override;

    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;
    void FinishClone(NiCloneContext& context) override;

private:
    void FreeArrays();
    // One more default slot; the existing blends stay the same objects. False when full.
    bool GrowByOne();

    std::uint16_t m_usNumInterps = 0;
    // Held for the controller's whole life, so that the records pointing at them (not
    // counted) stay valid.
    NiRefPtr<NiBlendTransformInterpolator>* m_pspBlendInterps = nullptr;
    NiAVObject** m_ppkTargets = nullptr;
    float* m_pfScaleFactors = nullptr;
};
