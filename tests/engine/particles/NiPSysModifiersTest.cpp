/*
 * Runs particle modifiers on hand-made particles and compares the ages, velocities, sizes,
 * rotations, colours and bounds they leave with values worked out beforehand. The fixture supplies
 * a particle system under a root node; Live() makes a particle and returns its slot, State() gives
 * its record, Data() the store, and Clear() empties it between cases. Tests in which ageing,
 * spawning and moving depend on each other add the modifiers to the system and step it with
 * UpdateSystem(). Others call Update() on a single modifier, so no other modifier affects the
 * result. The last two cover saving, cloning and loading.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "ParticleTestSupport.h"
#include "engine/animation/AnimationTestSupport.h"
#include "engine/animation/NiColorData.h"
#include "engine/animation/NiColorKey.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiRandom.h"
#include "engine/main/NiRotQuat.h"
#include "engine/main/NifTestSupport.h"
#include "engine/particles/NiPSysAgeDeathModifier.h"
#include "engine/particles/NiPSysBombModifier.h"
#include "engine/particles/NiPSysBoxEmitter.h"
#include "engine/particles/NiPSysBoundUpdateModifier.h"
#include "engine/particles/NiPSysColorModifier.h"
#include "engine/particles/NiPSysData.h"
#include "engine/particles/NiPSysDragModifier.h"
#include "engine/particles/NiPSysGravityModifier.h"
#include "engine/particles/NiPSysGrowFadeModifier.h"
#include "engine/particles/NiPSysPositionModifier.h"
#include "engine/particles/NiPSysRotationModifier.h"
#include "engine/particles/NiPSysSpawnModifier.h"
#include "engine/particles/NiParticleState.h"
#include "engine/particles/NiParticleSystem.h"

namespace
{
class NiPSysModifiersTest : public psystest::SystemTest
{
};
} // namespace

TEST_F(NiPSysModifiersTest, DeadParticlesGoAndSpawnChildrenAgedSinceTheirDeath)
{
    // Modifiers run by ascending order number, so ageing (1) takes out the dead and spawns their
    // children before the position step (2) moves what is left.
    auto* spawn = new NiPSysSpawnModifier("Spawn", 0);
    spawn->SetLifeSpan(5.0f);
    auto* age = new NiPSysAgeDeathModifier("Age", 1);
    age->SetSpawnOnDeath(true);
    age->SetSpawnModifier(spawn);
    system->AddModifier(spawn);
    system->AddModifier(age);
    auto* position = new NiPSysPositionModifier("Position", 2);
    system->AddModifier(position);
    Live(1.0f, NiPoint3(0, 0, 1));
    // Two more of the last generation that die at once: the one moved into a freed slot
    // is examined too.
    State(Live(0.1f)).m_usGeneration = 1;
    // Generation 1 is already at the spawn modifier's default limit, so these two leave no
    // children. At 0.6 both are past their 0.1 s. Removing slot 1 moves slot 2 down into it, and a
    // loop that went straight on would leave that one alive and the count at 2.
    State(Live(0.1f)).m_usGeneration = 1;
    for (float time : {0.0f, 0.6f})
        system->UpdateSystem(time);
    EXPECT_EQ(1, Data().GetActiveVertexCount());
    // Children keep the moment of death as their last step until something moves them.
    position->SetActive(false);
    // The remaining particle was due to die at 1.0, so this step finds it 0.2 s late. Its child
    // takes 1.0 as its last step and 1.2 - 1.0 = 0.2 as its age, and gets its life span from the
    // spawn modifier, not from the parent.
    system->UpdateSystem(1.2f);
    ASSERT_EQ(0, Data().GetActiveVertexCount());
    // The child does not count as live yet: it waits in the added range, which starts at
    // GetAddedParticlesBase(), until the store is resolved.
    ASSERT_EQ(1, Data().GetNumAddedParticles());
    const NiParticleState& child = State(Data().GetAddedParticlesBase());
    EXPECT_NEAR(0.2f, child.m_fAge, 1e-6f);
    EXPECT_NEAR(1.0f, child.m_fLastUpdate, 1e-6f);
    EXPECT_EQ(1, child.m_usGeneration);
    EXPECT_EQ(5.0f, child.m_fLifeSpan);
}

TEST_F(NiPSysModifiersTest, AParticleMadeBetweenStepsCountsItsAgeOnce)
{
    auto* emitter = new NiPSysBoxEmitter;
    emitter->SetName("Box");
    emitter->SetLifeSpan(1.0f);
    emitter->SetSpeed(2.0f);
    auto* spawn = new NiPSysSpawnModifier("Spawn", 0);
    spawn->SetLifeSpan(1.0f);
    system->AddModifier(emitter);
    system->AddModifier(spawn);
    system->AddModifier(new NiPSysAgeDeathModifier("Age", 1));
    system->AddModifier(new NiPSysPositionModifier("Position", 2));
    // Each makes, at 2.0, a particle born at 1.5 that moves up at 2 per second and lives 1 s.
    const std::function<void()> makers[] = {
        [&] {
            // The array holds one age per emitted particle; being 0.5 s old at 2.0 puts the birth
            // at 1.5.
            const float age = 0.5f;
            emitter->EmitParticles(2.0f, 1, &age);
        },
        [&] {
            // With a life of 10 s the parent outlasts the steps below, and it hands its upward
            // speed of 2 to the child. Its position is set back to the origin so that the child
            // starts from there.
            const std::uint16_t parent = Live(10.0f, NiPoint3(0, 0, 2), 2.0f);
            Data().GetVertices()[parent] = NiPoint3::ZERO;
            spawn->SpawnParticles(2.0f, 1.5f, parent, system);
        },
    };
    for (const auto& make : makers)
    {
        Clear();
        system->UpdateSystem(1.0f);
        make();
        system->UpdateSystem(2.0f);
        // By now the new particle is live and in the last slot: slot 0 for the emitter, slot 1
        // behind its parent for the spawner. At 2.0 it has flown 0.5 s * 2 = 1.0. If the half
        // second were counted both at creation and by this step, its age would be 1.0 instead of
        // 0.5.
        const std::uint16_t newest = Data().GetActiveVertexCount() - 1;
        EXPECT_NEAR(0.5f, State(newest).m_fAge, 1e-6f);
        EXPECT_NEAR(1.0f, Data().GetVertices()[newest].z, 1e-6f);
        system->UpdateSystem(2.4f);
        ASSERT_EQ(newest + 1, Data().GetActiveVertexCount()) << "still alive at the age of 0.9";
        EXPECT_NEAR(0.9f, State(newest).m_fAge, 1e-6f);
        // 2.6 - 1.5 = 1.1 s is past the life of 1 s. The count falls to the old index of the
        // particle: 0 after the emitter, 1 after the spawner, whose parent lives on.
        system->UpdateSystem(2.6f);
        EXPECT_EQ(newest, Data().GetActiveVertexCount());
    }
}

TEST_F(NiPSysModifiersTest, SpawningHonoursTheGenerationLimitAndZeroVelocity)
{
    auto* spawn = new NiPSysSpawnModifier("Spawn", 0);
    // A parent at rest has no direction to tilt and no speed to vary, so even large chaos values
    // must give a velocity of exactly zero. A NaN from normalising a zero vector would fail the
    // comparison.
    spawn->SetSpawnDirChaos(0.7f);
    spawn->SetSpawnSpeedChaos(2.0f);
    system->AddModifier(spawn);
    const std::uint16_t parent = Live(1.0f);
    spawn->SpawnParticles(0.0f, 0.0f, parent, system);
    ASSERT_EQ(1, Data().GetNumAddedParticles());
    const std::uint16_t child = Data().GetAddedParticlesBase();
    EXPECT_EQ(NiPoint3::ZERO, State(child).m_kVelocity);
    // Resolving makes the child live and empties the added range. Nothing has died, so there is no
    // gap to fill and the child keeps its slot; the index stays valid for using it as a parent.
    // Being of generation 1, it may not spawn again.
    Data().ResolveAddedParticles();
    spawn->SpawnParticles(0.0f, 0.0f, child, system);
    EXPECT_EQ(0, Data().GetNumAddedParticles());
}

TEST_F(NiPSysModifiersTest, ChildrenOfTiltedParentsStayInsideTheirCone)
{
    auto* spawn = new NiPSysSpawnModifier("Spawn", 0);
    spawn->SetMaxNumToSpawn(4);
    system->AddModifier(spawn);
    // The last two directions are nearly or exactly vertical. Their cross product with the z axis
    // is almost or exactly zero, so it gives no usable axis for turning a cone towards them.
    const NiPoint3 parents[] = {NiPoint3(1, 0, 0), NiPoint3(0.3f, -0.2f, 0.9f), NiPoint3(-1, 2, -3),
                                NiPoint3(1e-4f, 0, -1), NiPoint3(0, 0, 2)};
    for (float chaos : {0.0f, 0.05f, 0.25f, 0.5f})
    {
        spawn->SetSpawnDirChaos(chaos);
        for (const NiPoint3& velocity : parents)
        {
            const std::uint16_t parent = Live(1.0f, velocity);
            spawn->SpawnParticles(0.0f, 0.0f, parent, system);
            const std::uint16_t base = Data().GetAddedParticlesBase();
            for (std::uint16_t c = base; c < base + Data().GetNumAddedParticles(); ++c)
            {
                const NiPoint3& v = State(c).m_kVelocity;
                const float cosine = v.Dot(velocity) / (v.Length() * velocity.Length());
                // Chaos is a share of a half turn: 0.05 allows 9 degrees off the parent's
                // direction, 0.5 allows 90. Rounding can push the cosine above 1, where acos
                // returns NaN, so it is capped. Near 1 acos is steep: an error of 1e-7 in the
                // cosine is already about 4.5e-4 radians, which the slack of 1e-3 absorbs.
                EXPECT_LE(std::acos(std::min(1.0f, cosine)), chaos * 3.1415927f + 1e-3f)
                    << chaos << " " << velocity.x << "," << velocity.y << "," << velocity.z;
                EXPECT_NEAR(velocity.Length(), v.Length(), 1e-4f);
            }
            // The children become live here, so the added range read for the next parent holds
            // that parent's children alone.
            Data().ResolveAddedParticles();
        }
    }
}

TEST_F(NiPSysModifiersTest, GrowFadeSizesByGenerationAndNeverDividesByZero)
{
    // No system takes this modifier over, so a reference pointer keeps it alive while Update() is
    // called directly.
    NiRefPtr<NiPSysGrowFadeModifier> grow = new NiPSysGrowFadeModifier("Grow", 0);
    grow->SetGrowTime(2.0f);
    grow->SetFadeTime(1.0f);
    const std::uint16_t young = Live(10.0f);
    State(young).m_fAge = 0.5f;
    const std::uint16_t old = Live(10.0f);
    State(old).m_fAge = 9.75f;
    const std::uint16_t other = Live(10.0f);
    State(other).m_fAge = 0.5f;
    State(other).m_usGeneration = 1;
    const std::uint16_t newborn = Live(10.0f);
    grow->Update(0.0f, &Data());
    // Growing gives 0.5 / 2 = 0.25 and fading gives (10 - 9.75) / 1 = 0.25. Generation 1 is not
    // the one the modifier sizes, so it stays at 1. The newborn would come out at 0 / 2 = 0 but is
    // held at a small positive size.
    EXPECT_EQ(0.25f, Data().GetSizes()[young]);
    EXPECT_EQ(0.25f, Data().GetSizes()[old]);
    EXPECT_EQ(1.0f, Data().GetSizes()[other]);
    EXPECT_EQ(0.0001f, Data().GetSizes()[newborn]);
    // With no grow time a newborn would mean 0 / 0; it has to count as fully grown instead.
    grow->SetGrowTime(0.0f);
    grow->Update(0.0f, &Data());
    EXPECT_EQ(1.0f, Data().GetSizes()[newborn]);
}

TEST_F(NiPSysModifiersTest, RotationWrapsPastAFullTurnAndRestartsPastFiveTurns)
{
    NiRefPtr<NiPSysRotationModifier> rotation = new NiPSysRotationModifier("Spin", 0);
    rotation->SetRandomInitialAxis(false);
    rotation->SetInitialAxis(NiPoint3::UNIT_Z);
    struct Case
    {
        float speed;
        float expected;
    };
    // From a start of 6 radians, one second at speed 1 gives 7, which is past a full turn and
    // wraps to 7 - 6.2832 = 0.7168. At speed 40 the sum is 46, beyond five turns (31.4), and the
    // angle restarts at 0 instead of being wrapped.
    for (const Case& c : {Case{1.0f, 0.7168145f}, Case{40.0f, 0.0f}})
    {
        const std::uint16_t slot = Live(10.0f);
        rotation->InitializeNewParticle(&Data(), slot);
        // The start angle is written after InitializeNewParticle(), so that nothing the
        // initialisation stores in the rotation can replace it.
        Data().GetRotations()[slot].FromAngleAxis(6.0f, NiPoint3::UNIT_Z);
        rotation->SetRotationSpeed(c.speed);
        rotation->Update(1.0f, &Data());
        float angle = 0.0f;
        NiPoint3 axis;
        Data().GetRotations()[slot].ToAngleAxis(angle, axis);
        EXPECT_NEAR(c.expected, angle, 1e-5f) << c.speed;
        Clear();
    }
}

TEST_F(NiPSysModifiersTest, DragRemovesAShareOfTheAxialVelocityAndNeverReversesIt)
{
    auto* object = new NiNode;
    root->AttachChild(object);
    root->Update(0.0f);
    NiRefPtr<NiPSysDragModifier> drag = new NiPSysDragModifier("Drag", 0);
    drag->SetDragObject(object);
    struct Case
    {
        float dt;
        float expected;
    };
    // In 1/30 s the drag takes 5% of the axial speed, 10 to 9.5. A full second would add up to
    // 150% and turn 10 into -5, so the share has to stop at the whole speed. The y part is across
    // the axis and must stay at exactly 3.
    for (const Case& c : {Case{1.0f / 30.0f, 9.5f}, Case{1.0f, 0.0f}})
    {
        const std::uint16_t slot = Live(10.0f, NiPoint3(10, 3, 0));
        drag->Update(c.dt, &Data());
        EXPECT_NEAR(c.expected, State(slot).m_kVelocity.x, 1e-4f) << c.dt;
        EXPECT_EQ(3.0f, State(slot).m_kVelocity.y);
        Clear();
    }
    // A zero axis has no direction to brake along, so the velocity is left as it was.
    drag->SetDragAxis(NiPoint3::ZERO);
    const std::uint16_t slot = Live(10.0f, NiPoint3(10, 0, 0));
    drag->Update(1.0f, &Data());
    EXPECT_EQ(10.0f, State(slot).m_kVelocity.x);
}

TEST_F(NiPSysModifiersTest, BoundUpdateSpreadsItsPassesAndCoversEveryParticle)
{
    NiRefPtr<NiPSysBoundUpdateModifier> bound = new NiPSysBoundUpdateModifier("Bound", 0);
    bound->SetUpdateSkip(NiPSysBoundUpdateModifier::kAutomatic);
    for (int i = 0; i < 300; ++i)
        Data().GetVertices()[Live(10.0f)] = NiPoint3(static_cast<float>(i), 0, 0);
    // This call is the first of the seven passes, which is why the loop below starts at 1 and adds
    // six more. The bound may be incomplete until the last of them.
    bound->Update(0.0f, &Data());
    EXPECT_EQ(21, bound->GetUpdateSkip());
    // c = min(21, 300 / 50 + 1) = 7 passes; after them the union holds every particle.
    for (int pass = 1; pass < 7; ++pass)
        bound->Update(0.0f, &Data());
    const NiBoundSphere& sphere = Data().GetBound();
    for (std::uint16_t i = 0; i < 300; ++i)
        EXPECT_LE((Data().GetVertices()[i] - sphere.m_kCenter).Length(), sphere.m_fRadius + 1e-3f) << i;

    // With no live particles the bound falls back to a default sphere at once, without working
    // through further passes.
    Data().SetActiveVertexCount(0);
    bound->Update(0.0f, &Data());
    EXPECT_EQ(NiBoundSphere(), Data().GetBound());
}

namespace
{
// Red at 0, blue at 1, linear.
NiColorData* RedToBlue()
{
    // The object is returned without an owner; the modifier that receives it has to hold the
    // reference.
    auto* data = new NiColorData;
    data->ReplaceKeys(
        animtest::MakeKeys<NiColorKey>(KEY_COLOR, LINKEY,
                                       {{{0.0f}, NiColorA(1, 0, 0, 1)}, {{1.0f}, NiColorA(0, 0, 1, 1)}}),
        2, LINKEY);
    return data;
}
} // namespace

TEST_F(NiPSysModifiersTest, ColourFollowsTheShareOfLifeAndAZeroLifeShowsTheLastKey)
{
    // The modifier writes into the store's colour array, so the array has to exist before
    // particles are coloured.
    Data().CreateWhiteColors();
    NiRefPtr<NiPSysColorModifier> color = new NiPSysColorModifier("Color", 0);
    // No colour data is set yet, and Update() must cope with that.
    color->Update(0.0f, &Data());
    color->SetColorData(RedToBlue());
    struct Case
    {
        float age;
        float life;
        NiColorA expected;
    };
    // Age over life is the time looked up in the keys. 1 / 4 = 0.25 blends to three quarters red
    // and one quarter blue; 9 / 4 = 2.25 lies past the last key and gives blue. A life of 0 has no
    // such share and is treated as used up.
    const Case cases[] = {{1.0f, 4.0f, NiColorA(0.75f, 0, 0.25f, 1)},
                          {9.0f, 4.0f, NiColorA(0, 0, 1, 1)},
                          {0.0f, 0.0f, NiColorA(0, 0, 1, 1)}};
    // Nothing is removed in this test, so the particles take slots 0 to 2 and a slot number is
    // also the index of its case.
    for (const Case& c : cases)
        State(Live(c.life)).m_fAge = c.age;
    color->Update(0.0f, &Data());
    for (std::uint16_t i = 0; i < 3; ++i)
        EXPECT_EQ(cases[i].expected, Data().GetColors()[i]) << i;
}

TEST_F(NiPSysModifiersTest, GravityPullsAlongTheAxisOrTowardsTheObject)
{
    auto* object = new NiNode;
    object->SetTranslate(NiPoint3(0, 0, 10));
    root->AttachChild(object);
    // Brings the object's world position up to date; the spherical pull below depends on its
    // distance of 10.
    root->Update(0.0f);
    NiRefPtr<NiPSysGravityModifier> gravity = new NiPSysGravityModifier("Gravity", 0);
    gravity->SetGravityObject(object);
    gravity->SetGravityAxis(NiPoint3(0, 0, -3));
    const std::uint16_t slot = Live(10.0f);
    gravity->Update(0.5f, &Data());
    // The axis counts by direction only: 1.6 * 0.5 s = 0.8 downwards. Using its length of 3 as
    // well would give 2.4.
    EXPECT_NEAR(-0.8f, State(slot).m_kVelocity.z, 1e-6f);

    gravity->SetForceType(NiPSysGravityModifier::FORCE_SPHERICAL);
    gravity->SetDecay(0.1f);
    State(slot).m_kVelocity = NiPoint3::ZERO;
    gravity->Update(1.0f, &Data());
    // The pull now points up to the object and fades with distance: exp(-0.1 * 10) = exp(-1), so
    // about 0.59 after one second.
    EXPECT_NEAR(1.6f * std::exp(-1.0f), State(slot).m_kVelocity.z, 1e-6f);

    // Turbulence draws three values per particle.
    gravity->SetTurbulence(1.0f);
    gravity->Update(1.0f, &Data());
    // The next value of the shared generator reveals how many draws came before it, so another
    // random call anywhere earlier in this test would change the expected number.
    EXPECT_EQ(17515, NiRandom::Next());
}

TEST_F(NiPSysModifiersTest, BombsPushByTheirSymmetryAndSkipWhatTheyCannotAim)
{
    NiRefPtr<NiPSysBombModifier> bomb = new NiPSysBombModifier("Bomb", 0);
    bomb->SetDeltaV(2.0f);
    bomb->SetDecay(4.0f);
    bomb->SetBombAxis(NiPoint3::UNIT_Z);
    struct Case
    {
        // Symmetry and decay are plain integers, which lets a case pass a value such as 7 that
        // matches none of the symmetries used here.
        std::uint32_t symmetry;
        std::uint32_t decay;
        NiPoint3 position;
        NiPoint3 expected;
    };
    // Linear decay scales the push by (4 - distance) / 4: at 3 that is 2 * 0.25 = 0.5, at 5
    // nothing is left. Cylindrical symmetry drops the part along z, so (3, 0, 7) is pushed along
    // x. Planar symmetry pushes away from the plane, downwards for z = -2. A particle at the
    // centre or on the axis has no direction and gets no push.
    const Case cases[] = {
        {NiPSysBombModifier::SPHERICAL, NiPSysBombModifier::NONE, NiPoint3(0, 3, 0), NiPoint3(0, 2, 0)},
        {NiPSysBombModifier::SPHERICAL, NiPSysBombModifier::LINEAR, NiPoint3(0, 3, 0), NiPoint3(0, 0.5f, 0)},
        {NiPSysBombModifier::SPHERICAL, NiPSysBombModifier::LINEAR, NiPoint3(0, 5, 0), NiPoint3::ZERO},
        {NiPSysBombModifier::SPHERICAL, NiPSysBombModifier::NONE, NiPoint3::ZERO, NiPoint3::ZERO},
        {NiPSysBombModifier::CYLINDRICAL, NiPSysBombModifier::NONE, NiPoint3(3, 0, 7), NiPoint3(2, 0, 0)},
        {NiPSysBombModifier::CYLINDRICAL, NiPSysBombModifier::NONE, NiPoint3(0, 0, 7), NiPoint3::ZERO},
        {NiPSysBombModifier::PLANAR, NiPSysBombModifier::NONE, NiPoint3(1, 1, -2), NiPoint3(0, 0, -2)},
        {7, NiPSysBombModifier::NONE, NiPoint3(1, 1, 1), NiPoint3::ZERO},
    };
    for (const Case& c : cases)
    {
        bomb->SetSymmetryType(c.symmetry);
        bomb->SetDecayType(c.decay);
        const std::uint16_t slot = Live(10.0f);
        Data().GetVertices()[slot] = c.position;
        bomb->Update(1.0f, &Data());
        EXPECT_EQ(c.expected, State(slot).m_kVelocity) << c.symmetry << " " << c.decay;
        Clear();
    }
}

TEST_F(NiPSysModifiersTest, ModifiersSaveLoadAndCompare)
{
    auto* spawn = new NiPSysSpawnModifier("Spawn", 0);
    spawn->SetMaxNumToSpawn(3);
    spawn->SetSpawnDirChaos(0.5f);
    auto* age = new NiPSysAgeDeathModifier("Age", 1);
    age->SetSpawnOnDeath(true);
    age->SetSpawnModifier(spawn);
    auto* grow = new NiPSysGrowFadeModifier("Grow", 2);
    grow->SetFadeGeneration(2);
    auto* rotation = new NiPSysRotationModifier("Spin", 3);
    rotation->SetRotationSpeed(2.0f);
    auto* drag = new NiPSysDragModifier("Drag", 4);
    auto* object = new NiNode;
    // The system is already child 0 of the root, so this node becomes child 1; the checks on the
    // clone rely on both positions.
    root->AttachChild(object);
    drag->SetDragObject(object);
    drag->SetRange(2.0f);
    auto* gravity = new NiPSysGravityModifier("Gravity", 4);
    gravity->SetGravityObject(object);
    gravity->SetTurbulence(0.5f);
    auto* color = new NiPSysColorModifier("Color", 4);
    color->SetColorData(RedToBlue());
    // Gravity, colour, bomb and drag share order 4, so the round trip also covers modifiers whose
    // sequence depends on the order of adding.
    system->AddModifier(gravity);
    system->AddModifier(color);
    auto* bomb = new NiPSysBombModifier("Bomb", 4);
    bomb->SetBombObject(object);
    bomb->SetSymmetryType(NiPSysBombModifier::PLANAR);
    system->AddModifier(bomb);
    auto* bound = new NiPSysBoundUpdateModifier("Bound", 5);
    bound->SetUpdateSkip(3);
    for (NiPSysModifier* modifier : std::initializer_list<NiPSysModifier*>{
             spawn, age, grow, rotation, drag, bound, new NiPSysPositionModifier("Position", 6)})
        system->AddModifier(modifier);
    // A small store keeps the file short.
    system->SetMeshData(psystest::MakeData(2, false, true));
    NiRefPtr<NiObject> loaded = animtest::ExpectRoundTrip(root);
    ASSERT_TRUE(loaded);
    auto* loadedSystem = static_cast<NiParticleSystem*>(static_cast<NiNode*>(loaded.Get())->GetAt(0));
    auto* loadedAge = static_cast<NiPSysAgeDeathModifier*>(loadedSystem->GetModifierByName("Age"));
    // The link must lead to the spawn modifier inside the loaded system, so comparing pointers is
    // enough.
    EXPECT_EQ(loadedSystem->GetModifierByName("Spawn"), loadedAge->GetSpawnModifier());

    NiRefPtr<NiNode> clone = static_cast<NiNode*>(root->Clone());
    auto* clonedSystem = static_cast<NiParticleSystem*>(clone->GetAt(0));
    // A clone has to point at its own copies. A link still aimed at the original spawn modifier or
    // node would tie the two scenes together.
    EXPECT_EQ(
        clonedSystem->GetModifierByName("Spawn"),
        static_cast<NiPSysAgeDeathModifier*>(clonedSystem->GetModifierByName("Age"))->GetSpawnModifier());
    EXPECT_EQ(
        clone->GetAt(1),
        static_cast<NiPSysGravityModifier*>(clonedSystem->GetModifierByName("Gravity"))->GetGravityObject());
    EXPECT_EQ(clone->GetAt(1),
              static_cast<NiPSysDragModifier*>(clonedSystem->GetModifierByName("Drag"))->GetDragObject());
    animtest::ExpectDamageHandled(niftest::SaveToBytes(root));
}

TEST(NiPSysModifierFilesTest, GravityBeforeTurbulenceKeepsItsDefaults)
{
    // Before 10.0.1.14 the record ends with the force type; the object part has a group link.
    niftest::SceneFile file(0x0A00010D, {"NiPSysGravityModifier"});
    file.Block("NiPSysGravityModifier");
    file.Raw().U32(0).Str("Gravity").U32(2).Link(-1).U8(1);
    // In order: no gravity object, the axis (0, 0, -1), decay 0.5, strength 3 and the force type.
    // A loader that went on to read turbulence would run past the end of the record.
    file.Raw().Link(-1).F32(0).F32(0).F32(-1).F32(0.5f).F32(3.0f).U32(NiPSysGravityModifier::FORCE_SPHERICAL);
    NiRefPtr<NiObject> loaded = animtest::LoadTop(file.Finish({0}).Bytes());
    ASSERT_TRUE(loaded);
    const auto* gravity = static_cast<const NiPSysGravityModifier*>(loaded.Get());
    EXPECT_EQ(NiPoint3(0, 0, -1), gravity->GetGravityAxis());
    EXPECT_EQ(3.0f, gravity->GetStrength());
    EXPECT_EQ(NiPSysGravityModifier::FORCE_SPHERICAL, gravity->GetForceType());
    // Neither turbulence value is in the record, so both must come from the constructor's
    // defaults.
    EXPECT_EQ(0.0f, gravity->GetTurbulence());
    EXPECT_EQ(1.0f, gravity->GetTurbulenceScale());
}
