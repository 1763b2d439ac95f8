/*
 * Turns the adapter table of the renderer into plain entries for the device dialog, then turns the
 * user's choice into creation arguments and a renderer. ReadAdapters fills the table, the dialog
 * picks from it, RendererArguments translates the pick and the factory creates. The entries point
 * into both the table and the engine's adapter list, so these must outlive the dialog.
 */
#include "base/graphics/RendererSelectDialog.h"

#include <memory>
#include <string_view>

#include "base/graphics/DisplayDeviceDialog.h"
#include "base/graphics/GraphicsHost.h"
#include "engine/dx9renderer/NiDX9AdapterList.h"
#include "platform/win32/Window32.h"

namespace
{
// Compared with DisplayDeviceEntry::GetType, which carries the D3DDEVTYPE value; D3DDEVTYPE_REF is
// 2.
constexpr uint32 kReferenceRasteriser = 2;

// The display format a back buffer is shown in.
D3DFORMAT DisplayFormatOf(D3DFORMAT backBuffer)
{
    // Display modes carry no alpha, so a back buffer with alpha is looked up under the X format of
    // the same layout. Without this step the format searches below would be made with a format no
    // display mode has.
    if (backBuffer == D3DFMT_A8R8G8B8)
        return D3DFMT_X8R8G8B8;
    if (backBuffer == D3DFMT_A1R5G5B5)
        return D3DFMT_X1R5G5B5;
    return backBuffer;
}

// A device description of the renderer's adapter table.
class RendererDeviceEntry : public DisplayDeviceEntry
{
public:
    // Keeps only a reference: the description belongs to the adapter list and must live as long as
    // this entry.
    explicit RendererDeviceEntry(const NiDX9DeviceDesc& desc) : m_Desc(desc) {}
    uint32 GetType() const override { return uint32(m_Desc.GetDeviceType()); }
    bool IsUsable() const override { return m_Desc.IsValid(); }
    bool CanRenderWindowed() const override { return m_Desc.IsDesktopUsable(); }
    D3DFORMAT GetWindowFormat(bool deepDepth) const override
    {
        return NiDX9Renderer::FrameBufferFormatToD3D(m_Desc.ChooseFrameBufferFormat(true, deepDepth ? 32 : 16));
    }
    D3DFORMAT GetDepthFormat(D3DFORMAT backBuffer, bool deepDepth) const override
    {
        return m_Desc.ChooseDepthStencilFormat(DisplayFormatOf(backBuffer), backBuffer, deepDepth ? 32 : 16, 0);
    }
    uint32 GetNonMaskableLevels(bool windowed, D3DFORMAT backBuffer, D3DFORMAT depth) const override
    {
        const NiDX9FormatDesc* format = m_Desc.FindDisplayFormat(DisplayFormatOf(backBuffer));
        // A display format the device doesn't list gives 0 levels, the same answer as no support.
        return format ? format->MultisampleQualityLevels(windowed, backBuffer, depth) : 0;
    }
    bool SupportsSamples(bool windowed, uint32 samples, D3DFORMAT backBuffer, D3DFORMAT depth) const override
    {
        const NiDX9FormatDesc* format = m_Desc.FindDisplayFormat(DisplayFormatOf(backBuffer));
        return format && format->SupportsMultisample(windowed, samples, backBuffer, depth);
    }

private:
    const NiDX9DeviceDesc& m_Desc;
};

// The adapters hold raw pointers to the devices. Each device is allocated on its own, so those
// pointers stay good while the devices vector grows and when the table's vectors are moved.
struct RendererAdapterTable
{
    std::vector<DisplayAdapterEntry> adapters;
    std::vector<std::unique_ptr<RendererDeviceEntry>> devices;
};

// The hardware device when it answers, else the reference one.
const NiDX9DeviceDesc* DefaultDevice(const NiDX9AdapterDesc& adapter)
{
    const NiDX9DeviceDesc* hal = adapter.GetDevice(D3DDEVTYPE_HAL);
    if (hal && hal->IsValid())
        return hal;
    const NiDX9DeviceDesc* ref = adapter.GetDevice(D3DDEVTYPE_REF);
    // Without a reference device the hardware entry is returned even when it isn't valid, or null
    // when there is none; IsUsable of the entry then tells the difference.
    return ref ? ref : hal;
}

void ReadAdapters(const NiDX9AdapterList& list, RendererAdapterTable& table)
{
    for (uint32 i = 0; i < list.GetAdapterCount(); ++i)
    {
        const NiDX9AdapterDesc* adapter = list.GetAdapter(i);
        if (!adapter)
            continue;
        DisplayAdapterEntry entry;
        // The ordinal comes from the adapter, not from the loop index or the table position, since
        // skipped null adapters would shift those. It is what later goes into the creation
        // arguments.
        entry.ordinal = adapter->GetAdapter();
        entry.description = adapter->GetDescription();
        for (uint32 m = 0; m < adapter->GetModeCount(); ++m)
            if (const NiDX9DisplayModeDesc* mode = adapter->GetMode(m))
                entry.modes.push_back({mode->m_uiWidth, mode->m_uiHeight, uint32(mode->m_iBitsPerPixel), mode->m_eFormat});
        // An adapter without any device still gets its entry, so users of the table must expect a
        // null device.
        if (const NiDX9DeviceDesc* device = DefaultDevice(*adapter))
        {
            table.devices.push_back(std::make_unique<RendererDeviceEntry>(*device));
            entry.device = table.devices.back().get();
        }
        table.adapters.push_back(std::move(entry));
    }
}

// Spreads the argument structure over the parameters of NiDX9Renderer::Create, giving it the
// signature that RendererFactory asks for.
NiDX9Renderer* CreateRenderer(const NiDX9Renderer::CreationArguments& a)
{
    return NiDX9Renderer::Create(a.width, a.height, a.flags, a.deviceWindow, a.focusWindow, a.adapter, a.deviceType,
                                 a.frameBufferFormat, a.depthStencilFormat, a.presentationInterval, a.swapEffect,
                                 a.frameBufferMode, a.backBufferCount, a.refreshRate);
}

bool IsProfilingAdapter(std::string_view description)
{
    return description.find("NVPerfHUD") != std::string_view::npos ||
           description.find("NVIDIA PerfHUD") != std::string_view::npos;
}
} // namespace

