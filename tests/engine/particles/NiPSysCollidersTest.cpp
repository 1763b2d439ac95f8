/*
 * Checks that particles which meet planar and spherical colliders bounce, spawn or die at the
 * moment of impact, and that colliders keep their links through saving, loading and cloning. The
 * fixture builds a system whose collider manager runs ahead of its position modifier. The motion
 * tests give that manager a chain of colliders, place particles by hand, advance one second and
 * compare velocities and positions. Later tests write a scene to bytes and read it back, or
 * compose blocks by hand to reach a looping chain and an older layout. Those composed blocks hold
 * colliders alone, so their tests use no fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ParticleTestSupport.h"
#include "engine/animation/AnimationTestSupport.h"
#include "engine/main/NiNode.h"
#include "engine/main/NifTestSupport.h"
#include "engine/particles/NiPSysColliderManager.h"
#include "engine/particles/NiPSysData.h"
#include "engine/particles/NiPSysGravityModifier.h"
#include "engine/particles/NiPSysPlanarCollider.h"
#include "engine/particles/NiPSysPositionModifier.h"
#include "engine/particles/NiPSysSpawnModifier.h"
#include "engine/particles/NiPSysSphericalCollider.h"
#include "engine/particles/NiParticleState.h"
#include "engine/particles/NiParticleSystem.h"

namespace
{
// Every test starts from a system at time 0 with an empty collider chain, so each one can pick its
// own colliders and work out impact times from 0.
class NiPSysCollidersTest : public psystest::SystemTest
{
protected:
    void SetUp() override
    {
        SystemTest::SetUp();
        // Order 0 puts the manager before the position modifier at order 1. It has to see a
        // particle at its old position to find the crossing; after the move the particle would
        // already be behind the plane.
        manager = new NiPSysColliderManager("Colliders", 0);
        system->AddModifier(manager);
        system->AddModifier(new NiPSysPositionModifier("Position", 1));
        // The scene update comes first so that transforms are current, then the system takes an
        // empty step at time 0. The next UpdateSystem(1.0f) is therefore a frame of exactly one
        // second.
        root->Update(0.0f);
        system->UpdateSystem(0.0f);
    }

    // A horizontal floor through the system's origin, 10 x 10 unless given.
    NiPSysPlanarCollider* Floor(float bounce, float size = 10.0f)
    {
        // The plane starts without spawning, dying, a spawn modifier or a collider object; tests
        // that need these set them afterwards. The size is the full width and height, so the
        // default reaches 5 units to each side.
        auto* floor = new NiPSysPlanarCollider(bounce, false, false, nullptr, nullptr, size, size,
                                               NiPoint3::UNIT_X, NiPoint3::UNIT_Y);
        // SetManager gives the collider its link back to the manager. Tests that build a sphere
        // make this call themselves.
        floor->SetManager(manager);
        return floor;
    }

    // Returns the slot of the new particle. The slot names that particle only while nothing dies,
    // because a removal moves the last particle into the gap.
    std::uint16_t At(const NiPoint3& position, const NiPoint3& velocity)
    {
        const std::uint16_t slot = Live(100.0f, velocity);
        Data().GetVertices()[slot] = position;
        return slot;
    }

    NiPSysColliderManager* manager = nullptr;
};
} // namespace

TEST_F(NiPSysCollidersTest, APlaneBouncesAtTheImpactAndLeavesTheRestOfTheFrame)
{
    // From height 1 at speed 2 the impact falls at 0.5. Bounce 0.5 turns -2 into +1, and the
    // remaining half second at that speed lifts the particle to 0.5.
    manager->SetColliders(Floor(0.5f));
    const std::uint16_t slot = At(NiPoint3(0, 0, 1), NiPoint3(0, 0, -2));
    system->UpdateSystem(1.0f);
    psystest::ExpectNear(NiPoint3(0, 0, 1), State(slot).m_kVelocity);
    psystest::ExpectNear(NiPoint3(0, 0, 0.5f), Data().GetVertices()[slot]);
    // The particle's own clock must end at the frame's end, not at the impact, or the next frame
    // would move it through the last half second again.
    EXPECT_EQ(1.0f, State(slot).m_fLastUpdate);
}

TEST_F(NiPSysCollidersTest, EndingOnThePlaneIsNoCrossingButTheNextFrameHitsAtOnce)
{
    NiPSysPlanarCollider* floor = Floor(1.0f);
    manager->SetColliders(floor);
    // Height 1 at speed 1 reaches the plane exactly at time 1, the end of the frame, so the
    // velocity must stay as it was.
    const std::uint16_t slot = At(NiPoint3(0, 0, 1), NiPoint3(0, 0, -1));
    system->UpdateSystem(1.0f);
    psystest::ExpectNear(NiPoint3(0, 0, -1), State(slot).m_kVelocity);
    psystest::ExpectNear(NiPoint3::ZERO, Data().GetVertices()[slot]);
    // The argument carries the latest time of interest in and the impact time out. Starting on the
    // plane at time 1, the hit is found at 1 itself, well before the limit of 2.
    float impact = 2.0f;
    EXPECT_EQ(floor, floor->FindImpact(1.0f, impact, &Data(), slot));
    EXPECT_EQ(1.0f, impact);
}

TEST_F(NiPSysCollidersTest, AHitOutsideTheRotatedRectangleIsNoHit)
{
    auto* holder = new NiNode;
    NiRotMatrix turn;
    turn.SetRotationZ(1.5707964f);
    holder->SetRotate(turn);
    root->AttachChild(holder);
    // The turned node needs a fresh world transform before the collider can use it.
    root->Update(0.0f);
    NiPSysPlanarCollider* strip = Floor(1.0f);
    strip->SetColliderObject(holder);
    // Half the width is 2 and half the height 0.5. After the quarter turn 1.5 along Y lies inside
    // the strip and 1.5 along X outside it; without the turn the two results would swap.
    strip->SetWidth(4.0f);
    strip->SetHeight(1.0f);
    manager->SetColliders(strip);
    // The strip's long side runs along the system's Y axis once the object turns.
    const std::uint16_t along = At(NiPoint3(0, 1.5f, 1), NiPoint3(0, 0, -2));
    const std::uint16_t across = At(NiPoint3(1.5f, 0, 1), NiPoint3(0, 0, -2));
    system->UpdateSystem(1.0f);
    psystest::ExpectNear(NiPoint3(0, 0, 2), State(along).m_kVelocity);
    psystest::ExpectNear(NiPoint3(0, 0, -2), State(across).m_kVelocity);
    psystest::ExpectNear(NiPoint3(1.5f, 0, -1), Data().GetVertices()[across]);
}

TEST_F(NiPSysCollidersTest, AParticleInsideASphereHitsItsExitAndTurnsBack)
{
    manager->SetColliders(new NiPSysSphericalCollider(1.0f, false, false, nullptr, nullptr, 2.0f));
    manager->GetColliders()->SetManager(manager);
    // From the centre at speed 4 the surface at radius 2 is reached at 0.5. The velocity flips,
    // and the other half second brings the particle back to the centre.
    const std::uint16_t inside = At(NiPoint3::ZERO, NiPoint3(4, 0, 0));
    // This one starts outside and moves away, so its line meets the sphere only at times before
    // the frame.
    const std::uint16_t away = At(NiPoint3(3, 0, 0), NiPoint3(1, 0, 0));
    // The path stays at Y = 3, beyond the radius of 2, and never touches the sphere.
    const std::uint16_t missing = At(NiPoint3(-5, 3, 0), NiPoint3(10, 0, 0));
    // A resting particle has no direction to solve an impact time for; it must stay put, even
    // inside the sphere.
    const std::uint16_t still = At(NiPoint3(0, 1, 0), NiPoint3::ZERO);
    system->UpdateSystem(1.0f);
    psystest::ExpectNear(NiPoint3(-4, 0, 0), State(inside).m_kVelocity);
    psystest::ExpectNear(NiPoint3::ZERO, Data().GetVertices()[inside]);
    psystest::ExpectNear(NiPoint3(1, 0, 0), State(away).m_kVelocity);
    psystest::ExpectNear(NiPoint3(10, 0, 0), State(missing).m_kVelocity);
    psystest::ExpectNear(NiPoint3(0, 1, 0), Data().GetVertices()[still]);
}

TEST_F(NiPSysCollidersTest, TheEarliestImpactOfTheChainWins)
{
    auto* sphere = new NiPSysSphericalCollider(1.0f, false, false, nullptr, nullptr, 1.0f);
    sphere->SetManager(manager);
    NiPSysPlanarCollider* floor = Floor(1.0f);
    const std::uint16_t slot = At(NiPoint3(0, 0, 3), NiPoint3(0, 0, -4));
    // Falling from 3 at speed 4, the particle meets the sphere's top at height 1 after 0.5 and
    // would meet the floor after 0.75. The sphere must win from either place in the chain.
    for (const bool floorFirst : {true, false})
    {
        // These references keep both colliders alive while the chain is taken apart and the
        // manager's old head is replaced. When they go out of scope, the rebuilt chain holds the
        // two again.
        NiRefPtr<NiPSysCollider> keepSphere = sphere;
        NiRefPtr<NiPSysCollider> keepFloor = floor;
        sphere->SetNext(nullptr);
        floor->SetNext(nullptr);
        NiPSysCollider* first = floorFirst ? static_cast<NiPSysCollider*>(floor) : sphere;
        first->SetNext(floorFirst ? static_cast<NiPSysCollider*>(sphere) : floor);
        manager->SetColliders(first);
        // FindImpact is called directly here, outside a system update, so the chain has to be
        // prepared by hand.
        first->Prepare();
        float impact = 1.0f;
        EXPECT_EQ(sphere, first->FindImpact(0.0f, impact, &Data(), slot)) << floorFirst;
        EXPECT_EQ(0.5f, impact);
        psystest::ExpectNear(NiPoint3(0, 0, 1), sphere->GetCollisionPoint());
    }
    // A chain never closes on itself.
    EXPECT_FALSE(floor->SetNext(sphere));
}

TEST_F(NiPSysCollidersTest, DyingParticlesSpawnFirstAndTheParticleMovedInIsTestedToo)
{
    auto* spawn = new NiPSysSpawnModifier("Spawn", 2);
    spawn->SetLifeSpan(3.0f);
    system->AddModifier(spawn);
    NiPSysPlanarCollider* floor = Floor(1.0f);
    floor->SetSpawnOnCollide(true);
    floor->SetDieOnCollide(true);
    floor->SetSpawnModifier(spawn);
    manager->SetColliders(floor);
    // With movement switched off, the survivor stays where it was placed and the children stay at
    // their impact points, which makes both directly comparable.
    system->GetModifierByName("Position")->SetActive(false);
    // The first dies and the third moves into its slot; that one crosses too and dies in
    // the same pass.
    At(NiPoint3(0, 0, 1), NiPoint3(0, 0, -2));
    At(NiPoint3(2, 0, 5), NiPoint3(0, 0, -1));
    At(NiPoint3(1, 0, 1), NiPoint3(0, 0, -4));
    system->UpdateSystem(1.0f);
    // The first particle dies in slot 0 and the third takes its place. When that dies too, the
    // second moves from slot 1 to slot 0 and is the only one left.
    ASSERT_EQ(1, Data().GetActiveVertexCount());
    psystest::ExpectNear(NiPoint3(2, 0, 5), Data().GetVertices()[0]);
    ASSERT_EQ(2, Data().GetNumAddedParticles());
    // Children leave from their parents' impact points, aged since the impacts.
    const std::uint16_t base = Data().GetAddedParticlesBase();
    // Children follow the order of the deaths. The first parent hits at 0.5 and its child is 0.5
    // old at time 1; the other falls at speed 4, hits at 0.25, and its child is 0.75 old.
    psystest::ExpectNear(NiPoint3(0, 0, 0), Data().GetVertices()[base]);
    EXPECT_NEAR(0.5f, State(base).m_fAge, 1e-6f);
    psystest::ExpectNear(NiPoint3(1, 0, 0), Data().GetVertices()[base + 1]);
    EXPECT_NEAR(0.75f, State(base + 1).m_fAge, 1e-6f);
}

TEST_F(NiPSysCollidersTest, CollidersSaveLoadCloneAndCompare)
{
    auto* spawn = new NiPSysSpawnModifier("Spawn", 2);
    system->AddModifier(spawn);
    auto* holder = new NiNode;
    holder->SetName("Wall");
    root->AttachChild(holder);
    NiPSysPlanarCollider* floor = Floor(0.25f, 3.0f);
    floor->SetSpawnModifier(spawn);
    floor->SetColliderObject(holder);
    auto* sphere = new NiPSysSphericalCollider(0.5f, true, true, nullptr, holder, 2.0f);
    sphere->SetManager(manager);
    floor->SetNext(sphere);
    manager->SetColliders(floor);
    system->SetMeshData(psystest::MakeData(2, false, true));

    NiRefPtr<NiObject> loaded = animtest::ExpectRoundTrip(root);
    ASSERT_TRUE(loaded);
    auto* loadedSystem = static_cast<NiParticleSystem*>(static_cast<NiNode*>(loaded.Get())->GetAt(0));
    auto* loadedManager = static_cast<NiPSysColliderManager*>(loadedSystem->GetModifierByName("Colliders"));
    ASSERT_NE(nullptr, loadedManager->GetColliders());
    // The second collider is checked, so the link back to the manager must survive along the chain
    // and not just at its head.
    EXPECT_EQ(loadedManager, loadedManager->GetColliders()->GetNext()->GetManager());
    EXPECT_EQ(loadedSystem->GetModifierByName("Spawn"), loadedManager->GetColliders()->GetSpawnModifier());

    NiRefPtr<NiNode> clone = static_cast<NiNode*>(root->Clone());
    auto* clonedSystem = static_cast<NiParticleSystem*>(clone->GetAt(0));
    auto* clonedManager = static_cast<NiPSysColliderManager*>(clonedSystem->GetModifierByName("Colliders"));
    auto* clonedFloor = static_cast<NiPSysPlanarCollider*>(clonedManager->GetColliders());
    ASSERT_NE(floor, clonedFloor);
    EXPECT_EQ(clonedManager, clonedFloor->GetManager());
    // The holder was attached after the system, so it is child 1. The cloned collider must point
    // to the clone's own node, not to the original scene's.
    EXPECT_EQ(clone->GetAt(1), clonedFloor->GetColliderObject());
    EXPECT_EQ(clonedSystem->GetModifierByName("Spawn"), clonedFloor->GetSpawnModifier());
    auto* clonedSphere = static_cast<NiPSysSphericalCollider*>(clonedFloor->GetNext());
    ASSERT_NE(sphere, clonedSphere);
    EXPECT_EQ(clonedManager, clonedSphere->GetManager());
    EXPECT_EQ(0.25f, clonedFloor->GetBounce());
    EXPECT_EQ(2.0f, clonedSphere->GetRadius());
    animtest::ExpectDamageHandled(niftest::SaveToBytes(root));
}

TEST_F(NiPSysCollidersTest, PlainLinksToObjectsNoGraphOfTheFileHoldsAreDropped)
{
    // The plane node, the gravity node (under a spare node) and the spawn modifier are written
    // as top-level objects whose entries are then cut: nothing in the file holds them, so
    // they die with the load and the links to them must go.
    NiRefPtr<NiNode> spare = new NiNode;
    auto* plane = new NiNode;
    auto* field = new NiNode;
    spare->AttachChild(plane);
    spare->AttachChild(field);
    // The scene refers to this modifier only through the collider's plain link, so the reference
    // here keeps it alive, as spare does for the two nodes.
    NiRefPtr<NiPSysSpawnModifier> spawn = new NiPSysSpawnModifier("Spawn", 2);
    NiPSysPlanarCollider* floor = Floor(0.25f, 3.0f);
    floor->SetSpawnModifier(spawn);
    floor->SetColliderObject(plane);
    manager->SetColliders(floor);
    auto* gravity = new NiPSysGravityModifier("Gravity", 3);
    gravity->SetGravityObject(field);
    system->AddModifier(gravity);
    std::vector<std::uint8_t> bytes = niftest::SaveToBytes({root.Get(), spare.Get(), spawn.Get()});
    // The last 8 bytes are the entries of spare and spawn, 4 bytes each. Filled with 0xFF they
    // read as -1, the null link, while the entry of root stays.
    std::fill(bytes.end() - 8, bytes.end(), 0xFF);

    NiRefPtr<NiObject> loaded = animtest::LoadTop(bytes);
    ASSERT_TRUE(loaded);
    auto* loadedSystem = static_cast<NiParticleSystem*>(static_cast<NiNode*>(loaded.Get())->GetAt(0));
    auto* loadedManager = static_cast<NiPSysColliderManager*>(loadedSystem->GetModifierByName("Colliders"));
    ASSERT_NE(nullptr, loadedManager->GetColliders());
    EXPECT_EQ(nullptr, loadedManager->GetColliders()->GetSpawnModifier());
    EXPECT_EQ(nullptr,
              static_cast<NiPSysPlanarCollider*>(loadedManager->GetColliders())->GetColliderObject());
    auto* loadedGravity = static_cast<NiPSysGravityModifier*>(loadedSystem->GetModifierByName("Gravity"));
    ASSERT_NE(nullptr, loadedGravity);
    EXPECT_EQ(nullptr, loadedGravity->GetGravityObject());
    // Saved alone, the scene in memory writes those links as null too.
    EXPECT_EQ(niftest::SaveToBytes(root), niftest::SaveToBytes(loaded));
    // The held collider manager keeps its link back, and the scene runs.
    EXPECT_EQ(loadedManager, loadedManager->GetColliders()->GetManager());
    // A link left pointing at a destroyed object would be followed during this update.
    static_cast<NiNode*>(loaded.Get())->Update(0.5f);
}

namespace
{
// The collider part of a block: bounce 1, no spawning or dying, no spawn modifier.
void ColliderPart(niftest::SceneFile& file, std::int32_t manager, std::int32_t next)
{
    // The order of these fields is the file layout, so each call must stay in its place.
    file.Raw().F32(1.0f).U8(0).U8(0).Link(-1).Link(manager).Link(next);
}
} // namespace

TEST(NiPSysColliderFilesTest, AChainThatLeadsBackIsCutAtTheRepeat)
{
    niftest::SceneFile file(0x0A020000,
                            {"NiPSysPlanarCollider", "NiPSysSphericalCollider", "NiPSysPlanarCollider"});
    // 0 -> 1 -> 2 -> 1.
    for (const std::int32_t next : {1, 2})
    {
        file.Block(next == 1 ? "NiPSysPlanarCollider" : "NiPSysSphericalCollider");
        ColliderPart(file, -1, next);
        // After the null object link come width and height, both 1, then the axes (1, 0, 0) and
        // (0, 1, 0).
        if (next == 1)
            file.Raw().Link(-1).F32(1).F32(1).F32(1).F32(0).F32(0).F32(0).F32(1).F32(0);
        else
            file.Raw().Link(-1).F32(2.0f);
    }
    file.Block("NiPSysPlanarCollider");
    ColliderPart(file, -1, 1);
    file.Raw().Link(-1).F32(1).F32(1).F32(1).F32(0).F32(0).F32(0).F32(1).F32(0);
    NiRefPtr<NiObject> head = animtest::LoadTop(file.Finish({0}).Bytes());
    ASSERT_TRUE(head);
    auto* first = static_cast<NiPSysCollider*>(head.Get());
    ASSERT_NE(nullptr, first->GetNext());
    ASSERT_NE(nullptr, first->GetNext()->GetNext());
    // The walk gives block 0, block 1, block 2 and then null: only the repeated link is dropped,
    // and each collider stays in the chain once.
    EXPECT_EQ(nullptr, first->GetNext()->GetNext()->GetNext());
    EXPECT_FALSE(niftest::SaveToBytes(head).empty());
}

TEST(NiPSysColliderFilesTest, OldSpheresKeepTheUnitRadius)
{
    // Before 10.0.1.19 the sphere has no radius field; the object part has a group link.
    niftest::SceneFile file(0x0A000112, {"NiPSysSphericalCollider"});
    file.Block("NiPSysSphericalCollider");
    file.Raw().U32(0);
    ColliderPart(file, -1, -1);
    // The block ends after the null object link, so the radius has to come from the constructed
    // object.
    file.Raw().Link(-1);
    NiRefPtr<NiObject> sphere = animtest::LoadTop(file.Finish({0}).Bytes());
    ASSERT_TRUE(sphere);
    EXPECT_EQ(1.0f, static_cast<NiPSysSphericalCollider*>(sphere.Get())->GetRadius());
}
