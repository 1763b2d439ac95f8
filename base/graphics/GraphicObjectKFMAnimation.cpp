// GraphicObjectKFM: which sequences its actor manager plays, and which stay loaded.
#include <algorithm>
#include <cfloat>

#include "base/ai/AnimCodes.h"
#include "base/graphics/GraphicData.h"
#include "base/graphics/GraphicObjectKFM.h"
#include "base/graphics/GraphicsHost.h"
#include "engine/animation/NiAnimatorCallback.h"
#include "engine/animation/NiCharacterAnimator.h"
#include "engine/animation/NiControllerSequence.h"
#include "engine/animation/NiKfmDocument.h"
#include "engine/animation/NiMultiTargetTransformController.h"
#include "engine/main/NiAVObject.h"

namespace
{
// StartLayeredAnimation gives this same priority to every layer it activates.
constexpr uint8 kLayerPriority = 2;
// Ease time for both starting and stopping a layer. A stopped layer may therefore stay active for
// a while, and UnloadCandidates has to wait for it.
constexpr float kLayerEase = 0.25f;
// A code without a sequence falls back along the code table this many times.
constexpr int kFallbackSteps = 3;

// A null sequence counts as not active, so callers can pass the result of a lookup unchecked.
bool IsActive(const NiControllerSequence* sequence)
{
    return sequence && sequence->GetState() != NiControllerSequence::INACTIVE;
}

// Both float extremes stand for a time that has not been set yet, and they must not enter the
// phase arithmetic.
bool TimeIsSet(float time)
{
    return time != -FLT_MAX && time != FLT_MAX;
}
} // namespace

// FindOrLoadSequence and the layer and chain code never load these codes themselves. The two
// ranges leave a gap: 444 and 450 are resident, while 445 to 449 are not.
bool GraphicObjectKFM::IsResidentAnimation(int32 code)
{
    switch (code)
    {
    case 110:
    case 111:
    case 112:
    case 114:
    case 121:
    case 404:
        return true;
    default:
        return (code >= 440 && code <= 444) || (code >= 450 && code <= 489);
    }
}

// Resolves code to a sequence that exists, then hands it to the manager in the way its transition
// state permits. m_iRequestedAnimation changes only when the manager accepts, so a refused request
// can simply be made again.
void GraphicObjectKFM::SetAnimation(int32 code, bool direct, const float* time, bool force)
{
    NiCharacterAnimator* manager = m_spActorManager;
    if (!manager)
        return;
    if (direct)
    {
        // Clearing the remembered request lets the same code pass the comparisons below and start
        // anew after the reset.
        m_iRequestedAnimation = 0;
        manager->Reset();
    }
    const bool loadOnDemand = !GRAPHICDATA()->m_PreloadAnimation;

    bool found = false;
    // Up to four lookups with three fallbacks between them. If the first two codes have no
    // sequence and the third has, the loop ends at step 2 with code holding the second fallback.
    for (int step = 0; step <= kFallbackSteps && !found; ++step)
    {
        found = FindOrLoadSequence(loadOnDemand, code) != nullptr;
        if (!found && step < kFallbackSteps)
            code = AnimCodes::GetFallback(static_cast<AnimCode>(code));
    }
    // With nothing playable found, the current target stands in, so the branch without a
    // transition sees no change and leaves the animation alone.
    if (!found)
        code = manager->GetTargetID();

    // Only a cross-fade or the absence of a transition is handled. In any other state the request
    // is dropped without being remembered.
    const uint32 state = manager->GetTransitionState();
    if (state == NiCharacterAnimator::CROSSFADING)
    {
        if (code != m_iRequestedAnimation && code != manager->GetNextID() &&
            manager->RetargetDuringCrossFade(code, true, time != nullptr))
        {
            if (loadOnDemand)
                MarkSequenceInUse(code, true);
            m_iRequestedAnimation = code;
        }
    }
    else if (state == NiCharacterAnimator::NO_TRANSITION && code != m_iRequestedAnimation &&
             code != manager->GetTargetID())
    {
        // Comes before SetTargetSequence because it also loads the intermediate sequences of a
        // chain transition to the new code.
        if (loadOnDemand)
            MarkSequenceInUse(code, true);
        // A sequence playing as a layer must stop before it can become the main one.
        NiControllerSequence* sequence = manager->GetSequence(code);
        // If the manager does not stop it as a layer, the sequence is deactivated directly. Both
        // ways use a zero ease, so it ends at once.
        if (code != manager->GetCurrentID() && IsActive(sequence) && !manager->DeactivateLayer(code, 0.0f))
            sequence->Deactivate(0.0f, false);
        if (manager->SetTargetSequence(code))
            m_iRequestedAnimation = code;
    }
    // Without a time there is nothing to advance to, so even a forced request then waits for the
    // next regular advance.
    if ((force || m_bForceAnimation) && time)
        AdvanceAnimation(*time);
}

