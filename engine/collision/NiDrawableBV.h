#pragma once
// Shows a bounding volume as a coloured wireframe: a node with one triangle list per
// shape, emissive in the colour, and collision data that keeps it out of collision tests.
#include <cstdint>

class NiBoundingVolume;
class NiCapsuleShape;
class NiColor;
class NiHalfSpaceBV;
class NiNode;
class NiOrientedBox;
class NiPlacement;
class NiPoint3;
class NiTriShape;
class NiUnionBV;

class NiDrawableBV
{
public:
    // Null for a null volume or a kind that cannot be drawn. The placement's scale sizes
    // a half-space's square (no placement: 1).
    static NiNode* Create(const NiBoundingVolume* volume, const NiColor& color, float scale,
                          const NiPlacement* placement);

    // Shapes in the volume's own space: 72 vertices and 80 triangles.
    static NiTriShape* CreateSphere(const NiPoint3& center, float radius, float scale);
    static NiTriShape* CreateBox(const NiOrientedBox& box, float scale);
    static NiTriShape* CreateCapsule(const NiCapsuleShape& capsule, float scale);
    static NiTriShape* CreateHalfSpace(const NiHalfSpaceBV& halfSpace, float scale, const NiPlacement* placement);
    // Sphere, box and capsule members as shapes, nested unions as nodes; half-spaces are
    // left out.
    static void AddUnion(const NiUnionBV& join, NiNode* node, float scale);
};
