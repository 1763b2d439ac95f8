// The build menu's providers: the catalogue's categories, sub-folders and groups, the market's
// and the inventory's object lists, the hand test, the mission tests and the entry keys.
#include <gtest/gtest.h>

#include "HudFixture.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "game/build/BuildSystemImpl.h"
#include "game/airline/AirlineObjects.h"
#include "game/economy/EcoSimImpl.h"
#include "game/economy/MarketplaceController.h"
#include "base/gui/Button.h"
#include "base/gui/MessageBoxW.h"
#include "game/hud/GuiBuildoptionsData.h"
#include "game/hud/GuiTradeShopInfo.h"
#include "game/objects/Inventory.h"
#include "game/users/LevelAccess.h"
#include "game/users/LevelSettings.h"
#include "game/users/UserManager.h"

namespace
{
using hudtest::HudFixture;

// The fixture gives the build menu's providers a small set of records, an emptied object manager
// and two texts, so that the expected lists can be worked out by hand. A test picks a category
// with SetCategory, lets Fill collect entries and category names, and compares the keys in order.
// ActivateEntry is then checked through what it leaves in shared state: the build system, the
// deposit, the object manager. That state and the mission settings outlive a single test, which is
// why objects are removed on both sides of it. A message box that needs a certain answer gets it
// from a step queued beforehand.
class BuildoptionsDataTest : public HudFixture
{
protected:
    void SetUp() override
    {
        HudFixture::SetUp();
        // The sale text has two placeholders, the name first and the amount second; the tests of
        // the sale question depend on that order.
        Language("messagebox\ttextsellanimal\tSell # for #?\t\t\n"
                 "messagebox\ttextmoneygift\tYou got #.\t\t\n");
        // Most records stand for one case. In plant/hedge, b and c share the lowest build index 3
        // while a has 5; plant/rose holds a single object; staffhome and fencetoolsextra begin
        // with the name of another folder, to catch a match by bare prefix; leaf names a parent
        // node and hidden is not buildable. A changed or added record shifts the expected lists
        // and counts below.
        UseData({{"special/none.ini", ""},
                 {"plant/palm.ini", "buildindex = 4\ncategorylist = tree, tropic\n"},
                 {"plant/fern.ini", "categorylist = bush\nattractiveness = 2.5\n"},
                 {"plant/fir.ini", "categorylist = tree, nordic\n"},
                 {"plant/hidden.ini", "notbuildable = 1\n"},
                 {"plant/leaf.ini", "parentnodename = crown\n"},
                 {"plant/hedge/a.ini", "buildindex = 5\n"},
                 {"plant/hedge/b.ini", "buildindex = 3\n"},
                 {"plant/hedge/c.ini", "buildindex = 3\n"},
                 {"plant/rose/single.ini", "buildindex = 9\n"},
                 {"staff/keeper.ini", ""},
                 {"staffhome/hut.ini", ""},
                 {"terraform/raise.ini", "categorylist = terraform\n"},
                 {"ground/sand.ini", "categorylist = ground\n"},
                 {"ground/rock.ini", "notbuildable = 1\n"},
                 {"way/footpath.ini", "categorylist = way\n"},
                 {"fencetools/woodfence.ini", "categorylist = fencetools\n"},
                 {"fencetools/gates/woodgate.ini", "categorylist = fencetools\n"},
                 {"fencetoolsextra/odd.ini", ""},
                 {"all/plant.ini", ""},
                 {"all/staff.ini", ""}});
        // Objects left over in the shared manager would otherwise turn up by id in the inventory
        // and market tests.
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
    }
    void TearDown() override
    {
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        // The location source and the campaign list are static: left filled, they would make a
        // later test run as if inside a mission, where inventory entries are unavailable.
        LevelSettings::s_sLocationSource.clear();
        LevelAccess::CampaignMissions().clear();
        HudFixture::TearDown();
    }
    // The keys keep the order of the entries, so a comparison with a vector checks the sorting as
    // well as the content.
    static std::vector<std::string> Keys(const BuildoptionsEntries& entries)
    {
        std::vector<std::string> keys;
        for (const BuildoptionsEntry_t& entry : entries)
            keys.push_back(guitest::Narrow(entry.m_sKey));
        return keys;
    }
    // An empty required category and an empty excluded list mean no filter.
    BuildoptionsEntries Fill(GuiBuildoptionsDataProvider& provider, const String& required = String(),
                             const STDvector<String>& excluded = {})
    {
        BuildoptionsEntries entries;
        // The member is reused by each call, so it is emptied first; after a Fill it holds the
        // names of that fill alone.
        categories.clear();
        provider.FillList(entries, categories, required, excluded);
        return entries;
    }
    // The next message box is answered with its button (0 to 2), as the player presses it.
    void ScriptAnswer(int index)
    {
        // The step must be queued before the call that asks, because the box is answered while
        // that call is still running. The search goes from the newest box backwards and skips
        // those already closed, so a box left from an earlier question is not pressed again.
        script.push_back([this, index] {
            const auto& boxes = manager->GetMessageBoxes();
            for (auto it = boxes.rbegin(); it != boxes.rend(); ++it)
                if ((*it)->IsOpen() || (*it)->IsOpening())
                {
                    (*it)->GetButton(index)->FireEvent(gui::evtClicked);
                    return;
                }
            // Reached when the step runs while no box is open or opening: the test fails here with
            // a reason instead of pressing nothing.
            ADD_FAILURE() << "no box shows";
        });
    }
    BuildoptionsCategories categories;
};

TEST_F(BuildoptionsDataTest, SetCategoryAnswersForAChangeThatFindsEntries)
{
    GuiBuildData data;
    // The rows run in order on one provider, so each expectation depends on the category and flags
    // the row before it left behind.
    struct Step
    {
        const char16_t* category;
        bool sub, group;
        // The expected return value: true needs both a change and entries found, so the move to
        // "nothing" gives false although the category differs.
        bool changed;
        // The grouping flag expected in the provider afterwards, which can differ from the one
        // passed in.
        bool storedGroup;
    } steps[] = {
        {u"plant", false, false, true, false},
        {u"plant", false, false, false, false},  // the same twice: no change
        {u"plant", false, true, true, false},    // grouping without sub-folders is stored off,
        {u"plant", false, true, true, false},    // so the same call is a change of flags again
        {u"plant", true, true, true, true},      // new flags force a reload
        {u"nothing", false, false, false, false}, // a change without entries
        {u"", false, false, false, false},
    };
    for (const Step& step : steps)
    {
        EXPECT_EQ(data.SetCategory(step.category, step.sub, step.group), step.changed) << guitest::Narrow(step.category);
        EXPECT_EQ(data.m_bGroupSubfolders, step.storedGroup);
    }
}

TEST_F(BuildoptionsDataTest, AFlatCategoryListsBuildableThingsWithTheirCategories)
{
    GuiBuildData data;
    data.SetCategory(u"plant", false, false);
    BuildoptionsEntries entries = Fill(data);
    // Of the five records directly in plant, hidden and leaf drop out; hedge and rose lie in
    // sub-folders, which were not asked for. The order follows the names, not the build index.
    EXPECT_EQ(Keys(entries), (std::vector<std::string>{"plant\\fern", "plant\\fir", "plant\\palm"}))
        << "no attachment, nothing not buildable";
    EXPECT_EQ(categories, (BuildoptionsCategories{u"bush", u"nordic", u"tree", u"tropic"}));
    EXPECT_EQ(entries[2].m_iBuildIndex, 4);
    // fern has no buildindex and keeps -1, which is 0xFFFFFFFF when read unsigned.
    EXPECT_EQ(static_cast<uint32>(entries[0].m_iBuildIndex), 0xFFFFFFFFu);
    EXPECT_TRUE(entries[0].m_bUnavailable) << "attractiveness 2.5 above park level 1";
    EXPECT_FALSE(entries[2].m_bUnavailable);

    // Required and excluded: an excluded object adds no categories, a dropped one does.
    entries = Fill(data, "tree", {"nordic"});
    // fern has only "bush" and fails the required "tree", yet its category is still collected. fir
    // has "tree" but also the excluded "nordic", so it goes and adds nothing; the "tree" in the
    // set comes from palm.
    EXPECT_EQ(Keys(entries), std::vector<std::string>{"plant\\palm"});
    EXPECT_EQ(categories, (BuildoptionsCategories{u"bush", u"tree", u"tropic"}));

    // With the dialog active, hidden joins fern, fir and palm, which makes four; leaf stays out.
    // The attractiveness limit no longer marks fern as unavailable either.
    m_app.m_bDialogActive = true;
    entries = Fill(data);
    EXPECT_EQ(entries.size(), 4u) << "the open editor lists the not buildable";
    for (const BuildoptionsEntry_t& entry : entries)
        EXPECT_FALSE(entry.m_bUnavailable);
    m_app.m_bDialogActive = false;

    GuiBuildData fresh;
    EXPECT_TRUE(Fill(fresh).empty()) << "no category loaded yet";
}

TEST_F(BuildoptionsDataTest, SubfoldersGroupToTheirLowestBuildIndex)
{
    GuiBuildData data;
    ASSERT_TRUE(data.SetCategory(u"plant", true, true));
    const BuildoptionsEntries grouped = Fill(data);
    // The category's own objects come first, then one entry for each sub-folder. That is why
    // hedge\b with index 3 stands after palm with index 4.
    EXPECT_EQ(Keys(grouped), (std::vector<std::string>{"plant\\fern", "plant\\fir", "plant\\palm", "plant\\hedge\\b",
                                                        "plant\\rose\\single"}));
    EXPECT_TRUE(grouped[3].m_bHasSection) << "a folder of three";
    EXPECT_EQ(grouped[3].m_iBuildIndex, 3) << "the first of the two lowest";
    EXPECT_FALSE(grouped[4].m_bHasSection) << "a folder of one is no folder";
    EXPECT_FLOAT_EQ(grouped[0].m_fAttractiveness, 2.5f);

    ASSERT_TRUE(data.SetCategory(u"plant", true, false));
    // Three objects of plant itself, three of hedge and one of rose make seven.
    EXPECT_EQ(Fill(data).size(), 7u) << "every sub-folder object on its own";
}

TEST_F(BuildoptionsDataTest, ALoadedNeighbourFolderDoesNotAnswerForItsCategory)
{
    GuiBuildData data;
    // staffhome has to be loaded first: the second call must then look for staff's own records and
    // not take the loaded staffhome ones, whose folder begins with the same letters, for them.
    ASSERT_TRUE(data.SetCategory(u"staffhome", true, false));
    ASSERT_TRUE(data.SetCategory(u"staff", true, false)) << "staffhome is no part of staff";
    EXPECT_EQ(Keys(Fill(data)), std::vector<std::string>{"staff\\keeper"});
}

TEST_F(BuildoptionsDataTest, JoinedFoldersListBesideTheCategorysOwn)
{
    GuiBuildData data;
    // "missing" has no records and "terraform" names the category itself; neither may add an entry
    // or list one twice.
    data.m_joinedFolders[u"terraform"] = {u"ground", u"way", u"fencetools", u"missing", u"terraform"};
    ASSERT_TRUE(data.SetCategory(u"terraform", true, true));
    EXPECT_EQ(Keys(Fill(data)), (std::vector<std::string>{"fencetools\\woodfence", "fencetools\\gates\\woodgate",
                                                          "ground\\sand", "terraform\\raise", "way\\footpath"}))
        << "a joined folder's entries as the category's own, its sub-folder grouped; no neighbour by prefix";
    EXPECT_EQ(categories, (BuildoptionsCategories{u"fencetools", u"ground", u"terraform", u"way"}));
    EXPECT_EQ(Keys(Fill(data, "way")), std::vector<std::string>{"way\\footpath"});

    // Joined folders belong to their category only, and only with its sub-folders.
    ASSERT_TRUE(data.SetCategory(u"terraform", false, false));
    EXPECT_EQ(Keys(Fill(data)), std::vector<std::string>{"terraform\\raise"});
    // The joining works in one direction: ground is listed under terraform, but terraform's
    // objects do not appear under ground.
    ASSERT_TRUE(data.SetCategory(u"ground", true, true));
    EXPECT_EQ(Keys(Fill(data)), std::vector<std::string>{"ground\\sand"});
}

TEST_F(BuildoptionsDataTest, AllListsTheMenusFoldersAndActivatingOneOpensIt)
{
    GuiBuildData data;
    // The order of this list decides the order of the entries, staff before plant. "missing" has
    // no record in the all folder and is passed over.
    data.m_allList = {u"staff", u"missing", u"plant"};
    ASSERT_TRUE(data.SetCategory(u"all", false, false));
    BuildoptionsEntries entries = Fill(data);
    EXPECT_EQ(Keys(entries), (std::vector<std::string>{"all\\staff", "all\\plant"}));
    bool done = false;
    // The entry all\plant stands for a folder, so activating it switches the category and leaves
    // done false: nothing has been picked yet.
    data.ActivateEntry(entries[1], done);
    EXPECT_EQ(data.m_sCategory, u"plant");
    EXPECT_FALSE(done);

    // The list is filled again because the category is now plant; its first entry, fern, reaches
    // the build system split into folder and name.
    data.ActivateEntry(Fill(data)[0], done);
    EXPECT_EQ(BUILDSYSTEM()->GetBuildFolder(), u"plant");
    EXPECT_EQ(BUILDSYSTEM()->GetBuildName(), u"fern");

    // An entry made by hand for a record that does not exist: the failure is logged, no current
    // object is set and the info window stays closed.
    data.ShowEntryInfo(BuildoptionsEntry_t(u"plant\\gone", u"", u"gone", u"plant", 0, false, false, 2, false, -1, 1));
    GameObjectPtr current;
    EXPECT_FALSE(data.GetCurrentObject(current));
    EXPECT_TRUE(records.Has("object gone not found"));
    EXPECT_FALSE(GUITRADESHOPINFO()->IsOpen());
}

TEST_F(BuildoptionsDataTest, CustomizingRemembersWhereItCameFrom)
{
    GuiCustomizeBuildData data;
    data.SetCategory(u"plant", false, false);
    EXPECT_TRUE(data.EnterFolder(u"plant\\hedge"));
    EXPECT_EQ(data.m_sPreviousCategory, u"plant");
    // Entering the same folder twice must not store plant\hedge as its own previous category, or
    // the way back to plant would be lost.
    data.EnterFolder(u"plant\\hedge");
    EXPECT_EQ(data.m_sPreviousCategory, u"plant") << "the same folder keeps the way back";
}

TEST_F(BuildoptionsDataTest, EntryKeysAndTheSaleQuestion)
{
    // The id is the number after the last colon, and 0 stands for none. 4294967295 is the largest
    // value that fits; one more, a number too long even for 64 bits, and a negative one all give 0
    // instead of wrapping round to some other object's id.
    const struct
    {
        const char16_t* key;
        uint32 id;
    } keys[] = {{u"animal/lion:42", 42}, {u"animal/lion", 0}, {u"animal/lion:", 0}, {u"a:b:7", 7},
                {u"x:4294967295", 0xFFFFFFFFu}, {u"x:4294967296", 0}, {u"x:99999999999999999999", 0}, {u"x:-1", 0}};
    for (const auto& row : keys)
        EXPECT_EQ(BuildoptionsEntryId(row.key), row.id) << guitest::Narrow(row.key);

    LANGUAGE()->SetFolder(u"messagebox");
    // Filling the placeholders one after the other from the start of the text would put the amount
    // into the name: "Sell Leo 2501 for #?".
    EXPECT_EQ(FormatSellAnimalText(u"Leo #1", 250), u"Sell Leo #1 for 250?") << "the name's # is no placeholder";
    EXPECT_EQ(FormatSellAnimalText(u"Leo", -1), u"Sell Leo for -1?");
}

TEST_F(BuildoptionsDataTest, TheMissionsButTheFourthLockTheInventory)
{
    LevelAccess::CampaignMissions()["mission_02.loc"] = {};
    LevelAccess::CampaignMissions()["mission_04.loc"] = {};
    // The two answers are independent. Mission_04.loc with a capital and a forward slash counts as
    // the fourth mission but is not found in the campaign list, while the lower-case path with a
    // backslash is both. The inventory is locked where mission is true and four is false.
    const struct
    {
        const char16_t* source;
        bool four, mission;
    } rows[] = {{u"", false, false},
                {u"levels\\mission_02.loc", false, true},
                {u"levels/Mission_04.loc", true, false},
                {u"levels\\mission_04.loc", true, true},
                {u"levels\\perftest.loc", false, false},
                {u"mission_02.loc", false, true}};
    for (const auto& row : rows)
    {
        LevelSettings::s_sLocationSource = row.source;
        EXPECT_EQ(IsMissionFourLocation(), row.four) << guitest::Narrow(row.source);
        EXPECT_EQ(IsMissionLocation(), row.mission) << guitest::Narrow(row.source);
    }
}

TEST_F(BuildoptionsDataTest, AnObjectInTheHandStopsWhatWouldTakeAnother)
{
    // Both ids at 0 mean an empty hand, so no box is asked and no answer needs to be queued.
    BUILDSYSTEM()->m_uiHeldActorId = 0;
    BUILDSYSTEM()->m_uiBuildObjectId = 0;
    EXPECT_FALSE(CheckPutDownObject());
    BUILDSYSTEM()->m_uiBuildObjectId = 7;
    ScriptAnswer(1);
    EXPECT_TRUE(CheckPutDownObject());
    GuiBuildData data;
    data.SetCategory(u"plant", false, false);
    bool done = false;
    BUILDSYSTEM()->SetBuildFolder(u"staff");
    // Set again so that this case does not depend on what the first answer left in the hand.
    BUILDSYSTEM()->m_uiBuildObjectId = 7;
    ScriptAnswer(1);
    data.ActivateEntry(Fill(data)[0], done);
    // The build name stays empty because the hand test stops ActivateEntry before fern is handed
    // to the build system.
    EXPECT_TRUE(BUILDSYSTEM()->GetBuildName().empty()) << "nothing started";
    BUILDSYSTEM()->m_uiBuildObjectId = 0;
}
} // namespace

