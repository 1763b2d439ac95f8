/*
 * Draws the instances of one mesh that share a render state, either as one merged strip in world
 * space or one by one in a renderer batch. Draw first lets Refresh compare visibility and
 * placement with the last snapshots, then calls Rebuild if the strip is out of date and the
 * countdown allows it. While the strip is dirty, every visible instance is drawn singly.
 * m_kSnapshots runs parallel to m_kEntries, so anything that reorders or erases entries must do
 * the same to the snapshots.
 */
#include "base/graphics/ShaderSubBatch.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numeric>

#include "base/graphics/CShaderSystem.h"
#include "base/graphics/GraphicObject.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/graphics/SceneWalkers.h"
#include "base/graphics/ShaderBatch.h"
#include "base/graphics/ShaderVariants.h"
#include "engine/main/NiCamera.h"
#include "engine/main/NiColorA.h"
#include "engine/main/NiFloatPair.h"
#include "engine/main/NiPropertySet.h"
#include "engine/main/NiProperty.h"
#include "engine/main/NiRenderer.h"
#include "engine/main/NiTriShape.h"
#include "engine/main/NiTriStrips.h"
#include "engine/main/NiTriStripsData.h"
#include "engine/particles/NiParticleSystem.h"

namespace
{
// Upper limit for both the vertices and the indices of a merged strip, since both are stored as
// 16-bit numbers.
constexpr uint32 kMostIndexed = 65535;
// Draws that must pass after a rebuild before the next one.
constexpr uint32 kRebuildThrottle = 10;

bool SubBatchEntryTransparent(const GraphicObject* object)
{
    return object && (object->m_uiFlags & GraphicObject::kFlagTransparent);
}

// Transparent objects count as not visible here, so they are neither merged nor drawn by the
// sub-batch.
bool SubBatchEntryVisible(const GraphicObject* object)
{
    return object && object->IsDrawnInPass() && !SubBatchEntryTransparent(object);
}

const GraphicSystemImpl& SubBatchSystem(const GraphicSystemImpl* system)
{
    return system ? *system : *GraphicSystemImpl::Instance();
}

// How many instances fit under the 16-bit limits, with the vertex and index counts.
struct MergeCounts
{
    uint32 m = 0;
    uint32 vertices = 0;
    uint32 indices = 0;
};

// For c instances of v vertices, t triangles and the given strips. Three instances with 100
// vertices, 50 triangles and one strip all fit: 300 vertices and 3 * 52 + 4 = 160 indices. With 51
// triangles each join takes three indices, giving 3 * 53 + 6 = 165. Zeros mean that nothing can be
// merged.
MergeCounts CountMerge(uint32 c, uint32 v, uint32 t, uint32 strips)
{
    MergeCounts counts;
    if (v == 0)
        return counts;
    const bool odd = (t & 1u) != 0;
    const int64_t perItem = int64_t{t} + 2 * int64_t{strips};
    const int64_t bridges = odd ? 3 * int64_t{c} - 3 : 2 * int64_t{c} - 2;
    // Room for the joins is set aside for all c instances, even if fewer fit in the end. The count
    // can come out slightly low but never over the limit.
    const int64_t cap = int64_t{kMostIndexed} - bridges;
    // The vertex limit: with 30000 vertices each, only two of five instances fit.
    int64_t m = std::min<int64_t>(c, kMostIndexed / v);
    m = perItem > 0 ? std::min<int64_t>(m, cap > 0 ? cap / perItem : 0) : 0;
    if (m <= 0)
        return counts;
    counts.m = static_cast<uint32>(m);
    counts.vertices = counts.m * v;
    counts.indices = static_cast<uint32>(m * perItem + (odd ? 3 * m - 3 : 2 * m - 2));
    return counts;
}

// The merged strip's arrays while they are filled; the strip data takes them over.
struct MergedArrays
{
    // Positions and indices may fail (false); the optional arrays follow the model's.
    bool Allocate(const NiTriStripsData& model, uint32 vertices, uint32 indexCount)
    {
        n = vertices;
        // The non-throwing form gives null when memory runs out, and Rebuild then fails and leaves
        // the sub-batch dirty.
        positions.reset(new (std::nothrow) NiPoint3[n]);
        indices.reset(new (std::nothrow) uint16[indexCount]);
        if (!positions || !indices)
            return false;
        // A model without texture coordinates gets zero sets, so PlaceInstance skips the copying;
        // normals are treated the same way.
        sets = model.GetTextures() ? model.GetTextureSets() : 0;
        if (sets)
            textures.reset(new NiFloatPair[size_t{n} * sets]);
        normalSets = model.GetNormals() ? model.GetNormalBlockCount() : 0;
        if (normalSets)
            normals.reset(new NiPoint3[size_t{n} * normalSets]);
        if (model.GetColors())
            colors.reset(new NiColorA[n]());
        return true;
    }

