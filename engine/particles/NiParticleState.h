#pragma once
// The simulation record of one particle slot, kept beside the slot's position, colour,
// radius, size and rotation in NiPSysData. m_usTag travels with the particle (files,
// clones, comparison) but the simulation never reads it.
#include <cstdint>

#include "engine/main/NiPoint3.h"

struct NiParticleState
{
    NiPoint3 m_kVelocity = NiPoint3::ZERO;
    NiPoint3 m_kRotationAxis = NiPoint3::UNIT_X;
    float m_fAge = 0.0f;
    float m_fLifeSpan = 0.0f;
    float m_fLastUpdate = 0.0f;
    std::uint16_t m_usGeneration = 0;
    std::uint16_t m_usTag = 0;

    bool operator==(const NiParticleState&) const = default;
};
