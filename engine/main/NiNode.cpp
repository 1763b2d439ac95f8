/*
 * Implements the inner nodes of the scene graph, which hold child slots and a list of dynamic
 * effects. Updates run down the tree, with placements computed before the children are visited and
 * bounds merged from them afterwards; PropagateUp carries a changed bound to the root.
 * SetUpdateFlags stores bits that let the selective passes skip subtrees, and the rigid pass also
 * needs the bound kept by StoreModelBound. Child slots may be empty, so the walks test each one,
 * and a radius of 0 stands for an empty bound.
 */
#include "engine/main/NiNode.h"

#include <cstdio>
#include <vector>

#include "engine/main/NiCloneContext.h"
#include "engine/main/NiDynamicEffect.h"
#include "engine/main/NiDynamicEffectState.h"
#include "engine/main/NiPropertySet.h"
#include "engine/main/NiRenderer.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"
#include "platform/win32/Win32.h"

NI_IMPLEMENT_CLASS_INFO(NiNode, NiAVObject)

namespace
{
// The effects of state that must not reach node.
std::vector<NiDynamicEffect*> EffectsExcluding(const NiDynamicEffectState& state, const NiNode* node)
{
    // The matches are gathered first because the caller removes them from the state, which would
    // disturb a walk over its lists.
    std::vector<NiDynamicEffect*> excluded;
    const auto consider = [&](NiDynamicEffect* effect)
    {
        if (effect && effect->IsUnaffectedNode(node))
            excluded.push_back(effect);
    };
    for (const NiDynamicEffectState::Item* list :
         {state.GetLightList(), state.GetProjectedLightList(), state.GetProjectedShadowList()})
        for (const NiDynamicEffectState::Item* item = list; item; item = item->m_pkNext)
            consider(item->m_pkEffect);
    consider(state.GetEnvironmentMap());
    consider(state.GetFogMap());
    return excluded;
}
} // namespace

NiNode::NiNode(std::uint32_t childCapacity) : m_kChildren(childCapacity, 1) {}

NiNode::~NiNode()
{
    // Children and effects may outlive this node through other references, so both must drop their
    // pointer back to it before it goes.
    DetachAllEffects();
    for (std::uint32_t i = 0; i < m_kChildren.GetEndIndex(); ++i)
        if (NiAVObject* child = m_kChildren.GetAt(i))
            child->ClearParent();
    m_kChildren.RemoveAll();
}

// --- children ---------------------------------------------------------------------------------

bool NiNode::CanAdopt(const NiAVObject* child) const
{
    // The walk starts at this node, so it catches a node attached to itself as well as a loop
    // through an ancestor. A loop would leave the recursive passes without an end.
    for (const NiAVObject* ancestor = this; ancestor; ancestor = ancestor->GetParent())
    {
        if (ancestor == child)
        {
            win32::OutputDebugStringA(
                "A scene node cannot hold itself or a node above it; the child is refused.\n");
            return false;
        }
    }
    return true;
}

void NiNode::AttachChild(NiAVObject* child, bool firstFree)
{
    if (!child || !CanAdopt(child))
        return;
    // The extra reference keeps the child alive if a former holder lets go of it before the array
    // has taken it.
    NiRefPtr<NiAVObject> keep(child);
    child->AttachParent(this);
    if (firstFree)
        m_kChildren.AddFirstEmpty(child);
    else
        m_kChildren.Add(child);
}

// Empties the first slot that holds child and hands the reference to the caller. If that was the
// last one, ignoring the result destroys the child. Null means that it was not found here.
NiRefPtr<NiAVObject> NiNode::DetachChild(NiAVObject* child)
{
    if (!child)
        return nullptr;
    for (std::uint32_t i = 0; i < m_kChildren.GetEndIndex(); ++i)
    {
        if (m_kChildren.GetAt(i) == child)
        {
            NiRefPtr<NiAVObject> removed = m_kChildren.RemoveAt(i);
            child->ClearParent();
            return removed;
        }
    }
    return nullptr;
}

NiRefPtr<NiAVObject> NiNode::DetachChildAtIndex(std::uint32_t index)
{
    if (index >= m_kChildren.GetEndIndex())
        return nullptr;
    NiRefPtr<NiAVObject> removed = m_kChildren.RemoveAt(index);
    if (removed)
        removed->ClearParent();
    return removed;
}

