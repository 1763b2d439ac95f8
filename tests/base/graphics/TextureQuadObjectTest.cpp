/*
 * Builds quads from small TGA images through the shared GRAPHICDATA() registry and checks the
 * scene graph, texture binding and change bits that result. Data flows from a temporary folder
 * through Initialize, LoadResource and FindEntry into Build, and the placement test then goes on
 * to Update. The registry outlives a single test, so each one fills it through the helper and ends
 * by clearing it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "GraphicDataTestSupport.h"
#include "base/graphics/GraphicData.h"
#include "base/graphics/TextureQuadObject.h"
#include "engine/main/NiFloatPair.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiSourceTexture.h"
#include "engine/main/NiTexturingProperty.h"
#include "engine/main/NiTriShape.h"
#include "engine/main/NiTriShapeData.h"

namespace texturequadobjecttest
{
using graphicdatatest::CastTree;

namespace
{
// A 64 x 128 image and a model, in one cast folder.
void WriteQuadTree(const CastTree& tree)
{
    // The sides differ, so a quad that swapped width and height would fail the corner check.
    tree.Write("A/pics/sign.tga", graphicdatatest::GreyTga(64, 128));
    tree.Write("A/pics/other.tga", graphicdatatest::GreyTga(4, 4));
    // The cast folder must be set before Initialize runs. Below it, A/pics/sign.tga is looked up
    // as folder "pics" and name "sign", without the extension.
    GRAPHICDATA()->m_CastFolders = {tree.Folder("A")};
    GRAPHICDATA()->m_TextureQuality.clear();
    // ASSERT_TRUE returns without a value on failure, so this helper has to stay void.
    ASSERT_TRUE(GRAPHICDATA()->Initialize(false));
}
} // namespace

TEST(TextureQuadObject, AnImageStandsOnTheOriginAsATwoSidedQuadOfItsPixelSize)
{
    CastTree tree;
    WriteQuadTree(tree);
    ASSERT_TRUE(GRAPHICDATA()->LoadResource(u"pics", u"sign", false));
    GraphicDataEntry* entry = GRAPHICDATA()->FindEntry(u"pics", u"sign");
    TextureQuadObject quad(u"pics", u"sign");
    ASSERT_TRUE(quad.Build(entry, u""));

    auto* root = NiDynamicCast<NiNode>(quad.m_spRoot.Get());
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->GetChildCount(), 1u);
    auto* shape = NiDynamicCast<NiTriShape>(root->GetAt(0));
    ASSERT_NE(shape, nullptr);
    auto* data = static_cast<NiTriShapeData*>(shape->GetModelData());
    ASSERT_EQ(data->GetVertexCount(), 4);
    // The width is centred on x, 64 / 2 = 32 to either side, while the height rises from z = 0 to
    // 128. The quad lies in the plane y = 0.
    const NiPoint3 corners[4] = {{-32, 0, 0}, {32, 0, 0}, {-32, 0, 128}, {32, 0, 128}};
    // v runs downwards: the bottom corners at z = 0 take v = 1 and the top ones v = 0, which keeps
    // the image upright.
    const NiFloatPair uvs[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(data->GetVertices()[i], corners[i]) << i;
        EXPECT_EQ(data->GetTextures()[i].u, uvs[i].u) << i;
        EXPECT_EQ(data->GetTextures()[i].v, uvs[i].v) << i;
        EXPECT_EQ(data->GetColors()[i].a, 1.0f) << i;
    }
    EXPECT_EQ(data->GetNormals(), nullptr);
    // Both windings of both triangles.
    const uint16 triangles[12] = {0, 1, 2, 2, 1, 3, 2, 1, 0, 3, 1, 2};
    // Four triangles of three indices. The last six repeat the first two triangles backwards:
    // 0,1,2 returns as 2,1,0 and 2,1,3 as 3,1,2.
    ASSERT_EQ(data->GetTriListLength(), 12u);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(data->GetTriList()[i], triangles[i]) << i;

    auto* texturing = static_cast<NiTexturingProperty*>(shape->GetProperty(NiProperty::TEXTURING));
    ASSERT_NE(texturing, nullptr);
    const NiTexturingProperty::Map* base = texturing->GetBaseMap();
    ASSERT_NE(base, nullptr);
    // Pointer equality: the quad shares the entry's texture and makes no copy.
    EXPECT_EQ(base->GetTexture(), entry->m_Texture.Get());
    EXPECT_EQ(base->GetClampMode(), NiTexturingProperty::WRAP_S_WRAP_T);
    EXPECT_EQ(base->GetFilterMode(), NiTexturingProperty::FILTER_BILERP);
    // Bits 0x30001 of this value fall in the mask 0x30031 that the next test expects Update to
    // clear; 0x800 lies outside it.
    EXPECT_EQ(quad.m_uiChangeFlags, 0x30801u);
    ASSERT_EQ(quad.m_kGeometry.size(), 1u);
    EXPECT_EQ(quad.m_kGeometry[0], shape);
    GRAPHICDATA()->Clear();
}

TEST(TextureQuadObject, TheUpdatePlacesTheQuadAndConsumesItsBits)
{
    CastTree tree;
    WriteQuadTree(tree);
    ASSERT_TRUE(GRAPHICDATA()->LoadResource(u"pics", u"other", false));
    TextureQuadObject quad(u"pics", u"other");
    ASSERT_TRUE(quad.Build(GRAPHICDATA()->FindEntry(u"pics", u"other"), u""));
    quad.m_kPosition = NiPoint3(10, 20, 30);
    quad.m_kAngles = NiPoint3(0, 0, std::numbers::pi_v<float> / 2);
    // A mirrored scale still draws at its size.
    quad.m_fScale = -2.0f;
    // Or-ed in, since an assignment would drop the bits Build left pending for Update.
    quad.m_uiChangeFlags |= GraphicObject::kChangeDecay | GraphicObject::kChangeLooping;
    quad.Update(0.0f, nullptr);

    EXPECT_EQ(quad.m_spRoot->GetWorldTranslate(), NiPoint3(10, 20, 30));
    EXPECT_EQ(quad.m_spRoot->GetWorldScale(), 2.0f);
    NiRotMatrix expected;
    // The quarter turn is the third component of m_kAngles but the first argument here, as this
    // call takes z first.
    expected.FromAnglesZYX(std::numbers::pi_v<float> / 2, 0, 0);
    EXPECT_EQ(quad.m_spRoot->GetRotate(), expected);
    // Placement, decay, looping, effects and properties consumed; the push stays for the
    // attached objects.
    EXPECT_EQ(quad.m_uiChangeFlags & 0x30031u, 0u);
    EXPECT_NE(quad.m_uiChangeFlags & GraphicObject::kChangePush, 0u);
    EXPECT_NE(quad.m_uiChangeFlags & GraphicObject::kChangeUpdated, 0u);
    // Still set here because a push is pending and the test has not yet marked the quad as drawn.
    EXPECT_NE(quad.m_uiChangeFlags & GraphicObject::kChangeAttachedPlacement, 0u);

    // Drawn before and nothing pushed: the attached-placement bit goes.
    quad.m_uiChangeFlags = 0;
    quad.m_uiFlags |= GraphicObject::kFlagDrawnPreviousNormal;
    quad.Update(0.0f, nullptr);
    EXPECT_EQ(quad.m_uiChangeFlags & GraphicObject::kChangeAttachedPlacement, 0u);
    GRAPHICDATA()->Clear();
}

TEST(TextureQuadObject, NoEntryOrNoTextureBuildsNothing)
{
    CastTree tree;
    WriteQuadTree(tree);
    TextureQuadObject quad(u"pics", u"sign");
    EXPECT_FALSE(quad.Build(nullptr, u""));
    // Found but never loaded: the entry holds no texture.
    EXPECT_FALSE(quad.Build(GRAPHICDATA()->FindEntry(u"pics", u"sign"), u""));
    // A refused Build leaves the object untouched: no root node, and no change bit for a later
    // Update to act on.
    EXPECT_EQ(quad.m_spRoot, nullptr);
    EXPECT_EQ(quad.m_uiChangeFlags, 0u);
    GRAPHICDATA()->Clear();
}
} // namespace texturequadobjecttest
