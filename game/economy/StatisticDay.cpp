// The daily step of the statistics: the scene counted, the park value computed.
#include <string>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "game/actors/ActorController.h"
#include "game/airline/AppAI.h"
#include "game/economy/EcoSimImpl.h"
#include "game/economy/EconomyHost.h"
#include "game/economy/MarketingSystem.h"
#include "game/economy/Statistic.h"
#include "game/objects/FindVariable.h"

namespace statisticday
{
// Also the highest level with a campaign of its own: KeepLevelCampaign uses the fifth for every
// level above it.
constexpr int32 kLevelCampaigns = 5;
// Animals on their way out of the scene.
constexpr int32 kLeavingState = 18;

WString LevelCampaignName(int32 level)
{
    // Adds a single digit, so level 3 gives "default_level3". This holds for 0 to 9 only, and the
    // callers pass 1 to 5.
    return u"default_level" + WString(1, static_cast<char16_t>(u'0' + level));
}

// Each object of the group whose ACTIVE is present and true.
template <class Visit> void VisitActive(HashKey group, Visit&& visit)
{
    GameObjectManager::GetInstance()->VisitFlaggedObjects(group,
                                                          [&visit](GameObject& object)
                                                          {
                                                              if (object.GetBoolVariable(ACTIVE))
                                                                  visit(object);
                                                          });
}

bool IsCountedAnimal(GameObject& animal)
{
    // Animals of the surroundings enter neither the counts nor the satisfaction.
    if (animal.GetBoolVariable(ENVIRONMENTANIMAL))
        return false;
    // An animal without an AI state is counted, and its target state is then not asked for.
    return !animal.HasVariable<int32>(AISTATE) ||
        ActorController::GetAIStateTarget(GameObjectPtr(&animal)) != kLeavingState;
}

void AddSatisfaction(const GameObject& object, double& sum)
{
    // An object without the variable adds nothing to the sum but is still counted by its caller,
    // so it lowers the average.
    if (const float* satisfaction = FindVariable<float>(object, SATISFACTION))
        sum += double(*satisfaction);
}

double GuestbookValue()
{
    GameObjectPtr guestbook;
    if (!GameObjectManager::GetInstance()->FindObject(&guestbook, u"special", u"guestbook") || !guestbook)
        return 0.0;
    const STDvector<float>* satisfactions = FindVariable<STDvector<float>>(*guestbook, BLOGSATISFACTIONLIST);
    const STDvector<uint32>* levels = FindVariable<STDvector<uint32>>(*guestbook, BLOGLEVELLIST);
    if (!satisfactions || !levels)
        return 0.0;
    double value = 0.0;
    // The lists are read in pairs up to the end of the shorter one. Satisfactions 0.5 and 1 with
    // levels 2 and 3 give 1 + 3 = 4.
    for (std::size_t i = 0; i < satisfactions->size() && i < levels->size(); ++i)
        value += double((*satisfactions)[i]) * double((*levels)[i]);
    return value;
}

float Average(double sum, uint32 count)
{
    // An empty group averages to 0 instead of dividing by zero.
    return count == 0 ? 0.0f : static_cast<float>(sum / double(count));
}
} // namespace statisticday

