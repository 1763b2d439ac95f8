#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/dx9renderer/NiDX9GeometryGroup.h"
#include "engine/dx9renderer/NiDX9GroupData.h"
#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/dx9renderer/RecordingRendererSupport.h"
#include "engine/main/NiColorA.h"
#include "engine/main/NiFloatPair.h"
#include "engine/main/NiPoint3.h"
#include "engine/main/NiTriShape.h"
#include "engine/main/NiTriShapeData.h"

using testsupport::RecordingRenderer;

namespace
{
template <class T> T* Copy(std::vector<T> values)
{
    T* array = new T[values.size()];
    std::copy(values.begin(), values.end(), array);
    return array;
}

// A quad of two triangles with normals and one set of texture coordinates.
NiRefPtr<NiTriShape> Quad(std::uint16_t consistency)
{
    auto* data = new NiTriShapeData(
        4, Copy<NiPoint3>({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}),
        Copy<NiPoint3>({{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}}), nullptr,
        Copy<NiFloatPair>({{0, 0}, {1, 0}, {1, 1}, {0, 1}}), 1, 0, 2, Copy<std::uint16_t>({0, 1, 2, 0, 2, 3}));
    data->SetConsistency(consistency);
    return new NiTriShape(data);
}

std::size_t Count(const std::vector<std::string>& lines, const std::string& text)
{
    return std::count_if(lines.begin(), lines.end(),
                         [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

// Locks of vertex buffers.
std::size_t VertexLocks(const std::vector<std::string>& lines)
{
    return std::count_if(lines.begin(), lines.end(),
                         [](const std::string& line) { return line.rfind("VB", 0) == 0 && line.find(" Lock ") != std::string::npos; });
}
} // namespace

// --- packing ----------------------------------------------------------------------------------------

TEST(GeometryPacking, PreloadedDataIsPackedAtTheNextSceneAndDropsWhatItDoesNotKeep)
{
    RecordingRenderer r(d3d9::ShaderModel3Profile());
    NiDX9Renderer* renderer = r.Get();
    NiRefPtr<NiTriShape> kept = Quad(NiGeometryData::STATIC);
    kept->GetModelData()->SetKeepFlags(NiGeometryData::KEEP_XYZ | NiGeometryData::KEEP_INDICES);
    NiRefPtr<NiTriShape> dropped = Quad(NiGeometryData::STATIC);
    NiRefPtr<NiTriShape> queuedThenGone = Quad(NiGeometryData::STATIC);
    NiRefPtr<NiTriShape> changing = Quad(NiGeometryData::VOLATILE);

    EXPECT_FALSE(renderer->PreloadGeometry(nullptr, 0, nullptr, 0, 0));
    for (NiTriShape* shape : {kept.Get(), dropped.Get(), queuedThenGone.Get(), changing.Get()})
        EXPECT_TRUE(renderer->PreloadGeometry(shape, 0, nullptr, 0, 0));
    // Volatile data is packed when drawn.
    EXPECT_EQ(renderer->GetDeferredPackingCount(), 3u);
    EXPECT_EQ(changing->GetModelData()->GetRendererData(), nullptr);
    // Preloading again queues nothing more.
    EXPECT_TRUE(renderer->PreloadGeometry(kept, 0, nullptr, 0, 0));
    EXPECT_EQ(renderer->GetDeferredPackingCount(), 3u);

    // A dropped data leaves the queue: the scene start does not touch it.
    renderer->DropGeometryData(queuedThenGone->GetModelData());
    EXPECT_EQ(renderer->GetDeferredPackingCount(), 2u);
    r.TakeTranscript();
    renderer->BeginScene();
    const std::vector<std::string> lines = r.TakeTranscript();
    EXPECT_EQ(VertexLocks(lines), 2u);
    EXPECT_EQ(Count(lines, "CreateIndexBuffer"), 2u);
    EXPECT_EQ(renderer->GetDeferredPackingCount(), 0u);
    renderer->EndScene();

    // What the keep flags do not keep goes once packed; the marks are cleared.
    NiGeometryData* keptData = kept->GetModelData();
    EXPECT_NE(keptData->GetVertices(), nullptr);
    EXPECT_EQ(keptData->GetNormals(), nullptr);
    EXPECT_NE(static_cast<NiTriShapeData*>(keptData)->GetTriList(), nullptr);
    EXPECT_EQ(keptData->GetDirtyFlags() & NiGeometryData::DIRTY_MASK, 0);
    NiGeometryData* droppedData = dropped->GetModelData();
    EXPECT_EQ(droppedData->GetVertices(), nullptr);
    EXPECT_EQ(static_cast<NiTriShapeData*>(droppedData)->GetTriList(), nullptr);
    auto* groupData = static_cast<NiDX9GroupData*>(droppedData->GetRendererData());
    ASSERT_NE(groupData, nullptr);
    EXPECT_EQ(groupData->m_uiIndexCount, 6u);
    EXPECT_EQ(groupData->m_uiPrimitiveCount, 2u);
    EXPECT_EQ(groupData->m_uiFVF, std::uint32_t(D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1));
}

TEST(GeometryPacking, StaticDataPacksOnceAndVolatileDataEveryTime)
{
    RecordingRenderer r(d3d9::ShaderModel3Profile());
    NiDX9Renderer* renderer = r.Get();
    struct Case
    {
        std::uint16_t consistency;
        std::size_t locksOnSecondPack;
    };
    for (const Case c : {Case{NiGeometryData::STATIC, 0}, Case{NiGeometryData::VOLATILE, 1}})
    {
        NiRefPtr<NiTriShape> shape = Quad(c.consistency);
        NiGeometryData* data = shape->GetModelData();
        NiDX9GroupData* groupData =
            renderer->GetStaticGroup()->CreateGeometryData(data, nullptr, nullptr, 0);
        EXPECT_FALSE(renderer->PackGeometryData(nullptr, data, nullptr, nullptr, 0, false));
        EXPECT_TRUE(renderer->PackGeometryData(groupData, data, nullptr, nullptr, 0, false));
        EXPECT_TRUE(groupData->HasAllStreams());
        EXPECT_TRUE(groupData->m_uiFlags & NiDX9GroupData::HAS_NORMALS);
        EXPECT_EQ((groupData->m_uiFlags & NiDX9GroupData::TEXTURE_SET_MASK) >> NiDX9GroupData::TEXTURE_SET_SHIFT, 1u);
        r.TakeTranscript();
        EXPECT_TRUE(renderer->PackGeometryData(groupData, data, nullptr, nullptr, 0, false));
        EXPECT_EQ(VertexLocks(r.TakeTranscript()), c.locksOnSecondPack) << c.consistency;
        // A forced pack always writes.
        EXPECT_TRUE(renderer->PackGeometryData(groupData, data, nullptr, nullptr, 0, true));
        EXPECT_EQ(VertexLocks(r.TakeTranscript()), 1u);
    }
}
