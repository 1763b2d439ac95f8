/*
 * Keeps a mesh's per-vertex arrays, sized by one vertex count and by the set count and normal
 * layout, together with a bound, dirty flags and an id. Arrays are handed in through the
 * constructor or Replace, read by LoadBinary or made by the Create methods, and the destructor
 * releases them. An array can live in an object group, which is why the release calls name the
 * array they mean. Cloning returns the same object, so geometries share it. Sorting orders index
 * arrays and leaves the vertices in place. Loading branches on the stream version, while saving
 * writes one layout.
 */
#include "engine/main/NiGeometryData.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <utility>

#include "engine/main/NiArrayTools.h"
#include "engine/main/NiColorA.h"
#include "engine/main/NiFloatPair.h"
#include "engine/main/NiObjectGroup.h"
#include "engine/main/NiRendererNotifyDrop.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"
#include "platform/win32/Win32.h"

NI_IMPLEMENT_CLASS_INFO(NiGeometryData, NiObject)

static_assert(sizeof(NiPoint3) == 12 && sizeof(NiColorA) == 16 && sizeof(NiFloatPair) == 8,
              "arrays are read and written as packed floats");

namespace
{
// Starts at 1 and wraps from 65535 to 0; strip lookups key their cache on it.
std::atomic<std::uint16_t> g_nextID{1};

constexpr std::uint32_t kV4_1_0_0 = NiSceneStream::MakeVersion(4, 1, 0, 0);
constexpr std::uint32_t kV5_0_0_10 = NiSceneStream::MakeVersion(5, 0, 0, 10);
constexpr std::uint32_t kV10_0_0_2 = NiSceneStream::MakeVersion(10, 0, 0, 2);
constexpr std::uint32_t kKeepFlagsVersion = NiSceneStream::MakeVersion(10, 0, 1, 16);
constexpr std::uint32_t kV10_1_0_114 = NiSceneStream::MakeVersion(10, 1, 0, 114);

// The first difference decides: (1, 5) against (1, 7) gives -1. There is no tolerance, so values
// that differ only in the last bit count as different.
int CompareFloats(const float* a, const float* b, int count)
{
    for (int i = 0; i < count; ++i)
    {
        if (a[i] < b[i])
            return -1;
        if (a[i] > b[i])
            return 1;
    }
    return 0;
}
} // namespace

// fetch_add returns the value before the step, so the first object gets 1. Being atomic, it gives
// two threads that build data at the same time different ids.
NiGeometryData::NiGeometryData() : m_usID(g_nextID.fetch_add(1)) {}

// The object takes over the four arrays and releases them in its destructor. Masking both
// arguments keeps stray bits of one out of the other's part of the flag word.
NiGeometryData::NiGeometryData(std::uint16_t vertices, NiPoint3* positions, NiPoint3* normals,
                               NiColorA* colors, NiFloatPair* textures, std::uint16_t textureSets,
                               std::uint16_t nbtMethod)
    : m_usVertices(vertices), m_usVectorFlags(static_cast<std::uint16_t>((textureSets & TEXTURE_SET_MASK) |
                                                                         (nbtMethod & NBT_METHOD_MASK))),
      m_usID(g_nextID.fetch_add(1)), m_pkVertex(positions), m_pkNormal(normals), m_pkColor(colors),
      m_pkTexture(textures)
{
    FitBound(vertices);
}

NiGeometryData::~NiGeometryData()
{
    // The renderer is told while this object and its arrays still exist.
    NiRendererNotifyDrop::DropGeometryData(this);
    ReleaseArray(m_pkVertex, GROUP_VERTEX);
    ReleaseArray(m_pkNormal, GROUP_NORMAL);
    ReleaseArray(m_pkColor, GROUP_COLOR);
    ReleaseArray(m_pkTexture, GROUP_TEXTURE);
}

void* NiGeometryData::CarveFromGroup(std::uint64_t bytes, std::uint32_t alignment)
{
    // The size arrives in 64 bits so that it can be tested before it is narrowed: 5,000,000,000
    // bytes would otherwise be cut to 705,032,704. Null is the answer for no group, no bytes or
    // too many.
    if (!m_spGroup || bytes == 0 || bytes > 0xFFFFFFFFu)
        return nullptr;
    return m_spGroup->Allocate(static_cast<std::uint32_t>(bytes), alignment);
}

