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
    if (!GetActive())
        return true;
    if (time == m_fLastTime && !m_bForceUpdate)
        return true;
    if (m_bComputeScaledTime)
    {
        const float scaled = ComputeScaledTime(time);
        if (scaled == m_fScaledTime && !m_bForceUpdate)
            return true;
        m_fScaledTime = scaled;
    }
    m_bForceUpdate = false;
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
