/*
 * Binds the interpolators of an animation clip to the controllers of a model and plays them
 * through shared blend interpolators. Each record pairs an interpolator with a tag of text
 * offsets. Binding looks the tagged names up in the manager's object palette and puts a blend into
 * the controller's slot. Activation adds the interpolators to those blends, each update writes a
 * weight, an ease factor and a sequence time into them, and deactivation takes them out again.
 * Binding must therefore come before activation, and deactivation before the bindings are cleared.
 * The rest loads, converts, clones, saves and compares the clip.
 */
#include "engine/animation/NiControllerSequence.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/NiBlendInterpolator.h"
#include "engine/animation/NiControllerManager.h"
#include "engine/animation/NiInterpController.h"
#include "engine/animation/NiInvalidValues.h"
#include "engine/animation/NiInterpolator.h"
#include "engine/animation/NiMultiTargetTransformController.h"
#include "engine/animation/NiSequence.h"
#include "engine/animation/NiStringPalette.h"
#include "engine/animation/NiTextKeyExtraData.h"
#include "engine/main/NiAVObject.h"
#include "engine/main/NiCloneContext.h"
#include "engine/main/NiDefaultAVObjectPalette.h"
#include "engine/main/NiProperty.h"
#include "engine/main/NiPtrList.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiText.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiControllerSequence, NiObject)

namespace
{
// Streams before this version hold node names with controller links and take the LoadLegacyRecords
// path.
constexpr std::uint32_t kInterpolatorVersion = NiSceneStream::MakeVersion(10, 1, 0, 104);
// Up to and including this version one extra byte follows the key times, and LoadBinary has to
// step over it.
constexpr std::uint32_t kLastFlagByteVersion = NiSceneStream::MakeVersion(10, 1, 0, 106);
// Up to and including this version each record carries an extra link and a 16-bit value between
// its controller link and its tag.
constexpr std::uint32_t kLastExtraLinkVersion = NiSceneStream::MakeVersion(10, 1, 0, 110);
// From this version on a tag is a palette link with five offsets; before it, the five texts stand
// in the record itself.
constexpr std::uint32_t kSequencePaletteVersion = NiSceneStream::MakeVersion(10, 1, 0, 113);
constexpr char kMorphPrefix[] = "morph:";
// sizeof counts the terminating zero, so one is taken off: six characters are compared and
// "morph:left" matches the prefix.
constexpr std::size_t kMorphPrefixLength = sizeof(kMorphPrefix) - 1;

bool IsMorphKey(const char* text)
{
    return text && std::strncmp(text, kMorphPrefix, kMorphPrefixLength) == 0;
}

// The first key named name, or null.
const NiTextKey* FindKey(const NiTextKeyExtraData* keys, const char* name)
{
    // Callers may pass a sequence's text keys unchecked, since missing keys or a missing name
    // simply find nothing.
    if (!keys || !name)
        return nullptr;
    std::uint32_t count = 0;
    const NiTextKey* all = keys->GetKeys(count);
    for (std::uint32_t i = 0; i < count; ++i)
        if (all[i].GetText() && std::strcmp(all[i].GetText(), name) == 0)
            return &all[i];
    return nullptr;
}

// Every "morph:" key of from has a partner of the same name in to.
bool MorphKeysCovered(const NiTextKeyExtraData& from, const NiTextKeyExtraData& to, bool& any)
{
    // any is set here but not cleared, so the caller starts it at false. Keys without the prefix
    // are passed over, which means a set with no morph keys counts as covered and any is what
    // tells the two cases apart.
    std::uint32_t count = 0;
    const NiTextKey* keys = from.GetKeys(count);
    for (std::uint32_t i = 0; i < count; ++i)
    {
        if (!IsMorphKey(keys[i].GetText()))
            continue;
        any = true;
        if (!FindKey(&to, keys[i].GetText()))
            return false;
    }
    return true;
}

// Gives the copy of source made in this clone operation, or source itself when it was not copied,
// so that objects outside the cloned part stay shared. A null source gives null.
template <class T> T* MappedClone(NiCloneContext& context, T* source)
{
    NiObject* clone = nullptr;
    if (source && context.m_kCloneMap.GetAt(source, clone) && clone)
        return static_cast<T*>(clone);
    return source;
}

// Compares the exact class name, so a property of a derived class does not match its base's name.
NiObjectNET* PropertyNamed(NiAVObject& node, const char* className)
{
    const NiPtrList<NiProperty>& properties = node.GetPropertyList();
    for (NiListPos pos = properties.GetHeadPos(); pos;)
    {
        NiProperty* property = NiPtrList<NiProperty>::GetNext(pos);
        if (property && std::strcmp(property->GetTypeRecord()->GetName(), className) == 0)
            return property;
    }
    return nullptr;
}

// The controller of object that a tag names: the class and, where the controller names
// its channel, that name.
NiInterpController* FindNamedController(NiObjectNET& object, const char* ctlrType, const char* ctlrID)
{
    // Walks the object's controller chain and takes the first match. Controllers that are not
    // interpolator controllers are passed over even when their class name fits.
    if (!ctlrType)
        return nullptr;
    for (NiTimeController* controller = object.GetControllers(); controller; controller = controller->GetNext())
    {
        if (std::strcmp(controller->GetTypeRecord()->GetName(), ctlrType) != 0 ||
            !NiIsOfClass(NiInterpController::ms_kClassInfo, controller))
            continue;
        auto* interp = static_cast<NiInterpController*>(controller);
        const char* name = interp->ControllerName();
        // A controller with a channel name needs the same name in the tag; one without a name
        // matches only a tag without one. Two controllers of one class on the same object are told
        // apart this way.
        if (name ? (ctlrID && std::strcmp(name, ctlrID) == 0) : !ctlrID)
            return interp;
    }
    return nullptr;
}

// Moves controller to stand directly after the manager in the target's chain.
void PlaceAfterManager(NiObjectNET& target, NiTimeController* manager, NiTimeController* controller)
{
    if (!manager || manager == controller)
        return;
    // Holds a reference while the controller is out of the chain, as the chain's own reference may
    // be the last one.
    NiRefPtr<NiTimeController> keep(controller);
    target.RemoveController(controller);
    // The controller takes over the rest of the chain before the manager points to it; the other
    // way round the rest would be lost.
    controller->SetNext(manager->GetNext());
    manager->SetNext(controller);
}
} // namespace

// Node names and controllers of a clip written before interpolators existed.
struct NiControllerSequence::LegacyRecords
{
    // Both lists run in parallel: LoadLegacyRecords fills the names, which are owned here, and
    // ResolveLinks adds one controller per name, null ones included. ConvertLegacyRecords relies
    // on the equal lengths.
    std::vector<char*> m_kNames;
    std::vector<NiRefPtr<NiTimeController>> m_kControllers;

    ~LegacyRecords()
    {
        for (char* name : m_kNames)
            delete[] name;
    }
};

// Turns an offset back into its text. A null result means the tag leaves that part open, which the
// binding code tells apart from a text that is present.
const char* NiControllerSequence::IDTag::Text(std::uint32_t offset) const
{
    return m_spPalette && offset != kNoOffset ? m_spPalette->GetString(offset) : nullptr;
}

// Leaves the palette in place, so the emptied tag can be filled again with offsets into it.
void NiControllerSequence::IDTag::ClearOffsets()
{
    m_uiNodeName = m_uiPropertyType = m_uiCtlrType = m_uiCtlrID = m_uiInterpID = kNoOffset;
}

NiControllerSequence::NiControllerSequence() = default;

NiControllerSequence::NiControllerSequence(const char* name, std::uint32_t recordCount, std::uint32_t growBy,
                                           NiStringPalette* palette)
    : m_pcSeqName(NiCopyText(name)), m_uiRecordGrowBy(growBy)
{
    // Without records no palette is set, not even a given one; AddText creates one when the first
    // text arrives.
    if (recordCount == 0)
        return;
    // The palette has to exist before ResizeRecords, which hands it to each new tag.
    m_spPalette = palette ? palette : new NiStringPalette(recordCount * kPaletteBytesPerRecord);
    ResizeRecords(recordCount);
}

