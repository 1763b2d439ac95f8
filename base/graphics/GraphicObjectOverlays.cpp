/*
 * Switches, places and draws the overlays of a graphic object: wireframe, polygon marker, bounding
 * volumes, axes and path line. A setter records its state as a bit in m_uiFlags and builds or
 * drops the overlay's nodes, which are kept in members of their own and not hung under m_spRoot.
 * UpdateOverlays moves marker, volumes and axes to the object, so it has to run before
 * DrawOverlays for a moved object to show them in place. The path line is instead refilled from
 * m_pPathSource while drawing, and the wireframe is a property on m_spRoot itself.
 */
#include <iterator>

#include "base/ai/CollisionSystemImpl.h"
#include "base/graphics/GraphicObject.h"
#include "engine/collision/NiBoxBV.h"
#include "engine/collision/NiDrawableBV.h"
#include "engine/collision/NiSphereBV.h"
#include "engine/main/NiAlphaProperty.h"
#include "engine/main/NiCamera.h"
#include "engine/main/NiColor.h"
#include "engine/main/NiLines.h"
#include "engine/main/NiLinesData.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiTriShape.h"
#include "engine/main/NiTriShapeData.h"
#include "engine/main/NiVertexColorProperty.h"
#include "engine/main/NiWireframeProperty.h"
#include "engine/main/NiZBufferProperty.h"
#include "platform/pathengine/PathEnginePath.h"

namespace
{
// Room for 64 segments of two vertices. RefreshPathLine writes entries up to this count, so a line
// set with fewer vertices is refused there.
constexpr uint16 kPathLineVertices = 128;
constexpr float kMarkerLift = 2.0f;
constexpr float kPathLineRadius = 1000.0f;
const NiColorA kPathLineBlank(0.0f, 0.0f, 0.0f, 1.0f);
const NiColorA kPathLineEven(1.0f, 1.0f, 1.0f, 1.0f);
const NiColorA kPathLineOdd(1.0f, 0.0f, 0.0f, 1.0f);

// The axes: per segment its two ends and the axis it draws.
struct AxisSegment
{
    float from[3];
    float to[3];
    int axis;
};
// Local coordinates. A shaft runs from the origin to 150 along its axis, with two strokes back to
// 105 as the arrowhead. Beyond the tip, strokes between 165 and 195 draw an X for axis 0 and a Y
// for axis 1; axis 2 has no letter.
constexpr AxisSegment kAxisSegments[] = {
    {{0, 0, 0}, {150, 0, 0}, 0},      {{150, 0, 0}, {105, 30, 0}, 0},   {{150, 0, 0}, {105, -30, 0}, 0},
    {{165, 15, 0}, {195, -15, 0}, 0}, {{165, -15, 0}, {195, 15, 0}, 0}, {{0, 0, 0}, {0, 150, 0}, 1},
    {{0, 150, 0}, {-30, 105, 0}, 1},  {{0, 150, 0}, {30, 105, 0}, 1},   {{-15, 195, 0}, {0, 180, 0}, 1},
    {{0, 180, 0}, {15, 195, 0}, 1},   {{0, 180, 0}, {0, 165, 0}, 1},    {{0, 0, 0}, {0, 0, 150}, 2},
    {{0, 0, 150}, {-30, 0, 105}, 2},  {{0, 0, 150}, {30, 0, 105}, 2},
};
// Indexed by AxisSegment::axis, which must therefore stay within 0 to 2: red, green, cyan.
const NiColorA kAxisColors[] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 1, 1, 0}};

NiZBufferProperty* OverlayZBuffer()
{
    auto* zbuffer = new NiZBufferProperty;
    zbuffer->SetFlags(2);
    zbuffer->SetTestFunction(3);
    return zbuffer;
}

// Takes the vertex colour as the emissive term and lights by that term alone, so the overlay
// colours do not depend on the scene's lights.
NiVertexColorProperty* OverlayVertexColors()
{
    auto* colours = new NiVertexColorProperty;
    colours->SetFlags(0);
    colours->SetSourceMode(NiVertexColorProperty::SOURCE_EMISSIVE);
    colours->SetLightingMode(NiVertexColorProperty::LIGHTING_E);
    return colours;
}

