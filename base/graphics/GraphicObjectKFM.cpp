/*
 * Builds and updates animated objects whose scene graph belongs to a cloned actor manager. Build
 * clones the manager, sorts the model's geometry into body meshes and hidden named parts, chooses
 * shaders and sets up a probe node that measures the camera distance. Update places the root,
 * picks the skeleton's level from the probe, updates the graph and then bends spine and head on
 * top of the animated pose. AttachByReference shows one of the hidden parts as a limb and
 * ForceDetach hides it again; when the level changes, Update hides all parts anew and shows the
 * limb nodes of that level. Build has to succeed before the rest has anything to work on.
 */
#include "base/graphics/GraphicObjectKFM.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string_view>

#include "base/ai/AnimCodes.h"
#include "base/graphics/CShaderSystem.h"
#include "base/graphics/GraphicData.h"
#include "base/graphics/GraphicDataEntry.h"
#include "base/graphics/SceneGraphHelpers.h"
#include "base/graphics/SceneWalkers.h"
#include "base/graphics/ShaderVariants.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/StringConversion.h"
#include "engine/animation/NiAnimatorCallback.h"
#include "engine/animation/NiBoneLODController.h"
#include "engine/animation/NiCharacterAnimator.h"
#include "engine/animation/NiMultiTargetTransformController.h"
#include "engine/main/NiCamera.h"
#include "engine/main/NiCloneContext.h"
#include "engine/main/NiGeometry.h"
#include "engine/main/NiGeometryData.h"
#include "engine/main/NiIntegerExtraData.h"
#include "engine/main/NiLODNode.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiRangeLODData.h"
#include "engine/main/NiStringExtraData.h"
#include "engine/main/NiTriBasedGeom.h"
#include "engine/particles/NiParticleSystem.h"

namespace
{
// Stand, walk, run, turn left and right, the five idles: loaded at build unless all are.
constexpr int32 kBasicSequences[] = {110, 114, 121, 111, 112, 440, 441, 442, 443, 444};
// The foot-contact keys of the ground-moving animations.
constexpr const char* kFootKeys[] = {"leftforedown", "rightforedown", "lefthinddown", "righthinddown"};
// Bends within this of zero on every axis are none.
constexpr float kBendThreshold = 0.01f;
// An array and not a pointer, since SkinLevels takes its length with sizeof, less the closing
// zero.
constexpr char kSkinLevelsPrefix[] = "NiBoneLOD#Skin";

// The shaders reading per-vertex normals, binormals and tangents.
bool ShaderNeedsTangents(int32 shader)
{
    return (shader >= 15 && shader <= 18) || shader == 20 || (shader >= 22 && shader <= 26) ||
           (shader >= 29 && shader <= 31) || (shader >= 102 && shader <= 104);
}

bool IsPlainGeometry(const NiAVObject* object)
{
    // Particle systems are geometry by class as well, so they have to be ruled out by name.
    return NiIsOfClass(NiGeometry::ms_kClassInfo, object) && !NiIsOfClass(NiParticleSystem::ms_kClassInfo, object);
}

// Level nodes: "lod" alone or followed by a digit or ':'.
bool IsLevelNodeName(std::string_view name)
{
    // "lod", "lod1" and "lod:2" pass, "lodge" does not. The test is case-sensitive, so the caller
    // passes a lower-cased name.
    if (name.substr(0, 3) != "lod")
        return false;
    return name.size() == 3 || std::isdigit(static_cast<unsigned char>(name[3])) || name[3] == ':';
}

// The part a node name belongs to: the name up to its first "_lod" when some "_lod" is
// followed by a digit (man_hat_lod1 -> man_hat), else the whole name.
String PartKey(const String& name)
{
    // The digit may follow a later "_lod" than the one cut at: "man_lodge_lod1" passes because of
    // "_lod1" but is cut at the first "_lod" and gives "man". "man_lodge" has no digit after it
    // and stays whole.
    for (std::size_t at = name.find("_lod"); at != String::npos; at = name.find("_lod", at + 1))
        if (at + 4 < name.size() && std::isdigit(static_cast<unsigned char>(name[at + 4])))
            return name.substr(0, name.find("_lod"));
    return name;
}

// The levels after "NiBoneLOD#Skin": each number followed by '#' ("#0#1#" is 0 and 1; a
// last number without '#' is not read). Damaged text ends the list.
STDvector<int32> SkinLevels(const char* text)
{
    STDvector<int32> levels;
    if (!text)
        return levels;
    std::string_view rest(text);
    if (rest.substr(0, sizeof(kSkinLevelsPrefix) - 1) != kSkinLevelsPrefix)
        return levels;
    rest.remove_prefix(sizeof(kSkinLevelsPrefix) - 1);
    while (!rest.empty() && rest.front() == '#')
    {
        rest.remove_prefix(1);
        std::size_t digits = 0;
        int64 value = 0;
        while (digits < rest.size() && std::isdigit(static_cast<unsigned char>(rest[digits])))
        {
            // Capped at each digit, so a long run of digits ends at INT32_MAX instead of
            // overflowing.
            value = std::min<int64>(value * 10 + (rest[digits] - '0'), INT32_MAX);
            ++digits;
        }
        // The '#' that closes a number is left in place because it also opens the next one.
        // "#0#1#" yields 0, then 1, and ends at the last '#' with no digits behind it; "#0#1"
        // yields just 0.
        if (digits == 0 || digits >= rest.size() || rest[digits] != '#')
            break;
        levels.push_back(static_cast<int32>(value));
        rest.remove_prefix(digits);
    }
    return levels;
}

NiNode* AsNode(const NiRefPtr<NiRefObject>& object)
{
    // Unchecked cast: the level lists hold nothing but nodes that AttachByReference put there.
    return static_cast<NiNode*>(object.Get());
}

// Each distinct node of a by-reference limb (a node equal to its predecessor is skipped),
// or its attach point when it has no level list.
template <class F> void ForEachLimbNode(AttachmentRecord& record, F&& visit)
{
    // Only neighbours are compared, so a node can come up more than once: the list A, A, B, A
    // visits A, B and A again. Visitors must bear being run twice on one node.
    if (record.m_kAnimated.empty())
    {
        if (record.m_spAttachPoint)
            visit(record.m_spAttachPoint.Get());
        return;
    }
    NiNode* previous = nullptr;
    for (const NiRefPtr<NiRefObject>& each : record.m_kAnimated)
    {
        NiNode* node = AsNode(each);
        if (node != previous && node)
            visit(node);
        previous = node;
    }
}
} // namespace

