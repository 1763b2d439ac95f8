#pragma once
// The logic of the display-device dialog: its mode, adapter, resolution and multisample
// lists, the deeper-depth check box and what each notification refills, over the
// renderer's adapter table. The window that shows it is the graphics host's (GraphicsHost):
// it shows the lists, passes the user's picks in as selections and notifications and ends
// with OK or Cancel. Without a host the dialog answers OK at its initial choices (windowed,
// the first adapter, no multisampling), and Cancel when shown again after a failed
// creation, since nothing else could change.
#include <cstdint>
#include <vector>

#include "base/utils/Types.h"
#include "platform/d3d9/D3D9Types.h"

// One full-screen mode of an adapter.
struct DisplayModeEntry
{
    uint32 width = 0;
    uint32 height = 0;
    uint32 bitsPerPixel = 0;
    D3DFORMAT format = D3DFMT_UNKNOWN;
};

// The default device description of an adapter, as the dialog asks it.
class DisplayDeviceEntry
{
public:
    virtual ~DisplayDeviceEntry() = default;
    // The Direct3D device type (2 = reference rasteriser).
    virtual uint32 GetType() const = 0;
    virtual bool IsUsable() const = 0;
    virtual bool CanRenderWindowed() const = 0;
    // The first format usable in a window for the depth choice; unknown when none.
    virtual D3DFORMAT GetWindowFormat(bool deepDepth) const = 0;
    // The depth-stencil format for a back buffer at 32 (deep) or 16 bits.
    virtual D3DFORMAT GetDepthFormat(D3DFORMAT backBuffer, bool deepDepth) const = 0;
    virtual uint32 GetNonMaskableLevels(bool windowed, D3DFORMAT backBuffer, D3DFORMAT depth) const = 0;
    virtual bool SupportsSamples(bool windowed, uint32 samples, D3DFORMAT backBuffer, D3DFORMAT depth) const = 0;
};

struct DisplayAdapterEntry
{
    uint32 ordinal = 0;
    String description;
    std::vector<DisplayModeEntry> modes;
    // Null when the adapter has none.
    const DisplayDeviceEntry* device = nullptr;
};

// What OK confirmed. The mode only in full screen; the multisample value is 0, a sample
// count 2 to 16, or a non-maskable quality level with the highest bit set.
struct DisplayDeviceChoice
{
    bool fullscreen = false;
    bool deepDepth = false;
    const DisplayAdapterEntry* adapter = nullptr;
    const DisplayDeviceEntry* device = nullptr;
    const DisplayModeEntry* mode = nullptr;
    uint32 multisample = 0;
};

class DisplayDeviceDialog
{
public:
    // The controls' ids.
    enum Control : int32
    {
        CONTROL_OK = 1,
        CONTROL_CANCEL = 2,
        CONTROL_ADAPTER = 1000,
        CONTROL_MODE = 1001,
        CONTROL_RESOLUTION = 1002,
        CONTROL_DEPTH = 1003,
        CONTROL_MULTISAMPLE = 1004,
    };
    static constexpr uint32 kNonMaskable = 0x80000000u;
    enum class Outcome
    {
        Open,
        Ok,
        Cancelled,
    };
    struct Item
    {
        WString text;
        // The mode list: 0 windowed, 1 full screen; adapters and resolutions: the index in
        // the table or the adapter's modes; multisampling: the multisample value.
        uint32 value = 0;
    };
    struct List
    {
        std::vector<Item> items;
        int32 selected = -1;
    };

    explicit DisplayDeviceDialog(const std::vector<DisplayAdapterEntry>& adapters);

    // Fills the lists with the initial choices; the dialog is active until OK or Cancel.
    void Initialize();
    // The user's pick in a list (no notification), -1 for none.
    void Select(int32 control, int32 index);
    void SetDepthChecked(bool checked) { m_bDepthChecked = checked; }
    // A notification of a list; nothing while the dialog is not active.
    void Notify(int32 control);
    void Ok();
    void Cancel();

    const WString& GetTitle() const { return m_Title; }
    bool IsActive() const { return m_bActive; }
    bool IsDepthChecked() const { return m_bDepthChecked; }
    Outcome GetOutcome() const { return m_eOutcome; }
    const List& GetList(int32 control) const;
    const DisplayDeviceChoice& GetChoice() const { return m_Choice; }

private:
    List& ListOf(int32 control);
    const Item* Selected(int32 control) const;
    void FillAdapters();
    void FillResolutions();
    void FillMultisamples();
    void End(Outcome outcome);

    const std::vector<DisplayAdapterEntry>& m_Adapters;
    List m_Mode, m_Adapter, m_Resolution, m_Multisample;
    WString m_Title;
    bool m_bFullscreen = false;
    bool m_bDeepDepth = false;
    bool m_bDepthChecked = false;
    bool m_bActive = false;
    const DisplayAdapterEntry* m_pAdapter = nullptr;
    const DisplayDeviceEntry* m_pDevice = nullptr;
    const DisplayModeEntry* m_pMode = nullptr;
    uint32 m_uMultisample = 0;
    Outcome m_eOutcome = Outcome::Open;
    DisplayDeviceChoice m_Choice;
};
