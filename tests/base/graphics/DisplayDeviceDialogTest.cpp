/*
 * Checks the path from a table of display adapters to a renderer: the dialog's lists and
 * selections, the choice that OK leaves behind, its translation into creation arguments, and the
 * loop that shows the dialog again after a failed creation. Most dialog tests work on the dialog
 * object directly, while the last one goes through a window whose clicks come from a modal driver.
 * Hosts are installed globally and are removed in TearDown. The failing factory records its calls
 * in g_created, which a test must empty before it counts them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/graphics/DeviceDialogWindow.h"
#include "base/graphics/DisplayDeviceDialog.h"
#include "base/graphics/GraphicsHost.h"
#include "base/graphics/RendererSelectDialog.h"
#include "base/utils/StringConversion.h"
#include "platform/dialogs/DialogTestApi.h"

namespace devicedialogtest
{
namespace
{
using Dialog = DisplayDeviceDialog;

// A device description answering from fields: multisampling for X8R8G8B8 back buffers only.
class ScriptedDevice : public DisplayDeviceEntry
{
public:
    ScriptedDevice(uint32 type, bool usable, bool windowed) : m_type(type), m_usable(usable), m_windowed(windowed) {}
    uint32 GetType() const override { return m_type; }
    bool IsUsable() const override { return m_usable; }
    bool CanRenderWindowed() const override { return m_windowed; }
    D3DFORMAT GetWindowFormat(bool) const override { return D3DFMT_X8R8G8B8; }
    D3DFORMAT GetDepthFormat(D3DFORMAT, bool deep) const override { return deep ? D3DFMT_D24S8 : D3DFMT_D16; }
    uint32 GetNonMaskableLevels(bool windowed, D3DFORMAT backBuffer, D3DFORMAT) const override
    {
        // Two levels in a window but one in full screen, so the multisample list reveals which
        // case it was built for. Other formats get 0, which leaves out the nonmaskable entries
        // altogether.
        return backBuffer == D3DFMT_X8R8G8B8 ? (windowed ? 2 : 1) : 0;
    }
    bool SupportsSamples(bool, uint32 samples, D3DFORMAT backBuffer, D3DFORMAT) const override
    {
        return backBuffer == D3DFMT_X8R8G8B8 && (samples == 2 || samples == 4);
    }

private:
    uint32 m_type;
    bool m_usable, m_windowed;
};

// The same values as D3DDEVTYPE_HAL and D3DDEVTYPE_REF in Direct3D 9.
constexpr uint32 kHal = 1, kReference = 2;

// Four adapters cover the ways one can be listed or left out: one that renders in a window, one
// that is full screen only, one with no device and one whose device is unusable. The dialog hands
// back pointers into m_adapters, so the table must stay alive and unchanged in size while a dialog
// or its choice is in use.
class DeviceDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_adapters = {
            {0, "Radeon Window", {{800, 600, 32, D3DFMT_X8R8G8B8}, {640, 480, 16, D3DFMT_R5G6B5},
                                  {640, 480, 32, D3DFMT_X8R8G8B8}}, &m_hal},
            {1, "NVIDIA PerfHUD on GeForce", {{640, 480, 32, D3DFMT_X8R8G8B8}, {640, 480, 16, D3DFMT_R5G6B5}},
             &m_reference},
            // A damaged table: no device, an unusable one.
            {2, "Broken", {}, nullptr},
            {3, "Unusable", {{640, 480, 32, D3DFMT_X8R8G8B8}}, &m_unusable},
        };
    }
    // The hosts are locals of the test bodies, so the installed pointer must not remain for the
    // next test.
    void TearDown() override { GraphicsHost::Install(nullptr); }

    static std::vector<std::string> Texts(const Dialog::List& list)
    {
        std::vector<std::string> texts;
        for (const Dialog::Item& item : list.items)
            texts.push_back(std::string(ToNarrow(item.text)));
        return texts;
    }
    // Notify is told only which control changed, not the new index, so Select has to store the
    // index first.
    static void Pick(Dialog& dialog, int32 control, int32 index)
    {
        dialog.Select(control, index);
        dialog.Notify(control);
    }

    ScriptedDevice m_hal{kHal, true, true};
    ScriptedDevice m_reference{kReference, true, false};
    ScriptedDevice m_unusable{kHal, false, true};
    std::vector<DisplayAdapterEntry> m_adapters;
};

TEST_F(DeviceDialog, InitiallyWindowedOnTheAdaptersThatRenderInAWindow)
{
    Dialog dialog(m_adapters);
    dialog.Initialize();
    EXPECT_TRUE(dialog.GetTitle() == u"Select DX9 Display Device");
    EXPECT_TRUE(dialog.IsActive());
    EXPECT_TRUE(dialog.IsDepthChecked());
    EXPECT_EQ(Texts(dialog.GetList(Dialog::CONTROL_MODE)), (std::vector<std::string>{"Windowed", "Fullscreen"}));
    EXPECT_EQ(dialog.GetList(Dialog::CONTROL_MODE).selected, 0);
    // The reference device can't render in a window, and the last two adapters have no usable
    // device, so only the first one is left.
    EXPECT_EQ(Texts(dialog.GetList(Dialog::CONTROL_ADAPTER)), std::vector<std::string>{"Radeon Window"});
    EXPECT_TRUE(dialog.GetList(Dialog::CONTROL_RESOLUTION).items.empty());
    EXPECT_EQ(Texts(dialog.GetList(Dialog::CONTROL_MULTISAMPLE)),
              (std::vector<std::string>{"No Multisampling", "Nonmaskable Level 0", "Nonmaskable Level 1",
                                        "2 Multisamples", "4 Multisamples"}));
    // Nonmaskable entries carry their level with the top bit set, here level 1. That keeps them
    // apart from the plain entries, whose value is the sample count itself.
    EXPECT_EQ(dialog.GetList(Dialog::CONTROL_MULTISAMPLE).items[2].value, 0x80000001u);

    // OK in a window reports no mode; the dialog then ignores notifications.
    Pick(dialog, Dialog::CONTROL_MULTISAMPLE, 4);
    dialog.Ok();
    const DisplayDeviceChoice& choice = dialog.GetChoice();
    EXPECT_EQ(dialog.GetOutcome(), Dialog::Outcome::Ok);
    EXPECT_FALSE(choice.fullscreen);
    EXPECT_TRUE(choice.deepDepth);
    EXPECT_EQ(choice.adapter, &m_adapters[0]);
    EXPECT_EQ(choice.device, &m_hal);
    EXPECT_EQ(choice.mode, nullptr);
    // Entry 4 of the list is "4 Multisamples". Its index and its value happen to be the same
    // number, but it is the value that goes into the choice.
    EXPECT_EQ(choice.multisample, 4u);
    EXPECT_TRUE(dialog.GetList(Dialog::CONTROL_ADAPTER).items.empty()) << "lists cleared";
    // An active dialog would now fill the list with the two full-screen adapters.
    Pick(dialog, Dialog::CONTROL_MODE, 1);
    EXPECT_TRUE(dialog.GetList(Dialog::CONTROL_ADAPTER).items.empty()) << "inactive";
}

TEST_F(DeviceDialog, FullScreenRefillsAdaptersResolutionsAndMultisampling)
{
    Dialog dialog(m_adapters);
    dialog.Initialize();
    Pick(dialog, Dialog::CONTROL_MODE, 1);
    EXPECT_EQ(Texts(dialog.GetList(Dialog::CONTROL_ADAPTER)),
              (std::vector<std::string>{"Radeon Window", "NVIDIA PerfHUD on GeForce"}));
    EXPECT_EQ(Texts(dialog.GetList(Dialog::CONTROL_RESOLUTION)),
              (std::vector<std::string>{"800 x 600 x 32 bpp", "640 x 480 x 16 bpp", "640 x 480 x 32 bpp"}));
    // The preselection goes by size and depth, not by position: the first entry is 800 x 600, yet
    // the last one is chosen. On the second adapter the same mode comes first, so index 0 is
    // expected there.
    EXPECT_EQ(dialog.GetList(Dialog::CONTROL_RESOLUTION).selected, 2) << "640 x 480 x 32 before 16";
    // Built for the mode's format, full screen.
    EXPECT_EQ(Texts(dialog.GetList(Dialog::CONTROL_MULTISAMPLE)),
              (std::vector<std::string>{"No Multisampling", "Nonmaskable Level 0", "2 Multisamples", "4 Multisamples"}));

    // The 16-bit mode has no multisampling; the 32-bit entry is taken first in the list too.
    Pick(dialog, Dialog::CONTROL_RESOLUTION, 1);
    // For the R5G6B5 back buffer the scripted device reports no levels and no sample counts, so
    // only the fixed first entry remains.
    EXPECT_EQ(Texts(dialog.GetList(Dialog::CONTROL_MULTISAMPLE)), std::vector<std::string>{"No Multisampling"});
    Pick(dialog, Dialog::CONTROL_ADAPTER, 1);
    EXPECT_EQ(dialog.GetList(Dialog::CONTROL_RESOLUTION).selected, 0);
    dialog.SetDepthChecked(false);
    dialog.Ok();
    const DisplayDeviceChoice& choice = dialog.GetChoice();
    EXPECT_TRUE(choice.fullscreen);
    EXPECT_FALSE(choice.deepDepth);
    EXPECT_EQ(choice.adapter, &m_adapters[1]);
    // An assertion rather than an expectation, because the next line reads through the pointer.
    ASSERT_NE(choice.mode, nullptr);
    EXPECT_EQ(choice.mode->bitsPerPixel, 32u);
}

// Nothing selected, out-of-range picks and an adapter without modes: no mode, no crash.
TEST_F(DeviceDialog, ADamagedTableOrEmptyPicksGiveNoChoiceNotACrash)
{
    // Done before the dialog is built. The adapter keeps its usable device and is still listed,
    // but it has no resolution to offer.
    m_adapters[0].modes.clear();
    Dialog dialog(m_adapters);
    dialog.Initialize();
    Pick(dialog, Dialog::CONTROL_MODE, 1);
    EXPECT_TRUE(dialog.GetList(Dialog::CONTROL_RESOLUTION).items.empty());
    Pick(dialog, Dialog::CONTROL_RESOLUTION, 7);
    // The list is empty, so index 7 is out of range and ends as -1, meaning nothing is selected.
    EXPECT_EQ(dialog.GetList(Dialog::CONTROL_RESOLUTION).selected, -1);
    Pick(dialog, Dialog::CONTROL_ADAPTER, -1);
    // Even the "No Multisampling" entry is gone, since the list is built from the selected
    // adapter's device.
    EXPECT_TRUE(dialog.GetList(Dialog::CONTROL_MULTISAMPLE).items.empty()) << "no adapter, no device";
    dialog.Ok();
    EXPECT_EQ(dialog.GetChoice().adapter, nullptr);
    EXPECT_EQ(dialog.GetChoice().mode, nullptr);

    // A named table instead of a temporary, because the dialog refers to the caller's table after
    // its constructor has returned.
    const std::vector<DisplayAdapterEntry> none;
    Dialog empty(none);
    empty.Initialize();
    EXPECT_TRUE(empty.GetList(Dialog::CONTROL_ADAPTER).items.empty());
    empty.Ok();
    EXPECT_EQ(empty.GetChoice().device, nullptr);
}

TEST(RendererArguments, KindFlagsAndSizeOfAChoice)
{
    ScriptedDevice reference(kReference, true, true), hal(kHal, true, true);
    DisplayAdapterEntry perfHud{3, "NVPerfHUD", {}, &reference}, plain{1, "Plain", {}, &reference};
    DisplayAdapterEntry hardware{2, "Hardware", {}, &hal};
    const DisplayModeEntry mode{1024, 768, 32, D3DFMT_X8R8G8B8};
    // The flags can be read off by comparing rows. A windowed choice with deep depth gives 0x28,
    // full screen adds 0x4 (0x2C), and shallow depth adds 0x10 (0x38). The reference device gives
    // kind 5 on the adapter with PerfHUD in its name and 4 on the plain one, while hardware gives
    // 0.
    const struct
    {
        const char* name;
        DisplayDeviceChoice choice;
        // In the last row full screen has no mode, and little of the choice survives: the size is
        // 640 x 480, the adapter is 0 instead of 2, and the 2 samples become 0. It is also the
        // only row with an interval of 1.
        uint32 width, height, flags, adapter, kind, code, interval, mode;
    } cases[] = {
        {"profiling adapter on a reference device", {true, true, &perfHud, &reference, &mode, 4}, 1024, 768, 0x2C, 3, 5, 3, 0, 4},
        {"reference device", {false, true, &plain, &reference, nullptr, 0}, 0, 0, 0x28, 1, 4, 0, 0, 0},
        {"hardware, shallow depth", {false, false, &hardware, &hal, nullptr, 0x80000000u}, 0, 0, 0x38, 2, 0, 0, 0, 0x80000000u},
        {"full screen without a mode", {true, true, &hardware, &hal, nullptr, 2}, 640, 480, 0x2C, 0, 0, 0, 1, 0},
    };
    // Only the address matters. It serves as an opaque window handle that must come back unchanged
    // in focusWindow.
    int focus = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const NiDX9Renderer::CreationArguments a = RendererArguments(c.choice, &focus, nullptr);
        EXPECT_EQ(a.width, c.width);
        EXPECT_EQ(a.height, c.height);
        EXPECT_EQ(a.flags, c.flags);
        EXPECT_EQ(a.adapter, c.adapter);
        EXPECT_EQ(a.deviceType, c.kind);
        EXPECT_EQ(a.frameBufferFormat, c.code);
        EXPECT_EQ(a.presentationInterval, c.interval);
        EXPECT_EQ(a.frameBufferMode, c.mode);
        EXPECT_EQ(a.backBufferCount, 1u);
        EXPECT_EQ(a.focusWindow, &focus);
    }
}

TEST(RendererArguments, FormatsToFramebufferCodes)
{
    // X8R8G8B8 gives 3, the same code the full-screen case above expects as its frame buffer
    // format. Values outside the table, including a depth format such as D16, give 0.
    const struct
    {
        D3DFORMAT format;
        uint32 code;
    } cases[] = {{D3DFMT_R8G8B8, 1}, {D3DFMT_X8R8G8B8, 3}, {D3DFMT_R5G6B5, 4}, {D3DFMT_X4R4G4B4, 11},
                 {D3DFMT_UNKNOWN, 0}, {D3DFORMAT(19), 0}, {D3DFORMAT(31), 0}, {D3DFMT_D16, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(FormatToFramebufferCode(c.format), c.code) << c.format;
}

// The host picks full screen on the profiling adapter; its creation fails, the dialog comes
// again with fresh lists and Cancel gives no renderer.
class ScriptedHost : public GraphicsHost
{
public:
    void RunDisplayDeviceDialog(DisplayDeviceDialog& dialog, uint32 showing) override
    {
        showings.push_back(showing);
        // Counted before any pick, so it shows the state in which the dialog arrives: 1 adapter
        // means windowed, 2 would mean full screen was carried over.
        adapterLists.push_back(dialog.GetList(Dialog::CONTROL_ADAPTER).items.size());
        if (showing > 0)
            return dialog.Cancel();
        // The mode has to be picked first. In a window the list holds a single adapter, so index 1
        // exists only after the switch to full screen has refilled it.
        dialog.Select(Dialog::CONTROL_MODE, 1);
        dialog.Notify(Dialog::CONTROL_MODE);
        dialog.Select(Dialog::CONTROL_ADAPTER, 1);
        dialog.Notify(Dialog::CONTROL_ADAPTER);
        dialog.Ok();
    }
    std::vector<uint32> showings;
    std::vector<std::size_t> adapterLists;
};

// Global because the factory is a plain function with no state of its own. Entries pile up across
// calls.
std::vector<NiDX9Renderer::CreationArguments> g_created;

// Records the arguments and returns null, which the caller takes as a failed creation.
NiDX9Renderer* FailingFactory(const NiDX9Renderer::CreationArguments& arguments)
{
    g_created.push_back(arguments);
    return nullptr;
}

TEST_F(DeviceDialog, AFailedCreationShowsTheDialogAgainAndCancelGivesNone)
{
    ScriptedHost host;
    GraphicsHost::Install(&host);
    g_created.clear();
    bool fullscreen = false;
    EXPECT_EQ(ChooseDisplayDevice(m_adapters, nullptr, nullptr, fullscreen, &FailingFactory), nullptr);
    EXPECT_EQ(host.showings, (std::vector<uint32>{0, 1}));
    EXPECT_EQ(host.adapterLists, (std::vector<std::size_t>{1, 1})) << "windowed again at the second showing";
    // One entry for two showings: cancelling ends the loop without another call to the factory.
    ASSERT_EQ(g_created.size(), 1u);
    // Adapter 1 has PerfHUD in its name and a reference device, which gives kind 5. The 640 and
    // the format code 3 come from its preselected 640 x 480 x 32 mode.
    EXPECT_EQ(g_created[0].deviceType, 5u);
    EXPECT_EQ(g_created[0].width, 640u);
    EXPECT_EQ(g_created[0].frameBufferFormat, 3u);
    EXPECT_EQ(g_created[0].flags, 0x2Cu);
    EXPECT_FALSE(fullscreen);

    // Without a host the initial choice is tried once, then given up: never a loop.
    GraphicsHost::Install(nullptr);
    g_created.clear();
    EXPECT_EQ(ChooseDisplayDevice(m_adapters, nullptr, nullptr, fullscreen, &FailingFactory), nullptr);
    ASSERT_EQ(g_created.size(), 1u);
    EXPECT_EQ(g_created[0].adapter, 0u);
    // The untouched dialog is windowed with deep depth, hence 0x28, and sits on the first adapter
    // with no multisampling.
    EXPECT_EQ(g_created[0].flags, 0x28u);
    EXPECT_EQ(g_created[0].frameBufferMode, 0u);
}
// The window on the dialog layer: a person's clicks, as the modal run's driver.
class WindowHost : public GraphicsHost
{
public:
    void RunDisplayDeviceDialog(DisplayDeviceDialog& dialog, uint32 showing) override
    {
        showings.push_back(showing);
        // Returns when the modal run is over. By then a button or the close box has given the
        // dialog its outcome.
        RunDeviceDialog(nullptr, dialog);
    }
    std::vector<uint32> showings;
};

TEST_F(DeviceDialog, TheWindowRefillsOnPicksAndEndsWithItsButtons)
{
    dialogs::ResetLayer();
    WindowHost host;
    GraphicsHost::Install(&host);
    std::vector<std::size_t> resolutions;
    // Counts driver calls across both windows and is not reset between them: 0 and 1 fall in the
    // first window, 2 in the second. The driver captures it by reference, so another driver has to
    // be set before this test returns.
    int step = 0;
    // Full screen, then OK: the creation fails, the window comes again and CANCEL ends it.
    dialogs::SetModalDriver([&](dialogs::HDLG window) {
        ASSERT_EQ(dialogs::GetWindowText(window), u"Select DX9 Display Device");
        if (step == 0)
            dialogs::UserSelect(window, Dialog::CONTROL_MODE, 1);
        else if (step == 1)
        {
            // Read one call after the mode was picked, so the list has already been refilled with
            // the first adapter's 3 modes.
            resolutions.push_back(static_cast<std::size_t>(
                dialogs::SendDlgItemMessage(window, Dialog::CONTROL_RESOLUTION, dialogs::CB_GETCOUNT, 0, 0)));
            dialogs::UserClick(window, Dialog::CONTROL_OK);
        }
        else
        {
            resolutions.push_back(static_cast<std::size_t>(
                dialogs::SendDlgItemMessage(window, Dialog::CONTROL_RESOLUTION, dialogs::CB_GETCOUNT, 0, 0)));
            dialogs::UserClick(window, Dialog::CONTROL_CANCEL);
        }
        ++step;
    });
    g_created.clear();
    bool fullscreen = false;
    EXPECT_EQ(ChooseDisplayDevice(m_adapters, nullptr, nullptr, fullscreen, &FailingFactory), nullptr);
    EXPECT_EQ(host.showings, (std::vector<uint32>{0, 1}));
    EXPECT_EQ(resolutions, (std::vector<std::size_t>{3, 0})) << "full screen lists modes; shown again, windowed";
    ASSERT_EQ(g_created.size(), 1u);
    // The first mode in the list is 800 wide, so 640 can't come from simply taking entry 0.
    EXPECT_EQ(g_created[0].width, 640u) << "the 640 x 480 x 32 entry was preselected";
    EXPECT_EQ(dialogs::DialogCount(), 0);

    // The close box is a cancel; a run nobody answers ends cancelled, never hangs.
    dialogs::SetModalDriver([](dialogs::HDLG window) { dialogs::UserClose(window); });
    // The run above left one entry, which would make the check for no creation fail.
    g_created.clear();
    EXPECT_EQ(ChooseDisplayDevice(m_adapters, nullptr, nullptr, fullscreen, &FailingFactory), nullptr);
    EXPECT_TRUE(g_created.empty());
    dialogs::SetModalDriver(nullptr);
    EXPECT_EQ(ChooseDisplayDevice(m_adapters, nullptr, nullptr, fullscreen, &FailingFactory), nullptr);
    EXPECT_TRUE(g_created.empty());
    dialogs::ResetLayer();
}
} // namespace
} // namespace devicedialogtest