NiControllerSequence::~NiControllerSequence()
{
    delete m_pkLegacy;
    delete[] m_pkRecords;
    delete[] m_pkTags;
    delete[] m_pcSeqName;
    delete[] m_pcAccumRootName;
}

// --- records ----------------------------------------------------------------------------

void NiControllerSequence::ResizeRecords(std::uint32_t count)
{
    // Builds new arrays and copies the records that fit: going from 4 to 16 keeps 4 and adds 12
    // empty ones. Records and tags share their index, so both arrays change together. Pointers
    // into the old arrays, such as those from GetRecord or GetTag, are invalid afterwards.
    auto* records = new InterpRecord[count];
    auto* tags = new IDTag[count];
    const std::uint32_t kept = count < m_uiRecordCount ? count : m_uiRecordCount;
    for (std::uint32_t i = 0; i < kept; ++i)
    {
        records[i] = m_pkRecords[i];
        tags[i] = m_pkTags[i];
    }
    // New tags take the sequence's palette as it is now; one set later does not reach them.
    for (std::uint32_t i = kept; i < count; ++i)
        tags[i].m_spPalette = m_spPalette;
    delete[] m_pkRecords;
    delete[] m_pkTags;
    m_pkRecords = records;
    m_pkTags = tags;
    m_uiRecordCount = count;
}

// Gives the text's offset in the sequence's palette. Null becomes kNoOffset, which IDTag::Text
// turns back into null, so optional parts of a tag survive the round trip.
std::uint32_t NiControllerSequence::AddText(const char* text)
{
    if (!text)
        return IDTag::kNoOffset;
    if (!m_spPalette)
        m_spPalette = new NiStringPalette(kPaletteBytesPerRecord);
    return m_spPalette->AddString(text);
}

// Adds one record for each interpolator the controller holds, all with the same node, property and
// controller texts but their own interpolator name. When the records run out it returns false, and
// those already added stay.
bool NiControllerSequence::AddController(const char* targetText, NiInterpController* controller)
{
    if (!controller || !targetText)
        return false;
    // "node", or "node\nPROP\nproperty class".
    std::string node(targetText);
    std::string property;
    // For "Arm\nPROP\nSkin" node becomes "Arm", rest is "PROP\nSkin", kindEnd is 4 and property
    // becomes "Skin". With another word in the middle property stays empty and the record
    // addresses the node itself.
    if (const std::size_t end = node.find('\n'); end != std::string::npos)
    {
        const std::string rest = node.substr(end + 1);
        node.resize(end);
        const std::size_t kindEnd = rest.find('\n');
        if (kindEnd != std::string::npos && rest.compare(0, kindEnd, "PROP") == 0)
            property = rest.substr(kindEnd + 1);
    }
    for (std::uint16_t i = 0; i < controller->InterpolatorCount(); ++i)
    {
        NiInterpolator* interpolator = controller->InterpolatorAt(i);
        if (!interpolator)
            continue;
        IDTag tag;
        tag.m_uiNodeName = AddText(node.c_str());
        tag.m_uiPropertyType = property.empty() ? IDTag::kNoOffset : AddText(property.c_str());
        tag.m_uiCtlrType = AddText(controller->GetTypeRecord()->GetName());
        tag.m_uiCtlrID = AddText(controller->ControllerName());
        tag.m_uiInterpID = AddText(controller->InterpolatorName(i));
        // Set after the AddText calls, because the first of them may have created the palette.
        tag.m_spPalette = m_spPalette;
        const std::int32_t index = AddInterpolatorRecord(interpolator, tag);
        if (index < 0)
            return false;
        // Goes through the index, since adding the record may have replaced the whole array.
        m_pkRecords[index].m_spCtlr = controller;
    }
    return true;
}

// Uses the first record without an interpolator, so gaps left by TakeInterpolator are filled
// before the arrays grow. Returns the index, or -1 for a null interpolator or a full sequence that
// may not grow. The index holds until BindToManager sorts the records.
std::int32_t NiControllerSequence::AddInterpolatorRecord(NiInterpolator* interpolator, const IDTag& tag)
{
    if (!interpolator)
        return -1;
    std::uint32_t index = 0;
    while (index < m_uiRecordCount && m_pkRecords[index].m_spInterp)
        ++index;
    if (index == m_uiRecordCount)
    {
        // A step of 0 makes the size fixed. With 4 used records and a step of 2 the arrays grow to
        // 6 and the new record gets index 4.
        if (m_uiRecordGrowBy == 0)
            return -1;
        ResizeRecords(m_uiRecordCount + m_uiRecordGrowBy);
    }
    // Clears the controller, blend and blend index the record may still hold from an earlier use.
    m_pkRecords[index] = InterpRecord();
    m_pkRecords[index].m_spInterp = interpolator;
    m_pkTags[index] = tag;
    return static_cast<std::int32_t>(index);
}

// Empties the record and hands its interpolator to the caller. The record count stays the same and
// the gap is reused by the next AddInterpolatorRecord.
NiRefPtr<NiInterpolator> NiControllerSequence::TakeInterpolator(std::uint32_t index)
{
    if (index >= m_uiRecordCount)
        return nullptr;
    InterpRecord& record = m_pkRecords[index];
    // This reference keeps the interpolator alive when the blend and the record let go of it
    // below.
    NiRefPtr<NiInterpolator> interpolator = record.m_spInterp;
    // An attached item would otherwise stay weighted in the blend with no record to
    // remove it.
    if (record.m_pkBlend && record.m_ucBlendIndex != kNoBlendIndex)
        record.m_pkBlend->RemoveInterpolator(record.m_ucBlendIndex);
    record = InterpRecord();
    m_pkTags[index].ClearOffsets();
    return interpolator;
}

// The reverse of the parsing in AddController: a record's target as "node" or
// "node\nPROP\nproperty". The caller owns the text and frees it with delete[]. Null for an index
// out of range or an empty record.
char* NiControllerSequence::TargetText(std::uint32_t index) const
{
    if (index >= m_uiRecordCount || !m_pkRecords[index].m_spInterp)
        return nullptr;
    const IDTag& tag = m_pkTags[index];
    const char* node = tag.GetNodeName();
    const char* property = tag.GetPropertyType();
    if (!property)
        return NiCopyText(node ? node : "");
    // The 7 covers the first line break, the five characters of "PROP\n" and the terminating zero:
    // "Arm" and "Skin" need 3 + 4 + 7 = 14.
    const std::size_t size = std::strlen(node ? node : "") + std::strlen(property) + 7;
    char* text = new char[size];
    std::snprintf(text, size, "%s\n%s%s", node ? node : "", "PROP\n", property);
    return text;
}

// Writes the sequence's cycle type, frequency and phase into the controller before adding it, so
// the sequence's own timing has to be set first. Both conversion paths do it in that order.
// Controllers that hold no interpolators are refused.
bool NiControllerSequence::AddControllerForLegacyData(const char* targetText, NiTimeController* controller)
{
    if (!NiIsOfClass(NiInterpController::ms_kClassInfo, controller))
        return false;
    controller->SetCycleType(GetCycleType() == LOOP ? NiTimeController::LOOP : NiTimeController::CLAMP);
    controller->SetFrequency(m_fSeqFrequency);
    controller->SetPhase(m_fSeqPhase);
    controller->SetPlayBackwards(false);
    return AddController(targetText, static_cast<NiInterpController*>(controller));
}

// Null when out of range. The pointer is good until the records are resized or sorted, which
// adding a record or binding can do.
const NiControllerSequence::InterpRecord* NiControllerSequence::GetRecord(std::uint32_t index) const
{
    return index < m_uiRecordCount ? &m_pkRecords[index] : nullptr;
}

const NiControllerSequence::IDTag* NiControllerSequence::GetTag(std::uint32_t index) const
{
    return index < m_uiRecordCount ? &m_pkTags[index] : nullptr;
}

NiInterpolator* NiControllerSequence::GetInterpolatorAt(std::uint32_t index) const
{
    return index < m_uiRecordCount ? m_pkRecords[index].m_spInterp.Get() : nullptr;
}

NiInterpController* NiControllerSequence::GetControllerAt(std::uint32_t index) const
{
    return index < m_uiRecordCount ? m_pkRecords[index].m_spCtlr.Get() : nullptr;
}

