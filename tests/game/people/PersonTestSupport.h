#pragma once
// The passengers' and the visitors' tests stand on the collision ground of the movement tests:
// a passenger (of player 0, idle, with gravity on) or a visitor (of the public hall, idle,
// gravity off) in a state, ticked by its controller; stations found by folder and name; a
// people host that records the local messages; ten AI ticks a game minute.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/ai/AITime.h"
#include "base/ai/CDateImpl.h"
#include "base/ai/CalendarLogic.h"
#include "base/ai/NeedCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/utils/BaseApplication.h"
#include "game/actors/MessageController.h"
#include "game/people/PassengerAIController.h"
#include "game/people/PeopleFrame.h"
#include "game/people/VisitorAIController.h"
#include "tests/game/actors/MotionFixture.h"
#include "tests/game/people/PeopleTestSupport.h"

namespace persontest
{
using motiontest::Anim;

const NiPoint3 kHere(400.5f, 400.5f, 10.0f);
constexpr int32 kTicksPerMinute = 10;

// Records the local messages and their clearing.
class MessagesHost : public peopletest::RecordingPeopleHost
{
public:
    void ClearObjectMessages(uint32 objectId) override { calls.push_back("clear " + std::to_string(objectId)); }
};

class PersonTest : public motiontest::MotionTest
{
protected:
    void SetUp() override
    {
        MotionTest::SetUp();
        NeedCodes::InitializeTables();
        PeopleHost::Install(&m_people);
        SetBaseApplication(&m_application);
        GLOBALDATE()->SetTicksPerDay(100);
        CALENDARLOGIC()->SetTicksPerMinute(kTicksPerMinute);
        AITIME()->SetCount(0);
    }
    void TearDown() override
    {
        CALENDARLOGIC()->SetTicksPerMinute(1);
        GLOBALDATE()->SetTicksPerDay(1);
        SetBaseApplication(nullptr);
        PeopleHost::Install(nullptr);
        NeedCodes::Release();
        MotionTest::TearDown();
    }

    // A passenger of player 0 in the state and schedule state, standing with gravity on,
    // seeing 300 round it.
    GameObjectPtr AddPassenger(uint32 id, int32 state, int32 schedule = 0, const NiPoint3& at = kHere)
    {
        const GameObjectPtr passenger = AddPerson(id, state, at);
        GameObject& o = *passenger;
        o.GetVariable<bool>(GRAVITYMODE) = true;
        o.GetVariable<AnimCode>(TARGETANIM) = Anim(110);
        o.AddVariable<int32>("schedulestate", schedule);
        o.AddVariable<int32>("schedulestatecountdown", 0);
        o.AddVariable<int32>("playernumber", 0);
        return passenger;
    }
    // A visitor of the public hall in the state, standing idle with gravity off.
    GameObjectPtr AddVisitor(uint32 id, int32 state, const NiPoint3& at = kHere)
    {
        const GameObjectPtr visitor = AddPerson(id, state, at);
        visitor->AddVariable<String>("appstate", String("airport"));
        visitor->AddVariable<WString>("applocation", WString(u"airport_public"));
        visitor->AddVariable<String>("applaststate", String());
        visitor->AddVariable<WString>("applastlocation", WString());
        return visitor;
    }
    // An object of the folder and name standing at the place, outside the collision world,
    // to be walked to from any side.
    GameObjectPtr Station(uint32 id, const char16_t* folder, const char16_t* name, const NiPoint3& at)
    {
        GameObjectPtr object(GameObject::New(name, folder, false));
        object->SetId(id);
        GameObjectManager::GetInstance()->AddObject(object);
        object->AddVariable<int32, VAR_INT>("cell", -1);
        object->AddVariable<NiPoint3>("translation", at);
        object->AddVariable<NiPoint3>("rotation", NiPoint3::ZERO);
        object->AddVariable<NiPoint3>("dimension", NiPoint3(10.0f, 20.0f, 20.0f));
        object->AddVariable<cPosition>("position", At(int32(std::floor(at.x)), int32(std::floor(at.y))));
        object->AddVariable<float>("collisionradius", 10.0f);
        object->AddVariable<bool>("actor", false);
        object->AddVariable<bool>("interactoranydirection", true);
        return object;
    }
    // One update's dispatch of the tick, with the state change it asks for.
    static void Tick(ActorController& controller, const GameObjectPtr& person)
    {
        controller.HandleMessage(person, PeopleFrame::kEventTick, nullptr);
    }
    static int32 State(const GameObjectPtr& person) { return person->GetVariable<int32>(AISTATE); }
    static bool Exists(const GameObjectPtr& object)
    {
        return GameObjectManager::GetInstance()->PeekObject(object->GetId()) != nullptr;
    }
    static GameObjectPtr Object(uint32 id)
    {
        GameObjectPtr object;
        GameObjectManager::GetInstance()->GetObject(id, &object);
        return object;
    }
    // The interactor, wherever it stands, watched at its place as the difference says.
    static void SetInteractor(const GameObjectPtr& person, const GameObjectPtr& interactor, int32 difference = -1)
    {
        person->GetVariable<uint32>(INTERACTORID) = interactor->GetId();
        person->GetVariable<int32>(INTERACTORDIFF) = difference;
        person->GetVariable<cPosition>(INTERACTORPOS) = interactor->GetVariable<cPosition>(POSITION);
        person->GetVariable<float>(INTERACTORDIR) = interactor->GetVariable<NiPoint3>(ROTATION).z;
    }

    MessagesHost m_people;
    peopletest::NetworkApplication m_application;
    PassengerAIController m_passengers;
    VisitorAIController m_visitors;

private:
    // A mover in the state, seeing 300 round it, on straight walks off the ways.
    GameObjectPtr AddPerson(uint32 id, int32 state, const NiPoint3& at)
    {
        const GameObjectPtr person = MakeMover(id, at);
        GameObject& o = *person;
        o.AddVariable<uint16>("smoothmode", 0);
        o.AddVariable<bool>("waymode", false);
        o.AddVariable<float>("influenceradius", 300.0f);
        o.AddVariable<int32>("aistate", state);
        o.AddVariable<int32>("aistatetarget", state);
        o.AddVariable<bool>("aistatechange", false);
        return person;
    }
};
} // namespace persontest
