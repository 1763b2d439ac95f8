// The quest commands on the current user's avatar: its quest level and the quest of the new
// level, its links, skills and animation, the items it is given and wears, its achievements
// and the advisor's report of a new item.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "QuestCommandTestSupport.h"
#include "base/QuestSystem/QuestSystem.h"
#include "base/ai/AnimCodes.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectLinkManager.h"
#include "base/gameobject/ObjectSubordinator.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/TextFileTestSupport.h"
#include "game/events/MessageSystem.h"
#include "game/hud/GuiShop.h"
#include "game/objects/Inventory.h"
#include "game/quests/ActorAddObject.h"
#include "game/quests/ActorIncrementQuestlevel.h"
#include "game/quests/ActorLink.h"
#include "game/quests/ActorRemoveObject.h"
#include "game/quests/AvatarSetAnim.h"
#include "game/quests/ItemEquip.h"
#include "game/quests/ItemGive.h"
#include "game/quests/ItemInInventoryMessage.h"
#include "game/quests/SetSkill.h"
#include "game/quests/UnlockAchievement.h"
#include "game/users/UserManager.h"
#include "platform/win32/Win32.h"
#include "support/ObjectHostDouble.h"
#include "support/TestSupport.h"
#include "tests/base/gameobject/DataTreeTestSupport.h"

namespace
{
using Ids = STDvector<uint32>;
using Texts = STDvector<String>;

// Loads quest commands from their tag text, executes them on an avatar and checks what changed in
// its variables, its links and inventory, the log and the global managers. SetUp writes a small
// set of items, installs a hook that gives new objects the lists and holder ids the commands work
// on, and makes the avatar; TearDown takes the hook out again. LoadCommand yields null when a
// required key is absent, otherwise Execute reports the outcome. Counting the objects before and
// after a command shows whether refused items were destroyed or left behind.
std::size_t ObjectCount()
{
    return GameObjectManager::GetInstance()->m_Objects.size();
}

// What the standard variables give a new object: links, inventory and the holder links.
bool AddItemVariables(GameObject* object)
{
    // Only what is absent gets added, so the function can run twice on one object without emptying
    // its lists. SetUp calls it on the avatar although the hook is already installed.
    for (const char* list : {"childidlist", "inventorylist", "linkedobjects"})
        if (!object->HasVariable<Ids>(list))
            object->AddVariable<Ids>(list, Ids());
    for (const char* id : {"parentid", "ownerid"})
        if (!object->HasVariable<uint32>(id))
            object->AddVariable<uint32>(id, 0u);
    if (!object->HasVariable<bool>("active"))
        object->AddVariable<bool>("active", false);
    return true;
}

// Gives each test an avatar at quest level 4 with empty lists, a set of items that each stand for
// one rule, and an empty quest folder. The managers are global and outlive a test, so their
// objects and achievements are cleared here.
class ActorItemCommandsTest : public objecttest::DataTreeTest
{
protected:
    void SetUp() override
    {
        DataTreeTest::SetUp();
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        // Declares the type of each key that the item files below use.
        WriteData("datatypes.ini",
                  "parentnodename = string\nunique = bool\nclothes = bool\nminlevel = long\nachievementid = ushort\n");
        // The only unique item, and one of two with an achievement id; the strawhat has the other.
        WriteData("hat/human_cap.ini", "unique = 1\nachievementid = 7\n");
        WriteData("hat/human_strawhat.ini", "parentnodename = head\nachievementid = 3\n");
        // One level above the avatar's 4, so this item is refused.
        WriteData("hat/human_crown.ini", "minlevel = 5\n");
        // The coat and the scarf differ only in their folder: the scarf lies in "user", the folder
        // the avatar is made with below.
        WriteData("hat/human_coat.ini", "clothes = 1\n");
        WriteData("user/human_scarf.ini", "clothes = 1\n");
        // Has to come after the files are written, since it starts the data from them.
        StartData();
        // From here on, objects made by the commands get the variables too, not only those the
        // tests make themselves.
        ObjectHostDouble::Shared().newObject = &AddItemVariables;

        m_avatar = questtest::AddObject(u"anne", u"user");
        AddItemVariables(m_avatar.Get());
        m_avatar->AddVariable<bool>("avatar", true);
        // The level that the quest level and "minlevel" tests count from.
        m_avatar->AddVariable<uint32>("questlevel", 4u);
        m_avatar->AddVariable<Ids>("questidlist", Ids());
        m_init = testsupport::MakeTempFolder("actor_commands");
        // The quest folder exists but is empty, so no level has a quest until a test writes one.
        std::filesystem::create_directories(m_init + "/quest");
        QUESTSYSTEM()->Initialize(ToWString16(win32::FromFileSystemPath(m_init)));
        USERMANAGER()->m_Achievements.clear();
    }
    void TearDown() override
    {
        // The host double is shared, so a hook left in place would go on changing the objects of
        // later tests.
        ObjectHostDouble::Shared().newObject = nullptr;
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        DataTreeTest::TearDown();
    }

