/*
 * Gives entries their serial ids, releases their loaded content and answers questions about the
 * scene they hold. GetRoot picks the object from which the node queries start. BuildRootMotionPath
 * combines the rest rotation and translation of the position nodes with an interpolator taken out
 * of a sequence, and GetRootMotionPath later finds the result under the same sequence id.
 * DropContent releases the loaded content, while the kept placements stay until the entry itself
 * is destroyed.
 */
#include "base/graphics/GraphicDataEntry.h"
#include "base/graphics/NodeSearch.h"

#include <cstdint>

#include "base/utils/PathInterpolator.h"
#include "engine/animation/NiBSplineCompTransformInterpolator.h"
#include "engine/animation/NiCharacterAnimator.h"
#include "engine/animation/NiControllerSequence.h"
#include "engine/animation/NiTransformInterpolator.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiPlacement.h"
#include "engine/main/NiPointerRefMap.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiSourceTexture.h"

namespace
{
// Incremented before use, so it holds the id given last; ids of destroyed entries are not given
// out again.
int32 s_lastEntryId = -1;

struct KindName
{
    std::u16string_view extension;
    int32 kind;
};
constexpr KindName kKindNames[] = {
    {u"BMP", GraphicDataEntry::KIND_BMP}, {u"PNG", GraphicDataEntry::KIND_PNG},
    {u"TGA", GraphicDataEntry::KIND_TGA}, {u"DDS", GraphicDataEntry::KIND_DDS},
    {u"NIF", GraphicDataEntry::KIND_NIF}, {u"KFM", GraphicDataEntry::KIND_KFM},
    {u"KF", GraphicDataEntry::KIND_KF},   {u"SPT", GraphicDataEntry::KIND_SPT},
};

constexpr const char* kPositionNode = "position_node";
constexpr const char* kPositionNodeNonAccum = "position_node NonAccum";

// The paths are keyed by the sequence id in a pointer-keyed map.
const void* PathKey(int32 sequenceId)
{
    // The step through uint32 prevents sign extension: -1 becomes 0xFFFFFFFF on a 64-bit build as
    // well.
    return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(static_cast<uint32>(sequenceId)));
}

bool IsTransformInterpolator(const NiInterpolator* interpolator)
{
    return NiIsOfClass(NiTransformInterpolator::ms_kClassInfo, interpolator) ||
           NiIsOfClass(NiBSplineCompTransformInterpolator::ms_kClassInfo, interpolator);
}
} // namespace

int32 GraphicDataEntry::KindOfExtension(std::u16string_view extension)
{
    // Whole strings are compared, case included, so "KF" cannot match "KFM" and the table order
    // does not matter.
    for (const KindName& entry : kKindNames)
        if (entry.extension == extension)
            return entry.kind;
    return KIND_NONE;
}

GraphicDataEntry::GraphicDataEntry(const WString& path, int32 kind, int32 castIndex)
    : m_Path(path), m_Kind(kind), m_Id(++s_lastEntryId), m_CastIndex(castIndex)
{
}

// Defined here so that the header gets by with a forward declaration of NiPlacement.
struct GraphicDataEntry::KeptPlacements
{
    struct Kept
    {
        String node;
        // False records that the node was looked for and is absent; the placement then has no
        // meaning.
        bool found;
        NiPlacement placement;
    };
    STDvector<Kept> kept;
};

GraphicDataEntry::~GraphicDataEntry()
{
    DropContent();
}

// The return value tells whether an answer is kept, found what that answer was. After
// KeepPlacement("hand", false, p) a query for "hand" returns true with found false and leaves out
// untouched.
bool GraphicDataEntry::FindKeptPlacement(const char* nodeName, bool& found, NiPlacement& out) const
{
    if (!m_KeptPlacements || !nodeName)
        return false;
    for (const KeptPlacements::Kept& kept : m_KeptPlacements->kept)
        if (kept.node == nodeName)
        {
            found = kept.found;
            if (found)
                out = kept.placement;
            return true;
        }
    return false;
}

void GraphicDataEntry::KeepPlacement(const char* nodeName, bool found, const NiPlacement& placement)
{
    if (!nodeName)
        return;
    if (!m_KeptPlacements)
        m_KeptPlacements = std::make_unique<KeptPlacements>();
    // Appends without looking for an earlier answer; with two for one name, FindKeptPlacement
    // returns the older.
    m_KeptPlacements->kept.push_back({nodeName, found, placement});
}

// Each pointer is null afterwards, so the destructor can run this again after an unload. The load
// count and the kept placements are not touched.
void GraphicDataEntry::DropContent()
{
    m_ActorManager = nullptr;
    m_Texture = nullptr;
    delete m_Stream;
    m_Stream = nullptr;
    delete m_RootMotionPaths;
    m_RootMotionPaths = nullptr;
}

// The stream object itself stays; GetRoot then finds no top-level object and falls back to the
// actor.
void GraphicDataEntry::EmptyStream()
{
    if (m_Stream)
        m_Stream->RemoveAllObjects();
}

