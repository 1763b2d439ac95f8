// The sample avatar walks its way in the debug state, one AI step at a time as the developer's
// step key drives it, on the recording device: from A past a crate to B, through the door in the
// wall (which opens before it and closes behind it) to C, where it plays 440 for 2 s, past the
// second crate to D, where it leaves the way. Its trace every 50th step is kept as a golden CSV
// (golden/avatar_way.csv).
// After the way a click on the green pad beside D walks it onto the pad.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "base/application/input/EventSystem.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/CameraSystemImpl.h"
#include "base/utils/EventData.h"
#include "base/utils/MTRand.h"
#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/main/NiCamera.h"
#include "game/airline/AppAI.h"
#include "game/app/Game.h"
#include "tests/game/app/AvatarWay.h"
#include "tests/game/app/SampleDataFolder.h"
#include "tests/support/GoldenFile.h"
#include "tests/support/TestSupport.h"

namespace avatarwaytest
{
namespace
{
using apptest::AvatarWay;

// What the whole walk showed, step by step.
struct Walk
{
    std::vector<std::vector<float>> trace;
    // The waypoints in the order the avatar first stood on them.
    std::vector<int> reached;
    int stepsAtCWith440 = 0;
    int collidingSteps = 0;
    int stepsInFootprints = 0;
    // Steps on a leg, away from every waypoint, and those of them playing the walk.
    int stepsBetween = 0;
    int walkingBetween = 0;
    bool doorOpenWithAvatarInside = false;
    float doorTimeAtEnd = -1.0f;
    float doorTimeWhileOutsideAfterOpening = 0.0f;
    int32 finalState = -1;
};

bool Inside(const NiPoint3& at, const NiPoint3& centre, float halfX, float halfY)
{
    return std::fabs(at.x - centre.x) <= halfX && std::fabs(at.y - centre.y) <= halfY;
}

Walk WalkTheWay(AvatarWay& way)
{
    Walk walk;
    MTRAND()->Seed(97);
    bool doorOpened = false;
    bool leftAfterOpening = false;
    for (int step = 0; step <= AvatarWay::kSteps; ++step)
    {
        if (step > 0)
            APPAI()->UpdateAITime();
        GameObject& avatar = *way.m_avatar;
        const NiPoint3 at = avatar.GetVariable<NiPoint3>(TRANSLATION);
        const int32 animation = static_cast<int32>(avatar.GetVariable<AnimCode>(ANIMATION));
        if (step % AvatarWay::kTraceEvery == 0)
            walk.trace.push_back(way.TraceRow(step));

        int nearest = -1;
        for (std::size_t i = 0; i < way.m_waypoints.size(); ++i)
        {
            const NiPoint3 wp = way.m_waypoints[i]->GetVariable<NiPoint3>(TRANSLATION);
            if (std::hypot(at.x - wp.x, at.y - wp.y) <= AvatarWay::kArrival)
                nearest = static_cast<int>(i);
        }
        if (nearest >= 0 && (walk.reached.empty() || walk.reached.back() != nearest))
            walk.reached.push_back(nearest);
        if (nearest == 2 && animation == 440)
            ++walk.stepsAtCWith440;
        if (step > 0 && way.OnLeg(at))
        {
            ++walk.stepsBetween;
            if (animation == 114)
                ++walk.walkingBetween;
        }
        if (avatar.GetBoolVariable(COLLIDING))
            ++walk.collidingSteps;
        for (const GameObjectPtr& block : way.m_obstacles)
        {
            const NiPoint3 half = block->GetVariable<NiPoint3>(DIMENSION);
            if (Inside(at, block->GetVariable<NiPoint3>(TRANSLATION), half.x, half.y))
                ++walk.stepsInFootprints;
        }

        const float doorTime = way.m_door->GetVariable<float>(TIME);
        const bool inRectangle = way.InDoorRectangle(at);
        if (inRectangle && doorTime >= way.m_door->GetVariable<float>(MAXTIME))
            walk.doorOpenWithAvatarInside = doorOpened = true;
        if (doorOpened && !inRectangle)
            leftAfterOpening = true;
        if (leftAfterOpening)
            walk.doorTimeWhileOutsideAfterOpening = doorTime;
    }
    walk.doorTimeAtEnd = way.m_door->GetVariable<float>(TIME);
    walk.finalState = way.m_avatar->GetVariable<int32>(AISTATE);
    return walk;
}

std::string Text(const std::vector<std::vector<float>>& rows)
{
    std::string text;
    char number[32];
    for (const std::vector<float>& row : rows)
    {
        for (std::size_t i = 0; i < row.size(); ++i)
        {
            std::snprintf(number, sizeof(number), "%s%.9g", i ? "," : "", static_cast<double>(row[i]));
            text += number;
        }
        text += '\n';
    }
    return text;
}

class AvatarWayScenario : public apptest::RunningDebugGame
{
protected:
    AvatarWayScenario() : RunningDebugGame("avatarway") {}
};
} // namespace

TEST_F(AvatarWayScenario, TheAvatarWalksItsWayPastTheCratesAndThroughTheDoorToItsEnd)
{
    AvatarWay way;
    ASSERT_TRUE(way.Find()) << way.m_why;
    const Walk walk = WalkTheWay(way);
    EXPECT_EQ(walk.reached, (std::vector<int>{0, 1, 2, 3})) << "A, B, C, D in order, each once";
    // 2 s of 0.02 s ticks at C, playing its animation.
    EXPECT_GE(walk.stepsAtCWith440, 100);
    EXPECT_EQ(walk.finalState, 2) << "off the way, idle";
    EXPECT_EQ(walk.collidingSteps, 0);
    EXPECT_EQ(walk.stepsInFootprints, 0) << "inside a crate or a wall block";
    ASSERT_GT(walk.stepsBetween, 0);
    // The turns at the corners round the crates and the door are no walk; the rest of the legs is.
    EXPECT_GE(walk.walkingBetween * 5, walk.stepsBetween * 4) << walk.walkingBetween << " of " << walk.stepsBetween;
    EXPECT_TRUE(walk.doorOpenWithAvatarInside) << "the door was not open while the avatar stood before it";
    EXPECT_EQ(walk.doorTimeWhileOutsideAfterOpening, 0.0f) << "the door did not close behind the avatar";
    EXPECT_EQ(walk.doorTimeAtEnd, 0.0f);
    EXPECT_TRUE(testsupport::MatchesGoldenCsv("game/app", "avatar_way.csv", walk.trace, 1e-3f));
}

// After the way the player clicks the pad: the avatar's own steering walks it there by path
// finding to the point under the mouse (the walk to a point: target state 5 with "stand" to
// end it), and 500 steps later it stands on the pad.
TEST_F(AvatarWayScenario, AClickOnThePadAfterTheWayWalksTheAvatarOntoIt)
{
    AvatarWay way;
    ASSERT_TRUE(way.Find()) << way.m_why;
    const GameObjectPtr pad = AvatarWay::Find(u"scenery", u"pad");
    ASSERT_TRUE(pad);
    MTRAND()->Seed(97);
    for (int step = 0; step < AvatarWay::kSteps; ++step)
        APPAI()->UpdateAITime();
    GameObject& avatar = *way.m_avatar;
    ASSERT_EQ(avatar.GetVariable<int32>(AISTATE), 2) << "the way has not ended";
    // Frames bring the camera behind the avatar.
    for (int frame = 0; frame < 3; ++frame)
    {
        m_game->Update();
        m_game->Render();
    }
    const auto* renderer = NiDynamicCast<NiDX9Renderer>(NiRenderer::GetRenderer());
    ASSERT_NE(renderer, nullptr);
    const D3DPRESENT_PARAMETERS& screen = renderer->GetPresentParameters();
    float sx = 0.0f, sy = 0.0f;
    ASSERT_TRUE(CAMERASYSTEM()->GetMasterCamera()->WorldPtToScreenPt(pad->GetVariable<NiPoint3>(TRANSLATION),
                                                                     sx, sy));
    const int32 x = static_cast<int32>(sx * float(screen.BackBufferWidth));
    const int32 y = static_cast<int32>((1.0f - sy) * float(screen.BackBufferHeight));
    ASSERT_TRUE(x > 0 && y > 0 && x < int32(screen.BackBufferWidth) && y < int32(screen.BackBufferHeight))
        << "the pad is not in the picture: " << x << ", " << y;

    // The click, as the window's frame takes it.
    EventSystem* events = EVENTSYSTEM();
    events->PostEvent(EventData{evtMouseMove, 0, 0, (y << 16) | x});
    events->PostEvent(EventData{evtKeyPress, kInputMouseLeft, 0, 0});
    events->Update(events->GetTime());
    events->PostEvent(EventData{evtKeyRelease, kInputMouseLeft, 0, 0});
    events->Update(events->GetTime());

    bool walkedToPoint = false;
    for (int step = 0; step < 500; ++step)
    {
        APPAI()->UpdateAITime();
        walkedToPoint =
            walkedToPoint || (avatar.GetVariable<int32>(AISTATETARGET) == 5 &&
                              static_cast<int32>(avatar.GetVariable<AnimCode>(TARGETANIM)) == 110);
    }
    EXPECT_TRUE(walkedToPoint) << "no walk to a point (target state 5 ending in \"stand\")";
    const NiPoint3 at = avatar.GetVariable<NiPoint3>(TRANSLATION);
    const NiPoint3 centre = pad->GetVariable<NiPoint3>(TRANSLATION);
    const NiPoint3 half = pad->GetVariable<NiPoint3>(DIMENSION);
    EXPECT_TRUE(std::fabs(at.x - centre.x) <= half.x && std::fabs(at.y - centre.y) <= half.y)
        << "the avatar stands at (" << at.x << ", " << at.y << "), the pad at (" << centre.x << ", "
        << centre.y << ")";
}

// Beside the way, each of the two balloon emitters keeps its balloon: while the avatar walks,
// balloons wear out every 500 steps and are destroyed, and the emitter makes the next one at
// its place on the step after at the latest, never two at once.
TEST_F(AvatarWayScenario, BothBalloonsLiveThroughoutTheWalkEachReplacedWithinAStep)
{
    std::vector<GameObjectPtr> emitters;
    for (const auto& [id, object] : GameObjectManager::GetInstance()->m_Objects)
        if (object && object->GetName() == u"balloonemitter")
            emitters.push_back(object);
    ASSERT_EQ(emitters.size(), 2u);
    MTRAND()->Seed(97);
    std::vector<int> missing(emitters.size(), 0);
    std::vector<int> longestMissing(emitters.size(), 0);
    std::vector<int> most(emitters.size(), 0);
    std::vector<std::vector<uint32>> seen(emitters.size());
    for (int step = 0; step <= AvatarWay::kSteps; ++step)
    {
        if (step > 0)
            APPAI()->UpdateAITime();
        for (std::size_t e = 0; e < emitters.size(); ++e)
        {
            const NiPoint3 at = emitters[e]->GetVariable<NiPoint3>(TRANSLATION);
            int living = 0;
            for (const auto& [id, object] : GameObjectManager::GetInstance()->m_Objects)
            {
                if (!object || object->GetName() != u"balloon")
                    continue;
                const NiPoint3 p = object->GetVariable<NiPoint3>(TRANSLATION);
                if (std::hypot(p.x - at.x, p.y - at.y) > 1.0f)
                    continue;
                ++living;
                if (std::find(seen[e].begin(), seen[e].end(), id) == seen[e].end())
                    seen[e].push_back(id);
            }
            missing[e] = living == 0 ? missing[e] + 1 : 0;
            longestMissing[e] = std::max(longestMissing[e], missing[e]);
            most[e] = std::max(most[e], living);
        }
    }
    for (std::size_t e = 0; e < emitters.size(); ++e)
    {
        SCOPED_TRACE(e);
        EXPECT_LE(longestMissing[e], 1) << "a balloon was not replaced within one step";
        EXPECT_EQ(most[e], 1);
        // 4,000 steps of balloons living 500 each.
        EXPECT_GE(seen[e].size(), 8u);
    }
}

// Two runs of the same seed give the same trace to the last bit.
TEST(AvatarWayReplay, TwoRunsOfTheWayAreIdentical)
{
    std::string texts[2];
    for (std::string& text : texts)
    {
        const apptest::SampleDataFolder data("avatarwayreplay", "debug");
        ASSERT_TRUE(data.m_bStartStateFound);
        Game* game = new Game();
        ASSERT_TRUE(game->Initialize());
        game->m_bRunning = true;
        apptest::RunToDebugCamera(*game);
        {
            AvatarWay way;
            ASSERT_TRUE(way.Find()) << way.m_why;
            text = Text(WalkTheWay(way).trace);
        }
        game->Shutdown();
        delete game;
        // Gives the systems' slots back too: the second run registers them all again.
        testsupport::TearDownSingletons();
    }
    EXPECT_FALSE(texts[0].empty());
    EXPECT_EQ(texts[0], texts[1]);
}
} // namespace avatarwaytest
