#pragma once
// Base of the simple shapes that stand for a scene object in collision tests. Volumes
// are plain owned objects (not counted engine objects) kept by collision data and unions,
// and streamed inside the collision data's block as a kind number and the kind's values.
#include <cstdint>

class NiSceneStream;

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
    // A new volume equal to this one.
    virtual NiBoundingVolume* Clone() const = 0;

    // Reads a kind number and that kind's record: null for a kind without a record (only
    // the number is consumed) and for a damaged record.
    static NiBoundingVolume* CreateFromStream(NiSceneStream& stream);
    // The 48-byte record of kind 3, which becomes a sphere.
    static NiBoundingVolume* CreateFromLegacyStream(NiSceneStream& stream);
};
