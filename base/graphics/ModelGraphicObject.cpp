/*
 * Gives one object its own clone of a loaded model and keeps the clone's placement, detail level,
 * controllers and vertices in step with the object's state. Build clones the entry's scene, sets
 * the LOD ranges, makes private shape data for models that stretch or bend, and picks the shader.
 * After that, setters and helper steps raise bits in m_uiChangeFlags, and Update turns the raised
 * bits into work in a fixed order: LOD, tilt and texture phase, stretch, bend, controllers, then
 * the transform. Deformation reads the entry's scene as rest shape and writes only to the private
 * copies, so repeated calls do not add up and the entry keeps its vertices.
 */
#include "base/graphics/ModelGraphicObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

#include "base/graphics/EShader.h"
#include "base/graphics/GraphicDataEntry.h"
#include "base/graphics/SceneWalkers.h"
#include "engine/main/NiBoundSphere.h"
#include "engine/main/NiCloneContext.h"
#include "engine/main/NiFloatPair.h"
#include "engine/main/NiGeometry.h"
#include "engine/main/NiGeometryData.h"
#include "engine/main/NiLODNode.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiProperty.h"
#include "engine/main/NiRangeLODData.h"
#include "engine/main/NiTexture.h"
#include "engine/main/NiTexturingProperty.h"
#include "engine/main/NiTimeController.h"
#include "engine/main/NiTriShapeData.h"
#include "engine/main/NiTriStripsData.h"
#include "base/utils/SplinePathManager.h"