namespace
{
// Adds live objects to the records: inventory and market entries are keyed folder/name:id, and the
// id leads back to an object in the manager. The base fixture removes them again.
class InventoryDataTest : public BuildoptionsDataTest
{
protected:
    // An avatar also gets an empty inventorylist, which must exist before a test can assign ids to
    // it.
    GameObjectPtr Add(const char16_t* name, const char16_t* folder, uint32 id, bool avatar = false)
    {
        GameObjectPtr object(new GameObject(name, folder, false));
        object->SetId(id);
        if (avatar)
        {
            object->AddVariable<bool>("avatar", true);
            object->AddVariable<STDvector<uint32>>("inventorylist", STDvector<uint32>());
        }
        object->AddVariable<uint32>("ownerid", 0u);
        GameObjectManager::GetInstance()->AddObject(object);
        return object;
    }
};

TEST_F(InventoryDataTest, AMoneyGiftIsPaidOnceAndLeavesTheList)
{
    const GameObjectPtr avatar = Add(u"anne", u"user", 1, true);
    const GameObjectPtr gift = Add(u"envelope", u"special", 2);
    // The largest int32, paid onto a deposit of -5: 2147483647 - 5 = 2147483642. A second payment
    // would show at once in the sum.
    gift->AddVariable<int32>("money", 2147483647);
    const GameObjectPtr lamp = Add(u"lamp", u"special", 3);
    avatar->GetVariable<STDvector<uint32>>(INVENTORYLIST) = {2, 99, 3};
    ECOSIM()->SetDeposit(-5);
    // The provider lists the inventory of the current user's avatar, so the object added with id 1
    // has to be that avatar.
    ASSERT_EQ(USERMANAGER()->GetCurrentUserAvatarId(), 1u);
    // The inventory itself still counts the id 99; it is the provider that leaves it out when it
    // fills the list.
    ASSERT_EQ(Inventory::GetInventoryList(1).size(), 3u);

    GuiInventoryData data;
    BuildoptionsEntries entries = Fill(data);
    ASSERT_EQ(Keys(entries), (std::vector<std::string>{"special/envelope:2", "special/lamp:3"}))
        << "the id without an object is passed over";
    EXPECT_FALSE(entries[0].m_bUnavailable);

    bool done = false;
    ScriptAnswer(1);
    data.ActivateEntry(entries[0], done);
    EXPECT_TRUE(done);
    EXPECT_EQ(ECOSIM()->GetDeposit(), 2147483642) << "the whole amount in 64 bits, once";
    EXPECT_EQ(Keys(Fill(data)), std::vector<std::string>{"special/lamp:3"});
    done = false;
    // The entry is stale by now: its key still names object 2, which has been paid out. It must
    // neither pay again nor report done.
    data.ActivateEntry(entries[0], done);
    EXPECT_FALSE(done) << "the gift is gone";
    EXPECT_EQ(ECOSIM()->GetDeposit(), 2147483642);

    // In a listed mission other than the fourth nothing is usable.
    LevelAccess::CampaignMissions()["mission_02.loc"] = {};
    LevelSettings::s_sLocationSource = u"levels\\mission_02.loc";
    entries = Fill(data);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_TRUE(entries[0].m_bUnavailable);
    ScriptAnswer(1);
    data.ActivateEntry(entries[0], done);
    EXPECT_FALSE(done);
    EXPECT_EQ(BUILDSYSTEM()->m_uiBuildObjectId, 0u);
    LevelSettings::s_sLocationSource = u"levels\\mission_04.loc";
    // The location changed but the provider did not, so the lock is judged anew. The list is
    // filled again because the old entry was made while the lamp was unavailable.
    data.ActivateEntry(Fill(data)[0], done);
    EXPECT_TRUE(done);
    EXPECT_EQ(BUILDSYSTEM()->m_uiBuildObjectId, 3u) << "the lamp is being placed";
    BUILDSYSTEM()->m_uiBuildObjectId = 0;
}
} // namespace