void NiGeometryData::ReleaseGroupShare()
{
    if (m_spGroup)
        m_spGroup->Release();
}

void NiGeometryData::SetActiveVertexCount(std::uint16_t) {}

std::uint16_t NiGeometryData::GetActiveVertexCount() const
{
    return m_usVertices;
}

void NiGeometryData::FitBound(std::uint16_t count)
{
    if (count > 0 && m_pkVertex)
        m_kBound.ComputeFromData(count, m_pkVertex);
}

void NiGeometryData::TakeArrays(NiPoint3* positions, NiPoint3* normals, NiColorA* colors,
                                NiFloatPair* textures)
{
    TakeArray(m_pkVertex, positions, GROUP_VERTEX);
    TakeArray(m_pkNormal, normals, GROUP_NORMAL);
    TakeArray(m_pkColor, colors, GROUP_COLOR);
    TakeArray(m_pkTexture, textures, GROUP_TEXTURE);
}

void NiGeometryData::Replace(std::uint16_t vertices, NiPoint3* positions, NiPoint3* normals, NiColorA* colors,
                             NiFloatPair* textures, std::uint16_t textureSets, std::uint16_t nbtMethod)
{
    TakeArrays(positions, normals, colors, textures);
    m_usVertices = vertices;
    // Only the bits in KEPT_VECTOR_BITS survive from the old flags. The set count and the method
    // come from the arguments, which must describe the arrays passed in.
    m_usVectorFlags =
        static_cast<std::uint16_t>((m_usVectorFlags & KEPT_VECTOR_BITS) | (textureSets & TEXTURE_SET_MASK) |
                                   (nbtMethod & NBT_METHOD_MASK));
    if (positions)
        FitBound(vertices);
}

void NiGeometryData::CreateNormals(bool zero)
{
    const std::uint32_t count = std::uint32_t{m_usVertices} * GetNormalBlockCount();
    // An existing array is kept, so the vertex and block counts must still be the ones it was made
    // with.
    if (!m_pkNormal)
        m_pkNormal = new NiPoint3[count];
    if (zero)
        for (std::uint32_t i = 0; i < count; ++i)
            m_pkNormal[i] = NiPoint3::ZERO;
}

void NiGeometryData::CreateColors(bool fill)
{
    if (!m_pkColor)
        m_pkColor = new NiColorA[m_usVertices];
    if (fill)
        for (std::uint32_t i = 0; i < m_usVertices; ++i)
            m_pkColor[i] = NiColorA(0.0f, 0.0f, 0.0f, 1.0f);
}

void NiGeometryData::CreateUVSets(bool zero, std::uint16_t sets)
{
    sets &= TEXTURE_SET_MASK;
    // Another set count makes the old array the wrong length. With 100 vertices, going from 2 sets
    // to 3 releases 200 pairs and allocates 300 below, which needs ReleaseArray to leave the
    // pointer null. An unchanged count keeps the array, and its values too unless zero is asked
    // for.
    if (m_pkTexture && GetTextureSets() != sets)
        ReleaseArray(m_pkTexture, GROUP_TEXTURE);
    // One factor is widened first: two 16-bit factors would multiply as int, which 65535 * 65535
    // overflows, though it fits in 32 unsigned bits.
    const std::uint32_t count = std::uint32_t{sets} * m_usVertices;
    if (count == 0)
    {
        ReleaseArray(m_pkTexture, GROUP_TEXTURE);
        m_usVectorFlags = static_cast<std::uint16_t>((m_usVectorFlags & ~TEXTURE_SET_MASK) | sets);
        return;
    }
    if (!m_pkTexture)
    {
        m_pkTexture = new NiFloatPair[count];
        m_usVectorFlags = static_cast<std::uint16_t>((m_usVectorFlags & ~TEXTURE_SET_MASK) | sets);
    }
    if (zero)
        for (std::uint32_t i = 0; i < count; ++i)
            m_pkTexture[i] = NiFloatPair();
}

