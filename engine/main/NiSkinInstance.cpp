/*
 * Moves a skinned mesh on the CPU and keeps the link between shared skin data and one scene's
 * bones through loading, cloning and saving. Deform and UpdateModelBound read the world placements
 * of the bones and the root and bring the result into the skin's space with ComputeSkinSpace, so
 * those placements must be up to date before either call. Loading ends in CheckCounts, which needs
 * the links to be resolved. The bone array is allocated in SetBoneCount, and its entries may be
 * null at any time.
 */
#include "engine/main/NiSkinInstance.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/main/NiAVObject.h"
#include "engine/main/NiBatchMath.h"
#include "engine/main/NiCloneContext.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiRendererNotifyDrop.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiSkinData.h"
#include "engine/main/NiSkinPartition.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"
#include "platform/win32/Win32.h"

NI_IMPLEMENT_CLASS_INFO(NiSkinInstance, NiObject)

namespace
{
constexpr std::uint32_t kV10_1_0_101 = NiSceneStream::MakeVersion(10, 1, 0, 101);

// stride is in bytes, so an output may sit inside an interleaved vertex: index 2 with stride 32
// lies 64 bytes past the start.
NiPoint3& At(NiPoint3* array, std::uint32_t index, std::uint32_t stride)
{
    return *reinterpret_cast<NiPoint3*>(reinterpret_cast<char*>(array) + std::size_t{index} * stride);
}

void Clear(NiPoint3* array, std::uint16_t count, std::uint32_t stride)
{
    if (!array)
        return;
    // Packed output is zeroed as one block; with a wider stride the bytes between the elements
    // belong to the caller and must survive.
    if (stride == sizeof(NiPoint3))
    {
        std::memset(static_cast<void*>(array), 0, std::size_t{count} * sizeof(NiPoint3));
        return;
    }
    for (std::uint16_t i = 0; i < count; ++i)
        At(array, i, stride) = NiPoint3::ZERO;
}

// out += w (M in) for the vertices a bone moves; M is a 3x3 matrix plus a translation.
void Accumulate(const NiSkinData::BoneData& bone, const float m[3][3], const NiPoint3& t, const NiPoint3* in,
                std::uint16_t vertices, NiPoint3* out, std::uint32_t stride)
{
    // Example along x: a vertex that one bone puts at 10 with weight 0.75 and another at 14 with
    // weight 0.25 ends at 7.5 + 3.5 = 11. Weights are used as stored, so the result depends on
    // them adding up to 1.
    for (std::uint16_t k = 0; k < bone.m_usVerts; ++k)
    {
        const NiSkinData::BoneVertData& weight = bone.m_pkBoneVertData[k];
        // The index addresses both the input and the output, so one out of range would reach past
        // both arrays.
        if (weight.m_usVertex >= vertices)
            continue;
        const NiPoint3& p = in[weight.m_usVertex];
        NiPoint3& o = At(out, weight.m_usVertex, stride);
        const float w = weight.m_fWeight;
        o.x += w * (m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + t.x);
        o.y += w * (m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + t.y);
        o.z += w * (m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + t.z);
    }
}

// Positions and normals of the vertices a bone moves in one pass: positions by the scaled
// matrix and the translation, normals by the rotation alone.
void AccumulateWithNormals(const NiSkinData::BoneData& bone, const float m[3][3], const float r[3][3],
                           const NiPoint3& t, const NiPoint3* positions, const NiPoint3* normals,
                           std::uint16_t vertices, NiPoint3* outPositions, NiPoint3* outNormals,
                           std::uint32_t stride)
{
    for (std::uint16_t k = 0; k < bone.m_usVerts; ++k)
    {
        const NiSkinData::BoneVertData& weight = bone.m_pkBoneVertData[k];
        if (weight.m_usVertex >= vertices)
            continue;
        const float w = weight.m_fWeight;
        const NiPoint3& p = positions[weight.m_usVertex];
        NiPoint3& o = At(outPositions, weight.m_usVertex, stride);
        o.x += w * (m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + t.x);
        o.y += w * (m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + t.y);
        o.z += w * (m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + t.z);
        const NiPoint3& n = normals[weight.m_usVertex];
        NiPoint3& on = At(outNormals, weight.m_usVertex, stride);
        // A normal is a direction, so it takes neither translation nor scale; Deform restores its
        // length after the last bone.
        on.x += w * (r[0][0] * n.x + r[0][1] * n.y + r[0][2] * n.z);
        on.y += w * (r[1][0] * n.x + r[1][1] * n.y + r[1][2] * n.z);
        on.z += w * (r[2][0] * n.x + r[2][1] * n.y + r[2][2] * n.z);
    }
}
} // namespace

