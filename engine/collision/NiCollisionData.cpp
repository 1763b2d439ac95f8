/*
 * Holds what one scene object brings to collision testing: its modes, a bounding volume in model
 * and world space, world-space vertices and a box tree. After a move, UpdateWorldData refreshes
 * the world volume at once but only marks the vertices dirty, and UpdateWorldVertexData transforms
 * them later. CreateWorldVertexData must come before that; the array then keeps its address,
 * because the tree's leaves point into it.
 */
#include "engine/collision/NiCollisionData.h"

#include <algorithm>
#include <vector>

#include "engine/collision/NiBoundingVolume.h"
#include "engine/collision/NiBoxTree.h"
#include "engine/main/NiAVObject.h"
#include "engine/main/NiBatchMath.h"
#include "engine/main/NiGeometry.h"
#include "engine/main/NiGeometryData.h"
#include "engine/main/NiTriBasedGeom.h"
#include "engine/main/NiTriBasedGeomData.h"
#include "engine/main/NiTriShape.h"
#include "engine/main/NiTriShapeData.h"
#include "engine/main/NiTriStrips.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiCollisionData, NiCollisionObject)

namespace
{
// Older streams hold one number for both modes, which Convert splits.
constexpr std::uint32_t kSplitModesVersion = NiSceneStream::MakeVersion(10, 0, 1, 6);
// Files from this version on have their keep flags set already.
constexpr std::uint32_t kKeepFlagsVersion = NiSceneStream::MakeVersion(10, 0, 1, 16);
// Vertex and triangle arrays the triangle tests read.
constexpr std::uint8_t kTriangleKeepFlags = 0x33;

// Both tables are indexed by the mode's value, so their order must follow the enumerators.
const char* const kPropagationNames[] = {"PROPAGATE_ON_SUCCESS", "PROPAGATE_ON_FAILURE", "PROPAGATE_ALWAYS",
                                         "PROPAGATE_NEVER"};
const char* const kCollisionNames[] = {"USE_OBB", "USE_TRI", "USE_ABV", "NOTEST", "USE_NIBOUND"};
} // namespace

NiCollisionData::NiCollisionData(NiAVObject* sceneObject) : NiCollisionObject(sceneObject)
{
    // The base constructor ran the base's attach only.
    ApplyKeepFlags();
}

NiCollisionData::~NiCollisionData()
{
    // The tree's leaves point into the world vertices, so the tree goes first.
    delete m_pkBoxTree;
    delete[] m_pkWorldVertices;
    delete m_pkModelABV;
    delete m_pkWorldABV;
}

void NiCollisionData::SetSceneObject(NiAVObject* sceneObject)
{
    NiCollisionObject::SetSceneObject(sceneObject);
    ApplyKeepFlags();
}

// The triangle modes need model arrays kept, so a change made here also updates the flags; writing
// m_eCollisionMode directly, as LoadBinary, Convert and MakeClone do, doesn't.
void NiCollisionData::SetCollisionMode(std::uint32_t mode)
{
    m_eCollisionMode = mode;
    ApplyKeepFlags();
}

void NiCollisionData::ApplyKeepFlags()
{
    if (m_eCollisionMode != USE_OBB && m_eCollisionMode != USE_TRI)
        return;
    NiAVObject* object = GetSceneObject();
    if (!NiIsOfClass(NiGeometry::ms_kClassInfo, object))
        return;
    // Flags are only added: leaving a triangle mode doesn't take them back, and flags already set
    // stay.
    if (NiGeometryData* data = static_cast<NiGeometry*>(object)->GetModelData())
        data->SetKeepFlags(data->GetKeepFlags() | kTriangleKeepFlags);
}

// Takes ownership of the volume. Model and world volume exist together or not at all, which
// UpdateWorldData relies on, and CreateEmpty supplies the world one to be filled from the model.
// Null removes both.
void NiCollisionData::SetModelABV(NiBoundingVolume* volume)
{
    // Without this, setting the same volume again would delete it and then store the pointer to
    // it.
    if (volume == m_pkModelABV)
        return;
    delete m_pkModelABV;
    delete m_pkWorldABV;
    m_pkModelABV = volume;
    m_pkWorldABV = volume ? volume->CreateEmpty() : nullptr;
    if (m_pkWorldABV && GetSceneObject())
        m_pkWorldABV->UpdateWorldData(*m_pkModelABV, GetSceneObject()->GetWorldPlacement());
}

void NiCollisionData::UpdateWorldData()
{
    if (m_pkModelABV && GetSceneObject())
        m_pkWorldABV->UpdateWorldData(*m_pkModelABV, GetSceneObject()->GetWorldPlacement());
    m_bWorldVerticesDirty = true;
}

