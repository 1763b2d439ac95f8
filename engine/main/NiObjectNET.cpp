/*
 * Manages an object's name, its extra data and its chain of controllers, and carries all three
 * through loading, saving, comparing and cloning. Extra data sits in an array sorted by name
 * without duplicates, which lets lookups use binary search; additions go through InsertExtraData
 * to keep that order. Loading first queues link ids, then resolves them in the same order, and
 * AfterResolveLinks finally converts the old extra data chain and cuts cyclic controller chains.
 * Saving registers the linked objects before their link indices are written.
 */
#include "engine/main/NiObjectNET.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "engine/main/NiCloneContext.h"
#include "engine/main/NiExtraData.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiText.h"
#include "engine/main/NiTextBlock.h"
#include "engine/main/NiTimeController.h"
#include "engine/main/NiVertWeightsExtraData.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiObjectNET, NiObject)

namespace
{
const char* NameOf(const NiExtraData* extraData)
{
    const char* name = extraData ? extraData->GetName() : nullptr;
    return name ? name : "";
}
} // namespace

NiObjectNET::NiObjectNET() = default;

NiObjectNET::~NiObjectNET()
{
    NiTextBlock::Free(m_pcName, m_bNameInBlock);
    RemoveAllExtraData();
    // Controllers that outlive this object (held elsewhere) must not keep pointing at it.
    for (NiTimeController* controller = m_spControllers; controller; controller = controller->GetNext())
        if (controller->GetTarget() == this)
            controller->ClearTarget();
}

void NiObjectNET::SetName(const char* name)
{
    // Copied before the old text is freed, so the caller may pass the current name itself.
    char* copy = NiCopyText(name);
    NiTextBlock::Free(m_pcName, m_bNameInBlock);
    m_pcName = copy;
    m_bNameInBlock = false;
}

// --- extra data -------------------------------------------------------------------------------

bool NiObjectNET::Search(const char* name, std::uint32_t& index) const
{
    // Searches the half-open range from low to high. On a miss, low ends where the name would
    // belong: looking for "D" in "A", "C", "E" moves low to 2, then high to 2, and gives index 2
    // with false.
    std::uint32_t low = 0;
    std::uint32_t high = m_uiExtraDataSize;
    while (low < high)
    {
        const std::uint32_t middle = low + (high - low) / 2;
        const int order = std::strcmp(NameOf(m_aspExtraData[middle]), name);
        if (order == 0)
        {
            index = middle;
            return true;
        }
        if (order < 0)
            low = middle + 1;
        else
            high = middle;
    }
    index = low;
    return false;
}

NiExtraData* NiObjectNET::FindExtraData(const char* name) const
{
    std::uint32_t index = 0;
    if (!name || !Search(name, index))
        return nullptr;
    return m_aspExtraData[index];
}

NiExtraData* NiObjectNET::GetExtraDataAt(std::uint32_t index) const
{
    return index < m_uiExtraDataSize ? m_aspExtraData[index].Get() : nullptr;
}

bool NiObjectNET::AddExtraData(const char* name, NiExtraData* extraData)
{
    if (!name || !extraData)
        return false;
    // An unnamed entry takes the given name, while one that has a name must already match it. An
    // empty string counts as a name here, unlike in AddExtraDataAutoNamed.
    if (!extraData->GetName())
        extraData->SetName(name);
    else if (std::strcmp(extraData->GetName(), name) != 0)
        return false;
    return InsertExtraData(extraData);
}

bool NiObjectNET::AddExtraDataAutoNamed(NiExtraData* extraData)
{
    if (!extraData)
        return false;
    // An empty name is saved as no name, so it is named as none would be.
    if (!extraData->GetName() || !*extraData->GetName())
    {
        const std::string className = extraData->GetTypeRecord()->GetName();
        // The generated name is the class name up to "ExtraData" plus the current entry count: an
        // NiVertWeightsExtraData added to an array of two becomes "NiVertWeightsED002". Without
        // that part in the class name, only the suffix is used.
        const std::size_t found = className.find("ExtraData");
        std::string name = found == std::string::npos ? std::string() : className.substr(0, found);
        char suffix[24];
        std::snprintf(suffix, sizeof(suffix), "ED%03u", m_uiExtraDataSize);
        name += suffix;
        extraData->SetName(name.c_str());
    }
    return InsertExtraData(extraData);
}

