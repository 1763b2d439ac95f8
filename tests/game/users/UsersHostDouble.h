#pragma once
// A users host whose answers a test sets; what it leaves unset answers as the default host
// does. Its messages to the windows, quests and peers are written to the call record
// ("GuiNotice::AddNoticeWithParameter quest 2"), so that the tests can read what the user
// manager told them and in which order.
#include <functional>

#include "game/users/UsersHost.h"
#include "support/CallRecord.h"

namespace usertest
{
class UsersDouble : public UsersHost
{
public:
    int64 Now() override { return now ? now() : UsersHost::Now(); }
    bool EnterState(const String& state, const WString& file) override
    {
        return enterState ? enterState(state, file) : UsersHost::EnterState(state, file);
    }
    void SetStateAndLocation(const String& state, const WString& location, const WString& entry) override
    {
        CallRecord::Add("Game::SetStateAndLocation " + std::string(state) + " " +
                        objecttest::LogCapture::Narrow(location) + " [" + objecttest::LogCapture::Narrow(entry) + "]");
    }
    bool IsFreePlay() override { return isFreePlay && isFreePlay(); }
    void CheckAttachments() override
    {
        if (checkAttachments)
            checkAttachments();
    }
    void OnReplayFinished() override
    {
        if (replayFinished)
            replayFinished();
    }

    void SetHomePortChoice(const String& port) override { homePortChoice = port; }
    void RefreshQuestList() override { CallRecord::Add("GuiQuestList::Refresh"); }
    void ShowTutorial(uint32 questId) override { CallRecord::Add("GuiInstructionPanel::Show", questId); }
    void ShowQuestNotice(uint32 questId) override
    {
        CallRecord::Add("GuiNotice::ClearNotices");
        CallRecord::Add("GuiNotice::AddNoticeWithParameter quest", questId);
    }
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

    std::function<int64()> now;
    std::function<bool(const String&, const WString&)> enterState;
    std::function<bool()> isFreePlay;
    std::function<void()> checkAttachments;
    std::function<void()> replayFinished;
    String homePortChoice;
};
} // namespace usertest
