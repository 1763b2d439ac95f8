/*
 * Manages the per-particle arrays that sit beside the base geometry's vertices: radii, sizes and
 * rotations, each either null or as long as the vertex count. The active count marks how many
 * leading slots are in use, and removal keeps those slots packed by moving the last one into the
 * gap. Loading handles several older stream layouts by version, while saving writes a single
 * layout.
 */
#include "engine/main/NiParticlesData.h"

#include <algorithm>

#include "engine/main/NiArrayTools.h"
#include "engine/main/NiColorA.h"
#include "engine/main/NiRotQuat.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiParticlesData, NiGeometryData)

namespace
{
constexpr std::uint32_t kV4_1_0_7 = NiSceneStream::MakeVersion(4, 1, 0, 7);
constexpr std::uint32_t kV5_0_0_8 = NiSceneStream::MakeVersion(5, 0, 0, 8);
constexpr std::uint32_t kV10_0_1_13 = NiSceneStream::MakeVersion(10, 0, 1, 13);
constexpr std::uint32_t kStoredConsistencyVersion = NiSceneStream::MakeVersion(10, 0, 1, 16);

// The caller owns the new[] array; a count of 0 gives null.
float* Filled(std::uint16_t count, float value)
{
    if (count == 0)
        return nullptr;
    auto* array = new float[count];
    std::fill(array, array + count, value);
    return array;
}

// An absent array is filled with 1, the neutral factor for a radius or size. A present array that
// is empty or whose count the stream refuses gives null instead, which users of the arrays must
// allow for.
float* ReadOrFill(NiSceneStream& stream, bool present, std::uint16_t count)
{
    if (!present)
        return Filled(count, 1.0f);
    if (count == 0 || !stream.CheckCount(count, 4))
        return nullptr;
    auto* array = new float[count];
    stream.ReadFloats(array, count);
    return array;
}

} // namespace

NiParticlesData::NiParticlesData()
{
    SetConsistency(VOLATILE);
}

NiParticlesData::NiParticlesData(std::uint16_t vertices, NiPoint3* positions, NiPoint3* normals,
                                 NiColorA* colors, float* radii, float* sizes, NiRotQuat* rotations)
    : NiGeometryData(vertices, positions, normals, colors, nullptr, 0, 0), m_pfRadii(radii),
      m_usActive(vertices), m_pfSizes(sizes), m_pkRotations(rotations)
{
    SetConsistency(VOLATILE);
}

NiParticlesData::~NiParticlesData()
{
    delete[] m_pfRadii;
    delete[] m_pfSizes;
    delete[] m_pkRotations;
}

void NiParticlesData::SetActiveVertexCount(std::uint16_t count)
{
    // Only the count moves; the arrays keep their length, so raising it again exposes whatever the
    // slots still hold.
    m_usActive = std::min(count, m_usVertices);
}

void NiParticlesData::CalculateNormals() {}

// With 5 active particles and index 1, slot 4 is copied over slot 1 and 4 remain active. The order
// is not kept, and slot index now holds a different particle, so a loop that removes while it
// walks must test the same index again. Removing the last particle only lowers the count.
void NiParticlesData::RemoveParticle(std::uint16_t index)
{
    if (index >= m_usActive)
        return;
    const std::uint16_t last = m_usActive - 1;
    if (index != last)
    {
        if (NiPoint3* positions = GetVertices())
            positions[index] = positions[last];
        if (NiPoint3* normals = GetNormals())
            normals[index] = normals[last];
        if (NiColorA* colors = GetColors())
            colors[index] = colors[last];
        if (m_pfRadii)
            m_pfRadii[index] = m_pfRadii[last];
        if (m_pfSizes)
            m_pfSizes[index] = m_pfSizes[last];
        if (m_pkRotations)
            m_pkRotations[index] = m_pkRotations[last];
    }
    --m_usActive;
}

void NiParticlesData::SetRadii(float* radii)
{
    NiReplaceArray(m_pfRadii, radii);
}

void NiParticlesData::SetSizes(float* sizes)
{
    NiReplaceArray(m_pfSizes, sizes);
}