    // Instance i's vertices in world space (widening the box), its normals turned and of
    // unit length, its texture coordinates and colours copied.
    void PlaceInstance(const NiTriStripsData& model, uint32 i, const NiPlacement& world, NiPoint3& lowest,
                       NiPoint3& highest)
    {
        const uint32 v = model.GetVertexCount();
        for (uint32 j = 0; j < v; ++j)
        {
            // Rotation and scale come before the translation. The strip has the world placement in
            // its vertices and needs no transform per instance.
            const NiPoint3 p = world.m_kRotate * model.GetVertices()[j] * world.m_fScale + world.m_kTranslate;
            positions[i * v + j] = p;
            lowest = NiPoint3(std::min(lowest.x, p.x), std::min(lowest.y, p.y), std::min(lowest.z, p.z));
            highest = NiPoint3(std::max(highest.x, p.x), std::max(highest.y, p.y), std::max(highest.z, p.z));
        }
        for (uint32 s = 0; s < normalSets; ++s)
            for (uint32 j = 0; j < v; ++j)
            {
                // Only the rotation is applied, because a single scale factor and a translation do
                // not change a normal's direction.
                const NiPoint3 turned = world.m_kRotate * model.GetNormals()[s * v + j];
                const float length = std::sqrt(turned.x * turned.x + turned.y * turned.y + turned.z * turned.z);
                // Each set is a block of n entries with the instances in order inside it. With n =
                // 300 and v = 100, vertex 5 of instance 2 in set 1 lies at 300 + 200 + 5 = 505. A
                // normal of almost no length becomes zero instead of being divided by it.
                normals[size_t{s} * n + i * v + j] =
                    length <= 1e-6f ? NiPoint3(0.0f, 0.0f, 0.0f)
                                    : NiPoint3(turned.x / length, turned.y / length, turned.z / length);
            }
        for (uint32 s = 0; s < sets; ++s)
            std::copy_n(model.GetTextures() + size_t{s} * v, v, textures.get() + size_t{s} * n + size_t{i} * v);
        if (colors)
            std::copy_n(model.GetColors(), v, colors.get() + size_t{i} * v);
    }

    // One strip: the m instances' strips one after the other, joined by degenerate bridges
    // that keep every instance's first triangle on an even place.
    void LayIndices(const NiTriStripsData& model, uint32 m)
    {
        const uint16* list = model.GetStripLists();
        const uint32 listLength = model.GetStripListLength();
        const uint32 v = model.GetVertexCount();
        const bool odd = (model.GetTriangleCount() & 1u) != 0;
        uint32 written = 0;
        for (uint32 i = 0; i < m; ++i)
        {
            const auto base = static_cast<uint16>((i * v) % 65536u);
            if (i > 0)
            {
                // Strip triangles alternate their winding, so an instance starting on an odd place
                // would face the wrong way. With four vertices and the list 0 1 2 3, two instances
                // give 0 1 2 3 3 4 4 5 6 7, the second starting at place 6. With one triangle, 0 1
                // 2, they give 0 1 2 1 1 3 3 4 5, again place 6. Each joining triangle repeats an
                // index and has no area. CountMerge must reserve exactly these indices.
                const uint16 repeated = indices[written - (odd ? 2 : 1)];
                indices[written++] = repeated;
                if (odd)
                    indices[written++] = repeated;
                indices[written++] = static_cast<uint16>(list[0] + base);
            }
            for (uint32 a = 0; a < listLength; ++a)
                indices[written++] = static_cast<uint16>(list[a] + base);
        }
    }

    uint32 n = 0;
    uint32 sets = 0;
    uint32 normalSets = 0;
    std::unique_ptr<NiPoint3[]> positions;
    std::unique_ptr<uint16[]> indices;
    std::unique_ptr<NiFloatPair[]> textures;
    std::unique_ptr<NiPoint3[]> normals;
    std::unique_ptr<NiColorA[]> colors;
};
} // namespace