// Puts the entry at the end and swaps it down to its sorted place. Adding "B" to "A", "C" swaps it
// once with "C" and stops at "A". Returns false for null or for a name already present; existing
// entries then keep their order.
bool NiObjectNET::InsertExtraData(NiExtraData* extraData)
{
    if (!extraData)
        return false;
    // Holds a reference from the start, so an entry nobody else holds is released if it is
    // refused.
    NiRefPtr<NiExtraData> entry(extraData);
    // A full array grows from 0 to 1, 3, 7, 15 and so on, so repeated additions seldom reallocate.
    if (m_uiExtraDataSize == m_uiExtraDataCapacity)
        SetExtraDataSize(m_uiExtraDataCapacity ? 2 * m_uiExtraDataCapacity + 1 : 1);
    const char* name = NameOf(extraData);
    ++m_uiExtraDataStamp;
    std::uint32_t i = m_uiExtraDataSize++;
    m_aspExtraData[i] = std::move(entry);
    while (i > 0)
    {
        const int order = std::strcmp(NameOf(m_aspExtraData[i - 1]), name);
        if (order == 0)
        {
            // The newcomer, not the older entry, is dropped. Larger names it has already passed
            // move back down as the gap closes.
            RemoveExtraDataAt(i);
            return false;
        }
        if (order < 0)
            break;
        std::swap(m_aspExtraData[i - 1], m_aspExtraData[i]);
        --i;
    }
    return true;
}

bool NiObjectNET::RemoveExtraData(const char* name)
{
    std::uint32_t index = 0;
    return name && Search(name, index) && RemoveExtraDataAt(index);
}

bool NiObjectNET::RemoveExtraDataAt(std::uint32_t index)
{
    if (index >= m_uiExtraDataSize)
        return false;
    // Keeps the entry alive until the method returns, so its release cannot run while the array is
    // half shifted.
    NiRefPtr<NiExtraData> removed = std::move(m_aspExtraData[index]);
    ++m_uiExtraDataStamp;
    // Closing the gap keeps the array sorted and dense: removing index 1 from "A", "B", "C" leaves
    // "A", "C" and an empty third slot.
    for (std::uint32_t i = index + 1; i < m_uiExtraDataSize; ++i)
        m_aspExtraData[i - 1] = std::move(m_aspExtraData[i]);
    --m_uiExtraDataSize;
    m_aspExtraData[m_uiExtraDataSize] = nullptr;
    return true;
}

void NiObjectNET::RemoveAllExtraData()
{
    ++m_uiExtraDataStamp;
    for (std::uint32_t i = m_uiExtraDataSize; i-- > 0;)
        m_aspExtraData[i] = nullptr;
    delete[] m_aspExtraData;
    m_aspExtraData = nullptr;
    m_uiExtraDataSize = 0;
    // With the capacity also at zero, the next insertion allocates a new array.
    m_uiExtraDataCapacity = 0;
}

bool NiObjectNET::SetExtraDataSize(std::uint32_t capacity)
{
    if (capacity == 0)
        return false;
    // A request below the entry count is raised to it, so shrinking never loses entries; with 5
    // entries, a request for 3 gives 5.
    if (capacity < m_uiExtraDataSize)
        capacity = m_uiExtraDataSize;
    auto* entries = new NiRefPtr<NiExtraData>[capacity];
    for (std::uint32_t i = 0; i < m_uiExtraDataSize; ++i)
        entries[i] = std::move(m_aspExtraData[i]);
    delete[] m_aspExtraData;
    m_aspExtraData = entries;
    m_uiExtraDataCapacity = capacity;
    return true;
}

// --- controllers --------------------------------------------------------------------------------

NiTimeController* NiObjectNET::GetControllers() const
{
    return m_spControllers;
}

void NiObjectNET::SetControllers(NiTimeController* controller)
{
    m_spControllers = controller;
}

void NiObjectNET::PrependController(NiTimeController* controller)
{
    if (!controller)
        return;
    // The old head must be linked before the head changes; in the other order the controller would
    // become its own successor.
    controller->SetNext(m_spControllers);
    m_spControllers = controller;
}

void NiObjectNET::RemoveController(NiTimeController* controller)
{
    if (!controller || !m_spControllers)
        return;
    // Keep it alive while it is unlinked.
    NiRefPtr<NiTimeController> keep(controller);
    if (m_spControllers == controller)
    {
        m_spControllers = controller->GetNext();
    }
    else
    {
        NiTimeController* previous = m_spControllers;
        while (previous->GetNext() && previous->GetNext() != controller)
            previous = previous->GetNext();
        // The end of the chain was reached without finding the controller, so its own next link
        // must stay untouched.
        if (!previous->GetNext())
            return;
        previous->SetNext(controller->GetNext());
    }
    // The removed controller must not lead into the chain it has left.
    controller->SetNext(nullptr);
}