    // An object that commands can address by its name, folder or marker. It has the link and
    // inventory lists, so linking and giving work on it at once.
    static GameObjectPtr Marked(const char16_t* name, const char16_t* folder, const char16_t* marker)
    {
        GameObjectPtr object = questtest::AddObject(name, folder);
        AddItemVariables(object.Get());
        object->AddVariable<WString>("objectmarker", WString(marker));
        return object;
    }
    static Ids Links(const GameObjectPtr& object) { return object->GetVariable<Ids>(LINKEDOBJECTS); }
    // The method has the same name as the class. This compiles because a name before :: is looked
    // up among types and namespaces only, so Inventory:: still means the class.
    Ids Inventory() const { return Inventory::GetInventoryList(m_avatar->GetId()); }
    // The ids of the held items with that name, in inventory order; empty when there are none.
    Ids InventoryNamed(const char16_t* name) const
    {
        Ids ids;
        for (uint32 id : Inventory())
            if (Object(id)->GetName() == name)
                ids.push_back(id);
        return ids;
    }

    // Some tests remove the avatar from the manager; this pointer still gives its id afterwards.
    GameObjectPtr m_avatar;
    // The folder handed to the quest system; quest files go into "quest" below it.
    std::string m_init;
};

TEST_F(ActorItemCommandsTest, TheNextQuestLevelStartsItsQuestWhenTheFileExists)
{
    // The same command object is executed three times, so it must read the level and look for the
    // quest anew each time.
    auto command = questtest::LoadCommand<ActorIncrementQuestlevel>("<onload.b>0</onload.b>");
    ASSERT_NE(command, nullptr);
    GuiShop* shop = GUISHOP();
    // Taken before the first run, because the shop is global and may already have been filled by
    // another test.
    const uint32 fills = shop->m_uFillCount;

    // 4 -> 5 without a quest of that level: only the level and the shop's offer change.
    EXPECT_TRUE(command->Execute());
    EXPECT_EQ(m_avatar->GetVariable<uint32>(QUESTLEVEL), 5u);
    EXPECT_TRUE(m_avatar->GetVariable<Ids>(QUESTIDLIST).empty());
    EXPECT_EQ(shop->m_uFillCount, fills) << "a shop whose layout never loaded fills nothing";

    // 4 -> 5 with "onincreasequestlevel_5" present (in a sub-folder): that quest is the user's.
    m_avatar->GetVariable<uint32>(QUESTLEVEL) = 4;
    // The file appears only after the first run, so the lookup cannot rest on what was found then.
    // The sub-folder shows that the search goes below "quest".
    std::filesystem::create_directories(m_init + "/quest/levels");
    testsupport::WriteFile(m_init + "/quest/levels/onincreasequestlevel_5.qst",
                           "<quest>\n<objectivelist>\n<count.ul>0</count.ul>\n</objectivelist>\n</quest>\n");
    EXPECT_TRUE(command->Execute());
    EXPECT_EQ(m_avatar->GetVariable<uint32>(QUESTLEVEL), 5u);
    // The list was empty after the first run, so its one entry comes from this run.
    ASSERT_EQ(m_avatar->GetVariable<Ids>(QUESTIDLIST).size(), 1u);
    EXPECT_EQ(QUESTSYSTEM()->GetQuest(m_avatar->GetVariable<Ids>(QUESTIDLIST)[0])->m_sName,
              u"onincreasequestlevel_5");
    EXPECT_EQ(shop->m_uFillCount, fills);

    // An avatar without QUESTLEVEL keeps without one.
    m_avatar->GetTable<VAR_ULONG>().erase(QUESTLEVEL);
    EXPECT_TRUE(command->Execute());
    EXPECT_FALSE(m_avatar->HasVariable<uint32>(QUESTLEVEL));
}

TEST_F(ActorItemCommandsTest, LinkedTargetsLoseTheirOtherLinksAndNoTargetsFreeTheAvatar)
{
    GameObjectPtr first = Marked(u"gate", u"building", u"pair");
    GameObjectPtr second = Marked(u"desk", u"building", u"pair");
    GameObjectPtr third = Marked(u"bench", u"building", u"other");
    GameObjectPtr earlier = Marked(u"kiosk", u"building", u"other");
    ObjectLinkManager* links = ObjectLinkManager::GetInstance();
    // Both sides start with a foreign link. The target "gate" must lose its link to the bench,
    // while the avatar keeps the one to the kiosk.
    links->Link(first, third);
    links->Link(m_avatar, earlier);

    auto link = questtest::LoadCommand<ActorLink>("<objectmarker.st>pair</objectmarker.st>");
    ASSERT_NE(link, nullptr);
    EXPECT_TRUE(link->Execute());
    EXPECT_EQ(Links(first), Ids({m_avatar->GetId()}));
    EXPECT_EQ(Links(second), Ids({m_avatar->GetId()}));
    // The link is gone from the other end too, although the bench was not addressed by the
    // command.
    EXPECT_TRUE(Links(third).empty());
    // New links go behind the existing one, in the order in which the targets were made.
    EXPECT_EQ(Links(m_avatar), Ids({earlier->GetId(), first->GetId(), second->GetId()}));
    // Again: nothing twice.
    EXPECT_TRUE(link->Execute());
    EXPECT_EQ(Links(m_avatar), Ids({earlier->GetId(), first->GetId(), second->GetId()}));

    // A folder without a marker or name addresses nothing, even though four objects lie in
    // "building". The command then frees the avatar of its links.
    auto unlink = questtest::LoadCommand<ActorLink>("<objectfolder.st>building</objectfolder.st>");
    ASSERT_NE(unlink, nullptr);
    EXPECT_TRUE(unlink->Execute());
    // Each former partner is checked as well, since a link is stored at both ends.
    for (const GameObjectPtr& object : {m_avatar, first, second, earlier})
        EXPECT_TRUE(Links(object).empty());
}

TEST_F(ActorItemCommandsTest, AddressedActorsBecomeAndStopBeingTheUsersObjects)
{
    // The avatar needs this flag and the actor list below to own actors.
    m_avatar->AddVariable<bool>("actorowner", true);
    m_avatar->AddVariable<Ids>("useractorlist", Ids());
    GameObjectPtr first = Marked(u"rex", u"dog", u"pets");
    GameObjectPtr second = Marked(u"fido", u"dog", u"pets");
    GameObjectPtr thing = Marked(u"bowl", u"dog", u"pets");
    for (const GameObjectPtr& dog : {first, second})
        dog->AddVariable<bool>("actor", true);
    // Asks for up to 5 while only three objects have the marker; running out of them is no
    // failure.
    auto add = questtest::LoadCommand<ActorAddObject>(
        "<objectmarker.st>pets</objectmarker.st><objectnumber.ul>5</objectnumber.ul>");
    // The limit of 1 leaves the second dog in the list, which shows that removal goes in order.
    auto remove = questtest::LoadCommand<ActorRemoveObject>(
        "<objectmarker.st>pets</objectmarker.st><objectnumber.ul>1</objectnumber.ul>");
    ASSERT_TRUE(add && remove);
    // The thing is no actor: the user manager does not take it.
    EXPECT_TRUE(add->Execute());
    EXPECT_EQ(m_avatar->GetVariable<Ids>(USERACTORLIST), Ids({first->GetId(), second->GetId()}));
    EXPECT_TRUE(remove->Execute());
    EXPECT_EQ(m_avatar->GetVariable<Ids>(USERACTORLIST), Ids({second->GetId()}));

    // With the avatar gone there is no owner to change, and both commands report false.
    GameObjectManager::GetInstance()->RemoveObject(m_avatar->GetId());
    EXPECT_FALSE(add->Execute());
    EXPECT_FALSE(remove->Execute());
}

TEST_F(ActorItemCommandsTest, TheFirstMarkedObjectWithTheSkillTakesItAndShortListsCountAsLacking)
{
    // Three parallel lists: entry i of each one belongs to the same skill.
    struct Skills
    {
        Texts names;
        STDvector<bool> active;
        STDvector<float> progress;
    };
    auto make = [](const char16_t* name, const Skills& skills) {
        GameObjectPtr object = Marked(name, u"staff", u"crew");
        object->AddVariable<Texts>("skilllist", skills.names);
        object->AddVariable<STDvector<bool>>("skillactivelist", skills.active);
        object->AddVariable<STDvector<float>>("skillprogresslist", skills.progress);
        return object;
    };
    // Knows only "cook", so the command has to pass over this object although it comes first and
    // has the marker.
    const Skills none{{"cook"}, {false}, {0.0f}};
    const Skills pilot{{"cook", "fly"}, {false, false}, {0.0f, 0.0f}};
    GameObjectPtr a = make(u"a", none);
    GameObjectPtr b = make(u"b", pilot);
    GameObjectPtr c = make(u"c", pilot);
    auto command = questtest::LoadCommand<SetSkill>(
        "<objectmarker.st>crew</objectmarker.st><name.st>fly</name.st><value.b>1</value.b>"
        "<progress.f>0.5</progress.f>");
    ASSERT_NE(command, nullptr);
    EXPECT_TRUE(command->Execute());
    // "fly" is at index 1, so only the second entry of each list changes.
    EXPECT_EQ(b->GetVariable<STDvector<bool>>(SKILLACTIVELIST), (STDvector<bool>{false, true}));
    EXPECT_EQ(b->GetVariable<STDvector<float>>(SKILLPROGRESSLIST), (STDvector<float>{0.0f, 0.5f}));
    // The second pilot stays as it was: the command stops at the first object that takes the
    // skill.
    EXPECT_EQ(c->GetVariable<STDvector<bool>>(SKILLACTIVELIST), pilot.active);
    EXPECT_EQ(a->GetVariable<STDvector<bool>>(SKILLACTIVELIST), none.active);

    // Lists shorter than SKILLLIST: no write past them, one record each, the next object
    // with the skill takes it.
    b->GetVariable<STDvector<bool>>(SKILLACTIVELIST) = {false};
    c->GetVariable<STDvector<float>>(SKILLPROGRESSLIST) = {0.0f};
    GameObjectPtr d = make(u"d", pilot);
    // Starts before the command runs, so that its records are caught.
    objecttest::LogCapture log;
    EXPECT_TRUE(command->Execute());
    EXPECT_EQ(b->GetVariable<STDvector<bool>>(SKILLACTIVELIST), (STDvector<bool>{false}));
    // This list was long enough and yet stays unchanged: both lengths are checked before either
    // list is written.
    EXPECT_EQ(c->GetVariable<STDvector<bool>>(SKILLACTIVELIST), pilot.active);
    EXPECT_EQ(c->GetVariable<STDvector<float>>(SKILLPROGRESSLIST), (STDvector<float>{0.0f}));
    EXPECT_EQ(d->GetVariable<STDvector<bool>>(SKILLACTIVELIST), (STDvector<bool>{false, true}));
    EXPECT_TRUE(questtest::HasRecord(log.Debug(), "SetSkill: skill fly of object b"));
    EXPECT_TRUE(questtest::HasRecord(log.Debug(), "SetSkill: skill fly of object c"));

    // Nobody with the skill, or nobody left: false.
    d->GetTable<VAR_BOOL_VECTOR>().erase(SKILLACTIVELIST);
    EXPECT_FALSE(command->Execute());
}

TEST_F(ActorItemCommandsTest, TheAvatarsInteractorNeedsAFolderAndAMarkerOrName)
{
    // The codes are looked up by name, so the tables must be there before the cases are built.
    AnimCodes::InitializeTables();
    m_avatar->AddVariable<bool>("actor", true);
    m_avatar->AddVariable<AnimCode>("targetanim", static_cast<AnimCode>(0));
    m_avatar->AddVariable<uint32>("interactorid", 0u);
    GameObjectPtr stool = Marked(u"stool", u"furniture", u"seat");
    struct Case
    {
        const char* tags;
        uint32 interactor;
        AnimCode code;
    };
    // A folder alone finds no interactor, and neither does a marker without a folder. With folder
    // and marker the stool is found even though the name "none" fits nothing. An unknown animation
    // such as "nodance" gives code 0.
    const Case cases[] = {
        {"<name.st>stand</name.st><interactorfolder.st>furniture</interactorfolder.st>", 0, AnimCodes::GetCode("stand")},
        {"<name.st>stand</name.st><interactorfolder.st>furniture</interactorfolder.st>"
         "<interactorname.st>stool</interactorname.st>",
         stool->GetId(), AnimCodes::GetCode("stand")},
        {"<name.st>nodance</name.st><interactorfolder.st>furniture</interactorfolder.st>"
         "<interactormarker.st>seat</interactormarker.st><interactorname.st>none</interactorname.st>",
         stool->GetId(), static_cast<AnimCode>(0)},
        {"<name.st>stand</name.st><interactormarker.st>seat</interactormarker.st>", 0, AnimCodes::GetCode("stand")},
    };
    // If "stand" were 0 as well, the rows could not tell a known animation from an unknown one.
    ASSERT_NE(AnimCodes::GetCode("stand"), 0);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.tags);
        // Neither 99 nor 1 is an expected result, so a 0 found afterwards must have been written
        // by the command.
        m_avatar->GetVariable<uint32>(INTERACTORID) = 99;
        m_avatar->GetVariable<AnimCode>(TARGETANIM) = static_cast<AnimCode>(1);
        auto command = questtest::LoadCommand<AvatarSetAnim>(std::string(c.tags) + "<blend.b>1</blend.b>");
        ASSERT_NE(command, nullptr);
        EXPECT_TRUE(command->Execute());
        EXPECT_EQ(m_avatar->GetVariable<uint32>(INTERACTORID), c.interactor);
        EXPECT_EQ(m_avatar->GetVariable<AnimCode>(TARGETANIM), c.code);
    }
    AnimCodes::Release();
}

