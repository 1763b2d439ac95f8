#include "engine/main/NiLODNode.h"

#include "engine/main/NiRangeLODData.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiLODNode, NiSwitchNode)

std::int32_t NiLODNode::ms_iForcedLODLevel = -1;

namespace
{
constexpr std::uint32_t kLinkedDataVersion = NiSceneStream::MakeVersion(10, 0, 1, 12);
} // namespace

NiLODNode::NiLODNode()
{
    SetIndex(0);
}

NiLODNode::~NiLODNode()
{
    m_spLODData = nullptr;
}

NiLODData* NiLODNode::GetLODData() const
{
    return m_spLODData;
}

void NiLODNode::SetLODData(NiLODData* data)
{
    m_spLODData = data;
}

void NiLODNode::SetForcedLODLevel(std::int32_t level)
{
    ms_iForcedLODLevel = level < -1 ? -1 : level;
}

void NiLODNode::ComputeWorldPlacement()
{
    NiSwitchNode::ComputeWorldPlacement();
    if (m_spLODData)
        m_spLODData->UpdateWorldData(*this);
}

void NiLODNode::MarkVisible(NiCamera& camera)
{
    std::int32_t index = GetIndex();
    // The forced level counts only inside this branch, so a node with automatic choice off or
    // without data starts from its current index.
    if (m_bAutoLOD && m_spLODData)
    {
        index = m_spLODData->GetLODLevel(camera, *this);
        if (ms_iForcedLODLevel >= 0)
            index = m_spLODData->GetLODIndex(ms_iForcedLODLevel);
    }
    // Steps down to the nearest filled slot: with four slots of which 2 and 3 are empty, index 3
    // becomes 1. If nothing at or below the index is filled, it ends at -1 and no child is chosen.
    while (index >= 0 && (static_cast<std::uint32_t>(index) >= GetArrayCount() ||
                          !GetAt(static_cast<std::uint32_t>(index))))
        --index;
    SetIndex(index);
    NiSwitchNode::MarkVisible(camera);
}

NiObject* NiLODNode::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiLODNode;
    CopyMembers(clone, context);
    clone->m_bAutoLOD = m_bAutoLOD;
    // Duplicated, not shared, because the world-space data depends on each node's own placement.
    if (m_spLODData)
        clone->m_spLODData = m_spLODData->Duplicate();
    return clone;
}

void NiLODNode::LoadBinary(NiSceneStream& stream)
{
    NiSwitchNode::LoadBinary(stream);
    if (stream.GetVersion() >= kLinkedDataVersion)
    {
        // The object is fetched later, in ResolveLinks, which must use the same version test or it
        // would ask for a link that was not read here.
        stream.ReadLinkID();
        return;
    }
    auto* ranges = new NiRangeLODData;
    m_spLODData = ranges;
    ranges->LoadRanges(stream);
}

void NiLODNode::ResolveLinks(NiSceneStream& stream)
{
    NiSwitchNode::ResolveLinks(stream);
    if (stream.GetVersion() >= kLinkedDataVersion)
        m_spLODData = stream.NextLinkedObject<NiLODData>();
}

bool NiLODNode::RegisterForSave(NiSceneStream& stream)
{
    if (!NiSwitchNode::RegisterForSave(stream))
        return false;
    if (m_spLODData)
        m_spLODData->RegisterForSave(stream);
    return true;
}

void NiLODNode::SaveBinary(NiSceneStream& stream)
{
    NiSwitchNode::SaveBinary(stream);
    stream.WriteLinkIndex(m_spLODData);
}

bool NiLODNode::IsEqual(const NiObject* other) const
{
    if (!NiSwitchNode::IsEqual(other))
        return false;
    const NiLODData* a = m_spLODData;
    const NiLODData* b = static_cast<const NiLODNode*>(other)->m_spLODData;
    // Two nodes without data match; one with and one without do not.
    if (!a || !b)
        return !a && !b;
    return a->GetTypeRecord() == b->GetTypeRecord() && a->IsEqual(b);
}

void NiLODNode::DescribeFields(NiViewerStringArray& strings) const
{
    NiSwitchNode::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiLODNode"));
    if (m_spLODData)
        m_spLODData->DescribeFields(strings);
    else
        strings.Add(NiFormatViewerString("NULL LOD Data"));
}
