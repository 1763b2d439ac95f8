/*
 * Starts the renderer, the GUI's device modules and the base data under chosen device capability
 * profiles, and checks the outcome. The tests set size, mode and configuration on one
 * TestApplication, then call CreateRenderer and InitDxModuls, which take no arguments and leave
 * their results in that application and in the GUI singletons. Refusals are read back from
 * captured log records. InitDxModuls needs a renderer with a device, so CreateRenderer comes
 * first.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "base/GuiDX/GuiDevice.h"
#include "base/GuiDX/GuiRendererDX.h"
#include "base/GuiDX/GuiTextureManager.h"
#include "base/GuiDX/GuiTransformPool.h"
#include "base/application/RendererStart.h"
#include "base/graphics/GraphicData.h"
#include "base/gui/GuiHost.h"
#include "base/gui/StdValues.h"
#include "base/utils/IniFile.h"
#include "base/utils/SingletonRegistry.h"
#include "engine/dx9renderer/NiDX9Renderer.h"
#include "platform/d3d9/CapabilityProfile.h"
#include "support/TestSupport.h"
#include "tests/base/application/TestApplication.h"

namespace rendererstarttest
{
using apptest::RecordCapture;
using apptest::TestApplication;

namespace
{
// The profile is set before the library shuts down, and the display formats are added after it, so
// the next renderer starts from this profile with exactly these three formats added here.
void UseProfile(const D3DCapabilityProfile& profile)
{
    d3d9::SetCapabilityProfile(profile);
    NiDX9Renderer::LibraryShutdown();
    for (D3DFORMAT format : {D3DFMT_X8R8G8B8, D3DFMT_R5G6B5, D3DFMT_X1R5G5B5})
        NiDX9Renderer::AddDisplayFormat(format);
}

class RendererStart : public testing::Test
{
protected:
    void SetUp() override
    {
        // The profile outlives a single test, so each one begins by selecting the default again.
        UseProfile(d3d9::ShaderModel3Profile());
        // Larger than the 1024 x 768 that the shader model 1 profile allows, so the fallback test
        // needs no size of its own.
        app.m_iClientWidth = 1280;
        app.m_iClientHeight = 1024;
        // Set to true so that a start which stops the run shows up as a change to false.
        app.m_bRunning = true;
    }
    void TearDown() override
    {
        // The renderer is released before the singletons go and before UseProfile shuts its
        // library down; it must not outlive either.
        app.m_spRenderer = nullptr;
        SingletonRegistry::DestroyAll();
        UseProfile(d3d9::ShaderModel3Profile());
    }

    TestApplication app;
};
} // namespace

TEST_F(RendererStart, RefusedSizeFallsBackTo1024x768AndTheWindowFollows)
{
    // 1280 x 1024 exceeds this limit and is refused, the second try at 1024 x 768 fits, and that
    // size is written back to the client fields.
    UseProfile(d3d9::ShaderModel1Profile()); // back buffers up to 1024 x 768
    RecordCapture records;
    ASSERT_TRUE(CreateRenderer());
    ASSERT_NE(app.m_spRenderer, nullptr);
    EXPECT_EQ(app.m_spRenderer->GetWidth(), 1024u);
    EXPECT_EQ(app.m_iClientWidth, 1024);
    EXPECT_EQ(app.m_iClientHeight, 768);
    EXPECT_TRUE(RecordCapture::Has("Created Renderer: Recording Adapter SM1 (HAL- MT HWVP)"));
    EXPECT_TRUE(app.m_bRunning);
}

TEST_F(RendererStart, ArgumentsFollowWindowModeSyncAndMultisampling)
{
    const struct
    {
        bool fullscreen;
        bool noSync;
        int32 multisample;
        // Fullscreen alone raises the flags from 32 to 36. Switching sync off leaves them at 32
        // and shows only in the interval, which drops from 1 to 0.
        uint32 flags, interval;
    } cases[] = {
        {false, false, 0, 32, 1},
        {false, true, 4, 32, 0},
        {true, false, 0, 36, 1},
    };
    for (const auto& c : cases)
    {
        app.m_bFullscreen = c.fullscreen;
        // Replaces the fixture's 1280 x 1024, so every case asks for a size whose width is checked
        // below.
        app.m_iClientWidth = 1024;
        app.m_iClientHeight = 768;
        app.m_uSpecialFlags = c.noSync ? uint32(kFlagNoSync) : 0u;
        app.m_config.m_iMultisample = c.multisample;
        ASSERT_TRUE(CreateRenderer()) << NiDX9Renderer::GetLastErrorString();
        const auto& arguments = app.m_spRenderer->GetCreationArguments();
        EXPECT_EQ(arguments.flags, c.flags);
        EXPECT_EQ(arguments.presentationInterval, c.interval);
        EXPECT_EQ(arguments.frameBufferMode, static_cast<uint32>(c.multisample));
        EXPECT_EQ(arguments.width, 1024u);
        EXPECT_EQ(app.m_spRenderer->GetPresentParameters().Windowed, !c.fullscreen);
    }
}

TEST_F(RendererStart, BothSizesRefusedStopsTheRun)
{
    // A copy is narrowed to 640 x 480, below both the requested size and the 1024 x 768 fallback,
    // so neither attempt can succeed.
    D3DCapabilityProfile tiny = d3d9::ShaderModel1Profile();
    tiny.maxBackBufferWidth = 640;
    tiny.maxBackBufferHeight = 480;
    UseProfile(tiny);
    RecordCapture records;
    EXPECT_FALSE(CreateRenderer());
    EXPECT_EQ(app.m_spRenderer, nullptr);
    EXPECT_TRUE(RecordCapture::Has("Could not create the renderer!"));
    EXPECT_FALSE(app.m_bRunning);
}

TEST_F(RendererStart, DebugRunsTakeTheDialogsRendererAtTheWindowSize)
{
    setenv("SKYROUTE_HEADLESS", "1", 1);
    app.m_config.m_bDebug = true;
    RecordCapture records;
    // Without a window there is nothing to choose on, and no renderer error is written.
    EXPECT_FALSE(CreateRenderer());
    EXPECT_FALSE(RecordCapture::Has("Could not create the renderer!"));

    // The size is set before Create, since the window has to exist at 800 x 600 before the
    // renderer is made for it.
    app.m_iClientWidth = 800;
    app.m_iClientHeight = 600;
    app.Create();
    ASSERT_NE(app.m_hWnd, nullptr);
    ASSERT_TRUE(CreateRenderer());
    EXPECT_EQ(app.m_spRenderer->GetWidth(), 800u);
    EXPECT_EQ(app.m_iClientHeight, 600);
    EXPECT_FALSE(app.m_bFullscreen);
    // Teardown runs in reverse of creation: the renderer lets go of the window before the window
    // is destroyed, and the window layer stops last.
    app.m_spRenderer = nullptr;
    win32::DestroyWindow(app.m_hWnd);
    app.m_hWnd = nullptr;
    win32::StopWindowLayer();
}

TEST_F(RendererStart, DxModulsSitOnTheRenderersDevice)
{
    // Without a renderer there is no device to build on, so the call reports failure and can be
    // repeated once one exists.
    EXPECT_FALSE(InitDxModuls());
    ASSERT_TRUE(CreateRenderer());
    ASSERT_TRUE(InitDxModuls());
    EXPECT_EQ(GUIDEVICE()->GetDevice(), app.m_spRenderer->GetD3DDevice());
    EXPECT_EQ(GUIDEVICE()->GetSavedViewport().Width, 1280u);
    EXPECT_EQ(GUIDEVICE()->GetSavedViewport().Height, 1024u);
    // The default font is the renderer's font 0; the GUI reaches all three through its host.
    EXPECT_EQ(GUIRENDERERDX()->GetFontCount(), 1);
    EXPECT_EQ(GUIRENDERERDX()->GetCurrentFont(), 0);
    EXPECT_EQ(gui::GuiHost::Get()->GetRenderer(), GUIRENDERERDX());
    EXPECT_EQ(gui::GuiHost::Get()->GetTextureManager(), GUITEXTUREMANAGER());
    EXPECT_EQ(gui::GuiHost::Get()->GetTransformPool(), GUITRANSFORMPOOL());

    // A device reset takes the GUI's drawers away before it and brings them back after. A
    // loss the renderer notices is reported twice (its lost callback, then the reset): the
    // second report changes nothing.
    app.OnDeviceReset(true);
    EXPECT_TRUE(GUIRENDERERDX()->IsDeviceLost());
    {
        // A capture of its own covers just the second report, so the record written by the first
        // one cannot be mistaken for it.
        RecordCapture again;
        app.OnDeviceReset(true);
        EXPECT_FALSE(RecordCapture::Has("Device reset before..."));
    }
    EXPECT_TRUE(GUIRENDERERDX()->IsDeviceLost());
    app.OnDeviceReset(false);
    EXPECT_FALSE(GUIRENDERERDX()->IsDeviceLost());

    RecordCapture records;
    // Comes last because it takes the device from the renderer the earlier checks rely on.
    app.m_spRenderer->SetD3DDevice(nullptr);
    EXPECT_FALSE(InitDxModuls());
    EXPECT_TRUE(RecordCapture::Has("Init dx moduls. Could not create GUIRENDERERDX!"));
}

TEST_F(RendererStart, BaseDataPreloadsWhatTheInitFoldersList)
{
    RecordCapture records;
    // No version definition is set yet, so there is no folder list to read and the failure is
    // logged.
    app.LoadBaseData();
    EXPECT_TRUE(RecordCapture::Has("Application::LoadBaseData(): failed"));

    // Init folders as the definition names them: relative to the working folder.
    const std::string work = std::filesystem::current_path().string();
    // The folder "none" gets no preload.ini, which shows that a missing one does not keep "last"
    // from being read.
    testsupport::WriteFile(work + "/skyroute.def", "initpath=first,none,last\r\n");
    // The second item is a\b/c once the escape is resolved. The backslash wins over the later
    // slash, giving "a" and "b/c", which the refusal joins as a/b/c.
    testsupport::WriteFile(work + "/first/preload.ini",
                           "folder=ground,sky\r\nfile=textures/sky.dds,a\\b/c,sky.dds\r\n");
    testsupport::WriteFile(work + "/last/preload.ini", "file=models\\plane.nif,textures/sky.dds\r\n");
    app.m_pVersionDef = std::make_unique<IniFile>(false);
    ASSERT_TRUE(app.m_pVersionDef->Open(u"skyroute.def", false, false, false));
    app.LoadBaseData();

    // Split at the last backslash, else the last slash; an item without either is skipped.
    // Nothing of them is in the (empty) graphic data, so each load is refused by name.
    std::vector<std::string> refused;
    for (const std::string& text : RecordCapture::Texts())
    {
        // The name is what stands between this opening bracket and the next closing one.
        const std::string prefix = "graphicdata: graphic resource not available (";
        if (const std::size_t at = text.find(prefix); at != std::string::npos)
            refused.push_back(text.substr(at + prefix.size(), text.find(')', at) - at - prefix.size()));
    }
    // The order is that of the init folders, then of the items in each. textures/sky.dds appears
    // twice because both folders list it and repeats are not filtered out.
    EXPECT_EQ(refused, (std::vector<std::string>{"textures/sky.dds", "a/b/c", "models/plane.nif", "textures/sky.dds"}));
}
} // namespace rendererstarttest