GraphicObjectKFM::GraphicObjectKFM(const WString& folder, const WString& name)
    : GraphicObject(folder, name), m_AnimationCallback(*this)
{
}

GraphicObjectKFM::~GraphicObjectKFM()
{
    // The callback is a member of this object, and the manager may be held elsewhere too, so the
    // listener is taken off before the callback goes.
    if (m_spActorManager)
        m_spActorManager->SetListener(nullptr);
    m_spActorManager = nullptr;
    m_spTransformController = nullptr;
    m_NamedParts.clear();
    m_LayeredSequences.clear();
    m_UnloadCandidates.clear();
    m_BoneBends.clear();
    m_BendSpineBones.clear();
    m_BendHeadBones.clear();
}

NiCharacterAnimator* GraphicObjectKFM::GetActorManager() const
{
    return m_spActorManager;
}

int32 GraphicObjectKFM::GetBoneLodLevel() const
{
    const NiBoneLODController* lod = m_spActorManager ? m_spActorManager->GetBoneLOD() : nullptr;
    return lod ? lod->GetLOD() : 0;
}

int32 GraphicObjectKFM::GetBoneLodCount() const
{
    const NiBoneLODController* lod = m_spActorManager ? m_spActorManager->GetBoneLOD() : nullptr;
    return lod ? static_cast<int32>(lod->GetNumLODs()) : 0;
}

bool GraphicObjectKFM::Unload()
{
    // The list holds the probe by plain pointer, so it is emptied before the probe is released.
    m_kLodNodes.clear();
    m_spLodProbe = nullptr;
    StopLayeredAnimations();
    // The parts are nodes of the graph about to go.
    m_NamedParts.clear();
    return GraphicObject::Unload();
}