void Statistic::OnDayChange()
{
    using namespace statisticday;
    // Counts are set to 0 but the names stay, so a kind that has left the scene still appears with
    // 0.
    for (auto& [folder, names] : m_DailyCounts)
        for (auto& [name, count] : names)
            count = 0;
    for (auto& [name, count] : m_PregnantCounts)
        count = 0;
    // Works with the level as the last month step or a quest left it, since the daily step never
    // changes the level itself.
    KeepLevelCampaign();

    // Maintenance accrues daily and is booked at the month's close.
    VisitActive(OPEN,
                [](GameObject& facility)
                {
                    int32* month = FindVariable<int32>(facility, MAINTENANCEMONTH);
                    // The sum grows by a full maintenance amount each day, and the month's close
                    // divides it by 30. A facility at 90 for 30 days collects 2700 and is booked
                    // with 90. Both variables must be present for anything to accrue.
                    if (month && facility.HasVariable<int32>(MAINTENANCE))
                        *month += AppAI::GetObjectMaintenance(GameObjectPtr(&facility));
                });

    double animalSum = 0.0, visitorSum = 0.0, plantSum = 0.0, attractiveness = 0.0;
    const auto count = [this](const GameObject& object) { ++m_DailyCounts[object.GetFolder()][object.GetName()]; };
    // The totals start again from 0 every day, because the visits below only add to them.
    m_uNumAnimals = m_uNumVisitors = m_uNumStaff = m_uNumPlants = 0;
    VisitActive(ANIMAL,
                [&](GameObject& animal)
                {
                    if (!IsCountedAnimal(animal))
                        return;
                    const GameObjectPtr handle(&animal);
                    ++m_uNumAnimals;
                    // Counted per name and in addition to the normal count, so a pregnant animal
                    // appears in both maps.
                    if (EconomyHost::Get()->IsPregnant(handle))
                        ++m_PregnantCounts[animal.GetName()];
                    AddSatisfaction(animal, animalSum);
                    attractiveness += double(AppAI::GetObjectAttractiveness(handle));
                    count(animal);
                });
    VisitActive(VISITOR,
                [&](GameObject& visitor)
                {
                    ++m_uNumVisitors;
                    AddSatisfaction(visitor, visitorSum);
                    count(visitor);
                });
    VisitActive(STAFF,
                [&](GameObject& staff)
                {
                    // Staff without a salary variable are not counted at all.
                    if (!staff.HasVariable<int32>(SALARY))
                        return;
                    ++m_uNumStaff;
                    count(staff);
                });
    VisitActive(PLANT,
                [&](GameObject& plant)
                {
                    ++m_uNumPlants;
                    AddSatisfaction(plant, plantSum);
                    attractiveness += double(AppAI::GetObjectAttractiveness(GameObjectPtr(&plant)));
                    count(plant);
                });
    // These groups have no total or satisfaction of their own. They add only to the attractiveness
    // and to the counts per name.
    for (HashKey group : {ANIMALDEVICE, SERVICE, DECORATION})
        VisitActive(group,
                    [&](GameObject& object)
                    {
                        attractiveness += double(AppAI::GetObjectAttractiveness(GameObjectPtr(&object)));
                        count(object);
                    });
    const double guestbook = GuestbookValue();

    // Covers every active object, not just those of the groups above, and then adds the money on
    // deposit.
    m_dParkSellValue = 0.0;
    for (const auto& [id, object] : GameObjectManager::GetInstance()->m_Objects)
        if (object && object->GetBoolVariable(ACTIVE))
            m_dParkSellValue += double(ECOSIM()->GetSaleValue(object));
    m_dParkSellValue += double(ECOSIM()->GetDeposit());

    m_fAnimalSatisfaction = Average(animalSum, m_uNumAnimals);
    m_fVisitorSatisfaction = Average(visitorSum, m_uNumVisitors);
    m_fPlantSatisfaction = Average(plantSum, m_uNumPlants);
    m_fStaffSatisfaction = 0.0f;

    // The visitors weigh by their summed satisfaction, not its average.
    double value = double(m_Settings.guestbookWeighting) * guestbook + double(m_Settings.visitorWeighting) * visitorSum +
        double(m_Settings.attractivenessWeighting) * attractiveness +
        double(m_Settings.sellValueWeighting) * m_dParkSellValue;
    const STDvector<float>& factors = m_Settings.parkValueWeightingList;
    // Level 1 uses entry 0. A level beyond the end of the list, such as 4 with three entries,
    // leaves the value unscaled.
    if (m_iParkLevel > 0 && static_cast<std::size_t>(m_iParkLevel) <= factors.size())
        value *= double(factors[static_cast<std::size_t>(m_iParkLevel - 1)]);
    // A negative deposit, for example, can pull the sum below zero, and the stored value stops at
    // 0. A NaN would pass this test and is caught in GetCappedParkValue.
    m_dParkValue = value < 0.0 ? 0.0 : value;

    // Must come last: it copies the members set above into the running month's record. With true
    // it books nothing and leaves the level alone.
    OnMonthChange(true);
}

// The level's campaign runs alone among the five; a level below 1 names none and leaves them.
void Statistic::KeepLevelCampaign()
{
    using namespace statisticday;
    if (m_iParkLevel < 1)
        return;
    const int32 level = m_iParkLevel < kLevelCampaigns ? m_iParkLevel : kLevelCampaigns;
    MarketingSystem* marketing = MARKETING();
    const WString wanted = LevelCampaignName(level);
    // A campaign already running for this level is left as it is, so the daily call does not start
    // it anew.
    if (marketing->FindCampaign(wanted) != marketing->GetCampaigns().end())
        return;
    // All five names are cleared, so the previous level need not be remembered, whether the level
    // rose or was set from outside.
    for (int32 other = 1; other <= kLevelCampaigns; ++other)
        marketing->RemoveCampaign(marketing->FindCampaign(LevelCampaignName(other)));
    marketing->AddCampaign(wanted);
}