NiSkinInstance::NiSkinInstance() = default;

NiSkinInstance::NiSkinInstance(NiSkinData* data, NiAVObject* rootParent, NiAVObject* const* bones)
    : m_spSkinData(data), m_pkRootParent(rootParent)
{
    SetBoneCount(data ? data->GetBoneCount() : 0);
    for (std::uint32_t i = 0; i < m_uiBoneCount && bones; ++i)
        m_ppkBones[i] = bones[i];
}

NiSkinInstance::~NiSkinInstance()
{
    delete[] m_ppkBones;
    // Comes before the two releases below, so the skin data and partitions are still attached
    // while the renderer drops its share.
    NiRendererNotifyDrop::DropSkinInstanceData(this);
    m_spSkinPartition = nullptr;
    m_spSkinData = nullptr;
}

void NiSkinInstance::SetBoneCount(std::uint32_t count)
{
    // Old entries are not carried over. The trailing () fills the new array with nulls, which the
    // other methods read as missing bones.
    delete[] m_ppkBones;
    m_uiBoneCount = count;
    m_ppkBones = count ? new NiAVObject*[count]() : nullptr;
}

NiSkinData* NiSkinInstance::GetSkinData() const
{
    return m_spSkinData;
}

NiSkinPartition* NiSkinInstance::GetSkinPartition() const
{
    return m_spSkinPartition;
}

void NiSkinInstance::SetSkinPartition(NiSkinPartition* partition)
{
    m_spSkinPartition = partition;
}

void NiSkinInstance::SetBone(std::uint32_t index, NiAVObject* bone)
{
    if (index < m_uiBoneCount)
        m_ppkBones[index] = bone;
}

void NiSkinInstance::ComputeSkinSpace(NiPlacement& space) const
{
    space = m_spSkinData ? m_spSkinData->GetSkinTransform() : NiPlacement();
    if (m_pkRootParent)
    {
        NiPlacement inverse;
        m_pkRootParent->GetWorldPlacement().Invert(inverse);
        // The right factor acts first: a world position goes into the root's local space and then
        // through the skin transform.
        space = space * inverse;
    }
}

void NiSkinInstance::UpdateModelBound(NiBoundSphere& bound) const
{
    if (!m_spSkinData)
        return;
    const NiSkinData::BoneData* bones = m_spSkinData->GetBoneData();
    // The two counts can differ until CheckCounts has run, so only bones present on both sides are
    // used.
    const std::uint32_t count = std::min(m_uiBoneCount, m_spSkinData->GetBoneCount());
    bool any = false;
    NiBoundSphere merged;
    for (std::uint32_t i = 0; i < count; ++i)
    {
        if (!m_ppkBones[i])
            continue;
        NiBoundSphere world;
        world.Transform(bones[i].m_kBound, m_ppkBones[i]->GetWorldPlacement());
        // The first sphere is copied, not merged, so the default-constructed one has no influence
        // on the result.
        if (any)
            merged.Merge(world);
        else
            merged = world;
        any = true;
    }
    if (!any)
        return;
    NiPlacement space;
    ComputeSkinSpace(space);
    bound.Transform(merged, space);
}

