/*
 * Runs a node's updates either over all children or, with update-only-active set, over the active
 * child alone. Each such restricted update raises a counter and stamps the active child with it,
 * so hidden children fall behind. MarkVisible and UpdateStaleChildren compare stamps with the
 * counter and replay the last saved time on a child that differs. Changes to the child list reset
 * the counter and clear the stamp of the slot concerned.
 */
#include "engine/main/NiSwitchNode.h"

#include <cstring>

#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiSwitchNode, NiNode)

NiSwitchNode::NiSwitchNode() = default;

NiSwitchNode::~NiSwitchNode()
{
    delete[] m_puiChildStamps;
}

NiAVObject* NiSwitchNode::GetActiveChild() const
{
    // The sign is tested before the cast, as -1 would otherwise become a huge slot number.
    return m_iIndex >= 0 ? GetAt(static_cast<std::uint32_t>(m_iIndex)) : nullptr;
}

void NiSwitchNode::SetUpdateOnlyActiveChild(bool on)
{
    m_usSwitchFlags = static_cast<std::uint16_t>(on ? (m_usSwitchFlags | UPDATE_ONLY_ACTIVE_MASK)
                                                    : (m_usSwitchFlags & ~UPDATE_ONLY_ACTIVE_MASK));
}

// --- stamps ------------------------------------------------------------------------------------

std::uint32_t NiSwitchNode::GetStamp(std::uint32_t index) const
{
    // The counter starts at 1 and is reset to 1, so a slot without a stamp reads as stale.
    return index < m_uiStampCount ? m_puiChildStamps[index] : 0;
}

void NiSwitchNode::SetStamp(std::uint32_t index, std::uint32_t stamp)
{
    // Grows to exactly the slot needed. With two stamps and room for two, index 5 allocates six
    // slots, copies two, leaves slots 2 to 4 at zero and sets the count to 6.
    if (index >= m_uiStampCapacity)
    {
        const std::uint32_t capacity = index + 1;
        auto* stamps = new std::uint32_t[capacity]();
        if (m_uiStampCount)
            std::memcpy(stamps, m_puiChildStamps, m_uiStampCount * sizeof(std::uint32_t));
        delete[] m_puiChildStamps;
        m_puiChildStamps = stamps;
        m_uiStampCapacity = capacity;
    }
    // Slots skipped between the old end and index must read as stale, whatever the buffer held.
    for (std::uint32_t i = m_uiStampCount; i < index; ++i)
        m_puiChildStamps[i] = 0;
    if (index >= m_uiStampCount)
        m_uiStampCount = index + 1;
    m_puiChildStamps[index] = stamp;
}

void NiSwitchNode::ChildLeft(std::uint32_t index)
{
    m_uiUpdateCounter = 1;
    if (index < m_uiStampCount)
    {
        // Clearing the stamp keeps a later child in this slot from passing as up to date. The
        // count shrinks only when the last slot was emptied.
        m_puiChildStamps[index] = 0;
        if (index + 1 == m_uiStampCount)
            --m_uiStampCount;
    }
    // Runs after the base has removed the child, so an empty active slot means the active child
    // itself left, and the node then shows none.
    if (m_iIndex >= 0 && !GetActiveChild())
        m_iIndex = -1;
}

void NiSwitchNode::UpdateStaleChildren()
{
    for (std::uint32_t i = 0; i < GetArrayCount(); ++i)
    {
        NiAVObject* child = GetAt(i);
        if (child && GetStamp(i) != m_uiUpdateCounter)
        {
            // Each stale child is stamped with the current counter, so a second call without an
            // update in between does nothing for it.
            SetStamp(i, m_uiUpdateCounter);
            child->PropagateDown(m_fSavedTime, m_bUpdateControllers);
        }
    }
}

// --- children ----------------------------------------------------------------------------------

