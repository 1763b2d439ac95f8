#pragma once
// Moving volumes for the pair routine tests: seeded random bodies, the static measures
// the routines must agree with, and the contact a find reports.
#include <memory>
#include <random>

#include "engine/collision/NiBoundingVolume.h"
#include "engine/main/NiPoint3.h"

namespace pairtest
{
// The sanitizer build runs unoptimised; fewer cases keep each test within seconds there.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kCases = 400;
#else
constexpr int kCases = 3000;
#endif
constexpr int kSamples = 64;

struct Contact
{
    bool hit = false;
    float time = 0.0f;
    NiPoint3 point;
    NiPoint3 normalA;
    NiPoint3 normalB;
};

struct Triangle
{
    NiPoint3 v0, v1, v2;
    NiPoint3 velocity;
};

class Random
{
public:
    explicit Random(unsigned int seed) : m_kEngine(seed) {}
    float Uniform(float low, float high)
    {
        return std::uniform_real_distribution<float>(low, high)(m_kEngine);
    }
    NiPoint3 Point(float range);
    NiPoint3 Unit();
    // A volume of the kind within a few units of the origin.
    std::unique_ptr<NiBoundingVolume> Volume(int kind);
    Triangle MovingTriangle();

private:
    std::mt19937 m_kEngine;
};

// The volume moved by offset.
std::unique_ptr<NiBoundingVolume> Moved(const NiBoundingVolume& volume, const NiPoint3& offset);
// Distance between the surfaces, negative when they overlap (for half-spaces, the
// depth along the normal).
float Separation(const NiBoundingVolume& a, const NiBoundingVolume& b);
float Separation(const NiBoundingVolume& volume, const NiPoint3& v0, const NiPoint3& v1, const NiPoint3& v2);
// The least separation over samples of [0, dt].
float LeastSeparation(float dt, const NiBoundingVolume& a, const NiPoint3& velocityA,
                      const NiBoundingVolume& b, const NiPoint3& velocityB);
float LeastSeparation(float dt, const NiBoundingVolume& volume, const NiPoint3& velocity,
                      const Triangle& triangle);

Contact Find(float dt, const NiBoundingVolume& a, const NiPoint3& velocityA, const NiBoundingVolume& b,
             const NiPoint3& velocityB);
Contact FindTriangle(float dt, const NiBoundingVolume& volume, const NiPoint3& velocity,
                     const Triangle& triangle);
} // namespace pairtest
