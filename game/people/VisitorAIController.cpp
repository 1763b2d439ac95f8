#include "game/people/VisitorAIController.h"

#include <algorithm>

#include "base/ai/CAIWeatherSystemImpl.h"
#include "base/ai/CalendarLogic.h"
#include "base/ai/NeedCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "game/objects/FindVariable.h"
#include "game/objects/Inventory.h"
#include "game/people/AnimalAIController.h"
#include "game/people/PassengerAIController.h"
#include "game/people/PeopleFrame.h"
#include "platform/pathengine/cPosition.h"

namespace
{
constexpr float kUnsatisfied = 0.5f;
constexpr float kWeatherForRoofing = 0.9f;
constexpr NeedCode kMeatNeed = NeedCode(21);
constexpr float kMaxTurnAngle = 90.0f;

bool IsTrue(const GameObject& object, HashKey key)
{
    return FindValueOr<bool>(object, key, false);
}

// An unsatisfied value (below one half) costs between a quarter (0) and nothing (0.5).
void Weigh(float& satisfaction, float value)
{
    if (value < kUnsatisfied)
        satisfaction *= value * 0.5f + 0.75f;
}

int64 TicksPerMinute()
{
    return CalendarLogic::Exists() ? CALENDARLOGIC()->GetTicksPerMinute() : 0;
}

void ReadParameter(Config& parameters, const char* name, float& value, float fallback)
{
    value = fallback;
    if (parameters.HasValue<float>(name))
        value = parameters.GetValue<float>(name, nullptr, fallback);
}
} // namespace

bool VisitorAIController::Initialize()
{
    m_Shared.Read(m_Parameters);
    return ActorController::Initialize();
}

void VisitorAIController::Parameters::Read(Config& config)
{
    ReadParameter(config, "usescale", useScale, 1.0f);
    ReadParameter(config, "acceptedsatisfaction", acceptedSatisfaction, 0.0f);
    ReadParameter(config, "randomwayturnangle", randomWayTurnAngle, 0.0f);
    randomWayTurnAngle = std::clamp(randomWayTurnAngle, -kMaxTurnAngle, kMaxTurnAngle);
}

void VisitorAIController::OnUpdate(GameObjectPtr visitor)
{
    if (!visitor)
        return;
    PassengerAIController::UpdateUmbrella(visitor);
    UpdateSatisfaction(visitor);
    UpdateWeatherItem(visitor);
    PassengerAIController::UpdateCarryPose(visitor);
    if (int64* time = FindVariable<int64>(*visitor, VISITTIME))
        *time += m_iInterval;
    ActorController::OnUpdate(visitor);
}

float VisitorAIController::GetVisitProgress(const GameObjectPtr& visitor)
{
    const int32* hours = visitor ? FindVariable<int32>(*visitor, DURATIONVISIT) : nullptr;
    if (!hours)
        return 0.0f;
    const int64 limit = TicksPerMinute() * *hours * 60;
    if (limit <= 0)
        return 0.0f;
    const double progress = double(FindValueOr<int64>(*visitor, VISITTIME, 0)) / double(limit);
    return progress > 1.0 ? 1.0f : static_cast<float>(progress);
}

void VisitorAIController::UpdateSatisfaction(const GameObjectPtr& visitor)
{
    float* satisfaction = visitor ? FindVariable<float>(*visitor, SATISFACTION) : nullptr;
    if (!satisfaction)
        return;
    float value = 1.0f;
    if (const auto* needs = FindVariable<STDvector<NeedCode>>(*visitor, NEEDLIST))
        for (const NeedCode need : *needs)
            if (need != NeedCode(0) && NeedCodes::IsPressingNeed(need))
                Weigh(value, FindValueOr<float>(*visitor, NeedCodes::GetKey(NeedCodes::kKeySatisfaction, need), 0.0f));
    if (!IsTrue(*visitor, RIOTER))
    {
        for (const HashKey key : {ANIMALWORLD, SATDECORATION, SATPLANTS, SATCLEANNESS})
            Weigh(value, FindValueOr<float>(*visitor, key, 0.0f));
        if (IsThreatened(visitor))
            value *= 0.5f;
    }
    if (!FindValueOr<String>(*visitor, DISEASE, String()).empty())
        value = 0.0f;
    *satisfaction = value;
    if (auto* history = FindVariable<STDvector<float>>(*visitor, LISTSATISFACTION))
    {
        history->push_back(value);
        if (history->size() > kSatisfactionHistory)
            history->erase(history->begin(), history->end() - kSatisfactionHistory);
    }
}

bool VisitorAIController::IsThreatened(const GameObjectPtr& visitor)
{
    if (!visitor || IsTrue(*visitor, INDOOR))
        return false;
    const auto* ids = FindVariable<STDvector<uint32>>(*visitor, LISTESCAPE);
    const auto* weights = FindVariable<STDvector<float>>(*visitor, LISTESCAPEVALUE);
    if (!ids || !weights)
        return false;
    const cPosition here = FindValueOr<cPosition>(*visitor, POSITION, cPosition());
    const float reach = FindValueOr<float>(*visitor, ESCAPEDISTANCE, 0.0f);
    const std::size_t count = std::min(ids->size(), weights->size());
    for (std::size_t i = 0; i < count; ++i)
    {
        if (!((*weights)[i] > 0.0f))
            continue;
        GameObjectPtr other;
        if (!GameObjectManager::GetInstance()->GetObject((*ids)[i], &other) || !other ||
            !IsThreatenedBy(visitor, other))
            continue;
        const cPosition there = FindValueOr<cPosition>(*other, POSITION, cPosition());
        const double dx = double(here.x) - there.x, dy = double(here.y) - there.y;
        if (dx * dx + dy * dy <= double(reach) * reach)
            return true;
    }
    return false;
}

bool VisitorAIController::IsThreatenedBy(GameObjectPtr visitor, GameObjectPtr other)
{
    if (!visitor || !other || !visitor->HasVariable<float>(ESCAPEDISTANCE) || !IsTrue(*other, ANIMAL))
        return false;
    if (AnimalAIController::IsUnhatched(other) || GetAIStateTarget(other) == PeopleFrame::kStateDecaying)
        return false;
    if (!(FindValueOr<float>(*other, STRENGTH, 0.0f) > FindValueOr<float>(*visitor, STRENGTH, 0.0f)))
        return false;
    return other->HasVariable<float>(NeedCodes::GetKey(NeedCodes::kKeyNeed, kMeatNeed));
}

void VisitorAIController::UpdateWeatherItem(const GameObjectPtr& visitor)
{
    if (!visitor)
        return;
    const float weather = CAIWeatherSystemImpl::Exists() ? AIWEATHERSYSTEM()->m_fCurrentWeather : 0.0f;
    const uint32 id = Inventory::FindInventoryItemWithVariable(visitor ? visitor->GetId() : 0, weather >= kWeatherForRoofing ? ROOFING : DECORATION);
    GameObjectPtr item;
    if (id == 0 || !GameObjectManager::GetInstance()->GetObject(id, &item) || !item)
        return;
    const uint32 owner = visitor->GetId();
    if (!Inventory::IsItemEquipped(owner, id, owner))
        Inventory::EquipItem(owner, item->GetId(), owner, true, true, IsTrue(*visitor, ACTIVE));
}