bool GraphicObjectKFM::Build(GraphicDataEntry* entry, const WString& normalMapName)
{
    if (!entry || !entry->m_ActorManager)
        return false;
    // Parts, level nodes and bend bones are found by name: the copy keeps the names.
    const int nameMode = NiObject::CloneNameMode;
    // The mode is a static setting that affects other clones too, so it is put back right after
    // this one.
    NiObject::CloneNameMode = NiCloneContext::NAME_COPY;
    m_spActorManager = entry->m_ActorManager->Clone();
    NiObject::CloneNameMode = nameMode;
    if (!m_spActorManager)
        return false;
    // The listener is shared with clones of this manager; it is ours from here.
    m_spActorManager->SetListener(nullptr);
    SetAnimation(0, false, nullptr, false);
    if (!GRAPHICDATA()->m_PreloadAnimation)
        for (const int32 code : kBasicSequences)
            m_spActorManager->LoadSequence(code, true, nullptr);

    // The root belongs to the cloned manager, so the nodes its animations move are the ones drawn
    // here.
    m_spRoot = m_spActorManager->GetModelRoot();
    if (!m_spRoot)
        return false;
    // Has to run before the shader choice, which goes through the geometry it collects.
    CollectGeometry();
    if (!entry->m_RootMotionNode.empty())
        m_spSecondRoot = m_spRoot->FindByName(entry->m_RootMotionNode.c_str());
    bool selective = false;
    bool rigid = false;
    m_spRoot->SetUpdateFlags(selective, true, rigid);

    // The probe only measures the camera distance for the skeleton's levels.
    if (const NiBoneLODController* boneLod = m_spActorManager->GetBoneLOD())
    {
        NiRefPtr<NiRangeLODData> ranges = new NiRangeLODData;
        m_spLodProbe = new NiLODNode;
        m_spLodProbe->SetLODData(ranges);
        m_spLodProbe->SetUpdateOnlyActiveChild(true);
        m_spLodProbe->SetIndex(-1);
        m_kLodNodes.push_back(m_spLodProbe);
        // One range per skeleton level, so that the range found for the camera can be used
        // directly as the skeleton's level. SetupLodRanges reads this count and does nothing while
        // it is 0.
        ranges->SetRangeCount(boneLod->GetNumLODs());
        SetupLodRanges(*ranges);
    }
    m_spTransformController = FindMultiTargetController(m_spRoot);

    // ChooseShader also lays textures on the geometry it is given, so it runs for all of them, but
    // the first one's answer becomes the object's shader.
    for (std::size_t i = 0; i < m_kGeometry.size(); ++i)
    {
        const int32 shader = ChooseShader(m_wsName, m_wsFolder, normalMapName, m_kGeometry[i]);
        if (i == 0)
            m_iShader = shader;
    }

    // A normal-mapped shader on a model without tangent data would read garbage: the
    // chosen shader is tested (the one applied so far is none on a first build).
    bool tangents = false;
    if (ShaderNeedsTangents(m_iShader))
    {
        const NiGeometry* first = nullptr;
        for (const NiGeometry* geometry : m_kGeometry)
            if (!geometry->GetAppCulled() && !NiIsOfClass(NiParticleSystem::ms_kClassInfo, geometry))
            {
                first = geometry;
                break;
            }
        const NiGeometryData* data = first ? first->GetModelData() : nullptr;
        tangents = data && (data->GetVectorFlags() & NiGeometryData::NBT_METHOD_MASK) != 0;
        // The fallback applies when there is no geometry at all or when the first visible one has
        // no tangent data. If geometry exists but none of it can be tested, the chosen shader
        // stays.
        if (!tangents && (m_kGeometry.empty() || first))
        {
            for (const TextureName& texture : m_kLoadedTextures)
                GRAPHICDATA()->UnloadResource(texture.m_wsFolder, texture.m_wsName, true);
            m_kLoadedTextures.clear();
            m_iShader = kShaderLitSkinning;
        }
    }
    ResetShaderMaps(m_spRoot, tangents);
    // Raises the marks that make the first Update place the root and refresh its properties and
    // effects.
    m_uiChangeFlags |= kChangePlacement | kChangePush | kChangeEffects | kChangeProperties;

    // Set this late so that nothing the manager reports while the object is being built reaches
    // the callback.
    m_spActorManager->SetListener(&m_AnimationCallback);
    for (int32 code = 0; code < AnimCodes::kCount; ++code)
        if (AnimCodes::GetKind(static_cast<AnimCode>(code)) == AnimCodes::kKindGroundMove)
            for (const char* key : kFootKeys)
                m_spActorManager->RegisterCallback(NiAnimatorCallback::TEXT_KEY, code, key);
    return true;
}

