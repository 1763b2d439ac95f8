/*
 * Keeps clips in a map by name, with one reference held for each entry, and rebuilds that map from
 * a stream in two steps. LoadBinary enters clips from external files at once and leaves only notes
 * in m_pkPending for the rest. ResolveLinks then fetches the linked objects, enters the finished
 * clips and frees the notes. Link IDs are read in the one and objects taken in the other in the
 * same order, so the two methods must change together.
 */
#include "engine/animation/NiKeyframeManager.h"

#include <vector>

#include "engine/animation/NiSequence.h"
#include "engine/animation/NiTextKeyExtraData.h"
#include "engine/main/NiAVObject.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiKeyframeManager, NiTimeController)

struct NiKeyframeManager::PendingEntries
{
    // One clip of an older file: the sequence carries the name, the stored value and the node
    // names with null controllers, and m_uiPairs tells how many controller links follow its text
    // key link.
    struct Inline
    {
        NiRefPtr<NiSequence> m_spSequence;
        std::uint32_t m_uiPairs = 0;
    };
    // Files from 4.1.0.3: the number of linked sequences.
    std::uint32_t m_uiLinked = 0;
    // Older files: sequences described in the block, controllers and text keys to link.
    std::vector<Inline> m_kInline;
};

NiKeyframeManager::NiKeyframeManager() = default;

NiKeyframeManager::~NiKeyframeManager()
{
    RemoveAllSequences();
    // Notes are left over only when a load was not followed by ResolveLinks; otherwise the pointer
    // is null.
    delete m_pkPending;
}

void NiKeyframeManager::RemoveAllSequences()
{
    // The pointers are gathered first and the map emptied before a reference is dropped, so no
    // entry outlives the sequence it points to.
    std::vector<NiSequence*> held;
    for (NiHashMap::Pos pos = m_kSequencesByName.GetFirstPos(); pos;)
    {
        NiHashMap::Word key = 0;
        NiHashMap::Word value = 0;
        m_kSequencesByName.GetNext(pos, key, value);
        held.push_back(NiHashMap::FromWord<NiSequence*>(value));
    }
    m_kSequencesByName.RemoveAll();
    for (NiSequence* sequence : held)
        sequence->DropReference();
}

bool NiKeyframeManager::AddSequence(NiSequence* sequence)
{
    if (!sequence || !sequence->GetName())
        return false;
    // The new reference comes before the old one is dropped: entering the same sequence again
    // under its name would otherwise release it while it is still needed.
    sequence->AddReference();
    NiSequence* previous = nullptr;
    if (m_kSequencesByName.GetAt(sequence->GetName(), previous))
        previous->DropReference();
    m_kSequencesByName.SetAt(sequence->GetName(), sequence);
    return true;
}

NiSequence* NiKeyframeManager::GetSequence(const char* name) const
{
    // The pointer is borrowed: no reference is added for the caller, and an unknown name gives
    // null.
    NiSequence* sequence = nullptr;
    return m_kSequencesByName.GetAt(name, sequence) ? sequence : nullptr;
}

bool NiKeyframeManager::AcceptsTarget() const
{
    return NiIsOfClass(NiAVObject::ms_kClassInfo, m_pTarget);
}

NiObject* NiKeyframeManager::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiKeyframeManager;
    CopyMembers(clone, context);
    // The clone shares the sequences instead of copying them; AddSequence takes a further
    // reference to each. Pending notes are not carried over.
    for (NiHashMap::Pos pos = m_kSequencesByName.GetFirstPos(); pos;)
    {
        NiHashMap::Word key = 0;
        NiHashMap::Word value = 0;
        m_kSequencesByName.GetNext(pos, key, value);
        clone->AddSequence(NiHashMap::FromWord<NiSequence*>(value));
    }
    return clone;
}