TEST_F(ActorItemCommandsTest, GivenItemsTheAvatarMayNotHoldAreDestroyedAgain)
{
    struct Case
    {
        const char* tags;
        const char16_t* name;
        // How many of the three given items the avatar still holds afterwards.
        std::size_t held;
    };
    const Case cases[] = {
        // Unique: the first is added, the other two destroyed.
        {"<objectname.st>human_cap</objectname.st><objectfolder.st>hat</objectfolder.st>", u"human_cap", 1},
        {"<objectname.st>human_strawhat</objectname.st><objectfolder.st>hat</objectfolder.st>", u"human_strawhat", 3},
        // "minlevel" 5 above QUESTLEVEL 4.
        {"<objectname.st>human_crown</objectname.st><objectfolder.st>hat</objectfolder.st>", u"human_crown", 0},
        // Clothes only of the avatar's own folder.
        {"<objectname.st>human_coat</objectname.st><objectfolder.st>hat</objectfolder.st>", u"human_coat", 0},
        {"<objectname.st>human_scarf</objectname.st><objectfolder.st>user</objectfolder.st>", u"human_scarf", 3},
        {"<objectname.st>nothing</objectname.st><objectfolder.st>hat</objectfolder.st>", u"nothing", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.tags);
        // Counted anew for each case, because items kept from earlier cases stay in the world.
        const std::size_t before = ObjectCount();
        auto command = questtest::LoadCommand<ItemGive>(std::string(c.tags) + "<objectnumber.l>3</objectnumber.l>");
        ASSERT_NE(command, nullptr);
        objecttest::LogCapture log;
        // Refusing an item is no failure: the command returns true even when nothing is kept or
        // the entry is unknown.
        EXPECT_TRUE(command->Execute());
        const bool missing = WString(c.name) == u"nothing";
        // Compared with the flag rather than just expected, so the other cases also prove that
        // this record is absent.
        EXPECT_EQ(questtest::HasRecord(log.Console(), "the data has no entry hat\\nothing; nothing is given"),
                  missing);
        const Ids held = InventoryNamed(c.name);
        EXPECT_EQ(held.size(), c.held);
        // The total grows only by what is held. For the cap, three are given and one is kept, so
        // the count rises by 1 and not by 3.
        EXPECT_EQ(ObjectCount(), before + c.held);
        // Items that are only held, not worn, must be inactive.
        for (uint32 id : held)
            EXPECT_FALSE(Object(id)->GetVariable<bool>(ACTIVE));
    }
    auto saved = questtest::LoadCommand<ItemGive>(
        "<objectname.st>human_cap</objectname.st><objectfolder.st>hat</objectfolder.st><objectnumber.l>2</objectnumber.l>");
    ASSERT_NE(saved, nullptr);
    // Saving must write back the keys that loading requires, or the command could not be loaded
    // again.
    const std::string text = questtest::SaveCommand(*saved);
    for (const char* tag : {"<objectname.st>human_cap</objectname.st>", "<objectfolder.st>hat</objectfolder.st>",
                            "<objectnumber.l>2</objectnumber.l>"})
        EXPECT_NE(text.find(tag), std::string::npos) << tag;
}

