/*
 * Tests the building blocks of full-screen passes, the render cursor and the ground layers by
 * reading the values they compute: kernels, quads, chunk sizes and texture coordinates. Passes
 * take their kernel step and quad size from a render target, so those tests first create a
 * renderer on a chosen device profile. The cursor quad and the layers are checked through their
 * geometry data with no renderer set up here. Layer tests build a small ground tile, let the layer
 * collect triangles from it and then look into its chunks.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/graphics/BlurPass.h"
#include "base/graphics/Cursor.h"
#include "base/graphics/DifferencePass.h"
#include "base/graphics/EShader.h"
#include "base/graphics/GraphicData.h"
#include "base/graphics/GraphicTiledGrid.h"
#include "base/graphics/ProjectedLayer.h"
#include "base/graphics/RenderTargetTextures.h"
#include "base/graphics/TerrainCellLayer.h"
#include "base/utils/ErrorImpl.h"
#include "base/utils/StringConversion.h"
#include "engine/dx9renderer/NiDX9TextureRenderTarget.h"
#include "engine/dx9renderer/RendererTestSupport.h"
#include "engine/main/NiCamera.h"
#include "engine/main/NiFloatPair.h"
#include "engine/main/NiIntegersExtraData.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiPixelData.h"
#include "engine/main/NiPixelLayout.h"
#include "engine/main/NiScreenElement.h"
#include "engine/main/NiScreenGeometry.h"
#include "engine/main/NiScreenGeometryData.h"
#include "engine/main/NiSourceTexture.h"
#include "engine/main/NiTriShape.h"
#include "engine/main/NiTriShapeDynamicData.h"
#include "platform/d3d9/D3D9.h"
#include "tests/base/gameobject/DataTreeTestSupport.h"

namespace
{
// A render target of width x height on the renderer's device, for passes that size their
// kernels by it.
struct PassTarget
{
    PassTarget(NiDX9Renderer& renderer, uint32 width, uint32 height)
    {
        IDirect3DDevice9* device = renderer.GetD3DDevice();
        // The local reference is released once the target has been made, after which the texture
        // lives by the target's own reference. Creation can fail, so tests may check the target
        // before using it.
        IDirect3DTexture9* texture = CreateRenderTargetTexture(device, D3DFMT_A8R8G8B8, width, height);
        target.reset(CreateTextureRenderTarget(device, texture));
        if (texture)
            texture->Release();
    }
    // Sole owner of the target. A pass gets just the raw pointer, so this object is declared
    // before the pass and thus destroyed after it.
    std::unique_ptr<NiDX9TextureRenderTarget> target;
};

// Gives each test a fresh renderer and drops it in TearDown, by which time the test's local passes
// and targets are already destroyed.
class ScreenPasses : public testing::Test
{
protected:
    void SetUp() override
    {
        // Comes before the renderer is created, because the renderer is built on the device this
        // profile describes.
        rendertest::UseProfile(d3d9::ShaderModel3Profile());
        m_renderer = rendertest::Create({});
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // renderer without checking it.
        ASSERT_TRUE(m_renderer);
    }
    void TearDown() override { m_renderer = nullptr; }
    NiRefPtr<NiDX9Renderer> m_renderer;
};

// The count is held between 3 and 13 and an even count goes up to the next odd one, so that one
// tap sits in the middle: 4 becomes 5, while 14 stops at 13.
TEST(ScreenPassKernel, TapCountIsOddWithinThreeToThirteen)
{
    const struct
    {
        int32 asked, kept;
    } cases[] = {{4, 5}, {14, 13}, {1, 3}, {7, 7}, {255, 13}, {-2, 3}};
    for (const auto& c : cases)
    {
        BlurPass pass(kShaderBlurX);
        // Cleared by hand, so that the flag shows afterwards what SetTapCount alone did.
        pass.m_bDirty = false;
        EXPECT_EQ(SetTapCount(pass, c.asked), c.kept) << c.asked;
        EXPECT_EQ(pass.m_usTaps, c.kept) << c.asked;
        // Only a changed count makes the kernel stale.
        EXPECT_EQ(pass.m_bDirty, c.kept != 3) << c.asked;
    }
}

// The two passes answer differently for the same number: the blur also takes the horizontal shadow
// map filter as horizontal, the difference pass just the X blur.
TEST(ScreenPassKernel, HorizontalByShaderNumber)
{
    const struct
    {
        uint32 shader;
        bool blur, difference;
    } cases[] = {{kShaderBlurX, true, true},
                 {kShaderBlurY, false, false},
                 {kShaderShadowMapGeneration_FilterH, true, false},
                 {kShaderShadowMapGeneration_FilterV, false, false}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(BlurPass(c.shader).IsHorizontal(), c.blur) << c.shader;
        EXPECT_EQ(DifferencePass(c.shader).IsHorizontal(), c.difference) << c.shader;
    }
}

TEST_F(ScreenPasses, GaussianOfFiveTapsAlongTheTargetWidth)
{
    // Width and height differ, so that a kernel stepping along the wrong axis would give other
    // offsets.
    PassTarget target(*m_renderer, 256, 64);
    ASSERT_TRUE(target.target);
    BlurPass pass(kShaderBlurX);
    pass.m_pkRenderTarget = target.target.get();
    SetTapCount(pass, 5);
    pass.ComputeKernel();
    // The weights are exp(-d * d / 8) for a distance d of 2, 1, 0, 1 and 2 taps from the middle,
    // then divided by their sum. The sum is about 3.978, so the middle tap weighs about 0.251 and
    // the outer ones about 0.152.
    const float e[5] = {std::exp(-0.5f), std::exp(-0.125f), 1.0f, std::exp(-0.125f), std::exp(-0.5f)};
    float sum = 0.0f;
    for (float w : e)
        sum += w;
    // Tap 2 is the middle one with offset 0; tap 0 lies two texels before it, at -2 / 256.
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_FLOAT_EQ(pass.m_afPixelOffset[i], float(i - 2) / 256.0f) << i;
        EXPECT_NEAR(pass.m_afPixelWeight[i], e[i] / sum, 1e-6f) << i;
    }
    // Entries past the tap count must be zero and not hold leftovers.
    for (int i = 5; i < BlurPass::kMaxTaps; ++i)
        EXPECT_EQ(pass.m_afPixelWeight[i] + pass.m_afPixelOffset[i], 0.0f) << i;
    // Computing the kernel is what clears the flag that a new tap count sets.
    EXPECT_FALSE(pass.m_bDirty);

    // Vertical passes step by the height.
    BlurPass vertical(kShaderBlurY);
    vertical.m_pkRenderTarget = target.target.get();
    vertical.ComputeKernel();
    // No tap count was set here, so the pass uses its 3 taps and the first lies one texel before
    // the middle: -1 / 64.
    EXPECT_FLOAT_EQ(vertical.m_afPixelOffset[0], -1.0f / 64.0f);
}

// The kernel subtracts the first tap from the last and ignores those between. The weights add up
// to zero, so an even area gives zero.
TEST_F(ScreenPasses, DifferenceKernelWeighsOnlyTheEnds)
{
    PassTarget target(*m_renderer, 128, 128);
    DifferencePass pass(kShaderBlurX);
    pass.m_pkRenderTarget = target.target.get();
    // The spread stretches the distance between taps. The first of five lies at -2 * 2 / 128 =
    // -0.03125, twice as far out as with a spread of 1.
    pass.m_fSpread = 2.0f;
    SetTapCount(pass, 5);
    pass.ComputeKernel();
    const float weights[5] = {-1, 0, 0, 0, 1};
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ(pass.m_afPixelWeight[i], weights[i]) << i;
        EXPECT_FLOAT_EQ(pass.m_afPixelOffset[i], float(i - 2) * 2.0f / 128.0f) << i;
    }
}

TEST(ScreenPassStart, NeedsTheDirect3DRenderer)
{
    // An earlier test may have left a renderer current, and this test needs there to be none.
    NiRenderer::ClearCurrentRenderer();
    BlurPass pass(kShaderBlurX);
    EXPECT_FALSE(pass.Initialize());
    EXPECT_FALSE(pass.m_bInitialized);
    EXPECT_FALSE(pass.IsReady());
}

// Adds what a pass needs one piece at a time and checks after each that it is still not ready,
// then takes the camera away again to see readiness end.
TEST_F(ScreenPasses, ReadyOnlyWithCameraCopyTargetAndQuad)
{
    PassTarget target(*m_renderer, 64, 32);
    BlurPass pass(kShaderBlurY);
    ASSERT_TRUE(pass.Initialize());
    EXPECT_FALSE(pass.IsReady());
    pass.m_pkRenderTarget = target.target.get();
    // Called after the target is set, because the quad takes its size from it.
    pass.Resize();
    EXPECT_FALSE(pass.IsReady()); // no camera copied yet
    NiRefPtr<NiCamera> source = new NiCamera();
    CopyCameraSettings(source, pass);
    EXPECT_TRUE(pass.IsReady());
    // The quad covers the target in pixels with its texture running down and right.
    auto* data = static_cast<NiScreenGeometryData*>(pass.m_spQuad->GetModelData());
    const NiScreenElement* quad = data->GetElement(0);
    ASSERT_NE(quad, nullptr);
    // Each row holds x, y and then the texture coordinates, for a target of 64 x 32. The corners
    // run top left, bottom left, bottom right, top right, and y grows downwards.
    const float corners[4][4] = {{0, 0, 0, 0}, {0, 32, 0, 1}, {64, 32, 1, 1}, {64, 0, 1, 0}};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(quad->m_pkPositions[i].u, corners[i][0]) << i;
        EXPECT_EQ(quad->m_pkPositions[i].v, corners[i][1]) << i;
        EXPECT_EQ(quad->m_pkTextures[i].u, corners[i][2]) << i;
        EXPECT_EQ(quad->m_pkTextures[i].v, corners[i][3]) << i;
    }
    // A null source does not leave the last camera in place: the pass loses it and stops being
    // ready, although target and quad are still there.
    CopyCameraSettings(nullptr, pass);
    EXPECT_FALSE(pass.IsReady());
    pass.Release();
    EXPECT_FALSE(pass.m_spQuad);
}

// --- the render cursor ----------------------------------------------------------------------

class RenderCursor : public objecttest::DataTreeTest
{
protected:
    // Goes from the dependent to the basic: first the cursor, then the graphic data, then what the
    // base fixture set up.
    void TearDown() override
    {
        ReleaseRenderCursor();
        if (GraphicData::Exists())
            GRAPHICDATA()->Destroy();
        DataTreeTest::TearDown();
    }
};

// A function's static, because the listener is a plain function and has no object to keep its
// records in. It lives across tests, so a test that uses it clears it first.
std::vector<std::string>& CursorRecords()
{
    static std::vector<std::string> records;
    return records;
}
void AddCursorRecord(const WString& text)
{
    CursorRecords().push_back(ToNarrow(text).c_str());
}

TEST_F(RenderCursor, MissingSheetNamesResourceAndFolder)
{
    CursorRecords().clear();
    // The listener belongs to the global error object. It is taken off again right after the call,
    // so that later errors do not land in these records.
    ERROR()->SetErrorListener(NewCallback<FunctionCallback1Param<void, const WString&>>(&AddCursorRecord));
    // Called for its effect alone: the graphic data has to be there before the cursor looks for
    // its sheet.
    GRAPHICDATA();
    // A missing sheet gives null and exactly one report, not a cursor without an image.
    EXPECT_EQ(CreateRenderCursor(NiCursor::Rect{0, 640, 0, 480}, nullptr), nullptr);
    ERROR()->SetErrorListener(nullptr);
    ASSERT_EQ(CursorRecords().size(), 1u);
    // Looks for a part of the text, so whatever the error object puts around the message does not
    // matter.
    EXPECT_NE(CursorRecords()[0].find("graphic resource not found (cursor/system)"), std::string::npos);
}

// Checks the cell, the quad and the hot spot of one image. With cells of 32 x 32 pixels, (160, 32)
// is column 5 of row 1.
TEST(RenderCursorQuad, ImageThirteenCutsItsSheetCell)
{
    // The size matters here, not the pixels: texture coordinates are the cell's pixels divided by
    // 256 and 128.
    NiRefPtr<NiPixelData> pixels = new NiPixelData(256, 128, NiPixelLayout::Rgba8888, 1);
    NiRefPtr<NiSourceTexture> sheet = NiSourceTexture::Create(pixels);
    NiRefPtr<Cursor> cursor = new Cursor(nullptr, NiCursor::Rect{0, 640, 0, 480});
    cursor->SetSheet(sheet);
    cursor->SelectImage(13);
    EXPECT_EQ(cursor->m_iCellX, 160);
    EXPECT_EQ(cursor->m_iCellY, 32);
    auto* data = static_cast<NiScreenGeometryData*>(cursor->GetQuad()->GetModelData());
    const NiScreenElement* quad = data->GetElement(0);
    // The hot spot (10, 6) lies at the origin, so the quad runs from -10 to 32 - 10 = 22 across
    // and from -6 to 32 - 6 = 26 down. In the sheet it covers 0.625 to 0.75 across and 0.25 to 0.5
    // down.
    const float expected[4][4] = {{-10, -6, 160 / 256.0f, 32 / 128.0f},
                                  {-10, 26, 160 / 256.0f, 64 / 128.0f},
                                  {22, 26, 192 / 256.0f, 64 / 128.0f},
                                  {22, -6, 192 / 256.0f, 32 / 128.0f}};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(quad->m_pkPositions[i].u, expected[i][0]) << i;
        EXPECT_EQ(quad->m_pkPositions[i].v, expected[i][1]) << i;
        EXPECT_FLOAT_EQ(quad->m_pkTextures[i].u, expected[i][2]) << i;
        EXPECT_FLOAT_EQ(quad->m_pkTextures[i].v, expected[i][3]) << i;
    }
    EXPECT_STREQ(cursor->GetDebugDescription(), "Cursor image 13 cell (160, 32) hot spot (10, 6)");
    // Images without a cell leave the current one.
    cursor->SelectImage(4);
    // The request for image 4 is ignored as a whole, so the cursor goes on showing 13.
    EXPECT_EQ(cursor->m_iImage, 13);
}

// --- ground layers -------------------------------------------------------------------------------

std::vector<int> ChunkSizes(const LayerGeometry& layer)
{
    // Lists how many triangles each chunk has room for, not how many are in use, in the order of
    // the layer's chunks.
    std::vector<int> sizes;
    for (NiTriShape* chunk : layer.m_kChunks)
        sizes.push_back(static_cast<NiTriShapeDynamicData*>(chunk->GetModelData())->GetTriangleCount());
    return sizes;
}

// A chunk holds at most 21845 triangles, which makes 65535 vertices at three each, the most a
// 16-bit count can express. A budget of 50000 is two full chunks and a rest of 6310, and the rest
// comes first. Budgets of 1 and 0 start with no chunk, although 21846 does leave a chunk of 1.
TEST(LayerChunks, BudgetSplitsRemainderFirst)
{
    const struct
    {
        int32 budget;
        std::vector<int> sizes;
    } cases[] = {{50000, {6310, 21845, 21845}}, {21845, {21845}}, {21846, {1, 21845}}, {1, {}}, {0, {}}};
    for (const auto& c : cases)
    {
        TerrainCellLayer layer(c.budget);
        EXPECT_EQ(ChunkSizes(layer), c.sizes) << c.budget;
    }
}

// Rows 7 and 15 put the vertices on the single point (0.5, 0.5) in both subdivisions tried. For
// row 1 the even subdivision matters: vertex 0 moves from (0.95, 0.05) to (0.975, 0.275), which is
// half the first value plus (0.5, 0.25).
TEST(LayerMask, CaseRowsAndTheEvenSubdivision)
{
    const struct
    {
        int32 row, subdivision;
        float u0, v0, u2, v2;
    } cases[] = {
        {1, 1, 0.95f, 0.05f, 0.95f, 0.45f},  {1, 2, 0.975f, 0.275f, 0.975f, 0.475f},
        {7, 1, 0.5f, 0.5f, 0.5f, 0.5f},      {15, 4, 0.5f, 0.5f, 0.5f, 0.5f},
        {12, 3, 0.45f, 0.95f, 0.05f, 0.95f}, {4, 2, 0.225f, 0.225f, 0.025f, 0.225f},
    };
    for (const auto& c : cases)
    {
        NiFloatPair uv[3];
        TerrainCellLayer::MaskCoordinates(c.row, c.subdivision, uv);
        // Vertices 0 and 2 are compared; vertex 1 is not part of the table.
        EXPECT_NEAR(uv[0].u, c.u0, 1e-6f) << c.row << "/" << c.subdivision;
        EXPECT_NEAR(uv[0].v, c.v0, 1e-6f) << c.row << "/" << c.subdivision;
        EXPECT_NEAR(uv[2].u, c.u2, 1e-6f) << c.row << "/" << c.subdivision;
        EXPECT_NEAR(uv[2].v, c.v2, 1e-6f) << c.row << "/" << c.subdivision;
    }
}

// A ground tile of two triangles over four cells (indices 0, 1, 2, 3) at the origin.
NiRefPtr<NiNode> GroundTile(std::vector<int32> cells, std::vector<uint16> triangles)
{
    // Allocated with new[] because the geometry data takes the array over. All corners have height
    // 5, which a layer lifts to 15.
    NiPoint3* points = new NiPoint3[4]{{0, 0, 5}, {100, 0, 5}, {0, 100, 5}, {100, 100, 5}};
    const uint16 count = uint16(triangles.size() / 3);
    auto* data = new NiTriShapeData(4, points, nullptr, nullptr, nullptr, 0, 0, count,
                                    rendertest::NewArray(triangles));
    NiRefPtr<NiTriShape> shape = new NiTriShape(data);
    auto* indices = new NiIntegersExtraData();
    // One cell number per vertex, stored under the key the layer looks for. The count is taken as
    // given, so a test can pass fewer cells than there are vertices.
    indices->SetArray(uint32(cells.size()), cells.data());
    shape->AddExtraData(GraphicTiledGrid::kCellIndexKey, indices);
    NiRefPtr<NiNode> root = new NiNode();
    root->AttachChild(shape);
    // Brings the world transforms and bounds up to date, which attaching a child alone does not
    // do.
    root->Update(0.0f);
    return root;
}

// The layer's triangles as (u0, v0) of their first vertex and the lifted height.
struct Collected
{
    // The starting values double as the expected result when nothing is collected: no triangles
    // and (-1, -1).
    int triangles = 0;
    float u0 = -1, v0 = -1, z = 0;
};
// Runs a full rebuild over the given tree and sums up all chunks. The sample vertex comes from the
// first chunk in use, since chunks before it may be empty.
Collected Collect(TerrainCellLayer& layer, NiNode* root)
{
    layer.SetSceneRoot(root);
    layer.Rebuild();
    Collected out;
    for (NiTriShape* chunk : layer.m_kChunks)
    {
        auto* data = static_cast<NiTriShapeDynamicData*>(chunk->GetModelData());
        if (data->GetActiveTriangleCount() && out.triangles == 0)
        {
            out.u0 = data->GetTextures()[0].u;
            out.v0 = data->GetTextures()[0].v;
            out.z = data->GetVertices()[0].z;
        }
        // Counts the triangles in use; the chunk's size would count its free room as well.
        out.triangles += data->GetActiveTriangleCount();
    }
    return out;
}

TEST(CellLayerCollect, MarksOnlyTrianglesTouchingTheCellsInARegion)
{
    // The two triangles share the edge from vertex 1 to vertex 2, so vertex 0 belongs to the first
    // alone and vertex 3 to the second alone.
    const std::vector<uint16> twoTriangles = {0, 1, 2, 1, 3, 2};
    // A triangle is taken when a region is there and at least one of its vertices has a marked
    // cell. With cell 0 marked, just the first triangle qualifies. A cell list shorter than the
    // vertices rules out the whole tile, while a vertex index of 7 out of 4 or a repeated index
    // drops that triangle and keeps the other.
    const struct
    {
        const char* name;
        std::vector<int32> cells;   // per vertex
        std::vector<int32> marked;  // the layer's cell set
        bool region;
        std::vector<uint16> list;
        int triangles;
        float u0, v0;
    } cases[] = {
        {"all marked: row 7", {0, 1, 2, 3}, {0, 1, 2, 3}, true, twoTriangles, 2, 0.5f, 0.5f},
        {"region without cells", {0, 1, 2, 3}, {}, true, twoTriangles, 0, -1, -1},
        {"cells without region", {0, 1, 2, 3}, {0, 1, 2, 3}, false, twoTriangles, 0, -1, -1},
        {"first vertex only: row 12", {0, 1, 2, 3}, {0}, true, twoTriangles, 1, 0.45f, 0.95f},
        {"cells of another tile", {0, 1, 2}, {0, 1, 2, 3}, true, twoTriangles, 0, -1, -1},
        {"outside the grid", {-1, -1, 999999, -1}, {0, 1, 2, 3}, true, twoTriangles, 0, -1, -1},
        {"index beyond the vertices", {0, 1, 2, 3}, {0, 1, 2, 3}, true, {0, 1, 7, 1, 3, 2}, 1, 0.5f, 0.5f},
        {"degenerate", {0, 1, 2, 3}, {0, 1, 2, 3}, true, {0, 0, 2, 1, 3, 2}, 1, 0.5f, 0.5f},
    };
    for (const auto& c : cases)
    {
        TerrainCellLayer layer(512);
        layer.m_kCells.insert(c.marked.begin(), c.marked.end());
        if (c.region)
            layer.AddRegion(NiPoint3(50, 50, 0), 60.0f);
        // The tile is a temporary that lives until the end of this statement, so it is still there
        // while Collect rebuilds the layer.
        const Collected got = Collect(layer, GroundTile(c.cells, c.list));
        EXPECT_EQ(got.triangles, c.triangles) << c.name;
        EXPECT_FLOAT_EQ(got.u0, c.u0) << c.name;
        EXPECT_FLOAT_EQ(got.v0, c.v0) << c.name;
        // With nothing collected the height is still its starting value, so it is compared just
        // when there is a triangle.
        if (got.triangles)
        {
            EXPECT_FLOAT_EQ(got.z, 15.0f) << c.name; // lifted by 10
        }
        // The flag is cleared even when nothing was found, so an empty result also counts as up to
        // date.
        EXPECT_FALSE(layer.m_bDirty) << c.name;
    }
}

// A budget of 1 starts without chunks, so the first triangle has to create one. It is made at the
// full size of 21845, and the second triangle fits in as well.
TEST(CellLayerCollect, ABudgetOfOneGrowsAFullChunkAtItsFirstTriangle)
{
    TerrainCellLayer layer(1);
    layer.m_kCells = {0, 1, 2, 3};
    layer.AddRegion(NiPoint3(50, 50, 0), 60.0f);
    EXPECT_EQ(Collect(layer, GroundTile({0, 1, 2, 3}, {0, 1, 2, 1, 3, 2})).triangles, 2);
    EXPECT_EQ(ChunkSizes(layer), std::vector<int>{21845});
}

TEST(LayerChunks, AFullSmallChunkIsReplacedByOneTwiceItsSize)
{
    TerrainCellLayer layer(21846); // chunks of 1 and 21845 triangles
    NiPoint3 points[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    NiFloatPair uv[3];
    // The last argument says whether the layer may grow; false limits it to the chunks it has.
    // This triangle fills the chunk of 1.
    ASSERT_TRUE(layer.AppendTriangle(points, uv, false));
    // Marks the later triangles, so that the first one can be told from them after the copy.
    points[0].x = 7.0f;
    ASSERT_TRUE(layer.AppendTriangle(points, uv, false)); // into the large chunk
    EXPECT_EQ(ChunkSizes(layer), (std::vector<int>{1, 21845}));
    // The large chunk fills; the next triangle doubles the small one and keeps its contents.
    static_cast<NiTriShapeDynamicData*>(layer.m_kChunks[1]->GetModelData())->SetActiveVertexCount(65535);
    // The counts are set by hand to the limit, 21845 triangles and 65535 vertices, which saves
    // appending that many.
    static_cast<NiTriShapeDynamicData*>(layer.m_kChunks[1]->GetModelData())->SetActiveTriangleCount(21845);
    // Both chunks are full and growth is not allowed, so the triangle is refused and the sizes
    // stay as they are.
    EXPECT_FALSE(layer.AppendTriangle(points, uv, false));
    ASSERT_TRUE(layer.AppendTriangle(points, uv, true));
    EXPECT_EQ(ChunkSizes(layer), (std::vector<int>{2, 21845}));
    // Fetched after the growth, because the chunk at index 0 is now another one.
    auto* grown = static_cast<NiTriShapeDynamicData*>(layer.m_kChunks[0]->GetModelData());
    EXPECT_EQ(grown->GetActiveTriangleCount(), 2);
    EXPECT_EQ(grown->GetVertices()[0].x, 0.0f);
    // Vertex 3 is the first of the second triangle, so the new one was added behind the copied
    // one, whose vertex 0 still has x = 0.
    EXPECT_EQ(grown->GetVertices()[3].x, 7.0f);
}

TEST(ProjectedLayerWalk, TriangleSeenFromBelowIsCulled)
{
    NiRefPtr<ProjectedLayer> layer = new ProjectedLayer(512);
    layer->m_fRadius = 100.0f;
    // Comes after the radius is set, because the projector's view has to match the footprint.
    layer->UpdateCamera();
    // Seen from above these run counter-clockwise: (b - a) x (c - a) points along +z. Swapping b
    // and c turns the normal down.
    const NiPoint3 a(-50, -50, 0), b(50, -50, 0), c(-50, 50, 0);
    EXPECT_FALSE(layer->IsTriangleCulled(a, b, c)); // facing up, towards the projector
    EXPECT_TRUE(layer->IsTriangleCulled(a, c, b));  // facing down
    // Off to the side of the footprint.
    EXPECT_TRUE(layer->IsTriangleCulled(a + NiPoint3(5000, 0, 0), b + NiPoint3(5000, 0, 0), c + NiPoint3(5000, 0, 0)));
}

// The dirty flag tells whether Draw rebuilt the layer: it stays set while a condition is missing
// and is cleared by a rebuild.
TEST(ProjectedLayerWalk, DrawsOnlyWithATextureAndAVisibleFootprint)
{
    NiRefPtr<ProjectedLayer> layer = new ProjectedLayer(512);
    layer->m_fRadius = 100.0f;
    // The footprint is 200 wide with a radius of 100, and 1 / 200 = 0.005, so the texture covers
    // it exactly once.
    layer->m_fTextureScaleU = layer->m_fTextureScaleV = 0.005f;
    layer->SetSceneRoot(GroundTile({0, 1, 2, 3}, {0, 1, 2, 1, 3, 2}));
    layer->m_kCentre = NiPoint3(50, 50, 0);
    layer->Draw(nullptr);
    EXPECT_TRUE(layer->m_bDirty); // no mark texture yet
    NiRefPtr<NiPixelData> pixels = new NiPixelData(4, 4, NiPixelLayout::Rgba8888, 1);
    layer->SetTexture(NiSourceTexture::Create(pixels));
    // No camera is passed, so there is no view that could rule the footprint out, and the layer is
    // rebuilt.
    layer->Draw(nullptr);
    EXPECT_FALSE(layer->m_bDirty);
    auto* data = static_cast<NiTriShapeDynamicData*>(layer->m_kChunks[0]->GetModelData());
    EXPECT_EQ(data->GetActiveTriangleCount(), 2);
    // The footprint's centre maps to the texture's centre.
    EXPECT_NEAR(data->GetTextures()[0].u, (0 - 50) * 0.005f + 0.5f, 1e-5f);
    // The v axis runs against y. The vertex at (0, 0) gets u = -50 * 0.005 + 0.5 = 0.25 but v =
    // 0.75.
    EXPECT_NEAR(data->GetTextures()[0].v, -(0 - 50) * 0.005f + 0.5f, 1e-5f);

    // A camera looking away sees no footprint: the layer is not rebuilt.
    NiRefPtr<NiCamera> away = new NiCamera();
    away->SetTranslate(NiPoint3(0, 0, 100000));
    away->Update(0.0f);
    // Set by hand, so that a rebuild in the next Draw would show. Since it stays set, the layer is
    // still due for a rebuild once its footprint is in view.
    layer->m_bDirty = true;
    layer->Draw(away);
    EXPECT_TRUE(layer->m_bDirty);
}
} // namespace
