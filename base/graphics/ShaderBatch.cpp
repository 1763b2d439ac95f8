/*
 * Groups the geometry of scene objects so that geometries with the same mesh data and the same
 * render-state key land in one sub-batch. AddObject only gathers an object's geometry by detail
 * level; UpdateShaders, which has to run before Draw, applies the shaders of the pass and, in the
 * normal pass, sorts in the members whose snapshot no longer matches their object. That snapshot
 * says which sub-batches hold a member's geometry, so the geometry must come out by the old
 * snapshot before a new one is taken. Particle systems bypass the sub-batches and are reached by
 * walking the members' scenes.
 */
#include "base/graphics/ShaderBatch.h"

#include <algorithm>
#include <cstring>

#include "base/graphics/CShaderSystem.h"
#include "base/graphics/GraphicObject.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/graphics/SceneWalkers.h"
#include "base/graphics/ShaderVariants.h"
#include "engine/main/NiBillboardNode.h"
#include "engine/main/NiCamera.h"
#include "engine/main/NiGeometry.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiShaderRegistry.h"
#include "engine/main/NiTriStrips.h"
#include "engine/particles/NiParticleSystem.h"

namespace
{
// True when the node, or a node below it, is of the class.
bool BatchSceneContains(NiAVObject* node, const NiClassInfo& kind)
{
    if (!node)
        return false;
    if (NiIsOfClass(kind, node))
        return true;
    auto* parent = NiDynamicCast<NiNode>(node);
    if (!parent)
        return false;
    // Null children need no test here, because the call answers false for them. The first match
    // ends the walk.
    for (uint32 i = 0; i < parent->GetArrayCount(); ++i)
        if (BatchSceneContains(parent->GetAt(i), kind))
            return true;
    return false;
}

bool BatchObjectTransparent(const GraphicObject& object)
{
    return (object.m_uiFlags & GraphicObject::kFlagTransparent) != 0;
}

bool SameBatchKey(uint32 hash, const RenderStateKey& key, const KeyedSubBatch& keyed)
{
    // The hash rejects different keys cheaply, and the byte comparison separates two keys that
    // happen to share a hash. Raw bytes are compared, so a field added to the key must always be
    // filled in.
    return hash == keyed.m_uiHash && std::memcmp(&key, &keyed.m_kKey, sizeof key) == 0;
}

// The shader a member's own shader (or one of its attachments') becomes in this pass.
int32 BatchPassShader(int32 shader, uint32 mode)
{
    if (mode & (GraphicSystemImpl::kRenderShadowMap | GraphicSystemImpl::kRenderDepthMap))
        return GetShadowMapShader(static_cast<EShader>(shader));
    return shader;
}
} // namespace

bool ContainsParticleSystem(NiAVObject* node)
{
    return BatchSceneContains(node, NiParticleSystem::ms_kClassInfo);
}

bool ContainsBillboardNode(NiAVObject* node)
{
    return BatchSceneContains(node, NiBillboardNode::ms_kClassInfo);
}

void CullParticleSystems(NiAVObject* node, NiCamera* camera)
{
    // A culled node hides everything below it, so the walk ends there. ContainsParticleSystem
    // makes no such test and also finds systems under culled nodes.
    if (!node || !camera || node->GetAppCulled())
        return;
    if (NiIsOfClass(NiParticleSystem::ms_kClassInfo, node))
    {
        // Only the particle system itself is culled into the camera; the nodes above it are just
        // walked through, and its own children are not visited here.
        node->Cull(*camera);
        return;
    }
    if (auto* parent = NiDynamicCast<NiNode>(node))
        for (uint32 i = 0; i < parent->GetArrayCount(); ++i)
            if (NiAVObject* child = parent->GetAt(i))
                CullParticleSystems(child, camera);
}

// --- members -------------------------------------------------------------------------------

