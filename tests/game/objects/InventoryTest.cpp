// The inventory on a small wardrobe: an avatar and a clerk with slots and default clothes,
// items that replace one another, replace objects and additional items, unique, clothes,
// level, slot and cast rules; what the host hears (objective events, window refreshes, the
// update messages per network mode), and the two mends: a nesting bound for data whose
// items replace each other, and made items the owner refuses destroyed again.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectSubordinator.h"
#include "base/utils/BaseApplication.h"
#include "base/utils/StringConversion.h"
#include "engine/main/NiPoint3.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/Inventory.h"
#include "game/objects/ObjectsHost.h"
#include "support/ObjectHostDouble.h"
#include "tests/game/objects/AvatarHostDouble.h"
#include "tests/base/gameobject/DataTreeTestSupport.h"

namespace
{
using Ids = STDvector<uint32>;
using objecttest::LogCapture;

// A match on part of a record is enough, so an expected text can leave out whatever the log puts
// around it.
bool Has(const std::vector<WString>& records, const char* text)
{
    for (const WString& record : records)
        if (LogCapture::Narrow(record).find(text) != std::string::npos)
            return true;
    return false;
}

// Debug and console records pile up in shared lists. A test that checks for the absence of a
// record, or repeats a check in a loop, empties both first so that older records cannot decide the
// result.
void Clear()
{
    LogCapture::Debug().clear();
    LogCapture::Console().clear();
}

// Gives the tests a concrete application whose m_uNetworkMode they can set; the three overrides
// exist because a BaseApplication needs them and do no work here.
class WardrobeApplication : public BaseApplication
{
public:
    bool Initialize() override { return true; }
    void Shutdown() override {}
    void Tick() override {}
};

// Stands in for the game around the inventory: it answers the item register's questions from fixed
// data and writes down events, refreshes and messages, so that tests can compare whole lists,
// order included.
class WardrobeHost : public AvatarHostDouble
{
public:
    // Keeps three kinds of event and drops the rest, which lets tests compare the complete list. A
    // record is the event's number and the object's name, such as "303 human_cap"; a null object
    // leaves the name empty. No count is recorded, so adding and removing an item look alike.
    void SendObjectiveEvent(ObjectiveEvent event, GameObjectPtr object) override
    {
        if (event == kItemEquipped || event == kItemUnEquipped || event == kItemsInInventory)
            events.push_back(std::to_string(event) + " " + (object ? std::string(ToNarrow(object->GetName())) : std::string()));
    }
    // The index operator inserts an empty name for a key it does not know. "gear/unknown"
    // therefore yields an empty name, which is how the tests get an unregistered item.
    WString GetItemName(const String& key) override { return key == "gear/helmet" ? u"human_helmet" : names[key]; }
    // A key that is not empty gets the folder "gear" even if it has no name, so an unknown item
    // differs from a known one by its name alone.
    WString GetItemFolder(const String& key) override { return key.empty() ? WString() : WString(u"gear"); }
    void RefreshInventoryWindow() override { ++refreshes; }
    void SendToLocationService(uint32 id, const STDvector<NetVariable>& vars) override { Sent("service", id, vars); }
    void SendToClients(uint32 id, const STDvector<NetVariable>& vars) override { Sent("clients", id, vars); }

    // Builds one line from the receiver, the object id and the type number of the variables in
    // their order, for example "clients 12 22". Values are left out, so a test on these lines says
    // which variables went out but not what they held.
    void Sent(const char* to, uint32 id, const STDvector<NetVariable>& vars)
    {
        std::string line = std::string(to) + " " + std::to_string(id);
        for (const NetVariable& v : vars)
            line += " " + std::to_string(v.type);
        sent.push_back(line);
    }

