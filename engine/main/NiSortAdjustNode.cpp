/*
 * Lets a branch of the scene be gathered with a different sorter than its surroundings.
 * MarkVisible swaps the renderer's sorter, runs the normal node pass over the branch and puts the
 * former sorter back. The mode and the node's own sorter are also cloned, streamed and compared
 * with it.
 */
#include "engine/main/NiSortAdjustNode.h"

#include "engine/main/NiAccumulator.h"
#include "engine/main/NiCamera.h"
#include "engine/main/NiRenderer.h"
#include "engine/main/NiSceneStream.h"

NI_IMPLEMENT_CLASS_INFO(NiSortAdjustNode, NiNode)

NiSortAdjustNode::NiSortAdjustNode() = default;

NiSortAdjustNode::~NiSortAdjustNode()
{
    m_spSorter = nullptr;
}

NiAccumulator* NiSortAdjustNode::GetAccumulator() const
{
    return m_spSorter;
}

void NiSortAdjustNode::SetAccumulator(NiAccumulator* sorter)
{
    m_spSorter = sorter;
}

void NiSortAdjustNode::MarkVisible(NiCamera& camera)
{
    NiRenderer* renderer = camera.GetRenderer();
    if (!renderer || m_eSortingMode == SORTING_INHERIT)
    {
        NiNode::MarkVisible(camera);
        return;
    }
    // A counted reference, so the former sorter stays alive until it is put back, even if the
    // renderer lets go of it meanwhile.
    NiRefPtr<NiAccumulator> saved = renderer->GetSorter();
    if (m_eSortingMode == SORTING_SUBSORT && m_spSorter)
    {
        renderer->SetSorter(m_spSorter);
        // If the sorter declines to begin, control falls through and the branch is gathered with
        // no sorter, as it is for a subsort node that has none.
        if (m_spSorter->BeginSortedDraw(&camera))
        {
            NiNode::MarkVisible(camera);
            m_spSorter->EndSortedDraw();
            renderer->SetSorter(saved);
            return;
        }
    }
    renderer->SetSorter(nullptr);
    NiNode::MarkVisible(camera);
    renderer->SetSorter(saved);
}

NiObject* NiSortAdjustNode::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiSortAdjustNode;
    CopyMembers(clone, context);
    clone->m_eSortingMode = m_eSortingMode;
    if (m_spSorter)
        clone->m_spSorter = static_cast<NiAccumulator*>(m_spSorter->MakeClone(context));
    return clone;
}

void NiSortAdjustNode::LoadBinary(NiSceneStream& stream)
{
    NiNode::LoadBinary(stream);
    stream.ReadU32(m_eSortingMode);
    // The link is just noted here; ResolveLinks picks the object up later. Links are taken in the
    // order they were read, so the base class goes first in both methods.
    stream.ReadLinkID();
}

void NiSortAdjustNode::ResolveLinks(NiSceneStream& stream)
{
    NiNode::ResolveLinks(stream);
    m_spSorter = stream.NextLinkedObject<NiAccumulator>();
}

bool NiSortAdjustNode::RegisterForSave(NiSceneStream& stream)
{
    if (!NiNode::RegisterForSave(stream))
        return false;
    if (m_spSorter)
        m_spSorter->RegisterForSave(stream);
    return true;
}

void NiSortAdjustNode::SaveBinary(NiSceneStream& stream)
{
    NiNode::SaveBinary(stream);
    stream.WriteU32(m_eSortingMode);
    stream.WriteLinkIndex(m_spSorter);
}

bool NiSortAdjustNode::IsEqual(const NiObject* other) const
{
    if (!NiNode::IsEqual(other))
        return false;
    const auto* node = static_cast<const NiSortAdjustNode*>(other);
    if (m_eSortingMode != node->m_eSortingMode)
        return false;
    const NiAccumulator* a = m_spSorter;
    const NiAccumulator* b = node->m_spSorter;
    // Sorters are compared by content, not by address; two absent ones are equal, one absent is
    // not.
    return (!a && !b) || (a && b && a->IsEqual(b));
}

void NiSortAdjustNode::FinishClone(NiCloneContext& context)
{
    NiNode::FinishClone(context);
    if (m_spSorter)
        m_spSorter->FinishClone(context);
}
