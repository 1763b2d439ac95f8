#pragma once
// The need controller of people and animals ("need"). The arithmetic of rising and falling
// levels is BaseNeedController's; this class keeps an object's NEEDLIST in step with its
// need rate variables when it joins, tells which needs the object is satisfying right now,
// lowers or cancels a fall or a rise in special situations, and reports every change: to the
// object's own actor controller, to the quests (objective 414, through PeopleHost) and, as
// location service, to the clients (message 20). Nothing runs for an online client or during
// a replay. Also the three need queries the animals and the actor base ask.
#include "base/ai/BaseNeedController.h"
#include "base/gameobject/GameObjectPtr.h"
#include "base/gameobject/NeedCode.h"

class ActorController;

class NeedController : public BaseNeedController
{
public:
    // The need codes of the table, 1 to 501.
    static constexpr int32 kFirstNeed = 1;
    static constexpr int32 kLastNeed = 501;

    // Normalises the object's need variables: NEEDLIST gets every code whose rate variable
    // ("need" + name) exists, keeps the old ones in their order, loses zeros, codes outside
    // the table and codes without rate (whose variables go too); value lists are padded to
    // their candidate lists; "listvictim" goes. Always true.
    bool OnAddObject(GameObjectPtr object) override;
    // The need base's update, unless online client or replaying.
    void OnUpdate(GameObjectPtr object) override;

    // The needs the object satisfies now: its animation's, water while swimming, rest while
    // relaxing, sympathy while cleaning another, copulating, stroked or parenting and while
    // the player's avatar praises it, work for staff at work. False when there are none.
    bool PrepareSatisfaction(const GameObjectPtr& object) override;
    // Before a level falls: a need being satisfied does not fall (rest always does), rest by
    // exertion and disease, and the special rules of dry, solid food, watch, garbage, milk
    // and cleanliness. An amount that is no number becomes 0.
    void AdjustDecrease(const GameObjectPtr& object, NeedCode need, float& amount) override;
    // Before a level rises: no rest while ill, no ride on a standing vehicle. An amount that
    // is no number becomes 0.
    void AdjustSatisfaction(const GameObjectPtr& object, NeedCode need, float& amount) override;
    // Objective 414 to the quests, then the own controller's OnNeedSatisfied, whose
    // result ends the object's need pass.
    bool OnNeedSatisfied(const GameObjectPtr& object, NeedCode need) override;
    // With an own controller: its hook, and as location service message 20 (operator 1 for a
    // rise, 2 for a fall) with the amount to every client.
    void OnSatisfactionIncreased(const GameObjectPtr& object, NeedCode need, float amount) override;
    void OnSatisfactionDecreased(const GameObjectPtr& object, NeedCode need, float amount) override;

    // The object has "sat" + water at or below limit.
    static bool IsThirsty(const GameObjectPtr& object, float limit);
    // Every food need the object lists (milk alone for a suckling) is at or below limit, and
    // it lists one; need is then the last of them, else 0.
    static bool FindStarvingFood(const GameObjectPtr& object, NeedCode& need, float limit);
    // LIFECOUNT is below DURATIONLACTATION months of the date's days.
    static bool IsSuckling(const GameObjectPtr& object);

private:
    void ReportChange(const GameObjectPtr& object, NeedCode need, float amount, bool increase);
    // The object's own controller, looked up once per update of the object.
    ActorController* OwnControllerOf(const GameObjectPtr& object);

    uint32 m_uOwnObject = 0;
    ActorController* m_pOwnController = nullptr;
};
