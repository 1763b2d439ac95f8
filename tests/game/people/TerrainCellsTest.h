#pragma once
// A small terrain of 9 x 9 vertices, 100 units apart, whose cell partition files heating and
// cooling units by kind, with a collision system on it but no mesh: for the people's
// controllers that look at cells and what is filed in them.
#include <gtest/gtest.h>

#include "base/ai/CCellPartitionSystemImpl.h"
#include "base/ai/CollisionSystemImpl.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "tests/base/terrain/TerrainTestSupport.h"

namespace peopletest
{
class TerrainCellsTest : public terraintest::TerrainTest
{
protected:
    void SetUp() override
    {
        TerrainTest::SetUp();
        ASSERT_TRUE(m_terrain->Init(1, 9, 100.0f, 1));
        ASSERT_TRUE(CELLPARTITIONSYSTEM()->Initialize({HEATRADIATOR, COOLINGUNIT}));
        COLLISIONSYSTEM();
    }
    void TearDown() override
    {
        COLLISIONSYSTEM()->Destroy();
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        CELLPARTITIONSYSTEM()->Destroy();
        TerrainTest::TearDown();
    }
};
} // namespace peopletest
