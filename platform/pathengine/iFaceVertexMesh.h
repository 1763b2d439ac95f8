#pragma once
// A triangle mesh described by the caller as lists: faces of three vertex indices, vertex
// coordinates, and per-face attributes (attribute 0 is the surface type; -1 means none).
#include <cstdint>

class iFaceVertexMesh
{
public:
    virtual ~iFaceVertexMesh() = default;
    virtual std::int32_t FaceCount() const = 0;
    virtual std::int32_t VertexCount() const = 0;
    virtual std::int32_t FaceVertexIndex(std::int32_t face, std::int32_t corner) const = 0;
    virtual std::int32_t VertexX(std::int32_t vertex) const = 0;
    virtual std::int32_t VertexY(std::int32_t vertex) const = 0;
    virtual float VertexZ(std::int32_t vertex) const = 0;
    virtual std::int32_t FaceAttribute(std::int32_t face, std::int32_t attribute) const = 0;
};
