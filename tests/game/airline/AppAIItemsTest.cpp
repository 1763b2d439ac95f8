// The AI's item catalogue and kind lists read from data, the attractiveness and upkeep of
// service objects, the report of unattractive services and the blogs.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "base/ai/NeedCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/DataImpl.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/MTRand.h"
#include "base/utils/StringConversion.h"
#include "game/airline/AirlineHost.h"
#include "game/airline/AppAI.h"
#include "platform/win32/Win32.h"
#include "support/TestSupport.h"
#include "tests/game/airline/TestDataFolder.h"

namespace
{
// The value type of each name the entries below use, apart from "teleport". Flags are bool here
// although the entries write them as 0 and 1.
const char* const kItemDataTypes = R"(maxfee = long
defaultfee = long
price = long
maintenance = long
attractiveness = float
warming = bool
cooling = bool
roofing = bool
eat = bool
drink = bool
animal = bool
environmentanimal = bool
passenger = bool
vip = bool
minlevel = long
)";

// Each entry by its path below the data folder; "teleport" names no need and has no type.
const char* const kItemEntries[][2] = {
    {"item/coffee.ini", "drink = 1\nprice = 200\nmaintenance = 2\nattractiveness = 1.5\nmaxfee = 6\ndefaultfee = 3\n"},
    {"item/combo.ini", "drink = 1\neat = 1\nattractiveness = 2.7\n"},
    {"item/heater.ini", "warming = 1\nroofing = 1\nprice = 900\n"},
    {"item/mystery.ini", "teleport = 1\nattractiveness = 3\n"},
    {"service/cake.ini", "eat = 1\nmaintenance = 3\nattractiveness = 2\ndefaultfee = 4\n"},
    {"service/terrace.ini", "maintenance = 10\nattractiveness = 2.5\n"},
    {"animalpark/lion.ini", "animal = 1\n"},
    {"animalpark/fish.ini", "animal = 0\nenvironmentanimal = 1\n"},
    {"animalpark/keeper.ini", "passenger = 1\n"},
    {"deco/statue.ini", "animal = 1\n"},
    {"passenger/tourist.ini", "passenger = 1\n"},
    {"passenger/businessman.ini", "passenger = 1\nvip = 0\n"},
    {"passenger/vip.ini", "passenger = 1\nvip = 1\n"},
    {"passenger/ghost.ini", "passenger = 0\n"},
    {"location/airport_public.ini", "minlevel = 3\n"},
    {"location/office.ini", "price = 1\n"},
    {"location/cellar.ini", "minlevel = -2\n"},
};

// The entries show how these codes are used: "eat" gives 36 and "drink" gives 37, so an entry
// naming both counts as eat.
constexpr NeedCode kEat = NeedCode(36);
constexpr NeedCode kDrink = NeedCode(37);
// No entry names this need, which makes it the case where lists are searched and nothing is found.
constexpr NeedCode kShopping = NeedCode(42);

// Answers the statistics level from a plain member and records messages as text, so a test can set
// the one and compare the other. The fixture installs it for the whole of a test.
struct ReportHost : AirlineHost
{
    int32 GetStatisticsLevel() override { return level; }
    void AddMessage(const String& reporter, const String& label, const STDvector<String>& parameters) override
    {
        // Joins the parts with colons, so one string comparison covers reporter, label and
        // parameters: "reporter:unattractive_service:Cafes" is a message with one parameter.
        std::string line = std::string(reporter.c_str()) + ":" + label.c_str();
        for (const String& parameter : parameters)
            line += ":" + std::string(parameter.c_str());
        messages.push_back(line);
    }
    // At 3 the cap does not hide the shortfalls the report tests set up;
    // TheStatisticsLevelCapsWhatIsAsked lowers it.
    int32 level = 3;
    std::vector<std::string> messages;
};

