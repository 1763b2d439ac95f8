/*
 * Supplies the path tests with worlds and shapes small enough to check by hand. The two mesh
 * builders return what the root creates, and the shape helpers produce flat x, y lists, wound
 * clockwise, which NewShape turns into library objects. A RecordingHandler has to outlive the root
 * it is given to, because it collects the reports a test inspects at the end.
 */
#pragma once
// Shared fixtures of the path-finding tests: a handler that records reports, the self-test
// mesh, a partitioned square, and shapes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/pathengine/PathEngineRoot.h"
#include "platform/pathengine/PathEngineShape.h"
#include "platform/pathengine/iErrorHandler.h"
#include "platform/pathengine/iFaceVertexMesh.h"
#include "platform/pathengine/iMesh.h"

namespace pathtest
{
struct RecordingHandler : iErrorHandler
{
    int handle(const char* type, const char* description, const char* const*) override
    {
        // A null description is stored as empty text; type goes straight into std::string and must
        // not be null.
        reports.push_back(std::string(type) + ": " + (description ? description : ""));
        return 0;
    }
    std::vector<std::string> reports;
};

inline const char kTestMesh[] =
    "<mesh><mesh3D><verts><vert x=\"-100\" y=\"100\" z=\"51\"/><vert x=\"100\" y=\"100\" z=\"51\"/>"
    "<vert x=\"-100\" y=\"-100\" z=\"51\"/><vert x=\"100\" y=\"-100\" z=\"45\"/></verts><tris>"
    "<tri surfaceType=\"1\" edge0StartVert=\"0\" edge1StartVert=\"1\" edge2StartVert=\"2\"/>"
    "<tri edge0StartVert=\"1\" edge1StartVert=\"3\" edge2StartVert=\"2\" edge2Connection=\"0\" edge0StartZ=\"50\" "
    "edge2StartZ=\"35\"/></tris></mesh3D></mesh>";

// A square from (0, 0) of n x n squares of side `side`, each two triangles.
struct PartitionedSquare : iFaceVertexMesh
{
    PartitionedSquare(std::int32_t sideLength, std::int32_t count) : side(sideLength), n(count) {}
    std::int32_t FaceCount() const override { return 2 * n * n; }
    std::int32_t VertexCount() const override { return (n + 1) * (n + 1); }
    std::int32_t FaceVertexIndex(std::int32_t face, std::int32_t corner) const override
    {
        // Vertices are numbered up y first, n + 1 to a column, so s / n skips the extra vertex of
        // each earlier column. With n = 4, face 11 has s = 5 and b = 6, giving corners 6, 7 and
        // 12, which is clockwise like the even faces.
        const std::int32_t s = face / 2, b = s + s / n;
        if (face % 2)
            return corner == 0 ? b : corner == 1 ? b + 1 : b + n + 2;
        return corner == 0 ? b : corner == 1 ? b + n + 2 : b + n + 1;
    }
    std::int32_t VertexX(std::int32_t v) const override { return (v / (n + 1)) * side; }
    std::int32_t VertexY(std::int32_t v) const override { return (v % (n + 1)) * side; }
    float VertexZ(std::int32_t) const override { return 0.0f; }
    std::int32_t FaceAttribute(std::int32_t, std::int32_t) const override { return -1; }
    std::int32_t side, n;
};

inline iMesh* LoadTestMesh(PathEngineRoot& root)
{
    // The array's size counts the closing zero, which is not part of the XML.
    return root.loadMeshFromBuffer("xml", kTestMesh, sizeof(kTestMesh) - 1, nullptr);
}

inline iMesh* BuildSquare(PathEngineRoot& root, std::int32_t side, std::int32_t count)
{
    PartitionedSquare square(side, count);
    // The description is a local, so it serves only while buildMeshFromContent runs.
    const iFaceVertexMesh* pieces[] = {&square};
    return root.buildMeshFromContent(pieces, 1, nullptr);
}

// The octagon of the collision system's shapes, k = size / 10.
inline std::vector<std::int32_t> Octagon(std::int32_t k)
{
    // Clockwise from the top right; the flat sides lie at 9 * k, so k = 2 reaches 18 from the
    // centre.
    return {4 * k, 9 * k, 9 * k, 4 * k, 9 * k, -4 * k, 4 * k, -9 * k, -4 * k, -9 * k, -9 * k, -4 * k, -9 * k, 4 * k, -4 * k, 9 * k};
}

inline std::vector<std::int32_t> Square(std::int32_t h)
{
    return {-h, -h, -h, h, h, h, h, -h};
}

inline PathEngineShape* NewShape(PathEngineRoot& root, const std::vector<std::int32_t>& coordinates)
{
    // Two numbers make one vertex, hence half the size.
    return root.newShape(std::int32_t(coordinates.size() / 2), coordinates.data());
}
} // namespace pathtest
