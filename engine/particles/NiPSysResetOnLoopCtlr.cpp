/*
 * Watches the scaled time of a looping controller and requests a reset of the target particle
 * system when that time falls below the previous value.
 */
#include "engine/particles/NiPSysResetOnLoopCtlr.h"

#include "engine/animation/NiInterpController.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"
#include "engine/particles/NiParticleSystem.h"

NI_IMPLEMENT_CLASS_INFO(NiPSysResetOnLoopCtlr, NiTimeController)

bool NiPSysResetOnLoopCtlr::AcceptsTarget() const
{
    return NiIsOfClass(NiParticleSystem::ms_kClassInfo, m_pTarget);
}

void NiPSysResetOnLoopCtlr::Update(float time)
{
    // Set on each update, so another cycle type chosen elsewhere does not last.
    SetCycleType(LOOP);
    if (!AcceptsTarget() || NiInterpController::ShouldSkipUpdate(*this, time, m_bForceUpdate,
                                                                 m_bComputeScaledTime, m_fScaledTime))
        return;
    // The lowest float means no time has been recorded yet; the first update then compares equal
    // and requests nothing.
    if (m_fLastScaledTime == -3.4028235e38f)
        m_fLastScaledTime = m_fScaledTime;
    // In a loop from 0 to 2, going from 1.9 to 0.1 counts as a wrap.
    if (m_fLastScaledTime > m_fScaledTime)
        static_cast<NiParticleSystem*>(m_pTarget)->RequestReset();
    m_fLastScaledTime = m_fScaledTime;
}

NiObject* NiPSysResetOnLoopCtlr::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiPSysResetOnLoopCtlr;
    CopyMembers(clone, context);
    return clone;
}

void NiPSysResetOnLoopCtlr::DescribeFields(NiViewerStringArray& strings) const
{
    NiTimeController::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiPSysResetOnLoopCtlr"));
}
