/*
 * Checks the helpers for result names, path parts, owned strings, length-prefixed blocks and
 * tracing, mostly at their limits: buffers one character short, empty and null texts, cut-off
 * streams. The path getters refuse a part that does not fit, whereas SplitPath cuts it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/main/NiMemoryStream.h"
#include "engine/shaders/NiD3DUtility.h"

// Codes without an entry share the text "UNKNOWN!", success and E_NOTIMPL included, so that text
// alone does not tell whether a call failed.
TEST(NiD3DUtility, ResultNamesCoverTheFailuresOnly)
{
    const struct
    {
        HRESULT result;
        const char* name;
    } cases[] = {
        {D3D_OK, "UNKNOWN!"},
        {E_FAIL, "E_FAIL"},
        {D3DERR_DEVICELOST, "D3DERR_DEVICELOST"},
        {D3DERR_INVALIDCALL, "D3DERR_INVALIDCALL"},
        {E_NOTIMPL, "UNKNOWN!"},
        {D3DERR_WASSTILLDRAWING, "UNKNOWN!"},
        {0x12345678, "UNKNOWN!"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(D3DResultName(c.result), c.name) << std::hex << c.result;
}

TEST(NiD3DUtility, PathPartsFitTheirBuffersOrLeaveThemUntouched)
{
    using Getter = bool (*)(const char*, char*, std::uint32_t);
    // The length counts the terminator. "C:\shaders\" has 11 characters, so 12 is enough and 11 is
    // refused; ".fxo" needs 5, and the empty extension fits in 1.
    const struct
    {
        const char* what;
        Getter get;
        const char* path;
        std::uint32_t length;
        const char* expected; // null: refused
    } cases[] = {
        {"directory", GetPathDirectory, "C:\\shaders\\water.fx", 64, "C:\\shaders\\"},
        {"directory exactly fitting", GetPathDirectory, "C:\\shaders\\water.fx", 12, "C:\\shaders\\"},
        {"directory one short", GetPathDirectory, "C:\\shaders\\water.fx", 11, nullptr},
        {"file name", GetPathFileName, "C:\\shaders\\water.fx", 64, "water"},
        {"long file name, short buffer", GetPathFileName, "data\\averyveryverylongname.fx", 8, nullptr},
        {"extension", GetPathExtension, "data/water.fxo", 64, ".fxo"},
        {"extension filling the buffer", GetPathExtension, "data/water.fxo", 4, nullptr},
        {"no extension", GetPathExtension, "data\\water", 1, ""},
    };
    for (const auto& c : cases)
    {
        char buffer[64];
        // The filler shows whether a refused call wrote anything: the first character must still
        // be 'x'.
        std::memset(buffer, 'x', sizeof buffer);
        const bool result = c.get(c.path, buffer, c.length);
        EXPECT_EQ(result, c.expected != nullptr) << c.what;
        if (c.expected)
            EXPECT_STREQ(buffer, c.expected) << c.what;
        else
            EXPECT_EQ(buffer[0], 'x') << c.what;
    }

    // The extension buffer holds exactly ".fx" and its terminator.
    char drive[kSplitPathDrive], directory[kSplitPathDirectory], name[kSplitPathFileName], extension[4];
    // A null output is skipped, so callers can ask for just the parts they need.
    EXPECT_TRUE(SplitPath("D:\\fx\\glow.hlsl", drive, directory, name, nullptr));
    EXPECT_STREQ(drive, "D:");
    EXPECT_STREQ(directory, "\\fx\\");
    EXPECT_STREQ(name, "glow");
    // A part longer than its buffer is cut and terminated.
    const std::string longName = std::string(400, 'n') + ".fx";
    EXPECT_TRUE(SplitPath(longName.c_str(), nullptr, nullptr, name, extension));
    EXPECT_EQ(std::strlen(name), kSplitPathFileName - 1);
    EXPECT_STREQ(extension, ".fx");
}

TEST(NiD3DUtility, OwnedTextReusesItsBufferForShorterTexts)
{
    char* text = nullptr;
    SetOwnedText(text, "glow");
    ASSERT_NE(text, nullptr);
    char* const first = text;
    // "fog" fits the buffer made for "glow", so the address stays the same. A longer text may move
    // it, which is why first is not used after that.
    SetOwnedText(text, "fog");
    EXPECT_EQ(text, first);
    EXPECT_STREQ(text, "fog");
    SetOwnedText(text, "a longer name");
    EXPECT_STREQ(text, "a longer name");
    // An empty text frees the buffer and sets the pointer to null, just as a null text does.
    SetOwnedText(text, "");
    EXPECT_EQ(text, nullptr);
    SetOwnedText(text, "x");
    SetOwnedText(text, nullptr);
    EXPECT_EQ(text, nullptr);
}

TEST(NiD3DUtility, BlocksRoundTripAndRefuseDamage)
{
    NiMemoryStream out;
    const std::uint32_t words[] = {0x11223344u, 5u};
    ASSERT_TRUE(WriteWords(out, words, 2));
    ASSERT_TRUE(WriteBlock(out, "shader", 6));
    ASSERT_TRUE(WriteBlock(out, nullptr, 0));
    // Two words take 8 bytes, "shader" 4 for its length and 6 for its letters, and the empty block
    // 4 for its length alone.
    ASSERT_EQ(out.GetSize(), 8u + 10u + 4u);

    NiMemoryStream in(out.GetBuffer(), out.GetSize());
    std::uint32_t read[2] = {};
    ASSERT_EQ(in.Read(read, sizeof read), sizeof read);
    EXPECT_EQ(read[0], words[0]);
    char* data = nullptr;
    std::uint32_t size = 0;
    ASSERT_TRUE(ReadBlock(in, data, size));
    EXPECT_EQ(std::string(data, size), "shader");
    // ReadBlock allocates with new[] and the caller frees. The pointer dangles until the next
    // call, which has to overwrite it without looking at it.
    delete[] data;
    ASSERT_TRUE(ReadBlock(in, data, size));
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(size, 0u);
    EXPECT_FALSE(ReadBlock(in, data, size)) << "nothing left";

    // Every cut of the first block, and a size far past the bytes there are.
    for (std::size_t length = 0; length < 10; ++length)
    {
        // Skips the two words. Lengths 0 to 3 cut into the block's size, 4 to 9 into its letters,
        // and each time the pointer must come back null.
        NiMemoryStream cut(out.GetBuffer() + 8, length);
        EXPECT_FALSE(ReadBlock(cut, data, size)) << length;
        EXPECT_EQ(data, nullptr);
    }
    // The size claims 0xFFFFFFFF bytes and two follow. It has to be checked against what the
    // stream holds.
    const unsigned char huge[] = {0xFF, 0xFF, 0xFF, 0xFF, 'a', 'b'};
    NiMemoryStream lying(huge, sizeof huge);
    EXPECT_FALSE(ReadBlock(lying, data, size));
    EXPECT_EQ(data, nullptr);
}

TEST(NiD3DUtility, TraceTakesLongTextsWithTheSwitchEitherWay)
{
    EXPECT_TRUE(GetShaderTraceEnabled());
    const std::string name(5000, 'e');
    // Nothing is compared here; the test passes if a 5000-letter argument is handled without a
    // crash, with tracing on and off.
    ShaderTrace("Killing NiD3DXEffectFile %s\n", name.c_str());
    SetShaderTraceEnabled(false);
    ShaderTrace("%s", name.c_str());
    // The switch is global, so it is put back for whatever runs next.
    SetShaderTraceEnabled(true);
}
