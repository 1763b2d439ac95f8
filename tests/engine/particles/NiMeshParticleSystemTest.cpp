/*
 * Checks that a mesh particle system gives each particle a clone of a template node, chosen by the
 * particle's generation, and keeps that clone in step with the particle. The fixture builds a
 * root, a system with eight slots and a modifier with two templates; Born then takes a particle
 * through adding, initializing and committing. The tests follow instances through reuse in pools,
 * transforms, bounds, saving and cloning. The last ones load files with reference cycles or an
 * older layout, and the cycle tests compare object counts to show that nothing stays alive.
 */
#include <gtest/gtest.h>

#include <vector>

#include "../main/GeometryTestSupport.h"
#include "ParticleTestSupport.h"
#include "engine/animation/AnimationTestSupport.h"
#include "engine/main/NiCloneContext.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiRotQuat.h"
#include "engine/main/NiTriShape.h"
#include "engine/main/NifTestSupport.h"
#include "engine/particles/NiMeshPSysData.h"
#include "engine/particles/NiMeshParticleSystem.h"
#include "engine/particles/NiPSysBoundUpdateModifier.h"
#include "engine/particles/NiPSysMeshUpdateModifier.h"
#include "engine/particles/NiPSysUpdateCtlr.h"
#include "engine/particles/NiParticleState.h"

namespace
{
// Remembers the times it was started at and updated with.
class ClockController : public NiTimeController
{
public:
    // Logs the time before passing it on, so a test can count restarts as well as see their times.
    void Start(float time) override
    {
        m_kStarts.push_back(time);
        NiTimeController::Start(time);
    }
    void Update(float time) override { m_fLastUpdate = time; }
    bool AcceptsTarget() const override { return true; }
    NiObject* MakeClone(NiCloneContext& context) override
    {
        // CopyMembers covers the base class only, so a clone begins with an empty start list and
        // -1 as its last update. What an instance's clock holds therefore happened to that
        // instance, not to its template.
        auto* clone = new ClockController;
        CopyMembers(clone, context);
        return clone;
    }
    bool IsStreamable() const override { return false; }

    std::vector<float> m_kStarts;
    // Negative, so a clock never updated cannot be mistaken for one updated at age 0.
    float m_fLastUpdate = -1.0f;
};

// A node with the given number of small triangles (which tells the templates apart, as
// clones carry no names), one unit above it, and a clock.
NiNode* Template(std::uint32_t children)
{
    // The child count is the template's mark: an instance with two children can only come from the
    // second template in these tests.
    auto* node = new NiNode;
    for (std::uint32_t i = 0; i < children; ++i)
    {
        auto* child =
            new NiTriShape(geomtest::MakeTriangles({{0, 0, 1}, {0.1f, 0, 1}, {0, 0.1f, 1}}, {0, 1, 2}));
        node->AttachChild(child);
    }
    (new ClockController)->SetTarget(node);
    return node;
}

class NiMeshParticleSystemTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        root = new NiNode;
        constexpr std::uint16_t kSlots = 8;
        // Eight slots give every array eight entries. The save test expects four instances in each
        // loaded pool, matching the 4 passed here.
        data = new NiMeshPSysData(kSlots, new NiPoint3[kSlots], nullptr, nullptr, new float[kSlots](),
                                  new float[kSlots](), new NiRotQuat[kSlots], 4, true);
        system = new NiMeshParticleSystem(data, true);
        root->AttachChild(system);
        update = new NiPSysMeshUpdateModifier("Meshes", NiPSysMeshUpdateModifier::kLoadedOrder);
        // The order matters: index 0 has one child and serves generation 0, index 1 has two.
        update->AddMesh(Template(1));
        update->AddMesh(Template(2));
        system->AddModifier(update);
        (new NiPSysUpdateCtlr)->SetTarget(system);
        root->Update(0.0f);
    }

    // A new particle of the generation, aged age, already committed.
    std::uint16_t Born(std::uint16_t generation, float age = 0.0f)
    {
        // The state must be filled in before InitializeNewParticle, because the generation in it
        // selects the template. The commit comes last and makes the instance visible. The returned
        // slot holds good only until a removal moves another particle into it.
        const std::uint16_t slot = data->AddParticle();
        data->GetParticleStates()[slot] =
            NiParticleState{NiPoint3::ZERO, NiPoint3::UNIT_X, age, 10.0f, 0.0f, generation, 0};
        // Radius and size of 1 leave the instance at scale 1 unless a test changes them.
        data->GetRadii()[slot] = 1.0f;
        data->GetSizes()[slot] = 1.0f;
        system->InitializeNewParticle(slot);
        data->ResolveAddedParticles();
        return slot;
    }
    // The instance node's child index is the particle's slot; an empty slot gives null.
    NiAVObject* Instance(std::uint16_t slot) const { return data->GetParticleMeshes()->GetAt(slot); }

    // The only counted reference in the fixture. The raw pointers below stay valid through the
    // tree it holds, so a test that detaches the system needs a reference of its own.
    NiRefPtr<NiNode> root;
    NiMeshPSysData* data = nullptr;
    NiMeshParticleSystem* system = nullptr;
    NiPSysMeshUpdateModifier* update = nullptr;
};

