// The market and care commands on the market tests' data set: stock put on, taken off and
// cleared, a marked object offered, the market and disposal switches, a disease for one
// active animal and the player's airplanes' condition.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "QuestCommandTestSupport.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/MTRand.h"
#include "game/economy/MarketplaceController.h"
#include "game/quests/IntroduceDisease.h"
#include "game/quests/ItemGive.h"
#include "game/quests/MarketAddObject.h"
#include "game/quests/MarketOperation.h"
#include "game/quests/MarketSetDisposal.h"
#include "game/quests/MarketSetEnabled.h"
#include "game/quests/ObjectCreate.h"
#include "game/quests/SetMaintenanceCondition.h"
#include "game/users/LevelSettings.h"
#include "tests/game/economy/MarketTestData.h"

namespace marketcaretest
{
// The reference leads into the market object's own variable, so a later call sees what the
// commands have changed. The market must not be null and must carry the list.
STDvector<uint32>& Stock(const GameObjectPtr& market)
{
    return market->GetVariable<STDvector<uint32>>(INVENTORYLIST);
}

using questtest::Put;

// An object of the folder carrying the variables given, registered.
GameObjectPtr AddWith(const char16_t* name, const char16_t* folder,
                      const std::function<void(GameObject&)>& declare)
{
    // The object is registered before its variables are declared, so declare works on an object
    // the manager already knows.
    GameObjectPtr object = questtest::AddObject(name, folder);
    declare(*object);
    return object;
}

// Starts a market on the data set of the base fixture and keeps both the controller and the market
// object whose inventory list is the stock.
class MarketCareCommandsTest : public markettest::MarketDataFixture
{
protected:
    void SetUp() override
    {
        MarketDataFixture::SetUp();
        m_market = StartMarket();
        m_stock = m_market->GetMarketObject();
        // An assertion that fails in SetUp keeps the test body from running, so the tests can use
        // the market object without checking it again.
        ASSERT_TRUE(m_stock);
    }
    void TearDown() override
    {
        // These are statics and outlive the fixture. They are put back here, or the switches
        // thrown by one test would decide what the next one starts with.
        LevelSettings::s_Flags = LocationFlags();
        MarketplaceController::s_bStaffMarketEnabled = false;
        MarketDataFixture::TearDown();
    }
    // Runs one market operation on an entry of the staff folder. The amount is passed as a whole
    // tag, so a test can leave the key out altogether as well as give it a value. A command that
    // fails to load is reported as a test failure, so a plain false means that Execute refused.
    bool RunOperation(const std::string& category, const std::string& amount, const std::string& name = "clerk")
    {
        auto command = questtest::LoadCommand<MarketOperation>(
            "<category.st>" + category + "</category.st>" + amount + "<objectname.st>" + name +
            "</objectname.st><objectfolder.st>staff</objectfolder.st>");
        EXPECT_NE(command, nullptr);
        return command && command->Execute();
    }

