// The airports' passengers as they are made: their kind, place and look, the items the port
// hands out for the weather, the umbrella that follows the weather and the luggage pose.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "base/ai/CAIWeatherSystemImpl.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/DataImpl.h"
#include "base/utils/MTRand.h"
#include "game/airline/AppAI.h"
#include "game/objects/Inventory.h"
#include "game/people/PassengerAIController.h"
#include "game/people/PeopleHost.h"
#include "support/TestSupport.h"
#include "tests/game/airline/AirlineTestObjects.h"
#include "tests/game/airline/TestDataFolder.h"
#include "tests/game/people/PeopleTestSupport.h"

namespace
{
// Checks what PassengerAIController gives a passenger when it is made and how the look follows
// weather and luggage afterwards. SetUp loads a small set of kinds and items, puts the weather at
// a dry 15 degrees, installs a host that supplies the avatar and seeds the random numbers. The
// tests then set the weather or the inventory by hand, call one controller method and read the
// result from the inventory or from the passenger's variables. Weather, host and objects are
// shared state, so each test sets what it depends on and TearDown clears the rest.
const char* const kOutfitDataTypes = R"(passenger = bool
actor = bool
port = bool
roofing = bool
warming = bool
cooling = bool
homeportname = string
parentnodename = string
)";

// Stands in for the running game's user. The avatar starts null, which means no home airport,
// until a test assigns one.
class OutfitHost : public PeopleHost
{
public:
    GameObjectPtr GetCurrentUserAvatar() override { return avatar; }
    GameObjectPtr avatar;
};

class PassengerOutfitTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_folder = testsupport::MakeTempFolder("passengeroutfit");
        airlinetest::WriteTestFile(m_folder, "data/datatypes.ini", kOutfitDataTypes);
        airlinetest::WriteTestFile(m_folder, "data/passenger/tourist.ini", "passenger = 1\nactor = 1\n");
        // With passenger = 0 the farmer is left out of the ordinary draw, so a farmer can only
        // come from a port's culture list.
        airlinetest::WriteTestFile(m_folder, "data/passenger/farmer.ini", "passenger = 0\n");
        airlinetest::WriteTestFile(m_folder, "data/item/umbrella.ini", "roofing = 1\nparentnodename = hand\n");
        airlinetest::WriteTestFile(m_folder, "data/item/scarf.ini", "warming = 1\nparentnodename = hand\n");
        airlinetest::WriteTestFile(m_folder, "data/item/fan.ini", "cooling = 1\nparentnodename = hand\n");
        // The pen has the cooling variable but with the value 0, which shows that the value counts
        // and not its mere presence.
        airlinetest::WriteTestFile(m_folder, "data/item/pen.ini", "cooling = 0\nparentnodename = hand\n");
        ASSERT_TRUE(airlinetest::StartTestData(m_folder));
        APPAI()->LoadItemData();
        // 15 lies between the traveller's limits of 5 and 25, so neither heat nor cold applies
        // until a test changes it.
        AIWEATHERSYSTEM()->m_fCurrentTemperature = 15.0f;
        AIWEATHERSYSTEM()->m_fRain = 0.0f;
        AIWEATHERSYSTEM()->m_fCurrentWeather = 0.0f;
        PeopleHost::Install(&m_host);
        // A fixed seed keeps the random draws, and with them the counted shares below, the same
        // from run to run.
        MTRand::Instance()->Seed(11);
    }
    void TearDown() override
    {
        // The host is a member of the fixture and is destroyed after TearDown, so it has to be
        // taken out before its pointer goes stale.
        PeopleHost::Remove(&m_host);
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        AIWEATHERSYSTEM()->Destroy();
        APPAI()->ClearItemData();
        DATA()->Destroy();
        testsupport::TearDownSingletons();
    }

    static GameObjectPtr AddPort(const STDvector<String>& items, const STDvector<String>* culture = nullptr)
    {
        return AddAirlineTestObject(
            [&](GameObject& o)
            {
                o.AddVariable<bool>("port", true);
                o.AddVariable<STDvector<String>>("provideitemlist", items);
                // Without a culture argument the variable is not added at all, which is a
                // different case from an empty list; both are tried below.
                if (culture)
                    o.AddVariable<STDvector<String>>("culturelist", *culture);
            },
            u"fra");
    }
    // A passenger that keeps an inventory, warm between 5 and 25.
    static GameObjectPtr AddTraveller()
    {
        return AddAirlineTestObject(
            [](GameObject& o)
            {
                o.AddVariable<bool>("inventory", true);
                // Both id lists start empty, so whatever ItemNames reports later was handed out by
                // the call under test.
                o.AddVariable<STDvector<uint32>>("inventorylist", {});
                o.AddVariable<STDvector<uint32>>("childidlist", {});
                o.AddVariable<float>("mintemperature", 5.0f);
                o.AddVariable<float>("maxtemperature", 25.0f);
                o.AddVariable<bool>("active", true);
            },
            u"traveller");
    }

    std::string m_folder;
    StandardObjectsScope m_standard;
    OutfitHost m_host;
};