namespace
{
// Raised at the end of Build so that the next Update places the new clone even if the object
// itself has not moved since.
constexpr uint32 kModelBuildChanges = GraphicObject::kChangePlacement | GraphicObject::kChangePush |
                                      GraphicObject::kChangeEffects | GraphicObject::kChangeProperties;

void CollectModelLodNodes(NiAVObject* object, STDvector<NiAVObject*>& out)
{
    auto* node = NiDynamicCast<NiNode>(object);
    if (!node)
        return;
    if (NiIsOfClass(NiLODNode::ms_kClassInfo, node))
        out.push_back(node);
    // The walk goes on below a LOD node as well, so LOD nodes nested inside one another are all
    // collected.
    for (uint32 i = 0; i < node->GetArrayCount(); ++i)
        CollectModelLodNodes(node->GetAt(i), out);
}

// "Standard" samples a base map through texture coordinates: a geometry needs both, the map
// possibly from a node above it, or the textured form reads a texture that is not there.
bool AnyModelGeometryTextured(NiAVObject* object, const NiTexturingProperty* inherited)
{
    if (!object)
        return false;
    // The property nearest to the geometry wins. One without a base map therefore hides a textured
    // one further up, and the shape counts as untextured.
    if (auto* own = static_cast<const NiTexturingProperty*>(object->GetProperty(NiProperty::TEXTURING)))
        inherited = own;
    if (auto* geometry = NiDynamicCast<NiGeometry>(object))
    {
        const NiGeometryData* data = geometry->GetModelData();
        return data && data->GetTextureSets() > 0 && data->GetTextures() && inherited && inherited->GetBaseMap();
    }
    auto* node = NiDynamicCast<NiNode>(object);
    if (!node)
        return false;
    // One textured geometry anywhere below is enough; the search stops at the first.
    for (uint32 i = 0; i < node->GetArrayCount(); ++i)
        if (AnyModelGeometryTextured(node->GetAt(i), inherited))
            return true;
    return false;
}
void CollectModelShapes(NiAVObject* object, STDvector<NiGeometry*>& out)
{
    if (auto* geometry = NiDynamicCast<NiGeometry>(object))
    {
        // Shapes without model data are left out, so callers may use GetModelData() of a collected
        // shape without a null check. CollectShapePairs depends on this.
        if (geometry->GetModelData())
            out.push_back(geometry);
        return;
    }
    auto* node = NiDynamicCast<NiNode>(object);
    if (!node)
        return;
    for (uint32 i = 0; i < node->GetArrayCount(); ++i)
        CollectModelShapes(node->GetAt(i), out);
}

// A missing or empty source gives null rather than an empty array, so optional parts such as
// normals or colours stay absent in the copy too.
template <class T>
T* CopyModelArray(const T* from, std::size_t count)
{
    if (!from || count == 0)
        return nullptr;
    T* to = new T[count];
    std::copy(from, from + count, to);
    return to;
}

// A copy of a shape's data with arrays of its own; null for kinds not copied here or data
// whose triangles are gone (handed to the renderer).
NiGeometryData* CopyModelShapeData(NiGeometryData* data)
{
    const std::size_t n = data->GetVertexCount();
    const uint16 sets = data->GetTextureSets();
    const auto* shape = NiDynamicCast<NiTriShapeData>(data);
    const auto* strips = NiDynamicCast<NiTriStripsData>(data);
    const bool triangles = (shape && shape->GetTriList()) || (strips && strips->GetStripLists());
    if (!triangles || !data->GetVertices())
        return nullptr;
    NiPoint3* positions = CopyModelArray(data->GetVertices(), n);
    // The normal array can hold several blocks of one entry per vertex. With 100 vertices and a
    // block count of 3, 300 entries are copied; copying only the first 100 would leave the other
    // blocks short.
    NiPoint3* normals = CopyModelArray(data->GetNormals(), n * data->GetNormalBlockCount());
    NiColorA* colours = CopyModelArray(data->GetColors(), n);
    NiFloatPair* uvs = CopyModelArray(data->GetTextures(), n * sets);
    const uint16 nbt = data->GetNormalBinormalTangentMethod();
    NiGeometryData* copy = nullptr;
    if (shape)
        copy = new NiTriShapeData(data->GetVertexCount(), positions, normals, colours, uvs, sets, nbt,
                                  shape->GetTriangleCount(),
                                  CopyModelArray(shape->GetTriList(), shape->GetTriListLength()));
    else
        copy = new NiTriStripsData(data->GetVertexCount(), positions, normals, colours, uvs, sets, nbt,
                                   strips->GetTriangleCount(), strips->GetStripCount(),
                                   CopyModelArray(strips->GetStripLengths(), strips->GetStripCount()),
                                   CopyModelArray(strips->GetStripLists(), strips->GetStripListLength()));
    copy->SetBound(data->GetBound());
    return copy;
}

float ModelFraction(float value)
{
    return value - std::floor(value);
}

// No shear near a right angle, where the tangent runs away.
float ModelShear(float rotation)
{
    const float half = std::numbers::pi_v<float> / 2.0f;
    // The angle is in radians. A rotation of 1.0 is 0.57 away from the right angle and gives tan
    // 1.0 = 1.56; a rotation of 1.2 is only 0.37 away and gives 0, a straight end.
    return rotation != 0.0f && std::fabs(std::fabs(rotation) - half) > 0.4f ? std::tan(rotation) : 0.0f;
}
} // namespace

ModelGraphicObject::ModelGraphicObject(const WString& folder, const WString& name) : GraphicObject(folder, name) {}

ModelGraphicObject::~ModelGraphicObject() = default;

