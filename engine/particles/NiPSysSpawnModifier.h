#pragma once
// Spawns children of a particle (when it dies or collides): a drawn number of them,
// leaving at a chaotic speed inside a cone around the parent's velocity.
#include "engine/particles/NiPSysModifier.h"

class NiPSysSpawnModifier : public NiPSysModifier
{
    NI_DECLARE_CLASS_INFO

public:
    NiPSysSpawnModifier() = default;
    NiPSysSpawnModifier(const char* name, std::uint32_t order) : NiPSysModifier(name, order) {}

    // Spawning happens on request only.
    void Update(float time, NiPSysData* data) override;
    // Children of particle index of source, into this modifier's own system; spawnTime is
    // when they were born.
    virtual void SpawnParticles(float time, float spawnTime, std::uint16_t index, NiParticleSystem* source);
    virtual void SpawnParticle(float time, float spawnTime, std::uint16_t index, NiParticleSystem* source);

    std::uint16_t GetNumSpawnGenerations() const { return m_usNumSpawnGenerations; }
    void SetNumSpawnGenerations(std::uint16_t value) { m_usNumSpawnGenerations = value; }
    float GetPercentageSpawned() const { return m_fPercentageSpawned; }
    void SetPercentageSpawned(float value) { m_fPercentageSpawned = value; }
    std::uint16_t GetMinNumToSpawn() const { return m_usMinNumToSpawn; }
    void SetMinNumToSpawn(std::uint16_t value) { m_usMinNumToSpawn = value; }
    std::uint16_t GetMaxNumToSpawn() const { return m_usMaxNumToSpawn; }
    void SetMaxNumToSpawn(std::uint16_t value) { m_usMaxNumToSpawn = value; }
    float GetSpawnSpeedChaos() const { return m_fSpawnSpeedChaos; }
    void SetSpawnSpeedChaos(float value) { m_fSpawnSpeedChaos = value; }
    float GetSpawnDirChaos() const { return m_fSpawnDirChaos; }
    void SetSpawnDirChaos(float value) { m_fSpawnDirChaos = value; }
    float GetLifeSpan() const { return m_fLifeSpan; }
    void SetLifeSpan(float value) { m_fLifeSpan = value; }
    float GetLifeSpanVariation() const { return m_fLifeSpanVariation; }
    void SetLifeSpanVariation(float value) { m_fLifeSpanVariation = value; }

    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;

private:
    std::uint16_t m_usNumSpawnGenerations = 1;
    float m_fPercentageSpawned = 1.0f;
    std::uint16_t m_usMinNumToSpawn = 1;
    std::uint16_t m_usMaxNumToSpawn = 1;
    float m_fSpawnSpeedChaos = 0.0f;
    float m_fSpawnDirChaos = 0.0f;
    float m_fLifeSpan = 0.0f;
    float m_fLifeSpanVariation = 0.0f;
};