TEST_F(PassengerOutfitTest, ThePortHandsOutAnUmbrellaInTheRainAndClothesForTheTemperature)
{
    // The pen stands first, so a choice that just took the first item of the list would be
    // noticed.
    const STDvector<String> all = {"item\\pen", "item\\umbrella", "item\\scarf", "item\\fan"};
    const struct
    {
        float temperature;
        float rain;
        STDvector<String> items;
        // The exact set of names expected. At 0 degrees with rain 0.5 the roofing and the warming
        // group each give one item, so umbrella and scarf come together.
        std::set<WString> given;
    } cases[] = {
        {30.0f, 0.0f, all, {u"fan"}},
        {0.0f, 0.0f, all, {u"scarf"}},
        {0.0f, 0.5f, all, {u"umbrella", u"scarf"}},
        {30.0f, 0.5f, {"item\\pen", "item\\scarf"}, {}}, // empty groups give nothing
        {30.0f, 0.0f, {"item\\umbrella"}, {}},            // the roofing group only in the rain
        {0.0f, 0.0f, {}, {}},
    };
    for (const auto& c : cases)
    {
        AIWEATHERSYSTEM()->m_fCurrentTemperature = c.temperature;
        AIWEATHERSYSTEM()->m_fRain = c.rain;
        // A new traveller for each row, since items from the row before would otherwise still be
        // in the inventory.
        const GameObjectPtr traveller = AddTraveller();
        PassengerAIController::DressPassenger(traveller, AddPort(c.items));
        EXPECT_EQ(peopletest::ItemNames(traveller), c.given) << c.temperature << " " << c.rain;
        // Being handed an item is not enough, it must be worn as well. For the rows that give
        // nothing the loop has no turns.
        for (uint32 id : Inventory::GetInventoryList(traveller->GetId()))
            EXPECT_TRUE(Inventory::IsItemEquipped(traveller->GetId(), id, traveller->GetId()));
    }
    // Between the two limits either, about as often.
    AIWEATHERSYSTEM()->m_fCurrentTemperature = 15.0f;
    // At 15 degrees the traveller gets either the scarf or the fan, so counting the fans is enough
    // to know both shares.
    int32 fans = 0;
    for (int32 i = 0; i < 200; ++i)
    {
        const GameObjectPtr traveller = AddTraveller();
        PassengerAIController::DressPassenger(traveller, AddPort(all));
        fans += peopletest::ItemNames(traveller).count(u"fan") ? 1 : 0;
        // Exactly one item: the umbrella stays away because the last row above left the rain at 0,
        // and scarf and fan exclude each other.
        EXPECT_EQ(peopletest::ItemNames(traveller).size(), 1u);
    }
    // An even draw gives about 100 of 200 with a standard deviation near 7, so the limits lie
    // roughly four deviations out on both sides.
    EXPECT_GT(fans, 70);
    EXPECT_LT(fans, 130);
}

TEST_F(PassengerOutfitTest, TheUmbrellaOpensAtNineTenthsAndGoesAwayBelowEightTenths)
{
    const GameObjectPtr traveller = AddTraveller();
    AIWEATHERSYSTEM()->m_fCurrentWeather = 0.95f;
    // At 0.95 the traveller has no umbrella yet and needs shelter; once one is in the inventory
    // the same weather no longer asks for it, even with the umbrella closed.
    EXPECT_TRUE(PassengerAIController::NeedsShelter(traveller));
    const GameObjectPtr umbrella = Inventory::CreateItemForOwner(traveller, u"item\\umbrella", true);
    ASSERT_TRUE(umbrella);
    const uint32 id = traveller->GetId();
    // Closes the umbrella but leaves it in the inventory, so the steps start from a carried and
    // unopened one.
    Inventory::UnequipItem(id, umbrella->GetId(), id, false, 0, true);
    EXPECT_FALSE(PassengerAIController::NeedsShelter(traveller));

    // The order of the steps matters, because between 0.8 and 0.9 the umbrella keeps the state it
    // had. So 0.85 expects closed on the first step and open on the third, after 0.9 has opened
    // it; 0.8 itself still holds it open, 0.79 closes it and 0.89 is not enough to open it again.
    const struct
    {
        float weather;
        bool open;
    } steps[] = {{0.85f, false}, {0.9f, true}, {0.85f, true}, {0.8f, true}, {0.79f, false}, {0.89f, false}};
    for (const auto& step : steps)
    {
        AIWEATHERSYSTEM()->m_fCurrentWeather = step.weather;
        PassengerAIController::UpdateUmbrella(traveller);
        // The umbrella counts as open when it is equipped, there is no separate flag for it.
        EXPECT_EQ(Inventory::IsItemEquipped(id, umbrella->GetId(), id), step.open) << step.weather;
    }
    AIWEATHERSYSTEM()->m_fCurrentWeather = 0.8f;
    EXPECT_FALSE(PassengerAIController::NeedsShelter(traveller));
}

