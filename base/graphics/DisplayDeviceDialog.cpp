/*
 * Holds the choice as a chain: the mode decides which adapters are listed, the adapter which
 * resolutions, and all three which multisample values. Each Fill method reads the pointers set by
 * the one before it, so they run in the order adapters, resolutions, multisamples. A pick arrives
 * as Select, then Notify refills what depends on it. Ok builds the choice from the current
 * selections, and End empties the lists while outcome and choice stay readable.
 */
#include "base/graphics/DisplayDeviceDialog.h"

#include <cstdio>

#include "base/utils/StringConversion.h"

namespace
{
constexpr uint32 kFewestSamples = 2;
constexpr uint32 kMostSamples = 16;

// Formats with fewer than three numbers ignore the rest. The longest text, three ten-digit numbers
// in the resolution format, takes 40 characters and fits the buffer.
WString Printed(const char* format, uint32 a, uint32 b = 0, uint32 c = 0)
{
    char text[64];
    std::snprintf(text, sizeof text, format, a, b, c);
    return ToWide(text);
}
} // namespace

// Only a reference is kept, and the choice points into the same table, so the table must outlive
// both and must not be resized meanwhile.
DisplayDeviceDialog::DisplayDeviceDialog(const std::vector<DisplayAdapterEntry>& adapters) : m_Adapters(adapters) {}

// Every id without a case of its own gets the mode list, so pass list ids only.
DisplayDeviceDialog::List& DisplayDeviceDialog::ListOf(int32 control)
{
    switch (control)
    {
    case CONTROL_ADAPTER:
        return m_Adapter;
    case CONTROL_RESOLUTION:
        return m_Resolution;
    case CONTROL_MULTISAMPLE:
        return m_Multisample;
    default:
        return m_Mode;
    }
}

const DisplayDeviceDialog::List& DisplayDeviceDialog::GetList(int32 control) const
{
    return const_cast<DisplayDeviceDialog*>(this)->ListOf(control);
}

// The pointer leads into the list's items and dies with the next refill or End.
const DisplayDeviceDialog::Item* DisplayDeviceDialog::Selected(int32 control) const
{
    const List& list = GetList(control);
    if (list.selected < 0 || std::size_t(list.selected) >= list.items.size())
        return nullptr;
    return &list.items[std::size_t(list.selected)];
}

// An index outside the list becomes -1: 3 in a list of three entries selects nothing.
void DisplayDeviceDialog::Select(int32 control, int32 index)
{
    List& list = ListOf(control);
    list.selected = index >= 0 && std::size_t(index) < list.items.size() ? index : -1;
}

void DisplayDeviceDialog::Initialize()
{
    m_Title = u"Select DX9 Display Device";
    m_Mode.items = {{u"Windowed", 0}, {u"Fullscreen", 1}};
    m_Mode.selected = 0;
    m_bFullscreen = false;
    m_bActive = true;
    m_eOutcome = Outcome::Open;
    // Cleared here so that a cancelled run leaves an empty choice, as Cancel does not touch it.
    m_Choice = DisplayDeviceChoice();
    FillAdapters();
    FillResolutions();
    FillMultisamples();
    m_bDepthChecked = true;
}

// Each item keeps its index in the table, since skipped adapters shift the positions: if adapter 0
// is unusable, the first item carries value 1. The first listed adapter is selected whatever was
// picked before.
void DisplayDeviceDialog::FillAdapters()
{
    m_Adapter = List();
    for (std::size_t i = 0; i < m_Adapters.size(); ++i)
    {
        const DisplayDeviceEntry* device = m_Adapters[i].device;
        if (device && device->IsUsable() && (m_bFullscreen || device->CanRenderWindowed()))
            m_Adapter.items.push_back({ToWide(m_Adapters[i].description), uint32(i)});
    }
    m_pAdapter = nullptr;
    m_pDevice = nullptr;
    if (m_Adapter.items.empty())
        return;
    m_Adapter.selected = 0;
    m_pAdapter = &m_Adapters[m_Adapter.items[0].value];
    m_pDevice = m_pAdapter->device;
}

void DisplayDeviceDialog::FillResolutions()
{
    m_Resolution = List();
    m_pMode = nullptr;
    if (!m_bFullscreen || !m_pAdapter)
        return;
    // Every mode is listed, so a mode's index is also its position in the list and can serve as
    // the selection. With 640 x 480 at 16 bits in place 0 and at 32 bits in place 3, 3 is
    // selected; with neither, -1 and no mode.
    int32 deep = -1, shallow = -1;
    for (std::size_t i = 0; i < m_pAdapter->modes.size(); ++i)
    {
        const DisplayModeEntry& mode = m_pAdapter->modes[i];
        m_Resolution.items.push_back({Printed("%u x %u x %u bpp", mode.width, mode.height, mode.bitsPerPixel), uint32(i)});
        const bool vga = mode.width == 640 && mode.height == 480;
        if (vga && mode.bitsPerPixel == 32 && deep < 0)
            deep = int32(i);
        if (vga && mode.bitsPerPixel == 16 && shallow < 0)
            shallow = int32(i);
    }
    // The 32-bit entry is taken wherever it stands, the first place included.
    m_Resolution.selected = deep >= 0 ? deep : shallow;
    if (const Item* item = Selected(CONTROL_RESOLUTION))
        m_pMode = &m_pAdapter->modes[item->value];
}

