/*
 * Chooses the starting position and velocity of new particles on the vertices, edges or faces of a
 * set of meshes. ComputeInitPosAndVel draws a mesh, PickPoint finds a point and normal in that
 * mesh's space, and the result is then carried into the particle system's space. Rigid and skinned
 * meshes share the face and edge code through VertexSource, which hides what a vertex index refers
 * to. m_kMeshes and m_kPartitions run in parallel, so a mesh and its skin partition must sit at
 * the same index; loading and cloning both go through AddEmitterMesh to keep it so.
 */
#include "engine/particles/NiPSysMeshEmitter.h"

#include <algorithm>

#include "engine/main/NiCloneContext.h"
#include "engine/main/NiGeometryData.h"
#include "engine/main/NiLines.h"
#include "engine/main/NiPlacement.h"
#include "engine/main/NiRandom.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiSkinData.h"
#include "engine/main/NiSkinInstance.h"
#include "engine/main/NiSkinPartition.h"
#include "engine/main/NiTriBasedGeom.h"
#include "engine/main/NiTriBasedGeomData.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"
#include "engine/particles/NiParticleState.h"
#include "engine/particles/NiParticleSystem.h"

NI_IMPLEMENT_CLASS_INFO(NiPSysMeshEmitter, NiPSysEmitter)