// Puts child into a given slot and returns what was there; a null child empties the slot. A null
// result is ambiguous: the child was refused, the slot was empty, or the index lay past the end.
NiRefPtr<NiAVObject> NiNode::SetAt(std::uint32_t index, NiAVObject* child)
{
    if (child && !CanAdopt(child))
        return nullptr;
    NiRefPtr<NiAVObject> keep(child);
    if (index < m_kChildren.GetEndIndex())
    {
        NiRefPtr<NiAVObject> old = m_kChildren.GetAt(index);
        // The old child is released before the new one is attached, so setting the same child
        // again ends with its parent set rather than cleared.
        if (old)
            old->ClearParent();
        if (child)
            child->AttachParent(this);
        m_kChildren.SetAt(index, child);
        return old;
    }
    if (child)
        child->AttachParent(this);
    // With a capacity of 4, a grow step of 1 and index 6, the array is sized to 7, which makes
    // slot 6 valid.
    if (index >= m_kChildren.GetCapacity())
        m_kChildren.SetSize(index + m_kChildren.GetGrowBy());
    m_kChildren.SetAt(index, child);
    return nullptr;
}

// Rebuilds the bound here from the stored bounds of the children, then does the same for each
// ancestor. The order matters because a parent merges this node's new bound. Placements are not
// recomputed.
void NiNode::PropagateUp()
{
    ComputeWorldBound();
    if (NiNode* parent = GetParent())
        parent->PropagateUp();
}

// Forces full selective updates for object and its whole subtree, without looking at controllers
// as SetUpdateFlags does. The rigid bit is cleared so that bounds are merged again instead of
// being moved from a stored one.
void NiNode::SetSelectiveUpdateBitsBelow(NiAVObject* object)
{
    if (!object)
        return;
    object->SetFlags(static_cast<std::uint16_t>((object->GetFlags() | SELECTIVE_UPDATE_MASK |
                                                 SELECTIVE_XFORMS_MASK | SELECTIVE_PROP_CONTROLLER_MASK) &
                                                ~SELECTIVE_RIGID_MASK));
    if (!NiIsOfClass(NiNode::ms_kClassInfo, object))
        return;
    const auto* node = static_cast<const NiNode*>(object);
    for (std::uint32_t i = 0; i < node->m_kChildren.GetEndIndex(); ++i)
        SetSelectiveUpdateBitsBelow(node->m_kChildren.GetAt(i));
}

void NiNode::MergeBound(NiBoundSphere& bound, const NiBoundSphere& other)
{
    // An empty bound still has a centre, and merging it would stretch the result towards a point
    // where nothing is.
    if (other.m_fRadius == 0.0f)
        return;
    if (bound.m_fRadius == 0.0f)
        bound = other;
    else
        bound.Merge(other);
}

void NiNode::MergeChildBounds()
{
    // Starting from the current bound keeps its centre when no child contributes; only the radius
    // is reset.
    NiBoundSphere bound = GetWorldBound();
    bound.m_fRadius = 0.0f;
    for (std::uint32_t i = 0; i < m_kChildren.GetEndIndex(); ++i)
        if (NiAVObject* child = m_kChildren.GetAt(i))
            MergeBound(bound, child->GetWorldBound());
    SetWorldBound(bound);
}

// --- effects ----------------------------------------------------------------------------------

void NiNode::AttachEffect(NiDynamicEffect* effect)
{
    // An effect is listed once per node, so that one AttachAffectedNode is matched by one
    // DetachAffectedNode.
    if (!effect || m_kEffects.FindPos(effect))
        return;
    m_kEffects.AddHead(effect);
    effect->AttachAffectedNode(this);
}

void NiNode::DetachEffect(NiDynamicEffect* effect)
{
    if (!effect || !m_kEffects.FindPos(effect))
        return;
    // The list may have held the last reference, and the effect is still needed for the next call.
    NiRefPtr<NiDynamicEffect> keep = m_kEffects.Remove(effect);
    effect->DetachAffectedNode(this);
}

void NiNode::DetachAllEffects()
{
    // DetachEffect removes the head it is given, so the list shrinks on each turn and the loop
    // ends.
    while (NiDynamicEffect* effect = m_kEffects.GetHead())
        DetachEffect(effect);
}

