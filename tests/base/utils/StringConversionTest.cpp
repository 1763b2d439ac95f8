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