void NiKeyframeManager::LoadBinary(NiSceneStream& stream)
{
    NiTimeController::LoadBinary(stream);
    delete m_pkPending;
    m_pkPending = new PendingEntries;
    std::uint32_t count = 0;
    stream.ReadU32(count);
    // An entry takes at least its flag and a link or a name length.
    if (!stream.CheckCount(count, 5))
        count = 0;
    const bool old = stream.GetVersion() < NiSequence::kBlockVersion;
    for (std::uint32_t i = 0; i < count && !stream.IsShortRead(); ++i)
    {
        std::uint8_t external = 0;
        stream.ReadU8(external);
        // Older files name every entry, newer ones only the external entries; a linked entry has
        // no name here and brings its own.
        char* name = old || external ? stream.ReadString() : nullptr;
        if (external)
        {
            char* fileName = stream.ReadString();
            std::uint32_t index = 0;
            stream.ReadU32(index);
            // A file that cannot be loaded leaves its clip out.
            if (NiRefPtr<NiSequence> sequence = NiSequence::SequenceFromFile(fileName, index, name))
                AddSequence(sequence);
            delete[] fileName;
        }
        else if (!old)
        {
            stream.ReadLinkID();
            ++m_pkPending->m_uiLinked;
        }
        else
        {
            PendingEntries::Inline entry;
            entry.m_spSequence = new NiSequence(name, NiSequence::kDefaultSize, NiSequence::kDefaultSize);
            std::uint32_t stored = 0;
            stream.ReadU32(stored);
            entry.m_spSequence->SetStoredValue(stored);
            stream.ReadLinkID();
            stream.ReadU32(entry.m_uiPairs);
            // A count that cannot fit becomes 0 in the entry itself, so ResolveLinks asks for no
            // more controllers than links were read here.
            if (!stream.CheckCount(entry.m_uiPairs, 8))
                entry.m_uiPairs = 0;
            for (std::uint32_t p = 0; p < entry.m_uiPairs; ++p)
            {
                char* nodeName = stream.ReadString();
                // Only the name can be stored now; the null stands in for the controller until its
                // link is resolved.
                entry.m_spSequence->AddNamedController(nodeName, nullptr);
                delete[] nodeName;
                stream.ReadLinkID();
            }
            m_pkPending->m_kInline.push_back(entry);
        }
        delete[] name;
    }
}

void NiKeyframeManager::ResolveLinks(NiSceneStream& stream)
{
    NiTimeController::ResolveLinks(stream);
    if (!m_pkPending)
        return;
    // A stream fills either this count or the inline list, since the version decides for all
    // entries. A link that gives null is turned away by AddSequence.
    for (std::uint32_t i = 0; i < m_pkPending->m_uiLinked; ++i)
        AddSequence(stream.NextLinkedObject<NiSequence>());
    for (PendingEntries::Inline& entry : m_pkPending->m_kInline)
    {
        // Stays valid through the pass because the entry's reference keeps the description alive;
        // the map receives the newly built sequence, not this one.
        NiSequence* described = entry.m_spSequence;
        entry.m_spSequence->SetTextKeys(stream.NextLinkedObject<NiTextKeyExtraData>());
        // The pairs were read with their names; the controllers come now, in order.
        NiRefPtr<NiSequence> sequence =
            new NiSequence(described->GetName(), NiSequence::kDefaultSize, NiSequence::kDefaultSize);
        sequence->SetStoredValue(described->GetStoredValue());
        sequence->SetTextKeys(described->GetTextKeys());
        for (std::uint32_t p = 0; p < entry.m_uiPairs; ++p)
            sequence->AddNamedController(described->GetNameAt(p), stream.NextLinkedObject<NiTimeController>());
        AddSequence(sequence);
    }
    delete m_pkPending;
    m_pkPending = nullptr;
}

bool NiKeyframeManager::IsEqual(const NiObject* other) const
{
    // Goes straight to NiObject, so neither the controller's own fields nor the clips take part in
    // the comparison.
    return NiObject::IsEqual(other);
}

void NiKeyframeManager::DescribeFields(NiViewerStringArray& strings) const
{
    strings.Add(NewViewerTitleString("NiKeyframeManager"));
}
