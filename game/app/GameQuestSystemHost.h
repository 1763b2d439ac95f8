#pragma once
// The game's answers to the quest engine: the quest panels, the quest list and the news follow
// the quests as they are added, advance, are fulfilled or are aborted (AppQuestSystem).
class QuestSystemHost;

// The one host, made on first use; Game::SetupGameCallbacks installs it.
QuestSystemHost* GetGameQuestSystemHost();
