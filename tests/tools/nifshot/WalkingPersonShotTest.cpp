#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/NiCharacterAnimator.h"
#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiRotMatrix.h"
#include "platform/d3d9/DeviceChoice.h"
#include "tools/nifshot/NifShot.h"

namespace
{
// The passenger walking across the view (its heading turned a quarter to the left), drawn
// lit on the OpenGL device with the engine's skinning at the clip's time.
class WalkingPersonShot : public testing::Test
{
protected:
    void SetUp() override
    {
        std::string why;
        const bool have = d3d9::UseOpenGL(nullptr, &why);
        d3d9::UseRecordingDevice();
        if (!have)
            GTEST_SKIP() << "no OpenGL 2.1 context: " << why;
        std::string error;
        ASSERT_TRUE(shot.Open(160, 240, error)) << error;
    }

    // The figure's outline at time: per pixel row, the leftmost and rightmost pixel apart
    // from the background (the corner's colour), from its top row to its lowest.
    struct Outline
    {
        std::vector<std::pair<int, int>> m_kRows;
        int Spread(float fromShare) const
        {
            const std::size_t from = static_cast<std::size_t>(fromShare * static_cast<float>(m_kRows.size()));
            int left = 1 << 20, right = -1;
            for (std::size_t i = from; i < m_kRows.size(); ++i)
                if (m_kRows[i].second >= 0)
                    left = std::min(left, m_kRows[i].first), right = std::max(right, m_kRows[i].second);
            return right - left;
        }
    };
    Outline WalkingAt(std::int32_t code, float time)
    {
        Outline outline;
        const std::string kfm = std::string(SKYROUTE_BINARY_DIR) + "/data/cast/samples/person_passenger.kfm";
        NiRefPtr<NiCharacterAnimator> animator = NiCharacterAnimator::Create(kfm.c_str(), false, true, nullptr);
        EXPECT_NE(nullptr, animator);
        if (!animator)
            return outline;
        NiRefPtr<NiNode> stage = new NiNode;
        NiRotMatrix across;
        across.SetRotationZ(1.5707964f);
        stage->SetRotate(across);
        stage->AttachChild(animator->GetModelRoot());
        EXPECT_TRUE(animator->SetTargetSequence(code));
        for (float t = 0.0f; t < time; t += nifshot::kFrameStep)
        {
            animator->Update(t);
            stage->Update(t);
        }
        animator->Update(time);
        std::string error;
        EXPECT_TRUE(shot.Draw(stage, true, error, time)) << error;
        nifshot::Picture picture;
        EXPECT_TRUE(shot.Capture(picture, error)) << error;
        if (picture.rgb.empty())
            return outline;
        const std::uint8_t* back = picture.At(0, 0);
        for (std::uint32_t y = 0; y < picture.height; ++y)
        {
            int left = -1, right = -1;
            for (std::uint32_t x = 0; x < picture.width; ++x)
            {
                const std::uint8_t* p = picture.At(x, y);
                if (std::abs(p[0] - back[0]) + std::abs(p[1] - back[1]) + std::abs(p[2] - back[2]) > 30)
                    left = left < 0 ? static_cast<int>(x) : left, right = static_cast<int>(x);
            }
            if (right >= 0 || !outline.m_kRows.empty())
                outline.m_kRows.emplace_back(left, right);
        }
        while (!outline.m_kRows.empty() && outline.m_kRows.back().second < 0)
            outline.m_kRows.pop_back();
        return outline;
    }

    nifshot::NifShot shot;
};
} // namespace

// A walking passenger's outline changes between two frames: at the stride's end its feet are
// far apart, a quarter of a stride later they pass each other; standing, they stay together.
TEST_F(WalkingPersonShot, AWalkingPassengersOutlineChangesBetweenTwoFrames)
{
    const Outline striding = WalkingAt(114, 1.0f);
    const Outline passing = WalkingAt(114, 1.25f);
    const Outline standing = WalkingAt(110, 1.0f);
    ASSERT_GT(striding.m_kRows.size(), 60u);
    ASSERT_GT(passing.m_kRows.size(), 60u);
    ASSERT_GT(standing.m_kRows.size(), 60u);
    // The feet: the lowest tenth of the figure.
    const int strideFeet = striding.Spread(0.9f);
    const int passingFeet = passing.Spread(0.9f);
    const int standingFeet = standing.Spread(0.9f);
    EXPECT_GT(strideFeet, 2 * passingFeet) << strideFeet;
    EXPECT_GT(strideFeet, 2 * standingFeet) << standingFeet;
    // The figure stays one of a person's height in both frames.
    EXPECT_NEAR(static_cast<float>(striding.m_kRows.size()), static_cast<float>(passing.m_kRows.size()),
                0.1f * static_cast<float>(passing.m_kRows.size()));
}
