#pragma once
// A game month began.
#include "base/QuestSystem/Objective.h"
#include "base/QuestSystem/QuestCodes.h"

class MonthChange : public Objective
{
public:
    MonthChange() : Objective(kObjMonthChange) {}

    // Sent as an event; waiting for one comes with the game's objective classes.
    bool Check(const Objective& /*event*/) override { return false; }
};
