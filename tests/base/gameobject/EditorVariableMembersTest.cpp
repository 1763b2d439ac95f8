// The variable members the handheld editor relies on: list-of-wide-text declarations over
// keys of other types, removal without records, the colour shared by misses and the digits
// of a byte.
#include "base/gameobject/HashKeyCache.h"
#include "base/gameobject/ValueConversion.h"
#include "engine/main/NiColor.h"
#include "tests/base/gameobject/GameObjectTestSupport.h"

namespace gameobjecttest
{
namespace
{
using objecttest::LogCapture;

class EditorVariableMembersTest : public objecttest::ObjectTest
{
protected:
    // A new object for each test, so what one test declares is not there for the next.
    void SetUp() override
    {
        ObjectTest::SetUp();
        m_object = GameObjectPtr(GameObject::New(u"crate", u"props", false));
    }
    GameObjectPtr m_object;
};

// Stops at the first record that holds part, compared as narrow text; an empty list gives false.
bool AnyRecordHas(const std::vector<WString>& records, const char* part)
{
    for (const WString& record : records)
        if (LogCapture::Narrow(record).find(part) != std::string::npos)
            return true;
    return false;
}

TEST(ByteDigitsTest, BytesAreWrittenAsDigitsNotCharacters)
{
    // 65 is the code of the letter A, so a conversion that took the byte for a character would
    // give "A". 0 and 255 are the ends of the range.
    const struct
    {
        unsigned char value;
        const char* text;
    } cases[] = {{65, "65"}, {0, "0"}, {255, "255"}};
    for (const auto& c : cases)
        EXPECT_EQ(ToString<unsigned char>(c.value), c.text);
}

TEST_F(EditorVariableMembersTest, AWideTextListGoesInUnderAKeyDeclaredInAnotherType)
{
    // The key is first declared as bool. Values are kept by type, so the list is absent until it
    // is added and then goes in beside the bool.
    ASSERT_TRUE(m_object->AddVariable<bool>("cameraname", true));
    EXPECT_FALSE(m_object->HasVariable<STDvector<WString>>("cameraname"));
    EXPECT_TRUE(m_object->AddVariable<STDvector<WString>>("cameraname", STDvector<WString>{u"a", u"b"}));
    // Adding a value does not mark it as changed.
    EXPECT_FALSE(m_object->IsVariableChanged<STDvector<WString>>(HashKeyCache::GetKey("cameraname")));

    LogCapture log;
    // A second list under the same key is refused with a record, and the read below still finds a
    // and b.
    EXPECT_FALSE(m_object->AddVariable<STDvector<WString>>("cameraname", STDvector<WString>{u"c"}));
    EXPECT_TRUE(AnyRecordHas(log.Debug(), "already exists"));
    bool exists = false;
    const STDvector<WString>& names = m_object->GetVariable<STDvector<WString>>("cameraname", &exists);
    EXPECT_TRUE(exists);
    EXPECT_EQ(names, (STDvector<WString>{u"a", u"b"}));
}

TEST_F(EditorVariableMembersTest, AMissingWideTextListIsLoggedByKeyAndByName)
{
    LogCapture log;
    bool exists = true;
    m_object->GetVariable<STDvector<WString>>("cameraname", &exists);
    EXPECT_FALSE(exists);
    EXPECT_TRUE(AnyRecordHas(log.Debug(), "please check hashkey"));
    EXPECT_TRUE(AnyRecordHas(log.Debug(), "does not exist at game object \"crate\"!"));
}

TEST_F(EditorVariableMembersTest, AWideTextIsAddedOnlyForAnUndeclaredKey)
{
    bool added = false;
    // This overload answers a reference to the new value, and the text is written through it.
    m_object->AddVariable<WString>("targetlocation", &added) = u"dsyard";
    EXPECT_TRUE(added);
    EXPECT_EQ(m_object->GetVariable<WString>("targetlocation", nullptr), u"dsyard");

    LogCapture log;
    // The refused add still answers a reference, but to an empty text and not to the stored
    // "dsyard". A caller has to look at added before writing through it.
    WString& again = m_object->AddVariable<WString>("targetlocation", &added);
    EXPECT_FALSE(added);
    EXPECT_TRUE(again.empty());
    EXPECT_TRUE(AnyRecordHas(log.Debug(), "already exists"));
}

TEST_F(EditorVariableMembersTest, RemovalAnswersWhetherThereWasOneAndKeepsTheDeclaration)
{
    m_object->AddVariable<bool>("spawn", true);
    m_object->AddVariable<WString>("targetlocation", WString(u"dsyard"));

    // Opened after the two adds, so the checks for empty logs speak for the removals alone.
    LogCapture log;
    EXPECT_TRUE(m_object->RemoveVariable<bool>("spawn"));
    EXPECT_FALSE(m_object->HasVariable<bool>("spawn"));
    EXPECT_FALSE(m_object->RemoveVariable<bool>("spawn"));
    EXPECT_FALSE(m_object->RemoveVariable<bool>("never"));
    EXPECT_FALSE(m_object->RemoveVariable<WString>("spawn")) << "a type holds its own keys";
    EXPECT_TRUE(m_object->RemoveVariable<WString>("targetlocation"));
    EXPECT_TRUE(log.Debug().empty());
    EXPECT_TRUE(log.Console().empty());
    EXPECT_TRUE(m_object->GetDeclaredKeys().contains(HashKeyCache::GetKey("spawn")));
}

TEST_F(EditorVariableMembersTest, ColourMissesShareOneColour)
{
    const HashKey ambient = HashKeyCache::GetKey("ambient");
    // The three floats are taken in order as r, g and b, so g reads back as 0.25.
    m_object->AddVariable<NiColor>("ambient", STDvector<float>{0.5f, 0.25f, 1.0f});
    bool exists = false;
    EXPECT_EQ(m_object->GetVariable<NiColor>(ambient, &exists).g, 0.25f);
    EXPECT_TRUE(exists);

    const HashKey missing = HashKeyCache::GetKey("nocolour");
    // The reference leads to the one colour that misses share, so the 0.3 written into b here is
    // what the next miss reads.
    NiColor& shared = m_object->GetVariable<NiColor>(missing, &exists);
    EXPECT_FALSE(exists);
    const NiColor before = shared;
    shared = NiColor(0.1f, 0.2f, 0.3f);
    EXPECT_EQ(m_object->GetVariable<NiColor>(missing, &exists).b, 0.3f) << "a write reaches later misses";
    // Puts the former value back, since the written colour would otherwise be answered to later
    // misses too.
    shared = before;
}
} // namespace
} // namespace gameobjecttest
