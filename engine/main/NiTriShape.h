#pragma once
// Geometry drawn as a list of triangles.
#include "engine/main/NiTriBasedGeom.h"

class NiColorA;
class NiFloatPair;
class NiTriShapeData;

class NiTriShape : public NiTriBasedGeom
{
    NI_DECLARE_CLASS_INFO

public:
    NiTriShape();
    explicit NiTriShape(NiTriShapeData* data);
    // Makes its own data, which takes the arrays (new[]).
    NiTriShape(std::uint16_t vertices, NiPoint3* positions, NiPoint3* normals, NiColorA* colors,
               NiFloatPair* textures, std::uint16_t textureSets, std::uint16_t nbtMethod,
               std::uint16_t triangles, std::uint16_t* triangleList);
    ~NiTriShape() override;

    // The renderer's DrawShape.
    void DrawNow(NiRenderer& renderer) override;
    void GetTrianglePoints(std::uint16_t triangle, NiPoint3*& p0, NiPoint3*& p1, NiPoint3*& p2) override;
    NiObject* MakeClone(NiCloneContext& context) override;
    void DescribeFields(NiViewerStringArray& strings) const override;
};