void NiSkinInstance::Deform(const NiPoint3* positions, const NiPoint3* normals, std::uint16_t vertices,
                            NiPoint3* outPositions, NiPoint3* outNormals, NiPoint3* outBinormals,
                            NiPoint3* outTangents, std::uint32_t stride) const
{
    const bool withNormals = normals && outNormals;
    const bool withFrames = withNormals && outBinormals && outTangents;
    // The bones add to what is already there, so the outputs must start at zero, and for the same
    // reason they must not overlap the inputs. This happens before the checks below: without skin
    // data the caller gets zeros, as does a vertex that no bone moves.
    Clear(outPositions, vertices, stride);
    if (withNormals)
        Clear(outNormals, vertices, stride);
    if (withFrames)
    {
        Clear(outBinormals, vertices, stride);
        Clear(outTangents, vertices, stride);
    }
    if (!m_spSkinData || !positions || !outPositions)
        return;
    NiPlacement space;
    ComputeSkinSpace(space);
    const NiSkinData::BoneData* bones = m_spSkinData->GetBoneData();
    const std::uint32_t count = std::min(m_uiBoneCount, m_spSkinData->GetBoneCount());
    for (std::uint32_t i = 0; i < count; ++i)
    {
        const NiSkinData::BoneData& bone = bones[i];
        if (!m_ppkBones[i] || !bone.m_pkBoneVertData)
            continue;
        // Read from right to left: skin to bone, bone to world, world to the skin's space.
        // Combining them once per bone leaves a single matrix to apply per weight.
        const NiPlacement m = space * (m_ppkBones[i]->GetWorldPlacement() * bone.m_kSkinToBone);
        float scaled[3][3];
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                scaled[r][c] = m.m_fScale * m.m_kRotate.m_afEntry[r][c];
        if (!withNormals)
        {
            Accumulate(bone, scaled, m.m_kTranslate, positions, vertices, outPositions, stride);
            continue;
        }
        AccumulateWithNormals(bone, scaled, m.m_kRotate.m_afEntry, m.m_kTranslate, positions, normals,
                              vertices, outPositions, outNormals, stride);
        if (!withFrames)
            continue;
        // The input holds normals, binormals and tangents one after the other: with 100 vertices,
        // binormals start at element 100 and tangents at 200. They are directions, hence the
        // unscaled rotation and the zero translation.
        Accumulate(bone, m.m_kRotate.m_afEntry, NiPoint3::ZERO, normals + vertices, vertices, outBinormals,
                   stride);
        Accumulate(bone, m.m_kRotate.m_afEntry, NiPoint3::ZERO, normals + 2 * vertices, vertices, outTangents,
                   stride);
    }
    // Blending shortens directions: two unit vectors at right angles, each weighted 0.5, add up to
    // a length of about 0.71. This has to wait until the last bone has been added.
    if (withNormals)
        NiBatchMath::NormalizeVectors(outNormals, vertices, stride);
    if (withFrames)
    {
        NiBatchMath::NormalizeVectors(outBinormals, vertices, stride);
        NiBatchMath::NormalizeVectors(outTangents, vertices, stride);
    }
}

void NiSkinInstance::CheckCounts()
{
    if (!m_spSkinData)
        return;
    // The reference is taken before the data lets go of its own, so the partitions survive the
    // move. If this instance already has partitions, they win and the data's are just released.
    if (NiSkinPartition* old = m_spSkinData->GetSkinPartition())
    {
        if (!m_spSkinPartition)
            m_spSkinPartition = old;
        m_spSkinData->SetSkinPartition(nullptr);
    }
    // Bones and records are paired by index, so differing counts leave no usable pairing. The
    // message is formatted first because it reads the count from the data released below.
    if (m_spSkinData->GetBoneCount() != m_uiBoneCount)
    {
        char record[160];
        std::snprintf(
            record, sizeof(record),
            "NiSkinInstance: %u bones for skin data of %u; the skin data and partitions are dropped.\n",
            m_uiBoneCount, m_spSkinData->GetBoneCount());
        win32::OutputDebugStringA(record);
        m_spSkinData = nullptr;
        m_spSkinPartition = nullptr;
        SetBoneCount(0);
    }
}

NiObject* NiSkinInstance::MakeClone(NiCloneContext& context)
{
    // Gives the copy if the clone map has one, otherwise the original object, so the skeleton must
    // be in the map before this runs.
    const auto cloneOf = [&context](NiAVObject* object, bool& found) -> NiAVObject*
    {
        NiObject* copy = nullptr;
        if (object && context.m_kCloneMap.GetAt(object, copy))
        {
            found = true;
            return static_cast<NiAVObject*>(copy);
        }
        return object;
    };
    bool found = false;
    NiAVObject* root = cloneOf(m_pkRootParent, found);
    std::vector<NiAVObject*> bones(m_uiBoneCount);
    for (std::uint32_t i = 0; i < m_uiBoneCount; ++i)
        bones[i] = cloneOf(m_ppkBones[i], found);
    // Without any copied bone or root, the clone would be bound to the same scene objects, so the
    // instance is shared.
    if (!found)
        return this;
    // Data and partitions are shared with the original. The frame stamp and the matrix cache are
    // not copied and keep their defaults, so two instances never own the same matrices.
    auto* clone = new NiSkinInstance;
    NiObject::CopyMembers(clone, context);
    clone->m_spSkinData = m_spSkinData;
    clone->m_spSkinPartition = m_spSkinPartition;
    clone->m_pkRootParent = root;
    clone->SetBoneCount(m_uiBoneCount);
    std::copy(bones.begin(), bones.end(), clone->m_ppkBones);
    return clone;
}

