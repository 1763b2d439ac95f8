/*
 * Tests how ShaderHelper starts the shader system: picking the library and parser by name, turning
 * folders into program directories, parsing shader texts and reporting errors. Each test works in
 * its own temporary folder, filled with a saved binary shader, a text shader or nothing, and reads
 * the outcome from a local NiD3DShaderFactory, from the folder or from the error log. The helper
 * is not handed the factory, so the factory has to be constructed before SetupShaderSystem runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShaderLogCapture.h"
#include "base/graphics/GraphicsEngineHost.h"
#include "base/graphics/ShaderHelper.h"
#include "engine/main/NiRefPtr.h"
#include "engine/shaders/NSBShader.h"
#include "engine/shaders/NSBShaderLib.h"
#include "engine/shaders/NiD3DProgramFactory.h"
#include "engine/shaders/NiD3DShaderFactory.h"
#include "platform/win32/Win32.h"
#include "support/TestSupport.h"
#include "tests/engine/main/ReportingEngineHost.h"

namespace
{
// Returns the folder as a narrow path ending in a backslash, so that a file name can be appended
// directly. The save is checked with EXPECT because ASSERT cannot be used in a function that
// returns a value.
std::string ShaderFolder(const std::string& name, bool withShader)
{
    const std::string folder =
        win32::WideToNarrow(win32::FromFileSystemPath(testsupport::MakeTempFolder(name))) + "\\";
    if (withShader)
    {
        NiRefPtr<NSBShader> shader = new NSBShader;
        shader->SetName("Glow");
        shader->GetImplementation("Only", true, 0)->GetPass(0, true);
        EXPECT_TRUE(shader->Save((folder + "Glow.nsb").c_str()));
    }
    return folder;
}

// The factory keeps its place in position, which starts as null for the first folder; a null
// folder ends the walk.
std::uint32_t CountProgramDirectories(NiD3DShaderFactory& factory)
{
    std::uint32_t count = 0;
    void* position = nullptr;
    for (const char* folder = factory.FirstProgramDirectory(position); folder;
         folder = factory.NextProgramDirectory(position))
        ++count;
    return count;
}
} // namespace

// The library name only has to occur somewhere in the given text, as in my.NSBShaderLib.v2, but
// its case matters: nsbshaderlib is refused.
TEST(ShaderHelper, LibrariesAreChosenByNameAndEffectsAreNotMadeHere)
{
    const std::string folder = ShaderFolder("helper_names", true);
    const char* directories[] = {folder.c_str()};
    NiShaderLibCore* library = nullptr;
    ASSERT_TRUE(ShaderHelper::CreateLibrary("my.NSBShaderLib.v2", nullptr, 1, directories, true, library));
    // Holds a reference, so the library is released when the test ends.
    NiRefPtr<NiShaderLibCore> held = library;
    EXPECT_STREQ(library->GetName(), "NSBShaderLib");
    for (const char* name : {"NiD3DXEffectShaderLib.nl9", "Unknown.nl9", "nsbshaderlib"})
    {
        // A non-null marker that is never dereferenced. It shows that a refused name sets the
        // output to null and does not leave it untouched.
        NiShaderLibCore* other = reinterpret_cast<NiShaderLibCore*>(1);
        EXPECT_FALSE(ShaderHelper::CreateLibrary(name, nullptr, 1, directories, true, other)) << name;
        EXPECT_EQ(other, nullptr) << name;
    }
    EXPECT_EQ(ShaderHelper::CreateParser("NSFParserLib.np9", nullptr, folder.c_str(), true), 0u);
}

// Three entries give one program directory: the empty one is skipped, and the same folder spelt
// with slashes counts as the one with backslashes.
TEST(ShaderHelper, FoldersBecomeProgramFoldersAndTheBinaryLibraryIsRegistered)
{
    NiD3DShaderFactory factory;
    NiD3DProgramFactory::Create();
    const std::string folder = ShaderFolder("helper_setup", true);
    std::string slashed = folder;
    for (char& c : slashed)
        if (c == '\\')
            c = '/';
    testsupport::ReportingEngineHost<GraphicsEngineHost> host(&ShaderHelper::ReportError);
    ShaderHelper helper;
    EXPECT_TRUE(helper.SetupShaderSystem({"", String(folder.c_str()), String(slashed.c_str())}));
    EXPECT_EQ(CountProgramDirectories(factory), 1u);
    EXPECT_NE(factory.FindShaderLibrary("NSBShaderLib"), nullptr);
    // The libraries are removed while the program factory still exists, and only then is that
    // factory destroyed.
    factory.RemoveAllShaderLibraries();
    NiD3DProgramFactory::Destroy();
}

// A folder without shaders is no failure: set-up still returns true, and no binary library is
// registered.
TEST(ShaderHelper, StartUpGoesOnWithNoShadersLoaded)
{
    NiD3DShaderFactory factory;
    testsupport::ReportingEngineHost<GraphicsEngineHost> host(&ShaderHelper::ReportError);
    ShaderHelper helper;
    EXPECT_TRUE(helper.SetupShaderSystem({String(ShaderFolder("helper_empty", false).c_str())}));
    EXPECT_EQ(factory.FindShaderLibrary("NSBShaderLib"), nullptr);
}

// The folder holds only a text shader, so the binary library can be registered only if the parser
// has written Text.NSB before the libraries are loaded. The refused parser names come first, to
// show that they write no such file.
TEST(ShaderHelper, TheTextParserRunsByNameBeforeTheLibrariesLoad)
{
    const std::string folder = ShaderFolder("helper_parser", false);
    testsupport::WriteFile(win32::ToFileSystemPath(win32::NarrowToWide(folder + "a.nsf")),
                           "NSFShader Text { Implementation I { Pass P { RenderStates { ZFunc = Less } } } }");
    EXPECT_EQ(ShaderHelper::CreateParser("Other.np9", nullptr, folder.c_str(), true), 0u);
    EXPECT_EQ(ShaderHelper::CreateParser(nullptr, nullptr, folder.c_str(), true), 0u);
    EXPECT_FALSE(testsupport::Exists(win32::ToFileSystemPath(win32::NarrowToWide(folder + "Text.NSB"))));

    NiD3DShaderFactory factory;
    NiD3DProgramFactory::Create();
    testsupport::ReportingEngineHost<GraphicsEngineHost> host(&ShaderHelper::ReportError);
    ShaderHelper helper;
    // Captured only to keep the parser's console output out of the test log; the text is thrown
    // away.
    testing::internal::CaptureStdout();
    EXPECT_TRUE(helper.SetupShaderSystem({String(folder.c_str())}));
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(testsupport::Exists(win32::ToFileSystemPath(win32::NarrowToWide(folder + "Text.NSB"))));
    NiShaderLibCore* library = factory.FindShaderLibrary("NSBShaderLib");
    ASSERT_NE(library, nullptr);
    factory.RemoveAllShaderLibraries();
    NiD3DProgramFactory::Destroy();
}

TEST(ShaderHelper, EachShaderSystemReportBecomesOneErrorRecordWithItsCode)
{
    NiD3DShaderFactory factory;
    // Constructing the capture empties the record lists, so everything checked below was written
    // by this test.
    shadertest::LogCapture log;
    testsupport::ReportingEngineHost<GraphicsEngineHost> host(&ShaderHelper::ReportError);
    // The line break, the indent and the trailing newlines of this message come out as single
    // spaces or nothing in the record: Glow# Failed to write 3!
    EXPECT_EQ(NiShaderRegistry::ReportError(256, true, "* ERROR: %s\n    Failed to write %d!\n\n", "Glow#", 3), 0);
    // A shader text with an error, parsed as the start-up parses the shader folders.
    const std::string folder = ShaderFolder("helper_report", false);
    // ZFunc has no value here, which is what makes the parse fail.
    testsupport::WriteFile(win32::ToFileSystemPath(win32::NarrowToWide(folder + "broken.nsf")),
                           "NSFShader Broken { Implementation I { Pass P { RenderStates { ZFunc = } } } }");
    testing::internal::CaptureStdout();
    ShaderHelper::CreateParser("NSFParserLib.np9", nullptr, folder.c_str(), true);
    testing::internal::GetCapturedStdout();

    const std::vector<std::string> comments = shadertest::LogCapture::Comments(shadertest::LogCapture::Errors());
    // front() and back() should be two different reports, the direct one above and the parser's
    // last one.
    ASSERT_GE(comments.size(), 2u);
    EXPECT_EQ(comments.front(), "Shader error 256: * ERROR: Glow# Failed to write 3!");
    EXPECT_EQ(comments.back().rfind("Shader error 1: * PARSE ERROR: ", 0), 0u) << comments.back();
    EXPECT_NE(comments.back().find("broken.nsf FAILED - "), std::string::npos) << comments.back();
    for (const std::string& record : shadertest::LogCapture::Errors())
        EXPECT_EQ(record.rfind("FILE: \"ShaderHelper\", LINE: ", 0), 0u) << record;
}