// Derives the effects valid at this node from those of its parent: inherited ones that exclude the
// node are taken out, then its own are added. The state is copied only before a first change, so a
// node that changes nothing returns incoming itself, which may be null.
NiRefPtr<NiDynamicEffectState> NiNode::BuildEffectState(NiDynamicEffectState* incoming, bool copy)
{
    NiRefPtr<NiDynamicEffectState> state = incoming;
    bool owned = false;
    const auto writable = [&]()
    {
        // Two references are expected, the caller's and the local one. A third means that somebody
        // else holds the state, so it must not be changed in place. With copy set, the first
        // change always goes to a copy.
        if (!owned && (copy || state->GetRefCount() > 2))
            state = state->Copy();
        // Set even when no copy was made, so the decision is taken once and later changes go to
        // the same state.
        owned = true;
    };
    if (state)
    {
        // Only inherited effects are tested for exclusion; those attached to this node are added
        // below without the test.
        for (NiDynamicEffect* effect : EffectsExcluding(*state, this))
        {
            writable();
            state->RemoveEffect(effect);
        }
    }
    if (m_kEffects.IsEmpty())
        return state;
    if (!state)
    {
        state = new NiDynamicEffectState;
        // A state created here has no other user, so writable must not copy it.
        owned = true;
    }
    for (NiListPos pos = m_kEffects.GetHeadPos(); pos;)
    {
        NiDynamicEffect* effect = NiPtrList<NiDynamicEffect>::GetNext(pos);
        writable();
        state->AddEffect(effect);
    }
    return state;
}

NiRefPtr<NiDynamicEffectState> NiNode::BuildEffectStateFromRoot()
{
    // The recursion climbs to the root first and then applies each level on the way back. The
    // intermediate states are not handed to siblings, so passing false lets one state be extended
    // in place.
    NiRefPtr<NiDynamicEffectState> parentState =
        GetParent() ? GetParent()->BuildEffectStateFromRoot() : nullptr;
    return BuildEffectState(parentState, false);
}

// --- scene-object operations ------------------------------------------------------------------

void NiNode::RunControllers(float time)
{
    NiAVObject::RunControllers(time);
    for (std::uint32_t i = 0; i < m_kChildren.GetEndIndex(); ++i)
        if (NiAVObject* child = m_kChildren.GetAt(i))
            child->RunControllers(time);
}

// Stores the world bound in this node's own frame, for PropagateDownRigid to transform back later.
// World placement and bound must be current when this runs, or the rigid pass will reproduce a
// stale bound.
void NiNode::StoreModelBound()
{
    for (std::uint32_t i = 0; i < m_kChildren.GetEndIndex(); ++i)
        if (NiAVObject* child = m_kChildren.GetAt(i))
            child->StoreModelBound();
    NiPlacement inverse;
    GetWorldPlacement().Invert(inverse);
    m_kModelBound.Transform(GetWorldBound(), inverse);
}

void NiNode::ApplyPlacement(const NiRotMatrix& matrix, const NiPoint3& translation, bool parentFrame)
{
    NiRotMatrix m;
    NiPoint3 t;
    // The node leaves its own placement alone and passes the change on to its children. Once
    // converted, it is expressed in this node's frame, which is the parent frame of the children,
    // hence the true below.
    ToLocalFrame(matrix, translation, parentFrame, m, t);
    for (std::uint32_t i = 0; i < m_kChildren.GetEndIndex(); ++i)
        if (NiAVObject* child = m_kChildren.GetAt(i))
            child->ApplyPlacement(m, t, true);
}

// Depth-first search that tests the node before its children and takes them in slot order, so with
// duplicate names the first one met wins.
NiAVObject* NiNode::FindByName(const char* name)
{
    if (NiAVObject* found = NiAVObject::FindByName(name))
        return found;
    for (std::uint32_t i = 0; i < m_kChildren.GetEndIndex(); ++i)
        if (NiAVObject* child = m_kChildren.GetAt(i))
            if (NiAVObject* found = child->FindByName(name))
                return found;
    return nullptr;
}

