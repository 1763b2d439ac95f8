/*
 * Decides how many particles an emitter gives birth to in each update and how old each one already
 * is. Two interpolators drive it, a birth rate and an on/off switch. Update picks the interpolator
 * and time to use, then goes to EmitAlongActiveKeys if the switch has keys or to EmitWhileActive
 * if it has a fixed value; both hand stretches of time to EmitParticlesForSpan, which calls the
 * emitter. m_fLastEmitTime carries the end of one step over as the start of the next, so it must
 * be reset whenever time jumps.
 */
#include "engine/particles/NiPSysEmitterCtlr.h"

#include <strings.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/animation/NiBlendBoolInterpolator.h"
#include "engine/animation/NiBlendFloatInterpolator.h"
#include "engine/animation/NiBoolData.h"
#include "engine/animation/NiBoolInterpolator.h"
#include "engine/animation/NiBoolKey.h"
#include "engine/animation/NiFloatData.h"
#include "engine/animation/NiFloatInterpolator.h"
#include "engine/animation/NiKeyRegistry.h"
#include "engine/main/NiCloneContext.h"
#include "engine/main/NiObjectNET.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"
#include "engine/particles/NiPSysEmitter.h"
#include "engine/particles/NiPSysEmitterCtlrData.h"
#include "engine/particles/NiParticleSystem.h"

NI_IMPLEMENT_CLASS_INFO(NiPSysEmitterCtlr, NiPSysModifierCtlr)

namespace
{
// Stands for "no time yet" in the last emit time and "no time of its own" in Dominant. It lies
// below any usual time, so it never looks like a wrap.
constexpr float kNoTime = -FLT_MAX;
constexpr std::uint16_t kBirthRate = 0;
constexpr std::uint16_t kEmitterActive = 1;

// The interpolator of class plain that drives interpolator: itself, or the input of
// greatest normalised weight of a blend of class blend (time: that input's time).
NiInterpolator* Dominant(NiInterpolator* interpolator, const NiClassInfo& plain, const NiClassInfo& blend,
                         float& time)
{
    time = kNoTime;
    if (NiIsOfClass(plain, interpolator))
        return interpolator;
    if (!NiIsOfClass(blend, interpolator))
        return nullptr;
    auto* mix = static_cast<NiBlendInterpolator*>(interpolator);
    // The weights must be normalised before the highest one is looked up.
    mix->NormalizeWeights();
    const NiBlendInterpolator::Item* item = mix->GetItem(mix->HighestWeightIndex());
    // Gives null if the winning input is not a plain interpolator itself; Update then emits
    // nothing.
    if (!item || !NiIsOfClass(plain, item->m_spInterpolator))
        return nullptr;
    time = item->m_fTime;
    return item->m_spInterpolator;
}

// A failed evaluation counts as rate 0, which EmitParticlesForSpan turns away.
float RateAt(NiFloatInterpolator& birth, float time, NiObject* target)
{
    float rate = 0.0f;
    return birth.EvaluateFloat(time, target, rate) ? rate : 0.0f;
}
} // namespace

NiPSysEmitterCtlr::NiPSysEmitterCtlr() : m_fLastEmitTime(kNoTime) {}

NiPSysEmitterCtlr::~NiPSysEmitterCtlr() = default;

void NiPSysEmitterCtlr::SetEmitterActiveInterpolator(NiInterpolator* interpolator)
{
    m_spActiveInterp = interpolator;
}

void NiPSysEmitterCtlr::Stop()
{
    // Forgets the last step, so that a restart does not emit for the time spent stopped.
    m_fLastEmitTime = kNoTime;
    NiPSysModifierCtlr::Stop();
}