NiControllerSequence* GraphicObjectKFM::FindOrLoadSequence(bool load, int32 code)
{
    NiCharacterAnimator* manager = m_spActorManager;
    if (!manager)
        return nullptr;
    if (NiControllerSequence* sequence = manager->GetSequence(code))
        return sequence;
    if (load && !IsResidentAnimation(code) && manager->LoadSequence(code, true, nullptr))
        return manager->GetSequence(code);
    return nullptr;
}

// Withdraws code from the unload candidates and asks for an activation callback if it is not
// resident. The manager must exist, as it is used unchecked.
void GraphicObjectKFM::MarkSequenceInUse(int32 code, bool followChain)
{
    NiCharacterAnimator* manager = m_spActorManager;
    m_UnloadCandidates.erase(static_cast<uint32>(code));
    if (!IsResidentAnimation(code))
        manager->RegisterCallback(NiAnimatorCallback::ACTIVATED, code, nullptr);
    if (!followChain || manager->GetCurrentID() == NiCharacterAnimator::kNoCode)
        return;
    // The chain is looked up from the current sequence first. The target is tried as the starting
    // point only if that gives no chain.
    if (!LoadChainSequences(manager->GetCurrentID(), manager->GetDocument(), code) &&
        manager->GetTargetID() != NiCharacterAnimator::kNoCode)
        LoadChainSequences(manager->GetTargetID(), manager->GetDocument(), code);
}

// Returns true only for a chain transition with at least one entry, which tells MarkSequenceInUse
// whether to try another start.
bool GraphicObjectKFM::LoadChainSequences(int32 from, NiKfmDocument* document, int32 to)
{
    const NiKfmTransition* transition = document ? document->FindTransition(from, to) : nullptr;
    if (!transition || transition->m_uiType != NiKfmTransition::CHAIN)
        return false;
    for (const NiKfmTransition::ChainEntry& entry : transition->m_kChain)
    {
        if (!m_spActorManager->GetSequence(entry.m_iCode) && !IsResidentAnimation(entry.m_iCode))
            m_spActorManager->LoadSequence(entry.m_iCode, true, nullptr);
        // Passing false keeps the entries from following chains of their own, which would recurse.
        MarkSequenceInUse(entry.m_iCode, false);
    }
    return !transition->m_kChain.empty();
}

void GraphicObjectKFM::AddUnloadCandidate(int32 code)
{
    m_UnloadCandidates.insert(static_cast<uint32>(code));
}

// A candidate still current, next, target or active stays in the set and is tested again after the
// next advance.
void GraphicObjectKFM::UnloadCandidates()
{
    NiCharacterAnimator* manager = m_spActorManager;
    if (!manager)
        return;
    for (auto candidate = m_UnloadCandidates.begin(); candidate != m_UnloadCandidates.end();)
    {
        const auto code = static_cast<int32>(*candidate);
        const NiControllerSequence* sequence = manager->GetSequence(code);
        const bool inUse = code == manager->GetCurrentID() || code == manager->GetNextID() ||
                           code == manager->GetTargetID() || !sequence || IsActive(sequence);
        if (inUse || !manager->UnloadSequence(code))
        {
            ++candidate;
            continue;
        }
        // Erasing invalidates the iterator, so the loop continues from the one erase returns.
        candidate = m_UnloadCandidates.erase(candidate);
    }
}

NiControllerSequence* GraphicObjectKFM::StartLayeredAnimation(int32 code, float weight)
{
    NiCharacterAnimator* manager = m_spActorManager;
    if (!manager || m_LayeredSequences.count(static_cast<uint32>(code)))
        return nullptr;
    NiControllerSequence* sequence = manager->GetSequence(code);
    if (!sequence && !IsResidentAnimation(code))
    {
        manager->LoadSequence(code, true, nullptr);
        sequence = manager->GetSequence(code);
    }
    // A sequence already active, for instance as the main animation, cannot be started as a layer
    // too.
    if (IsActive(sequence))
        return nullptr;
    if (!manager->ActivateLayer(code, kLayerPriority, true, weight, kLayerEase, NiCharacterAnimator::kNoCode))
        return nullptr;
    if (sequence)
        m_LayeredSequences.insert(static_cast<uint32>(code));
    return sequence;
}

void GraphicObjectKFM::StopLayeredAnimation(int32 code)
{
    // The erase doubles as the test: a code that is not a running layer is left untouched.
    if (!m_LayeredSequences.erase(static_cast<uint32>(code)))
        return;
    m_spActorManager->DeactivateLayer(code, kLayerEase);
    AddUnloadCandidate(code);
}

// Works without a manager too: the set is still emptied and its codes become candidates.
void GraphicObjectKFM::StopLayeredAnimations()
{
    while (!m_LayeredSequences.empty())
    {
        const auto code = static_cast<int32>(*m_LayeredSequences.begin());
        m_LayeredSequences.erase(m_LayeredSequences.begin());
        if (m_spActorManager)
            m_spActorManager->DeactivateLayer(code, kLayerEase);
        AddUnloadCandidate(code);
    }
}

