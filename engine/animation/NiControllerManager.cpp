/*
 * Owns a slot array of sequences with an index from name to slot, and updates them all from one
 * controller. Sequences enter through AddSequence or ResolveLinks, which set their manager pointer
 * and put them in the first empty slot. RemoveSequence leaves a hole, so walks run to the end
 * index and skip null slots. Cloning and loading work in two phases: sequences are first collected
 * unbound, then bound to the target in FinishClone or AfterResolveLinks. Fades and morphs are
 * carried out by the sequences themselves.
 */
#include "engine/animation/NiControllerManager.h"

#include <string>
#include <vector>

#include "engine/animation/NiControllerSequence.h"
#include "engine/main/NiAVObject.h"
#include "engine/main/NiCloneContext.h"
#include "engine/main/NiDefaultAVObjectPalette.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiControllerManager, NiTimeController)

namespace
{
// First stream version whose manager record holds a palette link. For older files
// AfterResolveLinks builds a palette from the target.
constexpr std::uint32_t kManagerPaletteVersion = NiSceneStream::MakeVersion(10, 1, 0, 104);

NiAVObject* SceneObject(NiObjectNET* object)
{
    return NiIsOfClass(NiAVObject::ms_kClassInfo, object) ? static_cast<NiAVObject*>(object) : nullptr;
}
} // namespace

NiControllerManager::NiControllerManager() = default;

NiControllerManager::NiControllerManager(NiAVObject* target, bool cumulative) : m_bCumulative(cumulative)
{
    SetTarget(target);
    m_spObjectPalette = new NiDefaultAVObjectPalette(target);
}

NiControllerManager::~NiControllerManager()
{
    // The sequences may outlive this manager; they must not point back at it.
    for (std::uint32_t i = 0; i < m_kSequences.GetEndIndex(); ++i)
    {
        NiControllerSequence* sequence = m_kSequences.GetAt(i);
        // A sequence whose manager pointer names another manager keeps its bindings.
        if (sequence && sequence->GetManager() == this)
        {
            sequence->ClearBindings();
            sequence->SetManager(nullptr);
        }
    }
}

void NiControllerManager::NameAccumRoot(NiControllerSequence* sequence) const
{
    // A name the sequence already has wins; the target's name is only the fallback. Without a
    // named target the sequence stays as it is.
    if (!sequence->GetAccumRootName() && m_pTarget && m_pTarget->GetName())
        sequence->SetAccumRootName(m_pTarget->GetName());
}

void NiControllerManager::Insert(NiControllerSequence* sequence)
{
    // The index stores slot numbers, so a sequence must not change slots while it is listed. One
    // without a name can be reached only by its slot.
    const std::int32_t slot = m_kSequences.AddFirstEmpty(sequence);
    if (sequence->GetName() && slot >= 0)
        m_kSequenceIndex.SetAt(sequence->GetName(), static_cast<std::uint32_t>(slot));
}

bool NiControllerManager::AddSequence(NiControllerSequence* sequence, const char* name, bool bind)
{
    // A sequence has at most one manager. One that already has a manager is refused, even if it is
    // this one.
    if (!sequence || sequence->GetManager())
        return false;
    // The caller may pass a new sequence that nobody holds yet. This reference keeps it alive
    // through binding and, if binding fails, releases it on return.
    NiRefPtr<NiControllerSequence> keep(sequence);
    // BindToManager is given only the target, so the manager pointer is set beforehand. A failed
    // bind clears it again, which leaves the sequence free to be added later.
    sequence->SetManager(this);
    NameAccumRoot(sequence);
    if (bind && !sequence->BindToManager(SceneObject(m_pTarget)))
    {
        sequence->SetManager(nullptr);
        return false;
    }
    // Renaming has to precede Insert, which indexes the sequence under the name it has at that
    // moment.
    if (name)
        sequence->SetName(name);
    Insert(sequence);
    return true;
}

NiControllerSequence* NiControllerManager::AddSequenceFromStream(NiSceneStream& stream, std::uint32_t index,
                                                                 const char* name)
{
    NiRefPtr<NiControllerSequence> sequence = NiControllerSequence::ControllerSequenceFromStream(stream, index);
    if (!sequence)
        return nullptr;
    NameAccumRoot(sequence);
    // A loaded sequence that already has a manager is not added again; the check below then
    // accepts it only if that manager is this one.
    if (!sequence->GetManager() && !AddSequence(sequence, name, true))
        return nullptr;
    return sequence->GetManager() == this ? sequence.Get() : nullptr;
}

