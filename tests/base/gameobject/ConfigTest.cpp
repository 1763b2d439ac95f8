/*
 * Checks how a Config handle answers typed reads of one data entry and what such a read leaves
 * behind in the data service. Each test starts a new service on freshly written ini files, reads
 * through one or more handles, then compares the prototype the handles share, the cached parameter
 * text or the file on disk. Log records are counted as well, because a created or refused
 * parameter shows itself there. The files must be written before the service starts, since it
 * works on the tree as it stands then.
 */
#include <functional>

#include "base/gameobject/Config.h"
#include "tests/base/gameobject/DataTreeTestSupport.h"

namespace configtest
{
using objecttest::LogCapture;

namespace
{
// The records are wide text, so the record is narrowed first; part may stand anywhere in it and
// must match in case.
bool Contains(const WString& record, const char* part)
{
    return LogCapture::Narrow(record).find(part) != std::string::npos;
}

// Counts records, not occurrences: a record that holds part twice adds 1. A short part also counts
// the longer records that contain it.
int CountRecords(const char* part)
{
    int count = 0;
    for (const WString& record : LogCapture::Debug())
        count += Contains(record, part) ? 1 : 0;
    return count;
}

// The root entry "balance" with one ulong, one long and one undeclared parameter.
class ConfigTest : public objecttest::DataTreeTest
{
protected:
    // The base SetUp comes first because it sets m_root, from which WriteData builds its paths.
    // "limit" gets a type in datatypes.ini but no line in balance.ini, so it starts as a declared
    // name the entry lacks.
    void SetUp() override
    {
        DataTreeTest::SetUp();
        WriteData("datatypes.ini", "emergencyfee = ulong\nspeed = long\nlimit = long\n");
        WriteData("balance.ini", "emergencyfee = 5\nspeed = 120\n");
        m_data = StartData();
    }

    // The items the entry's cached parameter set holds for parameter; empty when none.
    ParameterItems CachedItems(const char* parameter) const
    {
        // The selection decides which set GetCurrentParameters answers, so it has to succeed
        // before that set is read.
        if (!m_data->SelectParameters(DataFolderName(u"."), DataEntryName(u"balance")))
            return {};
        const ParameterSet* set = m_data->GetCurrentParameters();
        const auto found = set->find(parameter);
        return found != set->end() ? found->second : ParameterItems();
    }

    // Reads the disk at each call, so two results can be compared to tell whether the file was
    // written in between.
    std::string BalanceFile() const { return testsupport::ReadFile(m_root + "/data/balance.ini"); }