// Returns false without a source scene or when cloning fails. Both checks come before the first
// member is changed, so a failed call leaves the previous clone and its data in place.
bool ModelGraphicObject::Build(GraphicDataEntry* entry, const WString& normalMapName)
{
    NiAVObject* source = entry ? entry->GetRoot() : nullptr;
    if (!source)
        return false;
    // Nodes are found by name afterwards (attach points, groups, node placements).
    NiCloneContext context;
    context.m_iNameMode = NiCloneContext::NAME_COPY;
    NiRefPtr<NiAVObject> clone = NiDynamicCast<NiAVObject>(source->CloneInContext(context));
    if (!clone)
        return false;
    m_spRoot = clone;
    m_kOwnShapeData.clear();

    // The list holds plain pointers into the clone and keeps nothing alive, so it has to be
    // refilled whenever m_spRoot is replaced.
    m_kLodNodes.clear();
    CollectModelLodNodes(m_spRoot, m_kLodNodes);
    for (NiAVObject* node : m_kLodNodes)
        SpreadLodRanges(static_cast<NiLODNode*>(node));
    CollectGeometry();

    // The entry's scene stays the rest shape of stretching and bending.
    m_spRest = source;
    // Shifts in texels, indexed by variation in ApplyTexturePhase. They stay zero unless the model
    // stretches, in which case the second and third become 256.
    m_afPhaseOffsets[0] = m_afPhaseOffsets[1] = m_afPhaseOffsets[2] = 0.0f;
    if (m_uiFlags & kFlagStretch)
    {
        STDvector<NiGeometry*> shapes;
        CollectModelShapes(m_spRoot, shapes);
        // A size of 1 x 1 stands in when the first shape has no base texture, so the later
        // division by the height stays defined.
        m_fTextureWidth = m_fTextureHeight = 1.0f;
        const auto* texturing = shapes.empty() ? nullptr
                                               : static_cast<const NiTexturingProperty*>(
                                                     shapes[0]->GetProperty(NiProperty::TEXTURING));
        const NiTexturingProperty::Map* map = texturing ? texturing->GetBaseMap() : nullptr;
        if (const NiTexture* base = map ? map->GetTexture() : nullptr)
        {
            m_fTextureWidth = static_cast<float>(base->GetWidth());
            m_fTextureHeight = static_cast<float>(base->GetHeight());
        }
        m_afPhaseOffsets[1] = m_afPhaseOffsets[2] = 256.0f;
    }
    // Copied now rather than at the first change, so that batches and the renderer meet the
    // shapes' final data from the start.
    if (m_uiFlags & (kFlagStretch | kFlagBend))
    {
        STDvector<NiGeometry*> shapes;
        CollectModelShapes(m_spRoot, shapes);
        for (NiGeometry* shape : shapes)
            OwnShapeData(*shape);
    }

    // Runs after the private shape data is in the clone, so tangent frames are built on a tree
    // that already holds those copies.
    m_iShader = SetupShaders(normalMapName);
    // Only the plain standard shader is exchanged for its untextured form; every other choice is
    // kept as it is.
    if (m_iShader == kShaderStandard && !AnyModelGeometryTextured(m_spRoot, nullptr))
        m_iShader = kShaderStandard_NoTex;
    m_uiChangeFlags |= kModelBuildChanges;
    return true;
}

// The choice rests on the hint and the object's own folder; name and node are ignored here.
int32 ModelGraphicObject::ChooseShader(const WString& /*name*/, const WString& /*folder*/, const WString& hint,
                                       NiAVObject* /*node*/)
{
    return ChooseShaderFromTextures(hint, m_wsFolder);
}

int32 ModelGraphicObject::SetupShaders(const WString& normalMapName)
{
    const int32 shader = ChooseShader(m_wsName, m_wsFolder, normalMapName, m_spRoot);
    // These four shaders light with tangent frames, which have to be in the geometry before it is
    // drawn with them.
    if (shader == kShaderStandardNBT || shader == kShaderStandardNBTParallax || shader == kShaderStandardNBT_Special ||
        shader == kShaderStandardNBTParallax_Special)
        BuildTangentFrames(m_spRoot);
    return shader;
}

// Sets the cycle type on the controllers of the object, of its properties and of everything below
// it, so transform and material animations loop or clamp together.
void ModelGraphicObject::SetDrawingMode(NiAVObject* object, int32 mode)
{
    if (!object)
        return;
    for (NiTimeController* controller = object->GetControllers(); controller; controller = controller->GetNext())
        controller->SetCycleType(mode);
    // GetNext moves pos on inside the condition, so an empty list entry is skipped without
    // stalling the loop.
    for (NiListPos pos = object->GetPropertyList().GetHeadPos(); pos;)
        if (NiProperty* property = NiPtrList<NiProperty>::GetNext(pos))
            for (NiTimeController* controller = property->GetControllers(); controller;
                 controller = controller->GetNext())
                controller->SetCycleType(mode);
    if (auto* node = NiDynamicCast<NiNode>(object))
        for (uint32 i = 0; i < node->GetArrayCount(); ++i)
            SetDrawingMode(node->GetAt(i), mode);
}