TEST_F(PassengerOutfitTest, ALuggageInTheLeftHandGivesTheCarryingLayerUntilItGoes)
{
    const GameObjectPtr traveller = AddTraveller();
    // Type and weight are parallel lists, so the carrying layer has to be added to both and taken
    // from both.
    traveller->AddVariable<STDvector<uint32>>("layeranimtypelist", {});
    traveller->AddVariable<STDvector<float>>("layeranimweightlist", {});
    const GameObjectPtr bag = Inventory::CreateItemForOwner(traveller, u"item\\pen", true);
    ASSERT_TRUE(bag);
    // The pen serves as luggage only through this slot list; what marks it is the left hand, not
    // the kind of item.
    bag->AddVariable<STDvector<String>>("parentslotlist", {"lefthand"});
    for (int32 tick = 0; tick < 2; ++tick) // appended once
        PassengerAIController::UpdateCarryPose(traveller);
    // One entry after two ticks: the second update must find the layer already there and not
    // append it again.
    EXPECT_EQ(traveller->GetVariable<STDvector<uint32>>(LAYERANIMTYPELIST), STDvector<uint32>{600});
    EXPECT_EQ(traveller->GetVariable<STDvector<float>>(LAYERANIMWEIGHTLIST), STDvector<float>{1.0f});

    // The item stays in the inventory and is only no longer worn, which has to be enough to take
    // the layer away.
    Inventory::UnequipItem(traveller->GetId(), bag->GetId(), traveller->GetId(), false, 0, true);
    PassengerAIController::UpdateCarryPose(traveller);
    EXPECT_TRUE(traveller->GetVariable<STDvector<uint32>>(LAYERANIMTYPELIST).empty());
    EXPECT_TRUE(traveller->GetVariable<STDvector<float>>(LAYERANIMWEIGHTLIST).empty());
}

// The pose follows every change of what is held and worn on the next tick: an item worn in
// another slot gives nothing, one taken out of the inventory counts no more though it hangs on.
TEST_F(PassengerOutfitTest, TheCarryingLayerFollowsEachPickUpEquipAndDropOnTheNextTick)
{
    const GameObjectPtr traveller = AddTraveller();
    // No weight list is added in this test, so only the type list is read.
    traveller->AddVariable<STDvector<uint32>>("layeranimtypelist", {});
    traveller->AddVariable<STDvector<String>>("slotlist", {"lefthand", "righthand"});
    const uint32 id = traveller->GetId();
    const GameObjectPtr pen = Inventory::CreateItemForOwner(traveller, u"item\\pen", true);
    const GameObjectPtr bag = Inventory::CreateItemForOwner(traveller, u"item\\scarf", true);
    // Two separate objects are needed, one for each hand, as their slot lists are set apart below.
    ASSERT_TRUE(pen && bag && pen != bag);
    pen->AddVariable<STDvector<String>>("parentslotlist", {"righthand"});
    bag->AddVariable<STDvector<String>>("parentslotlist", {"lefthand"});
    // The pen stays equipped throughout, so the right hand is occupied in every check and must not
    // count as luggage.
    Inventory::UnequipItem(id, bag->GetId(), id, false, 0, true);
    ASSERT_TRUE(Inventory::IsItemEquipped(id, pen->GetId(), id));

    // Runs one tick before it looks, so each call both advances the pose and tests it. Anything
    // but a single entry of 600 gives false, a doubled layer included.
    const auto carries = [&] {
        PassengerAIController::UpdateCarryPose(traveller);
        return traveller->GetVariable<STDvector<uint32>>(LAYERANIMTYPELIST) == STDvector<uint32>{600};
    };
    EXPECT_FALSE(carries()); // the bag held, not worn; the pen worn in the other hand
    ASSERT_TRUE(Inventory::EquipItem(id, bag->GetId(), id, true, true, true));
    EXPECT_TRUE(carries());
    ASSERT_TRUE(Inventory::UnequipItem(id, bag->GetId(), id, false, 0, true));
    EXPECT_FALSE(carries());
    ASSERT_TRUE(Inventory::EquipItem(id, bag->GetId(), id, true, true, true));
    EXPECT_TRUE(carries());
    ASSERT_TRUE(Inventory::RemoveItemFromInventory(id, bag->GetId()));
    EXPECT_FALSE(carries());
    ASSERT_TRUE(Inventory::AddItemToInventory(id, bag->GetId(), true));
    // Whether adding the bag also equips it is left to the inventory; the pose only has to agree
    // with what IsItemEquipped answers.
    EXPECT_EQ(carries(), Inventory::IsItemEquipped(id, bag->GetId(), id)); // picked up again
}

