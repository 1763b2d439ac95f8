/*
 * Checks the table of shader names and the shader catalogue behind SHADERSYSTEM(), from a start
 * without a factory to the filling, lookup, release and refilling of its slots. Start makes the
 * renderer, copies the sample shader files into the working folder, has ShaderHelper compile them
 * and then lets the catalogue fill itself; the order matters because Initialize fails while there
 * is no shader factory. The catalogue outlives the single test, so TearDown empties its slots and
 * sets its time stamp back. What reaches the log is checked along with the return values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <set>
#include <string>

#include "ShaderLogCapture.h"
#include "base/graphics/CShaderSystem.h"
#include "base/graphics/GraphicsEngineHost.h"
#include "base/graphics/ShaderHelper.h"
#include "base/utils/DataImpl.h"
#include "engine/dx9renderer/SceneDrawFixture.h"
#include "engine/shaders/NiD3DRenderPass.h"
#include "engine/shaders/NiD3DShader.h"
#include "engine/shaders/NiD3DShaderFactory.h"
#include "platform/win32/Win32.h"
#include "tests/engine/main/ReportingEngineHost.h"

namespace shadersystemtest
{
namespace
{
namespace fs = std::filesystem;
using shadertest::LogCapture;

// A file-system folder as the system names it, with its trailing separator.
WString SystemFolder(const fs::path& folder)
{
    // The backslash at the end lets a caller append a file name directly, as the time stamp test
    // does with NEW.FXO.
    return ToWide(win32::WideToNarrow(win32::FromFileSystemPath(folder.string()))) + u"\\";
}

TEST(ShaderNames, TheTableGivesEachNumberItsFactoryName)
{
    // The fixed cases pin names to their numbers, which the check for doubles further down can't
    // do. -1 and 135 lie just outside the table, whose last number is 134, so the lookup has to
    // test its argument before it uses it.
    const struct
    {
        int32 value;
        const char* name;
    } cases[] = {{0, ""},
                 {103, ""},
                 {135, ""},
                 {-1, ""},
                 {1, "LitSkinning"},
                 {11, "Standard"},
                 {27, "Standard_Special"},
                 {28, "LitSkinning_Special"},
                 {32, "Shadow"},
                 {102, "BranchNBT"},
                 {104, "BranchNBTPick"},
                 {119, "ShadowMapGeneration_NoTex"},
                 {134, "Highlight_PostFX"}};
    for (const auto& c : cases)
        EXPECT_STREQ(CShaderSystem::GetShaderName(c.value), c.name) << c.value;
    // A line lost or doubled in the table shifts every name after it.
    std::set<std::string> names;
    for (int32 value = 1; value < kShaderCount; ++value)
    {
        if (value != kShaderUnnamed103)
        {
            // insert gives false as its second member when the name is already in the set, so the
            // message shows the later of two equal entries.
            EXPECT_TRUE(names.insert(CShaderSystem::GetShaderName(value)).second) << value;
        }
    }
    // kShaderCount is 135: the numbers 1 to 134 without the unnamed 103 leave 133 names.
    EXPECT_EQ(names.size(), 133u);
    EXPECT_EQ(names.count(""), 0u);
}

TEST(ShaderCatalogueStartUp, WithoutAFactoryItFailsAndKeepsWhatItHeld)
{
    // Holds only while no earlier test in the same process has left a shader factory behind.
    ASSERT_EQ(NiD3DShaderFactory::GetFactory(), nullptr);
    LogCapture log;
    CShaderSystem* system = SHADERSYSTEM();
    EXPECT_EQ(system->m_NewestShaderFileTime, -1);
    // The 5 is a marker: finding it again after the failed call shows that Initialize gave up
    // before it touched the stamp.
    system->m_NewestShaderFileTime = 5;
    EXPECT_FALSE(system->Initialize({}));
    EXPECT_EQ(system->m_NewestShaderFileTime, 5);
    // The return value says only that the start failed; the reason has to reach the log, exactly
    // once and under the system's own file name.
    ASSERT_EQ(LogCapture::Errors().size(), 1u);
    EXPECT_NE(LogCapture::Errors()[0].find("FILE: \"ShaderSystem\""), std::string::npos);
    EXPECT_EQ(LogCapture::Comments(LogCapture::Errors())[0], "NiD3DShaderFactory could not be retrieved!");
}

// The shader folder's texts and programs compiled as the start-up does it, on the recording
// device, with the start-up's error report installed.
class ShaderCatalogue : public scenedraw::SceneDraw
{
protected:
    void Start(const D3DCapabilityProfile& profile)
    {
        Make(profile);
        ASSERT_NE(m_spRenderer, nullptr);
        // The listing does not go into subfolders, and copy_file throws when the target exists, so
        // the working folder must not hold these names yet.
        for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(SKYROUTE_SOURCE_DIR) / "data" / "shader"))
            fs::copy_file(entry.path(), fs::current_path() / entry.path().filename());
        m_kFolder = SystemFolder(fs::current_path());
        ShaderHelper helper;
        // Standard output is held back while the helper works and then dropped; errors are looked
        // for in the log instead.
        testing::internal::CaptureStdout();
        ASSERT_TRUE(helper.SetupShaderSystem({ToNarrow(m_kFolder)}));
        testing::internal::GetCapturedStdout();
        EXPECT_TRUE(LogCapture::Errors().empty()) << testing::PrintToString(LogCapture::Errors());
        // Without a second argument this is the eager fill. A test that wants the slots made at
        // first use calls Initialize again with true.
        ASSERT_TRUE(SHADERSYSTEM()->Initialize({m_kFolder}));
    }
    void TearDown() override
    {
        // Before the renderer goes, as the graphics system's shutdown does. The stamp is
        // never lowered, so the next test starts unstamped.
        if (CShaderSystem::Exists())
        {
            SHADERSYSTEM()->ReleaseShaders();
            SHADERSYSTEM()->m_NewestShaderFileTime = -1;
        }
        SceneDraw::TearDown();
    }

    // Members are built in this order and destroyed in reverse, so the log capture is there before
    // the host below and outlasts it.
    LogCapture m_kLog;
    WString m_kFolder;
    testsupport::ReportingEngineHost<GraphicsEngineHost> m_kShaderHost{&ShaderHelper::ReportError};
};

// With programs the GLSL implementation is chosen, without them the fixed-function one.
class ShaderCatalogueProfiles : public ShaderCatalogue, public testing::WithParamInterface<bool>
{
};

TEST_P(ShaderCatalogueProfiles, TheSampleObjectShadersAreServedByNumberAndByName)
{
    // The parameter picks the device profile and is also the expected answer further down: under
    // shader model 3 the first pass has both programs, under shader model 1 it has neither.
    const bool programs = GetParam();
    Start(programs ? d3d9::ShaderModel3Profile() : d3d9::ShaderModel1Profile());
    CShaderSystem* system = SHADERSYSTEM();
    for (const EShader value :
         {kShaderStandard, kShaderStandard_NoTex, kShaderShadow, kShaderLitSkinning, kShaderSkinnedPicking})
    {
        NiShader* shader = system->GetShader(value);
        ASSERT_NE(shader, nullptr) << value;
        EXPECT_STREQ(shader->GetName(), CShaderSystem::GetShaderName(value));
        auto* drawable = dynamic_cast<NiD3DShader*>(shader);
        ASSERT_NE(drawable, nullptr);
        // Its programs are made when it is first set up for drawing.
        ASSERT_TRUE(drawable->IsInitialized() || drawable->Initialize(m_spRenderer)) << value;
        ASSERT_NE(drawable->GetPass(0), nullptr);
        EXPECT_EQ(drawable->GetPass(0)->GetVertexShaderProgram() != nullptr, programs) << value;
        EXPECT_EQ(drawable->GetPass(0)->GetPixelShaderProgram() != nullptr, programs) << value;
    }
    // Lookup by name ignores case but wants the whole name: these two are found, while the mere
    // beginning "Standard_" below is not.
    EXPECT_EQ(system->FindShaderByName(u"standard_notex"), system->GetShader(kShaderStandard_NoTex));
    EXPECT_EQ(system->FindShaderByName(u"SHADOW"), system->GetShader(kShaderShadow));
    // Known to the factory but not a catalogue shader.
    const NiRefPtr<NiShader> unlit = NiD3DShaderFactory::GetFactory()->RetrieveShader("UnlitTextured", 0, false);
    // If the factory did not know this shader either, the failed lookup after it would prove
    // nothing about the catalogue.
    EXPECT_NE(unlit, nullptr);
    EXPECT_EQ(system->FindShaderByName(u"unlittextured"), nullptr);
    EXPECT_EQ(system->FindShaderByName(u"Standard_"), nullptr);
    EXPECT_TRUE(LogCapture::Errors().empty()) << testing::PrintToString(LogCapture::Errors());
}

// testing::Bool() gives false and true, so the test runs twice, named FixedFunction and Programs.
INSTANTIATE_TEST_SUITE_P(ShaderModels, ShaderCatalogueProfiles, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "Programs" : "FixedFunction";
                         });

// Drawing code asks every frame: an empty slot is reported once until the next fill.
TEST_F(ShaderCatalogue, AnEmptySlotIsReportedOnceUntilTheCatalogueIsFilledAgain)
{
    Start(d3d9::ShaderModel3Profile());
    CShaderSystem* system = SHADERSYSTEM();
    LogCapture::Console().clear();
    // The cases run in order on one catalogue, which remembers what it has reported: FurSkinning
    // is written at its first call and silent at its second. The unnamed 103 is reported as well,
    // with nothing between the two spaces, while kShaderNone and numbers outside the table get
    // null in silence.
    const struct
    {
        int32 value;
        const char* record; // none for a silent answer
    } cases[] = {{kShaderNone, nullptr},
                 {kShaderUnnamed103, "Shader  not found"},
                 {kShaderFurSkinning, "Shader FurSkinning not found"},
                 {kShaderFurSkinning, nullptr},
                 {kShaderUnnamed103, nullptr},
                 {kShaderCount, nullptr},
                 {-7, nullptr}};
    for (const auto& c : cases)
    {
        // Cleared for each case, so that a record of the call before can't pass for one of this
        // call.
        LogCapture::Console().clear();
        EXPECT_EQ(system->GetShader(c.value), nullptr) << c.value;
        const std::vector<std::string> expected =
            c.record ? std::vector<std::string>{c.record} : std::vector<std::string>{};
        EXPECT_EQ(LogCapture::Comments(LogCapture::Console()), expected) << c.value;
    }

    // Filled again: reported again, once.
    ASSERT_TRUE(system->Initialize({m_kFolder}));
    LogCapture::Console().clear();
    EXPECT_EQ(system->GetShader(kShaderFurSkinning), nullptr);
    EXPECT_EQ(system->GetShader(kShaderFurSkinning), nullptr);
    EXPECT_EQ(LogCapture::Comments(LogCapture::Console()),
              (std::vector<std::string>{"Shader FurSkinning not found"}));

    // Console logging off: still null, nothing written.
    ASSERT_TRUE(system->Initialize({m_kFolder}));
    // Switched off after the refill, when FurSkinning is due to be reported again; without that
    // refill the silence would prove nothing.
    ERROR()->SetConsoleLog(false);
    LogCapture::Console().clear();
    EXPECT_EQ(system->GetShader(kShaderFurSkinning), nullptr);
    EXPECT_TRUE(LogCapture::Console().empty());
}

TEST_F(ShaderCatalogue, ReleasedShadersAreNotFoundUntilTheNextInitialize)
{
    Start(d3d9::ShaderModel3Profile());
    CShaderSystem* system = SHADERSYSTEM();
    // The test's own reference keeps the shader alive through the release, so its count can still
    // be read afterwards.
    NiRefPtr<NiShader> standard = system->GetShader(kShaderStandard);
    ASSERT_NE(standard, nullptr);
    const std::uint32_t held = standard->GetRefCount();
    system->ReleaseShaders();
    // One less, because the slot gives up the single reference it held.
    EXPECT_EQ(standard->GetRefCount(), held - 1);
    LogCapture::Console().clear();
    for (const EShader value : {kShaderStandard, kShaderStandard_NoTex, kShaderShadow})
        EXPECT_EQ(system->GetShader(value), nullptr);
    // A failed lookup by name writes no record: the list below holds just the three from
    // GetShader.
    EXPECT_EQ(system->FindShaderByName(u"standard"), nullptr);
    EXPECT_EQ(LogCapture::Comments(LogCapture::Console()),
              (std::vector<std::string>{"Shader Standard not found", "Shader Standard_NoTex not found",
                                        "Shader Shadow not found"}));

    ASSERT_TRUE(system->Initialize({m_kFolder}));
    // The refill serves the same object again, not a second shader of that name.
    EXPECT_EQ(system->GetShader(kShaderStandard), standard);
}

// At first use a slot is made when first asked for, by number or by name, and the rest all at
// once; the shaders are those an eager fill makes, and a release leaves none to make.
TEST_F(ShaderCatalogue, ShadersMadeAtFirstUseAreTheOnesAFillMakes)
{
    Start(d3d9::ShaderModel3Profile());
    CShaderSystem* system = SHADERSYSTEM();
    // Names by slot as the eager fill left them. A slot without a shader keeps an empty string, so
    // the comparison below also notices a slot that first use fills and the eager fill does not.
    std::array<std::string, kShaderCount> eager;
    for (int32 value = 0; value < kShaderCount; ++value)
        if (const NiShader* shader = system->m_Shaders[static_cast<std::size_t>(value)]; shader && shader->GetName())
            eager[static_cast<std::size_t>(value)] = shader->GetName();

    // With true, Initialize succeeds and leaves the slots empty; the requests that follow fill
    // them one by one.
    ASSERT_TRUE(system->Initialize({m_kFolder}, true));
    EXPECT_TRUE(std::ranges::all_of(system->m_Shaders, [](const NiRefPtr<NiShader>& s) { return !s; }));
    NiShader* standard = system->GetShader(kShaderStandard);
    ASSERT_NE(standard, nullptr);
    EXPECT_EQ(system->m_Shaders[kShaderStandard], standard);
    EXPECT_EQ(system->m_Shaders[kShaderShadow], nullptr);
    // EXPECT_EQ takes the slot by reference and compares after both arguments are evaluated, so it
    // sees the shader the lookup has just put there.
    EXPECT_EQ(system->FindShaderByName(u"SHADOW"), system->m_Shaders[kShaderShadow]);
    EXPECT_NE(system->m_Shaders[kShaderShadow], nullptr);
    EXPECT_EQ(system->m_Shaders[kShaderStandard_NoTex], nullptr);
    EXPECT_EQ(system->FindShaderByName(u"unlittextured"), nullptr) << "not a catalogue shader, after all are made";
    // Fills whatever is still empty, so that the whole table can be compared with the eager one.
    system->RetrieveAll();
    for (int32 value = 0; value < kShaderCount; ++value)
    {
        const NiShader* shader = system->m_Shaders[static_cast<std::size_t>(value)];
        EXPECT_EQ(shader && shader->GetName() ? std::string(shader->GetName()) : std::string(),
                  eager[static_cast<std::size_t>(value)])
            << value;
    }

    ASSERT_TRUE(system->Initialize({m_kFolder}, true));
    // The release has to end the making at first use too, or GetShader would simply make Standard
    // again.
    system->ReleaseShaders();
    EXPECT_EQ(system->GetShader(kShaderStandard), nullptr);
}

TEST_F(ShaderCatalogue, TheStampIsTheNewestShaderFileOfAllFoldersAndIsNeverLowered)
{
    // Make without Start: the test is about file times, so the files hold a single letter and no
    // sample shaders are copied.
    Make(d3d9::ShaderModel3Profile());
    const fs::path older = fs::current_path() / "older";
    const fs::path newer = fs::current_path() / "newer";
    fs::create_directories(older / "Sub");
    fs::create_directories(newer);
    const auto now = fs::file_time_type::clock::now();
    // The time is set after the text, since writing a file gives it a new time.
    const auto write = [](const fs::path& path, fs::file_time_type time) {
        testsupport::WriteFile(path.string(), "x");
        fs::last_write_time(path, time);
    };
    // notes.txt is the newest but does not count. Of the others NEW.FXO, 48 hours old, beats
    // deep.glsl at 60, old.fx at 72 and text.nsf at 96, so the stamp also shows that endings are
    // matched whatever their case.
    write(older / "old.fx", now - std::chrono::hours(72));
    write(older / "Sub" / "deep.glsl", now - std::chrono::hours(60));
    write(older / "notes.txt", now); // not a shader file
    write(newer / "NEW.FXO", now - std::chrono::hours(48));
    write(newer / "text.nsf", now - std::chrono::hours(96));

    CShaderSystem* system = SHADERSYSTEM();
    ASSERT_TRUE(system->Initialize({SystemFolder(older), u"", SystemFolder(newer)}));
    const int64 expected = GetFileTimeStamp(SystemFolder(newer) + u"NEW.FXO");
    ASSERT_NE(expected, -1);
    // If both files had the same stamp, the next check could not tell which folder had won.
    EXPECT_GT(expected, GetFileTimeStamp(SystemFolder(older) + u"Sub\\deep.glsl"));
    EXPECT_EQ(system->m_NewestShaderFileTime, expected);

    // Our own program texts count as well.
    write(older / "Sub" / "deep.glsl", now - std::chrono::hours(24));
    ASSERT_TRUE(system->Initialize({SystemFolder(older)}));
    const int64 program = GetFileTimeStamp(SystemFolder(older) + u"Sub\\deep.glsl");
    EXPECT_GT(program, expected);
    EXPECT_EQ(system->m_NewestShaderFileTime, program);

    // NEW.FXO at 48 hours is older than the stamp now held, that of deep.glsl at 24, so the stamp
    // stays. The missing folder does not make Initialize fail.
    ASSERT_TRUE(system->Initialize({SystemFolder(newer), SystemFolder(fs::current_path() / "missing")}));
    EXPECT_EQ(system->m_NewestShaderFileTime, program);
}
} // namespace
} // namespace shadersystemtest
