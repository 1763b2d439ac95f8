/*
 * Checks the binary form of shader descriptions and the rules their objects keep in memory. Saved
 * turns any save call into bytes, which are compared with hand-written ones or loaded into a fresh
 * object and saved again. EveryType supplies one sample of each attribute type in a fixed order,
 * and tests pick samples by index. The remaining tests cover version ranges, lookups, reference
 * counts and a text shared by all libraries.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "NSBTestSupport.h"
#include "engine/main/NiMemoryStream.h"
#include "engine/shaders/NSBAttributeDesc.h"
#include "engine/shaders/NiD3DShaderLibraryBase.h"
#include "engine/shaders/NiD3DUtility.h"
#include "engine/shaders/NiShaderInfo.h"
#include "engine/shaders/NiShaderLibraryInfo.h"

using nsbtest::Bytes;
using nsbtest::Words;
using nsbtest::operator+;

namespace
{
// Runs the callback on an empty stream and copies the bytes out before the stream is destroyed. A
// failed save marks the test as failed, yet whatever was written is still returned.
Bytes Saved(const std::function<bool(NiBinaryStream&)>& save)
{
    NiMemoryStream stream;
    EXPECT_TRUE(save(stream));
    return Bytes(stream.GetBuffer(), stream.GetBuffer() + stream.GetSize());
}

// Gives a float's bit pattern so it can stand among the integers of Words: 0.5f becomes
// 0x3F000000. Copying the bytes avoids reading a float through an integer pointer, which the
// language does not allow.
std::uint32_t Bits(float f)
{
    std::uint32_t u;
    std::memcpy(&u, &f, 4);
    return u;
}

// One description of every type, ranged where a range exists.
std::vector<NiRefPtr<NSBAttributeDesc>> EveryType()
{
    // The order below is relied on elsewhere: index 1 is the ranged string, 7 the 3x3 matrix, 9
    // the colour and 10 the texture. Add new samples at the end.
    std::vector<NiRefPtr<NSBAttributeDesc>> all;
    const auto add = [&](const std::function<void(NSBAttributeDesc&)>& fill) {
        NiRefPtr<NSBAttributeDesc> d = new NSBAttributeDesc;
        d->SetName("name");
        d->SetDescription("what it does");
        fill(*d);
        all.push_back(d);
    };
    const float lo[4] = {0, 0, 0, 0}, hi[4] = {1, 2, 3, 4};
    const float m[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    add([](NSBAttributeDesc& d) { d.SetBoolValue(true); });
    // A string's range is a pair of unsigned integers, set through the same call as for an
    // unsigned value.
    add([](NSBAttributeDesc& d) { d.SetStringValue("text"); d.SetUnsignedIntRange(0, 9); d.SetRanged(true); });
    add([](NSBAttributeDesc& d) { d.SetUnsignedIntValue(7); d.SetUnsignedIntRange(1, 9); d.SetRanged(true); });
    add([](NSBAttributeDesc& d) { d.SetFloatValue(0.5f); d.SetFloatRange(0, 1); d.SetRanged(true); });
    add([&](NSBAttributeDesc& d) { d.SetPoint2Value(1, 2); d.SetPoint2Range(lo, hi); d.SetRanged(true); });
    add([&](NSBAttributeDesc& d) { d.SetPoint3Value(1, 2, 3); d.SetHidden(true); });
    add([&](NSBAttributeDesc& d) { d.SetPoint4Value(1, 2, 3, 4); d.SetPoint4Range(lo, hi); d.SetRanged(true); });
    add([&](NSBAttributeDesc& d) { d.SetMatrix3Value(m); });
    add([&](NSBAttributeDesc& d) { d.SetMatrix4Value(m); });
    add([&](NSBAttributeDesc& d) { d.SetColorValue(0.2f, 0.4f, 0.6f); d.SetColorRange(lo, hi); d.SetRanged(true); });
    add([](NSBAttributeDesc& d) { d.SetTextureValue(3, "data\\water.dds"); });
    return all;
}
} // namespace

TEST(NiShaderStreamValues, TextsAreALengthAndTheirBytes)
{
    // The length is a 32-bit number with its low byte first, and no terminating zero follows the
    // text.
    EXPECT_EQ(Saved([](NiBinaryStream& s) { return WriteStreamString(s, "abc"); }),
              (Bytes{3, 0, 0, 0, 0x61, 0x62, 0x63}));
    // Null and empty texts give the same four zero bytes, so a reader cannot tell them apart.
    EXPECT_EQ(Saved([](NiBinaryStream& s) { return WriteStreamString(s, nullptr); }), Words({0}));
    EXPECT_EQ(Saved([](NiBinaryStream& s) { return WriteStreamString(s, ""); }), Words({0}));

    // An empty text, a short length and a length beyond the bytes left keep the old text.
    char* text = new char[4];
    std::strcpy(text, "old");
    for (const Bytes& bytes : {Words({0}), Bytes{3, 0}, Words({0xFFFFFFF0}) + Bytes{'a'}, Words({3}) + Bytes{'a', 'b'}})
    {
        NiMemoryStream stream(bytes.data(), bytes.size());
        const bool read = ReadStreamString(stream, text);
        // Only the first input is exactly four bytes long, a complete length of zero. It reads
        // successfully and still leaves the text alone; the other three, of 2, 5 and 6 bytes, must
        // fail.
        EXPECT_EQ(read, bytes.size() == 4);
        EXPECT_STREQ(text, "old");
    }
    const Bytes whole = Words({2}) + Bytes{'h', 'i'};
    NiMemoryStream stream(whole.data(), whole.size());
    EXPECT_TRUE(ReadStreamString(stream, text));
    EXPECT_STREQ(text, "hi");
    delete[] text;
}

TEST(NiShaderDescriptions, AttributeBytesFollowTheType)
{
    NiRefPtr<NSBAttributeDesc> ranged = new NSBAttributeDesc;
    ranged->SetName("n");
    ranged->SetFloatValue(0.5f);
    ranged->SetFloatRange(0.0f, 1.0f);
    ranged->SetRanged(true);
    // The name is followed by a zero length for the description that was never set, then two
    // words, the value, and the low and high ends of the range. That makes 29 bytes.
    EXPECT_EQ(Saved([&](NiBinaryStream& s) { return ranged->SaveBinary(s); }),
              Words({1}) + Bytes{'n'} + Words({0, 1, 4, Bits(0.5f), Bits(0.0f), Bits(1.0f)}));
    // The attribute holds a float, so a three-component range is refused. With null arguments, the
    // refusal must come without reading either end.
    EXPECT_FALSE(ranged->SetPoint3Range(nullptr, nullptr)) << "a range of another type";

    const std::vector<NiRefPtr<NSBAttributeDesc>> all = EveryType();
    const Bytes matrix3 = Saved([&](NiBinaryStream& s) { return all[7]->SaveBinary(s); });
    // Length and "name" take 4 + 4 bytes, length and "what it does" 4 + 12, two words 8 and the
    // floats 36: 68 in all. The sample was given 16 floats, of which a 3x3 matrix keeps 9.
    EXPECT_EQ(matrix3.size(), 4 + 4 + 4 + 12 + 8 + 9 * 4u) << "9 floats";
    const Bytes string = Saved([&](NiBinaryStream& s) { return all[1]->SaveBinary(s); });
    EXPECT_EQ(Bytes(string.end() - 4, string.end()), Words({9})) << "the ranged string ends in its high word";
    float color[4];
    // The colour was set from three components, and reading it back fills the fourth with 1. The
    // assertion stops the test before color could be read uninitialised.
    ASSERT_TRUE(all[9]->GetColorValue(color));
    EXPECT_EQ(color[3], 1.0f);

    // Copies own their texts.
    NiRefPtr<NSBAttributeDesc> copy = new NSBAttributeDesc;
    copy->CopyFrom(*all[10]);
    std::uint32_t slot;
    const char* original;
    const char* copied;
    ASSERT_TRUE(all[10]->GetTextureValue(slot, original));
    // Both calls write slot, so the value checked below is the copy's. Differing addresses with
    // equal contents prove that the text was duplicated.
    ASSERT_TRUE(copy->GetTextureValue(slot, copied));
    EXPECT_EQ(slot, 3u);
    EXPECT_STREQ(copied, original);
    EXPECT_NE(copied, original);
}

TEST(NiShaderDescriptions, EverythingRoundTripsAndTruncationChangesNothing)
{
    std::vector<std::function<NiNamedDescription*()>> makers;
    // Each function captures its reference pointer by value, which keeps the sample alive after
    // the vector from EveryType is gone.
    for (NiRefPtr<NSBAttributeDesc> d : EveryType())
        makers.push_back([d]() { return static_cast<NiNamedDescription*>(d); });
    makers.push_back([]() {
        // Returned as a plain pointer and taken over at once by the reference pointer in the loop
        // below.
        NiShaderRequirementInfo* info = new NiShaderRequirementInfo;
        info->SetName("Implementation");
        info->AddPixelShaderVersion(0xFFFF0200);
        info->AddVertexShaderVersion(0xFFFE0101);
        info->AddUserVersion(3);
        info->SetDX9(true);
        info->SetBonesPerPartition(20);
        info->SetBinormalTangentMethod(0x2000);
        info->SetSoftwareVPRequired(true);
        return info;
    });
    for (const auto& make : makers)
    {
        NiRefPtr<NiNamedDescription> original = make();
        const Bytes bytes = Saved([&](NiBinaryStream& s) { return original->SaveBinary(s); });
        // The concrete type decides both what fresh creates and whether the name is checked after
        // a failed load.
        const bool attribute = dynamic_cast<NSBAttributeDesc*>(static_cast<NiNamedDescription*>(original)) != nullptr;
        const auto fresh = [&]() -> NiRefPtr<NiNamedDescription> {
            if (attribute)
                return new NSBAttributeDesc;
            return new NiShaderRequirementInfo;
        };
        NiRefPtr<NiNamedDescription> loaded = fresh();
        NiMemoryStream in(bytes.data(), bytes.size());
        ASSERT_TRUE(loaded->LoadBinary(in));
        // Loading must consume exactly what saving wrote; otherwise whatever follows in a larger
        // stream would be read from the wrong place.
        EXPECT_EQ(in.GetPosition(), bytes.size());
        // Comparing a second save with the first covers every saved field without calling the
        // getters. A field that is never written would go unnoticed here.
        EXPECT_EQ(Saved([&](NiBinaryStream& s) { return loaded->SaveBinary(s); }), bytes);
        // Tries every shorter length, from the empty stream to one byte missing, so a cut falls
        // inside each field as well as between fields. Each try uses a new target, so no earlier
        // failure can influence it.
        for (std::size_t n = 0; n < bytes.size(); ++n)
        {
            NiRefPtr<NiNamedDescription> target = fresh();
            target->SetName("kept");
            NiMemoryStream cut(bytes.data(), n);
            EXPECT_FALSE(target->LoadBinary(cut)) << n;
            EXPECT_LE(cut.GetPosition(), n);
            // Only attributes are held to keeping their old name when a load fails; for
            // requirement descriptions just the failure and the stream position are checked.
            if (attribute)
            {
                EXPECT_STREQ(target->GetName(), "kept") << n;
            }
        }
    }
}

TEST(NiShaderDescriptions, RangesImplementationsAndAttributes)
{
    NiRefPtr<NiShaderInfo> shader = new NiShaderInfo;
    // An empty range has its minimum above its maximum, so the first version added becomes both.
    // After 0xFFFE0200, adding 0xFFFE0101 lowers the minimum and leaves the maximum.
    EXPECT_EQ(shader->GetMinVertexShaderVersion(), 0xFFFFFFFFu);
    EXPECT_EQ(shader->GetMaxVertexShaderVersion(), 0u);
    shader->AddVertexShaderVersion(0xFFFE0200);
    shader->AddVertexShaderVersion(0xFFFE0101);
    EXPECT_EQ(shader->GetMinVertexShaderVersion(), 0xFFFE0101u);
    EXPECT_EQ(shader->GetMaxVertexShaderVersion(), 0xFFFE0200u);

    // Setting index 5 on a shader without implementations grows the table to 5 + 1 slots.
    shader->SetImplementation(5, new NiShaderRequirementInfo);
    EXPECT_EQ(shader->GetImplementationCapacity(), 6u);
    EXPECT_NE(shader->GetImplementation(5), nullptr);

    NiRefPtr<NSBAttributeDesc> gloss = new NSBAttributeDesc;
    gloss->SetName("Gloss");
    shader->AddAttribute(gloss);
    // Adding null must not disturb the lookups that follow. These are case-sensitive, and a null
    // name finds nothing.
    shader->AddAttribute(nullptr);
    EXPECT_EQ(shader->FindAttribute("Gloss"), gloss);
    EXPECT_EQ(shader->FindAttribute("gloss"), nullptr);
    EXPECT_EQ(shader->FindAttribute(nullptr), nullptr);

    NiRefPtr<NiShaderLibraryInfo> library = new NiShaderLibraryInfo;
    EXPECT_FALSE(library->AddShader(nullptr));
    EXPECT_EQ(library->GetShaderCount(), 0u);
    EXPECT_TRUE(library->AddShader(shader));
    EXPECT_EQ(library->GetShaderAt(0), shader);
}

TEST(NiD3DShaderLibraryBase, HoldsOneDescription)
{
    NiRefPtr<NiD3DShaderLibraryBase> library = new NiD3DShaderLibraryBase("NSBShaderLib");
    EXPECT_EQ(library->GetShader(nullptr, "Water", 0), nullptr);
    // The 7 is a marker: a refused query must leave the caller's buffer untouched.
    std::uint32_t answer = 7;
    EXPECT_FALSE(library->Query(1, &answer, sizeof answer));
    EXPECT_EQ(answer, 7u);
    NiRefPtr<NiShaderLibraryInfo> info = new NiShaderLibraryInfo;
    library->SetLibraryInfo(info);
    // The count is taken after the first call and includes the test's own reference. Setting the
    // same object again must not change it, and destroying the library must give back exactly one.
    const std::uint32_t held = info->GetRefCount();
    library->SetLibraryInfo(info);
    EXPECT_EQ(info->GetRefCount(), held);
    library = nullptr;
    EXPECT_EQ(info->GetRefCount(), held - 1);

    NiD3DShaderLibraryBase::SetSharedText("shared");
    EXPECT_STREQ(NiD3DShaderLibraryBase::GetSharedText(), "shared");
    NiD3DShaderLibraryBase::SetSharedText(nullptr);
    // The text is static and outlives the test, so it is cleared again. The second call covers
    // clearing when nothing is set.
    NiD3DShaderLibraryBase::SetSharedText(nullptr);
    EXPECT_EQ(NiD3DShaderLibraryBase::GetSharedText(), nullptr);
}
