/*
 * Builds particle data and a one-system scene for tests, and records what a particle system asks
 * of its modifiers. SetUp makes the system on top of MakeData; Data and State reach into it, so
 * Live and Clear change the very arrays the system works on. LogModifier writes to one static
 * string shared by its instances, which shows the order of calls across modifiers. Nothing here
 * empties that string, so a test has to do it.
 */
#include "ParticleTestSupport.h"

#include "engine/main/NiColorA.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiPoint3.h"
#include "engine/main/NiRandom.h"
#include "engine/main/NiRotQuat.h"
#include "engine/main/NiSceneStream.h"
#include "engine/particles/NiPSysData.h"
#include "engine/particles/NiParticle.h"
#include "engine/particles/NiParticleState.h"
#include "engine/particles/NiParticleSystem.h"

namespace psystest
{
namespace
{
// The library joins the engine's start-up (which the shared test environment runs).
[[maybe_unused]] const bool g_registered = (NiParticle::RegisterLibrary(), true);
} // namespace

NI_IMPLEMENT_CLASS_INFO(LogModifier, NiPSysModifier)

std::string LogModifier::s_kLog;

NiPSysData* MakeData(std::uint16_t capacity, bool colors, bool rotations)
{
    // The trailing () zeroes the float arrays. An array that was not asked for is passed as null.
    return new NiPSysData(capacity, new NiPoint3[capacity], nullptr,
                          colors ? new NiColorA[capacity] : nullptr, new float[capacity](),
                          new float[capacity](), rotations ? new NiRotQuat[capacity] : nullptr);
}

std::uint16_t AddMarked(NiPSysData& data, float mark)
{
    const std::uint16_t slot = data.AddParticle();
    // Full data gives kNoSlot, which must not be used as an index.
    if (slot != NiPSysData::kNoSlot)
        data.GetVertices()[slot] = NiPoint3(mark, 0.0f, 0.0f);
    return slot;
}

void ExpectNear(const NiPoint3& expected, const NiPoint3& actual)
{
    EXPECT_NEAR(expected.x, actual.x, 1e-5f);
    EXPECT_NEAR(expected.y, actual.y, 1e-5f);
    EXPECT_NEAR(expected.z, actual.z, 1e-5f);
}

void SystemTest::SetUp()
{
    root = new NiNode;
    system = new NiParticleSystem(MakeData(1000, false, true), true);
    root->AttachChild(system);
    NiRandom::Seed(1);
}

void SystemTest::TearDown()
{
    // Puts the seed back, so the numbers drawn by this test do not shift those of the next.
    NiRandom::Seed(1);
}

NiPSysData& SystemTest::Data() const
{
    return *system->GetPSysData();
}

NiParticleState& SystemTest::State(std::uint16_t slot) const
{
    return Data().GetParticleStates()[slot];
}

std::uint16_t SystemTest::Live(float life, const NiPoint3& velocity, float lastUpdate)
{
    const std::uint16_t slot = Data().AddParticle();
    State(slot) = NiParticleState{velocity, NiPoint3::UNIT_X, 0.0f, life, lastUpdate, 0, 0};
    Data().GetRadii()[slot] = 1.0f;
    Data().GetSizes()[slot] = 1.0f;
    // Comes after the slot is filled; AddMarked leaves this step out, so its particles stay
    // pending.
    Data().ResolveAddedParticles();
    return slot;
}

void SystemTest::Clear()
{
    Data().SetActiveVertexCount(0);
    // Slots noted as added would otherwise outlive the dropped particles.
    Data().ClearAddedParticles();
}

void LogModifier::Update(float time, NiPSysData*)
{
    // Logs whole tenths, cut off: a time of 0.25 becomes 2.5 and is written as update@2.
    s_kLog += std::string(m_pcName) + ":update@" + std::to_string(static_cast<int>(time * 10.0f)) + " ";
}

void LogModifier::InitializeNewParticle(NiPSysData*, std::uint16_t index)
{
    s_kLog += std::string(m_pcName) + ":init" + std::to_string(index) + " ";
}

void LogModifier::ResetSimulation()
{
    s_kLog += std::string(m_pcName) + ":reset ";
}

NiObject* LogModifier::MakeClone(NiCloneContext& context)
{
    auto* clone = new LogModifier;
    CopyMembers(clone, context);
    return clone;
}

void LogModifier::RegisterCreate()
{
    NiSceneStream::RegisterCreateFunction("LogModifier", []() -> NiObject* { return new LogModifier; });
}
} // namespace psystest