namespace
{
TEST_F(InventoryDataTest, TheMarketListsByExactKindAndAsksOnlyForAnOffer)
{
    MarketplaceController controller;
    const GameObjectPtr market = Add(u"market", u"special", 10);
    market->AddVariable<STDvector<uint32>>("inventorylist", STDvector<uint32>{11, 12});
    // Id 13 has no object and stands in the selllist alone.
    market->AddVariable<STDvector<uint32>>("selllist", STDvector<uint32>{11, 12, 13});
    const GameObjectPtr sheep = Add(u"sheep", u"animal", 11);
    sheep->AddVariable<bool>("animal", true);
    // An offer of 0 is a real offer, a sale for nothing; -1, as on the bench, means there is none.
    sheep->AddVariable<int32>("saleoffer", 0);
    sheep->AddVariable<WString>("objectname", WString(u"Dolly #1"));
    const GameObjectPtr bench = Add(u"bench", u"facility", 12);
    bench->AddVariable<int32>("saleoffer", -1);

    GuiTradeShopBuyData buy;
    // "animal" keeps the sheep and "staff" matches neither object, while "Animal" with a capital
    // filters nothing and gives both, just as the empty category does below.
    for (const auto& [category, count] : {std::pair{u"animal", 1u}, {u"Animal", 2u}, {u"staff", 0u}})
    {
        buy.SetCategory(category, false, false);
        EXPECT_EQ(Fill(buy).size(), count) << guitest::Narrow(category) << ": the kind compares exactly";
    }
    buy.SetCategory(u"", false, false);
    const BuildoptionsEntries offered = Fill(buy);
    ASSERT_EQ(Keys(offered), (std::vector<std::string>{"animal/sheep:11", "facility/bench:12"}));
    EXPECT_TRUE(offered[0].m_bNoCopulateNeed);

    GuiTradeShopSellData sell;
    EXPECT_EQ(Keys(Fill(sell)), (std::vector<std::string>{"animal/sheep:11", "facility/bench:12"}))
        << "the sale id without an object is passed over";
    bool done = false;
    // The record checks that follow must see only what the two activations write.
    records.Texts().clear();
    sell.ActivateEntry(offered[1], done);
    EXPECT_FALSE(records.Has("captionsellanimal")) << "an offer of -1 asks nothing";
    EXPECT_TRUE(AirlineObject(12));
    // Without a display the box answers its first button, Yes: the offer of 0 is taken.
    sell.ActivateEntry(offered[0], done);
    // The name fills the template's first placeholder and the 0 its second. The question appearing
    // at all shows that an offer of 0 is not mistaken for none.
    EXPECT_TRUE(records.Has("Sell Dolly #1 for 0?")) << "the name's # stays, the amount fills the second";
    EXPECT_FALSE(AirlineObject(11)) << "sold";
    EXPECT_FALSE(done);
    // A price is put on the bench first, so that the -1 afterwards can only come from the
    // withdrawal; 0 would not do as the cleared value, since it still counts as an offer.
    bench->GetVariable<int32>(SALEOFFER) = 5;
    sell.WithdrawSaleEntry(offered[1], false);
    EXPECT_EQ(bench->GetVariable<int32>(SALEOFFER), -1) << "withdrawn";
}
} // namespace
