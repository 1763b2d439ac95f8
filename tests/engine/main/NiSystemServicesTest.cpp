/*
 * Exercises the engine's byte streams, file-name search, library registry, log table and
 * short-to-float scaling on small inputs with known results. Stream tests run over memory or over
 * a file that TempFile writes; the engine gets the backslash form of its path, and a test that
 * touches the file directly converts that path back first. Most steps within a test depend on the
 * stream position left by the step before, so they cannot be reordered freely. The registry and
 * the log table are reached through static calls, so what a test does to them outlasts its local
 * objects.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/main/NiBufferedFile.h"
#include "engine/main/NiLibraryRegistry.h"
#include "engine/main/NiLogTable.h"
#include "engine/main/NiMemoryStream.h"
#include "engine/main/NiPathParts.h"
#include "engine/main/NiSearchPath.h"
#include "engine/main/NiSystem.h"
#include "platform/win32/Win32.h"
#include "support/TestSupport.h"

namespace
{
// The system path of a file in a fresh temporary folder.
std::string TempFile(const std::string& folder, const std::string& name, const std::string& bytes)
{
    // The support helpers take file system paths and the engine takes system paths with
    // backslashes, so the file is written under the first form and returned under the second.
    const std::string fsFolder = testsupport::MakeTempFolder(folder);
    testsupport::WriteFile(fsFolder + "/" + name, bytes);
    return win32::WideToNarrow(win32::FromFileSystemPath(fsFolder)) + "\\" + name;
}
} // namespace

TEST(NiBinaryStreamTest, ReadLineStopsAtNewlineOrTheBufferSize)
{
    const std::string data = "abc\r\ndef";
    // The carriage return and the newline are both consumed but not stored: the line is abc, and
    // the next byte read is the d after them.
    NiMemoryStream reader(data.data(), data.size());
    char line[128];
    reader.ReadLine(line, sizeof(line));
    EXPECT_STREQ("abc", line);
    char next = 0;
    reader.Read(&next, 1);
    EXPECT_EQ('d', next);

    // A line of 200 does not fit 128 bytes. ReadLine stores 127 and a terminating null, and stops
    // at position 127, so the rest of the line is still there for the next read.
    const std::string longLine = std::string(200, 'x') + "\n";
    NiMemoryStream longReader(longLine.data(), longLine.size());
    longReader.ReadLine(line, sizeof(line));
    EXPECT_EQ(127u, std::string(line).size());
    EXPECT_EQ(127u, longReader.GetPosition());
}

TEST(NiBinaryStreamTest, MemoryWriterGrowth)
{
    struct Case
    {
        std::size_t bytes, capacity;
    };
    // One write of 1500 bytes leaves a capacity of 2048, while 5000 and 1024 are matched exactly.
    // Size counts the bytes written, not the room behind them.
    for (const Case c : {Case{1500, 2048}, Case{5000, 5000}, Case{1024, 1024}})
    {
        NiMemoryStream writer;
        const std::string data(c.bytes, 'q');
        EXPECT_EQ(c.bytes, writer.Write(data.data(), data.size()));
        EXPECT_EQ(c.capacity, writer.GetCapacity()) << c.bytes;
        EXPECT_EQ(c.bytes, writer.GetSize());
    }
    const char byte = 1;
    // A stream built over the caller's bytes is for reading; a write to it reports 0 bytes.
    NiMemoryStream reader(&byte, 1);
    EXPECT_EQ(0u, reader.Write(&byte, 1));
}

TEST(NiBinaryStreamTest, MemoryReaderKeepsOnePositionForEveryWayOfReading)
{
    const std::string data = "0123456789";
    NiMemoryStream reader(data.data(), data.size());
    char bytes[8] = {};
    ASSERT_EQ(3u, reader.ReadInline(bytes, 3));
    EXPECT_EQ("012", std::string(bytes, 3));
    EXPECT_EQ(3u, reader.GetPosition());
    ASSERT_EQ(2u, reader.Read(bytes, 2));
    EXPECT_EQ("34", std::string(bytes, 2));
    // Peek looks at the 5 without moving. Skip then goes from 5 to 6 and the seek of -1 back to 5,
    // so the next two bytes are 5 and 6.
    ASSERT_NE(nullptr, reader.Peek(1));
    EXPECT_EQ('5', *reader.Peek(1));
    reader.Skip(1);
    ASSERT_TRUE(reader.Seek(-1, NiBinaryStream::SEEK_FROM_CURRENT));
    ASSERT_EQ(2u, reader.ReadInline(bytes, 2));
    EXPECT_EQ("56", std::string(bytes, 2));
    // Past the end both ways of reading take what is left, then nothing.
    EXPECT_EQ(3u, reader.ReadInline(bytes, 8));
    EXPECT_EQ("789", std::string(bytes, 3));
    EXPECT_EQ(0u, reader.ReadInline(bytes, 1));
    EXPECT_EQ(0u, reader.Read(bytes, 1));
    EXPECT_EQ(10u, reader.GetPosition());
    ASSERT_TRUE(reader.Seek(0, NiBinaryStream::SEEK_FROM_START));
    EXPECT_EQ(4u, reader.ReadInline(bytes, 4));
    EXPECT_EQ("0123", std::string(bytes, 4));

    // A reader over nothing and a writer read through the call.
    NiMemoryStream empty(nullptr, 5);
    EXPECT_EQ(0u, empty.ReadInline(bytes, 1));
    EXPECT_EQ(0u, empty.GetPosition());
    NiMemoryStream writer;
    writer.Write("ab", 2);
    ASSERT_TRUE(writer.Seek(0, NiBinaryStream::SEEK_FROM_START));
    EXPECT_EQ(2u, writer.ReadInline(bytes, 2));
    EXPECT_EQ("ab", std::string(bytes, 2));
}

TEST(NiBinaryStreamTest, BufferedFileSeeksInsideItsBuffer)
{
    const std::string path = TempFile("buffered", "Data.BIN", "0123456789");
    // Any letter case of the name resolves.
    NiBufferedFile file("buffered_dummy", NiBufferedFile::READ_ONLY, 0x8000);
    EXPECT_FALSE(file.IsGood());
    std::string lower = path;
    // The name has eight characters, so replacing the last eight changes its case only and leaves
    // the folder as it was.
    lower.replace(lower.size() - 8, 8, "data.bin");
    NiBufferedFile reader(lower.c_str(), NiBufferedFile::READ_ONLY, 0x8000);
    ASSERT_TRUE(reader.IsGood());
    EXPECT_EQ(10u, reader.GetSize());
    char first[4], again[4];
    // Ten bytes fit the 0x8000 buffer, so asking for four already brings the rest of the file into
    // memory.
    ASSERT_EQ(4u, reader.Read(first, 4));
    // The file is gone, so the second read can only come from the buffer.
    testsupport::WriteFile(win32::ToFileSystemPath(win32::NarrowToWide(path)), "");
    EXPECT_TRUE(reader.Seek(-4, NiBinaryStream::SEEK_FROM_CURRENT));
    ASSERT_EQ(4u, reader.Read(again, 4));
    EXPECT_EQ(std::string(first, 4), std::string(again, 4));
    EXPECT_EQ(4u, reader.GetPosition());

    // A reader does not write; a writer does not read.
    EXPECT_EQ(0u, reader.Write(first, 4));
    // The file was emptied, not removed, so its name is still found.
    EXPECT_TRUE(NiFileExists(path.c_str(), 0));
    EXPECT_FALSE(NiFileExists((path + ".missing").c_str(), 0));
}

// A small file is read whole when opened and one past the limit through the file: both
// answer sizes, seeks from every origin and reads past the end alike.
TEST(NiBinaryStreamTest, BufferedReadsOfASmallAndALargeFileAnswerAlike)
{
    for (const std::size_t size : {std::size_t{300}, std::size_t{NiBufferedFile::kWholeFileLimit + 1}})
    {
        std::string bytes(size, '\0');
        // A period of 251 shares no factor with power-of-two block sizes, so bytes taken from a
        // place 256 or 4096 off do not match by chance.
        for (std::size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<char>(i % 251);
        const std::string path = TempFile("whole", "bytes.bin", bytes);
        NiBufferedFile reader(path.c_str(), NiBufferedFile::READ_ONLY, 0x8000);
        ASSERT_TRUE(reader.IsGood()) << size;
        EXPECT_EQ(size, reader.GetSize());
        char got[8];
        ASSERT_EQ(3u, reader.Read(got, 3));
        EXPECT_EQ(bytes.substr(0, 3), std::string(got, 3));

        // The rows run in order and each relative seek builds on the row before: 5 from the start,
        // 2 more gives 7, then -7 gives 0. For 300 bytes the first row lands on 290.
        const struct
        {
            std::int64_t offset;
            int origin;
            std::uint64_t position;
        } seeks[] = {
            {-10, NiBinaryStream::SEEK_FROM_END, size - 10},
            {5, NiBinaryStream::SEEK_FROM_START, 5},
            {2, NiBinaryStream::SEEK_FROM_CURRENT, 7},
            {-7, NiBinaryStream::SEEK_FROM_CURRENT, 0},
        };
        for (const auto& seek : seeks)
        {
            ASSERT_TRUE(reader.Seek(seek.offset, seek.origin)) << size << " " << seek.offset;
            EXPECT_EQ(seek.position, reader.GetPosition()) << size << " " << seek.offset;
            ASSERT_EQ(8u, reader.Read(got, 8)) << size << " " << seek.offset;
            EXPECT_EQ(bytes.substr(seek.position, 8), std::string(got, 8)) << size << " " << seek.offset;
            // Reading moved the position by 8; this puts it back so that the next relative seek
            // starts where the table expects.
            ASSERT_TRUE(reader.Seek(static_cast<std::int64_t>(seek.position), NiBinaryStream::SEEK_FROM_START));
        }
        ASSERT_TRUE(reader.Seek(4, NiBinaryStream::SEEK_FROM_END)); // past the end: nothing to read
        EXPECT_EQ(0u, reader.Read(got, 8));
        // A seek before the start fails and leaves the stream not good, unlike one past the end,
        // so it has to be the last seek on this reader.
        EXPECT_FALSE(reader.Seek(-1, NiBinaryStream::SEEK_FROM_START));
        EXPECT_FALSE(reader.IsGood());
        EXPECT_EQ(0u, reader.Read(got, 8));
    }
}

TEST(NiBinaryStreamTest, BufferedFileWritesLargeAndSmallRequests)
{
    const std::string path = TempFile("written", "out.bin", "");
    {
        // With a 16-byte buffer the first 10 bytes fit and the next 40 do not. The buffered ones
        // must reach the file before the large request, or the order would break.
        NiBinaryStream* writer = NiCreateFileStream(path.c_str(), NiBufferedFile::WRITE_ONLY, 16);
        ASSERT_TRUE(writer->IsGood());
        writer->WriteText("0123456789");
        const std::string big(40, 'b');
        EXPECT_EQ(40u, writer->Write(big.data(), big.size()));
        writer->WriteText("end");
        // Destroying the stream writes out what is still buffered, so the file is read only after
        // this.
        delete writer;
    }
    EXPECT_EQ("0123456789" + std::string(40, 'b') + "end",
              testsupport::ReadFile(win32::ToFileSystemPath(win32::NarrowToWide(path))));
}

// Bytes still buffered (ours or the C library's) meet a full disk only at the close,
// which reports them; a closed stream takes nothing more.
TEST(NiBinaryStreamTest, ClosingAWriterReportsBytesTheDiskRefused)
{
    const std::string path = TempFile("closed", "out.bin", "");
    NiBufferedFile written(path.c_str(), NiBufferedFile::WRITE_ONLY, 16);
    EXPECT_EQ(3u, written.Write("abc", 3));
    EXPECT_TRUE(written.Close());
    EXPECT_FALSE(written.IsGood());
    EXPECT_EQ(0u, written.Write("d", 1));
    // Only the first close tells whether the bytes arrived; closing again reports false even
    // though the file is complete.
    EXPECT_FALSE(written.Close());
    EXPECT_EQ("abc", testsupport::ReadFile(win32::ToFileSystemPath(win32::NarrowToWide(path))));

    // Writes to this Linux device fail for lack of space. Systems without it skip the rest, after
    // the checks above have run.
    if (!testsupport::Exists("/dev/full"))
        GTEST_SKIP() << "no full device here";
    const std::string full = win32::WideToNarrow(win32::FromFileSystemPath("/dev/full"));
    // With size 0 the three bytes wait in the C library's buffer, with 16 in the stream's own.
    // Write reports 3 either way, and only Close shows the loss.
    for (const std::size_t bufferSize : {std::size_t{0}, std::size_t{16}})
    {
        NiBufferedFile refused(full.c_str(), NiBufferedFile::WRITE_ONLY, bufferSize);
        ASSERT_TRUE(refused.IsGood()) << bufferSize;
        EXPECT_EQ(3u, refused.Write("abc", 3)) << bufferSize;
        EXPECT_FALSE(refused.Close()) << bufferSize;
    }
}

TEST(NiSearchPathTest, CandidatesInOrder)
{
    NiSearchPath search;
    // Only the folder of the given file is kept, up to and including its last backslash.
    search.SetDefaultPath("C:\\data\\models\\scene.nif");
    EXPECT_EQ("C:\\data\\models\\", search.GetDefaultPath());
    search.SetFilePath("textures\\wood.dds");
    search.Reset();
    // The name is tried as given, then bare, and then both again behind the default folder. After
    // these four the search reports false.
    const char* expected[] = {"textures\\wood.dds", "wood.dds", "C:\\data\\models\\textures\\wood.dds",
                              "C:\\data\\models\\wood.dds"};
    std::string candidate;
    for (const char* e : expected)
    {
        ASSERT_TRUE(search.NextCandidate(candidate));
        EXPECT_EQ(e, candidate);
    }
    EXPECT_FALSE(search.NextCandidate(candidate));

    // The dot in the folder b.c does not start an extension. Each part keeps its separators, so
    // joining them gives the path back.
    const NiPathParts parts("D:\\a\\b.c\\name.ext");
    EXPECT_EQ("D:", parts.m_kDrive);
    EXPECT_EQ("\\a\\b.c\\", parts.m_kDirectory);
    EXPECT_EQ("name", parts.m_kFileName);
    EXPECT_EQ(".ext", parts.m_kExtension);
    EXPECT_EQ("D:\\a\\b.c\\name.ext", parts.MakePath());
}

TEST(NiLibraryRegistryTest, AtMostSixteenLibrariesAreRegistered)
{
    // A static can be used by a lambda without a capture, and only such a lambda converts to a
    // plain function pointer.
    static int s_started = 0;
    const std::uint32_t before = NiLibraryRegistry::GetLibraryCount();
    std::uint32_t added = 0;
    // The table is filled until it refuses, starting from whatever count it already had. Nothing
    // is taken out again, so it stays full for later code in the process.
    while (NiLibraryRegistry::AddLibraryHooks([] { ++s_started; }, nullptr))
        ++added;
    EXPECT_EQ(NiLibraryRegistry::kMaxLibraries, before + added);
    EXPECT_FALSE(NiLibraryRegistry::AddLibraryHooks(nullptr, nullptr));
    EXPECT_EQ(NiLibraryRegistry::kMaxLibraries, NiLibraryRegistry::GetLibraryCount());
    NiLibraryRegistry::RunStartups();
    EXPECT_EQ(static_cast<int>(added), s_started);
}

TEST(NiSystemTest, LogsAreFramedAndDequantisationScales)
{
    const std::string fsFolder = testsupport::MakeTempFolder("logs");
    const std::string path = win32::WideToNarrow(win32::FromFileSystemPath(fsFolder)) + "\\" + NiLogTable::kMemoryLogName;
    NiLogTable::SetUp();
    EXPECT_EQ(-1, NiLogTable::Open(path.c_str(), 2, true, false));
    const int index = NiLogTable::Open(path.c_str(), 1, true, false);
    ASSERT_GE(index, 0);
    EXPECT_TRUE(NiLogTable::Write(index, "entry\n"));
    // Closing writes the final frame that the text checks below look for, so it comes before the
    // file is read.
    NiLogTable::Close(index);
    EXPECT_FALSE(NiLogTable::Write(index, "late\n"));
    const std::string text = testsupport::ReadFile(fsFolder + "/NiMemory.log");
    EXPECT_NE(std::string::npos, text.find("NiMemory.log - Log File Opened\n"));
    // The frame follows the entry directly, which also shows that the late line was not written.
    EXPECT_NE(std::string::npos, text.find("entry\n/****"));
    EXPECT_NE(std::string::npos, text.find("NiMemory.log - Log File Closed\n"));

    const std::int16_t shorts[] = {32767, -32767, 0, 16384, 1};
    float out[5];
    // Each result is 1 + 2 * value / 32767, so 32767 gives 3, -32767 gives -1, 0 gives the offset
    // 1 and 16384 gives just over 2.
    NiDequantizeShorts(shorts, 1.0f, 2.0f, out, 5);
    EXPECT_FLOAT_EQ(3.0f, out[0]);
    EXPECT_FLOAT_EQ(-1.0f, out[1]);
    EXPECT_FLOAT_EQ(1.0f, out[2]);
    EXPECT_FLOAT_EQ(1.0f + 2.0f * (16384.0f / 32767.0f), out[3]);
}
