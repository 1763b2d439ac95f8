#include <gtest/gtest.h>

#include <vector>

#include "base/ai/CollisionSystemImpl.h"
#include "base/terrain/TerrainImpl.h"
#include "engine/main/NiPoint3.h"
#include "platform/pathengine/PathEnginePath.h"

namespace
{
class ListedPath : public PathEnginePath
{
public:
    explicit ListedPath(std::vector<cPosition> positions) : m_kPositions(std::move(positions)) {}
    ~ListedPath() override = default;
    void destroy() override {}
    std::int32_t size() override { return static_cast<std::int32_t>(m_kPositions.size()); }
    cPosition position(std::int32_t index) override { return m_kPositions[static_cast<std::size_t>(index)]; }
    std::uint32_t length() override { return 0; }

private:
    std::vector<cPosition> m_kPositions;
};

// A 2 x 2 terrain over 100 units: heights 0, 1 along y = 0 and 2, 3 along y = 100.
void MakeSlope(TerrainImpl& terrain)
{
    terrain.m_kGroundGrid.Heights().Resize({2, 2}, 0.0f);
    terrain.m_kGroundGrid.Heights().GetCells() = {0.0f, 1.0f, 2.0f, 3.0f};
    terrain.m_fHeightScale = 1.0f;
    terrain.SetExtent(100.0f);
}
} // namespace

TEST(CollisionSystemImpl, PathPointsTakeTheTerrainHeightAndSkipRepeats)
{
    MakeSlope(*TERRAIN());
    ListedPath path({{0, 0, 1}, {100, 0, 1}, {100, 0, 1}, {50, 100, 2}});
    STDvector<NiPoint3> points;
    ASSERT_TRUE(COLLISIONSYSTEM()->SamplePathOnTerrain(&path, points, 5.0f, 1.0f, 0.0f));
    const STDvector<NiPoint3> expected = {{0, 0, 0}, {100, 0, 1}, {50, 100, 2.5f}};
    EXPECT_EQ(points, expected);
}

TEST(CollisionSystemImpl, NoPathOrOnePositionOrNoTerrainGivesNoPoints)
{
    MakeSlope(*TERRAIN());
    STDvector<NiPoint3> points;
    EXPECT_FALSE(COLLISIONSYSTEM()->SamplePathOnTerrain(nullptr, points, 5.0f, 1.0f, 0.0f));
    ListedPath single({{10, 10, 0}});
    EXPECT_FALSE(COLLISIONSYSTEM()->SamplePathOnTerrain(&single, points, 5.0f, 1.0f, 0.0f));
    EXPECT_TRUE(points.empty());

    // Inside the terrain's extent without vertices to give a height.
    TERRAIN()->m_kGroundGrid.Heights().Resize({1, 1}, 0.0f);
    ListedPath path({{10, 10, 0}, {20, 20, 0}});
    EXPECT_FALSE(COLLISIONSYSTEM()->SamplePathOnTerrain(&path, points, 5.0f, 1.0f, 0.0f));
}