void NiCollisionData::CreateWorldVertexData()
{
    NiAVObject* object = GetSceneObject();
    // An existing array isn't replaced, even for larger model data, since tree leaves may hold
    // pointers into it.
    if (m_pkWorldVertices || !NiIsOfClass(NiTriBasedGeom::ms_kClassInfo, object))
        return;
    auto* data = static_cast<NiTriBasedGeomData*>(static_cast<NiGeometry*>(object)->GetModelData());
    if (!data || data->GetVertexCount() == 0 || !data->GetVertices())
        return;
    m_usWorldVertexCount = data->GetVertexCount();
    m_pkWorldVertices = new NiPoint3[m_usWorldVertexCount];
    m_bWorldVerticesDirty = true;
    m_usTriangleCount = data->GetTriangleCount();
}

void NiCollisionData::UpdateWorldVertexData()
{
    NiAVObject* object = GetSceneObject();
    if (!m_pkWorldVertices || !m_bWorldVerticesDirty || !NiIsOfClass(NiGeometry::ms_kClassInfo, object))
        return;
    const NiGeometryData* data = static_cast<NiGeometry*>(object)->GetModelData();
    if (!data || !data->GetVertices())
        return;
    // The model data may have been replaced by a smaller one since the array was made.
    const std::uint16_t count = std::min(data->GetVertexCount(), m_usWorldVertexCount);
    // With an array of 100 points and new model data of 60, the last 40 keep their former values.
    NiBatchMath::TransformPoints(count, data->GetVertices(), m_pkWorldVertices, object->GetWorldPlacement());
    m_bWorldVerticesDirty = false;
}

void NiCollisionData::RecomputeData() {}

void NiCollisionData::Initialize(const InitRecord& record)
{
    SetSceneObject(record.m_pkSceneObject);
    m_ePropagationMode = record.m_usPropagationMode;
    if (record.m_bHasBoundingVolume && record.m_pkStream)
        SetModelABV(NiBoundingVolume::CreateFromStream(*record.m_pkStream));
}

// Takes the single old number that LoadBinary left in m_ePropagationMode and writes the new pair,
// so a second run would misread a converted value. The old 0, 2 and 3 select a test, by the volume
// if there is one, else by oriented boxes; 1 and 4 leave the collision mode as it was. An old 2
// without a volume becomes PROPAGATE_ON_SUCCESS with USE_OBB.
void NiCollisionData::Convert(std::uint32_t version, void*)
{
    if (version >= kSplitModesVersion)
        return;
    const std::uint32_t testMode = m_pkModelABV ? USE_ABV : USE_OBB;
    switch (m_ePropagationMode)
    {
    case 0:
        m_ePropagationMode = PROPAGATE_NEVER;
        m_eCollisionMode = testMode;
        break;
    case 1:
        m_ePropagationMode = PROPAGATE_NEVER;
        break;
    case 2:
        m_ePropagationMode = PROPAGATE_ON_SUCCESS;
        m_eCollisionMode = testMode;
        break;
    case 3:
        m_ePropagationMode = PROPAGATE_ALWAYS;
        m_eCollisionMode = testMode;
        break;
    case 4:
        m_ePropagationMode = PROPAGATE_ALWAYS;
        break;
    default:
        break;
    }
}

NiObject* NiCollisionData::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiCollisionData;
    CopyMembers(clone, context);
    clone->m_ePropagationMode = m_ePropagationMode;
    clone->m_eCollisionMode = m_eCollisionMode;
    if (m_pkModelABV)
        clone->SetModelABV(m_pkModelABV->Clone());
    // The tree can't be shared, because its leaves point into this object's vertices, so the clone
    // builds its own. Its world vertices are created and filled first, as the tree is built over
    // them.
    if (m_pkBoxTree)
    {
        // Builds nothing while the clone has no scene object.
        clone->CreateWorldVertexData();
        clone->UpdateWorldVertexData();
        clone->CreateBoxTree(1);
    }
    return clone;
}