void NiSwitchNode::AttachChild(NiAVObject* child, bool firstFree)
{
    NiNode::AttachChild(child, firstFree);
    m_uiUpdateCounter = 1;
    // The base picks the slot, so it is found by searching for the child. A null child skips the
    // loop.
    for (std::uint32_t i = 0; child && i < GetArrayCount(); ++i)
        if (GetAt(i) == child)
            SetStamp(i, 0);
}

NiRefPtr<NiAVObject> NiSwitchNode::DetachChild(NiAVObject* child)
{
    // The slot must be found before the base detaches the child, since afterwards it no longer
    // holds that pointer.
    std::uint32_t index = 0;
    while (index < GetArrayCount() && GetAt(index) != child)
        ++index;
    NiRefPtr<NiAVObject> removed = NiNode::DetachChild(child);
    if (removed)
        ChildLeft(index);
    return removed;
}

NiRefPtr<NiAVObject> NiSwitchNode::DetachChildAtIndex(std::uint32_t index)
{
    NiRefPtr<NiAVObject> removed = NiNode::DetachChildAtIndex(index);
    if (removed)
        ChildLeft(index);
    return removed;
}

NiRefPtr<NiAVObject> NiSwitchNode::SetAt(std::uint32_t index, NiAVObject* child)
{
    NiRefPtr<NiAVObject> old = NiNode::SetAt(index, child);
    m_uiUpdateCounter = 1;
    // Stamps the slot only if the base really placed the child there.
    if (GetAt(index) == child)
        SetStamp(index, 0);
    return old;
}

// --- updates -----------------------------------------------------------------------------------

void NiSwitchNode::TakeActiveBound(NiAVObject* child)
{
    // Callers have already found an active child, so the index is not negative. They call this
    // after updating that child, because its world bound is copied as it stands.
    SetStamp(static_cast<std::uint32_t>(m_iIndex), m_uiUpdateCounter);
    SetWorldBound(child->GetWorldBound());
}

void NiSwitchNode::RunControllers(float time)
{
    if (!GetUpdateOnlyActiveChild())
    {
        NiNode::RunControllers(time);
        return;
    }
    RunControllersOf(time, true);
    if (NiAVObject* child = GetActiveChild())
        child->RunControllers(time);
}

void NiSwitchNode::StoreModelBound()
{
    // Hidden children may have old placements and bounds, so they catch up before their model
    // bounds are stored.
    UpdateStaleChildren();
    for (std::uint32_t i = 0; i < GetArrayCount(); ++i)
        if (NiAVObject* child = GetAt(i))
            child->StoreModelBound();
    NiPlacement inverse;
    // The node's own model bound is its world bound carried back through the inverse of its world
    // placement.
    GetWorldPlacement().Invert(inverse);
    m_kModelBound.Transform(GetWorldBound(), inverse);
}

void NiSwitchNode::PropagateDown(float time, bool runControllers)
{
    // Saved in both modes, because a child that catches up later is updated with these values.
    m_fSavedTime = time;
    m_bUpdateControllers = runControllers;
    if (!GetUpdateOnlyActiveChild())
    {
        NiNode::PropagateDown(time, runControllers);
        return;
    }
    // Raising the counter makes the hidden children stale. From 4 to 5, the active child is
    // stamped 5 below while the others keep 4 or less, until they are culled or caught up.
    ++m_uiUpdateCounter;
    if (runControllers)
        RunControllersOf(time, true);
    // The node's placement is computed before the child is updated, and the node's bound is taken
    // from the child only afterwards.
    ComputeWorldPlacement();
    NiAVObject* child = GetActiveChild();
    if (!child)
    {
        ComputeWorldBound();
        return;
    }
    child->PropagateDown(time, runControllers);
    TakeActiveBound(child);
}

void NiSwitchNode::PropagateDownSelected(float time)
{
    // Only the time is saved here; the choice to run controllers stays that of the last
    // PropagateDown.
    m_fSavedTime = time;
    if (GetUpdateOnlyActiveChild())
        PropagateActiveSelected(time, false);
    else
        NiNode::PropagateDownSelected(time);
}

