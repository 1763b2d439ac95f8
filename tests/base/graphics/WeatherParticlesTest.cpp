// The weather emitter, the alpha fade and the wind on a particle system of their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "base/ai/AITime.h"
#include "base/graphics/AlphaModifier.h"
#include "base/graphics/SceneGraphHelpers.h"
#include "base/graphics/WeatherParticleSlot.h"
#include "base/graphics/WeatherSysEmitter.h"
#include "base/graphics/WindModifier.h"
#include "base/terrain/TerrainImpl.h"
#include "engine/main/NiCamera.h"
#include "engine/main/NiColorA.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiPropertySet.h"
#include "engine/main/NiRandom.h"
#include "engine/main/NiTimeController.h"
#include "engine/main/NiVertexColorProperty.h"
#include "engine/particles/NiPSysAgeDeathModifier.h"
#include "engine/particles/NiPSysData.h"
#include "engine/particles/NiPSysEmitterCtlr.h"
#include "engine/particles/NiPSysPositionModifier.h"
#include "engine/particles/NiParticleState.h"
#include "engine/particles/NiParticleSystem.h"
#include "support/GoldenFile.h"
#include "tests/base/terrain/TerrainTestSupport.h"
#include "tools/envgen/EnvBuilders.h"

namespace
{
// Each particle array of a rig has this length, so it also caps what an emitter can make there:
// the runaway rates below are expected to end at exactly 4000.
constexpr std::uint16_t kCapacity = 4000;

// A world-space particle system without colours holding one weather emitter.
struct WeatherRig
{
    // The system is built on the data and then takes the emitter. Both stay plain pointers that
    // nothing here deletes, so use them only while the rig's system lives.
    explicit WeatherRig(const WeatherEffectSettings& settings, bool colors = false)
    {
        // Colours are left out unless asked for, so an alpha modifier added to such a rig has to
        // create the array itself.
        data = new NiPSysData(kCapacity, new NiPoint3[kCapacity], nullptr, colors ? new NiColorA[kCapacity] : nullptr,
                              new float[kCapacity], new float[kCapacity], nullptr);
        system = new NiParticleSystem(data, true);
        emitter = new WeatherSysEmitter(settings);
        system->AddModifier(emitter);
        // The side values act as slopes: at depth d the view reaches 0.5 d to either side and 0.4
        // d up and down. The limits in the spawn test repeat these numbers and must change with
        // them.
        camera->SetViewFrustum(NiViewFrustum(-0.5f, 0.5f, 0.4f, -0.4f, 10.0f, 5000.0f, false));
        camera->SetTranslate(NiPoint3(100.0f, 200.0f, 300.0f));
        // SetTranslate changes only the local transform; Update carries it into the world location
        // and axes that InCameraAxes reads.
        camera->Update(0.0f);
        emitter->m_pCamera = camera;
        // The time speed is shared by the whole process and 0 stops emission, so each rig puts it
        // back to 1. A test that wants another speed has to set it after building its rig.
        AITIME()->SetTimeSpeed(1);
    }
    // One emitter update per tick; the particles it made so far.
    std::uint16_t Emit(int ticks)
    {
        // The time passed in stays 0 and particles still appear, since the emitter counts a fixed
        // step per call: at 100 a second one call makes 2, which is 0.02 s.
        for (int i = 0; i < ticks; ++i)
            emitter->Update(0.0f, data);
        // Emit does not resolve the added particles into active ones, so the count runs on over
        // all ticks.
        return data->GetNumAddedParticles();
    }