// Loads the catalogue from the entries above for each test and installs the recording host. The
// catalogue, need tables, data and objects are shared singletons or statics, so whatever SetUp
// fills, TearDown has to empty again.
class ItemCatalogueTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_folder = testsupport::MakeTempFolder("itemcatalogue");
        Write("data/datatypes.ini", kItemDataTypes);
        for (const auto& [path, text] : kItemEntries)
            Write(std::string("data/") + path, text);
        ASSERT_TRUE(airlinetest::StartTestData(m_folder));
        // The need tables are set up before the catalogue is loaded, since a catalogue entry
        // carries a need code. Both come after the data is started, because LoadItemData reads
        // from it.
        NeedCodes::InitializeTables();
        APPAI()->LoadItemData();
        AirlineHost::Install(&m_host);
    }
    void TearDown() override
    {
        // The installed host is a member of this fixture and dies with it, so the pointer is
        // withdrawn first, before the other shared state is taken down.
        AirlineHost::Install(nullptr);
        APPAI()->ClearItemData();
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        NeedCodes::Release();
        DATA()->Destroy();
        testsupport::TearDownSingletons();
    }
    void Write(const std::string& relative, const std::string& text) const
    {
        airlinetest::WriteTestFile(m_folder, relative, text);
    }

    // An open, earning service object (a gate when not a service) entered in the manager,
    // with its upgrades and which of them are bought.
    static GameObjectPtr AddService(const char* kind, int32 income, const STDvector<String>& upgrades,
                                    const STDvector<bool>& bought, bool service = true)
    {
        // The base value of 3.0 does not make up for an upgrade that is not bought: a cafe built
        // here with an unbought terrace is still expected in the report. Upgrades and bought flags
        // belong together by position.
        GameObjectPtr object(GameObject::New(u"shop", u"service", false));
        object->SetId(GameObjectManager::GetInstance()->NextId());
        // Exactly one of the two variables exists. A gate has no "service" variable at all, not
        // one set to false, which is what keeps it out of an index on SERVICE.
        object->AddVariable<bool>(service ? "service" : "gate", true);
        object->AddVariable<bool>("open", true);
        object->AddVariable<int32>("income", income);
        object->AddVariable<String>("kind", String(kind));
        object->AddVariable<float>("attractiveness", 3.0f);
        object->AddVariable<STDvector<String>>("upgradelist", upgrades);
        object->AddVariable<STDvector<bool>>("upgradeopenlist", bought);
        EXPECT_TRUE(GameObjectManager::GetInstance()->AddObject(object));
        return object;
    }
    // Writes a small language file and loads it, for tests that compare reported names. There are
    // texts for "cafe" and "shop" but none for "gate", so that kind has to appear under its own
    // name. The function returns void because ASSERT_TRUE requires it.
    void LoadKindTexts()
    {
        const std::string folder = testsupport::MakeTempFolder("itemtexts");
        // The byte order mark of little-endian UTF-16.
        std::string bytes{'\xFF', '\xFE'};
        // Each character becomes its own byte followed by a zero byte, which is valid UTF-16 for
        // ASCII only. Tabs separate the columns and the first line names them.
        for (char c :
             std::string("folder\tlabel\ttextual\ttextualplural\nkind\tcafe\tCafe\tCafes\nkind\tshop\tShop\tShops\n"))
            bytes += {c, '\0'};
        testsupport::WriteFile(folder + "/text/en.txt", bytes);
        ASSERT_TRUE(LANGUAGE()->LoadLanguage(u"en", {ToWString16(win32::FromFileSystemPath(folder + "/text"))}, false));
        // A folder other than "kind" is current beforehand, so a test can tell whether the report
        // puts it back.
        LANGUAGE()->SetFolder(u"menu");
    }

    std::string m_folder;
    // Has to outlive its installation: SetUp installs its address and TearDown withdraws it.
    ReportHost m_host;
};

// Makes an object without an id and outside the manager. That is enough for functions that get the
// object as an argument, and it is freed with its last reference, so TearDown has nothing to do
// for it.
GameObjectPtr MakeObject()
{
    return GameObjectPtr(GameObject::New(u"thing", u"service", false));
}
} // namespace