// Divides the distance from 0 up to the fourth distance among the levels. The two minima keep the
// borders in ascending order even when the detail distance is set beyond the others. With the
// default distances 1000, 10000 and 1.0e9 and four levels, level 0 covers 0 to 1000 and level 3
// covers 10000 to 1.0e9; the step is 9000 / 2 = 4500, so level 1 ends at 5500 and level 2 at
// 10000. With two levels the second runs from 1000 to 1.0e9.
void GraphicObjectKFM::SetupLodRanges(NiRangeLODData& ranges) const
{
    const uint32 n = ranges.GetRangeCount();
    if (n == 0)
        return;
    const float d0 = m_afDistances[kDistanceDetail];
    const float d1 = m_afDistances[kDistanceHide];
    const float d2 = m_afDistances[kDistanceFourth];
    const float c = std::min(d1, d2);
    const float b = std::min(d0, c);
    ranges.SetRange(0, 0.0f, b);
    if (n == 2)
        ranges.SetRange(1, b, d2);
    if (n > 2)
    {
        ranges.SetRange(n - 1, c, d2);
        const float step = (c - b) / static_cast<float>(n - 2);
        for (uint32 i = 1; i + 1 < n; ++i)
            ranges.SetRange(i, b + static_cast<float>(i - 1) * step, b + static_cast<float>(i) * step);
    }
}

// Parts start hidden and are shown by AttachByReference. A model without body meshes is reported
// but does not stop Build.
void GraphicObjectKFM::CollectGeometry()
{
    m_NamedParts.clear();
    const String prefix = ToLowerAZ(std::string_view(ToNarrow(m_wsName))) + "_";
    CollectModelGeometry(m_spRoot, String(), prefix);
    HideModelParts();
    if (m_kGeometry.empty())
        ErrorAt(u"GraphicObjectKFM", __LINE__)->ConsoleFormat(u"initializing geometry failed! @#", m_wsName);
}

// The name of the parent node decides what a geometry is. Below "hd" or a level node it is a body
// mesh; below a node whose name starts with the model's name and '_' it belongs to an optional
// part. For a model "Man", geometry below "man_hat_lod1" files that node under the part "man_hat".
// Anything else is left out of both lists. With kFlagNoLodMesh all plain geometry counts as body
// mesh and no parts arise.
void GraphicObjectKFM::CollectModelGeometry(NiAVObject* node, const String& parentName, const String& prefix)
{
    if (!node)
        return;
    if (IsPlainGeometry(node))
    {
        const String parent = ToLowerAZ(std::string_view(parentName));
        const String own = ToLowerAZ(std::string_view(node->GetName() ? node->GetName() : ""));
        if ((m_uiFlags & kFlagNoLodMesh) || own == "hd" || parent == "hd" || IsLevelNodeName(parent))
            m_kGeometry.push_back(static_cast<NiGeometry*>(node));
        else if (parent.compare(0, prefix.size(), prefix) == 0 && node->GetParent())
            m_NamedParts[PartKey(parent)].push_back(node->GetParent());
        return;
    }
    if (auto* parent = NiDynamicCast<NiNode>(node))
    {
        const String name = parent->GetName() ? parent->GetName() : "";
        for (uint32 i = 0; i < parent->GetArrayCount(); ++i)
            CollectModelGeometry(parent->GetAt(i), name, prefix);
    }
}

void GraphicObjectKFM::HideModelParts()
{
    for (const auto& [name, nodes] : m_NamedParts)
        for (NiNode* node : nodes)
            node->SetAppCulled(true);
}

// Levels 0 and 1 look for the fine model, 2 and 3 for the coarse one. Any other level, or a model
// without such a node, gets the first triangle geometry.
NiAVObject* GraphicObjectKFM::GetRoot(int32 level) const
{
    if (!m_spRoot)
        return nullptr;
    const char* names[2] = {nullptr, nullptr};
    if (level == 0 || level == 1)
        names[0] = "HD", names[1] = "hd";
    else if (level == 2 || level == 3)
        names[0] = "LOD", names[1] = "lod";
    for (const char* name : names)
        if (NiAVObject* found = name ? m_spRoot->FindByName(name) : nullptr)
            return found;
    // The first triangle geometry, depth first.
    STDvector<NiAVObject*> pending{m_spRoot.Get()};
    while (!pending.empty())
    {
        NiAVObject* object = pending.back();
        pending.pop_back();
        if (NiIsOfClass(NiTriBasedGeom::ms_kClassInfo, object))
            return object;
        if (auto* node = NiDynamicCast<NiNode>(object))
            for (uint32 i = node->GetArrayCount(); i-- > 0;)
                if (NiAVObject* child = node->GetAt(i))
                    pending.push_back(child);
    }
    return nullptr;
}

