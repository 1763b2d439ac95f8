#pragma once
// The user manager's host with its messages to the windows, quests and peers above it written
// to the call record ("GuiNotice::AddNoticeWithParameter quest 2"), so that the tests can read
// what the user manager told them and in which order. The placement's answers stay the
// default's.
#include "game/users/UserWorldHost.h"
#include "support/CallRecord.h"

namespace usertest
{
class RecordingWorldHost : public UserWorldHost
{
public:
    void RefreshQuestList() override { CallRecord::Add("GuiQuestList::Refresh"); }
    void ShowTutorial(uint32 questId) override { CallRecord::Add("GuiInstructionPanel::Show", questId); }
    void ShowQuestNotice(uint32 questId) override
    {
        CallRecord::Add("GuiNotice::ClearNotices");
        CallRecord::Add("GuiNotice::AddNoticeWithParameter quest", questId);
    }
    void PlayQuestSpeech(uint32 questId) override { CallRecord::Add("AudioSystem::PlaySpeech", questId); }
    void AddQuestMessage(uint32 questId) override { CallRecord::Add("MessageSystem::AddMessage", questId); }
    void UpdateObjectListEntries(uint32 objectId) override { CallRecord::Add("GuiObjectList::UpdateEntries", objectId); }
    void NoticeMaxAnimalsReached(uint32 objectId) override
    {
        CallRecord::Add("GuiNotice::AddNotice maxnumanimalsreached", objectId);
    }
    void SendItemsInInventory(uint32 objectId) override
    {
        CallRecord::Add("QuestSystem::SendObjectiveEvent ItemsInInventory", objectId);
    }
    void SendUserObjectUpdate(uint32 objectId) override
    {
        CallRecord::Add("LocationServiceLocationManager::SendToClients ClientUpdateLocationObject", objectId);
    }
};
} // namespace usertest
