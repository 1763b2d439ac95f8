/*
 * Keeps a triangle list and an optional shared-normal table, and computes, loads, checks and saves
 * both. Loading reads the base part first, then the list and table, and checks the indices last,
 * when the vertex and triangle counts are known. The table's entries point into blocks owned by
 * the data, so entries and blocks are freed together. Normals are summed face by face, spread
 * through the table when it fits the vertices, and normalized at the end.
 */
#include "engine/main/NiTriShapeData.h"

#include <algorithm>

#include "engine/main/NiArrayTools.h"
#include "engine/main/NiBatchMath.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiTriShapeData, NiTriBasedGeomData)

// The index lists of the shared-normal table live in a chain of blocks, each twice as
// large as the one before (the first as large as the table), freed with the data.
struct NiTriShapeData::SharedNormalBlock
{
    std::uint32_t m_uiCapacity;
    // Unused indices at the end of the block; the next run starts at m_uiCapacity - m_uiFree.
    std::uint32_t m_uiFree;
    SharedNormalBlock* m_pkNext;
    std::uint16_t* m_pusIndices;
};

namespace
{
// From this version on, a byte after the list length tells whether the indices follow.
constexpr std::uint32_t kTriangleFlagVersion = NiSceneStream::MakeVersion(10, 0, 1, 17);
} // namespace

NiTriShapeData::NiTriShapeData() = default;

NiTriShapeData::NiTriShapeData(std::uint16_t vertices, NiPoint3* positions, NiPoint3* normals,
                               NiColorA* colors, NiFloatPair* textures, std::uint16_t textureSets,
                               std::uint16_t nbtMethod, std::uint16_t triangles, std::uint16_t* triangleList)
    : NiTriBasedGeomData(vertices, positions, normals, colors, textures, textureSets, nbtMethod, triangles),
      m_uiTriListLength(3u * triangles), m_pusTriList(triangleList)
{
}

NiTriShapeData::~NiTriShapeData()
{
    delete[] m_pusTriList;
    FreeSharedNormals();
}

// The length follows the count even for a null list: Replace(12, nullptr) leaves length 36 and no
// array, so readers must test the pointer, not the length. The shared-normal table stays, as it
// names vertices and not triangles.
void NiTriShapeData::Replace(std::uint16_t triangles, std::uint16_t* triangleList)
{
    NiReplaceArray(m_pusTriList, triangleList);
    m_usTriangles = triangles;
    m_uiTriListLength = 3u * triangles;
}

void NiTriShapeData::FreeSharedNormals()
{
    // The entries' index pointers lead into the blocks freed below and must not be deleted one by
    // one.
    delete[] m_pkSharedNormals;
    m_pkSharedNormals = nullptr;
    m_usSharedNormalCount = 0;
    while (SharedNormalBlock* block = m_pkSharedNormalBlocks)
    {
        m_pkSharedNormalBlocks = block->m_pkNext;
        delete[] block->m_pusIndices;
        delete block;
    }
}

// Hands out room for count indices from the newest block, or opens a new one. A table of 100
// entries starts with a block of 100; after a run of 60, a run of 50 no longer fits in the 40 left
// and opens a block of 200, and those 40 stay unused. Blocks are never moved or resized, so runs
// handed out earlier stay valid. An empty run is null.
std::uint16_t* NiTriShapeData::StoreSharedIndices(std::uint16_t count)
{
    if (count == 0)
        return nullptr;
    SharedNormalBlock* newest = m_pkSharedNormalBlocks;
    if (!newest || newest->m_uiFree < count)
    {
        const std::uint32_t capacity =
            std::max<std::uint32_t>(newest ? 2 * newest->m_uiCapacity : m_usSharedNormalCount, count);
        newest =
            new SharedNormalBlock{capacity, capacity, m_pkSharedNormalBlocks, new std::uint16_t[capacity]};
        m_pkSharedNormalBlocks = newest;
    }
    std::uint16_t* indices = newest->m_pusIndices + (newest->m_uiCapacity - newest->m_uiFree);
    newest->m_uiFree -= count;
    return indices;
}

