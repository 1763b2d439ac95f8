#pragma once
// Particle storage of a particle system: one slot per possible particle (the vertex count
// is the capacity), each with its simulation state beside the NiParticlesData arrays.
// Slots 0 .. active-1 are live; slots AddedParticlesBase .. +NumAddedParticles-1 hold the
// particles made since the last update, which become live in ResolveAddedParticles.
#include <cstdint>

#include "engine/main/NiParticlesData.h"

struct NiParticleState;

class NiPSysData : public NiParticlesData
{
    NI_DECLARE_CLASS_INFO

public:
    // What AddParticle answers when no slot is free.
    static constexpr std::uint16_t kNoSlot = 0xFFFF;

    NiPSysData();
    // Takes the arrays (new[]; normals, colours and rotations may be null); no particle is
    // active yet.
    NiPSysData(std::uint16_t vertices, NiPoint3* positions, NiPoint3* normals, NiColorA* colors, float* radii,
               float* sizes, NiRotQuat* rotations);
    ~NiPSysData() override;

    // The next free slot behind the live and already added particles, or kNoSlot.
    std::uint16_t AddParticle();
    // Moves the last live particle, state included, into slot index.
    void RemoveParticle(std::uint16_t index) override;
    virtual void ResolveAddedParticles();
    // Opaque white colours for every slot when there are none yet.
    void CreateWhiteColors();

    NiParticleState* GetParticleStates() const { return m_pkParticleStates; }
    std::uint16_t GetNumAddedParticles() const { return m_usNumAddedParticles; }
    std::uint16_t GetAddedParticlesBase() const { return m_usAddedParticlesBase; }
    void ClearAddedParticles();

    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;

protected:
    void CopyMembers(NiPSysData* clone, NiCloneContext& context);

private:
    NiParticleState* m_pkParticleStates = nullptr;
    std::uint16_t m_usNumAddedParticles = 0;
    std::uint16_t m_usAddedParticlesBase = 0;
};