ClockController* Clock(NiAVObject* object)
{
    // Relies on the clock being the first controller, which holds as Template attaches just one.
    return static_cast<ClockController*>(object->GetControllers());
}
} // namespace

TEST_F(NiMeshParticleSystemTest, EachGenerationGetsItsTemplateAndTheLastServesTheRest)
{
    const std::uint16_t first = Born(0);
    // Generation 3 has no template of its own among the two, so it gets the last, with two
    // children.
    const std::uint16_t third = Born(3);
    ASSERT_NE(nullptr, Instance(first));
    EXPECT_EQ(1u, static_cast<NiNode*>(Instance(first))->GetChildCount());
    EXPECT_EQ(2u, static_cast<NiNode*>(Instance(third))->GetChildCount());
    // The particle must hold a clone, never the template itself.
    EXPECT_NE(update->GetMeshAt(1), Instance(third));
    // Shown once committed; the clock restarted at 0.
    EXPECT_FALSE(Instance(first)->GetAppCulled());
    EXPECT_EQ(std::vector<float>{0.0f}, Clock(Instance(first))->m_kStarts);

    // Added but not yet committed: hidden.
    const std::uint16_t slot = data->AddParticle();
    // Born would commit at once, so the steps are done by hand to stop before
    // ResolveAddedParticles.
    system->InitializeNewParticle(slot);
    EXPECT_TRUE(Instance(slot)->GetAppCulled());
}

TEST_F(NiMeshParticleSystemTest, ADeadParticlesInstanceIsReusedAndRestarted)
{
    // One pool covers generation 0 only; generation 1 has none, which the end of the test depends
    // on.
    data->SetPoolCount(1);
    const std::uint16_t a = Born(0);
    const std::uint16_t b = Born(0);
    NiAVObject* first = Instance(a);
    NiAVObject* second = Instance(b);
    // Drops the start logged at birth, so the check after reuse sees the restart alone.
    Clock(first)->m_kStarts.clear();
    // Removing slot a moves b's particle and instance there; a's instance goes to the pool.
    data->RemoveParticle(a);
    EXPECT_EQ(second, Instance(a));
    EXPECT_EQ(nullptr, Instance(b));
    EXPECT_EQ(1u, data->GetPoolSize(0));
    // The new particle takes the pooled instance: the same pointer comes back and the pool falls
    // from 1 to 0.
    const std::uint16_t c = Born(0);
    EXPECT_EQ(first, Instance(c));
    EXPECT_EQ(0u, data->GetPoolSize(0));
    EXPECT_EQ(std::vector<float>{0.0f}, Clock(first)->m_kStarts);
    // A generation without a pool lets its instances go; cutting the count releases them.
    Born(1);
    // Three particles are alive here: the moved one, the reused one and the one of generation 1.
    // Cutting to one must empty slots 1 and 2.
    data->SetActiveVertexCount(1);
    EXPECT_EQ(nullptr, Instance(1));
    EXPECT_EQ(nullptr, Instance(2));
}

