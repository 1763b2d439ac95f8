/*
 * Draws a triangle list by handing the shape to the renderer after the base's own draw step, and
 * answers corner queries through the base's checked lookup. It adds no fields; the indices live in
 * its NiTriShapeData.
 */
#include "engine/main/NiTriShape.h"

#include "engine/main/NiRenderer.h"
#include "engine/main/NiTriShapeData.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiTriShape, NiTriBasedGeom)

NiTriShape::NiTriShape() = default;

NiTriShape::NiTriShape(NiTriShapeData* data) : NiTriBasedGeom(data) {}

// The list must hold 3 x triangles indices, 36 for 12 triangles, because the data derives the
// length from the count and cannot measure the array.
NiTriShape::NiTriShape(std::uint16_t vertices, NiPoint3* positions, NiPoint3* normals, NiColorA* colors,
                       NiFloatPair* textures, std::uint16_t textureSets, std::uint16_t nbtMethod,
                       std::uint16_t triangles, std::uint16_t* triangleList)
    : NiTriBasedGeom(new NiTriShapeData(vertices, positions, normals, colors, textures, textureSets,
                                        nbtMethod, triangles, triangleList))
{
}

NiTriShape::~NiTriShape() = default;

void NiTriShape::DrawNow(NiRenderer& renderer)
{
    NiGeometry::DrawNow(renderer);
    renderer.DrawShape(this);
}

void NiTriShape::GetTrianglePoints(std::uint16_t triangle, NiPoint3*& p0, NiPoint3*& p1, NiPoint3*& p2)
{
    TrianglePointsOf(triangle, p0, p1, p2);
}

NiObject* NiTriShape::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiTriShape;
    // The clone starts out default-built, so its contents come from CopyMembers alone; a field
    // added to this class would have to be copied here too.
    CopyMembers(clone, context);
    return clone;
}

void NiTriShape::DescribeFields(NiViewerStringArray& strings) const
{
    NiTriBasedGeom::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiTriShape"));
}