// Every value of an entry is read when present; the need is the lowest-coded need the entry
// names, whatever the order of its lines; an unknown key reads false and zeros.
TEST_F(ItemCatalogueTest, TheCatalogueHoldsEachEntrysValuesUnderFolderAndName)
{
    // The expected values by key. Combo names drink before eat and still gets eat, the lower code.
    // Cake is known under "service" but not under "item", so the folder is part of the key.
    const struct
    {
        const char* key;
        bool found;
        int32 defaultFee, maxFee, price, maintenance;
        float attractiveness;
        NeedCode need;
        bool warming, roofing;
    } cases[] = {
        {"item\\coffee", true, 3, 6, 200, 2, 1.5f, kDrink, false, false},
        {"item\\combo", true, 0, 0, 0, 0, 2.7f, kEat, false, false},
        {"item\\heater", true, 0, 0, 900, 0, 0.0f, NeedCode(0), true, true},
        {"item\\mystery", true, 0, 0, 0, 0, 3.0f, NeedCode(0), false, false},
        {"service\\cake", true, 4, 0, 0, 3, 2.0f, kEat, false, false},
        {"item\\cake", false, 0, 0, 0, 0, 0.0f, NeedCode(0), false, false},
        {"", false, 0, 0, 0, 0, 0.0f, NeedCode(0), false, false},
    };
    for (const auto& c : cases)
    {
        // The outputs start at -1, a value no case expects. An unknown key must therefore not just
        // return false but also write its zeros, or the comparisons below fail.
        int32 defaultFee = -1, maxFee = -1, price = -1, maintenance = -1;
        float attractiveness = -1.0f;
        NeedCode need = NeedCode(-1);
        EXPECT_EQ(AppAI::GetItemDefaultFee(c.key, defaultFee), c.found) << c.key;
        EXPECT_EQ(AppAI::GetItemMaxFee(c.key, maxFee), c.found) << c.key;
        EXPECT_EQ(AppAI::GetItemPrice(c.key, price), c.found) << c.key;
        EXPECT_EQ(AppAI::GetItemMaintenance(c.key, maintenance), c.found) << c.key;
        EXPECT_EQ(AppAI::GetItemAttractiveness(c.key, attractiveness), c.found) << c.key;
        EXPECT_EQ(AppAI::GetItemNeed(c.key, need), c.found) << c.key;
        EXPECT_EQ(defaultFee, c.defaultFee) << c.key;
        EXPECT_EQ(maxFee, c.maxFee) << c.key;
        EXPECT_EQ(price, c.price) << c.key;
        EXPECT_EQ(maintenance, c.maintenance) << c.key;
        EXPECT_FLOAT_EQ(attractiveness, c.attractiveness) << c.key;
        EXPECT_EQ(need, c.need) << c.key;
        EXPECT_EQ(AppAI::IsItemWarming(c.key), c.warming) << c.key;
        EXPECT_EQ(AppAI::IsItemRoofing(c.key), c.roofing) << c.key;
        EXPECT_FALSE(AppAI::IsItemCooling(c.key)) << c.key;
        EXPECT_FALSE(AppAI::IsAttachmentItem(c.key)) << c.key;
        const std::string key = c.key;
        // The name is the part behind the backslash: in "item\\coffee" it stands at position 4, so
        // the name starts at 5. An unknown key gives an empty name.
        EXPECT_EQ(ToNarrow(AppAI::GetItemName(c.key)).c_str(), c.found ? key.substr(key.find('\\') + 1) : std::string())
            << c.key;
    }
    WString folder;
    // The key is written with capitals here while the files are in lower case, so the lookup has
    // to ignore case and return the folder in lower case.
    EXPECT_TRUE(AppAI::GetItemFolder(folder, "Service\\Cake"));
    EXPECT_EQ(folder, u"service");
}

