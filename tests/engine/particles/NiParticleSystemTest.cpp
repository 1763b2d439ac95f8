/*
 * Checks the particle store and the system that drives modifiers over it. New particles first go
 * into an added range behind the live ones, and ResolveAddedParticles() joins the two; removal
 * fills a hole with the last live particle, so slot numbers do not identify a particle for long.
 * Tests therefore mark particles by their x position and read the marks back. LogModifier writes
 * its calls to one shared string, which shows the order in which the system initialises, resets
 * and updates. The remaining tests cover transforms, names, cloning and the saved form.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "ParticleTestSupport.h"
#include "engine/animation/AnimationTestSupport.h"
#include "engine/main/NiCloneContext.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NifTestSupport.h"
#include "engine/particles/NiPSysData.h"
#include "engine/particles/NiParticle.h"
#include "engine/particles/NiParticleState.h"
#include "engine/particles/NiParticleSystem.h"

using psystest::LogModifier;

namespace
{
class NiParticleSystemTest : public ::testing::Test
{
protected:
    // The log is static and outlives a test, so leftovers from an earlier one would break the
    // exact string comparisons.
    void SetUp() override { LogModifier::s_kLog.clear(); }
};

// Live slots' marks (position x) in slot order.
std::vector<float> Marks(const NiPSysData& data)
{
    // Particles still waiting in the added range are left out, as the loop stops at the active
    // count.
    std::vector<float> marks;
    for (std::uint16_t i = 0; i < data.GetActiveVertexCount(); ++i)
        marks.push_back(data.GetVertices()[i].x);
    return marks;
}
} // namespace

TEST_F(NiParticleSystemTest, LibraryRegistersOnceAndIsRunningAfterStartUp)
{
    EXPECT_GE(NiParticle::GetRegistrationCount(), 1u);
    EXPECT_TRUE(NiParticle::IsInitialized());
}

TEST_F(NiParticleSystemTest, ResolveFillsTheGapLeftByDeathsAfterAdditions)
{
    struct Case
    {
        std::uint16_t added;
        std::vector<float> expected;
    };
    // Five live (1..5); new ones (10, 11) added; then 4 and 5 die (active 3, base 5).
    for (const Case& c : {Case{2, {1, 2, 3, 11, 10}}, Case{1, {1, 2, 3, 10}}})
    {
        NiRefPtr<NiPSysData> data = psystest::MakeData(8);
        for (float mark : {1.0f, 2.0f, 3.0f, 4.0f, 5.0f})
            psystest::AddMarked(*data, mark);
        // Makes the five live, so the additions that follow start at slot 5.
        data->ResolveAddedParticles();
        for (std::uint16_t i = 0; i < c.added; ++i)
            EXPECT_EQ(5 + i, psystest::AddMarked(*data, 10.0f + i));
        // Removing from the top down takes the last live particle both times, so nothing moves and
        // marks 4 and 5 are the ones that go. Slots 3 and 4 are now a gap in front of the added
        // range, whose base stays at 5.
        data->RemoveParticle(4);
        data->RemoveParticle(3);
        ASSERT_EQ(3, data->GetActiveVertexCount());
        EXPECT_EQ(5, data->GetAddedParticlesBase());
        data->ResolveAddedParticles();
        // The gap is filled from the end of the added range: 11 from slot 6 goes to slot 3, then
        // 10 from slot 5 to slot 4, which reverses them. With a single addition, 10 goes to slot
        // 3.
        EXPECT_EQ(c.expected, Marks(*data));
        EXPECT_EQ(0, data->GetNumAddedParticles());
        EXPECT_EQ(data->GetActiveVertexCount(), data->GetAddedParticlesBase());
    }
}

TEST_F(NiParticleSystemTest, AddingFailsWhenTheStoreIsFull)
{
    NiRefPtr<NiPSysData> data = psystest::MakeData(2);
    EXPECT_EQ(0, data->AddParticle());
    EXPECT_EQ(1, data->AddParticle());
    // Waiting particles take up capacity just as live ones do, so the third request fails both
    // before and after resolving.
    EXPECT_EQ(NiPSysData::kNoSlot, data->AddParticle());
    data->ResolveAddedParticles();
    EXPECT_EQ(NiPSysData::kNoSlot, data->AddParticle());
    NiRefPtr<NiPSysData> empty = psystest::MakeData(0);
    EXPECT_EQ(NiPSysData::kNoSlot, empty->AddParticle());
}

TEST_F(NiParticleSystemTest, RemovalMovesTheLastParticleWithItsState)
{
    NiRefPtr<NiPSysData> data = psystest::MakeData(4, true, true);
    for (float mark : {1.0f, 2.0f, 3.0f})
        data->GetParticleStates()[psystest::AddMarked(*data, mark)].m_fAge = mark;
    data->ResolveAddedParticles();
    data->GetSizes()[2] = 7.0f;
    // The last live particle, slot 2, moves into slot 0, so the order changes to 3, 2. Its age and
    // size must travel with its position, or the particle would take on the values of the removed
    // one.
    data->RemoveParticle(0);
    EXPECT_EQ((std::vector<float>{3, 2}), Marks(*data));
    EXPECT_EQ(3.0f, data->GetParticleStates()[0].m_fAge);
    EXPECT_EQ(7.0f, data->GetSizes()[0]);
}

TEST_F(NiParticleSystemTest, ModifiersRunInOrderThenFileOrderAndInactiveOnesStillInitialise)
{
    NiRefPtr<NiParticleSystem> system = new NiParticleSystem(psystest::MakeData(4), true);
    NiRefPtr<LogModifier> a = new LogModifier("A", 5);
    NiRefPtr<LogModifier> b = new LogModifier("B", 5);
    NiRefPtr<LogModifier> c = new LogModifier("C", 3);
    system->AddModifier(a);
    system->AddModifier(b);
    system->AddModifier(c);
    b->SetActive(false);
    EXPECT_EQ(system, a->GetSystem());
    system->InitializeNewParticle(2);
    system->UpdateSystem(1.0f);
    // C comes first with order 3; A and B tie at 5 and keep the order in which they were added. B
    // is inactive, so it misses the update but still initialises the new particle. The log prints
    // times multiplied by ten, so 1.0 appears as 10.
    EXPECT_EQ("C:init2 A:init2 B:init2 C:update@10 A:update@10 ", LogModifier::s_kLog);
    EXPECT_EQ(1.0f, system->GetLastUpdateTime());
    EXPECT_EQ(7, system->GetModelData()->GetDirtyFlags() & 7);
}

TEST_F(NiParticleSystemTest, TimeGoingBackOrAResetRequestDropsEveryParticle)
{
    NiRefPtr<NiParticleSystem> system = new NiParticleSystem(psystest::MakeData(4), true);
    system->AddModifier(new LogModifier("A", 1));
    NiPSysData& data = *system->GetPSysData();
    psystest::AddMarked(data, 1.0f);
    system->UpdateSystem(2.0f);
    // An equal time is not a step back: the modifiers run again and the particle stays.
    system->UpdateSystem(2.0f);
    EXPECT_EQ("A:update@20 A:update@20 ", LogModifier::s_kLog);
    EXPECT_EQ(1, data.GetActiveVertexCount());

    LogModifier::s_kLog.clear();
    psystest::AddMarked(data, 2.0f);
    // Going from 2.0 back to 1.0 resets the modifiers before they are updated. The particle just
    // added is dropped along with the live one.
    system->UpdateSystem(1.0f);
    EXPECT_EQ("A:reset A:update@10 ", LogModifier::s_kLog);
    EXPECT_EQ(0, data.GetActiveVertexCount());
    EXPECT_EQ(1.0f, system->GetLastUpdateTime());

    psystest::AddMarked(data, 3.0f);
    // The request works even though time moves forward, and it is used up by the next update.
    system->RequestReset();
    system->UpdateSystem(3.0f);
    EXPECT_EQ(0, data.GetActiveVertexCount());
    EXPECT_FALSE(system->IsResetRequested());
}

TEST_F(NiParticleSystemTest, WorldSpaceKeepsOnlyTheParentsScale)
{
    NiRefPtr<NiNode> parent = new NiNode;
    parent->SetScale(2.0f);
    parent->SetTranslate(NiPoint3(5, 6, 7));
    NiRefPtr<NiPSysData> data = psystest::MakeData(4);
    data->SetBound(NiBoundSphere(NiPoint3(1, 0, 0), 3.0f));
    auto* system = new NiParticleSystem(data, true);
    system->SetTranslate(NiPoint3(1, 1, 1));
    parent->AttachChild(system);
    parent->Update(0.0f);
    // In world space the parent's translation and the system's own are ignored, while the scale of
    // 2 still applies. It also scales the bound: centre 1 * 2 = 2, radius 3 * 2 = 6.
    EXPECT_EQ(NiPoint3::ZERO, system->GetWorldTranslate());
    EXPECT_EQ(NiRotMatrix::IDENTITY, system->GetWorldRotate());
    EXPECT_EQ(2.0f, system->GetWorldScale());
    EXPECT_EQ(NiBoundSphere(NiPoint3(2, 0, 0), 6.0f), system->GetWorldBound());

    system->SetWorldSpace(false);
    parent->Update(0.0f);
    // With world space off, the usual chain applies: parent translation plus scaled local one, 5 +
    // 2 * 1 = 7, and likewise 8 and 9.
    EXPECT_EQ(NiPoint3(7, 8, 9), system->GetWorldTranslate());
}

TEST_F(NiParticleSystemTest, UpdateFlagsAlwaysAskForSelectiveNonRigidUpdates)
{
    NiParticleSystem system;
    // Both start as the opposite of the wanted result, so a call that left either one alone would
    // fail.
    bool selective = false;
    bool rigid = true;
    system.SetFlags(NiAVObject::SELECTIVE_RIGID_MASK);
    system.SetUpdateFlags(selective, false, rigid);
    EXPECT_TRUE(selective);
    EXPECT_FALSE(rigid);
    EXPECT_EQ(0x000E, system.GetFlags() & NiAVObject::SELECTIVE_MASKS);
}

TEST_F(NiParticleSystemTest, NamesMapToTheLastAddedAndRemovalClearsBoth)
{
    NiParticleSystem system;
    // The reference pointers keep both modifiers alive after removal, so that their system pointer
    // can still be read.
    NiRefPtr<LogModifier> first = new LogModifier("Same", 1);
    NiRefPtr<LogModifier> second = new LogModifier("Same", 2);
    system.AddModifier(first);
    system.AddModifier(second);
    EXPECT_EQ(second, system.GetModifierByName("Same"));
    EXPECT_EQ(nullptr, system.GetModifierByName("same"));

    // Removing the older modifier must not take the name away from the newer one that now holds
    // it.
    system.RemoveModifier(first);
    EXPECT_EQ(nullptr, first->GetSystem());
    EXPECT_EQ(second, system.GetModifierByName("Same"));
    ASSERT_EQ(1u, system.GetModifierCount());
    system.RemoveModifier(second);
    EXPECT_EQ(0u, system.GetModifierCount());
    EXPECT_EQ(nullptr, system.GetModifierByName("Same"));
    system.UpdateSystem(1.0f);
    EXPECT_EQ("", LogModifier::s_kLog);
}

TEST_F(NiParticleSystemTest, AClonedSystemOwnsItsDataAndModifiers)
{
    NiRefPtr<NiParticleSystem> system = new NiParticleSystem(psystest::MakeData(4), true);
    system->AddModifier(new LogModifier("A", 1));
    psystest::AddMarked(*system->GetPSysData(), 1.0f);
    // Stepping to 1.0 first gives the clone a live particle and a last update time other than zero
    // to copy.
    system->UpdateSystem(1.0f);
    NiRefPtr<NiParticleSystem> clone = static_cast<NiParticleSystem*>(system->Clone());

    NiPSysModifier* cloned = clone->GetModifierByName("A");
    ASSERT_NE(nullptr, cloned);
    EXPECT_NE(system->GetModifierByName("A"), cloned);
    EXPECT_EQ(clone, cloned->GetSystem());
    EXPECT_EQ(cloned, clone->GetModifierAt(0));
    ASSERT_NE(system->GetPSysData(), clone->GetPSysData());
    EXPECT_TRUE(system->IsEqual(clone));
    EXPECT_EQ(1.0f, clone->GetLastUpdateTime());

    // This comes after IsEqual(), because the change makes the two differ. A clone that shared the
    // store would show 9 here.
    system->GetPSysData()->GetVertices()[0].x = 9.0f;
    EXPECT_EQ(1.0f, clone->GetPSysData()->GetVertices()[0].x);

    // Cloned alone, a modifier has no system to point to.
    NiRefPtr<NiObject> lone = system->GetModifierByName("A")->Clone();
    EXPECT_EQ(nullptr, static_cast<NiPSysModifier*>(lone.Get())->GetSystem());
}

TEST_F(NiParticleSystemTest, SystemsSaveAndLoadWithModifiersInOrder)
{
    // The loader can only create block types that are registered, and this modifier exists for
    // tests alone.
    LogModifier::RegisterCreate();
    NiRefPtr<NiParticleSystem> system = new NiParticleSystem(psystest::MakeData(4, true, true), false);
    system->AddModifier(new LogModifier("A", 5));
    system->AddModifier(new LogModifier("B", 5));
    system->AddModifier(new LogModifier("C", 3));
    NiPSysData& data = *system->GetPSysData();
    const std::uint16_t slot = psystest::AddMarked(data, 1.0f);
    data.GetParticleStates()[slot] =
        NiParticleState{NiPoint3(1, 2, 3), NiPoint3(0, 1, 0), 0.5f, 2.0f, 0.25f, 3, 77};
    data.ResolveAddedParticles();
    // Left unresolved on purpose, so that the saved data holds one live and one waiting particle
    // and both counts have to survive.
    psystest::AddMarked(data, 2.0f);

    NiRefPtr<NiObject> loaded = animtest::ExpectRoundTrip(system);
    ASSERT_TRUE(loaded);
    auto* copy = static_cast<NiParticleSystem*>(loaded.Get());
    ASSERT_EQ(3u, copy->GetModifierCount());
    const char* const expected[] = {"C", "A", "B"};
    for (std::uint32_t i = 0; i < 3; ++i)
    {
        EXPECT_STREQ(expected[i], copy->GetModifierAt(i)->GetName());
        EXPECT_EQ(copy, copy->GetModifierAt(i)->GetSystem());
    }
    EXPECT_EQ(77, copy->GetPSysData()->GetParticleStates()[0].m_usTag);
    EXPECT_EQ(1, copy->GetPSysData()->GetNumAddedParticles());
    animtest::ExpectDamageHandled(niftest::SaveToBytes(system));
}

TEST_F(NiParticleSystemTest, AddedRangesPastTheCapacityAreClampedOnLoad)
{
    NiRefPtr<NiPSysData> data = psystest::MakeData(4);
    std::vector<std::uint8_t> bytes = niftest::SaveToBytes(data);
    // The block ends with NumAddedParticles and AddedParticlesBase, then the footer
    // (root count and one root link).
    const std::size_t tail = bytes.size() - 8 - 4;
    const std::uint16_t added = 9;
    const std::uint16_t base = 3;
    std::memcpy(&bytes[tail], &added, 2);
    std::memcpy(&bytes[tail + 2], &base, 2);
    NiRefPtr<NiObject> loaded = animtest::LoadTop(bytes);
    ASSERT_TRUE(loaded);
    auto* copy = static_cast<NiPSysData*>(loaded.Get());
    EXPECT_EQ(3, copy->GetAddedParticlesBase());
    // With a capacity of 4 and a base of 3 there is room for one added particle, so the 9 is cut
    // to 4 - 3 = 1. Unclamped, resolving would read slots beyond the arrays.
    EXPECT_EQ(1, copy->GetNumAddedParticles());
    copy->ResolveAddedParticles();
    EXPECT_LE(copy->GetActiveVertexCount(), 4);
}
