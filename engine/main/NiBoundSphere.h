#pragma once
// Bounding sphere; a radius of 0 means "no bound" to the scene graph.
#include "engine/main/NiPoint3.h"

class NiPlacement;

class NiBoundSphere
{
public:
    NiPoint3 m_kCenter;
    float m_fRadius = 0.0f;

    NiBoundSphere() = default;
    NiBoundSphere(const NiPoint3& center, float radius) : m_kCenter(center), m_fRadius(radius) {}

    // Centre of the points' axis-aligned box, radius to the farthest point; no points
    // give the zero sphere.
    void ComputeFromData(int count, const NiPoint3* points);
    // Grows this sphere to hold other (callers treat radius 0 as empty themselves).
    void Merge(const NiBoundSphere& other);
    // The sphere placed by placement.
    void Transform(const NiBoundSphere& sphere, const NiPlacement& placement);

    bool operator==(const NiBoundSphere& o) const { return m_fRadius == o.m_fRadius && m_kCenter == o.m_kCenter; }
    bool operator!=(const NiBoundSphere& o) const { return !(*this == o); }

    // Centre (3 floats), radius (1).
    void LoadBinary(NiSceneStream& stream) { LoadPointAndFloat(stream, m_kCenter, m_fRadius); }
    void SaveBinary(NiSceneStream& stream) const { SavePointAndFloat(stream, m_kCenter, m_fRadius); }
    // The stream form of a bound and of a plane: a point and a float.
    static void LoadPointAndFloat(NiSceneStream& stream, NiPoint3& point, float& value);
    static void SavePointAndFloat(NiSceneStream& stream, const NiPoint3& point, float value);
    char* ViewerString(const char* label) const;
};
