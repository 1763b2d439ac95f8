#pragma once
// The picture tests' game: the debug state's game drawing on the OpenGL device, headless
// (the test is skipped where no OpenGL 2.1 context can be made), its frames on the test's
// clock; and the probes of a captured frame: a pixel's colour, and the mean colour of the
// 5 x 5 pixels about a point, clipped to the frame.
#include <algorithm>
#include <cstring>
#include <string>

#include "base/application/input/EventSystem.h"
#include "engine/main/NiPixelData.h"
#include "game/app/Game.h"
#include "platform/d3d9/DeviceChoice.h"
#include "tests/game/app/SampleDataFolder.h"

namespace apptest
{
class PictureGame : public RunningDebugGame
{
protected:
    // Without openGL the game draws on the recording device, for its transcript.
    explicit PictureGame(const std::string& folder, bool openGL = true)
        : RunningDebugGame(folder), m_bWantOpenGL(openGL)
    {
    }
    // A derived SetUp goes on only when this one neither skipped nor failed.
    void SetUp() override
    {
        if (m_bWantOpenGL)
        {
            std::string why;
            if (!d3d9::UseOpenGL(nullptr, &why))
                GTEST_SKIP() << "no OpenGL 2.1 context: " << why;
            m_bOpenGL = true;
        }
        RunningDebugGame::SetUp();
    }
    void TearDown() override
    {
        RunningDebugGame::TearDown();
        if (m_bOpenGL)
            d3d9::UseRecordingDevice();
    }
    bool IsReady() const { return !IsSkipped() && !HasFatalFailure(); }

    // Frames drawn, a timer tick before each, until the look has settled (tiles, pictures and
    // a new model loaded).
    void Shoot(int frames = 4)
    {
        EventSystem* events = EVENTSYSTEM();
        for (int frame = 0; frame < frames; ++frame)
        {
            events->Update(events->GetTime() + 1.5f * events->GetTickInterval());
            m_game->Update();
            m_game->Render();
        }
    }

private:
    bool m_bWantOpenGL = true;
    bool m_bOpenGL = false;
};

struct Pixel
{
    int r = 0;
    int g = 0;
    int b = 0;
};

// The colour of one pixel of a 32-bit frame.
inline Pixel ColourAt(const NiPixelData& frame, int x, int y)
{
    uint32 value = 0;
    std::memcpy(&value, frame.GetPixels(0) + (std::size_t(y) * frame.GetWidth() + x) * 4u, 4);
    int channels[3] = {};
    for (unsigned c = 0; c < 3; ++c)
    {
        const uint32 mask = frame.GetLayout().GetMask(c);
        uint32 shift = 0;
        while (mask && !((mask >> shift) & 1))
            ++shift;
        channels[c] = int((value & mask) >> shift);
    }
    return Pixel{channels[0], channels[1], channels[2]};
}

// Black for a frame that is not 32 bits a pixel or a point with no pixel about it.
inline Pixel MeanColourAbout(const NiPixelData& frame, int cx, int cy)
{
    if (frame.GetLayout().GetBytesPerPixel() != 4)
        return Pixel();
    const int width = int(frame.GetWidth());
    const int height = int(frame.GetHeight());
    Pixel sum;
    int count = 0;
    for (int y = std::max(0, cy - 2); y <= std::min(height - 1, cy + 2); ++y)
        for (int x = std::max(0, cx - 2); x <= std::min(width - 1, cx + 2); ++x)
        {
            const Pixel p = ColourAt(frame, x, y);
            sum.r += p.r;
            sum.g += p.g;
            sum.b += p.b;
            ++count;
        }
    if (count == 0)
        return Pixel();
    return Pixel{sum.r / count, sum.g / count, sum.b / count};
}
} // namespace apptest
