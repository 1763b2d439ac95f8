/*
 * Checks how object variables are turned into text and set from text. The fixture makes one fresh
 * object for each test; the tests add variables of chosen types and then call the free template
 * functions with a hashed key and that object. The returned bool tells whether the object holds a
 * variable of exactly that type under the key. Calls that return false are followed by checks that
 * the output text or the stored values stayed as they were.
 */
#include "base/gameobject/ObjectVariableText.h"
#include "tests/base/gameobject/GameObjectTestSupport.h"

namespace
{
class ObjectVariableTextTest : public objecttest::ObjectTest
{
protected:
    void SetUp() override
    {
        // The base class is set up before the object is made.
        ObjectTest::SetUp();
        m_object = GameObjectPtr(GameObject::New(u"crate", u"props", false));
    }
    GameObjectPtr m_object;
};

TEST_F(ObjectVariableTextTest, ValuesReadAsText)
{
    // An int8 reads as a number and not as a character: 0x41 gives "65", not "A".
    m_object->AddVariable<int8>("c", 0x41);
    m_object->AddVariable<uint8>("uc", 200);
    m_object->AddVariable<bool>("b", true);
    // Six significant digits are kept, so 1.2345678 is rounded to 1.23457.
    m_object->AddVariable<float>("f", 1.2345678f);
    // Below the 32-bit minimum of -2147483648, so a pass through int32 would change the text.
    m_object->AddVariable<int64>("ll", -9000000000LL);
    // The single byte e9 must widen to U+00E9; alone it is not valid UTF-8, so the text is not
    // decoded as such.
    m_object->AddVariable<String>("s", String("caf\xe9"));
    m_object->AddVariable<WString>("w", WString(u"wide"));

    WString out;
    EXPECT_TRUE(GetVariableAsWString<int8>(HashKey("c"), out, m_object));
    EXPECT_EQ(out, u"65");
    EXPECT_TRUE(GetVariableAsWString<uint8>(HashKey("uc"), out, m_object));
    EXPECT_EQ(out, u"200");
    EXPECT_TRUE(GetVariableAsWString<bool>(HashKey("b"), out, m_object));
    EXPECT_EQ(out, u"1");
    EXPECT_TRUE(GetVariableAsWString<float>(HashKey("f"), out, m_object));
    EXPECT_EQ(out, u"1.23457");
    EXPECT_TRUE(GetVariableAsWString<int64>(HashKey("ll"), out, m_object));
    EXPECT_EQ(out, u"-9000000000");
    EXPECT_TRUE(GetVariableAsWString<String>(HashKey("s"), out, m_object));
    EXPECT_EQ(out, u"caf\u00e9");
    EXPECT_TRUE(GetVariableAsWString<WString>(HashKey("w"), out, m_object));
    EXPECT_EQ(out, u"wide");

    // Another type under the key, a missing key or no object: false, out kept.
    EXPECT_FALSE(GetVariableAsWString<int32>(HashKey("f"), out, m_object));
    EXPECT_FALSE(GetVariableAsWString<float>(HashKey("none"), out, m_object));
    EXPECT_FALSE(GetVariableAsWString<float>(HashKey("f"), out, GameObjectPtr()));
    // Still the text of the last read that succeeded.
    EXPECT_EQ(out, u"wide");
    // The one remaining count is m_object's own.
    EXPECT_EQ(m_object->GetRefCount(), 1) << "each call gives its count back";
}

TEST_F(ObjectVariableTextTest, ScalarsSetFromText)
{
    m_object->AddVariable<uint8>("uc", 0);
    m_object->AddVariable<bool>("b", false);
    m_object->AddVariable<WString>("w", WString());
    m_object->AddVariable<String>("s", String());
    m_object->AddVariable<int32>("n", 1);

    // A number too large for the type wraps and still counts as success: 300 - 256 = 44.
    EXPECT_TRUE(SetVariableFromString<uint8>(HashKey("uc"), "300", m_object));
    EXPECT_EQ(m_object->GetVariable<uint8>(HashKey("uc")), 44);
    EXPECT_TRUE(SetVariableFromString<bool>(HashKey("b"), "1", m_object));
    EXPECT_TRUE(m_object->GetVariable<bool>(HashKey("b")));
    EXPECT_TRUE(SetVariableFromString<WString>(HashKey("w"), "abc", m_object));
    EXPECT_EQ(m_object->GetVariable<WString>(HashKey("w")), u"abc");
    // The surrounding spaces must survive, so a String is taken over without trimming.
    EXPECT_TRUE(SetVariableFromString<String>(HashKey("s"), " as is ", m_object));
    EXPECT_EQ(m_object->GetVariable<String>(HashKey("s")), " as is ");
    EXPECT_FALSE(m_object->TestAndClearVariableChanged<String>(HashKey("s"))) << "no changed mark";

    // "n" is an int32, so asking for it as a float finds nothing and its 1 stays.
    EXPECT_FALSE(SetVariableFromString<float>(HashKey("n"), "2", m_object));
    EXPECT_FALSE(SetVariableFromString<int32>(HashKey("n"), "2", GameObjectPtr()));
    EXPECT_FALSE(SetVariableFromString<int32>(HashKey("missing"), "2", m_object));
    EXPECT_EQ(m_object->GetVariable<int32>(HashKey("n")), 1);
    EXPECT_FALSE(m_object->HasVariable<int32>(HashKey("missing"))) << "nothing is created";
}

TEST_F(ObjectVariableTextTest, VectorsTakeOneElementPerText)
{
    m_object->AddVariable<STDvector<float>>("fv", STDvector<float>{1, 2, 3, 4, 5});
    m_object->AddVariable<STDvector<bool>>("bv", STDvector<bool>{false});
    m_object->AddVariable<STDvector<WString>>("wv", STDvector<WString>());

    // Three texts replace the five old elements. A text that is no number gives 0 in its own
    // place, so "7" stays the third element.
    EXPECT_TRUE(SetVectorVariableFromStrings<float>(HashKey("fv"), {"0.5", "x", "7"}, m_object));
    EXPECT_EQ(m_object->GetVariable<STDvector<float>>(HashKey("fv")), (STDvector<float>{0.5f, 0.0f, 7.0f}));
    // An empty list is a valid value: it empties the vector and returns true.
    EXPECT_TRUE(SetVectorVariableFromStrings<float>(HashKey("fv"), {}, m_object));
    EXPECT_TRUE(m_object->GetVariable<STDvector<float>>(HashKey("fv")).empty());
    EXPECT_TRUE(SetVectorVariableFromStrings<bool>(HashKey("bv"), {"1", "0", "1"}, m_object));
    EXPECT_EQ(m_object->GetVariable<STDvector<bool>>(HashKey("bv")), (STDvector<bool>{true, false, true}));
    EXPECT_TRUE(SetVectorVariableFromStrings<WString>(HashKey("wv"), {"a", "b"}, m_object));
    EXPECT_EQ(m_object->GetVariable<STDvector<WString>>(HashKey("wv")), (STDvector<WString>{u"a", u"b"}));

    // The element type has to match too: a double does not fit the float vector. The vector was
    // emptied above, so a write by either failing call would show.
    EXPECT_FALSE(SetVectorVariableFromStrings<double>(HashKey("fv"), {"1"}, m_object));
    EXPECT_FALSE(SetVectorVariableFromStrings<float>(HashKey("fv"), {"1"}, GameObjectPtr()));
    EXPECT_TRUE(m_object->GetVariable<STDvector<float>>(HashKey("fv")).empty());
}
} // namespace
