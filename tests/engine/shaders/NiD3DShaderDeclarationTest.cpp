/*
 * Checks how a shader declaration lays out vertex streams and fills them with geometry, down to
 * the exact bytes. The first test covers layout: entries set per stream determine offsets and
 * strides, and the Direct3D declaration is created when it is asked for. A table then pins each
 * raw conversion from source format to declared type. The later tests combine the two, packing
 * model data into a caller's memory or a record's vertex buffer, with changes, partitions and
 * skinning. Tests that need a device share a fixture whose renderer records its calls as text.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/dx9renderer/NiDX9GeometryGroup.h"
#include "engine/dx9renderer/RecordingRendererSupport.h"
#include "engine/main/NiColorA.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiPlacement.h"
#include "engine/main/NiSkinData.h"
#include "engine/main/NiSkinInstance.h"
#include "engine/main/NiFloatPair.h"
#include "engine/main/NiPoint3.h"
#include "engine/main/NiTriShapeData.h"
#include "engine/shaders/NiD3DShaderDeclaration.h"
#include "engine/shaders/NiD3DVertexPacking.h"

namespace
{
using Decl = NiD3DShaderDeclaration;
using NiD3DVertexPacking::SourceFormat;

// Counts the lines that begin with the given call name. Searching backwards from position 0 can
// match only at the very start, so a name that turns up later among a line's arguments is not
// counted.
std::size_t Count(const std::vector<std::string>& lines, const std::string& call)
{
    std::size_t n = 0;
    for (const std::string& line : lines)
        n += line.rfind(call, 0) == 0;
    return n;
}

// Reads a value out of packed bytes at any offset. Copying avoids the alignment and aliasing
// trouble of a pointer cast. The caller must keep offset plus the size of T within the vector, as
// nothing checks it.
template <class T> T At(const std::vector<std::uint8_t>& bytes, std::size_t offset)
{
    T value;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

// The framework builds a new fixture for each test, so no test sees calls or device objects left
// by another.
struct Declarations : testing::Test
{
    testsupport::RecordingRenderer renderer{d3d9::ShaderModel3Profile()};
};
} // namespace

TEST_F(Declarations, LaysOutStreamsAndBuildsTheDeclarationOnDemand)
{
    // One stream more than the device's limit is refused with null.
    EXPECT_EQ(Decl::Create(renderer.Get(), 4, renderer.Caps().MaxStreams + 1), nullptr);
    NiRefPtr<Decl> declaration = Decl::Create(renderer.Get(), 4, 2);
    ASSERT_NE(declaration, nullptr);
    EXPECT_EQ(declaration->GetD3DDeclaration(), nullptr) << "no used entry";
    // Here the entry number comes first and the stream last, while SetEntry and GetEntry below
    // take the stream first. Entries are numbered within their stream, so entry 0 exists in both
    // streams.
    ASSERT_TRUE(declaration->SetEntryByParameter(0, 0, Decl::SHADERPARAM_POSITION, D3DDECLTYPE_FLOAT3, 0));
    ASSERT_TRUE(declaration->SetEntryByParameter(1, 0, Decl::SHADERPARAM_TEXCOORD0 + 1, D3DDECLTYPE_FLOAT2, 0));
    ASSERT_TRUE(declaration->SetEntryByParameter(0, 0, Decl::SHADERPARAM_BLENDWEIGHTS, D3DDECLTYPE_FLOAT1, 1));
    EXPECT_FALSE(declaration->SetEntryByParameter(0, 0, 15, D3DDECLTYPE_FLOAT1, 1));
    // With two streams of four entries the highest valid indices are stream 1 and entry 3, so
    // stream 2 and entry 4 each fail.
    EXPECT_FALSE(declaration->SetEntry(2, 0, 0, 0, 2, 0, 0, 0));
    EXPECT_FALSE(declaration->SetEntry(0, 4, 0, 0, 2, 0, 0, 0));

    // Taking the transcript also empties it, so the lines read further down cover only what
    // follows from here.
    renderer.TakeTranscript();
    // Three floats take 12 bytes and two floats 8, so the stride is 20 and the texture coordinates
    // start at offset 12.
    EXPECT_EQ(declaration->GetStreamStride(0), 20u);
    EXPECT_EQ(declaration->GetEntry(0, 1)->m_uiOffset, 12u);
    EXPECT_EQ(declaration->GetEntry(0, 1)->m_uiUsageIndex, 1u);
    EXPECT_EQ(declaration->GetEntry(1, 0)->m_uiType, static_cast<std::uint32_t>(D3DDECLTYPE_FLOAT3))
        << "blend weights are always three floats";
    EXPECT_EQ(declaration->GetStreamStride(1), 12u);
    EXPECT_EQ(declaration->GetStreamStride(7), 0u);
    IDirect3DVertexDeclaration9* built = declaration->GetD3DDeclaration();
    ASSERT_NE(built, nullptr);
    const std::vector<std::string> lines = renderer.TakeTranscript();
    // This must stop the test on failure, because the next check indexes the first line.
    ASSERT_EQ(Count(lines, "CreateVertexDeclaration"), 1u);
    // Each group lists stream, offset, type, method, usage and usage index. In the second,
    // 0,12,1,0,5,1 is stream 0 at offset 12, FLOAT2, default method, TEXCOORD, set 1.
    EXPECT_NE(lines[0].find("0,0,2,0,0,0 0,12,1,0,5,1 1,0,2,0,1,0"), std::string::npos) << lines[0];

    // The same values again keep the declaration; a change builds a new one.
    ASSERT_TRUE(declaration->SetEntryByParameter(0, 0, Decl::SHADERPARAM_POSITION, D3DDECLTYPE_FLOAT3, 0));
    EXPECT_EQ(declaration->GetD3DDeclaration(), built);
    declaration->ClearStream(1);
    EXPECT_NE(declaration->GetD3DDeclaration(), nullptr);
    // The single creation covers both requests above: the unchanged entry caused none and the
    // cleared stream caused one.
    EXPECT_EQ(Count(renderer.TakeTranscript(), "CreateVertexDeclaration"), 1u);
    EXPECT_EQ(declaration->GetStreamStride(1), 0u);

    std::uint32_t parameter = 0, type = 0;
    EXPECT_TRUE(Decl::ParameterFromSemantic(D3DDECLUSAGE_TEXCOORD, 7, parameter, type));
    // Texture coordinate parameters run in sequence, so set 7 lies seven past
    // SHADERPARAM_TEXCOORD0, at 12. Set 8 has no parameter.
    EXPECT_EQ(parameter, 12u);
    EXPECT_EQ(type, static_cast<std::uint32_t>(D3DDECLTYPE_FLOAT2));
    EXPECT_FALSE(Decl::ParameterFromSemantic(D3DDECLUSAGE_TEXCOORD, 8, parameter, type));
    EXPECT_FALSE(Decl::ParameterFromSemantic(D3DDECLUSAGE_FOG, 0, parameter, type));
}

TEST(VertexPacking, ConversionsByDestinationAndSource)
{
    const float rgb[3] = {1.0f, 0.5f, 0.0f};
    const float rgba[4] = {1.0f, 0.5f, 0.0f, 2.0f};
    // Chosen to show truncation and wrapping: 300.7 becomes 300, or 0x012C, whose low byte is
    // 0x2C, and -2.9 becomes -2, whose low byte is 0xFE.
    const float big[2] = {300.7f, -2.9f};
    // The high bytes 12, 34, 56, 78 form the colour 0x12345678, stored low byte first as 78 56 34
    // 12. The low bytes differ so that using them by mistake would show.
    const std::uint16_t wide[4] = {0x12FF, 0x3400, 0x56AA, 0x7801};
    const std::uint8_t bytes[2] = {7, 9};
    const std::int16_t zero = 0;
    const struct
    {
        const char* what;
        std::uint32_t type;
        std::uint32_t format;
        const void* source;
        // Zero means the pair of type and format has no conversion.
        std::uint32_t expectedBytes;
        std::vector<std::uint8_t> expected;
    } cases[] = {
        {"RGB as D3DCOLOR: alpha 255", D3DDECLTYPE_D3DCOLOR, SourceFormat(NiD3DVertexPacking::FLOAT, 3), rgb, 4,
         {0x00, 0x80, 0xFF, 0xFF}},
        {"no source as D3DCOLOR: white", D3DDECLTYPE_D3DCOLOR, 0, nullptr, 4, {0xFF, 0xFF, 0xFF, 0xFF}},
        {"four shorts as D3DCOLOR: high bytes ARGB", D3DDECLTYPE_D3DCOLOR,
         SourceFormat(NiD3DVertexPacking::INT16_UNIT, 4), wide, 4, {0x78, 0x56, 0x34, 0x12}},
        {"bytes as D3DCOLOR: copied", D3DDECLTYPE_D3DCOLOR, SourceFormat(NiD3DVertexPacking::UINT8_UNIT, 2), bytes, 4,
         {7, 9, 0, 0}},
        {"two floats as D3DCOLOR: none", D3DDECLTYPE_D3DCOLOR, SourceFormat(NiD3DVertexPacking::FLOAT, 2), rgb, 0, {}},
        {"floats as UBYTE4: truncated low bytes", D3DDECLTYPE_UBYTE4, SourceFormat(NiD3DVertexPacking::FLOAT, 2), big,
         4, {0x2C, 0xFE, 0, 0}},
        {"floats as SHORT2", D3DDECLTYPE_SHORT2, SourceFormat(NiD3DVertexPacking::FLOAT, 2), big, 4,
         {0x2C, 0x01, 0xFE, 0xFF}},
        {"a short as FLOAT2: x / 32767 - 1, then 0", D3DDECLTYPE_FLOAT2,
         SourceFormat(NiD3DVertexPacking::INT16_SIGNED, 1), &zero, 8, {0, 0, 0x80, 0xBF, 0, 0, 0, 0}},
        {"three floats as FLOAT1: surplus dropped", D3DDECLTYPE_FLOAT1, SourceFormat(NiD3DVertexPacking::FLOAT, 3),
         rgb, 4, {0x00, 0x00, 0x80, 0x3F}},
        {"three floats as FLOAT3: copied", D3DDECLTYPE_FLOAT3, SourceFormat(NiD3DVertexPacking::FLOAT, 3), rgb, 12,
         {0, 0, 0x80, 0x3F, 0, 0, 0, 0x3F, 0, 0, 0, 0}},
        {"four colour floats as FLOAT4: copied", D3DDECLTYPE_FLOAT4, SourceFormat(NiD3DVertexPacking::FLOAT_COLOR, 4),
         rgba, 16, {0, 0, 0x80, 0x3F, 0, 0, 0, 0x3F, 0, 0, 0, 0, 0, 0, 0, 0x40}},
        {"two floats as FLOAT3: then 0", D3DDECLTYPE_FLOAT3, SourceFormat(NiD3DVertexPacking::FLOAT, 2), rgb, 12,
         {0, 0, 0x80, 0x3F, 0, 0, 0, 0x3F, 0, 0, 0, 0}},
        {"colour floats as FLOAT2: copied", D3DDECLTYPE_FLOAT2, SourceFormat(NiD3DVertexPacking::FLOAT_COLOR, 2),
         big, 8, {0x9A, 0x59, 0x96, 0x43, 0x9A, 0x99, 0x39, 0xC0}},
        {"no conversion into FLOAT16_2", D3DDECLTYPE_FLOAT16_2, SourceFormat(NiD3DVertexPacking::FLOAT, 2), rgb, 0,
         {}},
    };
    for (const auto& c : cases)
    {
        // Sixteen bytes hold the largest case, FLOAT4. The filler makes a byte that was counted
        // but not written stand out.
        std::vector<std::uint8_t> out(16, 0xCD);
        const std::uint32_t written =
            NiD3DVertexPacking::Convert(c.type, c.format, out.data(), 16, c.source, 12, 1, nullptr);
        EXPECT_EQ(written, c.expectedBytes) << c.what;
        out.resize(written);
        EXPECT_EQ(out, c.expected) << c.what;
    }

    // Mapped vertices come in the map's order, each to its own stride.
    const float vertices[3][2] = {{1, 2}, {3, 4}, {5, 6}};
    // Vertex 2 is fetched first, then vertex 0. Each writes 8 bytes into a 12-byte slot, so the
    // third float keeps its 9, and the returned 16 leaves out those gaps.
    const std::uint16_t map[2] = {2, 0};
    float out[2][3] = {{9, 9, 9}, {9, 9, 9}};
    EXPECT_EQ(NiD3DVertexPacking::Convert(D3DDECLTYPE_FLOAT2, SourceFormat(NiD3DVertexPacking::FLOAT, 2), out,
                                          sizeof out[0], vertices, sizeof vertices[0], 2, map),
              16u);
    EXPECT_EQ(std::vector<float>(&out[0][0], &out[0][0] + 6), (std::vector<float>{5, 6, 9, 1, 2, 9}));
}

TEST_F(Declarations, PacksGeometryAndPartitionsIntoTheirStreams)
{
    auto* positions = new NiPoint3[3]{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
    auto* colors = new NiColorA[3]{{1, 0, 0, 1}, {0, 1, 0, 0.5f}, {0, 0, 1, 0}};
    // Two sets of three follow one another, so the second set starts at index 3 and its pair for
    // vertex 2 is {5, 6}.
    auto* uvs = new NiFloatPair[6]{{0.1f, 0.2f}, {0.3f, 0.4f}, {0.5f, 0.6f}, {1, 2}, {3, 4}, {5, 6}};
    NiRefPtr<NiTriShapeData> data =
        new NiTriShapeData(3, positions, nullptr, colors, uvs, 2, 0, 1, new std::uint16_t[3]{0, 1, 2});
    NiRefPtr<Decl> declaration = Decl::Create(renderer.Get(), 4, 1);
    declaration->SetEntryByParameter(0, 0, Decl::SHADERPARAM_POSITION, D3DDECLTYPE_FLOAT3, 0);
    declaration->SetEntryByParameter(1, 0, Decl::SHADERPARAM_COLOR, D3DDECLTYPE_D3DCOLOR, 0);
    declaration->SetEntryByParameter(2, 0, Decl::SHADERPARAM_TEXCOORD0 + 1, D3DDECLTYPE_FLOAT2, 0);
    declaration->SetEntryByParameter(3, 0, Decl::SHADERPARAM_NORMAL, D3DDECLTYPE_FLOAT3, 0);
    const std::uint32_t stride = declaration->GetStreamStride(0);
    // Position is at 0, colour at 12, texture coordinates at 16 and normal at 24, which gives 12 +
    // 4 + 8 + 12 = 36. The offsets read below rely on this.
    ASSERT_EQ(stride, 36u);

    std::vector<std::uint8_t> out(stride * 3, 0xCD);
    NiDX9GroupData::Stream given;
    // With a destination supplied, the vertices go there and the given stream is simply handed
    // back.
    EXPECT_EQ(declaration->PackVertexData(data, nullptr, nullptr, nullptr, 0xFF, &given, 0, out.data()), &given);
    EXPECT_EQ(At<float>(out, stride * 2 + 8), 9.0f);
    // Vertex 1 is green with alpha 0.5, which rounds to 0x80 in the top byte.
    EXPECT_EQ(At<std::uint32_t>(out, stride + 12), 0x8000FF00u);
    EXPECT_EQ(At<float>(out, stride * 2 + 16), 5.0f) << "the second texture set";
    EXPECT_EQ(At<float>(out, 24), 0.0f) << "no normals: zeros";

    // Only what changed is written again.
    std::fill(out.begin(), out.end(), 0);
    // With 4 instead of 0xFF the colours are written again, while the positions keep the zeros
    // just filled in. A rewritten position would read 1.0.
    declaration->PackVertexData(data, nullptr, nullptr, nullptr, 4, &given, 0, out.data());
    EXPECT_EQ(At<float>(out, 0), 0.0f);
    EXPECT_EQ(At<std::uint32_t>(out, 12), 0xFFFF0000u);

    // A partition's vertices come from the model data through its map.
    NiSkinPartition::Partition partition;
    std::uint16_t map[2] = {2, 0};
    partition.m_usVertices = 2;
    partition.m_pusVertexMap = map;
    std::fill(out.begin(), out.end(), 0);
    declaration->PackVertexData(data, nullptr, &partition, nullptr, 0xFF, &given, 0, out.data());
    EXPECT_EQ(At<float>(out, 0), 7.0f);
    EXPECT_EQ(At<std::uint32_t>(out, 12), 0x000000FFu);
    EXPECT_EQ(At<float>(out, stride), 1.0f);
    map[0] = 3; // past the data: nothing is read through it
    // The filler is not zero, so the 0.0 found below proves that the position was written as zero
    // rather than skipped.
    std::fill(out.begin(), out.end(), 0xCD);
    declaration->PackVertexData(data, nullptr, &partition, nullptr, 0xFF, &given, 0, out.data());
    EXPECT_EQ(At<float>(out, 0), 0.0f);
    // The map is a local array that ends before the partition does, so the partition lets go of it
    // first.
    partition.m_pusVertexMap = nullptr;
}

TEST_F(Declarations, PacksIntoTheRecordsVertexBufferAndKeepsItWhileItFits)
{
    auto* positions = new NiPoint3[2]{{1, 2, 3}, {4, 5, 6}};
    NiRefPtr<NiTriShapeData> data =
        new NiTriShapeData(2, positions, nullptr, nullptr, nullptr, 0, 0, 0, nullptr);
    NiDX9GroupData* record = renderer.Get()->GetStaticGroup()->CreateGeometryData(data, nullptr, nullptr, 0);
    ASSERT_NE(record, nullptr);
    NiRefPtr<Decl> declaration = Decl::Create(renderer.Get(), 2, 2);
    declaration->SetEntryByParameter(0, 0, Decl::SHADERPARAM_POSITION, D3DDECLTYPE_FLOAT3, 0);
    declaration->SetEntryByParameter(0, 0, Decl::SHADERPARAM_COLOR, D3DDECLTYPE_D3DCOLOR, 1);

    // With neither stream nor destination given, the stream is created in the record already
    // attached to the data. That is why the record is made first. The change mask of 0 does not
    // prevent this.
    NiDX9GroupData::Stream* first = declaration->PackVertexData(data, nullptr, nullptr, nullptr, 0, nullptr, 1, nullptr);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->m_pkBuffer, nullptr);
    EXPECT_EQ(record->GetStream(1), first);
    EXPECT_EQ(record->m_uiFVF, 0u);
    EXPECT_EQ(record->m_pkVertexDeclaration, declaration->GetD3DDeclaration());
    // Stream 1 holds only the colour, so its stride is 4 whatever stream 0 contains.
    EXPECT_EQ(record->m_kStrides[1], 4u);
    EXPECT_EQ(declaration->PackVertexData(data, nullptr, nullptr, nullptr, 0xFF, first, 1, nullptr), first)
        << "a stream that still fits is kept";
    // The declaration has two streams, so index 5 yields null.
    EXPECT_EQ(declaration->PackVertexData(data, nullptr, nullptr, nullptr, 0xFF, nullptr, 5, nullptr), nullptr);
}

TEST_F(Declarations, SoftwareSkinningWritesPositionsAndNormalsIntoTheStream)
{
    // One bone at (1, 2, 3) moves both vertices with it; the skin and its root sit at the origin.
    NiRefPtr<NiNode> bone = new NiNode;
    bone->SetTranslate(NiPoint3(1.0f, 2.0f, 3.0f));
    bone->Update(0.0f);
    auto* bones = new NiSkinData::BoneData[1];
    // The count must match the array below, which pairs a vertex index with its weight. Both
    // vertices follow the bone fully.
    bones[0].m_usVerts = 2;
    bones[0].m_pkBoneVertData = new NiSkinData::BoneVertData[2]{{0, 1.0f}, {1, 1.0f}};
    NiAVObject* const objects[1] = {bone};
    NiRefPtr<NiSkinInstance> skin = new NiSkinInstance(new NiSkinData(1, bones, NiPlacement()), nullptr, objects);
    auto* positions = new NiPoint3[2]{{0, 0, 0}, {10, 0, 0}};
    auto* normals = new NiPoint3[2]{{0, 0, 1}, {0, 1, 0}};
    NiRefPtr<NiTriShapeData> data = new NiTriShapeData(2, positions, normals, nullptr, nullptr, 0, 0, 0, nullptr);
    NiRefPtr<Decl> declaration = Decl::Create(renderer.Get(), 3, 1);
    declaration->SetEntryByParameter(0, 0, Decl::SHADERPARAM_POSITION, D3DDECLTYPE_FLOAT3, 0);
    declaration->SetEntryByParameter(1, 0, Decl::SHADERPARAM_COLOR, D3DDECLTYPE_D3DCOLOR, 0);
    declaration->SetEntryByParameter(2, 0, Decl::SHADERPARAM_NORMAL, D3DDECLTYPE_FLOAT3, 0);
    const std::uint32_t stride = declaration->GetStreamStride(0);
    ASSERT_EQ(stride, 28u);

    std::vector<std::uint8_t> out(stride * 2, 0);
    NiDX9GroupData::Stream given;
    ASSERT_EQ(declaration->PackVertexData(data, skin, nullptr, nullptr, 0xFF, &given, 0, out.data()), &given);
    // Vertex 1 starts at (10, 0, 0), and adding the bone's (1, 2, 3) gives x = 11 and y = 2.
    EXPECT_EQ(At<float>(out, stride), 11.0f);
    EXPECT_EQ(At<float>(out, stride + 4), 2.0f);
    EXPECT_EQ(At<std::uint32_t>(out, 12), 0xFFFFFFFFu) << "no colours: white";
    // Normals start at offset 16, so this is y of (0, 1, 0). It stays 1 because normals are not
    // translated; adding the bone's offset would give 3.
    EXPECT_EQ(At<float>(out, stride + 20), 1.0f) << "the second normal";
}