TEST_F(ActorItemCommandsTest, EquippingPutsOnTheFirstHeldAndTakingOffTheFirstWorn)
{
    auto give = questtest::LoadCommand<ItemGive>(
        "<objectname.st>human_strawhat</objectname.st><objectfolder.st>hat</objectfolder.st>"
        "<objectnumber.l>2</objectnumber.l>");
    ASSERT_NE(give, nullptr);
    give->Execute();
    const Ids hats = Inventory();
    ASSERT_EQ(hats.size(), 2u);
    ObjectSubordinator* holders = ObjectSubordinator::GetInstance();
    // Puts on the second hat directly, without the command. The first hat held and the first hat
    // worn are now different ones, so the test can tell which of them the command picks.
    ASSERT_TRUE(holders->Attach(m_avatar->GetId(), hats[1]));
    ASSERT_TRUE(Inventory::IsItemEquipped(m_avatar->GetId(), hats[1], 0));

    // Only the second is worn: equip clear takes it off, and then finds none.
    auto off = questtest::LoadCommand<ItemEquip>(
        "<objectname.st>human_strawhat</objectname.st><objectfolder.st>hat</objectfolder.st><equip.b>0</equip.b>");
    ASSERT_NE(off, nullptr);
    EXPECT_TRUE(off->Execute());
    // Parent 0 means attached to nobody.
    EXPECT_EQ(holders->GetParentId(hats[1]), 0u);
    // Taking off only ends the wearing; both hats stay in the inventory in the same order.
    EXPECT_EQ(Inventory(), hats);
    // Nothing is worn any more, and the command still returns true.
    EXPECT_TRUE(off->Execute());

    // Without an equip tag the command puts the item on.
    auto on = questtest::LoadCommand<ItemEquip>(
        "<objectname.st>human_strawhat</objectname.st><objectfolder.st>hat</objectfolder.st>");
    ASSERT_NE(on, nullptr);
    EXPECT_TRUE(on->Execute());
    // The hat taken off before was the second; putting on starts from the front of the inventory
    // and takes the first.
    EXPECT_TRUE(Inventory::IsItemEquipped(m_avatar->GetId(), hats[0], 0));
    EXPECT_FALSE(Inventory::IsItemEquipped(m_avatar->GetId(), hats[1], 0));
    // An item the avatar does not hold cannot be put on; an unknown entry does nothing.
    auto cap = questtest::LoadCommand<ItemEquip>(
        "<objectname.st>human_cap</objectname.st><objectfolder.st>hat</objectfolder.st>");
    auto unknown = questtest::LoadCommand<ItemEquip>(
        "<objectname.st>nothing</objectname.st><objectfolder.st>hat</objectfolder.st>");
    ASSERT_TRUE(cap && unknown);
    // The two results differ on purpose: a known item that is not held gives false, an unknown
    // entry gives true.
    EXPECT_FALSE(cap->Execute());
    EXPECT_TRUE(unknown->Execute());
    const std::string saved = questtest::SaveCommand(*off);
    EXPECT_NE(saved.find("<objectfolder.st>hat</objectfolder.st>"), std::string::npos);
    EXPECT_EQ(saved.find("equip"), std::string::npos);
}

