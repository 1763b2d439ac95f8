/*
 * Checks that StateDebug::SetLocation appends .loc unless the name already ends in it, in small or
 * capital letters; another extension or a dot in a folder name does not count.
 */
#include <gtest/gtest.h>

#include "game/app/StateDebug.h"

TEST(StateDebug, LocationNamesAlwaysEndWithTheLocationExtension)
{
    const struct
    {
        const char16_t* given;
        const char16_t* kept;
    } cases[] = {
        {u"camp", u"camp.loc"},
        {u"camp.loc", u"camp.loc"},
        {u"Camp.LOC", u"Camp.LOC"},
        {u"hangar.xml", u"hangar.xml.loc"},
        {u"levels\\v1.2\\camp", u"levels\\v1.2\\camp.loc"},
    };
    for (const auto& c : cases)
    {
        StateDebug state;
        state.SetLocation(c.given);
        EXPECT_EQ(state.GetLocation(), WString(c.kept));
    }
}