void DisplayDeviceDialog::FillMultisamples()
{
    m_Multisample = List();
    m_uMultisample = 0;
    if (!m_pDevice)
        return;
    const bool windowed = !m_bFullscreen;
    D3DFORMAT backBuffer = D3DFMT_UNKNOWN;
    if (windowed)
        backBuffer = m_pDevice->GetWindowFormat(m_bDeepDepth);
    else if (m_pMode)
        backBuffer = m_pMode->format;
    const D3DFORMAT depth = m_pDevice->GetDepthFormat(backBuffer, m_bDeepDepth);
    m_Multisample.items.push_back({u"No Multisampling", 0});
    const uint32 levels = m_pDevice->GetNonMaskableLevels(windowed, backBuffer, depth);
    // The high bit keeps levels apart from sample counts: level 2 is stored as 0x80000002, two
    // samples as 2.
    for (uint32 level = 0; level < levels; ++level)
        m_Multisample.items.push_back({Printed("Nonmaskable Level %u", level), level | kNonMaskable});
    for (uint32 samples = kFewestSamples; samples <= kMostSamples; ++samples)
        if (m_pDevice->SupportsSamples(windowed, samples, backBuffer, depth))
            m_Multisample.items.push_back({Printed("%u Multisamples", samples), samples});
    m_Multisample.selected = 0;
}

// A pick that changes nothing returns early, so the selections further down the chain survive. The
// multisample list has no branch because nothing depends on it; Ok reads its selection directly.
void DisplayDeviceDialog::Notify(int32 control)
{
    if (!m_bActive)
        return;
    if (control == CONTROL_ADAPTER)
    {
        const Item* item = Selected(CONTROL_ADAPTER);
        const DisplayAdapterEntry* adapter = item ? &m_Adapters[item->value] : nullptr;
        if (item && adapter == m_pAdapter)
            return;
        m_pAdapter = adapter;
        m_pDevice = adapter && adapter->device && adapter->device->IsUsable() ? adapter->device : nullptr;
        FillResolutions();
        FillMultisamples();
    }
    else if (control == CONTROL_MODE)
    {
        const Item* item = Selected(CONTROL_MODE);
        // No selection counts as windowed.
        const bool fullscreen = item && item->value == 1;
        if (fullscreen == m_bFullscreen)
            return;
        m_bFullscreen = fullscreen;
        FillAdapters();
        FillResolutions();
        FillMultisamples();
    }
    else if (control == CONTROL_RESOLUTION)
    {
        const Item* item = Selected(CONTROL_RESOLUTION);
        const DisplayModeEntry* mode = item && m_pAdapter ? &m_pAdapter->modes[item->value] : nullptr;
        if (item && mode == m_pMode)
            return;
        m_pMode = mode;
        // Another mode may bring another back buffer format, and the supported samples depend on
        // it.
        FillMultisamples();
    }
}

void DisplayDeviceDialog::Ok()
{
    if (!m_bActive)
        return;
    DisplayDeviceChoice choice;
    choice.fullscreen = m_bFullscreen;
    if (const Item* item = Selected(CONTROL_ADAPTER))
    {
        choice.adapter = &m_Adapters[item->value];
        if (choice.adapter->device && choice.adapter->device->IsUsable())
            choice.device = choice.adapter->device;
        const Item* resolution = Selected(CONTROL_RESOLUTION);
        // The index is checked against this adapter's modes, because Select without Notify can
        // leave the list of another adapter in place.
        if (m_bFullscreen && resolution && resolution->value < choice.adapter->modes.size())
            choice.mode = &choice.adapter->modes[resolution->value];
    }
    if (const Item* item = Selected(CONTROL_MULTISAMPLE))
        choice.multisample = item->value;
    m_bDeepDepth = m_bDepthChecked;
    choice.deepDepth = m_bDeepDepth;
    m_Choice = choice;
    // Last, because End destroys the items that were read above.
    End(Outcome::Ok);
}

void DisplayDeviceDialog::Cancel()
{
    if (m_bActive)
        End(Outcome::Cancelled);
}

// Clearing the active flag turns later calls of Notify, Ok and Cancel into no-ops.
void DisplayDeviceDialog::End(Outcome outcome)
{
    m_bActive = false;
    m_Adapter = List();
    m_Mode = List();
    m_Resolution = List();
    m_Multisample = List();
    m_eOutcome = outcome;
}
