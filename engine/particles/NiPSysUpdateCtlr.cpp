/*
 * Steps the target particle system with the time worked out by the shared controller code, and on
 * attaching moves itself to the tail of the target's controller list.
 */
#include "engine/particles/NiPSysUpdateCtlr.h"

#include <cfloat>

#include "engine/animation/NiInterpController.h"
#include "engine/main/NiObjectNET.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"
#include "engine/particles/NiParticleSystem.h"

NI_IMPLEMENT_CLASS_INFO(NiPSysUpdateCtlr, NiTimeController)

bool NiPSysUpdateCtlr::AcceptsTarget() const
{
    return NiIsOfClass(NiParticleSystem::ms_kClassInfo, m_pTarget);
}

void NiPSysUpdateCtlr::Update(float time)
{
    // Unclamped time: the simulation never loops.
    SetCycleType(CLAMP);
    SetLoKeyTime(-FLT_MAX);
    SetHiKeyTime(FLT_MAX);
    const bool skip = NiInterpController::ShouldSkipUpdate(*this, time, m_bForceUpdate, m_bComputeScaledTime,
                                                           m_fScaledTime);
    // The open key range serves the call above alone; between updates both key times read 0.
    SetLoKeyTime(0.0f);
    SetHiKeyTime(0.0f);
    if (AcceptsTarget() && !skip)
        static_cast<NiParticleSystem*>(m_pTarget)->UpdateSystem(m_fScaledTime);
}

void NiPSysUpdateCtlr::SetTarget(NiObjectNET* target)
{
    NiTimeController::SetTarget(target);
    // Without a successor the controller is already at the tail.
    if (!target || !GetNext())
        return;
    // Removal can drop the list's reference, so this one keeps the object alive until it is linked
    // again. A list of this, A, B becomes A, B, this.
    NiRefPtr<NiTimeController> keep(this);
    target->RemoveController(this);
    NiTimeController* last = target->GetControllers();
    if (!last)
    {
        target->PrependController(this);
        return;
    }
    while (last->GetNext())
        last = last->GetNext();
    last->SetNext(this);
}

NiObject* NiPSysUpdateCtlr::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiPSysUpdateCtlr;
    CopyMembers(clone, context);
    return clone;
}

void NiPSysUpdateCtlr::DescribeFields(NiViewerStringArray& strings) const
{
    NiTimeController::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiPSysUpdateCtlr"));
}
