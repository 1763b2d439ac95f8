#pragma once
// Everything that depends on the kinds of bounding volumes, in one process-wide table:
// a stream creator per kind, the 6 x 6 pair routines (indexed first kind x 6 + second
// kind), the volume-against-triangle routines by kind, and conversions. The library's
// start-up fills it and its shutdown empties it.
#include <cstdint>

class NiBoundingVolume;
class NiPoint3;
class NiSceneStream;

class NiBVFunctionTable
{
public:
    static constexpr int kKinds = 6;

    using CreateFunction = NiBoundingVolume* (*)(NiSceneStream& stream);
    // Whether A and B, each moving at its velocity, overlap at some time in [0, dt].
    using TestFunction = bool (*)(float dt, const NiBoundingVolume& a, const NiPoint3& velocityA,
                                  const NiBoundingVolume& b, const NiPoint3& velocityB);
    // The first contact in [0, dt]: time, point and, when asked, both outward normals.
    using FindFunction = bool (*)(float dt, const NiBoundingVolume& a, const NiPoint3& velocityA,
                                  const NiBoundingVolume& b, const NiPoint3& velocityB, float* time,
                                  NiPoint3* point, bool wantNormals, NiPoint3* normalA, NiPoint3* normalB);
    using TestTriangleFunction = bool (*)(float dt, const NiBoundingVolume& volume, const NiPoint3& velocity,
                                          const NiPoint3& v0, const NiPoint3& v1, const NiPoint3& v2,
                                          const NiPoint3& triangleVelocity);
    using FindTriangleFunction = bool (*)(float dt, const NiBoundingVolume& volume, const NiPoint3& velocity,
                                          const NiPoint3& v0, const NiPoint3& v1, const NiPoint3& v2,
                                          const NiPoint3& triangleVelocity, float* time, NiPoint3* point,
                                          bool wantNormals, NiPoint3* normalVolume, NiPoint3* normalTriangle);
    using SphereFunction = NiBoundingVolume* (*)(float radius, const NiPoint3& center);
    using PointsFunction = NiBoundingVolume* (*)(std::uint16_t count, const NiPoint3* points);

    CreateFunction m_apfnCreate[kKinds] = {};
    TestFunction* m_pfnTest = nullptr;
    FindFunction* m_pfnFind = nullptr;
    TestTriangleFunction* m_pfnTestTriangle = nullptr;
    FindTriangleFunction* m_pfnFindTriangle = nullptr;
    // Fills one shared sphere and returns it (not for concurrent use).
    SphereFunction m_pfnBoundToStaticSphere = nullptr;
    // A new sphere volume.
    SphereFunction m_pfnBoundToSphere = nullptr;
    // A new box fitted to the points; null for no points.
    PointsFunction m_pfnPointsToBox = nullptr;

    // Filled by the library's start-up; all null otherwise.
    static NiBVFunctionTable ms_kTable;

    // Fills every entry (the pair slots that have no routine yet stay null).
    static void Fill();
    // Frees the blocks and nulls every entry.
    static void Clear();
};
