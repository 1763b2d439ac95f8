/*
 * Holds triangle strips as two arrays, the strip lengths and the indices laid end to end, and
 * turns them into triangles, normals and file blocks. The size of the index array is not stored
 * but computed from the strip and triangle counts, so counts and arrays have to change together.
 * Loading ends in DropBadStrips, which checks that agreement before the strips are used. Triangle
 * queries share a per-thread cursor that makes an ascending walk cheap.
 */
#include "engine/main/NiTriStripsData.h"

#include <algorithm>

#include "engine/main/NiArrayTools.h"
#include "engine/main/NiBatchMath.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiTriStripsData, NiTriBasedGeomData)

namespace
{
// From this file version on a bool says whether the strip lists follow; in earlier files they
// follow unconditionally.
constexpr std::uint32_t kStripListFlagVersion = NiSceneStream::MakeVersion(10, 0, 1, 17);

// Where the last triangle query on strips ended. Keyed on the data's identifier and
// address; each thread walks with its own.
struct StripCache
{
    const void* m_pvData = nullptr;
    std::uint16_t m_usID = 0;
    // The triangle last asked for; only a query for exactly one more continues from here.
    std::uint32_t m_uiTriangle = 0;
    std::uint32_t m_uiStrip = 0;
    // Entry of the strip lists where the current strip begins, which is the sum of the lengths
    // before it.
    std::uint32_t m_uiStart = 0;
    // Triangle number counted from the start of the current strip; its parity decides the winding.
    std::uint32_t m_uiInStrip = 0;
};
thread_local StripCache t_cache;
} // namespace

NiTriStripsData::NiTriStripsData() = default;

NiTriStripsData::NiTriStripsData(std::uint16_t vertices, NiPoint3* positions, NiPoint3* normals,
                                 NiColorA* colors, NiFloatPair* textures, std::uint16_t textureSets,
                                 std::uint16_t nbtMethod, std::uint16_t triangles, std::uint16_t strips,
                                 std::uint16_t* stripLengths, std::uint16_t* stripLists)
    : NiTriBasedGeomData(vertices, positions, normals, colors, textures, textureSets, nbtMethod, triangles),
      m_usStrips(strips), m_pusStripLengths(stripLengths), m_pusStripLists(stripLists)
{
}

NiTriStripsData::~NiTriStripsData()
{
    ReleaseArray(m_pusStripLengths, GROUP_LENGTHS);
    ReleaseArray(m_pusStripLists, GROUP_LISTS);
}

// The present triangle count enters the list length, so the new lists must hold 2 x strips plus
// that many entries.
void NiTriStripsData::Replace(std::uint16_t strips, std::uint16_t* stripLengths, std::uint16_t* stripLists)
{
    TakeArray(m_pusStripLengths, stripLengths, GROUP_LENGTHS);
    TakeArray(m_pusStripLists, stripLists, GROUP_LISTS);
    m_usStrips = strips;
}

void NiTriStripsData::GetTriangleIndices(std::uint16_t triangle, std::uint16_t& i0, std::uint16_t& i1,
                                         std::uint16_t& i2) const
{
    // Set before any check, so a query that finds no triangle yields 0, 0, 0 instead of leaving
    // the caller's variables unset.
    i0 = i1 = i2 = 0;
    if (!m_pusStripLengths || !m_pusStripLists || triangle >= m_usTriangles)
        return;
    StripCache& cache = t_cache;
    // After triangle 5 a query for 6 continues, while 5 again or 4 starts over. The identifier is
    // compared as well because a new object can occupy the address of a deleted one. The strip
    // test keeps a cursor that ran off the end from being continued.
    if (cache.m_pvData == this && cache.m_usID == GetID() && triangle == cache.m_uiTriangle + 1 &&
        cache.m_uiStrip < m_usStrips)
    {
        ++cache.m_uiInStrip;
    }
    else
    {
        cache.m_uiStrip = 0;
        cache.m_uiStart = 0;
        cache.m_uiInStrip = triangle;
    }
    cache.m_pvData = this;
    cache.m_usID = GetID();
    cache.m_uiTriangle = triangle;
    const std::uint32_t listLength = GetStripListLength();
    // A strip of n indices holds n - 2 triangles, and one shorter than 2 holds none but still
    // takes up its entries. With lengths 5 and 4, triangle 4 passes the first strip's 3 triangles
    // and becomes triangle 1 of the second, which starts at entry 5. So at is 6 and, being odd,
    // the result is entries 7, 6 and 8.
    while (cache.m_uiStrip < m_usStrips)
    {
        const std::uint32_t length = m_pusStripLengths[cache.m_uiStrip];
        const std::uint32_t inStrip = length >= 2 ? length - 2 : 0;
        if (cache.m_uiInStrip < inStrip)
            break;
        cache.m_uiInStrip -= inStrip;
        cache.m_uiStart += length;
        ++cache.m_uiStrip;
    }
    const std::uint32_t at = cache.m_uiStart + cache.m_uiInStrip;
    // Three entries are read from at, so the last one, at + 2, must still lie inside the lists.
    if (cache.m_uiStrip >= m_usStrips || at + 2 >= listLength)
        return;
    const std::uint16_t* s = m_pusStripLists + at;
    if (cache.m_uiInStrip & 1)
    {
        i0 = s[1];
        i1 = s[0];
    }
    else
    {
        i0 = s[0];
        i1 = s[1];
    }
    i2 = s[2];
}

// Hands out the arrays without copying; they stay owned by this object and are valid until Replace
// or destruction.
std::uint16_t NiTriStripsData::GetIndexData(std::uint16_t& primitives, const std::uint16_t*& stripLengths,
                                            const std::uint16_t*& indices, std::uint32_t& indexCount) const
{
    primitives = m_usStrips;
    stripLengths = m_pusStripLengths;
    indices = m_pusStripLists;
    indexCount = GetStripListLength();
    return primitives;
}

