/*
 * Sends collision queries to the routine registered for the kinds of the shapes involved, and
 * rebuilds volumes from a stream by the kind number that heads each record. Both paths go through
 * NiBVFunctionTable::ms_kTable: queries index its routine arrays by Type(), loading indexes its
 * creators by the number read. The query methods hold no geometry; they check the kinds, pick an
 * entry and pass on its answer. Saving writes the kind number first, because CreateFromStream
 * needs it to choose a creator.
 */
#include "engine/collision/NiBoundingVolume.h"

#include "engine/collision/NiBVFunctionTable.h"
#include "engine/collision/NiSphereBV.h"
#include "engine/main/NiSceneStream.h"

namespace
{
// The first volume's kind picks the row, so order matters: sphere (0) with box (1) is entry 1, box
// with sphere is entry kKinds.
int Slot(const NiBoundingVolume& a, const NiBoundingVolume& b)
{
    return a.Type() * NiBVFunctionTable::kKinds + b.Type();
}

// Must hold before Type() serves as an index, since the lookups themselves check no bounds.
bool IsKnownKind(const NiBoundingVolume& volume)
{
    return volume.Type() >= 0 && volume.Type() < NiBVFunctionTable::kKinds;
}
} // namespace

NiBoundingVolume::~NiBoundingVolume() = default;

void NiBoundingVolume::LoadBinary(NiSceneStream&) {}

void NiBoundingVolume::SaveBinary(NiSceneStream& stream) const
{
    stream.WriteU32(static_cast<std::uint32_t>(Type()));
}

NiBoundingVolume* NiBoundingVolume::CreateFromStream(NiSceneStream& stream)
{
    std::uint32_t kind = 0;
    stream.ReadU32(kind);
    if (stream.IsShortRead())
        return nullptr;
    const NiBVFunctionTable::CreateFunction create =
        kind < NiBVFunctionTable::kKinds ? NiBVFunctionTable::ms_kTable.m_apfnCreate[kind] : nullptr;
    if (!create)
    {
        // The rest of the record cannot be skipped without knowing its kind.
        stream.MarkShortRead();
        return nullptr;
    }
    NiBoundingVolume* volume = create(stream);
    // A creator can return a volume whose record ended early; it is only partly filled, so it is
    // destroyed here and the caller gets null.
    if (volume && stream.IsShortRead())
    {
        delete volume;
        return nullptr;
    }
    return volume;
}

NiBoundingVolume* NiBoundingVolume::CreateFromLegacyStream(NiSceneStream& stream)
{
    float values[12] = {};
    // All twelve floats are read though only four are used, which leaves the stream just past the
    // record.
    stream.ReadFloats(values, 12);
    if (stream.IsShortRead())
        return nullptr;
    // Centre is point A, radius the last of the three trailing floats.
    return new NiSphereBV(values[11], NiPoint3(values[0], values[1], values[2]));
}

bool NiBoundingVolume::Test(float dt, const NiBoundingVolume& a, const NiPoint3& velocityA, const NiBoundingVolume& b,
                            const NiPoint3& velocityB)
{
    const NiBVFunctionTable::TestFunction* table = NiBVFunctionTable::ms_kTable.m_pfnTest;
    if (!table || !IsKnownKind(a) || !IsKnownKind(b))
        return false;
    if (const auto routine = table[Slot(a, b)])
        return routine(dt, a, velocityA, b, velocityB);
    // Volumes and velocities swap together, so each velocity stays with its own shape.
    if (const auto mirrored = table[Slot(b, a)])
        return mirrored(dt, b, velocityB, a, velocityA);
    return false;
}

bool NiBoundingVolume::Find(float dt, const NiBoundingVolume& a, const NiPoint3& velocityA, const NiBoundingVolume& b,
                            const NiPoint3& velocityB, float* time, NiPoint3* point, bool wantNormals,
                            NiPoint3* normalA, NiPoint3* normalB)
{
    const NiBVFunctionTable::FindFunction* table = NiBVFunctionTable::ms_kTable.m_pfnFind;
    if (!table || !IsKnownKind(a) || !IsKnownKind(b))
        return false;
    if (const auto routine = table[Slot(a, b)])
        return routine(dt, a, velocityA, b, velocityB, time, point, wantNormals, normalA, normalB);
    // The normal pointers swap too, so normalA still receives the normal of a; time and point
    // belong to the pair and keep their places.
    if (const auto mirrored = table[Slot(b, a)])
        return mirrored(dt, b, velocityB, a, velocityA, time, point, wantNormals, normalB, normalA);
    return false;
}

bool NiBoundingVolume::TestTriangle(float dt, const NiBoundingVolume& volume, const NiPoint3& velocity,
                                    const NiPoint3& v0, const NiPoint3& v1, const NiPoint3& v2,
                                    const NiPoint3& triangleVelocity)
{
    const NiBVFunctionTable::TestTriangleFunction* table = NiBVFunctionTable::ms_kTable.m_pfnTestTriangle;
    if (!table || !IsKnownKind(volume) || !table[volume.Type()])
        return false;
    return table[volume.Type()](dt, volume, velocity, v0, v1, v2, triangleVelocity);
}

bool NiBoundingVolume::FindTriangle(float dt, const NiBoundingVolume& volume, const NiPoint3& velocity,
                                    const NiPoint3& v0, const NiPoint3& v1, const NiPoint3& v2,
                                    const NiPoint3& triangleVelocity, float* time, NiPoint3* point, bool wantNormals,
                                    NiPoint3* normalVolume, NiPoint3* normalTriangle)
{
    const NiBVFunctionTable::FindTriangleFunction* table = NiBVFunctionTable::ms_kTable.m_pfnFindTriangle;
    if (!table || !IsKnownKind(volume) || !table[volume.Type()])
        return false;
    return table[volume.Type()](dt, volume, velocity, v0, v1, v2, triangleVelocity, time, point, wantNormals,
                                normalVolume, normalTriangle);
}
