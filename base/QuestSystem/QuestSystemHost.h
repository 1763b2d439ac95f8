#pragma once
// What the quest engine asks of the game above it: its say on a quest found fulfilled or
// run out of time, and word of a quest's progress and of a quest added. The game installs
// its host at start-up; tests install doubles.
//
// Without a host a fulfilled quest is not completed (it stays running until a host takes
// it), an expired quest is aborted, and progress and additions go unheard.
#include "base/QuestSystem/Quest.h"
#include "base/utils/HostDoor.h"

class QuestSystemHost : public HostDoor<QuestSystemHost>
{
public:
    virtual ~QuestSystemHost() = default;

    // True: the quest is completed in this update.
    virtual bool OnQuestFulfilled(const QuestPtr& /*quest*/) { return false; }
    // An unfulfilled quest whose objectives changed their states.
    virtual void OnQuestProgress(const QuestPtr& /*quest*/) {}
    // False: the quest is not aborted and keeps running.
    virtual bool OnQuestAbort(const QuestPtr& /*quest*/) { return true; }
    virtual void OnQuestAdded(const QuestPtr& /*quest*/) {}
};
