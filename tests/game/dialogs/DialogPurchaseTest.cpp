// The conversations that buy and sell things: the airplane picked in the list priced, bought
// through the configurator or sold (only the player's own, only on the ground), the copy
// entry's quest, the quest-level and item checks, and an item priced by the focus and bought
// through its purchase quest, booked on the airline's accounts.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "DialogOfferFixture.h"
#include "base/QuestSystem/QuestSystem.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "base/gui/Button.h"
#include "game/dialogs/DialogEntryBuyItem.h"
#include "game/dialogs/DialogEntryBuyPlane.h"
#include "game/dialogs/DialogEntryCalculatePlaneCost.h"
#include "game/dialogs/DialogEntryCheckQuestLevel.h"
#include "game/dialogs/DialogEntryCopyAirplane.h"
#include "game/dialogs/DialogEntryGetItemCost.h"
#include "game/dialogs/DialogEntryText.h"

namespace
{
using namespace offertest;
using Account = Balance::Account;

// The airline host that pays a sale through the balance, as the game's does.
struct SellingHosts : WorldHosts
{
    // Routes the sale to the balance, so the sale test can read its money from the accounts
    // through Booked and see the airplane disappear from object lookup.
    void SellAirplane(int32 player, const GameObjectPtr& airplane) override { BALANCE()->SellAirplane(player, airplane); }
};

// Sets up two companies, user as player 0 and rival as player 1, with a fleet limit of 3 and a
// sale factor of 0.5. The tests set the list selection first, then open a dialog and drive it by
// running entries directly or pressing continue.
class DialogPurchaseTest : public DialogOfferFixture
{
protected:
    void SetUp() override
    {
        DialogOfferFixture::SetUp();
        // The host is installed by address and is a member of the fixture, so TearDown has to
        // remove it before the fixture goes away.
        AirlineHost::Install(&selling);
        // Each row is category, key and text, split by tabs. The <value> marks are filled in
        // order: a plane price has one, while an item price takes the item's name first and its
        // price second.
        Texts("dialog\tprice\tThat one is <value>.\t\t\n"
              "dialog\tnope\tNot yet.\t\t\n"
              "dialog\titemprice\t<value> for <value>.\t\t\n"
              "dialog\tbought\tThank you.\t\t\n"
              "item\tcap\tPilot's cap\t\t\n"
              "messagebox\tcaptionmaxnumplanesreached\tFleet full\t\t\n"
              "messagebox\ttextmaxnumplanesreached\tNo more airplanes.\t\t\n"
              "messagebox\tcaptionsalenotpossible\tNo sale\t\t\n"
              "messagebox\ttextsalenotpossible\tNot now.\t\t\n");
        user = Company(u"morostin", 0);
        rival = Company(u"brenwick", 1);
        BALANCE()->m_Settings.maxnumplanes = 3;
        BALANCE()->m_Settings.airplanesalefactor = 0.5f;
    }
    void TearDown() override
    {
        // Only the item purchase test initializes the quest system, so the other tests may have
        // none to destroy.
        if (QuestSystem::Exists())
            QUESTSYSTEM()->Destroy();
        AirlineHost::Remove(&selling);
        DialogOfferFixture::TearDown();
    }
    // A worth of 0 leaves the variable off the airplane altogether, which is how the missing-worth
    // case is made. State 0 counts as on the ground; the sale test uses 3 for an airplane that
    // must be refused. Player -1 gives an offer that belongs to neither company.
    GameObjectPtr Plane(int32 player, int32 worth, int32 state = 0)
    {
        GameObjectPtr airplane = Airplane(player);
        if (worth > 0)
            airplane->AddVariable<int32>("worth", worth);
        airplane->AddVariable<int32>("schedulestate", state);
        airplane->AddVariable<float>("maintenancecondition", 0.8f);
        return airplane;
    }
    // The price entry 1 (buy or sell) offered by entry 0, with its lone deal entry 2 and the
    // thanks 3 behind it; the player took the price row.
    void Deal(bool sell)
    {
        // The airplane list and selection must be set before Deal is called, because the price
        // entry reads them when it executes at the end.
        auto price = Make<DialogEntryCalculatePlaneCost>(1, u"price", {2});
        price->SetButtonText(u"price");
        price->m_bSell = sell;
        // Both flags are on, so m_bSell alone decides which of the two buttons appears.
        price->m_bBuyButton = price->m_bSellButton = true;
        // Kept in the fixture so a test can execute the deal again under changed conditions
        // without reopening the dialog.
        deal = Make<DialogEntryBuyPlane>(2, u"", {3});
        deal->m_bSell = sell;
        Open({Make<DialogEntryText>(0, u"nope", {1}), price, deal, Make<DialogEntryText>(3, u"bought")});
        dialog->Show();
        price->Execute();
    }
    bool ButtonShown(const char16_t* name) const { return text->GetButton(name)->IsVisible(); }