TEST_F(ActorItemCommandsTest, AchievementsOfAnEntryAreSetAndCleared)
{
    struct Case
    {
        const char* tags;
        bool result;
        // The whole set after the case, not just the change.
        std::set<uint16> unlocked;
    };
    // The rows build on each other and must keep their order: {7}, then {3, 7}, then {3} once the
    // cap's 7 is cleared. The remaining rows leave {3} alone, and only the unknown entry returns
    // false.
    const Case cases[] = {
        {"<objectname.st>human_cap</objectname.st><objectfolder.st>hat</objectfolder.st><unlock.b>1</unlock.b>", true, {7}},
        {"<objectname.st>human_strawhat</objectname.st><objectfolder.st>hat</objectfolder.st><unlock.b>1</unlock.b>",
         true, {3, 7}},
        {"<objectname.st>human_cap</objectname.st><objectfolder.st>hat</objectfolder.st><unlock.b>0</unlock.b>", true, {3}},
        // Clearing one that is not set, an entry without id, an unknown entry.
        {"<objectname.st>human_cap</objectname.st><objectfolder.st>hat</objectfolder.st><unlock.b>0</unlock.b>", true, {3}},
        {"<objectname.st>human_crown</objectname.st><objectfolder.st>hat</objectfolder.st><unlock.b>1</unlock.b>", true, {3}},
        {"<objectname.st>nothing</objectname.st><objectfolder.st>hat</objectfolder.st><unlock.b>1</unlock.b>", false, {3}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.tags);
        auto command = questtest::LoadCommand<UnlockAchievement>(c.tags);
        ASSERT_NE(command, nullptr);
        EXPECT_EQ(command->Execute(), c.result);
        // Comparing the whole set also catches an id that was added or cleared by mistake.
        EXPECT_EQ(USERMANAGER()->m_Achievements, c.unlocked);
    }
}