NiBlendInterpolator* NiControllerSequence::GetBlendAt(std::uint32_t index) const
{
    return index < m_uiRecordCount ? m_pkRecords[index].m_pkBlend : nullptr;
}

// Binds a record from outside. One that has a blend when the loop in BindToManager reaches it is
// not bound again there.
void NiControllerSequence::SetRecordBinding(std::uint32_t index, NiInterpController* controller,
                                            NiBlendInterpolator* blend)
{
    if (index >= m_uiRecordCount)
        return;
    m_pkRecords[index].m_spCtlr = controller;
    m_pkRecords[index].m_pkBlend = blend;
}

// --- binding ----------------------------------------------------------------------------

bool NiControllerSequence::BindToManager(NiAVObject* sceneRoot)
{
    // sceneRoot is only tested for null; the names are looked up in the manager's palette. Fails
    // before anything changes when the root, the manager or its palette is missing.
    NiDefaultAVObjectPalette* palette = m_pkManager ? m_pkManager->GetObjectPalette() : nullptr;
    if (!sceneRoot || !palette)
        return false;
    // A manager read in the same file may bind before this sequence's own conversion.
    if (m_pkLegacy)
        ConvertLegacyRecords();
    // Set before the records are bound, because BindRecord compares each target with it to decide
    // on accumulation.
    m_pkAccumRoot = m_pcAccumRootName ? palette->GetAVObject(m_pcAccumRootName) : nullptr;
    // Runs ahead of the loop, so a record that comes out of it with a blend is not given a second
    // one by BindRecord.
    bool changedControllers = NiMultiTargetTransformController::BindTransformRecords(*m_pkManager, *this);
    for (std::uint32_t i = 0; i < m_uiRecordCount; ++i)
    {
        // The blend test stands last on purpose: interpolators of records that are bound already
        // still get their dependencies resolved.
        InterpRecord& record = m_pkRecords[i];
        if (!record.m_spInterp || !record.m_spInterp->BindDependencies(palette) || record.m_pkBlend)
            continue;
        // A record whose node, controller or slot is not found stays without a blend. The bind
        // still succeeds and playback passes that record over, so a clip can name parts this model
        // lacks.
        BindRecord(i, changedControllers);
    }
    if (changedControllers)
    {
        if (NiObjectNET* target = m_pkManager->GetTarget(); NiIsOfClass(NiAVObject::ms_kClassInfo, target))
        {
            // The blended transforms reach every object below the root, so the whole
            // subtree updates its transforms.
            bool selective = false;
            bool rigid = false;
            static_cast<NiAVObject*>(target)->SetUpdateFlags(selective, true, rigid);
        }
    }
    // Comes last, as it moves records to other indices and the loop above depends on stable ones.
    SortRecordsByBlend();
    return true;
}

// Finds the record's target and controller by the tag's texts and makes sure a blend sits in the
// controller's slot. The record is written at the very end, so a failure leaves it without a
// blend. targetGiven is set when a controller had to be attached to a target, which makes
// BindToManager set the target's update flags.
bool NiControllerSequence::BindRecord(std::uint32_t index, bool& targetGiven)
{
    InterpRecord& record = m_pkRecords[index];
    const IDTag& tag = m_pkTags[index];
    NiAVObject* node = m_pkManager->GetObjectPalette()->GetAVObject(tag.GetNodeName());
    if (!node)
        return false;
    NiObjectNET* object = node;
    // When the node has no property of that class, the search goes on with the node itself.
    if (const char* property = tag.GetPropertyType())
        if (NiObjectNET* found = PropertyNamed(*node, property))
            object = found;
    NiRefPtr<NiInterpController> controller = FindNamedController(*object, tag.GetCtlrType(), tag.GetCtlrID());
    if (!controller)
    {
        // Records of older files carry their own controller.
        controller = record.m_spCtlr;
        if (!controller)
            return false;
        controller->SetTarget(object);
        // On the manager's own target the order in the chain matters: the manager has to write
        // weights and times before this controller evaluates the blend.
        if (object == m_pkManager->GetTarget())
            PlaceAfterManager(*object, m_pkManager, controller);
        targetGiven = true;
    }
    const std::uint16_t slot = controller->InterpolatorIndexByName(tag.GetInterpID());
    if (slot == NiInterpController::INVALID_INDEX)
        return false;
    NiInterpolator* current = controller->InterpolatorAt(slot);
    // A blend already in the slot was put there for another record or sequence. Using it again is
    // what lets several sequences mix on one channel.
    NiBlendInterpolator* blend = nullptr;
    if (NiIsOfClass(NiBlendInterpolator::ms_kClassInfo, current))
    {
        blend = static_cast<NiBlendInterpolator*>(current);
    }
    else
    {
        // Only the accumulation root accumulates, and only under a cumulative manager. The choice
        // is made when the blend is created; later sequences on the same slot take the blend as it
        // is.
        const bool accumulate = object == m_pkAccumRoot && m_pkManager->GetCumulative();
        blend = controller->MakeBlendInterpolator(slot, true, accumulate, 0.0f, 2);
        if (!blend)
            return false;
        controller->SetInterpolatorAt(blend, slot);
    }
    controller->SetManagerControlled(true);
    record.m_spCtlr = controller;
    record.m_pkBlend = blend;
    return true;
}

void NiControllerSequence::SortRecordsByBlend()
{
    // Unbound records first, the rest in record order, so that saves stay the same.
    std::uint32_t unbound = 0;
    for (std::uint32_t i = 0; i < m_uiRecordCount; ++i)
        if (!m_pkRecords[i].m_pkBlend)
            ++unbound;
    // With no unbound record, or nothing but unbound ones, the order is right already.
    if (unbound == 0 || unbound == m_uiRecordCount)
        return;
    auto* records = new InterpRecord[m_uiRecordCount];
    auto* tags = new IDTag[m_uiRecordCount];
    std::uint32_t front = 0;
    std::uint32_t back = unbound;
    // Keeps the order within both groups. For A bound, B unbound and C bound, unbound is 1, so B
    // goes to 0, A to 1 and C to 2. Tags move along with their records.
    for (std::uint32_t i = 0; i < m_uiRecordCount; ++i)
    {
        const std::uint32_t to = m_pkRecords[i].m_pkBlend ? back++ : front++;
        records[to] = m_pkRecords[i];
        tags[to] = m_pkTags[i];
    }
    delete[] m_pkRecords;
    delete[] m_pkTags;
    m_pkRecords = records;
    m_pkTags = tags;
}

// Forgets the controllers and blends without touching them. The sequence has to be inactive by
// then: with the blend index gone, an item still in a blend could no longer be taken out.
void NiControllerSequence::ClearBindings()
{
    for (std::uint32_t i = 0; i < m_uiRecordCount; ++i)
    {
        m_pkRecords[i].m_spCtlr = nullptr;
        m_pkRecords[i].m_pkBlend = nullptr;
        m_pkRecords[i].m_ucBlendIndex = kNoBlendIndex;
    }
}

// --- text keys --------------------------------------------------------------------------

float NiControllerSequence::FindKeyTime(const char* name) const
{
    // -FLT_MAX stands for a missing key; callers test the result with IsTimeSet.
    const NiTextKey* key = FindKey(m_spTextKeys, name);
    return key ? key->GetTime() : -FLT_MAX;
}

// Tells at which scene time playback reaches the named key, looking from the current position
// onwards. Nothing is stored, so asking does not disturb playback.
float NiControllerSequence::SceneTimeOfKey(const char* name, float sceneTime)
{
    const NiTextKey* first = FindKey(m_spTextKeys, name);
    if (!first)
        return -FLT_MAX;
    // A sequence not started yet starts at input time 0.
    const float input = IsTimeSet(m_fTimeOffset) ? sceneTime + m_fTimeOffset : 0.0f;
    const float d = ComputeSequenceTime(input, false);
    std::uint32_t count = 0;
    const NiTextKey* keys = m_spTextKeys->GetKeys(count);
    float b = m_fBeginKeyTime;
    bool found = false;
    for (std::uint32_t i = 0; i < count && !found; ++i)
    {
        // The first key of that name at or after the current position d counts, so one lying
        // exactly at d is due now.
        if (keys[i].GetText() && std::strcmp(keys[i].GetText(), name) == 0 && keys[i].GetTime() >= d)
        {
            b = keys[i].GetTime();
            found = true;
        }
    }
    // All keys of that name lie behind, so the first one is due in the next pass. With a loop from
    // 0 to 2, phase 0, frequency 1, the key at 0.5 and d at 1.5, b is 2.5 and the result is one
    // second ahead; at frequency 2 it is half a second.
    if (!found && GetCycleType() == LOOP)
        b = first->GetTime() + (m_fEndKeyTime - m_fBeginKeyTime);
    return sceneTime + (b - d - m_fSeqPhase) / m_fSeqFrequency;
}

