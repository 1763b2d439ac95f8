/*
 * Checks the SHA-1 digest functions against the standard digests of known messages, against the
 * system's sha1sum for sizes around the read block, and with paths that must fail. Tests that need
 * a file write it into a temporary folder and digest it by its system path. The last test digests
 * strings directly.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/utils/FileDigest.h"
#include "base/utils/StringConversion.h"
#include "platform/win32/Win32.h"
#include "support/TestSupport.h"

namespace
{
class FileDigestTest : public testing::Test
{
protected:
    void SetUp() override { m_root = testsupport::MakeTempFolder("filedigest"); }

    // Writes bytes to a file of the temporary folder and gives its system path.
    WString Write(const std::string& name, const std::string& bytes)
    {
        testsupport::WriteFile(m_root + "/" + name, bytes);
        return ToWString16(win32::FromFileSystemPath(m_root + "/" + name));
    }

    std::string m_root;
};

// "a9993e36..." as the digest text "A9 99 3E 36 ...".
String Spaced(const std::string& hex)
{
    // A space goes before each pair but the first, so 40 digits give 40 + 19 = 59 characters. The
    // casts to unsigned char are needed because toupper is undefined for negative char values.
    String text;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    {
        if (!text.empty())
            text += ' ';
        text += static_cast<char>(std::toupper(static_cast<unsigned char>(hex[i])));
        text += static_cast<char>(std::toupper(static_cast<unsigned char>(hex[i + 1])));
    }
    return text;
}

TEST_F(FileDigestTest, KnownMessagesGiveTheStandardDigests)
{
    struct
    {
        std::string content;
        const char* digest;
    } const cases[] = {
        {"", "DA 39 A3 EE 5E 6B 4B 0D 32 55 BF EF 95 60 18 90 AF D8 07 09"},
        {"abc", "A9 99 3E 36 47 06 81 6A BA 3E 25 71 78 50 C2 6C 9C D0 D8 9D"},
        // 56 bytes: the padding spills into a second block
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "84 98 3E 44 1C 3B D2 6E BA AE 4A A1 F9 51 29 E5 E5 46 70 F1"},
        // 125 whole read blocks and nothing left over
        {std::string(1000000, 'a'), "34 AA 97 3C D4 C4 DA A4 F6 1E EB 2B DB AD 27 31 65 34 01 6F"},
    };
    int n = 0;
    for (const auto& c : cases)
    {
        const WString path = Write("known" + std::to_string(n++) + ".bin", c.content);
        String digest;
        ASSERT_TRUE(GetFileDigestW(path, digest));
        EXPECT_EQ(digest, c.digest) << c.content.size() << " bytes";
        EXPECT_EQ(digest.size(), 59u);
    }
}

TEST_F(FileDigestTest, BlockBoundariesMatchTheSystemTool)
{
    if (std::system("command -v sha1sum >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "sha1sum is not installed";
    // One below, at and one above the read block of 8000 bytes, then two blocks plus 63. SHA-1
    // works in 64-byte blocks: 7999 and 16063 leave 63 bytes, so their padding needs a further
    // block, while 8000 = 125 * 64 leaves none.
    for (std::size_t size : {7999u, 8000u, 8001u, 16063u})
    {
        std::string bytes(size, '\0');
        for (std::size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<char>((i * 131 + i / 7) & 0xFF);
        const std::string name = "block" + std::to_string(size) + ".bin";
        const WString path = Write(name, bytes);

        const std::string command = "sha1sum '" + m_root + "/" + name + "'";
        std::FILE* pipe = popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        // One byte more than the 40 digits read, so the zeroed array ends as a string for Spaced.
        char hex[41] = {};
        ASSERT_EQ(std::fread(hex, 1, 40, pipe), 40u);
        pclose(pipe);

        String digest;
        ASSERT_TRUE(GetFileDigestW(path, digest));
        EXPECT_EQ(digest, Spaced(hex)) << size << " bytes";
    }
}

TEST_F(FileDigestTest, NarrowPathsGoThroughTheCodePage)
{
    Write("R\xC3\xA9sum\xC3\xA9.txt", "abc"); // "Résumé.txt" on disk
    const String folder = ToNarrow(win32::FromFileSystemPath(m_root));
    String digest;
    // In the narrow code page é is the single byte E9, not the two UTF-8 bytes on disk. The
    // extension also differs in case.
    ASSERT_TRUE(GetFileDigest(folder + "\\R\xE9sum\xE9.TXT", digest));
    EXPECT_EQ(digest, "A9 99 3E 36 47 06 81 6A BA 3E 25 71 78 50 C2 6C 9C D0 D8 9D");
}

TEST_F(FileDigestTest, UnreadablePathsFailAndLeaveTheOutputAlone)
{
    const WString folder = ToWString16(win32::FromFileSystemPath(m_root));
    // One text goes through all five failing calls and is compared once at the end, so a write by
    // any of them shows.
    String digest = "unchanged";
    EXPECT_FALSE(GetFileDigestW(folder + u"\\missing.bin", digest));
    EXPECT_FALSE(GetFileDigestW(u"", digest));
    EXPECT_FALSE(GetFileDigestW(folder, digest));
    EXPECT_FALSE(GetFileDigest("", digest));
    EXPECT_FALSE(GetFileDigest(ToNarrow(folder + u"\\missing.bin"), digest));
    EXPECT_EQ(digest, "unchanged");
}
} // namespace

TEST(FileDigest, TextsDigestLikeFilesOfTheirBytes)
{
    EXPECT_EQ(GetTextDigest(""), "DA 39 A3 EE 5E 6B 4B 0D 32 55 BF EF 95 60 18 90 AF D8 07 09");
    EXPECT_EQ(GetTextDigest("abc"), "A9 99 3E 36 47 06 81 6A BA 3E 25 71 78 50 C2 6C 9C D0 D8 9D");
}
