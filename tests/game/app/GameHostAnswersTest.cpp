// The game's answers where the lower libraries' hosts would stand in: a landed flight is
// evaluated with every passenger's satisfaction, the event quests are looked for in the
// quest system's folder, a roofing item sells to a visitor caught in the rain, and a child
// hung at its parent's node stands at the node of the parent's model.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "base/QuestSystem/QuestSystem.h"
#include "base/ai/CAIWeatherSystemImpl.h"
#include "base/ai/NeedCodes.h"
#include "base/gameobject/DataObjectFill.h"
#include "base/gameobject/GameObjectHost.h"
#include "base/gameobject/ObjectSubordinator.h"
#include "base/graphics/GraphicData.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/DataImpl.h"
#include "base/utils/StringConversion.h"
#include "base/utils/UtilsHost.h"
#include "game/airline/AirlineHost.h"
#include "game/airline/AirplaneCtrl.h"
#include "game/airline/AppAI.h"
#include "game/app/GameAirlineHost.h"
#include "game/app/GameEconomyHost.h"
#include "game/app/GameObjectModelHost.h"
#include "game/economy/EcoSimImpl.h"
#include "game/economy/EconomyHost.h"
#include "game/objects/IndexedObjects.h"
#include "game/people/PassengerAIController.h"
#include "game/users/UserManager.h"
#include "engine/animation/NiAnimation.h"
#include "engine/main/Engine.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiSceneStream.h"
#include "platform/win32/Win32.h"
#include "support/TestSupport.h"
#include "tests/game/economy/EconomyTestFixture.h"

