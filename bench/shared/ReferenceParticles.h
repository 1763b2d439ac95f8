#pragma once
// The particle benchmarks' reference system: particles that never die, moved by age/death,
// gravity, drag, a colour over two linear keys, position and a bound. ParticleBench times it
// against a flat loop; WeatherBench times the rain against it at the rain's count.
#include <cstdint>

#include "engine/main/NiColorA.h"
#include "engine/main/NiPoint3.h"

class NiNode;
class NiParticleSystem;

namespace benchparticles
{
inline const NiColorA kFirstColor(1.0f, 0.9f, 0.2f, 1.0f);
inline const NiColorA kLastColor(0.2f, 0.2f, 0.2f, 0.0f);

// Where particle i starts and how it moves at first.
NiPoint3 StartPosition(std::uint32_t i);
NiPoint3 StartVelocity(std::uint32_t i);

// Starts the engine with the animation and particle classes (once per process).
void StartParticleEngine();

// A reference system of count particles under root, updated once at time 0.
NiParticleSystem* BuildReferenceSystem(NiNode* root, std::uint16_t count);
} // namespace benchparticles