// Animals come from every folder named with "animal", without the environment's; passengers
// are the true ones that are no vip; levels are kept per location that states one.
TEST_F(ItemCatalogueTest, KindListsAndLocationLevelsComeFromTheirFolders)
{
    // Of the entries, only the lion passes: the fish has animal = 0, the keeper has no animal
    // flag, and the statue lies in a folder whose name lacks "animal".
    EXPECT_EQ(AppAI::GetAnimalKinds(), STDvector<WString>{u"lion"});
    // The businessman comes first although the entries list the tourist first. His vip = 0 counts
    // like no flag at all. The vip, the ghost with passenger = 0 and the keeper from another
    // folder are left out, so index 2 is already past the end.
    EXPECT_EQ(AppAI::GetPassengerKind(0), u"businessman");
    EXPECT_EQ(AppAI::GetPassengerKind(1), u"tourist");
    EXPECT_TRUE(AppAI::GetPassengerKind(2).empty());
    // The largest index catches a bounds check that would wrap round or turn negative.
    EXPECT_TRUE(AppAI::GetPassengerKind(std::numeric_limits<uint32>::max()).empty());

    // Starts at a value no location states, so the first comparison shows that the call wrote it.
    uint32 level = 99;
    EXPECT_TRUE(AppAI::GetLocationMinLevel(u"airport_public", level));
    EXPECT_EQ(level, 3u);
    EXPECT_TRUE(AppAI::GetLocationMinLevel(u"cellar", level));
    EXPECT_EQ(level, 0u) << "a negative level asks for nothing";
    // The office has an entry but no minlevel, which counts as not found; only the return value is
    // checked.
    EXPECT_FALSE(AppAI::GetLocationMinLevel(u"office", level));

    // Shutdown has to empty the item map, both kind lists and the location levels. TearDown clears
    // the item data once more afterwards, so clearing an already empty catalogue has to work.
    APPAI()->Shutdown();
    int32 fee = -1;
    EXPECT_FALSE(AppAI::GetItemDefaultFee("item\\coffee", fee));
    EXPECT_TRUE(AppAI::GetAnimalKinds().empty());
    EXPECT_TRUE(AppAI::GetPassengerKind(0).empty());
    EXPECT_FALSE(AppAI::GetLocationMinLevel(u"airport_public", level));
}

TEST_F(ItemCatalogueTest, ShownNeedsAndTheStockNeeds)
{
    // From 0 to 35, the codes 11 to 14 and 18 to 20 are hidden and the others shown.
    for (int32 code = 0; code <= 35; ++code)
        EXPECT_EQ(AppAI::IsNeedShown(NeedCode(code)), !((code >= 11 && code <= 14) || (code >= 18 && code <= 20)))
            << code;
    // The list starts with one code to prove that the call appends instead of replacing: 1 stays
    // in front and 18 codes follow in ascending order.
    STDvector<NeedCode> stock = {NeedCode(1)};
    AppAI::GetStockNeedCodes(stock);
    std::vector<int32> codes(stock.begin(), stock.end());
    EXPECT_EQ(codes, (std::vector<int32>{1, 250, 251, 252, 253, 254, 255, 256, 257, 258, 259, 260, 265, 266, 267,
                                         271, 272, 273, 274}));
}

