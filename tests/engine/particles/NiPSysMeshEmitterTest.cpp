/*
 * Checks emission from the vertices, edges and faces of meshes, including unusable and skinned
 * ones. The emitter picks a spot on one of its meshes, brings it into the system's space and
 * writes position and velocity into the next free slot, which the tests work out beforehand and
 * then inspect. Where a mesh, or its bones, has been placed in the scene, the root must be updated
 * before emitting. The last part of the contract is that links to meshes and the emission settings
 * survive saving, loading and cloning.
 */
#include <gtest/gtest.h>

#include "../main/GeometryTestSupport.h"
#include "ParticleTestSupport.h"
#include "engine/animation/AnimationTestSupport.h"
#include "engine/main/NiLines.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiRandom.h"
#include "engine/main/NiSkinInstance.h"
#include "engine/main/NiTriShape.h"
#include "engine/main/NifTestSupport.h"
#include "engine/particles/NiPSysData.h"
#include "engine/particles/NiPSysMeshEmitter.h"
#include "engine/particles/NiParticleState.h"
#include "engine/particles/NiParticleSystem.h"

namespace
{
// Two triangles over four vertices (the first degenerate), normals +Z.
NiTriShape* MakeShape()
{
    // The three vertices of the second triangle average to (1, 1, 1), which makes a hit on its
    // centre easy to recognise. Its stored normals are +Z although the face itself is tilted, so
    // the velocity tells which of the two was used.
    auto* positions =
        new NiPoint3[4]{NiPoint3(0, 0, 0), NiPoint3(3, 0, 0), NiPoint3(0, 3, 0), NiPoint3(0, 0, 3)};
    auto* normals = new NiPoint3[4]{NiPoint3::UNIT_Z, NiPoint3::UNIT_Z, NiPoint3::UNIT_Z, NiPoint3::UNIT_Z};
    // Repeating vertex 0 leaves the first triangle without any area.
    auto* triangles = new std::uint16_t[6]{0, 0, 1, 1, 2, 3};
    return new NiTriShape(4, positions, normals, nullptr, nullptr, 0, 0, 2, triangles);
}

class NiPSysMeshEmitterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        root = new NiNode;
        system = new NiParticleSystem(psystest::MakeData(8), true);
        root->AttachChild(system);
        emitter = new NiPSysMeshEmitter;
        emitter->SetName("Mesh");
        emitter->SetLifeSpan(1.0f);
        emitter->SetSpeed(2.0f);
        system->AddModifier(emitter);
        // Fixes the random choice of mesh spots, so a failure can be repeated.
        NiRandom::Seed(1);
    }
    void TearDown() override { NiRandom::Seed(1); }

    // Emits one particle after placing a dead one's position in its slot.
    std::uint16_t EmitOne()
    {
        NiPSysData& data = *system->GetPSysData();
        // New particles go behind the active and the already added ones. The slot has to be worked
        // out before emitting, because the emission raises the added count.
        const std::uint16_t slot = data.GetActiveVertexCount() + data.GetNumAddedParticles();
        // If the emitter failed to write a position, this leftover would show up instead of
        // passing for the origin.
        data.GetVertices()[slot] = NiPoint3(9, 9, 9);
        const float age = 0.0f;
        emitter->EmitParticles(0.0f, 1, &age);
        return slot;
    }
    const NiParticleState& State(std::uint16_t slot) const
    {
        return system->GetPSysData()->GetParticleStates()[slot];
    }
    const NiPoint3& Position(std::uint16_t slot) const { return system->GetPSysData()->GetVertices()[slot]; }

    NiRefPtr<NiNode> root;
    NiParticleSystem* system = nullptr;
    NiPSysMeshEmitter* emitter = nullptr;
};
} // namespace

TEST_F(NiPSysMeshEmitterTest, DirectionVelocityFollowsTheMeshAxisAtANewSpeed)
{
    NiTriShape* shape = MakeShape();
    // +Z of the mesh is +X of the system.
    NiRotMatrix turn;
    // The columns are the images of the axes, so the third one sends the mesh's Z to X.
    turn.SetColumns(NiPoint3(0, 0, -1), NiPoint3::UNIT_Y, NiPoint3::UNIT_X);
    shape->SetRotate(turn);
    root->AttachChild(shape);
    root->Update(0.0f);
    emitter->AddEmitterMesh(shape);
    emitter->SetInitVelocityType(NiPSysMeshEmitter::NI_VELOCITY_USE_DIRECTION);
    // The length of 2 must not scale the speed, which is expected to be 2 and not 4.
    emitter->SetEmissionAxis(NiPoint3(0, 0, 2));
    // Must have no effect in this mode: the velocity is expected to lie exactly on the axis.
    emitter->SetDeclination(1.0f);
    const std::uint16_t slot = EmitOne();
    EXPECT_NEAR(2.0f, State(slot).m_kVelocity.x, 1e-6f);
    EXPECT_NEAR(0.0f, State(slot).m_kVelocity.y, 1e-6f);
    EXPECT_NEAR(0.0f, State(slot).m_kVelocity.z, 1e-6f);
    // Each bit of the mask has to be set on a mesh in use by an emitter; further bits are ignored.
    EXPECT_EQ(0x33, shape->GetModelData()->GetKeepFlags() & 0x33);
}

