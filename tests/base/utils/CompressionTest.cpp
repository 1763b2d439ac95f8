#include "base/utils/Compression.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <lzma.h>
#include <random>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

#include "base/utils/TextFileTestSupport.h"
#include "support/TestSupport.h"

using textfiles::LogCapture;

namespace
{
std::string Container(const Compression& c)
{
    return std::string(reinterpret_cast<const char*>(c.GetData()), c.GetSize());
}

std::string Unpacked(const Compression& c)
{
    return std::string(reinterpret_cast<const char*>(c.GetData()), c.GetUnpackedSize());
}

bool Decompress(Compression& c, const std::string& container)
{
    return c.Decompress(container.data(), static_cast<uint32>(container.size()));
}

std::string Pack(const std::string& text)
{
    Compression c;
    EXPECT_TRUE(c.Compress(text.data(), static_cast<uint32>(text.size())));
    return Container(c);
}

// Lets this process reserve only so many more bytes of address space than it has now.
[[maybe_unused]] void CapAddressSpaceAboveUse(std::size_t more)
{
    std::size_t pages = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r"))
    {
        if (std::fscanf(statm, "%zu", &pages) != 1)
            pages = 0;
        std::fclose(statm);
    }
    const rlim_t cap = pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE)) + more;
    const rlimit limit{cap, cap};
    setrlimit(RLIMIT_AS, &limit);
}

std::string RandomBytes(std::size_t n)
{
    std::mt19937 random(7);
    std::string s(n, '\0');
    for (char& ch : s)
        ch = static_cast<char>(random());
    return s;
}
} // namespace

TEST(Compression, HeaderBytesOfWrittenContainer)
{
    const std::string text = "runway=09L,27R\r\nrunway=09L,27R\r\nrunway=09L,27R\r\n";
    const std::string packed = Pack(text);
    ASSERT_GT(packed.size(), 14u);
    const std::string expected = std::string("\x01\x5D\x00\x10\x00\x00", 6) +
                                 std::string(1, static_cast<char>(text.size())) + std::string(7, '\0');
    EXPECT_EQ(packed.substr(0, 14), expected);
}

TEST(Compression, RoundTripsTextsOfEveryKind)
{
    // Empty, incompressible, and a large repetitive text whose unpacked size is many
    // times its container (the output grows while it is decoded).
    std::string large;
    for (int i = 0; large.size() < 600000; ++i)
        large += "<airport code=\"EDDF\" gates=\"" + std::to_string(i % 50) + "\"/>\n";
    const std::string x86 = std::string("\x55\x89\xE5\xE8\x10\x00\x00\x00\xE8\xF0\xFF\xFF\xFF\xC3", 14);
    const std::string texts[] = {std::string(), std::string("a"), RandomBytes(20000), large, x86 + x86 + x86};
    for (const std::string& text : texts)
    {
        SCOPED_TRACE(text.size());
        const std::string packed = Pack(text);
        uint64 stated = 0;
        std::memcpy(&stated, packed.data() + 6, 8);
        EXPECT_EQ(stated, text.size());

        Compression back;
        ASSERT_TRUE(Decompress(back, packed));
        EXPECT_EQ(back.GetUnpackedSize(), text.size());
        EXPECT_TRUE(Unpacked(back) == text);
    }
}

TEST(Compression, ReadsContainerMadeByAnotherEncoder)
{
    // Made by tools/make_comp_fixture.py: Python's raw LZMA1 stream, with end marker.
    const std::string file =
        testsupport::ReadFile(SKYROUTE_SOURCE_DIR "/tests/base/utils/fixtures/external.comp");
    ASSERT_TRUE(Compression::HasMagic(file.data(), file.size()));
    Compression c;
    ASSERT_TRUE(Decompress(c, file.substr(4)));
    EXPECT_EQ(Unpacked(c), "// made outside the game\r\n"
                           "[airport]\r\nname = \"Gander International\"\r\ncode=YQX\r\nrunways=2,3\r\n");
}

