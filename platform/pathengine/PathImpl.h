/*
 * Joins the interface callers hold to the handle the root tracks, with the positions stored by
 * value.
 */
#pragma once
// A path: positions on one mesh.
#include <cstdint>
#include <vector>

#include "platform/pathengine/PathEnginePath.h"
#include "platform/pathengine/PathHandle.h"

class PathImpl final : public PathEnginePath, public PathHandle
{
public:
    PathImpl(RootImpl& root, MeshImpl& mesh, std::vector<cPosition> positions)
        : PathHandle(root, HandleKind::Path), m_mesh(&mesh), m_positions(std::move(positions))
    {
    }

    // With two bases this address can differ from the PathHandle one; the root keys its handles by
    // it.
    const void* face() const override { return static_cast<const PathEnginePath*>(this); }
    // Lets the root make the path stale together with its mesh.
    MeshImpl* ownerMesh() const override { return m_mesh; }
    void goStale() override;

    void destroy() override;
    std::int32_t size() override;
    cPosition position(std::int32_t index) override;
    std::uint32_t length() override;

    std::vector<cPosition>& positions() { return m_positions; }

private:
    MeshImpl* m_mesh;
    std::vector<cPosition> m_positions;
};
