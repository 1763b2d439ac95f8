/*
 * Keeps a clip as two parallel arrays, target node names and controllers, where one index means
 * one pair. SequenceFromFile loads a stream and hands it to SequenceFromStream, which takes the
 * top-level object as it is from files with sequence blocks and calls ConvertStreamHelper for
 * older ones. Loading a block takes two passes: LoadBinary reads names and link IDs, then
 * ResolveLinks fetches the objects in the same order. Names are owned character arrays, while
 * controllers and text keys are counted references that clones share.
 */
#include "engine/animation/NiSequence.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/animation/NiSequenceStreamHelper.h"
#include "engine/animation/NiTextKeyExtraData.h"
#include "engine/animation/NiTransformController.h"
#include "engine/main/NiExtraData.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiStringExtraData.h"
#include "engine/main/NiText.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiSequence, NiObject)

constinit const std::uint32_t NiSequence::kBlockVersion = NiSceneStream::MakeVersion(4, 1, 0, 3);

namespace
{
// Old extra data get the names "<kind>ED<n>" with n their place in the file's chain; the
// object keeps them sorted by name, so the chain order comes back from n.
std::uint32_t ChainPosition(const NiExtraData* extraData, std::uint32_t fallback)
{
    const char* name = extraData ? extraData->GetName() : nullptr;
    // The digits after the first "ED" must run to the end of the name: "StringED12" gives 12,
    // while "StringED" and "ED3x" give the fallback.
    const char* marker = name ? std::strstr(name, "ED") : nullptr;
    if (!marker)
        return fallback;
    char* end = nullptr;
    const unsigned long position = std::strtoul(marker + 2, &end, 10);
    return end != marker + 2 && *end == '\0' ? static_cast<std::uint32_t>(position) : fallback;
}
} // namespace

NiSequence::NiSequence() = default;

NiSequence::NiSequence(const char* name, std::uint32_t initialSize, std::uint32_t)
    : m_pcSeqName(NiCopyText(name))
{
    m_kNames.reserve(initialSize);
    m_kControllers.reserve(initialSize);
}

// Names are freed with delete[], so each one put into the array must be a new[] buffer, including
// those ReadString returns.
NiSequence::~NiSequence()
{
    for (char* name : m_kNames)
        delete[] name;
    delete[] m_pcSeqName;
}

void NiSequence::SetName(const char* name)
{
    delete[] m_pcSeqName;
    m_pcSeqName = NiCopyText(name);
}

// Pushes to both arrays, even for a null controller, which keeps the indices of names and
// controllers matched.
std::uint32_t NiSequence::AddNamedController(const char* nodeName, NiTimeController* controller)
{
    m_kNames.push_back(NiCopyText(nodeName));
    m_kControllers.emplace_back(controller);
    return static_cast<std::uint32_t>(m_kNames.size() - 1);
}

const char* NiSequence::GetNameAt(std::uint32_t index) const
{
    return index < m_kNames.size() ? m_kNames[index] : nullptr;
}

NiTimeController* NiSequence::GetControllerAt(std::uint32_t index) const
{
    return index < m_kControllers.size() ? m_kControllers[index].Get() : nullptr;
}

void NiSequence::SetTextKeys(NiTextKeyExtraData* keys)
{
    m_spTextKeys = keys;
}

NiRefPtr<NiSequence> NiSequence::ConvertStreamHelper(NiSceneStream& stream, std::uint32_t index, const char* name)
{
    if (stream.GetVersion() >= kBlockVersion || index >= stream.GetTopLevelObjectCount())
        return nullptr;
    NiObject* object = stream.GetTopLevelObject(index);
    if (!NiIsOfClass(NiSequenceStreamHelper::ms_kClassInfo, object))
        return nullptr;
    auto* helper = static_cast<NiSequenceStreamHelper*>(object);
    NiRefPtr<NiSequence> sequence = new NiSequence(name ? name : helper->GetName(), kDefaultSize, kDefaultSize);

    // Raw pointers: the helper still holds the entries, so it may be emptied only after the names
    // are copied.
    std::vector<NiExtraData*> entries;
    bool keysTaken = false;
    for (std::uint32_t i = 0; i < helper->GetExtraDataSize(); ++i)
    {
        NiExtraData* entry = helper->GetExtraDataAt(i);
        // The first text key entry is taken out; a later one stays in the list and uses up a
        // controller's place.
        if (!keysTaken && NiIsOfClass(NiTextKeyExtraData::ms_kClassInfo, entry))
        {
            sequence->SetTextKeys(static_cast<NiTextKeyExtraData*>(entry));
            keysTaken = true;
            continue;
        }
        entries.push_back(entry);
    }
    // Positions compare as numbers: by name "XED10" sorts before "XED9", here 9 comes before 10.
    // Entries without a number get the largest key and go last in their present order.
    std::stable_sort(entries.begin(), entries.end(), [](const NiExtraData* a, const NiExtraData* b) {
        return ChainPosition(a, 0xFFFFFFFFu) < ChainPosition(b, 0xFFFFFFFFu);
    });

    NiRefPtr<NiTimeController> controller = helper->GetControllers();
    for (std::size_t j = 0; controller; ++j)
    {
        // The next controller is held by a reference before the chain is cut, since clearing the
        // link could otherwise drop the last one to it.
        NiRefPtr<NiTimeController> next = controller->GetNext();
        controller->SetNext(nullptr);
        NiExtraData* entry = j < entries.size() ? entries[j] : nullptr;
        const char* nodeName = NiIsOfClass(NiStringExtraData::ms_kClassInfo, entry)
                                   ? static_cast<NiStringExtraData*>(entry)->GetValue()
                                   : nullptr;
        // A controller of another class still adds its pair, with null in its place, so entry j
        // stays matched to controller j.
        sequence->AddNamedController(
            nodeName, NiIsOfClass(NiTransformController::ms_kClassInfo, controller) ? controller.Get() : nullptr);
        controller = next;
    }
    // The helper is left empty, so converting the same object again gives a sequence without pairs
    // or text keys.
    helper->SetControllers(nullptr);
    helper->RemoveAllExtraData();
    return sequence;
}