// Objects by what they hold: base value, items of the four refreshment and shop needs,
// upgrades, and the plant's wear or the visitors' satisfaction as the factor.
TEST_F(ItemCatalogueTest, AttractivenessOfServiceObjects)
{
    // One object described by its variables. The two flags tell a missing list from an empty one:
    // hasUpgrades decides whether the upgrade variables are added at all, hasBought whether the
    // bought list goes with them.
    struct Object
    {
        const char* what;
        std::map<std::string, float> floats;
        bool plant = false;
        STDvector<String> items;
        STDvector<bool> offered;
        bool hasUpgrades = false;
        STDvector<String> upgrades;
        STDvector<bool> bought;
        bool hasBought = true;
        float attractiveness, maximum;
    };
    // The current value may be a fraction, the maximum is whole and ignores wear and satisfaction.
    // A base of 2.0 at satisfaction 0.8 makes 1.6 and is expected as 1.5; a base of 2.3 gives 2.25
    // now and 2 at most. With needs, the weakest counts: coffee's drink 1.5 against cake's eat 2
    // gives 1. An upgrade replaces the base, so a bought terrace gives 2.5 now against a maximum
    // of 2: the current value can exceed the maximum.
    const Object cases[] = {
        {"no base value", {}, false, {}, {}, false, {}, {}, true, 0.0f, 0.0f},
        {"worn plant", {{"attractiveness", 2.3f}, {"decay", 0.7f}}, true, {}, {}, false, {}, {}, true, 1.25f, 2.0f},
        {"plant without decay", {{"attractiveness", 2.3f}}, true, {}, {}, false, {}, {}, true, 2.25f, 2.0f},
        {"plant worn past the end", {{"attractiveness", 2.0f}, {"decay", 1.5f}}, true, {}, {}, false, {}, {}, true,
         0.0f, 2.0f},
        {"low satisfaction counts half", {{"attractiveness", 2.0f}, {"satisfaction", 0.2f}}, false, {}, {}, false, {},
         {}, true, 1.0f, 2.0f},
        {"satisfaction 0.8", {{"attractiveness", 2.0f}, {"satisfaction", 0.8f}}, false, {}, {}, false, {}, {}, true,
         1.5f, 2.0f},
        {"base above the scale", {{"attractiveness", 5.0f}}, false, {}, {}, false, {}, {}, true, 3.0f, 3.0f},
        {"items for none of the needs", {{"attractiveness", 2.0f}, {"needeat", 1.0f}}, false,
         {"item\\mystery", "item\\heater"}, {true, true}, false, {}, {}, true, 0.0f, 0.0f},
        {"the weaker of eat and drink", {{"attractiveness", 0.5f}, {"needeat", 1.0f}, {"needdrink", 1.0f}}, false,
         {"item\\coffee", "service\\cake", "unknown"}, {true, true, true}, false, {}, {}, true, 1.0f, 1.0f},
        {"eat alone", {{"attractiveness", 0.5f}, {"needeat", 1.0f}}, false, {"item\\coffee", "service\\cake"},
         {true, true}, false, {}, {}, true, 2.0f, 2.0f},
        {"drink not offered", {{"attractiveness", 0.5f}, {"needeat", 1.0f}, {"needdrink", 1.0f}}, false,
         {"item\\coffee", "service\\cake"}, {false, true}, false, {}, {}, true, 0.0f, 1.0f},
        {"open list shorter than the items", {{"attractiveness", 0.5f}, {"needeat", 1.0f}}, false,
         {"item\\coffee", "service\\cake"}, {true}, false, {}, {}, true, 0.0f, 2.0f},
        {"bought upgrade", {{"attractiveness", 1.0f}}, false, {}, {}, true, {"service\\terrace"}, {true}, true, 2.5f,
         2.0f},
        {"upgrade not bought", {{"attractiveness", 1.0f}}, false, {}, {}, true, {"service\\terrace"}, {false}, true,
         0.0f, 2.0f},
        {"upgrades without a bought list", {{"attractiveness", 1.0f}}, false, {}, {}, true, {"service\\terrace"}, {},
         false, 0.0f, 0.0f},
        {"bought upgrade below a whole step", {{"attractiveness", 1.0f}}, false, {}, {}, true, {"item\\coffee"},
         {true}, true, 1.5f, 1.0f},
    };
    for (const Object& c : cases)
    {
        // A new object for each case, so that no variable of an earlier case is left behind.
        GameObjectPtr object = MakeObject();
        for (const auto& [name, value] : c.floats)
            object->AddVariable<float>(name.c_str(), value);
        object->AddVariable<bool>("plant", c.plant);
        // Without items neither list is added, so those cases rest on the base value or the
        // upgrades. The offered list may be shorter than the items; an item past its end counts as
        // not offered but still raises the maximum.
        if (!c.items.empty())
        {
            object->AddVariable<STDvector<String>>("provideitemlist", c.items);
            object->AddVariable<STDvector<bool>>("provideitemopenlist", c.offered);
        }
        if (c.hasUpgrades)
        {
            object->AddVariable<STDvector<String>>("upgradelist", c.upgrades);
            if (c.hasBought)
                object->AddVariable<STDvector<bool>>("upgradeopenlist", c.bought);
        }
        EXPECT_FLOAT_EQ(AppAI::GetObjectAttractiveness(object), c.attractiveness) << c.what;
        EXPECT_FLOAT_EQ(AppAI::GetMaxObjectAttractiveness(object), c.maximum) << c.what;
    }
    // A null pointer is a permitted argument and gives zero.
    EXPECT_FLOAT_EQ(AppAI::GetObjectAttractiveness(GameObjectPtr()), 0.0f);
}

