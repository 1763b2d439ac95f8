#pragma once
// A users host whose answers a test sets; what it leaves unset answers as the default host
// does.
#include <functional>

#include "game/users/UsersHost.h"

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
    void ForgetLevelAccess(const WString& name) override
    {
        if (forgetLevelAccess)
            forgetLevelAccess(name);
    }
    bool IsFreePlay() override { return isFreePlay && isFreePlay(); }
    bool IsBankrupt(int32 player) override { return isBankrupt && isBankrupt(player); }
    WString GetQuestSpeech(const WString& quest) override { return questSpeech ? questSpeech(quest) : WString(); }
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

    std::function<int64()> now;
    std::function<bool(const String&, const WString&)> enterState;
    std::function<void(const WString&)> forgetLevelAccess;
    std::function<bool()> isFreePlay;
    std::function<bool(int32)> isBankrupt;
    std::function<WString(const WString&)> questSpeech;
    std::function<void()> checkAttachments;
    std::function<void()> replayFinished;
};
} // namespace usertest