ShaderSubBatch::ShaderSubBatch() = default;
ShaderSubBatch::~ShaderSubBatch() = default;
ShaderSubBatch::ShaderSubBatch(ShaderSubBatch&&) noexcept = default;
ShaderSubBatch& ShaderSubBatch::operator=(ShaderSubBatch&&) noexcept = default;

void ShaderSubBatch::Refresh(const GraphicSystemImpl* system)
{
    // Entries are added without snapshots, so differing sizes mean new instances and the strip is
    // out of date.
    if (m_kSnapshots.size() != m_kEntries.size())
    {
        m_kSnapshots.resize(m_kEntries.size());
        m_bDirty = 1;
    }
    // Other passes keep the visibility found in the normal pass, unless the sub-batch is dirty and
    // needs the current state.
    if (!(SubBatchSystem(system).m_uRenderMode & GraphicSystemImpl::kRenderNormal) && !m_bDirty)
        return;

    // An instance leaving the view stays merged; one coming in, or turning transparent, does not.
    m_uiVisibleCount = 0;
    for (size_t i = 0; i < m_kEntries.size(); ++i)
    {
        const GraphicObject* object = m_kEntries[i].m_pObject;
        const bool visible = SubBatchEntryVisible(object);
        // An instance that just stops being drawn does not set the flag, which avoids a rebuild
        // each time something leaves the view.
        if (visible != (m_kSnapshots[i].m_bVisible != 0) && (visible || SubBatchEntryTransparent(object)))
            m_bDirty = 1;
        m_kSnapshots[i].m_bVisible = visible;
        m_uiVisibleCount += visible;
    }
    for (size_t i = 0; i < m_kEntries.size(); ++i)
    {
        const NiGeometry* geometry = m_kEntries[i].m_pGeometry;
        if (!geometry)
            continue;
        const NiPlacement& world = geometry->GetWorldPlacement();
        // The strip holds world positions, so one visible instance that moved makes it stale.
        // Instances that are not visible only have their placement recorded.
        if (m_kSnapshots[i].m_bVisible && !m_bDirty && world != m_kSnapshots[i].m_kWorld)
            m_bDirty = 1;
        m_kSnapshots[i].m_kWorld = world;
    }
}