// Moves the end of the step from the controller's time, which can wrap, to the system's clock. If
// the system was last updated at 12.0 and the controller went from 0.4 to 0.5, the result is 12.1.
// Before the first step, or before the system's first update, there is nothing to add to and the
// evaluation time is used.
float NiPSysEmitterCtlr::EmissionTime(float evaluationTime, float last, float offset) const
{
    const float systemTime = static_cast<const NiParticleSystem*>(m_pTarget)->GetLastUpdateTime();
    if (last == kNoTime || systemTime == NiParticleSystem::kNeverUpdated)
        return evaluationTime;
    return systemTime + offset;
}

void NiPSysEmitterCtlr::Update(float time)
{
    // Time ran backwards, so the last emit time no longer marks the start of this step.
    if (GetLastTime() > time)
        m_fLastEmitTime = kNoTime;
    if (!m_pTarget || !ModifierOfClass(NiPSysEmitter::ms_kClassInfo))
        return;
    // A sequence's blend may hold the same scaled time for a frame; that must not skip.
    if (GetManagerControlled())
        m_fScaledTime = kNoTime;
    if (ShouldSkipUpdate(time))
        return;
    float birthTime = kNoTime;
    float activeTime = kNoTime;
    auto* birth = static_cast<NiFloatInterpolator*>(Dominant(
        m_spInterp, NiFloatInterpolator::ms_kClassInfo, NiBlendFloatInterpolator::ms_kClassInfo, birthTime));
    auto* active =
        static_cast<NiBoolInterpolator*>(Dominant(m_spActiveInterp, NiBoolInterpolator::ms_kClassInfo,
                                                  NiBlendBoolInterpolator::ms_kClassInfo, activeTime));
    if (!birth || !active)
        return;
    // The time of a blend's winning input goes first, the birth rate's before the switch's. The
    // controller's own scaled time serves only when both interpolators are plain.
    const float evaluationTime = birthTime != kNoTime    ? birthTime
                                 : activeTime != kNoTime ? activeTime
                                                         : m_fScaledTime;
    if (GetManagerControlled() && birth != m_pkLastBirthRateInterp)
    {
        // A sequence switched: start counting from here.
        m_pkLastBirthRateInterp = birth;
        // The next update emits from this moment on. Keeping the old value would measure a step
        // across two unrelated sequences.
        m_fLastEmitTime = evaluationTime;
        bool on = false;
        // A failed evaluation counts as off.
        m_bLastActive = active->EvaluateBool(evaluationTime, m_pTarget, on) && on;
        return;
    }
    m_pkLastBirthRateInterp = birth;

    std::uint32_t count = 0;
    NiKeyType type = PLAINKEY;
    std::uint8_t size = 0;
    NiAnimationKey* keys =
        active->GetBoolData() ? active->GetBoolData()->GetKeys(count, type, size) : nullptr;
    if (keys && count > 0)
    {
        EmitAlongActiveKeys(evaluationTime, birth, keys, count, type, size);
        return;
    }
    bool on = false;
    // Without keys the switch has one fixed value, so the time passed in makes no difference. An
    // invalid pose value counts as off.
    if (active->GetPoseValue() == NiBoolInterpolator::kInvalidBool ||
        !active->EvaluateBool(0.0f, m_pTarget, on) || !on)
        return;
    EmitWhileActive(evaluationTime, birth);
}