void ModelGraphicObject::SetFrontTranslation(const NiPoint3& point)
{
    // An unchanged point raises no flag. Otherwise a caller that sets the same value each frame
    // would make a stretching model rebuild its vertices each time.
    if (point == m_kFrontTranslation)
        return;
    m_kFrontTranslation = point;
    m_uiChangeFlags |= kChangePlacement | kChangePush;
}

void ModelGraphicObject::SetBackTranslation(const NiPoint3& point)
{
    if (point == m_kBackTranslation)
        return;
    m_kBackTranslation = point;
    m_uiChangeFlags |= kChangePlacement | kChangePush;
}

// Shares the view distances out among the levels of one LOD node. With four levels, detail 20,
// hide 60, fourth 100 and no far limit beyond that, the ranges become 0-20, 20-40, 40-60 and
// 60-100. Two levels give 0-20 and 20-100; a single one gets 0-20.
void ModelGraphicObject::SpreadLodRanges(NiLODNode* node)
{
    auto* ranges = node ? NiDynamicCast<NiRangeLODData>(node->GetLODData()) : nullptr;
    const uint32 n = ranges ? ranges->GetRangeCount() : 0;
    if (n == 0)
        return;
    const float b = m_afDistances[kDistanceFourth];
    // Clamping from the outside in keeps c <= d <= b, so a detail distance set beyond the hide
    // distance cannot produce a range that ends before it begins.
    const float d = std::min(m_afDistances[kDistanceHide], b);
    const float c = std::min(m_afDistances[kDistanceDetail], d);
    // The last of several levels ends no nearer than any far limit already stored. Since that
    // limit is read back on the next call, shorter distances do not pull the end in again.
    float m = b;
    for (uint32 i = 0; i < n; ++i)
        m = std::max(m, ranges->GetRange(i)->m_fFar);

    // Sorts indices, not the ranges, because a range's index is also the child it switches. The
    // stable sort keeps index order where near limits are equal.
    STDvector<uint32> order(n);
    std::iota(order.begin(), order.end(), 0u);
    std::stable_sort(order.begin(), order.end(), [ranges](uint32 x, uint32 y) {
        return ranges->GetRange(x)->m_fNear < ranges->GetRange(y)->m_fNear;
    });
    ranges->SetRange(order[0], 0.0f, c);
    if (n == 2)
    {
        ranges->SetRange(order[1], c, m);
        return;
    }
    if (n < 2)
        return;
    ranges->SetRange(order[n - 1], d, m);
    // At least three levels are left at this point, so the divisor is 1 or more.
    const float step = (d - c) / static_cast<float>(n - 2);
    for (uint32 k = 1; k + 1 < n; ++k)
        ranges->SetRange(order[k], c + static_cast<float>(k - 1) * step, c + static_cast<float>(k) * step);
}

