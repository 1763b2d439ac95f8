/*
 * Supplies the parts shared by interpolator-driven controllers: the manager-controlled switch,
 * kept as a bit in the inherited flags word, and the gate that decides whether an update has work
 * to do. The member form of the gate passes its own switches to the static form, which changes
 * them through references.
 */
#include "engine/animation/NiInterpController.h"

#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiInterpController, NiTimeController)

NiInterpController::NiInterpController()
{
    SetManagerControlled(false);
}

void NiInterpController::SetManagerControlled(bool managerControlled)
{
    // Only the one bit changes: 0x000C becomes 0x002C when switched on and returns to 0x000C when
    // switched off.
    const std::uint16_t flags = GetFlags();
    SetFlags(static_cast<std::uint16_t>(managerControlled ? flags | MANAGER_CONTROLLED_MASK
                                                          : flags & ~MANAGER_CONTROLLED_MASK));
}

void NiInterpController::RefreshKeyTimeSpan()
{
    m_fLoKeyTime = 0.0f;
    m_fHiKeyTime = 0.0f;
}

bool NiInterpController::ShouldSkipUpdate(float time)
{
    return ShouldSkipUpdate(*this, time, m_bForceUpdate, m_bComputeScaledTime, m_fScaledTime);
}

bool NiInterpController::ShouldSkipUpdate(NiTimeController& controller, float time, bool& forceUpdate,
                                          bool computeScaledTime, float& scaledTime)
{
    if (!controller.GetActive())
        return true;
    // A forced update gets past both the time test here and the scaled-time test below, but not
    // the active test above.
    if (time == controller.GetLastTime() && !forceUpdate)
        return true;
    if (computeScaledTime)
    {
        // Different times can scale to the same value, in which case the result would not change:
        // if 5.0 and 6.0 both scale to 2.0, the second is skipped. When no scaled time is to be
        // computed, the stored one is left alone.
        const float scaled = controller.ComputeScaledTime(time);
        if (scaled == scaledTime && !forceUpdate)
            return true;
        scaledTime = scaled;
    }
    // Reset only once an update goes ahead, so a force request made while the controller is
    // inactive is kept until it becomes active.
    forceUpdate = false;
    return false;
}

void NiInterpController::LoadBinary(NiSceneStream& stream)
{
    NiTimeController::LoadBinary(stream);
    const std::uint32_t version = stream.GetVersion();
    if (version >= NiSceneStream::MakeVersion(10, 1, 0, 104) && version <= NiSceneStream::MakeVersion(10, 1, 0, 108))
    {
        std::uint8_t managerControlled = 0;
        stream.ReadU8(managerControlled);
        SetManagerControlled(managerControlled != 0);
    }
}

void NiInterpController::DescribeFields(NiViewerStringArray& strings) const
{
    NiTimeController::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiInterpController"));
    strings.Add(NewViewerBoolString("IsManagerControlled", GetManagerControlled()));
}

void NiInterpController::CopyMembers(NiInterpController* clone, NiCloneContext& context)
{
    NiTimeController::CopyMembers(clone, context);
}
