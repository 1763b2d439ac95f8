#pragma once
// What an adapter object and the devices it makes are told to get wrong, so that tests and
// headless runs can drive the renderer through refusals, lost devices and failed resets.
// Empty by default. Each adapter object copies the plan in force when it is made; each
// device copies its adapter's plan and counts its own calls.
//
// Text form (the SKYROUTE_D3D9_FAULTS environment variable sets it for the running
// program): items separated by ';', each "key=value", spaces ignored, keys in lower case:
//   device.fail=N            the first N CreateDevice calls fail
//   device.types=T,...       CreateDevice of these device types fails (HAL, REF, SW)
//   device.flags=F|...       CreateDevice with any of these behaviour flags fails
//                            (PURE, HWVP, MIXVP, SWVP, MT, FPU or a number)
//   coop=S,...               TestCooperativeLevel follows the script: each call takes one
//                            step before it answers; a step is ok (nothing happens), lost
//                            (the device is lost), notreset (lost but resettable) or broken
//                            (driver internal error), optionally repeated: lost*3
//   reset.fail=N             the first N Reset calls fail (the device stays resettable)
//   formats=F,...            CheckDeviceFormat refuses these formats
//   depth=F,...              CheckDepthStencilMatch refuses these depth formats
//   multisample=F,...        CheckDeviceMultiSampleType refuses these surface formats
//   create=N,...             the N-th resource creation call of a device fails (from 1)
//   lock=N,...               the N-th Lock or LockRect call of a device fails (from 1)
//   caps=N,...               the N-th GetDeviceCaps call of a device fails (from 1; the
//                            renderer makes the first when it starts)
// Formats are names with or without the D3DFMT_ prefix (X8R8G8B8) or format numbers.
// Example: SKYROUTE_D3D9_FAULTS="coop=ok*100,lost*5,notreset; reset.fail=1"
#include <string>
#include <string_view>
#include <vector>

#include "platform/d3d9/D3D9Types.h"

struct D3DFaultPlan
{
    enum class Event : std::uint8_t
    {
        None,
        Lost,
        NotReset,
        Broken,
    };
    struct Step
    {
        Event event = Event::None;
        std::uint32_t count = 1;
    };

    std::uint32_t deviceFailures = 0;
    std::vector<D3DDEVTYPE> refusedDeviceTypes;
    std::uint32_t refusedBehaviorFlags = 0;
    std::vector<Step> cooperativeScript;
    std::uint32_t resetFailures = 0;
    std::vector<D3DFORMAT> refusedFormats;
    std::vector<D3DFORMAT> refusedDepthFormats;
    std::vector<D3DFORMAT> refusedMultiSampleFormats;
    std::vector<std::uint32_t> failingCreations;
    std::vector<std::uint32_t> failingLocks;
    std::vector<std::uint32_t> failingCaps;

    bool IsEmpty() const;
    // Reads the text form. Bad text answers false with the reason and leaves plan alone.
    static bool Parse(std::string_view text, D3DFaultPlan& plan, std::string& error);
};

namespace d3d9
{
// The plan that SKYROUTE_D3D9_FAULTS describes, read now: empty when the variable is unset
// or empty; bad text leaves a record in the debugger output and gives the empty plan.
D3DFaultPlan FaultPlanFromEnvironment();
// The plan new adapter objects copy; until set, the environment's, read once.
void SetFaultPlan(const D3DFaultPlan& plan);
const D3DFaultPlan& GetFaultPlan();
} // namespace d3d9
