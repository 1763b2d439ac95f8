/*
 * Declares the float variant of the extra-data controller: it supplies float interpolators and
 * blends to the inherited machinery and applies their result to the entry. The index parameters go
 * unused, since there is a single interpolator.
 */
#pragma once
// Animates the float of the extra-data entry named by the controller.
#include <cstdint>

#include "engine/animation/NiExtraDataController.h"

// A forward declaration is enough here because the class appears only as a pointer.
class NiFloatExtraData;

class NiFloatExtraDataController : public NiExtraDataController
{
    NI_DECLARE_CLASS_INFO

public:
    void Update(float time) override;
    // The entry's current value (value unchanged without an entry).
    void ReadTargetValue(float& value) const;

    NiInterpolator* MakePoseInterpolator(std::uint16_t index) override;
    void CopyPoseToInterpolator(NiInterpolator* interpolator, std::uint16_t index) override;
    NiBlendInterpolator* MakeBlendInterpolator(std::uint16_t index, bool managerControlled, bool accumulate,
                                               float weightThreshold, std::uint8_t arraySize) override;
    // Tests that the interpolator can yield a float, not its exact class; null is refused.
    bool AcceptsInterpolator(const NiInterpolator* interpolator, std::uint16_t index) const override;

    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void ResolveLinks(NiSceneStream& stream) override;
    void DescribeFields(NiViewerStringArray& strings) const override;

private:
    // Null when the held entry is missing or not a float entry, so callers must test the result.
    NiFloatExtraData* Entry() const;
};