uint32_t FormatToFramebufferCode(D3DFORMAT format)
{
    // The range is taken as consecutive: X8R8G8B8 is 22, so 22 - 20 + 1 gives 3. The added 1 keeps
    // 0 free for formats outside the range.
    return format >= D3DFMT_R8G8B8 && format <= D3DFMT_X4R4G4B4 ? uint32_t(format) - uint32_t(D3DFMT_R8G8B8) + 1 : 0;
}

// Works in three cases: full screen with a complete choice, full screen with part of the choice
// missing, and windowed. Fields a case doesn't set keep the defaults of CreationArguments; the
// frame buffer format, for example, is set only in the first case.
NiDX9Renderer::CreationArguments RendererArguments(const DisplayDeviceChoice& choice, void* focusWindow,
                                                   void* deviceWindow)
{
    NiDX9Renderer::CreationArguments a;
    a.flags = (choice.deepDepth ? 0x28u : 0x38u) | (choice.fullscreen ? uint32(NiDX9Renderer::USE_FULLSCREEN) : 0u);
    // The profiling adapter is tested first, so its device type wins even when the chosen device
    // is the reference one.
    if (choice.adapter && IsProfilingAdapter(choice.adapter->description))
        a.deviceType = NiDX9Renderer::DEVDESC_REF_HWVERTEX;
    else if (choice.device && choice.device->GetType() == kReferenceRasteriser)
        a.deviceType = NiDX9Renderer::DEVDESC_REF;
    a.backBufferCount = 1;
    if (choice.fullscreen && choice.adapter && choice.device && choice.mode)
    {
        a.width = choice.mode->width;
        a.height = choice.mode->height;
        a.deviceWindow = a.focusWindow = focusWindow;
        a.adapter = choice.adapter->ordinal;
        a.frameBufferFormat = FormatToFramebufferCode(choice.mode->format);
        a.frameBufferMode = choice.multisample;
    }
    else if (choice.fullscreen)
    {
        // With no complete choice a fixed 640 by 480 is asked for on the default adapter, and the
        // device type decided above is replaced.
        a.width = 640;
        a.height = 480;
        a.deviceWindow = a.focusWindow = focusWindow;
        a.deviceType = NiDX9Renderer::DEVDESC_PURE;
        a.presentationInterval = 1;
    }
    else
    {
        // Our devices take no zero size for "the window's": the device window's client area.
        win32::RECT client{};
        // An empty client area, as a minimised window has, fails this test and leaves the default
        // width and height. Width is right minus left, so a client area from 0 to 800 gives 800.
        if (deviceWindow && win32::GetClientRect(static_cast<win32::HWND>(deviceWindow), client) &&
            client.right > client.left && client.bottom > client.top)
        {
            a.width = uint32(client.right - client.left);
            a.height = uint32(client.bottom - client.top);
        }
        a.deviceWindow = deviceWindow;
        a.focusWindow = focusWindow;
        a.adapter = choice.adapter ? choice.adapter->ordinal : 0;
        a.frameBufferMode = choice.multisample;
    }
    return a;
}

