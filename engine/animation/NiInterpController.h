#pragma once
// Base of the controllers that take their values from interpolators and write them into
// their target. A controller manager may take one over (manager controlled): its
// interpolators are then replaced by blend interpolators that the active sequences feed,
// and the controller no longer computes its own time.
#include <cstdint>

#include "engine/main/NiTimeController.h"

class NiBlendInterpolator;
class NiInterpolator;

class NiInterpController : public NiTimeController
{
    NI_DECLARE_CLASS_INFO

public:
    // The flag bit of a manager-controlled controller.
    static constexpr std::uint16_t MANAGER_CONTROLLED_MASK = 0x0020;
    // What InterpolatorIndexByName answers for a name no slot has.
    static constexpr std::uint16_t INVALID_INDEX = 0xFFFF;

    NiInterpController();

    virtual std::uint16_t InterpolatorCount() const = 0;
    // The name of interpolator slot index (null when slots are not named).
    virtual const char* InterpolatorName(std::uint16_t index) const = 0;
    virtual std::uint16_t InterpolatorIndexByName(const char* name) const = 0;
    virtual NiInterpolator* InterpolatorAt(std::uint16_t index) const = 0;
    virtual void SetInterpolatorAt(NiInterpolator* interpolator, std::uint16_t index) = 0;
    // The key times from the interpolators' spans; both 0 here.
    virtual void RefreshKeyTimeSpan();
    // The text by which sequences name the animated channel; null here.
    virtual const char* ControllerName() const { return nullptr; }
    // A new interpolator holding the target's current value.
    virtual NiInterpolator* MakePoseInterpolator(std::uint16_t index) = 0;
    // Copies the target's current value into interpolator.
    virtual void CopyPoseToInterpolator(NiInterpolator* interpolator, std::uint16_t index) = 0;
    // A new blend interpolator for slot index.
    virtual NiBlendInterpolator* MakeBlendInterpolator(std::uint16_t index, bool managerControlled, bool accumulate,
                                                       float weightThreshold, std::uint8_t arraySize) = 0;
    virtual void AddSpanEndKeys(float begin, float end) = 0;
    virtual bool AcceptsInterpolator(const NiInterpolator* interpolator, std::uint16_t index) const = 0;

    bool GetManagerControlled() const { return (GetFlags() & MANAGER_CONTROLLED_MASK) != 0; }
    void SetManagerControlled(bool managerControlled);

    // The gate of every update: true (skip) when the controller is inactive, or when
    // neither the time nor the scaled time changed and no update is forced. Stores the
    // new scaled time.
    bool ShouldSkipUpdate(float time);
    // The same gate for the older controllers without interpolators, over the switches
    // and the scaled time of controller.
    static bool ShouldSkipUpdate(NiTimeController& controller, float time, bool& forceUpdate,
                                 bool computeScaledTime, float& scaledTime);

    void LoadBinary(NiSceneStream& stream) override;
    void DescribeFields(NiViewerStringArray& strings) const override;

protected:
    void CopyMembers(NiInterpController* clone, NiCloneContext& context);
};