// Finds one level for the whole model and gives it to all its LOD nodes, so that parts with
// separate nodes switch together. Returns whether the level differs from the last one; without LOD
// nodes or a camera nothing is touched.
bool ModelGraphicObject::SelectLodLevel(NiCamera* camera)
{
    if (m_kLodNodes.empty() || !camera)
        return false;
    int32 level = -1;
    const int32 forced = NiLODNode::GetForcedLODLevel();
    if (forced >= 0)
        level = forced;
    else
        for (NiAVObject* object : m_kLodNodes)
        {
            auto* node = static_cast<NiLODNode*>(object);
            // The highest level reported wins: if one node reports 0 and another 2, both are asked
            // for 2. Culled nodes have no say, and -1 remains when no node reports a level.
            if (!node->GetAppCulled() && node->GetLODData())
                level = std::max(level, node->GetLODData()->GetLODLevel(*camera, *node));
        }
    for (NiAVObject* object : m_kLodNodes)
    {
        auto* node = static_cast<NiLODNode*>(object);
        // A node with too few children keeps its current index: two children and level 2 fail the
        // test. The cast to a signed type lets -1 pass, which shows no child; an unsigned
        // comparison would reject it.
        if (!node->GetAppCulled() && static_cast<int32>(node->GetArrayCount()) > level && level >= -1)
            node->SetIndex(level);
    }
    const bool changed = level != m_iLodLevel;
    m_iLodLevel = level;
    return changed;
}

// The order of steps matters. The tilt writes angles that the transform step reads, and
// kChangePlacement has to survive until the transform step because stretching and bending test it
// as well.
void ModelGraphicObject::Update(float time, NiCamera* camera)
{
    GraphicObject::Update(time, camera);
    if (!m_spRoot)
        return;
    // Done before SelectLodLevel, so the new ranges already decide the level in this same call.
    if (m_uiChangeFlags & kChangeDistances)
    {
        for (NiAVObject* node : m_kLodNodes)
            SpreadLodRanges(static_cast<NiLODNode*>(node));
        m_uiChangeFlags &= ~kChangeDistances;
    }
    const bool levelChanged = SelectLodLevel(camera);

    if (m_uiChangeFlags & kChangeTiltPhase)
    {
        if (m_uiFlags & kFlagRandomTilt)
            ComputeTilt();
        if (m_uiFlags & kFlagStretch)
        {
            // The tilt phase bit alone would not reach Stretch or the transform step; raising the
            // placement bit makes both run in this call.
            m_uiChangeFlags |= kChangePlacement;
            ApplyTexturePhase();
        }
        m_uiChangeFlags &= ~kChangeTiltPhase;
    }
    constexpr uint32 kStretchChanges = kChangePlacement | kChangeDimension | kChangeFrontRotation | kChangeBackRotation;
    if ((m_uiFlags & kFlagStretch) && (m_uiChangeFlags & kStretchChanges))
        Stretch();
    // The spline is compared on each call because a change to it raises no bit on this object.
    if ((m_uiFlags & kFlagBend) && ((m_uiChangeFlags & (kChangePlacement | kChangeDimension)) || BendSplineChanged()))
        Bend();

    if (m_uiChangeFlags & kChangeLooping)
    {
        SetDrawingMode(m_spRoot, (m_uiFlags & kFlagLooping) ? kDrawingModeLoop : kDrawingModeClamp);
        m_uiChangeFlags &= ~kChangeLooping;
    }
    if (m_uiChangeFlags & kChangePlacement)
    {
        // A rotation supplied as a matrix is used as it stands; building it from the angles would
        // overwrite it.
        if (!m_bRotationIsMatrix)
            m_kRotation.FromAnglesZYX(m_kAngles.z, m_kAngles.y, m_kAngles.x);
        m_spRoot->SetTranslate(m_kPosition);
        m_spRoot->SetRotate(m_kRotation);
        m_spRoot->SetScale(m_fScale);
    }
    // A pending attached placement stays pending here. It is also raised while neither drawn flag
    // is set, so attached things get a position before the object first shows.
    const bool pushed = (m_uiChangeFlags & (kChangeAttachedPlacement | kChangePush)) != 0;
    const bool drawnBefore = (m_uiFlags & (kFlagPreparingPass | kFlagDrawnPreviousNormal)) != 0;
    if (pushed || !drawnBefore)
        m_uiChangeFlags |= kChangeAttachedPlacement;
    else
        m_uiChangeFlags &= ~kChangeAttachedPlacement;
    if ((m_uiChangeFlags & (kChangePlacement | kChangeTime)) || levelChanged)
    {
        // A mere move refreshes the transforms without running controllers. They run while
        // playing, after a time change, or when another LOD level appears.
        const bool controllers = (m_uiFlags & kFlagPlay) || (m_uiChangeFlags & kChangeTime) || levelChanged;
        m_spRoot->Update(m_fTime * m_fTimeScale, controllers);
        m_uiChangeFlags &= ~(kChangePlacement | kChangeTime);
        m_uiChangeFlags |= kChangeUpdated;
    }
    RefreshChangedStates();
}

