/*
 * Sets up a complete data set on disk and a recording host for tests of the market and the shop.
 * SetUp writes the definitions first, calls WriteSettings so that a derived fixture can add or
 * replace files, and only then starts the data service. After that come the object scope, the
 * application, the host, the calendar and the random seed. Tests create objects through Create,
 * look them up by id through Find, and read from m_host what was asked of it. TearDown takes the
 * parts away again, the objects before the data they were made from.
 */
#pragma once
// The market and shop tests' own data set: a jet and a clerk the market deals in, an animal,
// the market object, shop items and the market's controller settings, written below a
// temporary folder and read by the data service. Objects made from data get the game's
// standard variables; the economy's host records what the market and the shop ask of it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/ai/AISystemImpl.h"
#include "base/ai/CDateImpl.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/utils/BaseApplication.h"
#include "base/utils/DataImpl.h"
#include "base/utils/MTRand.h"
#include "engine/main/NiPoint3.h"
#include "game/economy/EconomyHost.h"
#include "game/economy/MarketplaceController.h"
#include "game/objects/AppGameObject.h"
#include "support/TestSupport.h"
#include "tests/game/airline/AirlineTestObjects.h"
#include "tests/game/airline/TestDataFolder.h"

namespace markettest
{
// Gives each key of the definitions its value type, one "key = type" to a line. It is written out
// as data/datatypes.ini before the data service starts.
inline const char* const kMarketDataTypes = R"(airplane = bool
staff = bool
animal = bool
actor = bool
market = bool
inventory = bool
controller = string_vector
maxmarketvolume = ulong
minmarketvolume = ulong
maxprice = long
minprice = long
basemarketinflow = float
basemarketoutflow = float
marketpricevariation = float
minlevel = long
updateondaychange = bool
chanceremovemarket = float
numremovemarket = long
defaultbasesalary = long
agepubescence = float
agedead = float
durationlactation = long
price = long
kontor = string_vector
kontorfilter = string_vector
clothes = bool
traintool = bool
slotlist = string_vector
parentslotlist = string_vector
sourcenodename = string
)";

class MarketHostDouble : public EconomyHost
{
public:
    // Null until a test sets an avatar; the market then works with quest level 0.
    GameObjectPtr GetCurrentUserAvatar() override { return avatar; }
    bool AddUserObject(uint32 avatarId, uint32 objectId) override
    {
        userObjects.push_back({avatarId, objectId});
        return true;
    }
    bool RemoveUserObject(uint32 avatarId, uint32 objectId) override
    {
        removedUserObjects.push_back({avatarId, objectId});
        return true;
    }
    // The name comes first in the call but second in the record, which reads "folder\name".
    void SendItemPurchased(const WString& name, const WString& folder) override
    {
        purchased.push_back(folder + u"\\" + name);
    }
    // One animal at a time can be pregnant. The 0 a test starts with stands for none, and a null
    // animal is never pregnant.
    bool IsPregnant(const GameObjectPtr& animal) override { return animal && animal->GetId() == pregnantId; }
    void SendCreateUserObject(const WString& name, const WString& folder) override
    {
        created.push_back(folder + u"\\" + name);
    }
    void ResetMarketStaff(const GameObjectPtr& staff) override { resetStaff.push_back(staff->GetId()); }
    void SetUpMarketAnimal(const GameObjectPtr& animal) override { animals.push_back(animal->GetId()); }
    void PlayPurchaseSound() override { ++sounds; }

    GameObjectPtr avatar;
    uint32 pregnantId = 0;
    STDvector<std::pair<uint32, uint32>> userObjects;
    STDvector<std::pair<uint32, uint32>> removedUserObjects;
    STDvector<WString> purchased;
    STDvector<WString> created;
    STDvector<uint32> resetStaff;
    STDvector<uint32> animals;
    int32 sounds = 0;
};

// Does nothing by itself; it lets a test choose the network mode the shop looks at.
class MarketTestApplication : public BaseApplication
{
public:
    bool Initialize() override { return true; }
    void Shutdown() override {}
    void Tick() override {}
};

class MarketDataFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        m_folder = testsupport::MakeTempFolder("market");
        Write("data/datatypes.ini", kMarketDataTypes);
        Write("data/airplanetest/jet.ini", "airplane = 1\nmaxmarketvolume = 5\nminmarketvolume = 3\n"
                                           "basemarketinflow = 0.5\nbasemarketoutflow = 1\nmaxprice = 1000000\n"
                                           "minprice = 200000\nmarketpricevariation = 0.1\nminlevel = 0\n");
        // Outflow and the price limits are left out on purpose of the defaults: the clerk's type
        // keeps the values of a new entry for them.
        Write("data/staff/clerk.ini", "staff = 1\ndefaultbasesalary = 1000\nmaxmarketvolume = 2\n"
                                      "basemarketinflow = 1\nmarketpricevariation = 0.2\nminlevel = 3\n");
        // Has a market volume but neither the airplane nor the staff flag, so it must not become a
        // market type.
        Write("data/staff/nomarket.ini", "actor = 1\nmaxmarketvolume = 4\n");
        // Puberty and the end of life are the same age, which makes the range an age is drawn from
        // empty.
        Write("data/animals/foal.ini", "animal = 1\nagepubescence = 2\nagedead = 2\ndurationlactation = 0\n"
                                       "maxmarketvolume = 1\n");
        Write("data/special/market.ini", "market = 1\ninventory = 1\ncontroller = market\n");
        // The last moment to write files, as the data service reads the folder in the next step.
        WriteSettings();
        ASSERT_TRUE(airlinetest::StartTestData(m_folder));
        m_objects = std::make_unique<StandardObjectsScope>();
        m_previousApplication = GetBaseApplication();
        SetBaseApplication(&m_application);
        EconomyHost::Install(&m_host);
        // With 100 ticks a day a month of 30 days has 3000 ticks, the number the flow and age
        // checks count with.
        GLOBALDATE()->SetTicksPerDay(100);
        // A fixed seed makes the market's draws repeat from run to run.
        MTRAND()->Seed(5489u);
        // These are static and outlive a controller, so each test starts by setting them back.
        MarketplaceController::s_bSellingEnabled = true;
        MarketplaceController::s_bAnimalMarketEnabled = false;
        MarketplaceController::s_fPriceFactor = 1.0f;
    }
    void TearDown() override
    {
        EconomyHost::Install(nullptr);
        SetBaseApplication(m_previousApplication);
        // The objects go while the data service still runs; the singletons follow last.
        m_objects.reset();
        DATA()->Destroy();
        testsupport::TearDownSingletons();
    }
    // The market's settings; a test may write others before the data starts.
    virtual void WriteSettings() { Write("data/controller/market.ini", "updateondaychange = 1\n"); }

    void Write(const std::string& relative, const std::string& text) const
    {
        airlinetest::WriteTestFile(m_folder, relative, text);
    }

    // The controller as the AI set-up registers it.
    MarketplaceController* StartMarket()
    {
        // The controller is handed to the AI system and not deleted here; the pointer returned is
        // for the test's use.
        auto* market = new MarketplaceController;
        AISYSTEM()->AddController("market", market);
        return market;
    }
    static GameObjectPtr Create(const WString& name, const WString& folder)
    {
        GameObjectPtr object;
        AppGameObject::CreateObject(object, name, folder, NiPoint3(0.0f, 0.0f, 0.0f), 0.0f, false, 0, 0, 0);
        return object;
    }
    static GameObjectPtr Find(uint32 id)
    {
        GameObjectPtr object;
        GameObjectManager::GetInstance()->GetObject(id, &object);
        // Stays null when the id names no object, which is how tests check that something was
        // destroyed.
        return object;
    }

    std::string m_folder;
    std::unique_ptr<StandardObjectsScope> m_objects;
    MarketHostDouble m_host;
    MarketTestApplication m_application;
    BaseApplication* m_previousApplication = nullptr;
};
} // namespace markettest