ShaderBatchMember::ShaderBatchMember()
{
    // Matches no object's key: the first snapshot always differs.
    m_kRenderKey.m_aucSlots.fill(0);
    m_kRenderKey.m_aucFixed = {255, 0, 0, 0};
    m_kRenderKey.m_iSlot0Entry = -1;
}

// Must not run while the member's geometry is still sorted by the old snapshot: level, hash and
// key are what RemoveObjectGeometry searches with. Without an object the old values stay.
void ShaderBatchMember::TakeSnapshot()
{
    if (!m_pObject)
        return;
    m_iLodLevel = m_pObject->m_iLodLevel;
    m_uiRenderKeyHash = m_pObject->m_uiRenderKeyHash;
    m_kRenderKey = m_pObject->m_kRenderKey;
    // An opaque drawn object gives 1, a transparent drawn one 3. HasChanged computes the same
    // bits, and the two expressions have to stay equal or every normal pass would re-sort the
    // member.
    m_ucState = static_cast<uint8>((BatchObjectTransparent(*m_pObject) ? 2 : 0) | (m_pObject->IsDrawnInPass() ? 1 : 0));
}

bool ShaderBatchMember::HasChanged() const
{
    if (!m_pObject)
        return false;
    const uint8 state =
        static_cast<uint8>((BatchObjectTransparent(*m_pObject) ? 2 : 0) | (m_pObject->IsDrawnInPass() ? 1 : 0));
    // The key is compared byte by byte as well, so a changed key is noticed even when its hash
    // stayed the same.
    return m_pObject->m_iLodLevel != m_iLodLevel || m_pObject->m_uiRenderKeyHash != m_uiRenderKeyHash ||
           std::memcmp(&m_pObject->m_kRenderKey, &m_kRenderKey, sizeof m_kRenderKey) != 0 || state != m_ucState;
}

const STDvector<NiGeometry*>* ShaderBatchMember::LevelGeometry() const
{
    // With levels 0 and 2 gathered, a snapshot level of 1 falls back to 0 and a level of 3 to 2. A
    // negative level, as in a new member, counts as 0. The result points into the member's own map
    // and lives no longer than that.
    for (int32 level = std::max(m_iLodLevel, 0); level >= 0; --level)
    {
        const auto found = m_kLodGeometry.find(level);
        if (found != m_kLodGeometry.end())
            return &found->second;
    }
    return nullptr;
}

// --- the batch -----------------------------------------------------------------------------

ShaderBatch::ShaderBatch(int32 shader, int32 entryId) : m_iEntryId(entryId), m_iShader(shader) {}

ShaderBatch::~ShaderBatch() = default;

bool ShaderBatch::IsBatchable(const GraphicObject* object)
{
    // The null test guards the rest, and the kind and flag tests come before the billboard test,
    // so the scene is walked only for objects that passed them.
    return object && object->m_iKind == GraphicObject::kKindScene &&
           !(object->m_uiFlags & GraphicObject::kFlagParticle) && !ContainsBillboardNode(object->m_spRoot) &&
           !object->m_bAnyBlended && !IsSpecialShader(static_cast<EShader>(object->m_iShader));
}

// Gathers geometry but puts nothing into the sub-batches; the next UpdateShaders in a normal pass
// with batching on does that, because a new member's snapshot does not match its object.
bool ShaderBatch::AddObject(GraphicObject* object)
{
    if (!object)
        return false;
    // A batch made with entry id -1 takes id and shader from its first object. It keeps them even
    // if that object has no geometry and so does not become a member; later objects must then
    // match that id.
    if (m_kMembers.empty() && m_iEntryId == -1)
    {
        m_iEntryId = object->m_iEntryId;
        m_iShader = object->m_iShader;
    }
    else if (object->m_iEntryId != m_iEntryId ||
             std::any_of(m_kMembers.begin(), m_kMembers.end(), [object](const ShaderBatchMember& member) {
                 return member.m_ulObjectId == object->m_ulObjectId;
             }))
        return false;
    // Asked only while the batch has no members, so the object that starts the batch decides the
    // flag.
    if (m_kMembers.empty())
        m_bHasParticles = ContainsParticleSystem(object->m_spRoot);

    GeometryByLevel levels;
    CollectGeometryByLOD(object->m_spRoot, levels, -1);
    if (levels.empty())
        return true;
    // Growing the vector can move the members, so a pointer from FindMember must not be used after
    // this call.
    ShaderBatchMember& member = m_kMembers.emplace_back();
    member.m_ulObjectId = object->m_ulObjectId;
    member.m_pObject = object;
    member.m_kLodGeometry = std::move(levels);
    return true;
}

