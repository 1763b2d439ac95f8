#pragma once
// The build tests' world for the path tools over the test ground: the collision world's levels
// and query limit, the cell partition, a path mesh, and the build tools started afresh.
#include <gtest/gtest.h>

#include "base/ai/CCellPartitionSystemImpl.h"
#include "base/ai/CollisionSystemImpl.h"
#include "game/build/CBuildToolsImpl.h"

namespace buildtest
{
inline ::testing::AssertionResult StartPathToolWorld(CBuildToolsImpl*& tools)
{
    CollisionSystemImpl* world = COLLISIONSYSTEM();
    world->m_iLevelCount = 30;
    world->m_fMinLevel = 10.0f;
    world->m_fMaxLevel = 300.0f;
    world->SetQueryLimit(15);
    if (!CELLPARTITIONSYSTEM()->Initialize({}))
        return ::testing::AssertionFailure() << "the cell partition did not start";
    if (!world->LoadPathEngine(2, 17, 100))
        return ::testing::AssertionFailure() << "no path mesh";
    tools = BUILDTOOLS();
    tools->Shutdown();
    if (!tools->Initialize())
        return ::testing::AssertionFailure() << "the build tools did not start";
    return ::testing::AssertionSuccess();
}

inline void EndPathToolWorld(CBuildToolsImpl* tools)
{
    tools->EndTool();
    tools->Shutdown();
    COLLISIONSYSTEM()->Destroy();
    CELLPARTITIONSYSTEM()->Clear();
}
} // namespace buildtest