// The need forms look at the one need, whether or not the object serves it; the item forms
// give the best item of a need as a whole number.
TEST_F(ItemCatalogueTest, AttractivenessForOneNeed)
{
    GameObjectPtr object = MakeObject();
    object->AddVariable<float>("attractiveness", 0.5f);
    object->AddVariable<float>("satisfaction", 0.5f);
    object->AddVariable<STDvector<String>>("provideitemlist", {"item\\coffee", "item\\combo", "service\\cake"});
    // Coffee (drink 1.5) offered; combo (eat 2.7) and cake (eat 2) listed only.
    object->AddVariable<STDvector<bool>>("provideitemopenlist", {true, false, false});
    // For drink, coffee's 1.5 counts as 1, and satisfaction 0.5 makes the object's value 0.5,
    // while its maximum stays 1. For eat nothing is offered, so the current values are 0, but
    // combo's 2.7 still gives a maximum of 2. The base value 0.5 does not fill in for a need
    // without items.
    const struct
    {
        NeedCode need;
        float item, maxItem, object, maxObject;
    } cases[] = {
        {kDrink, 1.0f, 1.0f, 0.5f, 1.0f},
        {kEat, 0.0f, 2.0f, 0.0f, 2.0f},
        {kShopping, 0.0f, 0.0f, 0.0f, 0.0f},
    };
    for (const auto& c : cases)
    {
        EXPECT_FLOAT_EQ(AppAI::GetItemNeedAttractiveness(object, c.need), c.item) << c.need;
        EXPECT_FLOAT_EQ(AppAI::GetMaxItemNeedAttractiveness(object, c.need), c.maxItem) << c.need;
        EXPECT_FLOAT_EQ(AppAI::GetObjectNeedAttractiveness(object, c.need), c.object) << c.need;
        EXPECT_FLOAT_EQ(AppAI::GetMaxObjectNeedAttractiveness(object, c.need), c.maxObject) << c.need;
    }
}

// The upkeep: nothing while closed; the own value plus the offered items and bought upgrades
// the catalogue knows; a sum past the range stays at its top.
TEST_F(ItemCatalogueTest, MaintenanceAddsOfferedItemsAndBoughtUpgrades)
{
    // Upkeep by open state and own value. The own 20, the offered coffee's 2 and the bought
    // terrace's 10 make 32; without an own value 12 remain. The last case adds 12 to the largest
    // int32, which must neither wrap nor overflow.
    const struct
    {
        const char* what;
        int open; // -1: no OPEN
        bool hasOwn;
        int32 own;
        int32 maintenance;
    } cases[] = {
        {"closed", 0, true, 20, 0},
        {"open", 1, true, 20, 20 + 2 + 10},
        {"without OPEN", -1, true, 20, 32},
        {"without its own value", 1, false, 0, 12},
        {"at the top of the range", 1, true, std::numeric_limits<int32>::max(), std::numeric_limits<int32>::max()},
    };
    for (const auto& c : cases)
    {
        GameObjectPtr object = MakeObject();
        // With -1 the variable is left out, and the object then counts as open.
        if (c.open >= 0)
            object->AddVariable<bool>("open", c.open == 1);
        if (c.hasOwn)
            object->AddVariable<int32>("maintenance", c.own);
        // Cake is listed but not offered, so its 3 is not added; "unknown" is offered, but the
        // catalogue has no entry for it and it adds nothing.
        object->AddVariable<STDvector<String>>("provideitemlist", {"item\\coffee", "service\\cake", "unknown"});
        object->AddVariable<STDvector<bool>>("provideitemopenlist", {true, false, true});
        object->AddVariable<STDvector<String>>("upgradelist", {"service\\terrace", "service\\cake"});
        // One flag for two upgrades: the terrace is bought, and the cake past the end of the list
        // counts as not bought.
        object->AddVariable<STDvector<bool>>("upgradeopenlist", {true});
        EXPECT_EQ(AppAI::GetObjectMaintenance(object), c.maintenance) << c.what;
    }
    EXPECT_EQ(AppAI::GetObjectMaintenance(GameObjectPtr()), 0);
}

