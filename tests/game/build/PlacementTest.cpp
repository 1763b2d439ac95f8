/*
 * Tests how the build system places an object: snapping its point to the grid, colouring it for a
 * good or bad spot, deciding on an influence area and turning in steps. The snapping test feeds a
 * table to a static function and needs no fixture. The others register kinds before making objects
 * from them, then check return values or the objects' variables.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "base/gameobject/MultiSelection.h"
#include "base/gameobject/ObjectLinkManager.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "game/build/BuildShared.h"
#include "base/utils/MTRand.h"
#include "tests/game/build/BuildTestSupport.h"

using buildtest::BuildTest;

namespace
{
// One row of the table; half is half the footprint and counts only when sized is true, and x and y
// are the expected result.
struct SnapCase
{
    float interval;
    bool sized;
    NiPoint3 half;
    NiPoint3 in;
    float x, y;
};

TEST(BuildSnapToGrid, RoundsTowardZeroAndKeepsFootprintsOnTheGrid)
{
    // The expected values fit adding half a step and dropping the fraction: 74.9 + 25 is 1.998
    // steps and gives 50, 75 + 25 is 2 and gives 100. A footprint snaps by its low edge: y 20 less
    // half of 100 is -30, which goes to 0, and adding the half back gives 50.
    const SnapCase cases[] = {
        {50.0f, false, {}, {74.9f, 0.0f, 0.0f}, 50.0f, 0.0f},
        {50.0f, false, {}, {75.0f, 0.0f, 0.0f}, 100.0f, 0.0f},
        // Truncation toward zero, not floor.
        {50.0f, false, {}, {-30.0f, 0.0f, 0.0f}, 0.0f, 0.0f},
        // Widths 120 and 60 rise to 150 and 100: x on 75 plus steps, y on steps.
        {50.0f, true, {60.0f, 30.0f, 0.0f}, {130.0f, 130.0f, 0.0f}, 125.0f, 150.0f},
        {50.0f, true, {60.0f, 30.0f, 0.0f}, {80.0f, 20.0f, 0.0f}, 75.0f, 50.0f},
        // Narrower than a step on one axis: the centre snaps plainly.
        {50.0f, true, {60.0f, 20.0f, 0.0f}, {130.0f, 130.0f, 0.0f}, 150.0f, 150.0f},
        // No step below 1: the point keeps its place.
        {0.5f, false, {}, {12.3f, 45.6f, 0.0f}, 12.3f, 45.6f},
        {-5.0f, true, {60.0f, 30.0f, 0.0f}, {12.3f, 45.6f, 0.0f}, 12.3f, 45.6f},
    };
    for (const SnapCase& c : cases)
    {
        NiPoint3 p = c.in;
        BuildSystemImpl::SnapToGrid(c.interval, false, c.sized ? &c.half : nullptr, p);
        EXPECT_FLOAT_EQ(p.x, c.x) << c.in.x << " at interval " << c.interval;
        EXPECT_FLOAT_EQ(p.y, c.y) << c.in.y << " at interval " << c.interval;
    }
}

TEST_F(BuildTest, PlacementMarkColoursTheObjectAndItsChildren)
{
    const GameObjectPtr crate = Make(u"crate");
    const GameObjectPtr lid = Make(u"crate");
    const GameObjectPtr plain = Make(u"plain");
    // 9999 is not taken from an object made here, so the walk over the children also meets an id
    // that may lead nowhere.
    Ids(crate, CHILDIDLIST) = {lid->GetId(), plain->GetId(), 9999u};
    BUILDSYSTEM()->SetPlacementMark(false, crate);
    for (const GameObjectPtr& o : {crate, lid})
    {
        const NiColorA& c = o->GetVariable<NiColorA>(COLORFORTEXSET0);
        EXPECT_EQ(c.r, 1.0f);
        EXPECT_EQ(c.g, 0.0f);
        EXPECT_EQ(c.b, 0.0f);
    }
    BUILDSYSTEM()->SetPlacementMark(true, crate);
    EXPECT_EQ(lid->GetVariable<NiColorA>(COLORFORTEXSET0).g, 1.0f);
    // Without an object only the marker changes.
    BUILDSYSTEM()->SetPlacementMark(false, GameObjectPtr());
    // The true mark left green at 1; a false mark on the crate would have set it to 0.
    EXPECT_EQ(crate->GetVariable<NiColorA>(COLORFORTEXSET0).g, 1.0f);
}

TEST_F(BuildTest, InfluenceAreaBelongsToStaffHomesClimateObjectsAndStaffLinks)
{
    Kinds()[u"heater"] = [](GameObject& o) {
        o.AddVariable<float>("influenceradius", 100.0f);
        o.AddVariable<bool>("heatradiator", true);
    };
    Kinds()[u"pen"] = [](GameObject& o) { o.AddVariable<float>("influenceradius", 100.0f); };
    Kinds()[u"keeper"] = [](GameObject& o) { o.AddVariable<bool>("staff", true); };
    Kinds()[u"stone"] = [](GameObject& o) { o.AddVariable<bool>("heatradiator", true); };
    const GameObjectPtr pen = Make(u"pen");
    BuildSystemImpl* build = BUILDSYSTEM();
    EXPECT_TRUE(build->HasInfluenceArea(Make(u"heater")));
    EXPECT_FALSE(build->HasInfluenceArea(Make(u"stone"))) << "no influence radius";
    EXPECT_FALSE(build->HasInfluenceArea(pen));
    // The pen has a radius but no heatradiator, so the link alone turns the answer to true.
    ObjectLinkManager::GetInstance()->Link(pen, Make(u"keeper"));
    EXPECT_TRUE(build->HasInfluenceArea(pen)) << "a linked staff member";
}

TEST_F(BuildTest, GridRotationTurnsInEighthsOfTheAccumulatedAngle)
{
    const GameObjectPtr crate = Make(u"crate");
    BuildSystemImpl* build = BUILDSYSTEM();
    build->m_uiBuildObjectId = crate->GetId();
    build->m_bGridBased = true;
    build->m_fRotationAccumulator = 0.0f;
    // One step is about 0.785 and the switch comes at half of it, about 0.393: a sum of 0.3 stays
    // at 0, 0.5 turns one step, and 0.1 returns to 0.
    const float eighth = kBuildHalfPi * 0.5f;
    build->RotateBuildObject(0.3f);
    EXPECT_FLOAT_EQ(crate->GetVariable<NiPoint3>(ROTATION).z, 0.0f);
    build->RotateBuildObject(0.2f);
    EXPECT_FLOAT_EQ(crate->GetVariable<NiPoint3>(ROTATION).z, eighth);
    // Back below half a step: a step onto exactly 0 turns the object too.
    build->RotateBuildObject(-0.4f);
    EXPECT_FLOAT_EQ(crate->GetVariable<NiPoint3>(ROTATION).z, 0.0f);
    build->m_bGridBased = false;
    build->RotateBuildObject(0.1f);
    EXPECT_FLOAT_EQ(crate->GetVariable<NiPoint3>(ROTATION).z, 0.1f) << "free turning adds the delta";
}
} // namespace