// Sorts by the member's stored snapshot, not by the object's present state. Entries are appended
// without a search for earlier ones, so a member already sorted in has to be removed first, as
// ItemChanged does.
void ShaderBatch::InsertObjectGeometry(const ShaderBatchMember& member)
{
    const STDvector<NiGeometry*>* geometry = member.LevelGeometry();
    if (!geometry)
        return;
    for (NiGeometry* g : *geometry)
    {
        // Geometry culled at this moment is left out, and it comes in only when the member is
        // sorted again.
        if (!g || g->GetAppCulled())
            continue;
        NiGeometryData* data = g->GetModelData();
        // Geometries are instances of each other when they point to the same model data; equal
        // contents in separate data objects do not count.
        auto mesh = std::find_if(m_kSubBatches.begin(), m_kSubBatches.end(),
                                 [data](const MeshSubBatches& s) { return s.m_pData == data; });
        if (mesh == m_kSubBatches.end())
        {
            m_kSubBatches.push_back({data, {}});
            // The push may have moved the array, so the iterator is taken anew.
            mesh = m_kSubBatches.end() - 1;
        }
        auto keyed = std::find_if(mesh->m_kKeyed.begin(), mesh->m_kKeyed.end(), [&member](const KeyedSubBatch& k) {
            return SameBatchKey(member.m_uiRenderKeyHash, member.m_kRenderKey, k);
        });
        if (keyed == mesh->m_kKeyed.end())
        {
            KeyedSubBatch& made = mesh->m_kKeyed.emplace_back();
            made.m_uiHash = member.m_uiRenderKeyHash;
            made.m_kKey = member.m_kRenderKey;
            keyed = mesh->m_kKeyed.end() - 1;
        }
        ShaderSubBatch& sub = keyed->m_kSubBatch;
        sub.m_kEntries.push_back({member.m_pObject ? member.m_ulObjectId : 0, member.m_pObject, g, 0.0f});
        // The new entry has no snapshot yet; Refresh sees the differing sizes and adds one.
        sub.m_bDirty = 1;
    }
}

