/*
 * Holds the bone records of a skin in one new[] array, each with an optional new[] array of
 * weights, and moves them between memory and the scene stream. LoadBinary reads the records and
 * ResolveLinks then fetches the partition link that some versions carry; both ask
 * HasPartitionLink, so link reads and link fetches stay paired. Weights can be freed or thinned
 * out later, so a null weight array beside a nonzero count is a normal state that users of the
 * records must test for.
 */
#include "engine/main/NiSkinData.h"

#include "engine/main/NiSceneStream.h"
#include "engine/main/NiSkinPartition.h"
#include "platform/win32/Win32.h"

NI_IMPLEMENT_CLASS_INFO(NiSkinData, NiObject)

namespace
{
constexpr std::uint32_t kV4_0_0_1 = NiSceneStream::MakeVersion(4, 0, 0, 1);
constexpr std::uint32_t kV4_1_0_9 = NiSceneStream::MakeVersion(4, 1, 0, 9);
constexpr std::uint32_t kV4_1_0_13 = NiSceneStream::MakeVersion(4, 1, 0, 13);
constexpr std::uint32_t kV10_1_0_100 = NiSceneStream::MakeVersion(10, 1, 0, 100);
// Offset (13 floats), bound (4 floats) and the weight count.
constexpr std::uint32_t kBoneBytes = 13 * 4 + 4 * 4 + 2;

bool HasPartitionLink(std::uint32_t version)
{
    return version >= kV4_0_0_1 && version <= kV10_1_0_100;
}
} // namespace

NiSkinData::NiSkinData() = default;

// A null array forces the count to 0, so loops up to m_uiBones never index a null pointer.
NiSkinData::NiSkinData(std::uint32_t bones, BoneData* boneData, const NiPlacement& skinTransform)
    : m_kSkinTransform(skinTransform), m_uiBones(boneData ? bones : 0), m_pkBoneData(boneData)
{
}

NiSkinData::~NiSkinData()
{
    // Must come before the records are deleted, since it reads each weight pointer from them.
    FreeVertexWeights();
    delete[] m_pkBoneData;
    m_spSkinPartition = nullptr;
}

NiSkinPartition* NiSkinData::GetSkinPartition() const
{
    return m_spSkinPartition;
}

void NiSkinData::SetSkinPartition(NiSkinPartition* partition)
{
    m_spSkinPartition = partition;
}

// m_usVerts keeps its value; the null pointer alone says that the weights are gone, and it lets
// the destructor call this again without a double delete.
void NiSkinData::FreeVertexWeights()
{
    for (std::uint32_t i = 0; i < m_uiBones; ++i)
    {
        delete[] m_pkBoneData[i].m_pkBoneVertData;
        m_pkBoneData[i].m_pkBoneVertData = nullptr;
    }
}

bool NiSkinData::DropWeightsBeyond(std::uint16_t vertices)
{
    bool dropped = false;
    for (std::uint32_t i = 0; i < m_uiBones; ++i)
    {
        BoneData& bone = m_pkBoneData[i];
        if (!bone.m_pkBoneVertData)
            continue;
        std::uint16_t kept = 0;
        // Compacts in place and keeps the order: with 100 vertices, the indices 5, 100, 40 become
        // 5, 40 and kept ends at 2. kept never passes k, so no unread entry is overwritten. The
        // remaining weights are not rescaled.
        for (std::uint16_t k = 0; k < bone.m_usVerts; ++k)
            if (bone.m_pkBoneVertData[k].m_usVertex < vertices)
                bone.m_pkBoneVertData[kept++] = bone.m_pkBoneVertData[k];
        dropped = dropped || kept != bone.m_usVerts;
        bone.m_usVerts = kept;
    }
    if (dropped)
        win32::OutputDebugStringA("NiSkinData: weights of vertices the mesh does not have are dropped.\n");
    return dropped;
}

NiObject* NiSkinData::MakeClone(NiCloneContext&)
{
    return this;
}