// Emits for the step from the last emit time to t while the switch has a fixed value of on. The
// first call has no last time, so without rate keys it covers everything from 0 to t.
void NiPSysEmitterCtlr::EmitWhileActive(float t, NiFloatInterpolator* birth)
{
    float m = m_fLastEmitTime;
    m_fLastEmitTime = t;
    std::uint32_t count = 0;
    NiKeyType type = PLAINKEY;
    std::uint8_t size = 0;
    NiAnimationKey* keys = birth->GetFloatKeys(count, type, size);
    if (!keys || count == 0)
    {
        // Time wrapped, and without rate keys there is no end of a previous pass to finish, so the
        // step starts again at 0.
        if (m > t)
            m = 0.0f;
        EmitParticlesForSpan(EmissionTime(t, m, t - m), t, m, 0.0f, t, RateAt(*birth, 0.0f, m_pTarget));
        return;
    }
    const float first = keys->GetKeyAt(0, size)->m_fTime;
    const float last = keys->GetKeyAt(count - 1, size)->m_fTime;
    float extra = 0.0f;
    // With keys from 0 to 2, a last time of 1.9 and t at 0.1, the first call covers 1.9 to 2 and
    // the second 0 to 0.1. The extra 0.1 brings the second offset to 0.2, the full time that has
    // passed.
    if (m > t)
    {
        // The keys wrapped: first the end of the previous pass.
        EmitParticlesForSpan(EmissionTime(t, m, last - m), last, m, first, last,
                             RateAt(*birth, m + (last - m) * 0.5f, m_pTarget));
        extra = last - m;
        m = first;
    }
    // One rate, sampled in the middle of the step, stands for the whole step.
    EmitParticlesForSpan(EmissionTime(t, m, t - m + extra), t, m, first, t,
                         RateAt(*birth, m + (t - m) * 0.5f, m_pTarget));
}

// Emits only in the runs where the switch keys are on, one run per pass of the loop. With keys on
// at 0, off at 1, on at 2 and off at 3, a step from 0.5 to 2.5 covers 0.5 to 1 in the first pass
// and 2 to 2.5 in the second.
void NiPSysEmitterCtlr::EmitAlongActiveKeys(float t, NiFloatInterpolator* birth, NiAnimationKey* keys,
                                            std::uint32_t count, NiKeyType type, std::uint8_t size)
{
    auto keyTime = [&](std::uint32_t i) { return keys->GetKeyAt(i, size)->m_fTime; };
    auto keyOn = [&](std::uint32_t i)
    { return static_cast<const NiBoolKey*>(keys->GetKeyAt(i, size))->m_bValue; };
    auto valueAt = [&](float at) { return NiKeyRegistry::EvaluateBoolKeys(at, keys, type, count, size); };
    const bool now = valueAt(t);
    // The first call only records where it stands and emits nothing, unlike EmitWhileActive.
    if (m_fLastEmitTime == kNoTime)
    {
        m_fLastEmitTime = t;
        m_bLastActive = now;
        return;
    }
    float m = m_fLastEmitTime;
    bool active = m_bLastActive;
    // Stored before the loop, because the loop moves its own copies forward and can return at
    // several points.
    m_fLastEmitTime = t;
    m_bLastActive = now;
    const float lastKeyTime = keyTime(count - 1);
    // Each pass covers one run of true keys; a bad time must not keep it going.
    for (std::uint32_t pass = 0; pass <= count + 1; ++pass)
    {
        const bool wrapped = m > t;
        std::uint32_t start = count;
        if (active)
        {
            // Finds the run that m lies in: the key after the last off key at or before m. With
            // the keys above and m at 2.5 that is the key at 2.
            start = 0;
            for (std::uint32_t i = 0; i < count && keyTime(i) <= m; ++i)
                if (!keyOn(i))
                    start = i + 1;
        }
        else
        {
            // Off at m, so look for the next on key within the step. After a wrap any later key
            // will do.
            for (std::uint32_t i = 0; i < count && start == count; ++i)
                if (keyOn(i) && keyTime(i) > m && (wrapped || keyTime(i) <= t))
                    start = i;
            // After a wrap with no on key left behind m, the search starts over at the first key
            // and stops short of t.
            for (std::uint32_t i = 0; wrapped && i < count && start == count; ++i)
                if (keyOn(i) && keyTime(i) < t)
                    start = i;
        }
        if (start >= count)
            return;
        // A run that no key switches off ends at the last key.
        std::uint32_t end = count - 1;
        for (std::uint32_t i = start + 1; i < count; ++i)
            if (!keyOn(i))
            {
                end = i;
                break;
            }
        const float runStart = keyTime(start);
        const float runEnd = keyTime(end);
        float from = m;
        float upper = 0.0f;
        float spanEnd = 0.0f;
        float rateTime = 0.0f;
        // The run goes on past m in the pass before the wrap. EmitParticlesForSpan cuts the upper
        // limit back to the end of the run.
        if (wrapped && runEnd > m)
        {
            upper = lastKeyTime;
            spanEnd = runEnd;
            rateTime = runStart + (runEnd - runStart) * 0.5f;
        }
        else if (wrapped)
        {
            // The run belongs to the new pass, so it counts from its own start, not from m.
            from = runStart;
            upper = std::min(runEnd, t);
            spanEnd = upper;
            rateTime = runStart + (upper - runStart) * 0.5f;
        }
        else if (runEnd >= t)
        {
            upper = t;
            spanEnd = t;
            // The run is still open at t, so the rate at this moment is used, not the one at its
            // middle.
            rateTime = t;
        }
        else
        {
            upper = runEnd;
            spanEnd = runEnd;
            rateTime = runStart + (runEnd - runStart) * 0.5f;
        }
        // After a wrap t - m is negative, and the length of the key range makes up for it: with a
        // range of 0 to 3, m at 2.9 and t at 0.1 the offset is 3 - 2.8 = 0.2.
        const float offset = (wrapped ? GetHiKeyTime() - GetLoKeyTime() : 0.0f) + (t - m);
        EmitParticlesForSpan(EmissionTime(t, m, offset), upper, from, runStart, spanEnd,
                             RateAt(*birth, rateTime, m_pTarget));
        // Goes on only after a run that ended before t and, without a wrap, only if m really moves
        // forward.
        if (runEnd >= t || (!wrapped && !(upper > m)))
            return;
        m = upper;
        active = valueAt(m);
    }
}

