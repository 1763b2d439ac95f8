// Damaged copies of the mesh text: each is refused with a report, or loads a mesh that
// answers positions and paths. The library writes no meshes, so there is no round trip.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/pathengine/PathEngineContext.h"
#include "platform/pathengine/PathEnginePath.h"
#include "platform/pathengine/cPosition.h"
#include "support/DamageSweep.h"
#include "tests/platform/pathengine/PathEngineTestSupport.h"

namespace
{
// n x n squares of side `side` from (0, 0), two clockwise triangles each, every third one
// of surface type 1.
std::string GridMeshText(int n, int side)
{
    std::string text = "<mesh><mesh3D><verts>";
    for (int row = 0; row <= n; ++row)
        for (int column = 0; column <= n; ++column)
            text += "<vert x=\"" + std::to_string(column * side) + "\" y=\"" + std::to_string(row * side) +
                    "\" z=\"" + std::to_string((row + column) % 3) + "\"/>";
    text += "</verts><tris>";
    auto vertex = [n](int row, int column) { return std::to_string(row * (n + 1) + column); };
    int count = 0;
    auto tri = [&](const std::string& a, const std::string& b, const std::string& c) {
        text += "<tri" + std::string(++count % 3 ? "" : " surfaceType=\"1\"") + " edge0StartVert=\"" + a +
                "\" edge1StartVert=\"" + b + "\" edge2StartVert=\"" + c + "\"/>";
    };
    for (int row = 0; row < n; ++row)
        for (int column = 0; column < n; ++column)
        {
            tri(vertex(row + 1, column), vertex(row + 1, column + 1), vertex(row, column));
            tri(vertex(row + 1, column + 1), vertex(row, column + 1), vertex(row, column));
        }
    return text + "</tris></mesh3D></mesh>";
}

// Positions, heights, a placed agent and a path across the mesh.
void UseMesh(PathEngineRoot& root, iMesh& mesh)
{
    PathEngineShape* shape = pathtest::NewShape(root, pathtest::Square(10));
    PathEngineContext* context = mesh.newContext();
    const cPosition from = mesh.positionFor3DPoint(50, 50, 0);
    const cPosition to = mesh.positionFor3DPoint(2950, 2950, 0);
    if (from.cell >= 0)
        mesh.heightAtPosition(from);
    if (from.cell >= 0 && to.cell >= 0)
    {
        if (iAgent* agent = mesh.placeAgent(shape, mesh.positionFor3DPoint(1500, 1500, 0)))
            context->addAgent(agent);
        mesh.findShortestPath(shape, context, from, to);
    }
}

TEST(MeshSweep, DamagedMeshTextIsRefusedWithAReportOrAnswersQueries)
{
    pathtest::RecordingHandler handler;
    std::unique_ptr<PathEngineRoot> root;
    testsupport::SweepFormat format{"path mesh"};
    const std::string sample = GridMeshText(3, 1000);
    format.sample.assign(sample.begin(), sample.end());
    format.load = [&](const std::vector<std::uint8_t>& bytes) {
        handler.reports.clear();
        root.reset(CreatePathEngineRoot(&handler));
        iMesh* mesh = root->loadMeshFromBuffer("xml", reinterpret_cast<const char*>(bytes.data()),
                                               static_cast<std::uint32_t>(bytes.size()), nullptr);
        if (!mesh)
        {
            EXPECT_EQ(handler.reports.size(), 1u);
            return false;
        }
        UseMesh(*root, *mesh);
        return true;
    };
    format.options.seed = 9400;
    format.options.text = true;
    format.options.budget = testsupport::SweepBudget(50000);
    EXPECT_GT(testsupport::RunFormatSweep(format).cases, 100u);
}
} // namespace