bool NiControllerSequence::MorphKeysMatch(const NiControllerSequence& other) const
{
    if (!m_spTextKeys || !other.m_spTextKeys)
        return false;
    // Both directions are checked, so neither sequence has a morph key the other lacks. The two
    // flags refuse sequences without any morph key, which would otherwise match trivially.
    bool otherHas = false;
    bool thisHas = false;
    return MorphKeysCovered(*other.m_spTextKeys, *m_spTextKeys, otherHas) &&
           MorphKeysCovered(*m_spTextKeys, *other.m_spTextKeys, thisHas) && otherHas && thisHas;
}

// Finds the time in this sequence that lies the same fraction between two morph keys as other does
// at input time t. Say other has keys a at 0.2 and b at 0.7, and this one has them at 0.4 and 1.6.
// With other at 0.45 the fraction is 0.5 and the result is 0.4 + 0.5 * 1.2 = 1.0. This keeps two
// clips in step while they blend.
float NiControllerSequence::PartnerAlignedTime(NiControllerSequence& other, float t)
{
    const float d = other.ComputeSequenceTime(t, false);
    std::uint32_t count = 0;
    const NiTextKey* keys = other.m_spTextKeys ? other.m_spTextKeys->GetKeys(count) : nullptr;
    const NiTextKey* prev = nullptr;
    const NiTextKey* next = nullptr;
    const NiTextKey* firstMorph = nullptr;
    const NiTextKey* lastMorph = nullptr;
    for (std::uint32_t i = 0; i < count; ++i)
    {
        if (!IsMorphKey(keys[i].GetText()))
            continue;
        if (!firstMorph)
            firstMorph = &keys[i];
        lastMorph = &keys[i];
        // Expects keys in ascending time order. A key exactly at d counts as the next one, which
        // gives a fraction of 1 and lands on this sequence's own key.
        if (keys[i].GetTime() < d)
            prev = &keys[i];
        else if (!next)
            next = &keys[i];
    }
    // Without morph keys there is nothing to line up with, so this sequence begins at its start.
    if (!firstMorph)
        return m_fBeginKeyTime;
    const float otherSpan = other.m_fEndKeyTime - other.m_fBeginKeyTime;
    // Before the first or after the last morph key the neighbour comes from the adjacent pass of
    // the loop. With other running from 0 to 1, keys at 0.2 and 0.7 and d at 0.1, the previous key
    // is the last one moved back to -0.3, and the fraction is 0.4 / 0.5 = 0.8.
    float prevTime = prev ? prev->GetTime() : lastMorph->GetTime() - otherSpan;
    float nextTime = next ? next->GetTime() : firstMorph->GetTime() + otherSpan;
    if (!prev)
        prev = lastMorph;
    if (!next)
        next = firstMorph;
    // Equal times, as with a single key in a sequence of no length, would divide by zero.
    const float f = nextTime != prevTime ? (d - prevTime) / (nextTime - prevTime) : 0.0f;
    const NiTextKey* ownPrev = FindKey(m_spTextKeys, prev->GetText());
    const NiTextKey* ownNext = FindKey(m_spTextKeys, next->GetText());
    const float span = m_fEndKeyTime - m_fBeginKeyTime;
    const float tp = ownPrev ? ownPrev->GetTime() : 0.0f;
    float tn = ownNext ? ownNext->GetTime() : 0.0f;
    // The pair of keys spans the loop's seam, so the next one belongs to the following pass.
    // Continuing the example with this sequence running from 0 to 2: tp is 1.6 and tn goes from
    // 0.4 to 2.4.
    if (tn < tp)
        tn += span;
    // Here 1.6 + 0.8 * 0.8 = 2.24 lies past the end at 2 and is brought back to 0.24.
    float r = tp + f * (tn - tp);
    if (r < m_fBeginKeyTime)
        r += span;
    else if (r > m_fEndKeyTime)
        r -= span;
    return r;
}

// --- playback ---------------------------------------------------------------------------

float NiControllerSequence::ComputeSequenceTime(float t, bool store)
{
    // Only the input time since the last stored update is scaled, so a change of frequency takes
    // effect from there without a jump. With a stored scaled time of 3, input going from 3 to 3.5
    // and frequency 2, the result is 4.
    const float scaled =
        IsTimeSet(m_fLastInputTime) ? m_fLastScaledTime + (t - m_fLastInputTime) * m_fSeqFrequency : t * m_fSeqFrequency;
    float v = scaled + m_fSeqPhase;
    if (m_eCycle == LOOP)
    {
        const float span = m_fEndKeyTime - m_fBeginKeyTime;
        // A sequence of no length would give fmod a zero divisor.
        if (span == 0.0f)
        {
            v = m_fBeginKeyTime;
        }
        else if (v != m_fEndKeyTime)
        {
            // For keys from 1 to 3, v = 7.5 gives fmod(6.5, 2) + 1 = 1.5. fmod keeps the sign of
            // its first argument, so v = 0.5 gives 0.5 again and the line below lifts it to 2.5. A
            // v exactly at the end is left alone and shows the last pose, not the first.
            v = std::fmod(v - m_fBeginKeyTime, span) + m_fBeginKeyTime;
            if (v < m_fBeginKeyTime)
                v += span;
        }
    }
    // Holds a clamped sequence at its first or last pose and catches rounding at the edges of a
    // loop.
    if (v > m_fEndKeyTime)
        v = m_fEndKeyTime;
    if (v < m_fBeginKeyTime)
        v = m_fBeginKeyTime;
    // Update stores as it applies a frame. Queries about keys and partners pass false, since
    // storing would move the base the next step is measured from.
    if (store)
    {
        m_fLastSeqTime = v;
        m_fLastScaledTime = scaled;
        m_fLastInputTime = t;
    }
    return v;
}

// Guards against partners that follow each other in a ring: when A follows B and B follows C, C
// asking about A gets true and must refuse it.
bool NiControllerSequence::PartnerChainHas(const NiControllerSequence* partner) const
{
    // Follows partner, its partner and so on; a cycle elsewhere ends at its first repeat.
    std::vector<const NiControllerSequence*> seen;
    for (const NiControllerSequence* p = partner; p; p = p->m_pkPartner)
    {
        if (p == this)
            return true;
        for (const NiControllerSequence* earlier : seen)
            if (earlier == p)
                return false;
        seen.push_back(p);
    }
    return false;
}

// m_fEaseEnd holds a duration for now. The unset start tells Update or BackdateEase to turn it
// into an end time, so an ease begins with the first update after the call and not at the call
// itself.
void NiControllerSequence::StartEase(AnimState state, float duration)
{
    m_eState = state;
    m_fEaseEnd = duration;
    m_fEaseStart = -FLT_MAX;
}

// Starts an inactive sequence. transition selects the fading states, which scale the weight, over
// the easing states, which drive the ease factor. A partner makes this sequence take its time from
// the partner's morph keys.
bool NiControllerSequence::Activate(std::uint8_t priority, bool startOver, float weight, float easeIn,
                                    NiControllerSequence* partner, bool transition)
{
    if (m_eState != INACTIVE)
        return false;
    m_pkPartner = nullptr;
    if (partner)
    {
        // Refused before anything is attached, so the blends hold no items of a sequence that did
        // not start.
        if (PartnerChainHas(partner) || !MorphKeysMatch(*partner))
            return false;
        m_pkPartner = partner;
    }
    AttachToBlends(priority);
    m_fWeight = weight;
    if (easeIn > 0.0f)
        StartEase(transition ? FADING_IN : EASING_IN, easeIn);
    else
        m_eState = PLAYING;
    // The next Update then starts it at input time 0. Without startOver the earlier time offset
    // remains in use.
    if (startOver)
        m_fTimeOffset = -FLT_MAX;
    return true;
}

