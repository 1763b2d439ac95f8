#pragma once
// The GUI on the recording device for benchmarks: a host of a fixed screen size with no
// folders, and the GUI renderer made on a recording device of that size.
#include "base/GuiDX/GuiDevice.h"
#include "base/GuiDX/GuiHostDX.h"
#include "base/GuiDX/GuiRendererDX.h"
#include "base/utils/FileIndex.h"
#include "platform/d3d9/CapabilityProfile.h"
#include "platform/d3d9/RecordingDirect3D9.h"

namespace bench
{
class RecordingGui final : public GuiHostDX
{
public:
    RecordingGui(int32 width, int32 height) : m_iWidth(width), m_iHeight(height) {}
    int32 GetScreenWidth() const override { return m_iWidth; }
    int32 GetScreenHeight() const override { return m_iHeight; }
    const FileIndex& GetMenuFolders() const override { return m_menu; }
    const WStringList& GetCastFolders() const override { return m_cast; }

    // Installs the host and makes the renderer in the font; null when either fails.
    GuiRendererDX* Start(const char16_t* font, uint32 size)
    {
        gui::GuiHost::Install(this);
        m_adapter.reset(new RecordingDirect3D9(d3d9::ShaderModel3Profile()));
        D3DPRESENT_PARAMETERS p;
        p.BackBufferWidth = static_cast<uint32>(m_iWidth);
        p.BackBufferHeight = static_cast<uint32>(m_iHeight);
        p.BackBufferFormat = D3DFMT_X8R8G8B8;
        p.SwapEffect = D3DSWAPEFFECT_DISCARD;
        p.Windowed = true;
        IDirect3DDevice9* made = nullptr;
        if (m_adapter->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_HARDWARE_VERTEXPROCESSING, &p, &made) != D3D_OK)
            return nullptr;
        m_device.reset(made);
        GUIDEVICE()->SetDevice(made);
        GuiRendererDX* renderer = GUIRENDERERDX();
        return renderer->Initialize(made, font, size) ? renderer : nullptr;
    }

private:
    int32 m_iWidth;
    int32 m_iHeight;
    FileIndex m_menu{u"."};
    WStringList m_cast;
    d3d9::UniquePtr<IDirect3D9> m_adapter;
    d3d9::UniquePtr<IDirect3DDevice9> m_device;
};
} // namespace bench
