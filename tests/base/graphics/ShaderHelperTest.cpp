#include <gtest/gtest.h>

#include <string>

#include "base/graphics/ShaderHelper.h"
#include "engine/main/NiRefPtr.h"
#include "engine/shaders/NSBShader.h"
#include "engine/shaders/NSBShaderLib.h"
#include "engine/shaders/NiD3DProgramFactory.h"
#include "engine/shaders/NiD3DShaderFactory.h"
#include "platform/win32/Win32.h"
#include "support/TestSupport.h"

namespace
{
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

TEST(ShaderHelper, LibrariesAreChosenByNameAndEffectsAreNotMadeHere)
{
    const std::string folder = ShaderFolder("helper_names", true);
    const char* directories[] = {folder.c_str()};
    NiShaderLibCore* library = nullptr;
    ASSERT_TRUE(ShaderHelper::CreateLibrary("my.NSBShaderLib.v2", nullptr, 1, directories, true, library));
    NiRefPtr<NiShaderLibCore> held = library;
    EXPECT_STREQ(library->GetName(), "NSBShaderLib");
    for (const char* name : {"NiD3DXEffectShaderLib.nl9", "Unknown.nl9", "nsbshaderlib"})
    {
        NiShaderLibCore* other = reinterpret_cast<NiShaderLibCore*>(1);
        EXPECT_FALSE(ShaderHelper::CreateLibrary(name, nullptr, 1, directories, true, other)) << name;
        EXPECT_EQ(other, nullptr) << name;
    }
    EXPECT_EQ(ShaderHelper::CreateParser("NSFParserLib.np9", nullptr, folder.c_str(), true), 0u);
}

TEST(ShaderHelper, FoldersBecomeProgramFoldersAndTheBinaryLibraryIsRegistered)
{
    NiD3DShaderFactory factory;
    NiD3DProgramFactory::Create();
    const std::string folder = ShaderFolder("helper_setup", true);
    std::string slashed = folder;
    for (char& c : slashed)
        if (c == '\\')
            c = '/';
    ShaderHelper helper;
    EXPECT_TRUE(helper.SetupShaderSystem({"", String(folder.c_str()), String(slashed.c_str())}));
    EXPECT_EQ(CountProgramDirectories(factory), 1u);
    EXPECT_NE(factory.FindShaderLibrary("NSBShaderLib"), nullptr);
    factory.RemoveAllShaderLibraries();
    NiD3DProgramFactory::Destroy();
}

TEST(ShaderHelper, StartUpGoesOnWithNoShadersLoaded)
{
    NiD3DShaderFactory factory;
    ShaderHelper helper;
    EXPECT_TRUE(helper.SetupShaderSystem({String(ShaderFolder("helper_empty", false).c_str())}));
    EXPECT_EQ(factory.FindShaderLibrary("NSBShaderLib"), nullptr);
}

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
    ShaderHelper helper;
    testing::internal::CaptureStdout();
    EXPECT_TRUE(helper.SetupShaderSystem({String(folder.c_str())}));
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(testsupport::Exists(win32::ToFileSystemPath(win32::NarrowToWide(folder + "Text.NSB"))));
    NiShaderLibCore* library = factory.FindShaderLibrary("NSBShaderLib");
    ASSERT_NE(library, nullptr);
    factory.RemoveAllShaderLibraries();
    NiD3DProgramFactory::Destroy();
}