// Finds the sub-batches through the stored level, hash and key, so it works only while these are
// the values the geometry was inserted with.
void ShaderBatch::RemoveObjectGeometry(const ShaderBatchMember& member)
{
    const STDvector<NiGeometry*>* geometry = member.LevelGeometry();
    if (!geometry)
        return;
    for (NiGeometry* g : *geometry)
    {
        if (!g)
            continue;
        NiGeometryData* data = g->GetModelData();
        auto mesh = std::find_if(m_kSubBatches.begin(), m_kSubBatches.end(),
                                 [data](const MeshSubBatches& s) { return s.m_pData == data; });
        // Not an error: if the member has two geometries of the same data, the first round removes
        // both entries and perhaps the whole group, and the second round finds nothing.
        if (mesh == m_kSubBatches.end())
            continue;
        auto keyed = std::find_if(mesh->m_kKeyed.begin(), mesh->m_kKeyed.end(), [&member](const KeyedSubBatch& k) {
            return SameBatchKey(member.m_uiRenderKeyHash, member.m_kRenderKey, k);
        });
        if (keyed == mesh->m_kKeyed.end())
            continue;
        ShaderSubBatch& sub = keyed->m_kSubBatch;
        // The snapshots go with their entries, so the others keep theirs.
        for (size_t i = sub.m_kEntries.size(); i-- > 0;)
        {
            // An entry belongs to the member when either the object pointer or the object id
            // matches. Running from the back keeps the indices still to be visited valid across
            // the erase.
            const SubBatchEntry& entry = sub.m_kEntries[i];
            if (entry.m_pObject != member.m_pObject && entry.m_ulObjectId != member.m_ulObjectId)
                continue;
            sub.m_kEntries.erase(sub.m_kEntries.begin() + static_cast<std::ptrdiff_t>(i));
            if (i < sub.m_kSnapshots.size())
                sub.m_kSnapshots.erase(sub.m_kSnapshots.begin() + static_cast<std::ptrdiff_t>(i));
        }
        sub.m_bDirty = 1;
        if (!sub.m_kEntries.empty())
            continue;
        // An empty sub-batch goes away together with its merged strip, and a mesh without
        // sub-batches follows. The erased iterators are not used again, since the next geometry
        // searches afresh.
        mesh->m_kKeyed.erase(keyed);
        if (mesh->m_kKeyed.empty())
            m_kSubBatches.erase(mesh);
    }
}

// The order is fixed: removal needs the old snapshot and insertion the new one. A transparent
// object ends up in no sub-batch but still has a current snapshot, so it is not sorted again until
// something changes.
void ShaderBatch::ItemChanged(ShaderBatchMember& member)
{
    RemoveObjectGeometry(member);
    member.TakeSnapshot();
    if (member.m_pObject && !BatchObjectTransparent(*member.m_pObject))
        InsertObjectGeometry(member);
}

void ShaderBatch::UpdateShaders(bool batchesChanged)
{
    GraphicSystemImpl* system = m_pSystem ? m_pSystem : GraphicSystemImpl::Instance();
    // One mode is read for the whole call, so all members get the variants of the same pass.
    const uint32 mode = system->m_uRenderMode;
    for (size_t i = 0; i < m_kMembers.size(); ++i)
    {
        GraphicObject* object = m_kMembers[i].m_pObject;
        if (!object)
            continue;
        // A member that the shadow or depth pass does not draw (in the shadow pass: one
        // without shadow) keeps its shaders: the variant is neither looked up nor applied
        // and taken back for nothing.
        if ((mode & (GraphicSystemImpl::kRenderShadowMap | GraphicSystemImpl::kRenderDepthMap)) &&
            (!object->IsDrawnInPass() ||
             ((mode & GraphicSystemImpl::kRenderShadowMap) && !(object->m_uiFlags & GraphicObject::kFlagShadow))))
            continue;
        // Fur shaders take their reduced forms outside the shadow and depth passes.
        const bool fur = !(mode & (GraphicSystemImpl::kRenderShadowMap | GraphicSystemImpl::kRenderDepthMap)) &&
                         IsFurShader(object->m_iShader);
        // The object's own shader decides about fur for its attachments too: outside the shadow
        // and depth passes, the attachments of a fur object also go through GetLodShader.
        const auto wanted = [mode, fur](int32 shader) {
            return fur ? static_cast<int32>(GetLodShader(static_cast<EShader>(shader), true))
                       : BatchPassShader(shader, mode);
        };

        object->m_uiFlags &= ~GraphicObject::kFlagShaderDirty;
        const int32 w = wanted(object->m_iShader);
        bool attachments = true;
        // m_iAppliedShader records what the geometry carries now, so a shader is applied only when
        // the pass wants a different one, for example on the way from the normal to the shadow
        // pass and back.
        if (w != object->m_iAppliedShader)
        {
            // When the shader is not available the applied number stays as it was, so the next
            // pass tries again; the attachments are left alone until then.
            if (NiShader* shader = SHADERSYSTEM()->GetShader(w))
            {
                object->m_iAppliedShader = w;
                for (NiGeometry* geometry : object->m_kGeometry)
                    NiShaderRegistry::ApplyShader(geometry, shader);
            }
            else
                attachments = false;
        }
        if (attachments)
            for (auto& [key, record] : object->m_kAttachments)
            {
                const int32 wa = wanted(record.m_iShader);
                // Null stands both for a shader already applied and for one that is not available.
                // In the second case the record is unchanged and a later pass retries.
                NiShader* shader = wa != record.m_iAppliedShader ? SHADERSYSTEM()->GetShader(wa) : nullptr;
                if (!shader)
                    continue;
                SetShaderRecursive(record.m_spAttachedNode ? record.m_spAttachedNode.Get()
                                                           : static_cast<NiAVObject*>(record.m_spAttachPoint.Get()),
                                   shader);
                record.m_iAppliedShader = wa;
            }
        object->SetBlendedPartsMode(1);

        // Sorting happens in the normal pass alone; the other passes draw the sub-batches as that
        // pass left them. With batchesChanged set, every member reached here is sorted again
        // without comparing its snapshot.
        if ((mode & GraphicSystemImpl::kRenderNormal) && system->m_bShaderBatching &&
            (batchesChanged || m_kMembers[i].HasChanged()))
            ItemChanged(m_kMembers[i]);
    }
}

