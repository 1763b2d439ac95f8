#pragma once
// A game day began, or an object came into play: the day cycle sends it with its flag at 1,
// an object's activation with 0.
#include "base/QuestSystem/Objective.h"
#include "base/QuestSystem/QuestCodes.h"

class DayChange : public Objective
{
public:
    explicit DayChange(int32 flag) : Objective(kObjDayChange), m_iFlag(flag) {}

    // Sent as an event; waiting for one comes with the game's objective classes.
    bool Check(const Objective& /*event*/) override { return false; }

    int32 m_iFlag;
};
