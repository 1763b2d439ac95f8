/*
 * Builds small meshes and skins for the engine and writes the geometry fields of a NIF block,
 * adding, dropping or resizing fields by file version. WriteGeometryData calls WriteObjectPart for
 * the leading field and WritePresence ahead of the position, normal and colour arrays. The order
 * of its writes is the file layout, so moving one shifts what the reader sees in every later
 * field.
 */
#include "GeometryTestSupport.h"

#include "engine/main/NiBoundSphere.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiSkinData.h"
#include "engine/main/NiTriShapeData.h"

namespace geomtest
{
NiTriShapeData* MakeTriangles(const std::vector<NiPoint3>& positions,
                              const std::vector<std::uint16_t>& indices)
{
    // Both counts are cut to 16 bits, so a mesh must stay within 65535 vertices and triangles. Six
    // indices give two triangles; the division drops an incomplete last one from the count.
    return new NiTriShapeData(static_cast<std::uint16_t>(positions.size()), NewArray(positions), nullptr,
                              nullptr, nullptr, 0, 0, static_cast<std::uint16_t>(indices.size() / 3),
                              NewArray(indices));
}

NiSkinData* MakeSkin(std::uint32_t bones, const std::vector<Weight>& weights)
{
    auto* records = new NiSkinData::BoneData[bones];
    for (std::uint32_t b = 0; b < bones; ++b)
    {
        // Each bone goes through the whole list and picks its own weights. A bone without any gets
        // a count of 0 and a null array, and a weight naming a bone past the last is left out.
        std::vector<NiSkinData::BoneVertData> own;
        for (const Weight& weight : weights)
            if (weight.bone == b)
                own.push_back({weight.vertex, weight.weight});
        records[b].m_kBound = NiBoundSphere(NiPoint3::ZERO, 1.0f);
        records[b].m_usVerts = static_cast<std::uint16_t>(own.size());
        records[b].m_pkBoneVertData = NewArray(own);
    }
    return new NiSkinData(bones, records, NiPlacement());
}

void WriteObjectPart(niftest::NifBuilder& file, std::uint32_t version)
{
    if (version >= 0x05000006 && version <= 0x0A010071)
        file.U32(0);
}

void WritePresence(niftest::NifBuilder& file, std::uint32_t version, bool present)
{
    if (version < 0x04010000)
        file.U32(present ? 1 : 0);
    else
        file.U8(present ? 1 : 0);
}

void WriteGeometryData(niftest::NifBuilder& file, std::uint32_t version,
                       const std::vector<NiPoint3>& positions, const std::vector<NiFloatPair>& uvs,
                       std::uint16_t dirty)
{
    const std::uint16_t sets = uvs.empty() ? 0 : 1;
    WriteObjectPart(file, version);
    if (version >= 0x0A010072)
        file.U32(0);
    file.U16(static_cast<std::uint16_t>(positions.size()));
    if (version >= 0x0A000110)
        file.U8(0).U8(0);
    WritePresence(file, version, !positions.empty());
    for (const NiPoint3& p : positions)
        file.F32(p.x).F32(p.y).F32(p.z);
    // The set count is written either here or after the colour flag below, never in both places.
    if (version >= 0x0A000002)
        file.U16(sets);
    WritePresence(file, version, false);
    NiBoundSphere bound;
    bound.ComputeFromData(static_cast<int>(positions.size()), positions.data());
    file.F32(bound.m_kCenter.x).F32(bound.m_kCenter.y).F32(bound.m_kCenter.z).F32(bound.m_fRadius);
    WritePresence(file, version, false);
    if (version < 0x0A000002)
        file.U16(sets);
    if (version < 0x04010000)
        file.U32(sets);
    // No length is written with the pairs, so uvs must have one entry per position when it is not
    // empty.
    for (const NiFloatPair& uv : uvs)
        file.F32(uv.u).F32(uv.v);
    if (version >= 0x0500000A)
        file.U16(dirty);
}

bool Load(NiSceneStream& stream, const niftest::NifBuilder& file)
{
    return stream.Load(file.Bytes().data(), file.Size());
}

bool Near(const NiPoint3& a, const NiPoint3& b, float tolerance)
{
    // Measures the straight distance rather than each coordinate; a distance equal to the
    // tolerance still passes.
    return (a - b).Length() <= tolerance;
}
} // namespace geomtest
