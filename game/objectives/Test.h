#pragma once
// A developer's objective: fulfilled at its first poll, it posts two test messages from the
// manager at every poll until its quest ends.
#include "base/QuestSystem/Objective.h"

class Test : public Objective
{
public:
    Test();

    bool IsFulfilled() override;
    bool Check(const Objective& event) override;
};