void NiSkinData::LoadBinary(NiSceneStream& stream)
{
    NiObject::LoadBinary(stream);
    const std::uint32_t version = stream.GetVersion();
    m_kSkinTransform.LoadBinary(stream);
    std::uint32_t bones = 0;
    stream.ReadU32(bones);
    if (HasPartitionLink(version))
        stream.ReadLinkID();
    const bool hasWeights = version < kV4_1_0_13 || stream.ReadBool();
    if (!stream.CheckCount(bones, kBoneBytes))
        return;
    m_uiBones = bones;
    m_pkBoneData = new BoneData[bones];
    for (std::uint32_t i = 0; i < bones && !stream.IsShortRead(); ++i)
    {
        BoneData& bone = m_pkBoneData[i];
        bone.m_kSkinToBone.LoadBinary(stream);
        bone.m_kBound.LoadBinary(stream);
        stream.ReadU16(bone.m_usVerts);
        if (!hasWeights || bone.m_usVerts == 0)
            continue;
        // A weight takes 6 bytes in the file, 2 for the index and 4 for the float. A refused count
        // becomes 0 and ends the loop; later bones keep their default records, while m_uiBones
        // stays as read.
        if (!stream.CheckCount(bone.m_usVerts, 6))
        {
            bone.m_usVerts = 0;
            break;
        }
        bone.m_pkBoneVertData = new BoneVertData[bone.m_usVerts];
        for (std::uint16_t k = 0; k < bone.m_usVerts; ++k)
        {
            stream.ReadU16(bone.m_pkBoneVertData[k].m_usVertex);
            stream.ReadFloat(bone.m_pkBoneVertData[k].m_fWeight);
        }
    }
    // This one version has an extra byte at the end, which must be consumed to keep the stream
    // position right.
    if (version == kV4_1_0_9)
    {
        std::uint8_t unused = 0;
        stream.ReadU8(unused);
    }
}

void NiSkinData::ResolveLinks(NiSceneStream& stream)
{
    NiObject::ResolveLinks(stream);
    if (HasPartitionLink(stream.GetVersion()))
        m_spSkinPartition = stream.NextLinkedObject<NiSkinPartition>();
}

void NiSkinData::SaveBinary(NiSceneStream& stream)
{
    NiObject::SaveBinary(stream);
    m_kSkinTransform.SaveBinary(stream);
    stream.WriteU32(m_uiBones);
    const bool hasWeights = m_uiBones > 0 && m_pkBoneData[0].m_pkBoneVertData;
    stream.WriteBool(hasWeights);
    for (std::uint32_t i = 0; i < m_uiBones; ++i)
    {
        BoneData& bone = m_pkBoneData[i];
        bone.m_kSkinToBone.SaveBinary(stream);
        bone.m_kBound.SaveBinary(stream);
        stream.WriteU16(bone.m_usVerts);
        if (!hasWeights)
            continue;
        for (std::uint16_t k = 0; k < bone.m_usVerts; ++k)
        {
            // A bone whose weights are gone writes empty ones, so the counts still hold.
            const BoneVertData weight =
                bone.m_pkBoneVertData ? bone.m_pkBoneVertData[k] : BoneVertData{0, 0.0f};
            stream.WriteU16(weight.m_usVertex);
            stream.WriteFloat(weight.m_fWeight);
        }
    }
}

bool NiSkinData::IsEqual(const NiObject* other) const
{
    if (!NiObject::IsEqual(other))
        return false;
    const auto* o = static_cast<const NiSkinData*>(other);
    if (m_kSkinTransform != o->m_kSkinTransform || m_uiBones != o->m_uiBones)
        return false;
    for (std::uint32_t i = 0; i < m_uiBones; ++i)
    {
        const BoneData& a = m_pkBoneData[i];
        const BoneData& b = o->m_pkBoneData[i];
        if (a.m_kSkinToBone != b.m_kSkinToBone || a.m_kBound != b.m_kBound || a.m_usVerts != b.m_usVerts)
            return false;
        // Weights missing on both sides count as equal, on one side only as different.
        if (!a.m_pkBoneVertData || !b.m_pkBoneVertData)
        {
            if (a.m_pkBoneVertData || b.m_pkBoneVertData)
                return false;
            continue;
        }
        for (std::uint16_t k = 0; k < a.m_usVerts; ++k)
            if (a.m_pkBoneVertData[k].m_usVertex != b.m_pkBoneVertData[k].m_usVertex ||
                a.m_pkBoneVertData[k].m_fWeight != b.m_pkBoneVertData[k].m_fWeight)
                return false;
    }
    return true;
}