void NiParticlesData::SetRotations(NiRotQuat* rotations)
{
    NiReplaceArray(m_pkRotations, rotations);
}

void NiParticlesData::LoadBinary(NiSceneStream& stream)
{
    NiGeometryData::LoadBinary(stream);
    const std::uint32_t version = stream.GetVersion();
    // The base class has to load first, because its vertex count gives the length of every array
    // below.
    const std::uint16_t n = m_usVertices;
    if (version < kV4_1_0_7)
    {
        // Older streams carry an extra 16-bit value here; it is read and discarded to keep the
        // later fields aligned.
        std::uint16_t unused = 0;
        stream.ReadU16(unused);
    }
    if (version >= kV10_0_1_13)
    {
        m_pfRadii = ReadOrFill(stream, stream.ReadBool(), n);
    }
    else
    {
        // Older streams store one radius for all particles, so it is spread over every slot.
        float radius = 0.0f;
        stream.ReadFloat(radius);
        m_pfRadii = Filled(n, radius);
    }
    stream.ReadU16(m_usActive);
    bool hasSizes = false;
    if (version >= kV4_1_0_7)
    {
        hasSizes = stream.ReadBool();
    }
    else
    {
        std::uint32_t word = 0;
        stream.ReadU32(word);
        hasSizes = word != 0;
    }
    m_pfSizes = ReadOrFill(stream, hasSizes, n);
    if (m_bRotatingFile || version >= kV5_0_0_8)
    {
        const bool hasRotations = ReadPresence(stream);
        if (hasRotations && n > 0 && stream.CheckCount(n, 16))
        {
            m_pkRotations = new NiRotQuat[n];
            for (std::uint16_t i = 0; i < n; ++i)
                m_pkRotations[i].LoadBinary(stream);
        }
        else if (!hasRotations && m_bRotatingFile && n > 0)
        {
            // Rotating particles without stored rotations start unturned.
            m_pkRotations = new NiRotQuat[n];
        }
    }
    if (version < kStoredConsistencyVersion)
        SetConsistency(VOLATILE);
    // Checked last, once both counts are known. RemoveParticle uses the active count to index
    // arrays of n slots, so 12 active with 10 vertices is cut to 10.
    if (m_usActive > n)
    {
        LogDropped("NiParticlesData", "active particles");
        m_usActive = n;
    }
}

// Each array is preceded by its presence flag and written for all vertex slots, inactive ones
// included, because LoadBinary reads back n values. The field order must match the newest branch
// there.
void NiParticlesData::SaveBinary(NiSceneStream& stream)
{
    NiGeometryData::SaveBinary(stream);
    const std::uint16_t n = m_usVertices;
    stream.WriteBool(m_pfRadii != nullptr);
    if (m_pfRadii)
        stream.WriteFloats(m_pfRadii, n);
    stream.WriteU16(m_usActive);
    stream.WriteBool(m_pfSizes != nullptr);
    if (m_pfSizes)
        stream.WriteFloats(m_pfSizes, n);
    stream.WriteBool(m_pkRotations != nullptr);
    if (m_pkRotations)
        for (std::uint16_t i = 0; i < n; ++i)
            m_pkRotations[i].SaveBinary(stream);
}

bool NiParticlesData::IsEqual(const NiObject* other) const
{
    if (!NiGeometryData::IsEqual(other))
        return false;
    const auto* o = static_cast<const NiParticlesData*>(other);
    const std::uint16_t n = m_usVertices;
    // The arrays are compared over the vertex count, so slots beyond the active particles are
    // included.
    return NiSameArrays(m_pfRadii, o->m_pfRadii, n) && m_usActive == o->m_usActive &&
           NiSameArrays(m_pfSizes, o->m_pfSizes, n) && NiSameArrays(m_pkRotations, o->m_pkRotations, n);
}

void NiParticlesData::DescribeFields(NiViewerStringArray& strings) const
{
    NiGeometryData::DescribeFields(strings);
    strings.Add(NewViewerPointerString("m_pfRadii", m_pfRadii));
    strings.Add(NewViewerUShortString("m_usActive", m_usActive));
    strings.Add(NewViewerPointerString("m_pfSizes", m_pfSizes));
}