// Kinds whose services could do better are counted; one of them is reported through the
// "kind" texts' plural (a kind without a text by its own name), each about equally often.
// The gates join the services for the report only: the
// manager's service index keeps its own objects.
TEST_F(ItemCatalogueTest, TheReportNamesOneUnattractiveKindAtRandom)
{
    LoadKindTexts();
    // Added before the services, so that the index can be checked at the end for exactly the
    // objects entered as services.
    GameObjectManager::GetInstance()->AddIndexKey(SERVICE);
    const STDvector<String> terrace = {"service\\terrace"};
    // Two cafes short of the same upgrade still make one kind. If services were drawn instead of
    // kinds, cafes would come up in about half of the rounds and break the upper bound below.
    AddService("cafe", 10, terrace, {false});
    AddService("cafe", 10, terrace, {false});
    AddService("shop", 5, terrace, {false});
    AddService("gate", 1, terrace, {false}, false);
    AddService("idle", 0, terrace, {false});             // earns nothing
    AddService("best", 10, terrace, {true});             // 2.5 bought, at most 2 to ask for
    AddService("plain", 10, {"nowhere"}, {false});       // no upgrade the catalogue knows
    // GetVariable gives a reference, so the flag is changed in the object the manager already
    // holds. This service falls short like the cafes and must be skipped for being closed alone.
    AddService("closed", 10, terrace, {false})->GetVariable<bool>(OPEN) = false;

    std::map<std::string, int> reported;
    // A fixed seed gives the same draws in each run, so the bounds below cannot fail by chance.
    MTRAND()->Seed(103);
    for (int round = 0; round < 300; ++round)
    {
        // Messages pile up in the host, so they are cleared to show that one call adds exactly
        // one.
        m_host.messages.clear();
        APPAI()->ReportUnattractiveService();
        ASSERT_EQ(m_host.messages.size(), 1u);
        ++reported[m_host.messages[0]];
    }
    // Exactly three different lines means that idle, best, plain and closed were not reported in
    // any round. The size has to be checked before the loop, because reported[line] would insert a
    // missing line with count 0.
    EXPECT_EQ(reported.size(), 3u);
    for (const char* line : {"reporter:unattractive_service:Cafes", "reporter:unattractive_service:Shops",
                             "reporter:unattractive_service:gate"})
    {
        // Three kinds in 300 rounds make about 100 each; 30 either way is allowed.
        EXPECT_GT(reported[line], 70) << line;
        EXPECT_LT(reported[line], 130) << line;
    }
    EXPECT_EQ(LANGUAGE()->GetFolderName(), u"menu") << "the text folder comes back";

    const auto& index = GameObjectManager::GetInstance()->m_HashKeyIndex;
    // Ends the test if the key is gone, since the next lines dereference the iterator.
    ASSERT_NE(index.find(SERVICE), index.end());
    // Two cafes, shop, idle, best, plain and closed make seven; closed and unprofitable services
    // stay indexed, and an eighth entry would be the gate.
    EXPECT_EQ(index.find(SERVICE)->second.size(), 7u);
    for (const auto& [id, object] : index.find(SERVICE)->second)
        EXPECT_FALSE(object->HasVariable<bool>(GATE)) << "a gate in the service index, id " << id;
}

// What a service is asked to reach is capped by the statistics' level: coffee bought (1.5)
// beside an unbought terrace (2) falls short at level 3, not at level 1. Without a short
// kind, or without services, no message.
TEST_F(ItemCatalogueTest, TheStatisticsLevelCapsWhatIsAsked)
{
    LoadKindTexts();
    // This test adds no SERVICE index key itself, unlike the one before; the report has to find
    // the cafe all the same.
    AddService("cafe", 10, {"item\\coffee", "service\\terrace"}, {true, false});
    // Only the first element spells out its type: the type of the list is deduced from it and the
    // others are converted. At levels 3 and 2 the terrace's 2 is asked and 1.5 falls short; at
    // level 1 only 1 is asked and 1.5 is enough.
    for (const auto& [level, messages] : {std::pair<int32, std::vector<std::string>>{3, {"reporter:unattractive_service:Cafes"}},
                                          {2, {"reporter:unattractive_service:Cafes"}},
                                          {1, {}}})
    {
        m_host.level = level;
        m_host.messages.clear();
        APPAI()->ReportUnattractiveService();
        EXPECT_EQ(m_host.messages, messages) << level;
    }
    GameObjectManager::GetInstance()->RemoveAllObjects(false);
    // Back to the level that did produce a message, so the silence now comes from the missing
    // services and not from the cap.
    m_host.level = 3;
    APPAI()->ReportUnattractiveService();
    EXPECT_TRUE(m_host.messages.empty());
}

