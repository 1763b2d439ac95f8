/*
 * Runs the regular money check of one airline in a fixed order: renew the credit limit, let a
 * computer airline borrow or repay, then judge the deposit that results. Insolvency and bankruptcy
 * are variables on the avatar, so each check carries on from the last one. Insolvency can end
 * again when the deposit recovers, while nothing here takes a bankruptcy back. The messages depend
 * on who is concerned: the local user hears of the own airline, and a spy tells of the computer
 * airlines.
 */
#include <algorithm>

#include "base/ai/AITime.h"
#include "base/ai/CalendarLogic.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/ToWString.h"
#include "game/airline/AppAI.h"
#include "game/economy/Balance.h"
#include "game/events/AirlineReports.h"
#include "game/events/EventObjectValues.h"
#include "game/events/EventsHost.h"
#include "game/events/MessageSystem.h"
#include "game/events/PlayerController.h"
#include "game/events/RandomEventController.h"

namespace
{
constexpr int64 kMinutesPerDay = 1440;
const WString kSpy = u"advisor_spy";

// Borrows up to the limit when the deposit is used up, else repays from what lies above the
// deposit it keeps, held back by its reluctance to repay.
void ManageComputerCredit(GameObject& player, int32 number, bool spy)
{
    Balance* balance = BALANCE();
    const int64 deposit = balance->GetDeposit(number);
    const int64 credit = balance->GetCredit(number);
    if (deposit <= 0)
    {
        const int64 limit = EventValue<int64>(player, CREDITLIMIT, 0);
        // A renewed limit may lie below the credit already taken; then nothing is borrowed.
        if (credit >= limit)
            return;
        // Borrows at least the set minimum, but no more than the limit leaves. With a deposit of
        // -200, a minimum of 500 and a credit of 800 out of 1000, 500 is wanted and 200 is taken.
        const int64 wanted = std::max<int64>(-deposit, balance->m_Settings.npcminadditionalcredit);
        const int64 amount = std::min(wanted, limit - credit);
        if (amount <= 0)
            return;
        balance->TakeCredit(amount, number);
        if (spy)
            ReportAirline(kSpy, u"advisor_spy_credit_increase", player, {balance->FormatMoney(amount)});
        // Borrowing and repaying exclude each other within one check.
        return;
    }
    const int64 surplus = deposit - int64(balance->m_Settings.npcmindeposit);
    if (surplus <= 0)
        return;
    const float reluctance = EventValue<float>(player, ADDICTIONREDEMPTION, 0.0f);
    // With a surplus of 1000 and a reluctance of 0.25, 750 would be repaid; a credit of 600 caps
    // it at 600. Without a credit this is 0 and the method ends below.
    const int64 repayment = std::min(int64((1.0f - reluctance) * double(surplus)), credit);
    if (repayment <= 0)
        return;
    // A negative amount is a repayment.
    balance->TakeCredit(-repayment, number);
    // A partial repayment goes unreported: no label names one.
    if (spy && balance->GetCredit(number) == 0)
        ReportAirline(kSpy, u"advisor_spy_credit_redeem", player);
}
}

void PlayerController::UpdateFinances(const GameObjectPtr& avatar, uint32 hour)
{
    if (!avatar)
        return;
    GameObject& player = *avatar;
    Balance* balance = BALANCE();
    const int32 number = EventValue<int32>(player, PLAYERNUMBER, 0);
    const bool computer = EventFlag(player, NPC);
    const bool local = avatar == EventsHost::Get()->GetCurrentUserAvatar();
    const bool spy = RandomEventController::UserHasSpy(0);
    const int64 now = AITIME()->GetCount();
    const int64 ticksPerMinute = CALENDARLOGIC()->GetTicksPerMinute();
    const int64 day = kMinutesPerDay * ticksPerMinute;

    // Renewed before the borrowing below, which reads it. An avatar without the variable gets
    // none, and a computer airline then reads a limit of 0.
    if (player.HasVariable<int64>(CREDITLIMIT))
        player.GetVariable<int64>(CREDITLIMIT) = balance->GetCreditLine(number);
    if (computer)
        ManageComputerCredit(player, number, spy);

    bool& insolvent = EventVariable<bool>(player, INSOLVENT, "insolvent");
    int64& insolventTime = EventVariable<int64>(player, INSOLVENTTIME, "insolventtime");
    // Read after the credit step, so that a loan or repayment made just now counts.
    const int64 deposit = balance->GetDeposit(number);
    // The time is set only on the change to insolvent; setting it at every check would restart the
    // day of grace each time.
    if (!insolvent && deposit <= 0)
    {
        insolvent = true;
        insolventTime = now;
        if (computer && spy)
            ReportAirline(kSpy, u"advisor_spy_insolvent", player);
    }
    else if (insolvent && deposit > 0)
    {
        insolvent = false;
        insolventTime = -1;
        if (computer && spy)
            ReportAirline(kSpy, u"advisor_spy_solvent", player);
        // Only the recovery is announced here; the insolvency itself reaches the user through the
        // countdown below.
        if (local)
            ReportAirline(u"reporter", u"solvent", player);
    }
    if (!insolvent)
        return;

    // Outside the end of the working day the player reads the countdown at every check,
    // at nine in the morning in any case.
    const bool dayEnded = AppAI::IsEndOfDayBoxShown();
    if (local && ticksPerMinute > 0 && (!dayEnded || hour == 9))
    {
        // Whole hours, rounded down: 500 minutes after the insolvency began, 940 of 1440 remain,
        // which shows as 15.
        const int64 hoursLeft = ((insolventTime + day - now) / ticksPerMinute) / 60;
        MESSAGESYSTEM()->AddMessage(u"reporter", u"insolvent", {ToWString(hoursLeft)}, player.GetId(), false);
    }

    bool& bankrupt = EventVariable<bool>(player, BANKRUPT, "bankrupt");
    // Bankruptcy needs both a full day of insolvency and the end of the working day. The test of
    // the flag keeps the time and the messages from being repeated at later checks.
    if (bankrupt || !dayEnded || now - insolventTime < day)
        return;
    bankrupt = true;
    EventVariable<int64>(player, BANKRUPTTIME, "bankrupttime") = now;
    if (computer)
    {
        ReportAirline(u"manager", u"bankruptnpc", player);
        if (spy)
            ReportAirline(kSpy, u"advisor_spy_bankrupt", player);
    }
    if (local)
    {
        ReportAirline(u"manager", u"bankrupt", player);
        AppAI::GoToMeeting();
    }
}

bool PlayerController::IsBankrupt(const GameObjectPtr& player)
{
    return player && EventFlag(*player, BANKRUPT);
}

bool PlayerController::IsInsolvent(const GameObjectPtr& player)
{
    return player && EventFlag(*player, INSOLVENT);
}