    MarketplaceController* m_market = nullptr;
    GameObjectPtr m_stock;
};

TEST_F(MarketCareCommandsTest, PutIsCutToWhatATypeHoldsAndForcesPastTheVolume)
{
    // The capture is made before the command is loaded, because the record about the cut amount is
    // written while the tags are read.
    objecttest::LogCapture log;
    EXPECT_TRUE(RunOperation("put", "<amount.us>300</amount.us>"));
    EXPECT_EQ(Stock(m_stock).size(), 255u) << "300 cut to 255, past the volume of 2";
    EXPECT_TRUE(questtest::HasRecord(log.Console(), "amount = 300 lies outside 0 to 255; 255 is used"));
    EXPECT_FALSE(RunOperation("", "<amount.us>1</amount.us>"));
    // The file's reader lower-cases its texts; the command itself compares exactly.
    auto upper = questtest::LoadCommand<MarketOperation>(
        "<amount.us>1</amount.us><objectname.st>clerk</objectname.st><objectfolder.st>staff</objectfolder.st>");
    ASSERT_NE(upper, nullptr);
    // The type is set straight on the loaded command, which goes round the reader and its
    // lower-casing. The load itself had succeeded without a category tag.
    upper->m_sType = "Put";
    EXPECT_FALSE(upper->Execute());
    // Neither of the two refused operations has added its one clerk.
    EXPECT_EQ(Stock(m_stock).size(), 255u);
}

TEST_F(MarketCareCommandsTest, TakeawayNeedsAnAmountAndTakesTheWholeType)
{
    // Three clerks and one foal make a stock of 4. The foal is there to show that taking clerks
    // leaves other types alone.
    ASSERT_TRUE(m_market->AddToMarket(u"staff", u"clerk", 3, true));
    ASSERT_TRUE(m_market->AddToMarket(u"animals", u"foal", 1, true));
    // An absent amount and an amount of 0 are treated alike: the operation is refused and all 4
    // objects stay.
    for (const char* refused : {"", "<amount.us>0</amount.us>"})
    {
        EXPECT_FALSE(RunOperation("takeaway", refused)) << refused;
        EXPECT_EQ(Stock(m_stock).size(), 4u) << refused;
    }
    // In a single byte 256 would wrap to 0 and be refused like the 0 above. It is accepted, so the
    // amount is cut to its bound and not wrapped.
    EXPECT_TRUE(RunOperation("takeaway", "<amount.us>256</amount.us>"));
    // 4 less the 3 clerks leaves the foal.
    ASSERT_EQ(Stock(m_stock).size(), 1u) << "every clerk goes, whatever the amount";
    EXPECT_FALSE(RunOperation("takeaway", "<amount.us>1</amount.us>")) << "nothing left to take";
    // This operation needs no amount and pays no heed to the name either: RunOperation still
    // passes the clerk, yet it is the foal that goes.
    EXPECT_TRUE(RunOperation("all", ""));
    EXPECT_TRUE(Stock(m_stock).empty());
}

TEST_F(MarketCareCommandsTest, OperationsOnUnknownTypesAreRecordedAndTakeNothingElse)
{
    // One clerk is in stock so that an operation on a wrong name has something it could take by
    // mistake.
    ASSERT_TRUE(m_market->AddToMarket(u"staff", u"clerk", 1, true));
    EXPECT_FALSE(RunOperation("takeaway", "<amount.us>2</amount.us>", "nobody")) << "none of them in stock";
    EXPECT_EQ(Stock(m_stock).size(), 1u);
    // The capture starts after the refused takeaway, so the count below covers the put alone.
    objecttest::LogCapture log;
    // An entry the data lacks makes no object: one record, and the stock is as it was.
    EXPECT_FALSE(RunOperation("put", "<amount.us>2</amount.us>", "nobody"));
    EXPECT_EQ(Stock(m_stock).size(), 1u);
    // Each record adds 1 or 0, as the comparison is a bool. The amount asked for is 2, so a total
    // of 1 shows that the failure is not recorded once per object.
    std::size_t records = 0;
    for (const WString& record : log.Console())
        records +=
            objecttest::LogCapture::Narrow(record).find("has no entry staff\\nobody") != std::string::npos;
    EXPECT_EQ(records, 1u);
    GameObjectPtr clerk;
    // The size alone would not show a swap, so the object left is looked up by its id and checked
    // to be the clerk.
    ASSERT_TRUE(GameObjectManager::GetInstance()->GetObject(Stock(m_stock).front(), &clerk));
    EXPECT_EQ(clerk->GetName(), u"clerk");
}

// Each pair holds the marker tag and the marker expected from it. Without a tag the object's name,
// "clerk", takes its place.
TEST_F(MarketCareCommandsTest, AnAddedObjectIsMarkedByItsMarkerOrElseItsName)
{
    for (const auto& [marker, expected] : {std::pair{"<objectmarker.st>gift</objectmarker.st>", u"gift"},
                                           std::pair{"", u"clerk"}})
    {
        auto command = questtest::LoadCommand<MarketAddObject>(
            std::string("<objectfolder.st>staff</objectfolder.st><objectname.st>clerk</objectname.st>") + marker);
        ASSERT_NE(command, nullptr);
        EXPECT_TRUE(command->Execute());
        GameObjectPtr added;
        // The new object's id is the last in the stock. The stock is not cleared between the two
        // rounds, so reading the front would find the first round's object again.
        ASSERT_TRUE(GameObjectManager::GetInstance()->GetObject(Stock(m_stock).back(), &added));
        // The marker is kept beside the name and does not replace it: an object marked "gift" is
        // still called "clerk".
        EXPECT_EQ(added->GetName(), u"clerk");
        EXPECT_EQ(added->GetVariable<WString>(OBJECTMARKER), expected);
    }

}

TEST_F(MarketCareCommandsTest, TheSwitchesSetTheLocationsFlagsAndTheMarketsOwn)
{
    // The two flags are the state expected after the row's command has run, not what the command
    // itself sets.
    struct Case
    {
        const char* tags;
        bool animals;
        bool staff;
    };
    // The rows build on each other and must stay in this order. The second switches staff on and
    // expects animals still on from the first. The third names "animals", which is not a type the
    // command knows, so both flags stay as they were although the command succeeds.
    const Case cases[] = {
        {"<enabled.b>1</enabled.b><specialtype.st>animal</specialtype.st>", true, false},
        {"<enabled.b>1</enabled.b><specialtype.st>staff</specialtype.st>", true, true},
        {"<enabled.b>0</enabled.b><specialtype.st>animals</specialtype.st>", true, true},
        {"<enabled.b>0</enabled.b><specialtype.st>animal</specialtype.st>", false, true},
    };
    for (const Case& c : cases)
    {
        auto command = questtest::LoadCommand<MarketSetEnabled>(c.tags);
        ASSERT_NE(command, nullptr) << c.tags;
        EXPECT_TRUE(command->Execute()) << c.tags;
        // Each switch is kept in two places, the location's flags and the market controller's
        // static, and both have to agree after every command.
        EXPECT_EQ(LevelSettings::s_Flags.globalMarketAnimalsEnabled, c.animals) << c.tags;
        EXPECT_EQ(MarketplaceController::s_bAnimalMarketEnabled, c.animals) << c.tags;
        EXPECT_EQ(LevelSettings::s_Flags.globalMarketStaffEnabled, c.staff) << c.tags;
        EXPECT_EQ(MarketplaceController::s_bStaffMarketEnabled, c.staff) << c.tags;
    }
    // Disposal takes no special type and is checked in the location's flags alone.
    auto disposal = questtest::LoadCommand<MarketSetDisposal>("<enabled.b>0</enabled.b>");
    ASSERT_NE(disposal, nullptr);
    EXPECT_TRUE(disposal->Execute());
    EXPECT_FALSE(LevelSettings::s_Flags.disposalEnabled);
}

TEST_F(MarketCareCommandsTest, ADiseaseGoesToTheActiveAnimalOfTheKindAndIsDeclaredWhenMissing)
{
    // Makes an animal with the kind and activity given. With declared false it has no disease
    // variable at all, which is different from having one that says "none".
    const auto animal = [](const char16_t* name, const char* kind, bool active, bool declared) {
        return AddWith(name, u"animals", [&](GameObject& object) {
            Put<bool>(object, "animal", true);
            Put<String>(object, "kind", String(kind));
            Put<bool>(object, "active", active);
            if (declared)
                Put<String>(object, "disease", String("none"));
        });
    };
    // Of the three, just the second qualifies. The first is a cow but not active, and the goat is
    // active but of another kind.
    const GameObjectPtr sleeping = animal(u"cow1", "cow", false, true);
    // This cow carries no disease variable, so the command has to declare it before it can set it.
    const GameObjectPtr grazing = animal(u"cow2", "cow", true, false);
    const GameObjectPtr goat = animal(u"goat", "goat", true, true);
    auto command = questtest::LoadCommand<IntroduceDisease>(
        "<value.st>flu</value.st><objectkind.st>cow</objectkind.st>");
    ASSERT_NE(command, nullptr);
    // The random generator is seeded differently each round, and the outcome must not depend on
    // it, since there is one animal to choose. The first round declares the variable; the later
    // ones find it there and write it again.
    for (uint32 seed : {1u, 2u, 3u, 4u})
    {
        MTRAND()->Seed(seed);
        EXPECT_TRUE(command->Execute());
        EXPECT_EQ(sleeping->GetVariable<String>(DISEASE), "none") << seed;
        // The presence is asserted first, so that the value is not read from a variable that was
        // never declared.
        ASSERT_TRUE(grazing->HasVariable<String>(DISEASE)) << seed;
        EXPECT_EQ(grazing->GetVariable<String>(DISEASE), "flu") << seed;
        EXPECT_EQ(goat->GetVariable<String>(DISEASE), "none") << seed;
    }

    // The value tag is left out here and the command still loads, so objectkind is the key it
    // insists on.
    auto sheep = questtest::LoadCommand<IntroduceDisease>("<objectkind.st>sheep</objectkind.st>");
    ASSERT_NE(sheep, nullptr);
    EXPECT_TRUE(sheep->Execute()) << "no animal of the kind: nothing to do";
    EXPECT_EQ(goat->GetVariable<String>(DISEASE), "none");
}

TEST_F(MarketCareCommandsTest, TheConditionOfThePlayersAirplanesIsSetAndTheirValuesFollow)
{
    // The player comes as a pointer so that three cases can be told apart: null leaves the player
    // number undeclared, -1 declares it as nobody's, and 0 gives the airplane to the first player.
    const auto airplane = [](const char16_t* name, const int32* player, bool condition) {
        return AddWith(name, u"airplanetest", [&](GameObject& object) {
            Put<bool>(object, "airplane", true);
            if (player)
                Put<int32>(object, "playernumber", *player);
            if (condition)
                Put<float>(object, "maintenancecondition", 0.9f);
            // A made-up 99 that does not fit an airplane without parts. If it turns to 0 the
            // values were recomputed; if it stays, the airplane was passed over.
            Put<int32>(object, "maxnumbookedseat", 99);
        });
    };
    const int32 none = -1;
    const int32 first = 0;
    // The four airplanes cover a matching number, another player's number, no number at all, and a
    // matching number without a condition to set.
    const GameObjectPtr unowned = airplane(u"a", &none, true);
    const GameObjectPtr owned = airplane(u"b", &first, true);
    const GameObjectPtr anonymous = airplane(u"c", nullptr, true);
    const GameObjectPtr bare = airplane(u"d", &none, false);
    auto command = questtest::LoadCommand<SetMaintenanceCondition>("<value.f>0.5</value.f>");
    ASSERT_NE(command, nullptr);

    // The avatar without a player number is the current user's, yet its player is -1.
    const GameObjectPtr avatar = AddWith(u"boss", u"user", [](GameObject& object) {
        Put<bool>(object, "avatar", true);
    });
    // The avatar's player counts as -1 in this run, so the airplane numbered -1 is the one set. An
    // airplane with no number does not match -1.
    EXPECT_TRUE(command->Execute());
    EXPECT_FLOAT_EQ(unowned->GetVariable<float>(MAINTENANCECONDITION), 0.5f);
    EXPECT_EQ(unowned->GetVariable<int32>(MAXNUMBOOKEDSEAT), 0) << "recomputed from no parts";
    EXPECT_FLOAT_EQ(owned->GetVariable<float>(MAINTENANCECONDITION), 0.9f);
    EXPECT_FLOAT_EQ(anonymous->GetVariable<float>(MAINTENANCECONDITION), 0.9f);
    // A missing condition is not declared by the command, unlike the disease above, and the
    // airplane's seats are not recomputed either.
    EXPECT_FALSE(bare->HasVariable<float>(MAINTENANCECONDITION));
    EXPECT_EQ(bare->GetVariable<int32>(MAXNUMBOOKEDSEAT), 99);

    // With the number 0 the avatar now owns the second airplane. The next command must reach that
    // one and leave the first at the 0.5 it got before.
    Put<int32>(*avatar, "playernumber", 0);
    auto raise = questtest::LoadCommand<SetMaintenanceCondition>("<value.f>1.5</value.f>");
    ASSERT_NE(raise, nullptr);
    EXPECT_TRUE(raise->Execute());
    EXPECT_FLOAT_EQ(owned->GetVariable<float>(MAINTENANCECONDITION), 1.5f) << "not clamped";
    EXPECT_FLOAT_EQ(unowned->GetVariable<float>(MAINTENANCECONDITION), 0.5f);
}

TEST_F(MarketCareCommandsTest, RequiredKeysFailTheLoadWithTheirRecords)
{
    using Load = std::function<bool(const std::string&)>;
    // Makes a loader for one command type. The pointer passed in is there just to name the type T;
    // it is null and is never followed.
    const auto as = []<class T>(T*) -> Load {
        return [](const std::string& tags) { return questtest::LoadCommand<T>(tags) != nullptr; };
    };
    struct Case
    {
        Load load;
        const char* tags;
        const char* record;
    };
    // The record texts are matched as the commands write them, identifiers such as
    // c_sObjectFolderTag included. In the last row the value is present but typed as .l instead of
    // .f, which counts as missing.
    const Case cases[] = {
        {as((IntroduceDisease*)nullptr), "<value.st>flu</value.st>", "Could not load objectkind"},
        {as((MarketAddObject*)nullptr), "<objectname.st>clerk</objectname.st>", "Could not load type c_sObjectFolderTag"},
        {as((MarketAddObject*)nullptr), "<objectfolder.st>staff</objectfolder.st>", "Could not load type c_sObjectNameTag"},
        {as((MarketSetEnabled*)nullptr), "<specialtype.st>staff</specialtype.st>", "Could not load enabled parameter"},
        {as((MarketSetEnabled*)nullptr), "<enabled.b>1</enabled.b>", "Could not load type m_sSpecialType"},
        {as((MarketSetDisposal*)nullptr), "<other.l>0</other.l>", "Could not load enabled parameter"},
        {as((SetMaintenanceCondition*)nullptr), "<value.l>1</value.l>",
         "SetMaintenanceCondition - Could not load value parameter"},
    };
    for (const Case& c : cases)
    {
        // Two commands share the record about the enabled parameter, so the trace gives the tags
        // as well to tell a failing row apart.
        SCOPED_TRACE(std::string(c.record) + " " + c.tags);
        objecttest::LogCapture log;
        EXPECT_FALSE(c.load(c.tags));
        EXPECT_TRUE(questtest::HasRecord(log.Console(), c.record));
    }
}
} // namespace marketcaretest

