#include <gtest/gtest.h>

#include <vector>

#include "WearerTestSupport.h"
#include "base/terrain/TerrainImpl.h"
#include "engine/main/NiLines.h"
#include "engine/main/NiVertexColorProperty.h"
#include "engine/main/NiWireframeProperty.h"
#include "engine/main/NiZBufferProperty.h"
#include "platform/pathengine/PathEnginePath.h"

namespace graphicobjectoverlaystest
{
using wearertest::Node;
using wearertest::Wearer;

namespace
{
// Serves fixed points through the polygon interface, which asks for x and y only, so the z given
// here is not passed on. Indices are not checked and must lie between 0 and the count less one.
class Polygon : public IPolygonPoints
{
public:
    explicit Polygon(std::vector<NiPoint3> points) : m_kPoints(std::move(points)) {}
    int32 GetPointCount() const override { return static_cast<int32>(m_kPoints.size()); }
    float GetPointX(int32 index) const override { return m_kPoints[static_cast<std::size_t>(index)].x; }
    float GetPointY(int32 index) const override { return m_kPoints[static_cast<std::size_t>(index)].y; }

private:
    std::vector<NiPoint3> m_kPoints;
};

// A route of positions (10 i, 20) on the mesh.
class Route : public PathEnginePath
{
public:
    explicit Route(int32 count)
    {
        // Three points, for example, lie at x = 0, 10 and 20 with y = 20, so the end of a segment
        // follows directly from its index.
        for (int32 i = 0; i < count; ++i)
            m_kPositions.emplace_back(10 * i, 20, 0);
    }
    ~Route() override = default;
    // Does nothing because the tests keep the route on the stack, where it ends with its scope.
    void destroy() override {}
    std::int32_t size() override { return static_cast<std::int32_t>(m_kPositions.size()); }
    cPosition position(std::int32_t index) override { return m_kPositions[static_cast<std::size_t>(index)]; }
    std::uint32_t length() override { return 0; }

