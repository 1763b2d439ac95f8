#pragma once
// The game's layer over the quest engine: at start-up it registers the creators of the
// game's objective and command classes and the GUI manager's button and window listeners;
// it answers the quest system's four hooks (the panels, the quest list and the news follow
// the quests), which the game's quest system host forwards here; every game hour it may give
// the user a random quest of its level. The quest engine itself knows nothing of the game.
#include "base/QuestSystem/Quest.h"
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class AppQuestSystem : public Singleton<AppQuestSystem>
{
public:
    // False at the first creator that cannot be registered; nothing after it is installed.
    bool Initialize();

    // The quest system's hooks, which the game's host answers with. A fulfilled or aborted
    // quest leaves the user's list; true lets it go. None gives false.
    static bool OnQuestFulfilled(const QuestPtr& quest);
    static void OnQuestProgress(const QuestPtr& quest);
    static void OnQuestAdded(const QuestPtr& quest);
    static bool OnQuestAbort(const QuestPtr& quest);

    // The hour's random quest: given only while the switch is on, a play state other than
    // the meeting runs, the working day goes on and the chance draw allows it; then one of
    // the random quests of the avatar's QUESTLEVEL and every level below. Always false.
    bool OnHourChange();

    // Each "startgame" sets it; on at start.
    void SetGenerateRandomQuests(bool on) { m_bGenerateRandomQuests = on; }
    bool IsGeneratingRandomQuests() const { return m_bGenerateRandomQuests; }
    // A percentage; 100 until the set-up reads the balance's "randomquestchance".
    uint16 GetRandomQuestChance() const { return m_uRandomQuestChance; }
    void SetRandomQuestChance(uint16 percent) { m_uRandomQuestChance = percent; }

private:
    bool RegisterCreators();
    void InstallGuiListeners();

    bool m_bGenerateRandomQuests = true;
    uint16 m_uRandomQuestChance = 100;
};

AppQuestSystem* APPQUESTSYSTEM();
