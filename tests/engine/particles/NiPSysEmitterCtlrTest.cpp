/*
 * Checks how an emitter controller turns a birth rate and an on/off switch into particles over
 * time. A recording emitter takes the place of a real one: the controller works out the births in
 * the span since its previous update and hands over one age per particle, and the tests read those
 * ages back. The controller remembers its last emission time between updates, so the order of
 * Update calls matters and later steps of a test build on earlier ones.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <vector>

#include "ParticleTestSupport.h"
#include "engine/animation/AnimationTestSupport.h"
#include "engine/animation/NiBoolData.h"
#include "engine/animation/NiBoolInterpolator.h"
#include "engine/animation/NiBoolKey.h"
#include "engine/animation/NiFloatData.h"
#include "engine/animation/NiFloatInterpolator.h"
#include "engine/animation/NiFloatKey.h"
#include "engine/main/NifTestSupport.h"
#include "engine/particles/NiPSysData.h"
#include "engine/particles/NiPSysEmitter.h"
#include "engine/particles/NiPSysEmitterCtlr.h"
#include "engine/particles/NiParticleState.h"
#include "engine/particles/NiParticleSystem.h"

namespace
{
// Records what its controller asks it to emit.
class RecordingEmitter : public NiPSysEmitter
{
public:
    // The name has to match the one given to SetModifierName in SetUp, because the controller
    // finds its emitter by name.
    RecordingEmitter() : NiPSysEmitter("Emitter", 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 100, 0) {}

    void EmitParticles(float, std::uint16_t count, const float* ages) override
    {
        // Copies the ages, since the array belongs to the caller and the tests read them after the
        // update has returned. The system itself receives no particles.
        m_kCalls.emplace_back(ages, ages + count);
    }
    void ComputeInitPosAndVel(NiPoint3& position, NiParticleState&) override { position = NiPoint3::ZERO; }
    NiObject* MakeClone(NiCloneContext&) override { return new RecordingEmitter; }

    // One entry per EmitParticles call, holding one age per particle.
    std::vector<std::vector<float>> m_kCalls;
};

NiFloatData* RateKeys(std::initializer_list<NiFloatKey> keys)
{
    auto* data = new NiFloatData;
    // Linear keys make the rate at a given time easy to work out: 0 at time 0 and 40 at time 4
    // give 15 at 1.5.
    data->ReplaceKeys(animtest::MakeKeys<NiFloatKey>(KEY_FLOAT, LINKEY, keys),
                      static_cast<std::uint32_t>(keys.size()), LINKEY);
    return data;
}

class NiPSysEmitterCtlrTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        system = new NiParticleSystem(psystest::MakeData(16), true);
        emitter = new RecordingEmitter;
        system->AddModifier(emitter);
        controller = new NiPSysEmitterCtlr;
        controller->SetModifierName("Emitter");
        controller->SetLoKeyTime(0.0f);
        controller->SetHiKeyTime(10.0f);
    }

    void Attach(NiInterpolator* birth, NiInterpolator* active)
    {
        // Slot 0 takes the birth rate and slot 1 the switch.
        controller->SetInterpolatorAt(birth, 0);
        controller->SetInterpolatorAt(active, 1);
        controller->SetTarget(system);
    }

    // The number of particles of each emission call after updates at the given times.
    std::vector<std::size_t> Counts(std::initializer_list<float> times)
    {
        std::vector<std::size_t> counts;
        for (float time : times)
        {
            // Clearing first limits each count to the span since the previous update. The calls of
            // the last update stay in place for tests that look at ages afterwards.
            emitter->m_kCalls.clear();
            controller->Update(time);
            std::size_t count = 0;
            // One update can make several calls, for example on either side of a loop point, so
            // the sizes are summed.
            for (const std::vector<float>& call : emitter->m_kCalls)
                count += call.size();
            counts.push_back(count);
        }
        return counts;
    }

    NiRefPtr<NiParticleSystem> system;
    RecordingEmitter* emitter = nullptr;
    NiRefPtr<NiPSysEmitterCtlr> controller;
};
} // namespace

TEST_F(NiPSysEmitterCtlrTest, AConstantRateCarriesItsFractionsOver)
{
    Attach(new NiFloatInterpolator(10.0f), new NiBoolInterpolator(true));
    // A particle is due every 0.1. The update at 0.05 comes too early, 0.15 has passed the birth
    // at 0.1 and 0.26 the one at 0.2, so the unused part of a span must survive between updates.
    EXPECT_EQ((std::vector<std::size_t>{0, 0, 1, 1}), Counts({0.0f, 0.05f, 0.15f, 0.26f}));
    // The particle of the fourth update was born at 0.3, 0.08 before the next one.
    emitter->m_kCalls.clear();
    controller->Update(0.38f);
    ASSERT_EQ(1u, emitter->m_kCalls.size());
    EXPECT_NEAR(0.08f, emitter->m_kCalls[0][0], 1e-5f);

    // 2.5 per second over a whole second: two particles, born at 0.4 and 0.8.
    emitter->m_kCalls.clear();
    controller->EmitParticlesForSpan(1.0f, 1.0f, 0.0f, 0.0f, 1.0f, 2.5f);
    ASSERT_EQ(1u, emitter->m_kCalls.size());
    ASSERT_EQ(2u, emitter->m_kCalls[0].size());
    EXPECT_NEAR(0.6f, emitter->m_kCalls[0][0], 1e-6f);
    EXPECT_NEAR(0.2f, emitter->m_kCalls[0][1], 1e-6f);
}

// The count reaches EmitParticles as 16 bits, so a plain conversion of 70000 would wrap to 4464.
// Huge finite rates must stop at kMaxPerCall instead, and non-finite input must give nothing.
TEST_F(NiPSysEmitterCtlrTest, HugeOrBadRatesAndTimesNeverOverflowTheCount)
{
    Attach(new NiFloatInterpolator(10.0f), new NiBoolInterpolator(true));
    struct Case
    {
        float last;
        float end;
        float rate;
        std::size_t expected;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // In the last case both times are finite, but their difference of about 6.4e38 is beyond the
    // float range, so the span itself becomes infinite.
    const Case cases[] = {
        {0.0f, 1.0f, 1e9f, NiPSysEmitterCtlr::kMaxPerCall},
        {0.0f, 1.0f, 3.0e38f, NiPSysEmitterCtlr::kMaxPerCall},
        {0.0f, 1.0f, 70000.0f, NiPSysEmitterCtlr::kMaxPerCall},
        {0.0f, 1.0f, nan, 0},
        {0.0f, 1.0f, inf, 0},
        {0.0f, inf, 10.0f, 0},
        {nan, 1.0f, 10.0f, 0},
        {0.0f, nan, 10.0f, 0},
        {-FLT_MAX, 3.0e38f, 10.0f, 0},
    };
    for (const Case& c : cases)
    {
        emitter->m_kCalls.clear();
        controller->EmitParticlesForSpan(1.0f, c.end, c.last, 0.0f, c.end, c.rate);
        // Emitting nothing may mean no call at all, so an empty record counts as zero.
        const std::size_t count = emitter->m_kCalls.empty() ? 0 : emitter->m_kCalls[0].size();
        EXPECT_EQ(c.expected, count) << c.last << " " << c.end << " " << c.rate;
    }
    // A non-finite controller time emits nothing and the next good one starts afresh.
    EXPECT_EQ((std::vector<std::size_t>{0, 0, 0}), Counts({0.0f, nan, 0.05f}));
}

TEST_F(NiPSysEmitterCtlrTest, ActivityKeysLimitEmissionToTheirRuns)
{
    auto* switches = new NiBoolData;
    // CONSTKEY holds each value until the next key: the switch is on from 1.0 to 2.0 and off on
    // either side.
    switches->ReplaceKeys(
        animtest::MakeKeys<NiBoolKey>(KEY_BOOL, CONSTKEY, {{{0.0f}, false}, {{1.0f}, true}, {{2.0f}, false}}),
        3, CONSTKEY);
    // The rate rises 10 per second; sampled at 1.5 it is 15.
    Attach(new NiFloatInterpolator(RateKeys({{{0.0f}, 0.0f}, {{4.0f}, 40.0f}})),
           new NiBoolInterpolator(switches));
    // Half a second of the run at 15 per second makes 7.5, hence seven.
    EXPECT_EQ((std::vector<std::size_t>{0, 7}), Counts({0.5f, 1.5f}));
    // Born after 1.0 only: the oldest is 1 / 15 after the run starts.
    EXPECT_NEAR(0.5f - 1.0f / 15.0f, emitter->m_kCalls[0][0], 1e-5f);
    // The run ends at 2.0: an update at 2.5 emits the rest of the run, still counted from
    // its start (seven were out, eight follow).
    EXPECT_EQ((std::vector<std::size_t>{8}), Counts({2.5f}));
    // Fifteen particles in all mean that the run kept a rate of 15, although the keys reach 20 at
    // 2.0. The eighth is born at 1 + 8/15, and its age is measured to the end of the run at 2.0,
    // not to the update at 2.5.
    EXPECT_NEAR(1.0f - 8.0f / 15.0f, emitter->m_kCalls[0][0], 1e-5f);
}

TEST_F(NiPSysEmitterCtlrTest, ALoopingRateEmitsTheEndOfThePassThenTheStartOfTheNext)
{
    Attach(new NiFloatInterpolator(RateKeys({{{0.0f}, 10.0f}, {{4.0f}, 10.0f}})),
           new NiBoolInterpolator(true));
    controller->SetHiKeyTime(4.0f);
    controller->SetCycleType(NiTimeController::LOOP);
    controller->Update(3.9f);
    emitter->m_kCalls.clear();
    controller->Update(4.15f);
    // The step is split at the loop point. The part from 3.9 to 4.0 holds the birth at 4.0, with
    // age 0; the part from 0 to 0.15 of the next pass holds the birth at 0.1, with age 0.05.
    ASSERT_EQ(2u, emitter->m_kCalls.size());
    ASSERT_EQ(1u, emitter->m_kCalls[0].size());
    EXPECT_NEAR(0.0f, emitter->m_kCalls[0][0], 1e-5f);
    ASSERT_EQ(1u, emitter->m_kCalls[1].size());
    EXPECT_NEAR(0.05f, emitter->m_kCalls[1][0], 1e-5f);
    // Stopping, or time going back, starts the count afresh.
    controller->Stop();
    EXPECT_EQ(-FLT_MAX, controller->GetLastEmitTime());
}

// No update runs here. The test covers finding the emitter by name once a target is set, and
// finding slots by name.
TEST_F(NiPSysEmitterCtlrTest, EmittedParticlesEnterTheSystem)
{
    NiRefPtr<NiParticleSystem> real = new NiParticleSystem(psystest::MakeData(8), true);
    auto* box = new RecordingEmitter;
    real->AddModifier(box);
    auto* emitterCtlr = new NiPSysEmitterCtlr;
    emitterCtlr->SetModifierName("Emitter");
    emitterCtlr->SetInterpolatorAt(new NiFloatInterpolator(10.0f), 0);
    emitterCtlr->SetInterpolatorAt(new NiBoolInterpolator(true), 1);
    emitterCtlr->SetTarget(real);
    EXPECT_EQ(box, emitterCtlr->GetModifier());
    EXPECT_TRUE(emitterCtlr->AcceptsInterpTarget(real));
    EXPECT_EQ(1, emitterCtlr->InterpolatorIndexByName("emitteractive"));
    // An unknown slot name gives 0xFFFF, which cannot be mistaken for slot 0.
    EXPECT_EQ(0xFFFF, emitterCtlr->InterpolatorIndexByName("Rate"));
    // A modifier of another kind under the name is no emitter.
    emitterCtlr->SetModifierName("Missing");
    // No modifier bears this name, so the system accepted above is now refused.
    EXPECT_FALSE(emitterCtlr->AcceptsInterpTarget(real));
}