    DataImpl* m_data = nullptr;
};

TEST_F(ConfigTest, APresentParameterIsReadWithoutSideEffects)
{
    Config balance(u"balance", u".");
    LogCapture log;
    bool found = false;
    EXPECT_EQ(balance.GetValue<uint32>("emergencyfee", &found, 1), 5u);
    EXPECT_TRUE(found);
    EXPECT_TRUE(LogCapture::Debug().empty());
    EXPECT_EQ(CachedItems("emergencyfee"), ParameterItems{"5"});
}

TEST_F(ConfigTest, AMissingParameterIsCreatedWithItsDefaultInMemoryOnly)
{
    const std::string fileBefore = BalanceFile();
    Config balance(u"balance", u".");
    {
        LogCapture log;
        bool found = false;
        EXPECT_EQ(balance.GetValue<float>("x", &found, 2.5f), 2.5f);
        EXPECT_TRUE(found);
        EXPECT_EQ(
            CountRecords("variable \"x\" does not exist at game object \"balance\"!, please check hashkey!"),
            1);
        // Two records hold this shorter text: the one with the hashkey hint, counted above, and a
        // second one without it.
        EXPECT_EQ(CountRecords("variable \"x\" does not exist at game object \"balance\"!"), 2);
        EXPECT_EQ(CountRecords("Failed to create config file"), 0);
    }
    {
        LogCapture log;
        bool found = false;
        EXPECT_TRUE(balance.HasValue<float>("x"));
        // The first read stored 2.5, so the new default 7.0 is passed over and nothing is logged.
        EXPECT_EQ(balance.GetValue<float>("x", &found, 7.0f), 2.5f) << "the first default stays";
        EXPECT_TRUE(found);
        EXPECT_TRUE(LogCapture::Debug().empty());
    }
    EXPECT_EQ(m_data->GetDataType("x"), "float");
    EXPECT_EQ(CachedItems("x"), ParameterItems{"2.5"});

    // Every handle of the entry, and every object made from it later, has it.
    Config second(u"balance", u".");
    EXPECT_TRUE(second.HasValue<float>("x"));
    GameObjectPtr made(GameObject::New(u"balance", u".", true));
    EXPECT_EQ(made->GetVariable<float>("x"), 2.5f);

    // The file changes only when the entry is saved.
    EXPECT_EQ(BalanceFile(), fileBefore);
    ASSERT_TRUE(m_data->SaveParameters(DataEntryName(u"balance"), u"data", DataFolderName(u".")));
    EXPECT_NE(BalanceFile().find("x = 2.5"), std::string::npos);
}

TEST_F(ConfigTest, ACreatedParameterIsStoredAsTheTextOfItsType)
{
    // In each row, read asks for a name the entry lacks, type is what the data service then
    // declares for it, and item is the default turned into text. For example, the uint8 200 is
    // declared "uchar" and stored as the digits "200", and NiPoint3(1, 2, 3) becomes the single
    // item "1,2,3".
    struct Case
    {
        const char* name;
        std::function<void(Config&)> read;
        const char* type;
        const char* item;
    };
    const Case cases[] = {
        {"flag",
         [](Config& c)
         {
             bool f;
             c.GetValue<bool>("flag", &f, true);
         },
         "bool", "1"},
        {"small",
         [](Config& c)
         {
             bool f;
             c.GetValue<uint8>("small", &f, 200);
         },
         "uchar", "200"},
        {"delta",
         [](Config& c)
         {
             bool f;
             c.GetValue<int16>("delta", &f, -3);
         },
         "short", "-3"},
        {"title",
         [](Config& c)
         {
             bool f;
             c.GetValue<String>("title", &f, "two words");
         },
         "string", "two words"},
        {"offset",
         [](Config& c)
         {
             bool f;
             c.GetValue<NiPoint3>("offset", &f, NiPoint3(1, 2, 3));
         },
         "vec3float", "1,2,3"},
        {"tint",
         [](Config& c)
         {
             bool f;
             c.GetValue<NiColorA>("tint", &f, NiColorA(0.5f, 0, 1, 1));
         },
         "color4", "0.5,0,1,1"},
    };
    Config balance(u"balance", u".");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        c.read(balance);
        EXPECT_EQ(m_data->GetDataType(c.name), c.type);
        EXPECT_EQ(CachedItems(c.name), ParameterItems{c.item});
    }
}

TEST_F(ConfigTest, AParameterDeclaredWithAnotherTypeIsNotStoredButStillReadable)
{
    Config balance(u"balance", u".");
    LogCapture log;
    bool found = false;
    // "limit" is declared long, so a float of that name does not go into the cached set and one
    // failure is logged. The prototype still takes the float, which is why found is true and
    // HasValue<float> answers true below.
    EXPECT_EQ(balance.GetValue<float>("limit", &found, 4.0f), 4.0f);
    EXPECT_TRUE(found) << "the prototype did not know the name yet";
    EXPECT_EQ(CountRecords("Failed to create config file \"balance\"!"), 1);
    EXPECT_TRUE(CachedItems("limit").empty()) << "the cached set is untouched";
    EXPECT_EQ(m_data->GetDataType("limit"), "long");
    EXPECT_TRUE(balance.HasValue<float>("limit"));
}

TEST_F(ConfigTest, ANameTheEntryHasWithAnotherTypeIsRefused)
{
    Config balance(u"balance", u".");
    LogCapture log;
    bool found = true;
    // Here the entry itself holds "speed" as long, so the float is refused: the default 9.0 comes
    // back, found turns false and the cached text stays "120".
    EXPECT_EQ(balance.GetValue<float>("speed", &found, 9.0f), 9.0f);
    EXPECT_FALSE(found);
    EXPECT_FALSE(balance.HasValue<float>("speed"));
    EXPECT_EQ(CountRecords("variable speed already exists at game object balance!"), 1);
    EXPECT_EQ(CachedItems("speed"), ParameterItems{"120"});

    // Names compare exactly: "Speed" is another parameter.
    EXPECT_FALSE(balance.HasValue<int32>("Speed"));
    EXPECT_EQ(balance.GetValue<int32>("Speed", &found, 3), 3);
    EXPECT_TRUE(found);
    EXPECT_EQ(balance.GetValue<int32>("speed", &found, 3), 120);
}

TEST_F(ConfigTest, HandlesShareThePrototypeTheDataServiceKeeps)
{
    // Looks the prototype up anew at each call, so after a reload it counts the one kept then. 1
    // means the service alone holds it, 2 that a handle does too.
    const auto count = [this]
    { return m_data->GetEntryPrototype(DataEntryName(u"balance"), DataFolderName(u"."))->GetRefCount(); };
    {
        Config balance(u"balance", u".");
        EXPECT_EQ(count(), 2);
        EXPECT_TRUE(balance.Load());
        EXPECT_EQ(count(), 2) << "a reload gives the first count back";
        EXPECT_TRUE(balance.Set(u"BALANCE", u".")) << "the load folds case";
        EXPECT_EQ(count(), 2);
        // A failed Set empties the handle: its count is given back, 2 to 1, and it no longer
        // answers for the earlier entry.
        EXPECT_FALSE(balance.Set(u"nothing", u"."));
        EXPECT_EQ(count(), 1);
        EXPECT_FALSE(balance.HasValue<uint32>("emergencyfee"));
    }
    EXPECT_EQ(count(), 1) << "the data service keeps its own count";

    EXPECT_TRUE(Config::Exists(u"balance", u"."));
    EXPECT_FALSE(Config::Exists(u"BALANCE", u".")) << "the test compares exactly";
    EXPECT_FALSE(Config::Exists(u"balance", u"props"));
}

TEST_F(ConfigTest, AnEmptyHandleAnswersDefaultsAndChangesNothing)
{
    Config empty;
    LogCapture log;
    // Starts as true, so the check below proves that the read itself sets it to false.
    bool found = true;
    EXPECT_FALSE(empty.HasValue<float>("x"));
    EXPECT_EQ(empty.GetValue<float>("x", &found, 1.5f), 1.5f);
    EXPECT_FALSE(found);
    EXPECT_TRUE(LogCapture::Debug().empty());
    EXPECT_TRUE(m_data->GetDataType("x").empty());
}
} // namespace
} // namespace configtest