// With an ease-out the sequence stays active and attached; Update calls this again with 0 when the
// ease is over. Only that second form takes the items out of the blends.
bool NiControllerSequence::Deactivate(float easeOut, bool transition)
{
    if (m_eState == INACTIVE)
        return false;
    if (easeOut > 0.0f)
    {
        StartEase(transition ? FADING_OUT : EASING_OUT, easeOut);
        return true;
    }
    // Resuming later continues where the sequence stopped.
    if (IsTimeSet(m_fLastInputTime))
        m_fTimeOffset = m_fLastScaledTime / m_fSeqFrequency - m_fLastInputTime + m_fTimeOffset;
    m_eState = INACTIVE;
    m_pkPartner = nullptr;
    // A held time left from a cross fade must not freeze the next activation.
    m_fPendingTime = -FLT_MAX;
    DetachFromBlends();
    return true;
}

// Fades from this sequence to the destination while both stand still. This one is stopped and
// started again first, since the blends take the priority when an item is added. It need not have
// been playing before.
bool NiControllerSequence::CrossFade(NiControllerSequence* destination, float duration, float destinationTime,
                                     std::uint8_t priority, float sourceWeight, float destinationWeight,
                                     NiControllerSequence* destinationPartner)
{
    if (!destination || destination == this)
        return false;
    Deactivate(0.0f, true);
    // Both sequences have to pass through the fading states. With a duration of 0 the source would
    // be detached at once, and the destination would skip the step that releases its held time.
    if (duration <= 0.0f)
        duration = 0.0001f;
    if (m_eState != INACTIVE)
        return false;
    m_pkPartner = nullptr;
    AttachToBlends(priority);
    m_fWeight = sourceWeight;
    m_eState = PLAYING;
    // When the destination refuses to start, this sequence goes on playing with sourceWeight.
    if (!destination->Activate(priority, false, destinationWeight, duration, destinationPartner, true))
        return false;
    Deactivate(duration, true);
    // Both poses are held while the weights cross.
    m_fPendingTime = m_fLastSeqTime / m_fSeqFrequency;
    // Undoes frequency and phase, so that a destination not played before stands at
    // destinationTime. For time 1.5, phase 0.5 and frequency 2 the input is 0.5, and 0.5 * 2 + 0.5
    // is 1.5 again.
    destination->m_fPendingTime = (destinationTime - destination->m_fSeqPhase) / destination->m_fSeqFrequency;
    return true;
}

bool NiControllerSequence::CrossFadeAtKey(NiControllerSequence* destination, float duration, const char* keyName,
                                          std::uint8_t priority, float sourceWeight, float destinationWeight,
                                          NiControllerSequence* destinationPartner)
{
    if (!destination)
        return false;
    // Without such a key the destination starts at time 0.
    const float keyTime = destination->FindKeyTime(keyName);
    return CrossFade(destination, duration, IsTimeSet(keyTime) ? keyTime : 0.0f, priority, sourceWeight,
                     destinationWeight, destinationPartner);
}

// Unlike CrossFade, both sequences keep moving: the destination plays on its own clock and this
// one follows it through their shared morph keys. This one has to be active and the destination
// inactive.
bool NiControllerSequence::MorphInto(NiControllerSequence* destination, float duration, std::uint8_t priority,
                                     float sourceWeight, float destinationWeight)
{
    // Checked first so that a refused morph leaves the source as it was.
    if (!destination || destination == this || destination->m_eState != INACTIVE || m_eState == INACTIVE)
        return false;
    if (PartnerChainHas(destination) || !MorphKeysMatch(*destination))
        return false;
    Deactivate(0.0f, true);
    // Sets the destination as partner and starts the ease; the fading-in state this gives is
    // replaced below.
    if (!Activate(priority, false, sourceWeight, duration, destination, true))
        return false;
    destination->m_pkPartner = nullptr;
    destination->AttachToBlends(priority);
    destination->m_fWeight = destinationWeight;
    if (duration > 0.0f)
        destination->StartEase(FADING_IN, duration);
    else
        destination->m_eState = PLAYING;
    // The offset stays open until the first Update of this sequence works out the aligned one.
    destination->m_fTimeOffset = -FLT_MAX;
    // Keeps the ease set up by Activate. The next Update aligns the destination once and goes over
    // to FADING_OUT with the same times.
    m_eState = MORPH_PENDING;
    return true;
}

// Starts a waiting ease as if it had begun elapsed ago; it does nothing once the ease has its
// start time.
void NiControllerSequence::BackdateEase(float time, float elapsed)
{
    if (IsTimeSet(m_fEaseStart))
        return;
    if (IsTimeSet(m_fTimeOffset))
    {
        // A sequence with a running clock gets an earlier ease: time 50, elapsed 0.2 and duration
        // 0.5 give an ease from 49.8 to 50.3.
        m_fEaseStart = time - elapsed;
    }
    else
    {
        // One without a clock keeps the full ease from now on but begins further in: with the same
        // numbers the offset is -49.8, so its input time at 50 is 0.2.
        m_fEaseStart = time;
        m_fTimeOffset = elapsed - time;
    }
    // m_fEaseEnd still holds the duration from StartEase and becomes a time here.
    m_fEaseEnd = m_fEaseStart + m_fEaseEnd;
}

// Advances the state by scene time t and, with apply, writes weight, ease and time to the blends.
// Without apply it only settles the clock and the state, which a sequence needs before it reads
// its partner's time.
void NiControllerSequence::Update(float t, bool apply)
{
    if (m_eState == INACTIVE)
        return;
    // The first update makes the current scene time input time 0.
    if (!IsTimeSet(m_fTimeOffset))
        m_fTimeOffset = -t;
    if (!IsTimeSet(m_fEaseStart))
    {
        m_fEaseStart = t;
        m_fEaseEnd = t + m_fEaseEnd;
    }
    const float s = m_fEaseStart;
    const float n = m_fEaseEnd;
    // h scales the weight in the fading states and e is the ease factor in the easing states. The
    // one not in use stays at 1.
    float h = 1.0f;
    float e = 1.0f;
    switch (m_eState)
    {
    case EASING_IN:
        if (t < n)
            e = (t - s) / (n - s);
        else
            m_eState = PLAYING;
        break;
    case EASING_OUT:
        if (t >= n)
        {
            Deactivate(0.0f, false);
            return;
        }
        e = (n - t) / (n - s);
        break;
    case FADING_IN:
        if (t < n)
        {
            // For a fade from 10 to 10.5 at t = 10.1 this is 0.2, while the source fading out over
            // the same span has 0.8, so the two fractions add up to 1.
            h = (t - s) / (n - s);
            break;
        }
        // The fade is over, so the held pose begins to move: with a held time of 0.5 at t = 12 the
        // offset becomes -11.5 and an update at 12.1 has input 0.6.
        if (IsTimeSet(m_fPendingTime))
        {
            m_fTimeOffset = m_fPendingTime - t;
            m_fPendingTime = -FLT_MAX;
        }
        m_eState = PLAYING;
        break;
    // Places the partner at the point that matches this sequence's current pose. An aligned time
    // of 1.0 at t = 20, with phase 0 and frequency 1, gives the offset -19. Done once; from then
    // on this sequence follows the partner.
    case MORPH_PENDING:
        if (NiControllerSequence* partner = m_pkPartner)
            partner->m_fTimeOffset =
                (partner->PartnerAlignedTime(*this, t + m_fTimeOffset) - partner->m_fSeqPhase) /
                    partner->m_fSeqFrequency -
                t;
        m_eState = FADING_OUT;
        [[fallthrough]];
    case FADING_OUT:
        if (t >= n)
        {
            // Detaches from the blends, so nothing may be applied afterwards.
            Deactivate(0.0f, true);
            return;
        }
        h = (n - t) / (n - s);
        break;
    default:
        break;
    }
    // An update at a time before the ease began (an actor's scene can run behind the clock
    // that started its fade) keeps the weights of the ease's start: a fraction outside 0..1
    // would push the blend past both poses.
    h = std::clamp(h, 0.0f, 1.0f);
    e = std::clamp(e, 0.0f, 1.0f);
    if (!apply)
        return;
    float m = 0.0f;
    // A held time goes before a partner, and a partner before the sequence's own clock.
    if (IsTimeSet(m_fPendingTime))
    {
        m = m_fPendingTime;
    }
    else if (NiControllerSequence* partner = m_pkPartner)
    {
        // The partner may come later in this frame's updates. Its offset has to be set before it
        // is read, and without apply its blends stay untouched.
        if (!IsTimeSet(partner->m_fTimeOffset) || partner->m_fLastInputTime != t + partner->m_fTimeOffset)
            partner->Update(t, false);
        // Turns the aligned sequence time back into an input time, which ComputeSequenceTime below
        // scales and shifts again.
        m = (PartnerAlignedTime(*partner, t + partner->m_fTimeOffset) - m_fSeqPhase) / m_fSeqFrequency;
    }
    else
    {
        m = t + m_fTimeOffset;
    }
    ApplyToBlends(h * m_fWeight, e, ComputeSequenceTime(m, true));
}

