/*
 * Checks a string palette, which packs NUL-terminated texts into one buffer and hands out byte
 * offsets, and the text keys of a clip. Palettes are filled through AddString or loaded from a
 * hand-built block whose buffer and used length can disagree. The text key test covers saving,
 * loading, cloning and the stored size.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "AnimationTestSupport.h"
#include "engine/animation/NiStringPalette.h"
#include "engine/animation/NiTextKeyExtraData.h"
#include "engine/main/NifTestSupport.h"

using niftest::NifBuilder;

namespace
{
// A palette block of buffer size n holding bytes, with the used length stored after it.
NifBuilder PaletteFile(const std::string& bytes, std::uint32_t used)
{
    NifBuilder file;
    file.Header(0x0A020000, 1).Types({"NiStringPalette"}, {0}).NoGroups();
    // The used length is a separate argument and no NUL is added to the text, so a test can
    // describe a block that contradicts itself.
    file.U32(static_cast<std::uint32_t>(bytes.size())).Text(bytes).U32(used);
    return file.Roots({0});
}

NiRefPtr<NiStringPalette> LoadPalette(const NifBuilder& file)
{
    // A failed load gives a null palette, which is why the tests assert the result before using
    // it. The cast does not check the type.
    NiRefPtr<NiObject> object = animtest::LoadTop(file.Bytes());
    return static_cast<NiStringPalette*>(object.Get());
}
} // namespace

TEST(NiStringPaletteTest, TextsAreStoredOnce)
{
    NiRefPtr<NiStringPalette> palette = new NiStringPalette;
    EXPECT_EQ(0u, palette->AddString("Bip01"));
    // Bip01 takes five bytes and a NUL, so the next text starts at 6. It takes 21 + 1 bytes, which
    // brings the length to 28.
    EXPECT_EQ(6u, palette->AddString("NiTransformController"));
    EXPECT_EQ(0u, palette->AddString("Bip01"));
    EXPECT_EQ(28u, palette->GetLength());
    std::uint32_t offset = 99;
    EXPECT_TRUE(palette->FindString("NiTransformController", offset));
    EXPECT_EQ(6u, offset);
    // The search is case sensitive, unlike the lookup of morph target names.
    EXPECT_FALSE(palette->FindString("bip01", offset));
    EXPECT_STREQ("Bip01", palette->GetString(0));
    EXPECT_EQ(NiStringPalette::kNoOffset, palette->AddString(nullptr));
}

TEST(NiStringPaletteTest, FullBuffersDoubleAndLongTextsStillFit)
{
    // The explicit length 6 is needed because the text contains NULs; without it the string would
    // end after "ab".
    NiRefPtr<NiStringPalette> palette = LoadPalette(PaletteFile(std::string("ab\0cd\0", 6), 6));
    ASSERT_TRUE(palette);
    EXPECT_EQ(6u, palette->AddString("e"));
    // The full buffer of 6 needs two more bytes and doubles to 12, with "e" at offset 6.
    EXPECT_EQ(12u, palette->GetAllocatedSize());
    const std::string longText(40, 'x');
    EXPECT_EQ(8u, palette->AddString(longText.c_str()));
    // The long text needs 41 bytes from offset 8, so 49 in all. Doubling 12 to 24 would not be
    // enough.
    EXPECT_GE(palette->GetAllocatedSize(), 49u);
    EXPECT_EQ(longText, palette->GetString(8));
    EXPECT_STREQ("cd", palette->GetString(3));

    // A palette whose used length and size agree saves and loads as it was.
    NiRefPtr<NiStringPalette> exact = new NiStringPalette(6);
    exact->AddString("ab");
    exact->AddString("cd");
    animtest::ExpectRoundTrip(exact);
}

TEST(NiStringPaletteTest, UsedLengthsBeyondTheBufferAreCut)
{
    // The stored length claims more than the buffer holds; the last text lacks its NUL.
    NiRefPtr<NiStringPalette> palette = LoadPalette(PaletteFile("abcd", 4000));
    ASSERT_TRUE(palette);
    EXPECT_EQ(4u, palette->GetLength());
    EXPECT_STREQ("abcd", palette->GetString(0));
    // Offset 4 equals the length, so no text begins there.
    EXPECT_EQ(nullptr, palette->GetString(4));
    EXPECT_EQ(nullptr, palette->GetString(NiStringPalette::kNoOffset));
    std::uint32_t offset = 0;
    // Matches "abcd" up to the end of the buffer, so the comparison has to stop there and not read
    // on for the fifth character.
    EXPECT_FALSE(palette->FindString("abcde", offset));
    // Appending keeps the texts apart.
    EXPECT_EQ(4u, palette->AddString("z"));
    EXPECT_STREQ("z", palette->GetString(4));
}

TEST(NiTextKeyExtraDataTest, KeysInFileOrder)
{
    const NiTextKey keys[] = {NiTextKey(0.0f, "start"), NiTextKey(0.5f, "foot"), NiTextKey(1.0f, nullptr),
                              NiTextKey(2.0f, "end")};
    NiRefPtr<NiTextKeyExtraData> marks = new NiTextKeyExtraData;
    marks->SetName("clip");
    marks->SetKeys(keys, 4);
    NiRefPtr<NiObject> loaded = animtest::ExpectRoundTrip(marks);
    ASSERT_TRUE(loaded);
    std::uint32_t count = 0;
    const NiTextKey* read = static_cast<NiTextKeyExtraData*>(loaded.Get())->GetKeys(count);
    ASSERT_EQ(4u, count);
    EXPECT_STREQ("foot", read[1].GetText());
    // A key without text must load as null, not as an empty string.
    EXPECT_EQ(nullptr, read[2].GetText());

    NiRefPtr<NiObject> clone = marks->Clone();
    EXPECT_TRUE(marks->IsEqual(clone));
    // Changing the clone to three keys must leave marks with its four, so the clone needs its own
    // key array.
    static_cast<NiTextKeyExtraData*>(clone.Get())->SetKeys(keys, 3);
    EXPECT_FALSE(marks->IsEqual(clone));

    // No keys: the count 0 and nothing after it.
    NiRefPtr<NiTextKeyExtraData> empty = new NiTextKeyExtraData;
    const std::vector<std::uint8_t> withNone = niftest::SaveToBytes(empty);
    empty->SetKeys(keys, 1);
    // One key adds 4 bytes of time, 4 bytes of text length and the 5 letters of "start", stored
    // without a NUL.
    EXPECT_EQ(withNone.size() + 4 + 4 + 5, niftest::SaveToBytes(empty).size());
    animtest::ExpectRoundTrip(empty);
}
