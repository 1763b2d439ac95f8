/*
 * Raises and lowers an object's need satisfactions, floats kept between 0 and 1 in the object's
 * own variable tables, as its update runs. UpdateObject first feeds the served needs, then on the
 * object's own phase of the decrease interval lowers the listed needs and moves urgent ones
 * forward. Both passes go through SatisfyNeed and DecreaseNeed, which clamp the value and call the
 * hooks. To spare table lookups, KeptOf caches pointers to the variables per object. Such a
 * pointer counts only while the removal count is unchanged, so the passes ask CurrentKept again
 * and fall back to the tables. Initialize must settle the intervals and scales first.
 */
#include "base/ai/BaseNeedController.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "base/ai/AIHost.h"
#include "base/ai/AITime.h"
#include "base/ai/AnimCodes.h"
#include "base/ai/NeedCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/VariableRemovals.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/StringConversion.h"

namespace
{
const char16_t* const kNeedLogSource = u"Source\\BaseNeedController";

// The object's variable of key, or null; a missing one is no error here.
template <class T>
T* FindNeedVariable(GameObject& object, HashKey key)
{
    auto& table = object.GetTable<VariableTypeOf<T>()>();
    const auto found = table.find(key);
    return found == table.end() ? nullptr : &found->second.m_Value;
}

// Must stay a power of two, as KeptOf turns the slot count into a bit mask, and no smaller than
// kKeptProbes, so that the probes hit different slots.
constexpr std::size_t kFewestKept = 64;
constexpr std::size_t kKeptProbes = 4;
// Served needs are few: a copy of up to this many stays on the stack.
constexpr std::size_t kServedOnStack = 8;

// The food and drink needs, which rank one more unit more urgent when low.
bool IsFoodNeed(NeedCode code)
{
    return (code >= 16 && code <= 32) || code == 36 || code == 37 || (code >= 54 && code <= 68);
}

// Lower means more urgent. A pressing food need at 0.5 drops by 1 twice to -1.5 and so ranks
// before an ordinary need at 0.1; at exactly 0.6 nothing is subtracted.
float UrgencyOf(NeedCode code, float satisfaction)
{
    if (NeedCodes::IsPressingNeed(code) && satisfaction < 0.6f)
        satisfaction -= 1.0f;
    if (IsFoodNeed(code) && satisfaction < 0.6f)
        satisfaction -= 1.0f;
    return satisfaction;
}
} // namespace

// Scales of 1 leave amounts unchanged, and both durations stand for one tick until Initialize
// computes them.
BaseNeedController::BaseNeedController()
    : m_fSecondsPerInterval(AISecondsPerTick()),
      m_fSecondsPerDecrease(AISecondsPerTick()),
      m_Exertion(kAnimationCount, 1.0f),
      m_NeedScales(kNeedCount, 1.0f),
      m_SpeedScales(kNeedCount, 1.0f)
{
}

float BaseNeedController::ReadFloat(const String& key, float fallback)
{
    if (!m_Parameters.HasValue<float>(key.c_str()))
        return fallback;
    return m_Parameters.GetValue<float>(key.c_str(), nullptr, fallback);
}

bool BaseNeedController::Initialize()
{
    m_fNeedScale = ReadFloat("needscale", 1.0f);
    m_fSpeedScale = ReadFloat("speedscale", 1.0f);

    // Both intervals divide the tick count: below 1 counts as 1 (and the decrease interval
    // as the interval).
    const WString name = ToWide(GetName());
    // Must come before the remainder below, which would divide by zero with an interval of 0.
    if (m_iInterval < 1)
    {
        ErrorAt(kNeedLogSource, __LINE__)->DebugFormat(u"INTERVAL (#) of controller # below 1, 1 used", m_iInterval, name);
        m_iInterval = 1;
    }
    // Without a parameter the decrease runs at the plain interval. With INTERVAL 2, a value of 6
    // is kept, while 5 leaves remainder 1 and becomes 2.
    m_iDecreaseInterval = m_iInterval;
    if (m_Parameters.HasValue<int32>("decreaseinterval"))
        m_iDecreaseInterval = m_Parameters.GetValue<int32>("decreaseinterval", nullptr, m_iInterval);
    if (m_iDecreaseInterval < 1)
    {
        ErrorAt(kNeedLogSource, __LINE__)
            ->DebugFormat(u"DECREASEINTERVAL (#) of controller # below 1, INTERVAL used", m_iDecreaseInterval, name);
        m_iDecreaseInterval = m_iInterval;
    }
    else if (m_iDecreaseInterval % m_iInterval != 0)
    {
        ErrorAt(kNeedLogSource, __LINE__)
            ->DebugFormat(u"DECREASEINTERVAL (#) not a multiple of INTERVAL (#)", m_iDecreaseInterval, m_iInterval);
        m_iDecreaseInterval = m_iInterval;
    }

    for (int32 code = 0; code < kNeedCount; ++code)
    {
        const String needName = NeedCodes::GetName(static_cast<NeedCode>(code));
        // The need scale multiplies what DecreasePass takes away, the speed scale what
        // SatisfactionPass adds.
        m_NeedScales[static_cast<std::size_t>(code)] = ReadFloat("scaleneed" + needName, 1.0f);
        m_SpeedScales[static_cast<std::size_t>(code)] = ReadFloat("scalespeed" + needName, 1.0f);
    }
    for (int32 code = 0; code < kAnimationCount; ++code)
    {
        const String animationName = AnimCodes::GetName(static_cast<AnimCode>(code));
        // Codes without a name have no parameter to read and keep the 1 from the constructor.
        if (!animationName.empty())
            m_Exertion[static_cast<std::size_t>(code)] = ReadFloat("exertion" + animationName, 1.0f);
    }

    // Computed only now, since the checks above may have replaced either interval.
    const float secondsPerTick = AISecondsPerTick();
    m_fSecondsPerInterval = static_cast<float>(m_iInterval) * secondsPerTick;
    m_fSecondsPerDecrease = static_cast<float>(m_iDecreaseInterval) * secondsPerTick;
    return true;
}

