/*
 * Checks how a path becomes a list of points that follow the ground, on a sloping plane whose
 * heights can be worked out by hand. The paths are plain lists, so no path-finding library is
 * loaded; terrain and sampling are enough.
 */
#include <gtest/gtest.h>

#include <vector>

#include "base/ai/CollisionSystemImpl.h"
#include "base/terrain/TerrainImpl.h"
#include "engine/main/NiPoint3.h"
#include "platform/pathengine/PathEnginePath.h"
#include "tests/base/terrain/TerrainTestSupport.h"

namespace
{
class ListedPath : public PathEnginePath
{
public:
    explicit ListedPath(std::vector<cPosition> positions) : m_kPositions(std::move(positions)) {}
    ~ListedPath() override = default;
    // Does nothing, as the tests keep their paths on the stack.
    void destroy() override {}
    std::int32_t size() override { return static_cast<std::int32_t>(m_kPositions.size()); }
    // The index is not checked; callers have to stay below size().
    cPosition position(std::int32_t index) override { return m_kPositions[static_cast<std::size_t>(index)]; }
    std::uint32_t length() override { return 0; }

private:
    std::vector<cPosition> m_kPositions;
};

} // namespace

// A 5 x 5 terrain over 100 units whose heights rise by 0.01 along x and 0.02 along y, a
// plane the smooth heights follow exactly inside.
class CollisionSystemImplTest : public terraintest::TerrainTest
{
protected:
    void SetUp() override
    {
        TerrainTest::SetUp();
        // Four squares of 25 units give the 100-unit side, and the vertex steps 0.25 and 0.5 over
        // 25 units give the two slopes.
        ASSERT_TRUE(m_terrain->Init(1, 5, 25.0f, 1));
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 5; ++x)
                SetHeight(x, y, 0.25f * static_cast<float>(x) + 0.5f * static_cast<float>(y));
    }
};

TEST_F(CollisionSystemImplTest, PathPointsTakeTheTerrainHeightAndSkipRepeats)
{
    // The second (50, 25) is dropped, so four positions give three points. The heights are 0.01 x
    // + 0.02 y: 0.25 + 0.5 = 0.75, then 1.0, then 1.5.
    ListedPath path({{25, 25, 1}, {50, 25, 1}, {50, 25, 1}, {50, 50, 2}});
    STDvector<NiPoint3> points;
    ASSERT_TRUE(COLLISIONSYSTEM()->SamplePathOnTerrain(&path, points, 5.0f, 1.0f, 0.0f));
    ASSERT_EQ(3u, points.size());
    const NiPoint3 expected[] = {{25, 25, 0.75f}, {50, 25, 1.0f}, {50, 50, 1.5f}};
    for (std::size_t i = 0; i < 3; ++i)
    {
        EXPECT_FLOAT_EQ(expected[i].x, points[i].x) << i;
        EXPECT_FLOAT_EQ(expected[i].y, points[i].y) << i;
        EXPECT_NEAR(expected[i].z, points[i].z, 1e-4f) << i;
    }
}

TEST_F(CollisionSystemImplTest, NoPathOrOnePositionGivesNoPoints)
{
    STDvector<NiPoint3> points;
    EXPECT_FALSE(COLLISIONSYSTEM()->SamplePathOnTerrain(nullptr, points, 5.0f, 1.0f, 0.0f));
    ListedPath single({{10, 10, 0}});
    EXPECT_FALSE(COLLISIONSYSTEM()->SamplePathOnTerrain(&single, points, 5.0f, 1.0f, 0.0f));
    // Neither refusal may leave a point behind.
    EXPECT_TRUE(points.empty());
}