TEST_F(ActorItemCommandsTest, TheAdvisorNamesTheNewItemByItsText)
{
    const std::string root = testsupport::MakeTempFolder("item_texts");
    // One row under the column names. The command's folder and name tags pick the row, and the
    // last column is the text to be shown.
    testsupport::WriteFile(root + "/en.txt", textfiles::Utf16File(u"folder\tlabel\ttextual\n"
                                                                  u"objectname\thuman_cap\tPeaked cap\n"));
    ASSERT_TRUE(LANGUAGE()->LoadLanguage(u"en", {questtest::SystemPath(root)}, false));
    // The message system is global; messages left by other tests would upset the count below.
    MESSAGESYSTEM()->ClearMessages();
    auto command = questtest::LoadCommand<ItemInInventoryMessage>(
        "<name.st>human_cap</name.st><folder.st>objectname</folder.st>");
    ASSERT_NE(command, nullptr);
    EXPECT_TRUE(command->Execute());
    ASSERT_EQ(MESSAGESYSTEM()->GetMessages().size(), 1u);
    const MessageSystem::tMessage& message = MESSAGESYSTEM()->GetMessages().front();
    EXPECT_EQ(message.m_sReporter, u"reporter");
    EXPECT_EQ(message.m_sLabel, u"newitem");
    // The message carries the translated text and not the item's internal name.
    EXPECT_EQ(message.m_Parameters, WStringList({u"Peaked cap"}));
    MESSAGESYSTEM()->ClearMessages();
}

