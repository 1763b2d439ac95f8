// The sample walker in the debug state's pictures on the OpenGL device, headless: the game
// runs the sample data with the state's stopped clock, and the AI is stepped between frames as
// the developer's step key does. The walker's orange pixels follow its place along its circle
// while it plays its walk. The places it passes are the trace that the end-to-end run of the
// window projects (golden/walker_trace.txt).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/graphics/CameraSystemImpl.h"
#include "base/graphics/GraphicObject.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "engine/animation/NiCharacterAnimator.h"
#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/main/NiCamera.h"
#include "engine/main/NiPixelData.h"
#include "game/airline/AppAI.h"
#include "game/app/Game.h"
#include "platform/d3d9/DeviceChoice.h"
#include "tests/game/app/SampleDataFolder.h"
#include "tests/support/GoldenFile.h"

namespace walkerpicturetest
{
namespace
{
// The walker's lit orange: red ahead, green well below it, hardly any blue. The runway
// lights' amber has more green, the airliner's red fin less, the apron, lawn and sky are grey,
// green and blue.
bool IsWalkerOrange(int r, int g, int b)
{
    return r >= 90 && 4 * g >= r && 10 * g <= 6 * r && 8 * b <= r;
}

struct Mask
{
    int count = 0;
    float x = 0.0f;
    float y = 0.0f;
};

class WalkerPicture : public apptest::RunningDebugGame
{
protected:
    WalkerPicture() : RunningDebugGame("walkerpicture") {}
    void SetUp() override
    {
        std::string why;
        if (!d3d9::UseOpenGL(nullptr, &why))
            GTEST_SKIP() << "no OpenGL 2.1 context: " << why;
        m_bOpenGL = true;
        RunningDebugGame::SetUp();
    }
    void TearDown() override
    {
        RunningDebugGame::TearDown();
        if (m_bOpenGL)
            d3d9::UseRecordingDevice();
    }

    static GameObjectPtr FindWalker()
    {
        for (const auto& [id, object] : GameObjectManager::GetInstance()->m_Objects)
            if (object && object->GetName() == u"walker" && object->GetFolder() == u"scenery")
                return object;
        return GameObjectPtr();
    }

    // A frame drawn and read back: the walker's orange pixels, their count and centroid.
    Mask Shoot()
    {
        m_game->Update();
        m_game->Render();
        NiRefPtr<NiPixelData> frame = m_game->m_spRenderer->CaptureFrameBufferPixels(nullptr);
        Mask mask;
        if (!frame || frame->GetLayout().GetBytesPerPixel() != 4)
            return mask;
        m_width = frame->GetWidth();
        m_height = frame->GetHeight();
        int shifts[3] = {};
        uint32 masks[3] = {};
        for (unsigned c = 0; c < 3; ++c)
        {
            masks[c] = frame->GetLayout().GetMask(c);
            for (uint32 m = masks[c]; m && !(m & 1); m >>= 1)
                ++shifts[c];
        }
        double sx = 0.0, sy = 0.0;
        for (uint32 y = 0; y < m_height; ++y)
            for (uint32 x = 0; x < m_width; ++x)
            {
                uint32 value = 0;
                std::memcpy(&value, frame->GetPixels(0) + (std::size_t{y} * m_width + x) * 4u, 4);
                const int r = int((value & masks[0]) >> shifts[0]);
                const int g = int((value & masks[1]) >> shifts[1]);
                const int b = int((value & masks[2]) >> shifts[2]);
                if (!IsWalkerOrange(r, g, b))
                    continue;
                ++mask.count;
                sx += x + 0.5;
                sy += y + 0.5;
            }
        if (mask.count > 0)
        {
            mask.x = float(sx / mask.count);
            mask.y = float(sy / mask.count);
        }
        return mask;
    }

    // The pixel of a world point in the last frame read back, top row first.
    bool Project(const NiPoint3& world, float& x, float& y) const
    {
        float sx = 0.0f, sy = 0.0f;
        if (!CAMERASYSTEM()->GetMasterCamera()->WorldPtToScreenPt(world, sx, sy))
            return false;
        x = sx * float(m_width);
        y = (1.0f - sy) * float(m_height);
        return true;
    }

    uint32 m_width = 0;
    uint32 m_height = 0;

private:
    bool m_bOpenGL = false;
};

std::string Line(int step, const NiPoint3& centre)
{
    char text[96];
    std::snprintf(text, sizeof(text), "%d %.1f %.1f %.1f", step, centre.x, centre.y, centre.z);
    return text;
}
} // namespace

TEST_F(WalkerPicture, TheWalkersOrangeFollowsItsPlaceStepByStepWhileItWalks)
{
    GameObjectPtr walker = FindWalker();
    ASSERT_TRUE(walker);
    ASSERT_NE(walker->GetBound(), nullptr);
    // The first frames bring tiles and pictures up to date; the stopped clock moves nothing.
    for (int frame = 0; frame < 4; ++frame)
        Shoot();
    const Mask still = Shoot();
    ASSERT_GT(still.count, 0) << "no orange in the picture";

    std::vector<Mask> shots;
    std::vector<std::string> trace;
    int step = 0;
    for (const int at : {0, 250, 500})
    {
        for (; step < at; ++step)
        {
            APPAI()->UpdateAITime();
            // Frames between the steps, as the window draws them, keep the animation going.
            if (step % 50 == 0)
                Shoot();
        }
        SCOPED_TRACE("step " + std::to_string(at));
        const Mask mask = Shoot();
        const NiPoint3 centre = walker->GetBound()->m_kCenter;
        float px = 0.0f, py = 0.0f;
        ASSERT_TRUE(Project(centre, px, py)) << "the walker left the view";
        ASSERT_GT(mask.count, 0) << "no orange in the picture";
        EXPECT_NEAR(mask.x, px, 10.0f);
        EXPECT_NEAR(mask.y, py, 10.0f);
        GraphicObject* graphic = GRAPHICSYSTEM()->GetGraphicObject(walker->GetId());
        ASSERT_NE(graphic, nullptr);
        ASSERT_NE(graphic->GetActorManager(), nullptr);
        EXPECT_EQ(graphic->GetActorManager()->GetCurrentID(), 114) << "the walk";
        shots.push_back(mask);
        trace.push_back(Line(at, centre));
    }
    for (std::size_t a = 0; a < shots.size(); ++a)
        for (std::size_t b = a + 1; b < shots.size(); ++b)
        {
            const float dx = shots[a].x - shots[b].x;
            const float dy = shots[a].y - shots[b].y;
            EXPECT_GE(dx * dx + dy * dy, 20.0f * 20.0f) << "shots " << a << " and " << b;
        }
    EXPECT_TRUE(testsupport::MatchesGolden("game/app", "walker_trace.txt", trace));
}
} // namespace walkerpicturetest