namespace
{
constexpr float kInverseRange = 3.0518509e-05f;

// One draw scaled to 0 .. count-1.
std::uint32_t DrawIndex(std::uint32_t count)
{
    // A draw of 16384 with a count of 10 gives 5.0001, hence index 5.
    const auto index =
        static_cast<std::uint32_t>(static_cast<float>(NiRandom::Next()) * count * kInverseRange);
    // The highest draw can reach count itself: 32767 with a count of 10 gives 10, which is cut to
    // 9. The count must not be 0, since count - 1 would wrap; the callers check that first.
    return std::min(index, count - 1);
}

// u x (count - 1), truncated.
std::uint32_t DrawSpan(std::uint32_t count)
{
    // The count must be at least 1, for which the result is 0; a count of 0 would wrap.
    return static_cast<std::uint32_t>(NiRandom::Unit() * static_cast<float>(count - 1));
}

bool IsFace(std::uint32_t type)
{
    return type == NiPSysMeshEmitter::NI_EMIT_FROM_FACE_CENTER ||
           type == NiPSysMeshEmitter::NI_EMIT_FROM_FACE_SURFACE;
}

bool IsEdge(std::uint32_t type)
{
    return type == NiPSysMeshEmitter::NI_EMIT_FROM_EDGE_CENTER ||
           type == NiPSysMeshEmitter::NI_EMIT_FROM_EDGE_SURFACE;
}

// A drawn triangle; degenerate ones give way to the next, six fetches at most.
void DrawTriangle(const NiTriBasedGeomData& data, std::uint16_t (&index)[3])
{
    // Must not be 0, both for DrawIndex and for the modulo below. RigidPoint tests it before
    // calling.
    const std::uint16_t count = data.GetTriangleCount();
    auto t = static_cast<std::uint16_t>(DrawIndex(count));
    // If all six are degenerate the last one fetched stays in index. Its indices can still be
    // used; the triangle is merely collapsed to a line or a point.
    for (int fetch = 0; fetch < 6; ++fetch)
    {
        data.GetTriangleIndices(t, index[0], index[1], index[2]);
        if (index[0] != index[1] && index[1] != index[2] && index[0] != index[2])
            return;
        t = static_cast<std::uint16_t>((t + 1) % count);
    }
}

// Edge r of a triangle: 0 (first, second), 1 (second, third), 2 (first, third).
void DrawEdge(const std::uint16_t (&triangle)[3], std::uint16_t& a, std::uint16_t& b)
{
    const int r = NiRandom::Next() % 3;
    a = triangle[r == 1 ? 1 : 0];
    b = triangle[r == 0 ? 1 : 2];
}

// A point of the triangle (p0, p1, p2) by two draws.
NiPoint3 SurfacePoint(const NiPoint3& p0, const NiPoint3& p1, const NiPoint3& p2)
{
    const float a = NiRandom::Unit();
    // The range of b shrinks as a grows, so the two together do not pass 1 and the point stays
    // inside the triangle. With a at 0.6, b is at most 0.4.
    const float b = static_cast<float>(NiRandom::Next()) * (1.0f - a) * kInverseRange;
    return p0 + (p1 - p0) * a + (p2 - p0) * b;
}

NiPoint3 Unit(const NiPoint3& v)
{
    NiPoint3 u = v;
    u.Normalize();
    return u;
}

// Positions and normals of mesh vertices, rigid or deformed by the skin.
class VertexSource
{
public:
    virtual ~VertexSource() = default;
    virtual bool Get(std::uint16_t index, NiPoint3& point, NiPoint3& normal) const = 0;
};

// Indices are those of the mesh itself. It keeps only a reference to the data, so it is meant to
// live for a single draw.
class RigidVertices : public VertexSource
{
public:
    explicit RigidVertices(const NiGeometryData& data) : m_kData(data) {}
    bool Get(std::uint16_t index, NiPoint3& point, NiPoint3& normal) const override
    {
        if (index >= m_kData.GetVertexCount())
            return false;
        point = m_kData.GetVertices()[index];
        // A zero normal stands in when the mesh has none; PickPoint reports that case through
        // hasNormal.
        normal = m_kData.GetNormals() ? m_kData.GetNormals()[index] : NiPoint3::ZERO;
        return true;
    }

private:
    const NiGeometryData& m_kData;
};

// Computes the deformed position of single vertices on demand from the bind pose and the current
// bone placements. It holds references only and fixes the root placement at construction, so an
// instance must not be kept while the skeleton moves.
class SkinnedVertices : public VertexSource
{
public:
    SkinnedVertices(const NiGeometryData& data, const NiSkinInstance& skin, const NiSkinData& skinData,
                    const NiSkinPartition::Partition& partition)
        : m_kData(data), m_kSkin(skin), m_kSkinData(skinData), m_kPartition(partition)
    {
        NiPlacement rootInverse;
        if (const NiAVObject* root = skin.GetRootParent())
            root->GetWorldPlacement().Invert(rootInverse);
        // The part of the matrix chain that all bones share, worked out once here instead of per
        // influence.
        m_kBase = skinData.GetSkinTransform() * rootInverse;
    }
    // Partition vertex index, blended over its bones.
    bool Get(std::uint16_t j, NiPoint3& point, NiPoint3& normal) const override
    {
        const NiSkinPartition::Partition& part = m_kPartition;
        if (j >= part.m_usVertices || !part.m_pusVertexMap || !part.m_pfWeights)
            return false;
        // The index is local to the partition; the map leads to the vertex in the full mesh, which
        // has its own bound to check.
        const std::uint16_t vertex = part.m_pusVertexMap[j];
        if (vertex >= m_kData.GetVertexCount())
            return false;
        // The placeholder axis does not reach the velocity, because hasNormal is false for such a
        // mesh.
        const NiPoint3 bindNormal = m_kData.GetNormals() ? m_kData.GetNormals()[vertex] : NiPoint3::UNIT_X;
        point = NiPoint3::ZERO;
        normal = NiPoint3::ZERO;
        const std::uint16_t perVertex = part.m_usBonesPerVertex;
        // At most four influences are blended, but the slot below still steps by the full
        // perVertex. With four per vertex, influence 2 of vertex 5 is slot 22.
        for (std::uint16_t b = 0; b < std::min<std::uint16_t>(perVertex, 4); ++b)
        {
            const std::uint32_t slot = std::uint32_t{j} * perVertex + b;
            // Without a palette, weight b belongs to bone b of the partition.
            const std::uint32_t paletteIndex = part.m_pucBonePalette ? part.m_pucBonePalette[slot] : b;
            if (paletteIndex >= part.m_usBones || !part.m_pusBones)
                continue;
            // A second lookup: the palette index counts within the partition, while this is the
            // bone's number in the whole skin. An index out of range drops this influence alone,
            // not the vertex.
            const std::uint16_t bone = part.m_pusBones[paletteIndex];
            if (bone >= m_kSkin.GetBoneCount() || bone >= m_kSkinData.GetBoneCount() ||
                !m_kSkin.GetBones()[bone])
                continue;
            // Applied from right to left: bind pose to bone, bone to world, world to the root
            // parent, then the skin transform. The point ends up in the mesh's space, where
            // ComputeInitPosAndVel expects it.
            const NiPlacement matrix = m_kBase * m_kSkin.GetBones()[bone]->GetWorldPlacement() *
                                       m_kSkinData.GetBoneData()[bone].m_kSkinToBone;
            const float weight = part.m_pfWeights[slot];
            point += matrix.Apply(m_kData.GetVertices()[vertex]) * weight;
            // Rotation only, since a normal must not be translated. The sum need not have unit
            // length, so the users of this class normalize it.
            normal += matrix.m_kRotate * bindNormal * weight;
        }
        return true;
    }

private:
    const NiGeometryData& m_kData;
    const NiSkinInstance& m_kSkin;
    const NiSkinData& m_kSkinData;
    const NiSkinPartition::Partition& m_kPartition;
    NiPlacement m_kBase;
};

// Centre (or surface point) of a face or an edge given by vertex indices.
bool FacePoint(const VertexSource& source, const std::uint16_t (&triangle)[3], bool surface, NiPoint3& point,
               NiPoint3& normal)
{
    NiPoint3 p[3];
    NiPoint3 n[3];
    for (int i = 0; i < 3; ++i)
        if (!source.Get(triangle[i], p[i], n[i]))
            return false;
    point = (p[0] + p[1] + p[2]) * 0.33333334f;
    // The mean of the three vertex normals, not the normal of the plane. It is kept as it is even
    // when the point is then moved elsewhere on the face.
    normal = Unit((n[0] + n[1] + n[2]) * 0.33333334f);
    if (surface)
        point = SurfacePoint(p[0], p[1], p[2]);
    return true;
}

bool EdgePoint(const VertexSource& source, std::uint16_t a, std::uint16_t b, bool surface, NiPoint3& point,
               NiPoint3& normal)
{
    NiPoint3 pa;
    NiPoint3 pb;
    NiPoint3 na;
    NiPoint3 nb;
    // Both ends must be readable, otherwise the draw fails and the caller leaves the particle as
    // it was.
    if (!source.Get(a, pa, na) || !source.Get(b, pb, nb))
        return false;
    point = (pa + pb) * 0.5f;
    normal = Unit((na + nb) * 0.5f);
    if (surface)
        point = pa + (pb - pa) * NiRandom::Unit();
    return true;
}

// The face of the triangle, or one of its edges by a draw.
bool TrianglePoint(const VertexSource& source, const std::uint16_t (&triangle)[3], std::uint32_t type,
                   NiPoint3& point, NiPoint3& normal)
{
    // Any type that is not a face is treated as an edge below, so callers may pass only face and
    // edge types.
    if (IsFace(type))
        return FacePoint(source, triangle, type == NiPSysMeshEmitter::NI_EMIT_FROM_FACE_SURFACE, point,
                         normal);
    std::uint16_t a = 0;
    std::uint16_t b = 0;
    DrawEdge(triangle, a, b);
    return EdgePoint(source, a, b, type == NiPSysMeshEmitter::NI_EMIT_FROM_EDGE_SURFACE, point, normal);
}

bool RigidPoint(NiGeometry& mesh, std::uint32_t type, NiPoint3& point, NiPoint3& normal)
{
    const NiGeometryData& data = *mesh.GetModelData();
    const RigidVertices source(data);
    const bool triangles = NiIsOfClass(NiTriBasedGeom::ms_kClassInfo, &mesh);
    const bool lines = NiIsOfClass(NiLines::ms_kClassInfo, &mesh);
    if ((IsFace(type) || IsEdge(type)) && !triangles)
    {
        // Lines have only edges; the vertex count is below 2 for no edge at all.
        if (!lines || data.GetVertexCount() < 2)
            return false;
        // Each pair of consecutive vertices counts as an edge, so the last valid start is the
        // vertex count minus 2. With 5 vertices the draw is cut to 3, which keeps i + 1 at 4.
        const auto i = static_cast<std::uint16_t>(
            std::min<std::uint32_t>(DrawSpan(data.GetVertexCount()), data.GetVertexCount() - 2u));
        return EdgePoint(source, i, static_cast<std::uint16_t>(i + 1),
                         type == NiPSysMeshEmitter::NI_EMIT_FROM_EDGE_SURFACE, point, normal);
    }
    if (IsFace(type) || IsEdge(type))
    {
        // The cast holds because geometry that is not triangle based has already returned above.
        const auto& triData = static_cast<const NiTriBasedGeomData&>(data);
        if (triData.GetTriangleCount() == 0)
            return false;
        std::uint16_t triangle[3] = {};
        DrawTriangle(triData, triangle);
        return TrianglePoint(source, triangle, type, point, normal);
    }
    if (data.GetVertexCount() == 0)
        return false;
    // Vertex emission, and also the fallback for an emission type outside the enum. The normal is
    // passed on as stored, without normalizing.
    return source.Get(static_cast<std::uint16_t>(DrawSpan(data.GetVertexCount())), point, normal);
}

bool SkinnedPoint(NiGeometry& mesh, const NiSkinInstance& skin, const NiSkinPartition& partitions,
                  std::uint32_t type, NiPoint3& point, NiPoint3& normal)
{
    const NiSkinData* skinData = skin.GetSkinData();
    if (!skinData || partitions.GetPartitionCount() == 0 ||
        !NiIsOfClass(NiTriBasedGeom::ms_kClassInfo, &mesh))
        return false;
    // Partitions are drawn with no regard to their size, so a small one is chosen about as often
    // as a large one.
    const NiSkinPartition::Partition& part =
        partitions.GetPartitions()[DrawIndex(partitions.GetPartitionCount())];
    const SkinnedVertices source(*mesh.GetModelData(), skin, *skinData, part);
    // A partition without a triangle list falls through to vertex emission, even if faces or edges
    // were asked for.
    if ((IsFace(type) || IsEdge(type)) && part.m_usTriangles > 0 && part.m_pusTriList)
    {
        const std::uint32_t t = std::min<std::uint32_t>(
            static_cast<std::uint32_t>(NiRandom::Unit() * part.m_usTriangles), part.m_usTriangles - 1u);
        // In a strip, triangle t starts at entry t and shares two entries with the next; in a list
        // it starts at 3 * t. For t = 4 that is entries 4 to 6 or 12 to 14.
        const std::uint32_t first = part.m_usStrips > 0 ? t : 3 * t;
        if (first + 2 >= part.GetFaceCount())
            return false;
        // These are partition indices, which is what SkinnedVertices::Get takes; they must not be
        // used on the mesh data directly.
        const std::uint16_t triangle[3] = {part.m_pusTriList[first], part.m_pusTriList[first + 1],
                                           part.m_pusTriList[first + 2]};
        return TrianglePoint(source, triangle, type, point, normal);
    }
    if (part.m_usVertices == 0)
        return false;
    if (!source.Get(static_cast<std::uint16_t>(DrawSpan(part.m_usVertices)), point, normal))
        return false;
    // Needed here only, as the face and edge paths normalize their averaged normals themselves.
    normal = Unit(normal);
    return true;
}
} // namespace