NiRefPtr<NiControllerSequence> NiControllerManager::RemoveSequence(NiControllerSequence* sequence)
{
    // A null argument runs to the end and is reported as not found, instead of matching an empty
    // slot.
    std::uint32_t slot = 0;
    while (slot < m_kSequences.GetEndIndex() && (!sequence || m_kSequences.GetAt(slot) != sequence))
        ++slot;
    if (slot == m_kSequences.GetEndIndex())
        return nullptr;
    // Detached first: an active sequence would otherwise stay weighted inside the blend
    // interpolators with no record left to take it out.
    sequence->Deactivate(0.0f, false);
    // This reference keeps the sequence alive while its bindings are cleared, and then passes to
    // the caller.
    NiRefPtr<NiControllerSequence> removed = m_kSequences.RemoveAt(slot);
    // Index entries are matched by slot, not by the sequence's current name. If slot 3 was indexed
    // as "Walk" and the sequence was later renamed "Run", the "Walk" entry still holds 3 and would
    // otherwise lead to whatever fills slot 3 next. The names are copied first and removed
    // afterwards, so the map does not change during the walk.
    std::vector<std::string> names;
    for (NiHashMap::Pos pos = m_kSequenceIndex.GetFirstPos(); pos;)
    {
        NiHashMap::Word key = 0;
        NiHashMap::Word value = 0;
        m_kSequenceIndex.GetNext(pos, key, value);
        if (value == slot)
            names.emplace_back(NiHashMap::FromWord<const char*>(key));
    }
    for (const std::string& name : names)
        m_kSequenceIndex.RemoveAt(name.c_str());
    removed->ClearBindings();
    removed->SetManager(nullptr);
    return removed;
}

std::uint32_t NiControllerManager::GetSequenceCount() const
{
    // This is the end of the slot range, empty slots included: after three additions and the
    // removal of the middle one it is still 3. Use it as the bound for GetSequenceAt and expect
    // null in between.
    return m_kSequences.GetEndIndex();
}

NiControllerSequence* NiControllerManager::GetSequenceAt(std::uint32_t index) const
{
    return index < m_kSequences.GetEndIndex() ? m_kSequences.GetAt(index) : nullptr;
}

NiControllerSequence* NiControllerManager::GetSequenceByName(const char* name) const
{
    std::uint32_t slot = 0;
    return m_kSequenceIndex.GetAt(name, slot) ? GetSequenceAt(slot) : nullptr;
}

bool NiControllerManager::CrossFadeSequences(NiControllerSequence* source, NiControllerSequence* destination,
                                             float duration, std::uint8_t priority, bool startOver,
                                             float destinationWeight, NiControllerSequence* destinationPartner)
{
    // The source must be playing and the destination must be idle. This also means a destination
    // still easing out from an earlier fade is refused until it is inactive.
    if (!source || !destination || source == destination ||
        source->GetState() == NiControllerSequence::INACTIVE ||
        destination->GetState() != NiControllerSequence::INACTIVE)
        return false;
    // The destination first: when it refuses its partner the source keeps playing.
    if (!destination->Activate(priority, startOver, destinationWeight, duration, destinationPartner, true))
        return false;
    // Both sides get the same duration, so the source eases out while the destination eases in.
    source->Deactivate(duration, true);
    return true;
}

bool NiControllerManager::CrossFadeSequencesAtKey(NiControllerSequence* source, NiControllerSequence* destination,
                                                  float duration, const char* keyName, std::uint8_t priority,
                                                  float sourceWeight, float destinationWeight,
                                                  NiControllerSequence* destinationPartner)
{
    // Only a null source is caught here; whether the fade can start is the source's decision.
    return source && source->CrossFadeAtKey(destination, duration, keyName, priority, sourceWeight,
                                            destinationWeight, destinationPartner);
}

bool NiControllerManager::MorphSequences(NiControllerSequence* source, NiControllerSequence* destination,
                                         float duration, std::uint8_t priority, float sourceWeight,
                                         float destinationWeight)
{
    return source && source->MorphInto(destination, duration, priority, sourceWeight, destinationWeight);
}

