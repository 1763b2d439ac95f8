#pragma once
// Shared pieces of the particle tests: the library registered before the engine starts,
// particle data of a given capacity, and a modifier that logs what the system asks of it.
#include <cstdint>
#include <string>

#include "engine/particles/NiPSysModifier.h"

class NiPSysData;

namespace psystest
{
// Capacity slots with positions, radii and sizes (colours and rotations on request).
NiPSysData* MakeData(std::uint16_t capacity, bool colors = false, bool rotations = false);
// Adds a particle whose position x marks it and resolves nothing; the slot or kNoSlot.
std::uint16_t AddMarked(NiPSysData& data, float mark);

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
