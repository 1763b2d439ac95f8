// The conversations that sell: the offer rows the generating entries build from the game's
// events, countermeasures and equipment (sorted by price, what the player may not buy left
// out), the steps they insert and take back on a restart or a second run, the prices the
// cost entries name, and what the end entries book, on yes only, on the airline's accounts.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "DialogOfferFixture.h"
#include "base/utils/StringConversion.h"
#include "game/airline/PortController.h"
#include "game/airline/RouteManager.h"
#include "game/dialogs/DialogEntryCheckForEntities.h"
#include "game/dialogs/DialogEntryCountermeasure.h"
#include "game/dialogs/DialogEntryCountermeasureCost.h"
#include "game/dialogs/DialogEntryCountermeasureEnd.h"
#include "game/dialogs/DialogEntryEquipment.h"
#include "game/dialogs/DialogEntryEquipmentCost.h"
#include "game/dialogs/DialogEntryEquipmentEnd.h"
#include "game/dialogs/DialogEntryLoanCost.h"
#include "game/dialogs/DialogEntryLoanEnd.h"
#include "game/dialogs/DialogEntryLoanStatus.h"
#include "game/dialogs/DialogEntryMarketing.h"
#include "game/dialogs/DialogEntrySabotage.h"
#include "game/dialogs/DialogEntrySabotageCost.h"
#include "game/dialogs/DialogEntrySabotageEnd.h"
#include "game/dialogs/DialogEntryText.h"

