/*
 * Exercises the build undo history in two ways: directly, by opening a step, recording a placement
 * and closing it, and through the build system's own placing and deleting. The checks then look at
 * which objects exist, what their links are and how long the history is. The undo system,
 * selection and economy are reached through global accessors, so the tests clear the selection
 * around each deletion.
 */
#include <gtest/gtest.h>

#include "base/gameobject/MultiSelection.h"
#include "base/gameobject/ObjectLinkManager.h"
#include "base/utils/BaseApplication.h"
#include "base/utils/MTRand.h"
#include "game/economy/EcoSimImpl.h"
#include "tests/game/build/BuildTestSupport.h"

using buildtest::BuildTest;

namespace
{
// One build action: a crate placed in a step of its own.
uint32 PlaceCrate(BuildTest& /*test*/)
{
    CUndoSystemImpl* undo = UNDOSYSTEM();
    undo->BeginStep();
    GameObjectPtr crate;
    GameObjectManager::GetInstance()->CreateObject(&crate, u"crate", u"test", 0);
    undo->RecordPlaced(crate, false);
    EXPECT_TRUE(undo->EndStep());
    // The id is returned instead of the pointer because undo destroys the object, and the tests
    // then look it up by id.
    return crate->GetId();
}

TEST_F(BuildTest, HistoryKeepsTheLastTenActionsAndANewActionDropsTheRedo)
{
    CUndoSystemImpl* undo = UNDOSYSTEM();
    STDvector<uint32> ids;
    // Eleven placements are one more than the history holds, so ids[0] can no longer be undone and
    // ids[1] is the oldest that can.
    for (int32 n = 0; n < 11; ++n)
        ids.push_back(PlaceCrate(*this));
    int32 undone = 0;
    // Undo returns false once nothing is left, so the count equals the number of steps kept.
    while (undo->Undo())
        ++undone;
    EXPECT_EQ(undone, 10);
    EXPECT_TRUE(Exists(ids[0])) << "the oldest action fell out of the history";
    EXPECT_FALSE(Exists(ids[1]));
    EXPECT_TRUE(undo->CanRedo());
    PlaceCrate(*this);
    EXPECT_FALSE(undo->Redo()) << "a new action throws the undone steps away";
    // All ten steps were undone before this placement, so only the new one remains.
    EXPECT_EQ(undo->GetHistorySize(), 1);
}

TEST_F(BuildTest, AnEmptyStepStaysOpenForTheNextAction)
{
    CUndoSystemImpl* undo = UNDOSYSTEM();
    EXPECT_TRUE(undo->BeginStep());
    // Closing an empty step fails and leaves it open. The placement recorded below therefore lands
    // in this same step without another successful BeginStep.
    EXPECT_FALSE(undo->EndStep());
    EXPECT_FALSE(undo->BeginStep()) << "still open";
    GameObjectPtr crate = Make(u"crate");
    EXPECT_TRUE(undo->RecordPlaced(crate, false));
    EXPECT_TRUE(undo->EndStep());
    EXPECT_FALSE(undo->HasOpenStep());
}

TEST_F(BuildTest, UndoDestroysAPlacementAndRedoRestoresTheSameObject)
{
    const uint32 id = PlaceCrate(*this);
    CUndoSystemImpl* undo = UNDOSYSTEM();
    ASSERT_TRUE(undo->Undo());
    EXPECT_FALSE(Exists(id));
    EXPECT_FALSE(undo->HasOpenStep()) << "the destruction recorded nothing";
    ASSERT_TRUE(undo->Redo());
    ASSERT_TRUE(Exists(id));
    EXPECT_EQ(Find(id)->GetName(), u"crate");
    // There was one step to redo and it has been used, so a second redo has nothing to apply.
    EXPECT_FALSE(undo->Redo());
    // The history's step applies again.
    EXPECT_TRUE(undo->Undo());
    EXPECT_FALSE(Exists(id));
}

TEST_F(BuildTest, UndoingARemovalBringsTheObjectBackWithItsLinks)
{
    const GameObjectPtr crate = Make(u"crate");
    const GameObjectPtr keeper = Make(u"crate");
    ObjectLinkManager* links = ObjectLinkManager::GetInstance();
    links->Link(crate, keeper);
    const uint32 id = crate->GetId();
    MultiSelection::Clear();
    MultiSelection::Add(id);
    BUILDSYSTEM()->DeleteSelectedObjects();
    MultiSelection::Clear();
    ASSERT_FALSE(Exists(id));
    // The deletion must cut the link on the surviving side too; otherwise the restored link below
    // would prove nothing.
    EXPECT_EQ(links->CountLinks(keeper), 0u);
    ASSERT_TRUE(UNDOSYSTEM()->Undo());
    ASSERT_TRUE(Exists(id));
    EXPECT_EQ(links->GetLinkedId(id, 0), keeper->GetId());
    EXPECT_EQ(links->GetLinkedId(keeper->GetId(), 0), id);
}

TEST_F(BuildTest, EachDeletedObjectOfASelectionIsItsOwnStep)
{
    MultiSelection::Clear();
    for (int32 n = 0; n < 3; ++n)
        MultiSelection::Add(Make(u"crate")->GetId());
    BUILDSYSTEM()->DeleteSelectedObjects();
    MultiSelection::Clear();
    EXPECT_EQ(UNDOSYSTEM()->GetHistorySize(), 3);
}

TEST_F(BuildTest, OnlineDeletionStopsAtAnAvatarAndChangesNothingHere)
{
    Kinds()[u"avatar"] = [](GameObject& o) { o.AddVariable<bool>("avatar", true); };
    SetMode(2);
    MultiSelection::Clear();
    const uint32 first = Make(u"crate")->GetId();
    const uint32 avatar = Make(u"avatar")->GetId();
    // The avatar sits between two crates, so the test covers an object before the stop as well as
    // one after it.
    const uint32 last = Make(u"crate")->GetId();
    for (const uint32 id : {first, avatar, last})
        MultiSelection::Add(id);
    BUILDSYSTEM()->DeleteSelectedObjects();
    MultiSelection::Clear();
    SetMode(0);
    for (const uint32 id : {first, avatar, last})
        EXPECT_TRUE(Exists(id)) << "the location service removes them";
    EXPECT_EQ(UNDOSYSTEM()->GetHistorySize(), 0);
}
} // namespace