// Runs each command with the avatar already removed. Most important is that none of them creates
// or keeps an object for a user who is not there.
TEST_F(ActorItemCommandsTest, WithoutAnAvatarOnlyTheObjectCommandsFail)
{
    GameObjectManager::GetInstance()->RemoveObject(m_avatar->GetId());
    struct Case
    {
        // Owned here, so a case cannot be copied; the array is not const and the loop takes each
        // case by reference.
        std::unique_ptr<Command> command;
        bool result;
    };
    Case cases[] = {
        {questtest::LoadCommand<ActorIncrementQuestlevel>("<onload.b>0</onload.b>"), true},
        {questtest::LoadCommand<ActorLink>("<objectmarker.st>pair</objectmarker.st>"), true},
        {questtest::LoadCommand<AvatarSetAnim>("<name.st>stand</name.st>"), false},
        {questtest::LoadCommand<ItemGive>(
             "<objectname.st>human_cap</objectname.st><objectfolder.st>hat</objectfolder.st><objectnumber.l>1</objectnumber.l>"),
         true},
        {questtest::LoadCommand<ItemEquip>("<objectname.st>human_cap</objectname.st><objectfolder.st>hat</objectfolder.st>"),
         true},
    };
    // Counted after the avatar has gone, so any difference comes from the commands.
    const std::size_t before = ObjectCount();
    for (Case& c : cases)
    {
        ASSERT_NE(c.command, nullptr);
        EXPECT_EQ(c.command->Execute(), c.result);
    }
    // Giving the cap returned true, yet no item without an owner may be left in the world.
    EXPECT_EQ(ObjectCount(), before);
}