void GraphicObjectKFM::Update(float time, NiCamera* camera)
{
    GraphicObject::Update(time, camera);
    if (!m_spActorManager || !m_spRoot)
        return;
    NiRangeLODData* ranges = m_spLodProbe ? NiDynamicCast<NiRangeLODData>(m_spLodProbe->GetLODData()) : nullptr;

    if (m_uiChangeFlags & kChangeDistances)
    {
        if (ranges)
            SetupLodRanges(*ranges);
        m_uiChangeFlags &= ~kChangeDistances;
    }

    // The attached-placement mark counts as a push itself, so once raised it stays raised here.
    // Without a push it is raised when neither kFlagPreparingPass nor kFlagDrawnPreviousNormal is
    // set.
    const bool pushed = (m_uiChangeFlags & (kChangeAttachedPlacement | kChangePush)) != 0;
    if (pushed || !(m_uiFlags & (kFlagPreparingPass | kFlagDrawnPreviousNormal)))
        m_uiChangeFlags |= kChangeAttachedPlacement;
    else
        m_uiChangeFlags &= ~kChangeAttachedPlacement;
    m_uiChangeFlags |= kChangeUpdated;

    if (m_uiChangeFlags & kChangePlacement)
    {
        // With m_bRotationIsMatrix set, m_kRotation was given directly, and computing it from the
        // angles would overwrite it.
        if (!m_bRotationIsMatrix)
            m_kRotation.FromAnglesZYX(m_kAngles.z, m_kAngles.y, m_kAngles.x);
        m_spRoot->SetTranslate(m_kPosition);
        m_spRoot->SetRotate(m_kRotation);
        // The sign of the scale is dropped: -1.5 is placed as 1.5.
        m_spRoot->SetScale(std::fabs(m_fScale));
        // The pivot turns the root-motion node; the object's own rotation stays.
        if (m_spSecondRoot)
        {
            NiRotMatrix pivot;
            pivot.FromAnglesZYX(m_kPivotRotation.z, m_kPivotRotation.y, m_kPivotRotation.x);
            m_spSecondRoot->SetRotate(pivot);
        }
        if (m_spLodProbe)
        {
            // The probe is not part of the scene graph, so it has to be moved and updated by
            // itself before the camera distance is measured from it below.
            m_spLodProbe->SetTranslate(m_kPosition);
            m_spLodProbe->Update(0.0f, false);
        }
        m_uiChangeFlags &= ~kChangePlacement;
    }

    bool boneLevelChanged = false;
    // Stays 0, the finest level, when there is no probe, no skeleton level control or no camera.
    m_iLodLevel = 0;
    NiBoneLODController* boneLod = m_spActorManager->GetBoneLOD();
    if (ranges && boneLod && camera)
    {
        m_iLodLevel = ranges->GetLODLevel(*camera, *m_spLodProbe);
        // Beyond the last range no level is found, and level -1 would hide every skin: an
        // actor the pass still draws keeps its coarsest level there.
        if (m_iLodLevel < 0 && boneLod->GetNumLODs() > 0)
            m_iLodLevel = static_cast<int32>(boneLod->GetNumLODs()) - 1;
        // The level is switched on a change alone, because a switch sets the culling of the skins
        // anew and the limbs then have to be sorted out again below.
        if (m_iLodLevel != boneLod->GetLOD())
        {
            boneLod->SetLOD(m_iLodLevel);
            boneLevelChanged = true;
        }
    }

    // Computes the world placements of the animated pose. The bends are written over those
    // placements, so they must follow this call, and because it starts from the local placements
    // again, bends do not add up from one update to the next.
    m_spRoot->UpdateSelected(m_fTime * m_fTimeScale);

    CollectBoneBends();
    if (!m_BoneBends.empty() && NiIsOfClass(NiNode::ms_kClassInfo, m_spRoot))
        ApplyBoneBends(m_spRoot, static_cast<int32>(m_BoneBends.size()), false);

    RefreshChangedStates();

    // The order matters: the switch of level may have shown geometry that attachments hide, so
    // hidden groups are culled again first, then all parts, and last the limb nodes meant for the
    // new level are shown.
    if ((m_uiFlags & kFlagActor) && boneLevelChanged)
    {
        for (auto& [number, group] : m_kGroups)
            if (group.m_ucHideCount != 0 && group.m_pGeometry)
                group.m_pGeometry->SetAppCulled(true);
        HideModelParts();
        ShowLimbsOfLevel();
    }
}