namespace
{
TEST_F(BuildTest, PlacingPaysThePriceAndUndoingADeletionPaysBackTheRefund)
{
    Kinds()[u"crate"] = [](GameObject& o) {
        o.AddVariable<bool>("obstacle", true);
        o.AddVariable<int32>("price", 100);
    };
    EcoSimImpl* eco = ECOSIM();
    eco->SetDeposit(1000);
    const GameObjectPtr crate = Make(u"crate");
    // Place works from the build object set here, and the copy it makes costs 100: 1000 becomes
    // 900.
    BUILDSYSTEM()->m_uiBuildObjectId = crate->GetId();
    ASSERT_TRUE(BUILDSYSTEM()->Place());
    BUILDSYSTEM()->EndStroke();
    BUILDSYSTEM()->m_uiBuildObjectId = 0;
    EXPECT_EQ(eco->GetDeposit(), 900) << "the copy is bought";

    MultiSelection::Clear();
    MultiSelection::Add(crate->GetId());
    BUILDSYSTEM()->DeleteSelectedObjects();
    MultiSelection::Clear();
    // The removal's refund is the game host's; its undo takes the sale value back, reversed.
    ASSERT_TRUE(UNDOSYSTEM()->Undo());
    // Deleting and undoing together cost 50, half the price of 100, so 900 becomes 850.
    EXPECT_EQ(eco->GetDeposit(), 850);
    eco->Destroy();
}
} // namespace