// Returns the shape's private data, copying it on the first call only. Later calls recognise the
// copy by its pointer, so calling this before every deformation is cheap. Null means the data
// cannot be copied, and the shape must then not be written to.
NiGeometryData* ModelGraphicObject::OwnShapeData(NiGeometry& shape)
{
    NiGeometryData* data = shape.GetModelData();
    if (!data)
        return nullptr;
    for (const NiRefPtr<NiGeometryData>& own : m_kOwnShapeData)
        if (own == data)
            return data;
    NiRefPtr<NiGeometryData> copy = CopyModelShapeData(data);
    if (!copy)
        return nullptr;
    // Marks the vertices as changing, for the renderer, before the copy is attached to the shape.
    copy->SetConsistency(NiGeometryData::MUTABLE);
    shape.SetMeshData(copy);
    m_kOwnShapeData.push_back(copy);
    return copy;
}

// Matches shapes by their position in the tree walk, which works because the clone has the same
// structure as the rest scene. The vertex count check drops pairs that do not fit, since the
// deformers index both arrays with one counter.
void ModelGraphicObject::CollectShapePairs(STDvector<ShapePair>& pairs)
{
    STDvector<NiGeometry*> own;
    STDvector<NiGeometry*> rest;
    CollectModelShapes(m_spRoot, own);
    CollectModelShapes(m_spRest, rest);
    for (std::size_t i = 0; i < own.size() && i < rest.size(); ++i)
    {
        const NiGeometryData* restData = rest[i]->GetModelData();
        // A root that is its own rest shape has nothing to start from.
        if (own[i] == rest[i] || !restData->GetVertices() ||
            own[i]->GetModelData()->GetVertexCount() != restData->GetVertexCount())
            continue;
        NiGeometryData* data = OwnShapeData(*own[i]);
        if (data && data->GetVertices())
            pairs.push_back({data, restData});
    }
}

// Gives all deformed shapes one sphere from the object's stated extents. For extents (3, 4, 12)
// and scale 2, the length is 13, so the centre is at height 6 and the radius is 6.5; the root's
// scale doubles both again.
void ModelGraphicObject::RefreshDeformedBound(const STDvector<ShapePair>& pairs)
{
    // In the shape's own space: the root places it at the object's position and scale.
    const float scale = m_fScale != 0.0f ? m_fScale : 1.0f;
    const NiBoundSphere bound(NiPoint3(0.0f, 0.0f, m_kDimension.z / scale), m_kDimension.Length() / scale);
    for (const ShapePair& pair : pairs)
        pair.data->SetBound(bound);
    RefreshDeformedRoot();
}

void ModelGraphicObject::RefreshDeformedRoot()
{
    if (m_spRoot)
    {
        m_spRoot->RefreshProperties();
        // Needed even though Update refreshes the root later: a changed spline alone raises no
        // placement bit, so that later step may not run. Controllers are left out, so no animation
        // advances here.
        m_spRoot->Update(m_fTime * m_fTimeScale, false);
    }
}

// False without a manager or spline, so Bend is not called again and again for a spline that does
// not exist.
bool ModelGraphicObject::BendSplineChanged() const
{
    const SplinePath* spline = SplinePathManager::Exists() ? SPLINEPATHMANAGER()->GetPath(m_uiSplineKey) : nullptr;
    return spline && spline->GetSerial() != m_uiBentSerial;
}