NiTimeController* NiObjectNET::FindController(const NiClassInfo& record) const
{
    for (NiTimeController* controller = m_spControllers; controller; controller = controller->GetNext())
        if (NiIsOfClass(record, controller))
            return controller;
    return nullptr;
}

// --- streaming ----------------------------------------------------------------------------------

void NiObjectNET::LoadBinary(NiSceneStream& stream)
{
    NiObject::LoadBinary(stream);
    NiTextBlock::Free(m_pcName, m_bNameInBlock);
    m_pcName = stream.ReadString(m_bNameInBlock);
    // The form read here decides how many links are queued, so ResolveLinks must test the same
    // version and take extra data before the controller.
    if (stream.GetVersion() >= NiSceneStream::MakeVersion(5, 0, 0, 11))
        stream.ReadLinkIDList();
    else
        stream.ReadLinkID();
    stream.ReadLinkID();
}

void NiObjectNET::ResolveLinks(NiSceneStream& stream)
{
    NiObject::ResolveLinks(stream);
    if (stream.GetVersion() >= NiSceneStream::MakeVersion(5, 0, 0, 11))
    {
        const std::uint32_t count = stream.NextLinkCount();
        // Reserving room for the whole list avoids growing it step by step. Null links are skipped
        // by the add, and entries are sorted by name whatever their order in the file.
        if (count > m_uiExtraDataCapacity)
            SetExtraDataSize(count);
        for (std::uint32_t i = 0; i < count; ++i)
            AddExtraDataAutoNamed(stream.NextLinkedObject<NiExtraData>());
        // Obsolete weights go while the entries are at hand; nothing can look at
        // the array before the load ends.
        RemoveVertWeights();
    }
    else
    {
        // The chain is taken over (counted) once every link is resolved.
        m_pkOldExtraDataHead = stream.NextLinkedObject<NiExtraData>(true);
    }
    m_spControllers = stream.NextLinkedObject<NiTimeController>();
}

void NiObjectNET::AfterResolveLinks(NiSceneStream& stream)
{
    NiObject::AfterResolveLinks(stream);
    if (stream.GetVersion() < NiSceneStream::MakeVersion(5, 0, 0, 11))
    {
        // Every step clears the link it follows, and the walk stops at the first entry
        // already taken, so a cyclic chain ends at its first repeat.
        NiExtraData* extraData = m_pkOldExtraDataHead;
        m_pkOldExtraDataHead = nullptr;
        while (extraData)
        {
            // The successor is read before the link is cleared, or the rest of the chain would be
            // lost.
            NiExtraData* next = extraData->GetOldNext();
            extraData->SetOldNext(nullptr);
            if (extraData->GetName() && FindExtraData(extraData->GetName()) == extraData)
                break;
            AddExtraDataAutoNamed(extraData);
            extraData = next;
        }
        RemoveVertWeights();
    }
    if (!m_spControllers || !m_spControllers->GetNext())
        return;
    // A damaged file may link a controller chain back onto itself; cut it at the first
    // repeat so that walks over the chain end.
    NiTPointerMap<NiTimeController, bool> seen;
    for (NiTimeController* controller = m_spControllers; controller; controller = controller->GetNext())
    {
        // Recorded before its successor is tested, so a controller linked to itself is caught too.
        // For A, B, C and back to A, the link from C is cleared and all three stay in the chain.
        seen.SetAt(controller, true);
        bool repeated = false;
        if (controller->GetNext() && seen.GetAt(controller->GetNext(), repeated))
        {
            controller->SetNext(nullptr);
            break;
        }
    }
}

void NiObjectNET::RemoveVertWeights()
{
    // Walks backwards because a removal shifts only the later entries, which have already been
    // checked.
    for (std::uint32_t i = m_uiExtraDataSize; i-- > 0;)
        if (NiIsExactly(NiVertWeightsExtraData::ms_kClassInfo, m_aspExtraData[i]))
            RemoveExtraDataAt(i);
}

bool NiObjectNET::RegisterForSave(NiSceneStream& stream)
{
    // Stopping when the object is already registered ends the recursion if linked objects lead
    // back here.
    if (!NiObject::RegisterForSave(stream))
        return false;
    for (std::uint32_t i = 0; i < m_uiExtraDataSize; ++i)
        if (m_aspExtraData[i] && m_aspExtraData[i]->IsStreamable())
            m_aspExtraData[i]->RegisterForSave(stream);
    if (NiTimeController* controller = NiTimeController::FirstStreamable(m_spControllers))
        controller->RegisterForSave(stream);
    return true;
}