NiFloatPair* NiGeometryData::GetUVSet(std::uint16_t index) const
{
    if (!m_pkTexture || index >= GetTextureSets())
        return nullptr;
    // The sets lie one after another, so with 100 vertices set 2 starts at element 200.
    return m_pkTexture + std::size_t{index} * m_usVertices;
}

// Goes through positions, normals, colours and coordinates in that order, taking those whose mask
// bit is set, and stops at the first difference. An absent array counts as equal.
int NiGeometryData::CompareVertices(std::uint16_t a, std::uint16_t b, std::uint16_t mask) const
{
    int result = 0;
    if ((mask & 0x1) && m_pkVertex && (result = CompareFloats(&m_pkVertex[a].x, &m_pkVertex[b].x, 3)) != 0)
        return result;
    if ((mask & 0x2) && m_pkNormal && (result = CompareFloats(&m_pkNormal[a].x, &m_pkNormal[b].x, 3)) != 0)
        return result;
    if ((mask & 0x4) && m_pkColor && (result = CompareFloats(&m_pkColor[a].r, &m_pkColor[b].r, 4)) != 0)
        return result;
    if ((mask & 0x8) && m_pkTexture)
    {
        for (std::uint16_t set = 0; set < GetTextureSets(); ++set)
        {
            const NiFloatPair* uv = GetUVSet(set);
            if ((result = CompareFloats(&uv[a].u, &uv[b].u, 2)) != 0)
                return result;
        }
    }
    return 0;
}

// Quicksort of the indices from first to last, both included. The bounds are signed because j can
// step below first, to -1 when first is 0. Equal vertices can end up in either order.
void NiGeometryData::SortRange(std::uint16_t* order, std::int32_t first, std::int32_t last,
                               std::uint16_t mask) const
{
    while (first < last)
    {
        std::uint16_t a = order[first];
        std::uint16_t b = order[(first + last) / 2];
        std::uint16_t c = order[last];
        // Picks the median of three as the pivot. Keys 5, 1, 3 become a = 1 and b = 5; b is above
        // c and a is not, so c, the 3, is chosen.
        if (CompareVertices(a, b, mask) > 0)
            std::swap(a, b);
        if (CompareVertices(b, c, mask) > 0)
            b = CompareVertices(a, c, mask) > 0 ? a : c;
        const std::uint16_t pivot = b;
        std::int32_t i = first;
        std::int32_t j = last;
        while (i <= j)
        {
            while (CompareVertices(order[i], pivot, mask) < 0)
                ++i;
            while (CompareVertices(order[j], pivot, mask) > 0)
                --j;
            if (i <= j)
                std::swap(order[i++], order[j--]);
        }
        // The smaller part recursively, so the depth stays logarithmic.
        if (j - first < last - i)
        {
            SortRange(order, first, j, mask);
            first = i;
        }
        else
        {
            SortRange(order, i, last, mask);
            last = j;
        }
    }
}

// order lists the vertices in sorted sequence and rank is its inverse: keys 5, 1, 3 give order 1,
// 2, 0 and rank 2, 0, 1. The caller owns both new[] arrays; whatever the two pointers held before
// is overwritten, not freed.
void NiGeometryData::SortVertices(std::uint16_t*& order, std::uint16_t*& rank, std::uint16_t mask) const
{
    order = new std::uint16_t[m_usVertices];
    rank = new std::uint16_t[m_usVertices];
    for (std::uint16_t i = 0; i < m_usVertices; ++i)
        order[i] = i;
    if (m_usVertices > 1)
        SortRange(order, 0, m_usVertices - 1, mask);
    for (std::uint16_t i = 0; i < m_usVertices; ++i)
        rank[order[i]] = i;
}

bool NiGeometryData::ReadPresence(NiSceneStream& stream)
{
    if (stream.GetVersion() < kV4_1_0_0)
    {
        std::uint32_t word = 0;
        stream.ReadU32(word);
        return word != 0;
    }
    return stream.ReadBool();
}

