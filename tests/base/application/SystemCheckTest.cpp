/*
 * Runs the hardware check against simulated Direct3D 9 adapters and looks at what it leaves
 * behind. UseProfile installs an adapter, Config supplies three resolutions and a chosen one, and
 * SystemCheck then fills in shader versions, anisotropy and multisample types. If the chosen
 * resolution does not fit, the check also moves it and updates the "ScreenResolution" option. The
 * tests therefore compare the config, the options singleton, the saved file and the log records.
 * The capability profile is shared by the whole process, so each test must install its own before
 * calling the check.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/application/AppConfig.h"
#include "base/application/Options.h"
#include "base/application/SystemCheck.h"
#include "base/utils/SingletonRegistry.h"
#include "engine/dx9renderer/NiDX9Renderer.h"
#include "platform/d3d9/CapabilityProfile.h"
#include "platform/win32/Win32.h"
#include "support/TestSupport.h"
#include "tests/base/application/TestApplication.h"

namespace systemchecktest
{
using apptest::RecordCapture;

namespace
{
// Makes the given adapter the current one. The profile goes in first, then the renderer library is
// shut down and its three display formats are registered anew, so one test's adapter does not
// carry over into the next.
void UseProfile(const D3DCapabilityProfile& profile)
{
    d3d9::SetCapabilityProfile(profile);
    NiDX9Renderer::LibraryShutdown();
    for (D3DFORMAT format : {D3DFMT_X8R8G8B8, D3DFMT_R5G6B5, D3DFMT_X1R5G5B5})
        NiDX9Renderer::AddDisplayFormat(format);
}

class SystemCheckTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_settings = testsupport::MakeTempFolder("settings");
        // Saving the options writes config.ini into this folder, so a test that changes the
        // resolution touches only temporary files.
        OPTIONS()->m_sUserSettingsFolder = ToWString16(win32::FromFileSystemPath(m_settings));
        // SystemCheck changes an option that must already exist. Value and committed value start
        // out equal, so a later difference from "1280x1024" in either comes from the check.
        OptionEntry resolution;
        resolution.name = "ScreenResolution";
        resolution.value = "1280x1024";
        resolution.committedValue = resolution.value;
        OPTIONS()->m_entries.push_back(resolution);
    }
    void TearDown() override
    {
        SingletonRegistry::DestroyAll();
        // Puts the shader model 3 adapter back for whatever test runs next in this process.
        UseProfile(d3d9::ShaderModel3Profile());
    }

    // The list runs from small to large, with 1280 x 1024 at index 2, and starts without
    // multisample types, so those found later were learned by the check. Width and height are the
    // chosen resolution and need not be in the list.
    static AppConfig Config(int32 width, int32 height)
    {
        AppConfig config;
        // The element type is deduced from the first pair alone; the other braces are converted to
        // it.
        for (auto [w, h] : {std::pair{800u, 600u}, {1024u, 768u}, {1280u, 1024u}})
            config.m_resolutions.push_back({{}, w, h});
        config.m_iWidth = width;
        config.m_iHeight = height;
        return config;
    }

    std::string m_settings;
};
} // namespace

TEST_F(SystemCheckTest, ModernAdapterKeepsTheChosenResolution)
{
    UseProfile(d3d9::ShaderModel3Profile());
    AppConfig config = Config(1280, 1024);
    RecordCapture records;
    SystemCheck(config);

    EXPECT_FLOAT_EQ(config.m_fVertexShaderVersion, 3.0f);
    EXPECT_FLOAT_EQ(config.m_fPixelShaderVersion, 3.0f);
    EXPECT_EQ(config.m_uMaxAnisotropy, 16u);
    ASSERT_EQ(config.m_resolutions.size(), 3u);
    for (const Resolution& resolution : config.m_resolutions)
        EXPECT_EQ(resolution.multisampleTypes, (STDvector<int32>{1, 2, 4, 8})) << resolution.width;
    EXPECT_EQ(config.m_iWidth, 1280);
    EXPECT_EQ(OPTIONS()->FindOption("ScreenResolution")->value, "1280x1024");
    EXPECT_FALSE(RecordCapture::Has("not supported"));

    // The last two lines stop before their values, which depend on the machine running the test.
    // Has looks for a part of a record, so the label is enough.
    for (const char* line : {"- Hardwareinfo", "- GraphicsAdapter          : Recording Adapter SM3",
                             "- Vertex shader version    : 3.0", "- Pixel shader version     : 3.0",
                             "- Number of CPUs           : ", "- CPU Architecture/Features: "})
        EXPECT_TRUE(RecordCapture::Has(line)) << line;
}

TEST_F(SystemCheckTest, OldAdapterFallsBackAndSavesTheResolution)
{
    UseProfile(d3d9::ShaderModel1Profile());
    AppConfig config = Config(1280, 1024);
    RecordCapture records;
    SystemCheck(config);

    EXPECT_FLOAT_EQ(config.m_fVertexShaderVersion, 1.1f);
    EXPECT_FLOAT_EQ(config.m_fPixelShaderVersion, 1.4f);
    EXPECT_EQ(config.m_uMaxAnisotropy, 2u);
    // 1280 x 1024 is no mode of this adapter: it learns no multisampling and is not chosen.
    ASSERT_EQ(config.m_resolutions.size(), 3u);
    EXPECT_EQ(config.m_resolutions[0].multisampleTypes, STDvector<int32>{1});
    EXPECT_TRUE(config.m_resolutions[2].multisampleTypes.empty());
    EXPECT_TRUE(RecordCapture::Has("Selected Resolution [1280,1024] is not supported by the renderer"));
    // The choice moves to 1024 x 768 and not to the first list entry, 800 x 600, although the
    // adapter supports that too.
    EXPECT_EQ(config.m_iWidth, 1024);
    EXPECT_EQ(config.m_iHeight, 768);
    const OptionEntry* option = OPTIONS()->FindOption("ScreenResolution");
    EXPECT_EQ(option->value, "1024x768");
    // Both values must move together, and the file is read back to show that the new resolution
    // was also saved.
    EXPECT_EQ(option->committedValue, "1024x768");
    EXPECT_NE(testsupport::ReadFile(m_settings + "/config.ini").find("1024x768"), std::string::npos);
}

TEST_F(SystemCheckTest, ResolutionsWithoutMultisamplingDisappear)
{
    // A copy, so that removing the multisample types affects only this test.
    D3DCapabilityProfile profile = d3d9::ShaderModel1Profile();
    profile.multiSampleTypes.clear();
    UseProfile(profile);
    // The chosen resolution is one of those about to be removed, which forces the check to pick
    // another.
    AppConfig config = Config(1024, 768);
    SystemCheck(config);
    // The two adapter modes go; the resolution no mode matched stays and is the fallback.
    ASSERT_EQ(config.m_resolutions.size(), 1u);
    EXPECT_EQ(config.m_resolutions[0].width, 1280u);
    EXPECT_EQ(config.m_iWidth, 1280);
    EXPECT_EQ(OPTIONS()->FindOption("ScreenResolution")->value, "1280x1024");
}

TEST_F(SystemCheckTest, MissingDescriptionsEndTheCheckEarly)
{
    D3DCapabilityProfile noAdapter = d3d9::ShaderModel3Profile();
    noAdapter.adapterCount = 0;
    D3DCapabilityProfile noDevice = d3d9::ShaderModel3Profile();
    // 0 is not a value of D3DDEVTYPE, so the adapter is still there but describes no usable
    // device.
    noDevice.caps.DeviceType = static_cast<D3DDEVTYPE>(0);
    const struct
    {
        D3DCapabilityProfile profile;
        const char* error;
    } cases[] = {{noAdapter, "Could not get Adapter Description"},
                 {noDevice, "Could not get Device Description, maybe no Direct3D Device installed?"}};
    for (const auto& c : cases)
    {
        UseProfile(c.profile);
        AppConfig config = Config(1280, 1024);
        // Its constructor empties the captured texts, so each case sees only its own records.
        RecordCapture records;
        SystemCheck(config);
        EXPECT_TRUE(RecordCapture::Has(c.error)) << c.error;
        EXPECT_FALSE(RecordCapture::Has("- Hardwareinfo")) << c.error;
        // Nothing past the failed description was filled in: the shader version is still 0, and
        // the chosen 1280 stays without being tested against any mode.
        EXPECT_EQ(config.m_fPixelShaderVersion, 0.0f);
        EXPECT_EQ(config.m_iWidth, 1280);
        EXPECT_TRUE(config.m_resolutions[0].multisampleTypes.empty());
    }
}

// Needs no fixture, as the function takes just the number. The numbers are those Windows uses for
// processor architectures, where 9 is x64 and 65535 stands for unknown.
TEST(SystemCheck, ProcessorArchitectureNames)
{
    const std::pair<uint32, const char*> names[] = {{9, "AMD64"}, {65535, "Unknown"}, {5, ""}};
    for (const auto& [number, name] : names)
        EXPECT_EQ(ProcessorArchitectureName(number), name) << number;
}
} // namespace systemchecktest
