/*
 * Applies a channel of float keys to its target as a further turn on top of the rotation the
 * target holds at that moment. Update checks the target and the time, evaluates the keys at the
 * scaled time and multiplies the roll into the target's rotation.
 */
#include "engine/animation/NiRollController.h"

#include "engine/animation/NiInterpController.h"
#include "engine/animation/NiKeyRegistry.h"
#include "engine/main/NiAVObject.h"
#include "engine/main/NiRotMatrix.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiRollController, NiFloatController)

NiRollController::NiRollController() = default;

NiRollController::~NiRollController() = default;

bool NiRollController::AcceptsTarget() const
{
    return NiIsOfClass(NiAVObject::ms_kClassInfo, m_pTarget);
}

void NiRollController::Update(float time)
{
    // These tests come first: the cast of m_pTarget below needs an NiAVObject, and m_fScaledTime
    // goes through ShouldSkipUpdate before it is used as the key time.
    if (!AcceptsTarget() || NiInterpController::ShouldSkipUpdate(*this, time, m_bForceUpdate,
                                                                 m_bComputeScaledTime, m_fScaledTime))
        return;
    std::uint32_t count = 0;
    NiKeyType type = PLAINKEY;
    std::uint8_t size = 0;
    NiAnimationKey* keys = GetFloatKeys(count, type, size);
    // Without keys the target keeps its rotation.
    if (!keys || count == 0)
        return;
    const float angle =
        NiKeyRegistry::InterpolateFloatKeys(m_fScaledTime, keys, type, count, m_uiLastIdx, size);
    NiRotMatrix roll;
    roll.SetRotationZ(-angle);
    auto* target = static_cast<NiAVObject*>(m_pTarget);
    // The roll stands on the right, so it turns about the target's own axis and not its parent's.
    target->SetRotate(target->GetRotate() * roll);
}

NiObject* NiRollController::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiRollController;
    CopyMembers(clone, context);
    return clone;
}

void NiRollController::CopyMembers(NiRollController* clone, NiCloneContext& context)
{
    NiFloatController::CopyMembers(clone, context);
}

void NiRollController::DescribeFields(NiViewerStringArray& strings) const
{
    NiFloatController::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiRollController"));
}