NiDefaultAVObjectPalette* NiControllerManager::GetObjectPalette() const
{
    return m_spObjectPalette;
}

void NiControllerManager::SetObjectPalette(NiDefaultAVObjectPalette* palette)
{
    m_spObjectPalette = palette;
}

void NiControllerManager::Update(float time)
{
    // An inactive manager leaves its sequences where they are; they are not deactivated and go on
    // when updates resume.
    if (!GetActive())
        return;
    for (std::uint32_t i = 0; i < m_kSequences.GetEndIndex(); ++i)
        if (NiControllerSequence* sequence = m_kSequences.GetAt(i))
            sequence->Update(time, true);
}

bool NiControllerManager::AcceptsTarget() const
{
    return SceneObject(m_pTarget) != nullptr;
}

NiObject* NiControllerManager::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiControllerManager;
    CopyMembers(clone, context);
    clone->m_bCumulative = m_bCumulative;
    if (m_spObjectPalette)
        clone->m_spObjectPalette =
            static_cast<NiDefaultAVObjectPalette*>(m_spObjectPalette->CreateSharedClone(context));
    for (std::uint32_t i = 0; i < m_kSequences.GetEndIndex(); ++i)
    {
        NiControllerSequence* sequence = m_kSequences.GetAt(i);
        if (!sequence)
            continue;
        auto* copy = static_cast<NiControllerSequence*>(sequence->CreateSharedClone(context));
        // The copy is added unbound, since FinishClone does the binding, and the null name lets it
        // keep its own. Empty slots are skipped, so sequences in slots 0 and 2 end up in slots 0
        // and 1 of the clone.
        clone->AddSequence(copy, nullptr, false);
    }
    return clone;
}

void NiControllerManager::FinishClone(NiCloneContext& context)
{
    NiTimeController::FinishClone(context);
    NiObject* found = nullptr;
    // No entry in the clone map means that this manager has no copy to finish.
    if (!context.m_kCloneMap.GetAt(this, found) || !found)
        return;
    auto* clone = static_cast<NiControllerManager*>(found);
    bool done = false;
    // The processed map keeps the palette and the sequences from being finished a second time when
    // something else has already done so.
    if (m_spObjectPalette && !context.m_kProcessedMap.GetAt(m_spObjectPalette, done))
        m_spObjectPalette->FinishClone(context);
    for (std::uint32_t i = 0; i < m_kSequences.GetEndIndex(); ++i)
        if (NiControllerSequence* sequence = m_kSequences.GetAt(i);
            sequence && !context.m_kProcessedMap.GetAt(sequence, done))
            sequence->FinishClone(context);
    // Binding comes last, after the palette and the sequences have been finished, and uses the
    // clone's own target.
    for (std::uint32_t i = 0; i < clone->m_kSequences.GetEndIndex(); ++i)
        if (NiControllerSequence* sequence = clone->m_kSequences.GetAt(i))
            sequence->BindToManager(SceneObject(clone->m_pTarget));
}

void NiControllerManager::LoadBinary(NiSceneStream& stream)
{
    NiTimeController::LoadBinary(stream);
    m_bCumulative = stream.ReadBool();
    // Sequence links are only recorded here and resolved later, whereas the palette is fetched on
    // the spot. The order must match SaveBinary: flag, counted links, palette.
    stream.ReadLinkIDList();
    if (stream.GetVersion() >= kManagerPaletteVersion)
        m_spObjectPalette = stream.ReadLinkNow<NiDefaultAVObjectPalette>();
}

void NiControllerManager::ResolveLinks(NiSceneStream& stream)
{
    NiTimeController::ResolveLinks(stream);
    const std::uint32_t count = stream.NextLinkCount();
    for (std::uint32_t i = 0; i < count; ++i)
    {
        NiControllerSequence* sequence = stream.NextLinkedObject<NiControllerSequence>();
        // Unresolved links are skipped, and so are sequences that already belong to another
        // manager.
        if (!sequence || (sequence->GetManager() && sequence->GetManager() != this))
            continue;
        // A sequence linked twice must occupy one slot only, or Update would advance it twice per
        // call.
        bool listed = false;
        for (std::uint32_t j = 0; j < m_kSequences.GetEndIndex() && !listed; ++j)
            listed = m_kSequences.GetAt(j) == sequence;
        if (listed)
            continue;
        // AddSequence is not used because it refuses a sequence already pointing at this manager.
        // The accumulation root name and the binding follow in AfterResolveLinks.
        sequence->SetManager(this);
        Insert(sequence);
    }
}