    // Counts from zero in every test, because googletest builds a new fixture, and with it a new
    // host, for each one.
    uint32 refreshes = 0;
    // Register keys use a forward slash and map to the object name without its folder. The helmet
    // is missing here because GetItemName answers for it directly.
    std::map<String, WString> names{{"gear/bag", u"human_bag"}};
    std::vector<std::string> events;
    std::vector<std::string> sent;
};

// Builds the same small world before each test: data entries on disk, an avatar and a clerk made
// from them, and doubles for the application and the host. The two owners differ on purpose in
// slots, user, level and default clothes, so a rule can be tried on both.
class InventoryTest : public objecttest::DataTreeTest
{
protected:
    void SetUp() override
    {
        DataTreeTest::SetUp();
        // The object manager is a singleton shared with other tests, so objects left in it would
        // upset the object counts and the ids looked up here.
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        // Declares the type of the keys used in the entries below; questlevel, for instance, is
        // read back as uint32. The three wide string lists are typed here as well, but their
        // values come from AddLinkVariables.
        WriteData("datatypes.ini", "parentslotlist = string_vector\nparentnodename = string\n"
                                   "slotlist = string_vector\nattachmentcastreference = string_vector\n"
                                   "defaultbaseattachmentlist = wstring_vector\nreplaceslotlist = wstring_vector\n"
                                   "additionalitemlist = wstring_vector\ninventory = bool\nunique = bool\n"
                                   "clothes = bool\nminlevel = long\navatar = bool\nusersave = bool\n"
                                   "questlevel = ulong\nuserid = ulong\ntexturelayer = string\n");
        // The slot list has no "wings", and questlevel 2 lies below the helmet's minlevel of 5.
        // The refusals expected in the tests rest on these two facts.
        WriteData("person/avatar.ini", "avatar = 1\ninventory = 1\nusersave = 1\nuserid = 7\nquestlevel = 2\n"
                                       "attachmentcastreference = human\n"
                                       "slotlist = head, body, legs, back, neck, lefthand, belt, p1, p2\n");
        // No questlevel, no usersave and no default clothes: the clerk shows what happens to an
        // owner to whom those rules do not apply. It also lacks the neck, lefthand and belt slots.
        WriteData("person/clerk.ini", "inventory = 1\nattachmentcastreference = human\nslotlist = head, body, legs, back\n");
        // Without the inventory flag; AddLinkVariables leaves out the inventory list for it too.
        WriteData("person/statue.ini", "attachmentcastreference = human\n");
        // Pairs of object name and entry text. An item takes all the slots in parentslotlist, so
        // the overall competes with both shirt and trousers. The two paints name no slot and
        // differ in the prefix, which is what the cast rule looks at.
        const char* items[][2] = {
            {"human_shirt", "parentnodename = body\nparentslotlist = body\n"},
            {"human_trousers", "parentnodename = legs\nparentslotlist = legs\n"},
            {"human_overall", "parentnodename = body\nparentslotlist = body, legs\n"},
            {"human_apron", "parentnodename = body\nparentslotlist = body\nusersave = 1\n"},
            {"human_crown", "parentnodename = head\nparentslotlist = head\nunique = 1\n"},
            {"human_cap", "parentnodename = head\nparentslotlist = head\n"},
            {"human_helmet", "parentnodename = head\nparentslotlist = head\nminlevel = 5\n"},
            {"human_suit", "parentnodename = body\nparentslotlist = body\nclothes = 1\n"},
            {"human_wings", "parentnodename = wings\nparentslotlist = wings\n"},
            {"robot_paint", "texturelayer = paint\n"},
            {"human_paint", "texturelayer = paint\n"},
            {"human_cape", "parentnodename = back\nparentslotlist = back\n"},
            {"human_collar", "parentnodename = neck\nparentslotlist = neck\n"},
            {"human_sash", "parentnodename = back\nparentslotlist = back\n"},
            {"human_bag", "parentnodename = lefthand\nparentslotlist = lefthand\n"},
            {"human_strap", "parentnodename = belt\nparentslotlist = belt\n"},
            {"human_ping", "parentnodename = p1\nparentslotlist = p1\n"},
            {"human_pong", "parentnodename = p2\nparentslotlist = p2\n"},
        };
        for (const auto& item : items)
            WriteData(std::string("gear/") + item[0] + ".ini", item[1]);
        // Comes after the last WriteData and before the first Make, since the objects below are
        // built from these entries.
        StartData();
        // Has to be set before the avatar and the clerk are made, because their inventory and link
        // lists are added by this hook.
        ObjectHostDouble::Shared().newObject = &AddLinkVariables;
        // Kept for TearDown: m_application is a member of the fixture and must not stay registered
        // once the fixture is gone.
        m_previous = GetBaseApplication();
        SetBaseApplication(&m_application);
        ObjectsHost::Install(&m_host);
        m_avatar = Make(u"avatar", u"person");
        m_clerk = Make(u"clerk", u"person");
        // Window refreshes are expected for this object alone, so the adding test depends on the
        // host naming the avatar here.
        m_host.avatar = m_avatar->GetId();
        m_avatar->GetVariable<uint32>(USERID) = 7;
    }
    void TearDown() override
    {
        // Takes m_host out before the objects are removed and before it is destroyed together with
        // the fixture.
        ObjectsHost::Install(nullptr);
        SetBaseApplication(m_previous);
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        DataTreeTest::TearDown();
    }
    // Link and inventory lists on every object, as the standard set gives them; a statue has
    // no inventory.
    static bool AddLinkVariables(GameObject* object)
    {
        // Lists that are already there keep their contents. The test on the first letter singles
        // out "inventorylist", the one name of the four that starts with an i, and skips it for
        // the statue.
        for (const char* list : {"childidlist", "limbidlist", "layeridlist", "inventorylist"})
            if (!object->HasVariable<Ids>(list) && (object->GetName() != u"statue" || list[0] != 'i'))
                object->AddVariable<Ids>(list, Ids());
        // Zero stands for no parent and no owner; removing an item is expected to bring ownerid
        // back to it.
        for (const char* id : {"parentid", "ownerid"})
            if (!object->HasVariable<uint32>(id))
                object->AddVariable<uint32>(id, 0u);
        // The bag test reads the x of 1 back from the item it creates.
        object->AddVariable<NiPoint3>("translation", NiPoint3(1.0f, 2.0f, 3.0f));
        if (!object->HasVariable<bool>("active"))
            object->AddVariable<bool>("active", false);
        // The key lists as the item register writes them.
        static const std::map<WString, std::pair<const char*, WStringList>> kLists = {
            {u"human_cape", {"replaceslotlist", {u"gear\\human_collar", u"gear\\nothing"}}},
            {u"human_sash", {"replaceslotlist", {u"gear\\human_helmet"}}},
            {u"human_ping", {"replaceslotlist", {u"gear\\human_pong"}}},
            {u"human_pong", {"replaceslotlist", {u"gear\\human_ping"}}},
            {u"human_bag", {"additionalitemlist", {u"gear\\human_strap", u"gear\\nothing"}}},
            {u"avatar", {"defaultbaseattachmentlist", {u"gear\\human_shirt", u"gear\\human_trousers"}}},
        };
        // An object has at most one of these lists, chosen by its name. The "gear\\nothing" keys
        // have no entry behind them, to show that a missing item is passed over. Ping and pong
        // name each other, which is what makes the nesting test run into the bound.
        if (const auto found = kLists.find(object->GetName()); found != kLists.end())
            object->AddVariable<WStringList>(found->second.first, found->second.second);
        return true;
    }
    static GameObjectPtr Make(const WString& name, const WString& folder = u"gear")
    {
        // EXPECT is used because the ASSERT macros return without a value and so do not compile in
        // a function that returns one. After a failure the caller still gets the empty pointer.
        GameObjectPtr object;
        AppGameObject::CreateObject(object, name, folder, NiPoint3(0.0f, 0.0f, 0.0f), -1.0f, false, 0, 0, 0);
        EXPECT_TRUE(object) << ToNarrow(name);
        return object;
    }
    // Made and held by the owner.
    GameObjectPtr Held(const WString& name, const GameObjectPtr& owner)
    {
        // Works only for an item the owner accepts: the avatar could not hold a helmet this way.
        // The last argument asks for no window refresh, so m_host.refreshes stays out of it.
        GameObjectPtr item = Make(name);
        EXPECT_TRUE(Inventory::AddItemToInventory(owner->GetId(), item->GetId(), false)) << ToNarrow(name);
        return item;
    }
    // The names of what hangs on the holder, sorted.
    static std::vector<std::string> Worn(const GameObjectPtr& holder)
    {
        // Ids without an object are left out, and sorting makes the result independent of the
        // order in which ids were given.
        std::set<uint32> ids;
        ObjectSubordinator::GetInstance()->GetChildIds(holder, ids);
        std::vector<std::string> names;
        for (uint32 id : ids)
            if (GameObjectPtr child = Object(id))
                names.push_back(std::string(ToNarrow(child->GetName())));
        std::sort(names.begin(), names.end());
        return names;
    }
    // Keeps the order of the ids and writes "missing" for one without an object, so a dangling id
    // in an inventory list shows up in the comparison, where Worn would drop it.
    static std::vector<std::string> Names(const Ids& ids)
    {
        std::vector<std::string> names;
        for (uint32 id : ids)
            names.push_back(Object(id) ? std::string(ToNarrow(Object(id)->GetName())) : std::string("missing"));
        return names;
    }
    // Counts all objects in the manager. Compared before and after a refusal, it shows whether a
    // made item was destroyed or left behind.
    static std::size_t ObjectCount() { return GameObjectManager::GetInstance()->m_Objects.size(); }
    uint32 A() const { return m_avatar->GetId(); }