TEST_F(NiPSysMeshEmitterTest, FacesSkipDegenerateTrianglesAndNormalsSteer)
{
    NiTriShape* shape = MakeShape();
    root->AttachChild(shape);
    root->Update(0.0f);
    emitter->AddEmitterMesh(shape);
    emitter->SetEmissionType(NiPSysMeshEmitter::NI_EMIT_FROM_FACE_CENTER);
    // Repeated so that the random choice can also fall on the degenerate triangle, which must then
    // be passed over. Four particles fit easily into the eight slots.
    for (int i = 0; i < 4; ++i)
    {
        const std::uint16_t slot = EmitOne();
        EXPECT_NEAR(1.0f, Position(slot).x, 1e-6f) << i;
        EXPECT_NEAR(1.0f, Position(slot).y, 1e-6f) << i;
        EXPECT_NEAR(1.0f, Position(slot).z, 1e-6f) << i;
        EXPECT_NEAR(2.0f, State(slot).m_kVelocity.z, 1e-6f);
    }

    // Nothing but degenerate triangles still ends, on the last one fetched.
    auto* triangles = new std::uint16_t[6]{0, 0, 1, 2, 2, 3};
    NiRefPtr<NiTriShape> flat =
        new NiTriShape(4, new NiPoint3[4], nullptr, nullptr, nullptr, 0, 0, 2, triangles);
    NiRefPtr<NiPSysMeshEmitter> other = new NiPSysMeshEmitter;
    other->SetName("Flat");
    system->AddModifier(other);
    other->AddEmitterMesh(flat);
    other->SetEmissionType(NiPSysMeshEmitter::NI_EMIT_FROM_EDGE_SURFACE);
    const float age = 0.0f;
    other->EmitParticles(0.0f, 1, &age);
}

TEST_F(NiPSysMeshEmitterTest, UnusableMeshesLeaveTheParticleAtTheOrigin)
{
    // No mesh has been added yet, so the motion falls back to +Z at the set speed.
    const std::uint16_t none = EmitOne();
    EXPECT_EQ(NiPoint3::ZERO, Position(none));
    EXPECT_NEAR(2.0f, State(none).m_kVelocity.z, 1e-6f);

    // A single line vertex has no edge; two have exactly one.
    emitter->SetEmissionType(NiPSysMeshEmitter::NI_EMIT_FROM_EDGE_CENTER);
    NiRefPtr<NiLines> dot =
        new NiLines(1, new NiPoint3[1]{NiPoint3(5, 5, 5)}, nullptr, nullptr, 0, 0, nullptr);
    emitter->AddEmitterMesh(dot);
    // The fallback is the origin, not the lone vertex at (5, 5, 5).
    EXPECT_EQ(NiPoint3::ZERO, Position(EmitOne()));

    NiRefPtr<NiPSysMeshEmitter> lines = new NiPSysMeshEmitter;
    lines->SetName("Lines");
    system->AddModifier(lines);
    lines->SetEmissionType(NiPSysMeshEmitter::NI_EMIT_FROM_EDGE_CENTER);
    NiRefPtr<NiLines> segment = new NiLines(2, new NiPoint3[2]{NiPoint3(0, 0, 0), NiPoint3(4, 0, 0)}, nullptr,
                                            nullptr, 0, 0, nullptr);
    lines->AddEmitterMesh(segment);
    NiPSysData& data = *system->GetPSysData();
    // EmitOne works with the fixture's emitter, so the slot for this second emitter is worked out
    // by hand.
    const std::uint16_t slot = data.GetActiveVertexCount() + data.GetNumAddedParticles();
    const float age = 0.0f;
    lines->EmitParticles(0.0f, 1, &age);
    // The midpoint of the only edge, from x 0 to x 4.
    EXPECT_EQ(NiPoint3(2, 0, 0), Position(slot));
}

