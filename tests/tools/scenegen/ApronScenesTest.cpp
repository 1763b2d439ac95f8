#include <gtest/gtest.h>

#include "engine/animation/NiAnimation.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiTriShape.h"
#include "tests/tools/scenegen/GeneratedSample.h"
#include "tools/scenegen/SceneBuilders.h"

namespace
{
[[maybe_unused]] const bool g_apronRegistered = (NiAnimation::RegisterLibrary(), true);

// The world place of the panel's free edge, at mid height.
NiPoint3 FreeEdge(NiNode& root)
{
    NiAVObject* panel = root.FindByName("Panel");
    if (!panel)
        return NiPoint3(1e9f, 1e9f, 1e9f);
    return panel->GetWorldTranslate() +
           panel->GetWorldRotate() * NiPoint3(scenegen::kDoorEdges[0] * 0.5f, 0.0f, 0.0f) * panel->GetWorldScale();
}
} // namespace

// The panel swings from across the door's x axis to along its y axis about the hinge at -x,
// held at either end outside the swing's second; nothing is named "door", so the door's
// place is the object's own.
TEST(ApronScenesTest, TheDoorSwingsAQuarterTurnAboutItsHingeOverOneSecond)
{
    NiRefPtr<NiNode> door = scenegentest::LoadGeneratedSample("door.nif");
    ASSERT_TRUE(door);
    EXPECT_EQ(door->FindByName("door"), nullptr);
    const float w = scenegen::kDoorEdges[0];
    const float h = scenegen::kDoorEdges[2];
    const float half = 0.70710677f * w;
    const struct
    {
        float time;
        NiPoint3 edge;
    } cases[] = {{-1.0f, NiPoint3(w * 0.5f, 0.0f, h * 0.5f)},
                 {0.0f, NiPoint3(w * 0.5f, 0.0f, h * 0.5f)},
                 {0.5f, NiPoint3(-w * 0.5f + half, half, h * 0.5f)},
                 {1.0f, NiPoint3(-w * 0.5f, w, h * 0.5f)},
                 {3.0f, NiPoint3(-w * 0.5f, w, h * 0.5f)}};
    for (const auto& c : cases)
    {
        door->Update(c.time);
        const NiPoint3 edge = FreeEdge(*door);
        EXPECT_NEAR(edge.x, c.edge.x, 0.002f * w) << c.time;
        EXPECT_NEAR(edge.y, c.edge.y, 0.002f * w) << c.time;
        EXPECT_NEAR(edge.z, c.edge.z, 0.002f * w) << c.time;
    }
}

// The crate stands on its origin: its box from z = 0 up to its height.
TEST(ApronScenesTest, TheCrateStandsOnItsOrigin)
{
    NiRefPtr<NiNode> crate = scenegen::BuildCrate();
    crate->Update(0.0f);
    auto* box = static_cast<NiTriShape*>(crate->GetAt(0));
    ASSERT_NE(box, nullptr);
    EXPECT_FLOAT_EQ(box->GetWorldTranslate().z, scenegen::kCrateEdges[2] * 0.5f);
    EXPECT_FLOAT_EQ(box->GetWorldTranslate().x, 0.0f);
}
