/*
 * Keeps an agent shape's vertices and bounds and answers questions about them while the handle is
 * live. The constructor checks nothing, so validate() has to accept the same count and coordinates
 * first.
 */
#include "platform/pathengine/ShapeImpl.h"

#include "platform/pathengine/RootImpl.h"

using namespace pathgeom;

ShapeImpl::ShapeImpl(RootImpl& root, std::int32_t count, const std::int32_t* coordinates)
    : PathHandle(root, HandleKind::Shape)
{
    // Coordinates come as x, y pairs: vertex 2 is read from elements 4 and 5.
    for (std::int32_t i = 0; i < count; ++i)
        m_vertices.push_back({coordinates[2 * i], coordinates[2 * i + 1]});
    m_bounds = BoundsOf(m_vertices);
}

bool ShapeImpl::validate(std::int32_t count, const std::int32_t* coordinates)
{
    if (count < 3 || count > 1024 || !coordinates)
        return false;
    std::vector<Pt> polygon;
    for (std::int32_t i = 0; i < count; ++i)
    {
        const Pt p{coordinates[2 * i], coordinates[2 * i + 1]};
        // Tested before the polygon check, so IsConvexClockwise only sees coordinates that are in
        // range.
        if (!InRange(p.x) || !InRange(p.y))
            return false;
        polygon.push_back(p);
    }
    return IsConvexClockwise(polygon);
}

void ShapeImpl::detach()
{
    // Other live objects may still refer to this shape and must drop it before it is freed.
    m_root.forgetShape(this);
}

void ShapeImpl::destroy()
{
    m_root.release(this);
}

std::int32_t ShapeImpl::getNumberOfVertices()
{
    return live("getNumberOfVertices") ? std::int32_t(m_vertices.size()) : 0;
}

bool ShapeImpl::getVertex(std::int32_t index, std::int32_t& x, std::int32_t& y)
{
    // Cleared first, so that a failed call leaves (0, 0) and not the caller's old values.
    x = y = 0;
    if (!live("getVertex"))
        return false;
    if (index < 0 || index >= std::int32_t(m_vertices.size()))
    {
        m_root.report("NonFatal", "Shape vertex index out of range.", "getVertex");
        return false;
    }
    x = std::int32_t(m_vertices[std::size_t(index)].x);
    y = std::int32_t(m_vertices[std::size_t(index)].y);
    return true;
}
