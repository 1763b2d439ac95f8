/*
 * Builds up an airline's urge to sabotage with each update and, once it reaches 1, tries to
 * commission one sabotage. The urge is kept on the airline's avatar between updates. A tenth of
 * the spare money becomes the budget for RandomEventController, and only a success takes 1 off the
 * urge, so a failed try is repeated at a later update.
 */
#include "base/ai/AIController.h"
#include "base/ai/CalendarLogic.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/MTRand.h"
#include "game/economy/Balance.h"
#include "game/events/EventObjectValues.h"
#include "game/events/EventsHost.h"
#include "game/events/PlayerController.h"
#include "game/events/RandomEventController.h"
#include "game/objects/AppGameObject.h"

void PlayerController::PlanSabotage(const AIController& controller, const GameObjectPtr& airline)
{
    if (!airline)
        return;
    // The share of a game day one update stands for, in floating point: an update interval
    // is far shorter than a day.
    const double day = 1440.0 * double(CALENDARLOGIC()->GetTicksPerMinute());
    float& planned = EventVariable<float>(*airline, SATSABOTAGE, "satsabotage");
    // Works as a rate: a setting of 2 with aggression 0.5 adds 1 over a game day.
    planned += float(double(BALANCE()->m_Settings.sabotageinterval) * (double(controller.m_iBasicUpdateInterval) / day) *
                     double(EventValue<float>(*airline, ADDICTIONAGGRESSION, 0.0f)));

    int64 money = 0;
    if (!AppGameObject::IsOpen(airline) || !GetSpareMoney(airline, money) || planned < 1.0f)
        return;
    int64 budget = money * 10 / 100;
    EventsHost* host = EventsHost::Get();
    const int32 number = EventValue<int32>(*airline, PLAYERNUMBER, -1);
    const int32 players = host->GetPlayerCount();
    int32 victim = host->GetLeadingPlayer();
    if (victim == number || victim < 0)
    {
        if (players < 2)
            return;
        // Draws among the others by leaving out the own number: with four players and number 1,
        // the draws 0, 1, 2 become 0, 2, 3.
        victim = int32(MTRAND()->RandIntMax(uint32(players - 2)));
        if (victim >= number)
            ++victim;
    }
    if (!IsBankrupt(host->GetAvatarByPlayerNumber(victim)) &&
        RandomEventController::PlanComputerSabotage(number, victim, budget))
        planned -= 1.0f;
}
