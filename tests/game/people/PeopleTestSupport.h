#pragma once
// Shared by the people tests: actors in a state, a people host that replays on request, and
// the application whose network mode makes this instance a client.
#include <gtest/gtest.h>

#include "base/ai/AITime.h"
#include "base/ai/CDateImpl.h"
#include "base/ai/CollisionSystemImpl.h"
#include "base/utils/BaseApplication.h"
#include "game/people/PeopleHost.h"
#include "tests/game/actors/ActorTestSupport.h"

namespace peopletest
{
class ReplayingHost : public PeopleHost
{
public:
    bool IsReplaying() override { return replaying; }
    bool replaying = false;
};

class NetworkApplication : public BaseApplication
{
public:
    bool Initialize() override { return true; }
    void Shutdown() override {}
    void Tick() override {}
};

class PeopleTest : public actortest::ActorTest
{
protected:
    void SetUp() override
    {
        ActorTest::SetUp();
        PeopleHost::Install(&m_people);
        SetBaseApplication(&m_application);
        AITIME()->SetCount(0);
        GLOBALDATE()->SetTicksPerDay(100);
        COLLISIONSYSTEM()->m_iQueryRadius = 0;
    }
    void TearDown() override
    {
        SetBaseApplication(nullptr);
        PeopleHost::Install(nullptr);
        GLOBALDATE()->SetTicksPerDay(1);
        COLLISIONSYSTEM()->Destroy();
        ActorTest::TearDown();
    }
    // The two ways this instance follows others: a client's network mode, a replay.
    void SetFollowing(bool client, bool replaying)
    {
        m_application.m_uNetworkMode = client ? BaseApplication::kClient : BaseApplication::kNoNetwork;
        m_people.replaying = replaying;
    }
    // An actor in the state with nothing pending.
    static GameObjectPtr AddInState(const char16_t* name, int32 state)
    {
        GameObjectPtr actor = AddActor(name);
        actor->AddVariable<int32>("aistate", state);
        actor->AddVariable<int32>("aistatetarget", state);
        actor->AddVariable<bool>("aistatechange", false);
        return actor;
    }
    static int32 State(const GameObjectPtr& actor) { return actor->GetVariable<int32>(AISTATE); }
    static int32 Target(const GameObjectPtr& actor) { return actor->GetVariable<int32>(AISTATETARGET); }
    static bool Pending(const GameObjectPtr& actor) { return actor->GetVariable<bool>(AISTATECHANGE); }
    static bool Exists(const GameObjectPtr& actor)
    {
        return GameObjectManager::GetInstance()->PeekObject(actor->GetId()) != nullptr;
    }

    ReplayingHost m_people;
    NetworkApplication m_application;
};
} // namespace peopletest
