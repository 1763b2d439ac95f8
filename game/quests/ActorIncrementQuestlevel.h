#pragma once
// The quest command "actorincrementquestlevel": the current user's avatar reaches its next
// QUESTLEVEL, the shop offers what the level allows, and the quest of the new level,
// "onincreasequestlevel_" with the level, starts when its file exists.
#include "base/QuestSystem/Command.h"

class ActorIncrementQuestlevel : public Command
{
public:
    ActorIncrementQuestlevel();

    // Always true; nothing without an avatar that has a QUESTLEVEL.
    bool Execute() override;
};
