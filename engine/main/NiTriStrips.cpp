/*
 * Connects strip geometry to the renderer and to its NiTriStripsData. The long constructor wraps
 * the caller's arrays in a new data object and hands it to NiTriBasedGeom, which drawing and
 * triangle queries then rely on. Triangle lookups go through the base's TrianglePointsOf, so the
 * strip walk itself stays in the data class.
 */
#include "engine/main/NiTriStrips.h"

#include "engine/main/NiRenderer.h"
#include "engine/main/NiTriStripsData.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiTriStrips, NiTriBasedGeom)

NiTriStrips::NiTriStrips() = default;

NiTriStrips::NiTriStrips(NiTriStripsData* data) : NiTriBasedGeom(data) {}

NiTriStrips::NiTriStrips(std::uint16_t vertices, NiPoint3* positions, NiPoint3* normals, NiColorA* colors,
                         NiFloatPair* textures, std::uint16_t textureSets, std::uint16_t nbtMethod,
                         std::uint16_t triangles, std::uint16_t strips, std::uint16_t* stripLengths,
                         std::uint16_t* stripLists)
    : NiTriBasedGeom(new NiTriStripsData(vertices, positions, normals, colors, textures, textureSets,
                                         nbtMethod, triangles, strips, stripLengths, stripLists))
{
}

NiTriStrips::~NiTriStrips() = default;

void NiTriStrips::DrawNow(NiRenderer& renderer)
{
    // Named with its class, so the call skips virtual dispatch, which would come straight back
    // here and recurse without end.
    NiGeometry::DrawNow(renderer);
    renderer.DrawStrips(this);
}

void NiTriStrips::GetTrianglePoints(std::uint16_t triangle, NiPoint3*& p0, NiPoint3*& p1, NiPoint3*& p2)
{
    TrianglePointsOf(triangle, p0, p1, p2);
}

NiObject* NiTriStrips::MakeClone(NiCloneContext& context)
{
    // The clone starts without geometry data; what it holds afterwards comes from CopyMembers.
    auto* clone = new NiTriStrips;
    CopyMembers(clone, context);
    return clone;
}

void NiTriStrips::DescribeFields(NiViewerStringArray& strings) const
{
    NiTriBasedGeom::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiTriStrips"));
}
