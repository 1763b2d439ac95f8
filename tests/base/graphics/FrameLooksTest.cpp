/*
 * Checks how a graphic object takes its looks from the variables of its game object: texture sets
 * picked by list and index, limbs attached by id, and paints laid on nodes of its own model. A
 * test changes a variable, calls the matching apply or sync step of the frame system, and reads
 * the result back from texture slots, attachments or the scene graph. A changed variable shows
 * only after that step has run again. The second fixture extends the first and shares its wearer
 * and game object. Tests that register a scene object end by removing all objects from the system.
 */
#include "FrameTestSupport.h"
#include "GraphicDataTestSupport.h"
#include "GraphicObjectTestSupport.h"
#include "base/graphics/GraphicData.h"
#include "engine/main/NiSourceTexture.h"
#include "engine/main/NiTexturingProperty.h"

namespace framelookstest
{
using frametest::FrameTest;
using graphicdatatest::CastTree;
using graphicdatatest::MakeObject;
using graphicdatatest::TestGraphicObject;

namespace
{
// The box of the object cast ("objects": wall, wall_n, wall_dyn, paint, ...) as the wearer.
class FrameLooksTest : public FrameTest
{
protected:
    // The cast is written before the box is made and loaded from it. The list order matters to the
    // tests: other is 0, paint 1 and wall 2.
    void SetUp() override
    {
        FrameTest::SetUp();
        graphicdatatest::WriteObjectCast(m_tree);
        m_spObject = MakeObject(u"objects", u"box");
        ASSERT_TRUE(m_spObject->Load(u""));
        m_g = Make(5);
        m_g->AddVariable<STDvector<String>>("texturelist", STDvector<String>{"other", "paint", "wall"});
        m_g->AddVariable<int32>("textureindex", 0);
    }
    // The wearer and limb are released before the base is torn down. The graphic data are shared
    // beyond this fixture, so the loading flag is put back for whatever runs next.
    void TearDown() override
    {
        m_spObject = nullptr;
        m_spLimb = nullptr;
        FrameTest::TearDown();
        GRAPHICDATA()->m_Loading = false;
    }

    // Index and list both reach ApplyTextureSet through the game object's variables, so a test may
    // replace the list before calling this.
    void Apply(int32 index)
    {
        m_g->GetVariable<int32>(TEXTUREINDEX) = index;
        m_system->ApplyTextureSet(0, m_spObject, m_g.Get(), false);
    }
    // Slot 0 holds the chosen texture, 1 its normal map and 3 its dynamic texture. The number must
    // be a valid index, as a negative one would wrap in the cast.
    const TextureName& Slot(int32 slot) const { return m_spObject->m_kTextureSlots.m_akSlot[static_cast<size_t>(slot)]; }
    int32 Selected(int32 slot) const { return m_spObject->m_kTextureSlots.m_aiSelection[static_cast<size_t>(slot)]; }