NiRefPtr<NiSequence> NiSequence::SequenceFromStream(NiSceneStream& stream, std::uint32_t index, const char* name)
{
    NiRefPtr<NiSequence> sequence;
    if (stream.GetVersion() < kBlockVersion)
    {
        sequence = ConvertStreamHelper(stream, index, name);
    }
    else if (index < stream.GetTopLevelObjectCount())
    {
        NiObject* object = stream.GetTopLevelObject(index);
        if (NiIsOfClass(ms_kClassInfo, object))
            sequence = static_cast<NiSequence*>(object);
    }
    if (sequence && name)
        sequence->SetName(name);
    return sequence;
}

NiRefPtr<NiSequence> NiSequence::SequenceFromFile(const char* fileName, std::uint32_t index, const char* name)
{
    NiSceneStream stream;
    if (!fileName || !stream.Load(fileName))
        return nullptr;
    return SequenceFromStream(stream, index, name);
}

NiObject* NiSequence::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiSequence(m_pcSeqName, GetCount(), kDefaultSize);
    CopyMembers(clone, context);
    // Names are copied, but the pairs point at the same controllers as the original.
    for (std::size_t i = 0; i < m_kNames.size(); ++i)
        clone->AddNamedController(m_kNames[i], m_kControllers[i]);
    clone->m_spTextKeys = m_spTextKeys;
    clone->m_uiStoredValue = m_uiStoredValue;
    return clone;
}

void NiSequence::LoadBinary(NiSceneStream& stream)
{
    NiObject::LoadBinary(stream);
    delete[] m_pcSeqName;
    m_pcSeqName = stream.ReadString();
    stream.ReadU32(m_uiStoredValue);
    // The text key link comes before the links of the pairs; ResolveLinks must take them in this
    // order.
    stream.ReadLinkID();
    std::uint32_t count = 0;
    stream.ReadU32(count);
    // A pair is at least a name length and a link.
    if (!stream.CheckCount(count, 8))
        count = 0;
    for (std::uint32_t i = 0; i < count && !stream.IsShortRead(); ++i)
    {
        m_kNames.push_back(stream.ReadString());
        stream.ReadLinkID();
    }
    // Counts the pairs really read, not the stored count: if the loop stops after 3 of 5,
    // ResolveLinks asks for 3 links.
    stream.PushLinkCount(static_cast<std::uint32_t>(m_kNames.size()));
}

void NiSequence::ResolveLinks(NiSceneStream& stream)
{
    NiObject::ResolveLinks(stream);
    m_spTextKeys = stream.NextLinkedObject<NiTextKeyExtraData>();
    const std::uint32_t count = stream.NextLinkCount();
    m_kControllers.clear();
    for (std::uint32_t i = 0; i < count; ++i)
        m_kControllers.emplace_back(stream.NextLinkedObject<NiTimeController>());
    // GetCount looks only at the names, and cloning and saving index both arrays by it, so the
    // lengths must match; missing controllers become null.
    m_kControllers.resize(m_kNames.size());
}

bool NiSequence::RegisterForSave(NiSceneStream& stream)
{
    if (!NiObject::RegisterForSave(stream))
        return false;
    if (m_spTextKeys)
        m_spTextKeys->RegisterForSave(stream);
    for (const NiRefPtr<NiTimeController>& controller : m_kControllers)
        if (controller)
            controller->RegisterForSave(stream);
    return true;
}

void NiSequence::SaveBinary(NiSceneStream& stream)
{
    // The field order mirrors LoadBinary: name, stored value, text key link, count, pairs.
    NiObject::SaveBinary(stream);
    stream.WriteString(m_pcSeqName);
    stream.WriteU32(m_uiStoredValue);
    stream.WriteLinkIndex(m_spTextKeys);
    stream.WriteU32(GetCount());
    for (std::uint32_t i = 0; i < GetCount(); ++i)
    {
        stream.WriteString(m_kNames[i]);
        stream.WriteLinkIndex(m_kControllers[i]);
    }
}

void NiSequence::DescribeFields(NiViewerStringArray& strings) const
{
    NiObject::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiSequence"));
}
