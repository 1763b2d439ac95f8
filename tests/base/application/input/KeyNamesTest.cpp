/*
 * Checks the two key lookups against each other: GetKeyName() from code to name, GetKeyCode() from
 * name to code. Sample rows fix both directions, a sweep over the codes -5 to 299 shows that each
 * name found leads back to its own code, and the last test covers case and unknown input.
 * GetKeyCode() lowers its string in place, so the tests hand it a named WString.
 */
#include <gtest/gtest.h>

#include "base/application/input/KeyNames.h"

TEST(KeyNames, RowsBothWays)
{
    const struct
    {
        int32 code;
        const char16_t* name;
    } rows[] = {
        {0, u"none"},        {8, u"back"},        {13, u"return"},
        {16, u"shift"},      {17, u"control"},    {18, u"menu"},
        {19, u"pause"},      {27, u"escape"},     {32, u"space"},
        {33, u"prior"},      {40, u"down"},       {44, u"printscreen"},
        {48, u"0"},          {57, u"9"},          {65, u"a"},
        {90, u"z"},          {96, u"numpad0"},    {105, u"numpad9"},
        {107, u"add"},       {111, u"divide"},    {112, u"f1"},
        {121, u"f10"},       {123, u"f12"},       {145, u"scrolllock"},
        {186, u"semicolon"}, {192, u"backquote"}, {219, u"openbracket"},
        {222, u"quote"},     {256, u"mousel"},    {257, u"mousem"},
        {258, u"mouser"},
    };
    for (const auto& row : rows)
    {
        EXPECT_EQ(GetKeyName(row.code), WString(row.name)) << row.code;
        WString name = row.name;
        EXPECT_EQ(GetKeyCode(name), row.code) << row.code;
    }
}

TEST(KeyNames, EveryNameLeadsBackToItsCode)
{
    int named = 0;
    for (int32 code = -5; code < 300; ++code)
    {
        WString name = GetKeyName(code);
        if (name.empty())
            continue;
        ++named;
        // The lookup may change its argument, so it gets a copy and the case check below sees the
        // name as returned.
        WString copy = name;
        EXPECT_EQ(GetKeyCode(copy), code) << code;
        for (char16_t c : name)
            EXPECT_FALSE(c >= u'A' && c <= u'Z') << code;
    }
    // Guards against a sweep that finds no names and so checks nothing.
    EXPECT_GT(named, 0);
}

TEST(KeyNames, LookupsLowerCaseAndUnknownsAreEmptyOrZero)
{
    WString escape = u"Escape";
    EXPECT_EQ(GetKeyCode(escape), 27);
    EXPECT_EQ(escape, WString(u"escape"));
    WString f4 = u"F4";
    EXPECT_EQ(GetKeyCode(f4), 115);

    EXPECT_TRUE(GetKeyName(124).empty()); // F13 has no name
    EXPECT_TRUE(GetKeyName(259).empty());
    EXPECT_TRUE(GetKeyName(-1).empty());
    // Near misses, such as a mere prefix of "mousel" or a leading space, which is not trimmed.
    // Their 0 is also the code of "none".
    const char16_t* unknown[] = {u"f13", u"", u"mouse", u"\u00C4scape", u" a"};
    for (const char16_t* text : unknown)
    {
        WString name = text;
        EXPECT_EQ(GetKeyCode(name), 0);
    }
    WString umlaut = u"\u00C4B"; // only A to Z are lowered
    GetKeyCode(umlaut);
    EXPECT_EQ(umlaut, WString(u"\u00C4b"));
}
