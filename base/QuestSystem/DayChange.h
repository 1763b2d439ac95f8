#pragma once
// A game day began, or an object came into play: the day cycle sends it with its flag at 1,
// an object's activation with 0.
#include "base/QuestSystem/ObjectiveEvent.h"

class DayChange : public ObjectiveEvent
{
public:
    static constexpr uint32 kType = 424;

    explicit DayChange(int32 flag) : ObjectiveEvent(kType), m_iFlag(flag) {}

    int32 m_iFlag;
};