bool GraphicObjectKFM::SetLayeredWeight(int32 code, float weight)
{
    NiControllerSequence* sequence =
        m_LayeredSequences.count(static_cast<uint32>(code)) ? m_spActorManager->GetSequence(code) : nullptr;
    if (!sequence)
        return false;
    // Negative weights become 0; there is no upper limit.
    sequence->SetWeight(weight < 0.0f ? 0.0f : weight);
    return true;
}

void GraphicObjectKFM::SetLayeredAnimations(const STDvector<uint32>& codes, const STDvector<float>& weights)
{
    if (!m_spActorManager)
        return;
    if (codes.empty())
    {
        StopLayeredAnimations();
        return;
    }
    // A copy, because StopLayeredAnimation erases from m_LayeredSequences during the loop.
    const std::set<uint32> playing = m_LayeredSequences;
    for (const uint32 code : playing)
        if (std::find(codes.begin(), codes.end(), code) == codes.end())
        {
            StopLayeredAnimation(static_cast<int32>(code));
            m_spActorManager->UnregisterCallback(NiAnimatorCallback::END, static_cast<int32>(code), nullptr);
        }
    for (std::size_t i = 0; i < codes.size(); ++i)
    {
        // Missing weights play at full weight.
        const float weight = i < weights.size() ? weights[i] : 1.0f;
        const auto code = static_cast<int32>(codes[i]);
        // A running layer only gets its new weight and does not restart. A code listed twice ends
        // with its later weight: 0.3 then 0.7 starts it at 0.3 and sets 0.7.
        if (m_LayeredSequences.count(codes[i]))
            SetLayeredWeight(code, weight);
        else if (code != 0 && StartLayeredAnimation(code, weight))
            m_spActorManager->RegisterCallback(NiAnimatorCallback::END, code, nullptr);
    }
}

// Works only while both objects have the same requested animation. With a parent time of 10, a
// parent phase of 2 and a child time of 4, the child's phase becomes 8, so both stand at 12.
bool GraphicObjectKFM::SyncAnimationWithParent(GraphicObjectKFM* parent)
{
    if (!parent || !m_spActorManager || !parent->m_spActorManager ||
        m_iRequestedAnimation != parent->m_iRequestedAnimation)
        return false;
    // Despite its name, own is the parent's sequence; child belongs to this object.
    const NiControllerSequence* own = parent->m_spActorManager->GetSequence(m_iRequestedAnimation);
    NiControllerSequence* child = m_spActorManager->GetSequence(m_iRequestedAnimation);
    if (!own || !child)
        return false;
    // In step: the same sequence time at the next advance of both.
    if (TimeIsSet(own->GetLastScaledTime()) && TimeIsSet(child->GetLastScaledTime()))
        child->SetPhase(own->GetLastScaledTime() + own->GetPhase() - child->GetLastScaledTime());
    else
        child->SetPhase(own->GetLastSeqTime() - GraphicSecondsPerTick());
    return true;
}

// Sets every target, so bones not named return to scale 1 and empty lists reset them all. Names
// {a, b} with scales {2} give a 2 and b 1.
void GraphicObjectKFM::SetBoneScales(const STDvector<String>& names, const STDvector<float>& scales)
{
    NiMultiTargetTransformController* controller = m_spTransformController;
    if (!controller)
        return;
    for (uint16 i = 0; i < controller->InterpolatorCount(); ++i)
    {
        const NiAVObject* target = controller->GetTargetAt(i);
        const char* name = target && target->GetName() ? target->GetName() : "";
        float scale = 1.0f;
        const auto found = std::find(names.begin(), names.end(), name);
        // Missing positions of a shorter scale list keep scale 1.
        if (found != names.end() && static_cast<std::size_t>(found - names.begin()) < scales.size())
            scale = scales[static_cast<std::size_t>(found - names.begin())];
        controller->SetScaleFactor(i, scale);
    }
    m_bBoneScalesDirty = 0;
}

// Appends to out without clearing it, and skips targets that have no name.
void GraphicObjectKFM::GetBoneNames(STDvector<String>& out) const
{
    const NiMultiTargetTransformController* controller = m_spTransformController;
    if (!controller)
        return;
    for (uint16 i = 0; i < controller->InterpolatorCount(); ++i)
    {
        const NiAVObject* target = controller->GetTargetAt(i);
        if (target && target->GetName() && *target->GetName())
            out.emplace_back(target->GetName());
    }
}

void GraphicObjectKFM::AdvanceAnimation(float time)
{
    if (!m_spActorManager)
        return;
    m_spActorManager->Update(time * m_fTimeScale);
    // Runs after the update so that the activity tests see the states of this advance.
    UnloadCandidates();
}