namespace gamehostanswers
{
using economytest::kHour;

class LandedFlight : public economytest::EconomyFixture
{
protected:
    void SetUp() override
    {
        EconomyFixture::SetUp();
        GameObjectManager::GetInstance()->AddIndexKey(PASSENGER);
        AirlineHost::Install(GetGameAirlineHost());
        // The game's airline host counts the user manager's four airlines.
        USERMANAGER();
        Balance::Settings& s = BALANCE()->m_Settings;
        s.weightsatisfaction = 1.0f;
        s.ticketpricefactor = 0.0f;
        s.weightsatticketprice = 1.0f;
        s.weightsatpilotquality = s.weightsatstewardquality = s.weightsatequipmentquality = 0.0f;
        s.weightsatfoodquality = 0.0f;
        s.weightdelaytime = 0.1f;
    }
    // A passenger of player 0's flight 1, bkk to sin, late by whole hours.
    static GameObjectPtr Passenger(int32 schedule, int32 lateHours)
    {
        GameObject* passenger = GameObject::New(u"tourist", u"passenger", false);
        passenger->AddVariable<bool>("passenger", true);
        passenger->AddVariable<int32>("schedulestate", schedule);
        passenger->AddVariable<int32>("schedulestatecountdown", 0);
        passenger->AddVariable<int32>("playernumber", 0);
        passenger->AddVariable<int32>("carriernumber", 1);
        passenger->AddVariable<int32>("representationcount", 1);
        passenger->AddVariable<int32>("delaytime", int32(lateHours * kHour));
        passenger->AddVariable<String>("lastportname", String("bkk"));
        passenger->AddVariable<String>("targetportname", String("sin"));
        return AddObject(passenger);
    }
};

// 200 passengers, late 0 to 6 hours by turns: satisfactions of 1 - 0.1 x hours, a sum of
// 140.6. A quarter had their update since the landing and reported; the evaluation must
// hear the other 150 too, and nobody twice.
TEST_F(LandedFlight, TheRouteImageFollowsEveryPassengerOfTheFlight)
{
    AddAirline(0);
    const GameObjectPtr airplane = AddAirplane(0);
    airplane->AddVariable<int32>("schedulestate", 7);
    airplane->AddVariable<int32>("carriernumber", 1);
    FlightEntry_t flight = Flight("bkk", "sin", FlightEntry_t::kRouteFlight, 0, 6 * kHour);
    flight.m_iBookedSeats = 200;
    flight.m_uPlaneInstanceId = airplane->GetId();
    FlightEntry_t* entry = Store(0, 1, flight);
    RouteManager::Route_t& route = Rent(0, "bkk", "sin");
    route.image = 0.5f;

    float sum = 0.0f;
    for (int32 i = 0; i < 200; ++i)
    {
        const int32 late = i % 7;
        const float satisfaction = 1.0f - 0.1f * (float(late * 60) * 0.016666668f);
        const bool reported = i < 50;
        Passenger(reported ? PassengerAIController::kArrived : PassengerAIController::kOnBoard, late);
        if (reported)
            entry->m_fSatisfaction += satisfaction;
        sum += satisfaction;
    }
    ASSERT_NEAR(sum, 140.6f, 1e-3f);

    AirlineHost::Get()->EvaluateFlight(0, 1);
    EXPECT_NEAR(entry->m_fSatisfaction, sum, 1e-3f);
    const float mean = std::min(1.0f, sum / 200.0f);
    const float step = 200.0f / 300.0f;
    EXPECT_FLOAT_EQ(route.image, Balance::StepRouteImage(0.5f, std::clamp(mean - 0.5f, -step, step)));
    EXPECT_FLOAT_EQ(route.image, 0.71f);
    for (const GameObjectPtr& passenger : GetIndexedObjects(PASSENGER))
        EXPECT_EQ(passenger->GetVariable<int32>(SCHEDULESTATE), PassengerAIController::kArrived);

    // A flight whose airplane has not landed yet keeps its passengers on board.
    entry->m_bEvaluated = false;
    airplane->GetVariable<int32>(SCHEDULESTATE) = 4;
    const GameObjectPtr flying = Passenger(PassengerAIController::kOnBoard, 0);
    AirlineHost::Get()->EvaluateFlight(0, 1);
    EXPECT_EQ(flying->GetVariable<int32>(SCHEDULESTATE), PassengerAIController::kOnBoard);
}

// The event quests of an airplane's phase are files below the quest folder's "event".
TEST(GameAirlineHost, AnEventQuestIsFoundInTheQuestSystemsFolder)
{
    const std::string folder = testsupport::MakeTempFolder("eventquests");
    testsupport::WriteFile(folder + "/quest/event/disembark_default.qst", "<quest></quest>\n");
    ASSERT_TRUE(QUESTSYSTEM()->Initialize(ToWString16(win32::FromFileSystemPath(folder))));
    AirlineHost::Install(GetGameAirlineHost());
    GameObjectPtr airplane(GameObject::New(u"airplane", u"test", false));
    airplane->AddVariable<int32>("schedulestate", 7);
    int32 state = -1;
    String event;
    EXPECT_TRUE(AirplaneCtrl::GetCurrentEventName(airplane, state, event, true));
    EXPECT_EQ(state, 7);
    EXPECT_EQ(event, "default");
    airplane->GetVariable<int32>(SCHEDULESTATE) = 6;
    EXPECT_FALSE(AirplaneCtrl::GetCurrentEventName(airplane, state, event, true)) << "no touchdown quest";
    AirlineHost::Install(nullptr);
    QUESTSYSTEM()->Shutdown();
    testsupport::TearDownSingletons();
}

// The sample umbrella at the snack bar: it sells in the rain, not in the dry and not to a
// visitor who holds one.
TEST(GameEconomyHost, TheSampleUmbrellaSellsToAVisitorCaughtInTheRain)
{
    UtilsHost::Install(DataObjectFillHost());
    DataImpl* data = DATA();
    data->SetRootFolder(ToWString16(win32::FromFileSystemPath(SKYROUTE_SOURCE_DIR "/data")));
    data->m_scanPaths.push_back(u"init");
    data->m_typePaths.push_back(u"init");
    ASSERT_TRUE(data->Init());
    NeedCodes::InitializeTables();
    APPAI()->LoadItemData();
    ASSERT_TRUE(AppAI::IsItemRoofing("item\\umbrella"));
    EconomyHost::Install(GetGameEconomyHost());

    GameObjectPtr snackbar(GameObject::New(u"snackbar", u"facility", false));
    snackbar->AddVariable<STDvector<String>>("provideitemlist", {"item\\umbrella"});
    GameObjectPtr visitor(GameObject::New(u"tourist", u"passenger", false));
    visitor->SetId(GameObjectManager::GetInstance()->NextId());
    ASSERT_TRUE(GameObjectManager::GetInstance()->AddObject(visitor));
    for (const auto& [weather, sells] : {std::pair{1.0f, true}, {0.95f, true}, {0.5f, false}, {0.0f, false}})
    {
        AIWEATHERSYSTEM()->m_fCurrentWeather = weather;
        EXPECT_EQ(ECOSIM()->CanBuyItem(visitor, snackbar, 0, NeedCode(0), false), sells) << "weather " << weather;
    }
    GameObjectPtr raincoat(GameObject::New(u"raincoat", u"item", false));
    raincoat->AddVariable<bool>("roofing", true);
    raincoat->SetId(GameObjectManager::GetInstance()->NextId());
    ASSERT_TRUE(GameObjectManager::GetInstance()->AddObject(raincoat));
    visitor->AddVariable<STDvector<uint32>>("inventorylist", {raincoat->GetId()});
    AIWEATHERSYSTEM()->m_fCurrentWeather = 1.0f;
    EXPECT_FALSE(ECOSIM()->CanBuyItem(visitor, snackbar, 0, NeedCode(0), false)) << "sheltered already";

    EconomyHost::Install(nullptr);
    GameObjectManager::GetInstance()->RemoveAllObjects(false);
    APPAI()->ClearItemData();
    NeedCodes::Release();
    testsupport::TearDownSingletons();
}
} // namespace gamehostanswers

