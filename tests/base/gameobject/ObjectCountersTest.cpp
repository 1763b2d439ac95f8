/*
 * Counts objects under text keys and checks the numbers handed out, their round trip through an
 * XML file and the loading of damaged data. An object takes its key from its "kind" variable or,
 * lacking one, from its name, and NextObjectNumber advances the counter of that key. The counters
 * are shared by the whole program, so SetUp resets them and the tests reset them again wherever a
 * load must start from known values.
 */
#include "base/gameobject/ObjectCounters.h"
#include "base/utils/XMLFile.h"
#include "tests/base/gameobject/GameObjectTestSupport.h"

namespace
{
class ObjectCountersTest : public objecttest::ObjectTest
{
protected:
    void SetUp() override
    {
        ObjectTest::SetUp();
        GameObject::ResetObjectCounters();
    }

    static GameObjectPtr Make(const WString& name, const char* kind = nullptr)
    {
        GameObjectPtr object(GameObject::New(name, u"props", false));
        // A null kind leaves the variable out altogether, which is what sends the numbering to the
        // object's name.
        if (kind)
            object->AddVariable<String>("kind", String(kind));
        return object;
    }
    static void Count(const WString& key, uint32 times)
    {
        for (uint32 i = 0; i < times; ++i)
            ObjectCounters::Next(key);
    }
};

TEST_F(ObjectCountersTest, ObjectsAreNumberedPerKindOrElsePerName)
{
    EXPECT_EQ(Make(u"kiosk a", "kiosk")->NextObjectNumber(), u"1");
    EXPECT_EQ(Make(u"kiosk b", "kiosk")->NextObjectNumber(), u"2");
    EXPECT_EQ(Make(u"bench", "seat")->NextObjectNumber(), u"1");
    const GameObjectPtr lamp = Make(u"lamp");
    EXPECT_EQ(lamp->NextObjectNumber(), u"1");
    // Asking the same object again takes a new number: the call advances the counter and does not
    // return an earlier answer.
    EXPECT_EQ(lamp->NextObjectNumber(), u"2");
    EXPECT_EQ(ObjectCounters::Get(u"kiosk"), 2u);
    EXPECT_EQ(ObjectCounters::Get(u"lamp"), 2u);
    // The object named "kiosk a" was counted under its kind, so its name has no counter, and an
    // unused key reads as 0.
    EXPECT_EQ(ObjectCounters::Get(u"kiosk a"), 0u);

    GameObject::ResetObjectCounters();
    EXPECT_EQ(Make(u"kiosk c", "kiosk")->NextObjectNumber(), u"1");
}

TEST_F(ObjectCountersTest, CountersSurviveASaveAndLoadInBothWritingModes)
{
    for (const int32 mode : {XMLFile::MODE_WRITE, XMLFile::MODE_STREAM})
    {
        SCOPED_TRACE(mode);
        GameObject::ResetObjectCounters();
        Count(u"kiosk", 3);
        Count(u"bench", 1);
        Count(u"gate", 7);
        const WString path = Path("counters" + std::to_string(mode) + ".xml");
        {
            // The scope ends the writer before the same path is read back as text and then opened
            // again for loading.
            XMLFile file;
            ASSERT_TRUE(file.Open(path, mode));
            ASSERT_TRUE(file.EnterTag("objects"));
            EXPECT_TRUE(GameObject::SaveObjectCounters(file));
            EXPECT_TRUE(file.LeaveTag());
            EXPECT_TRUE(file.Close());
        }
        const std::string text =
            testsupport::ReadFile(m_folder + "/counters" + std::to_string(mode) + ".xml");
        // Three keys were counted, so the stored total is 3 and the entries are tagged 0 to 2.
        // Which key gets which index is left open; only the presence of the texts is checked.
        EXPECT_NE(text.find("<numobjectcounters.ul>3</numobjectcounters.ul>"), std::string::npos) << text;
        for (const char* entry : {"<0>", "<1>", "<2>", "<n.st>gate</n.st>", "<c.ul>7</c.ul>"})
            EXPECT_NE(text.find(entry), std::string::npos) << entry;

        GameObject::ResetObjectCounters();
        // These values differ from the saved ones on purpose: kiosk must fall from 10 to 3, while
        // other, absent from the file, must keep its 5.
        Count(u"kiosk", 10);
        Count(u"other", 5);
        XMLFile file;
        ASSERT_TRUE(file.Open(path, XMLFile::MODE_READ));
        ASSERT_TRUE(file.EnterTag("objects"));
        EXPECT_TRUE(GameObject::LoadObjectCounters(file));
        file.Close();
        EXPECT_EQ(ObjectCounters::Get(u"kiosk"), 3u) << "overwritten";
        EXPECT_EQ(ObjectCounters::Get(u"bench"), 1u);
        EXPECT_EQ(ObjectCounters::Get(u"other"), 5u) << "keys the file does not name stay";
        // The loaded counter goes on from its saved value: gate stood at 7, so the next object of
        // that kind gets 8.
        EXPECT_EQ(Make(u"g", "gate")->NextObjectNumber(), u"8");
    }
}

TEST_F(ObjectCountersTest, DamagedCountersLoadWhatIsThere)
{
    // The stated total is far above the two entries present, the entries stand in reverse order,
    // and entry 1 has a name but no count. Under nocount the objectcounter tag exists but holds no
    // total.
    testsupport::WriteFile(m_folder + "/damaged.xml",
                           "<objects>\n"
                           " <objectcounter>\n"
                           "  <numobjectcounters.ul>4000000000</numobjectcounters.ul>\n"
                           "  <1>\n"
                           "   <n.st>kiosk</n.st>\n"
                           "  </1>\n"
                           "  <0>\n"
                           "   <n.st>gate</n.st>\n"
                           "   <c.ul>4</c.ul>\n"
                           "  </0>\n"
                           " </objectcounter>\n"
                           " <nocount>\n"
                           "  <objectcounter>\n"
                           "  </objectcounter>\n"
                           "  <after.l>5</after.l>\n"
                           " </nocount>\n"
                           "</objects>\n");
    // With kiosk at 2 beforehand, a later 0 proves that the entry was applied and not skipped.
    Count(u"kiosk", 2);
    XMLFile file;
    ASSERT_TRUE(file.Open(Path("damaged.xml"), XMLFile::MODE_READ));
    ASSERT_TRUE(file.EnterTag("objects"));
    EXPECT_TRUE(GameObject::LoadObjectCounters(file)) << "a huge count does not run through absent tags";
    EXPECT_EQ(ObjectCounters::Get(u"gate"), 4u);
    EXPECT_EQ(ObjectCounters::Get(u"kiosk"), 0u) << "a missing count reads as 0";

    ASSERT_TRUE(file.EnterTag("nocount"));
    EXPECT_FALSE(GameObject::LoadObjectCounters(file));
    int32 after = 0;
    // "after" lies beside the objectcounter tag, so it can be read only if the failed load left
    // that tag again.
    EXPECT_TRUE(file.Read<int32>("after", &after)) << "the caller's position is kept";
    EXPECT_EQ(after, 5);
    EXPECT_TRUE(file.LeaveTag());
    EXPECT_TRUE(file.LeaveTag());
    EXPECT_FALSE(GameObject::LoadObjectCounters(file)) << "no objectcounter tag at the root";
}
} // namespace