namespace
{
using namespace offertest;
using Account = Balance::Account;

// Supplies the small world the tests sell from, its rows differing in the property that decides a
// case. bomb and theft share a price, bomb alone strikes a flight, leak needs a laptop, and the
// two nokind rows must not turn up in an offer. Magnitude splits the campaigns: 0.1 and 0 are for
// the own airline, -0.2 is against a rival, and plain, which has none, is in neither list. The
// upkeep of 101 forces rounding, and 8000000 takes a campaign's total past 32 bits. These numbers
// return in the expected texts, so change both together.
constexpr const char* kEvents[][2] = {
    {"events/bomb.ini", "eventtype = flightevent\nplayertriggered = 1\nkind = technical\nprice = 500\nactionlist = late\n"},
    {"events/theft.ini", "eventtype = magnateevent\nplayertriggered = 1\nkind = technical\nprice = 500\n"},
    {"events/leak.ini", "eventtype = magnateevent\nplayertriggered = 1\nkind = technical\nprice = 900\n"
                        "requiredinventory = laptop\n"},
    {"events/prank.ini", "eventtype = magnateevent\nplayertriggered = 1\nkind = image\nprice = 100\n"},
    {"events/nokind.ini", "eventtype = magnateevent\nplayertriggered = 1\nprice = 50\n"},
    {"events/praise.ini", "eventtype = routeevent\nmarketing = 1\nmagnitude = 0.1\nprice = 2\n"},
    {"events/calm.ini", "eventtype = routeevent\nmarketing = 1\nmagnitude = 0\nprice = 1\n"},
    {"events/plain.ini", "eventtype = routeevent\nmarketing = 1\nprice = 4\n"},
    {"events/rumour.ini", "eventtype = routeevent\nmarketing = 1\nmagnitude = -0.2\nprice = 8000000\n"},
    {"events/countermeasure/checks.ini", "kind = security\nprice = 5000\nmaintenance = 200\n"
                                         "maintenancetype = perairplane\n"},
    {"events/countermeasure/guards.ini", "kind = security\nprice = 12000\nmaintenance = 250\n"
                                         "maintenancetype = global\n"},
    {"events/countermeasure/lawyer.ini", "kind = special\nprice = 2000\nmaintenance = 100\n"},
    {"events/countermeasure/special_none.ini", "kind = special\nprice = 1\n"},
    {"events/countermeasure/nokind.ini", "price = 3\n"},
    {"equipment/menu.ini", "fodder = 1\nmaintenance = 30\nprice = 90000\nparentslotlist = galley, fodder\n"},
    {"equipment/snack.ini", "fodder = 1\nmaintenance = 10\nprice = 20000\nparentslotlist = galley, fodder\n"},
    {"equipment/pillow.ini", "maintenance = 101\nprice = 5\nparentslotlist = pillow\n"},
    {"equipment/loose.ini", "maintenance = 7\nprice = 7\n"},
};

// Takes a conversation apart: a generating entry is run and its rows are read back, while cost and
// end entries are run with the dialog's fields, such as m_sChosenValue and m_iAnswer, set by hand
// in place of the rows that would set them. Opening already runs entry 0 once and forgets some
// choices, the player number among them, so the tests set such fields after Open and then call
// Execute again. An answer of 0 is yes, 1 is no.
class DialogOfferTest : public DialogOfferFixture
{
protected:
    void SetUp() override
    {
        DialogOfferFixture::SetUp();
        Texts("dialog\tcost\tThat costs <value>.\t\t\n"
              "dialog\tloan\tLoan <value>, interest <value>.\t\t\n"
              "dialog\tdeal\tAmount <value>, then <value>, interest <value>.\t\t\n"
              "dialog\tupkeep\tPrice <value>, upkeep <value>.\t\t\n"
              "dialog\tbooked\tBooked: <value>.\t\t\n"
              "dialog\tinstalled\tIt has <value>.\t\t\n"
              "dialog\tnamed\t<value> for <value>.\t\t\n"
              "events\tlawyer\tLawyer\t\t\n"
              "events\tchecks\tChecks\t\t\n"
              "equipment\tmenu\tWarm menu\t\t\n"
              "equipment\tpillow\tPillows\t\t\n"
              "equipment\tNoEquipmentFound\tnothing\t\t\n");
        std::vector<std::pair<std::string, std::string>> entries;
        for (const auto& [path, text] : kEvents)
            entries.emplace_back(path, text);
        World(entries);
        // Player 0 owes 10,000 of a possible 15,000, which leaves 5,000 to draw; at the rate of
        // 0.01 set below, the loan's interest is 100.
        user = Company(u"morostin", 0, 10000, 15000);
        Company(u"brenwick", 1);
        Company(u"valdane", 2);
        BALANCE()->m_Settings.loaninterestrate = 0.01f;
    }
    // The generating entry as entry 0 with a cost entry 1 behind it (none for noChild), run
    // by the window's opening.
    template <class T>
    std::shared_ptr<T> Run(std::shared_ptr<T> entry, bool noChild = false)
    {
        entry->SetId(0);
        if (!noChild)
            entry->SetChildren({1});
        // Put in the table even for noChild, so both variants start from two defined entries, the
        // number a Reset has to come back to.
        auto next = Make<DialogEntryText>(1, u"");
        dialog->Hide();
        Open({entry, next});
        return entry;
    }
    std::vector<std::string> Offers(uint32 id) const { return ChildButtons(id); }
    // A laptop in the user's inventory, worn to decay.
    void Laptop(float decay) { Carry(user, u"laptop", decay); }
    GameObjectPtr user;
};

TEST_F(DialogOfferTest, SabotageOffersTheKindByPriceAndAsksForTheRivalsAirplane)
{
    struct Case
    {
        const char* kind;
        // The laptop's decay: at 0.0 it does not count as carried and leak stays out; at 0.5 it
        // lets leak in at the head of the list, as 900 is above 500. The cases add a laptop but
        // take none away, so the one without must run first.
        float laptop; // < 0: none
        std::vector<std::string> offers;
        // True when one of the kind's events strikes a flight, here bomb; image holds just prank
        // and goes straight to the cost.
        bool airplane;
    } const cases[] = {
        {"technical", -1.0f, {"bomb", "theft"}, true},
        {"technical", 0.0f, {"bomb", "theft"}, true},
        {"technical", 0.5f, {"leak", "bomb", "theft"}, true},
        {"image", -1.0f, {"prank"}, false},
    };
    for (const Case& c : cases)
    {
        if (c.laptop >= 0.0f)
            Laptop(c.laptop);
        dialog->m_sChosenValue = c.kind;
        auto entry = Run(std::make_shared<DialogEntrySabotage>());
        EXPECT_EQ(Offers(0), c.offers) << c.kind << " " << c.laptop;
        EXPECT_EQ(dialog->m_bAirplaneTargetOffered, c.airplane) << c.kind;
        const uint32 row = entry->GetChildren().front();
        const uint32 next = dialog->GetEntry(row)->GetChildren().front();
        // The five steps are the check for airplanes, the question, its two answers and the empty
        // restart behind the no; with bomb and theft that makes seven.
        EXPECT_EQ(entry->GetGeneratedEntries().size(), c.offers.size() + (c.airplane ? 5 : 0));
        if (!c.airplane)
        {
            EXPECT_EQ(next, 1u) << "the offers lead to the cost";
            continue;
        }
        // Every offer, whatever it strikes, leads to the check for the rival's airplanes.
        for (const uint32 offer : entry->GetChildren())
            EXPECT_EQ(dialog->GetEntry(offer)->GetChildren(), STDvector<uint32>{next});
        ASSERT_NE(dynamic_cast<DialogEntryCheckForEntities*>(dialog->GetEntry(next).get()), nullptr);
        const uint32 choose = dialog->GetEntry(next)->GetChildren().front();
        EXPECT_EQ(guitest::Narrow(dialog->GetEntry(choose)->GetText()), "saboteur_chooseairplane");
        EXPECT_EQ(ChildButtons(choose), (std::vector<std::string>{"avatar_thisairplane", "avatar_no"}));
        EXPECT_EQ(ChildNamed(choose, u"avatar_thisairplane")->GetChildren(), STDvector<uint32>{1});
        const auto no = ChildNamed(choose, u"avatar_no");
        EXPECT_EQ(guitest::Narrow(no->m_sQuest), "onclose_saboteur");
        // The no ends in an entry without text or children, whose restart flag takes the
        // conversation back to its start.
        const auto restart = dialog->GetEntry(no->GetChildren().front());
        EXPECT_TRUE(restart->GetRestart() && restart->GetChildren().empty() && restart->GetText().empty());
    }
}

TEST_F(DialogOfferTest, ARestartOrASecondRunTakesTheGeneratedEntriesBack)
{
    for (const bool noChild : {false, true})
    {
        dialog->m_sChosenValue = "technical";
        auto entry = Run(std::make_shared<DialogEntrySabotage>(), noChild);
        const std::size_t tableAfterOne = dialog->GetEntryCount();
        // Run again without a Reset, so the child list now holds generated ids. The entry must
        // have kept its defined child aside: had it taken the first child as the target, the new
        // rows would lead to an offer just removed. With the child defined, the table stays at 2
        // defined and 7 generated entries instead of growing to 16.
        entry->Execute();
        EXPECT_EQ(dialog->GetEntryCount(), tableAfterOne) << "the first run's entries are gone";
        const uint32 row = entry->GetChildren().front();
        const uint32 check = dialog->GetEntry(row)->GetChildren().empty() ? 0 : dialog->GetEntry(row)->GetChildren()[0];
        if (!noChild)
            EXPECT_EQ(ChildNamed(dialog->GetEntry(check)->GetChildren()[0], u"avatar_thisairplane")->GetChildren(),
                      STDvector<uint32>{1})
                << "the first child is the defined one, never a generated id";
        else
            EXPECT_EQ(check, 0u) << "without children the offers lead nowhere";
        entry->Reset();
        EXPECT_EQ(dialog->GetEntryCount(), 2u);
        EXPECT_EQ(entry->GetChildren(), STDvector<uint32>{noChild ? 0u : 1u});
        EXPECT_TRUE(entry->GetGeneratedEntries().empty());
        EXPECT_FALSE(entry->m_bShown);
    }
    // No event of the kind: no row, and the window closes.
    dialog->m_sChosenValue = "nothing";
    auto none = Run(std::make_shared<DialogEntrySabotage>());
    EXPECT_TRUE(none->GetChildren().empty());
    EXPECT_FALSE(dialog->IsShown());
}

TEST_F(DialogOfferTest, SabotageIsChargedOnYesOnlyAndStrikesTheChosenAirplane)
{
    const GameObjectPtr rivalJet = Airplane(1);
    auto end = Make<DialogEntrySabotageEnd>(0, u"");
    Open({end});
    struct Case
    {
        const char* what;
        int32 answer;
        int32 target;
        uint32 airplane;
        // The account's running total, not the case's own charge, so the one case that books
        // stands last. The four before it each break one condition: the answer, a rival numbered 7
        // who does not exist, an unknown object id, and an object that is no airplane.
        int64 charged;
    } const cases[] = {
        {"no", 1, 1, rivalJet->GetId(), 0},
        {"no rival", 0, 7, rivalJet->GetId(), 0},
        {"no airplane", 0, 1, 9999, 0},
        {"not an airplane", 0, 1, user->GetId(), 0},
        {"yes", 0, 1, rivalJet->GetId(), -500},
    };
    for (const Case& c : cases)
    {
        dialog->m_iAnswer = c.answer;
        dialog->m_iPlayerNumber = c.target;
        dialog->m_sChosenValue = "bomb";
        dialog->m_bAirplaneTargetOffered = true;
        dialog->m_uShownObjectId = c.airplane;
        end->Execute();
        EXPECT_EQ(Booked(0, Account::Sabotage), c.charged) << c.what;
    }
    // The two lists run side by side: at one index stand the number of the player who ordered the
    // sabotage, here 0, and the event.
    EXPECT_EQ(rivalJet->GetVariable<STDvector<int32>>(SABOTAGEPLAYERLIST), STDvector<int32>{0});
    EXPECT_EQ(rivalJet->GetVariable<STDvector<String>>(SABOTAGEEVENTLIST), STDvector<String>{"bomb"});
    EXPECT_EQ(AllBooked(0), -500);
}

// Adds a port and routes to the world, since a campaign is priced by the passengers of the routes
// it covers. Rent fills the route manager's list for the user and TearDown empties it.
class MarketingTest : public DialogOfferTest
{
protected:
    void SetUp() override
    {
        DialogOfferTest::SetUp();
        GameObjectManager::GetInstance()->AddIndexKey(PORT);
        GameObjectPtr port(GameObject::New(u"bkk", u"port", false));
        port->AddVariable<bool>("port", true);
        // Read side by side with the list below: fra stands for 300 passengers, lhr for 100.
        port->AddVariable<STDvector<String>>("targetportnamelist", {"fra", "lhr"});
        port->AddVariable<STDvector<int32>>("targetportmaxnumroutepassengerlist", {300, 100});
        PortController::RegisterPort(Register(port)->GetId());
    }
    void TearDown() override
    {
        // Comes before the base's TearDown, while the user by whom the list is found still exists.
        ROUTEMANAGER()->GetPlayerRoutes(user).clear();
        DialogOfferTest::TearDown();
    }
    void Rent(const char* start, const char* target, bool rented)
    {
        RouteManager::Route_t route;
        route.startport = start;
        route.targetport = target;
        route.isrented = rented;
        ROUTEMANAGER()->GetPlayerRoutes(user).push_back(route);
    }
    // Runs the cost entry and reads the price back out of its text: "That costs 2,400,000,000."
    // loses its commas, and stoll reads from the first digit up to the full stop. The text must
    // hold a number, as substr would otherwise throw on the position npos.
    int64 Price(const char* offer, const char* scope)
    {
        auto cost = Make<DialogEntrySabotageCost>(0, u"cost");
        cost->m_bSabotage = false;
        Open({cost});
        // Set after Open and followed by a fresh Execute, as the opening's run came before these
        // choices.
        dialog->m_sChosenOffer = offer;
        dialog->m_sChosenScope = scope;
        dialog->m_sChosenRouteStart = "bkk";
        dialog->m_sChosenRouteTarget = "fra";
        cost->Execute();
        std::string shown = Shown();
        std::erase(shown, ',');
        return std::stoll(shown.substr(shown.find_first_of("0123456789")));
    }
};

TEST_F(MarketingTest, CampaignsForTheOwnAirlineOrAgainstARivalThenTheRoute)
{
    struct Case
    {
        bool marketing;
        std::vector<std::string> offers;
        const char* step;
    } const cases[] = {
        {true, {"praise", "calm"}, "morvane_chooseroutemarketing"},
        {false, {"rumour"}, "morvane_chooserouteantimarketing"},
    };
    for (const Case& c : cases)
    {
        auto entry = std::make_shared<DialogEntryMarketing>();
        entry->m_bMarketing = c.marketing;
        Run(entry);
        // The rival chosen before; the window's opening forgot it.
        dialog->m_iPlayerNumber = 2;
        entry->Execute();
        EXPECT_EQ(Offers(0), c.offers);
        // A campaign for the own airline sets the target to player 0, overwriting the 2 chosen
        // before; one against a rival must leave it.
        EXPECT_EQ(dialog->m_iPlayerNumber, c.marketing ? 0 : 2);
        const uint32 step = dialog->GetEntry(entry->GetChildren().front())->GetChildren().front();
        EXPECT_EQ(guitest::Narrow(dialog->GetEntry(step)->GetText()), c.step);
        EXPECT_EQ(guitest::Narrow(dialog->GetEntry(step)->m_sQuestOnSetEntries), "openroutelist");
        EXPECT_EQ(ChildButtons(step), (std::vector<std::string>{"avatar_thisroute", "avatar_all"}));
        EXPECT_EQ(ChildNamed(step, u"avatar_all")->GetChildren(), STDvector<uint32>{1});
    }
}

TEST_F(MarketingTest, TheCampaignsPriceIs64BitPerPassengerAfterTheDiscount)
{
    user->AddVariable<float>("discountmarketing", 0.0f);
    struct Case
    {
        // Held between 0 and 1: 1.5 makes the campaign free, -0.2 adds no surcharge, and a value
        // that is not a number counts as no discount. With 0.25 the 2 x 300 = 600 becomes 450.
        float discount;
        const char* offer;
        const char* scope;
        // rumour gives 8000000 x 300 = 2400000000, above the int32 limit of 2147483647. An unknown
        // offer costs 0, and so does "avatar_all" while no route is rented, which is why this loop
        // runs before the calls of Rent.
        int64 price;
    } const cases[] = {
        {0.0f, "rumour", "avatar_thisone", 2400000000},
        {1.5f, "rumour", "avatar_thisone", 0},
        {-0.2f, "praise", "avatar_thisone", 600},
        {0.25f, "praise", "avatar_thisone", 450},
        {std::numeric_limits<float>::quiet_NaN(), "praise", "avatar_thisone", 600},
        {0.0f, "praise", "avatar_all", 0},
        {0.0f, "nobody", "avatar_thisone", 0},
    };
    for (const Case& c : cases)
    {
        user->GetVariable<float>(DISCOUNTMARKETING) = c.discount;
        EXPECT_EQ(Price(c.offer, c.scope), c.price) << c.offer << " " << c.discount;
    }
    Rent("bkk", "fra", true);
    Rent("bkk", "lhr", true);
    // Not rented, and a target the port does not list, so it must add nothing to the sum.
    Rent("bkk", "xyz", false);
    user->GetVariable<float>(DISCOUNTMARKETING) = 0.0f;
    EXPECT_EQ(Price("praise", "avatar_all"), 800) << "2 x (300 + 100) over the rented routes";
}

TEST_F(MarketingTest, TheCampaignStartsOnYesOnTheChosenRouteOrEveryRentedOne)
{
    Rent("bkk", "fra", true);
    Rent("bkk", "lhr", true);
    auto end = Make<DialogEntrySabotageEnd>(0, u"");
    end->m_bSabotage = false;
    Open({end});
    struct Case
    {
        int32 answer;
        const char* scope;
        // Running total over the cases: 0 after the no, then 2 x 300 = 600 charged, then a further
        // 2 x (300 + 100) = 800 to reach 1400. Reordering the cases would change the numbers.
        int64 total;
    } const cases[] = {{1, "avatar_all", 0}, {0, "avatar_thisone", -600}, {0, "avatar_all", -1400}};
    for (const Case& c : cases)
    {
        dialog->m_iAnswer = c.answer;
        // Set again for each case, as a run leaves -1 behind.
        dialog->m_iPlayerNumber = 0;
        dialog->m_sChosenOffer = "praise";
        dialog->m_sChosenScope = c.scope;
        dialog->m_sChosenRouteStart = "bkk";
        dialog->m_sChosenRouteTarget = "fra";
        end->Execute();
        EXPECT_EQ(dialog->m_iPlayerNumber, -1) << "the own airline's number means no victim";
        EXPECT_EQ(Booked(0, Account::Sabotage), c.total) << c.scope;
    }
}

TEST_F(DialogOfferTest, EquipmentForTheSlotItsPriceAndItsInstallationOnYes)
{
    const GameObjectPtr jet = Airplane(0);
    // The second airplane makes the count 2, by which the price for all airplanes is multiplied.
    Airplane(0);
    auto entry = std::make_shared<DialogEntryEquipment>();
    entry->m_sSlot = "fodder";
    entry->SetText(u"installed");
    dialog->m_uShownObjectId = jet->GetId();
    Run(entry);
    EXPECT_EQ(Offers(0), (std::vector<std::string>{"menu", "snack"})) << "consumables by their upkeep";
    EXPECT_EQ(Shown(), "It has nothing.");
    EXPECT_EQ(guitest::Narrow(dialog->m_sInstalledEquipment), "NoEquipmentFound");
    entry->m_sSlot = "pillow";
    entry->Execute();
    EXPECT_EQ(Offers(0), std::vector<std::string>{"pillow"});

    struct Case
    {
        const char* slot;
        const char* chosen;
        // What the airplane already has in the slot. Choosing the same pillow again costs 0, yet
        // the same menu in the fodder slot still costs its upkeep of 30, being used up; in the
        // galley slot it costs 0.
        const char* installed;
        bool all;
        // 101 x 0.75 = 75.75 is shown as 76, so the price is rounded and not cut off. The row for
        // all airplanes gives 2 x 101 = 202.
        float discount;
        const char* shown;
    } const cases[] = {
        {"fodder", "menu", "menu", false, 0.0f, "That costs 30."},
        {"pillow", "pillow", "pillow", false, 0.0f, "Pillows for 0."},
        {"pillow", "pillow", "", false, 0.25f, "Pillows for 76."},
        {"pillow", "pillow", "", true, 0.0f, "That costs 202."},
        {"galley", "menu", "menu", false, 0.0f, "That costs 0."},
        {"galley", "nothing", "", false, 0.0f, "That costs 0."},
    };
    user->AddVariable<float>("discountfood", 0.0f);
    for (const Case& c : cases)
    {
        // A text with two places gets the equipment's name and then the price, one with a single
        // place just the price; both forms are tried with pillow.
        auto cost = Make<DialogEntryEquipmentCost>(0, std::string(c.slot) == "pillow" && !c.all ? u"named" : u"cost");
        cost->m_sSlot = c.slot;
        Open({cost});
        dialog->m_sChosenValue = c.chosen;
        dialog->m_sInstalledEquipment = ToWide(c.installed);
        dialog->m_bChosenAll = c.all;
        user->GetVariable<float>(DISCOUNTFOOD) = c.discount;
        cost->Execute();
        EXPECT_EQ(Shown(), c.shown) << c.slot << " " << c.chosen;
    }

    auto end = Make<DialogEntryEquipmentEnd>(0, u"");
    Open({end});
    dialog->m_sChosenValue = "pillow";
    dialog->m_bChosenAll = true;
    dialog->m_uShownObjectId = static_cast<uint32>(-1);
    dialog->m_iAnswer = 1;
    end->Execute();
    EXPECT_EQ(AllBooked(0), 0) << "a no equips nothing";
}

TEST_F(DialogOfferTest, TheLoanIsToldDrawnAndRepaidWithinTheLoanAndTheCreditLine)
{
    auto status = Make<DialogEntryLoanStatus>(0, u"loan", {1});
    status->m_sAction = "ask";
    auto next = Make<DialogEntryText>(1, u"");
    Open({status, next});
    dialog->Show();
    status->Execute();
    EXPECT_EQ(Shown(), "Loan 10,000, interest 100.");
    EXPECT_EQ(dialog->m_iCreditAvailable, 5000);

    struct Case
    {
        const char* action;
        int64 credit;
        // The case with 4000 lies below the loan of 10,000: nothing can then be drawn, and the
        // amount does not turn negative.
        int64 limit;
        // The share to move: of the loan when repaying, so 0.25 of 10,000 is 2,500, and of the
        // open credit line when drawing. It is held to the whole, so 4.0 repays 10,000 and
        // infinity draws 5,000; a value that is not a number moves 0.
        float factor;
        // Lowers the interest, not the amounts: at 1.0 the 150 becomes 0.
        float discount;
        const char* shown;
        int64 loanAfter;
    } const cases[] = {
        {"repay", 10000, 15000, 0.25f, 0.0f, "Amount 2,500, then 7,500, interest 75.", 7500},
        {"draw", 10000, 15000, 1.0f, 0.0f, "Amount 5,000, then 15,000, interest 150.", 15000},
        {"draw", 10000, 15000, 1.0f, 1.0f, "Amount 5,000, then 15,000, interest 0.", 15000},
        {"repay", 10000, 15000, 4.0f, 0.0f, "Amount 10,000, then 0, interest 0.", 0},
        {"draw", 10000, 15000, 3.0f, 0.0f, "Amount 5,000, then 15,000, interest 150.", 15000},
        {"draw", 10000, 4000, 1.0f, 0.0f, "Amount 0, then 10,000, interest 100.", 10000},
        {"draw", 10000, 15000, std::numeric_limits<float>::infinity(), 0.0f,
         "Amount 5,000, then 15,000, interest 150.", 15000},
        {"repay", 10000, 15000, std::numeric_limits<float>::quiet_NaN(), 0.0f, "Amount 0, then 10,000, interest 100.",
         10000},
    };
    if (!user->HasVariable<float>(DISCOUNTCREDIT))
        user->AddVariable<float>("discountcredit", 0.0f);
    for (const Case& c : cases)
    {
        user->GetVariable<int64>(CREDIT) = c.credit;
        user->GetVariable<int64>(CREDITLIMIT) = c.limit;
        user->GetVariable<float>(DISCOUNTCREDIT) = c.discount;
        auto draw = Make<DialogEntryLoanStatus>(0, u"", {1});
        draw->m_sAction = c.action;
        auto cost = Make<DialogEntryLoanCost>(1, u"deal");
        cost->m_sAction = c.action;
        auto end = Make<DialogEntryLoanEnd>(2, u"");
        end->m_sAction = c.action;
        Open({draw, cost, end});
        // Status, cost and end run in the order of the conversation, with the factor chosen
        // between the first two and the answer given before the last.
        draw->Execute();
        dialog->m_fChosenFactor = c.factor;
        cost->Execute();
        EXPECT_EQ(Shown(), c.shown) << c.action << " " << c.factor;
        // Bookings of earlier cases stay on the account, so the difference is compared: a draw of
        // 5,000 adds 5,000, a repayment of 2,500 takes 2,500 off.
        const int64 misc = Booked(0, Account::Misc);
        dialog->m_iAnswer = 1;
        end->Execute();
        EXPECT_EQ(user->GetVariable<int64>(CREDIT), c.credit) << "no books nothing";
        dialog->m_iAnswer = 0;
        end->Execute();
        EXPECT_EQ(user->GetVariable<int64>(CREDIT), c.loanAfter) << c.action << " " << c.factor;
        EXPECT_EQ(Booked(0, Account::Misc) - misc, c.loanAfter - c.credit) << "on misc";
    }

    // Nothing to ask about or repay: the banker's note, which restarts, is the only child.
    user->GetVariable<int64>(CREDIT) = 0;
    for (const char* action : {"ask", "repay"})
    {
        auto ask = Make<DialogEntryLoanStatus>(0, u"loan", {1});
        ask->m_sAction = action;
        Open({ask, Make<DialogEntryText>(1, u"")});
        ask->Execute();
        ASSERT_EQ(ask->GetChildren().size(), 1u);
        const auto note = dialog->GetEntry(ask->GetChildren().front());
        EXPECT_EQ(guitest::Narrow(note->GetText()), "banker_noloan");
        EXPECT_TRUE(note->GetRestart());
        EXPECT_EQ(note->GetChildren(), STDvector<uint32>{1});
        // The note had taken the place of the defined child; Reset must give that child back.
        ask->Reset();
        EXPECT_EQ(ask->GetChildren(), STDvector<uint32>{1});
    }
    auto lone = Make<DialogEntryLoanStatus>(0, u"loan");
    lone->m_sAction = "ask";
    Open({lone});
    lone->Execute();
    lone->Reset();
    EXPECT_TRUE(lone->GetChildren().empty()) << "no child to get back";
}

TEST_F(DialogOfferTest, CountermeasuresOfAKindTheBookedOneNamedBookedAndStopped)
{
    // Three airplanes, so checks with its upkeep of 200 per airplane comes to 600, while guards
    // stays at its global 250.
    Airplane(0);
    Airplane(0);
    Airplane(0);
    auto offer = std::make_shared<DialogEntryCountermeasure>();
    offer->m_sKind = "security";
    offer->SetText(u"booked");
    Run(offer);
    EXPECT_EQ(Offers(0), (std::vector<std::string>{"guards", "checks"}));
    EXPECT_EQ(guitest::Narrow(text->GetLabel()), "booked") << "nothing booked: the text as it stands";

    // The order matters, as a booking lasts into the next case: checks is declined, then booked
    // for 5,000, then costs 0 because it is already booked, and at last guards takes its place,
    // being of the same kind.
    struct Case
    {
        const char* name;
        int32 answer;
        const char* shown;
        int64 charged;
    } const cases[] = {
        {"checks", 1, "", 0},
        {"checks", 0, "Price 5,000, upkeep 600.", -5000},
        {"checks", 0, "Price 0, upkeep 0.", 0},
        {"guards", 0, "Price 12,000, upkeep 250.", -12000},
    };
    for (const Case& c : cases)
    {
        auto cost = Make<DialogEntryCountermeasureCost>(0, u"upkeep");
        auto end = Make<DialogEntryCountermeasureEnd>(1, u"");
        Open({cost, end});
        dialog->m_iPlayerNumber = 0;
        dialog->m_sChosenValue = c.name;
        // 2 is neither yes nor no, so the cost entry names its price; a 1 makes it clear the
        // choice and restart instead.
        dialog->m_iAnswer = c.answer == 1 ? 1 : 2;
        const int64 before = Booked(0, Account::Sabotage);
        text->Close();
        cost->Execute();
        if (c.answer == 1)
        {
            EXPECT_EQ(dialog->m_sChosenValue, "") << "no restarts at once";
            continue;
        }
        EXPECT_EQ(Shown(), c.shown) << c.name;
        dialog->m_iAnswer = 0;
        end->Execute();
        dialog->m_iPlayerNumber = 0;
        dialog->m_sChosenValue = c.name;
        EXPECT_EQ(Booked(0, Account::Sabotage) - before, c.charged) << c.name;
    }
    EXPECT_EQ(user->GetVariable<STDvector<String>>(BOOKEDCOUNTERMEASURES), STDvector<String>{"guards"});

    offer->Reset();
    Run(offer);
    // SetUp defines no text for guards, so the label itself is shown; lawyer and checks have one.
    EXPECT_EQ(Shown(), "Booked: guards.") << "the booked one named in its language, or its label";

    // "special": the fixed text; stopping offers the booked specials and "special_none".
    offer->m_sKind = "special";
    offer->Reset();
    Run(offer);
    EXPECT_EQ(guitest::Narrow(text->GetLabel()), "securitymanager_choosespecialcountermeasure");
    EXPECT_EQ(Offers(0), std::vector<std::string>{"lawyer"}) << "no row of its own for special_none";
    auto stop = std::make_shared<DialogEntryCountermeasure>();
    stop->m_bStop = true;
    Run(stop);
    // guards is booked but is of the kind security, so it does not show up here; with no special
    // booked, special_none is the one row left.
    EXPECT_EQ(Offers(0), std::vector<std::string>{"special_none"});
    user->GetVariable<STDvector<String>>(BOOKEDCOUNTERMEASURES).push_back("lawyer");
    stop->Execute();
    EXPECT_EQ(Offers(0), (std::vector<std::string>{"lawyer", "special_none"}));
    auto end = Make<DialogEntryCountermeasureEnd>(0, u"");
    end->m_bStop = true;
    dialog->m_iAnswer = 2; // the opening runs it before the choice
    Open({end});
    dialog->m_iPlayerNumber = 0;
    dialog->m_sChosenValue = "lawyer";
    dialog->m_iAnswer = 0;
    end->Execute();
    // Stopping takes just the named special off; guards, of the other kind, stays booked.
    EXPECT_EQ(user->GetVariable<STDvector<String>>(BOOKEDCOUNTERMEASURES), STDvector<String>{"guards"});
}
} // namespace