void NiCollisionData::CreateBoxTree(std::uint32_t leafLimit)
{
    NiAVObject* object = GetSceneObject();
    if (m_pkBoxTree || !NiIsOfClass(NiTriBasedGeom::ms_kClassInfo, object))
        return;
    const bool list = NiIsOfClass(NiTriShape::ms_kClassInfo, object);
    if (!list && !NiIsOfClass(NiTriStrips::ms_kClassInfo, object))
        return;
    auto* data = static_cast<NiTriBasedGeomData*>(static_cast<NiGeometry*>(object)->GetModelData());
    if (!data)
        return;
    if (!m_pkWorldVertices)
    {
        CreateWorldVertexData();
        UpdateWorldVertexData();
    }
    // Leaves point at world vertices by index, so with an array smaller than the model data they
    // could point past its end.
    if (!m_pkWorldVertices || data->GetVertexCount() > m_usWorldVertexCount)
        return;
    std::vector<std::uint16_t> indices;
    const std::uint16_t triangles = data->GetTriangleCount();
    indices.reserve(3u * triangles);
    for (std::uint16_t t = 0; t < triangles; ++t)
    {
        std::uint16_t i0, i1, i2;
        data->GetTriangleIndices(t, i0, i1, i2);
        // Strips join with repeated indices; those triangles have no area.
        if (!list && (i0 == i1 || i1 == i2 || i0 == i2))
            continue;
        // The strip 0 1 2 2 3 3 4 5 holds six index triples, of which only 0 1 2 and 3 4 5 have
        // three different indices and stay. Triangles of a list are taken as they are.
        indices.insert(indices.end(), {i0, i1, i2});
    }
    if (indices.empty())
        return;
    m_pkBoxTree = new NiBoxTree(static_cast<std::uint16_t>(indices.size() / 3), indices.data(),
                                data->GetVertexCount(), data->GetVertices(), m_pkWorldVertices, leafLimit);
    // The tree may have left out every triangle, say for vertex indices out of range; dropping it
    // then means that a non-null m_pkBoxTree has a root.
    if (!m_pkBoxTree->m_pkRoot)
    {
        delete m_pkBoxTree;
        m_pkBoxTree = nullptr;
    }
}

void NiCollisionData::ResolveLinks(NiSceneStream& stream)
{
    // The base goes first, since ApplyKeepFlags needs the scene object.
    NiCollisionObject::ResolveLinks(stream);
    if (stream.GetVersion() < kKeepFlagsVersion)
        ApplyKeepFlags();
}

void NiCollisionData::LoadBinary(NiSceneStream& stream)
{
    NiCollisionObject::LoadBinary(stream);
    // From an older stream this is the combined number, until Convert runs.
    stream.ReadU32(m_ePropagationMode);
    if (stream.GetVersion() >= kSplitModesVersion)
        stream.ReadU32(m_eCollisionMode);
    std::uint8_t hasVolume = 0;
    stream.ReadU8(hasVolume);
    if (hasVolume)
        SetModelABV(NiBoundingVolume::CreateFromStream(stream));
}

void NiCollisionData::SaveBinary(NiSceneStream& stream)
{
    NiCollisionObject::SaveBinary(stream);
    stream.WriteU32(m_ePropagationMode);
    stream.WriteU32(m_eCollisionMode);
    // The byte tells LoadBinary whether a volume follows.
    stream.WriteU8(m_pkModelABV ? 1 : 0);
    if (m_pkModelABV)
        m_pkModelABV->SaveBinary(stream);
}

bool NiCollisionData::IsEqual(const NiObject* other) const
{
    if (!NiCollisionObject::IsEqual(other) || !NiIsOfClass(NiCollisionData::ms_kClassInfo, other))
        return false;
    const auto* data = static_cast<const NiCollisionData*>(other);
    if (m_ePropagationMode != data->m_ePropagationMode || m_eCollisionMode != data->m_eCollisionMode)
        return false;
    // Two objects without a volume match, one with and one without don't, and two volumes are
    // compared by type alone.
    if (!m_pkModelABV || !data->m_pkModelABV)
        return !m_pkModelABV && !data->m_pkModelABV;
    return m_pkModelABV->Type() == data->m_pkModelABV->Type();
}

void NiCollisionData::DescribeFields(NiViewerStringArray& strings) const
{
    NiCollisionObject::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiCollisionData"));
    DescribeExtraFields(strings);
}

void NiCollisionData::DescribeExtraFields(NiViewerStringArray& strings) const
{
    NiCollisionObject::DescribeExtraFields(strings);
    strings.Add(NewViewerTitleString("NiCollisionData"));
    // A mode can come straight from a stream, so a value past its table is shown as unknown and
    // not looked up.
    strings.Add(
        NiFormatViewerString("%s = %s", "m_ePropagationMode",
                             m_ePropagationMode < 4 ? kPropagationNames[m_ePropagationMode] : "UNKNOWN!!!"));
    strings.Add(
        NiFormatViewerString("%s = %s", "m_eCollisionMode",
                             m_eCollisionMode < 5 ? kCollisionNames[m_eCollisionMode] : "UNKNOWN!!!"));
    if (m_pkModelABV)
        m_pkModelABV->AddViewerStrings("m_pkModelABV->Type", strings);
    strings.Add(m_kLocalVelocity.ViewerString("m_kLocalVelocity"));
    strings.Add(m_kWorldVelocity.ViewerString("m_kWorldVelocity"));
}