void NiTriStripsData::CalculateNormals()
{
    CreateNormals(true);
    if (m_pusStripLengths && m_pusStripLists)
    {
        const std::uint32_t listLength = GetStripListLength();
        const std::uint16_t* s = m_pusStripLists;
        std::uint32_t used = 0;
        for (std::uint16_t strip = 0; strip < m_usStrips; ++strip)
        {
            const std::uint32_t length = m_pusStripLengths[strip];
            // The first strip that would run past the lists ends the loop; the strips before it
            // have already been counted in.
            if (used + length > listLength)
                break;
            NiPoint3 face;
            for (std::uint32_t j = 2; j < length; ++j)
            {
                // Here j is the triangle's last index, so odd j means an odd triangle. Its order
                // (s[1], s[3], s[2]) for j = 3 is a rotation of the (s[2], s[1], s[3]) given by
                // GetTriangleIndices, so both face the same way.
                if (j & 1)
                    AddFaceNormal(s[j - 2], s[j], s[j - 1], face);
                else
                    AddFaceNormal(s[j - 2], s[j - 1], s[j], face);
            }
            s += length;
            used += length;
        }
    }
    // Waits until all strips are done, since a vertex may collect faces from several triangles and
    // strips.
    NiBatchMath::NormalizeVectors(GetNormals(), m_usVertices, sizeof(NiPoint3));
    MarkAsChanged(NORMAL_MASK);
}

void NiTriStripsData::DropBadStrips()
{
    if (m_usStrips == 0)
        return;
    const std::uint32_t listLength = GetStripListLength();
    // 32 bits are enough: 65535 strips of 65535 indices sum to 4294836225.
    std::uint32_t sum = 0;
    for (std::uint16_t strip = 0; strip < m_usStrips; ++strip)
        sum += m_pusStripLengths[strip];
    // Lengths 4 and 5 with 5 triangles fit, since 4 + 5 equals 2 x 2 + 5. Without lists only this
    // sum is checked.
    bool bad = sum != listLength;
    if (m_pusStripLists && !bad)
        bad = std::any_of(m_pusStripLists, m_pusStripLists + listLength,
                          [this](std::uint16_t v) { return v >= m_usVertices; });
    if (bad)
    {
        LogDropped("NiTriStripsData", "strip lengths or indices");
        Replace(0, nullptr, nullptr);
        // Replace leaves the triangle count alone; clearing it brings the computed list length to
        // 0 and makes triangle queries return at once.
        m_usTriangles = 0;
    }
}

void NiTriStripsData::LoadBinary(NiSceneStream& stream)
{
    NiTriBasedGeomData::LoadBinary(stream);
    stream.ReadU16(m_usStrips);
    if (m_usStrips == 0)
        return;
    // Checked before allocating, so a damaged count does not lead to a read the stream cannot
    // fill.
    if (!stream.CheckCount(m_usStrips, 2))
    {
        m_usStrips = 0;
        return;
    }
    m_pusStripLengths = NewArray<std::uint16_t>(m_usStrips, GROUP_LENGTHS);
    stream.Read(m_pusStripLengths, std::size_t{m_usStrips} * 2);
    // The order matters: for older files the version test succeeds first and ReadBool is not
    // called, as it would consume the start of the lists.
    const bool hasLists = stream.GetVersion() < kStripListFlagVersion || stream.ReadBool();
    const std::uint32_t listLength = GetStripListLength();
    if (hasLists && stream.CheckCount(listLength, 2))
    {
        m_pusStripLists = NewArray<std::uint16_t>(listLength, GROUP_LISTS);
        stream.Read(m_pusStripLists, std::size_t{listLength} * 2);
    }
    DropBadStrips();
}

void NiTriStripsData::SaveBinary(NiSceneStream& stream)
{
    NiTriBasedGeomData::SaveBinary(stream);
    // Strips without their lengths are no strips.
    const std::uint16_t strips = m_pusStripLengths ? m_usStrips : 0;
    stream.WriteU16(strips);
    if (strips == 0)
        return;
    stream.Write(m_pusStripLengths, std::size_t{strips} * 2);
    // Written unconditionally, which is the layout LoadBinary expects from kStripListFlagVersion
    // on.
    stream.WriteBool(m_pusStripLists != nullptr);
    if (m_pusStripLists)
        stream.Write(m_pusStripLists, std::size_t{GetStripListLength()} * 2);
}

bool NiTriStripsData::IsEqual(const NiObject* other) const
{
    if (!NiTriBasedGeomData::IsEqual(other))
        return false;
    const auto* o = static_cast<const NiTriStripsData*>(other);
    // Compared before the arrays because one count serves as the length for both sides.
    if (m_usStrips != o->m_usStrips)
        return false;
    return NiSameArrays(m_pusStripLengths, o->m_pusStripLengths, m_usStrips) &&
           NiSameArrays(m_pusStripLists, o->m_pusStripLists, GetStripListLength());
}

void NiTriStripsData::DescribeFields(NiViewerStringArray& strings) const
{
    NiTriBasedGeomData::DescribeFields(strings);
    strings.Add(NewViewerUShortString("m_usStrips", m_usStrips));
    strings.Add(NewViewerPointerString("m_pusStripLengths", m_pusStripLengths));
    strings.Add(NewViewerPointerString("m_pusStripLists", m_pusStripLists));
}

std::uint32_t NiTriStripsData::StreamBlockSize() const
{
    return NiTriBasedGeomData::StreamBlockSize() + 2u * (m_usStrips + GetStripListLength());
}