NiAVObject* GraphicDataEntry::GetRoot() const
{
    NiAVObject* candidate = nullptr;
    if (m_ActorManager && NiIsOfClass(NiNode::ms_kClassInfo, m_ActorManager->GetModelRoot()))
        candidate = m_ActorManager->GetModelRoot();
    // A scene object in the stream wins over the actor's root. Only the first top-level object is
    // looked at; if it is of another class, the actor's root still stands.
    if (m_Stream && m_Stream->GetTopLevelObjectCount() > 0)
    {
        NiObject* first = m_Stream->GetTopLevelObject(0);
        if (NiIsOfClass(NiAVObject::ms_kClassInfo, first))
            return static_cast<NiAVObject*>(first);
    }
    return candidate;
}

void GraphicDataEntry::UpdateRoot()
{
    if (NiAVObject* root = GetRoot())
        root->Update(0.0f, true);
}

NiRotMatrix GraphicDataEntry::GetPositionRotation() const
{
    NiRotMatrix rotation = NiRotMatrix::IDENTITY;
    NiAVObject* root = GetRoot();
    if (!root)
        return rotation;
    // Each factor is multiplied on from the left, so the child node comes first and the parent
    // second, giving parent times child.
    if (NiAVObject* node = root->FindByName(kPositionNodeNonAccum))
        rotation = node->GetRotate() * rotation;
    if (NiAVObject* node = root->FindByName(kPositionNode))
        rotation = node->GetRotate() * rotation;
    return rotation;
}

NiPoint3 GraphicDataEntry::GetPositionTranslation() const
{
    NiAVObject* root = GetRoot();
    if (!root)
        return NiPoint3(0.0f, 0.0f, 0.0f);
    NiPlacement placement;
    // Here factors are added on the right, so the parent comes first. With no rotation and unit
    // scale, a parent at (0, 0, 10) and a child at (1, 0, 0) give (1, 0, 10).
    for (const char* name : {kPositionNode, kPositionNodeNonAccum})
        if (NiAVObject* node = root->FindByName(name))
            placement = placement * node->GetLocalPlacement();
    return placement.m_kTranslate;
}

bool GraphicDataEntry::GetNodeWorldTransform(const char* nodeName, NiPlacement& out) const
{
    NiAVObject* root = GetRoot();
    NiAVObject* node = FindNodeByDataName(root, nodeName);
    if (!node)
        return false;
    // This is the placement computed by the graph's last update; out is written only on success.
    out = node->GetWorldPlacement();
    return true;
}

bool GraphicDataEntry::BuildRootMotionPath(int32 sequenceId)
{
    if (!m_ActorManager)
        return false;
    NiControllerSequence* sequence = m_ActorManager->GetSequence(sequenceId);
    if (!sequence)
    {
        // A sequence the actor does not have yet is loaded on demand and then asked for again.
        if (!m_ActorManager->LoadSequence(sequenceId, true, nullptr))
            return false;
        sequence = m_ActorManager->GetSequence(sequenceId);
        if (!sequence)
            return false;
    }
    // A record that fails a test is passed over, so the first usable one for the root-motion node
    // decides.
    for (uint32 i = 0; i < sequence->GetRecordCount(); ++i)
    {
        char* target = sequence->TargetText(i);
        const bool matches = target && m_RootMotionNode == target;
        // The text is a buffer the caller owns; it is freed before any branch can leave this pass.
        delete[] target;
        if (!matches)
            continue;
        NiInterpolator* interpolator = sequence->GetInterpolatorAt(i);
        if (!IsTransformInterpolator(interpolator))
            continue;
        // Key times 0 to 1.5 pass, 0.2 to 1.5 do not. The negated comparison also turns away a NaN
        // end time.
        if (sequence->GetBeginKeyTime() != 0.0f || !(sequence->GetEndKeyTime() > 0.0f))
            continue;
        if (!m_RootMotionPaths)
            m_RootMotionPaths = new NiPointerRefMap(37);
        if (m_RootMotionPaths->GetAt(PathKey(sequenceId)))
            continue;
        // The path is made while the sequence still has the interpolator; only then is the
        // record's interpolator taken out. The loop ends right after, so the changed sequence is
        // not walked further.
        NiRefPtr<PathInterpolator> path = new PathInterpolator(
            sequence->GetEndKeyTime(), GetPositionRotation(), GetPositionTranslation(), interpolator);
        m_RootMotionPaths->SetAt(PathKey(sequenceId), path);
        sequence->TakeInterpolator(i);
        return true;
    }
    return false;
}

PathInterpolator* GraphicDataEntry::GetRootMotionPath(int32 sequenceId) const
{
    if (!m_RootMotionPaths)
        return nullptr;
    // The cast relies on BuildRootMotionPath storing nothing but PathInterpolator objects in this
    // map.
    return static_cast<PathInterpolator*>(m_RootMotionPaths->GetAt(PathKey(sequenceId)));
}