    SellingHosts selling;
    GameObjectPtr user;
    GameObjectPtr rival;
    std::shared_ptr<DialogEntryBuyPlane> deal;
};

TEST_F(DialogPurchaseTest, ThePickedAirplaneIsPricedAndTheButtonFollowsTheFlagsAndTheDeal)
{
    // At condition 0.8 the purchase still costs the full worth of 80,000, while the sale brings
    // 80,000 x 0.8 x 0.5 = 32,000.
    const GameObjectPtr airplane = Plane(0, 80000);
    const GameObjectPtr noWorth = Plane(0, 0);
    struct Case
    {
        // When false, the selection is ignored even though it holds a valid id: the price is 0 and
        // no airplane is remembered.
        bool listBuilt;
        uint32 selected;
        bool sell;
        bool flag;
        const char* shown;
        bool buy, sellShown, continueShown;
    } const cases[] = {
        {true, airplane->GetId(), false, true, "That one is 80,000.", true, false, false},
        // WORTH x condition x the sale factor.
        {true, airplane->GetId(), true, true, "That one is 32,000.", false, true, false},
        {true, airplane->GetId(), false, false, "That one is 80,000.", false, false, true},
        {true, noWorth->GetId(), false, true, "That one is 0.", true, false, false},
        {false, airplane->GetId(), false, true, "That one is 0.", true, false, false},
        {true, 0, false, true, "That one is 0.", true, false, false},
    };
    for (const Case& c : cases)
    {
        dialogs.airplaneList = c.listBuilt;
        dialogs.airplaneSelection = c.selected;
        auto price = Make<DialogEntryCalculatePlaneCost>(0, u"price", {1});
        price->m_bSell = c.sell;
        price->m_bBuyButton = price->m_bSellButton = c.flag;
        // The flag of the other deal leaves the buttons alone.
        price->m_bSellButton = c.flag && c.sell;
        price->m_bBuyButton = c.flag && !c.sell;
        // The dialog of the previous case is closed before new entries are opened in it.
        dialog->Hide();
        Open({price, Make<DialogEntryText>(1, u"nope")});
        dialog->Show();
        price->Execute();
        EXPECT_EQ(Shown(), c.shown) << c.selected;
        // The chosen id is stored even when the airplane has no worth. The deal entry later
        // depends on this id, not on the price.
        EXPECT_EQ(dialog->m_uShownObjectId, c.listBuilt ? c.selected : 0u);
        EXPECT_EQ(ButtonShown(u"buy"), c.buy) << c.shown;
        EXPECT_EQ(ButtonShown(u"sell"), c.sellShown) << c.shown;
        // Continue takes the place of buy and sell when neither flag applies, so the text window
        // can still be left.
        EXPECT_EQ(ButtonShown(u"continue"), c.continueShown) << c.shown;
        EXPECT_TRUE(Rows().empty()) << "the deal goes on from the text window";
        EXPECT_FALSE(dialog->m_bRowsWaitForText);
        text->OnContinuePressed();
    }
}

// Three owned airplanes are the limit here. Two leave room for a purchase, the third blocks it,
// and the offer itself does not count as it belongs to player -1.
TEST_F(DialogPurchaseTest, BuyingGoesToTheConfiguratorUntilTheFleetIsFull)
{
    std::vector<GameObjectPtr> fleet{Plane(0, 80000), Plane(0, 80000)};
    const GameObjectPtr offer = Plane(-1, 90000);
    dialogs.airplaneList = true;
    dialogs.airplaneSelection = offer->GetId();
    Deal(false);
    // The dialog still stands on the price entry, and the host has recorded no call. The deal runs
    // only once the text window is continued.
    ASSERT_EQ(dialog->m_uCurrentEntry, 1u);
    ASSERT_TRUE(dialogs.calls.empty());
    text->OnContinuePressed();
    EXPECT_EQ(dialogs.calls, (std::vector<std::string>{"buy shown airplane"}));
    EXPECT_EQ(Box(), "");
    EXPECT_EQ(Label(), "bought") << "the children come at once";

    // Exactly the maximum owned: the box, and nothing bought.
    fleet.push_back(Plane(0, 80000));
    // The earlier purchase is dropped from the record, so the emptiness check covers only the next
    // execution.
    dialogs.calls.clear();
    deal->Execute();
    EXPECT_TRUE(dialogs.calls.empty());
    EXPECT_EQ(Box(), "Fleet full: No more airplanes.");

    // Without a fleet limit in the balance nothing can be bought.
    GUIMANAGER()->GetModelessBox()->Close();
    BALANCE()->m_Settings.maxnumplanes = 0;
    fleet.pop_back();
    deal->Execute();
    EXPECT_TRUE(dialogs.calls.empty());
    EXPECT_EQ(Box(), "Fleet full: No more airplanes.");

    // Without a chosen airplane the deal only shows its children.
    GUIMANAGER()->GetModelessBox()->Close();
    // The limit is raised well above the fleet so that a full fleet cannot be the reason nothing
    // is bought; only the missing id is tested.
    BALANCE()->m_Settings.maxnumplanes = 20;
    dialog->m_uShownObjectId = 0;
    deal->Execute();
    EXPECT_TRUE(dialogs.calls.empty());
    EXPECT_EQ(Box(), "");
    EXPECT_EQ(Label(), "bought");
}

TEST_F(DialogPurchaseTest, OnlyTheOwnAirplaneOnTheGroundIsSoldAndPaid)
{
    const GameObjectPtr flying = Plane(0, 80000, 3);
    const GameObjectPtr rivals = Plane(1, 80000);
    const GameObjectPtr own = Plane(0, 80000);
    dialogs.airplaneList = true;
    // Each refused airplane breaks just one rule: the first is the player's own but in state 3,
    // the second is on the ground but belongs to player 1.
    for (const GameObjectPtr& refused : {flying, rivals})
    {
        dialogs.airplaneSelection = refused->GetId();
        Deal(true);
        text->OnContinuePressed();
        EXPECT_EQ(Box(), "No sale: Not now.");
        EXPECT_TRUE(DialogEntry::LookupObject(refused->GetId())) << "nothing sold";
        EXPECT_EQ(AllBooked(0), 0);
        EXPECT_EQ(AllBooked(1), 0) << "a rival's airplane is never sold for the player";
        // The box is closed on each pass so that the empty box expected after the valid sale
        // proves no new refusal came up.
        GUIMANAGER()->GetModelessBox()->Close();
        dialog->Hide();
    }
    dialogs.airplaneSelection = own->GetId();
    Deal(true);
    text->OnContinuePressed();
    EXPECT_EQ(Box(), "");
    // The test still holds a pointer to the airplane, so its id can be read, but looking that id
    // up no longer finds an object.
    EXPECT_FALSE(DialogEntry::LookupObject(own->GetId()));
    // The sale is booked as a positive amount: 80,000 x 0.8 x 0.5 = 32,000.
    EXPECT_EQ(Booked(0, Account::PlaneSale), 32000);
}

TEST_F(DialogPurchaseTest, ACopyEntryStartsItsQuestEachTimeItsChildrenShow)
{
    auto copy = Make<DialogEntryCopyAirplane>(0, u"nope", {1, 2});
    copy->m_sQuestOnSetEntries = u"copyplane";
    auto first = Make<DialogEntryText>(1, u"nope");
    first->SetButtonText(u"nope");
    auto second = Make<DialogEntryText>(2, u"bought");
    second->SetButtonText(u"bought");
    Open({copy, first, second});
    dialog->Show();
    // Opening ran it: its rows wait for the text.
    ForgetQuests();
    // One start comes from continuing the text and one from executing the entry again, which makes
    // the two expected quests. The rows stay at two and do not pile up.
    text->OnContinuePressed();
    copy->Execute();
    EXPECT_EQ(Quests(), (std::vector<std::string>{"copyplane", "copyplane"}));
    EXPECT_EQ(Rows().size(), 2u);
}

class DialogItemTest : public DialogPurchaseTest
{
protected:
    // The check as entry 0 with one child row; the dialog opened on it.
    std::shared_ptr<DialogEntryCheckQuestLevel> Check(uint32 level, const char* item, bool restart = false)
    {
        // An empty item name means no item can satisfy the check, and level 0 means the quest
        // level cannot. With both unset the check refuses.
        auto check = Make<DialogEntryCheckQuestLevel>(0, u"nope", {1});
        check->m_uQuestLevel = level;
        check->m_sItem = item;
        check->SetRestart(restart);
        auto row = Make<DialogEntryText>(1, u"bought");
        row->SetButtonText(u"bought");
        dialog->Hide();
        Open({check, row});
        dialog->Show();
        return check;
    }
};

TEST_F(DialogItemTest, TheCheckPassesFromTheQuestLevelOrWithAUsableItem)
{
    // The player's level is 4, so 4 passes and 5 fails. Level 3 passes without the cap being
    // carried, since either condition is enough. Level 0 with the cap fails until a usable one is
    // carried.
    user->AddVariable<uint32>("questlevel", 4);
    struct Case
    {
        uint32 level;
        const char* item;
        bool passes;
    } const cases[] = {
        {4, "", true}, {5, "", false}, {3, "cap", true}, {0, "", false}, {0, "cap", false},
    };
    for (const Case& c : cases)
    {
        Check(c.level, c.item);
        EXPECT_EQ(!Rows().empty(), c.passes) << c.level << c.item;
        EXPECT_EQ(dialog->IsShown(), c.passes) << "a refusal without restart ends the dialog";
        EXPECT_EQ(Label(), c.passes ? "" : "nope");
    }
    Carry(user, u"cap", 0.0f);
    Check(0, "cap");
    EXPECT_FALSE(dialog->IsShown()) << "a worn-out item is no use";
    // Any wear above zero condition is shown to be acceptable by a half-worn cap, which passes on
    // the item alone since the level is 0.
    Carry(user, u"cap", 0.5f);
    Check(0, "cap");
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Thank you."}));

    // With restart the refusal starts the dialog again.
    Check(0, "", true);
    EXPECT_TRUE(dialog->IsShown());
}

TEST_F(DialogItemTest, TheFocusedItemIsPricedAndBoughtOnlyThroughItsPurchaseQuest)
{
    GameObjectPtr cap(GameObject::New(u"cap", u"item", false));
    cap->AddVariable<int32>("price", 1200);
    Register(cap);
    // The rock has neither a price nor a row in the item texts, so it is shown under its own name
    // at 0.
    GameObjectPtr rock(GameObject::New(u"rock", u"item", false));
    Register(rock);
    auto cost = Make<DialogEntryGetItemCost>(0, u"itemprice", {1});
    auto buy = Make<DialogEntryBuyItem>(1, u"", {});
    Open({cost, buy});
    dialog->Show();
    // A marker id that no case sets. If it is still there after pricing, the entry left the
    // earlier choice untouched, as it does for an unpriced item, no focus or an unknown id.
    dialog->m_uShownObjectId = 77;
    const struct
    {
        uint32 focus;
        const char* shown;
        uint32 chosen;
    } cases[] = {
        {rock->GetId(), "rock for 0.", 77},
        {0, "for 0.", 77},
        {99999, "for 0.", 77},
        {cap->GetId(), "Pilot's cap for 1,200.", cap->GetId()},
    };
    // The cap must come last: its id stays in the dialog and is what the buy entry works on after
    // the loop.
    for (const auto& c : cases)
    {
        FOCUSSYSTEM()->SetFocusId(c.focus);
        cost->Execute();
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(dialog->m_uShownObjectId, c.chosen) << c.shown;
        EXPECT_TRUE(ButtonShown(u"buy"));
        // Unlike the airplane price, the item price has the rows wait for the text, although the
        // buy button is shown in both.
        EXPECT_TRUE(dialog->m_bRowsWaitForText);
    }

    // No purchase quest in the folder: nothing is booked.
    ForgetQuests();
    buy->Execute();
    // The quest name is built from the item's name plus "_buy", and it is requested even when no
    // such quest can be found.
    EXPECT_EQ(Quests(), (std::vector<std::string>{"cap_buy"}));
    EXPECT_EQ(Booked(0, Account::Shopping), 0);
    std::filesystem::create_directories(m_folder + "/quests/quest/item");
    // The quest's single objective has a count of 0, and with this file in place executing the buy
    // entry books the price at once.
    testsupport::WriteFile(m_folder + "/quests/quest/item/cap_buy.qst",
                           "<quest>\n<objectivelist>\n<count.ul>0</count.ul>\n</objectivelist>\n</quest>\n");
    // The player needs the quest list before the purchase quest runs, and the system is
    // initialized only after the file has been written.
    user->AddVariable<STDvector<uint32>>("questidlist", {});
    QUESTSYSTEM()->Initialize(frontendtest::Sys(m_folder + "/quests"));
    buy->Execute();
    // Spending is booked as a negative amount, so the second purchase takes the account from
    // -1,200 to -2,400.
    EXPECT_EQ(Booked(0, Account::Shopping), -1200);
    buy->Execute();
    EXPECT_EQ(Booked(0, Account::Shopping), -2400) << "a second buy books again";
}
} // namespace