void NiTriShapeData::SetSharedNormals(std::uint16_t entries, const std::uint16_t* counts,
                                      const std::uint16_t* indices)
{
    // This frees the old runs before the input is read, so indices must not point into the present
    // table.
    FreeSharedNormals();
    if (entries == 0)
        return;
    // Set before the first StoreSharedIndices call, which sizes the first block by it.
    m_usSharedNormalCount = entries;
    m_pkSharedNormals = new SharedNormalArray[entries];
    for (std::uint16_t e = 0; e < entries; ++e)
    {
        m_pkSharedNormals[e].m_usCount = counts[e];
        m_pkSharedNormals[e].m_pusIndices = StoreSharedIndices(counts[e]);
        if (counts[e] > 0)
            std::copy(indices, indices + counts[e], m_pkSharedNormals[e].m_pusIndices);
        indices += counts[e];
    }
}

void NiTriShapeData::GetTriangleIndices(std::uint16_t triangle, std::uint16_t& i0, std::uint16_t& i1,
                                        std::uint16_t& i2) const
{
    // With length 36, triangle 11 needs entries 33 to 35 and passes, while triangle 12 would need
    // 39 and gives zeros. The sum is formed in 32 bits, so a high triangle number does not wrap.
    if (!m_pusTriList || 3u * triangle + 3 > m_uiTriListLength)
    {
        i0 = i1 = i2 = 0;
        return;
    }
    const std::uint16_t* t = m_pusTriList + 3u * triangle;
    i0 = t[0];
    i1 = t[1];
    i2 = t[2];
}

std::uint16_t NiTriShapeData::GetIndexData(std::uint16_t& primitives, const std::uint16_t*& stripLengths,
                                           const std::uint16_t*& indices, std::uint32_t& indexCount) const
{
    // Only the active triangles are counted, though the whole list is handed out: 4 active of 12
    // give 12 indices from its start. The list stays owned by the data.
    primitives = GetActiveTriangleCount();
    stripLengths = nullptr;
    indices = m_pusTriList;
    indexCount = 3u * primitives;
    return primitives;
}

void NiTriShapeData::CalculateNormals()
{
    CreateNormals(true);
    NiPoint3* normals = GetNormals();
    // Entry v belongs to vertex v, so the table is used only when it has exactly one entry per
    // vertex; otherwise corners could index past its end.
    const bool shared = m_pkSharedNormals && m_usSharedNormalCount == m_usVertices;
    const std::uint16_t triangles = GetActiveTriangleCount();
    for (std::uint16_t t = 0; t < triangles; ++t)
    {
        std::uint16_t corner[3];
        GetTriangleIndices(t, corner[0], corner[1], corner[2]);
        NiPoint3 face;
        if (!AddFaceNormal(corner[0], corner[1], corner[2], face) || !shared)
            continue;
        // AddFaceNormal has already added the face to the corner itself, so an entry that lists
        // its own vertex would count the face twice there.
        for (std::uint16_t c : corner)
        {
            const SharedNormalArray& entry = m_pkSharedNormals[c];
            for (std::uint16_t k = 0; k < entry.m_usCount; ++k)
                if (entry.m_pusIndices[k] < m_usVertices)
                    normals[entry.m_pusIndices[k]] += face;
        }
    }
    // Turns the sums into directions: faces along +x and +z add up to (1,0,1), which becomes about
    // (0.707, 0, 0.707).
    NiBatchMath::NormalizeVectors(normals, GetActiveVertexCount(), sizeof(NiPoint3));
    MarkAsChanged(NORMAL_MASK);
}

