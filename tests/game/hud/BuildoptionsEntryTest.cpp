// The build menu's entry record.
#include <gtest/gtest.h>

#include "game/hud/GuiBuildoptionsData.h"

namespace
{
TEST(BuildoptionsEntry, CopiesItsStringsAndKeepsTheArgumentOrder)
{
    WString key = u"animal\\lion", icon, name = u"lion", folder = u"animal";
    // The arguments are positional: four strings, then id 12, two neighbouring flags given
    // opposite values so that a swap shows, sex 1, a third flag, build index -1 and attractiveness
    // 0.5.
    const BuildoptionsEntry_t entry(key, icon, name, folder, 12, true, false, 1, true, -1, 0.5f);
    // Changing the sources after construction shows that the entry holds its own strings, not
    // references.
    key = u"changed";
    name += u"ess";
    folder.clear();
    EXPECT_EQ(entry.m_sKey, u"animal\\lion");
    EXPECT_TRUE(entry.m_sIconName.empty());
    EXPECT_EQ(entry.m_sName, u"lion");
    EXPECT_EQ(entry.m_sFolder, u"animal");
    EXPECT_EQ(entry.m_uObjectId, 12u);
    EXPECT_TRUE(entry.m_bUnavailable);
    EXPECT_FALSE(entry.m_bHasSection);
    EXPECT_EQ(entry.m_iSex, 1);
    EXPECT_TRUE(entry.m_bNoCopulateNeed);
    EXPECT_EQ(static_cast<uint32>(entry.m_iBuildIndex), 0xFFFFFFFFu);
    EXPECT_FLOAT_EQ(entry.m_fAttractiveness, 0.5f);
    BuildoptionsEntry_t copy = entry;
    copy.m_sKey += u"!";
    EXPECT_EQ(entry.m_sKey, u"animal\\lion");
}
} // namespace
