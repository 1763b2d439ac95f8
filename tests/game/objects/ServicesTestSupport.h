#pragma once
// Shared by the object-service, reset and door tests: objects registered with the object
// manager, with their standard variables set to what a case needs, a host that answers what a case sets
// and records what is sent, an object host that records its calls, and the network mode of a
// stand-in application.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/ai/AnimCodes.h"
#include "base/ai/NeedCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/BaseApplication.h"
#include "support/CallRecord.h"
#include "engine/main/NiPoint3.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/ObjectsHost.h"
#include "tests/game/objects/RecordingObjectHost.h"
#include "support/ObjectHostDouble.h"

namespace servicestest
{
class FakeServicesHost : public objecthosttest::RecordingObjectHost
{
public:
    struct Sent
    {
        bool toClients = false;
        uint32 objectId = 0;
        STDvector<NetVariable> variables;
    };

    String GetCurrentStateName() override { return state; }
    WString GetLocationName() override { return location; }
    GameObjectPtr GetInteractor(GameObjectPtr actor) override
    {
        const auto found = interactors.find(actor->GetId());
        return found != interactors.end() ? found->second : GameObjectPtr();
    }
    bool IsMountedAnimation(GameObjectPtr actor) override { return mounted.count(actor->GetId()) != 0; }
    void StartObjectPlayback(uint32 id) override { CallRecord::Add("SyncAnimController::StartObject", id); }
    void StopObjectPlayback(uint32 id) override { CallRecord::Add("SyncAnimController::StopObject", id); }
    GameObjectPtr GetCurrentUserActor(bool) override { return userActor; }
    CurrentUser GetCurrentUser() override { return {0, avatar}; }
    void GetEquippedItems(GameObjectPtr, STDvector<GameObjectPtr>& out) override { out = equipped; }
    STDvector<uint32> GetInventoryList(GameObjectPtr) override { return inventory; }
    void SendToLocationService(uint32 objectId, const STDvector<NetVariable>& variables) override
    {
        sent.push_back({false, objectId, variables});
    }
    void SendToClients(uint32 objectId, const STDvector<NetVariable>& variables) override
    {
        sent.push_back({true, objectId, variables});
    }

    String state;
    WString location;
    std::map<uint32, GameObjectPtr> interactors;
    std::set<uint32> mounted;
    GameObjectPtr userActor;
    GameObjectPtr avatar;
    STDvector<GameObjectPtr> equipped;
    STDvector<uint32> inventory;
    std::vector<Sent> sent;
};

class StandInApplication : public BaseApplication
{
public:
    bool Initialize() override { return true; }
    void Shutdown() override {}
    void Tick() override {}
};

class ServicesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_previousApplication = GetBaseApplication();
        SetBaseApplication(&m_application);
        ObjectsHost::Install(&m_host);
        // The game's object model host: standard variables on new objects, removals to the game.
        m_objectHost = std::make_unique<ObjectHostScope>();
        ObjectHostDouble::Shared().newObject = &AppGameObject::AddStandardVariables;
        ObjectHostDouble::Shared().removal = &AppGameObject::OnObjectRemoved;
        // Every test ends with the systems torn down; the start-up's set-up runs anew.
        AnimCodes::InitializeTables();
        NeedCodes::InitializeTables();
        AppGameObject::Initialize();
        CallRecord::Enable(true);
    }
    void TearDown() override
    {
        CallRecord::Enable(false);
        NeedCodes::Release();
        AnimCodes::Release();
        ObjectsHost::Install(nullptr);
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        m_objectHost.reset();
        SetBaseApplication(m_previousApplication);
    }

    void SetNetworkMode(uint32 mode) { m_application.m_uNetworkMode = mode; }

    // A registered object with a fresh id and no variables.
    static GameObjectPtr Make(const WString& name = u"thing", const WString& folder = u"objects")
    {
        GameObjectPtr object(GameObject::New(name, folder, false));
        object->SetId(GameObjectManager::GetInstance()->NextId());
        GameObjectManager::GetInstance()->AddObject(object);
        return object;
    }

    // Sets the variable, declaring it where missing: objects are made with their standard
    // variables, which a declaration alone would leave at their defaults.
    template <class T> static T& Declare(const GameObjectPtr& object, const char* name, const T& value)
    {
        const HashKey key{String(name)};
        if (object->HasVariable<T>(key))
            return object->GetVariable<T>(key) = value;
        object->AddVariable<T>(name, value);
        return object->GetVariable<T>(key);
    }
    static void Flag(const GameObjectPtr& object, const char* name, bool value = true)
    {
        Declare<bool>(object, name, value);
    }

    FakeServicesHost m_host;

private:
    StandInApplication m_application;
    BaseApplication* m_previousApplication = nullptr;
    std::unique_ptr<ObjectHostScope> m_objectHost;
};
} // namespace servicestest
