// Items on holders: the modes of attaching, the user's avatar and its base attachments,
// removal with the base attachments restored, the list of attachable items, and copies of
// a customization between fence parts and jambs.
#include <gtest/gtest.h>

#include "tests/game/objects/CustomizationTestSupport.h"

using customtest::Ids;
using customtest::Texts;
using objecttest::LogCapture;

namespace
{
// Adds nothing to its base; the separate type gives these tests a suite name of their own and a
// fresh fixture, m_users included, for each test.
class AttachTest : public customtest::CustomizationTest
{
};

// A farmer who already wears a cap is given a straw hat in the same slot. With kKeep both hang,
// the newcomer last; with kReplace or kReplaceAll the cap goes. The farmer here is neither the
// user's avatar nor one of the user's actors, which is why those two modes give the same result.
TEST_F(AttachTest, TheModeDecidesWhetherTheOccupantOfTheSlotStays)
{
    struct Case
    {
        int32 mode;
        std::vector<std::string> children;
    };
    const Case cases[] = {
        {Customization::kKeep, {"human_cap", "human_strawhat"}},
        {Customization::kReplace, {"human_strawhat"}},
        {Customization::kReplaceAll, {"human_strawhat"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mode);
        GameObjectPtr farmer = Make(u"farmer", u"people");
        farmer->GetVariable<bool>(ACTIVE) = true;
        GameObjectPtr cap = Hang(farmer, u"human_cap");
        const uint32 capId = cap->GetId();
        // The test gives up its own reference and keeps just the id, so nothing here holds on to
        // the cap while it is being replaced.
        cap = GameObjectPtr();
        GameObjectPtr hat;
        Customization::AttachItem(&hat, farmer->GetId(), u"human_strawhat", u"hat", c.mode);
        ASSERT_TRUE(hat);
        EXPECT_EQ(Children(farmer), c.children);
        EXPECT_EQ(hat->GetVariable<uint32>(PARENTID), farmer->GetId());
        // Made active because the holder is.
        EXPECT_TRUE(hat->GetVariable<bool>(ACTIVE));
        // The list of children shows just that the cap no longer hangs. This lookup shows that a
        // displaced occupant is destroyed as well, not merely taken off.
        EXPECT_EQ(static_cast<bool>(Find(capId)), c.mode == Customization::kKeep);
    }
}

// The contract of a failed attach: the out pointer ends up empty and no half-made object stays
// behind, whether the holder refuses, the item has no entry, or the holder's id is unknown or 0.
TEST_F(AttachTest, AnItemThatCannotHangIsDestroyedAndRecorded)
{
    GameObjectPtr farmer = Make(u"farmer", u"people");
    // Without the list of node children the holder refuses the hat.
    farmer->GetTable<VAR_ULONG_VECTOR>().erase(CHILDIDLIST);
    // Taken once, after the farmer exists. Since no row may leave an object behind, the same
    // number holds for all the rows.
    const std::size_t before = ObjectCount();
    LogCapture log;
    struct Case
    {
        uint32 parent;
        const char16_t* name;
        const char* record;
    };
    const Case cases[] = {
        {farmer->GetId(), u"human_strawhat", "failed to attach item 'hat\\human_strawhat'!"},
        {farmer->GetId(), u"human_nothing", "failed to attach item 'hat\\human_nothing'!"}, // no such entry
        {99999, u"human_strawhat", "failed to attach item 'hat\\human_strawhat'!"},         // no holder
        {0, u"human_strawhat", nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.parent);
        // The first and third rows look for the same text, so a record left from an earlier row
        // would satisfy a later one.
        LogCapture::Debug().clear();
        // The pointer starts out filled on purpose: finding it empty afterwards proves that
        // AttachItem resets it on failure too, rather than leaving the caller's old object in it.
        GameObjectPtr hat = farmer;
        Customization::AttachItem(&hat, c.parent, c.name, u"hat", Customization::kReplace);
        EXPECT_FALSE(hat);
        EXPECT_EQ(ObjectCount(), before);
        bool recorded = false;
        for (const WString& record : LogCapture::Debug())
            recorded =
                recorded || (c.record && LogCapture::Narrow(record).find(c.record) != std::string::npos);
        EXPECT_EQ(recorded, c.record != nullptr);
    }
}

// kReplace normally removes the occupant of the slot, but a base attachment on the user's avatar
// or actor stays and the new hat hangs beside it. Even when the actor wears the cap, the cap is
// listed in the avatar's inventory and owned by the avatar.
TEST_F(AttachTest, TheUsersAvatarAndActorsKeepTheirBaseHatsAndTheNewHatGoesThroughTheAvatarsInventory)
{
    for (const bool onAvatar : {false, true})
    {
        SCOPED_TRACE(onAvatar ? "the avatar's own base hat" : "the user's actor's base hat");
        GameObjectPtr avatar = Make(u"farmer", u"people");
        GameObjectPtr actor = Make(u"farmer", u"people");
        // Both ids are set anew in each pass, so the pair from the pass before no longer counts as
        // the user's.
        m_users.avatar = avatar->GetId();
        m_users.actors = {actor->GetId()};
        const GameObjectPtr holder = onAvatar ? avatar : actor;
        // Being listed here, as folder, backslash and name, is what marks the straw hat as a base
        // attachment; the hat object itself is hung like any other.
        holder->AddVariable<WStringList>("defaultbaseattachmentlist", WStringList{u"hat\\human_strawhat"});
        const GameObjectPtr baseHat = Hang(holder, u"human_strawhat");
        GameObjectPtr cap;
        Customization::AttachItem(&cap, holder->GetId(), u"human_cap", u"hat", Customization::kReplace);
        ASSERT_TRUE(cap);
        EXPECT_TRUE(Find(baseHat->GetId()));
        EXPECT_EQ(Children(holder), std::vector<std::string>({"human_strawhat", "human_cap"}));
        EXPECT_EQ(avatar->GetVariable<Ids>(INVENTORYLIST), Ids({cap->GetId()}));
        EXPECT_EQ(cap->GetVariable<uint32>(OWNERID), avatar->GetId());
    }
}

// The two limits of the protection for base hats: an occupant that is not in the holder's base
// list gives way to kReplace, and kReplaceAll ignores the list.
TEST_F(AttachTest, OnTheUsersAvatarOtherOccupantsGoAndModeTwoReplacesEvenTheBaseHat)
{
    GameObjectPtr avatar = Make(u"farmer", u"people");
    GameObjectPtr actor = Make(u"farmer", u"people");
    m_users.avatar = avatar->GetId();
    m_users.actors = {actor->GetId()};
    actor->AddVariable<WStringList>("defaultbaseattachmentlist", WStringList{u"hat\\human_strawhat"});
    GameObjectPtr baseHat = Hang(actor, u"human_strawhat");
    GameObjectPtr cap = Hang(actor, u"human_cap");
    // The avatar gets no base list in this test, so the bandana counts as an ordinary occupant.
    Hang(avatar, u"human_bandana", u"people");

    // A non-base occupant of the avatar goes; mode 2 replaces even the base hat (the first
    // occupant of the slot; the cap after it stays).
    GameObjectPtr straw;
    Customization::AttachItem(&straw, avatar->GetId(), u"human_strawhat", u"hat", Customization::kReplace);
    ASSERT_TRUE(straw);
    EXPECT_EQ(Children(avatar), std::vector<std::string>({"human_strawhat"}));
    GameObjectPtr second;
    Customization::AttachItem(&second, actor->GetId(), u"human_strawhat", u"hat", Customization::kReplaceAll);
    ASSERT_TRUE(second);
    EXPECT_FALSE(Find(baseHat->GetId()));
    // Compared by id because the old and the new straw hat share a name. The children were base
    // hat, cap; the base hat is taken out and the new hat is added at the end, which gives cap,
    // second.
    EXPECT_EQ(actor->GetVariable<Ids>(CHILDIDLIST), Ids({cap->GetId(), second->GetId()}));
}

// The trader is not entered in m_users, so the cap goes into the holder's own inventory. It is
// listed there and among the children at the same time: wearing an item does not take it out of
// the inventory.
TEST_F(AttachTest, AHolderWithAnInventoryTakesTheItemIntoItAndWearsIt)
{
    GameObjectPtr trader = Make(u"trader", u"people");
    GameObjectPtr cap;
    Customization::AttachItem(&cap, trader->GetId(), u"human_cap", u"hat", Customization::kReplace);
    ASSERT_TRUE(cap);
    EXPECT_EQ(trader->GetVariable<Ids>(INVENTORYLIST), Ids({cap->GetId()}));
    EXPECT_EQ(Children(trader), std::vector<std::string>({"human_cap"}));
    // A unique item of the same name is refused, and the second cap destroyed again.
    GameObjectPtr again;
    // kKeep leaves the worn cap where it is, so the inventory still holds a human_cap when the
    // second one arrives, and that is the ground for the refusal.
    Customization::AttachItem(&again, trader->GetId(), u"human_cap", u"hat", Customization::kKeep);
    EXPECT_FALSE(again);
    EXPECT_EQ(trader->GetVariable<Ids>(INVENTORYLIST), Ids({cap->GetId()}));
}

// Runs against the project's own data folder instead of the fixture's data, so it fails if the
// entries of the sample hats stop sharing a slot.
TEST_F(AttachTest, TheSampleHatsShareTheHatSlot)
{
    // The data already loaded has to go first. The root folder and both path lists are then set
    // before Init, which reads the entries from them.
    DropData();
    DataImpl* data = DATA();
    data->SetRootFolder(Sys(std::string(SKYROUTE_SOURCE_DIR) + "/data"));
    data->m_scanPaths.push_back(u"init");
    data->m_typePaths.push_back(u"init");
    ASSERT_TRUE(data->Init());
    // Built by hand rather than with Make, so the steps that follow are needed: an id, the link
    // variables for hanging children, and registration with the manager, because AttachItem is
    // given just the holder's id.
    GameObjectPtr holder(GameObject::New(u"pilot", u"people", false));
    holder->SetId(50001);
    AddLinkVariables(holder.Get());
    GameObjectManager::GetInstance()->AddObject(holder);

    GameObjectPtr cap;
    Customization::AttachItem(&cap, holder->GetId(), u"human_cap", u"hat", Customization::kReplace);
    ASSERT_TRUE(cap);
    EXPECT_EQ(cap->GetVariable<Texts>(PARENTSLOTLIST), Texts({"hat"}));
    EXPECT_TRUE(cap->GetBoolVariable(UNIQUE));
    GameObjectPtr straw;
    Customization::AttachItem(&straw, holder->GetId(), u"human_strawhat", u"hat", Customization::kReplace);
    ASSERT_TRUE(straw);
    EXPECT_EQ(holder->GetVariable<Ids>(CHILDIDLIST), Ids({straw->GetId()}));
    // The test still holds the cap's pointer, so its id can be read here; the lookup fails all the
    // same, because it goes by registration and not by whether a reference is left.
    EXPECT_FALSE(Find(cap->GetId()));
}

class RemoveTest : public customtest::CustomizationTest
{
};

// Taking off the cap brings back the missing base hat if the slot is free. If the bandana sits in
// the slot, the base hat stays away and the farmer keeps the bandana alone.
TEST_F(RemoveTest, RemovingAHatRestoresTheStrawHatUnlessTheSlotIsTaken)
{
    for (bool slotTaken : {false, true})
    {
        SCOPED_TRACE(slotTaken);
        GameObjectPtr farmer = Make(u"farmer", u"people");
        farmer->GetVariable<NiPoint3>(TRANSLATION) = NiPoint3(5.0f, 6.0f, 0.0f);
        farmer->AddVariable<WStringList>("defaultbaseattachmentlist", WStringList{u"hat\\human_strawhat"});
        GameObjectPtr cap = Hang(farmer, u"human_cap");
        if (slotTaken)
            Hang(farmer, u"human_bandana", u"people");
        const std::size_t before = ObjectCount();
        EXPECT_TRUE(Customization::RemoveItem(cap->GetId()));
        EXPECT_FALSE(Find(cap->GetId()));
        if (slotTaken)
        {
            EXPECT_EQ(Children(farmer), std::vector<std::string>({"human_bandana"}));
            // No straw hat is left over beside the bandana.
            EXPECT_EQ(ObjectCount(), before - 1);
        }
        else
        {
            // An assertion that stops the test, since the next line reads the first child and
            // would run past the end of an empty list.
            ASSERT_EQ(Children(farmer), std::vector<std::string>({"human_strawhat"}));
            GameObjectPtr straw = Find(farmer->GetVariable<Ids>(CHILDIDLIST)[0]);
            EXPECT_TRUE(straw->GetVariable<bool>(ACTIVE));
            // The cap is destroyed and a straw hat is made, one less and one more, so the total is
            // what it was before the removal.
            EXPECT_EQ(ObjectCount(), before);
        }
    }
}

// An entry listed twice asks for two objects. One badge already hangs, so the first call adds one
// to make two, and a second call finds both and adds none.
TEST_F(RemoveTest, BaseAttachmentsAreCountedOneByOneAndUnknownEntriesSkipped)
{
    GameObjectPtr farmer = Make(u"farmer", u"people");
    // Besides the two badges: a name without an entry in its folder, a text without a folder, and
    // an empty text. These are passed over, and the call still reports success.
    farmer->AddVariable<WStringList>(
        "defaultbaseattachmentlist",
        WStringList{u"hat\\human_badge", u"hat\\human_badge", u"hat\\human_nothing", u"nofolder", u""});
    Hang(farmer, u"human_badge");
    EXPECT_TRUE(Customization::RestoreBaseAttachments(farmer->GetId()));
    EXPECT_EQ(Children(farmer), std::vector<std::string>({"human_badge", "human_badge"}));
    EXPECT_TRUE(Customization::RestoreBaseAttachments(farmer->GetId()));
    EXPECT_EQ(Children(farmer).size(), 2u);

    // Failure is reported for the id 0 and for an id that belongs to no object. A holder that is
    // given no base list, like the trader below, succeeds with nothing to do.
    EXPECT_FALSE(Customization::RestoreBaseAttachments(0));
    EXPECT_FALSE(Customization::RestoreBaseAttachments(99999));
    GameObjectPtr plain = Make(u"trader", u"people");
    EXPECT_TRUE(Customization::RestoreBaseAttachments(plain->GetId()));
}

// For the user's avatar, removal means taking off, not destroying: the cap leaves the children but
// still exists.
TEST_F(RemoveTest, TheUsersItemsGoBackIntoTheAvatarsInventory)
{
    GameObjectPtr avatar = Make(u"farmer", u"people");
    m_users.avatar = avatar->GetId();
    GameObjectPtr cap;
    Customization::AttachItem(&cap, avatar->GetId(), u"human_cap", u"hat", Customization::kReplace);
    ASSERT_TRUE(cap);
    EXPECT_TRUE(Customization::RemoveItem(cap->GetId()));
    EXPECT_TRUE(Find(cap->GetId()));
    EXPECT_TRUE(avatar->GetVariable<Ids>(CHILDIDLIST).empty());
    // The cap was already in the inventory while it was worn, so exactly one entry here also shows
    // that going back does not list it twice.
    EXPECT_EQ(avatar->GetVariable<Ids>(INVENTORYLIST), Ids({cap->GetId()}));

    // An item that hangs nowhere, and no item at all.
    m_users.avatar = 0;
    EXPECT_FALSE(Customization::RemoveItem(cap->GetId()));
    EXPECT_FALSE(Customization::RemoveItem(0));
}

// Without additional folders the list is drawn from the farmer's own folder, and people such as
// the trader in it are left out. Entries come as folder, backslash and name, in alphabetical order
// within a folder.
TEST_F(RemoveTest, ListingGivesTheAdditionalFoldersFirstAndLeavesOutWhatMayNotBeChosen)
{
    GameObjectPtr farmer = Make(u"farmer", u"people");
    WStringList items;
    Customization::CollectAttachableItems(farmer, items);
    EXPECT_EQ(items, WStringList({u"people\\human_bandana"}));

    farmer->AddVariable<Texts>("additionalattachmentfolderlist", Texts{"hat"});
    items.clear();
    Customization::CollectAttachableItems(farmer, items);
    EXPECT_EQ(items, WStringList({u"hat\\human_badge", u"hat\\human_cap", u"hat\\human_strawhat",
                                  u"people\\human_bandana"}));
    // The medal is held back until 7 is among the user's earned values; it then takes its
    // alphabetical place between the cap and the straw hat.
    m_users.earned = {7};
    items.clear();
    Customization::CollectAttachableItems(farmer, items);
    EXPECT_EQ(items, WStringList({u"hat\\human_badge", u"hat\\human_cap", u"hat\\human_medal",
                                  u"hat\\human_strawhat", u"people\\human_bandana"}));
}

class CopyTest : public customtest::CustomizationTest
{
protected:
    // The fence part rail_f_a with a lamp and a mud layer, and a fence part and a jamb beside it.
    void SetUp() override
    {
        // The base has to be set up first, because Make and Hang below work on what it prepares.
        CustomizationTest::SetUp();
        m_source = Make(u"rail_f_a", u"fence");
        Hang(m_source, u"rail_f_lamp", u"fence");
        Hang(m_source, u"rail_f_mud", u"fence");
        m_fence = Make(u"rail_f_b", u"fence");
        m_jamb = Make(u"rail_j_a", u"fence");
        // The source is a target of its own copy here, so the copy must pass over it and leave its
        // attachments as they are.
        m_targets = {m_source->GetId(), m_fence->GetId(), m_jamb->GetId()};
    }

    GameObjectPtr m_source;
    GameObjectPtr m_fence;
    GameObjectPtr m_jamb;
    // A set of ids hands out its targets in ascending order, so parts made earlier come first.
    std::set<uint32> m_targets;
};

// The middle part of the name follows the target: rail_f_lamp stays rail_f_lamp on the fence part
// and becomes rail_j_lamp on the jamb. The lamp hung beforehand is replaced, and the mud layer is
// not passed on.
TEST_F(CopyTest, AJambGetsTheJambFormOfTheAttachmentAndTheFencePartTheFenceForm)
{
    Hang(m_fence, u"lamp", u"fence");
    Customization::CopyCustomization(m_targets, m_source, Customization::kChildren);
    EXPECT_EQ(Children(m_fence), std::vector<std::string>({"rail_f_lamp"}));
    EXPECT_EQ(Children(m_jamb), std::vector<std::string>({"rail_j_lamp"}));
    EXPECT_EQ(Children(m_source), std::vector<std::string>({"rail_f_lamp", "rail_f_mud"}));

    // A source from the jamb's side gives the fence part the fence form.
    Customization::CopyCustomization({m_jamb->GetId(), m_fence->GetId()}, m_jamb, Customization::kChildren);
    EXPECT_EQ(Children(m_fence), std::vector<std::string>({"rail_f_lamp"}));
}

TEST_F(CopyTest, AnAttachmentWithoutTheMarkerIsCopiedUnderItsOwnName)
{
    GameObjectPtr post = Make(u"rail_f_b", u"fence");
    Hang(post, u"lamp", u"fence");
    // Has to exist before the copy so that the record written during it is caught.
    LogCapture log;
    // The name lamp has no part that tells fence from jamb, so no jamb form can be derived. The
    // jamb gets the plain lamp, and the debug log notes it.
    Customization::CopyCustomization({post->GetId(), m_jamb->GetId()}, post, Customization::kChildren);
    EXPECT_EQ(Children(m_jamb), std::vector<std::string>({"lamp"}));
    const auto recorded = std::find_if(
        LogCapture::Debug().begin(), LogCapture::Debug().end(),
        [](const WString& r)
        {
            return LogCapture::Narrow(r).find("could not create correct attachment for fence-part!") !=
                   std::string::npos;
        });
    EXPECT_NE(recorded, LogCapture::Debug().end());
}

TEST_F(CopyTest, ACopyATargetRefusesGoesToTheNextOneOrIsDestroyed)
{
    // Plain parts keep the refused copy for the next target; a fence part's copy is destroyed.
    for (bool fenceLike : {false, true})
    {
        SCOPED_TRACE(fenceLike);
        GameObjectPtr source = Make(u"rail_f_b", u"fence");
        source->GetVariable<bool>(FENCE) = fenceLike;
        Hang(source, u"rail_f_lamp", u"fence");
        GameObjectPtr refusing = Make(u"rail_f_a", u"fence");
        // Without its list of children this part cannot take an attachment, which forces the
        // refusal.
        refusing->GetTable<VAR_ULONG_VECTOR>().erase(CHILDIDLIST);
        GameObjectPtr taking = Make(u"rail_f_a", u"fence");
        // Targets are visited by ascending id, so the refusing part must have the lower one;
        // otherwise the copy would reach the taking part first and nothing would be refused before
        // it.
        ASSERT_LT(refusing->GetId(), taking->GetId());
        const std::size_t before = ObjectCount();
        // Ids are handed out in order: the first copy gets the one after this.
        const uint32 firstCopy = GameObjectManager::GetInstance()->NextId() + 1;
        Customization::CopyCustomization({source->GetId(), refusing->GetId(), taking->GetId()}, source,
                                         Customization::kChildren);
        EXPECT_EQ(Children(taking), std::vector<std::string>({"rail_f_lamp"}));
        // The id tells which copy arrived. If NextId gave 40, the first copy is 41. A plain source
        // passes the refused 41 on to the taking part; for a fence-like source 41 is destroyed and
        // a second copy, 42, is made.
        EXPECT_EQ(taking->GetVariable<Ids>(CHILDIDLIST), Ids({fenceLike ? firstCopy + 1 : firstCopy}));
        // One lamp more in both passes: a refused copy is either used up by the next target or
        // destroyed, never left over.
        EXPECT_EQ(ObjectCount(), before + 1);
    }
}

// Copying makes the targets match the source even when it has nothing to give: the target's lamp
// is taken off and destroyed.
TEST_F(CopyTest, ASourceWithoutAttachmentsStripsTheTargets)
{
    GameObjectPtr bare = Make(u"rail_f_b", u"fence");
    Hang(m_fence, u"lamp", u"fence");
    // The id must be read before the copy, as the list is empty afterwards.
    const uint32 fenceLamp = m_fence->GetVariable<Ids>(CHILDIDLIST)[0];
    Customization::CopyCustomization({bare->GetId(), m_fence->GetId()}, bare, Customization::kChildren);
    EXPECT_TRUE(Children(m_fence).empty());
    EXPECT_FALSE(Find(fenceLamp));
    // Flags 0 and an empty set do nothing.
    Hang(m_fence, u"lamp", u"fence");
    Customization::CopyCustomization({bare->GetId(), m_fence->GetId()}, bare, 0);
    Customization::CopyCustomization({}, bare, Customization::kChildren);
    EXPECT_EQ(Children(m_fence).size(), 1u);
}

// The index itself is not copied, because the lists of the fence part and the jamb are ordered
// differently. Source index 0 is red, which is 1 on the fence part and 0 on the jamb.
TEST_F(CopyTest, TexturesFollowTheSourceByVariantSuffixOrDefault)
{
    struct Case
    {
        int32 sourceIndex;
        int32 flags;
        int32 fence;
        int32 jamb;
    };
    // An index of -1 stands for the model's own texture. With kKeepTargetTextures a texture chosen
    // on the source leaves the targets at 1, yet a source at -1 still sets them back to -1.
    const Case cases[] = {
        {-1, Customization::kTexture, -1, -1},
        {5, Customization::kTexture, -1, -1}, // past the list: the model's own texture
        {0, Customization::kTexture, 1, 0},   // red: the fence part's second, the jamb's first
        {1, Customization::kTexture, 0, 1},
        {1, Customization::kTexture | Customization::kKeepTargetTextures, 1, 1}, // not even by the strip
        {-1, Customization::kTexture | Customization::kKeepTargetTextures, -1, -1},
        {0, Customization::kChildren, 1, 1}, // no texture flag
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.sourceIndex << " flags " << c.flags);
        m_source->GetVariable<int32>(TEXTUREINDEX) = c.sourceIndex;
        // Both targets start each row at 1, so the result does not depend on the row before, and 1
        // on both means that the copy left them alone.
        m_fence->GetVariable<int32>(TEXTUREINDEX) = 1;
        m_jamb->GetVariable<int32>(TEXTUREINDEX) = 1;
        Customization::CopyCustomization({m_fence->GetId(), m_jamb->GetId()}, m_source, c.flags);
        EXPECT_EQ(m_fence->GetVariable<int32>(TEXTUREINDEX), c.fence);
        EXPECT_EQ(m_jamb->GetVariable<int32>(TEXTUREINDEX), c.jamb);
    }
}

// The source shows seat_blue, so the part to look for is _blue, put after the target's own stem.
// That stem is the model name bench unless basetexturename gives another.
TEST_F(CopyTest, PlainPartsMatchTexturesBySuffixOrFallBackToTheirDefault)
{
    // Seats: not fence-like, so names are matched through the suffix after the stem.
    GameObjectPtr source(GameObject::New(u"seat", u"cabin", false));
    source->SetId(50001);
    source->AddVariable<Texts>("texturelist", Texts{"seat_red", "seat_blue"});
    source->AddVariable<int32>("textureindex", 1);
    GameObjectManager::GetInstance()->AddObject(source);
    struct Case
    {
        Texts textures;
        const char* base;     // BASETEXTURENAME, or none
        const char* fallback; // DEFAULTTEXTURE, or none
        int32 expected;
    };
    // In order: bench_blue is found at 1; the stem pew gives pew_blue at 0; no blue exists, so the
    // fallback bench_green at 1 is used; the fallback bench_gold is not in the list either, which
    // leaves -1.
    const Case cases[] = {
        {{"bench_red", "bench_blue"}, nullptr, nullptr, 1},
        {{"pew_blue"}, "pew", nullptr, 0},
        {{"bench_red", "bench_green"}, nullptr, "bench_green", 1},
        {{"bench_red"}, nullptr, "bench_gold", -1},
    };
    uint32 id = 50002;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(id);
        GameObjectPtr target(GameObject::New(u"bench", u"cabin", false));
        target->SetId(id++);
        target->AddVariable<Texts>("texturelist", c.textures);
        // 7 lies outside all the lists and is no expected result, so a row passes just when the
        // copy has really written the index.
        target->AddVariable<int32>("textureindex", 7);
        if (c.base)
            target->AddVariable<String>("basetexturename", c.base);
        if (c.fallback)
            target->AddVariable<String>("defaulttexture", c.fallback);
        GameObjectManager::GetInstance()->AddObject(target);
        Customization::CopyCustomization({target->GetId()}, source,
                                         Customization::kTexture | Customization::kMatchTextureSuffix);
        EXPECT_EQ(target->GetVariable<int32>(TEXTUREINDEX), c.expected);
    }
}