// Works out the selective-update bits of the subtree. The transforms argument travels down and
// says that something above moves; selective and rigid travel up and tell the parent whether to
// visit this node and whether it may treat it as fixed relative to itself.
void NiNode::SetUpdateFlags(bool& selective, bool transforms, bool& rigid)
{
    const bool animated = HasTransformController();
    // A transform controller here moves everything below, so the children are told that their
    // world placement changes too, even if they have no controllers.
    transforms = transforms || animated;
    selective = transforms;
    rigid = true;
    for (std::uint32_t i = 0; i < m_kChildren.GetEndIndex(); ++i)
    {
        NiAVObject* child = m_kChildren.GetAt(i);
        if (!child)
            continue;
        bool childSelective = false;
        bool childRigid = true;
        child->SetUpdateFlags(childSelective, transforms, childRigid);
        if (childSelective)
            selective = true;
        if (!childRigid)
            rigid = false;
    }
    const bool propertyControllers = HasPropertyController();
    // A controller that does not move the node still needs a visit on each update, but leaves the
    // transforms bit clear so the placement is not recomputed.
    if (propertyControllers || GetControllers())
        selective = true;
    // Old bits are cleared first, so calling this again after controllers were removed does not
    // leave stale ones.
    std::uint16_t flags = static_cast<std::uint16_t>(GetFlags() & ~SELECTIVE_MASKS);
    if (selective)
        flags |= SELECTIVE_UPDATE_MASK;
    if (transforms)
        flags |= SELECTIVE_XFORMS_MASK;
    if (propertyControllers)
        flags |= SELECTIVE_PROP_CONTROLLER_MASK;
    if (rigid)
        flags |= SELECTIVE_RIGID_MASK;
    SetFlags(flags);
    // The node's own bit still says its children are rigid; its parent must not think so.
    if (animated)
        rigid = false;
}

void NiNode::RunSelectedControllers(float time)
{
    // Property controllers run only if their bit was set, whereas PropagateDown passes true and
    // includes them regardless.
    RunControllersOf(time, GetSelectiveUpdatePropertyControllers());
}

// Picks the cheaper rigid pass where the child's bits allow it. False means that the child was
// skipped and keeps its previous placement and bound.
bool NiNode::PropagateChildSelected(NiAVObject* child, float time)
{
    if (!child->GetSelectiveUpdate())
        return false;
    if (child->GetSelectiveUpdateRigid())
        child->PropagateDownRigid(time);
    else
        child->PropagateDownSelected(time);
    return true;
}

void NiNode::PropagateDown(float time, bool runControllers)
{
    if (runControllers)
        RunControllersOf(time, true);
    // The children build their world placement on this one, so it must be ready before the loop.
    ComputeWorldPlacement();
    NiBoundSphere bound = GetWorldBound();
    bound.m_fRadius = 0.0f;
    for (std::uint32_t i = 0; i < m_kChildren.GetEndIndex(); ++i)
    {
        if (NiAVObject* child = m_kChildren.GetAt(i))
        {
            child->PropagateDown(time, runControllers);
            MergeBound(bound, child->GetWorldBound());
        }
    }
    SetWorldBound(bound);
}

void NiNode::PropagateDownSelected(float time)
{
    RunSelectedControllers(time);
    if (GetSelectiveUpdateTransforms())
        ComputeWorldPlacement();
    NiBoundSphere bound = GetWorldBound();
    bound.m_fRadius = 0.0f;
    for (std::uint32_t i = 0; i < m_kChildren.GetEndIndex(); ++i)
    {
        if (NiAVObject* child = m_kChildren.GetAt(i))
        {
            PropagateChildSelected(child, time);
            // Skipped children are merged as well: the bound has to enclose them even though they
            // did not change.
            MergeBound(bound, child->GetWorldBound());
        }
    }
    SetWorldBound(bound);
}

// Update for a subtree whose parts do not move relative to this node. Instead of merging child
// bounds it moves the stored bound to the new placement, so StoreModelBound must have run before.
// With the transforms bit clear, the old bound still holds.
void NiNode::PropagateDownRigid(float time)
{
    RunSelectedControllers(time);
    if (GetSelectiveUpdateTransforms())
    {
        ComputeWorldPlacement();
        NiBoundSphere bound;
        bound.Transform(m_kModelBound, GetWorldPlacement());
        SetWorldBound(bound);
    }
    for (std::uint32_t i = 0; i < m_kChildren.GetEndIndex(); ++i)
    {
        // Children are still visited, to run their controllers and refresh their own placements.
        // They stay on the rigid pass because a node gets the rigid bit only when its children
        // reported themselves rigid.
        NiAVObject* child = m_kChildren.GetAt(i);
        if (child && child->GetSelectiveUpdate())
            child->PropagateDownRigid(time);
    }
}

void NiNode::PushPropertiesDown(NiPropertySet* state)
{
    // The local reference keeps the combined set alive while the children use it.
    NiRefPtr<NiPropertySet> own = ApplyProperties(state, true);
    for (std::uint32_t i = 0; i < m_kChildren.GetEndIndex(); ++i)
        if (NiAVObject* child = m_kChildren.GetAt(i))
            child->PushPropertiesDown(own);
}

