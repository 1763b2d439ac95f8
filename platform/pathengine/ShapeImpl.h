/*
 * Joins the interface that callers hold with the handle that the root tracks. Vertices and bounds
 * are set in the constructor and no method here changes them, so the bounds keep matching the
 * vertices.
 */
#pragma once
// A validated agent shape.
#include <cstdint>
#include <vector>

#include "platform/pathengine/PathEngineShape.h"
#include "platform/pathengine/PathGeometry.h"
#include "platform/pathengine/PathHandle.h"

class ShapeImpl final : public PathEngineShape, public PathHandle
{
public:
    ShapeImpl(RootImpl& root, std::int32_t count, const std::int32_t* coordinates);
    static bool validate(std::int32_t count, const std::int32_t* coordinates);

    // With two base classes the interface part may lie at another address than the PathHandle
    // part; the cast gives the address that callers hold.
    const void* face() const override { return static_cast<const PathEngineShape*>(this); }
    void detach() override;
    void destroy() override;
    std::int32_t getNumberOfVertices() override;
    bool getVertex(std::int32_t index, std::int32_t& x, std::int32_t& y) override;

    const std::vector<pathgeom::Pt>& vertices() const { return m_vertices; }
    const pathgeom::Box& bounds() const { return m_bounds; }

private:
    std::vector<pathgeom::Pt> m_vertices;
    pathgeom::Box m_bounds;
};