    NiRefPtr<NiCamera> camera = new NiCamera;
    NiPSysData* data = nullptr;
    NiRefPtr<NiParticleSystem> system;
    WeatherSysEmitter* emitter = nullptr;
};

WeatherEffectSettings LongLived(float numpps)
{
    WeatherEffectSettings settings;
    settings.numpps = numpps;
    // Ten seconds outlast the few ticks of the emission tests, so no count there depends on a
    // particle's death.
    settings.lifeSpan = 10.0f;
    return settings;
}

TEST(WeatherParticlesTest, TheEffectsOwnEmitterAndItsControllerMakeWayForTheWeatherEmitter)
{
    NiRefPtr<NiNode> outer = new NiNode;
    // An empty first child makes the search pass a branch without particles before it comes to the
    // effect.
    outer->AttachChild(new NiNode);
    NiRefPtr<NiNode> effect = envgen::BuildWeatherEffect(envgen::GetWeatherEffects()[0]);
    outer->AttachChild(effect);
    NiParticleSystem* system = FindParticleSystem(outer);
    ASSERT_NE(nullptr, system);
    EXPECT_EQ(effect->GetAt(0), system);
    NiRefPtr<NiNode> empty = new NiNode;
    EXPECT_EQ(nullptr, FindParticleSystem(empty));
    EXPECT_EQ(nullptr, FindParticleSystem(nullptr));

    // Joins the modifier names in list order and then the kinds of the controllers, so one string
    // comparison checks presence, absence and order together.
    auto names = [&] {
        std::string all;
        for (std::uint32_t i = 0; i < system->GetModifierCount(); ++i)
            all += std::string(system->GetModifierAt(i)->GetName()) + " ";
        for (NiTimeController* c = system->GetControllers(); c; c = c->GetNext())
            all += NiIsOfClass(NiPSysEmitterCtlr::ms_kClassInfo, c) ? "emitterctlr " : "ctlr ";
        return all;
    };
    EXPECT_EQ("Emitter Age Move Bound emitterctlr ctlr ", names());
    // The emitter controller goes along with the emitter; the second controller and the other
    // three modifiers keep their places.
    RemoveParticleEmitters(system);
    EXPECT_EQ("Age Move Bound ctlr ", names());
    system->AddModifier(new WeatherSysEmitter(WeatherEffectSettings{}));
    EXPECT_EQ("Age Move Bound WeatherSysEmitter ctlr ", names());
    // The weather emitter reports NiPSysEmitter as its exact class, so a class check cannot tell
    // it from a plain emitter; only its name does.
    EXPECT_TRUE(NiIsExactly(NiPSysEmitter::ms_kClassInfo, system->GetModifierAt(3)));
}

TEST(WeatherParticlesTest, EmissionCarriesTheRemainderAndStopsWhenPausedOrInactive)
{
    // A tick makes numpps x rate x 0.02 particles. At rate 0.25 that is 0.5, so the first tick
    // gives none and the second gives one from the carried half. Speed 4 still gives 8 x 0.5 = 4:
    // a running clock does not scale emission, while speed 0 stops it.
    const struct
    {
        float numpps, rate;
        int ticks;
        bool active;
        int32 speed;
        std::uint16_t expected;
    } cases[] = {
        {100.0f, 1.0f, 1, true, 1, 2},  {100.0f, 1.0f, 5, true, 1, 10}, {100.0f, 0.25f, 1, true, 1, 0},
        {100.0f, 0.25f, 2, true, 1, 1}, {100.0f, 0.25f, 8, true, 4, 4}, {100.0f, 1.0f, 3, true, 0, 0},
        {100.0f, 1.0f, 3, false, 1, 0},
    };
    for (const auto& c : cases)
    {
        // A new rig per case starts with no remainder; a half particle left from one case would
        // shift the count of the next.
        WeatherRig rig(LongLived(c.numpps));
        rig.emitter->m_fRateFactor = c.rate;
        rig.emitter->SetActive(c.active);
        AITIME()->SetTimeSpeed(c.speed);
        EXPECT_EQ(c.expected, rig.Emit(c.ticks)) << c.numpps << " x " << c.rate << " over " << c.ticks;
    }
    // The last case leaves speed 1 already, but the reset keeps later tests independent of the
    // order of the table.
    AITIME()->SetTimeSpeed(1);
}

TEST(WeatherParticlesTest, BadRatesEmitAtMostOneCallsLimitAndCarryNothing)
{
    const float inf = std::numeric_limits<float>::infinity();
    // Not a number, both infinities, a finite rate far beyond any capacity, and a negative rate.
    for (float numpps : {std::numeric_limits<float>::quiet_NaN(), inf, -inf, 1.0e30f, -50.0f})
    {
        WeatherRig rig(LongLived(numpps));
        rig.emitter->SetActive(true);
        const std::uint16_t made = rig.Emit(3);
        EXPECT_LE(made, kCapacity) << numpps;
        // An infinite or undefined remainder would spoil each later tick, and a negative one would
        // hold back later particles, so it has to be exactly 0.
        EXPECT_EQ(0.0f, rig.emitter->m_fEmitRemainder) << numpps;
        // The comparison is false for NaN, which therefore belongs with the negative rates and
        // makes nothing; infinity and 1e30 fill the system.
        EXPECT_EQ(numpps > 0.0f ? kCapacity : 0, made) << numpps;
    }
    // One call may make up to 65535 particles, far more than a rig holds, so above it is the
    // capacity that ends the emission.
    EXPECT_EQ(65535u, NiPSysEmitterCtlr::kMaxPerCall);
}

// The spawn point in the camera's axes: depth along the view, side along the right, height up.
struct CameraOffsets
{
    float depth, side, height;
};
CameraOffsets InCameraAxes(const NiCamera& camera, const NiPoint3& point)
{
    // The camera's axes are perpendicular unit vectors, so each dot product is a signed distance
    // along that axis; a negative depth would lie behind the camera.
    const NiPoint3 d = point - camera.GetWorldLocation();
    return {d.Dot(camera.GetWorldDirection()), d.Dot(camera.GetWorldRightVector()), d.Dot(camera.GetWorldUpVector())};
}

TEST(WeatherParticlesTest, SpawnPointsFillTheVisibleVolumeBetweenNearMarginAndRadius)
{
    const struct
    {
        float radius;
        float lowest, highest; // depth limits
    } cases[] = {
        {1000.0f, 210.0f, 1000.0f},
        // A radius inside the near margin gives depths between the radius and the margin.
        {100.0f, 100.0f, 210.0f},
    };
    for (const auto& c : cases)
    {
        WeatherEffectSettings settings = LongLived(0.0f);
        settings.emitterRadius = c.radius;
        WeatherRig rig(settings);
        // A fixed seed draws the same 300 points in each run, so a failure can be repeated.
        NiRandom::Seed(7);
        NiParticleState state;
        for (int i = 0; i < 300; ++i)
        {
            NiPoint3 position;
            // Called directly: with a rate of 0 the emitter would make no particles by itself.
            rig.emitter->ComputeInitPosAndVel(position, state);
            const CameraOffsets o = InCameraAxes(*rig.camera, position);
            // Half the view's width at this depth, widened by a fifth: at depth 1000 the limit is
            // 0.5 x 1000 x 1.2 = 600 to either side.
            const float width = 0.5f * o.depth * 1.2f;
            EXPECT_GE(o.depth, c.lowest - 0.01f);
            EXPECT_LE(o.depth, c.highest + 0.01f);
            EXPECT_LE(std::fabs(o.side), width + 0.01f);
            // Points start only in the upper half of the view, from its axis up to 0.4 x 1000 x
            // 1.2 = 480 at depth 1000.
            EXPECT_GE(o.height, -0.01f);
            EXPECT_LE(o.height, 0.4f * o.depth * 1.2f + 0.01f);
        }
    }
    // Without a camera the position stays.
    WeatherRig rig(LongLived(0.0f));
    rig.emitter->m_pCamera = nullptr;
    NiPoint3 position(1.0f, 2.0f, 3.0f);
    NiParticleState state;
    rig.emitter->ComputeInitPosAndVel(position, state);
    EXPECT_EQ(NiPoint3(1.0f, 2.0f, 3.0f), position);
}

// A flat terrain of 1024 units a side at the default ground height 10, water at 13 when wet.
class WeatherGroundTest : public terraintest::TerrainTest
{
};

TEST_F(WeatherGroundTest, GroundEmissionStartsOneRadiusAboveGroundOrWater)
{
    // 2 x (33 - 1) x 16 gives the 1024 units a side.
    ASSERT_TRUE(m_terrain->Init(2, 33, 16.0f, 1));
    m_terrain->SetWaterLevel(13.0f);
    WeatherEffectSettings settings = LongLived(0.0f);
    settings.emitOnGround = true;
    settings.initialRadius = 1.0f;
    settings.emitterRadius = 400.0f;
    for (bool water : {false, true})
    {
        // The water level stays at 13 in both rounds; the flag alone decides whether it counts.
        m_terrain->m_bHasWater = water;
        WeatherRig rig(settings);
        rig.camera->SetTranslate(NiPoint3(300.0f, 500.0f, 50.0f));
        rig.camera->Update(0.0f);
        NiPoint3 position;
        NiParticleState state;
        rig.emitter->ComputeInitPosAndVel(position, state);
        // Ground 10 plus radius 1 gives 11, water 13 plus radius 1 gives 14. The spot itself is
        // random and unseeded, which the flat ground allows: the height is the same wherever the
        // point falls.
        EXPECT_FLOAT_EQ(water ? 14.0f : 11.0f, position.z) << water << " at " << position.x << ", " << position.y;
    }
}

// A system with n live particles of the given velocities, ages and life spans.
NiRefPtr<NiParticleSystem> LiveParticles(const std::vector<NiParticleState>& states, bool colors)
{
    const auto n = static_cast<std::uint16_t>(states.size());
    auto* data = new NiPSysData(n, new NiPoint3[n], nullptr, colors ? new NiColorA[n] : nullptr, new float[n],
                                new float[n], nullptr);
    for (const NiParticleState& state : states)
        data->GetParticleStates()[data->AddParticle()] = state;
    // Added particles become active only here; until then a modifier that walks the active ones
    // would pass them by.
    data->ResolveAddedParticles();
    return new NiParticleSystem(data, true);
}

NiParticleState Moving(const NiPoint3& velocity, float age = 0.0f, float life = 10.0f)
{
    NiParticleState state;
    state.m_kVelocity = velocity;
    state.m_fAge = age;
    state.m_fLifeSpan = life;
    return state;
}

TEST(WeatherParticlesTest, WindTurnsHorizontalMotionIntoTheWindAndKeepsTheFall)
{
    const float root2 = std::sqrt(2.0f);
    // With speed 10 and a step of 0.5 the push is 5, so the fall (0, 0, -5) becomes (5, 0, -5)
    // with length 5 √2. The new horizontal part is the speed times its share of that length, 10 x
    // 5 / (5 √2) = 7.07. The zero vector without wind has no length to divide by and must stay
    // zero.
    const struct
    {
        float speed, angle;
        NiPoint3 velocity, expected;
    } cases[] = {
        // No wind stops every horizontal motion.
        {0.0f, 0.0f, {3.0f, 4.0f, -5.0f}, {0.0f, 0.0f, -5.0f}},
        {0.0f, 0.0f, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
        // Step 0.5: push (5, 0, 0) onto (0, 0, -5) → |v'| = 5 √2.
        {10.0f, 0.0f, {0.0f, 0.0f, -5.0f}, {10.0f / root2, 0.0f, -5.0f}},
        // A quarter turn pushes along -y.
        {10.0f, 1.5707964f, {0.0f, 0.0f, -5.0f}, {0.0f, -10.0f / root2, -5.0f}},
    };
    for (const auto& c : cases)
    {
        NiRefPtr<NiParticleSystem> system = LiveParticles({Moving(c.velocity)}, false);
        NiRefPtr<WindModifier> wind = new WindModifier;
        wind->m_fSpeed = c.speed;
        wind->m_fAngle = c.angle;
        // The first update measures its step from time 0, so passing 0.5 gives the step of 0.5
        // used in the table.
        wind->Update(0.5f, system->GetPSysData());
        EXPECT_EQ(0.5f, wind->m_fLastTime);
        const NiPoint3& v = system->GetPSysData()->GetParticleStates()[0].m_kVelocity;
        EXPECT_NEAR(c.expected.x, v.x, 1e-4f) << c.speed << " " << c.angle;
        EXPECT_NEAR(c.expected.y, v.y, 1e-4f) << c.speed << " " << c.angle;
        // Compared exactly, since the fall must come through untouched and not merely rounded back
        // to its value.
        EXPECT_EQ(c.expected.z, v.z);
    }
    EXPECT_STREQ("WindModifier", WindModifier().GetName());
    EXPECT_EQ(4000u, WindModifier().GetOrder());
}

TEST(WeatherParticlesTest, AlphaFadesTheLastSecondAndFirstParticleBringsWhiteColours)
{
    // 0.4 s left → alpha 0.4; 1.5 s left keeps its alpha; exactly 1 s left → 1.
    NiRefPtr<NiParticleSystem> system =
        LiveParticles({Moving({}, 1.6f, 2.0f), Moving({}, 0.5f, 2.0f), Moving({}, 1.0f, 2.0f)}, true);
    NiColorA* colors = system->GetPSysData()->GetColors();
    for (int i = 0; i < 3; ++i)
        colors[i] = NiColorA(0.2f, 0.3f, 0.4f, 0.7f);
    NiRefPtr<AlphaModifier> alpha = new AlphaModifier;
    alpha->Update(0.0f, system->GetPSysData());
    EXPECT_NEAR(0.4f, colors[0].a, 1e-6f);
    EXPECT_EQ(0.7f, colors[1].a);
    // This alpha was 0.7, so with exactly one second left the fade already writes its own value
    // instead of scaling the old one.
    EXPECT_EQ(1.0f, colors[2].a);
    EXPECT_EQ(0.2f, colors[0].r);

    // Without colours: the new particle's predecessors become opaque white and the vertex
    // colours are taken from the particles.
    NiRefPtr<NiParticleSystem> plain = LiveParticles({Moving({}), Moving({}), Moving({})}, false);
    NiRefPtr<NiNode> root = new NiNode;
    NiRefPtr<NiVertexColorProperty> vertexColors = new NiVertexColorProperty;
    root->AddProperty(vertexColors);
    root->AttachChild(plain);
    // Hands the root's property down into the system's property state, where the modifier has to
    // find it.
    root->RefreshProperties();
    alpha->SetSystem(plain);
    // Index 2 is the newest of three particles; the new array must also be filled for 0 and 1,
    // which existed before it.
    alpha->InitializeNewParticle(plain->GetPSysData(), 2);
    ASSERT_NE(nullptr, plain->GetPSysData()->GetColors());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(NiColorA(1.0f, 1.0f, 1.0f, 1.0f), plain->GetPSysData()->GetColors()[i]) << i;
    EXPECT_EQ(NiVertexColorProperty::SOURCE_AMB_DIFF, vertexColors->GetSourceMode());
    // Colours already there are left alone.
    plain->GetPSysData()->GetColors()[0].a = 0.5f;
    alpha->InitializeNewParticle(plain->GetPSysData(), 1);
    EXPECT_EQ(0.5f, plain->GetPSysData()->GetColors()[0].a);
    alpha->SetSystem(nullptr);

    // A system under no vertex-colour property of its own gets one: the process-wide
    // default that every other object shares keeps ignoring vertex colours.
    NiRefPtr<NiParticleSystem> bare = LiveParticles({Moving({}), Moving({})}, false);
    NiRefPtr<NiNode> bareRoot = new NiNode;
    bareRoot->AttachChild(bare);
    bareRoot->RefreshProperties();
    auto* shared = static_cast<NiVertexColorProperty*>(NiPropertySet::GetDefaultProperty(NiProperty::VERTEX_COLOR));
    // Checks the starting point: without a property above it the system resolves to the shared
    // default, so writing to what it finds would change all other users.
    ASSERT_EQ(shared, bare->GetPropertyState()->GetVertexColor());
    alpha->SetSystem(bare);
    alpha->InitializeNewParticle(bare->GetPSysData(), 1);
    EXPECT_EQ(NiVertexColorProperty::SOURCE_IGNORE, shared->GetSourceMode());
    NiVertexColorProperty* own = bare->GetPropertyState()->GetVertexColor();
    ASSERT_NE(shared, own);
    EXPECT_EQ(NiVertexColorProperty::SOURCE_AMB_DIFF, own->GetSourceMode());
    // The new property takes over the lighting mode of the default, so only the source of the
    // colours changes.
    EXPECT_EQ(shared->GetLightingMode(), own->GetLightingMode());
    alpha->SetSystem(nullptr);
}

// Rain as the sample data has it, at weather 0.9 and wind 0.5, through ageing, position, the
// alpha fade and the wind: live particles per tick over 5 s of game time.
std::vector<std::vector<float>> SeededRain()
{
    WeatherEffectSettings rain;
    rain.numpps = 2000.0f;
    rain.speed = 900.0f;
    rain.speedVariation = 100.0f;
    // A declination of π points the start velocity straight down; the variation spreads the drops
    // slightly around that.
    rain.declination = 3.1415927f;
    rain.declinationVariation = 0.1f;
    rain.lifeSpan = 1.2f;
    rain.lifeSpanVariation = 0.4f;
    rain.emitterRadius = 1500.0f;
    rain.initialRadius = 2.0f;
    WeatherRig rig(rain);
    // Without this modifier no drop would die and the count would climb to the rig's capacity.
    rig.system->AddModifier(new NiPSysAgeDeathModifier("age", 0));
    rig.system->AddModifier(new NiPSysPositionModifier("position", 500));
    rig.system->AddModifier(new AlphaModifier);
    NiRefPtr<WindModifier> wind = new WindModifier;
    wind->m_fSpeed = 0.5f * 160.0f;
    wind->m_fAngle = 0.7f;
    rig.system->AddModifier(wind);
    // Precipitation at weather 0.9 with full wind factors: (0.9 - 0.75) x 4.
    rig.emitter->m_fRateFactor = 0.6f;
    rig.emitter->SetActive(true);
    // Seeded after the setup, so both runs start the loop from the same random state.
    NiRandom::Seed(1);
    std::vector<std::vector<float>> rows;
    for (int tick = 1; tick <= 250; ++tick)
    {
        // The time is computed from the tick instead of summed up, so rounding does not build up;
        // 250 x 0.02 ends at 5 s.
        rig.system->UpdateSystem(static_cast<float>(tick) * 0.02f);
        // Drops added but not yet resolved are counted too, so the row does not depend on when the
        // system resolves them.
        rows.push_back({static_cast<float>(tick), static_cast<float>(rig.data->GetActiveVertexCount() +
                                                                      rig.data->GetNumAddedParticles())});
    }
    return rows;
}

TEST(WeatherParticlesTest, SeededRainMatchesItsRecordAndRepeats)
{
    const std::vector<std::vector<float>> first = SeededRain();
    EXPECT_TRUE(testsupport::MatchesGoldenCsv("base/graphics", "weather_rain_seed1.csv", first, 0.0f));
    // The second run in the same process catches state left behind by the first.
    EXPECT_EQ(first, SeededRain());
    // Once the first drops die the count settles: neither dying out nor piling up.
    float least = first[125][1], most = least;
    // Index 125 is tick 126, or 2.52 s, well past the mean life of 1.2 s. At 2000 x 0.6 x 0.02 =
    // 24 drops a tick, about 1440 should be alive by then, below the capacity of 4000.
    for (std::size_t i = 125; i < first.size(); ++i)
    {
        least = std::min(least, first[i][1]);
        most = std::max(most, first[i][1]);
    }
    EXPECT_GT(least, 200.0f);
    EXPECT_LT(most, least * 1.4f);
}
} // namespace