// A line set with the overlay properties under a node of its own.
NiNode* OverlayLineNode(uint16 vertices, NiPoint3* positions, NiColorA* colours, bool changing)
{
    auto* data = new NiLinesData(vertices, positions, colours, nullptr, 0, 0, nullptr);
    // Volatile consistency announces that the vertices will be rewritten, as RefreshPathLine does;
    // the axes are filled once and go without it.
    if (changing)
        data->SetConsistency(NiGeometryData::VOLATILE);
    auto* lines = new NiLines(data);
    lines->AddProperty(OverlayZBuffer());
    lines->AddProperty(OverlayVertexColors());
    auto* node = new NiNode;
    node->AttachChild(lines, true);
    // Comes after the child and its properties are attached, so that the refresh and the update
    // see the finished tree.
    node->RefreshProperties();
    node->Update(0.0f, true);
    return node;
}

// A wire drawing of the volume, ready to place; null when none could be made.
NiNode* OverlayVolumeDrawing(const NiBoundingVolume& volume, const NiColor& colour)
{
    NiNode* drawing = NiDrawableBV::Create(&volume, colour, 1.0f, nullptr);
    if (drawing)
    {
        drawing->RefreshProperties();
        drawing->Update(0.0f, true);
        drawing->StoreModelBound();
    }
    return drawing;
}

// Accepts a null overlay, so callers may pass a drawing that could not be made. A null rotationZ
// leaves the overlay's present rotation as it is.
void OverlayPlace(NiAVObject* overlay, const NiPoint3& translation, const float* rotationZ, float time)
{
    if (!overlay)
        return;
    overlay->SetTranslate(translation);
    if (rotationZ)
    {
        NiRotMatrix rotation;
        rotation.SetRotationZ(*rotationZ);
        overlay->SetRotate(rotation);
    }
    overlay->Update(time, false);
}

// Relies on OverlayLineNode attaching the lines as the first child. A null or empty node, or a
// first child of another class, gives null.
NiLines* OverlayPathLines(NiNode* node)
{
    return node && node->GetArrayCount() != 0 ? NiDynamicCast<NiLines>(node->GetAt(0)) : nullptr;
}
} // namespace

void GraphicObject::SetWireframe(bool on)
{
    if (on == ((m_uiFlags & kFlagWireframe) != 0))
        return;
    SetFlag(kFlagWireframe, on);
    // Without a root the flag alone is kept, and no property is made here.
    if (!m_spRoot)
        return;
    if (on)
    {
        m_spWireframe = new NiWireframeProperty;
        m_spRoot->AddProperty(m_spWireframe);
        m_spWireframe->SetWireframe(true);
    }
    else
    {
        if (!m_spWireframe)
            return;
        // Only our own: a rebuilt root may carry a wireframe property of its model.
        if (m_spRoot->GetProperty(NiProperty::WIREFRAME) == m_spWireframe)
            m_spRoot->RemoveProperty(NiProperty::WIREFRAME);
        m_spWireframe = nullptr;
    }
    m_uiChangeFlags |= kChangeProperties;
}

// A call that does not change the state returns at once, so a new polygon takes effect only after
// the marker was switched off. With a null polygon the flag still goes on, and updating and
// drawing pass over the empty marker.
void GraphicObject::SetPolygonMarker(bool on, const IPolygonPoints* polygon)
{
    if (on == ((m_uiFlags & kFlagPolygonMarker) != 0))
        return;
    SetFlag(kFlagPolygonMarker, on);
    if (!on)
        m_spPolygonMarker = nullptr;
    else if (polygon)
        MakePolygonMarker(m_spPolygonMarker, *polygon);
}

void GraphicObject::SetBoundingVolumes(bool on)
{
    if (on == ((m_uiFlags & kFlagBoundingVolumes) != 0))
        return;
    SetFlag(kFlagBoundingVolumes, on);
    if (on)
        MakeBoundingVolumes();
    else
        ReleaseBoundingVolumes();
}

