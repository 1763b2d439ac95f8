/*
 * Forwards the quest engine's four events unchanged to AppQuestSystem's static functions, so the
 * engine needs to know only the interface.
 */
#include "game/app/GameQuestSystemHost.h"

#include "base/QuestSystem/QuestSystemHost.h"
#include "game/quests/AppQuestSystem.h"

namespace
{
class GameQuestSystemHost : public QuestSystemHost
{
public:
    // The answer goes back to the engine as it is; OnQuestAbort does the same, while the other two
    // only notify.
    bool OnQuestFulfilled(const QuestPtr& quest) override { return AppQuestSystem::OnQuestFulfilled(quest); }
    void OnQuestProgress(const QuestPtr& quest) override { AppQuestSystem::OnQuestProgress(quest); }
    bool OnQuestAbort(const QuestPtr& quest) override { return AppQuestSystem::OnQuestAbort(quest); }
    void OnQuestAdded(const QuestPtr& quest) override { AppQuestSystem::OnQuestAdded(quest); }
};
} // namespace

QuestSystemHost* GetGameQuestSystemHost()
{
    static GameQuestSystemHost s_host;
    return &s_host;
}