// Loops until a creation succeeds or the dialog ends with anything but OK. The flag fullscreen is
// written only on success, so after a cancel the caller's value is unchanged.
NiDX9Renderer* ChooseDisplayDevice(const std::vector<DisplayAdapterEntry>& adapters, void* focusWindow,
                                   void* deviceWindow, bool& fullscreen, RendererFactory create)
{
    auto* focus = static_cast<win32::HWND>(focusWindow);
    win32::RECT remembered{};
    // Read once before the first attempt, because a failed creation may have moved or resized the
    // window. Without a window or a readable rectangle nothing is put back.
    const bool placed = focus && win32::GetWindowRect(focus, remembered);
    DisplayDeviceDialog dialog(adapters);
    GraphicsHost* host = GraphicsHost::Get();
    for (uint32 showing = 0;; ++showing)
    {
        // The dialog is initialised anew for each showing, and the host is told how many showings
        // came before, starting at 0.
        dialog.Initialize();
        host->RunDisplayDeviceDialog(dialog, showing);
        if (dialog.GetOutcome() != DisplayDeviceDialog::Outcome::Ok)
            return nullptr;
        const DisplayDeviceChoice& choice = dialog.GetChoice();
        if (NiDX9Renderer* renderer = create(RendererArguments(choice, focusWindow, deviceWindow)))
        {
            fullscreen = choice.fullscreen;
            return renderer;
        }
        // MoveWindow takes a size rather than a far corner, hence the subtractions: a window from
        // 100 to 900 is put back 800 wide.
        if (placed)
            win32::MoveWindow(focus, remembered.left, remembered.top, remembered.right - remembered.left,
                              remembered.bottom - remembered.top, true);
    }
}

NiDX9Renderer* ChooseDisplayDevice(void* focusWindow, void* deviceWindow, bool& fullscreen)
{
    const NiDX9AdapterList* list = NiDX9Renderer::GetAdapterInfo();
    if (!list)
        return nullptr;
    // Lives on this stack frame for the whole dialog loop, which keeps the device pointers in its
    // adapters valid until the choice has been used.
    RendererAdapterTable table;
    ReadAdapters(*list, table);
    return ChooseDisplayDevice(table.adapters, focusWindow, deviceWindow, fullscreen, &CreateRenderer);
}