// Builds a fan around the object's origin: vertex 0 is the centre and vertices 1 to count are the
// polygon points, taken as offsets from the object. A count out of range leaves the marker as it
// was.
void GraphicObject::MakePolygonMarker(NiRefPtr<NiNode>& marker, const IPolygonPoints& polygon)
{
    const int32 count = polygon.GetPointCount();
    // One vertex more than points, and 16-bit indices.
    if (count < 1 || count > 65534)
        return;
    const auto points = static_cast<uint16>(count);
    auto* positions = new NiPoint3[points + 1u];
    auto* colours = new NiColorA[points + 1u];
    // The loop runs up to and including points. With the limit of 65534 the 16-bit counter can
    // still step past the end; at 65535 the condition would hold for ever.
    for (uint16 i = 0; i <= points; ++i)
    {
        positions[i] = i == 0 ? NiPoint3(0.0f, 0.0f, 0.0f)
                              : NiPoint3(polygon.GetPointX(i - 1), polygon.GetPointY(i - 1), 0.0f);
        colours[i] = NiColorA(1.0f, 1.0f, 0.0f, 0.3f);
    }
    auto* triangles = new uint16[3u * points];
    for (uint16 i = 0; i < points; ++i)
    {
        triangles[3 * i] = 0;
        // The last triangle closes the fan by returning to vertex 1. Four points give (0,2,1),
        // (0,3,2), (0,4,3) and (0,1,4).
        triangles[3 * i + 1] = i + 1 == points ? 1 : static_cast<uint16>(i + 2);
        triangles[3 * i + 2] = static_cast<uint16>(i + 1);
    }
    auto* data = new NiTriShapeData(static_cast<uint16>(points + 1), positions, nullptr, colours, nullptr, 0, 0, points,
                                    triangles);
    NiRefPtr<NiTriShape> shape = new NiTriShape(data);

    // Replaces the node held by the caller's reference, so a former marker is let go here.
    marker = new NiNode(0);
    shape->CalculateNormals();
    shape->AddProperty(OverlayVertexColors());
    auto* alpha = new NiAlphaProperty;
    alpha->SetFlags(0xED);
    alpha->SetTestRef(0);
    shape->AddProperty(alpha);
    marker->AttachChild(shape, true);
    marker->RefreshProperties();
    marker->Update(0.0f, true);
    marker->StoreModelBound();
}

// Both drawings are made around the origin from the dimensions of this moment; UpdateOverlays only
// moves them, so a later change of m_kDimension does not resize them.
void GraphicObject::MakeBoundingVolumes()
{
    const NiBoxBV box(m_kDimension, NiPoint3(0.0f, 0.0f, 0.0f), NiPoint3(1.0f, 0.0f, 0.0f), NiPoint3(0.0f, 1.0f, 0.0f),
                      NiPoint3(0.0f, 0.0f, 1.0f));
    m_spBoundingBox = OverlayVolumeDrawing(box, NiColor(1.0f, 1.0f, 0.0f));
    // The radius is the length of the dimension vector, so the sphere reaches the corners of the
    // box: dimensions (3, 4, 12) give 13.
    const NiSphereBV sphere(m_kDimension.Length(), NiPoint3(0.0f, 0.0f, 0.0f));
    m_spBoundingSphere = OverlayVolumeDrawing(sphere, NiColor(0.0f, 1.0f, 0.0f));
}

void GraphicObject::ReleaseBoundingVolumes()
{
    m_spBoundingBox = nullptr;
    m_spBoundingSphere = nullptr;
}

void GraphicObject::SetAxes(bool on)
{
    if (on == ((m_uiFlags & kFlagAxes) != 0))
        return;
    SetFlag(kFlagAxes, on);
    m_spAxes = nullptr;
    if (!on)
        return;
    // Two ends per segment: the 14 segments of the table need 28 vertices, stored as pairs at 2i
    // and 2i + 1.
    constexpr uint16 vertices = 2 * std::size(kAxisSegments);
    auto* positions = new NiPoint3[vertices];
    auto* colours = new NiColorA[vertices];
    for (std::size_t i = 0; i < std::size(kAxisSegments); ++i)
    {
        const AxisSegment& segment = kAxisSegments[i];
        positions[2 * i] = NiPoint3(segment.from[0], segment.from[1], segment.from[2]);
        positions[2 * i + 1] = NiPoint3(segment.to[0], segment.to[1], segment.to[2]);
        colours[2 * i] = colours[2 * i + 1] = kAxisColors[segment.axis];
    }
    m_spAxes = OverlayLineNode(vertices, positions, colours, false);
}

// Has no check for an unchanged state: switching on again builds a new line and clears the source.
// RefreshPathLine then does nothing until m_pPathSource is set again.
void GraphicObject::SetPathLine(bool on)
{
    SetFlag(kFlagPathLine, on);
    m_pPathSource = nullptr;
    m_spPathLine = nullptr;
    if (!on)
        return;
    auto* positions = new NiPoint3[kPathLineVertices];
    auto* colours = new NiColorA[kPathLineVertices];
    for (uint16 i = 0; i < kPathLineVertices; ++i)
        colours[i] = kPathLineBlank;
    m_spPathLine = OverlayLineNode(kPathLineVertices, positions, colours, true);
    m_spPathLine->StoreModelBound();
}