TEST_F(PassengerOutfitTest, ATextureOfTheListIsChosenByTheObjectId)
{
    const struct
    {
        uint32 id;
        bool defaultTexture;
        // With 8 textures the results fit id mod 9 less 1: 17 gives 7, 10 gives 0, and 9 and 18
        // give -1. A default texture leaves the index of 3 as it was.
        int32 index;
    } cases[] = {{17, false, 7}, {18, false, -1}, {9, false, -1}, {10, false, 0}, {17, true, 3}};
    for (const auto& c : cases)
    {
        // Built directly and not through AddAirlineTestObject, so the id can be set by hand and 17
        // can be used twice.
        GameObjectPtr traveller(new GameObject(u"traveller", u"test", false));
        traveller->AddVariable<STDvector<String>>("texturelist", STDvector<String>(8, "skin"));
        traveller->AddVariable<int32>("textureindex", 3);
        if (c.defaultTexture)
            traveller->AddVariable<String>("defaulttexture", "skin");
        traveller->SetId(c.id);
        PassengerAIController::ChooseTexture(traveller);
        EXPECT_EQ(traveller->GetVariable<int32>(TEXTUREINDEX), c.index) << c.id;
    }
}

TEST_F(PassengerOutfitTest, PassengersAreOfThePortsCultureHalfTheTimeAndWaitAtTheirHomeAirport)
{
    // The only kind: every passenger of a port without culture is a tourist.
    for (int32 i = 0; i < 20; ++i)
        EXPECT_EQ(PassengerAIController::CreatePassenger(AddPort({}), "jfk", String())->GetName(), u"tourist");
    const STDvector<String> culture = {"farmer"};
    int32 farmers = 0;
    for (int32 i = 0; i < 200; ++i)
        farmers += PassengerAIController::CreatePassenger(AddPort({}, &culture), "jfk", String())->GetName() ==
                   u"farmer";
    // Half of 200 is 100, and the wide limits leave room for the spread of the draw.
    EXPECT_GT(farmers, 70);
    EXPECT_LT(farmers, 130);
    // A culture naming a kind that cannot be made, or naming none, must still end in an ordinary
    // passenger and not in a null pointer, which GetName would be called on.
    const STDvector<String> unknown = {"nobody"}, empty;
    for (const STDvector<String>* list : {&unknown, &empty})
        for (int32 i = 0; i < 10; ++i)
            EXPECT_EQ(PassengerAIController::CreatePassenger(AddPort({}, list), "jfk", String())->GetName(),
                      u"tourist");

    EXPECT_EQ(PassengerAIController::CreatePassenger(AddPort({}), "jfk", String())->GetVariable<WString>(APPLOCATION),
              u"");
    // The avatar's home port has the name of the port AddPort makes. From here on a passenger made
    // there is placed in the public hall, where the one before, without an avatar, stood in no
    // location.
    m_host.avatar = AddAirlineTestObject([](GameObject& o) { o.AddVariable<String>("homeportname", "fra"); });
    const GameObjectPtr local = PassengerAIController::CreatePassenger(AddPort({}), "jfk", String());
    EXPECT_EQ(local->GetVariable<String>(APPSTATE), "airport");
    EXPECT_EQ(local->GetVariable<WString>(APPLOCATION), u"airport_public");
    EXPECT_TRUE(local->GetVariable<bool>(GRAVITYMODE));
    EXPECT_EQ(local->GetVariable<uint16>(SMOOTHMODE), 2);
}
} // namespace