    WardrobeApplication m_application;
    BaseApplication* m_previous = nullptr;
    WardrobeHost m_host;
    GameObjectPtr m_avatar;
    GameObjectPtr m_clerk;
};

// Follows one cap and one shirt through adding and removing and checks that the owner's list, the
// item's OWNERID and USERID, the events and the refreshes agree after each step.
TEST_F(InventoryTest, AddingAndRemovingKeepOwnerAndItemTogether)
{
    LogCapture log;
    GameObjectPtr cap = Make(u"human_cap");
    EXPECT_TRUE(Inventory::AddItemToInventory(A(), cap->GetId(), true));
    EXPECT_EQ(cap->GetVariable<uint32>(OWNERID), A());
    // An avatar's item takes its user; a held item again is refused silently.
    EXPECT_EQ(cap->GetVariable<uint32>(USERID), 7u);
    EXPECT_FALSE(Inventory::AddItemToInventory(A(), cap->GetId(), true));
    // The avatar's list is read only if the clerk's add succeeds. The check accepts a refusal as
    // well as a success that leaves the avatar with exactly one item.
    EXPECT_FALSE(Inventory::AddItemToInventory(m_clerk->GetId(), cap->GetId(), true) &&
                 Inventory::GetInventoryList(A()).size() != 1);

    // The clerk is no avatar: no user, no +1 event; its removal still sends -1 and clears USERID.
    GameObjectPtr shirt = Make(u"human_shirt");
    EXPECT_TRUE(Inventory::AddItemToInventory(m_clerk->GetId(), shirt->GetId(), true));
    EXPECT_FALSE(shirt->HasVariable<uint32>(USERID));
    EXPECT_TRUE(Inventory::RemoveItemFromInventory(m_clerk->GetId(), shirt->GetId()));
    EXPECT_EQ(shirt->GetVariable<uint32>(USERID), 0u);
    EXPECT_EQ(shirt->GetVariable<uint32>(OWNERID), 0u);
    // The shirt is no longer in the clerk's list, so a second removal is refused and adds no event
    // to the list compared next.
    EXPECT_FALSE(Inventory::RemoveItemFromInventory(m_clerk->GetId(), shirt->GetId()));
    // One record comes from adding the cap to the avatar and one from removing the shirt from the
    // clerk. The refused calls and the clerk's add have left none.
    EXPECT_EQ(m_host.events, (std::vector<std::string>{"303 human_cap", "303 human_shirt"}));
    // Only the current avatar's window refreshes, and on adding only when asked.
    EXPECT_EQ(m_host.refreshes, 1u);
    // Removing takes no refresh argument and refreshes the avatar's window regardless, hence the
    // step from 1 to 2.
    EXPECT_TRUE(Inventory::RemoveItemFromInventory(A(), cap->GetId()));
    EXPECT_EQ(m_host.refreshes, 2u);
    EXPECT_EQ(cap->GetVariable<uint32>(USERID), 0u);

    // No INVENTORYLIST, missing objects: refused silently.
    GameObjectPtr statue = Make(u"statue", u"person");
    // Secures the precondition: with a list on the statue, the refusal below would prove nothing
    // about owners without one.
    ASSERT_FALSE(statue->HasVariable<Ids>(INVENTORYLIST));
    Clear();
    EXPECT_FALSE(Inventory::AddItemToInventory(statue->GetId(), cap->GetId(), true));
    EXPECT_FALSE(Inventory::AddItemToInventory(0, cap->GetId(), true));
    EXPECT_FALSE(Inventory::AddItemToInventory(A(), 99999, true));
    EXPECT_TRUE(LogCapture::Console().empty());
    EXPECT_TRUE(Inventory::GetInventoryList(statue->GetId()).empty());
    // Starts with a made-up id to show that the call empties the list instead of adding to it.
    Ids out{5};
    EXPECT_TRUE(Inventory::GetEquippedItems(statue->GetId(), out, 0));
    EXPECT_TRUE(out.empty());
    // Filled again, since a missing owner must leave the list empty too, although the call then
    // returns false. An owner without an inventory counts as success with nothing worn.
    out = {5};
    EXPECT_FALSE(Inventory::GetEquippedItems(99999, out, 0));
    EXPECT_TRUE(out.empty());
}

TEST_F(InventoryTest, UniqueItemsAndTheRulesOfTheDataEntryRefuseAdding)
{
    LogCapture log;
    // Unique by data: the entry's rule refuses first.
    Held(u"human_crown", m_avatar);
    // The entry says unique = 1 and the avatar already holds one crown, so the second is turned
    // down by name and folder.
    EXPECT_FALSE(Inventory::AddItemToInventory(A(), Make(u"human_crown")->GetId(), false));
    EXPECT_TRUE(Has(LogCapture::Console(), "item can't be added to the inventory!"));
    // Unique by the object's variable only: the list walk refuses with its own record.
    Held(u"human_cap", m_avatar);
    GameObjectPtr second = Make(u"human_cap");
    // The cap's entry says nothing of unique. With the flag on this object alone the entry's rules
    // let it pass, and the refusal has to come from the walk over the held items.
    second->AddVariable<bool>("unique", true);
    EXPECT_FALSE(Inventory::AddItemToInventory(A(), second->GetId(), false));
    EXPECT_TRUE(Has(LogCapture::Console(), "Unique item [human_cap,gear] can't be added more than 1 times"));
    // The refused cap has not slipped into the list: one is still held.
    EXPECT_EQ(Inventory::CountInventoryItems(A(), u"human_cap", u"gear"), 1u);

    struct Case
    {
        const char16_t* name;
        bool clerk;
        bool checkClothes;
        bool fits;
    };
    // The suit appears three times with either the owner or checkClothes changed, so its refusal
    // is tied to both conditions together: an avatar as owner and the check switched on. The
    // helmet does the same for the level.
    const Case cases[] = {
        {u"human_helmet", false, false, false}, // minlevel 5 over QUESTLEVEL 2
        {u"human_helmet", true, false, true},   // the clerk has no QUESTLEVEL
        {u"human_suit", false, true, false},    // clothes of another folder than the avatar's
        {u"human_suit", false, false, true},
        {u"human_suit", true, true, true},      // only avatars keep to their clothes
        {u"human_nothing", true, false, true},  // made in code: no entry rules to keep
    };
    // The question is put by name and folder, so no item has to be made for a case.
    for (const Case& c : cases)
        EXPECT_EQ(Inventory::CanAddItemToInventory(c.clerk ? m_clerk->GetId() : A(), c.name, u"gear", c.checkClothes),
                  c.fits)
            << ToNarrow(c.name) << c.clerk << c.checkClothes;
    // An owner id that names no object is answered with a refusal.
    EXPECT_FALSE(Inventory::CanAddItemToInventory(0, u"human_cap", u"gear", false));
    // A usersave item in an owner that is not: recorded, added all the same.
    EXPECT_TRUE(Inventory::AddItemToInventory(m_clerk->GetId(), Make(u"human_apron")->GetId(), false));
    // Debug and not the console: the mismatch is noted but does not stop the add.
    EXPECT_TRUE(Has(LogCapture::Debug(), "usersave item gear\\human_apron added to non usersave objects person\\clerk"));
}

// Tries items that fit and items that fail on one rule each, then calls with items the target does
// not hold or that do not exist.
TEST_F(InventoryTest, EquippingKeepsToSlotsAndCasts)
{
    LogCapture log;
    struct Case
    {
        const char16_t* name;
        bool fits;
        const char* record;
    };
    // The wings fail because the avatar's slotlist lacks "wings". The robot paint needs no slot
    // and fails on its prefix, as the avatar's attachmentcastreference is "human"; the human paint
    // is its counterpart that passes.
    const Case cases[] = {
        {u"human_cap", true, nullptr},
        {u"human_wings", false, "Target Object avatar doesn't have slot: wings"},
        {u"robot_paint", false, "Item (robot_paint) doesn't match Target (avatar)"},
        {u"human_paint", true, nullptr},
    };
    for (const Case& c : cases)
    {
        // Adding succeeds for all four, so slots and casts are checked on equipping and not on
        // adding. Clear comes after it to drop records the add may have written.
        GameObjectPtr item = Held(c.name, m_avatar);
        Clear();
        EXPECT_EQ(Inventory::EquipItem(A(), item->GetId(), 0, true, true, false), c.fits) << ToNarrow(c.name);
        // The return value and the later state must agree, so a refused item is also not left half
        // equipped.
        EXPECT_EQ(Inventory::IsItemEquipped(A(), item->GetId(), 0), c.fits);
        if (c.record)
        {
            EXPECT_TRUE(Has(LogCapture::Console(), c.record)) << c.record;
        }
    }
    // Not held: refused before anything; a clerk holding nothing of the avatar's.
    GameObjectPtr loose = Make(u"human_shirt");
    EXPECT_FALSE(Inventory::EquipItem(A(), loose->GetId(), 0, true, true, true));
    // The id is taken from the avatar's list: the item exists, but the clerk does not hold it.
    EXPECT_FALSE(Inventory::EquipItem(m_clerk->GetId(), Inventory::GetInventoryList(A()).front(), 0, true, true, true));
    EXPECT_FALSE(Inventory::CanEquipItem(A(), 99999));
    EXPECT_TRUE(Has(LogCapture::Debug(), "Can't equip item: invalid item or invalid target"));
    // A missing object has no slots and gives false, while the next line checks a name near the
    // end of the avatar's list.
    EXPECT_FALSE(Inventory::HasSlot(99999, "head"));
    EXPECT_TRUE(Inventory::HasSlot(A(), "belt"));
}

// Walks through a chain of swaps on the body and legs slots. Defaults can come back because the
// shirt and the trousers are both in the inventory and named in the avatar's default list.
TEST_F(InventoryTest, AReplacementGivesTheOldItemsFreedSlotsTheirDefaults)
{
    GameObjectPtr shirt = Held(u"human_shirt", m_avatar);
    GameObjectPtr trousers = Held(u"human_trousers", m_avatar);
    GameObjectPtr overall = Held(u"human_overall", m_avatar);
    GameObjectPtr apron = Held(u"human_apron", m_avatar);
    // The result is the id of the held trousers. The two lines after it give 0, once because no
    // default covers the head and once because the clerk has no default list.
    ASSERT_EQ(Inventory::FindDefaultItemForSlot(A(), "legs", 0), trousers->GetId());
    EXPECT_EQ(Inventory::FindDefaultItemForSlot(A(), "head", 0), 0u);
    EXPECT_EQ(Inventory::FindDefaultItemForSlot(m_clerk->GetId(), "legs", A()), 0u);

    ASSERT_TRUE(Inventory::EquipItem(A(), shirt->GetId(), 0, true, true, true));
    ASSERT_TRUE(Inventory::EquipItem(A(), trousers->GetId(), 0, true, true, true));
    // The overall takes both slots: nothing is left to refill.
    ASSERT_TRUE(Inventory::EquipItem(A(), overall->GetId(), 0, true, true, true));
    // Shirt and trousers both came off, as each shares a slot with the overall.
    EXPECT_EQ(Worn(m_avatar), (std::vector<std::string>{"human_overall"}));
    // The apron takes the body only: the legs get the trousers back.
    m_host.events.clear();
    ASSERT_TRUE(Inventory::EquipItem(A(), apron->GetId(), 0, true, true, true));
    EXPECT_EQ(Worn(m_avatar), (std::vector<std::string>{"human_apron", "human_trousers"}));
    // The order counts: the trousers are back on before the overall is reported as taken off, and
    // the apron comes last. 301 marks an item put on and 302 one taken off.
    EXPECT_EQ(m_host.events, (std::vector<std::string>{"301 human_trousers", "302 human_overall", "301 human_apron"}));
    EXPECT_TRUE(apron->GetBoolVariable(ACTIVE));

    // Unequipping with defaults refills the body with the shirt; without, nothing comes back.
    EXPECT_TRUE(Inventory::UnequipItem(A(), apron->GetId(), 0, true, 0, true));
    // The trousers were not touched by this; only the body had been freed, and the shirt is its
    // default.
    EXPECT_EQ(Worn(m_avatar), (std::vector<std::string>{"human_shirt", "human_trousers"}));
    EXPECT_FALSE(apron->GetBoolVariable(ACTIVE));
    // The apron is already off, so unequipping it again is refused and refills nothing.
    EXPECT_FALSE(Inventory::UnequipItem(A(), apron->GetId(), 0, true, 0, true));
    // The fourth argument is false here, so the freed body stays bare although the shirt is a
    // default still held.
    EXPECT_TRUE(Inventory::UnequipItem(A(), shirt->GetId(), 0, false, 0, true));
    EXPECT_EQ(Worn(m_avatar), (std::vector<std::string>{"human_trousers"}));
    Ids worn;
    EXPECT_TRUE(Inventory::GetEquippedItems(A(), worn, 0));
    EXPECT_EQ(Names(worn), (std::vector<std::string>{"human_trousers"}));
    // Taking an item off leaves it in the inventory: shirt, trousers, overall and apron are all
    // still held.
    EXPECT_EQ(Inventory::GetInventoryList(A()).size(), 4u);
}

// Checks the companions named in replaceslotlist: they are made when missing, worn with their item
// and taken off with it.
TEST_F(InventoryTest, ReplaceObjectsComeAndGoWithTheirItem)
{
    LogCapture log;
    // Its list names the collar, which has an entry, and "gear\\nothing", which has none. The
    // avatar holds no collar yet.
    GameObjectPtr cape = Held(u"human_cape", m_avatar);
    ASSERT_TRUE(Inventory::EquipItem(A(), cape->GetId(), 0, true, true, false));
    // The collar was made into the inventory; the missing entry was skipped.
    EXPECT_EQ(Names(Inventory::GetInventoryList(A())), (std::vector<std::string>{"human_cape", "human_collar"}));
    EXPECT_EQ(Worn(m_avatar), (std::vector<std::string>{"human_cape", "human_collar"}));
    // One call for the cape takes the collar off as well.
    EXPECT_TRUE(Inventory::UnequipItem(A(), cape->GetId(), 0, false, 0, true));
    EXPECT_TRUE(Worn(m_avatar).empty());
    // Equipped again without replace objects: the held collar stays off.
    ASSERT_TRUE(Inventory::EquipItem(A(), cape->GetId(), 0, false, true, false));
    EXPECT_EQ(Worn(m_avatar), (std::vector<std::string>{"human_cape"}));

    // A replace object the owner refuses (a level too low) does not stay in the world.
    const std::size_t before = ObjectCount();
    // Made after the count was taken, so the sash itself accounts for the one extra object
    // expected below.
    GameObjectPtr sash = Held(u"human_sash", m_clerk);
    // Without this variable the clerk would accept the helmet, since an owner without QUESTLEVEL
    // is not held to a level. With 1 against a minlevel of 5 the helmet is refused.
    m_clerk->AddVariable<uint32>("questlevel", 1u);
    // The sash is still equipped; a refused replace object does not fail the item that asked for
    // it.
    ASSERT_TRUE(Inventory::EquipItem(m_clerk->GetId(), sash->GetId(), 0, true, true, false));
    EXPECT_EQ(ObjectCount(), before + 1);
    EXPECT_TRUE(Has(LogCapture::Console(), "replace object [gear\\human_helmet] refused by its owner"));
}

// Equipping ping brings pong, whose own list brings ping again, and so on without an end of its
// own. The bound has to cut this off and leave a usable state.
TEST_F(InventoryTest, ItemsThatReplaceEachOtherStopAtTheNestingBound)
{
    LogCapture log;
    GameObjectPtr ping = Held(u"human_ping", m_avatar);
    // The refusal happens deep inside the nesting, and the outermost call still reports success.
    EXPECT_TRUE(Inventory::EquipItem(A(), ping->GetId(), 0, true, true, false));
    EXPECT_TRUE(Has(LogCapture::Debug(), "equip nesting deeper than 16 refused"));
    EXPECT_EQ(Worn(m_avatar), (std::vector<std::string>{"human_ping", "human_pong"}));
    // Ping was held and pong was made once. The repeated rounds found both in the inventory and
    // made no more copies.
    EXPECT_EQ(Inventory::GetInventoryList(A()).size(), 2u);
    // The bound is left again: a plain item equips as ever.
    EXPECT_TRUE(Inventory::EquipItem(A(), Held(u"human_cap", m_avatar)->GetId(), 0, true, true, false));
}

TEST_F(InventoryTest, CreatedItemsComeWithTheirAdditionalItemsOrNotAtAll)
{
    LogCapture log;
    // Empties the avatar's default clothes, so the comparison of the list further down sees just
    // the key that this creation adds.
    m_avatar->GetVariable<WStringList>(DEFAULTBASEATTACHMENTLIST).clear();
    const uint32 bag = Inventory::CreateInventoryItem(A(), "gear/bag", true, true);
    // Stops the test here on failure, because the next line dereferences the object behind the id.
    ASSERT_NE(bag, 0u);
    EXPECT_EQ(Object(bag)->GetVariable<NiPoint3>(TRANSLATION).x, 1.0f);
    // The strap comes from the bag's additionalitemlist and goes to the belt, a slot of its own.
    EXPECT_EQ(Worn(m_avatar), (std::vector<std::string>{"human_bag", "human_strap"}));
    // This record stems from the second, missing key in that list. It names the bag, and the bag
    // is created all the same.
    EXPECT_TRUE(Has(LogCapture::Console(), "AppGameObject: could not create item (gear/bag)"));
    // The key joins the default list with backslashes.
    EXPECT_EQ(m_avatar->GetVariable<WStringList>(DEFAULTBASEATTACHMENTLIST), WStringList{u"gear\\bag"});
    // Keys are compared as written: the register's forward slash does not match the stored
    // backslash.
    EXPECT_FALSE(Inventory::IsDefaultBaseAttachment(u"gear/bag", A()));
    EXPECT_TRUE(Inventory::IsDefaultBaseAttachment(u"gear\\bag", A()));

    const std::size_t before = ObjectCount();
    // The host has no name for this key, so the call ends with 0 and a record.
    EXPECT_EQ(Inventory::CreateInventoryItem(A(), "gear/unknown", false, true), 0u);
    EXPECT_TRUE(Has(LogCapture::Console(), "AppGameObject: item (gear/unknown) is not registered"));
    // A made item the owner refuses is destroyed, not left ownerless and returned.
    EXPECT_EQ(Inventory::CreateInventoryItem(A(), "gear/helmet", false, true), 0u);
    // Neither failed creation has changed the number of objects. The helmet was turned down
    // because its minlevel of 5 is above the avatar's 2.
    EXPECT_EQ(ObjectCount(), before);
    EXPECT_EQ(Inventory::CreateInventoryItem(m_clerk->GetId() + 1000, "gear/bag", false, true), 0u);
}

// Adds a cap under three network modes and compares who is told. Without a network nothing goes
// out, a client writes to the service, and a location service writes to its clients.
TEST_F(InventoryTest, ChangesAreSentOnlyInTheOnlineModesAndTheirFlagsCleared)
{
    struct Case
    {
        uint32 mode;
        const char* expected;
    };
    // An empty text means that no message is expected.
    const Case cases[] = {{BaseApplication::kNoNetwork, ""},
                          {BaseApplication::kClient, "service"},
                          {BaseApplication::kLocationService, "clients"}};
    for (const Case& c : cases)
    {
        m_application.m_uNetworkMode = c.mode;
        // Messages of the case before would otherwise be compared again. The caps themselves pile
        // up in the avatar's inventory, which is allowed because they are not unique.
        m_host.sent.clear();
        GameObjectPtr cap = Make(u"human_cap");
        ASSERT_TRUE(Inventory::AddItemToInventory(A(), cap->GetId(), false));
        std::vector<std::string> expected;
        // Two messages in a fixed order: the avatar's with one variable of type 22, then the cap's
        // with one of type 6.
        if (*c.expected)
            expected = {std::string(c.expected) + " " + std::to_string(A()) + " 22",
                        std::string(c.expected) + " " + std::to_string(cap->GetId()) + " 6"};
        EXPECT_EQ(m_host.sent, expected) << c.mode;
        // Checked in all three modes, so the change marks are expected to go even where nothing
        // was sent.
        EXPECT_FALSE(m_avatar->IsVariableChanged<Ids>(INVENTORYLIST));
        EXPECT_FALSE(cap->IsVariableChanged<uint32>(USERID));
    }
}

TEST_F(InventoryTest, FindersLookAtNameFolderAndDeclaredVariables)
{
    GameObjectPtr cap = Held(u"human_cap", m_avatar);
    GameObjectPtr apron = Held(u"human_apron", m_avatar);
    // The value is false on purpose: the finder goes by whether the variable is declared and not
    // by what it holds.
    apron->AddVariable<bool>("warming", false);
    EXPECT_EQ(Inventory::FindInventoryItem(A(), u"human_apron", u"gear"), apron->GetId());
    // Names are compared with regard to case, and 0 is the answer for nothing found.
    EXPECT_EQ(Inventory::FindInventoryItem(A(), u"Human_apron", u"gear"), 0u);
    EXPECT_EQ(Inventory::FindInventoryItemWithVariable(A(), HashKey("warming")), apron->GetId());
    EXPECT_EQ(Inventory::FindInventoryItemWithVariable(A(), HashKey("cooling")), 0u);
    // Takes an item id and looks up its key in the avatar's default list, where the shirt stands
    // and the cap does not.
    EXPECT_TRUE(Inventory::IsDefaultBaseAttachmentItem(Held(u"human_shirt", m_avatar)->GetId(), A()));
    EXPECT_FALSE(Inventory::IsDefaultBaseAttachmentItem(cap->GetId(), A()));
}
} // namespace
