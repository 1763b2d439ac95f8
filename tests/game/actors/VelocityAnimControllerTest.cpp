/*
 * Checks the animation time that a controller runs on from an object's blended forward speed, and
 * the sound it starts when the object joins. AddTrolley builds an object whose movement blend
 * works out to a chosen speed, and the cases call OnUpdate once on a fresh one and compare TIME.
 * The sound test calls OnAddObject directly, with a host that records what the controller asks for
 * and plays.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <vector>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "engine/main/NiPoint3.h"
#include "game/actors/VelocityAnimController.h"
#include "tests/game/actors/ActorTestSupport.h"

namespace
{
using actortest::ActorTest;

class VelocityAnimTest : public ActorTest
{
protected:
    // A maxTime of nullopt leaves the variable off the object altogether, which the cases treat
    // apart from a MAXTIME of 0.
    static GameObjectPtr AddTrolley(float v, float time, std::optional<float> maxTime, bool loop);
    VelocityAnimController m_velocity;
};

// A trolley moving forward at v, shown blended: halfway (linear) from 0 to 2v.
GameObjectPtr VelocityAnimTest::AddTrolley(float v, float time, std::optional<float> maxTime, bool loop)
{
    GameObjectPtr trolley = AddActor(u"trolley", false);
    GameObject& o = *trolley;
    // The sideways 5 is the same at both ends of the blend, so it stays 5 and must not enter the
    // time. Forward, with v = 10, the blend at 0.5 of 1.0 gives (0 + 20) / 2 = 10.
    o.GetVariable<NiPoint3>(LASTMOVETRANSLATION) = NiPoint3(0.0f, 5.0f, 0.0f);
    o.GetVariable<NiPoint3>(MOVETRANSLATION) = NiPoint3(2.0f * v, 5.0f, 0.0f);
    o.GetVariable<int16>(MOVEINTERPOLATION) = 1; // linear
    o.GetVariable<float>(BLENDTIME) = 1.0f;
    o.GetVariable<float>(MOVETIME) = 0.5f;
    o.AddVariable<float>("time", time);
    if (maxTime)
        o.AddVariable<float>("maxtime", *maxTime);
    o.AddVariable<bool>("loop", loop);
    return trolley;
}

// The time runs 0.1 x tick x v per update with the blended forward speed, whatever the
// interval; it stands with the object, comes round from below 0 and wraps or stops at MAXTIME.
TEST_F(VelocityAnimTest, TheVelocityTimeRunsWithTheBlendedForwardSpeed)
{
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    // At v = 10 a step is 0.1 x 0.02 x 10 = 0.02, so 0.99 becomes 1.01: a loop keeps 0.01, without
    // one it is held at 1. The last case adds 3e35 to 3.4e38, which passes the largest float,
    // about 3.4028e38, while 2v = 3e38 still fits.
    const struct
    {
        const char* name;
        float v;
        float time;
        std::optional<float> maxTime;
        bool loop;
        int32 interval;
        float expected;
    } cases[] = {
        {"0.002 x v", 10.0f, 0.0f, std::nullopt, false, 1, 0.02f},
        {"whatever the interval", 10.0f, 0.0f, std::nullopt, false, 5, 0.02f},
        {"standing still", 0.0f, 0.3f, 1.0f, false, 1, 0.3f},
        {"backwards", -10.0f, 0.3f, 1.0f, false, 1, 0.3f},
        {"below 0 comes round by MAXTIME", 10.0f, -1.0f, 1.0f, false, 1, 0.02f},
        {"below 0 without MAXTIME goes to 0", 10.0f, -1.0f, std::nullopt, false, 1, 0.0f},
        {"a loop wraps at MAXTIME", 10.0f, 0.99f, 1.0f, true, 1, 0.01f},
        {"without a loop it stays at MAXTIME", 10.0f, 0.99f, 1.0f, false, 1, 1.0f},
        {"a loop of MAXTIME 0 stays at 0", 10.0f, 0.0f, 0.0f, true, 1, 0.0f},
        {"a TIME not a number starts again", 10.0f, kNaN, 1.0f, false, 1, 0.02f},
        {"a MAXTIME not a number counts as 0", 10.0f, 0.5f, kNaN, true, 1, 0.0f},
        {"a MAXTIME of minus infinity counts as 0", 10.0f, 0.5f, -std::numeric_limits<float>::infinity(), false, 1,
         0.0f},
        {"a MAXTIME of infinity never ends", 10.0f, 0.5f, std::numeric_limits<float>::infinity(), true, 1, 0.52f},
        {"below 0 with a MAXTIME of infinity goes to 0", 10.0f, -1.0f, std::numeric_limits<float>::infinity(), false,
         1, 0.0f},
        {"a step past every float starts again", 1.5e38f, 3.4e38f, 1.0f, true, 1, 0.0f},
    };
    for (const auto& c : cases)
    {
        const GameObjectPtr trolley = AddTrolley(c.v, c.time, c.maxTime, c.loop);
        m_velocity.m_iInterval = c.interval;
        m_velocity.OnUpdate(trolley);
        EXPECT_NEAR(trolley->GetVariable<float>(TIME), c.expected, 1e-6f) << c.name;
    }
}

// Joining starts the object's own sound, looping, when the audio system holds one.
TEST_F(VelocityAnimTest, JoiningPlaysTheObjectsOwnSoundLooping)
{
    struct SoundHost : actortest::RecordingActorHost
    {
        uint32 FindObjectSound(uint32, HashKey key) override
        {
            asked.push_back(key);
            return sound;
        }
        void PlayObjectSound(GameObjectPtr, uint32 handle, bool loop) override { played.push_back({handle, loop}); }
        uint32 sound = 0;
        std::vector<HashKey> asked;
        std::vector<std::pair<uint32, bool>> played;
    } host;
    // The first join finds sound 0, which means none, so nothing is played although the host was
    // asked. The second finds 7 and plays it once. Both joins succeed.
    ActorHost::Install(&host);
    const GameObjectPtr object = AddTrolley(1.0f, 0.0f, std::nullopt, false);
    EXPECT_TRUE(m_velocity.OnAddObject(object));
    host.sound = 7;
    EXPECT_TRUE(m_velocity.OnAddObject(object));
    EXPECT_EQ(host.asked, (std::vector<HashKey>{HashKey(0), HashKey(0)}));
    EXPECT_EQ(host.played, (std::vector<std::pair<uint32, bool>>{{7u, true}}));
}
} // namespace