// Shows the chosen node of each limb but hides none, so it relies on HideModelParts having run
// just before. The attach point moves along to the node shown.
void GraphicObjectKFM::ShowLimbsOfLevel()
{
    for (auto& [key, record] : m_kAttachments)
    {
        if (!record.m_bKeep || record.m_kAnimated.empty())
            continue;
        // A level past the list shows its last node.
        const auto last = static_cast<int32>(record.m_kAnimated.size()) - 1;
        const int32 index = std::clamp(m_iLodLevel, 0, last);
        record.m_spAttachPoint = AsNode(record.m_kAnimated[static_cast<std::size_t>(index)]);
        if (record.m_spAttachPoint)
            record.m_spAttachPoint->SetAppCulled(false);
    }
}

// Shares each rotation evenly among its bones. Since a bent bone carries along what lies below it,
// a bend of 0.3 over a chain of three bones gives 0.1 to each, and the turns add up along the
// chain. The threshold is tested on the whole rotation, before it is shared.
void GraphicObjectKFM::CollectBoneBends()
{
    m_BoneBends.clear();
    const auto bends = [](const NiPoint3& r) {
        return std::fabs(r.x) > kBendThreshold || std::fabs(r.y) > kBendThreshold || std::fabs(r.z) > kBendThreshold;
    };
    if (!m_BendSpineBones.empty() && bends(m_kBendSpineRotation))
    {
        const float share = 1.0f / static_cast<float>(m_BendSpineBones.size());
        for (const String& bone : m_BendSpineBones)
            m_BoneBends.push_back({bone, m_kBendSpineRotation.x * share, m_kBendSpineRotation.y * share,
                                   m_kBendSpineRotation.z * share, 0});
    }
    if (!m_BendHeadBones.empty() && bends(m_kBendHeadRotation))
    {
        const float share = 1.0f / static_cast<float>(m_BendHeadBones.size());
        for (const String& bone : m_BendHeadBones)
        {
            const NiPoint3 add = m_kBendHeadRotation * share;
            // A bone in both lists gets one entry holding the sum, because ApplyBoneBends takes a
            // single entry per node.
            const auto same = std::find_if(m_BoneBends.begin(), m_BoneBends.end(),
                                           [&](const BoneBend& bend) { return bend.m_sBone == bone; });
            if (same == m_BoneBends.end())
                m_BoneBends.push_back({bone, add.x, add.y, add.z, 0});
            else
                same->m_fX += add.x, same->m_fY += add.y, same->m_fZ += add.z;
        }
    }
}

// Searches the graph for the named bones and rewrites world placements from the first bent bone
// downwards. recompute says that a node above has moved, so this node must be placed again even
// without a bend of its own. True means this node was placed anew. remaining is passed by value
// and counts the bends still open along one branch.
bool GraphicObjectKFM::ApplyBoneBends(NiAVObject* object, int32 remaining, bool recompute)
{
    auto* node = NiDynamicCast<NiNode>(object);
    if (!node)
        return false;
    BoneBend* matched = nullptr;
    if (remaining > 0 && node->GetName())
        for (BoneBend& bend : m_BoneBends)
            if (!bend.m_bApplied && bend.m_sBone == node->GetName())
            {
                matched = &bend;
                bend.m_bApplied = 1;
                --remaining;
                break;
            }

    if (!matched && !recompute)
    {
        // A bent child ends the search among its siblings. This node still answers false, so the
        // search goes on among the siblings of the nodes above.
        for (uint32 i = 0; i < node->GetArrayCount(); ++i)
            if (ApplyBoneBends(node->GetAt(i), remaining, false))
                break;
        return false;
    }

    const NiPlacement& parent = node->GetParent() ? node->GetParent()->GetWorldPlacement() : node->GetWorldPlacement();
    // Only the world placement is written below. The local one is read and kept, which is what
    // lets the next update restore the plain animated pose.
    const NiPlacement& local = node->GetLocalPlacement();
    NiRotMatrix turn = parent.m_kRotate;
    if (matched)
    {
        NiRotMatrix bend;
        bend.FromAnglesXYZ(matched->m_fX, matched->m_fY, matched->m_fZ);
        // The bend is applied after the parent's rotation and so turns about the world axes.
        // Without a bend, turn is just the parent's rotation and the node is placed as usual below
        // its moved parent.
        turn = bend * parent.m_kRotate;
    }
    // The bend turns the bone and everything below it about the parent's origin.
    node->SetWorldPlacement(NiPlacement(turn * local.m_kRotate,
                                        parent.m_kTranslate + turn * local.m_kTranslate * parent.m_fScale,
                                        parent.m_fScale * local.m_fScale));
    // Runs after this node has its new placement, because the children read it as their parent's.
    for (uint32 i = 0; i < node->GetArrayCount(); ++i)
        ApplyBoneBends(node->GetAt(i), remaining, true);
    return true;
}