uint32 ShaderBatch::Draw(NiCamera* camera, NiRenderer* renderer)
{
    GraphicSystemImpl* system = m_pSystem ? m_pSystem : GraphicSystemImpl::Instance();
    if (!system->m_bShaderBatching)
        return 0;
    uint32 count = 0;
    for (MeshSubBatches& mesh : m_kSubBatches)
        for (KeyedSubBatch& keyed : mesh.m_kKeyed)
            count += keyed.m_kSubBatch.Draw(camera, renderer, system);
    return count;
}

// Looks at the objects themselves, so it also reaches particle systems of members whose geometry
// is in no sub-batch, such as transparent ones.
void ShaderBatch::DrawParticleSystems(NiCamera* camera)
{
    for (const ShaderBatchMember& member : m_kMembers)
        if (member.m_pObject && member.m_pObject->IsDrawnInPass())
            CullParticleSystems(member.m_pObject->m_spRoot, camera);
}

bool ShaderBatch::ReloadShaders()
{
    // The shader is fetched before any strip is touched, so a missing one leaves every strip as it
    // was.
    NiShader* shader = SHADERSYSTEM()->GetShader(m_iShader);
    if (!shader)
        return false;
    bool ok = true;
    for (MeshSubBatches& mesh : m_kSubBatches)
        for (KeyedSubBatch& keyed : mesh.m_kKeyed)
        {
            ShaderSubBatch& sub = keyed.m_kSubBatch;
            if (sub.m_kEntries.empty())
                continue;
            if (sub.m_spMerged)
                SetShaderRecursive(sub.m_spMerged, shader);
            // After one failed release the remaining strips still get the shader, but no further
            // release is tried and the answer stays false.
            if (ok)
                ok = !sub.m_spMerged || ReleaseGeometryBuffersRecursive(sub.m_spMerged);
        }
    return ok;
}

// The pointer leads into m_kMembers and is good only until a member is added or removed.
ShaderBatchMember* ShaderBatch::FindMember(const GraphicObject* object)
{
    for (ShaderBatchMember& member : m_kMembers)
        if (member.m_pObject == object)
            return &member;
    return nullptr;
}

bool ShaderBatch::RemoveMember(const GraphicObject* object)
{
    ShaderBatchMember* member = FindMember(object);
    if (!member)
        return false;
    // The geometry goes first, because finding it needs the snapshot and the level map that are
    // erased with the member.
    RemoveObjectGeometry(*member);
    m_kMembers.erase(m_kMembers.begin() + (member - m_kMembers.data()));
    return true;
}
