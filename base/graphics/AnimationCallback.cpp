/*
 * Keeps the loading of sequences in step with their use through registrations that replace one
 * another: OnActivated trades its event for the deactivation one, and OnDeactivated ends that and
 * hands the code to the owner as an unload candidate.
 */
#include "base/graphics/AnimationCallback.h"

#include "base/graphics/GraphicObjectKFM.h"
#include "engine/animation/NiAnimatorCallback.h"
#include "engine/animation/NiCharacterAnimator.h"
#include "engine/animation/NiControllerSequence.h"
#include "engine/main/NiAVObject.h"

void AnimationCallback::OnActivated(NiCharacterAnimator* animator, std::int32_t code, float, float)
{
    // Now current: what matters next is when it stops being so.
    animator->UnregisterCallback(NiAnimatorCallback::ACTIVATED, code, nullptr);
    animator->RegisterCallback(NiAnimatorCallback::DEACTIVATED, code, nullptr);
}

void AnimationCallback::OnDeactivated(NiCharacterAnimator* animator, std::int32_t code, float, float)
{
    animator->UnregisterCallback(NiAnimatorCallback::DEACTIVATED, code, nullptr);
    m_rOwner.AddUnloadCandidate(code);
}

void AnimationCallback::OnTextKey(NiCharacterAnimator* animator, std::int32_t, const char* key, float, float)
{
    // The foot that touched the ground; nothing uses it yet.
    if (NiAVObject* root = animator->GetModelRoot())
        root->FindByName(key);
}

void AnimationCallback::OnEnd(NiCharacterAnimator* animator, std::int32_t code, float, float)
{
    const NiControllerSequence* sequence = animator->GetSequence(code);
    // A looping sequence goes on after an end event, so it keeps playing and stays registered; a
    // sequence that is gone needs no stop.
    if (!sequence || sequence->GetCycleType() == NiControllerSequence::LOOP)
        return;
    m_rOwner.StopLayeredAnimation(code);
    animator->UnregisterCallback(NiAnimatorCallback::END, code, nullptr);
}