TEST(Compression, ReadsPlainLzmaWithoutBranchFilter)
{
    static const char kText[] = "call 0x1000: \xE8\x00\x10\x00\x00 and again \xE8\x00\x10\x00\x00";
    const std::string text(kText, sizeof(kText) - 1);
    lzma_options_lzma options;
    ASSERT_FALSE(lzma_lzma_preset(&options, 6));
    options.dict_size = 4096;
    const lzma_filter filters[] = {{LZMA_FILTER_LZMA1, &options}, {LZMA_VLI_UNKNOWN, nullptr}};
    std::string stream(512, '\0');
    std::size_t written = 0;
    ASSERT_EQ(lzma_raw_buffer_encode(filters, nullptr, reinterpret_cast<const uint8_t*>(text.data()),
                                     text.size(), reinterpret_cast<uint8_t*>(stream.data()), &written,
                                     stream.size()),
              LZMA_OK);
    stream.resize(written);
    std::string container = std::string("\x00\x5D\x00\x10\x00\x00", 6) + std::string(1, char(text.size())) +
                            std::string(7, '\0') + stream;
    Compression c;
    ASSERT_TRUE(Decompress(c, container));
    EXPECT_EQ(Unpacked(c), text);

    container[0] = 1; // the same stream read with the filter flag set is not the text
    if (Decompress(c, container))
    {
        EXPECT_NE(Unpacked(c), text);
    }
}

TEST(Compression, RefusesDamagedContainersWithLogRecord)
{
    const std::string text = "[options]\r\nlanguage=en\r\nsound=1\r\nmusic=1\r\nfullscreen=0\r\n";
    const std::string good = Pack(text);
    struct Case
    {
        const char* what;
        std::string container;
    };
    std::string filter2 = good, highHalf = good, tooLarge = good, badProperties = good;
    filter2[0] = 2;
    highHalf[14] = 1;
    tooLarge[6] = static_cast<char>(text.size() + 1);
    badProperties[1] = static_cast<char>(225);
    const Case cases[] = {
        {"no header", std::string()},
        {"short header", good.substr(0, 13)},
        {"header only", good.substr(0, 14)},
        {"filter 2", filter2},
        {"upper size half set", highHalf},
        {"truncated stream", good.substr(0, good.size() - 3)},
        {"stated size beyond stream", tooLarge},
        {"invalid properties", badProperties},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        LogCapture log;
        Compression result;
        EXPECT_FALSE(Decompress(result, c.container));
        EXPECT_EQ(log.Count(u"\"Compression\""), 1u);
        EXPECT_EQ(result.GetData(), nullptr);
    }
}

TEST(Compression, HugeStatedSizeIsRefusedWithoutReservingIt)
{
    // A damaged header claiming almost 4 GiB behind a short stream.
    std::string container = Pack("short text");
    std::memset(container.data() + 6, 0xFF, 4);
    Compression c;
    EXPECT_FALSE(Decompress(c, container));
}

// A damaged header stating a huge dictionary and size behind a few packed bytes: the decoder
// must not reserve the stated dictionary, and decodes what is there. Run in a child with its address space capped a
// quarter of a gigabyte above what it holds, where a 2 GiB reservation fails.
TEST(Compression, HugeStatedDictionaryIsNotReserved)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers reserve address space of their own";
#else
    std::string container = Pack(std::string(100, 'a'));
    const uint32 huge = 0x80000000u;
    std::memcpy(container.data() + 2, &huge, 4); // dictionary
    std::memcpy(container.data() + 6, &huge, 4); // unpacked size
    EXPECT_EXIT(
        {
            CapAddressSpaceAboveUse(256u << 20);
            LogCapture log;
            Compression c;
            Decompress(c, container);
            // The stream unpacks what it holds before it is found short of the stated size;
            // a decoder that could not reserve its dictionary unpacks nothing.
            std::exit(log.Count(u"damaged") == 1 && log.Count(u": 0 of") == 0 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
#endif
}
