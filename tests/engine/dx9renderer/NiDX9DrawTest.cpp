/*
 * Runs the DX9 renderer on a recording device and judges it mostly by the transcript of device
 * calls it leaves. The drawing test lets a tracing shader write its pass-loop calls among the
 * device's own and compares the whole with a golden file. The packing tests count or read the
 * vertex-buffer lock lines, because a lock shows that vertex bytes were written or read back. They
 * also inspect the group data, the buffer contents and the arrays left in the geometry. Taking the
 * transcript starts a fresh count, so tests take it just before the step they measure.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "engine/dx9renderer/NiDX9GeometryGroup.h"
#include "engine/dx9renderer/NiDX9GroupData.h"
#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/dx9renderer/RecordingRendererSupport.h"
#include "RendererTestSupport.h"
#include "engine/main/NiColorA.h"
#include "engine/main/NiFloatPair.h"
#include "engine/main/NiPoint3.h"
#include "engine/main/NiTriShape.h"
#include "engine/main/NiTriShapeData.h"
#include "engine/main/NiTriShapeDynamicData.h"
#include "engine/shaders/NiD3DRendererHooks.h"
#include "engine/shaders/NiD3DShaderDeclaration.h"
#include "engine/shaders/NiD3DShaderInterface.h"
#include "support/GoldenFile.h"

namespace nidx9drawtest
{
using testsupport::RecordingRenderer;

namespace
{
// T is deduced from a vector variable, but a braced list gives nothing to deduce from, so such
// callers name it, as in Copy<NiPoint3>({...}).
template <class T> T* Copy(const std::vector<T>& values)
{
    return rendertest::NewArray(values);
}

// A quad of two triangles with normals and one set of texture coordinates.
NiRefPtr<NiTriShape> Quad(std::uint16_t consistency)
{
    // The two triangles share the diagonal from vertex 0 to vertex 2, so four vertices serve six
    // indices. The null argument is the colour array, which is why the vertex format expected of a
    // quad has no diffuse part.
    auto* data = new NiTriShapeData(
        4, Copy<NiPoint3>({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}),
        Copy<NiPoint3>({{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}}), nullptr,
        Copy<NiFloatPair>({{0, 0}, {1, 0}, {1, 1}, {0, 1}}), 1, 0, 2, Copy<std::uint16_t>({0, 1, 2, 0, 2, 3}));
    // Set before the renderer sees the data, since preloading and packing both choose their path
    // by it.
    data->SetConsistency(consistency);
    return new NiTriShape(data);
}

// Counts matching lines, not occurrences: a line that holds the text twice still counts once.
std::size_t Count(const std::vector<std::string>& lines, const std::string& text)
{
    return std::count_if(lines.begin(), lines.end(),
                         [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

// Locks of vertex buffers.
std::size_t VertexLocks(const std::vector<std::string>& lines)
{
    // Searching backwards from position 0 can match only at the start of the line, so this is a
    // prefix test. " Lock " with its capital and spaces leaves Unlock lines out. Read-only locks
    // are counted like writing ones, so a test that reads a buffer back must allow for its own
    // lock.
    return std::count_if(lines.begin(), lines.end(),
                         [](const std::string& line) { return line.rfind("VB", 0) == 0 && line.find(" Lock ") != std::string::npos; });
}
// Writes each call of the pass loop into the transcript; packs and binds as a shader does.
class TraceShader : public NiD3DShaderInterface
{
public:
    // What FirstPass reports; tests change it between draws to get one pass or several.
    std::uint32_t m_uiPasses = 1;
    // Returned by PreProcessPipeline. Zero lets the draw go on; the drawing test sets 1 to have a
    // shape or batch turned away.
    std::uint32_t m_uiRefusal = 0;

    std::uint32_t PreProcessPipeline(NiGeometry*, NiSkinInstance*, NiDX9GroupData*, NiPropertySet*,
                                     NiDynamicEffectState*, const NiPlacement&, const NiBoundSphere&) override
    {
        Note("PreProcessPipeline");
        return m_uiRefusal;
    }
    std::uint32_t ConfigurePipeline(NiGeometry*, NiSkinInstance*, NiDX9GroupData*, NiPropertySet*,
                                    NiDynamicEffectState*, const NiPlacement&, const NiBoundSphere&) override
    {
        Note("ConfigurePipeline");
        return 0;
    }
    std::uint32_t SetupRenderingPass(NiGeometry*, NiSkinInstance*, NiDX9GroupData*, NiPropertySet*,
                                     NiDynamicEffectState*, const NiPlacement&, const NiBoundSphere&) override
    {
        // The number is the zero-based pass, so a two-pass draw notes 0 and then 1.
        Note("SetupRenderingPass " + std::to_string(m_uiPass));
        return 0;
    }
    std::uint32_t SetupTransformations(NiGeometry*, NiSkinInstance*, Partition*, NiDX9GroupData*, NiPropertySet*,
                                       NiDynamicEffectState*, const NiPlacement& world, const NiBoundSphere&) override
    {
        // The translation is cut to a whole number, which keeps the transcript text stable and
        // tells the shapes apart: QuadAt(1, ...) appears as x=1 and QuadAt(2, ...) as x=2.
        Note("SetupTransformations x=" + std::to_string(int(world.m_kTranslate.x)));
        return 0;
    }
    NiDX9GroupData* PrepareGeometryBuffers(NiGeometry* geometry, Partition*, NiDX9GroupData* data,
                                           NiPropertySet*) override
    {
        // Vertices go up in the first pass only; later passes of the same shape bind the buffers
        // already filled. This relies on FirstPass having set the pass back to 0. Without a
        // geometry there is nothing to pack and only the binding below happens.
        if (geometry && m_uiPass == 0)
            NiD3DRendererHooks::PackGeometry(GetD3DRenderer(), data, geometry->GetModelData(), nullptr, nullptr, 0,
                                             false);
        // The binding is repeated in every pass and reads the format, stride and buffers from the
        // group data, so it has to come after the packing that fills them.
        GetD3DDevice()->SetFVF(data->m_uiFVF);
        GetD3DDevice()->SetStreamSource(0, data->GetStream(0)->m_pkBuffer, 0, data->m_kStrides[0]);
        GetD3DDevice()->SetIndices(data->m_pkIndexBuffer.get());
        return data;
    }
    std::uint32_t PostRender(NiGeometry*, NiSkinInstance*, Partition*, NiDX9GroupData*, NiPropertySet*,
                             NiDynamicEffectState*, const NiPlacement&, const NiBoundSphere&) override
    {
        Note("PostRender");
        return 0;
    }
    std::uint32_t FinishPipeline(NiGeometry*, NiSkinInstance*, NiDX9GroupData*, NiPropertySet*,
                                 NiDynamicEffectState*, const NiPlacement&, const NiBoundSphere&) override
    {
        Note("FinishPipeline");
        return 0;
    }
    std::uint32_t FirstPass() override
    {
        // The counter stands at m_uiPasses after a finished loop. Were it not reset, the next
        // shape would start past pass 0 and PrepareGeometryBuffers would never pack it.
        m_uiPass = 0;
        return m_uiPasses;
    }
    // Steps first, then returns how many passes are left, with 0 ending the loop. With two passes
    // the first call moves to pass 1 and returns 1, the second returns 0; with one pass the first
    // call already returns 0. The comparison also keeps the unsigned subtraction from wrapping.
    std::uint32_t AdvancePass() override { return ++m_uiPass < m_uiPasses ? m_uiPasses - m_uiPass : 0; }

private:
    // The cast holds only while the renderer runs on a RecordingDevice. Writing into the device's
    // own transcript keeps the notes in true order with the device calls around them.
    void Note(const std::string& text) { static_cast<RecordingDevice*>(GetD3DDevice())->AddNote(text); }

    std::uint32_t m_uiPass = 0;
};

// Update has to follow SetTranslate, because the shader notes the world placement, which is worked
// out from the local translation at that point.
NiRefPtr<NiTriShape> QuadAt(float x, TraceShader* shader)
{
    NiRefPtr<NiTriShape> shape = Quad(NiGeometryData::MUTABLE);
    shape->SetTranslate(NiPoint3(x, 0, 0));
    shape->Update(0.0f);
    shape->SetShader(shader);
    return shape;
}
} // namespace

// --- drawing -----------------------------------------------------------------------------------------

TEST(Drawing, ShapesAndBatchesRunTheShadersPassLoop)
{
    RecordingRenderer r(d3d9::ShaderModel3Profile());
    NiDX9Renderer* renderer = r.Get();
    NiRefPtr<TraceShader> shader = new TraceShader;
    ASSERT_TRUE(shader->Initialize(renderer));
    NiRefPtr<NiTriShape> first = QuadAt(1, shader);
    NiRefPtr<NiTriShape> second = QuadAt(2, shader);
    RecordingDevice& device = r.Device();

    // This draw comes before BeginScene on purpose: the shape must not even get renderer data,
    // which shows that nothing was packed.
    renderer->DrawShape(first);
    EXPECT_EQ(first->GetModelData()->GetRendererData(), nullptr) << "outside a scene nothing is drawn";
    renderer->BeginScene();
    // Drops what start-up and the scene start recorded, so the golden file begins at the first
    // note.
    device.Transcript().Clear();
    device.AddNote("one shape, two passes");
    // Applies to this draw alone; the count goes back to 1 before the batches, which therefore run
    // a single pass each.
    shader->m_uiPasses = 2;
    renderer->DrawShape(first);
    device.AddNote("a refused object draws nothing");
    // The second shape has not been drawn yet, so packing or drawing done in spite of the refusal
    // would show up in the transcript.
    shader->m_uiRefusal = 1;
    renderer->DrawShape(second);
    shader->m_uiRefusal = 0;
    shader->m_uiPasses = 1;

    device.AddNote("an empty batch only lets the shader go");
    renderer->BeginBatch(nullptr, nullptr);
    renderer->EndBatch();
    device.AddNote("a batch of two sets up the pass once");
    renderer->BeginBatch(nullptr, nullptr);
    renderer->BatchShape(first);
    renderer->BatchShape(second);
    renderer->EndBatch();
    device.AddNote("a refused batch draws nothing and keeps no entry for the next one");
    // The refused batch holds the first shape and the next one only the second. An entry left over
    // from the refused batch would appear in the golden transcript as an extra x=1.
    shader->m_uiRefusal = 1;
    renderer->BeginBatch(nullptr, nullptr);
    renderer->BatchShape(first);
    renderer->EndBatch();
    shader->m_uiRefusal = 0;
    renderer->BeginBatch(nullptr, nullptr);
    renderer->BatchShape(second);
    renderer->EndBatch();
    EXPECT_FALSE(renderer->IsBatchOpen());
    renderer->EndScene();
    // The order of notes and device calls is checked here as a whole, so a change in the sequence
    // of the pass loop needs a matching change in the golden file.
    EXPECT_TRUE(testsupport::MatchesGolden("engine/dx9renderer", "shader_passes.txt", device.GetTranscript()));
}

// --- packing ----------------------------------------------------------------------------------------

TEST(GeometryPacking, PreloadedDataIsPackedAtTheNextSceneAndDropsWhatItDoesNotKeep)
{
    RecordingRenderer r(d3d9::ShaderModel3Profile());
    NiDX9Renderer* renderer = r.Get();
    NiRefPtr<NiTriShape> kept = Quad(NiGeometryData::STATIC);
    // Positions and indices are kept but normals are not, so one shape shows both outcomes after
    // packing.
    kept->GetModelData()->SetKeepFlags(NiGeometryData::KEEP_XYZ | NiGeometryData::KEEP_INDICES);
    NiRefPtr<NiTriShape> dropped = Quad(NiGeometryData::STATIC);
    NiRefPtr<NiTriShape> queuedThenGone = Quad(NiGeometryData::STATIC);
    NiRefPtr<NiTriShape> changing = Quad(NiGeometryData::VOLATILE);

    EXPECT_FALSE(renderer->PreloadGeometry(nullptr, 0, nullptr, 0, 0));
    for (NiTriShape* shape : {kept.Get(), dropped.Get(), queuedThenGone.Get(), changing.Get()})
        EXPECT_TRUE(renderer->PreloadGeometry(shape, 0, nullptr, 0, 0));
    // Volatile data is packed when drawn.
    EXPECT_EQ(renderer->GetDeferredPackingCount(), 3u);
    // No renderer data yet: preloading accepts the volatile shape and returns true but leaves it
    // untouched, hence three queued out of four.
    EXPECT_EQ(changing->GetModelData()->GetRendererData(), nullptr);
    // Preloading again queues nothing more.
    EXPECT_TRUE(renderer->PreloadGeometry(kept, 0, nullptr, 0, 0));
    EXPECT_EQ(renderer->GetDeferredPackingCount(), 3u);

    // A dropped data leaves the queue: the scene start does not touch it.
    renderer->DropGeometryData(queuedThenGone->GetModelData());
    // Dropping must happen while the entry still waits in the queue, before BeginScene works
    // through it.
    EXPECT_EQ(renderer->GetDeferredPackingCount(), 2u);
    r.TakeTranscript();
    renderer->BeginScene();
    const std::vector<std::string> lines = r.TakeTranscript();
    // One vertex lock and one index buffer for each of the two shapes still queued; a third would
    // mean that the dropped data was packed after all.
    EXPECT_EQ(VertexLocks(lines), 2u);
    EXPECT_EQ(Count(lines, "CreateIndexBuffer"), 2u);
    EXPECT_EQ(renderer->GetDeferredPackingCount(), 0u);
    renderer->EndScene();

    // What the keep flags do not keep goes once packed; the marks are cleared.
    NiGeometryData* keptData = kept->GetModelData();
    EXPECT_NE(keptData->GetVertices(), nullptr);
    EXPECT_EQ(keptData->GetNormals(), nullptr);
    EXPECT_NE(static_cast<NiTriShapeData*>(keptData)->GetTriList(), nullptr);
    // With the marks cleared, a later pack of static data has no reason to write again.
    EXPECT_EQ(keptData->GetDirtyFlags() & NiGeometryData::DIRTY_MASK, 0);
    NiGeometryData* droppedData = dropped->GetModelData();
    // No keep flags were set on this shape, so its positions and indices are both gone. The group
    // data must hold by itself everything drawing needs, which the next checks confirm.
    EXPECT_EQ(droppedData->GetVertices(), nullptr);
    EXPECT_EQ(static_cast<NiTriShapeData*>(droppedData)->GetTriList(), nullptr);
    auto* groupData = static_cast<NiDX9GroupData*>(droppedData->GetRendererData());
    ASSERT_NE(groupData, nullptr);
    // Two triangles of three indices each. The count outlives the index array it came from, which
    // has just been found null.
    EXPECT_EQ(groupData->m_uiIndexCount, 6u);
    EXPECT_EQ(groupData->m_uiPrimitiveCount, 2u);
    // Normals and one texture set appear because the quad brings those arrays; there is no colour
    // bit because it brings none.
    EXPECT_EQ(groupData->m_uiFVF, std::uint32_t(D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1));
}

TEST(GeometryPacking, StaticDataPacksOnceAndVolatileDataEveryTime)
{
    RecordingRenderer r(d3d9::ShaderModel3Profile());
    NiDX9Renderer* renderer = r.Get();
    struct Case
    {
        std::uint16_t consistency;
        // Vertex locks expected from packing the same unchanged data again without force: 0 for
        // static, 1 for volatile.
        std::size_t locksOnSecondPack;
    };
    for (const Case c : {Case{NiGeometryData::STATIC, 0}, Case{NiGeometryData::VOLATILE, 1}})
    {
        NiRefPtr<NiTriShape> shape = Quad(c.consistency);
        NiGeometryData* data = shape->GetModelData();
        // Both kinds of data go through the static group here, so the differing lock counts come
        // from the consistency and not from the group.
        NiDX9GroupData* groupData =
            renderer->GetStaticGroup()->CreateGeometryData(data, nullptr, nullptr, 0);
        // Without group data there is nowhere to pack to, and the call reports that by returning
        // false.
        EXPECT_FALSE(renderer->PackGeometryData(nullptr, data, nullptr, nullptr, 0, false));
        EXPECT_TRUE(renderer->PackGeometryData(groupData, data, nullptr, nullptr, 0, false));
        EXPECT_TRUE(groupData->HasAllStreams());
        EXPECT_TRUE(groupData->m_uiFlags & NiDX9GroupData::HAS_NORMALS);
        // The number of texture sets is stored as a bit field within the flags, so it has to be
        // masked and shifted before it can be compared with 1.
        EXPECT_EQ((groupData->m_uiFlags & NiDX9GroupData::TEXTURE_SET_MASK) >> NiDX9GroupData::TEXTURE_SET_SHIFT, 1u);
        // Discards the first pack's locks, so that the next count covers the second pack only.
        r.TakeTranscript();
        EXPECT_TRUE(renderer->PackGeometryData(groupData, data, nullptr, nullptr, 0, false));
        EXPECT_EQ(VertexLocks(r.TakeTranscript()), c.locksOnSecondPack) << c.consistency;
        // A forced pack always writes.
        EXPECT_TRUE(renderer->PackGeometryData(groupData, data, nullptr, nullptr, 0, true));
        EXPECT_EQ(VertexLocks(r.TakeTranscript()), 1u);
    }
}

// Static data drawn by a position-only shader (a shadow pass) and then by its own shader
// again is packed anew for the wider layout, once per change of layout.
TEST(GeometryPacking, StaticDataIsPackedAgainForAnotherDeclaration)
{
    using Decl = NiD3DShaderDeclaration;
    RecordingRenderer r(d3d9::ShaderModel3Profile());
    NiDX9Renderer* renderer = r.Get();
    // This layout holds three floats a vertex, 12 bytes; the other adds a normal and a texture
    // pair for 12 + 12 + 8 = 32.
    NiRefPtr<Decl> positions = Decl::Create(renderer, 4, 1);
    NiRefPtr<Decl> full = Decl::Create(renderer, 4, 1);
    ASSERT_TRUE(positions && full);
    ASSERT_TRUE(positions->SetEntryByParameter(0, 0, Decl::SHADERPARAM_POSITION, D3DDECLTYPE_FLOAT3, 0));
    ASSERT_TRUE(full->SetEntryByParameter(0, 0, Decl::SHADERPARAM_POSITION, D3DDECLTYPE_FLOAT3, 0));
    ASSERT_TRUE(full->SetEntryByParameter(1, 3, Decl::SHADERPARAM_NORMAL, D3DDECLTYPE_FLOAT3, 0));
    ASSERT_TRUE(full->SetEntryByParameter(2, 7, Decl::SHADERPARAM_TEXCOORD0, D3DDECLTYPE_FLOAT2, 0));
    ASSERT_EQ(full->GetStreamStride(0), 32u);

    NiRefPtr<NiTriShape> shape = Quad(NiGeometryData::STATIC);
    NiGeometryData* data = shape->GetModelData();
    NiDX9GroupData* groupData = renderer->GetStaticGroup()->CreateGeometryData(data, nullptr, nullptr, 0);
    // The first pack uses the narrow layout, so the first step below has to widen it.
    ASSERT_TRUE(renderer->PackGeometryData(groupData, data, nullptr, positions, 0, false));
    EXPECT_EQ(groupData->m_pkVertexDeclaration, positions->GetD3DDeclaration());
    struct Step
    {
        Decl* declaration;
        std::size_t locks;
    };
    // Moving to the full layout writes once, and asking for it again writes nothing. Going back to
    // positions writes again although 12 bytes a vertex would fit where 32 did: a different layout
    // forces the pack, not a lack of room. The last step shows that a layout used earlier is not
    // remembered.
    for (const Step s : {Step{full, 1}, Step{full, 0}, Step{positions, 1}, Step{full, 1}})
    {
        r.TakeTranscript();
        ASSERT_TRUE(renderer->PackGeometryData(groupData, data, nullptr, s.declaration, 0, false));
        EXPECT_EQ(VertexLocks(r.TakeTranscript()), s.locks) << s.declaration->GetStreamStride(0);
        EXPECT_EQ(groupData->m_pkVertexDeclaration, s.declaration->GetD3DDeclaration());
        const NiDX9GroupData::Stream* stream = groupData->GetStream(0);
        ASSERT_NE(stream, nullptr);
        // Four vertices need at least 48 bytes in the narrow layout and 128 in the full one; the
        // stream may be larger.
        EXPECT_GE(stream->m_uiSize, 4u * s.declaration->GetStreamStride(0));
    }
}
// Dynamic data kept packed goes up byte for byte as the fixed-function layout of its arrays
// would, then only in the range written since; a shader's layout reads arrays that caught up.
TEST(GeometryPacking, PackedVerticesGoUpInTheirChangedRangeAndArraysCatchUpForAShader)
{
    using Decl = NiD3DShaderDeclaration;
    using Packed = NiTriShapeDynamicData::PackedVertex;
    RecordingRenderer r(d3d9::ShaderModel3Profile());
    NiDX9Renderer* renderer = r.Get();
    constexpr std::uint16_t kVertices = 8;
    // Builds equal data twice, once packed and once as plain arrays, so that the two upload paths
    // can be compared byte for byte. Alpha runs from 0 to 1 in sevenths, which do not fall on
    // whole 8-bit steps and so test the rounding as well.
    const auto MakeData = [](bool packed)
    {
        std::vector<NiPoint3> positions;
        std::vector<NiColorA> colours;
        std::vector<NiFloatPair> uvs;
        for (std::uint16_t i = 0; i < kVertices; ++i)
        {
            positions.emplace_back(float(i), 2.0f, -3.0f);
            // Channels that round, clamp and fall below zero.
            colours.emplace_back(0.5f, 1.2f, -0.1f, float(i) / 7.0f);
            uvs.emplace_back(0.25f * float(i), 1.0f);
        }
        NiRefPtr<NiTriShapeDynamicData> data = new NiTriShapeDynamicData(
            kVertices, Copy(positions), nullptr, Copy(colours), Copy(uvs), 1, 0, 2,
            Copy<std::uint16_t>({0, 1, 2, 4, 5, 6}), kVertices, 2);
        data->SetConsistency(NiGeometryData::MUTABLE);
        // KeepPacked is called only when packed is true, since the || stops early otherwise.
        EXPECT_TRUE(!packed || data->KeepPacked());
        return data;
    };
    // Packs without force, then returns the stream's bytes. Group data is made on the first call
    // and reused later, which lets repeated calls test partial uploads. The read-back takes a
    // vertex lock of its own, so each Upload adds one to the count even when nothing was written.
    const auto Upload = [&](NiTriShapeDynamicData& data, Decl* declaration)
    {
        auto* groupData = static_cast<NiDX9GroupData*>(data.GetRendererData());
        if (!groupData)
            groupData = renderer->GetStaticGroup()->CreateGeometryData(&data, nullptr, nullptr, 0);
        EXPECT_TRUE(renderer->PackGeometryData(groupData, &data, nullptr, declaration, 0, false));
        const NiDX9GroupData::Stream& stream = *groupData->GetStream(0);
        void* bytes = nullptr;
        EXPECT_EQ(stream.m_pkBuffer->Lock(stream.m_uiOffset, stream.m_uiSize, &bytes, D3DLOCK_READONLY), D3D_OK);
        std::vector<std::uint8_t> contents(static_cast<std::uint8_t*>(bytes),
                                           static_cast<std::uint8_t*>(bytes) + stream.m_uiSize);
        stream.m_pkBuffer->Unlock();
        return contents;
    };

    NiRefPtr<NiTriShapeDynamicData> packed = MakeData(true);
    NiRefPtr<NiTriShapeDynamicData> plain = MakeData(false);
    const std::vector<std::uint8_t> first = Upload(*packed, nullptr);
    ASSERT_GE(first.size(), kVertices * sizeof(Packed));
    // A packed vertex is 24 bytes: 12 for the position, 4 for the colour and 8 for the texture
    // pair.
    EXPECT_EQ(std::memcmp(first.data(), packed->GetPackedVertices(), kVertices * sizeof(Packed)), 0);
    const std::vector<std::uint8_t> reference = Upload(*plain, nullptr);
    ASSERT_EQ(reference.size(), first.size());
    // The plain data had its float colours converted during the upload, while the packed data was
    // converted earlier by KeepPacked. Equal bytes mean that both round and clamp alike.
    EXPECT_EQ(std::memcmp(first.data(), reference.data(), kVertices * sizeof(Packed)), 0);

    // Two vertices rewritten: one lock of just their bytes.
    r.TakeTranscript();
    packed->GetPackedVertices()[5] = Packed{50.0f, 51.0f, 52.0f, 0xFF00FF00u, 0.5f, 0.75f};
    packed->GetPackedVertices()[6] = Packed{60.0f, 61.0f, 62.0f, 0x80FFFFFFu, 0.0f, 0.25f};
    // Writes through the pointer go unnoticed until they are marked. The arguments are the first
    // vertex and a count, here vertices 5 and 6.
    packed->MarkPackedChanged(5, 2);
    const std::vector<std::uint8_t> second = Upload(*packed, nullptr);
    const std::vector<std::string> lines = r.TakeTranscript();
    std::vector<std::string> locks;
    for (const std::string& line : lines)
        if (line.rfind("VB", 0) == 0 && line.find(" Lock ") != std::string::npos)
            locks.push_back(line.substr(line.find(" Lock ")));
    const std::uint32_t offset = static_cast<NiDX9GroupData*>(packed->GetRendererData())->GetStream(0)->m_uiOffset;
    // The write's own lock, then the test's read-back.
    ASSERT_EQ(locks.size(), 2u);
    // Vertex 5 starts 5 * 24 = 120 bytes into the stream and two vertices take 48. The stream's
    // own offset is added because the lock is given relative to the buffer.
    EXPECT_EQ(locks[0], " Lock " + std::to_string(offset + 5 * 24) + " 48 0x0");
    // All eight vertices are compared, so the six outside the locked range must have kept their
    // earlier bytes.
    EXPECT_EQ(std::memcmp(second.data(), packed->GetPackedVertices(), kVertices * sizeof(Packed)), 0);
    // Equal ends mean an empty range: the upload used up the change.
    EXPECT_EQ(packed->GetPackedChangeFirst(), packed->GetPackedChangeEnd());
    // Nothing written since: nothing to upload.
    r.TakeTranscript();
    Upload(*packed, nullptr);
    // The single lock is Upload's own read-back, so the pack took none.
    EXPECT_EQ(VertexLocks(r.TakeTranscript()), 1u);

    // A shader's layout (position, colour as four floats) reads the arrays: they caught up.
    NiRefPtr<Decl> full = Decl::Create(renderer, 3, 1);
    ASSERT_TRUE(full);
    ASSERT_TRUE(full->SetEntryByParameter(0, 0, Decl::SHADERPARAM_POSITION, D3DDECLTYPE_FLOAT3, 0));
    ASSERT_TRUE(full->SetEntryByParameter(1, 4, Decl::SHADERPARAM_COLOR, D3DDECLTYPE_FLOAT4, 0));
    ASSERT_TRUE(full->SetEntryByParameter(2, 7, Decl::SHADERPARAM_TEXCOORD0, D3DDECLTYPE_FLOAT2, 0));
    // 12 for the position, 16 for four colour floats and 8 for the texture pair. The packed
    // 24-byte vertex cannot be copied into this, so the upload has to go through the arrays.
    ASSERT_EQ(full->GetStreamStride(0), 36u);
    const std::vector<std::uint8_t> shaded = Upload(*packed, full);
    ASSERT_GE(shaded.size(), kVertices * 36u);
    // Vertices 5 and 6 were rewritten in packed form only, so their values prove that the arrays
    // were brought up to date. Alpha 0x80 is 128 and reads back as 128/255. Vertex 1 was never
    // rewritten and must still have its original 1/7.
    for (const auto& [vertex, x, alpha] : {std::tuple{5, 50.0f, 1.0f}, std::tuple{6, 60.0f, 128.0f / 255.0f},
                                          std::tuple{1, 1.0f, 1.0f / 7.0f}})
    {
        // Nine floats make up the 36-byte vertex: 0 to 2 position, 3 to 6 colour with alpha last,
        // 7 and 8 texture.
        float values[9];
        std::memcpy(values, shaded.data() + 36 * vertex, sizeof values);
        EXPECT_EQ(values[0], x) << vertex;
        // The tolerance is one step of an 8-bit channel, since alpha has passed through the packed
        // colour: 1/7 becomes about 36/255, off by less than 0.002.
        EXPECT_NEAR(values[6], alpha, 1.0f / 255.0f) << vertex;
    }
    EXPECT_EQ(packed->GetVertices()[6], NiPoint3(60.0f, 61.0f, 62.0f));
    EXPECT_EQ(packed->GetTextures()[5], NiFloatPair(0.5f, 0.75f));
}

// On the recording device a packed geometry's own buffer is made over its packed vertices: the
// upload's lock is still taken, over the very memory the writer filled. Packed anew, the old
// buffer gets copies; and the buffer keeps its memory after the data is gone.
TEST(GeometryPacking, OwnBufferOfPackedVerticesIsThatMemoryAndOutlivesTheData)
{
    using Packed = NiTriShapeDynamicData::PackedVertex;
    RecordingRenderer r(d3d9::ShaderModel3Profile());
    NiDX9Renderer* renderer = r.Get();
    constexpr std::uint16_t kVertices = 4;
    NiRefPtr<NiTriShapeDynamicData> data = new NiTriShapeDynamicData(
        kVertices, Copy(std::vector<NiPoint3>(kVertices, NiPoint3(1.0f, 2.0f, 3.0f))), nullptr,
        Copy(std::vector<NiColorA>(kVertices, NiColorA(1, 1, 1, 1))), Copy(std::vector<NiFloatPair>(kVertices)), 1, 0,
        2, Copy<std::uint16_t>({0, 1, 2, 0, 2, 3}), kVertices, 2);
    data->SetConsistency(NiGeometryData::MUTABLE);
    ASSERT_TRUE(data->KeepPacked());
    NiDX9GroupData* groupData = renderer->GetStaticGroup()->CreateGeometryData(data, nullptr, nullptr, 0);
    ASSERT_TRUE(renderer->PackGeometryData(groupData, data, nullptr, nullptr, 0, false));
    // A plain pointer without a reference of its own; the test adds one before it lets the data
    // go.
    IDirect3DVertexBuffer9* buffer = groupData->GetStream(0)->m_pkBuffer;
    // Locking with offset and size 0 covers the whole buffer. The lambda uses only the buffer and
    // a constant, never the data, so it can still be called once the data is gone.
    const auto Contents = [buffer]
    {
        void* bytes = nullptr;
        EXPECT_EQ(buffer->Lock(0, 0, &bytes, D3DLOCK_READONLY), D3D_OK);
        std::vector<Packed> vertices(kVertices);
        if (bytes)
            std::memcpy(vertices.data(), bytes, sizeof(Packed) * kVertices);
        buffer->Unlock();
        return vertices;
    };
    void* bytes = nullptr;
    ASSERT_EQ(buffer->Lock(24, 24, &bytes, D3DLOCK_READONLY), D3D_OK);
    buffer->Unlock();
    // A lock at byte 24 must return the address of packed vertex 1 itself; a buffer with storage
    // of its own would return another address.
    EXPECT_EQ(bytes, data->GetPackedVertices() + 1);

    r.TakeTranscript();
    data->GetPackedVertices()[2] = Packed{7.0f, 8.0f, 9.0f, 0xFF102030u, 0.5f, 0.25f};
    data->MarkPackedChanged(2, 1);
    ASSERT_TRUE(renderer->PackGeometryData(groupData, data, nullptr, nullptr, 0, false));
    EXPECT_EQ(VertexLocks(r.TakeTranscript()), 1u) << "the upload keeps its lock";

    // Packing anew parts the data's packed vertices from the memory under the buffer. From here on
    // an upload has to copy, and the buffer must still end up with the same bytes.
    ASSERT_TRUE(data->KeepPacked());
    data->GetPackedVertices()[1] = Packed{4.0f, 5.0f, 6.0f, 0x80FFFFFFu, 1.0f, 0.0f};
    data->MarkPackedChanged(1, 1);
    ASSERT_TRUE(renderer->PackGeometryData(groupData, data, nullptr, nullptr, 0, false));
    // The same buffer stays in use, so the comparison below reads the one made over the earlier
    // memory.
    EXPECT_EQ(groupData->GetStream(0)->m_pkBuffer, buffer);
    const std::vector<Packed> copied = Contents();
    EXPECT_EQ(std::memcmp(copied.data(), data->GetPackedVertices(), sizeof(Packed) * kVertices), 0);

    // This reference keeps the buffer alive through the release of the data, so the read that
    // follows tests the memory beneath it and not the buffer's lifetime.
    buffer->AddRef();
    data = nullptr;
    // The 4.0 was written to vertex 1 after the second KeepPacked, so it can have reached the
    // buffer only by the copying upload.
    EXPECT_EQ(Contents()[1].x, 4.0f);
    buffer->Release();
}

// A shader whose layout is the packed vertex member by member takes the packed vertices as
// they stand, in their changed range, and leaves the arrays behind; any other layout does not.
TEST(GeometryPacking, AShaderLayoutOfThePackedMembersTakesPackedVerticesAsTheyStand)
{
    using Decl = NiD3DShaderDeclaration;
    using Packed = NiTriShapeDynamicData::PackedVertex;
    RecordingRenderer r(d3d9::ShaderModel3Profile());
    NiDX9Renderer* renderer = r.Get();
    struct Member
    {
        std::uint32_t parameter, type, stream;
    };
    const Member position{Decl::SHADERPARAM_POSITION, D3DDECLTYPE_FLOAT3, 0};
    const Member colour{Decl::SHADERPARAM_COLOR, D3DDECLTYPE_D3DCOLOR, 0};
    const Member uv{Decl::SHADERPARAM_TEXCOORD0, D3DDECLTYPE_FLOAT2, 0};
    // Turns a list of members into a declaration, using a member's place in the list as both entry
    // and register number. The stream count is the highest stream named plus one, so a member in
    // stream 1 gives two streams. Room is made for four entries, which the longest list below
    // fills.
    const auto Make = [renderer](std::initializer_list<Member> members)
    {
        std::uint32_t streams = 1;
        for (const Member& m : members)
            streams = std::max(streams, m.stream + 1);
        NiRefPtr<Decl> declaration = Decl::Create(renderer, 4, streams);
        std::uint32_t entry = 0;
        for (const Member& m : members)
        {
            EXPECT_TRUE(declaration->SetEntryByParameter(entry, entry, m.parameter, m.type, m.stream));
            ++entry;
        }
        return declaration;
    };
    const struct
    {
        const char* what;
        NiRefPtr<Decl> declaration;
        // Whether packed vertices may be uploaded under this layout without conversion. Each
        // refused layout departs from the accepted one in a single respect: colour type, order, an
        // extra member or a second stream.
        bool takes;
    } layouts[] = {
        {"the packed members", Make({position, colour, uv}), true},
        {"colour as four floats", Make({position, {Decl::SHADERPARAM_COLOR, D3DDECLTYPE_FLOAT4, 0}, uv}), false},
        {"another order", Make({position, uv, colour}), false},
        {"a normal besides", Make({position, colour, uv, {Decl::SHADERPARAM_NORMAL, D3DDECLTYPE_FLOAT3, 0}}), false},
        {"the cell in a second stream", Make({position, colour, {Decl::SHADERPARAM_TEXCOORD0, D3DDECLTYPE_FLOAT2, 1}}),
         false},
    };
    for (const auto& l : layouts)
        EXPECT_EQ(l.declaration->TakesPackedVertices(), l.takes) << l.what;

    constexpr std::uint16_t kVertices = 8;
    std::vector<NiPoint3> positions(kVertices, NiPoint3(1.0f, 2.0f, 3.0f));
    NiRefPtr<NiTriShapeDynamicData> data = new NiTriShapeDynamicData(
        kVertices, Copy(positions), nullptr, Copy(std::vector<NiColorA>(kVertices, NiColorA(1, 1, 1, 1))),
        Copy(std::vector<NiFloatPair>(kVertices)), 1, 0, 2, Copy<std::uint16_t>({0, 1, 2, 4, 5, 6}), kVertices, 2);
    data->SetConsistency(NiGeometryData::MUTABLE);
    ASSERT_TRUE(data->KeepPacked());
    NiDX9GroupData* groupData = renderer->GetStaticGroup()->CreateGeometryData(data, nullptr, nullptr, 0);
    // A plain pointer is enough, as the layouts array holds the reference until the test ends.
    Decl* shader = layouts[0].declaration;
    ASSERT_TRUE(renderer->PackGeometryData(groupData, data, nullptr, shader, 0, false));
    EXPECT_EQ(groupData->m_pkVertexDeclaration, shader->GetD3DDeclaration());

    r.TakeTranscript();
    data->GetPackedVertices()[3] = Packed{30.0f, 31.0f, 32.0f, 0x80FF0000u, 0.5f, 0.25f};
    data->MarkPackedChanged(3, 1);
    ASSERT_TRUE(renderer->PackGeometryData(groupData, data, nullptr, shader, 0, false));
    std::vector<std::string> locks;
    for (const std::string& line : r.TakeTranscript())
        if (line.rfind("VB", 0) == 0 && line.find(" Lock ") != std::string::npos)
            locks.push_back(line.substr(line.find(" Lock ")));
    const NiDX9GroupData::Stream& stream = *groupData->GetStream(0);
    // Only the upload is in this transcript; the read-back below comes after it was taken, so one
    // lock is expected here and not two.
    ASSERT_EQ(locks.size(), 1u) << testing::PrintToString(locks);
    // Cuts the line at its last space to leave the lock flags out of the comparison. Vertex 3
    // starts at 3 * 24 = 72 bytes into the stream, and one vertex is 24 bytes long.
    EXPECT_EQ(locks[0].substr(0, locks[0].rfind(' ')), " Lock " + std::to_string(stream.m_uiOffset + 3 * 24) + " 24");
    void* bytes = nullptr;
    ASSERT_EQ(stream.m_pkBuffer->Lock(stream.m_uiOffset, kVertices * sizeof(Packed), &bytes, D3DLOCK_READONLY), D3D_OK);
    EXPECT_EQ(std::memcmp(bytes, data->GetPackedVertices(), kVertices * sizeof(Packed)), 0);
    stream.m_pkBuffer->Unlock();
    // The packed vertex now holds 30, 31, 32 while the array keeps its first values. Code that
    // reads the arrays after such an upload gets old positions.
    EXPECT_EQ(data->GetVertices()[3], NiPoint3(1.0f, 2.0f, 3.0f)) << "no arrays brought in step for this layout";
}
} // namespace nidx9drawtest