void NiObjectNET::SaveBinary(NiSceneStream& stream)
{
    NiObject::SaveBinary(stream);
    stream.WriteString(m_pcName);
    std::uint32_t count = 0;
    // This test must match the one in the writing loop below, or the stored count would differ
    // from the number of links. It also matches RegisterForSave, so the entries written are those
    // registered.
    for (std::uint32_t i = 0; i < m_uiExtraDataSize; ++i)
        if (m_aspExtraData[i] && m_aspExtraData[i]->IsStreamable())
            ++count;
    stream.WriteU32(count);
    for (std::uint32_t i = 0; i < m_uiExtraDataSize; ++i)
        if (m_aspExtraData[i] && m_aspExtraData[i]->IsStreamable())
            stream.WriteLinkIndex(m_aspExtraData[i]);
    stream.WriteLinkIndex(NiTimeController::FirstStreamable(m_spControllers));
}

bool NiObjectNET::IsEqual(const NiObject* other) const
{
    if (!NiObject::IsEqual(other))
        return false;
    // The cast relies on the base having found equal class names and a non-null other.
    const auto* net = static_cast<const NiObjectNET*>(other);
    if (!NiSameText(m_pcName, net->m_pcName) || m_uiExtraDataSize != net->m_uiExtraDataSize)
        return false;
    // Comparing slot by slot works because both arrays are sorted by name. An empty slot makes the
    // objects unequal, even when both sides have one.
    for (std::uint32_t i = 0; i < m_uiExtraDataSize; ++i)
    {
        const NiExtraData* mine = m_aspExtraData[i];
        const NiExtraData* theirs = net->m_aspExtraData[i];
        // The value classes compare values only, so the names are compared here.
        if (!mine || !theirs || !NiSameText(mine->GetName(), theirs->GetName()) || !mine->IsEqual(theirs))
            return false;
    }
    // Equal lengths guarantee that theirs is not null while mine still has controllers to compare.
    if (NiTimeController::ChainLength(m_spControllers) != NiTimeController::ChainLength(net->m_spControllers))
        return false;
    const NiTimeController* theirs = net->m_spControllers;
    for (const NiTimeController* mine = m_spControllers; mine; mine = mine->GetNext(), theirs = theirs->GetNext())
        if (!mine->IsEqual(theirs))
            return false;
    return true;
}

void NiObjectNET::DescribeFields(NiViewerStringArray& strings) const
{
    NiObject::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiObjectNET"));
    strings.Add(NewViewerTextString("m_pcName", m_pcName));
    for (std::uint32_t i = 0; i < m_uiExtraDataSize; ++i)
        if (m_aspExtraData[i])
            m_aspExtraData[i]->DescribeFields(strings);
    for (const NiTimeController* controller = m_spControllers; controller; controller = controller->GetNext())
        controller->DescribeFields(strings);
}

void NiObjectNET::FinishClone(NiCloneContext& context)
{
    // The base marks this object as processed before its links are followed, so a path leading
    // back here does not start the pass again.
    NiObject::FinishClone(context);
    bool done = false;
    for (std::uint32_t i = 0; i < m_uiExtraDataSize; ++i)
        if (m_aspExtraData[i] && !context.m_kProcessedMap.GetAt(m_aspExtraData[i], done))
            m_aspExtraData[i]->FinishClone(context);
    if (m_spControllers && !context.m_kProcessedMap.GetAt(m_spControllers, done))
        m_spControllers->FinishClone(context);
}

void NiObjectNET::CopyMembers(NiObjectNET* clone, NiCloneContext& context)
{
    // Records the clone before extra data and controllers are copied, so that their copying can
    // already find it in the context.
    NiObject::CopyMembers(clone, context);
    // In the remaining mode, NAME_NONE, the clone stays unnamed. With NAME_APPEND and '$', "Box"
    // becomes "Box$".
    if (m_pcName && context.m_iNameMode == NiCloneContext::NAME_COPY)
    {
        clone->SetName(m_pcName);
    }
    else if (m_pcName && context.m_iNameMode == NiCloneContext::NAME_APPEND)
    {
        std::string name = m_pcName;
        name += context.m_cAppendChar;
        clone->SetName(name.c_str());
    }
    // Entries that are not cloneable are left out, so the clone may hold fewer than the source.
    for (std::uint32_t i = 0; i < m_uiExtraDataSize; ++i)
        if (m_aspExtraData[i] && m_aspExtraData[i]->IsCloneable())
            clone->AddExtraDataAutoNamed(static_cast<NiExtraData*>(m_aspExtraData[i]->MakeClone(context)));
    if (m_spControllers)
        clone->m_spControllers = static_cast<NiTimeController*>(m_spControllers->MakeClone(context));
}
