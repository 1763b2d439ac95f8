#pragma once
// Shared by the people tests: the placement of made objects, actors in a state, a people host
// that replays on request, and the application whose network mode makes this instance a
// client; recording doubles of the people's and the actors' hosts, and an actor controller
// that records the need hooks and judges places from a list.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "base/ai/AITime.h"
#include "base/ai/CDateImpl.h"
#include "base/ai/CollisionSystemImpl.h"
#include "base/ai/NeedCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyCache.h"
#include "base/utils/BaseApplication.h"
#include "engine/main/NiPoint3.h"
#include "game/actors/ActorController.h"
#include "game/actors/ActorHost.h"
#include "game/objects/Inventory.h"
#include "game/people/PeopleHost.h"
#include "platform/pathengine/cPosition.h"
#include "tests/game/actors/ActorTestSupport.h"

namespace peopletest
{
// The object model's host declares a made object's placement: at the origin, unturned,
// inactive, without gravity and off the mesh.
inline bool DeclarePlacement(GameObject* object)
{
    object->AddVariable<NiPoint3>("translation", NiPoint3(0.0f, 0.0f, 0.0f));
    object->AddVariable<NiPoint3>("rotation", NiPoint3(0.0f, 0.0f, 0.0f));
    object->AddVariable<bool>("active", false);
    object->AddVariable<bool>("gravitymode", false);
    object->AddVariable<cPosition>("position", cPosition(0, 0, -1));
    return true;
}

// Adds the variable, or sets the one the object already has.
template <class T> void SetVariable(const GameObjectPtr& object, const char* name, T value)
{
    const HashKey key = HashKeyCache::GetKey(std::string_view(name));
    if (object->HasVariable<T>(key))
        object->GetVariable<T>(key) = value;
    else
        object->AddVariable<T>(name, value);
}

// A need variable's name: prefix ("need", "sat", "offer", "use") and the need's name.
inline std::string NeedKey(const char* prefix, int32 need)
{
    return prefix + std::string(NeedCodes::GetName(NeedCode(need)));
}

// The other becomes a stronger predator of another kind, the only entry of the animal's
// escape list.
inline void MakeThreat(const GameObjectPtr& animal, const GameObjectPtr& other)
{
    other->AddVariable<String>("kind", "fox");
    other->AddVariable<float>("strength", 5.0f);
    other->AddVariable<float>("needflesh", 0.1f);
    other->AddVariable<int32>("aistatetarget", 2);
    animal->AddVariable<STDvector<uint32>>("listescape", {other->GetId()});
    animal->AddVariable<STDvector<float>>("listescapevalue", {1.0f});
}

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
        COLLISIONSYSTEM()->UnboundQueries();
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
class RecordingPeopleHost : public PeopleHost
{
public:
    String GetCurrentStateName() override { return state; }
    bool IsReplaying() override { return replaying; }
    void SendObjectSatisfyNeed(const WString& name, const WString& folder, const WString& marker,
                               int32 need) override
    {
        calls.push_back("414 " + Narrow(name) + " " + Narrow(folder) + " " + Narrow(marker) + " " +
                        std::to_string(need));
    }
    void SendFloatOperation(uint32 objectId, HashKey key, uint8 op, float amount) override
    {
        calls.push_back("20 " + std::to_string(objectId) + " " + std::string(HashKeyCache::GetName(key)) + " " +
                        std::to_string(op));
        amounts.push_back(amount);
    }
    void AddObjectMessage(uint32 objectId, const String& label, const WString& parameter) override
    {
        calls.push_back("message " + std::to_string(objectId) + " " + std::string(label) + " " + Narrow(parameter));
    }
    static std::string Narrow(const WString& text) { return std::string(text.begin(), text.end()); }

    String state = "airport";
    bool replaying = false;
    std::vector<std::string> calls;
    std::vector<float> amounts;
};

// Installs itself as the application for its lifetime; its network mode makes this instance
// a client or the location service.
class RolesApplication : public NetworkApplication
{
public:
    RolesApplication() { SetBaseApplication(this); }
    ~RolesApplication() override { SetBaseApplication(nullptr); }
    void Set(bool client, bool locationService)
    {
        m_uNetworkMode = client ? kClient : locationService ? kLocationService : kNoNetwork;
    }
};

// Records the need hooks; a place serves a need when it is listed in places (x, y and cell).
class RecordingActorController : public ActorController
{
public:
    bool OnNeedSatisfied(GameObjectPtr, int32 need) override
    {
        calls.push_back("satisfied " + std::to_string(need));
        return false;
    }
    void OnSatisfactionIncreased(GameObjectPtr, int32 need, float) override
    {
        calls.push_back("increased " + std::to_string(need));
    }
    void OnSatisfactionDecreased(GameObjectPtr, int32 need, float) override
    {
        calls.push_back("decreased " + std::to_string(need));
    }
    AnimCode EvaluateNeedPosition(GameObjectPtr, const cPosition& position, float, int32 need, float& value) override
    {
        rated.push_back(position);
        radii.push_back(CollisionSystemImpl::Exists() ? COLLISIONSYSTEM()->m_iQueryRadius : -1);
        for (const cPosition& place : places)
            if (place.x == position.x && place.y == position.y && place.cell == position.cell)
            {
                value = 1.0f;
                return AnimCode(need);
            }
        return AnimCode(0);
    }

    std::vector<std::string> calls;
    std::vector<cPosition> places;
    std::vector<cPosition> rated;
    std::vector<int32> radii;
};
// The names of the items in the owner's inventory.
inline std::set<WString> ItemNames(const GameObjectPtr& owner)
{
    std::set<WString> names;
    for (uint32 id : Inventory::GetInventoryList(owner ? owner->GetId() : 0))
    {
        GameObjectPtr item;
        GameObjectManager::GetInstance()->GetObject(id, &item);
        names.insert(item->GetName());
    }
    return names;
}
} // namespace peopletest
