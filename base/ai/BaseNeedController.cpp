#include "base/ai/BaseNeedController.h"

#include <algorithm>
#include <utility>

#include "base/ai/AIHost.h"
#include "base/ai/AITime.h"
#include "base/ai/AnimCodes.h"
#include "base/ai/NeedCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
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

bool IsSuspended(GameObject& object)
{
    const int32* state = FindNeedVariable<int32>(object, AISTATE);
    return state && *state == BaseNeedController::kSuspendedState;
}

// The food and drink needs, which rank one more unit more urgent when low.
bool IsFoodNeed(NeedCode code)
{
    return (code >= 16 && code <= 32) || code == 36 || code == 37 || (code >= 54 && code <= 68);
}

float UrgencyOf(NeedCode code, float satisfaction)
{
    if (NeedCodes::IsPressingNeed(code) && satisfaction < 0.6f)
        satisfaction -= 1.0f;
    if (IsFoodNeed(code) && satisfaction < 0.6f)
        satisfaction -= 1.0f;
    return satisfaction;
}
} // namespace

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
    if (m_iInterval < 1)
    {
        ErrorAt(kNeedLogSource, __LINE__)->DebugFormat(u"INTERVAL (#) of controller # below 1, 1 used", m_iInterval, name);
        m_iInterval = 1;
    }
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
        m_NeedScales[static_cast<std::size_t>(code)] = ReadFloat("scaleneed" + needName, 1.0f);
        m_SpeedScales[static_cast<std::size_t>(code)] = ReadFloat("scalespeed" + needName, 1.0f);
    }
    for (int32 code = 0; code < kAnimationCount; ++code)
    {
        const String animationName = AnimCodes::GetName(static_cast<AnimCode>(code));
        if (!animationName.empty())
            m_Exertion[static_cast<std::size_t>(code)] = ReadFloat("exertion" + animationName, 1.0f);
    }

    const float secondsPerTick = AISecondsPerTick();
    m_fSecondsPerInterval = static_cast<float>(m_iInterval) * secondsPerTick;
    m_fSecondsPerDecrease = static_cast<float>(m_iDecreaseInterval) * secondsPerTick;
    return true;
}

void BaseNeedController::UpdateObject(GameObjectPtr object)
{
    if (!object)
        return;
    m_ServedNeeds.clear();
    SatisfactionPass(object, m_fSecondsPerInterval);
    const int32 interval = std::max(m_iDecreaseInterval, 1);
    const int32 tick = AITIME()->GetCount32() % interval;
    const uint32 phase = (static_cast<uint32>(m_iMultiplicator) * object->GetId()) % static_cast<uint32>(interval);
    if (tick >= 0 && static_cast<uint32>(tick) == phase)
        DecreasePass(object, m_fSecondsPerDecrease);
}

void BaseNeedController::SatisfactionPass(const GameObjectPtr& object, float seconds)
{
    if (IsSuspended(*object) || !PrepareSatisfaction(object))
        return;
    STDvector<NeedCode> finished;
    // A copy: the hooks may change the served needs.
    const std::set<NeedCode> served = m_ServedNeeds;
    for (const NeedCode need : served)
    {
        if (need == 0)
            continue;
        const float* satisfaction =
            FindNeedVariable<float>(*object, NeedCodes::GetKey(NeedCodes::kKeySatisfaction, need));
        const float* speed = FindNeedVariable<float>(*object, NeedCodes::GetKey(NeedCodes::kKeySpeed, need));
        if (!satisfaction || !speed || *satisfaction >= 1.0f)
            continue;
        const float amount = m_SpeedScales[static_cast<std::size_t>(need)] * m_fSpeedScale * *speed * seconds;
        if (SatisfyNeed(object, need, amount))
            break;
        if (amount <= 0.0f)
            finished.push_back(need);
    }
    for (const NeedCode need : finished)
        m_ServedNeeds.erase(need);
}

void BaseNeedController::DecreasePass(const GameObjectPtr& object, float seconds)
{
    if (IsSuspended(*object))
        return;
    STDvector<NeedCode>* list = FindNeedVariable<STDvector<NeedCode>>(*object, NEEDLIST);
    if (!list)
        return;
    float previous = 0.0f;
    for (std::size_t i = 0; i < list->size(); ++i)
    {
        const NeedCode need = (*list)[i];
        const float rate = object->GetVariable<float>(NeedCodes::GetKey(NeedCodes::kKeyNeed, need));
        const float* current = FindNeedVariable<float>(*object, NeedCodes::GetKey(NeedCodes::kKeySatisfaction, need));
        const float satisfaction = current ? *current : 1.0f;
        const std::size_t code = static_cast<std::size_t>(need) < m_NeedScales.size() ? static_cast<std::size_t>(need) : 0;
        DecreaseNeed(object, need, m_NeedScales[code] * m_fNeedScale * rate * seconds);
        // The hooks may have changed the list.
        if (i >= list->size())
            break;
        if (i > 0 && ComparePriority(need, satisfaction, (*list)[i - 1], previous))
            std::swap((*list)[i - 1], (*list)[i]);
        else
            previous = satisfaction;
    }
}

bool BaseNeedController::ComparePriority(NeedCode a, float satisfactionA, NeedCode b, float satisfactionB)
{
    return UrgencyOf(b, satisfactionB) > UrgencyOf(a, satisfactionA);
}

bool BaseNeedController::SatisfyNeed(GameObjectPtr object, NeedCode need, float amount)
{
    if (!object)
        return false;
    float* satisfaction = FindNeedVariable<float>(*object, NeedCodes::GetKey(NeedCodes::kKeySatisfaction, need));
    if (!satisfaction || *satisfaction >= 1.0f)
        return false;
    AdjustSatisfaction(object, need, amount);
    if (amount <= 0.0f)
        return false;
    *satisfaction += amount;
    if (*satisfaction >= 1.0f)
    {
        amount -= *satisfaction - 1.0f;
        *satisfaction = 1.0f;
        OnSatisfactionIncreased(object, need, amount);
        return OnNeedSatisfied(object, need);
    }
    OnSatisfactionIncreased(object, need, amount);
    return false;
}

void BaseNeedController::DecreaseNeed(GameObjectPtr object, NeedCode need, float amount)
{
    if (!object)
        return;
    float* satisfaction = FindNeedVariable<float>(*object, NeedCodes::GetKey(NeedCodes::kKeySatisfaction, need));
    if (!satisfaction || *satisfaction <= 0.0f)
        return;
    const float old = *satisfaction;
    AdjustDecrease(object, need, amount);
    if (amount <= 0.0f)
        return;
    *satisfaction -= amount;
    if (*satisfaction < 0.0f)
    {
        amount += *satisfaction;
        *satisfaction = 0.0f;
    }
    if (old > *satisfaction)
        OnSatisfactionDecreased(object, need, amount);
}