NiPSysMeshEmitter::NiPSysMeshEmitter() = default;

NiPSysMeshEmitter::~NiPSysMeshEmitter() = default;

NiGeometry* NiPSysMeshEmitter::GetEmitterMesh(std::uint32_t index) const
{
    return m_kMeshes.GetAt(index);
}

void NiPSysMeshEmitter::AddEmitterMesh(NiGeometry* mesh)
{
    // A null mesh takes no slot, so meshes added after it move up by one.
    if (!mesh)
        return;
    const NiSkinInstance* skin = mesh->GetSkinInstance();
    const std::uint32_t index = m_kMeshes.Add(mesh);
    // Makes room for the slot before SetAt. Taking the larger of capacity and index + 1 means the
    // array never shrinks here.
    m_kPartitions.SetSize(std::max(m_kPartitions.GetCapacity(), index + 1));
    // Null is allowed for a skin without a partition yet; PickPoint fills the slot on first use.
    m_kPartitions.SetAt(index, skin ? skin->GetSkinPartition() : nullptr);
    // The flags are added to those already set, so nothing that was to be kept is given up. This
    // happens only at this moment: model data attached to the mesh later does not get them.
    if (NiGeometryData* data = mesh->GetModelData())
        data->SetKeepFlags(static_cast<std::uint8_t>(data->GetKeepFlags() | 0x33));
}