// Items go in with weight 0 and show no effect until the first applied Update sets their weight.
// Pass priorities from 0 to 127, as the value is cast to a signed byte.
void NiControllerSequence::AttachToBlends(std::uint8_t priority)
{
    for (std::uint32_t i = 0; i < m_uiRecordCount; ++i)
    {
        InterpRecord& record = m_pkRecords[i];
        if (record.m_spInterp && record.m_pkBlend)
            record.m_ucBlendIndex = record.m_pkBlend->AddInterpolator(record.m_spInterp, 0.0f,
                                                                      static_cast<std::int8_t>(priority), 1.0f);
    }
}

// Clears the indices as well, so a second call finds nothing to remove.
void NiControllerSequence::DetachFromBlends()
{
    for (std::uint32_t i = 0; i < m_uiRecordCount; ++i)
    {
        InterpRecord& record = m_pkRecords[i];
        if (record.m_pkBlend && record.m_ucBlendIndex != kNoBlendIndex)
            record.m_pkBlend->RemoveInterpolator(record.m_ucBlendIndex);
        record.m_ucBlendIndex = kNoBlendIndex;
    }
}

// All records get the same weight, ease and time; those without a blend or an item in it are
// passed over.
void NiControllerSequence::ApplyToBlends(float weight, float ease, float time)
{
    for (std::uint32_t i = 0; i < m_uiRecordCount; ++i)
    {
        const InterpRecord& record = m_pkRecords[i];
        if (!record.m_pkBlend || record.m_ucBlendIndex == kNoBlendIndex)
            continue;
        record.m_pkBlend->SetItemWeight(record.m_ucBlendIndex, weight);
        record.m_pkBlend->SetItemEaseSpinner(record.m_ucBlendIndex, ease);
        record.m_pkBlend->SetItemTime(record.m_ucBlendIndex, time);
    }
}

// --- fields -----------------------------------------------------------------------------

void NiControllerSequence::SetName(const char* name)
{
    // The old text is freed first, so name must not point into it. The manager's index of names is
    // not touched here.
    delete[] m_pcSeqName;
    m_pcSeqName = NiCopyText(name);
}

// Takes effect with the next BindToManager, which looks the object up by this name.
void NiControllerSequence::SetAccumRootName(const char* name)
{
    delete[] m_pcAccumRootName;
    m_pcAccumRootName = NiCopyText(name);
}

void NiControllerSequence::SetTextKeys(NiTextKeyExtraData* keys)
{
    m_spTextKeys = keys;
}

// --- clips of older files -----------------------------------------------------------------

NiRefPtr<NiControllerSequence> NiControllerSequence::ControllerSequenceFromSequence(NiSequence* sequence)
{
    if (!sequence)
        return nullptr;
    const std::uint32_t count = sequence->GetCount();
    NiRefPtr<NiControllerSequence> result = new NiControllerSequence(sequence->GetName(), count, count);
    // The constructor sets no palette when there are no records.
    if (!result->m_spPalette)
        result->m_spPalette = new NiStringPalette(kPaletteBytesPerRecord);
    bool timed = false;
    for (std::uint32_t i = 0; i < count; ++i)
    {
        const char* name = sequence->GetNameAt(i);
        NiTimeController* controller = sequence->GetControllerAt(i);
        if (!name || !controller)
            continue;
        // The first entry with both a name and a controller gives the timing for the whole
        // sequence. This has to come before AddControllerForLegacyData, which copies that timing
        // into each controller.
        if (!timed)
        {
            timed = true;
            result->m_eCycle = controller->GetCycleType() == NiTimeController::CLAMP ? CLAMP : LOOP;
            result->m_fSeqFrequency = controller->GetFrequency();
            result->m_fSeqPhase = controller->GetPhase();
            result->m_fBeginKeyTime = controller->GetLoKeyTime();
            result->m_fEndKeyTime = controller->GetHiKeyTime();
        }
        result->AddControllerForLegacyData(name, controller);
    }
    result->m_spTextKeys = sequence->GetTextKeys();
    return result;
}

NiRefPtr<NiControllerSequence> NiControllerSequence::ControllerSequenceFromStream(NiSceneStream& stream,
                                                                                  std::uint32_t index)
{
    if (index >= stream.GetTopLevelObjectCount())
        return nullptr;
    if (stream.GetVersion() >= NiSceneStream::MakeVersion(5, 0, 0, 0))
    {
        NiObject* object = stream.GetTopLevelObject(index);
        return NiIsOfClass(ms_kClassInfo, object) ? static_cast<NiControllerSequence*>(object) : nullptr;
    }
    NiRefPtr<NiSequence> sequence = NiSequence::SequenceFromStream(stream, index, nullptr);
    return sequence ? ControllerSequenceFromSequence(sequence) : nullptr;
}

// --- engine object --------------------------------------------------------------------------

NiObject* NiControllerSequence::MakeClone(NiCloneContext& context)
{
    // The play state, time offsets and ease are not copied, so the copy has those of a new
    // sequence. Blends, partner and accumulation root still point to the originals here and are
    // set right by FinishClone.
    auto* clone = new NiControllerSequence;
    NiObject::CopyMembers(clone, context);
    clone->m_pcSeqName = NiCopyText(m_pcSeqName);
    clone->m_uiRecordGrowBy = m_uiRecordGrowBy;
    // The palette is shared, so the copied tag offsets stay valid.
    clone->m_spPalette = m_spPalette;
    clone->ResizeRecords(m_uiRecordCount);
    // With a manager the interpolators feed shared blends, which the manager's clone maps
    // once every copy exists; an active sequence's interpolators are mapped the same way.
    const bool cloneInterpolators = !m_pkManager || m_eState == INACTIVE;
    for (std::uint32_t i = 0; i < m_uiRecordCount; ++i)
    {
        const InterpRecord& from = m_pkRecords[i];
        InterpRecord& to = clone->m_pkRecords[i];
        clone->m_pkTags[i] = m_pkTags[i];
        to.m_ucBlendIndex = from.m_ucBlendIndex;
        if (from.m_spInterp)
            to.m_spInterp = cloneInterpolators
                                ? static_cast<NiInterpolator*>(from.m_spInterp->CreateSharedClone(context))
                                : from.m_spInterp.Get();
        if (!m_pkManager && from.m_spCtlr)
            to.m_spCtlr = static_cast<NiInterpController*>(from.m_spCtlr->CreateSharedClone(context));
        else
            to.m_spCtlr = from.m_spCtlr;
        to.m_pkBlend = from.m_pkBlend;
    }
    clone->m_fWeight = m_fWeight;
    clone->m_spTextKeys = m_spTextKeys;
    clone->m_eCycle = m_eCycle;
    clone->m_fSeqFrequency = m_fSeqFrequency;
    clone->m_fSeqPhase = m_fSeqPhase;
    clone->m_fBeginKeyTime = m_fBeginKeyTime;
    clone->m_fEndKeyTime = m_fEndKeyTime;
    clone->m_pcAccumRootName = NiCopyText(m_pcAccumRootName);
    // The manager's clone adopts the copy; a copy made alone belongs to no manager.
    clone->m_pkPartner = m_pkPartner;
    clone->m_pkAccumRoot = m_pkAccumRoot;
    return clone;
}