void NiTriShapeData::LoadTriangles(NiSceneStream& stream, bool hasPresenceByte)
{
    stream.ReadU32(m_uiTriListLength);
    // Without the byte the indices are taken as present. When it says there are none, the length
    // just read is kept and the list stays null.
    const bool hasTriangles = !hasPresenceByte || stream.ReadBool();
    if (hasTriangles && m_uiTriListLength > 0 && stream.CheckCount(m_uiTriListLength, 2))
    {
        m_pusTriList = new std::uint16_t[m_uiTriListLength];
        stream.Read(m_pusTriList, std::size_t{m_uiTriListLength} * 2);
    }
    std::uint16_t entries = 0;
    stream.ReadU16(entries);
    if (entries == 0 || !stream.CheckCount(entries, 2))
        return;
    m_usSharedNormalCount = entries;
    // The parentheses zero the entries, so when a short read or a bad count ends the loop early,
    // the rest are empty runs with null pointers and can still be walked and freed.
    m_pkSharedNormals = new SharedNormalArray[entries]();
    for (std::uint16_t e = 0; e < entries && !stream.IsShortRead(); ++e)
    {
        std::uint16_t count = 0;
        stream.ReadU16(count);
        if (!stream.CheckCount(count, 2))
            break;
        m_pkSharedNormals[e].m_usCount = count;
        m_pkSharedNormals[e].m_pusIndices = StoreSharedIndices(count);
        if (count > 0)
            stream.Read(m_pkSharedNormals[e].m_pusIndices, std::size_t{count} * 2);
    }
}

void NiTriShapeData::DropBadTriangles(const char* className)
{
    if (m_pusTriList)
    {
        // 12 triangles need at least 36 indices; a longer list is accepted, but all of its indices
        // are checked, including those past the last triangle.
        bool bad = m_uiTriListLength < 3u * m_usTriangles;
        for (std::uint32_t i = 0; i < m_uiTriListLength && !bad; ++i)
            bad = m_pusTriList[i] >= m_usVertices;
        if (bad)
        {
            LogDropped(className, "triangle indices");
            // Clears the triangle count along with the list, so that no triangle remains without
            // indices.
            Replace(0, nullptr);
        }
    }
    for (std::uint16_t e = 0; e < m_usSharedNormalCount; ++e)
    {
        const SharedNormalArray& entry = m_pkSharedNormals[e];
        if (std::any_of(entry.m_pusIndices, entry.m_pusIndices + entry.m_usCount,
                        [this](std::uint16_t v) { return v >= m_usVertices; }))
        {
            LogDropped(className, "shared-normal entries");
            FreeSharedNormals();
            // entry refers to the array just deleted, so the loop must not go on.
            break;
        }
    }
}

void NiTriShapeData::LoadBinary(NiSceneStream& stream)
{
    NiTriBasedGeomData::LoadBinary(stream);
    LoadTriangles(stream, stream.GetVersion() >= kTriangleFlagVersion);
    DropBadTriangles("NiTriShapeData");
}

void NiTriShapeData::SaveTriangles(NiSceneStream& stream)
{
    stream.WriteU32(m_uiTriListLength);
    // Written on every save, so the result matches what LoadTriangles reads when told to expect
    // the byte.
    stream.WriteBool(m_pusTriList != nullptr);
    if (m_pusTriList)
        stream.Write(m_pusTriList, std::size_t{m_uiTriListLength} * 2);
    stream.WriteU16(m_usSharedNormalCount);
    for (std::uint16_t e = 0; e < m_usSharedNormalCount; ++e)
    {
        const SharedNormalArray& entry = m_pkSharedNormals[e];
        stream.WriteU16(entry.m_usCount);
        if (entry.m_usCount > 0)
            stream.Write(entry.m_pusIndices, std::size_t{entry.m_usCount} * 2);
    }
}

void NiTriShapeData::SaveBinary(NiSceneStream& stream)
{
    NiTriBasedGeomData::SaveBinary(stream);
    SaveTriangles(stream);
}

bool NiTriShapeData::IsEqual(const NiObject* other) const
{
    if (!NiTriBasedGeomData::IsEqual(other))
        return false;
    const auto* o = static_cast<const NiTriShapeData*>(other);
    // The array comparison takes a single length, so it has to hold for both lists.
    if (m_uiTriListLength != o->m_uiTriListLength)
        return false;
    return NiSameArrays(m_pusTriList, o->m_pusTriList, m_uiTriListLength);
}

void NiTriShapeData::DescribeFields(NiViewerStringArray& strings) const
{
    NiTriBasedGeomData::DescribeFields(strings);
    strings.Add(NewViewerUIntString("m_uiTriListLength", m_uiTriListLength));
    strings.Add(NewViewerPointerString("m_pusTriList", m_pusTriList));
}