void NiGeometryData::LogDropped(const char* className, const char* what)
{
    char record[256];
    std::snprintf(
        record, sizeof(record),
        "%s: %s disagree with the vertex or triangle counts; they are dropped and the rest loads.\n",
        className, what);
    win32::OutputDebugStringA(record);
}

NiObject* NiGeometryData::MakeClone(NiCloneContext&)
{
    return this;
}

void NiGeometryData::LoadBinary(NiSceneStream& stream)
{
    NiObject::LoadBinary(stream);
    const std::uint32_t version = stream.GetVersion();
    if (version >= kV10_1_0_114)
    {
        std::uint32_t group = 0;
        stream.ReadU32(group);
        // The group is set before the arrays are made, since they can be carved from it and
        // SetGroup does nothing once one has been.
        SetGroup(stream.GetGroupByIndex(group));
    }
    stream.ReadU16(m_usVertices);
    if (version >= kKeepFlagsVersion)
    {
        stream.ReadU8(m_ucKeepFlags);
        stream.ReadU8(m_ucCompressFlags);
    }
    const std::uint32_t n = m_usVertices;
    // ReadPresence stands first in the test because the flag is in the stream whatever the count
    // is. When CheckCount refuses, the array is not made and its floats are not read.
    if (ReadPresence(stream) && stream.CheckCount(n, 12))
    {
        m_pkVertex = NewArray<NiPoint3>(n, GROUP_VERTEX);
        stream.ReadFloats(&m_pkVertex->x, n * 3);
    }
    if (version >= kV10_0_0_2)
        stream.ReadU16(m_usVectorFlags);
    if (ReadPresence(stream))
    {
        const std::uint32_t count = n * GetNormalBlockCount();
        if (stream.CheckCount(count, 12))
        {
            m_pkNormal = NewArray<NiPoint3>(count, GROUP_NORMAL);
            stream.ReadFloats(&m_pkNormal->x, count * 3);
        }
    }
    m_kBound.LoadBinary(stream);
    if (ReadPresence(stream) && stream.CheckCount(n, 16))
    {
        m_pkColor = NewArray<NiColorA>(n, GROUP_COLOR);
        stream.ReadFloats(&m_pkColor->r, n * 4);
    }
    if (version < kV5_0_0_10)
    {
        std::uint16_t sets = 0;
        stream.ReadU16(sets);
        m_usVectorFlags =
            static_cast<std::uint16_t>((m_usVectorFlags & ~TEXTURE_SET_MASK) | (sets & TEXTURE_SET_MASK));
    }
    else if (version < kV10_0_0_2)
    {
        stream.ReadU16(m_usVectorFlags);
    }
    if (version < kV4_1_0_0)
    {
        std::uint32_t unused = 0;
        stream.ReadU32(unused);
    }
    // No presence flag precedes the coordinates: the set count and the vertex count alone tell
    // whether they follow, so SaveBinary has to clear the set count when there are none.
    const std::uint32_t coordinates = n * GetTextureSets();
    if (coordinates > 0 && stream.CheckCount(coordinates, 8))
    {
        m_pkTexture = NewArray<NiFloatPair>(coordinates, GROUP_TEXTURE);
        stream.ReadFloats(&m_pkTexture->u, coordinates * 2);
    }
    if (version >= kV5_0_0_10)
        stream.ReadU16(m_usDirtyFlags);
}

void NiGeometryData::SaveBinary(NiSceneStream& stream)
{
    NiObject::SaveBinary(stream);
    const std::uint32_t n = m_usVertices;
    stream.WriteU32(stream.GetGroupIndex(m_spGroup));
    stream.WriteU16(m_usVertices);
    stream.WriteU8(m_ucKeepFlags);
    stream.WriteU8(m_ucCompressFlags);
    stream.WriteBool(m_pkVertex != nullptr);
    if (m_pkVertex)
        stream.WriteFloats(&m_pkVertex->x, n * 3);
    // Without coordinates the set count must not promise any.
    std::uint16_t flags = m_usVectorFlags;
    if (!m_pkTexture)
        flags &= static_cast<std::uint16_t>(~TEXTURE_SET_MASK);
    stream.WriteU16(flags);
    stream.WriteBool(m_pkNormal != nullptr);
    if (m_pkNormal)
        stream.WriteFloats(&m_pkNormal->x, n * GetNormalBlockCount() * 3);
    m_kBound.SaveBinary(stream);
    stream.WriteBool(m_pkColor != nullptr);
    if (m_pkColor)
        stream.WriteFloats(&m_pkColor->r, n * 4);
    if (m_pkTexture)
        stream.WriteFloats(&m_pkTexture->u, n * GetTextureSets() * 2);
    stream.WriteU16(m_usDirtyFlags & CONSISTENCY_MASK);
}