bool NiPSysMeshEmitter::PickPoint(std::uint32_t k, NiPoint3& point, NiPoint3& normal, bool& hasNormal)
{
    NiGeometry* mesh = m_kMeshes.GetAt(k);
    NiGeometryData* data = mesh ? mesh->GetModelData() : nullptr;
    if (!data || !data->GetVertices())
        return false;
    hasNormal = data->GetNormals() != nullptr;
    NiSkinInstance* skin = mesh->GetSkinInstance();
    if (!skin)
        return RigidPoint(*mesh, m_eEmissionType, point, normal);
    NiSkinPartition* partition = m_kPartitions.GetAt(k);
    // Reached while nothing is cached for this mesh. The partition is looked up or built once and
    // stored at the mesh's index, so later particles skip this step.
    if (!partition && NiIsOfClass(NiTriBasedGeom::ms_kClassInfo, mesh) && skin->GetSkinData())
    {
        partition = skin->GetSkinPartition();
        if (!partition)
        {
            NiRefPtr<NiSkinPartition> made = new NiSkinPartition;
            // The bone limit is at least 4 and must fit a byte: 2 bones give 4, 60 give 60 and 300
            // give 255.
            const auto bones = static_cast<std::uint8_t>(std::min<std::uint32_t>(
                std::max<std::uint32_t>(skin->GetSkinData()->GetBoneCount(), 4), 255));
            made->MakePartitions(static_cast<NiTriBasedGeomData*>(data), skin->GetSkinData(), bones, 4, true);
            partition = made;
            // The local reference ends with this block, while partition is still used below, so
            // the array has to hold on to the object.
            m_kPartitions.SetAt(k, made);
        }
        else
        {
            m_kPartitions.SetAt(k, partition);
        }
    }
    // A skinned mesh that is not triangle based and has no partition fails here instead of being
    // treated as rigid.
    return partition && SkinnedPoint(*mesh, *skin, *partition, m_eEmissionType, point, normal);
}

