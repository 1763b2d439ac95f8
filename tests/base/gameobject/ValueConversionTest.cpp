/*
 * Pins down how values and text turn into each other: type names, reading numbers and composites
 * from narrow or wide text, writing them back, and the words for comparison operators. Most tests
 * push a literal through one conversion and compare it with a fixed result. The printf test uses
 * the C library as its reference instead, and the read-back test chains writing and reading to
 * show what survives. The tests share no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>

#include "base/gameobject/ValueConversion.h"

TEST(ValueConversionTest, TypeNames)
{
    // One C++ type can stand for several variable kinds. Without a second template argument int32
    // takes its default kind, "long"; naming VAR_INT picks "int". The vectors of int32 below split
    // the same way.
    EXPECT_EQ(TypeName<int32>(), "long");
    EXPECT_EQ((TypeName<int32, VAR_INT>()), "int");
    EXPECT_EQ(TypeName<uint32>(), "ulong");
    EXPECT_EQ(TypeName<int8>(), "char");
    EXPECT_EQ(TypeName<uint8>(), "uchar");
    EXPECT_EQ(TypeName<int64>(), "__int64");
    EXPECT_EQ(TypeName<String>(), "string");
    EXPECT_EQ(TypeName<NiPoint3>(), "vec3float");
    EXPECT_EQ(TypeName<NiColor>(), "color3");
    EXPECT_EQ(TypeName<NiColorA>(), "color4");
    EXPECT_EQ(TypeName<AnimCode>(), "enum AnimCode");
    EXPECT_EQ(TypeName<cPosition>(), "class cPosition");
    EXPECT_EQ(TypeName<STDvector<int32>>(), "long_vector");
    EXPECT_EQ((TypeName<STDvector<int32>, VAR_INT_VECTOR>()), "class STDvector<int>");
    EXPECT_EQ(TypeName<STDvector<bool>>(), "bool_vector");
    EXPECT_EQ(TypeName<STDvector<int64>>(), "class STDvector<__int64>");
    EXPECT_EQ(TypeName<STDvector<cPosition>>(), "class STDvector<class cPosition>");

    // Data files pick a type by its name: two kinds sharing one would be confused.
    for (int a = 0; a < VAR_TYPE_COUNT; ++a)
    {
        // This kind alone has an empty name, so it must be skipped before the check for non-empty
        // names.
        if (a == VAR_ROTMATRIX)
        {
            EXPECT_STREQ(VariableTypeName(VariableType(a)), "");
            continue;
        }
        EXPECT_STRNE(VariableTypeName(VariableType(a)), "") << a;
        // Starting at a + 1 compares each pair once. The comparison is by characters, so equal
        // names at different addresses would still fail.
        for (int b = a + 1; b < VAR_TYPE_COUNT; ++b)
            EXPECT_STRNE(VariableTypeName(VariableType(a)), VariableTypeName(VariableType(b)))
                << a << " " << b;
    }
    // The count itself is one past the last kind and must give the empty name.
    EXPECT_STREQ(VariableTypeName(VAR_TYPE_COUNT), "");
}

TEST(ValueConversionTest, NumbersFromText)
{
    // Narrow and wide text read alike.
    auto both = [](const char* text, auto expected)
    {
        using T = decltype(expected);
        const String narrow(text);
        // Widens character by character, which is enough because the texts passed in are plain
        // ASCII.
        const WString wide(narrow.begin(), narrow.end());
        EXPECT_EQ(FromString<T>(narrow), expected) << '"' << text << "\" as " << TypeName<T>();
        EXPECT_EQ(FromString<T>(wide), expected) << "wide \"" << text << "\" as " << TypeName<T>();
    };
    // Types narrower than 32 bits wrap instead of stopping at their limit: 40000 - 65536 = -25536,
    // 70000 - 65536 = 4464, 300 - 256 = 44.
    both("40000", int16(-25536));
    both("70000", uint16(4464));
    both("-1", uint8(255));
    both("300", uint8(44));
    // 8-bit types are read as numbers, not as characters: "65" gives 65, not the digit '6'.
    both("65", int8(65));
    both("200", int8(-56));
    both("-1", uint32(4294967295u));
    // Leading blanks are skipped and reading stops at the first character that cannot continue the
    // number.
    both("  12abc", int32(12));
    both("-2147483648", int32(-2147483647 - 1));
    both("-9000000000", int64(-9000000000LL));
    // The comma is no decimal point. Reading ends there, which lets composites use it as a
    // separator.
    both("1,5", 1.0f);
    both("2.5e2", 250.0f);
    both("0.1", 0.1);
    both("1", true);
    both("0", false);
    // Text that holds no number.
    both("", int32(0));
    both("abc", int32(0));
    both("abc", 0.0f);
    both("-", uint16(0));
    // For bool the words count as no number, and numbers other than 1, such as 2 and -1, are false
    // too.
    both("true", false);
    both("false", false);
    both("2", false);
    both("-1", false);
    // Beyond the range of the type read: its nearest limit.
    both("3000000000", std::numeric_limits<int32>::max());
    both("-3000000000", std::numeric_limits<int32>::min());
    both("99999999999", std::numeric_limits<uint32>::max());
    both("99999999999999999999", std::numeric_limits<int64>::max());
}

TEST(ValueConversionTest, TextFromText)
{
    EXPECT_EQ(FromString<String>(String("  a b  ")), "  a b  ");
    // The euro sign becomes byte 0x80, its place in Windows-1252; Latin-1 has no euro sign.
    EXPECT_EQ(FromString<String>(WString(u"caf\u00e9 \u20ac")), "caf\xE9 \x80");
}

TEST(ValueConversionTest, CompositesFromWideText)
{
    auto point = [](const char16_t* text) { return FromString<NiPoint3>(WString(text)); };
    EXPECT_EQ(point(u"1,2,3"), NiPoint3(1, 2, 3));
    EXPECT_EQ(point(u"1;2;3"), NiPoint3(1, 2, 3));
    EXPECT_EQ(point(u" 1 , -2.5 ,3e1"), NiPoint3(1, -2.5f, 30));
    EXPECT_EQ(point(u"1\u00e42\u20ac3"), NiPoint3(1, 2, 3)); // any one character separates
    EXPECT_NE(point(u"1 2 3"), NiPoint3(1, 2, 3));           // the blank is skipped, "2" separates
    // After x = 1 the blank is skipped and "2" is consumed as the separator, so y = 3 and nothing
    // is left for z.
    EXPECT_EQ(point(u"1 2 3"), NiPoint3(1, 3, 0));
    EXPECT_EQ(point(u"7"), NiPoint3(7, 0, 0));
    EXPECT_EQ(point(u"abc"), NiPoint3(0, 0, 0));

    EXPECT_EQ(FromString<NiColor>(WString(u"0.25,0.5,1")), NiColor(0.25f, 0.5f, 1));
    EXPECT_EQ(FromString<NiColorA>(WString(u"1,0.5")), NiColorA(1, 0.5f, 0, 0));
    EXPECT_EQ(FromString<NiColorA>(WString(u"1,0.5,0.25,0.75")), NiColorA(1, 0.5f, 0.25f, 0.75f));
    // A missing third part of cPosition becomes -1, whereas missing parts of the other composites
    // become 0.
    EXPECT_EQ(FromString<cPosition>(WString(u"3,4")), cPosition(3, 4, -1));
    EXPECT_EQ(FromString<cPosition>(WString(u"3,4,17")), cPosition(3, 4, 17));
    EXPECT_EQ(FromString<cPosition>(WString(u"")), cPosition(0, 0, -1));
    EXPECT_EQ(FromString<cPosition>(String("-3;-4;-1")), cPosition(-3, -4, -1));
}

TEST(ValueConversionTest, ValuesAsText)
{
    // The wide text is always the narrow text widened.
    auto expectText = [](auto value, const char* expected)
    {
        EXPECT_EQ(ToString(value), expected);
        const String narrow(expected);
        EXPECT_EQ(ToWString(value), WString(narrow.begin(), narrow.end())) << expected;
    };
    expectText(int32(123), "123");
    expectText(int32(-5), "-5");
    expectText(int16(-32768), "-32768");
    expectText(uint16(65535), "65535");
    expectText(uint8(200), "200");
    expectText(int8(-56), "-56");
    expectText(uint32(4294967295u), "4294967295");
    expectText(std::numeric_limits<int64>::min(), "-9223372036854775808");
    expectText(std::numeric_limits<uint64>::max(), "18446744073709551615");
    expectText(true, "1");
    expectText(false, "0");
    expectText(0.1f, "0.1");
    // Floating-point text keeps six significant digits, so 1.2345678 rounds to 1.23457.
    expectText(1.2345678f, "1.23457");
    expectText(1.0f / 3.0f, "0.333333");
    expectText(250.0f, "250");
    expectText(123456.0, "123456");
    // Seven digits before the point exceed the six kept, so the exponent form takes over; 123456
    // still fits. At the small end 0.0001 is the last power of ten written plainly.
    expectText(1234567.0, "1.23457e+06");
    expectText(0.0001, "0.0001");
    expectText(0.00001, "1e-05");
    expectText(AnimCode(110), "110");
    expectText(NeedCode(-1), "-1");
    expectText(NiPoint3(1, 2.5f, 3), "1,2.5,3");
    expectText(NiColor(0, 0.5f, 1), "0,0.5,1");
    expectText(NiColorA(1, 0.5f, 0, 1), "1,0.5,0,1");
    expectText(cPosition(3, 4, -1), "3,4,-1");

    EXPECT_EQ(ToString(String("  a\xE9 ")), "  a\xE9 ");
    EXPECT_EQ(ToWString(WString(u" \u20ac ")), u" \u20ac ");
    EXPECT_EQ(ToWString<WString>(WString(u"x")), u"x");
    EXPECT_EQ(ToWString<uint8>(uint8(65)), u"65");
}

// Saves written before hold the C printf forms: every number must come out as "%g" and
// "%lld" wrote it, specials, signed zero and denormals included.
TEST(ValueConversionTest, NumbersAreWrittenAsPrintfWroteThem)
{
    // The value goes through C varargs, so its type must match the format exactly; hence the casts
    // at the calls.
    auto printed = [](const char* format, auto value)
    {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, format, value);
        return String(buffer);
    };
    // Besides the specials, these sit where rounding changes the form: 999999.5 rounds up to
    // 1e+06, while 0.000099999949 stays just below 0.0001 as 9.99999e-05.
    std::vector<double> doubles = {0.0, -0.0, 1e-300, 5e-324, -1e308, 1e308, 999999.5, 9999995.0, 0.000099999949,
                                   std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                                   std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::quiet_NaN()};
    // The fixed seed repeats the same values on every run, so a failure can be reproduced.
    std::mt19937_64 random(7);
    for (int i = 0; i < 20000; ++i)
    {
        // Random bit patterns spread over the whole exponent range, NaNs included.
        std::uint64_t bits = random();
        double value;
        std::memcpy(&value, &bits, sizeof value);
        doubles.push_back(value);
        // Adds values of everyday size, which random bits rarely give: whole numbers up to a
        // million either way, scaled by 2^-30 to 2^9.
        doubles.push_back(std::ldexp(double(random() % 2000001) - 1000000.0, int(random() % 40) - 30));
    }
    for (double value : doubles)
    {
        // ASSERT ends the test at the first mismatch instead of reporting thousands; hexfloat
        // shows the exact value.
        ASSERT_EQ(ToString(value), printed("%g", value)) << std::hexfloat << value;
        const float narrow = static_cast<float>(value);
        ASSERT_EQ(ToString(narrow), printed("%g", double(narrow))) << std::hexfloat << narrow;
    }
    for (int i = 0; i < 20000; ++i)
    {
        const auto value = static_cast<int64>(random());
        ASSERT_EQ(ToString(value), printed("%lld", static_cast<long long>(value)));
        ASSERT_EQ(ToString(static_cast<uint64>(value)), printed("%llu", static_cast<unsigned long long>(value)));
        // The cast keeps the low 32 bits, so negative and positive int32 values both occur.
        ASSERT_EQ(ToString(static_cast<int32>(value)), printed("%lld", static_cast<long long>(static_cast<int32>(value))));
    }
}

TEST(ValueConversionTest, TextWrittenAndReadBackKeepsSixDigits)
{
    for (float value : {1.0f / 3.0f, 123.456789f, -0.000123456f, 98765432.0f})
    {
        const float back = FromString<float>(ToString(value));
        // Rounding to six digits shifts a value by at most 5e-6 of its size, so 1e-5 leaves room
        // for float error.
        EXPECT_NEAR(back, value, std::abs(value) * 1e-5f) << value;
    }
    // The loss is expected: "0.333333" reads back as a different float.
    EXPECT_NE(FromString<float>(ToString(1.0f / 3.0f)), 1.0f / 3.0f);
    // Short decimals survive exactly, since "0.1" reads back as the float nearest to 0.1, the one
    // it came from.
    const NiColorA colour(0.1f, 0.2f, 0.3f, 0.4f);
    EXPECT_EQ(FromString<NiColorA>(ToWString(colour)), colour);
    const cPosition position(-12, 345, 6789);
    EXPECT_EQ(FromString<cPosition>(ToWString(position)), position);
}

TEST(ValueConversionTest, LogOverloadsStillAnswerBesideTheTemplates)
{
    // These calls leave the template argument out, so overload resolution must find one best match
    // for each; an ambiguity would already stop the build.
    EXPECT_EQ(ToWString(42), u"42");
    EXPECT_EQ(ToWString(7u), u"7");
    EXPECT_EQ(ToWString(int64(-8)), u"-8");
    EXPECT_EQ(ToWString(2.5f), u"2.5");
    EXPECT_EQ(ToWString("abc"), u"abc");
    EXPECT_EQ(ToWString(u"abc"), u"abc");
    // The byte must widen as unsigned: 0xE9 becomes U+00E9, not a sign-extended 0xFFE9.
    EXPECT_EQ(ToWString(String("\xE9")), u"\u00e9");
    EXPECT_EQ(ToWString(int16(-3)), u"-3");
    EXPECT_EQ(ToWString(uint16(3)), u"3");
}

TEST(ValueConversionTest, CompareOperatorWords)
{
    // Matching takes the whole word, case and blanks included. "lesser" is a prefix of
    // "lesserequal", so a prefix match would confuse codes 1 and 2. Unknown and empty words give
    // 0, which no operator uses.
    const struct
    {
        const char* word;
        int32 code;
    } cases[] = {
        {"lesser", 1}, {"lesserequal", 2}, {"equal", 3},  {"greaterequal", 4}, {"greater", 5},  {"", 0},
        {"Lesser", 0}, {"less", 0},        {" equal", 0}, {"equal ", 0},       {"greaters", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CompareOperatorFromString(String(c.word)), c.code) << '"' << c.word << '"';
}