TEST_F(NiMeshParticleSystemTest, InstancesFollowTheirParticlesAndPlayAtTheirAges)
{
    const std::uint16_t older = Born(0, 1.5f);
    const std::uint16_t younger = Born(0, 0.5f);
    data->GetVertices()[older] = NiPoint3(3, 0, 0);
    // With a size of 1 this gives a scale of -2, and the instance is expected to take its
    // magnitude, 2.
    data->GetRadii()[older] = -2.0f;
    // A quarter turn about z carries the x axis onto y, hence the check for 1 in turned.y, with a
    // tolerance for rounding.
    data->GetRotations()[younger].FromAngleAxis(1.5707964f, NiPoint3::UNIT_Z);
    system->Update(1.0f);
    // The clocks receive the particle ages 1.5 and 0.5, not the system time 1.0.
    EXPECT_EQ(1.5f, Clock(Instance(older))->m_fLastUpdate);
    EXPECT_EQ(0.5f, Clock(Instance(younger))->m_fLastUpdate);
    EXPECT_EQ(NiPoint3(3, 0, 0), Instance(older)->GetTranslate());
    EXPECT_EQ(2.0f, Instance(older)->GetScale());
    const NiPoint3 turned = Instance(younger)->GetRotate() * NiPoint3::UNIT_X;
    EXPECT_NEAR(1.0f, turned.y, 1e-6f);
}

TEST_F(NiMeshParticleSystemTest, TheInstanceNodeTakesThePositiveScaleAndBoundsTheInstances)
{
    auto* parent = new NiNode;
    // A negative parent scale separates the two results: the system keeps -2 as its world scale,
    // while the instance node must carry +2.
    parent->SetScale(-2.0f);
    root->AttachChild(parent);
    parent->AttachChild(system);
    auto* bound = new NiPSysBoundUpdateModifier("Bound", 7000);
    bound->SetUpdateSkip(NiPSysBoundUpdateModifier::kAutomatic);
    system->AddModifier(bound);
    Born(0);
    // One particle stays at the origin and this one sits at x = 4; the scale of 2 puts them 8
    // apart in the world.
    data->GetVertices()[Born(0)] = NiPoint3(4, 0, 0);
    root->Update(1.0f);
    EXPECT_EQ(-2.0f, system->GetWorldScale());
    EXPECT_EQ(2.0f, data->GetParticleMeshes()->GetScale());
    EXPECT_EQ(1, bound->GetUpdateSkip());
    // The instances' triangles sit 2 world units above their particles, 8 apart.
    const NiBoundSphere& world = system->GetWorldBound();
    EXPECT_EQ(world.m_fRadius, data->GetParticleMeshes()->GetWorldBound().m_fRadius);
    // The triangles lie at z = 1 in the template, doubled to 2 by the scale.
    EXPECT_NEAR(2.0f, world.m_kCenter.z, 1e-4f);
    // Half the distance of 8 is 4. The triangles' legs of 0.1, doubled to 0.2, push the radius
    // slightly above that but well short of 4.3.
    EXPECT_GT(world.m_fRadius, 4.0f);
    EXPECT_LT(world.m_fRadius, 4.3f);
}

TEST_F(NiMeshParticleSystemTest, MeshSystemsSaveLoadAndFillTheirPools)
{
    // The clocks do not go into files.
    for (std::uint32_t i = 0; i < update->GetMeshCount(); ++i)
        update->GetMeshAt(i)->RemoveController(update->GetMeshAt(i)->GetControllers());
    // One pool per template, so both get filled on loading.
    data->SetPoolCount(2);
    Born(0);
    NiRefPtr<NiObject> loaded = animtest::ExpectRoundTrip(root);
    ASSERT_TRUE(loaded);
    auto* loadedSystem = static_cast<NiMeshParticleSystem*>(static_cast<NiNode*>(loaded.Get())->GetAt(0));
    auto* loadedData = static_cast<NiMeshPSysData*>(loadedSystem->GetPSysData());
    ASSERT_TRUE(NiIsOfClass(NiMeshPSysData::ms_kClassInfo, loadedData));
    EXPECT_EQ(NiPSysMeshUpdateModifier::kLoadedOrder, loadedSystem->GetModifierAt(0)->GetOrder());
    EXPECT_EQ(2u, loadedData->GetPoolCount());
    // Both pools are full after the load although only one particle was alive when the file was
    // written.
    EXPECT_EQ(4u, loadedData->GetPoolSize(0));
    EXPECT_EQ(4u, loadedData->GetPoolSize(1));

    // A clone gets its own data and instance node but no pools, in contrast to a loaded system.
    NiRefPtr<NiNode> clone = static_cast<NiNode*>(root->Clone());
    auto* clonedSystem = static_cast<NiMeshParticleSystem*>(clone->GetAt(0));
    auto* clonedData = static_cast<NiMeshPSysData*>(clonedSystem->GetPSysData());
    EXPECT_NE(data, clonedData);
    EXPECT_NE(data->GetParticleMeshes(), clonedData->GetParticleMeshes());
    EXPECT_EQ(0u, clonedData->GetPoolCount());
    animtest::ExpectDamageHandled(niftest::SaveToBytes(root));
}