// Moves each vertex off the middle plane to one of two ends, chosen by the sign of its rest x, at
// half length h and at the height of the back or front point. With position height 100, front 130
// and back 90, the front end rises by 30 and the back end drops by 10.
void ModelGraphicObject::Stretch()
{
    const float front = m_kFrontTranslation.z;
    const float back = m_kBackTranslation.z;
    const float h = m_fScale != 0.0f ? m_kDimension.x / m_fScale : m_kDimension.x;
    const float z0 = m_kPosition.z;
    const float frontShear = ModelShear(m_fFrontRotation);
    const float backShear = ModelShear(m_fBackRotation);

    STDvector<ShapePair> pairs;
    CollectShapePairs(pairs);
    for (const auto& [data, restData] : pairs)
    {
        NiPoint3* vertices = data->GetVertices();
        const NiPoint3* restVertices = restData->GetVertices();
        const uint16 count = data->GetVertexCount();
        for (uint16 i = 0; i < count; ++i)
        {
            const NiPoint3& r = restVertices[i];
            // A vertex on the middle plane stays where it is.
            if (r.x == 0.0f)
                continue;
            NiPoint3& v = vertices[i];
            // The distance from the middle is not kept, only the side. A rest vertex (-1, 2, 0)
            // with h = 5 and a back shear of 0.5 gets x = 2 * 0.5 - 5 = -4.
            v.x = r.x < 0.0f ? r.y * backShear - h : r.y * frontShear + h;
            v.z = (r.x < 0.0f ? back : front) - z0 + r.z;
            v.y = r.y;
        }
        // The texture follows the new length: u scaled by new x / rest x.
        const uint16 sets = std::min(data->GetTextureSets(), restData->GetTextureSets());
        for (uint16 set = 0; set < sets; ++set)
        {
            NiFloatPair* uv = data->GetUVSet(set);
            const NiFloatPair* restUv = restData->GetUVSet(set);
            if (!uv || !restUv)
                continue;
            // Has to follow the vertex loop, whose new x it reads. Rest x 2 stretched to 5 turns u
            // 0.4 into 1.0; vertices with rest x 0 are left out, which also avoids dividing by
            // zero. Only u is written, so the v shift from ApplyTexturePhase stays.
            for (uint16 i = 0; i < count; ++i)
                if (restVertices[i].x != 0.0f)
                    uv[i].u = restUv[i].u * vertices[i].x / restVertices[i].x;
        }
        data->MarkAsChanged(NiGeometryData::VERTEX_MASK | NiGeometryData::TEXTURE_MASK);
    }
    RefreshDeformedBound(pairs);
    // The placement bit is left set on purpose of order: Update still has to move the root after
    // this.
    m_uiChangeFlags &= ~(kChangeDimension | kChangeFrontRotation | kChangeBackRotation);
}