    CastTree m_tree;
    NiRefPtr<TestGraphicObject> m_spObject;
    NiRefPtr<TestGraphicObject> m_spLimb;
    GameObjectPtr m_g;
};

TEST_F(FrameLooksTest, AnIndexPastTheListAppliesTheLastEntryWithItsNormalMapAndDynamicTexture)
{
    // Three entries, so 7 is clamped to 2, which is wall. The cast also has wall_n and wall_dyn,
    // and these fill slots 1 and 3.
    Apply(7);
    EXPECT_EQ(Slot(0).m_wsName, u"wall");
    EXPECT_EQ(Selected(0), 2) << "the clamped index is the one applied";
    EXPECT_EQ(Slot(1).m_wsName, u"wall_n");
    EXPECT_EQ(Slot(3).m_wsName, u"wall_dyn");
    EXPECT_EQ(Selected(1), 2);

    // A negative index is not clamped up to 0: it means no texture, and it empties slot 0 alone.
    Apply(-1);
    EXPECT_EQ(Slot(0).m_wsName, u"");
    EXPECT_EQ(Selected(0), -1);
    EXPECT_EQ(Slot(1).m_wsName, u"wall_n") << "no normal map step for none";
    EXPECT_EQ(Selected(1), 2);
}

TEST_F(FrameLooksTest, AFolderInTheEntryNamesWhereTheTextureAndItsNormalMapAre)
{
    // The wearer's own folder is made a wrong one, so the textures can be found only through the
    // folder in the entry. The part before the backslash becomes the folder, the rest the name.
    m_spObject->m_wsFolder = u"elsewhere";
    m_g->GetVariable<STDvector<String>>(TEXTURELIST) = {"objects\\wall"};
    Apply(0);
    EXPECT_EQ(Slot(0).m_wsName, u"wall");
    EXPECT_EQ(Slot(0).m_wsFolder, u"objects");
    EXPECT_EQ(Slot(1).m_wsName, u"wall_n");
    EXPECT_EQ(Slot(1).m_wsFolder, u"objects");
}

TEST_F(FrameLooksTest, AnIndexIntoAnEmptyListActsAsNone)
{
    // Puts a texture in first, so that the empty slot at the end is a change and not the initial
    // state.
    Apply(1);
    ASSERT_EQ(Slot(0).m_wsName, u"paint");
    m_g->GetVariable<STDvector<String>>(TEXTURELIST).clear();
    // There is no last entry to clamp 3 to, so the outcome is the same as for -1.
    Apply(3);
    EXPECT_EQ(Slot(0).m_wsName, u"");
    EXPECT_EQ(Selected(0), -1);
}

TEST_F(FrameLooksTest, ALimbTakenOffTheListIsDetachedWithTheLayersItLaidOnTheWearer)
{
    GameObjectPtr limb(GameObject::New(u"box", u"objects", false));
    limb->SetId(20);
    limb->AddVariable<String>("sourcenodename", String("off"));
    limb->AddVariable<STDvector<uint32>>("layeridlist", STDvector<uint32>{});
    // The wearer's list holds only ids, so the limb must be known to the manager before the sync.
    m_manager->AddObject(limb);
    m_g->AddVariable<STDvector<uint32>>("limbidlist", STDvector<uint32>{20});

    ASSERT_TRUE(m_system->SyncLimbs(m_spObject, m_g.Get()));
    ASSERT_EQ(m_spObject->m_kAttachments.count(20), 1u);
    NiAVObject* node = m_spObject->m_kAttachments.at(20).m_spAttachedNode;
    ASSERT_NE(node, nullptr);
    // The limb gets a scene object of its own, and layer 99 is recorded there but tied to the
    // attached node. The node therefore has to be fetched while the attachment exists.
    m_spLimb = MakeObject(u"objects", u"box");
    m_system->RegisterSceneObject(m_spLimb, limb);
    m_spLimb->AddTextureLayer(99, u"paint", u"objects", 1, 0, node);
    ASSERT_TRUE(m_spLimb->HasTextureLayer(99));
    EXPECT_TRUE(m_system->SyncLimbs(m_spObject, m_g.Get())) << "attached already: nothing new";

    // The limb itself stays in the manager: leaving the list is enough to detach it and to drop
    // the layer on that node.
    m_g->GetVariable<STDvector<uint32>>(LIMBIDLIST).clear();
    EXPECT_TRUE(m_system->SyncLimbs(m_spObject, m_g.Get()));
    EXPECT_EQ(m_spObject->m_kAttachments.count(20), 0u);
    EXPECT_FALSE(m_spLimb->HasTextureLayer(99));
    m_system->RemoveAllObjects();
}

TEST_F(FrameLooksTest, ALimbWhoseModelIsMissingEndsTheSyncWithFalse)
{
    // The cast has no model of this name. The failed limb must leave no attachment behind, and a
    // null wearer gives false as well.
    GameObjectPtr limb(GameObject::New(u"nothing", u"objects", false));
    limb->SetId(21);
    m_manager->AddObject(limb);
    m_g->AddVariable<STDvector<uint32>>("limbidlist", STDvector<uint32>{21});
    EXPECT_FALSE(m_system->SyncLimbs(m_spObject, m_g.Get()));
    EXPECT_EQ(m_spObject->m_kAttachments.count(21), 0u);
    EXPECT_FALSE(m_system->SyncLimbs(nullptr, m_g.Get()));
}

// Parts that are nodes of the wearer's own model (an airliner's fuselage, its wing).
class NodePaintTest : public FrameLooksTest
{
protected:
    // Makes a part known to the manager and appends it to the holder's child list, which SetUp
    // must have added. It starts at -1, no choice; paint is 0 and other is 1. Nothing is painted
    // until Sync.
    GameObjectPtr Part(uint32 id, const char* node)
    {
        GameObjectPtr part(GameObject::New(u"part", u"objects", false));
        part->SetId(id);
        part->AddVariable<String>("parentnodename", String(node));
        part->AddVariable<STDvector<String>>("texturelist", STDvector<String>{"paint", "other"});
        part->AddVariable<int32>("textureindex", -1);
        m_manager->AddObject(part);
        m_g->GetVariable<STDvector<uint32>>(CHILDIDLIST).push_back(id);
        return part;
    }
    void Sync()
    {
        m_system->SyncNodePaints(*m_spObject, *m_g);
        m_spObject->Update(-1.0f, nullptr);
    }
    // Reads the base texture from the scene graph. For a NiNode the first child is taken as the
    // geometry, otherwise the found object itself. Null comes back at any gap on the way, so it
    // can mean a missing node as well as one without a texture.
    NiTexture* Shown(const char* node) const
    {
        NiAVObject* found = m_spObject->m_spRoot->FindByName(node);
        auto* geometry = found ? (NiDynamicCast<NiNode>(found) ? NiDynamicCast<NiNode>(found)->GetAt(0) : found) : nullptr;
        auto* texturing = geometry ? static_cast<NiTexturingProperty*>(geometry->GetProperty(NiProperty::TEXTURING)) : nullptr;
        const NiTexturingProperty::Map* map = texturing ? texturing->GetBaseMap() : nullptr;
        return map ? map->GetTexture() : nullptr;
    }
    // Gives the registered texture itself, so tests compare pointers and not names. Null if the
    // name is not registered.
    static NiTexture* Registered(const char16_t* name)
    {
        const GraphicDataEntry* entry = GRAPHICDATA()->FindTexture(u"objects", name);
        return entry ? entry->m_Texture : nullptr;
    }
    void SetUp() override
    {
        FrameLooksTest::SetUp();
        m_g->AddVariable<STDvector<uint32>>("childidlist", STDvector<uint32>{});
    }
};

TEST_F(NodePaintTest, APartsChoiceIsLaidOnItsNodeAndNoneLaysTheNodesOwnBack)
{
    // The model's own texture, noted before any paint, to compare with once the paint is gone.
    NiTexture* wall = Shown("body");
    ASSERT_NE(wall, nullptr);
    // Node names are matched whatever their case, as the data write them in lower case.
    GameObjectPtr bare = Part(30, "INNER");
    GameObjectPtr textured = Part(31, "body");
    Sync();
    EXPECT_EQ(Shown("inner"), nullptr) << "a node without a texture of its own keeps showing its material";
    EXPECT_EQ(Shown("body"), wall);

    // 5 is past the two entries and is clamped to 1, other. The order makes each case change the
    // texture shown before it, so a sync that did nothing would fail.
    struct Case
    {
        int32 index;
        const char16_t* inner;
    } const cases[] = {{1, u"other"}, {0, u"paint"}, {5, u"other"}};
    for (const Case& c : cases)
    {
        bare->GetVariable<int32>(TEXTUREINDEX) = c.index;
        textured->GetVariable<int32>(TEXTUREINDEX) = c.index;
        Sync();
        // Without this, two nulls would compare equal below.
        ASSERT_NE(Registered(c.inner), nullptr);
        EXPECT_EQ(Shown("inner"), Registered(c.inner)) << c.index;
        EXPECT_EQ(Shown("body"), Registered(c.inner)) << c.index;
    }
    EXPECT_EQ(Shown("hidden"), nullptr) << "only the part's own node is painted";

    bare->GetVariable<int32>(TEXTUREINDEX) = -1;
    textured->GetVariable<int32>(TEXTUREINDEX) = -1;
    Sync();
    EXPECT_EQ(Shown("inner"), nullptr);
    EXPECT_EQ(Shown("body"), wall);

    // A look without a texture file of its own is the model's.
    bare->GetVariable<STDvector<String>>(TEXTURELIST) = {"nosuchpaint", "paint"};
    bare->GetVariable<int32>(TEXTUREINDEX) = 1;
    Sync();
    ASSERT_EQ(Shown("inner"), Registered(u"paint"));
    bare->GetVariable<int32>(TEXTUREINDEX) = 0;
    Sync();
    EXPECT_EQ(Shown("inner"), nullptr);
}

TEST_F(NodePaintTest, APartTakenOffGivesTheNodeBackAndPartsWithAModelOrNoNodeArePassedBy)
{
    NiTexture* wall = Shown("body");
    GameObjectPtr textured = Part(31, "body");
    textured->GetVariable<int32>(TEXTUREINDEX) = 0;
    // A part whose node the model lacks is skipped without an entry in m_kNodePaints, and does not
    // keep part 31 from being painted.
    GameObjectPtr nowhere = Part(32, "nosuchnode");
    nowhere->GetVariable<int32>(TEXTUREINDEX) = 0;
    Sync();
    ASSERT_EQ(Shown("body"), Registered(u"paint"));
    EXPECT_EQ(m_spObject->m_kNodePaints.count(32), 0u);

    // Part 31 leaves the list but keeps its index 0 and stays in the manager, so it is the list
    // that decides whether a paint remains.
    m_g->GetVariable<STDvector<uint32>>(CHILDIDLIST) = {32};
    Sync();
    EXPECT_EQ(Shown("body"), wall);
    EXPECT_TRUE(m_spObject->m_kNodePaints.empty());

    // A part with a scene object of its own is painted there, not on the holder.
    m_g->GetVariable<STDvector<uint32>>(CHILDIDLIST) = {31};
    m_spLimb = MakeObject(u"objects", u"box");
    m_system->RegisterSceneObject(m_spLimb, textured);
    Sync();
    EXPECT_EQ(Shown("body"), wall);
    m_system->RemoveAllObjects();
}
} // namespace
} // namespace framelookstest
