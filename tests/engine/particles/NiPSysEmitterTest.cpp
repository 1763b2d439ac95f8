/*
 * Checks the particles that the box, cylinder and sphere emitters put into a system: their
 * position, motion and looks, and the number of random draws they use. The generator is shared and
 * seeded by each Rig, so exact values are known in advance; the first three draws after seed 1 are
 * 16838, 5758 and 10113. Emission goes straight through EmitParticles, without a controller, and
 * the results are read from the slots of the system's data. Changing the order or number of draws
 * in an emitter therefore breaks tests even if its particles still look right.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ParticleTestSupport.h"
#include "engine/animation/AnimationTestSupport.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiRandom.h"
#include "engine/main/NifTestSupport.h"
#include "engine/particles/NiPSysBoxEmitter.h"
#include "engine/particles/NiPSysCylinderEmitter.h"
#include "engine/particles/NiPSysData.h"
#include "engine/particles/NiPSysSphereEmitter.h"
#include "engine/particles/NiParticleState.h"
#include "engine/particles/NiParticleSystem.h"

using psystest::LogModifier;

namespace
{
// A world-space system of the given capacity under a root node, with one emitter.
struct Rig
{
    explicit Rig(NiPSysEmitter* emitter, std::uint16_t capacity = 16, bool colors = true)
        : root(new NiNode), system(new NiParticleSystem(psystest::MakeData(capacity, colors), true)),
          emitter(emitter)
    {
        root->AttachChild(system);
        emitter->SetName("Emitter");
        system->AddModifier(emitter);
        emitter->SetLifeSpan(1.0f);
        // Seeded last, so that nothing done during setup can shift the draws a test counts on.
        NiRandom::Seed(1);
    }
    // Leaves the generator in a known state for whatever test runs next.
    ~Rig() { NiRandom::Seed(1); }

    NiPSysData& Data() const { return *system->GetPSysData(); }
    const NiParticleState& State(std::uint16_t slot) const { return Data().GetParticleStates()[slot]; }
    const NiPoint3& Position(std::uint16_t slot) const { return Data().GetVertices()[slot]; }
    void Emit(float time, std::vector<float> ages)
    {
        // The count is narrowed to 16 bits, so more than 65535 ages would wrap.
        emitter->EmitParticles(time, std::uint16_t(ages.size()), ages.data());
    }

    NiRefPtr<NiNode> root;
    // The raw pointers below rely on root, which holds the system, which in turn holds the
    // emitter.
    NiParticleSystem* system;
    NiPSysEmitter* emitter;
};

// Maps a draw of 0 to -0.5 and one of 32767 to 0.5, so multiplying by a box side gives an offset
// from the centre. A draw of 31051 gives about 0.448.
float Centered(std::int32_t draw)
{
    return draw * 3.0518509e-05f - 0.5f;
}
} // namespace

TEST(NiPSysEmitterTest, ParticlesStartWithTheDrawnMotionAndTheEmittersLooks)
{
    auto* box = new NiPSysBoxEmitter;
    Rig rig(box);
    rig.emitter->SetSpeed(5.0f);
    rig.emitter->SetInitialRadius(0.25f);
    rig.system->AddModifier(new LogModifier("Log", 9));
    // The log is static, so entries left by earlier tests have to go first.
    LogModifier::s_kLog.clear();
    rig.Emit(2.0f, {0.5f});
    ASSERT_EQ(1, rig.Data().GetNumAddedParticles());
    const NiParticleState& state = rig.State(0);
    // With no declination set, the motion points along +Z at the full speed.
    EXPECT_EQ(NiPoint3(0, 0, 5), state.m_kVelocity);
    EXPECT_EQ(1.0f, state.m_fLifeSpan);
    EXPECT_EQ(0.5f, state.m_fAge);
    // The particle was born 0.5 before the emission time of 2.0, and its next step has to begin at
    // that birth.
    EXPECT_EQ(1.5f, state.m_fLastUpdate);
    EXPECT_EQ(NiPoint3::ZERO, rig.Position(0));
    EXPECT_EQ(NiColorA(1, 1, 1, 1), rig.Data().GetColors()[0]);
    EXPECT_EQ(0.25f, rig.Data().GetRadii()[0]);
    EXPECT_EQ(1.0f, rig.Data().GetSizes()[0]);
    EXPECT_EQ("Log:init0 ", LogModifier::s_kLog);
}

TEST(NiPSysEmitterTest, AParticleOlderThanItsLifeUsesOnlyTheLifeDraw)
{
    Rig rig(new NiPSysBoxEmitter);
    // An age equal to the life span is still accepted; only the older 1.5 below is refused.
    rig.Emit(0.0f, {1.0f});
    EXPECT_EQ(1, rig.Data().GetNumAddedParticles());
    NiRandom::Seed(1);
    rig.Emit(0.0f, {1.5f});
    EXPECT_EQ(1, rig.Data().GetNumAddedParticles());
    // This is the second draw after seed 1, so the refused particle used up just the first.
    EXPECT_EQ(5758, NiRandom::Next());
}

TEST(NiPSysEmitterTest, AFullStoreStopsTheCall)
{
    Rig rig(new NiPSysBoxEmitter, 2);
    rig.Emit(0.0f, {0.0f, 0.0f, 0.0f, 0.0f});
    EXPECT_EQ(2, rig.Data().GetNumAddedParticles());
    // Two particles of seven draws each, then the life draw of the refused third.
    const std::int32_t next = NiRandom::Next();
    NiRandom::Seed(1);
    for (int draw = 0; draw < 15; ++draw)
        NiRandom::Next();
    // Had the fourth particle been tried as well, one more draw would be gone and the two
    // sequences would differ.
    EXPECT_EQ(NiRandom::Next(), next);
}

TEST(NiPSysEmitterTest, BoxDrawsDepthHeightWidthAfterTheMotion)
{
    auto* box = new NiPSysBoxEmitter;
    box->SetWidth(2.0f);
    box->SetDepth(4.0f);
    Rig rig(box);
    rig.Emit(0.0f, {0.0f});
    // Draws: life 16838, speed 5758, declination 10113, planar 17515, depth 31051, height, width.
    NiRandom::Seed(1);
    for (int draw = 0; draw < 5; ++draw)
        NiRandom::Next();
    // The height is zero, but its draw is still taken; skipping it would read the width from the
    // wrong draw.
    const float height = Centered(NiRandom::Next()) * 0.0f;
    const float width = Centered(NiRandom::Next()) * 2.0f;
    // Depth runs along Z here: 0.448 times 4 is about 1.79.
    EXPECT_EQ(NiPoint3(width, height, Centered(31051) * 4.0f), rig.Position(0));

    box->SetDepth(0.0f);
    std::vector<float> ages(12, 0.0f);
    rig.Emit(0.0f, ages);
    // Slot 0 still holds the particle of the first call, which makes 13. Half the width of 2
    // bounds x on either side.
    for (std::uint16_t i = 0; i < 13; ++i)
    {
        EXPECT_LE(std::fabs(rig.Position(i).x), 1.0f);
        EXPECT_EQ(0.0f, rig.Position(i).y);
    }
}

TEST(NiPSysEmitterTest, TheEmitterObjectPlacesTheVolumeAndTurnsTheVelocity)
{
    auto* box = new NiPSysBoxEmitter;
    Rig rig(box);
    NiNode* object = new NiNode;
    // A quarter turn about Z taking +X to +Y.
    NiRotMatrix quarter;
    quarter.SetColumns(NiPoint3::UNIT_Y, NiPoint3(-1, 0, 0), NiPoint3::UNIT_Z);
    object->SetRotate(quarter);
    object->SetTranslate(NiPoint3(3, 0, 0));
    rig.root->AttachChild(object);
    rig.root->SetScale(2.0f);
    // Brings the world transforms up to date; without this the emitter would not see the turn, the
    // offset or the scale.
    rig.root->Update(0.0f);
    box->SetEmitterObject(object);
    box->SetSpeed(1.0f);
    // A quarter circle of declination tips the motion from the object's +Z to its +X.
    box->SetDeclination(1.5707964f);
    rig.Emit(0.0f, {0.0f});
    const NiParticleState& state = rig.State(0);
    // +X in the object's frame is +Y in the system's; world position divided by the scale.
    EXPECT_NEAR(0.0f, state.m_kVelocity.x, 1e-6f);
    EXPECT_NEAR(1.0f, state.m_kVelocity.y, 1e-6f);
    // The object sits at 3 times 2, or 6, in the world, and dividing by the scale of 2 gives 3
    // again. The speed above stays 1 and is not scaled.
    EXPECT_NEAR(3.0f, rig.Position(0).x, 1e-5f);
    EXPECT_NEAR(0.0f, rig.Position(0).y, 1e-5f);
}

TEST(NiPSysEmitterTest, RoundVolumesStayWithinTheirRadius)
{
    auto* cylinder = new NiPSysCylinderEmitter;
    cylinder->SetRadius(2.0f);
    cylinder->SetHeight(1.0f);
    auto* sphere = new NiPSysSphereEmitter;
    sphere->SetRadius(3.0f);
    for (NiPSysEmitter* emitter : std::initializer_list<NiPSysEmitter*>{cylinder, sphere})
    {
        // Each emitter gets its own rig, with room for exactly the 200 particles emitted.
        Rig rig(emitter, 200);
        rig.Emit(0.0f, std::vector<float>(200, 0.0f));
        ASSERT_EQ(200, rig.Data().GetNumAddedParticles());
        for (std::uint16_t i = 0; i < 200; ++i)
        {
            const NiPoint3& p = rig.Position(i);
            if (emitter == cylinder)
            {
                EXPECT_LE(std::sqrt(p.x * p.x + p.y * p.y), 2.0f + 1e-5f);
                // The height of 1 is centred on the origin, so z stays within half of it.
                EXPECT_LE(std::fabs(p.z), 0.5f);
            }
            else
            {
                EXPECT_LE(p.Length(), 3.0f + 1e-5f);
            }
        }
    }
}

TEST(NiPSysEmitterTest, VolumeEmittersSaveLoadAndCloneWithTheirObject)
{
    auto* box = new NiPSysBoxEmitter;
    box->SetWidth(1.0f);
    box->SetHeight(2.0f);
    box->SetDepth(3.0f);
    Rig rig(box);
    auto* cylinder = new NiPSysCylinderEmitter;
    cylinder->SetName("Cylinder");
    cylinder->SetRadius(4.0f);
    auto* sphere = new NiPSysSphereEmitter;
    sphere->SetName("Sphere");
    sphere->SetRadius(5.0f);
    rig.system->AddModifier(cylinder);
    rig.system->AddModifier(sphere);
    NiNode* object = new NiNode;
    rig.root->AttachChild(object);
    box->SetEmitterObject(object);
    rig.emitter->SetSpeed(2.0f);

    NiRefPtr<NiObject> loaded = animtest::ExpectRoundTrip(rig.root);
    ASSERT_TRUE(loaded);
    auto* loadedRoot = static_cast<NiNode*>(loaded.Get());
    auto* loadedSystem = static_cast<NiParticleSystem*>(loadedRoot->GetAt(0));
    auto* loadedBox = static_cast<NiPSysBoxEmitter*>(loadedSystem->GetModifierByName("Emitter"));
    // Attach order makes the system child 0 and the object child 1. Comparing pointers shows that
    // the link leads to the loaded object and not back to the original one.
    EXPECT_EQ(loadedRoot->GetAt(1), loadedBox->GetEmitterObject());
    EXPECT_EQ(3.0f, loadedBox->GetDepth());

    NiRefPtr<NiNode> clone = static_cast<NiNode*>(rig.root->Clone());
    auto* clonedBox = static_cast<NiPSysBoxEmitter*>(
        static_cast<NiParticleSystem*>(clone->GetAt(0))->GetModifierByName("Emitter"));
    EXPECT_EQ(clone->GetAt(1), clonedBox->GetEmitterObject());
    EXPECT_TRUE(clonedBox->IsEqual(box));
    animtest::ExpectDamageHandled(niftest::SaveToBytes(rig.root));
}
