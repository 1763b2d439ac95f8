/*
 * Runs BuildShaderCache and ShaderPreparation on real folders, with a shell script playing the
 * shader compiler, and checks what they leave on disk. The fixture names the user folders, empties
 * "shader" (working copies) and "shadercache" (compiled output and key) below the shared cache
 * folder, and writes four small sources. A test then sets a compiler path in the options, builds,
 * and reads back the generated defines, the stored key, the script's call log and the folders
 * published in the settings. The options outlive a test, so the compiler path is taken out again
 * at tear-down.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "base/graphics/GraphicSettings.h"
#include "base/graphics/ShaderHelper.h"
#include "base/application/Options.h"
#include "base/application/ShaderCache.h"
#include "base/application/TestApplication.h"
#include "base/utils/FileDigest.h"
#include "base/utils/UserFolders.h"
#include "platform/win32/Win32.h"
#include "support/TestSupport.h"

namespace shadercachetest
{
using apptest::RecordCapture;
using apptest::TestApplication;

namespace
{
namespace fs = std::filesystem;

// Writes one line of its arguments to calls.log and the output named by /Fo, unless the
// source's name holds "broken".
const char* const kCompilerScript = R"(#!/bin/sh
echo "$*" >> "$(dirname "$0")/calls.log"
for argument; do
  case "$argument" in /Fo*) output="${argument#/Fo}" ;; esac
  source="$argument"
done
case "$source" in *broken*) exit 1 ;; esac
printf 'compiled %s' "$source" > "$output"
)";

// A file that cannot be digested is reported as a failure but does not stop the test; the caller
// then compares with whatever text the digest holds.
std::string Digest(const fs::path& path)
{
    String digest;
    EXPECT_TRUE(GetFileDigest(String(path.string().c_str()), digest)) << path;
    return std::string(digest.c_str());
}

std::string Narrow(const WString& text)
{
    return win32::WideToUtf8(text);
}

// The build reads m_settings and also writes binaryShaderFolders in it, so a test that builds
// twice carries that list over unless it resets it in between.
class ShaderCacheTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The position in the array is the slot number, so the order has to follow the kUserFolder
        // constants.
        const char16_t* names[kUserFolderCount] = {u"Shaders Inc", u"shadertest", u"",     u"",
                                                   u"Settings",    u"Log",        u"Save", u"Screenshots",
                                                   u"Photoalbum"};
        for (uint32 slot = 0; slot < kUserFolderCount; ++slot)
            SetUserFolderName(names[slot], slot);
        ASSERT_TRUE(CreateUserFolders(true));
        m_shared = win32::ToFileSystemPath(GetUserFolder(kUserFolderSharedCache, false));
        // A key left by an earlier test would let a build count as unchanged and skip the
        // compiler, so both folders go before each test.
        fs::remove_all(m_shared / "shader");
        fs::remove_all(m_shared / "shadercache");

        m_sources = testsupport::MakeTempFolder("shader-sources");
        // The header and the ".hlsl" are copied and digested but not compiled; the two effects are
        // compiled as well. "Sky.FX" has capitals because the extension has to be recognised in
        // either case.
        AddSource("common.h", "float4 tint;\n");
        AddSource("nested/lit.hlsl", "#include \"common.h\"\n");
        AddSource("water.fx", "technique water {}\n");
        AddSource("Sky.FX", "technique sky {}\n");
        m_settings.shaderFolders = {ToWString16(win32::FromFileSystemPath(m_sources.string()))};
        m_settings.vertexShaderVersion = 3.0f;
        m_settings.pixelShaderVersion = 2.0f;
        m_settings.m_uEnabledFeatures = kFeatureNormalMapping;

        m_compilerFolder = testsupport::MakeTempFolder("compiler");
        m_compiler = m_compilerFolder / "compile.sh";
        testsupport::WriteFile(m_compiler.string(), kCompilerScript);
        // The script is started as a program, so its file needs the owner's execute bit.
        fs::permissions(m_compiler, fs::perms::owner_all);
    }
    void TearDown() override { SetCompiler(""); }

    // An existing name is overwritten, which is how a test changes a source between two builds.
    void AddSource(const std::string& name, const std::string& text)
    {
        testsupport::WriteFile((m_sources / name).string(), text);
    }

    // Older entries of the option are erased first, so at most one is left and the call can be
    // repeated with another path. An empty path only erases, which is the state without a
    // compiler.
    void SetCompiler(const std::string& path)
    {
        auto& entries = OPTIONS()->m_entries;
        std::erase_if(entries, [](const OptionEntry& entry) { return entry.name == kShaderCompilerOption; });
        if (path.empty())
            return;
        OptionEntry entry;
        entry.name = kShaderCompilerOption;
        entry.value = String(path.c_str());
        entries.push_back(entry);
    }

    // The script appends one line per start, so the size of the list counts the compiler runs
    // since SetUp. An empty list means that the compiler did not run.
    std::vector<std::string> Calls() const
    {
        std::vector<std::string> lines;
        std::istringstream in(testsupport::ReadFile((m_compilerFolder / "calls.log").string()));
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    std::string Defines() const
    {
        return testsupport::ReadFile((m_shared / "shader" / "GlobalShaderDefines.h").string());
    }
    // The key is replaced only by a build whose effects all compiled; after a failed one this
    // still gives the older text.
    std::string StoredKey() const
    {
        return testsupport::ReadFile((m_shared / "shadercache" / "userconfig.dat").string());
    }
    bool HasKey() const { return fs::exists(m_shared / "shadercache" / "userconfig.dat"); }
    // The list keeps its order and its duplicates, so comparing it whole also catches a folder
    // that is published twice.
    std::vector<std::string> Published() const
    {
        std::vector<std::string> out;
        for (const WString& folder : m_settings.binaryShaderFolders)
            out.push_back(Narrow(folder));
        return out;
    }
    // The comparison is on text and not on paths, so each separator counts, the closing backslash
    // included.
    std::string CacheEntry() const
    {
        return Narrow(GetUserFolder(kUserFolderSharedCache, true) + u"\\shadercache\\");
    }

    // The parent of "shader" and "shadercache", as a path of the host's file system.
    fs::path m_shared;
    fs::path m_sources;
    fs::path m_compilerFolder;
    fs::path m_compiler;
    GraphicSettings m_settings;
};
} // namespace

TEST_F(ShaderCacheTest, CompilesOnceAndKeepsTheCacheWhileNothingChanges)
{
    // The version stands at both ends of the key, "test ..." and "... 03b test", so the
    // application has to exist before the build.
    TestApplication app; // version "test"
    SetCompiler(m_compiler.string());

    // The second argument asks for compiled shaders, the third forces a rebuild even when the key
    // still matches.
    ASSERT_TRUE(BuildShaderCache(m_settings, true, false));

    const fs::path work = m_shared / "shader";
    const fs::path cache = m_shared / "shadercache";
    // The versions 3.0 and 2.0 become 30 and 20, vs_3_0 and ps_2_0, and the shader model follows
    // the pixel shader. kFeatureNormalMapping switches on the parallax define too, and the volume
    // light bit, which is not set, gives the DISABLE line.
    EXPECT_EQ(Defines(), "// ------------------------------------\n"
                         "// don't change anything - file is generated automatically\n"
                         "// ------------------------------------\n\n"
                         "#ifndef GLOBALSHADERDEFINES_HEADER\n"
                         "#define GLOBALSHADERDEFINES_HEADER\n\n"
                         "#define VERTEXSHADER_VERSION 30\n"
                         "#define PIXELSHADER_VERSION  20\n\n"
                         "#define SHADERMODEL2\n"
                         "#define SHAD_VS_VERSION vs_3_0\n"
                         "#define SHAD_PS_VERSION ps_2_0\n\n"
                         "#define ENABLE_NORMALMAPPING\n"
                         "#define ENABLE_PARALLAXMAPPING\n"
                         "#define DISABLE_VOLUMELIGHT\n\n"
                         "#endif // GLOBALSHADERDEFINES_HEADER\n");
    // The subfolder is dropped: nested/lit.hlsl becomes shader/lit.hlsl, next to the "common.h" it
    // includes.
    EXPECT_EQ(testsupport::ReadFile((work / "lit.hlsl").string()), "#include \"common.h\"\n");

    // The defines, then every ".h", ".hlsl" and ".fx" of the working folder by name; the
    // defines file is among the ".h" files and counts twice.
    const std::string defines = Digest(work / "GlobalShaderDefines.h");
    // Capitals sort before small letters, so GlobalShaderDefines.h comes ahead of common.h within
    // the ".h" group. The ".hlsl" file follows, then the two effects.
    const std::string key = "test " + defines + " " + defines + " " + Digest(work / "common.h") + " " +
                            Digest(work / "lit.hlsl") + " " + Digest(work / "Sky.FX") + " " +
                            Digest(work / "water.fx") + " 03b test";
    EXPECT_EQ(StoredKey(), key);

    // The compilers run at the same time: their lines come in any order.
    std::vector<std::string> calls = Calls();
    std::sort(calls.begin(), calls.end());
    // The output name is in small letters while the source keeps its own: Sky.FX gives sky.fxo.
    // The source has to be the last argument, as the script takes it from there.
    EXPECT_EQ(calls, (std::vector<std::string>{"/Tfx_2_0 /nologo /Gfp /Fo" + (cache / "sky.fxo").string() +
                                                   " " + (work / "Sky.FX").string(),
                                               "/Tfx_2_0 /nologo /Gfp /Fo" + (cache / "water.fxo").string() +
                                                   " " + (work / "water.fx").string()}));
    // The script writes its source's path into the output, so the content shows which source an
    // output came from.
    EXPECT_EQ(testsupport::ReadFile((cache / "water.fxo").string()),
              "compiled " + (work / "water.fx").string());
    EXPECT_EQ(Published(), std::vector<std::string>{CacheEntry()});

    // Created folders keep the user's defaults: nothing is opened to everyone.
    for (const fs::path& folder : {work, cache})
        EXPECT_EQ(fs::status(folder).permissions() & fs::perms::others_write, fs::perms::none) << folder;

    // Unchanged: nothing is compiled, the cache is published again.
    m_settings.binaryShaderFolders.clear();
    ASSERT_TRUE(BuildShaderCache(m_settings, true, false));
    // The log is never emptied: 2 lines after the first build, still 2 here, 4 after the forced
    // one and 6 after the changed defines.
    EXPECT_EQ(Calls().size(), 2u);
    EXPECT_EQ(StoredKey(), key);
    EXPECT_EQ(Published(), std::vector<std::string>{CacheEntry()});

    // Forced: compiled again with the same key.
    ASSERT_TRUE(BuildShaderCache(m_settings, true, true));
    EXPECT_EQ(Calls().size(), 4u);
    EXPECT_EQ(StoredKey(), key);

    // Volume light on changes the defines, hence the key, hence a rebuild.
    m_settings.m_uEnabledFeatures |= kFeatureVolumeLight;
    ASSERT_TRUE(BuildShaderCache(m_settings, true, false));
    EXPECT_EQ(Defines().find("DISABLE_VOLUMELIGHT"), std::string::npos);
    EXPECT_EQ(Calls().size(), 6u);
    EXPECT_NE(StoredKey(), key);
}

namespace
{
// Inode and write time: a file written again, or replaced, changes one of them.
std::pair<ino_t, std::int64_t> Identity(const fs::path& path)
{
    struct stat st{};
    EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
    // Seconds and nanoseconds are joined in one 64-bit count, so 2 s and 5 ns give 2000000005.
    // Without the nanoseconds, two writes within one second could look alike.
    return {st.st_ino, static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec};
}
} // namespace

// The working folder is written only where it differs from the sources and the settings: a
// copy that matches stays, a changed source or a copy cut short is copied again.
TEST_F(ShaderCacheTest, OnlyWorkingCopiesThatDifferAreWrittenAgain)
{
    ASSERT_TRUE(BuildShaderCache(m_settings, false, false));
    const fs::path work = m_shared / "shader";
    // Equal identities after the next build prove that a file was left alone; comparing the
    // content could not tell that from a rewrite with the same bytes.
    const auto common = Identity(work / "common.h");
    const auto defines = Identity(work / "GlobalShaderDefines.h");

    // One file differs because its source changed, the other because its copy was damaged: "#incl"
    // has 5 bytes where the source has 20.
    AddSource("water.fx", "technique water { pass one {} }\n");
    testsupport::WriteFile((work / "lit.hlsl").string(), "#incl");
    ASSERT_TRUE(BuildShaderCache(m_settings, false, false));
    EXPECT_EQ(Identity(work / "common.h"), common);
    EXPECT_EQ(Identity(work / "GlobalShaderDefines.h"), defines);
    EXPECT_EQ(testsupport::ReadFile((work / "water.fx").string()), "technique water { pass one {} }\n");
    EXPECT_EQ(testsupport::ReadFile((work / "lit.hlsl").string()), "#include \"common.h\"\n");

    // A copy of the right size with other bytes, or named in another case, is copied again.
    testsupport::WriteFile((work / "lit.hlsl").string(), std::string(std::strlen("#include \"common.h\"\n"), 'x'));
    fs::rename(work / "water.fx", work / "WATER.FX");
    // "other" and "water" have five letters each, so the size of this copy matches the source and
    // only its bytes and its name differ.
    testsupport::WriteFile((work / "WATER.FX").string(), "technique other { pass one {} }\n");
    ASSERT_TRUE(BuildShaderCache(m_settings, false, false));
    EXPECT_EQ(testsupport::ReadFile((work / "lit.hlsl").string()), "#include \"common.h\"\n");
    EXPECT_EQ(testsupport::ReadFile((work / "water.fx").string()), "technique water { pass one {} }\n");
    // The copy under the wrong spelling has to go, or the folder would hold the same effect twice
    // where the file system tells case apart.
    EXPECT_FALSE(fs::exists(work / "WATER.FX"));

    // Other settings write other defines.
    m_settings.pixelShaderVersion = 3.0f;
    ASSERT_TRUE(BuildShaderCache(m_settings, false, false));
    EXPECT_NE(Defines().find("#define SHADERMODEL3\n"), std::string::npos);
}

// A missing compiler is no failure of the build: it returns true, empties the list of binary
// folders and stores no key, so a later run does not take the cache for finished.
TEST_F(ShaderCacheTest, WithoutAnAbsoluteCompilerPathNothingRunsAndBinaryShadersStayOff)
{
    // A compiler in the current folder and below it, where a search would find it.
    fs::copy_file(m_compiler, fs::current_path() / "compile.sh", fs::copy_options::overwrite_existing);
    fs::create_directories(fs::current_path() / "bin");
    fs::copy_file(m_compiler, fs::current_path() / "bin" / "compile.sh",
                  fs::copy_options::overwrite_existing);

    // None of the six values may start anything. The first five are not absolute, and
    // "C:compile.sh" is among them because a drive without a backslash means that drive's current
    // folder. The sixth is absolute but names no file.
    for (const std::string& compiler :
         {std::string(), std::string("compile.sh"), std::string("bin\\compile.sh"),
          std::string("C:compile.sh"), std::string("./compile.sh"),
          (m_compilerFolder / "missing.sh").string()})
    {
        RecordCapture records;
        SetCompiler(compiler);
        // Filled beforehand, so that an empty list afterwards shows that the build cleared it.
        m_settings.binaryShaderFolders = {u"stale\\"};
        EXPECT_TRUE(BuildShaderCache(m_settings, true, false)) << compiler;
        EXPECT_TRUE(m_settings.binaryShaderFolders.empty()) << compiler;
        EXPECT_FALSE(HasKey()) << compiler;
        // Two effects give two failed starts. The record says 'fxc' whatever path was set.
        EXPECT_EQ(
            std::count(records.Texts().begin(), records.Texts().end(), "failed to create process 'fxc'"), 2)
            << compiler;
        // No effect is named when the process could not be started, unlike with a compiler that
        // ran and failed.
        EXPECT_TRUE(records.Has("First error @ ''")) << compiler;
    }
    // The script logs beside itself, so the two copies would leave their lines in the current
    // folder and in "bin". All three places are checked.
    EXPECT_TRUE(Calls().empty());
    EXPECT_FALSE(fs::exists(fs::current_path() / "calls.log"));
    EXPECT_FALSE(fs::exists(fs::current_path() / "bin" / "calls.log"));
}

TEST_F(ShaderCacheTest, AFailedEffectKeepsTheOthersAndTheOldKey)
{
    SetCompiler(m_compiler.string());
    ASSERT_TRUE(BuildShaderCache(m_settings, true, false));
    const std::string key = StoredKey();

    // The additional source changes the key, so this build does not end at the check for changes.
    // The script leaves with 1 for this file before it writes an output.
    AddSource("broken.fx", "technique broken {}\n");
    RecordCapture records;
    EXPECT_TRUE(BuildShaderCache(m_settings, true, false));
    EXPECT_TRUE(m_settings.binaryShaderFolders.empty());
    // The old key no longer matches the sources, and that mismatch is what makes the next run
    // compile again.
    EXPECT_EQ(StoredKey(), key);
    EXPECT_TRUE(records.Has(
        "not all shaders did finish compiling correct - please check back! First error @ 'broken'"));
    for (const char* output : {"sky.fxo", "water.fxo"})
        EXPECT_TRUE(fs::exists(m_shared / "shadercache" / output)) << output;
    EXPECT_FALSE(fs::exists(m_shared / "shadercache" / "broken.fxo"));

    // The next run tries again.
    const std::size_t calls = Calls().size();
    EXPECT_TRUE(BuildShaderCache(m_settings, true, false));
    // All three effects run again, not only the broken one: 5 lines before this build, 8 after it.
    EXPECT_EQ(Calls().size(), calls + 3);
}

TEST_F(ShaderCacheTest, WithBinaryShadersOffTheSourcesAreStillPrepared)
{
    // No application: the key has no version.
    SetCompiler(m_compiler.string());
    // "lines" starts in the middle of a define; the check puts "#define VERTEXSHADER_" in front.
    // The last row shows that the model follows the pixel shader alone: vertex shader 2.0 with
    // pixel shader 1.1 is still SHADERMODEL1.
    const struct
    {
        float vs;
        float ps;
        const char* lines;
    } cases[] = {
        {3.0f, 2.0f,
         "VERSION 30\n#define PIXELSHADER_VERSION  20\n\n#define SHADERMODEL2\n#define SHAD_VS_VERSION "
         "vs_3_0\n#define SHAD_PS_VERSION ps_2_0\n"},
        {1.1f, 1.4f,
         "VERSION 11\n#define PIXELSHADER_VERSION  14\n\n#define SHADERMODEL1\n#define SHAD_VS_VERSION "
         "vs_1_1\n#define SHAD_PS_VERSION ps_1_4\n"},
        {3.0f, 3.0f,
         "VERSION 30\n#define PIXELSHADER_VERSION  30\n\n#define SHADERMODEL3\n#define SHAD_VS_VERSION "
         "vs_3_0\n#define SHAD_PS_VERSION ps_3_0\n"},
        {2.0f, 1.1f,
         "VERSION 20\n#define PIXELSHADER_VERSION  11\n\n#define SHADERMODEL1\n#define SHAD_VS_VERSION "
         "vs_2_0\n#define SHAD_PS_VERSION ps_1_1\n"},
    };
    for (const auto& c : cases)
    {
        m_settings.vertexShaderVersion = c.vs;
        m_settings.pixelShaderVersion = c.ps;
        m_settings.binaryShaderFolders = {u"stale\\"};
        ASSERT_TRUE(BuildShaderCache(m_settings, false, false));
        EXPECT_NE(Defines().find(std::string("#define VERTEXSHADER_") + c.lines), std::string::npos)
            << Defines();
        EXPECT_TRUE(m_settings.binaryShaderFolders.empty());
    }
    for (const char* name : {"common.h", "lit.hlsl", "water.fx", "Sky.FX"})
        EXPECT_TRUE(fs::exists(m_shared / "shader" / name)) << name;
    EXPECT_TRUE(Calls().empty());
    EXPECT_FALSE(HasKey());

    // The key then starts with the defines' digest and ends with the bare marker.
    ASSERT_TRUE(BuildShaderCache(m_settings, true, false));
    const std::string key = StoredKey();
    // A search backwards from position 0 can match only at the start, so the result 0 means that
    // the key begins with this digest.
    EXPECT_EQ(key.rfind(Digest(m_shared / "shader" / "GlobalShaderDefines.h") + " ", 0), 0u) << key;
    // The version would follow the last blank. Five characters are compared: a blank, "03b" and a
    // blank.
    EXPECT_EQ(key.substr(key.size() - 5), " 03b ");
}
// Prepared on a thread of its own, the same working folder and cache come out; what the
// work recorded is written when the caller takes it.
TEST_F(ShaderCacheTest, APreparationBesideTheCallerBuildsTheSameAndRecordsWhenTaken)
{
    SetCompiler(m_compiler.string());
    AddSource("broken.fx", "technique broken {}\n");
    m_settings.binaryShaders = true;
    ShaderHelper helper;
    RecordCapture records;
    // The constructor starts the copying, Continue hands over the final settings and allows the
    // build, and Finish gives the result. The calls have to come in this order.
    ShaderPreparation preparation(m_settings);
    preparation.Continue(m_settings, helper);
    // As with BuildShaderCache, a failed effect is recorded but does not make the answer false.
    EXPECT_TRUE(preparation.Finish());
    EXPECT_TRUE(records.Has(
        "not all shaders did finish compiling correct - please check back! First error @ 'broken'"));
    EXPECT_TRUE(fs::exists(m_shared / "shader" / "common.h"));
    EXPECT_TRUE(fs::exists(m_shared / "shadercache" / "water.fxo"));
    EXPECT_EQ(Narrow(ShaderWorkFolder(m_settings)), Narrow(GetUserFolder(kUserFolderSharedCache, true) + u"shader"));
    EXPECT_TRUE(preparation.Finish()); // taken once; the answer stays
}
// The sources are copied from the start, from the folders known then; nothing else happens
// until the final settings come, and a preparation that never gets them ends with the copies.
TEST_F(ShaderCacheTest, APreparationCopiesAtOnceAndBuildsOnlyOnceContinued)
{
    SetCompiler(m_compiler.string());
    m_settings.binaryShaders = true;
    const char* const names[] = {"common.h", "lit.hlsl", "water.fx", "Sky.FX"};
    const auto copied = [&]
    {
        return std::all_of(std::begin(names), std::end(names),
                           [&](const char* name) { return fs::exists(m_shared / "shader" / name); });
    };
    ShaderHelper helper;
    {
        // The block ends the preparation's life before the last checks, so they also cover what
        // its destructor does.
        ShaderPreparation preparation(m_settings);
        // The folders are emptied right after the start; that the copies still arrive shows that
        // the list given to the constructor is the one in use.
        m_settings.shaderFolders.clear();
        // The copying runs beside the test, so the test looks again every millisecond and gives up
        // after 5000 rounds, at least five seconds.
        for (int i = 0; i < 5000 && !copied(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        EXPECT_TRUE(copied());
        EXPECT_FALSE(fs::exists(m_shared / "shader" / "GlobalShaderDefines.h"));
        // Without Continue there was no build, so the answer is false although the copies are
        // complete.
        EXPECT_FALSE(preparation.Finish());
        preparation.Continue(m_settings, helper); // too late: nothing more is done
    }
    EXPECT_FALSE(fs::exists(m_shared / "shader" / "GlobalShaderDefines.h"));
    EXPECT_TRUE(Calls().empty());
    EXPECT_FALSE(HasKey());
}

// Our shaders are texts (".nsf") with their programs: a folder with them has shader files
// though it holds no effect; only a folder with neither is worth the warning.
TEST_F(ShaderCacheTest, OnlyAFolderWithoutEffectsAndShaderTextsWarnsOfNoShaderFiles)
{
    const struct
    {
        const char* what;
        bool effects;
        bool texts;
        bool warned;
    } cases[] = {{"effects", true, false, false},
                 {"shader texts", false, true, false},
                 {"neither", false, false, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The copies and sources of the row before would count as shader files, so both folders
        // start empty. The header is added in each row and does not prevent the warning by itself.
        fs::remove_all(m_shared / "shader");
        fs::remove_all(m_sources);
        fs::create_directories(m_sources);
        AddSource("common.h", "float4 tint;\n");
        if (c.effects)
            AddSource("water.fx", "technique water {}\n");
        if (c.texts)
            AddSource("nested/objects.nsf", "NSFShader Standard {}\n");
        RecordCapture records;
        ASSERT_TRUE(BuildShaderCache(m_settings, false, false));
        EXPECT_EQ(RecordCapture::Has("warning: no shader files found"), c.warned);
    }
}
} // namespace shadercachetest
