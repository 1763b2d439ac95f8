/*
 * Checks how a graphic object lays textures on its geometry and which registry loads it holds
 * while doing so. The fixture loads the box; a test then selects slots, adds layers or has a
 * shader chosen, and compares the maps on "body" with the registry's textures and load counts. A
 * selected slot is laid by the next Apply, whereas layers and ChooseShaderFromTextures take effect
 * at once. The counts belong to the global registry, so they also show loads taken outside the
 * object.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GraphicDataTestSupport.h"
#include "GraphicObjectTestSupport.h"
#include "base/graphics/GraphicData.h"
#include "engine/main/NiGeometry.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiSourceTexture.h"
#include "engine/main/NiTexturingProperty.h"

namespace graphicobjecttexturestest
{
using graphicdatatest::CastTree;
using graphicdatatest::LoadCount;
using graphicdatatest::MakeObject;
using graphicdatatest::TestGraphicObject;

namespace
{
// A lookup takes no load, so calling this leaves the counts under test unchanged.
NiTexture* Texture(const char16_t* folder, const char16_t* name)
{
    const GraphicDataEntry* entry = GRAPHICDATA()->FindEntry(folder, name);
    return entry ? entry->m_Texture : nullptr;
}

NiTexture* BuiltIn(uint32 index)
{
    return GRAPHICDATA()->GetTexture(index);
}

// The property is dereferenced unchecked, so the geometry must carry one; "body" gets its own when
// the box is built.
const NiTexturingProperty& Texturing(const NiGeometry* geometry)
{
    return *static_cast<NiTexturingProperty*>(geometry->GetProperty(NiProperty::TEXTURING));
}

NiTexture* BaseMap(const NiGeometry* geometry)
{
    const NiTexturingProperty::Map* map = Texturing(geometry).GetBaseMap();
    return map ? map->GetTexture() : nullptr;
}

// mapIndex -1 reads the base map.
NiTexture* MapTexture(const NiGeometry* geometry, int32 mapIndex)
{
    if (mapIndex < 0)
        return BaseMap(geometry);
    const NiTexturingProperty::ShaderMap* map = Texturing(geometry).GetShaderMap(static_cast<uint32>(mapIndex));
    return map ? map->GetTexture() : nullptr;
}

// The box loaded from the object cast; its first geometry is "body" (base map "wall").
class GraphicObjectTexturesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The registry must be initialised on the cast before an object can be loaded from it.
        graphicdatatest::WriteObjectCast(m_kTree);
        m_spObject = MakeObject(u"objects", u"box");
        ASSERT_TRUE(m_spObject->Load(u""));
        // Clears whatever loading marked, so the flags a test reads come from its own calls.
        m_spObject->m_uiChangeFlags = 0;
        // Read before a slot is applied, while "body" still wears the texture of its model.
        m_pModelTexture = BaseMap(Body());
        ASSERT_NE(m_pModelTexture, nullptr);
    }
    // The layer test raises this flag on the global registry; clearing it here keeps it from
    // reaching the next test if that one stops early.
    void TearDown() override { GRAPHICDATA()->m_Loading = false; }

    NiGeometry* Body() const { return m_spObject->m_kGeometry[0]; }
    // The 0 after the folder addresses the object itself; another value there is the key of an
    // attachment.
    void Select(int32 slot, const char16_t* name, int32 selection)
    {
        m_spObject->SetTextureSlot(slot, name, u"objects", 0, false, selection);
    }
    void Apply() { m_spObject->Update(-1.0f, nullptr); }

    CastTree m_kTree;
    NiRefPtr<TestGraphicObject> m_spObject;
    // The base map the model file gave "body".
    NiTexture* m_pModelTexture = nullptr;
};
} // namespace

// A change is recognised by the selection value and not by the name. The second call passes
// "other" with selection 0 again, so the slot keeps "paint" and neither the flags nor the hash
// move.
TEST_F(GraphicObjectTexturesTest, TheSameSelectionDoesNothingEvenUnderAnotherName)
{
    Select(0, u"paint", 0);
    EXPECT_EQ(m_spObject->m_uiChangeFlags, GraphicObject::kChangeSlot0);
    EXPECT_EQ(m_spObject->m_kRenderKey.m_aucSlots[0], 0);
    const uint32 hash = m_spObject->m_uiRenderKeyHash;
    m_spObject->m_uiChangeFlags = 0;

    Select(0, u"other", 0);
    EXPECT_EQ(m_spObject->m_uiChangeFlags, 0u);
    EXPECT_EQ(m_spObject->m_kTextureSlots.m_akSlot[0].m_wsName, u"paint");
    // Nothing has been applied yet, so the previous slot is still empty.
    EXPECT_EQ(m_spObject->m_kTextureSlots.m_akPrevious[0].m_wsName, u"");
    EXPECT_EQ(m_spObject->m_uiRenderKeyHash, hash);
}

TEST_F(GraphicObjectTexturesTest, AnAppliedSlotLaysTheNewTextureThenReleasesTheOld)
{
    Select(0, u"paint", 0);
    EXPECT_EQ(BaseMap(Body()), m_pModelTexture) << "laid at the next update, not at once";
    Apply();
    EXPECT_EQ(m_spObject->m_uiChangeFlags & GraphicObject::kChangeSlot0, 0u);
    EXPECT_EQ(LoadCount(u"objects", u"paint"), 1);
    EXPECT_EQ(BaseMap(Body()), Texture(u"objects", u"paint"));
    // The slot reaches the second geometry too, not just "body".
    EXPECT_EQ(BaseMap(m_spObject->m_kGeometry[1]), Texture(u"objects", u"paint"));
    // The model's own texture is remembered as the slot's default.
    EXPECT_EQ(m_spObject->m_kTextureSlots.m_spDefaultTexture, m_pModelTexture);

    // The same texture under another selection value stays loaded.
    Select(0, u"paint", 3);
    // Going from selection 0 to 3 applies the slot again. Taking the new load before giving up the
    // old one leaves the count at 1.
    Apply();
    EXPECT_EQ(LoadCount(u"objects", u"paint"), 1);
    EXPECT_EQ(BaseMap(Body()), Texture(u"objects", u"paint"));

    // With true as the fifth argument the render key holds the entry's id straight away, before
    // the update.
    m_spObject->SetTextureSlot(0, u"other", u"objects", 0, true, 1);
    EXPECT_EQ(m_spObject->m_kRenderKey.m_iSlot0Entry, GRAPHICDATA()->FindEntry(u"objects", u"other")->m_Id);
    Apply();
    EXPECT_EQ(BaseMap(Body()), Texture(u"objects", u"other"));
    // The replaced texture falls from 1 to 0 once the new one is laid.
    EXPECT_EQ(LoadCount(u"objects", u"paint"), 0);
    EXPECT_EQ(LoadCount(u"objects", u"other"), 1);

    // Unloading gives back the load the slot still holds and forgets the remembered default.
    ASSERT_TRUE(m_spObject->Unload());
    EXPECT_EQ(LoadCount(u"objects", u"other"), 0);
    EXPECT_EQ(m_spObject->m_kTextureSlots.m_spDefaultTexture, nullptr);
}

// The render key follows the selection even though the slot is not laid again: -2 is kept in an
// unsigned byte and reads as 256 - 2 = 254. The previous slot still names "paint", which matches
// what the geometry wears and the load still held.
TEST_F(GraphicObjectTexturesTest, SelectionMinusTwoLeavesTheSlotAlone)
{
    Select(0, u"paint", 0);
    Apply();
    Select(0, u"other", -2);
    EXPECT_EQ(m_spObject->m_kRenderKey.m_aucSlots[0], 254);
    Apply();
    EXPECT_EQ(BaseMap(Body()), Texture(u"objects", u"paint"));
    EXPECT_EQ(m_spObject->m_kTextureSlots.m_akPrevious[0].m_wsName, u"paint");
    EXPECT_EQ(LoadCount(u"objects", u"paint"), 1);
    EXPECT_EQ(LoadCount(u"objects", u"other"), 0);
}

TEST_F(GraphicObjectTexturesTest, ATextureAnotherHolderLoadedIsNeverReleasedByTheObject)
{
    // This load is taken outside the object, so the count is already 1 when the slot is applied.
    ASSERT_NE(GRAPHICDATA()->AcquireTexture(u"objects", u"paint"), nullptr);
    Select(0, u"paint", 0);
    Apply();
    EXPECT_EQ(BaseMap(Body()), Texture(u"objects", u"paint"));
    // The object found the texture loaded and recorded no load of its own. That is why replacing
    // the slot, releasing by name and unloading all leave the count at 1.
    EXPECT_TRUE(m_spObject->m_kLoadedTextures.empty());

    Select(0, u"other", 1);
    Apply();
    m_spObject->ReleaseTexture(u"paint", u"objects");
    ASSERT_TRUE(m_spObject->Unload());
    EXPECT_EQ(LoadCount(u"objects", u"paint"), 1);
}

TEST_F(GraphicObjectTexturesTest, MissingTexturesFallBackAndDefaultsComeFromTheObjectsName)
{
    struct Case
    {
        int32 slot;
        int32 mapIndex;
        uint32 fallback;
    };
    const Case cases[] = {{0, -1, 2}, {1, 0, 4}, {2, 1, 3}, {3, 4, 3}};
    for (const Case& c : cases)
    {
        Select(c.slot, u"missing", 0);
        Apply();
        EXPECT_EQ(MapTexture(Body(), c.mapIndex), BuiltIn(c.fallback)) << c.slot;
    }

    // Back to the defaults: the model's own texture, and the fur texture named "box_f".
    Select(0, u"", -1);
    Select(2, u"", -1);
    Apply();
    EXPECT_EQ(BaseMap(Body()), m_pModelTexture);
    EXPECT_EQ(MapTexture(Body(), 1), Texture(u"objects", u"box_f"));
}

TEST_F(GraphicObjectTexturesTest, NormalAndSpecialSlotsSwitchTheShaderOnlyWhenAllowed)
{
    struct Case
    {
        bool normalMaps;
        int32 slot;
        int32 shader;
        int32 expected;
    };
    // With normal maps allowed, slot 1 turns shader 11 into 22 and 1 into 15, but leaves 25, 105
    // and 5 as they are. With them off, 11 stays 11. Slot 3 turns 11 into 27 and 22 into 29 even
    // with normal maps off.
    const Case cases[] = {
        {false, 1, 11, 11}, {true, 1, 11, 22}, {true, 1, 1, 15},   {true, 1, 25, 25}, {true, 1, 105, 105},
        {true, 1, 5, 5},    {false, 3, 11, 27}, {false, 3, 22, 29}, {false, 3, 27, 27}, {false, 3, 5, 5},
    };
    for (const Case& c : cases)
    {
        m_spObject->SetOptionFlags(c.normalMaps, false);
        m_spObject->m_iShader = c.shader;
        // The cases select value 0 again and again, and a repeated value does nothing, so the
        // selections go back to -1 first.
        m_spObject->m_kTextureSlots.m_aiSelection.fill(-1);
        // The shader was written straight into the object, so the key and its hash have to be
        // rebuilt before the slot changes them.
        m_spObject->RebuildRenderKey(GraphicObject::kKeyColors, false);
        Select(c.slot, c.slot == 1 ? u"wall_n" : u"wall_dyn", 0);
        EXPECT_EQ(m_spObject->m_iShader, c.expected) << c.normalMaps << " " << c.slot << " " << c.shader;
        EXPECT_EQ(m_spObject->m_kRenderKey.m_iShader, c.expected) << c.slot << " " << c.shader;
        EXPECT_EQ(m_spObject->m_uiRenderKeyHash, m_spObject->m_kRenderKey.Hash());
        Apply();
        // Slot 1 is laid on shader map 0 and slot 3 on shader map 4.
        const int32 mapIndex = c.slot == 1 ? 0 : 4;
        EXPECT_EQ(MapTexture(Body(), mapIndex), Texture(u"objects", c.slot == 1 ? u"wall_n" : u"wall_dyn"))
            << "the map is laid either way";
    }
}

TEST_F(GraphicObjectTexturesTest, AnAttachmentsNormalMapMarksTheShaderForReapplying)
{
    // Indexing creates the record, which makes key 5 known to the object.
    AttachmentRecord& attachment = m_spObject->m_kAttachments[5];
    attachment.m_iShader = 11;
    m_spObject->SetOptionFlags(true, false);
    // Taken after the options are set, so the later comparison sees the effect of the slot call
    // alone.
    const uint32 hash = m_spObject->m_uiRenderKeyHash;

    m_spObject->SetTextureSlot(1, u"wall_n", u"objects", 5, false, 0);
    EXPECT_EQ(attachment.m_iShader, 22);
    EXPECT_NE(m_spObject->m_uiFlags & GraphicObject::kFlagShaderDirty, 0u);
    EXPECT_EQ(attachment.m_bTexturesDirty, 1);
    EXPECT_EQ(m_spObject->m_bAttachmentTexturesDirty, 1);
    // The shader of an attachment is no part of the object's own key, so hash and change flags
    // stay put.
    EXPECT_EQ(m_spObject->m_uiRenderKeyHash, hash);
    EXPECT_EQ(m_spObject->m_uiChangeFlags, 0u);

    // An unknown key changes nothing.
    m_spObject->SetTextureSlot(0, u"paint", u"objects", 6, false, 0);
    // Asked with count, because indexing would create the very record that must not exist.
    EXPECT_EQ(m_spObject->m_kAttachments.count(6), 0u);
    // A slot for an unknown attachment does not fall through to the object's own slot 0.
    EXPECT_EQ(m_spObject->m_kTextureSlots.m_aiSelection[0], -1);
}

TEST_F(GraphicObjectTexturesTest, TheShaderFollowsTheCompanionTextures)
{
    struct Case
    {
        bool normalMaps;
        const char16_t* normalMapName;
        const char16_t* folder;
        int32 shader;
        const char16_t* normalFolder; // null: the flat built-in
        const char16_t* normal;
    };
    // The companions are named after the base map "wall". In "objects", wall_n, wall_h and
    // wall_dyn give shader 30; with normal maps off just the special map counts, giving 27. A name
    // passed in gives 22 even with normal maps off, and even if its texture is not found. "plain"
    // holds no companions of "wall", so the last row stays at 11.
    const Case cases[] = {
        {true, u"", u"objects", 30, u"objects", u"wall_n"},
        {false, u"", u"objects", 27, nullptr, nullptr},
        {false, u"paint", u"plain", 22, u"plain", u"paint"},
        {false, u"missing", u"plain", 22, nullptr, nullptr},
        {true, u"", u"plain", 11, nullptr, nullptr},
    };
    for (const Case& c : cases)
    {
        // Loading afresh keeps the maps and shader of one case out of the next.
        m_spObject->Unload();
        ASSERT_TRUE(m_spObject->Load(u""));
        m_spObject->SetOptionFlags(c.normalMaps, false);
        EXPECT_EQ(m_spObject->ChooseShaderFromTextures(c.normalMapName, c.folder), c.shader) << c.shader;
        if (c.shader == 11)
            continue;
        NiTexture* normal = c.normal ? Texture(c.normalFolder, c.normal) : BuiltIn(4);
        // This row also has no normal texture, but here the map stays empty instead of getting the
        // flat built-in.
        if (c.shader == 27)
            normal = nullptr;
        EXPECT_EQ(MapTexture(Body(), 0), normal) << c.shader;
    }
    // The parallax set: height and special maps beside the normal map.
    m_spObject->Unload();
    ASSERT_TRUE(m_spObject->Load(u""));
    m_spObject->SetOptionFlags(true, false);
    ASSERT_EQ(m_spObject->ChooseShaderFromTextures(u"", u"objects"), 30);
    EXPECT_EQ(MapTexture(Body(), 1), Texture(u"objects", u"wall_h"));
    EXPECT_EQ(MapTexture(Body(), 4), Texture(u"objects", u"wall_dyn"));
    ASSERT_TRUE(m_spObject->Unload());
    // The companions were loaded for the object, so unloading returns them as well.
    EXPECT_EQ(LoadCount(u"objects", u"wall_n"), 0);

    // This object was never loaded and has no geometry, so the answer is 11 although "paint"
    // exists.
    NiRefPtr<TestGraphicObject> empty = MakeObject(u"objects", u"box");
    EXPECT_EQ(empty->ChooseShaderFromTextures(u"paint", u"objects"), 11);
}

TEST_F(GraphicObjectTexturesTest, LayersHoldOneCountedLoadEach)
{
    m_spObject->AddTextureLayer(9, u"paint", u"objects", 2, 1, nullptr);
    // Layer 9 is already taken, so this second add is ignored and "other" is not loaded.
    m_spObject->AddTextureLayer(9, u"other", u"objects", 2, 1, nullptr);
    m_spObject->AddTextureLayer(4, u"wall_n", u"objects", 3, 0, nullptr);
    EXPECT_EQ(LoadCount(u"objects", u"paint"), 1);
    EXPECT_EQ(LoadCount(u"objects", u"other"), 0);
    EXPECT_EQ(LoadCount(u"objects", u"wall_n"), 1);
    // The key lists layer ids in ascending order and fills up with zeros: 9 was added before 4,
    // yet 4 comes first.
    EXPECT_EQ(m_spObject->m_kRenderKey.m_auiLayers, (std::array<uint32, 4>{4, 9, 0, 0}));
    EXPECT_EQ(MapTexture(Body(), 2), Texture(u"objects", u"paint"));
    EXPECT_EQ(Texturing(Body()).GetShaderMap(2)->GetTextureIndex(), 1u);

    // Zero marks an unused place in the key and is not a layer. It is also the answer when each
    // layer is in the given list.
    EXPECT_FALSE(m_spObject->HasTextureLayer(0));
    EXPECT_TRUE(m_spObject->HasTextureLayer(4));
    EXPECT_EQ(m_spObject->FirstTextureLayerNotIn({4, 9}), 0u);
    EXPECT_EQ(m_spObject->FirstTextureLayerNotIn({4}), 9u);

    EXPECT_FALSE(m_spObject->RemoveTextureLayer(5, nullptr));
    EXPECT_TRUE(m_spObject->RemoveTextureLayer(9, nullptr));
    EXPECT_EQ(LoadCount(u"objects", u"paint"), 0);
    // The map is not left empty after the removal; a built-in takes the layer's place.
    EXPECT_EQ(MapTexture(Body(), 2), BuiltIn(1));
    EXPECT_EQ(m_spObject->m_kRenderKey.m_auiLayers, (std::array<uint32, 4>{4, 0, 0, 0}));

    // A layer whose load was refused holds nothing, so removing it releases nobody's load.
    ASSERT_TRUE(GRAPHICDATA()->LoadResource(u"objects", u"other", false));
    // While this flag is up the registry refuses the layer's load, yet the layer itself is still
    // recorded.
    GRAPHICDATA()->m_Loading = true;
    m_spObject->AddTextureLayer(6, u"other", u"objects", 2, 0, nullptr);
    GRAPHICDATA()->m_Loading = false;
    EXPECT_TRUE(m_spObject->HasTextureLayer(6));
    EXPECT_TRUE(m_spObject->RemoveTextureLayer(6, nullptr));
    // The one load left is the one taken by LoadResource above.
    EXPECT_EQ(LoadCount(u"objects", u"other"), 1);

    ASSERT_TRUE(m_spObject->Unload());
    EXPECT_EQ(LoadCount(u"objects", u"wall_n"), 0);
    EXPECT_TRUE(m_spObject->m_kTextureLayers.empty());
}

TEST_F(GraphicObjectTexturesTest, ResourceGeometryAndShadowMapsReachVisibleGeometryOnly)
{
    STDvector<NiGeometry*> found;
    EXPECT_FALSE(CollectResourceGeometry(u"", u"box", found));
    // The entry exists, but it is a texture and has no scene to collect from.
    EXPECT_FALSE(CollectResourceGeometry(u"objects", u"paint", found));
    ASSERT_TRUE(CollectResourceGeometry(u"objects", u"box", found));
    std::vector<std::string> names;
    for (const NiGeometry* geometry : found)
        names.emplace_back(geometry->GetName());
    // "hidden" is culled itself and drops out. "inner" is kept although its parent node is culled.
    EXPECT_EQ(names, (std::vector<std::string>{"body", "inner", "sparks"}));

    NiTexture* shadow = BuiltIn(0);
    ASSERT_TRUE(m_spObject->SetShadowTexture(shadow));
    EXPECT_EQ(MapTexture(Body(), 5), shadow);
    // The reset lays built-in textures on the maps: 4 on map 0 and 1 on map 3.
    EXPECT_TRUE(ResetShaderMaps(m_spObject->m_spRoot, true));
    EXPECT_EQ(MapTexture(Body(), 0), BuiltIn(4));
    EXPECT_EQ(MapTexture(Body(), 3), BuiltIn(1));

    NiRefPtr<TestGraphicObject> unloaded = MakeObject(u"objects", u"box");
    // Without a load there is no geometry to lay the shadow on.
    EXPECT_FALSE(unloaded->SetShadowTexture(shadow));
}
} // namespace graphicobjecttexturestest