namespace marketcaretest
{
// The quest commands that make objects by a count: an item the current user's avatar is
// given, an object made and a type put on the market.
class QuestCountBounds : public MarketCareCommandsTest
{
protected:
    // Adds the two entries that ItemGive and ObjectCreate are tested with to those of the base. An
    // object cannot be made from an entry the data lacks, so they have to be written before the
    // commands run.
    void WriteSettings() override
    {
        MarketCareCommandsTest::WriteSettings();
        Write("data/hat/cap.ini", "");
        Write("data/item/box.ini", "");
    }
    void SetUp() override
    {
        MarketCareCommandsTest::SetUp();
        // The avatar is the receiver of the given items. Its inventory list is declared empty
        // here, since the first row of the test reads its size before any item has been given.
        m_avatar = AddWith(u"anne", u"user",
                           [](GameObject& object)
                           {
                               Put<bool>(object, "avatar", true);
                               Put<int32>(object, "playernumber", 0);
                               Put<STDvector<uint32>>(object, "inventorylist", {});
                           });
    }
    // Counts all registered objects of the folder and name, however they were made. The test
    // therefore compares the count before and after a command.
    static std::size_t Made(const char16_t* folder, const char16_t* name)
    {
        STDvector<uint32> ids;
        GameObjectManager::GetInstance()->FindObjectIds(ids, folder, name);
        return ids.size();
    }

