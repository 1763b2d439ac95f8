/*
 * Hangs nodes of other models on this object's scene graph and hides the object's own geometry
 * where they take its place. AttachModel loads and clones a model, AttachClone moves one named
 * node of the clone under the wearer's node of the matching name, and RebindSkin points its skins
 * at the wearer's bones. The result is kept as a record under the caller's key, from which
 * DetachAttachment undoes it, the resource load included. RebuildGroups recomputes the hide
 * counters from those records, so a record and the counters it raised have to come and go
 * together.
 */
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>

#include "base/graphics/CShaderSystem.h"
#include "base/graphics/GraphicData.h"
#include "base/graphics/GraphicDataEntry.h"
#include "base/graphics/GraphicObject.h"
#include "base/graphics/SceneWalkers.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/StringConversion.h"
#include "engine/main/NiAVObject.h"
#include "engine/main/NiCloneContext.h"
#include "engine/main/NiGeometry.h"
#include "engine/main/NiIntegerExtraData.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiSkinData.h"
#include "engine/main/NiSkinInstance.h"

namespace
{
// The extra data under this name carries the attachment's key on the attached node; detaching
// removes it by the same name.
constexpr const char* kAttachmentIdName = "ID";
// Failed attachment loads of the run; every hundredth is reported.
uint32 g_uiAttachFailures = 0;

NiNode* AttachAsNode(NiAVObject* object)
{
    return NiDynamicCast<NiNode>(object);
}

NiAVObject* AttachFindNamed(NiAVObject* root, const char* name)
{
    return root && name ? root->FindByName(name) : nullptr;
}

// Depth first through node children; culled subtrees are entered only when asked.
template <class Visit>
void AttachVisitGeometry(NiAVObject* object, bool includeCulled, Visit&& visit)
{
    // A culled node hides its whole subtree from the visit, the starting object included, unless
    // includeCulled is set.
    if (!object || (!includeCulled && object->GetAppCulled()))
        return;
    if (auto* geometry = NiDynamicCast<NiGeometry>(object))
    {
        visit(geometry);
        return;
    }
    if (NiNode* node = AttachAsNode(object))
        for (uint32 i = 0; i < node->GetArrayCount(); ++i)
            AttachVisitGeometry(node->GetAt(i), includeCulled, visit);
}

// The group number after the first ':' of a name: blanks skipped, then a decimal number.
// A name without ':' or without digits after it forms no group.
bool ParseGroupNumber(const char* name, int32& number)
{
    const char* colon = name ? std::strchr(name, ':') : nullptr;
    if (!colon)
        return false;
    const char* text = colon + 1;
    while (*text && std::isspace(static_cast<unsigned char>(*text)))
        ++text;
    // std::from_chars takes a minus sign but no plus, so one plus is skipped by hand; "+-5" is
    // left as it is and fails. "hair: +12" gives 12, "hair:-3" gives -3, and "hair:7b" gives 7
    // because text after the digits is ignored.
    if (*text == '+' && text[1] != '-')
        ++text;
    const char* end = text + std::strlen(text);
    const auto [stop, error] = std::from_chars(text, end, number);
    return error == std::errc() && stop != text;
}

void ShowGroupCount(VisibilityGroup& group)
{
    if (group.m_pGeometry)
        group.m_pGeometry->SetAppCulled(group.m_ucHideCount != 0);
}
} // namespace

// The counters are 8-bit and wrap, as the stored state has always had them.
void RaiseGroupCount(VisibilityGroupMap& groups, int32 number)
{
    const auto found = groups.find(number);
    if (found == groups.end())
        return;
    ++found->second.m_ucHideCount;
    ShowGroupCount(found->second);
}

void LowerGroupCount(VisibilityGroupMap& groups, int32 number)
{
    const auto found = groups.find(number);
    if (found == groups.end())
        return;
    if (found->second.m_ucHideCount != 0)
        --found->second.m_ucHideCount;
    ShowGroupCount(found->second);
}

