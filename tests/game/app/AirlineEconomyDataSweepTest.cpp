// Damaged copies of the shipped airline and economy data entries in a running free game: each
// entry is read again as the data service's reload reads it, then put to work as the game
// uses it. An airplane's entries (the airplane and its parts) make the player's start airplane
// with its crews, or a second-hand offer of the wide-body; an airport's entry makes its airport
// anew, whose distances, curves, route passengers and delays are asked; an order type's entry
// is read again by the order market, which is filled and signs an order to the player; a
// marketing level's entry starts its campaign, which ages a month; the economy's entry sets the
// location's account types, which take a booking each, and the balance's settings price a day's
// end. The saves' round trip (the location's too, for the campaigns and the account types) then
// holds what they made and the game plays on.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/DataImpl.h"
#include "base/utils/DataNames.h"
#include "base/utils/StringConversion.h"
#include "game/airline/OrderManager.h"
#include "game/airline/PortController.h"
#include "game/economy/Balance.h"
#include "game/economy/EcoSimImpl.h"
#include "game/economy/MarketingSystem.h"
#include "game/economy/MarketplaceController.h"
#include "game/objects/AppGameObject.h"
#include "game/users/UserManager.h"
#include "tests/game/app/GameFileSweep.h"

namespace airlinedatasweep
{
WString StemOf(const std::string& path)
{
    return ToWide(std::filesystem::path(path).stem().string());
}

// The entry read again; then, with the sample's bytes back, what its reader made from it.
apptest::GameFile Entry(const std::string& relative, const WString& folder, std::function<bool()> use,
                        std::function<void()> reread = nullptr, bool withLocation = false)
{
    const WString name = StemOf(relative);
    const auto reload = [name, folder, reread] {
        DATA()->ReloadEntry(DataEntryName(name), DataFolderName(folder));
        if (reread)
            reread();
    };
    apptest::GameFile file{relative.substr(5), relative,
                           [reload, use] {
                               reload();
                               return use();
                           },
                           reload};
    file.withLocation = withLocation;
    return file;
}

// The start airplane of a new game, made of the a486dx2 entries, with its crews; refused when
// the damaged entries make no airplane.
bool StartAirplane()
{
    const GameObjectPtr player = apptest::CurrentAvatar();
    if (!player)
        return false;
    const std::size_t before = GameObjectManager::GetInstance()->m_Objects.size();
    USERMANAGER()->CreateStartAirplane(player);
    return GameObjectManager::GetInstance()->m_Objects.size() > before;
}

// A second-hand wide-body offered on the market.
bool WideBodyOffer()
{
    return MARKETPLACE()->AddToMarket(u"airplane\\widebody", u"widebody", 1, true);
}

// The airport made anew from its entry, as a new game makes it, and asked about every other.
// Every object of the entry goes first: one that an earlier case's entry made without its
// port flag would stand in the way of the new one and refuse every case after it.
bool AirportAnew(const WString& name)
{
    GameObjectPtr port;
    while (GameObjectManager::GetInstance()->FindObject(&port, u"port", name) && port)
    {
        AppGameObject::DestroyObject(port->GetId(), false, 0);
        port = nullptr;
    }
    PortController::CreatePorts();
    const String here = ToNarrow(name);
    if (!PortController::HasPort(here))
        return false;
    for (const String& other : PortController::GetPortNames())
    {
        EXPECT_GE(PortController::GetDistance(here, other), 0.0f) << here << " to " << other;
        PortController::GetCurve(here, other);
        EXPECT_GE(PortController::GetMaxRoutePassengers(here, other), 0) << here << " to " << other;
        PortController::GetNumRoutePassengers(other, here);
    }
    PortController::GetTotalMaxRoutePassengers(here);
    for (int32 player = 0; player < 4; ++player)
        PortController::GetPortDepartureDelay(here, player, nullptr);
    return true;
}

// The order types read again, as the market's start reads them.
void ReadOrderTypes()
{
    ORDERMANAGER()->m_bInitialized = false;
    ORDERMANAGER()->Initialize();
}

// The market filled from the types and its first order signed to the player.
bool SignAnOrder()
{
    ORDERMANAGER()->GenerateOrders();
    const STDvector<Order*>& market = ORDERMANAGER()->GetUnsignedOrders();
    if (!market.empty())
        ORDERMANAGER()->SignOrder(0, market.front()->ordernumber);
    return true;
}

// The level's campaign started again from its entry, a month old.
bool StartCampaign(const WString& name)
{
    MARKETING()->RemoveCampaign(MARKETING()->FindCampaign(name));
    MARKETING()->AddCampaign(name);
    MARKETING()->AgeCampaigns();
    return true;
}

// A booking on every account type the balance's entry names, each way.
bool BookEveryAccount()
{
    for (const String& type : STDvector<String>(ECOSIM()->GetAccountTypes()))
    {
        ECOSIM()->Transaction(type, 100, 1.0f, true, false);
        ECOSIM()->Transaction(type, 50, 1.0f, false, false);
        ECOSIM()->IsAccountBlocked(type);
    }
    return true;
}

// The balance's settings and account types at work: a booking on each type, what the settings
// price, and a day's end, which charges the rents, salaries and interest by them.
bool SettleADay()
{
    Balance* balance = BALANCE();
    for (const String& type : STDvector<String>(balance->GetAccountTypes()))
        balance->Book(0, 100, type);
    EXPECT_GE(balance->GetFuelPrice(), 0);
    balance->GetDifficultyCostFactor();
    balance->ScaleByDifficulty(1000);
    balance->GetCreditLine(0);
    balance->GetNetWorth(0);
    balance->OnDayChange();
    return true;
}

TEST(AirlineDataSweep, DamagedAirlineAndEconomyEntriesAreReloadedAndPutToWorkAndSaveTheSameBytesTwice)
{
    apptest::GameFileSweep sweep("airlinedatasweep");
    ASSERT_TRUE(sweep.Start());
    std::vector<apptest::GameFile> files;
    for (const std::string& relative : apptest::ShippedFiles("airplane/a486dx2"))
    {
        files.push_back(Entry(relative, u"airplane\\a486dx2", &StartAirplane));
        // A part that names itself, or its airplane, among its attachments.
        if (StemOf(relative) == u"a486dx2_fuselage")
            files.back().kept = {{"", "defaultattachmentlist = a486dx2_fuselage\n"},
                                 {"", "defaultattachmentlist = a486dx2\n"}};
    }
    for (const std::string& relative : apptest::ShippedFiles("airplane/widebody"))
        files.push_back(Entry(relative, u"airplane\\widebody", &WideBodyOffer));
    for (const std::string& relative : apptest::ShippedFiles("port"))
    {
        const WString name = StemOf(relative);
        files.push_back(Entry(relative, u"port", [name] { return AirportAnew(name); }));
    }
    for (const std::string& relative : apptest::ShippedFiles("order"))
        files.push_back(Entry(relative, u"order", &SignAnOrder, &ReadOrderTypes));
    for (const std::string& relative : apptest::ShippedFiles("marketing"))
    {
        const WString name = StemOf(relative);
        files.push_back(Entry(relative, u"marketing", [name] { return StartCampaign(name); }, nullptr, true));
    }
    files.push_back(Entry("init/balance/ecosim.ini", u"balance", &BookEveryAccount, [] { ECOSIM()->Init(); }, true));
    files.push_back(Entry("init/balance/..ini", u"balance", &SettleADay, [] { BALANCE()->Init(); }, true));
    ASSERT_GE(files.size(), 25u);
    const std::size_t cases = sweep.RunAll(files, 1364, 12);
    std::printf("airline and economy entry sweep: %zu cases, %zu saved games loaded back\n", cases, sweep.Restarts());
    EXPECT_GT(cases, 0u);
}
} // namespace airlinedatasweep
