/*
 * Checks the binary shader format from two sides: shaders built in memory are saved, loaded and
 * saved again, and files put together by hand, word by word, are loaded under the rules of their
 * version. The hand-made files are composed from the inside out, so that a nested record is
 * complete before the record that counts it. Further tests cut bytes off, change them or state
 * lengths larger than what follows. They look at the result of the load and, in places, at the
 * stream position or at what was kept before the failure.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "NSBTestSupport.h"
#include "ShaderConstantTestSupport.h"
#include "engine/main/NiMemoryStream.h"
#include "engine/shaders/NSBShader.h"

using namespace nsbtest;
using shadertest::ReportRegistry;

namespace
{
// First word of the hand-made files, followed by the version word, which holds the major number in
// its upper half: 0x00010006 is version 1.6.
constexpr std::uint32_t kMagic = 0x0062736E;

// Sixteen floats as raw words: 0x3F800000 is 1.0f and stands at places 0, 5, 10 and 15, the
// diagonal of a 4 by 4 matrix. The stage that uses it must carry the whole matrix even though its
// transform is read as unused, because the reader takes the words after it by position.
Bytes Identity()
{
    return Words({0x3F800000, 0, 0, 0, 0, 0x3F800000, 0, 0, 0, 0, 0x3F800000, 0, 0, 0, 0, 0x3F800000});
}

// A version 1.1 file: one program name per pass and program kind, no pixel entry point
// or target, no variable names, main constant lists only, no class name, no user data,
// ten requirement words; and a ranged string attribute.
Bytes Version11File()
{
    // The pieces carry no tags, so their order is the format. One word too many or too few would
    // make the reader take the next text or count for something else.
    const Bytes attribute = Text("Label") + Text("") + Words({1, 2}) + Text("abc") + Words({7});
    // The entry's data is the single word 0x40400000, which is 3.0f. The three fours before it are
    // size, stride and block length in bytes, and the test reads the float back through GetData.
    const Bytes pixelMap = Words({1, 1}) + Text("k") + Words({0x10000004, 0, 2, 1}) + Words({4, 4, 4}) +
                           Words({0x40400000});
    const Bytes pass = Text("p") + Words({0}) + Text("a.psh") + Words({1}) + pixelMap + Text("a.vsh") +
                       Text("main") + Text("vs_1_1") + Words({0, 0}) + Words({0});
    // The lone 1 announces that requirements follow. The first of the ten words, 0xFFFF0101, comes
    // back from GetPSVersion.
    const Bytes implementation = Text("impl") + Text("") + Words({0}) + Words({1}) +
                                 Words({0xFFFF0101, 0xFFFE0101, 0, 2, 1, 0, 0, 0, 0, 0}) + Text("") +
                                 Words({0, 0, 0}) + Words({1}) + pass;
    return Words({kMagic, 0x00010001}) + Text("old") + Text("") + Words({0}) + Words({1}) + attribute +
           Words({0}) + Words({1}) + implementation;
}

// A version 1.6 file: user data, a class name, requirement presence 2 (nothing
// follows), three program names, and a stage whose use-transform word is 2.
Bytes Version16File()
{
    // The block's one entry holds the word 9 as its data, after a size, stride and block length of
    // 4 bytes each.
    const Bytes block = Text("blk") + Words({0}) + Words({1}) + Text("n") + Words({0x10000003, 0, 0xFFFFFFFF, 1}) +
                        Text("") + Words({4, 4, 4, 9}) + Words({0, 0, 0});
    const Bytes stage = Text("s") + Words({0, 0x00010000, 0, 0, 2}) + Identity() + Words({0}) + Text("");
    // The place of a name decides its platform: the second of three is the DX8 program, so 8.psh
    // is what the test asks for there.
    const Bytes pass = Text("p") + Words({0, 0}) + Text("x.psh") + Text("8.psh") + Text("9.psh") + Text("PS") +
                       Text("ps_2_0") + Words({0}) + Text("x.vsh") + Text("8.vsh") + Text("9.vsh") + Text("VS") +
                       Text("vs_2_0") + Words({0, 0}) + Words({1}) + stage;
    // The 3 is the implementation's index and the 2 is the requirement presence. If 2 were taken
    // for present, the reader would consume the words and texts that follow as requirements and
    // lose its place.
    const Bytes implementation = Text("impl") + Text("") + Text("MyClass") + Words({3, 2, 0}) + Text("") +
                                 Words({0, 0, 0}) + Words({1}) + pass;
    return Words({kMagic, 0x00010006}) + Text("six") + Text("") + Words({1, 1}) + block + Words({0, 0, 0}) +
           Words({1}) + implementation;
}
} // namespace

// Comparing bytes instead of fields covers whatever the writer puts out, without a getter for each
// value. A field that is written but lost by the loader shows up as a difference in the second
// save.
TEST(NSBFileFormat, BuiltShadersSaveLoadAndSaveTheSameBytes)
{
    ReportRegistry registry;
    // The third shader is left as constructed, so a missing name and empty lists have to survive
    // the round trip as well.
    for (const NiRefPtr<NSBShader>& shader : {BuildFullShader(), BuildAdditiveShader("add"),
                                             NiRefPtr<NSBShader>(new NSBShader)})
    {
        const Bytes first = Save(*shader);
        NiRefPtr<NSBShader> loaded = Load(first);
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(Save(*loaded), first);
    }
}

// The written order follows from the hash. For "Zeta" the remainders by 37 run 90 -> 16, 16 * 33 +
// 101 -> 0, 0 + 116 -> 5, 5 * 33 + 97 -> 3, hence bucket 3. A change to the hash, the bucket count
// or the end at which a chain grows would change the saved bytes.
TEST(NSBFileFormat, PackingDefinitionsAreWrittenInTheOrderOfTheirNameMapsWalk)
{
    // The map has 37 buckets (h = h * 33 + c): "Zeta" and "PosNormTex" fall in bucket 3,
    // "PosTex" in 25, "Skinned" in 32. A walk takes the buckets in order and each chain
    // from its newest entry, so neither name order nor creation order is kept.
    struct Case
    {
        std::vector<const char*> created;
        // In the second case "Zeta" precedes "PosNormTex" because both are in bucket 3 and "Zeta"
        // was created later; "PosTex" in bucket 25 comes last although it was created first.
        std::vector<const char*> written;
    };
    const Case cases[] = {
        {{"Skinned", "Zeta"}, {"Zeta", "Skinned"}},
        {{"PosTex", "PosNormTex", "Zeta"}, {"Zeta", "PosNormTex", "PosTex"}},
    };
    for (const Case& c : cases)
    {
        NiRefPtr<NSBShader> shader = new NSBShader;
        // Passing true creates the definition. The lookups after the load pass false, so that a
        // definition lost on the way is reported as null and not quietly made anew.
        for (const char* name : c.created)
            shader->GetPackingDef(name, true)->AddPackingEntry(0, 0, 0, 2, 0, 0, 0);
        const Bytes saved = Save(*shader);
        std::vector<std::ptrdiff_t> at;
        for (const char* name : c.written)
        {
            const Bytes text = Text(name);
            // A name that is not found gives the offset saved.size(), since the search then
            // returns the end.
            at.push_back(std::search(saved.begin(), saved.end(), text.begin(), text.end()) - saved.begin());
        }
        EXPECT_TRUE(std::is_sorted(at.begin(), at.end())) << c.written[0];
        // Names that are missing altogether would all have the same offset and still count as
        // sorted. In sorted offsets the last is the largest, so checking that it lies inside the
        // file shows that each name was found.
        EXPECT_LT(at.back(), static_cast<std::ptrdiff_t>(saved.size())) << c.written[0];
        NiRefPtr<NSBShader> loaded = Load(saved);
        ASSERT_NE(loaded, nullptr);
        for (const char* name : c.created)
            EXPECT_NE(loaded->GetPackingDef(name, false), nullptr) << name;
        // Names sharing a bucket keep their order through a load.
        EXPECT_EQ(Save(*loaded), saved) << c.written[0];
    }

    // Definitions in buckets of their own come back in their places.
    NiRefPtr<NSBShader> loaded = Load(Save(*BuildAdditiveShader("two")));
    ASSERT_NE(loaded, nullptr);
    // These two go into a map that was itself filled by a load, so the order must hold for a
    // mixture of loaded and newly created definitions.
    loaded->GetPackingDef("Skinned", true);
    loaded->GetPackingDef("Zeta", true);
    const Bytes saved = Save(*loaded);
    EXPECT_EQ(Save(*Load(saved)), saved);
}

// Looks at single values after a load, which the comparison of two saves cannot do: a value
// misread on loading and written back the same wrong way would still give equal bytes.
TEST(NSBFileFormat, LoadedShadersHoldWhatWasBuilt)
{
    ReportRegistry registry;
    NiRefPtr<NSBShader> built = BuildFullShader();
    NiRefPtr<NSBShader> shader = Load(Save(*built));
    ASSERT_NE(shader, nullptr);
    EXPECT_STREQ(shader->GetName(), "Everything");
    ASSERT_EQ(shader->GetImplementationArraySize(), 2u);
    // Positions close up; the ranges widen with every implementation read.
    EXPECT_EQ(shader->GetRanges().GetMinPixelShaderVersion(), 0xFFFF0000u);
    // The low half of the word holds the version, major byte first: 0xFFFF0200 is pixel shader
    // 2.0.
    EXPECT_EQ(shader->GetRanges().GetMaxPixelShaderVersion(), 0xFFFF0200u);
    EXPECT_EQ(shader->GetRanges().GetPlatforms(), 2u);

    // The argument is a position in the array, not the index an implementation was created with.
    // With two implementations the valid positions are 0 and 1.
    NSBImplementationDesc* high = shader->GetImplementationAt(1);
    EXPECT_STREQ(high->GetClassName(), "CustomShader");
    EXPECT_TRUE(high->GetSoftwareVP());
    EXPECT_TRUE(high->GetRequirements()->GetSoftwareVPFallback());
    EXPECT_EQ(high->GetPassCount(), 2u);
    NSBPassDesc* pass = high->GetPass(0, false);
    // A platform without a program name reads back as null and does not shift the others: the DX8
    // name is still found in its own slot.
    EXPECT_EQ(pass->GetPixelShaderProgramFile(NSBPassDesc::PROGRAM_CONSOLE), nullptr);
    EXPECT_STREQ(pass->GetPixelShaderProgramFile(NSBPassDesc::PROGRAM_DX8), "glow8.psh");
    EXPECT_STREQ(pass->GetVertexShaderTarget(), "vs_2_0");
    EXPECT_EQ(pass->GetStageCount(), 2u);
    const NSBStageDesc* stage = pass->GetStage(1, false);
    EXPECT_TRUE(stage->GetUseTextureTransform());
    EXPECT_EQ(stage->GetTextureTransform()[15], 16.0f);
    EXPECT_TRUE(stage->UsesGlobalTransform());

    const NSBConstantMap* map = pass->PeekVertexConstantMap();
    EXPECT_EQ(map->GetProgramType(), 2u);
    // Each entry list is counted separately, so an entry loaded into the wrong list fails here
    // even if a lookup by name would still find it.
    EXPECT_EQ(map->GetEntryCount(NSBConstantMap::LIST_DX8), 1u);
    EXPECT_EQ(map->GetEntryCount(NSBConstantMap::LIST_DX9), 1u);
    EXPECT_EQ(map->GetEntryCount(NSBConstantMap::LIST_CONSOLE), 1u);
    const NiD3DConstantMapEntry* world = map->FindEntry("World");
    // An entry may have a variable name and no data. The loader has to keep the name and leave the
    // data pointer null.
    EXPECT_EQ(world->GetData(), nullptr);
    EXPECT_STREQ(world->GetVariableName(), "gWorld");
    EXPECT_EQ(static_cast<const float*>(map->FindEntry("pvTint")->GetData())[3], 4.0f);

    ASSERT_NE(pass->GetUserDefinedDataSet(), nullptr);
    const NSBUserDefinedDataBlock* block = pass->GetUserDefinedDataSet()->GetBlock("PASSDATA", false);
    ASSERT_NE(block, nullptr);
    // Five bytes are compared, the letters of "hello" without a terminator, because the data is a
    // block of bytes and not a text.
    EXPECT_EQ(std::memcmp(block->FindEntry("label")->GetData(), "hello", 5), 0);
    EXPECT_NE(shader->GetPackingDef("FixedFunction", false), nullptr);
    EXPECT_EQ(shader->GetPackingDef("Skinned", false)->GetEntryAt(3)->m_uiInput, 0x80000002u);
    std::uint32_t slot = 0;
    const char* file = nullptr;
    EXPECT_TRUE(shader->GetAttributeList().FindAttribute("detail")->GetTextureValue(slot, file));
    EXPECT_STREQ(file, "detail.dds");
}

TEST(NSBFileFormat, Version11FilesReadByTheirRules)
{
    NiRefPtr<NSBShader> shader = Load(Version11File());
    ASSERT_NE(shader, nullptr);
    const char* label = nullptr;
    EXPECT_TRUE(shader->GetAttributeList().FindAttribute("Label")->GetStringValue(label));
    EXPECT_STREQ(label, "abc");
    NSBImplementationDesc* implementation = shader->GetImplementationAt(0);
    ASSERT_NE(implementation, nullptr);
    EXPECT_EQ(implementation->GetClassName(), nullptr);
    EXPECT_EQ(implementation->GetRequirements()->GetPSVersion(), 0xFFFF0101u);
    EXPECT_TRUE(implementation->GetRequirements()->UsesNiRenderState());
    EXPECT_FALSE(implementation->GetRequirements()->GetSoftwareVPRequired());
    EXPECT_FALSE(implementation->GetSoftwareVP());
    NSBPassDesc* pass = implementation->GetPass(0, false);
    // The file stores one name per program kind, and the loader has to answer with it for each of
    // the three platforms.
    for (auto platform : {NSBPassDesc::PROGRAM_CONSOLE, NSBPassDesc::PROGRAM_DX8, NSBPassDesc::PROGRAM_DX9})
    {
        EXPECT_STREQ(pass->GetPixelShaderProgramFile(platform), "a.psh");
        EXPECT_STREQ(pass->GetVertexShaderProgramFile(platform), "a.vsh");
    }
    // The pixel side has no entry point in this version, while the vertex side does. Reading both
    // sides alike would shift the reader by a text.
    EXPECT_EQ(pass->GetPixelShaderEntryPoint(), nullptr);
    EXPECT_STREQ(pass->GetVertexShaderEntryPoint(), "main");
    EXPECT_STREQ(pass->GetVertexShaderTarget(), "vs_1_1");
    const NiD3DConstantMapEntry* entry = pass->PeekPixelConstantMap()->FindEntry("k");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->GetVariableName(), nullptr);
    EXPECT_EQ(static_cast<const float*>(entry->GetData())[0], 3.0f);
}

// The value 2 separates a test for nonzero from the rule the format uses: in both places a 2 must
// not count as set.
TEST(NSBFileFormat, Version16FilesReadPresenceAndUseTransformTwoAsAbsentAndFalse)
{
    NiRefPtr<NSBShader> shader = Load(Version16File());
    ASSERT_NE(shader, nullptr);
    ASSERT_NE(shader->GetUserDefinedDataSet(), nullptr);
    EXPECT_NE(shader->GetUserDefinedDataSet()->GetBlock("blk", false), nullptr);
    NSBImplementationDesc* implementation = shader->GetImplementationAt(0);
    EXPECT_STREQ(implementation->GetClassName(), "MyClass");
    EXPECT_EQ(implementation->GetIndex(), 3u);
    // The Peek form is used to see the absence itself: it gives null for a set that was not read.
    EXPECT_EQ(implementation->PeekRequirements(), nullptr);
    EXPECT_FALSE(implementation->GetSoftwareVP());
    NSBPassDesc* pass = implementation->GetPass(0, false);
    EXPECT_STREQ(pass->GetPixelShaderProgramFile(NSBPassDesc::PROGRAM_DX8), "8.psh");
    EXPECT_STREQ(pass->GetPixelShaderEntryPoint(), "PS");
    EXPECT_FALSE(pass->GetStage(0, false)->GetUseTextureTransform());
    // An implementation without requirements widens the ranges with zeros.
    EXPECT_EQ(shader->GetRanges().GetMinPixelShaderVersion(), 0u);
}

// The refusal has to come from the first two words alone. After it the stream stands at 8, two
// words of four bytes, and the shader still has no name.
TEST(NSBFileFormat, MagicAndTooNewVersionsAreRefusedBeforeTheName)
{
    const Bytes tail = Text("name") + Text("") + Words({0, 0, 0, 0});
    // The first value is the lowest version refused here and the second the largest a word can
    // hold, so a signed comparison that took it for -1 would let it through.
    for (const std::uint32_t version : {0x00010008u, 0xFFFFFFFFu})
    {
        const Bytes bytes = Words({kMagic, version}) + tail;
        NiMemoryStream stream(bytes.data(), bytes.size());
        NiRefPtr<NSBShader> shader = new NSBShader;
        EXPECT_FALSE(shader->LoadBinary(stream));
        EXPECT_EQ(stream.GetPosition(), 8u);
        EXPECT_EQ(shader->GetName(), nullptr);
    }
    EXPECT_EQ(Load(Words({kMagic + 1, 0x00010007}) + tail), nullptr);
    // Older versions, with no lower bound, read by the oldest rules.
    EXPECT_NE(Load(Words({kMagic, 0}) + Text("name") + Text("") + Words({0, 0, 0, 0})), nullptr);
}

TEST(NSBFileFormat, NullAndEmptyTextsAndEmptyDataReadBackAsNull)
{
    NiRefPtr<NSBShader> shader = new NSBShader;
    shader->SetName("");
    NSBConstantMap* map = shader->GetImplementation("i", true, 0)->GetPixelConstantMap();
    // The data pointer is valid but the size is 0, and the size decides: after the load the entry
    // has no data.
    map->AddEntry("k", 0x10000004, 0, 0, 1, "", 0, 0, "unused", true);
    NiRefPtr<NSBShader> loaded = Load(Save(*shader));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetName(), nullptr);
    const NiD3DConstantMapEntry* entry = loaded->GetImplementationAt(0)->PeekPixelConstantMap()->FindEntry("k");
    EXPECT_EQ(entry->GetVariableName(), nullptr);
    EXPECT_EQ(entry->GetData(), nullptr);

    // A text whose first byte ends it reads as none too.
    NiRefPtr<NSBShader> named = new NSBShader;
    named->GetImplementation("i", true, 0)->GetPixelConstantMap()->AddEntry("k", 0x10000004, 0, 0, 1, "vn", 0, 0,
                                                                            nullptr, true);
    Bytes bytes = Save(*named);
    const auto text = std::search(bytes.begin(), bytes.end(), std::begin("vn"), std::end("vn") - 1);
    ASSERT_NE(text, bytes.end());
    *text = 0;
    loaded = Load(bytes);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetImplementationAt(0)->PeekPixelConstantMap()->FindEntry("k")->GetVariableName(), nullptr);
}

// A count or length has to be checked against the bytes left before it is used to reserve memory
// or to loop.
TEST(NSBFileFormat, CountsAndLengthsBeyondTheBytesLeftAreRefusedAtOnce)
{
    // A huge attribute count, a huge name length, and a data block longer than its size.
    const Bytes head = Words({kMagic, 0x00010007}) + Text("n") + Text("") + Words({0});
    // The count claims 0x40000000 attributes with 64 bytes behind it. The position checked below,
    // four bytes past the head, shows that the reader stopped at the count and tried no attribute.
    const Bytes counted = head + Words({0x40000000}) + Bytes(64, 0);
    NiMemoryStream stream(counted.data(), counted.size());
    NiRefPtr<NSBShader> refused = new NSBShader;
    EXPECT_FALSE(refused->LoadBinary(stream));
    EXPECT_EQ(stream.GetPosition(), head.size() + 4);
    EXPECT_EQ(Load(Words({kMagic, 0x00010007, 0xFFFFFFF0}) + Bytes(64, 'a')), nullptr);
    NiRefPtr<NSBShader> shader = new NSBShader;
    shader->GetImplementation("i", true, 0)->GetPixelConstantMap()->AddEntry("k", 0x10000004, 0, 0, 1, nullptr,
                                                                              4, 4, "abcd", true);
    Bytes bytes = Save(*shader);
    // Size, stride and block length stand before the data bytes.
    const std::size_t data = static_cast<std::size_t>(
        std::search(bytes.begin(), bytes.end(), std::begin("abcd"), std::end("abcd") - 1) - bytes.begin());
    // Three words of four bytes lie before the data, so the size word starts 12 bytes earlier. Its
    // low byte comes first, which is why changing one byte turns 4 into 8.
    const std::size_t sizeWord = data - 12;
    ASSERT_EQ(bytes[sizeWord], 4);
    // The entry now claims a size of 8 while its stride and block length still say 4, and the load
    // must refuse the disagreement.
    bytes[sizeWord] = 8;
    EXPECT_EQ(Load(bytes), nullptr);
}

TEST(NSBFileFormat, LongStateGroupsReadOnInOrderAndAppendToWhatIsThere)
{
    // Seven records after the two the group holds: flags, state, value and a name each.
    Bytes records = Words({7});
    // The sixth record, i == 5, is the only one with a flag and a name. Its length differs from
    // the others, so the records cannot be stepped over at a fixed size.
    for (std::uint32_t i = 0; i < 7; ++i)
        records = records + Words({i == 5 ? 4u : 0u, 100 + i, i}) +
                  Text(i == 5 ? "BoundConstantWithALongName" : "");
    NSBStateGroup group;
    group.SetState(1, 10, true);
    group.SetState(2, 20, false);
    NiMemoryStream stream(records.data(), records.size());
    ASSERT_TRUE(group.LoadBinary(stream));
    // Two states set by hand and seven loaded make nine. The loaded ones start at position 2, and
    // position 9 is the first past the end.
    ASSERT_EQ(group.GetStateCount(), 9u);
    for (std::uint32_t i = 0; i < 7; ++i)
    {
        EXPECT_EQ(group.GetStateAt(2 + i)->m_uiState, 100 + i);
        EXPECT_EQ(group.GetStateAt(2 + i)->m_uiValue, i);
    }
    EXPECT_EQ(group.GetStateAt(9), nullptr);
    EXPECT_EQ(group.FindState(105)->m_kName, "BoundConstantWithALongName");
    EXPECT_EQ(group.FindState(105)->m_uiFlags, std::uint32_t{NSBStateGroup::ATTRIBUTE});
    EXPECT_EQ(group.GetStateAt(1)->m_kName, "");
    // State 106 came from the last record with the value 6. Setting it again finds that entry and
    // replaces the value, so the count stays at nine.
    group.SetState(106, 60, false);
    EXPECT_EQ(group.GetStateCount(), 9u);
    EXPECT_EQ(group.FindState(106)->m_uiValue, 60u);

    // A cut inside the sixth record, its name, keeps the five before it.
    NSBStateGroup cut;
    // The last record takes 16 bytes: three words and the zero length of its empty name. Cutting
    // 17 removes it and the final letter of the sixth record's name.
    NiMemoryStream truncated(records.data(), records.size() - 17);
    EXPECT_FALSE(cut.LoadBinary(truncated));
    EXPECT_EQ(cut.GetStateCount(), 5u);
}

// The two loops expect different things. A shortened file must be refused at each length, while a
// changed byte may leave a readable file, so the result of that load is ignored.
TEST(NSBFileFormat, EveryTruncationAndEverySingleByteChangeFailsCleanly)
{
    ReportRegistry registry;
    const Bytes sample = Save(*BuildFullShader());
    // Keeps the loops meaningful: with a nearly empty sample both would pass while covering little
    // of the format.
    ASSERT_GE(sample.size(), 2000u);
    for (std::size_t length = 0; length < sample.size(); ++length)
    {
        const Bytes prefix(sample.begin(), sample.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_EQ(Load(prefix), nullptr) << length;
    }
    // Each byte is changed in three ways, by its lowest bit, its highest bit and all its bits,
    // which disturbs counts and lengths by small and large amounts.
    for (std::size_t at = 0; at < sample.size(); ++at)
        for (const std::uint8_t change : {0x01, 0x80, 0xFF})
        {
            Bytes damaged = sample;
            damaged[at] ^= change;
            // Loaded or refused, never a crash or a read past the bytes.
            Load(damaged);
        }
}
