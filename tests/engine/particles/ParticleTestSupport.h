#pragma once
// Shared pieces of the particle tests: the library registered before the engine starts,
// particle data of a given capacity, and a modifier that logs what the system asks of it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/main/NiPoint3.h"
#include "engine/main/NiRefPtr.h"
#include "engine/particles/NiPSysModifier.h"

class NiNode;
class NiPSysData;
struct NiParticleState;

namespace psystest
{
// Capacity slots with positions, radii and sizes (colours and rotations on request).
NiPSysData* MakeData(std::uint16_t capacity, bool colors = false, bool rotations = false);
// Adds a particle whose position x marks it and resolves nothing; the slot or kNoSlot.
std::uint16_t AddMarked(NiPSysData& data, float mark);

// Each coordinate within 1e-5.
void ExpectNear(const NiPoint3& expected, const NiPoint3& actual);

// A world-space system of 1000 slots (rotations, no colours) under a root node, with the
// random source seeded 1.
class SystemTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    NiPSysData& Data() const;
    NiParticleState& State(std::uint16_t slot) const;
    // A live particle with the given life, velocity and last update.
    std::uint16_t Live(float life, const NiPoint3& velocity = NiPoint3::ZERO, float lastUpdate = 0.0f);
    // Drops every particle.
    void Clear();

    NiRefPtr<NiNode> root;
    NiParticleSystem* system = nullptr;
};

// Appends "<name>:<what>" entries, separated by spaces, to a shared log.
class LogModifier : public NiPSysModifier
{
    NI_DECLARE_CLASS_INFO

public:
    LogModifier() = default;
    LogModifier(const char* name, std::uint32_t order) : NiPSysModifier(name, order) {}

    void Update(float time, NiPSysData* data) override;
    void InitializeNewParticle(NiPSysData* data, std::uint16_t index) override;
    void ResetSimulation() override;
    NiObject* MakeClone(NiCloneContext& context) override;

    static std::string s_kLog;
    // The loader's create function for the class (registered once per engine start).
    static void RegisterCreate();
};
} // namespace psystest