// A damaged list of children must neither keep the loops running for ever nor pull the holder
// itself into the destruction.
TEST_F(CopyTest, StrippingAndClearingEndOnListsThatNameTheirHolderOrAnIdTwice)
{
    GameObjectPtr lamp = Hang(m_fence, u"lamp", u"fence");
    // A reference to the live list, so the assignments below change what the fence part holds.
    // They bypass Hang, which is how such entries get in.
    Ids& children = m_fence->GetVariable<Ids>(CHILDIDLIST);
    // The holder itself, the lamp twice and an id without an object. The second lamp entry is met
    // when the lamp may already be gone.
    children = {m_fence->GetId(), lamp->GetId(), lamp->GetId(), 77777};
    Customization::ClearSlots(m_fence, Texts{"top"}, Customization::kChildren | Customization::kTexture);
    EXPECT_FALSE(Find(lamp->GetId()));
    EXPECT_TRUE(Find(m_fence->GetId()));
    // The slots are cleared with kTexture as well, which also puts the holder back to its own
    // texture.
    EXPECT_EQ(m_fence->GetVariable<int32>(TEXTUREINDEX), -1);

    // The jamb was never hung on the fence part; standing in the list is enough for
    // StripCustomization to destroy it, while the holder's own entry is passed over.
    children = {m_fence->GetId(), m_jamb->GetId(), m_jamb->GetId()};
    Customization::StripCustomization(m_fence, Customization::kChildren);
    EXPECT_FALSE(Find(m_jamb->GetId()));
    EXPECT_TRUE(Find(m_fence->GetId()));
}
} // namespace