bool NiGeometryData::IsEqual(const NiObject* other) const
{
    if (!NiObject::IsEqual(other))
        return false;
    const auto* o = static_cast<const NiGeometryData*>(other);
    const std::uint32_t n = m_usVertices;
    if (n != o->m_usVertices || m_ucKeepFlags != o->m_ucKeepFlags ||
        m_ucCompressFlags != o->m_ucCompressFlags || !NiSameArrays(m_pkVertex, o->m_pkVertex, n))
        return false;
    // The lengths compared below come from this object's counts, so the other's layout must match
    // before its array is walked. The texture sets are tested first for the same reason.
    if (m_pkNormal && o->m_pkNormal &&
        GetNormalBinormalTangentMethod() != o->GetNormalBinormalTangentMethod())
        return false;
    if (!NiSameArrays(m_pkNormal, o->m_pkNormal, n * GetNormalBlockCount()) || m_kBound != o->m_kBound ||
        !NiSameArrays(m_pkColor, o->m_pkColor, n))
        return false;
    if (m_pkTexture && o->m_pkTexture && GetTextureSets() != o->GetTextureSets())
        return false;
    return NiSameArrays(m_pkTexture, o->m_pkTexture, n * GetTextureSets());
}

void NiGeometryData::DescribeFields(NiViewerStringArray& strings) const
{
    NiObject::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiGeometryData"));
    strings.Add(NewViewerUShortString("m_usVertices", m_usVertices));
    strings.Add(NewViewerPointerString("m_pkVertex", m_pkVertex));
    strings.Add(NewViewerPointerString("m_pkNormal", m_pkNormal));
    strings.Add(NewViewerUIntString("NormalBinormalTangent", GetNormalBinormalTangentMethod() >> 12));
    strings.Add(m_kBound.ViewerString("m_kBound"));
    strings.Add(NewViewerPointerString("m_pkColor", m_pkColor));
    strings.Add(NewViewerUShortString("Num Texture Sets", GetTextureSets()));
    strings.Add(NewViewerPointerString("m_pkTexture", m_pkTexture));
    strings.Add(NewViewerUShortString("m_usDirtyFlags", m_usDirtyFlags));
    strings.Add(NewViewerByteString("m_ucKeepFlags", m_ucKeepFlags));
    strings.Add(NewViewerByteString("m_ucCompressFlags", m_ucCompressFlags));
}

std::uint32_t NiGeometryData::StreamBlockSize() const
{
    const std::uint32_t n = m_usVertices;
    std::uint32_t size = NiObject::StreamBlockSize();
    // Only the arrays are added to the base size: 100 vertices with positions and 2 coordinate
    // sets add 1200 + 1600 = 2800 bytes.
    if (m_pkVertex)
        size += 12 * n;
    if (m_pkNormal)
        size += 12 * n * GetNormalBlockCount();
    if (m_pkColor)
        size += 16 * n;
    if (m_pkTexture)
        size += 8 * n * GetTextureSets();
    return size;
}

NiObjectGroup* NiGeometryData::GetGroup() const
{
    return m_spGroup;
}

// Has no effect once an array is carved, because ReleaseGroupShare gives shares back to m_spGroup,
// which must then still be the group that handed them out.
void NiGeometryData::SetGroup(NiObjectGroup* group)
{
    // Arrays already carved stay with the group they came from.
    if (m_ucGroupArrays == 0)
        m_spGroup = group;
}
