// One frame of a full menu screen through the GUI renderer: the recording device's
// transcript against its golden file, and pixels on the OpenGL device, headless, where a
// hovered button is brighter and larger and a pressed one grey.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "MenuScreen.h"
#include "base/gui/Button.h"
#include "base/gui/ScrollableContainer.h"
#include "base/utils/SingletonRegistry.h"
#include "platform/d3d9/CapabilityProfile.h"
#include "platform/d3d9/D3D9.h"
#include "platform/d3d9/DeviceChoice.h"
#include "platform/d3d9/RecordingDevice.h"
#include "platform/d3d9/RecordingDirect3D9.h"
#include "tests/support/GoldenFile.h"

using namespace menuscreen;

namespace
{
class MenuFrame : public ::testing::Test
{
protected:
    void TearDown() override
    {
        screen.reset();
        device.reset();
        adapter.reset();
        if (m_bOpenGL)
            d3d9::UseRecordingDevice();
    }

    void Start(bool openGL)
    {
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
        IDirect3DDevice9* made = CreateScreenDevice(adapter.get());
        ASSERT_NE(made, nullptr);
        device.reset(made);
        screen = std::make_unique<MenuScreen>(made);
        ASSERT_TRUE(screen->IsReady());
    }

    // The frame's pixels, top row first, as 0xAARRGGBB.
    void Shoot()
    {
        device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
        screen->Frame();
        IDirect3DSurface9* target = nullptr;
        ASSERT_EQ(device->GetRenderTarget(0, &target), D3D_OK);
        D3DLOCKED_RECT locked;
        ASSERT_EQ(target->LockRect(&locked, nullptr, D3DLOCK_READONLY), D3D_OK);
        pixels.assign(kSize * kSize, 0);
        for (int32 y = 0; y < kSize; ++y)
            std::memcpy(&pixels[y * kSize], static_cast<const uint8*>(locked.pBits) + y * locked.Pitch, kSize * 4);
        target->UnlockRect();
        target->Release();
    }

    std::array<int, 3> At(int32 x, int32 y) const
    {
        const uint32 p = pixels[y * kSize + x];
        return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF)};
    }

    void ExpectGrey(int32 x, int32 y, float level, const char* what) const
    {
        const std::array<int, 3> got = At(x, y);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(got[i], level * 255.0f, 3.0f) << what << " at " << x << ", " << y << " channel " << i;
    }

    static int32 ButtonTop(int32 index) { return kButtonY + index * kButtonStep; }

    d3d9::UniquePtr<IDirect3D9> adapter;
    d3d9::UniquePtr<IDirect3DDevice9> device;
    std::unique_ptr<MenuScreen> screen;
    std::vector<uint32> pixels;

private:
    bool m_bOpenGL = false;
};
} // namespace

TEST_F(MenuFrame, OneFrameOfTheMenuScreenIsItsGoldenTranscript)
{
    Start(false);
    screen->Hover(0);
    screen->Tick(8);
    auto* recording = static_cast<RecordingDevice*>(device.get());
    recording->AddNote("frame");
    screen->Frame();
    const auto& lines = recording->GetTranscript();
    std::vector<std::string> frame;
    for (std::size_t i = lines.size(); i-- > 0;)
        if (lines[i] == "# frame")
        {
            frame.assign(lines.begin() + static_cast<long>(i) + 1, lines.end());
            break;
        }
    EXPECT_TRUE(testsupport::MatchesGolden("game/frontend", "menu_frame.txt", frame));
}

TEST_F(MenuFrame, HoveredButtonsGrowAndBrightenPressedOnesTurnGrey)
{
    Start(true);
    if (IsSkipped())
        return;
    // Probes clear of the centred captions: inside near the left edge, and just left of it,
    // where the hovered picture's 1.1 times width reaches.
    const int32 inside = kButtonX + 3;
    const int32 outside = kButtonX - 2;
    const int32 middle = kButtonHeight / 2;
    const float backdrop[3] = {kBackdrop[0], kBackdrop[1], kBackdrop[2]};
    auto expectRgb = [&](int32 x, int32 y, const float (&rgb)[3], const char* what)
    {
        const std::array<int, 3> got = At(x, y);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(got[i], rgb[i] * 255.0f, 3.0f) << what << " at " << x << ", " << y << " channel " << i;
    };

    // A look starts on the tick after its state changed and takes 8 more.
    screen->Tick(9);
    Shoot();
    ExpectGrey(inside, ButtonTop(0) + 3, kButtonGrey, "a resting button");
    expectRgb(outside, ButtonTop(0) + middle, backdrop, "beside a resting button");
    // The disabled button is the disabled tint's fifth of itself over the backdrop.
    const float faded[3] = {0.2f * kButtonGrey + 0.8f * backdrop[0], 0.2f * kButtonGrey + 0.8f * backdrop[1],
                            0.2f * kButtonGrey + 0.8f * backdrop[2]};
    expectRgb(inside, ButtonTop(2) + 3, faded, "the disabled button");

    screen->Hover(0);
    screen->Tick(9);
    Shoot();
    ExpectGrey(inside, ButtonTop(0) + 3, kButtonGrey + 0.05f, "the hovered button");
    ExpectGrey(outside, ButtonTop(0) + middle, kButtonGrey + 0.05f, "beside the hovered button");

    screen->Press(1);
    screen->Tick(9);
    Shoot();
    ExpectGrey(inside, ButtonTop(1) + 3, kButtonGrey * 0.5f, "the pressed button");
    expectRgb(outside, ButtonTop(1) + middle, backdrop, "beside the pressed button");
    ExpectGrey(inside, ButtonTop(0) + 3, kButtonGrey, "the button the pointer left");
}

TEST_F(MenuFrame, ListRowsStopAtTheListsBottomEdge)
{
    Start(true);
    if (IsSkipped())
        return;
    Shoot();
    // The pixels of a band across the rows' width that differ from the backdrop: the tenth
    // row's caption straddles the list's bottom, its lower half would lie below it.
    auto marked = [&](int32 top, int32 bottom)
    {
        int32 count = 0;
        for (int32 y = top; y < bottom; ++y)
            for (int32 x = kListX; x < kListX + kListWidth - kBarWidth; ++x)
            {
                const std::array<int, 3> got = At(x, y);
                for (int i = 0; i < 3; ++i)
                    if (std::abs(got[i] - static_cast<int>(kBackdrop[i] * 255.0f)) > 3)
                    {
                        ++count;
                        break;
                    }
            }
        return count;
    };
    const int32 edge = kListY + kListHeight;
    EXPECT_GT(marked(edge - kRowHeight / 2, edge), 0) << "the row just inside the list";
    EXPECT_EQ(marked(edge, edge + kRowHeight / 2), 0) << "below the list, where the row would go on";
    // The bar is drawn at the list's right edge, past the clip of its rows.
    ExpectGrey(kListX + kListWidth - kBarWidth / 2, kListY + kListHeight / 2, 0.1f, "the bar's track");

    // Unclipped, the row runs on past the edge: the band below is where it would be.
    screen->GetList()->m_bClip = false;
    Shoot();
    EXPECT_GT(marked(edge, edge + kRowHeight / 2), 0) << "an unclipped row below the list";
}
