#pragma once
// Writes a transform interpolator's value into its target's local placement: each valid
// part of the value replaces that part of the translation, rotation and scale. Blocks of
// the old name "NiKeyframeController" load as this class; in files before 10.1.0.104 it
// holds its transform keys itself, which become a transform interpolator when linked.
#include <cstdint>

#include "engine/animation/NiSingleInterpController.h"

class NiAVObject;
class NiQuatTransform;

class NiTransformController : public NiSingleInterpController
{
    NI_DECLARE_CLASS_INFO

public:
    NiTransformController();
    ~NiTransformController() override;

    void Update(float time) override;
    bool AnimatesTransform() const override { return true; }

    // A transform interpolator holding the target's local translation, rotation and scale.
    NiInterpolator* MakePoseInterpolator(std::uint16_t index) override;
    // Only a transform interpolator takes the target's placement.
    void CopyPoseToInterpolator(NiInterpolator* interpolator, std::uint16_t index) override;
    // An accumulating blend for the root a manager accumulates, else a plain one.
    NiBlendInterpolator* MakeBlendInterpolator(std::uint16_t index, bool managerControlled, bool accumulate,
                                               float weightThreshold, std::uint8_t arraySize) override;
    bool AcceptsInterpolator(const NiInterpolator* interpolator, std::uint16_t index) const override;
    bool AcceptsInterpTarget(NiObjectNET* object) const override;
    // The local translation, rotation and scale of target.
    static NiQuatTransform PoseOf(const NiAVObject& target);
    // Each valid part of value replaces that part of target's placement (the scale as its
    // absolute value).
    static void WritePose(const NiQuatTransform& value, NiAVObject& target);

    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void ResolveLinks(NiSceneStream& stream) override;
    void DescribeFields(NiViewerStringArray& strings) const override;

protected:
    void CopyMembers(NiTransformController* clone, NiCloneContext& context);
};