// Runs once the copies exist. A sequence without a manager finishes its own interpolators and
// controllers; one with a manager has its copy's pointers moved to the cloned objects.
void NiControllerSequence::FinishClone(NiCloneContext& context)
{
    NiObject::FinishClone(context);
    NiObject* found = nullptr;
    if (!context.m_kCloneMap.GetAt(this, found) || !found)
        return;
    auto* clone = static_cast<NiControllerSequence*>(found);
    for (std::uint32_t i = 0; i < m_uiRecordCount && i < clone->m_uiRecordCount; ++i)
    {
        InterpRecord& to = clone->m_pkRecords[i];
        bool done = false;
        if (!m_pkManager)
        {
            // Own copies: finish them here.
            if (to.m_spInterp && to.m_spInterp != m_pkRecords[i].m_spInterp &&
                !context.m_kProcessedMap.GetAt(m_pkRecords[i].m_spInterp, done))
                m_pkRecords[i].m_spInterp->FinishClone(context);
            if (to.m_spCtlr && to.m_spCtlr != m_pkRecords[i].m_spCtlr &&
                !context.m_kProcessedMap.GetAt(m_pkRecords[i].m_spCtlr, done))
                m_pkRecords[i].m_spCtlr->FinishClone(context);
            // Blends belong to a manager's binding, so a copy made alone starts unbound.
            to.m_pkBlend = nullptr;
            to.m_ucBlendIndex = kNoBlendIndex;
            continue;
        }
        // What was not cloned keeps pointing to the original.
        to.m_spInterp = MappedClone(context, m_pkRecords[i].m_spInterp.Get());
        to.m_spCtlr = MappedClone(context, m_pkRecords[i].m_spCtlr.Get());
        to.m_pkBlend = MappedClone(context, m_pkRecords[i].m_pkBlend);
    }
    clone->m_pkPartner = MappedClone(context, m_pkPartner);
    clone->m_pkAccumRoot = MappedClone(context, m_pkAccumRoot);
}

// Reads one tag in either layout. The older one puts its texts into the sequence's palette, which
// must exist and be the one the tag ends up with.
void NiControllerSequence::LoadTag(NiSceneStream& stream, IDTag& tag)
{
    if (stream.GetVersion() >= kSequencePaletteVersion)
    {
        tag.m_spPalette = stream.ReadLinkNow<NiStringPalette>();
        stream.ReadU32(tag.m_uiNodeName);
        stream.ReadU32(tag.m_uiPropertyType);
        stream.ReadU32(tag.m_uiCtlrType);
        stream.ReadU32(tag.m_uiCtlrID);
        stream.ReadU32(tag.m_uiInterpID);
        return;
    }
    // The order is that of the texts in the stream.
    std::uint32_t* offsets[] = {&tag.m_uiNodeName, &tag.m_uiPropertyType, &tag.m_uiCtlrType, &tag.m_uiCtlrID,
                                &tag.m_uiInterpID};
    for (std::uint32_t* offset : offsets)
    {
        // An empty text counts as absent, so a tag without a property addresses the node itself.
        char* text = stream.ReadString();
        *offset = text && *text ? AddText(text) : IDTag::kNoOffset;
        delete[] text;
    }
    tag.m_spPalette = m_spPalette;
}

// Reads names at once but can only queue the links. ResolveLinks takes them in the same order:
// text keys first, then one controller per name. The records stay empty until
// ConvertLegacyRecords.
void NiControllerSequence::LoadLegacyRecords(NiSceneStream& stream)
{
    SetAccumRootName(nullptr);
    m_pcAccumRootName = stream.ReadString();
    stream.ReadLinkID();
    std::uint32_t count = 0;
    stream.ReadU32(count);
    // One controller can hold several interpolators and so need more records than there are names:
    // 10 names with 11 interpolators grow the arrays from 10 to 22.
    m_uiRecordGrowBy = 12;
    // A record is at least a name length and a link.
    if (!stream.CheckCount(count, 8))
        count = 0;
    m_spPalette = new NiStringPalette(count * kPaletteBytesPerRecord);
    ResizeRecords(count);
    delete m_pkLegacy;
    m_pkLegacy = new LegacyRecords;
    for (std::uint32_t i = 0; i < count; ++i)
    {
        m_pkLegacy->m_kNames.push_back(stream.ReadString());
        stream.ReadLinkID();
    }
}

// Reads the fields in the order SaveBinary writes them, plus those that older versions had.
// ReadLinkNow yields its object here, while links read with ReadLinkID are picked up by
// ResolveLinks in the same order.
void NiControllerSequence::LoadBinary(NiSceneStream& stream)
{
    NiObject::LoadBinary(stream);
    delete[] m_pcSeqName;
    m_pcSeqName = stream.ReadString();
    const std::uint32_t version = stream.GetVersion();
    if (version < kInterpolatorVersion)
    {
        LoadLegacyRecords(stream);
        return;
    }
    std::uint32_t count = 0;
    stream.ReadU32(count);
    stream.ReadU32(m_uiRecordGrowBy);
    // A record is at least two links and five tag words or lengths.
    if (!stream.CheckCount(count, 28))
        count = 0;
    // LoadTag adds the texts of these versions to this palette, so it is needed before the
    // records.
    if (version < kSequencePaletteVersion)
        m_spPalette = new NiStringPalette(count * kPaletteBytesPerRecord);
    ResizeRecords(count);
    // Stops when the stream runs short; the remaining records stay empty.
    for (std::uint32_t i = 0; i < count && !stream.IsShortRead(); ++i)
    {
        InterpRecord& record = m_pkRecords[i];
        record.m_spInterp = stream.ReadLinkNow<NiInterpolator>();
        record.m_spCtlr = stream.ReadLinkNow<NiInterpController>();
        // Read and dropped, so that the tag is read from the right position.
        if (version <= kLastExtraLinkVersion)
        {
            std::uint32_t ignoredLink = 0;
            std::uint16_t ignored = 0;
            stream.ReadU32(ignoredLink);
            stream.ReadU16(ignored);
        }
        LoadTag(stream, m_pkTags[i]);
    }
    stream.ReadFloat(m_fWeight);
    stream.ReadLinkID();
    stream.ReadU32(m_eCycle);
    stream.ReadFloat(m_fSeqFrequency);
    stream.ReadFloat(m_fSeqPhase);
    stream.ReadFloat(m_fBeginKeyTime);
    stream.ReadFloat(m_fEndKeyTime);
    if (version <= kLastFlagByteVersion)
    {
        std::uint8_t ignored = 0;
        stream.ReadU8(ignored);
    }
    stream.ReadLinkID();
    delete[] m_pcAccumRootName;
    m_pcAccumRootName = stream.ReadString();
    if (version >= kSequencePaletteVersion)
    {
        // A null link leaves the palette as it is.
        NiRefPtr<NiStringPalette> palette = stream.ReadLinkNow<NiStringPalette>();
        if (palette)
            m_spPalette = palette;
    }
}

void NiControllerSequence::ResolveLinks(NiSceneStream& stream)
{
    NiObject::ResolveLinks(stream);
    // The text key link was queued first in both layouts, so it has to be taken first.
    m_spTextKeys = stream.NextLinkedObject<NiTextKeyExtraData>();
    if (m_pkLegacy)
    {
        for (std::size_t i = 0; i < m_pkLegacy->m_kNames.size(); ++i)
            m_pkLegacy->m_kControllers.push_back(stream.NextLinkedObject<NiTimeController>());
        return;
    }
    // The manager may have claimed this sequence already. Its link is taken all the same, as later
    // objects would otherwise receive the wrong links.
    if (m_pkManager)
        stream.NextLinkedObject<NiControllerManager>(true);
    else
        stream.NextPlainLink(m_pkManager, "manager");
}

void NiControllerSequence::AfterResolveLinks(NiSceneStream& stream)
{
    NiObject::AfterResolveLinks(stream);
    // Nothing is left to do when BindToManager has converted the records earlier.
    if (m_pkLegacy)
        ConvertLegacyRecords();
}