// True means the state is settled, even if no strip was made because fewer than two instances are
// visible or none fit. False keeps the sub-batch dirty, and Draw tries again once the countdown
// has run out.
bool ShaderSubBatch::Rebuild()
{
    if (m_kEntries.empty() || !m_kEntries[0].m_pObject || m_kEntries[0].m_pObject->m_iKind != GraphicObject::kKindScene)
        return false;
    // The old strip is dropped before anything can fail, so a failed rebuild leaves none behind.
    m_spMerged = nullptr;

    // The visible instances, in entry order.
    STDvector<NiGeometry*> gathered;
    GraphicObject* first = nullptr;
    for (size_t i = 0; i < m_kEntries.size() && i < m_kSnapshots.size(); ++i)
    {
        if (!m_kSnapshots[i].m_bVisible || !m_kEntries[i].m_pGeometry)
            continue;
        if (gathered.empty())
            first = m_kEntries[i].m_pObject;
        gathered.push_back(m_kEntries[i].m_pGeometry);
    }
    const uint32 c = static_cast<uint32>(gathered.size());
    if (c < 2)
        return true;

    // Only strips merge: tested before anything is built.
    NiGeometry* g0 = gathered[0];
    auto* strips0 = NiDynamicCast<NiTriStrips>(g0);
    auto* d0 = strips0 ? NiDynamicCast<NiTriStripsData>(g0->GetModelData()) : nullptr;
    // The first geometry answers for all, because the entries of a sub-batch share one model data.
    if (!d0)
        return false;
    g0->Update(0.0f, true);
    g0->RefreshProperties();
    g0->RefreshEffects();

    const uint32 v = d0->GetVertexCount();
    const uint32 t = d0->GetTriangleCount();
    const MergeCounts counts = CountMerge(c, v, t, d0->GetStripCount());
    m_uiNotMerged = c - counts.m;
    // Nothing fits (or there is nothing to merge): every visible instance is drawn one by one.
    if (counts.m == 0 || !d0->GetVertices() || !d0->GetStripLists() || d0->GetStripListLength() == 0)
    {
        m_uiNotMerged = c;
        m_uiFirstNotMerged = 0;
        return true;
    }
    const uint32 m = counts.m;
    const uint32 n = counts.vertices;
    const uint32 k = counts.indices;
    MergedArrays arrays;
    if (!arrays.Allocate(*d0, n, k))
        return false;
    NiPoint3 lowest(FLT_MAX, FLT_MAX, FLT_MAX);
    NiPoint3 highest(-FLT_MAX, -FLT_MAX, -FLT_MAX);
    // The first m visible instances go into the strip, and the rest stay for single drawing in
    // Draw.
    for (uint32 i = 0; i < m; ++i)
        arrays.PlaceInstance(*d0, i, gathered[i]->GetWorldPlacement(), lowest, highest);
    arrays.LayIndices(*d0, m);

    // The casts lose nothing, because CountMerge keeps n and k within 16 bits. One strip of k
    // indices holds k - 2 triangles.
    auto* lengths = new uint16[1]{static_cast<uint16>(k)};
    auto* data = new NiTriStripsData(static_cast<uint16>(n), arrays.positions.release(), arrays.normals.release(),
                                     arrays.colors.release(), arrays.textures.release(), static_cast<uint16>(arrays.sets),
                                     d0->GetNormalBinormalTangentMethod(), static_cast<uint16>(k - 2), 1, lengths,
                                     arrays.indices.release());
    data->SetConsistency(NiGeometryData::STATIC);
    m_spMerged = new NiTriStrips(data);
    // The sphere encloses the box of all merged vertices: corners (0, 0, 0) and (2, 4, 4) give the
    // centre (1, 2, 2) and the radius 3.
    const NiPoint3 centre = (lowest + highest) * 0.5f;
    const NiPoint3 extent = highest - lowest;
    data->SetBound(NiBoundSphere(centre, 0.5f * std::sqrt(extent.x * extent.x + extent.y * extent.y + extent.z * extent.z)));

    // The strip gets clones of the first instance's properties, which can stand for all since the
    // entries share a render-state key.
    if (NiPropertySet* state = g0->GetPropertyState())
        for (int type = 0; type < NiPropertySet::kTypeCount; ++type)
            if (NiProperty* property = state->GetProperty(type))
                if (auto* copy = static_cast<NiProperty*>(property->Clone()))
                    m_spMerged->AddProperty(copy);

    SetShaderRecursive(m_spMerged, SHADERSYSTEM()->GetShader(first->m_iShader));
    m_spMerged->Update(0.0f, true);
    m_spMerged->RefreshProperties();
    m_spMerged->RefreshEffects();
    // The instances not merged are the visible ones after the m-th visible entry.
    m_uiFirstNotMerged = static_cast<uint32>(m_kEntries.size());
    // With m = 2 and entries 0, 3 and 4 visible, the third visible one is at 4, so single drawing
    // starts there. If none is left, the index stays at the number of entries.
    uint32 seen = 0;
    for (size_t i = 0; i < m_kEntries.size() && seen <= m; ++i)
        if (m_kSnapshots[i].m_bVisible && m_kEntries[i].m_pGeometry && ++seen == m + 1)
            m_uiFirstNotMerged = static_cast<uint32>(i);
    return true;
}

// Puts the instances with the smallest depth along the view direction first; those behind the
// camera have negative depths and lead. Equal depths keep their order.
void ShaderSubBatch::SortByViewDepth(NiCamera& camera)
{
    const NiPoint3& direction = camera.GetWorldDirection();
    const NiPoint3& position = camera.GetWorldLocation();
    for (SubBatchEntry& entry : m_kEntries)
        entry.m_fViewDepth =
            entry.m_pGeometry ? direction.Dot(entry.m_pGeometry->GetWorldTranslate() - position) : 0.0f;
    // Indices are sorted rather than entries, so that the same order can be applied to the
    // snapshots and each stays with its entry.
    STDvector<uint32> order(m_kEntries.size());
    std::iota(order.begin(), order.end(), 0u);
    std::stable_sort(order.begin(), order.end(),
                     [this](uint32 a, uint32 b) { return m_kEntries[a].m_fViewDepth < m_kEntries[b].m_fViewDepth; });
    STDvector<SubBatchEntry> entries;
    entries.reserve(m_kEntries.size());
    for (uint32 i : order)
        entries.push_back(m_kEntries[i]);
    m_kEntries.swap(entries);
    if (m_kSnapshots.size() == order.size())
    {
        STDvector<EntrySnapshot> snapshots;
        snapshots.reserve(order.size());
        for (uint32 i : order)
            snapshots.push_back(m_kSnapshots[i]);
        m_kSnapshots.swap(snapshots);
    }
}