TEST_F(ActorItemCommandsTest, AMissingRequiredKeyIsRecordedAndTheCommandDiscarded)
{
    struct Case
    {
        // A plain function pointer, so commands of different types fit into one table. Each lambda
        // captures nothing, which lets it convert, and it turns the pointer to its own command
        // type into one to Command.
        std::unique_ptr<Command> (*load)(const std::string& tags);
        const char* tags;
        const char* record;
    };
    // Each row leaves out exactly one required key, so the record can be traced to that key.
    // SetSkill, for instance, has a row each for name, value and progress.
    const Case cases[] = {
        {[](const std::string& t) -> std::unique_ptr<Command> { return questtest::LoadCommand<SetSkill>(t); },
         "<value.b>1</value.b><progress.f>1</progress.f>", "Could not load c_sName parameter"},
        {[](const std::string& t) -> std::unique_ptr<Command> { return questtest::LoadCommand<SetSkill>(t); },
         "<name.st>fly</name.st><progress.f>1</progress.f>", "Could not load c_sValue parameter"},
        {[](const std::string& t) -> std::unique_ptr<Command> { return questtest::LoadCommand<SetSkill>(t); },
         "<name.st>fly</name.st><value.b>1</value.b>", "Could not load c_sProgress parameter"},
        {[](const std::string& t) -> std::unique_ptr<Command> { return questtest::LoadCommand<AvatarSetAnim>(t); },
         "<blend.b>1</blend.b>", "Could not load c_sAnim parameter"},
        {[](const std::string& t) -> std::unique_ptr<Command> { return questtest::LoadCommand<ItemGive>(t); },
         "<objectname.st>a</objectname.st><objectnumber.l>1</objectnumber.l>", "could not load object name or folder"},
        {[](const std::string& t) -> std::unique_ptr<Command> { return questtest::LoadCommand<ItemGive>(t); },
         "<objectname.st>a</objectname.st><objectfolder.st>b</objectfolder.st>", "could not load object number"},
        {[](const std::string& t) -> std::unique_ptr<Command> { return questtest::LoadCommand<ItemEquip>(t); },
         "<objectfolder.st>b</objectfolder.st>", "Could not load item name"},
        {[](const std::string& t) -> std::unique_ptr<Command> { return questtest::LoadCommand<ItemEquip>(t); },
         "<objectname.st>a</objectname.st>", "Could not load item folder"},
        {[](const std::string& t) -> std::unique_ptr<Command> { return questtest::LoadCommand<UnlockAchievement>(t); },
         "<objectfolder.st>b</objectfolder.st><unlock.b>1</unlock.b>", "Could not read achievement name"},
        {[](const std::string& t) -> std::unique_ptr<Command> { return questtest::LoadCommand<UnlockAchievement>(t); },
         "<objectname.st>a</objectname.st><unlock.b>1</unlock.b>", "Could not read achievement folder"},
        {[](const std::string& t) -> std::unique_ptr<Command> { return questtest::LoadCommand<UnlockAchievement>(t); },
         "<objectname.st>a</objectname.st><objectfolder.st>b</objectfolder.st>", "Could not read achievement unlock"},
        {[](const std::string& t) -> std::unique_ptr<Command> { return questtest::LoadCommand<ItemInInventoryMessage>(t); },
         "<folder.st>b</folder.st>", "Could not read item name"},
        {[](const std::string& t) -> std::unique_ptr<Command> { return questtest::LoadCommand<ItemInInventoryMessage>(t); },
         "<name.st>a</name.st>", "Could not read language folder"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.tags);
        // A new capture for each case, so a record from an earlier row cannot satisfy a later one.
        // This matters where one command has several rows.
        objecttest::LogCapture log;
        // Null is the whole result of a failed load: no half-filled command is handed out.
        EXPECT_EQ(c.load(c.tags), nullptr);
        EXPECT_TRUE(questtest::HasRecord(log.Console(), c.record));
    }
}
} // namespace
