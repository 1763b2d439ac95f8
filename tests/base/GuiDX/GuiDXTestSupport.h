#pragma once
// The GUI renderer and textures on a device: a fake application (the window height that font
// sizes scale with), a 128 x 128 recording device or, headless, the OpenGL device, with the
// GUI device holder on it, and 32-bit TGA files written by the test.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/GuiDX/GuiDevice.h"
#include "base/GuiDX/GuiHostDX.h"
#include "base/utils/FileIndex.h"
#include "base/utils/SingletonRegistry.h"
#include "platform/d3d9/CapabilityProfile.h"
#include "platform/d3d9/D3D9.h"
#include "platform/d3d9/DeviceChoice.h"
#include "platform/d3d9/RecordingDevice.h"
#include "platform/d3d9/RecordingDirect3D9.h"
#include "platform/win32/Win32.h"
#include "tests/support/TestSupport.h"

namespace guidxtest
{
class FakeApplication final : public GuiHostDX
{
public:
    int32 GetScreenWidth() const override { return width; }
    int32 GetScreenHeight() const override { return height; }
    const FileIndex& GetMenuFolders() const override { return m_menu; }
    const WStringList& GetCastFolders() const override { return m_cast; }
    int32 width = 1024;
    int32 height = 768;

private:
    FileIndex m_menu{u"."};
    WStringList m_cast;
};

// A path of the test's folder as the system's wide text.
inline WString TempPath(const std::string& name)
{
    const std::u16string wide = win32::NarrowToWide(testsupport::TempRoot() + "/" + name);
    return WString(wide.begin(), wide.end());
}

// A type 2, 32-bit, top-down TGA; pixels as 0xAARRGGBB, top row first. Its path as wide text.
inline WString WriteTga(const std::string& name, uint32 width, uint32 height, const std::vector<uint32>& pixels)
{
    std::string bytes(18, '\0');
    bytes[2] = 2;
    bytes[12] = static_cast<char>(width);
    bytes[13] = static_cast<char>(width >> 8);
    bytes[14] = static_cast<char>(height);
    bytes[15] = static_cast<char>(height >> 8);
    bytes[16] = 32;
    bytes[17] = 0x28;
    for (uint32 p : pixels)
        for (int shift : {0, 8, 16, 24})
            bytes.push_back(static_cast<char>(p >> shift));
    testsupport::WriteFile(testsupport::TempRoot() + "/" + name, bytes);
    return TempPath(name);
}

constexpr uint32 kTarget = 128;

// The GUI's singletons go before the device they sit on.
inline void DestroySingletons()
{
    SingletonRegistry::DestroyAll();
    SingletonRegistry::ForgetEmptyEntries();
}

// The GUI device holder on a 128 x 128 device: the recording one, or with UseOpenGL the
// OpenGL one (skipped where no OpenGL 2.1 context can be made).
class DeviceFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gui::GuiHost::Install(&application);
        MakeDevice(false);
    }
    void TearDown() override
    {
        DestroySingletons();
        device.reset();
        adapter.reset();
        if (m_bOpenGL)
            d3d9::UseRecordingDevice();
        gui::GuiHost::Install(nullptr);
    }

    void MakeDevice(bool openGL)
    {
        DestroySingletons();
        device.reset();
        adapter.reset();
        if (openGL)
        {
            std::string why;
            if (!d3d9::UseOpenGL(nullptr, &why))
                GTEST_SKIP() << "no OpenGL 2.1 context: " << why;
            m_bOpenGL = true;
            adapter.reset(Direct3DCreate9(D3D_SDK_VERSION));
        }
        else
            adapter.reset(new RecordingDirect3D9(d3d9::ShaderModel3Profile()));
        ASSERT_TRUE(adapter);
        parameters.BackBufferWidth = kTarget;
        parameters.BackBufferHeight = kTarget;
        parameters.BackBufferFormat = D3DFMT_X8R8G8B8;
        parameters.SwapEffect = D3DSWAPEFFECT_DISCARD;
        parameters.Windowed = true;
        D3DPRESENT_PARAMETERS p = parameters;
        IDirect3DDevice9* made = nullptr;
        ASSERT_EQ(adapter->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_HARDWARE_VERTEXPROCESSING, &p, &made),
                  D3D_OK);
        device.reset(made);
        GUIDEVICE()->SetDevice(made);
    }

    // The recording device (null on the OpenGL one).
    RecordingDevice* Recording() const { return m_bOpenGL ? nullptr : static_cast<RecordingDevice*>(device.get()); }

    // The transcript lines after the last note of that text.
    std::vector<std::string> TranscriptAfter(const std::string& note) const
    {
        const auto& lines = Recording()->GetTranscript();
        for (std::size_t i = lines.size(); i-- > 0;)
            if (lines[i] == "# " + note)
                return std::vector<std::string>(lines.begin() + static_cast<long>(i) + 1, lines.end());
        return {};
    }

    static int Count(const std::vector<std::string>& lines, const std::string& prefix)
    {
        int n = 0;
        for (const std::string& line : lines)
            n += line.rfind(prefix, 0) == 0;
        return n;
    }

    FakeApplication application;
    d3d9::UniquePtr<IDirect3D9> adapter;
    d3d9::UniquePtr<IDirect3DDevice9> device;
    D3DPRESENT_PARAMETERS parameters;

private:
    bool m_bOpenGL = false;
};
} // namespace guidxtest
