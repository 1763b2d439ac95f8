#pragma once
// The controller of the airlines' avatars ("player"): every update gives the user the
// personnel advisor's word and runs a computer airline's business; the advisors' other
// evaluations answer the windows that ask. Every four game hours it checks each airline's
// finances: the credit limit is renewed, a computer airline borrows when its deposit is used
// up and repays what it can spare, a used-up deposit makes an airline insolvent, and one that
// stays insolvent for a game day goes bankrupt at the next check after the working day's end.
// It keeps no state of its own: all of it lives on the avatars (INSOLVENT, BANKRUPT, ...).
#include "base/ai/AIController.h"
#include "base/utils/Types.h"

class PlayerController : public AIController
{
public:
    // Dispatch, personnel and airplane advisors, small queries
    // Nothing in the meeting room; the user's airline hears its personnel advisor.
    void OnBasicUpdate(GameObjectPtr object) override;
    // At half past the hour, when the open user's airline employs one: a crew short of
    // pilots, else of stewards, else unassigned staff, else the first mean below its limit.
    static void ReportPersonnel(const GameObjectPtr& player);
    // The airline's pilots and stewards, their count; each output may be null. Without any,
    // the means are 0.
    static int32 GetStaffStatistics(int32 playerNumber, int32* unassigned, float* motivation, float* quality,
                                    float* stress, float* skill);
    // "advisor_airplane" with its age and condition, or speed and range, then efficiency.
    static void GetAirplaneAdviceLabel(const GameObjectPtr& player, const GameObjectPtr& airplane, WString& label);
    // The last image kept; 0.5 without one.
    static float GetAirlineImage(const GameObjectPtr& player);
    // One more than the last carrier number given out, kept; 0 without an avatar.
    static int32 NextCarrierNumber(const GameObjectPtr& player);

    // Finances
    // The check for one airline at that game hour; nothing for a missing avatar.
    static void UpdateFinances(const GameObjectPtr& player, uint32 hour);
    // The flags; false for a missing avatar or variable.
    static bool IsBankrupt(const GameObjectPtr& player);
    static bool IsInsolvent(const GameObjectPtr& player);
};