void NiControllerManager::AfterResolveLinks(NiSceneStream& stream)
{
    NiTimeController::AfterResolveLinks(stream);
    NiAVObject* target = SceneObject(m_pTarget);
    // This covers files without a palette link as well as those whose link was null.
    if (!m_spObjectPalette && target)
        m_spObjectPalette = new NiDefaultAVObjectPalette(target);
    for (std::uint32_t i = 0; i < m_kSequences.GetEndIndex(); ++i)
    {
        if (NiControllerSequence* sequence = m_kSequences.GetAt(i))
        {
            // The name is filled in before binding, in the same order as in AddSequence.
            NameAccumRoot(sequence);
            sequence->BindToManager(target);
        }
    }
}

bool NiControllerManager::RegisterForSave(NiSceneStream& stream)
{
    if (!NiTimeController::RegisterForSave(stream))
        return false;
    for (std::uint32_t i = 0; i < m_kSequences.GetEndIndex(); ++i)
        if (NiControllerSequence* sequence = m_kSequences.GetAt(i))
            sequence->RegisterForSave(stream);
    if (m_spObjectPalette)
        m_spObjectPalette->RegisterForSave(stream);
    return true;
}

void NiControllerManager::SaveBinary(NiSceneStream& stream)
{
    NiTimeController::SaveBinary(stream);
    stream.WriteBool(m_bCumulative);
    // Only occupied slots are written, so they are counted first instead of using the end index.
    // Slots holding A, nothing and B are saved as 2, A, B and come back in slots 0 and 1.
    std::uint32_t count = 0;
    for (std::uint32_t i = 0; i < m_kSequences.GetEndIndex(); ++i)
        if (m_kSequences.GetAt(i))
            ++count;
    stream.WriteU32(count);
    for (std::uint32_t i = 0; i < m_kSequences.GetEndIndex(); ++i)
        if (NiControllerSequence* sequence = m_kSequences.GetAt(i))
            stream.WriteLinkIndex(sequence);
    stream.WriteLinkIndex(m_spObjectPalette);
}

bool NiControllerManager::IsEqual(const NiObject* other) const
{
    if (!NiTimeController::IsEqual(other))
        return false;
    const auto* o = static_cast<const NiControllerManager*>(other);
    if (m_bCumulative != o->m_bCumulative || m_kSequenceIndex.GetCount() != o->m_kSequenceIndex.GetCount())
        return false;
    // The counts are equal at this point, so finding each name in the other index is enough; the
    // order of the two maps does not matter.
    for (NiHashMap::Pos pos = m_kSequenceIndex.GetFirstPos(); pos;)
    {
        NiHashMap::Word key = 0;
        NiHashMap::Word value = 0;
        m_kSequenceIndex.GetNext(pos, key, value);
        if (!o->GetSequenceByName(NiHashMap::FromWord<const char*>(key)))
            return false;
    }
    // Running to the larger end index makes extra sequences in the longer array count.
    // GetSequenceAt returns null past the shorter one.
    const std::uint32_t end = m_kSequences.GetEndIndex() > o->m_kSequences.GetEndIndex()
                                  ? m_kSequences.GetEndIndex()
                                  : o->m_kSequences.GetEndIndex();
    for (std::uint32_t i = 0; i < end; ++i)
    {
        const NiControllerSequence* a = GetSequenceAt(i);
        const NiControllerSequence* b = o->GetSequenceAt(i);
        // Slots match when both are empty or both hold equal sequences, so the same sequences in
        // different slots compare as unequal.
        if (a ? !b || !a->IsEqual(b) : b != nullptr)
            return false;
    }
    return true;
}

void NiControllerManager::DescribeFields(NiViewerStringArray& strings) const
{
    NiTimeController::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiControllerManager"));
    strings.Add(NewViewerBoolString("m_bCumulative", m_bCumulative));
    // The number shown is the end index, so freed slots below it are included.
    strings.Add(NewViewerUIntString("m_kSequenceArray", GetSequenceCount()));
}
