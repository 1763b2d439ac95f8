/*
 * Checks the geometry that NiDrawableBV builds to draw bounding volumes, at two levels. The first
 * test calls the builder of each kind directly and pins vertex counts, triangle counts and chosen
 * positions, so it depends on the order in which vertices are laid out. The second goes through
 * Create, which wraps the shapes in a node, and inspects that node's properties, collision
 * settings and children. The built objects are held in NiRefPtr while their arrays are read
 * through raw pointers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/collision/NiBoxBV.h"
#include "engine/collision/NiCapsuleBV.h"
#include "engine/collision/NiCollision.h"
#include "engine/collision/NiCollisionData.h"
#include "engine/collision/NiDrawableBV.h"
#include "engine/collision/NiHalfSpaceBV.h"
#include "engine/collision/NiSphereBV.h"
#include "engine/collision/NiUnionBV.h"
#include "engine/main/NiColor.h"
#include "engine/main/NiMaterialProperty.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiPlacement.h"
#include "engine/main/NiProperty.h"
#include "engine/main/NiTriShape.h"
#include "engine/main/NiTriShapeData.h"
#include "engine/main/NiVertexColorProperty.h"
#include "engine/main/NiWireframeProperty.h"

namespace nidrawablebvtest
{
namespace
{
// The comma operator runs the registration while statics are initialised, ahead of the tests, and
// then yields true for the constant. Nothing reads the constant, hence maybe_unused.
[[maybe_unused]] const bool g_registered = (NiCollision::RegisterLibrary(), true);

const NiTriShapeData& DataOf(const NiTriShape* shape)
{
    // The cast is unchecked, so the shape must be non-null and carry NiTriShapeData. The reference
    // is good only while the shape keeps that data.
    return *static_cast<const NiTriShapeData*>(shape->GetModelData());
}

// Every vertex's distance from the centre lies in [low, high].
void ExpectDistances(const NiTriShape* shape, const NiPoint3& center, float low, float high)
{
    const NiTriShapeData& data = DataOf(shape);
    for (std::uint16_t i = 0; i < data.GetVertexCount(); ++i)
    {
        const float distance = (data.GetVertices()[i] - center).Length();
        // The slack of 1e-5 absorbs float rounding, so a caller can pass the same value as low and
        // high to demand a single radius.
        EXPECT_GE(distance, low - 1e-5f) << i;
        EXPECT_LE(distance, high + 1e-5f) << i;
    }
}
} // namespace

TEST(NiDrawableBVTest, ShapesOfEachKind)
{
    const NiPoint3 center(1.0f, 2.0f, 3.0f);
    NiRefPtr<NiTriShape> sphere = NiDrawableBV::CreateSphere(center, 1.0f, 1.0f);
    EXPECT_EQ(72, DataOf(sphere).GetVertexCount());
    EXPECT_EQ(80, DataOf(sphere).GetTriangleCount());
    // Radius 1 at scale 1 comes out as 1.05: the sphere is drawn 5 percent larger than asked.
    ExpectDistances(sphere, center, 1.05f, 1.05f);
    // Counter-clockwise from outside: the first triangle's normal points away.
    const NiPoint3* v = DataOf(sphere).GetVertices();
    const std::uint16_t* t = DataOf(sphere).GetTriList();
    EXPECT_GT((v[t[1]] - v[t[0]]).Cross(v[t[2]] - v[t[0]]).Dot(v[t[0]] - center), 0.0f);

    // The default capsule has no length: a sphere grown twice.
    NiRefPtr<NiTriShape> round = NiDrawableBV::CreateCapsule(NiCapsuleBV().GetCapsule(), 1.0f);
    EXPECT_EQ(72, DataOf(round).GetVertexCount());
    ExpectDistances(round, NiPoint3::ZERO, 1.05f * 1.05f, 1.05f * 1.05f);

    // A capsule along x of radius 1: its rings and tips stay within the grown capsule.
    const NiCapsuleBV long_(1.0f, 3.0f, NiPoint3::ZERO, NiPoint3::UNIT_X);
    NiRefPtr<NiTriShape> capsule = NiDrawableBV::CreateCapsule(long_.GetCapsule(), 1.0f);
    // The counts fit four rings of 16 vertices plus two tips: 4 * 16 + 2 = 66, while three bands
    // of 32 triangles and two fans of 16 give 128.
    EXPECT_EQ(66, DataOf(capsule).GetVertexCount());
    EXPECT_EQ(128, DataOf(capsule).GetTriangleCount());
    const NiPoint3* c = DataOf(capsule).GetVertices();
    // Only y and z enter the distance from the x axis, so this holds wherever along the axis
    // vertex 16 sits.
    EXPECT_NEAR(1.05f, std::sqrt(c[16].y * c[16].y + c[16].z * c[16].z), 1e-5f);
    EXPECT_NEAR(4.2f + 1.05f - 2.0f, c[65].x, 1e-4f);

    const NiBoxBV box(NiPoint3(1.0f, 2.0f, 3.0f), center, NiPoint3::UNIT_X, NiPoint3::UNIT_Y, NiPoint3::UNIT_Z);
    NiRefPtr<NiTriShape> corners = NiDrawableBV::CreateBox(box.GetBox(), 2.0f);
    ASSERT_EQ(8, DataOf(corners).GetVertexCount());
    EXPECT_EQ(12, DataOf(corners).GetTriangleCount());
    // Extents (1, 2, 3) at scale 2 become (2, 4, 6), without the 5 percent growth of the round
    // shapes. Corners 0 and 6 differ in all three signs, so they are opposite. These small whole
    // numbers are exact in float, which allows EXPECT_EQ.
    EXPECT_EQ(center + NiPoint3(2.0f, -4.0f, -6.0f), DataOf(corners).GetVertices()[0]);
    EXPECT_EQ(center + NiPoint3(-2.0f, 4.0f, 6.0f), DataOf(corners).GetVertices()[6]);

    // A half-space: the square in the plane at scale 1, the arrow reaching along the normal.
    const NiHalfSpaceBV half(center, NiPoint3::UNIT_Y);
    const NiPlacement placement(NiRotMatrix::IDENTITY, NiPoint3::ZERO, 4.0f);
    NiRefPtr<NiTriShape> square = NiDrawableBV::CreateHalfSpace(half, 1.0f, &placement);
    ASSERT_EQ(12, DataOf(square).GetVertexCount());
    EXPECT_EQ(6, DataOf(square).GetTriangleCount());
    const NiPoint3* h = DataOf(square).GetVertices();
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR(center.y, h[i].y, 1e-5f) << i;
    // The placement's scale of 4 becomes half the side of the square, so a corner lies 4 *
    // sqrt(2), about 5.66, from the centre.
    EXPECT_NEAR(4.0f * std::sqrt(2.0f), (h[0] - center).Length(), 1e-4f);
    EXPECT_NEAR(center.y + 2.0f, h[8].y, 1e-5f);
    // Without a placement the square has unit size.
    NiRefPtr<NiTriShape> unit = NiDrawableBV::CreateHalfSpace(half, 1.0f, nullptr);
    EXPECT_NEAR(std::sqrt(2.0f), (DataOf(unit).GetVertices()[0] - center).Length(), 1e-5f);
}

TEST(NiDrawableBVTest, NodesCarryTheDrawingStateAndStayOutOfTests)
{
    const NiColor red(1.0f, 0.0f, 0.0f);
    EXPECT_EQ(nullptr, NiDrawableBV::Create(nullptr, red, 1.0f, nullptr));

    // A kind with no drawing (old files' kind 3 has no class of its own).
    struct Legacy : NiSphereBV
    {
        int Type() const override { return LEGACY_BV; }
    };
    // The temporary unique_ptr lives until the end of the full expression, so the raw pointer
    // stays valid throughout Create.
    EXPECT_EQ(nullptr, NiDrawableBV::Create(std::make_unique<Legacy>().get(), red, 1.0f, nullptr));

    const NiSphereBV sphere;
    NiRefPtr<NiNode> node = NiDrawableBV::Create(&sphere, red, 1.0f, nullptr);
    ASSERT_NE(nullptr, node);
    EXPECT_EQ(1u, node->GetChildCount());
    auto* collision = static_cast<NiCollisionData*>(node->GetCollisionObject());
    ASSERT_NE(nullptr, collision);
    // Both settings are needed to keep the drawing out of collision tests: one for the node
    // itself, the other for passing a test on to its children.
    EXPECT_EQ(NiCollisionData::NOTEST, collision->GetCollisionMode());
    EXPECT_EQ(NiCollisionData::PROPAGATE_NEVER, collision->GetPropagationMode());
    auto* wireframe = static_cast<NiWireframeProperty*>(node->GetProperty(NiProperty::WIREFRAME));
    ASSERT_NE(nullptr, wireframe);
    EXPECT_EQ(1, wireframe->GetFlags() & 1);
    auto* vertexColor = static_cast<NiVertexColorProperty*>(node->GetProperty(NiProperty::VERTEX_COLOR));
    ASSERT_NE(nullptr, vertexColor);
    EXPECT_EQ(NiVertexColorProperty::LIGHTING_E, vertexColor->GetLightingMode());
    auto* material = static_cast<NiMaterialProperty*>(node->GetProperty(NiProperty::MATERIAL));
    ASSERT_NE(nullptr, material);
    // The requested colour arrives as the material's emittance, which goes with the LIGHTING_E
    // mode checked above.
    EXPECT_EQ(1.0f, material->GetEmittance().r);
    EXPECT_EQ(2u, material->GetRevisionID());

    // A union draws its solid members, nested unions as nodes, and leaves half-spaces out.
    NiUnionBV inner;
    inner.AddBoundingVolume(new NiBoxBV);
    NiUnionBV join;
    join.AddBoundingVolume(new NiHalfSpaceBV);
    join.AddBoundingVolume(new NiCapsuleBV);
    // The inner union is a local object, so join is given a heap copy, like the other members it
    // receives from new.
    join.AddBoundingVolume(inner.Clone());
    join.AddBoundingVolume(new NiHalfSpaceBV);
    NiRefPtr<NiNode> drawn = NiDrawableBV::Create(&join, red, 1.0f, nullptr);
    // Of the four members the first and last are half-spaces. Leaving them out closes the gaps, so
    // the capsule is child 0 and the nested union child 1.
    ASSERT_EQ(2u, drawn->GetChildCount());
    EXPECT_TRUE(NiIsOfClass(NiTriShape::ms_kClassInfo, drawn->GetAt(0)));
    ASSERT_TRUE(NiIsExactly(NiNode::ms_kClassInfo, drawn->GetAt(1)));
    EXPECT_EQ(1u, static_cast<NiNode*>(drawn->GetAt(1))->GetChildCount());
    NiUnionBV flat;
    flat.AddBoundingVolume(new NiHalfSpaceBV);
    NiRefPtr<NiNode> empty = NiDrawableBV::Create(&flat, red, 1.0f, nullptr);
    // A union with nothing to draw still gives a node, unlike a null volume or a kind with no
    // drawing, which give null.
    ASSERT_NE(nullptr, empty);
    EXPECT_EQ(0u, empty->GetChildCount());
}
} // namespace nidrawablebvtest