// Returns the object's cache slot, filled and stamped with the current removal count. UpdateObject
// calls it only while no update is running, because growing the table destroys the slot that
// m_pCurrent would point to.
BaseNeedController::KeptVariables& BaseNeedController::KeptOf(GameObject& object)
{
    // A power of two, so that the mask below works: 100 objects give 200, rounded up to 256 slots,
    // and id 300 then starts at slot 44.
    const std::size_t wanted = std::max(kFewestKept, std::bit_ceil(GetObjectIds().size() * 2));
    if (m_Kept.size() < wanted)
    {
        m_Kept.clear();
        m_Kept.resize(wanted);
    }
    const uint32 id = object.GetId();
    const uint64 stamp = VariableRemovals::Count();
    // Ids spread wider than the table share slots under the mask: the object's own slot is
    // looked for a few slots on, else an empty or stale one is taken there, else its first.
    const std::size_t mask = m_Kept.size() - 1;
    KeptVariables* free = nullptr;
    for (std::size_t probe = 0; probe < kKeptProbes; ++probe)
    {
        KeptVariables& slot = m_Kept[(id + probe) & mask];
        // The id is compared as well because a new object can lie at the address of a destroyed
        // one.
        if (slot.owner == &object && slot.id == id)
        {
            if (slot.stamp == stamp)
                return slot;
            // The object's own outdated slot wins over a free one found earlier, so that it
            // doesn't occupy two.
            free = &slot;
            break;
        }
        if (!free && (!slot.owner || slot.stamp != stamp))
            free = &slot;
    }
    KeptVariables& kept = free ? *free : m_Kept[id & mask];
    kept.owner = &object;
    kept.id = id;
    kept.stamp = stamp;
    // A missing variable is kept as null; the readers take null as a reason to look in the table,
    // so one added later is still found.
    kept.state = FindNeedVariable<int32>(object, AISTATE);
    kept.list = FindNeedVariable<STDvector<NeedCode>>(object, NEEDLIST);
    kept.needs.clear();
    if (kept.list)
        for (const NeedCode code : *kept.list)
            kept.needs.push_back(
                {code, FindNeedVariable<float>(object, NeedCodes::GetKey(NeedCodes::kKeySatisfaction, code)),
                 FindNeedVariable<float>(object, NeedCodes::GetKey(NeedCodes::kKeySpeed, code)),
                 FindNeedVariable<float>(object, NeedCodes::GetKey(NeedCodes::kKeyNeed, code))});
    return kept;
}

// Gives null during a nested update of another object, whose reads then go to the tables.
BaseNeedController::KeptVariables* BaseNeedController::CurrentKept(const GameObject& object) const
{
    KeptVariables* kept = m_pCurrent;
    if (kept && kept->owner == &object && kept->id == object.GetId() && kept->stamp == VariableRemovals::Count())
        return kept;
    return nullptr;
}

// The hint is the expected position. A wrong one costs only a search through the list, never a
// wrong need.
BaseNeedController::KeptNeed* BaseNeedController::FindKept(KeptVariables& kept, NeedCode code, std::size_t hint)
{
    if (hint < kept.needs.size() && kept.needs[hint].code == code)
        return &kept.needs[hint];
    for (KeptNeed& need : kept.needs)
        if (need.code == code)
            return &need;
    return nullptr;
}

