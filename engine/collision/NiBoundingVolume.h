#pragma once
// Base of the simple shapes that stand for a scene object in collision tests. Volumes
// are plain owned objects (not counted engine objects) kept by collision data and unions,
// and streamed inside the collision data's block as a kind number and the kind's values.
#include <cstdint>

class NiPlacement;
class NiPoint3;
class NiSceneStream;
class NiViewerStringArray;

class NiBoundingVolume
{
public:
    enum Kind : int
    {
        SPHERE_BV = 0,
        BOX_BV = 1,
        CAPSULE_BV = 2,
        // Old files only: read as a sphere.
        LEGACY_BV = 3,
        UNION_BV = 4,
        HALFSPACE_BV = 5,
    };

    NiBoundingVolume() = default;
    NiBoundingVolume(const NiBoundingVolume&) = default;
    NiBoundingVolume& operator=(const NiBoundingVolume&) = default;
    virtual ~NiBoundingVolume();

    // Reads the kind's values (the kind number has been read).
    virtual void LoadBinary(NiSceneStream& stream);
    // Writes the kind number, then the values.
    virtual void SaveBinary(NiSceneStream& stream) const;
    virtual int Type() const = 0;
    // A new volume of the same kind with default values.
    virtual NiBoundingVolume* CreateEmpty() const = 0;
    // The union's child that answered the last test; 0 for other kinds.
    virtual int GetHitChildIndex() const { return 0; }
    // Becomes model (of this kind) moved by the placement.
    virtual void UpdateWorldData(const NiBoundingVolume& model, const NiPlacement& world) = 0;
    // A new volume equal to this one.
    virtual NiBoundingVolume* Clone() const = 0;
    virtual void Copy(const NiBoundingVolume& other) = 0;
    // Exact; false for another kind.
    virtual bool IsEqual(const NiBoundingVolume& other) const = 0;
    bool IsNotEqual(const NiBoundingVolume& other) const { return !IsEqual(other); }
    virtual void AddViewerStrings(const char* name, NiViewerStringArray& strings) const = 0;

    // Reads a kind number and that kind's record. A kind without a creator or a damaged
    // record marks the stream damaged and gives null.
    static NiBoundingVolume* CreateFromStream(NiSceneStream& stream);

    // The pair routines for the two kinds; when only the mirrored pair has one, it runs
    // with the operands (and normals) exchanged; no routine either way: false.
    static bool Test(float dt, const NiBoundingVolume& a, const NiPoint3& velocityA, const NiBoundingVolume& b,
                     const NiPoint3& velocityB);
    static bool Find(float dt, const NiBoundingVolume& a, const NiPoint3& velocityA, const NiBoundingVolume& b,
                     const NiPoint3& velocityB, float* time, NiPoint3* point, bool wantNormals, NiPoint3* normalA,
                     NiPoint3* normalB);
    static bool TestTriangle(float dt, const NiBoundingVolume& volume, const NiPoint3& velocity,
                             const NiPoint3& v0, const NiPoint3& v1, const NiPoint3& v2,
                             const NiPoint3& triangleVelocity);
    static bool FindTriangle(float dt, const NiBoundingVolume& volume, const NiPoint3& velocity,
                             const NiPoint3& v0, const NiPoint3& v1, const NiPoint3& v2,
                             const NiPoint3& triangleVelocity, float* time, NiPoint3* point, bool wantNormals,
                             NiPoint3* normalVolume, NiPoint3* normalTriangle);
    // The 48-byte record of kind 3, which becomes a sphere.
    static NiBoundingVolume* CreateFromLegacyStream(NiSceneStream& stream);
};