    // Open to the tests, which shorten the route while a line is showing it.
    std::vector<cPosition> m_kPositions;
};

NiGeometryData* FirstData(NiNode* node)
{
    // The node has to have a geometry as its first child. Neither the child nor its type is
    // checked.
    return static_cast<NiGeometry*>(node->GetAt(0))->GetModelData();
}

const NiColorA kWhite(1, 1, 1, 1);
const NiColorA kRed(1, 0, 0, 1);
const NiColorA kBlack(0, 0, 0, 1);
} // namespace

TEST(GraphicObjectOverlays, APolygonOfFourPointsMakesAClosedTranslucentFan)
{
    Wearer wearer;
    // The four corners become vertices 1 to 4 around vertex 0 at the origin, five in all. The fan
    // takes the corners in reverse, starting with 0, 2, 1, and the last triangle 0, 1, 4 joins the
    // fourth corner to the first and closes it.
    const Polygon square({{1, 1, 0}, {-1, 1, 0}, {-1, -1, 0}, {1, -1, 0}});
    wearer.SetPolygonMarker(true, &square);
    ASSERT_NE(wearer.m_spPolygonMarker, nullptr);
    auto* shape = static_cast<NiTriShape*>(wearer.m_spPolygonMarker->GetAt(0));
    auto* data = static_cast<NiTriShapeData*>(shape->GetModelData());
    ASSERT_EQ(data->GetVertexCount(), 5);
    EXPECT_EQ(data->GetVertices()[0], NiPoint3(0, 0, 0));
    EXPECT_EQ(data->GetVertices()[2], NiPoint3(-1, 1, 0));
    EXPECT_EQ(data->GetColors()[4], NiColorA(1, 1, 0, 0.3f));
    const std::vector<uint16> triangles(data->GetTriList(), data->GetTriList() + data->GetTriListLength());
    EXPECT_EQ(triangles, (std::vector<uint16>{0, 2, 1, 0, 3, 2, 0, 4, 3, 0, 1, 4}));
    auto* alpha = static_cast<NiAlphaProperty*>(shape->GetProperty(NiProperty::ALPHA));
    ASSERT_NE(alpha, nullptr);
    EXPECT_EQ(alpha->GetFlags(), 0xED);
    auto* colours = static_cast<NiVertexColorProperty*>(shape->GetProperty(NiProperty::VERTEX_COLOR));
    ASSERT_NE(colours, nullptr);
    EXPECT_EQ(colours->GetSourceMode(), 1u);
    EXPECT_EQ(colours->GetLightingMode(), 0u);

    // Placed 2 above the object; switched off, it is gone.
    wearer.SetPosition(NiPoint3(5, 6, 7), true);
    wearer.UpdateOverlays(0.0f);
    // The object's height of 7 plus 2 gives 9; x and y are taken over as they are.
    EXPECT_EQ(wearer.m_spPolygonMarker->GetTranslate(), NiPoint3(5, 6, 9));
    wearer.SetPolygonMarker(false, nullptr);
    EXPECT_EQ(wearer.m_spPolygonMarker, nullptr);
    EXPECT_EQ(wearer.m_uiFlags & GraphicObject::kFlagPolygonMarker, 0u);
    // Without a point list only the bit changes.
    wearer.SetPolygonMarker(true, nullptr);
    EXPECT_EQ(wearer.m_spPolygonMarker, nullptr);
    EXPECT_NE(wearer.m_uiFlags & GraphicObject::kFlagPolygonMarker, 0u);
}

TEST(GraphicObjectOverlays, ThePathLineShowsTheRouteInAlternatingColoursUpTo63Points)
{
    // The terrain object is shared, so its height is put back at the end. The value 3 set here
    // turns up as the z of every line vertex.
    const float defaultHeight = TERRAINIMPL()->m_fDefaultHeight;
    TERRAINIMPL()->m_fDefaultHeight = 3.0f;
    struct Case
    {
        int32 points;
        std::size_t segments;
    };
    // Two points make one segment. 65 points make 64 segments, whose two vertices each fill the
    // 128 exactly. 66 points are too many, and the line then shows the first 63 points, which is
    // 62 segments.
    for (const Case& c : {Case{2, 1}, Case{65, 64}, Case{66, 62}})
    {
        SCOPED_TRACE(c.points);
        Wearer wearer;
        Route route(c.points);
        wearer.SetPathLine(true);
        // The source is set after switching on because SetPathLine clears it.
        wearer.m_pPathSource = &route;
        wearer.RefreshPathLine();
        NiGeometryData* data = FirstData(wearer.m_spPathLine);
        ASSERT_EQ(data->GetVertexCount(), 128);
        for (std::size_t i = 0; i < c.segments; ++i)
        {
            // Segment i joins points i and i + 1 and has two vertices of its own. Inner points are
            // therefore stored twice, which lets neighbouring segments differ in colour: white for
            // even, red for odd.
            EXPECT_EQ(data->GetVertices()[2 * i], NiPoint3(10.0f * i, 20, 3));
            EXPECT_EQ(data->GetVertices()[2 * i + 1], NiPoint3(10.0f * (i + 1), 20, 3));
            EXPECT_EQ(data->GetColors()[2 * i], i % 2 ? kRed : kWhite);
            EXPECT_EQ(data->GetColors()[2 * i + 1], i % 2 ? kRed : kWhite);
        }
        // Vertices beyond the route collapse onto its end, so they draw nothing that could be seen
        // as an extra line. With 62 segments, vertices 124 to 127 lie at x = 620.
        const NiPoint3 end(10.0f * c.segments, 20, 3);
        for (std::size_t i = 2 * c.segments; i < 128; ++i)
        {
            EXPECT_EQ(data->GetVertices()[i], end);
            EXPECT_EQ(data->GetColors()[i], data->GetColors()[2 * c.segments - 1]);
        }
        EXPECT_EQ(data->GetConsistency(), NiGeometryData::VOLATILE);
    }
    TERRAINIMPL()->m_fDefaultHeight = defaultHeight;
}

TEST(GraphicObjectOverlays, SwitchingThePathLineOnAgainStartsEmptyAndForgetsThePath)
{
    Wearer wearer;
    Route route(3);
    wearer.SetPathLine(true);
    wearer.m_pPathSource = &route;
    wearer.RefreshPathLine();
    EXPECT_EQ(FirstData(wearer.m_spPathLine)->GetColors()[0], kWhite);

    wearer.SetPathLine(true);
    EXPECT_EQ(wearer.m_pPathSource, nullptr);
    // Fetched again after the second switch, since the line may have new geometry by now.
    NiGeometryData* data = FirstData(wearer.m_spPathLine);
    for (uint16 i = 0; i < data->GetVertexCount(); ++i)
    {
        EXPECT_EQ(data->GetVertices()[i], NiPoint3(0, 0, 0));
        EXPECT_EQ(data->GetColors()[i], kBlack);
    }
    auto* zbuffer = static_cast<NiZBufferProperty*>(wearer.m_spPathLine->GetAt(0)->GetProperty(NiProperty::ZBUFFER));
    ASSERT_NE(zbuffer, nullptr);
    EXPECT_EQ(zbuffer->GetFlags(), 2);
    EXPECT_EQ(zbuffer->GetTestFunction(), 3u);

    // A route shrunk to one point blanks the line again.
    wearer.m_pPathSource = &route;
    wearer.RefreshPathLine();
    // A single point has no segment to show, so the refresh has to clear the old line instead of
    // leaving it standing.
    route.m_kPositions.resize(1);
    wearer.RefreshPathLine();
    // Read through the pointer taken before, which shows that a refresh writes into the existing
    // vertices.
    EXPECT_EQ(data->GetVertices()[1], NiPoint3(0, 0, 0));
    EXPECT_EQ(data->GetColors()[0], kBlack);
    wearer.SetPathLine(false);
    EXPECT_EQ(wearer.m_spPathLine, nullptr);
}

TEST(GraphicObjectOverlays, AxesAreMadeOnceAndFollowTheObject)
{
    Wearer wearer;
    wearer.SetAxes(true);
    ASSERT_NE(wearer.m_spAxes, nullptr);
    NiNode* axes = wearer.m_spAxes;
    wearer.SetAxes(true);
    // Switching on twice keeps the same node, unlike the path line, which starts afresh.
    EXPECT_EQ(wearer.m_spAxes.Get(), axes);

    NiGeometryData* data = FirstData(axes);
    ASSERT_EQ(data->GetVertexCount(), 28);
    EXPECT_EQ(data->GetVertices()[1], NiPoint3(150, 0, 0));
    EXPECT_EQ(data->GetVertices()[21], NiPoint3(0, 165, 0));
    EXPECT_EQ(data->GetVertices()[27], NiPoint3(30, 0, 105));
    // Vertices 9 and 10 lie on either side of the change from the first axis colour to the second,
    // and 22 already has the third.
    EXPECT_EQ(data->GetColors()[9], NiColorA(1, 0, 0, 0));
    EXPECT_EQ(data->GetColors()[10], NiColorA(0, 1, 0, 0));
    EXPECT_EQ(data->GetColors()[22], NiColorA(0, 1, 1, 0));

    wearer.SetPosition(NiPoint3(1, 2, 3), true);
    wearer.SetAngles(NiPoint3(0, 0, 1.5f));
    wearer.UpdateOverlays(0.0f);
    NiRotMatrix turned;
    turned.SetRotationZ(1.5f);
    EXPECT_EQ(axes->GetTranslate(), NiPoint3(1, 2, 3));
    EXPECT_EQ(axes->GetRotate(), turned);
    wearer.SetAxes(false);
    EXPECT_EQ(wearer.m_spAxes, nullptr);
}

TEST(GraphicObjectOverlays, BoundingVolumesStandOnTheGroundAndOnlyTheBoxTurns)
{
    Wearer wearer;
    // Half extents: the box is raised by its z value of 2, from 30 to 32, so that its underside
    // rests at the object's position.
    wearer.SetDimension(NiPoint3(1, 2, 2));
    wearer.SetBoundingVolumes(true);
    ASSERT_NE(wearer.m_spBoundingBox, nullptr);
    ASSERT_NE(wearer.m_spBoundingSphere, nullptr);
    wearer.SetPosition(NiPoint3(10, 20, 30), true);
    wearer.SetAngles(NiPoint3(0, 0, 0.5f));
    wearer.UpdateOverlays(0.0f);
    NiRotMatrix turned;
    turned.SetRotationZ(0.5f);
    EXPECT_EQ(wearer.m_spBoundingBox->GetTranslate(), NiPoint3(10, 20, 32));
    EXPECT_EQ(wearer.m_spBoundingBox->GetRotate(), turned);
    EXPECT_EQ(wearer.m_spBoundingSphere->GetTranslate(), NiPoint3(10, 20, 32));
    EXPECT_NE(wearer.m_spBoundingSphere->GetRotate(), turned);
    // The sphere reaches the box's corners: radius 3 from the half extents (1, 2, 2).
    EXPECT_NEAR(wearer.m_spBoundingSphere->GetWorldBound().m_fRadius, 3.0f, 0.2f);

    wearer.SetBoundingVolumes(false);
    EXPECT_EQ(wearer.m_spBoundingBox, nullptr);
    EXPECT_EQ(wearer.m_spBoundingSphere, nullptr);
}

TEST(GraphicObjectOverlays, TheWireframeGoesOnTheRootAndOnlyOurOwnComesOff)
{
    Wearer wearer;
    wearer.SetWireframe(true);
    // Without a root only the flag is kept, as there is nothing yet to carry the property.
    EXPECT_NE(wearer.m_uiFlags & GraphicObject::kFlagWireframe, 0u);
    EXPECT_EQ(wearer.m_spWireframe, nullptr);
    wearer.SetWireframe(false);

    NiNode* root = Node("root");
    wearer.Use(root);
    // Cleared so that the comparison below sees only the bits raised by switching the wireframe
    // on.
    wearer.m_uiChangeFlags = 0;
    wearer.SetWireframe(true);
    ASSERT_NE(wearer.m_spWireframe, nullptr);
    EXPECT_EQ(root->GetProperty(NiProperty::WIREFRAME), wearer.m_spWireframe.Get());
    EXPECT_TRUE(wearer.m_spWireframe->GetWireframe());
    EXPECT_EQ(wearer.m_uiChangeFlags, GraphicObject::kChangeProperties);
    wearer.SetWireframe(false);
    EXPECT_EQ(root->GetProperty(NiProperty::WIREFRAME), nullptr);

    // A rebuilt root carrying a wireframe of its model keeps it.
    wearer.SetWireframe(true);
    NiNode* rebuilt = Node("rebuilt");
    auto* modelWire = new NiWireframeProperty;
    rebuilt->AddProperty(modelWire);
    wearer.Use(rebuilt);
    // The property on the new root is not the one this object made, so it stays. The object's own
    // reference is dropped all the same.
    wearer.SetWireframe(false);
    EXPECT_EQ(rebuilt->GetProperty(NiProperty::WIREFRAME), modelWire);
    EXPECT_EQ(wearer.m_spWireframe, nullptr);
}
} // namespace graphicobjectoverlaystest
