/*
 * Checks how a shader library is filled from folders and described to its users. Real shader files
 * are written to temporary folders, and a small wrapper creates the library and lists its shader
 * names in order. The tests cover the scan order, subfolders, repeated files and names, damaged
 * files, and the point at which an inserted shader enters the library's description.
 */
#include <gtest/gtest.h>

#include <string>

#include "NSBTestSupport.h"
#include "engine/shaders/NSBShader.h"
#include "engine/shaders/NSBShaderLib.h"
#include "engine/shaders/NiShaderFileScanner.h"
#include "platform/win32/Win32.h"
#include "support/TestSupport.h"

using namespace nsbtest;

namespace
{
// A system path ("C:\...") of a new temporary folder, with its trailing backslash.
std::string SystemFolder(const std::string& name)
{
    return win32::WideToNarrow(win32::FromFileSystemPath(testsupport::MakeTempFolder(name))) + "\\";
}

void MakeFolder(const std::string& path)
{
    win32::CreateFolder(win32::NarrowToWide(path));
}

// File name and shader name are chosen separately, which the tests on repeated names rely on. A
// failed save ends just this helper, and the calling test runs on with its failure recorded.
void WriteShader(const std::string& path, const char* shaderName)
{
    NiRefPtr<NSBShader> shader = BuildAdditiveShader(shaderName);
    ASSERT_TRUE(shader->Save(path.c_str())) << path;
}

// Creates a library without a renderer and keeps both results of the call, so that a test can
// check the return value and the pointer.
struct Library
{
    Library(std::initializer_list<std::string> folders, bool recurse)
    {
        std::vector<const char*> pointers;
        // The pointers refer to the caller's strings, which live until the constructor has
        // returned; they are needed no longer than the call to Create below.
        for (const std::string& folder : folders)
            pointers.push_back(folder.c_str());
        created = NSBShaderLib::Create(nullptr, static_cast<std::int32_t>(pointers.size()), pointers.data(), recurse,
                                       library);
        // Takes a reference, which keeps the object behind the plain pointer alive for the life of
        // the wrapper.
        held = library;
    }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        // With no library the loop does not start and the list is empty.
        for (std::uint32_t i = 0; library && i < library->GetShaderCount(); ++i)
            names.push_back(library->GetShaderAt(i)->GetName());
        return names;
    }
    bool created = false;
    NSBShaderLib* library = nullptr;
    NiRefPtr<NSBShaderLib> held;
};
} // namespace

TEST(NSBShaderLib, ScansSortedEnteringSubfoldersOnlyWhenAsked)
{
    const std::string root = SystemFolder("nsb_scan");
    MakeFolder(root + "sub");
    // Written before a.NSB, so a result in order of creation would differ from the sorted one. The
    // extension in capitals checks that its case is ignored.
    WriteShader(root + "b.nsb", "b");
    WriteShader(root + "a.NSB", "a");
    WriteShader(root + "sub\\c.nsb", "c");
    testsupport::WriteFile(win32::ToFileSystemPath(win32::NarrowToWide(root + "notes.txt")), "x");

    NiShaderFileScanner flat;
    EXPECT_EQ(flat.FindFiles(root.c_str(), ".NSB", false), 2u);
    NiShaderFileScanner deep;
    // Without its trailing backslash the folder is searched the same way.
    EXPECT_EQ(deep.FindFiles(root.substr(0, root.size() - 1).c_str(), ".nsb", true), 3u);
    ASSERT_EQ(deep.GetFiles().size(), 3u);
    // The whole path comes back, with the backslash between folder and name as in the root and the
    // file's own spelling kept.
    EXPECT_EQ(deep.GetFiles()[0], root + "a.NSB");
    EXPECT_EQ(deep.GetFiles()[2], root + "sub\\c.nsb");
    EXPECT_EQ(NiShaderFileScanner().FindFiles("", ".nsb", true), 0u);

    Library library({root}, true);
    ASSERT_TRUE(library.created);
    EXPECT_EQ(library.Names(), (std::vector<std::string>{"a", "b", "c"}));
    // Extensions are matched in any case, but shader names are not: "A" does not find "a".
    EXPECT_EQ(library.library->FindShader("A"), nullptr);
    EXPECT_EQ(library.library->GetShader(nullptr, "unknown", 0), nullptr);
    EXPECT_EQ(library.library->GetLibraryInfo()->GetShaderCount(), 3u);
}