void NiPSysMeshEmitter::ComputeInitPosAndVel(NiPoint3& position, NiParticleState& info)
{
    const std::uint32_t used = m_kMeshes.GetUsedCount();
    if (used == 0)
        return;
    // Draws among the first used slots, which relies on the meshes filling the array from the
    // front without gaps.
    const std::uint32_t k = DrawIndex(used);
    NiGeometry* mesh = m_kMeshes.GetAt(k);
    NiPoint3 point;
    NiPoint3 normal;
    bool hasNormal = false;
    // On failure neither position nor info has been touched, so the particle keeps the values the
    // caller gave it.
    if (!mesh || !PickPoint(k, point, normal, hasNormal))
        return;
    // The incoming velocity supplies just the speed and the normal the direction: a length of 3
    // with normal (0, 0, 1) gives (0, 0, 3). This is still in mesh space; the switch below rotates
    // it.
    if (m_eInitVelocityType == NI_VELOCITY_USE_NORMALS && hasNormal)
        info.m_kVelocity = normal * info.m_kVelocity.Length();
    const NiPlacement meshToSystem = ObjectToSystem(*mesh);
    position = meshToSystem.Apply(point);
    switch (m_eInitVelocityType)
    {
    case NI_VELOCITY_USE_NORMALS:
        // Without normals the incoming velocity itself is rotated, keeping its own direction
        // relative to the mesh.
        info.m_kVelocity = meshToSystem.m_kRotate * info.m_kVelocity;
        break;
    case NI_VELOCITY_USE_RANDOM:
    {
        NiPoint3 direction;
        direction.x = NiRandom::Signed();
        direction.y = NiRandom::Signed();
        direction.z = NiRandom::Signed();
        direction.Normalize();
        // The incoming velocity is dropped and the speed drawn anew. Normalizing first keeps the
        // length of the random vector out of the speed.
        info.m_kVelocity = direction * DrawSpeed();
        break;
    }
    case NI_VELOCITY_USE_DIRECTION:
        // The emission axis is given in the mesh's space, so it turns with the mesh. It is
        // normalized here, so its stored length has no effect.
        info.m_kVelocity = Unit(meshToSystem.m_kRotate * m_kEmissionAxis) * DrawSpeed();
        break;
    // An unknown type, possible as the value is loaded unchecked, leaves the velocity as it came
    // while the position is still set.
    default:
        break;
    }
}

NiObject* NiPSysMeshEmitter::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiPSysMeshEmitter;
    // The meshes are left out here, because their own clones may not exist yet; FinishClone adds
    // them.
    NiPSysEmitter::CopyMembers(clone, context);
    clone->m_eInitVelocityType = m_eInitVelocityType;
    clone->m_eEmissionType = m_eEmissionType;
    clone->m_kEmissionAxis = m_kEmissionAxis;
    return clone;
}

void NiPSysMeshEmitter::FinishClone(NiCloneContext& context)
{
    NiPSysEmitter::FinishClone(context);
    NiObject* copy = nullptr;
    if (!context.m_kCloneMap.GetAt(this, copy) || copy == this)
        return;
    auto* clone = static_cast<NiPSysMeshEmitter*>(copy);
    for (std::uint32_t i = 0; i < m_kMeshes.GetEndIndex(); ++i)
    {
        // Going through AddEmitterMesh gives the clone its partition slots and the keep flags as
        // well.
        clone->AddEmitterMesh(static_cast<NiGeometry*>(ClonedObject(context, m_kMeshes.GetAt(i))));
    }
}

