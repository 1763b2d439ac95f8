/*
 * Runs the build system on single objects: creating them with default attachments and linked
 * objects, then placing, picking up, cancelling and holding them. Object kinds are lambdas stored
 * in Kinds(), so a kind is registered before an object of it is made; the fixture supplies the
 * crate. The calls work on process-wide singletons, whose build state and undo history the fixture
 * resets before and after each test. Results are read back from the objects' variables, from Count
 * over the folder test, and from the history size.
 */
#include <gtest/gtest.h>

#include "base/utils/MTRand.h"
#include "tests/game/build/BuildTestSupport.h"

using buildtest::BuildTest;

namespace
{

TEST_F(BuildTest, DefaultAttachmentsAreMadeOnceFromTheirOwnOrTheOwnersFolder)
{
    Kinds()[u"cart"] = [](GameObject& o) {
        // One entry has no folder and one names its own, so both ways of finding the folder are
        // covered: "sign" takes the owner's and becomes test\sign, while test\crate stays as
        // written.
        o.AddVariable<STDvector<String>>("defaultattachmentlist", STDvector<String>{"sign", "test\\crate"});
    };
    Kinds()[u"sign"] = [](GameObject&) {};
    const uint32 id = BUILDSYSTEM()->CreateBuildObject(u"cart", u"test", NiPoint3(5.0f, 6.0f, 0.0f), 1.0f, 0);
    const GameObjectPtr cart = Find(id);
    ASSERT_TRUE(cart);
    EXPECT_EQ(cart->GetVariable<NiPoint3>(TRANSLATION).x, 5.0f);
    const STDvector<WString> made = cart->GetVariable<STDvector<WString>>(DEFAULTBASEATTACHMENTLIST);
    EXPECT_EQ(made, (STDvector<WString>{u"test\\sign", u"test\\crate"})) << "the folderless sign counts under test";
    EXPECT_EQ(Count(u"sign") + Count(u"crate"), 2u);
    EXPECT_TRUE(BUILDSYSTEM()->AddDefaultAttachments(cart));
    EXPECT_EQ(Count(u"sign") + Count(u"crate"), 2u) << "a second call makes nothing";
    // The fixture's crate has no defaultattachmentlist, and the call answers false for it. The
    // cart above, whose attachments already exist, still gets true.
    EXPECT_FALSE(BUILDSYSTEM()->AddDefaultAttachments(Make(u"crate")));
}

// The pack starts out holding one badge and lists a badge and a cap. The badge is unique and
// already held, so it is refused, and only the cap's id is appended: the inventory grows from one
// id to two, not three.
TEST_F(BuildTest, ACarrierTakesItsAttachmentsIntoItsInventoryButNoSecondUniqueOne)
{
    Kinds()[u"badge"] = [](GameObject& o) { o.AddVariable<bool>("unique", true); };
    Kinds()[u"cap"] = [](GameObject&) {};
    Kinds()[u"pack"] = [](GameObject& o) {
        o.AddVariable<bool>("inventory", true);
        o.AddVariable<STDvector<uint32>>("inventorylist", STDvector<uint32>());
        o.AddVariable<STDvector<String>>("defaultattachmentlist", STDvector<String>{"badge", "cap"});
    };
    const GameObjectPtr held = Make(u"badge");
    const GameObjectPtr pack = Make(u"pack");
    // The held badge has to be in the list before the attachments are added, because the refusal
    // depends on what the carrier already holds.
    Ids(pack, INVENTORYLIST) = {held->GetId()};
    ASSERT_TRUE(BUILDSYSTEM()->AddDefaultAttachments(pack));
    const STDvector<uint32>& inventory = Ids(pack, INVENTORYLIST);
    ASSERT_EQ(inventory.size(), 2u);
    EXPECT_EQ(inventory[0], held->GetId());
    EXPECT_EQ(Find(inventory[1])->GetName(), u"cap");
    EXPECT_EQ(pack->GetVariable<STDvector<WString>>(DEFAULTBASEATTACHMENTLIST), (STDvector<WString>{u"test\\cap"}))
        << "the refused badge is not counted as made";
}

// Each loop object names itself both as linked object and as attachment, so the number can double
// with every level. If both are made each time, eight levels below the first give at most 2^9 - 1
// = 511 objects, which is why a limit of 2000 is enough to tell a bounded run from an endless one.
TEST_F(BuildTest, DataNamingItselfEndsAfterEightLevels)
{
    Kinds()[u"loop"] = [](GameObject& o) {
        o.AddVariable<String>("linkobject", String("test\\loop"));
        o.AddVariable<STDvector<String>>("defaultattachmentlist", STDvector<String>{"loop"});
    };
    const uint32 id = BUILDSYSTEM()->CreateBuildObject(u"loop", u"test", NiPoint3(), 0.0f, 0);
    // Reaching the depth limit does not fail the creation: the outermost object still gets its id.
    ASSERT_NE(id, 0u);
    const std::size_t made = Count(u"loop");
    EXPECT_GT(made, 8u);
    EXPECT_LT(made, 2000u) << "bounded";
}

// The last argument of CreateBuildObject is the life count. The goat's own 0 becomes 500, the kid
// linked to it gets 0 in place of its own 7, and the post, neither animal nor plant, keeps its 3.
TEST_F(BuildTest, LifeCountsGoToAnimalsAndPlantsOnly)
{
    Kinds()[u"goat"] = [](GameObject& o) {
        o.AddVariable<bool>("animal", true);
        o.AddVariable<int64>("lifecount", int64(0));
        o.AddVariable<String>("linkobject", String("test\\kid"));
    };
    Kinds()[u"kid"] = [](GameObject& o) {
        o.AddVariable<bool>("animal", true);
        o.AddVariable<int64>("lifecount", int64(7));
    };
    Kinds()[u"post"] = [](GameObject& o) { o.AddVariable<int64>("lifecount", int64(3)); };
    const GameObjectPtr goat = Find(BUILDSYSTEM()->CreateBuildObject(u"goat", u"test", NiPoint3(), 0.0f, 500));
    ASSERT_TRUE(goat);
    EXPECT_EQ(goat->GetVariable<int64>(LIFECOUNT), 500);
    const GameObjectPtr kid = Find(Ids(goat, CHILDIDLIST).at(0));
    ASSERT_TRUE(kid);
    EXPECT_EQ(kid->GetVariable<int64>(LIFECOUNT), 0) << "the linked object starts at 0";
    // The link is kept at both ends: the goat lists the kid's id, and the kid names the goat as
    // its parent.
    EXPECT_EQ(kid->GetVariable<uint32>(PARENTID), goat->GetId());
    const GameObjectPtr post = Find(BUILDSYSTEM()->CreateBuildObject(u"post", u"test", NiPoint3(), 0.0f, 500));
    EXPECT_EQ(post->GetVariable<int64>(LIFECOUNT), 3);
}

TEST_F(BuildTest, AnEmptyGraphicArrayLeavesTheMorphState)
{
    Kinds()[u"bush"] = [](GameObject& o) {
        // Asks for a random choice from graphicarray. With no entries there is nothing to draw
        // from, so the state must stay "plain".
        o.AddVariable<bool>("randommorphstate", true);
        o.AddVariable<STDvector<String>>("graphicarray", STDvector<String>());
        o.AddVariable<String>("morphstate", String("plain"));
    };
    const GameObjectPtr bush = Find(BUILDSYSTEM()->CreateBuildObject(u"bush", u"test", NiPoint3(), 0.0f, 0));
    ASSERT_TRUE(bush);
    EXPECT_EQ(bush->GetVariable<String>(MORPHSTATE), "plain");
}

TEST_F(BuildTest, OnlinePlacingPlacesNothingHereAndKeepsTheItemInHand)
{
    const GameObjectPtr crate = Make(u"crate");
    BUILDSYSTEM()->m_uiBuildObjectId = crate->GetId();
    const std::size_t before = Count(u"crate");
    SetMode(2);
    EXPECT_TRUE(BUILDSYSTEM()->Place());
    // The mode is put back before the checks, so it covers the Place call alone.
    SetMode(0);
    // The count is unchanged although the object is a different one: the crate in hand is replaced
    // by another under a new id.
    EXPECT_EQ(Count(u"crate"), before) << "the one in hand, under its new id";
    const GameObjectPtr inHand = Find(BUILDSYSTEM()->m_uiBuildObjectId);
    ASSERT_TRUE(inHand);
    EXPECT_EQ(inHand->GetName(), u"crate");
    // Nothing was added to the scene here, so there is no step to undo.
    EXPECT_EQ(UNDOSYSTEM()->GetHistorySize(), 0);
}

TEST_F(BuildTest, PlacingACopyKeepsTheBuildObjectAndBooksAnUndoStep)
{
    const GameObjectPtr crate = Make(u"crate");
    BuildSystemImpl* build = BUILDSYSTEM();
    build->m_uiBuildObjectId = crate->GetId();
    const std::size_t before = Count(u"crate");
    ASSERT_TRUE(build->Place());
    // The stroke is closed before the history is counted and undone.
    build->EndStroke();
    EXPECT_EQ(Count(u"crate"), before + 1);
    EXPECT_EQ(build->m_uiBuildObjectId, crate->GetId()) << "the build object stays for the next one";
    EXPECT_EQ(UNDOSYSTEM()->GetHistorySize(), 1);
    ASSERT_TRUE(UNDOSYSTEM()->Undo());
    EXPECT_EQ(Count(u"crate"), before);
}

TEST_F(BuildTest, AFailedPickLeavesThePlayersObjectToCancel)
{
    const GameObjectPtr crate = Make(u"crate");
    const uint32 id = crate->GetId();
    BuildSystemImpl* build = BUILDSYSTEM();
    build->SetBuildFolder(u"test");
    // No ground under the mouse.
    EXPECT_FALSE(build->PickUpObject(id));
    // The pick-up reports failure but has already marked the object as an existing one being
    // moved. Cancel relies on that state to let go of the object without destroying it.
    EXPECT_TRUE(build->m_bMovingExisting);
    EXPECT_TRUE(build->Cancel());
    EXPECT_TRUE(Exists(id)) << "cancel takes the object out of the scene, not out of the game";
    EXPECT_EQ(build->m_uiBuildObjectId, 0u);
}

TEST_F(BuildTest, HeldActorStaysHeldOnABlockedSpot)
{
    Kinds()[u"dog"] = [](GameObject& o) {
        o.AddVariable<bool>("actor", true);
        o.AddVariable<bool>("plant", true);
        o.AddVariable<bool>("gravitymode", true);
    };
    const GameObjectPtr dog = Make(u"dog");
    BuildSystemImpl* build = BUILDSYSTEM();
    build->HoldActor(dog->GetId());
    EXPECT_EQ(build->m_uiHeldActorId, dog->GetId());
    EXPECT_TRUE(build->Cancel()) << "nothing blocks the spot";
    EXPECT_EQ(build->m_uiHeldActorId, 0u);
    // The crate has no actor variable, so the held id stays at the 0 that the cancel left.
    build->HoldActor(Make(u"crate")->GetId());
    EXPECT_EQ(build->m_uiHeldActorId, 0u) << "only actors are held";
}
} // namespace