// Tries fur first, which returns at once and leaves normal maps out, then a normal map, then the
// "_dyn" texture, which can join either of the lit shaders. Besides returning the shader it lays
// the textures found on node; with a null node it lays none and the plain lit shader remains.
int32 GraphicObjectKFM::ChooseShader(const WString& name, const WString& folder, const WString& hint,
                                     NiAVObject* node)
{
    // The ground surface texture (shader map 6) is laid once the ground surfaces have one.
    GraphicData* data = GRAPHICDATA();
    if (m_uiFlags & kFlagSecondOption)
    {
        m_iWord3 = 0;
        if (data->HasEntry(folder, name + u"_f"))
        {
            NiTexture* direction = nullptr;
            // The model's own direction texture is preferred to the shared "fur" of the folder,
            // and m_iWord3 remembers which was taken. A model "wolf" with "wolf_f" and "wolf_fdir"
            // gets the natural fur shader; with "wolf_f" and "fur" it gets the ordinary fur
            // shader.
            if (data->HasEntry(folder, name + u"_fdir"))
            {
                direction = UseTexture(name + u"_fdir", folder);
                m_iWord3 = 1;
            }
            else if (data->HasEntry(folder, u"fur"))
                direction = UseTexture(u"fur", folder);
            if (direction)
            {
                NiTexture* fur = node ? UseTexture(name + u"_f", folder) : nullptr;
                if (fur)
                {
                    SetTextureRecursive(node, fur, true, 0, 1);
                    m_kTextureSlots.m_akPrevious[2] = {m_wsName + u"_f", m_wsFolder};
                    SetTextureRecursive(node, direction, true, 0, 0);
                    return m_iWord3 == 1 ? kShaderNaturalFurSkinning : kShaderFurSkinning;
                }
                ReleaseTexture(u"fur", folder);
            }
        }
    }

    int32 shader = kShaderLitSkinning;
    const WString baseName = EntryBaseTextureStem(folder, name);
    if (m_uiFlags & kFlagNormalMaps)
    {
        WString hintName = hint;
        WString hintFolder = folder;
        // A hint may carry a path: "tex\skin_n" is looked up as "skin_n" in the folder "tex", a
        // hint without a separator in the model's own folder.
        if (const std::size_t cut = hint.find_last_of(u"\\/"); cut != WString::npos)
        {
            hintFolder = hint.substr(0, cut);
            hintName = hint.substr(cut + 1);
        }
        NiTexture* normal = !hint.empty() && node ? UseTexture(hintName, hintFolder) : nullptr;
        // Without a usable hint the name is derived, first from the model's main texture and then
        // from the model itself, each with "_n" added.
        if (!normal && node && !baseName.empty())
            normal = UseTexture(baseName + u"_n", folder);
        if (!normal && node)
            normal = UseTexture(name + u"_n", folder);
        if (normal)
        {
            SetTextureRecursive(node, normal, true, 0, 0);
            shader = kShaderLitSkinningNBT;
        }
    }
    if (!baseName.empty() && node)
    {
        const WString dyn = baseName + u"_dyn";
        if (NiTexture* special = UseTexture(dyn, folder))
        {
            SetTextureRecursive(node, special, true, 0, 4);
            m_kTextureSlots.m_akPrevious[3] = {dyn, folder};
            // Depends on the choice made above, so the normal map has to be settled first.
            shader = shader == kShaderLitSkinningNBT ? kShaderLitSkinningNBT_Special : kShaderLitSkinning_Special;
        }
    }
    return shader;
}