void NiNode::PushEffectsDown(NiDynamicEffectState* state)
{
    // Copying on change is required here: the same incoming state is passed to the siblings of
    // this node, which must not see its effects.
    NiRefPtr<NiDynamicEffectState> own = BuildEffectState(state, true);
    for (std::uint32_t i = 0; i < m_kChildren.GetEndIndex(); ++i)
        if (NiAVObject* child = m_kChildren.GetAt(i))
            child->PushEffectsDown(own);
}

void NiNode::ComputeWorldBound()
{
    MergeChildBounds();
}

void NiNode::MarkVisible(NiCamera& camera)
{
    // Nothing below has any extent, so the children need not be culled one by one.
    if (GetWorldBound().m_fRadius == 0.0f)
        return;
    for (std::uint32_t i = 0; i < m_kChildren.GetEndIndex(); ++i)
        if (NiAVObject* child = m_kChildren.GetAt(i))
            child->Cull(camera);
}

void NiNode::DropRendererCaches(NiRenderer& renderer)
{
    NiAVObject::DropRendererCaches(renderer);
    for (NiListPos pos = m_kEffects.GetHeadPos(); pos;)
        renderer.DropEffectData(NiPtrList<NiDynamicEffect>::GetNext(pos));
    for (std::uint32_t i = 0; i < m_kChildren.GetEndIndex(); ++i)
        if (NiAVObject* child = m_kChildren.GetAt(i))
            child->DropRendererCaches(renderer);
}

// --- streaming and cloning --------------------------------------------------------------------

NiObject* NiNode::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiNode(m_kChildren.GetEndIndex());
    CopyMembers(clone, context);
    return clone;
}

// Clones the children into the same slot numbers, so with slots 0 and 2 filled, slot 1 stays empty
// in the clone. Effects are left to FinishClone, since their own copies may not exist yet.
void NiNode::CopyMembers(NiNode* clone, NiCloneContext& context)
{
    NiAVObject::CopyMembers(clone, context);
    for (std::uint32_t i = 0; i < m_kChildren.GetEndIndex(); ++i)
        if (NiAVObject* child = m_kChildren.GetAt(i))
            clone->SetAt(i, static_cast<NiAVObject*>(child->MakeClone(context)));
}

void NiNode::LoadBinary(NiSceneStream& stream)
{
    NiAVObject::LoadBinary(stream);
    // The first list holds the children and the second the effects; ResolveLinks must take them in
    // this order.
    stream.ReadLinkIDList();
    stream.ReadLinkIDList();
}

void NiNode::ResolveLinks(NiSceneStream& stream)
{
    NiAVObject::ResolveLinks(stream);
    const std::uint32_t children = stream.NextLinkCount();
    // Sizing once for the full count spares SetAt from growing the array step by step.
    if (children && children > m_kChildren.GetCapacity())
        m_kChildren.SetSize(children);
    for (std::uint32_t i = 0; i < children; ++i)
    {
        NiAVObject* child = stream.NextLinkedObject<NiAVObject>();
        if (!child)
            continue;
        // Taking it would leave an empty slot in the first node, and the counts the stream
        // measures would credit the wrong holder.
        if (child->GetParent())
        {
            win32::OutputDebugStringA("A scene object linked as the child of two nodes stays with the first; "
                                      "the second link is dropped.\n");
            continue;
        }
        // Using the file's index keeps the gaps left by null or refused links, so the later
        // children do not shift.
        SetAt(i, child);
    }
    const bool atHead = stream.GetVersion() > NiSceneStream::MakeVersion(4, 1, 0, 7);
    const std::uint32_t effects = stream.NextLinkCount();
    for (std::uint32_t i = 0; i < effects; ++i)
    {
        NiDynamicEffect* effect = stream.NextLinkedObject<NiDynamicEffect>();
        if (!effect || m_kEffects.FindPos(effect))
            continue;
        if (atHead)
            m_kEffects.AddHead(effect);
        else
            m_kEffects.AddTail(effect);
        effect->AttachAffectedNode(this);
    }
}

