/*
 * Runs the NSF parser over real temporary folders and checks which binary shader files appear,
 * what they hold and which count comes back. A test writes its sources through Folder, calls
 * RunOver to parse the whole folder, then looks at the results on disk or loads them into an
 * NSBShader. Folder keeps one directory under two spellings, because the helpers here work on the
 * host's path while the engine takes Windows paths. Some tests run twice or prepare output names
 * beforehand, so the order of writing, ageing and running is part of what they check.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/shaders/NSBShader.h"
#include "engine/shaders/NSFParseContext.h"
#include "engine/shaders/NSFParser.h"
#include "platform/win32/Win32.h"
#include "support/TestSupport.h"

namespace
{
// A temporary folder reachable both ways: file names given to Write, Has and Read use forward
// slashes, while names appended to m_kSystem for the engine use backslashes.
struct Folder
{
    // m_kSystem is computed from m_kDisk, so m_kDisk must stay declared first: members are
    // initialised in declaration order. The trailing backslash lets a file name be appended
    // directly.
    explicit Folder(const std::string& name)
        : m_kDisk(testsupport::MakeTempFolder(name)),
          m_kSystem(win32::WideToNarrow(win32::FromFileSystemPath(m_kDisk)) + "\\")
    {
    }
    void Write(const std::string& file, const std::string& text) const { testsupport::WriteFile(m_kDisk + "/" + file, text); }
    bool Has(const std::string& file) const { return testsupport::Exists(m_kDisk + "/" + file); }
    std::string Read(const std::string& file) const { return testsupport::ReadFile(m_kDisk + "/" + file); }

    std::string m_kDisk;
    std::string m_kSystem;
};

// Builds the source of one shader with a single implementation I; body lands inside that
// implementation, so Shader("A", "RenderStates { ... }") gives it a render state group. The
// results can be joined to put several shaders in one file.
std::string Shader(const std::string& name, const std::string& body = "")
{
    return "NSFShader " + name + " { Implementation I { " + body + " } }\n";
}

// Returns the parser's own count of written shaders. Its printed report is captured to keep the
// test log readable and is handed over only when out is given.
std::uint32_t RunOver(const Folder& folder, std::string* out = nullptr)
{
    testing::internal::CaptureStdout();
    const std::uint32_t written = NSFRunParser(folder.m_kSystem.c_str(), true);
    const std::string printed = testing::internal::GetCapturedStdout();
    if (out)
        *out = printed;
    return written;
}

TEST(NSFParserLib, EveryShaderOfEveryFileIsWrittenBesideIt)
{
    const Folder folder("nsf_two_files");
    folder.Write("a.nsf", Shader("One") + Shader("Two"));
    win32::CreateFolder(win32::NarrowToWide(folder.m_kSystem + "sub"));
    // The upper-case extension and the subfolder check that sources are found whatever their case
    // and below the top folder.
    folder.Write("sub/b.NSF", Shader("Three") + Shader("Four"));
    folder.Write("notes.txt", Shader("Ignored"));
    // Two shaders in each of the two sources make four; the .txt file holds a valid shader, so
    // only its extension keeps it out.
    EXPECT_EQ(RunOver(folder), 4u);
    EXPECT_TRUE(folder.Has("One.NSB"));
    EXPECT_TRUE(folder.Has("Two.NSB"));
    EXPECT_TRUE(folder.Has("sub/Three.NSB"));
    EXPECT_TRUE(folder.Has("sub/Four.NSB"));
    EXPECT_FALSE(folder.Has("Ignored.NSB"));
    NSBShader loaded;
    EXPECT_TRUE(loaded.Load((folder.m_kSystem + "sub\\Four.NSB").c_str()));
    EXPECT_STREQ(loaded.GetName(), "Four");
}

constexpr std::int64_t kLongAgo = 946684800; // 2000-01-01

void MakeOld(const Folder& folder, const std::string& file)
{
    // utimensat takes the access time first and the modification time second; both are set to the
    // same moment.
    const timespec past[2] = {{kLongAgo, 0}, {kLongAgo, 0}};
    utimensat(AT_FDCWD, (folder.m_kDisk + "/" + file).c_str(), past, 0);
}

// Seconds since 1970 of a file's last change.
std::int64_t ChangedAt(const Folder& folder, const std::string& file)
{
    struct stat st = {};
    // A file that can't be examined gives -1, which can't be mistaken for kLongAgo.
    return stat((folder.m_kDisk + "/" + file).c_str(), &st) == 0 ? st.st_mtim.tv_sec : -1;
}

TEST(NSFParserLib, ABinaryFileHoldingTheShaderAlreadyIsLeftAndAnyOtherIsWrittenAgain)
{
    const Folder folder("nsf_unchanged");
    folder.Write("a.nsf",
                 Shader("One") + Shader("Two", "RenderStates { ZWriteEnable = true }") + Shader("Three"));
    ASSERT_EQ(RunOver(folder), 3u);
    const std::string one = folder.Read("One.NSB");
    const std::string two = folder.Read("Two.NSB");
    // Ageing the file makes a rewrite visible as a newer time, without waiting for the clock to
    // move on between the runs.
    MakeOld(folder, "One.NSB");
    // Two damaged, Three cut short and found under another case.
    folder.Write("Two.NSB", std::string(two.size(), 'x'));
    // Read before the rename, since the full bytes are needed both to make the shortened copy and
    // to compare at the end.
    const std::string three = folder.Read("Three.NSB");
    ASSERT_EQ(std::rename((folder.m_kDisk + "/Three.NSB").c_str(), (folder.m_kDisk + "/three.nsb").c_str()),
              0);
    folder.Write("three.nsb", three.substr(0, three.size() - 1));

    EXPECT_EQ(RunOver(folder), 3u) << "a file left as it was counts as written";
    EXPECT_EQ(ChangedAt(folder, "One.NSB"), kLongAgo) << "unchanged: not written again";
    EXPECT_EQ(folder.Read("One.NSB"), one);
    EXPECT_EQ(folder.Read("Two.NSB"), two);
    // The repaired bytes go into the existing lower-case name, and no second file appears under
    // the shader's own spelling.
    EXPECT_EQ(folder.Read("three.nsb"), three);
    EXPECT_FALSE(folder.Has("Three.NSB"));
}

// A disk that takes no byte (a name linked to the full device) fails a binary file and
// its shader's own save at the close, where a buffered write meets it: neither counts.
TEST(NSFParserLib, ABinaryFileTheDiskRefusesIsNotCountedAsWritten)
{
    if (!testsupport::Exists("/dev/full"))
        GTEST_SKIP() << "no full device here";
    const Folder folder("nsf_full_disk");
    folder.Write("a.nsf", Shader("Kept") + Shader("Lost"));
    // Opening Lost.NSB follows the link, so writes meant for that file reach the full device.
    ASSERT_EQ(::symlink("/dev/full", (folder.m_kDisk + "/Lost.NSB").c_str()), 0);
    EXPECT_EQ(RunOver(folder), 1u);
    EXPECT_TRUE(folder.Has("Kept.NSB"));

    NSBShader shader;
    ASSERT_TRUE(shader.Load((folder.m_kSystem + "Kept.NSB").c_str()));
    EXPECT_FALSE(shader.Save((folder.m_kSystem + "Lost.NSB").c_str()));
    // The same shader object saves again after the failed attempt, and its bytes match the file
    // the parser wrote.
    EXPECT_TRUE(shader.Save((folder.m_kSystem + "Again.NSB").c_str()));
    EXPECT_EQ(folder.Read("Again.NSB"), folder.Read("Kept.NSB"));
}

TEST(NSFParserLib, FileWithASyntaxErrorWritesNothingAndTheOthersGoOn)
{
    const Folder folder("nsf_syntax_error");
    // Good is complete before the error, yet it must not be written: a syntax error anywhere drops
    // all shaders of that file.
    folder.Write("bad.nsf", Shader("Good") + "NSFShader Broken { Implementation }");
    folder.Write("fine.nsf", Shader("Fine"));
    folder.Write("open.nsf", Shader("Open") + "/* never closed");
    std::string out;
    EXPECT_EQ(RunOver(folder, &out), 1u);
    EXPECT_FALSE(folder.Has("Good.NSB"));
    EXPECT_FALSE(folder.Has("Open.NSB"));
    EXPECT_TRUE(folder.Has("Fine.NSB"));
    EXPECT_NE(out.find("*FAILURE! 1 errors found.\n"), std::string::npos) << out;
}

TEST(NSFParserLib, SemanticErrorsStillWriteAndRepeatedNamesReplace)
{
    const Folder folder("nsf_semantic");
    // An unknown state name is an error of meaning, not of syntax, so this shader is still written
    // and counted.
    folder.Write("a.nsf", Shader("Same", "RenderStates { NoSuchState = 1 }"));
    folder.Write("b.nsf", Shader("Same", "RenderStates { ZFunc = Less ZWriteEnable = true }"));
    EXPECT_EQ(RunOver(folder), 2u);
    NSBShader loaded;
    ASSERT_TRUE(loaded.Load((folder.m_kSystem + "Same.NSB").c_str()));
    // Only b.nsf names two known states, so finding two shows that its shader replaced the one
    // from a.nsf, although both were counted.
    EXPECT_EQ(loaded.GetImplementationByName("I")->PeekRenderStateGroup()->GetStateCount(), 2u);
}

TEST(NSFParserLib, ByteFFEndsTheInputAndMissingFilesFail)
{
    const Folder folder("nsf_ff");
    // The text after the 0xFF byte would be a syntax error if it were read, and then Before would
    // not be written either.
    folder.Write("a.nsf", Shader("Before") + "\xff" + "garbage that never parses {{{");
    EXPECT_EQ(RunOver(folder), 1u);
    EXPECT_TRUE(folder.Has("Before.NSB"));

    NSFParseContext context("missing.nsf");
    // A file that can't be opened and a null path both give -1, while a run over a folder that
    // does not exist just reports zero shaders.
    EXPECT_EQ(NSFParser::ParseNSFFile((folder.m_kSystem + "missing.nsf").c_str(), context), -1);
    EXPECT_EQ(NSFParser::ParseNSFFile(nullptr, context), -1);
    EXPECT_EQ(NSFRunParser((folder.m_kSystem + "nowhere\\").c_str(), true), 0u);
}
} // namespace