// Emits the births of the run from s0 to s1 that fall after last and up to upper. Births sit on a
// fixed grid of s0 + k / rate, so a fraction left over in one step counts in the next. With rate
// 10, s0 0, last 0.25 and upper 0.5, 2 are already born and 5 are due, so numbers 3, 4 and 5 are
// emitted with ages of about 0.2, 0.1 and 0.
void NiPSysEmitterCtlr::EmitParticlesForSpan(float emissionTime, float upper, float last, float s0, float s1,
                                             float rate)
{
    // Written as negated comparisons, so that a NaN in any value ends the call too.
    if (!(rate > 0.0f) || !(s0 < s1) || !(upper > s0) || !(last < s1))
        return;
    const float reached = std::min(upper, s1);
    const float done = last >= s0 ? (last - s0) * rate : 0.0f;
    const float total = (reached - s0) * rate;
    // Counts come from finite values only, in 64 bits, and at most kMaxPerCall at once.
    if (!std::isfinite(rate) || !std::isfinite(emissionTime) || !std::isfinite(done) || !std::isfinite(total))
        return;
    // Just below the largest 64-bit signed value; converting a larger float would be undefined.
    constexpr float kLargest = 9.0e18f;
    const std::int64_t firstBorn = static_cast<std::int64_t>(std::min(done, kLargest));
    const std::int64_t lastBorn = static_cast<std::int64_t>(std::min(total, kLargest));
    if (lastBorn <= firstBorn)
        return;
    // If the limit cuts in, the oldest births are kept and the rest are lost, as the callers have
    // already moved the last emit time. The limit must fit in 16 bits because of the cast below.
    const std::int64_t count = std::min<std::int64_t>(lastBorn - firstBorn, kMaxPerCall);
    const float interval = 1.0f / rate;
    // A member, so its memory can be reused from step to step; the emitter gets a pointer into it
    // for the length of the call.
    m_kAgeList.clear();
    for (std::int64_t k = firstBorn + 1; k <= firstBorn + count; ++k)
        m_kAgeList.push_back((reached - s0) - static_cast<float>(k) * interval);
    if (auto* emitter = static_cast<NiPSysEmitter*>(ModifierOfClass(NiPSysEmitter::ms_kClassInfo)))
        emitter->EmitParticles(emissionTime, static_cast<std::uint16_t>(count), m_kAgeList.data());
}