uint32 ShaderSubBatch::Draw(NiCamera* camera, NiRenderer* renderer, GraphicSystemImpl* system)
{
    if (m_kEntries.empty())
        return 0;
    if (!system)
        system = GraphicSystemImpl::Instance();
    const uint32 mode = system->m_uRenderMode;
    GraphicObject* o0 = m_kEntries[0].m_pObject;
    // In the shadow pass the first entry's object decides for the whole sub-batch.
    if ((mode & GraphicSystemImpl::kRenderShadowMap) && (!o0 || !(o0->m_uiFlags & GraphicObject::kFlagShadow)))
        return 0;
    int32 shader = o0 ? o0->m_iShader : 0;
    bool mergedDrawn = false;
    uint32 count = 0;

    if (ShaderBatch::s_bFullBatching)
    {
        Refresh(system);
        if ((!m_spMerged && m_uiVisibleCount > 1) || m_bDirty)
        {
            // The countdown runs only in draws that want a rebuild. After one rebuild, ten such
            // draws pass with single drawing and the eleventh rebuilds, so constantly moving
            // instances do not cost a rebuild in every draw.
            if (m_uiRebuildCountdown == 0)
            {
                m_bDirty = !Rebuild();
                m_uiRebuildCountdown = kRebuildThrottle;
            }
            else
                --m_uiRebuildCountdown;
        }
    }

    if (!m_bDirty && m_spMerged && ShaderBatch::s_bFullBatching && m_uiVisibleCount > 1)
    {
        mergedDrawn = true;
        if (mode & (GraphicSystemImpl::kRenderShadowMap | GraphicSystemImpl::kRenderDepthMap))
            shader = GetShadowMapShader(static_cast<EShader>(shader));
        // The strip belongs to no object, so ShaderBatch::UpdateShaders does not reach it. Its
        // shader is set at each draw, since the previous pass may have left another variant on it.
        SetShaderRecursive(m_spMerged, SHADERSYSTEM()->GetShader(shader));
        GraphicSystemImpl::SetShaderConstants(camera, system, o0);
        if (camera)
            m_spMerged->Cull(*camera);
        count = static_cast<uint32>(m_kEntries.size()) - m_uiNotMerged;
        if (m_uiNotMerged == 0)
            return count;
    }

    // Behind a drawn strip the loop starts at the first instance that did not fit. That index is
    // at least 1, so the sort below happens only when no strip was drawn and cannot shift the
    // index in use.
    const uint32 start = mergedDrawn ? std::min<uint32>(m_uiFirstNotMerged, static_cast<uint32>(m_kEntries.size())) : 0;
    if (start == 0 && m_kEntries.size() >= 2 && camera)
        SortByViewDepth(*camera);

    bool first = true;
    for (size_t i = start; i < m_kEntries.size(); ++i)
    {
        const SubBatchEntry& entry = m_kEntries[i];
        NiGeometry* geometry = entry.m_pGeometry;
        if (!geometry || NiIsOfClass(NiParticleSystem::ms_kClassInfo, geometry) ||
            SubBatchEntryTransparent(entry.m_pObject) || !entry.m_pObject || !entry.m_pObject->IsDrawnInPass())
            continue;
        auto* strips = NiDynamicCast<NiTriStrips>(geometry);
        auto* shape = strips ? nullptr : NiDynamicCast<NiTriShape>(geometry);
        if (!strips && !shape)
            continue;
        // The batch opens at the first instance that really is drawn, so a sub-batch with nothing
        // to draw never opens one. This instance's properties and effects serve for all that
        // follow.
        if (first)
        {
            GraphicSystemImpl::SetShaderConstants(camera, system, entry.m_pObject);
            if (renderer)
                renderer->BeginBatch(geometry->GetPropertyState(), geometry->GetEffectState());
            first = false;
        }
        if (renderer)
        {
            if (strips)
                renderer->BatchStrips(strips);
            else
                renderer->BatchShape(shape);
        }
        // Counted without a renderer too.
        ++count;
    }
    if (renderer && renderer->IsBatchOpen())
        renderer->EndBatch();
    return count;
}