TEST_F(NiPSysMeshEmitterTest, MeshEmittersSaveLoadAndClone)
{
    NiTriShape* shape = MakeShape();
    root->AttachChild(shape);
    emitter->AddEmitterMesh(shape);
    emitter->SetInitVelocityType(NiPSysMeshEmitter::NI_VELOCITY_USE_RANDOM);
    emitter->SetEmissionType(NiPSysMeshEmitter::NI_EMIT_FROM_EDGE_SURFACE);
    emitter->SetEmissionAxis(NiPoint3(0, 1, 0));
    NiRefPtr<NiObject> loaded = animtest::ExpectRoundTrip(root);
    ASSERT_TRUE(loaded);
    auto* loadedRoot = static_cast<NiNode*>(loaded.Get());
    auto* loadedEmitter = static_cast<NiPSysMeshEmitter*>(
        static_cast<NiParticleSystem*>(loadedRoot->GetAt(0))->GetModifierByName("Mesh"));
    ASSERT_EQ(1u, loadedEmitter->GetEmitterMeshCount());
    // The system is child 0 and the mesh child 1, so the link has to lead to the loaded mesh and
    // not to the original.
    EXPECT_EQ(loadedRoot->GetAt(1), loadedEmitter->GetEmitterMesh(0));

    NiRefPtr<NiNode> clone = static_cast<NiNode*>(root->Clone());
    auto* clonedEmitter = static_cast<NiPSysMeshEmitter*>(
        static_cast<NiParticleSystem*>(clone->GetAt(0))->GetModifierByName("Mesh"));
    EXPECT_EQ(clone->GetAt(1), clonedEmitter->GetEmitterMesh(0));
    EXPECT_TRUE(clonedEmitter->IsEqual(emitter));
    animtest::ExpectDamageHandled(niftest::SaveToBytes(root));
}

TEST_F(NiPSysMeshEmitterTest, SkinnedMeshesEmitFromTheirCurrentPose)
{
    // A square of two triangles, the left half on one bone and the right on the other.
    auto* positions =
        new NiPoint3[4]{NiPoint3(0, 0, 0), NiPoint3(1, 0, 0), NiPoint3(0, 1, 0), NiPoint3(1, 1, 0)};
    auto* normals = new NiPoint3[4]{NiPoint3::UNIT_Z, NiPoint3::UNIT_Z, NiPoint3::UNIT_Z, NiPoint3::UNIT_Z};
    // Each triangle has vertices on both bones, so faces and edges mix the two poses.
    auto* shape = new NiTriShape(4, positions, normals, nullptr, nullptr, 0, 0, 2,
                                 new std::uint16_t[6]{0, 1, 2, 2, 1, 3});
    root->AttachChild(shape);
    NiNode* bones[2] = {new NiNode, new NiNode};
    // Both bones sit 10 along X; the second is turned a quarter about Z.
    for (NiNode* bone : bones)
    {
        bone->SetTranslate(NiPoint3(10, 0, 0));
        root->AttachChild(bone);
    }
    NiRotMatrix turn;
    // The negative angle turns +X to +Y here: vertex (1, 0) goes to (0, 1) and, moved by 10, ends
    // at (10, 1).
    turn.SetRotationZ(-1.5707964f);
    bones[1]->SetRotate(turn);
    // The entries are bone, vertex and weight: bone 0 carries vertices 0 and 2, bone 1 carries
    // vertices 1 and 3, each at full weight.
    NiSkinData* skin = geomtest::MakeSkin(2, {{0, 0, 1.0f}, {0, 2, 1.0f}, {1, 1, 1.0f}, {1, 3, 1.0f}});
    // A separate array is needed because an array of NiNode pointers does not convert to one of
    // base class pointers.
    NiAVObject* boneObjects[2] = {bones[0], bones[1]};
    shape->SetSkinInstance(new NiSkinInstance(skin, root, boneObjects));
    // Gives the bones their world transforms, which make up the pose the emitter has to follow.
    root->Update(0.0f);
    emitter->AddEmitterMesh(shape);

    struct Case
    {
        std::uint32_t emission;
        const char* name;
    };
    for (const Case& c : {Case{NiPSysMeshEmitter::NI_EMIT_FROM_VERTICES, "vertices"},
                          Case{NiPSysMeshEmitter::NI_EMIT_FROM_FACE_CENTER, "faces"},
                          Case{NiPSysMeshEmitter::NI_EMIT_FROM_EDGE_SURFACE, "edges"}})
    {
        emitter->SetEmissionType(c.emission);
        for (int i = 0; i < 4; ++i)
        {
            const std::uint16_t slot = EmitOne();
            const NiPoint3& p = Position(slot);
            // The posed square: (10, 0), (10, 1) and, turned, (10, 1), (9, 1); unskinned it
            // would lie within x 0 .. 1.
            EXPECT_GE(p.x, 9.0f - 1e-4f) << c.name;
            EXPECT_LE(p.x, 10.0f + 1e-4f) << c.name;
            EXPECT_LE(p.y, 1.0f + 1e-4f) << c.name;
            EXPECT_GE(p.y, -1e-4f) << c.name;
            EXPECT_NEAR(0.0f, p.z, 1e-4f) << c.name;
            // Normal velocity: both bones keep +Z as +Z.
            EXPECT_NEAR(2.0f, State(slot).m_kVelocity.z, 1e-4f) << c.name;
        }
        // Three cases of four particles make twelve, more than the eight slots. Without emptying
        // the store after each case, EmitOne would write to slot 8 in the third one, past the end
        // of the vertices.
        system->GetPSysData()->ResolveAddedParticles();
        system->GetPSysData()->SetActiveVertexCount(0);
        system->GetPSysData()->ClearAddedParticles();
    }
}