TEST(NSBShaderLib, TheSameFileInTwoFoldersIsSkippedOrRefusedByShaderName)
{
    const std::string first = SystemFolder("nsb_first");
    const std::string second = SystemFolder("nsb_second");
    const std::string third = SystemFolder("nsb_third");
    WriteShader(first + "glow.nsb", "glow");
    WriteShader(second + "glow.nsb", "glow");
    WriteShader(second + "halo.nsb", "Glow");
    {
        // The second glow.nsb adds nothing, while halo.nsb adds "Glow", a different name because
        // case counts.
        Library library({first, second}, false);
        EXPECT_EQ(library.Names(), (std::vector<std::string>{"glow", "Glow"}));
    }
    // The first file's shader has another name: the second file loads, and is refused
    // only because its shader name is already there.
    WriteShader(third + "glow.nsb", "shine");
    WriteShader(third + "twin.nsb", "glow");
    // The order of folders matters. From third come "shine" and "glow"; then glow.nsb in second
    // offers "glow" again and is refused, and halo.nsb adds "Glow".
    Library library({third, second}, false);
    EXPECT_EQ(library.Names(), (std::vector<std::string>{"shine", "glow", "Glow"}));
}

TEST(NSBShaderLib, NoShaderFilesMakeNoLibraryAndDamagedFilesAreSkipped)
{
    const std::string empty = SystemFolder("nsb_empty");
    {
        // A folder that does not exist counts like an empty one. With no file found in either,
        // creation returns false and leaves the pointer null.
        Library library({empty, empty + "missing\\"}, true);
        EXPECT_FALSE(library.created);
        EXPECT_EQ(library.library, nullptr);
    }
    const std::string mixed = SystemFolder("nsb_mixed");
    WriteShader(mixed + "good.nsb", "good");
    const Bytes whole = Save(*BuildAdditiveShader("cut"));
    // The string is built from a pair of iterators because the bytes contain zeros, at which a
    // plain C string would end.
    testsupport::WriteFile(win32::ToFileSystemPath(win32::NarrowToWide(mixed + "cut.nsb")),
                           std::string(whole.begin(), whole.begin() + 40));
    Library library({mixed}, false);
    ASSERT_TRUE(library.created);
    EXPECT_EQ(library.Names(), (std::vector<std::string>{"good"}));
}

TEST(NSBShaderLib, TheDescriptionHoldsEveryShaderInsertedBeforeItIsAskedForAndAReplacedOneKeepsItsOwn)
{
    const std::string folder = SystemFolder("nsb_described");
    WriteShader(folder + "a.nsb", "a");
    Library library({folder}, false);
    ASSERT_TRUE(library.created);
    EXPECT_TRUE(library.library->InsertShader(BuildAdditiveShader("b")));
    // This is another object with the same name: the name decides, not the object.
    EXPECT_FALSE(library.library->InsertShader(BuildAdditiveShader("b")));

    // Held by a counted reference because the library lets go of this description when it is
    // replaced further down, and it is still examined after that.
    NiRefPtr<NiShaderLibraryInfo> first = library.library->GetLibraryInfo();
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->GetShaderCount(), 2u);
    EXPECT_STREQ(first->GetShaderAt(0)->GetName(), "a");
    EXPECT_STREQ(first->GetShaderAt(1)->GetName(), "b");
    // Asking again adds nothing twice.
    EXPECT_EQ(library.library->GetLibraryInfo()->GetShaderCount(), 2u);

    // A shader inserted before the description is replaced belongs to the old one.
    EXPECT_TRUE(library.library->InsertShader(BuildAdditiveShader("c")));
    NiRefPtr<NiShaderLibraryInfo> second = new NiShaderLibraryInfo;
    // Shader "c" has not been asked for yet, so replacing the description has to enter it into the
    // old one first. That gives a, b and c in the first, and just d in the second.
    library.library->SetLibraryInfo(second);
    EXPECT_TRUE(library.library->InsertShader(BuildAdditiveShader("d")));
    EXPECT_EQ(first->GetShaderCount(), 3u);
    ASSERT_EQ(library.library->GetLibraryInfo(), second);
    ASSERT_EQ(second->GetShaderCount(), 1u);
    EXPECT_STREQ(second->GetShaderAt(0)->GetName(), "d");
}