// A blog keeps its last BLOGSIZE authors, a returning author's entry changes where it stands,
// and a blog of size 0 takes nothing.
TEST_F(ItemCatalogueTest, BlogsKeepTheirNewestAuthorsOnceEach)
{
    GameObjectPtr object = MakeObject();
    // A blog is a flag, a size and five lists that belong together by position. The lists have to
    // exist beforehand, as AddBlogEntry does not create them.
    object->AddVariable<bool>("blog", true);
    object->AddVariable<uint32>("blogsize", 3);
    object->AddVariable<STDvector<String>>("blogtextlabellist", {});
    object->AddVariable<STDvector<WString>>("blogtextsubstitutionlist", {});
    object->AddVariable<STDvector<WString>>("blogauthorlist", {});
    object->AddVariable<STDvector<float>>("blogsatisfactionlist", {});
    object->AddVariable<STDvector<uint32>>("bloglevellist", {});
    // Returns a copy read anew at each call, so every check sees the current list.
    const auto authors = [&] { return object->GetVariable<STDvector<WString>>(BLOGAUTHORLIST); };

    // Four authors for three places: the oldest, ann, drops out at the front when dee is added at
    // the end.
    for (const char16_t* author : {u"ann", u"bob", u"cid", u"dee"})
        AppAI::AddBlogEntry(object, "good", u"x", author, 0.5f, 1);
    EXPECT_EQ(authors(), (STDvector<WString>{u"bob", u"cid", u"dee"}));
    EXPECT_EQ(object->GetVariable<STDvector<uint32>>(BLOGLEVELLIST).size(), 3u);

    // Cid stands at index 1 and stays there while text, substitution, satisfaction and level are
    // all replaced at that index. The neighbours keep "good", which shows that the lists did not
    // shift against each other.
    AppAI::AddBlogEntry(object, "bad", u"y", u"cid", 0.1f, 4);
    EXPECT_EQ(authors(), (STDvector<WString>{u"bob", u"cid", u"dee"}));
    EXPECT_EQ(object->GetVariable<STDvector<String>>(BLOGTEXTLABELLIST), (STDvector<String>{"good", "bad", "good"}));
    EXPECT_EQ(object->GetVariable<STDvector<WString>>(BLOGTEXTSUBSTITUTIONLIST)[1], u"y");
    EXPECT_FLOAT_EQ(object->GetVariable<STDvector<float>>(BLOGSATISFACTIONLIST)[1], 0.1f);
    EXPECT_EQ(object->GetVariable<STDvector<uint32>>(BLOGLEVELLIST)[1], 4u);

    // Size 0 turns eve away but does not shorten the list: the three earlier authors remain.
    object->GetVariable<uint32>(BLOGSIZE) = 0;
    AppAI::AddBlogEntry(object, "good", u"z", u"eve", 1.0f, 1);
    EXPECT_EQ(authors().size(), 3u);

    object->GetVariable<bool>(BLOG) = false;
    AppAI::ClearBlog(object);
    EXPECT_EQ(authors().size(), 3u) << "a switched-off blog keeps its entries";
    // The flag alone decides: with it set again, the same call empties the lists.
    object->GetVariable<bool>(BLOG) = true;
    AppAI::ClearBlog(object);
    EXPECT_TRUE(authors().empty());
    EXPECT_TRUE(object->GetVariable<STDvector<String>>(BLOGTEXTLABELLIST).empty());

    // An object without the lists is left alone.
    GameObjectPtr bare = MakeObject();
    // It has a size but no lists, so the call must neither fail nor add the missing variables.
    bare->AddVariable<uint32>("blogsize", 2);
    AppAI::AddBlogEntry(bare, "good", u"x", u"ann", 0.5f, 1);
    EXPECT_FALSE(bare->HasVariable<STDvector<WString>>(BLOGAUTHORLIST));
}
