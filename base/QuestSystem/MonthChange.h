#pragma once
// A game month began.
#include "base/QuestSystem/ObjectiveEvent.h"

class MonthChange : public ObjectiveEvent
{
public:
    static constexpr uint32 kType = 425;

    MonthChange() : ObjectiveEvent(kType) {}
};