TEST_F(NiMeshParticleSystemTest, AFileThatMakesTheSystemOneOfItsOwnMeshesLoadsWithoutTheCycle)
{
    // system -> data -> instance node -> system: a cycle of counted references would never be freed.
    NiRefPtr<NiMeshParticleSystem> keep = system;
    root->DetachChild(system);
    data->GetParticleMeshes()->SetAt(0, system);
    ASSERT_EQ(system, data->GetParticleMeshes()->GetAt(0));
    const std::vector<std::uint8_t> bytes = niftest::SaveToBytes(system);
    // The cycle is needed only in the saved bytes. Undoing it here lets the fixture's own objects
    // be released.
    data->GetParticleMeshes()->SetAt(0, nullptr);

    // Taken after the bytes are made and before loading. The inner block releases the loaded
    // objects before the second count, so a surviving cycle would show up as a higher number.
    const std::uint32_t before = NiRefObject::GetTotalObjectCount();
    {
        NiRefPtr<NiObject> loaded = animtest::LoadTop(bytes);
        ASSERT_TRUE(loaded);
        auto* loadedSystem = static_cast<NiMeshParticleSystem*>(loaded.Get());
        auto* loadedData = static_cast<NiMeshPSysData*>(loadedSystem->GetPSysData());
        ASSERT_NE(nullptr, loadedData->GetParticleMeshes());
        // Only the offending link is dropped; the instance node itself survives, and the updates
        // below run with that slot empty.
        EXPECT_EQ(nullptr, loadedData->GetParticleMeshes()->GetAt(0));
        for (float time : {0.0f, 0.5f, 1.0f})
            loadedSystem->Update(time);
    }
    EXPECT_EQ(before, NiRefObject::GetTotalObjectCount());
}

TEST_F(NiMeshParticleSystemTest, AFileWhoseMeshIsDrawnFromTheSystemsOwnDataLoadsWithoutIt)
{
    // Each clone of such a mesh, kept in a pool or the instance node, would hold the data
    // that holds it: a cycle the load's link check cannot see, as the clones come after it.
    for (std::uint32_t i = 0; i < update->GetMeshCount(); ++i)
        update->GetMeshAt(i)->RemoveController(update->GetMeshAt(i)->GetControllers());
    // Makes the first template's triangle draw from the particle data, which closes the loop
    // through any clone the system keeps.
    static_cast<NiTriShape*>(static_cast<NiNode*>(update->GetMeshAt(0))->GetAt(0))->SetMeshData(data);
    data->SetPoolCount(2);
    const std::vector<std::uint8_t> bytes = niftest::SaveToBytes(root);

    const std::uint32_t before = NiRefObject::GetTotalObjectCount();
    {
        NiRefPtr<NiObject> loaded = animtest::LoadTop(bytes);
        ASSERT_TRUE(loaded);
        auto* loadedSystem = static_cast<NiMeshParticleSystem*>(static_cast<NiNode*>(loaded.Get())->GetAt(0));
        auto* loadedData = static_cast<NiMeshPSysData*>(loadedSystem->GetPSysData());
        auto* loadedUpdate = static_cast<NiPSysMeshUpdateModifier*>(loadedSystem->GetModifierAt(0));
        // The rejected template leaves a null at its index instead of shifting the second one
        // down, so pool 1 still belongs to template 1 and pool 0 stays empty.
        EXPECT_EQ(nullptr, loadedUpdate->GetMeshAt(0));
        EXPECT_NE(nullptr, loadedUpdate->GetMeshAt(1));
        EXPECT_EQ(0u, loadedData->GetPoolSize(0));
        EXPECT_EQ(4u, loadedData->GetPoolSize(1));
        for (float time : {0.0f, 0.5f, 1.0f})
            static_cast<NiNode*>(loaded.Get())->Update(time);
        // Saving, loading and saving again must give identical bytes, which shows that the null
        // template survives a file too.
        const std::vector<std::uint8_t> saved = niftest::SaveToBytes(loaded);
        NiRefPtr<NiObject> again = animtest::LoadTop(saved);
        ASSERT_TRUE(again);
        EXPECT_EQ(saved, niftest::SaveToBytes(again));
    }
    EXPECT_EQ(before, NiRefObject::GetTotalObjectCount());
}