// An object without the state variable counts as not suspended.
bool BaseNeedController::IsSuspended(GameObject& object)
{
    const KeptVariables* kept = CurrentKept(object);
    const int32* state = kept && kept->state ? kept->state : FindNeedVariable<int32>(object, AISTATE);
    return state && *state == kSuspendedState;
}

float* BaseNeedController::KeptSatisfaction(GameObject& object, NeedCode need)
{
    if (KeptVariables* kept = CurrentKept(object))
        if (const KeptNeed* found = FindKept(*kept, need, m_uCurrentNeed); found && found->satisfaction)
            return found->satisfaction;
    return FindNeedVariable<float>(object, NeedCodes::GetKey(NeedCodes::kKeySatisfaction, need));
}

void BaseNeedController::UpdateObject(const GameObjectPtr& object)
{
    if (!object)
        return;
    // A hook may update another object in between: the outer update's kept variables are
    // checked again on every use.
    KeptVariables* const outer = m_pCurrent;
    const std::size_t outerNeed = m_uCurrentNeed;
    if (!outer)
    {
        m_pCurrent = &KeptOf(*object);
        // The variables lie apart in the object's tables: asking for all of them at once
        // overlaps their cache misses, where the passes would wait for each in turn.
        for (const KeptNeed& need : m_pCurrent->needs)
        {
            // Prefetching a null address does not fault, so missing variables need no check.
            __builtin_prefetch(need.satisfaction);
            __builtin_prefetch(need.speed);
            __builtin_prefetch(need.rate);
        }
    }
    // A nested update empties this set too, which the outer satisfaction pass survives by working
    // on its own copy.
    m_ServedNeeds.clear();
    SatisfactionPass(object, m_fSecondsPerInterval);
    const int32 interval = std::max(m_iDecreaseInterval, 1);
    const int32 tick = AITIME()->GetCount32() % interval;
    // Spreads the decreases of different objects over the ticks. With interval 10, multiplicator 3
    // and id 7, the phase is 21 % 10 = 1, so the decrease falls on ticks 1, 11, 21. The unsigned
    // product wraps instead of turning negative.
    const uint32 phase = (static_cast<uint32>(m_iMultiplicator) * object->GetId()) % static_cast<uint32>(interval);
    if (tick >= 0 && static_cast<uint32>(tick) == phase)
        DecreasePass(object, m_fSecondsPerDecrease);
    // Gives an interrupted outer update its slot and position back; after the outermost one the
    // pointer is null again.
    m_pCurrent = outer;
    m_uCurrentNeed = outerNeed;
}

void BaseNeedController::SatisfactionPass(const GameObjectPtr& object, float seconds)
{
    // PrepareSatisfaction runs before the served needs are copied, so what it puts there is still
    // served in this pass.
    if (IsSuspended(*object) || !PrepareSatisfaction(object))
        return;
    STDvector<NeedCode> finished;
    // A copy: the hooks may change the served needs.
    NeedCode onStack[kServedOnStack];
    STDvector<NeedCode> onHeap;
    const NeedCode* served = onStack;
    const std::size_t count = m_ServedNeeds.size();
    if (count <= kServedOnStack)
        std::copy(m_ServedNeeds.begin(), m_ServedNeeds.end(), onStack);
    else
    {
        onHeap.assign(m_ServedNeeds.begin(), m_ServedNeeds.end());
        served = onHeap.data();
    }
    for (std::size_t i = 0; i < count; ++i)
    {
        const NeedCode need = served[i];
        if (need == 0)
            continue;
        const float* satisfaction = nullptr;
        const float* speed = nullptr;
        m_uCurrentNeed = 0;
        if (KeptVariables* kept = CurrentKept(*object))
            if (const KeptNeed* found = FindKept(*kept, need, 0))
            {
                satisfaction = found->satisfaction;
                speed = found->speed;
                m_uCurrentNeed = static_cast<std::size_t>(found - kept->needs.data());
            }
        if (!satisfaction)
            satisfaction = FindNeedVariable<float>(*object, NeedCodes::GetKey(NeedCodes::kKeySatisfaction, need));
        if (!speed)
            speed = FindNeedVariable<float>(*object, NeedCodes::GetKey(NeedCodes::kKeySpeed, need));
        if (!satisfaction || !speed || *satisfaction >= 1.0f)
            continue;
        const float amount = m_SpeedScales[static_cast<std::size_t>(need)] * m_fSpeedScale * *speed * seconds;
        // True comes from OnNeedSatisfied and ends the pass: the needs after this one gain nothing
        // this time.
        if (SatisfyNeed(object, need, amount))
            break;
        // A need that gains nothing is dropped from the served needs, but only after the loop.
        if (amount <= 0.0f)
            finished.push_back(need);
    }
    for (const NeedCode need : finished)
        m_ServedNeeds.erase(need);
}