namespace gamehostanswers
{
template <class T> void Put(const GameObjectPtr& object, const char* name, const T& value)
{
    if (!object->AddVariable<T>(name, value))
        object->GetVariable<T>(HashKey{String(name)}) = value;
}

// A child hung at a node of its parent's model stands where the model puts the node; a model
// without the node leaves it at its parent.
TEST(GameObjectModelHost, AChildAtItsParentsNodeStandsAtTheNodeOfTheParentsModel)
{
    NiAnimation::RegisterLibrary();
    EngineStartup();
    const std::string cast = testsupport::MakeTempFolder("nodecast");
    std::filesystem::create_directories(cast + "/props");
    NiRefPtr<NiNode> model = new NiNode;
    model->SetName("Root");
    NiRefPtr<NiNode> hand = new NiNode;
    hand->SetName("hand");
    hand->SetTranslate(NiPoint3(2.0f, 0.0f, 1.0f));
    model->AttachChild(hand);
    model->Update(0.0f);
    NiSceneStream file;
    file.AddTopLevelObject(model);
    ASSERT_TRUE(file.Save((cast + "/props/holder.nif").c_str()));
    GRAPHICDATA()->m_CastFolders = {ToWide(win32::WideToNarrow(win32::FromFileSystemPath(cast)))};
    ASSERT_TRUE(GRAPHICDATA()->Initialize(false));
    GameObjectHost::Install(GetGameObjectModelHost());

    struct Case
    {
        const char* node;
        NiPoint3 expected;
    };
    for (const Case& c : {Case{"hand", NiPoint3(12.0f, 10.0f, 1.0f)}, Case{"foot", NiPoint3(10.0f, 10.0f, 0.0f)}})
    {
        SCOPED_TRACE(c.node);
        GameObjectManager* manager = GameObjectManager::GetInstance();
        // The game's standard variables come with a new object; these are set over them.
        GameObjectPtr parent(GameObject::New(u"holder", u"props", false));
        Put(parent, "cast", String("props\\holder"));
        Put(parent, "translation", NiPoint3(10.0f, 10.0f, 0.0f));
        Put(parent, "childidlist", STDvector<uint32>());
        GameObjectPtr child(GameObject::New(u"cup", u"item", false));
        Put(child, "parentnodename", String(c.node));
        Put(child, "parentid", 0u);
        for (const GameObjectPtr& object : {parent, child})
        {
            object->SetId(manager->NextId());
            ASSERT_TRUE(manager->AddObject(object));
        }
        ASSERT_TRUE(ObjectSubordinator::GetInstance()->Attach(parent->GetId(), child->GetId()));
        const NiPoint3 at = child->GetVariable<NiPoint3>(TRANSLATION);
        EXPECT_NEAR((at - c.expected).Length(), 0.0f, 1e-4f) << at.x << ", " << at.y << ", " << at.z;
    }
    GameObjectHost::Install(nullptr);
    GameObjectManager::GetInstance()->RemoveAllObjects(false);
    EngineShutdown();
    testsupport::TearDownSingletons();
}
} // namespace gamehostanswers