bool NiNode::RegisterForSave(NiSceneStream& stream)
{
    // When the base returns false, the walk stops here and neither children nor effects are
    // registered through this node.
    if (!NiAVObject::RegisterForSave(stream))
        return false;
    for (std::uint32_t i = 0; i < m_kChildren.GetEndIndex(); ++i)
        if (NiAVObject* child = m_kChildren.GetAt(i))
            child->RegisterForSave(stream);
    for (NiListPos pos = m_kEffects.GetHeadPos(); pos;)
        NiPtrList<NiDynamicEffect>::GetNext(pos)->RegisterForSave(stream);
    return true;
}

void NiNode::SaveBinary(NiSceneStream& stream)
{
    NiAVObject::SaveBinary(stream);
    // Empty slots after the last child are not written: a load would not keep them.
    std::uint32_t children = m_kChildren.GetEndIndex();
    // Slots A, empty, B, empty are written as three links: the gap before B is kept so that B
    // returns to slot 2.
    while (children > 0 && !m_kChildren.GetAt(children - 1))
        --children;
    stream.WriteU32(children);
    for (std::uint32_t i = 0; i < children; ++i)
        stream.WriteLinkIndex(m_kChildren.GetAt(i));
    stream.WriteU32(m_kEffects.GetSize());
    for (NiListPos pos = m_kEffects.GetTailPos(); pos; pos = NiPtrListBase::PreviousPos(pos))
        stream.WriteLinkIndex(NiPtrList<NiDynamicEffect>::GetAt(pos));
}

bool NiNode::IsEqual(const NiObject* other) const
{
    // The cast below relies on the base comparison having accepted other first.
    if (!NiAVObject::IsEqual(other))
        return false;
    const auto* node = static_cast<const NiNode*>(other);
    if (m_kChildren.GetEndIndex() != node->m_kChildren.GetEndIndex())
        return false;
    for (std::uint32_t i = 0; i < m_kChildren.GetEndIndex(); ++i)
    {
        const NiAVObject* a = m_kChildren.GetAt(i);
        const NiAVObject* b = node->m_kChildren.GetAt(i);
        // Two empty slots match, while an empty slot against a filled one does not; the position
        // of a child therefore counts.
        if ((a || b) && (!a || !b || !a->IsEqual(b)))
            return false;
    }
    // Equal sizes let the loop test only its own position, as the other list cannot end earlier.
    if (m_kEffects.GetSize() != node->m_kEffects.GetSize())
        return false;
    for (NiListPos mine = m_kEffects.GetHeadPos(), theirs = node->m_kEffects.GetHeadPos(); mine;)
    {
        const NiDynamicEffect* a = NiPtrList<NiDynamicEffect>::GetNext(mine);
        const NiDynamicEffect* b = NiPtrList<NiDynamicEffect>::GetNext(theirs);
        if (!a->IsEqual(b))
            return false;
    }
    return true;
}

void NiNode::DescribeFields(NiViewerStringArray& strings) const
{
    NiAVObject::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiNode"));
    // Derived from the bound with the same test that MarkVisible uses, not read from a stored
    // flag.
    strings.Add(NewViewerBoolString("m_bVisual", GetWorldBound().m_fRadius != 0.0f));
    int position = 0;
    for (NiListPos pos = m_kEffects.GetHeadPos(); pos; ++position)
    {
        char label[32];
        std::snprintf(label, sizeof(label), "effect[%d]", position);
        strings.Add(NewViewerPointerString(label, NiPtrList<NiDynamicEffect>::GetNext(pos)));
    }
}

// Second pass of cloning, run on the originals once the clone map is filled. It gives each clone
// its effects and then descends through the original children.
void NiNode::FinishClone(NiCloneContext& context)
{
    NiAVObject::FinishClone(context);
    NiObject* found = nullptr;
    if (context.m_kCloneMap.GetAt(this, found) && found)
    {
        auto* clone = static_cast<NiNode*>(found);
        for (NiListPos pos = m_kEffects.GetHeadPos(); pos;)
        {
            NiDynamicEffect* effect = NiPtrList<NiDynamicEffect>::GetNext(pos);
            NiObject* copy = nullptr;
            // An effect that was cloned too is replaced by its copy; one outside the cloned tree
            // is shared, so the original then affects both nodes.
            clone->AttachEffect(context.m_kCloneMap.GetAt(effect, copy) && copy
                                    ? static_cast<NiDynamicEffect*>(copy)
                                    : effect);
        }
    }
    for (std::uint32_t i = 0; i < m_kChildren.GetEndIndex(); ++i)
        if (NiAVObject* child = m_kChildren.GetAt(i))
            child->FinishClone(context);
}