const char* NiPSysEmitterCtlr::InterpolatorName(std::uint16_t index) const
{
    return index == kBirthRate ? "BirthRate" : index == kEmitterActive ? "EmitterActive" : nullptr;
}

// Ignores case. A null or unknown name gives INVALID_INDEX.
std::uint16_t NiPSysEmitterCtlr::InterpolatorIndexByName(const char* name) const
{
    if (name && strcasecmp(name, "BirthRate") == 0)
        return kBirthRate;
    if (name && strcasecmp(name, "EmitterActive") == 0)
        return kEmitterActive;
    return INVALID_INDEX;
}

NiInterpolator* NiPSysEmitterCtlr::InterpolatorAt(std::uint16_t index) const
{
    return index == kBirthRate       ? m_spInterp.Get()
           : index == kEmitterActive ? m_spActiveInterp.Get()
                                     : nullptr;
}

// Does not check the class of the interpolator; a wrong one makes Dominant return null and Update
// emit nothing. Other indices are ignored.
void NiPSysEmitterCtlr::SetInterpolatorAt(NiInterpolator* interpolator, std::uint16_t index)
{
    if (index == kBirthRate)
        m_spInterp = interpolator;
    else if (index == kEmitterActive)
        m_spActiveInterp = interpolator;
}

// Sets the key range to cover both interpolators: 0 to 2 and 1 to 3 give 0 to 3.
// EmitAlongActiveKeys uses its length to measure a step across a wrap.
void NiPSysEmitterCtlr::RefreshKeyTimeSpan()
{
    float lo = FLT_MAX;
    float hi = -FLT_MAX;
    for (NiInterpolator* interpolator : {m_spInterp.Get(), m_spActiveInterp.Get()})
    {
        if (!interpolator)
            continue;
        float begin = 0.0f;
        float end = 0.0f;
        interpolator->GetTimeSpan(begin, end);
        lo = std::min(lo, begin);
        hi = std::max(hi, end);
    }
    // Still the starting values when neither interpolator is set; the range is then 0 to 0.
    if (lo > hi)
        lo = hi = 0.0f;
    SetLoKeyTime(lo);
    SetHiKeyTime(hi);
}

// The defaults are rate 0 and off, so a new pose emits nothing.
NiInterpolator* NiPSysEmitterCtlr::MakePoseInterpolator(std::uint16_t index)
{
    if (index == kBirthRate)
        return new NiFloatInterpolator(0.0f);
    return index == kEmitterActive ? new NiBoolInterpolator(false) : nullptr;
}

void NiPSysEmitterCtlr::CopyPoseToInterpolator(NiInterpolator*, std::uint16_t) {}

// Builds the same blend classes that Dominant and AcceptsInterpolator look for.
NiBlendInterpolator* NiPSysEmitterCtlr::MakeBlendInterpolator(std::uint16_t index, bool managerControlled,
                                                              bool, float weightThreshold,
                                                              std::uint8_t arraySize)
{
    if (index == kBirthRate)
        return new NiBlendFloatInterpolator(managerControlled, weightThreshold, arraySize);
    if (index == kEmitterActive)
        return new NiBlendBoolInterpolator(managerControlled, weightThreshold, arraySize);
    return nullptr;
}

void NiPSysEmitterCtlr::AddSpanEndKeys(float begin, float end)
{
    if (m_spInterp)
        m_spInterp->AddSpanEndKeys(begin, end);
    if (m_spActiveInterp)
        m_spActiveInterp->AddSpanEndKeys(begin, end);
}

