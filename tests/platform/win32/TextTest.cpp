#include <gtest/gtest.h>

#include "platform/win32/Win32.h"

TEST(Text, Windows1252Table)
{
    const struct
    {
        unsigned char byte;
        char16_t wide;
    } cases[] = {
        {0x41, u'A'},
        {0x80, 0x20AC},
        {0x85, 0x2026},
        {0x8A, 0x0160},
        {0x99, 0x2122},
        {0x9F, 0x0178},
        {0xA0, 0x00A0},
        {0xE9, 0x00E9},
        {0xFF, 0x00FF},
        // The bytes the code page leaves undefined keep their numbers both ways.
        {0x81, 0x0081},
        {0x8D, 0x008D},
        {0x8F, 0x008F},
        {0x90, 0x0090},
        {0x9D, 0x009D},
    };
    for (const auto& c : cases)
    {
        const std::string narrow(1, static_cast<char>(c.byte));
        EXPECT_EQ(win32::NarrowToWide(narrow), std::u16string(1, c.wide)) << int(c.byte);
        EXPECT_EQ(win32::WideToNarrow(std::u16string(1, c.wide)), narrow) << int(c.byte);
    }

    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    EXPECT_EQ(win32::NarrowToWide(all).size(), 256u);
    EXPECT_EQ(win32::WideToNarrow(win32::NarrowToWide(all)), all);
}

TEST(Text, CharactersWithoutAnEightBitFormBecomeQuestionMarks)
{
    EXPECT_EQ(win32::WideToNarrow(u"a\u4E2Db"), "a?b");
    EXPECT_EQ(win32::WideToNarrow(u"\u0080\u0100"), "??"); // U+0080 is not the euro's byte
    EXPECT_EQ(win32::WideToNarrow(u"\U0001F600"), "??");   // one mark per UTF-16 unit
}

TEST(Text, Utf8RoundTrip)
{
    const std::u16string wide = u"A\u00e9\u4E2D\U0001F600";
    const std::string utf8 = "A\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80";
    EXPECT_EQ(win32::WideToUtf8(wide), utf8);
    EXPECT_EQ(win32::Utf8ToWide(utf8), wide);
    EXPECT_EQ(win32::Utf8ToWide(""), u"");
}

TEST(Text, InvalidInputBecomesReplacementCharacters)
{
    const struct
    {
        std::string utf8;
        std::u16string wide;
    } cases[] = {
        {"a\xFF"
         "b",
         u"a\uFFFDb"},
        {"\xE4\xB8", u"\uFFFD"}, // cut short at the end
        {"\xE4\xB8"
         "a",
         u"\uFFFDa"},                    // cut short before a plain letter
        {"\xC0\xAF", u"\uFFFD\uFFFD"},   // over-long form
        {"\xE0\x80\xAF", u"\uFFFD"},     // over-long form
        {"\xED\xA0\x80", u"\uFFFD"},     // a surrogate written as UTF-8
        {"\xF4\x90\x80\x80", u"\uFFFD"}, // beyond U+10FFFF
        {"\x80", u"\uFFFD"},             // stray continuation byte
    };
    for (const auto& c : cases)
        EXPECT_EQ(win32::Utf8ToWide(c.utf8), c.wide) << testing::PrintToString(c.utf8);

    EXPECT_EQ(win32::WideToUtf8(std::u16string(1, char16_t(0xD800)) + u"x"), "\xEF\xBF\xBDx");
    EXPECT_EQ(win32::WideToUtf8(std::u16string(1, char16_t(0xDC00))), "\xEF\xBF\xBD");
}