// Turns the names and controllers of an old clip into records. The controllers must have been
// linked by ResolveLinks before.
void NiControllerSequence::ConvertLegacyRecords()
{
    // Taken over and cleared first, so the conversion runs once and the names are freed at the
    // end.
    std::unique_ptr<LegacyRecords> legacy(m_pkLegacy);
    m_pkLegacy = nullptr;
    float begin = FLT_MAX;
    float end = -FLT_MAX;
    NiTimeController* first = nullptr;
    for (const NiRefPtr<NiTimeController>& controller : legacy->m_kControllers)
    {
        if (!controller)
            continue;
        if (!first)
            first = controller;
        // The sequence covers all its controllers: ranges of 0 to 1 and 0.5 to 2 give 0 to 2. With
        // no controller at all both ends become 0.
        begin = std::fmin(begin, controller->GetLoKeyTime());
        end = std::fmax(end, controller->GetHiKeyTime());
    }
    m_fBeginKeyTime = first ? begin : 0.0f;
    m_fEndKeyTime = first ? end : 0.0f;
    if (first)
    {
        m_eCycle = first->GetCycleType() == NiTimeController::CLAMP ? CLAMP : LOOP;
        m_fSeqFrequency = first->GetFrequency();
        m_fSeqPhase = first->GetPhase();
    }
    // Comes after the timing above, which is written into each controller. Entries lacking a name
    // or a controller are dropped.
    for (std::size_t i = 0; i < legacy->m_kNames.size(); ++i)
        if (legacy->m_kNames[i] && legacy->m_kControllers[i])
            AddControllerForLegacyData(legacy->m_kNames[i], legacy->m_kControllers[i]);
}

// Registers the interpolators, controllers, palettes and text keys that SaveBinary writes as
// links. Stops when the base class declines.
bool NiControllerSequence::RegisterForSave(NiSceneStream& stream)
{
    if (!NiObject::RegisterForSave(stream))
        return false;
    for (std::uint32_t i = 0; i < m_uiRecordCount; ++i)
    {
        if (m_pkRecords[i].m_spInterp)
            m_pkRecords[i].m_spInterp->RegisterForSave(stream);
        if (m_pkRecords[i].m_spCtlr)
            m_pkRecords[i].m_spCtlr->RegisterForSave(stream);
        if (m_pkTags[i].m_spPalette)
            m_pkTags[i].m_spPalette->RegisterForSave(stream);
    }
    if (m_spTextKeys)
        m_spTextKeys->RegisterForSave(stream);
    if (m_spPalette)
        m_spPalette->RegisterForSave(stream);
    return true;
}

// Writes the layout that LoadBinary reads from kSequencePaletteVersion on. Any change in the order
// here has to be made there and in ResolveLinks too.
void NiControllerSequence::SaveBinary(NiSceneStream& stream)
{
    NiObject::SaveBinary(stream);
    stream.WriteString(m_pcSeqName);
    stream.WriteU32(m_uiRecordCount);
    stream.WriteU32(m_uiRecordGrowBy);
    for (std::uint32_t i = 0; i < m_uiRecordCount; ++i)
    {
        const IDTag& tag = m_pkTags[i];
        stream.WriteLinkIndex(m_pkRecords[i].m_spInterp);
        stream.WriteLinkIndex(m_pkRecords[i].m_spCtlr);
        stream.WriteLinkIndex(tag.m_spPalette);
        stream.WriteU32(tag.m_uiNodeName);
        stream.WriteU32(tag.m_uiPropertyType);
        stream.WriteU32(tag.m_uiCtlrType);
        stream.WriteU32(tag.m_uiCtlrID);
        stream.WriteU32(tag.m_uiInterpID);
    }
    stream.WriteFloat(m_fWeight);
    stream.WriteLinkIndex(m_spTextKeys);
    // A cycle value other than LOOP is saved as CLAMP.
    stream.WriteU32(m_eCycle == LOOP ? LOOP : CLAMP);
    stream.WriteFloat(m_fSeqFrequency);
    stream.WriteFloat(m_fSeqPhase);
    stream.WriteFloat(m_fBeginKeyTime);
    stream.WriteFloat(m_fEndKeyTime);
    stream.WriteLinkIndex(m_pkManager);
    stream.WriteString(m_pcAccumRootName);
    stream.WriteLinkIndex(m_spPalette);
}

namespace
{
// Two nulls are equal, and a null differs from any object.
bool EqualObjects(const NiObject* a, const NiObject* b)
{
    return a ? b && a->IsEqual(b) : !b;
}

// The texts in use: a palette read back is only as large as its texts.
bool EqualTexts(const NiStringPalette* a, const NiStringPalette* b)
{
    // With one of them null, this is true only when both are.
    if (!a || !b)
        return a == b;
    const std::uint32_t length = a->GetLength();
    return length == b->GetLength() &&
           (length == 0 || std::memcmp(a->GetString(0), b->GetString(0), length) == 0);
}
} // namespace

// Compares the saved content, not the play state. Record order counts, and tags are compared by
// offset, so the same texts stored in another order make two sequences differ.
bool NiControllerSequence::IsEqual(const NiObject* other) const
{
    if (!NiObject::IsEqual(other))
        return false;
    // The cast relies on the base class having refused objects of another class.
    const auto* o = static_cast<const NiControllerSequence*>(other);
    if (!NiSameText(m_pcSeqName, o->m_pcSeqName) || m_uiRecordCount != o->m_uiRecordCount ||
        m_uiRecordGrowBy != o->m_uiRecordGrowBy || m_fWeight != o->m_fWeight || m_eCycle != o->m_eCycle ||
        m_fSeqFrequency != o->m_fSeqFrequency || m_fSeqPhase != o->m_fSeqPhase ||
        m_fBeginKeyTime != o->m_fBeginKeyTime || m_fEndKeyTime != o->m_fEndKeyTime ||
        !NiSameText(m_pcAccumRootName, o->m_pcAccumRootName) || !EqualObjects(m_spTextKeys, o->m_spTextKeys) ||
        !EqualTexts(m_spPalette, o->m_spPalette))
        return false;
    // Managers compare their sequences, so only whether there is one counts here.
    if ((m_pkManager == nullptr) != (o->m_pkManager == nullptr))
        return false;
    for (std::uint32_t i = 0; i < m_uiRecordCount; ++i)
    {
        const IDTag& a = m_pkTags[i];
        const IDTag& b = o->m_pkTags[i];
        if (!EqualObjects(m_pkRecords[i].m_spInterp, o->m_pkRecords[i].m_spInterp) ||
            !EqualObjects(m_pkRecords[i].m_spCtlr, o->m_pkRecords[i].m_spCtlr) ||
            !EqualTexts(a.m_spPalette, b.m_spPalette) || a.m_uiNodeName != b.m_uiNodeName ||
            a.m_uiPropertyType != b.m_uiPropertyType || a.m_uiCtlrType != b.m_uiCtlrType ||
            a.m_uiCtlrID != b.m_uiCtlrID || a.m_uiInterpID != b.m_uiInterpID)
            return false;
    }
    return true;
}

// The labels are the names shown in the viewer and differ in part from the members they stand for.
void NiControllerSequence::DescribeFields(NiViewerStringArray& strings) const
{
    NiObject::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiControllerSequence"));
    strings.Add(NewViewerTextString("m_pcName", m_pcSeqName));
    strings.Add(NewViewerUIntString("m_uiArraySize", m_uiRecordCount));
    strings.Add(NewViewerUIntString("m_uiArrayGrowBy", m_uiRecordGrowBy));
    strings.Add(NewViewerFloatString("m_fSeqWeight", m_fWeight));
    strings.Add(NewViewerUIntString("m_eCycleType", m_eCycle));
    strings.Add(NewViewerFloatString("m_fFrequency", m_fSeqFrequency));
    strings.Add(NewViewerFloatString("m_fPhase", m_fSeqPhase));
    strings.Add(NewViewerFloatString("m_fBeginKeyTime", m_fBeginKeyTime));
    strings.Add(NewViewerFloatString("m_fEndKeyTime", m_fEndKeyTime));
    strings.Add(NewViewerUIntString("m_eState", m_eState));
    strings.Add(NewViewerTextString("m_pcAccumRootName", m_pcAccumRootName));
}
