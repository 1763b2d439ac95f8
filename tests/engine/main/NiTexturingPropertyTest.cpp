/*
 * Builds texturing properties in memory or as hand-written file bytes, then checks slots,
 * transforms, texture links, cloning, equality and the renderer's wrap-only mask. File tests list
 * their block classes in a SceneFile, append matching blocks in the same order with AddTexturing
 * and AddTexture, finish with the root ids and load the bytes through an NiSceneStream. Texture
 * links are block numbers in that class list, so adding or reordering blocks changes what the
 * links mean. Memory tests start from a new property and set maps on it directly.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "NifTestSupport.h"
#include "engine/main/NiPixelData.h"
#include "engine/main/NiPixelLayout.h"
#include "engine/main/NiRenderer.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiSourceTexture.h"
#include "engine/main/NiTexMapTransform.h"
#include "engine/main/NiTexturingProperty.h"
#include "engine/main/NiViewerStringArray.h"

namespace nitexturingpropertytest
{
using niftest::NifBuilder;
using niftest::SceneFile;
using Map = NiTexturingProperty::Map;

namespace
{
// Differs from -1, which is written as a null link, so a map that is present but has no texture
// can still be described.
constexpr std::int32_t kAbsent = -2;

// One slot as a test describes it, from which AddTexturing derives the bytes.
struct MapEntry
{
    // Block number of the texture in the file; kAbsent leaves the whole map out and writes only a
    // zero presence flag.
    std::int32_t texture = kAbsent;
    // Written as it stands, so 2 can be stored to check that the reader does not treat each
    // nonzero value as a transform.
    std::uint8_t hasTransform = 0;
};

// A texturing property block as a file of that version stores it; every present map
// reads coordinate set = its entry number.
void AddTexturing(SceneFile& file, const std::vector<MapEntry>& maps)
{
    // The version decides which fields exist and how wide they are. A field written for the wrong
    // version would shift whatever is read after it.
    const std::uint32_t version = file.Version();
    file.Block("NiTexturingProperty").Named("maps");
    NifBuilder& raw = file.Raw();
    if (version <= 0x0A000101)
        raw.U16(0);
    // Apply mode 2, then the number of entries, absent ones included.
    raw.U32(2).U32(static_cast<std::uint32_t>(maps.size()));
    for (std::uint32_t i = 0; i < maps.size(); ++i)
    {
        const bool present = maps[i].texture != kAbsent;
        if (version >= 0x04010000)
            raw.U8(present ? 1 : 0);
        else
            raw.U32(present ? 7 : 0);
        if (!present)
            continue;
        // Texture link, clamp mode 3, filter mode 1 and the coordinate set, then two 16-bit
        // values. Using i as the coordinate set lets a test tell which entry a loaded map came
        // from, even after it has changed slot.
        raw.Link(maps[i].texture).U32(3).U32(1).U32(i).U16(0).U16(0xFFB5);
        if (version < 0x04010010)
            raw.U16(0);
        if (version >= 0x0A00010A)
            raw.U8(maps[i].hasTransform);
        // Translation, scale, rotation, method, centre.
        if (maps[i].hasTransform == 1)
            raw.F32(0.25f).F32(0.5f).F32(1.0f).F32(1.0f).F32(2.0f).U32(0).F32(0.5f).F32(0.5f);
        if (version >= 0x0303000D && i == NiTexturingProperty::BUMP_INDEX)
            for (float value : {1.0f, 0.0f, 0.5f, 0.0f, 0.0f, 0.5f})
                raw.F32(value);
    }
    if (version >= 0x05000011)
        raw.U32(0);
}

// Writes a texture that names an external file. The block name stays without the extension, and
// that bare name is what the tests compare.
void AddTexture(SceneFile& file, const char* name)
{
    file.Block("NiSourceTexture").Named(name);
    file.Raw().U8(1);
    if (file.Version() >= 0x0A000104)
        file.Raw().Str(std::string(name) + ".dds").Link(-1);
    else
        file.Raw().Str(std::string(name) + ".dds");
    file.Raw().U32(6).U32(2).U32(3).U8(1);
    if (file.Version() >= 0x0A010067)
        file.Raw().U8(0);
}

// The cast is unchecked, so the index must be that of a root that is a texturing property.
NiTexturingProperty* PropertyAt(NiSceneStream& stream, std::uint32_t index)
{
    return static_cast<NiTexturingProperty*>(stream.GetTopLevelObject(index));
}

// Gives null for a missing map or texture, which EXPECT_STREQ reports as a plain mismatch instead
// of crashing.
const char* TextureName(const Map* map)
{
    return map && map->GetTexture() ? map->GetTexture()->GetName() : nullptr;
}

// Sets the object name apart from the file name, so a texture made here compares like one written
// by AddTexture.
NiRefPtr<NiSourceTexture> Texture(const char* name)
{
    NiRefPtr<NiSourceTexture> texture = NiSourceTexture::Create((std::string(name) + ".dds").c_str());
    texture->SetName(name);
    return texture;
}
} // namespace

TEST(NiTexturingPropertyTest, ANewPropertyHasSevenEmptyEntries)
{
    NiRefPtr<NiTexturingProperty> property = new NiTexturingProperty;
    EXPECT_EQ(7u, property->GetMaps().GetEndIndex());
    EXPECT_EQ(0u, property->GetMaps().GetUsedCount());
    NiRefPtr<NiTexturingProperty> other = new NiTexturingProperty;
    EXPECT_TRUE(property->IsEqual(other));
    // Named-object part (no name, no extra data, no controller), apply mode 2, seven
    // empty entries, no shader maps.
    NifBuilder expected;
    // SavedBlock strips the header and the root list, so these bytes cover the property block
    // alone.
    expected.U32(0).U32(0).Link(-1).U32(2).U32(7);
    for (int i = 0; i < 7; ++i)
        expected.U8(0);
    expected.U32(0);
    EXPECT_EQ(expected.Bytes(), niftest::SavedBlock(property));
    // The mask has one bit for each of eight coordinate sets, and with no maps all of them stay
    // set: 255.
    EXPECT_EQ(255u, NiRenderer::GetWrapOnlyTexCoordMask(*property));
}

TEST(NiTexturingPropertyTest, FilesWithoutABumpSlotMoveTheirDecalsUp)
{
    // 3.3.0.12: seven entries are eight slots, the bump slot empty; a second property
    // after it takes exactly its own links.
    SceneFile file(0x0303000C,
                   {"NiTexturingProperty", "NiTexturingProperty", "NiSourceTexture", "NiSourceTexture"});
    // Entries 0 to 4 keep their slots. Entry 5, texture "b", goes to slot 6 and entry 6, texture
    // "a", to slot 7, which leaves slot 5 for the missing bump map.
    AddTexturing(file, {{2}, {2}, {kAbsent}, {2}, {2}, {3}, {2}});
    // If the first property took one link too many or too few, these maps would get the wrong
    // textures: link 3 must give "b" and link 2 must give "a".
    AddTexturing(file, {{3}, {kAbsent}, {2}});
    AddTexture(file, "a");
    AddTexture(file, "b");
    NiSceneStream stream;
    ASSERT_TRUE(stream.Load(file.Finish({0, 1}).Bytes().data(), file.Finish({0, 1}).Size()))
        << stream.GetErrorText();
    const NiTexturingProperty* shifted = PropertyAt(stream, 0);
    EXPECT_EQ(8u, shifted->GetMaps().GetEndIndex());
    EXPECT_EQ(nullptr, shifted->GetMap(NiTexturingProperty::DETAIL_INDEX));
    EXPECT_EQ(nullptr, shifted->GetMap(NiTexturingProperty::BUMP_INDEX));
    EXPECT_STREQ("b", TextureName(shifted->GetMap(6)));
    // The set number is still the entry number 5, which shows that the map moved with its contents
    // unchanged.
    EXPECT_EQ(5u, shifted->GetMap(6)->GetTextureIndex());
    EXPECT_STREQ("a", TextureName(shifted->GetMap(7)));
    // Slots 6 and 7 count as decals; the empty bump slot does not.
    EXPECT_EQ(2u, shifted->GetDecalMapCount());
    EXPECT_TRUE(shifted->IsMultiTexture());

    // Three entries: no slot moves, and the flag count matches the entries.
    const NiTexturingProperty* plain = PropertyAt(stream, 1);
    EXPECT_EQ(3u, plain->GetMaps().GetEndIndex());
    EXPECT_STREQ("b", TextureName(plain->GetBaseMap()));
    EXPECT_STREQ("a", TextureName(plain->GetMap(2)));
    EXPECT_EQ(0u, plain->GetDecalMapCount());
}

TEST(NiTexturingPropertyTest, OnlyATransformFlagOfOneReadsATransform)
{
    SceneFile file(0x0A020000, {"NiTexturingProperty", "NiTexturingProperty", "NiSourceTexture"});
    // The base entry stores flag 2 with no transform after it. A reader that took 2 as true would
    // consume the next 32 bytes and lose its place for all that follows. Entry 5 is the bump slot
    // and has both a transform and the six bump floats.
    AddTexturing(file, {{2, 2}, {kAbsent}, {kAbsent}, {kAbsent}, {kAbsent}, {2, 1}});
    AddTexturing(file, {{2, 1}});
    AddTexture(file, "a");
    const NifBuilder& bytes = file.Finish({0, 1});
    NiSceneStream stream;
    ASSERT_TRUE(stream.Load(bytes.Bytes().data(), bytes.Size())) << stream.GetErrorText();
    const NiTexturingProperty* first = PropertyAt(stream, 0);
    EXPECT_EQ(nullptr, first->GetBaseMap()->GetTextureTransform());
    ASSERT_NE(nullptr, first->GetBumpMap());
    ASSERT_NE(nullptr, first->GetBumpMap()->GetTextureTransform());
    // The rotation is the fifth float written, after two for translation and two for scale.
    EXPECT_EQ(2.0f, first->GetBumpMap()->GetTextureTransform()->m_fRotate);
    EXPECT_TRUE(first->IsMultiTexture());
    // A bump map is not counted as a decal.
    EXPECT_EQ(0u, first->GetDecalMapCount());
    ASSERT_NE(nullptr, PropertyAt(stream, 1)->GetBaseMap()->GetTextureTransform());
    // Clamped or transformed maps take their coordinate set out of the wrap-only mask.
    EXPECT_EQ(255u & ~(1u << 5), NiRenderer::GetWrapOnlyTexCoordMask(*first));
    // The only map uses set 0 and has a transform, so bit 0 is cleared: 255 - 1 = 254.
    EXPECT_EQ(254u, NiRenderer::GetWrapOnlyTexCoordMask(*PropertyAt(stream, 1)));
}

TEST(NiTexturingPropertyTest, WrapOnlyMask)
{
    // One map setting and the mask expected from a property that holds only that map.
    struct Case
    {
        std::uint32_t clamp;
        bool transform;
        std::uint32_t texCoord;
        std::uint32_t mask;
    };
    // Set 1 clears bit 1 (255 - 2 = 253), set 7 clears bit 7 (127) and a transform on set 3 clears
    // bit 3 (247), even with wrapping on both axes. Set 33 acts like set 1, since 33 mod 32 is 1,
    // while set 9 falls outside the low eight bits and leaves 255.
    const Case cases[] = {
        {NiTexturingProperty::WRAP_S_WRAP_T, false, 1, 255},
        {NiTexturingProperty::CLAMP_S_WRAP_T, false, 1, 253},
        {NiTexturingProperty::WRAP_S_CLAMP_T, false, 7, 127},
        {NiTexturingProperty::WRAP_S_WRAP_T, true, 3, 247},
        {NiTexturingProperty::CLAMP_S_CLAMP_T, false, 33, 253},
        {NiTexturingProperty::CLAMP_S_CLAMP_T, false, 9, 255},
    };
    for (const Case& c : cases)
    {
        NiRefPtr<NiTexturingProperty> property = new NiTexturingProperty;
        // The map has no texture and sits in the glow slot, so the result comes from its settings
        // alone and not from the base map.
        property->SetMap(NiTexturingProperty::GLOW_INDEX,
                         new Map(nullptr, c.texCoord, c.clamp, NiTexturingProperty::FILTER_BILERP,
                                 c.transform ? new NiTexMapTransform : nullptr));
        EXPECT_EQ(c.mask, NiRenderer::GetWrapOnlyTexCoordMask(*property)) << c.texCoord;
    }
}

TEST(NiTexturingPropertyTest, ClonesShareTexturesAndOwnTheirMaps)
{
    NiRefPtr<NiSourceTexture> base = Texture("base");
    NiRefPtr<NiSourceTexture> bumps = Texture("bumps");
    NiRefPtr<NiTexturingProperty> property = new NiTexturingProperty;
    property->SetBaseMap(base);
    // SetBaseMap has to come first, because it makes the map that receives this transform.
    property->GetBaseMap()->SetTextureTransform(new NiTexMapTransform(
        NiFloatPair(0.5f, 0.0f), 1.0f, NiFloatPair(2.0f, 2.0f), NiFloatPair(0.5f, 0.5f), 0));
    auto* bump = new NiTexturingProperty::BumpMap;
    bump->SetTexture(bumps);
    bump->m_fLumaScale = 3.0f;
    property->SetMap(NiTexturingProperty::BUMP_INDEX, bump);
    // Slot 9 lies past the seven default entries, so the map array grows to ten, and the clone
    // must keep that length.
    property->SetMap(9, new Map(base, 2));
    // Taken once both maps hold the texture and before cloning, so the difference afterwards is
    // due to the clone alone.
    const std::uint32_t baseReferences = base->GetRefCount();

    NiRefPtr<NiObject> clone = property->Clone();
    auto* copy = static_cast<NiTexturingProperty*>(clone.Get());
    EXPECT_TRUE(property->IsEqual(copy));
    // Slots 0 and 9 both use this texture, so the two copied maps add two references.
    EXPECT_EQ(baseReferences + 2, base->GetRefCount());
    EXPECT_EQ(base.Get(), copy->GetBaseMap()->GetTexture());
    EXPECT_NE(property->GetBaseMap(), copy->GetBaseMap());
    ASSERT_NE(nullptr, copy->GetBaseMap()->GetTextureTransform());
    // The transform must be a separate object with equal values; if it were shared, changing the
    // clone would change the original.
    EXPECT_NE(property->GetBaseMap()->GetTextureTransform(), copy->GetBaseMap()->GetTextureTransform());
    EXPECT_EQ(*property->GetBaseMap()->GetTextureTransform(), *copy->GetBaseMap()->GetTextureTransform());
    ASSERT_NE(nullptr, copy->GetBumpMap());
    EXPECT_EQ(3.0f, copy->GetBumpMap()->m_fLumaScale);
    EXPECT_EQ(10u, copy->GetMaps().GetEndIndex());

    // The bump values and a decal's coordinate set take part in equality.
    copy->GetBumpMap()->m_fBumpMat01 = 0.25f;
    EXPECT_FALSE(property->IsEqual(copy));
    // Puts the bump value back, so that the next inequality comes only from the decal's set, 3
    // against 2.
    copy->GetBumpMap()->m_fBumpMat01 = 0.0f;
    copy->GetMap(9)->SetTextureIndex(3);
    EXPECT_FALSE(property->IsEqual(copy));

    NiViewerStringArray strings;
    property->DescribeFields(strings);
    // Keeps only the lines that open a map; 12 is the length of "MultiTexture".
    std::vector<std::string> headings;
    for (std::uint32_t i = 0; i < strings.GetEndIndex(); ++i)
        if (std::strncmp(strings.GetAt(i), "MultiTexture", 12) == 0)
            headings.emplace_back(strings.GetAt(i));
    // Empty slots give no heading, and slots other than the bump slot are labelled as decals, the
    // base map included.
    EXPECT_EQ((std::vector<std::string>{"MultiTexture Decal Map = 0", "MultiTexture Bump Map = 5",
                                        "MultiTexture Decal Map = 9"}),
              headings);
}

TEST(NiTexturingPropertyTest, ShaderMapsGrowOnDemand)
{
    NiRefPtr<NiTexturingProperty> property = new NiTexturingProperty;
    EXPECT_EQ(0u, property->GetShaderMapCount());
    auto* map = new NiTexturingProperty::ShaderMap;
    map->m_uiID = 17;
    // Setting index 4 on an empty list makes the count 5, with the entries below it left empty.
    // The property now owns the map.
    property->SetShaderTexture(4, map);
    EXPECT_EQ(5u, property->GetShaderMapCount());
    EXPECT_EQ(map, property->GetShaderMap(4));
    // A null past the end does not grow the list.
    property->SetShaderTexture(7, nullptr);
    EXPECT_EQ(5u, property->GetShaderMapCount());
    // Below the count a map replaces (and deletes) the one there.
    property->SetShaderTexture(4, new NiTexturingProperty::ShaderMap);
    EXPECT_EQ(0u, property->GetShaderMap(4)->m_uiID);
    property->GetShaderMap(4)->m_uiID = 9;
    // The temporary reference ends with this statement, so from here on the map's own reference
    // keeps the texture alive.
    property->GetShaderMap(4)->SetTexture(Texture("shader"));

    // A property with every kind of map saves, loads and saves again to the same bytes.
    property->SetBaseMap(Texture("base"));
    property->SetMap(NiTexturingProperty::BUMP_INDEX, new NiTexturingProperty::BumpMap);
    // The first decal slot stays empty, so the decal count of 1 checked below counts maps and not
    // slots.
    property->SetMap(NiTexturingProperty::DECAL_BASE + 1, new Map(Texture("decal"), 1, 0, 2));
    const std::vector<std::uint8_t> saved = niftest::SaveToBytes(property);
    NiSceneStream stream;
    ASSERT_TRUE(stream.Load(saved.data(), saved.size())) << stream.GetErrorText();
    const NiTexturingProperty* loaded = PropertyAt(stream, 0);
    EXPECT_TRUE(property->IsEqual(loaded));
    EXPECT_EQ(5u, loaded->GetShaderMapCount());
    EXPECT_STREQ("shader", TextureName(loaded->GetShaderMap(4)));
    EXPECT_EQ(1u, loaded->GetDecalMapCount());
    // Comparing bytes also catches differences that IsEqual does not look at.
    EXPECT_EQ(saved, niftest::SaveToBytes(stream.GetTopLevelObject(0)));
}

TEST(NiTexturingPropertyTest, APropertyMadeFromPixels)
{
    NiRefPtr<NiPixelData> pixels = new NiPixelData(8, 8, NiPixelLayout::Rgb888, 1);
    NiRefPtr<NiTexturingProperty> property = new NiTexturingProperty(pixels);
    ASSERT_NE(nullptr, property->GetBaseMap());
    auto* texture = static_cast<NiSourceTexture*>(property->GetBaseMap()->GetTexture());
    ASSERT_NE(nullptr, texture);
    // The texture refers to the same pixel object, not to a copy.
    EXPECT_EQ(pixels.Get(), texture->GetPixelData());
    EXPECT_EQ(NiTexture::FormatPrefs(), texture->GetFormatPrefs());
    EXPECT_EQ(7u, property->GetMaps().GetEndIndex());
}

TEST(NiTexturingPropertyTest, BaseFilterModeMakesAnEmptyBaseMapWhenNeeded)
{
    NiRefPtr<NiTexturingProperty> property = new NiTexturingProperty;
    property->SetBaseFilterMode(NiTexturingProperty::FILTER_TRILERP);
    ASSERT_NE(nullptr, property->GetBaseMap());
    EXPECT_EQ(nullptr, property->GetBaseMap()->GetTexture());
    EXPECT_EQ(NiTexturingProperty::FILTER_TRILERP, property->GetBaseMap()->GetFilterMode());
    // Kept to show that a second call changes the existing map; a replacement would lose the map's
    // other settings.
    NiTexturingProperty::Map* base = property->GetBaseMap();
    property->SetBaseFilterMode(NiTexturingProperty::FILTER_NEAREST);
    EXPECT_EQ(base, property->GetBaseMap());
    EXPECT_EQ(NiTexturingProperty::FILTER_NEAREST, base->GetFilterMode());
}
} // namespace nitexturingpropertytest