// Rewrites the vertex and colour arrays of the existing line set in place, so no geometry is
// allocated per draw. It depends on the buffer that SetPathLine made.
void GraphicObject::RefreshPathLine()
{
    if (!(m_uiFlags & kFlagPathLine) || !m_pPathSource)
        return;
    NiLines* lines = OverlayPathLines(m_spPathLine);
    if (!lines || !lines->GetModelData())
        return;
    NiGeometryData* data = lines->GetModelData();
    NiPoint3* positions = data->GetVertices();
    NiColorA* colours = data->GetColors();
    const uint16 vertices = data->GetVertexCount();
    if (!positions || !colours || vertices < kPathLineVertices)
        return;

    if (m_pPathSource->size() <= 1)
    {
        for (uint16 i = 0; i < kPathLineVertices; ++i)
        {
            positions[i] = NiPoint3(0.0f, 0.0f, 0.0f);
            colours[i] = kPathLineBlank;
        }
        return;
    }
    // When sampling fails or yields fewer than two points, the line keeps its previous contents.
    STDvector<NiPoint3> points;
    if (!COLLISIONSYSTEM()->SamplePathOnTerrain(m_pPathSource, points, 5.0f, 1.0f, 0.0f) || points.size() <= 1)
        return;

    // Longer routes show only their first 63 points.
    const std::size_t segments = points.size() <= 65 ? points.size() - 1 : 62;
    for (std::size_t i = 0; i < segments; ++i)
    {
        positions[2 * i] = points[i];
        positions[2 * i + 1] = points[i + 1];
        colours[2 * i] = colours[2 * i + 1] = i % 2 == 0 ? kPathLineEven : kPathLineOdd;
    }
    // Collapses the spare vertices onto the last end point, so nothing of an earlier, longer route
    // stays visible. At least one segment exists here, which keeps the index 2 * segments - 1
    // valid. With three points, vertices 4 to 127 all take the third point.
    for (std::size_t i = 2 * segments; i < kPathLineVertices; ++i)
    {
        positions[i] = positions[2 * segments - 1];
        colours[i] = colours[2 * segments - 1];
    }
    // The bound is a fixed sphere around the object, not one fitted to the points.
    data->SetBound(NiBoundSphere(m_kPosition, kPathLineRadius));
    data->MarkAsChanged(NiGeometryData::VERTEX_MASK | NiGeometryData::COLOR_MASK);
    m_spPathLine->Update(0.0f, true);
    m_spPathLine->StoreModelBound();
}

// The path line is not placed here: its points are used as sampled, without the object's
// translation.
void GraphicObject::UpdateOverlays(float time)
{
    if ((m_uiFlags & kFlagPolygonMarker) && m_spPolygonMarker)
        OverlayPlace(m_spPolygonMarker, NiPoint3(m_kPosition.x, m_kPosition.y, m_kPosition.z + kMarkerLift), nullptr,
                     time);
    if (m_uiFlags & kFlagBoundingVolumes)
    {
        // Raised by the vertical dimension, since the drawings are centred on their origin: at
        // height 10 with m_kDimension.z 3 the centre lies at 13.
        const NiPoint3 centre(m_kPosition.x, m_kPosition.y, m_kPosition.z + m_kDimension.z);
        OverlayPlace(m_spBoundingBox, centre, &m_kAngles.z, time);
        // Turning a sphere about its centre does not change the volume, so no angle is passed.
        OverlayPlace(m_spBoundingSphere, centre, nullptr, time);
    }
    if ((m_uiFlags & kFlagAxes) && m_spAxes)
        OverlayPlace(m_spAxes, m_kPosition, &m_kAngles.z, time);
}

void GraphicObject::DrawOverlays(NiCamera* camera)
{
    if (!camera)
        return;
    const auto cull = [camera](NiAVObject* overlay) {
        if (overlay)
            overlay->Cull(*camera);
    };
    if (m_uiFlags & kFlagAxes)
        cull(m_spAxes);
    if (m_uiFlags & kFlagPathLine)
    {
        // Refills the line before it is culled, so this draw already shows the current route.
        RefreshPathLine();
        cull(m_spPathLine);
    }
    if (m_uiFlags & kFlagPolygonMarker)
        cull(m_spPolygonMarker);
    if (m_uiFlags & kFlagBoundingVolumes)
    {
        cull(m_spBoundingBox);
        cull(m_spBoundingSphere);
    }
}