void NiPSysMeshEmitter::LoadBinary(NiSceneStream& stream)
{
    NiPSysEmitter::LoadBinary(stream);
    // Takes the list of mesh link IDs; ResolveLinks collects the objects in the same order.
    stream.ReadLinkIDList();
    stream.ReadU32(m_eInitVelocityType);
    stream.ReadU32(m_eEmissionType);
    stream.ReadFloats(&m_kEmissionAxis.x, 3);
}

void NiPSysMeshEmitter::ResolveLinks(NiSceneStream& stream)
{
    NiPSysEmitter::ResolveLinks(stream);
    // The base class must have taken its links first, or this count and the meshes after it would
    // be read from the wrong place.
    const std::uint32_t count = stream.NextLinkCount();
    m_kMeshes.SetSize(std::max<std::uint32_t>(count, 1));
    // A link that resolves to null is still consumed from the stream, though AddEmitterMesh stores
    // nothing for it.
    for (std::uint32_t i = 0; i < count; ++i)
        AddEmitterMesh(stream.NextLinkedObject<NiGeometry>());
}

void NiPSysMeshEmitter::SaveBinary(NiSceneStream& stream)
{
    NiPSysEmitter::SaveBinary(stream);
    // The end index, not the used count, so that the number written matches the links the loop
    // writes, null entries included.
    stream.WriteU32(m_kMeshes.GetEndIndex());
    for (std::uint32_t i = 0; i < m_kMeshes.GetEndIndex(); ++i)
        stream.WriteLinkIndex(m_kMeshes.GetAt(i));
    stream.WriteU32(m_eInitVelocityType);
    stream.WriteU32(m_eEmissionType);
    stream.WriteFloats(&m_kEmissionAxis.x, 3);
}

bool NiPSysMeshEmitter::IsEqual(const NiObject* other) const
{
    if (!NiPSysEmitter::IsEqual(other))
        return false;
    const auto* o = static_cast<const NiPSysMeshEmitter*>(other);
    if (m_kMeshes.GetEndIndex() != o->m_kMeshes.GetEndIndex() ||
        m_eInitVelocityType != o->m_eInitVelocityType || m_eEmissionType != o->m_eEmissionType ||
        m_kEmissionAxis != o->m_kEmissionAxis)
        return false;
    // Meshes are compared slot by slot, so the same set in another order is unequal. The
    // partitions are left out, being derived from the skins.
    for (std::uint32_t i = 0; i < m_kMeshes.GetEndIndex(); ++i)
    {
        if (!SameObjects(m_kMeshes.GetAt(i), o->m_kMeshes.GetAt(i)))
            return false;
    }
    return true;
}

void NiPSysMeshEmitter::DescribeFields(NiViewerStringArray& strings) const
{
    NiPSysEmitter::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiPSysMeshEmitter"));
    for (std::uint32_t i = 0; i < m_kMeshes.GetEndIndex(); ++i)
        strings.Add(NewViewerPointerString("Emitter Object", m_kMeshes.GetAt(i)));
    static const char* const kVelocityTypes[] = {"NI_VELOCITY_USE_NORMALS", "NI_VELOCITY_USE_RANDOM",
                                                 "NI_VELOCITY_USE_DIRECTION"};
    static const char* const kEmissionTypes[] = {"NI_EMIT_FROM_VERTICES", "NI_EMIT_FROM_FACE_CENTER",
                                                 "NI_EMIT_FROM_EDGE_CENTER", "NI_EMIT_FROM_FACE_SURFACE",
                                                 "NI_EMIT_FROM_EDGE_SURFACE"};
    // Both types come unchecked from the stream, so each is tested against its table's length
    // before it is used as an index.
    strings.Add(NewViewerTextString(
        "m_eInitVelocityType", m_eInitVelocityType < 3 ? kVelocityTypes[m_eInitVelocityType] : "UNKNOWN!!!"));
    strings.Add(NewViewerTextString("m_eEmissionType",
                                    m_eEmissionType < 5 ? kEmissionTypes[m_eEmissionType] : "UNKNOWN!!!"));
    strings.Add(NewViewerFloatString("m_kEmissionAxis.x", m_kEmissionAxis.x));
    strings.Add(NewViewerFloatString("m_kEmissionAxis.y", m_kEmissionAxis.y));
    strings.Add(NewViewerFloatString("m_kEmissionAxis.z", m_kEmissionAxis.z));
}