void NiSwitchNode::PropagateDownRigid(float time)
{
    m_fSavedTime = time;
    if (GetUpdateOnlyActiveChild())
        PropagateActiveSelected(time, true);
    else
        NiNode::PropagateDownRigid(time);
}

void NiSwitchNode::PropagateActiveSelected(float time, bool rigid)
{
    ++m_uiUpdateCounter;
    RunSelectedControllers(time);
    if (GetSelectiveUpdateTransforms())
        ComputeWorldPlacement();
    NiAVObject* child = GetActiveChild();
    if (!child)
    {
        ComputeWorldBound();
        return;
    }
    if (!rigid)
        PropagateChildSelected(child, time);
    else if (child->GetSelectiveUpdate())
        child->PropagateDownRigid(time);
    TakeActiveBound(child);
}

void NiSwitchNode::ComputeWorldBound()
{
    if (!GetUpdateOnlyActiveChild())
    {
        NiNode::ComputeWorldBound();
        return;
    }
    NiBoundSphere bound = GetWorldBound();
    // With no active child the bound keeps its centre and shrinks to radius zero.
    if (NiAVObject* child = GetActiveChild())
        bound = child->GetWorldBound();
    else
        bound.m_fRadius = 0.0f;
    SetWorldBound(bound);
}

void NiSwitchNode::MarkVisible(NiCamera& camera)
{
    NiAVObject* child = GetActiveChild();
    if (!child)
        return;
    const auto index = static_cast<std::uint32_t>(m_iIndex);
    // A child that became active through SetIndex after the last update still has an old stamp, so
    // it is updated here before culling.
    if (GetStamp(index) != m_uiUpdateCounter)
    {
        SetStamp(index, m_uiUpdateCounter);
        child->PropagateDown(m_fSavedTime, m_bUpdateControllers);
    }
    child->Cull(camera);
}

// --- streaming and cloning ------------------------------------------------------------------------

NiObject* NiSwitchNode::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiSwitchNode;
    CopyMembers(clone, context);
    return clone;
}

void NiSwitchNode::CopyMembers(NiSwitchNode* clone, NiCloneContext& context)
{
    NiNode::CopyMembers(clone, context);
    // Stamps and counter are not copied, so the clone's children start out stale.
    clone->m_usSwitchFlags = m_usSwitchFlags;
    clone->m_iIndex = m_iIndex;
}

void NiSwitchNode::LoadBinary(NiSceneStream& stream)
{
    NiNode::LoadBinary(stream);
    if (stream.GetVersion() >= NiSceneStream::MakeVersion(10, 0, 1, 2))
        stream.ReadU16(m_usSwitchFlags);
    else
        m_usSwitchFlags = static_cast<std::uint16_t>((stream.GetSavedObjectFlags() >> 8) & 0xFF);
    stream.ReadI32(m_iIndex);
}

void NiSwitchNode::SaveBinary(NiSceneStream& stream)
{
    NiNode::SaveBinary(stream);
    stream.WriteU16(m_usSwitchFlags);
    stream.WriteI32(m_iIndex);
}

bool NiSwitchNode::IsEqual(const NiObject* other) const
{
    // The base comparison comes before the cast. Of the switch flags only update-only-active
    // counts; other bits may differ.
    if (!NiNode::IsEqual(other))
        return false;
    const auto* node = static_cast<const NiSwitchNode*>(other);
    return m_iIndex == node->m_iIndex && GetUpdateOnlyActiveChild() == node->GetUpdateOnlyActiveChild();
}

void NiSwitchNode::DescribeFields(NiViewerStringArray& strings) const
{
    NiNode::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiSwitchNode"));
    strings.Add(NewViewerIntString("m_iIndex", m_iIndex));
    strings.Add(NewViewerBoolString("m_bUpdateOnlyActive", GetUpdateOnlyActiveChild()));
}