TEST(NiMeshParticleFilesTest, OldFilesGetAPoolPerTemplate)
{
    constexpr std::uint32_t kVersion = 0x0A010000;
    // The links written below are positions in this list: 0 the system, 1 its data, 2 the
    // modifier, 3 and 4 the templates, 5 the instance node.
    niftest::SceneFile file(kVersion, {"NiMeshParticleSystem", "NiMeshPSysData", "NiPSysMeshUpdateModifier",
                                       "NiNode", "NiNode", "NiNode"});
    file.Block("NiMeshParticleSystem").Named("Smoke").SceneObject({});
    // Data, no skin, no shader; world space and one modifier.
    file.Raw().Link(1).Link(-1).U8(0).U8(1).U32(1).Link(2);
    file.Block("NiMeshPSysData");
    // Three vertices mean three particle slots, which fixes how many records the loop below must
    // write.
    geomtest::WriteGeometryData(file.Raw(), kVersion, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {}, 0x4000);
    file.Raw().U8(1).F32(1).F32(1).F32(1).U16(0).U8(0).U8(0);
    // One record of nine floats and two 16-bit values, 40 bytes, per slot. A wrong count would
    // shift every field after it.
    for (int slot = 0; slot < 3; ++slot)
        file.Raw().F32(0).F32(0).F32(0).F32(1).F32(0).F32(0).F32(0).F32(1).F32(0).U16(0).U16(0);
    file.Raw().U16(0).U16(0).Link(5);
    file.Block("NiPSysMeshUpdateModifier");
    // The count 2 comes before the links to the templates, blocks 3 and 4.
    file.Raw().U32(0).Str("Meshes").U32(12).Link(0).U8(1).U32(2).Link(3).Link(4);
    // Written in index order, so "Meshes" becomes block 5, the node the data links to and the last
    // check looks for.
    for (const char* name : {"A", "B", "Meshes"})
        file.Block("NiNode").Named(name).SceneObject({}).Node({});
    NiRefPtr<NiObject> top = animtest::LoadTop(file.Finish({0}).Bytes());
    ASSERT_TRUE(top);
    auto* system = static_cast<NiMeshParticleSystem*>(top.Get());
    auto* data = static_cast<NiMeshPSysData*>(system->GetPSysData());
    ASSERT_TRUE(NiIsOfClass(NiMeshPSysData::ms_kClassInfo, data));
    // The default size and both capacities equal the three slots, with one pool for each of the
    // two templates.
    EXPECT_EQ(3u, data->GetDefaultPoolSize());
    ASSERT_EQ(2u, data->GetPoolCount());
    EXPECT_EQ(3u, data->GetPoolCapacity(0));
    EXPECT_EQ(3u, data->GetPoolCapacity(1));
    EXPECT_EQ(NiPSysMeshUpdateModifier::kLoadedOrder, system->GetModifierAt(0)->GetOrder());
    ASSERT_NE(nullptr, data->GetParticleMeshes());
    EXPECT_STREQ("Meshes", data->GetParticleMeshes()->GetName());
}
