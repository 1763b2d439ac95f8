// The object info windows' target and the build menu's entry record.
#include <gtest/gtest.h>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectPtr.h"
#include "game/hud/GuiBuildoptionsData.h"
#include "game/hud/GuiObjectInfo.h"

namespace
{
// Counts its refreshes and what it held while refreshing.
class CountingObjectInfo : public GuiBaseObjectInfo
{
public:
    void Refresh() override
    {
        ++refreshes;
        heldCountsSeen.push_back(m_pHeldTarget ? m_pHeldTarget->GetRefCount() : 0);
    }
    int refreshes = 0;
    std::vector<int32> heldCountsSeen;
};

GameObjectPtr NewObject()
{
    return GameObjectPtr(new GameObject(u"thing", u"props", false));
}

TEST(GuiObjectInfoTarget, ClearingRefreshesOnceOrTwiceWithAPickedIndex)
{
    for (const int32 picked : {-1, 4})
    {
        CountingObjectInfo window;
        window.m_iPickedIndex = picked;
        window.m_iCurrentPage = 3;
        window.m_uTargetId = 9;
        window.m_pHeldTarget = NewObject();
        GuiBaseObjectInfo::SetTarget(&window, 0, GameObjectPtr());
        EXPECT_EQ(window.m_uTargetId, 0u);
        EXPECT_FALSE(window.m_pHeldTarget);
        EXPECT_EQ(window.m_iPickedIndex, -1);
        EXPECT_EQ(window.m_iCurrentPage, 0);
        EXPECT_EQ(window.refreshes, picked == -1 ? 1 : 2);
    }
}

TEST(GuiObjectInfoTarget, ReferenceCountsOfTheHeldTarget)
{
    CountingObjectInfo window;
    GameObjectPtr first = NewObject();
    // Held: the window's reference beside ours.
    GuiBaseObjectInfo::SetTarget(&window, 0, first);
    EXPECT_EQ(window.m_pHeldTarget.Get(), first.Get());
    EXPECT_EQ(first->GetRefCount(), 2);
    // The same object again changes no count, the id goes to 0.
    window.m_uTargetId = 5;
    GuiBaseObjectInfo::SetTarget(&window, 0, first);
    EXPECT_EQ(first->GetRefCount(), 2);
    EXPECT_EQ(window.m_uTargetId, 0u);
    // An id with an object: the id is kept, the held one let go, the given one not held.
    GameObjectPtr second = NewObject();
    GuiBaseObjectInfo::SetTarget(&window, 7, second);
    EXPECT_EQ(window.m_uTargetId, 7u);
    EXPECT_FALSE(window.m_pHeldTarget);
    EXPECT_EQ(first->GetRefCount(), 1);
    EXPECT_EQ(second->GetRefCount(), 1);
    // The last reference of the held target goes during the call; the new one lived through
    // the refresh with the call's reference and the window's.
    GuiBaseObjectInfo::SetTarget(&window, 0, second);
    second.Release();
    window.heldCountsSeen.clear();
    GuiBaseObjectInfo::SetTarget(&window, 0, NewObject());
    ASSERT_EQ(window.heldCountsSeen.size(), 1u);
    EXPECT_EQ(window.heldCountsSeen[0], 2);
    EXPECT_EQ(window.m_pHeldTarget->GetRefCount(), 1);
}

TEST(BuildoptionsEntry, CopiesItsStringsAndKeepsTheArgumentOrder)
{
    WString key = u"animal\\lion", icon, name = u"lion", folder = u"animal";
    const BuildoptionsEntry_t entry(key, icon, name, folder, 12, true, false, 1, true, -1, 0.5f);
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