bool NiPSysEmitterCtlr::AcceptsInterpolator(const NiInterpolator* interpolator, std::uint16_t index) const
{
    if (index == kBirthRate)
        return NiIsOfClass(NiFloatInterpolator::ms_kClassInfo, interpolator) ||
               NiIsOfClass(NiBlendFloatInterpolator::ms_kClassInfo, interpolator);
    if (index == kEmitterActive)
        return NiIsOfClass(NiBoolInterpolator::ms_kClassInfo, interpolator) ||
               NiIsOfClass(NiBlendBoolInterpolator::ms_kClassInfo, interpolator);
    return false;
}

bool NiPSysEmitterCtlr::AcceptsInterpTarget(NiObjectNET* object) const
{
    return NiIsOfClass(NiPSysEmitter::ms_kClassInfo, ModifierOf(object));
}

NiObject* NiPSysEmitterCtlr::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiPSysEmitterCtlr;
    CopyMembers(clone, context);
    // The clone gets its own switch interpolator. The last emit time is not copied here.
    if (m_spActiveInterp)
        clone->m_spActiveInterp = static_cast<NiInterpolator*>(m_spActiveInterp->MakeClone(context));
    return clone;
}

void NiPSysEmitterCtlr::FinishClone(NiCloneContext& context)
{
    NiPSysModifierCtlr::FinishClone(context);
    bool done = false;
    // An interpolator that was already finished through another owner must not be finished twice.
    if (m_spActiveInterp && !context.m_kProcessedMap.GetAt(m_spActiveInterp, done))
        m_spActiveInterp->FinishClone(context);
}

void NiPSysEmitterCtlr::LoadBinary(NiSceneStream& stream)
{
    NiPSysModifierCtlr::LoadBinary(stream);
    // One link is read for both layouts; ResolveLinks decides whether it names an interpolator or
    // a block of old key data.
    stream.ReadLinkID();
}

void NiPSysEmitterCtlr::ResolveLinks(NiSceneStream& stream)
{
    NiPSysModifierCtlr::ResolveLinks(stream);
    if (!HoldsOwnKeys(stream))
    {
        m_spActiveInterp = stream.NextLinkedObject<NiInterpolator>();
        return;
    }
    // Old files keep both key channels in one data object; they move into interpolators.
    NiPSysEmitterCtlrData* data = stream.NextLinkedObject<NiPSysEmitterCtlrData>();
    // Without the data object both interpolators stay as they are.
    if (!data)
        return;
    auto* rates = new NiFloatData;
    // The keys are moved, not copied, so the new data objects take them over from the old one.
    data->MoveBirthRateKeys(*rates);
    m_spInterp = new NiFloatInterpolator(rates);
    auto* switches = new NiBoolData;
    data->MoveEmitterActiveKeys(*switches);
    m_spActiveInterp = new NiBoolInterpolator(switches);
}

bool NiPSysEmitterCtlr::RegisterForSave(NiSceneStream& stream)
{
    if (!NiPSysModifierCtlr::RegisterForSave(stream))
        return false;
    // SaveBinary writes a link to this interpolator, so it has to be registered with the stream
    // first.
    if (m_spActiveInterp)
        m_spActiveInterp->RegisterForSave(stream);
    return true;
}

void NiPSysEmitterCtlr::SaveBinary(NiSceneStream& stream)
{
    NiPSysModifierCtlr::SaveBinary(stream);
    stream.WriteLinkIndex(m_spActiveInterp);
}

// Compares what gets saved; the last emit time and last switch state play no part here.
bool NiPSysEmitterCtlr::IsEqual(const NiObject* other) const
{
    return NiPSysModifierCtlr::IsEqual(other) &&
           NiPSysModifier::SameObjects(m_spActiveInterp,
                                       static_cast<const NiPSysEmitterCtlr*>(other)->m_spActiveInterp);
}

void NiPSysEmitterCtlr::DescribeFields(NiViewerStringArray& strings) const
{
    NiPSysModifierCtlr::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiPSysEmitterCtlr"));
}