// The limb is a part already present in the object's own model, so nothing is loaded or cloned;
// m_bKeep marks the record so that DetachAttachment leaves it alone. Part names are stored
// lower-cased, hence the conversion before the search.
bool GraphicObjectKFM::AttachByReference(uint32 key, const String& partName, const WString& name,
                                         const WString& folder, const STDvector<int32>& hideGroups)
{
    const auto part = key != 0 ? m_NamedParts.find(ToLowerAZ(std::string_view(partName))) : m_NamedParts.end();
    if (part == m_NamedParts.end() || part->second.empty())
        return false;
    const STDvector<NiNode*>& nodes = part->second;

    AttachmentRecord record;
    record.m_wsName = name;
    record.m_wsFolder = folder;
    record.m_bKeep = 1;
    bool shaderChosen = false;
    const auto chooseForChildren = [&](NiNode* node) {
        for (uint32 i = 0; i < node->GetArrayCount(); ++i)
        {
            NiAVObject* child = node->GetAt(i);
            if (!child)
                continue;
            const int32 shader = ChooseShader(name, folder, WString(), child);
            // The first child's shader stands for the whole limb. The other children still go
            // through ChooseShader for the textures it lays on them.
            if (!shaderChosen)
                record.m_iShader = record.m_iAppliedShader = shader;
            shaderChosen = true;
        }
    };

    const int32 levels = GetBoneLodCount();
    if (nodes.size() == 1 || levels <= 0)
    {
        // Without bone levels only the first node can be shown.
        record.m_spAttachPoint = nodes.front();
        chooseForChildren(nodes.front());
    }
    else
    {
        // One entry per skeleton level, all preset to the first node, so a level that no node
        // claims still has something to show. With four levels, node A marked "#0#1#" and node B
        // marked "#2#", the list becomes A, A, B, A.
        record.m_kAnimated.assign(static_cast<std::size_t>(levels), NiRefPtr<NiRefObject>(nodes.front()));
        for (NiNode* node : nodes)
        {
            const auto* text = NiDynamicCast<NiStringExtraData>(node->FindExtraData("UserPropBuffer"));
            bool read = false;
            // A level outside the skeleton's would index past the list: it is ignored.
            for (const int32 level : SkinLevels(text ? text->GetValue() : nullptr))
                if (level < levels)
                {
                    record.m_kAnimated[static_cast<std::size_t>(level)] = node;
                    read = true;
                }
            // A node without a usable level is never shown for this limb, unless it is the preset
            // one, and gets no textures.
            if (read)
                chooseForChildren(node);
        }
        record.m_spAttachPoint = AsNode(record.m_kAnimated[static_cast<std::size_t>(std::clamp(m_iLodLevel, 0, levels - 1))]);
    }

    AttachmentRecord& stored = m_kAttachments[key] = std::move(record);
    NiShader* shader = SHADERSYSTEM()->GetShader(stored.m_iShader);
    ForEachLimbNode(stored, [&](NiNode* node) {
        if (shader)
            SetShaderRecursive(node, shader);
        ResetShaderMaps(node, false);
    });
    for (const int32 group : hideGroups)
    {
        stored.m_kHideGroups.push_back(group);
        // The counters are raised directly, without RebuildGroups, because the limb adds no
        // geometry to the scene graph.
        RaiseGroupCount(m_kGroups, group);
    }
    NiRefPtr<NiIntegerExtraData> id = new NiIntegerExtraData(static_cast<int32>(key));
    ForEachLimbNode(stored, [&](NiNode* node) {
        // Removed first, since a node can be visited twice and must end with a single "ID".
        node->RemoveExtraData("ID");
        node->AddExtraData("ID", id);
    });
    if (stored.m_spAttachPoint && !stored.m_spAttachPoint->FindExtraData("ID"))
        stored.m_spAttachPoint->AddExtraData("ID", id);
    // Shows the node of the current level alone; the other nodes stay hidden until the level
    // changes.
    if (stored.m_spAttachPoint)
        stored.m_spAttachPoint->SetAppCulled(false);
    return true;
}

// Counterpart of AttachByReference for records marked m_bKeep. The nodes remain in the model and
// are hidden again, and no resource is released because attaching loaded no model.
bool GraphicObjectKFM::ForceDetach(uint32 key)
{
    const auto found = key != 0 ? m_kAttachments.find(key) : m_kAttachments.end();
    if (found == m_kAttachments.end() || !found->second.m_bKeep)
        return false;
    AttachmentRecord& record = found->second;
    ForEachLimbNode(record, [](NiNode* node) {
        node->SetAppCulled(true);
        node->RemoveExtraData("ID");
    });
    // Geometry whose counter falls to 0 shows again; geometry that another attachment also hides
    // stays hidden.
    for (const int32 group : record.m_kHideGroups)
        LowerGroupCount(m_kGroups, group);
    m_kAttachments.erase(found);
    return true;
}