// Lowers each listed need and sorts by one bubble step per call, so an urgent need moves up at
// most one place per pass while a less urgent one can sink to the end.
void BaseNeedController::DecreasePass(const GameObjectPtr& object, float seconds)
{
    if (IsSuspended(*object))
        return;
    KeptVariables* kept = CurrentKept(*object);
    STDvector<NeedCode>* list = kept && kept->list ? kept->list : FindNeedVariable<STDvector<NeedCode>>(*object, NEEDLIST);
    if (!list)
        return;
    float previous = 0.0f;
    for (std::size_t i = 0; i < list->size(); ++i)
    {
        const NeedCode need = (*list)[i];
        // Found again for every need: a hook may have erased variables.
        kept = CurrentKept(*object);
        KeptNeed* known = kept && kept->list == list ? FindKept(*kept, need, i) : nullptr;
        const float rate = known && known->rate ? *known->rate
                                                : object->GetVariable<float>(NeedCodes::GetKey(NeedCodes::kKeyNeed, need));
        const float* current = known && known->satisfaction
            ? known->satisfaction
            : FindNeedVariable<float>(*object, NeedCodes::GetKey(NeedCodes::kKeySatisfaction, need));
        // Taken before the decrease, and used only for ranking; a need without the variable ranks
        // as fully satisfied.
        const float satisfaction = current ? *current : 1.0f;
        // A code outside the table borrows the scale of need 0.
        const std::size_t code = static_cast<std::size_t>(need) < m_NeedScales.size() ? static_cast<std::size_t>(need) : 0;
        m_uCurrentNeed = i;
        DecreaseNeed(object, need, m_NeedScales[code] * m_fNeedScale * rate * seconds);
        // The hooks may have changed the list.
        if (i >= list->size())
            break;
        // With A at 0.9, B at 0.2 and C at 0.5, all ordinary, B passes A, then C passes A, giving
        // B, C, A. After a swap, previous stays 0.9, because A now stands at position i.
        if (i > 0 && ComparePriority(need, satisfaction, (*list)[i - 1], previous))
        {
            std::swap((*list)[i - 1], (*list)[i]);
            // The kept needs follow the list while they are in step with it.
            kept = CurrentKept(*object);
            if (kept && kept->list == list && i < kept->needs.size() && kept->needs[i].code == (*list)[i - 1] &&
                kept->needs[i - 1].code == (*list)[i])
                std::swap(kept->needs[i - 1], kept->needs[i]);
        }
        else
            previous = satisfaction;
    }
}

bool BaseNeedController::ComparePriority(NeedCode a, float satisfactionA, NeedCode b, float satisfactionB)
{
    // Strictly greater, so that equally urgent needs keep their order.
    return UrgencyOf(b, satisfactionB) > UrgencyOf(a, satisfactionA);
}

bool BaseNeedController::SatisfyNeed(const GameObjectPtr& object, NeedCode need, float amount)
{
    if (!object)
        return false;
    float* satisfaction = KeptSatisfaction(*object, need);
    if (!satisfaction || *satisfaction >= 1.0f)
        return false;
    AdjustSatisfaction(object, need, amount);
    // Tested after the hook, which has its say on the amount first.
    if (amount <= 0.0f)
        return false;
    *satisfaction += amount;
    if (*satisfaction >= 1.0f)
    {
        // The hook gets what was really added: 0.95 plus 0.1 gives 1.05, so the amount shrinks to
        // 0.05.
        amount -= *satisfaction - 1.0f;
        *satisfaction = 1.0f;
        OnSatisfactionIncreased(object, need, amount);
        return OnNeedSatisfied(object, need);
    }
    OnSatisfactionIncreased(object, need, amount);
    return false;
}

void BaseNeedController::DecreaseNeed(const GameObjectPtr& object, NeedCode need, float amount)
{
    if (!object)
        return;
    float* satisfaction = KeptSatisfaction(*object, need);
    if (!satisfaction || *satisfaction <= 0.0f)
        return;
    const float old = *satisfaction;
    AdjustDecrease(object, need, amount);
    if (amount <= 0.0f)
        return;
    *satisfaction -= amount;
    if (*satisfaction < 0.0f)
    {
        // Adding the negative remainder leaves the real loss: 0.03 minus 0.05 gives -0.02, so the
        // amount becomes 0.03.
        amount += *satisfaction;
        *satisfaction = 0.0f;
    }
    // A tiny amount can vanish in float rounding; the hook is then not called.
    if (old > *satisfaction)
        OnSatisfactionDecreased(object, need, amount);
}