// Each failure after the load releases the resource again; on success the load stays held until
// DetachAttachment releases it.
bool GraphicObject::AttachModel(const WString& normalMapName, const WString& name, uint32 key, const WString& folder,
                                const String& nodeName, const STDvector<int32>& hideGroups)
{
    // A used key is refused before anything is loaded: a second record would be dropped and
    // its clone left in the scene graph, hiding groups for good.
    if (key == 0 || !m_spRoot || m_kAttachments.count(key) != 0)
        return false;

    GraphicData* data = GRAPHICDATA();
    if (!data->LoadResource(folder, name, false))
    {
        ++g_uiAttachFailures;
        ErrorAt(u"GraphicObject", 2889)
            ->ConsoleFormatQ(g_uiAttachFailures % 100 != 0, u"failed to load attachment graphic #/# for node #.", folder,
                             name, ToWide(nodeName));
        return false;
    }
    GraphicDataEntry* entry = data->FindEntry(folder, name);
    NiRefPtr<NiObject> source;
    if (entry && entry->m_Stream && entry->m_Stream->GetTopLevelObjectCount() != 0)
        source = entry->m_Stream->GetTopLevelObject(0);
    if (!source)
    {
        data->UnloadResource(folder, name, false);
        return false;
    }

    NiRefPtr<NiNode> copy;
    {
        NiCloneContext context;
        // The names must survive the copy: the node to attach, its parent and the bones of its
        // skins are all matched by name afterwards.
        context.m_iNameMode = NiCloneContext::NAME_COPY;
        NiRefPtr<NiObject> cloned = source->CloneInContext(context);
        copy = NiDynamicCast<NiNode>(cloned.Get());
    }
    if (!copy)
    {
        data->UnloadResource(folder, name, false);
        return false;
    }

    // The clone's own node: a wearer node of the same name (another attachment's, or its
    // own) must never be taken for it.
    NiRefPtr<NiAVObject> attachedNode = AttachFindNamed(copy, nodeName.c_str());
    // Only the named node and what hangs below it move to the wearer; copy still holds the rest of
    // the clone and lets it go on return.
    const bool attached = AttachClone(copy, nodeName);
    if (!attached || !attachedNode)
    {
        // AttachClone can fail after the move, when a skin finds no matching bone, so the node is
        // taken off whatever parent it has by now.
        if (attachedNode && attachedNode->GetParent())
            attachedNode->GetParent()->DetachChild(attachedNode);
        data->UnloadResource(folder, name, false);
        return false;
    }

    AttachmentRecord record;
    record.m_spAttachedNode = attachedNode;
    // Read after the move, so this is the wearer's node and not the node's old parent in the
    // clone.
    record.m_spAttachPoint = attachedNode->GetParent();
    record.m_wsName = name;
    record.m_wsFolder = folder;
    record.m_iShader = ChooseShader(name, folder, normalMapName, attachedNode);
    record.m_iAppliedShader = record.m_iShader;
    if (NiShader* shader = SHADERSYSTEM()->GetShader(record.m_iShader))
        SetShaderRecursive(attachedNode, shader);
    ResetShaderMaps(attachedNode, false);

    // The new node may bring groups of its own, so the map is rebuilt before the hide groups are
    // raised. The rebuild counts the records already in m_kAttachments; this one is added further
    // down and raises its groups by hand. Were it stored first, its groups would be counted twice.
    RebuildGroups();
    for (int32 number : hideGroups)
    {
        record.m_kHideGroups.push_back(number);
        RaiseGroupCount(m_kGroups, number);
    }
    m_kAttachments.emplace(key, std::move(record));
    attachedNode->AddExtraData(kAttachmentIdName, new NiIntegerExtraData(static_cast<int32>(key)));
    return true;
}

bool GraphicObject::DetachAttachment(uint32 key)
{
    const auto found = m_kAttachments.find(key);
    // Records marked m_bKeep are limbs of the object's own model; they are refused here and end
    // through ForceDetach.
    if (found == m_kAttachments.end() || found->second.m_bKeep)
        return false;
    AttachmentRecord& record = found->second;
    if (NiNode* point = record.m_spAttachPoint)
    {
        if (record.m_spAttachedNode)
        {
            record.m_spAttachedNode->RemoveExtraData(kAttachmentIdName);
            point->DetachChild(record.m_spAttachedNode);
        }
        record.m_spAttachedNode = nullptr;
        record.m_spAttachPoint = nullptr;
    }
    // Lowering has to come before the rebuild: it is what clears the culled flag once a counter
    // reaches 0. RebuildGroups starts its counters at 0 without touching that flag, so geometry
    // still hidden then would stay hidden.
    for (int32 number : record.m_kHideGroups)
        LowerGroupCount(m_kGroups, number);
    // The names are read from the record, so the release comes before the erase.
    GRAPHICDATA()->UnloadResource(record.m_wsFolder, record.m_wsName, false);
    m_kAttachments.erase(found);
    RebuildGroups();
    return true;
}

uint32 GraphicObject::FirstAttachmentNotIn(const STDvector<uint32>& ids) const
{
    for (const auto& [key, record] : m_kAttachments)
        if (std::find(ids.begin(), ids.end(), key) == ids.end())
            return key;
    // 0 can stand for "all listed" because both ways of attaching refuse key 0.
    return 0;
}