void NiSkinInstance::LoadBinary(NiSceneStream& stream)
{
    NiObject::LoadBinary(stream);
    stream.ReadLinkID();
    if (stream.GetVersion() >= kV10_1_0_101)
        stream.ReadLinkID();
    stream.ReadLinkID();
    std::uint32_t bones = 0;
    stream.ReadU32(bones);
    SetBoneCount(stream.CheckCount(bones, 4) ? bones : 0);
    for (std::uint32_t i = 0; i < m_uiBoneCount; ++i)
        stream.ReadLinkID();
}

void NiSkinInstance::ResolveLinks(NiSceneStream& stream)
{
    NiObject::ResolveLinks(stream);
    m_spSkinData = stream.NextLinkedObject<NiSkinData>();
    if (stream.GetVersion() >= kV10_1_0_101)
        m_spSkinPartition = stream.NextLinkedObject<NiSkinPartition>();
    stream.NextPlainLink(m_pkRootParent, "root");
    for (std::uint32_t i = 0; i < m_uiBoneCount; ++i)
        stream.NextPlainLink(m_ppkBones[i], "bone");
}

void NiSkinInstance::AfterResolveLinks(NiSceneStream& stream)
{
    NiObject::AfterResolveLinks(stream);
    // The skin data receives its old partitions in its own ResolveLinks, so taking them over waits
    // for this later pass.
    CheckCounts();
}

bool NiSkinInstance::RegisterForSave(NiSceneStream& stream)
{
    if (!NiObject::RegisterForSave(stream))
        return false;
    // Covers the objects that SaveBinary then writes as link indices.
    if (m_spSkinData)
        m_spSkinData->RegisterForSave(stream);
    if (m_spSkinPartition)
        m_spSkinPartition->RegisterForSave(stream);
    if (m_pkRootParent)
        m_pkRootParent->RegisterForSave(stream);
    for (std::uint32_t i = 0; i < m_uiBoneCount; ++i)
        if (m_ppkBones[i])
            m_ppkBones[i]->RegisterForSave(stream);
    return true;
}

void NiSkinInstance::SaveBinary(NiSceneStream& stream)
{
    NiObject::SaveBinary(stream);
    stream.WriteLinkIndex(m_spSkinData);
    stream.WriteLinkIndex(m_spSkinPartition);
    stream.WriteLinkIndex(m_pkRootParent);
    // The data's count wins, so that CheckCounts finds equal counts on loading: with 5 records and
    // 3 bones, five links are written, the last two null.
    const std::uint32_t bones = m_spSkinData ? m_spSkinData->GetBoneCount() : m_uiBoneCount;
    stream.WriteU32(bones);
    for (std::uint32_t i = 0; i < bones; ++i)
        stream.WriteLinkIndex(i < m_uiBoneCount ? m_ppkBones[i] : nullptr);
}

bool NiSkinInstance::IsEqual(const NiObject* other) const
{
    if (!NiObject::IsEqual(other))
        return false;
    const auto* o = static_cast<const NiSkinInstance*>(other);
    const auto same = [](const NiObject* a, const NiObject* b)
    { return (!a || !b) ? (!a && !b) : a->IsEqual(b); };
    // Root and bones are left out, so instances on different skeletons can be equal. Two nulls
    // match; one null does not.
    return same(m_spSkinData, o->m_spSkinData) && same(m_spSkinPartition, o->m_spSkinPartition);
}

void NiSkinInstance::DescribeFields(NiViewerStringArray& strings) const
{
    NiObject::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiSkinInstance"));
    if (m_pkRootParent)
        strings.Add(NewViewerTextString("Root Parent", m_pkRootParent->GetName()));
    if (!m_spSkinData)
        return;
    strings.Add(NewViewerUIntString("Hardware partitions",
                                    m_spSkinPartition ? m_spSkinPartition->GetPartitionCount() : 0));
    strings.Add(NewViewerUIntString("Bone Count", m_uiBoneCount));
    std::vector<const char*> names;
    // Missing and unnamed bones both give null here and are listed as "<noname>".
    for (std::uint32_t i = 0; i < m_uiBoneCount; ++i)
        names.push_back(m_ppkBones[i] ? m_ppkBones[i]->GetName() : nullptr);
    // Byte order; unnamed bones last.
    std::stable_sort(names.begin(), names.end(),
                     [](const char* a, const char* b) { return a && (!b || std::strcmp(a, b) < 0); });
    char label[16];
    for (std::size_t i = 0; i < names.size(); ++i)
    {
        // The number is the position after sorting, not the bone's index in the skin data.
        std::snprintf(label, sizeof(label), "  %3d", static_cast<int>(i));
        strings.Add(NewViewerTextString(label, names[i] ? names[i] : "<noname>"));
    }
}