// Lays the model along its spline: the u of the first texture set picks the point on the curve,
// and the rest y and z are added to it as the cross section. The rest x is not used.
void ModelGraphicObject::Bend()
{
    SplinePath* spline = SplinePathManager::Exists() ? SPLINEPATHMANAGER()->GetPath(m_uiSplineKey) : nullptr;
    // Without its spline the model keeps its shape.
    if (!spline)
        return;
    // Remembered so that BendSplineChanged stays false until the spline gets another serial.
    m_uiBentSerial = spline->GetSerial();
    // Update fills m_kRotation from the angles only after bending, so the current rotation is
    // worked out here in a local copy.
    NiRotMatrix rotation = m_kRotation;
    if (!m_bRotationIsMatrix)
        rotation.FromAnglesZYX(m_kAngles.z, m_kAngles.y, m_kAngles.x);
    const float scale = m_fScale != 0.0f ? m_fScale : 1.0f;

    STDvector<ShapePair> pairs;
    CollectShapePairs(pairs);
    for (const auto& [data, restData] : pairs)
    {
        NiPoint3* vertices = data->GetVertices();
        const NiPoint3* restVertices = restData->GetVertices();
        const NiFloatPair* restUv = restData->GetUVSet(0);
        if (!restUv || data->GetTextureSets() != restData->GetTextureSets())
            continue;
        for (uint16 i = 0; i < data->GetVertexCount(); ++i)
        {
            NiPoint3 p;
            spline->GetWorldPoint(restUv[i].u, p);
            // Takes the world point into model space by undoing position, rotation and scale.
            // Unrotated at (100, 0, 0) with scale 2, the point (110, 0, 4) becomes (5, 0, 2); a
            // rest y of 1 and z of 0.5 then give (5, 1, 2.5).
            const NiPoint3 local = rotation.MulTransposed(p - m_kPosition) * (1.0f / scale);
            vertices[i] = NiPoint3(local.x, local.y + restVertices[i].y, local.z + restVertices[i].z);
        }
        // The bent shape may rise or swing beyond any extents the object states.
        NiBoundSphere bound;
        bound.ComputeFromData(data->GetVertexCount(), vertices);
        data->SetBound(bound);
        data->MarkAsChanged(NiGeometryData::VERTEX_MASK);
    }
    RefreshDeformedRoot();
    m_uiChangeFlags &= ~kChangeDimension;
}

// Derives the tilt from the position alone, so an object at the same spot leans the same way each
// time. At x = 12, y = 7 with variation 1, the fractions are 0.2 and 0.7, the steps 1 and 8, and
// the tilts 0.15 and 7.2 degrees. The z angle is kept.
void ModelGraphicObject::ComputeTilt()
{
    const float x = m_kPosition.x;
    const float y = m_kPosition.y;
    const float fx = ModelFraction(0.1f * x);
    const float fy = ModelFraction(0.1f * y);
    float sx = fx >= 0.5f ? fx + 0.5f : fx;
    float sy = fy >= 0.5f ? fy + 0.5f : fy;
    const float g = fx * fy - std::trunc(10.0f * fx * fy);
    if (g > 0.25f)
        sx -= 1.0f;
    if (g > 0.75f)
        sy -= 1.0f;
    // The remainder keeps the sign, so i and j run from -15 to 15 and negative coordinates can
    // lean the other way.
    const int32 i = static_cast<int32>(std::trunc(y * fx)) % 16;
    const int32 j = static_cast<int32>(std::trunc(x * fy)) % 16;
    const float degree = std::numbers::pi_v<float> / 180.0f;
    m_kAngles.x = m_fVariation * (static_cast<float>(i) * degree) * 0.75f * sx;
    m_kAngles.y = m_fVariation * (static_cast<float>(j) * degree) * 0.75f * sy;
    m_uiChangeFlags |= kChangePlacement;
}

// Shifts v by an offset picked by variation: below 0.25 the first, below 0.5 the second, otherwise
// the third. Variation 0.3 on a texture 512 high gives 256 / 512, half a texture.
void ModelGraphicObject::ApplyTexturePhase()
{
    const float offset = m_afPhaseOffsets[m_fVariation < 0.25f ? 0 : (m_fVariation < 0.5f ? 1 : 2)];
    const float height = m_fTextureHeight != 0.0f ? m_fTextureHeight : 1.0f;
    STDvector<ShapePair> pairs;
    CollectShapePairs(pairs);
    for (const auto& [data, restData] : pairs)
    {
        const uint16 sets = std::min(data->GetTextureSets(), restData->GetTextureSets());
        for (uint16 set = 0; set < sets; ++set)
        {
            NiFloatPair* uv = data->GetUVSet(set);
            const NiFloatPair* restUv = restData->GetUVSet(set);
            // Starts from the rest v, so a repeated call sets the same shift instead of adding
            // another. The u written by Stretch is not touched.
            for (uint16 i = 0; uv && restUv && i < data->GetVertexCount(); ++i)
                uv[i].v = restUv[i].v + offset / height;
        }
        data->MarkAsChanged(NiGeometryData::TEXTURE_MASK);
    }
}
