/*
 * Builds small cursor, icon and animation files byte by byte in memory and checks what
 * DecodeCursor makes of them. Little-endian writers feed an image builder, whose output goes into
 * length-prefixed chunks nested in a whole RIFF animation. The tests compare decoded frames and
 * steps, go through a table of damaged inputs, and follow the shown cursor from being set to being
 * destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win32/Cursor32.h"

using namespace win32;

namespace
{
void Put16(std::string& out, std::uint32_t value)
{
    out += char(value & 0xFF);
    out += char((value >> 8) & 0xFF);
}

void Put32(std::string& out, std::uint32_t value)
{
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// A 2 x 2 cursor (type 2) or icon (type 1) file: one colour pixel top left, the rest
// transparent by the mask.
std::string ImageFile(std::uint32_t type, int hotX, int hotY)
{
    std::string out;
    Put16(out, 0);
    Put16(out, type);
    Put16(out, 1);
    out += std::string{2, 2, 0, 0};
    Put16(out, std::uint32_t(hotX));
    Put16(out, std::uint32_t(hotY));
    Put32(out, 40 + 8 + 8 + 8); // header, palette of two, two rows of colour, two of mask
    // The image data starts at byte 22: 6 bytes of file header plus the 16-byte directory entry.
    Put32(out, 22);
    // The height is 4 for a 2-row image because it counts the colour rows and the mask rows
    // together.
    for (std::uint32_t value : {40u, 2u, 4u})
        Put32(out, value);
    Put16(out, 1);
    Put16(out, 1); // one bit per pixel
    for (int i = 0; i < 6; ++i)
        Put32(out, 0);
    Put32(out, 0x00FF0000u); // palette 0: red (stored blue, green, red, unused)
    Put32(out, 0x0000FF00u); // palette 1: green
    // Rows bottom-up, four bytes each: bottom row index 1, top row index 0 then 1.
    Put32(out, 0xC0u);
    // 0x40 is 01 in the top two bits, so the left pixel takes palette entry 0, red, and the right
    // one entry 1.
    Put32(out, 0x40u);
    Put32(out, 0xC0u); // mask, bottom row: both transparent
    Put32(out, 0x40u); // top row: the right one transparent
    return out;
}

// The stored length leaves out the tag, the length field and the padding byte: a 3-byte body
// stores 3 but takes up 12 bytes.
std::string Chunk(const std::string& tag, const std::string& body)
{
    std::string out = tag;
    Put32(out, std::uint32_t(body.size()));
    out += body;
    if (body.size() & 1)
        out += '\0';
    return out;
}

// Nine 32-bit values, the first being their total size of 36 bytes. Flag value 1 says the frames
// are icon files, value 2 that a sequence table is present.
std::string Header(std::uint32_t frames, std::uint32_t steps, std::uint32_t rate, std::uint32_t flags)
{
    std::string out;
    for (std::uint32_t value : {36u, frames, steps, 2u, 2u, 1u, 1u, rate, flags})
        Put32(out, value);
    return out;
}

std::string Table(std::vector<std::uint32_t> values)
{
    std::string out;
    for (std::uint32_t value : values)
        Put32(out, value);
    return out;
}

std::string Animated(const std::string& chunks)
{
    return Chunk("RIFF", "ACON" + chunks);
}

std::string Frames(std::vector<std::string> files)
{
    std::string list = "fram";
    for (const std::string& file : files)
        list += Chunk("icon", file);
    return Chunk("LIST", list);
}

bool Decode(const std::string& bytes, CursorObject& out)
{
    return DecodeCursor(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), out);
}
} // namespace

TEST(CursorFile, StaticCursorKeepsItsHotSpotAndMask)
{
    CursorObject cursor;
    ASSERT_TRUE(Decode(ImageFile(2, 1, 0), cursor));
    ASSERT_EQ(cursor.frames.size(), 1u);
    ASSERT_EQ(cursor.steps.size(), 1u);
    const CursorFrame& frame = cursor.frames[0];
    EXPECT_EQ(frame.hotSpotX, 1);
    EXPECT_EQ(frame.hotSpotY, 0);
    // Pixels run from the top row down as alpha, red, green, blue; the three masked ones come out
    // as 0 although their palette colour is green.
    EXPECT_EQ(frame.image.pixels, (std::vector<std::uint32_t>{0xFFFF0000u, 0, 0, 0}));
}

TEST(CursorFile, AnimationFollowsSequenceAndRates)
{
    const std::string files = Frames({ImageFile(2, 3, 3), ImageFile(1, 9, 9)});
    CursorObject cursor;
    // The rates differ from the header's 6 and the sequence from the file order, so the results
    // must come from the tables: step 0 shows frame 1 and step 2 lasts 15.
    ASSERT_TRUE(Decode(Animated(Chunk("anih", Header(2, 3, 6, 3)) + Chunk("rate", Table({5, 10, 15})) +
                                Chunk("seq ", Table({1, 0, 1})) + files),
                       cursor));
    ASSERT_EQ(cursor.frames.size(), 2u);
    EXPECT_EQ(cursor.frames[0].hotSpotX, 3);
    EXPECT_EQ(cursor.frames[1].hotSpotX, 0); // an icon frame has its hot spot at 0, 0
    ASSERT_EQ(cursor.steps.size(), 3u);
    EXPECT_EQ(cursor.steps[0].frame, 1u);
    EXPECT_EQ(cursor.steps[2].jiffies, 15u);

    // Without the tables: the frames in order at the header's rate.
    ASSERT_TRUE(Decode(Animated(Chunk("LIST", "INFO") + Chunk("anih", Header(2, 2, 6, 1)) + files), cursor));
    ASSERT_EQ(cursor.steps.size(), 2u);
    EXPECT_EQ(cursor.steps[1].frame, 1u);
    EXPECT_EQ(cursor.steps[1].jiffies, 6u);
}

TEST(CursorFile, DamagedFilesAreRefused)
{
    const std::string frame = ImageFile(2, 0, 0);
    const std::string files = Frames({frame, frame});
    const std::string good = Animated(Chunk("anih", Header(2, 2, 6, 1)) + files);
    std::string hugeChunk = Animated(Chunk("anih", Header(2, 2, 6, 1)) + files);
    // Offset 16 follows "RIFF", its length, "ACON" and "anih", four bytes each. The new length is
    // 0x7FFFFFF0, far beyond the data.
    hugeChunk.replace(16, 4, std::string("\xF0\xFF\xFF\x7F", 4)); // the header's length
    const struct
    {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"icon, not a cursor", ImageFile(1, 0, 0)},
        {"cut cursor", frame.substr(0, frame.size() - 20)},
        {"cut animation", good.substr(0, good.size() - 30)},
        {"no header", Animated(files)},
        {"raw frames", Animated(Chunk("anih", Header(2, 2, 6, 0)) + files)},
        {"frame count", Animated(Chunk("anih", Header(3, 3, 6, 1)) + files)},
        {"step count", Animated(Chunk("anih", Header(2, 5, 6, 1)) + files)},
        {"sequence too short",
         Animated(Chunk("anih", Header(2, 3, 6, 3)) + Chunk("seq ", Table({0})) + files)},
        {"sequence past frames",
         Animated(Chunk("anih", Header(2, 2, 6, 3)) + Chunk("seq ", Table({0, 2})) + files)},
        {"rates too short", Animated(Chunk("anih", Header(2, 2, 6, 1)) + Chunk("rate", Table({1})) + files)},
        {"chunk past the end", hugeChunk},
        {"tiny RIFF", std::string("RIFF\x02\0\0\0ACON", 12)},
        {"bad frame", Animated(Chunk("anih", Header(1, 1, 6, 1)) + Frames({"junk"}))},
    };
    for (const auto& c : cases)
    {
        CursorObject cursor;
        EXPECT_FALSE(Decode(c.bytes, cursor)) << c.name;
    }
    // The undamaged file is accepted, which shows that the refusals come from the damage and not
    // from the builders.
    CursorObject cursor;
    EXPECT_TRUE(Decode(good, cursor));
}

TEST(CursorFile, ShownCursorIsRememberedAndReleased)
{
    auto* cursor = new CursorObject;
    ASSERT_TRUE(Decode(ImageFile(2, 0, 0), *cursor));
    EXPECT_EQ(SetCursor(cursor), nullptr);
    EXPECT_EQ(GetCursor(), cursor);
    // Destroying the cursor while it is shown must also clear the remembered pointer, or GetCursor
    // would return a dangling one.
    DestroyCursor(cursor);
    EXPECT_EQ(GetCursor(), nullptr);
    EXPECT_EQ(LoadCursorFromFile(u"/no/such/file.cur"), nullptr);
}