    GameObjectPtr m_avatar;
};

// Each count at 0, at its bound, past it and as 25 digits: the command makes what the count cut
// to the bound says, a cut count is said once with the file and the value read, and the
// command saves the cut count, which loads again unchanged.
TEST_F(QuestCountBounds, EachCountIsCutToItsBoundAndTheCommandMakesThatMany)
{
    using Load = std::function<std::unique_ptr<Command>(const std::string&)>;
    // The loaders return the common Command pointer, so one loop can load, execute and save the
    // three different types.
    struct Row
    {
        const char* command;
        Load load;
        // The tags before and after the number. The count is put between them as text, which
        // allows a number too long for an integer type.
        std::string before;
        std::string after;
        // Held in 64 bits, so that the bound plus 1 can be formed without overflow whatever width
        // the command's own key has.
        int64 bound;
        // The objects made for a count within the bound.
        std::function<std::size_t(int64)> expected;
        std::function<std::size_t()> made;
    };
    // The rows differ in how they treat 0: objectcreate still makes one object, while the other
    // two make none. They also differ in the type of the count's key: .l, .ul and .us.
    const Row rows[] = {
        {"itemgive",
         [](const std::string& t) -> std::unique_ptr<Command> { return questtest::LoadCommand<ItemGive>(t); },
         "<objectname.st>cap</objectname.st><objectfolder.st>hat</objectfolder.st><objectnumber.l>",
         "</objectnumber.l>", ItemGive::kMostObjects, [](int64 n) { return std::size_t(n); },
         [this] { return m_avatar->GetVariable<STDvector<uint32>>(INVENTORYLIST).size(); }},
        {"objectcreate",
         [](const std::string& t) -> std::unique_ptr<Command>
         { return questtest::LoadCommand<ObjectCreate>(t); },
         "<objectname.st>box</objectname.st><objectfolder.st>item</objectfolder.st><objectnumber.ul>",
         "</objectnumber.ul>", ObjectCreate::kMostObjects,
         [](int64 n) { return std::size_t(n == 0 ? 1 : n); }, [] { return Made(u"item", u"box"); }},
        {"marketoperation",
         [](const std::string& t) -> std::unique_ptr<Command>
         { return questtest::LoadCommand<MarketOperation>(t); },
         "<category.st>put</category.st><objectname.st>clerk</objectname.st>"
         "<objectfolder.st>staff</objectfolder.st><amount.us>",
         "</amount.us>", MarketOperation::kMostObjects, [](int64 n) { return std::size_t(n); },
         [this] { return Stock(m_stock).size(); }},
    };
    for (const Row& row : rows)
        for (const std::string& count :
             {std::string("0"), std::to_string(row.bound), std::to_string(row.bound + 1),
              std::string("9999999999999999999999999")})
        {
            SCOPED_TRACE(std::string(row.command) + " " + count);
            // Just the first 18 digits are converted, because 25 digits would make std::stoll
            // throw and 18 fit in 64 bits. For a bound of 255 the counts 0 and 255 give false, and
            // 256 and the long one give true.
            const bool cut = count.size() > 1 && std::stoll(count.substr(0, 18)) > row.bound;
            // What earlier counts made is still there, so the result is taken as a difference from
            // this number.
            const std::size_t before = row.made();
            objecttest::LogCapture log;
            const std::unique_ptr<Command> command = row.load(row.before + count + row.after);
            ASSERT_NE(command, nullptr);
            // The records are counted after the load and before the execution, so the cut has to
            // be made and reported while the tags are read. Both the file and the bound must be in
            // the same record for it to count.
            std::size_t records = 0;
            for (const WString& record : log.Console())
                records +=
                    objecttest::LogCapture::Narrow(record).find("command.xml\": ") != std::string::npos &&
                    objecttest::LogCapture::Narrow(record).find(
                        " lies outside 0 to " + std::to_string(row.bound) + "; " + std::to_string(row.bound) +
                        " is used") != std::string::npos;
            EXPECT_EQ(records, cut ? 1u : 0u);
            EXPECT_TRUE(command->Execute());
            // With a bound of 255, a count of 256 must make 255 objects. The conversion of the
            // full text is reached just for counts that were not cut, so the 25 digits never get
            // to it.
            EXPECT_EQ(row.made() - before, row.expected(cut ? row.bound : std::stoll(count)));

            const std::string saved = questtest::SaveCommand(*command);
            // The addressing keys leave a number 0 out.
            const std::string kept = cut ? std::to_string(row.bound) : count;
            // The angle brackets make the search match a whole value, so 255 is not found inside
            // 2550. A count of 0 is exempt, as it may not be written at all.
            EXPECT_TRUE(count == "0" || saved.find(">" + kept + "<") != std::string::npos) << saved;
            // The record from the first load has to go, or the last check would see it and fail
            // for every cut count.
            log.Console().clear();
            // The 9 is the length of "<command>", so the load gets the saved text from just behind
            // that tag.
            EXPECT_NE(row.load(saved.substr(saved.find("<command>") + 9)), nullptr);
            // A cut count was saved at its bound, so loading it again lies within the range and
            // gives no second record.
            EXPECT_TRUE(log.Console().empty());
        }
}
} // namespace marketcaretest