// Takes the nodes out of the scene graph but leaves records, hide counters and resource loads
// alone, so that ReattachAllAttachments can put them back. Limbs of the object's own model have no
// attached node in their record and are passed over by both.
void GraphicObject::DetachAllAttachments()
{
    for (auto& [key, record] : m_kAttachments)
        if (record.m_spAttachPoint && record.m_spAttachedNode)
            record.m_spAttachPoint->DetachChild(record.m_spAttachedNode);
}

void GraphicObject::ReattachAllAttachments()
{
    for (auto& [key, record] : m_kAttachments)
        if (record.m_spAttachPoint && record.m_spAttachedNode)
            record.m_spAttachPoint->AttachChild(record.m_spAttachedNode, true);
}

void GraphicObject::RebuildGroups()
{
    if (!m_spRoot)
        return;
    m_kGroups.clear();
    // Members hidden at this moment are registered too, so that a later detach reaches them.
    AttachVisitGeometry(m_spRoot, true, [this](NiGeometry* geometry) {
        int32 number = 0;
        if (ParseGroupNumber(geometry->GetName(), number))
            m_kGroups[number] = VisibilityGroup{geometry, 0};
    });
    // A number without a group is passed over, but it stays in the record and counts once a later
    // rebuild finds such a group.
    for (const auto& [key, record] : m_kAttachments)
        for (int32 number : record.m_kHideGroups)
            RaiseGroupCount(m_kGroups, number);
}

// The parent's name inside the clone decides the place: a node "hat" below "head" in the clone
// goes below the wearer's "head". An unnamed parent stands for the wearer's root. One visible
// geometry that cannot be rebound, an unskinned one included, makes the result false although the
// node has already moved; the caller has to take it off.
bool GraphicObject::AttachClone(NiNode* clone, const String& nodeName)
{
    if (!clone || !AttachAsNode(m_spRoot))
        return false;
    NiAVObject* target = AttachFindNamed(clone, nodeName.c_str());
    if (!target || !target->GetParent())
        return false;
    // Held: moving it out of the clone drops the clone's reference.
    NiRefPtr<NiAVObject> keep = target;
    const char* parentName = target->GetParent()->GetName();
    if (!AttachNodeUnder(String(parentName ? parentName : ""), target))
        return false;
    bool bound = true;
    AttachVisitGeometry(target, false, [&](NiGeometry* geometry) {
        if (!RebindSkin(geometry, m_spRoot))
            bound = false;
    });
    return bound;
}

bool GraphicObject::AttachNodeUnder(const String& parentName, NiAVObject* node)
{
    NiNode* point =
        parentName.empty() ? AttachAsNode(m_spRoot) : AttachAsNode(AttachFindNamed(m_spRoot, parentName.c_str()));
    if (!point || !node)
        return false;
    point->AttachChild(node, true);
    // The selective-update flags of the node come from its own model; they are replaced by those
    // of the new parent, and its other flags stay.
    node->SetFlags(static_cast<uint16>((node->GetFlags() & ~NiAVObject::SELECTIVE_MASKS) |
                                       (point->GetFlags() & NiAVObject::SELECTIVE_MASKS)));
    return true;
}

uint32 GraphicObject::GetAttachFailureCount()
{
    return g_uiAttachFailures;
}

// Matches bones by name and stops at the first one missing, so after false some bones may already
// point to the new skeleton.
bool RebindSkin(NiGeometry* geometry, NiAVObject* skeleton)
{
    if (!geometry || !skeleton)
        return false;
    NiSkinInstance* skin = geometry->GetSkinInstance();
    if (!skin || !skin->GetSkinData())
        return false;
    // Never past the bone array the instance holds, whatever the data claims.
    const uint32 bones = std::min(skin->GetSkinData()->GetBoneCount(), skin->GetBoneCount());
    for (uint32 i = 0; i < bones; ++i)
    {
        const NiAVObject* bone = skin->GetBones()[i];
        NiAVObject* replacement = bone ? AttachFindNamed(skeleton, bone->GetName()) : nullptr;
        if (!replacement)
            return false;
        skin->SetBone(i, replacement);
    }
    // The skin's root parent must move to the new skeleton as well, or the skin would still refer
    // to a node of the clone.
    const NiAVObject* rootParent = skin->GetRootParent();
    NiAVObject* replacement = rootParent ? AttachFindNamed(skeleton, rootParent->GetName()) : nullptr;
    if (!replacement)
        return false;
    skin->SetRootParent(replacement);
    return true;
}
