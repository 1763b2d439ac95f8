/*
 * Checks how text is split into pieces and how narrow and wide strings are turned into each other,
 * the latter in both directions.
 */
#include <gtest/gtest.h>

#include "base/utils/StringConversion.h"

TEST(Tokenize, KeepsOnlyNonEmptyPieces)
{
    struct Case
    {
        const char16_t* text;
        const char16_t* delimiters;
        WStringList pieces;
    };
    // Each delimiter character splits on its own, and the empty pieces between neighbours are
    // dropped, so ";;;" gives nothing at all.
    const Case cases[] = {
        {u";alpha;;beta;", u";", {u"alpha", u"beta"}},
        {u"a,b;c", u",;", {u"a", u"b", u"c"}},
        {u"plain", u";", {u"plain"}},
        {u";;;", u";", {}},
        {u"", u";", {}},
    };
    for (const Case& c : cases)
    {
        WStringList out;
        Tokenize(c.text, c.delimiters, out);
        EXPECT_EQ(out, c.pieces) << ToNarrow(c.text);
    }
}

TEST(Tokenize, AppendsToTheList)
{
    WStringList out = {u"kept"};
    Tokenize(u"x y", u" ", out);
    EXPECT_EQ(out, (WStringList{u"kept", u"x", u"y"}));
}

TEST(ToWide, EmptyTextStaysEmpty)
{
    EXPECT_TRUE(ToWide("").empty());
    EXPECT_TRUE(ToNarrow(u"").empty());
}

// Plain ASCII is copied as it stands; from the first byte of the code page's upper half on,
// the rest takes the code page's own characters.
TEST(ToWide, TakesTheCodePageFromItsFirstHighByteOn)
{
    struct Case
    {
        const char* narrow;
        std::u16string wide;
    };
    // Byte 0x80 must become U+20AC and 0x9F U+0178, as in Windows-1252; widening each byte by
    // value would give U+0080 and U+009F.
    const Case cases[] = {
        {"ds\\scenery", u"ds\\scenery"},
        {"\x80", u"\u20AC"},
        {"caf\xE9 \x80 ok", u"caf\u00E9 \u20AC ok"},
        {"a\x9Fz\xFF", u"a\u0178z\u00FF"},
    };
    for (const Case& c : cases)
    {
        const WString wide = ToWide(c.narrow);
        EXPECT_EQ(std::u16string(wide.begin(), wide.end()), c.wide) << c.narrow;
        // The way back must restore the same bytes.
        EXPECT_EQ(ToNarrow(wide), String(c.narrow)) << c.narrow;
    }
}
