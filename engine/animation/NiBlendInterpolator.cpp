/*
 * Keeps weighted interpolators in an array of slots and works out how much each contributes to a
 * blend. Adding, removing or changing an item marks the weights stale, and NormalizeWeights
 * recomputes them on demand from weight, ease spinner and the two highest priorities. A blend with
 * exactly one item also keeps its slot, pointer and time apart, so that case can skip the mixing.
 * Loading happens in two steps: LoadBinary reads numbers and link IDs, then ResolveLinks attaches
 * the objects in the same order and rebuilds the single-item state. Manager-controlled blends save
 * and clone their slot count but not their items.
 */
#include "engine/animation/NiBlendInterpolator.h"

#include <cfloat>
#include <utility>

#include "engine/main/NiCloneContext.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiBlendInterpolator, NiInterpolator)

std::uint8_t NiBlendInterpolator::ms_ucArrayGrowBy = 2;

namespace
{
// The lowest value of the type, so an item with a higher priority replaces it in RaisePriority.
constexpr std::int8_t kNoPriority = -128;
// Weight, normalised weight, priority, ease spinner and the link of one item record.
constexpr std::uint64_t kItemRecordSize = 4 + 4 + 4 + 1 + 4;

// Newer streams hold the priority as one byte, older ones as 32 bits. The wide form is clamped
// rather than cut, so 200 becomes 127 and -300 becomes -128 instead of wrapping to an unrelated
// priority.
std::int8_t ReadPriority(NiSceneStream& stream)
{
    if (stream.GetVersion() >= NiSceneStream::MakeVersion(10, 1, 0, 110))
    {
        std::uint8_t value = 0;
        stream.ReadU8(value);
        return static_cast<std::int8_t>(value);
    }
    std::int32_t value = 0;
    stream.ReadI32(value);
    if (value < -128)
        return kNoPriority;
    return static_cast<std::int8_t>(value > 127 ? 127 : value);
}

// Older streams use 16 bits for counts and slot indices. The low byte is kept, so 0xFFFF becomes
// 0xFF and 0x0003 becomes 3.
std::uint8_t ReadSmallIndex(NiSceneStream& stream)
{
    if (stream.GetVersion() >= NiSceneStream::MakeVersion(10, 1, 0, 110))
    {
        std::uint8_t value = 0;
        stream.ReadU8(value);
        return value;
    }
    std::uint16_t value = 0;
    stream.ReadU16(value);
    return static_cast<std::uint8_t>(value & 0xFF);
}
} // namespace

// -FLT_MAX means that no time has been set for the item.
NiBlendInterpolator::Item::Item() : m_fTime(-FLT_MAX) {}

// Assigning a fresh item also drops the slot's reference to its interpolator, which is what marks
// the slot as free.
void NiBlendInterpolator::Item::Clear()
{
    *this = Item();
}

NiBlendInterpolator::NiBlendInterpolator() : NiBlendInterpolator(false, 0.0f, 0) {}

// The item pointer and size start empty because AllocateItems deletes the old array before making
// the new one. -FLT_MAX serves as "not set" for the single time and "not computed" for the cached
// sums.
NiBlendInterpolator::NiBlendInterpolator(bool managerControlled, float weightThreshold, std::uint8_t arraySize)
    : m_ucFlags(managerControlled ? MANAGER_CONTROLLED_MASK : 0), m_ucArraySize(0), m_ucInterpCount(0),
      m_ucSingleIdx(INVALID_INDEX), m_cHighPriority(kNoPriority), m_cNextHighPriority(kNoPriority),
      m_pkItems(nullptr), m_pkSingleInterpolator(nullptr), m_fWeightThreshold(weightThreshold),
      m_fSingleTime(-FLT_MAX), m_fHighSumOfWeights(-FLT_MAX), m_fNextHighSumOfWeights(-FLT_MAX),
      m_fHighEaseSpinner(-FLT_MAX)
{
    AllocateItems(arraySize);
}

NiBlendInterpolator::~NiBlendInterpolator()
{
    delete[] m_pkItems;
}

// Replaces the whole array: old items and their references are lost, and the count, single slot
// and priorities are not touched. Callers have to bring those in line themselves. Size 0 leaves a
// null array.
void NiBlendInterpolator::AllocateItems(std::uint8_t size)
{
    delete[] m_pkItems;
    m_ucArraySize = size;
    m_pkItems = size ? new Item[size] : nullptr;
}

void NiBlendInterpolator::SetOnlyUseHighestWeight(bool only)
{
    m_ucFlags = only ? (m_ucFlags | ONLY_USE_HIGHEST_WEIGHT_MASK)
                     : (m_ucFlags & ~ONLY_USE_HIGHEST_WEIGHT_MASK);
}

// Resets the cached sums as well as setting the flag. With the flag alone, NormalizeWeights would
// run again but reuse sums built from the old items.
void NiBlendInterpolator::InvalidateWeights()
{
    m_fHighSumOfWeights = -FLT_MAX;
    m_fNextHighSumOfWeights = -FLT_MAX;
    m_fHighEaseSpinner = -FLT_MAX;
    m_ucFlags |= COMPUTE_NORMALIZED_WEIGHTS_MASK;
}

// Keeps the two highest distinct priorities. From high 5 and next 2, adding 3 gives 5 and 3;
// adding 7 after that gives 7 and 5. A priority equal to either one changes nothing.
void NiBlendInterpolator::RaisePriority(std::int8_t priority)
{
    if (priority <= m_cNextHighPriority)
        return;
    if (priority > m_cHighPriority)
    {
        m_cNextHighPriority = m_cHighPriority;
        m_cHighPriority = priority;
    }
    else if (priority != m_cHighPriority)
    {
        m_cNextHighPriority = priority;
    }
}

// Rebuilds both levels from the occupied slots. RaisePriority can only move them up, so a removal
// needs this full pass.
void NiBlendInterpolator::RecomputePriorities()
{
    m_cHighPriority = kNoPriority;
    m_cNextHighPriority = kNoPriority;
    for (std::uint8_t i = 0; i < m_ucArraySize; ++i)
    {
        if (m_pkItems[i].m_spInterpolator)
            RaisePriority(m_pkItems[i].m_cPriority);
    }
}

bool NiBlendInterpolator::GrowItemArray()
{
    // Checked by subtraction before adding, so the byte-sized count cannot wrap. The size never
    // passes INVALID_INDEX, which keeps that value from being a real slot. A grow step of 0 turns
    // growing off.
    if (ms_ucArrayGrowBy == 0 || m_ucArraySize > INVALID_INDEX - ms_ucArrayGrowBy)
        return false;
    const std::uint8_t size = static_cast<std::uint8_t>(m_ucArraySize + ms_ucArrayGrowBy);
    Item* items = new Item[size];
    // Items keep their slot numbers, so indices handed out by AddInterpolator stay valid after
    // growing.
    for (std::uint8_t i = 0; i < m_ucArraySize; ++i)
        items[i] = std::move(m_pkItems[i]);
    delete[] m_pkItems;
    m_pkItems = items;
    m_ucArraySize = size;
    return true;
}

// Takes the first free slot, growing the array if there is none, and returns its index or
// INVALID_INDEX on failure. Slots freed by removal are reused, so an index belongs to an item just
// until that item is removed.
std::uint8_t NiBlendInterpolator::AddInterpolator(NiInterpolator* interpolator, float weight, std::int8_t priority,
                                                  float easeSpinner)
{
    std::uint8_t index = 0;
    while (index < m_ucArraySize && m_pkItems[index].m_spInterpolator)
        ++index;
    if (index == m_ucArraySize && !GrowItemArray())
        return INVALID_INDEX;

    Item& item = m_pkItems[index];
    item.m_spInterpolator = interpolator;
    item.m_fWeight = weight;
    item.m_cPriority = priority;
    item.m_fEaseSpinner = easeSpinner;
    RaisePriority(priority);

    // The first item becomes the single one. When a second arrives, the shortcut state is cleared,
    // and times are then kept per item.
    if (m_ucInterpCount++ == 0)
    {
        m_ucSingleIdx = index;
        m_pkSingleInterpolator = interpolator;
    }
    else
    {
        m_ucSingleIdx = INVALID_INDEX;
        m_pkSingleInterpolator = nullptr;
        m_fSingleTime = -FLT_MAX;
    }
    InvalidateWeights();
    return index;
}

// Empties the slot without moving the others, so their indices hold. Returns null for a bad index
// or an empty slot.
NiRefPtr<NiInterpolator> NiBlendInterpolator::RemoveInterpolator(std::uint8_t index)
{
    if (index >= m_ucArraySize || !m_pkItems[index].m_spInterpolator)
        return nullptr;
    // This reference keeps the interpolator alive while Clear drops the one in the slot; the
    // caller receives it.
    NiRefPtr<NiInterpolator> removed = m_pkItems[index].m_spInterpolator;
    const std::int8_t priority = m_pkItems[index].m_cPriority;
    m_pkItems[index].Clear();
    if (priority == m_cHighPriority || priority == m_cNextHighPriority)
        RecomputePriorities();

    // Down to one item, the survivor has to be found and its pointer and time copied into the
    // single-item fields.
    if (--m_ucInterpCount == 1)
    {
        if (m_ucArraySize == 2)
        {
            // With two slots the survivor must be in the other one, so no search is needed.
            m_ucSingleIdx = index == 0 ? 1 : 0;
        }
        else
        {
            for (std::uint8_t i = 0; i < m_ucArraySize; ++i)
            {
                if (m_pkItems[i].m_spInterpolator)
                    m_ucSingleIdx = i;
            }
        }
        m_pkSingleInterpolator = m_pkItems[m_ucSingleIdx].m_spInterpolator;
        m_fSingleTime = m_pkItems[m_ucSingleIdx].m_fTime;
    }
    else if (m_ucInterpCount == 0)
    {
        m_ucSingleIdx = INVALID_INDEX;
        m_pkSingleInterpolator = nullptr;
        m_fSingleTime = -FLT_MAX;
    }
    InvalidateWeights();
    return removed;
}

// A lone item's normalised weight is 1 whatever its own weight, so a change to it is ignored and
// not stored. An unchanged value is skipped to avoid a needless recompute.
void NiBlendInterpolator::SetItemWeight(std::uint8_t index, float weight)
{
    if (index >= m_ucArraySize || (m_ucInterpCount == 1 && index == m_ucSingleIdx))
        return;
    if (m_pkItems[index].m_fWeight != weight)
    {
        m_pkItems[index].m_fWeight = weight;
        InvalidateWeights();
    }
}

void NiBlendInterpolator::SetItemEaseSpinner(std::uint8_t index, float easeSpinner)
{
    if (index >= m_ucArraySize || (m_ucInterpCount == 1 && index == m_ucSingleIdx))
        return;
    if (m_pkItems[index].m_fEaseSpinner != easeSpinner)
    {
        m_pkItems[index].m_fEaseSpinner = easeSpinner;
        InvalidateWeights();
    }
}

// A lone item's time goes to m_fSingleTime and not to its slot; with more items the slot holds it.
// A bad index is ignored.
void NiBlendInterpolator::SetItemTime(std::uint8_t index, float time)
{
    if (m_ucInterpCount == 1 && index == m_ucSingleIdx)
        m_fSingleTime = time;
    else if (index < m_ucArraySize)
        m_pkItems[index].m_fTime = time;
}

// Turns weights and ease spinners into shares of the blend. Does nothing unless the weights are
// marked stale, so evaluation can call it every time.
void NiBlendInterpolator::NormalizeWeights()
{
    if (!(m_ucFlags & COMPUTE_NORMALIZED_WEIGHTS_MASK))
        return;
    // Cleared up front because the one-item and two-item paths return early.
    m_ucFlags &= ~COMPUTE_NORMALIZED_WEIGHTS_MASK;

    if (m_ucInterpCount == 1)
    {
        m_pkItems[m_ucSingleIdx].m_fNormalizedWeight = 1.0f;
        return;
    }
    if (m_ucInterpCount == 2)
    {
        NormalizeTwoWeights();
        return;
    }

    // -FLT_MAX means the sums have not been computed since the last change. Items below the two
    // highest priorities add to neither sum.
    if (m_fHighSumOfWeights == -FLT_MAX)
    {
        m_fHighSumOfWeights = 0.0f;
        m_fNextHighSumOfWeights = 0.0f;
        m_fHighEaseSpinner = 0.0f;
        for (std::uint8_t i = 0; i < m_ucArraySize; ++i)
        {
            const Item& item = m_pkItems[i];
            if (!item.m_spInterpolator)
                continue;
            if (item.m_cPriority == m_cHighPriority)
            {
                m_fHighSumOfWeights += item.m_fWeight * item.m_fEaseSpinner;
                if (item.m_fEaseSpinner > m_fHighEaseSpinner)
                    m_fHighEaseSpinner = item.m_fEaseSpinner;
            }
            else if (item.m_cPriority == m_cNextHighPriority)
            {
                m_fNextHighSumOfWeights += item.m_fWeight * item.m_fEaseSpinner;
            }
        }
    }

    // The largest ease spinner at the top priority sets how far that level covers the next. Take a
    // high item with weight 1 and ease 0.25 over two lower ones with weight 1 and ease 1. The sums
    // are 0.25 and 2, so sum = 0.75 * 2 + 0.25 * 0.25 = 1.5625 and k = 0.64. The high item gets
    // 0.04 and the lower ones 0.48 each, 1 in total.
    const float ease = m_fHighEaseSpinner;
    const float sum = (1.0f - ease) * m_fNextHighSumOfWeights + ease * m_fHighSumOfWeights;
    // A sum of zero gives zero weights instead of a division by zero.
    const float k = sum > 0.0f ? 1.0f / sum : 0.0f;
    for (std::uint8_t i = 0; i < m_ucArraySize; ++i)
    {
        Item& item = m_pkItems[i];
        if (!item.m_spInterpolator)
            continue;
        if (item.m_cPriority == m_cHighPriority)
            item.m_fNormalizedWeight = k * item.m_fWeight * item.m_fEaseSpinner * ease;
        else if (item.m_cPriority == m_cNextHighPriority)
            item.m_fNormalizedWeight = (1.0f - ease) * k * item.m_fWeight * item.m_fEaseSpinner;
        else
            item.m_fNormalizedWeight = 0.0f;
    }

    if (m_fWeightThreshold > 0.0f)
        ApplyThreshold();
    // Runs after the threshold because it replaces the shares with a plain 1 and 0.
    if (GetOnlyUseHighestWeight())
        KeepOnlyHighest();
}

// Does the two-item case without the cached sums. The count must be exactly 2 and match the
// occupied slots, as both pointers are used without a check.
void NiBlendInterpolator::NormalizeTwoWeights()
{
    Item* pair[2] = {nullptr, nullptr};
    for (std::uint8_t i = 0, found = 0; i < m_ucArraySize && found < 2; ++i)
    {
        if (m_pkItems[i].m_spInterpolator)
            pair[found++] = &m_pkItems[i];
    }
    Item& a = *pair[0];
    Item& b = *pair[1];
    const float wa = a.m_fWeight * a.m_fEaseSpinner;
    const float wb = b.m_fWeight * b.m_fEaseSpinner;
    // Leaves early so the equal-priority branch below does not divide zero by zero.
    if (wa == 0.0f && wb == 0.0f)
    {
        a.m_fNormalizedWeight = 0.0f;
        b.m_fNormalizedWeight = 0.0f;
        return;
    }

    if (a.m_cPriority != b.m_cPriority)
    {
        // high fades low out with its ease spinner.
        Item& high = a.m_cPriority > b.m_cPriority ? a : b;
        Item& low = &high == &a ? b : a;
        const float wh = &high == &a ? wa : wb;
        const float wl = &high == &a ? wb : wa;
        const float ease = high.m_fEaseSpinner;
        // A fully eased-in high item hides the low one, and setting the weights directly gives
        // exactly 1 and 0.
        if (ease == 1.0f)
        {
            high.m_fNormalizedWeight = 1.0f;
            low.m_fNormalizedWeight = 0.0f;
            return;
        }
        // With weight 1 on both, high ease 0.5 and low ease 1: wh = 0.5, wl = 1, sum = 0.25 + 0.5
        // = 0.75, so high gets 1/3 and low 2/3.
        const float sum = ease * wh + (1.0f - ease) * wl;
        const float k = sum > 0.0f ? 1.0f / sum : 0.0f;
        high.m_fNormalizedWeight = k * ease * wh;
        low.m_fNormalizedWeight = k * (1.0f - ease) * wl;
    }
    else
    {
        a.m_fNormalizedWeight = wa / (wa + wb);
        b.m_fNormalizedWeight = wb / (wa + wb);
    }

    if (GetOnlyUseHighestWeight())
    {
        // A tie goes to the item in the lower slot. Returning here means the threshold is not
        // applied in this mode.
        const bool first = a.m_fNormalizedWeight >= b.m_fNormalizedWeight;
        a.m_fNormalizedWeight = first ? 1.0f : 0.0f;
        b.m_fNormalizedWeight = first ? 0.0f : 1.0f;
        return;
    }
    if (m_fWeightThreshold > 0.0f)
    {
        const bool dropA = a.m_fNormalizedWeight < m_fWeightThreshold;
        if (dropA)
            a.m_fNormalizedWeight = 0.0f;
        // The survivor takes the full weight. If both fall short, such as 0.5 each against a
        // threshold of 0.6, a gets 1 so that the blend still has one contributor.
        if (b.m_fNormalizedWeight < m_fWeightThreshold)
        {
            b.m_fNormalizedWeight = 0.0f;
            a.m_fNormalizedWeight = 1.0f;
        }
        else if (dropA)
        {
            b.m_fNormalizedWeight = 1.0f;
        }
    }
}

// Drops small shares and scales the rest back to a total of 1. With 0.6, 0.3, 0.1 and a threshold
// of 0.2, the last goes to 0, the total is 0.9 and the others become about 0.667 and 0.333. If
// nothing remains, k is 0 and the weights stay zero.
void NiBlendInterpolator::ApplyThreshold()
{
    float total = 0.0f;
    for (std::uint8_t i = 0; i < m_ucArraySize; ++i)
    {
        float& weight = m_pkItems[i].m_fNormalizedWeight;
        if (weight != 0.0f && weight < m_fWeightThreshold)
            weight = 0.0f;
        total += weight;
    }
    if (total == 1.0f)
        return;
    const float k = total > 0.0f ? 1.0f / total : 0.0f;
    for (std::uint8_t i = 0; i < m_ucArraySize; ++i)
    {
        if (m_pkItems[i].m_fNormalizedWeight != 0.0f)
            m_pkItems[i].m_fNormalizedWeight *= k;
    }
}

void NiBlendInterpolator::KeepOnlyHighest()
{
    std::uint8_t highest = 0;
    for (std::uint8_t i = 1; i < m_ucArraySize; ++i)
    {
        // The strict comparison lets the lowest slot win a tie.
        if (m_pkItems[i].m_fNormalizedWeight > m_pkItems[highest].m_fNormalizedWeight)
            highest = i;
    }
    for (std::uint8_t i = 0; i < m_ucArraySize; ++i)
        m_pkItems[i].m_fNormalizedWeight = i == highest ? 1.0f : 0.0f;
}

// Reads the weights from the last normalisation and does not refresh them. Returns INVALID_INDEX
// when no weight is above zero.
std::uint8_t NiBlendInterpolator::HighestWeightIndex() const
{
    if (m_ucInterpCount == 1)
        return m_ucSingleIdx;
    std::uint8_t highest = INVALID_INDEX;
    float best = 0.0f;
    for (std::uint8_t i = 0; i < m_ucArraySize; ++i)
    {
        if (m_pkItems[i].m_fNormalizedWeight > best)
        {
            best = m_pkItems[i].m_fNormalizedWeight;
            highest = i;
        }
    }
    return highest;
}

void NiBlendInterpolator::FoldConstantKeys()
{
    if (m_ucInterpCount == 1 && m_pkSingleInterpolator)
    {
        m_pkSingleInterpolator->FoldConstantKeys();
        return;
    }
    for (std::uint8_t i = 0; i < m_ucArraySize; ++i)
    {
        if (m_pkItems[i].m_spInterpolator)
            m_pkItems[i].m_spInterpolator->FoldConstantKeys();
    }
}

void NiBlendInterpolator::AddSpanEndKeys(float begin, float end)
{
    if (m_ucInterpCount == 1 && m_pkSingleInterpolator)
    {
        m_pkSingleInterpolator->AddSpanEndKeys(begin, end);
        return;
    }
    for (std::uint8_t i = 0; i < m_ucArraySize; ++i)
    {
        if (m_pkItems[i].m_spInterpolator)
            m_pkItems[i].m_spInterpolator->AddSpanEndKeys(begin, end);
    }
}

// Reads the fields in the order SaveBinary writes them. Pointers are not available yet: the link
// IDs read here are turned into objects by ResolveLinks. Item times are not in the stream and stay
// at -FLT_MAX.
void NiBlendInterpolator::LoadBinary(NiSceneStream& stream)
{
    NiInterpolator::LoadBinary(stream);
    if (stream.GetVersion() < NiSceneStream::MakeVersion(10, 1, 0, 112))
    {
        LoadOldLayout(stream);
        return;
    }
    std::uint8_t size = 0;
    // A blend saved before its weights were normalised keeps asking for it; otherwise it
    // would run on stale weights.
    stream.ReadU8(m_ucFlags);
    stream.ReadU8(size);
    stream.ReadFloat(m_fWeightThreshold);
    // A manager-controlled blend stores nothing beyond its size, so it gets that many empty slots.
    if (GetManagerControlled())
    {
        AllocateItems(size);
        return;
    }
    std::uint8_t high = 0;
    std::uint8_t next = 0;
    stream.ReadU8(m_ucInterpCount);
    stream.ReadU8(m_ucSingleIdx);
    stream.ReadU8(high);
    stream.ReadU8(next);
    m_cHighPriority = static_cast<std::int8_t>(high);
    m_cNextHighPriority = static_cast<std::int8_t>(next);
    stream.ReadFloat(m_fSingleTime);
    stream.ReadFloat(m_fHighSumOfWeights);
    stream.ReadFloat(m_fNextHighSumOfWeights);
    stream.ReadFloat(m_fHighEaseSpinner);
    // A count that CheckCount rejects leaves an empty array, so the item loop does not run.
    AllocateItems(stream.CheckCount(size, kItemRecordSize) ? size : 0);
    for (std::uint8_t i = 0; i < m_ucArraySize; ++i)
    {
        Item& item = m_pkItems[i];
        std::uint8_t priority = 0;
        stream.ReadLinkID();
        stream.ReadFloat(item.m_fWeight);
        stream.ReadFloat(item.m_fNormalizedWeight);
        stream.ReadU8(priority);
        item.m_cPriority = static_cast<std::int8_t>(priority);
        stream.ReadFloat(item.m_fEaseSpinner);
    }
    stream.ReadLinkID();
}

// In this layout the items come before the flags and counts, and field widths depend on the
// version. The cached sums are absent and keep their "not computed" value.
void NiBlendInterpolator::LoadOldLayout(NiSceneStream& stream)
{
    std::uint16_t size = 0;
    if (stream.GetVersion() >= NiSceneStream::MakeVersion(10, 1, 0, 110))
    {
        std::uint8_t small = 0;
        stream.ReadU8(small);
        size = small;
    }
    else
    {
        std::uint16_t ignored = 0;
        stream.ReadU16(size);
        stream.ReadU16(ignored);
    }
    // The slot index is a byte; a larger array cannot be addressed.
    if (size > INVALID_INDEX || !stream.CheckCount(size, kItemRecordSize))
    {
        stream.MarkShortRead();
        size = 0;
    }
    AllocateItems(static_cast<std::uint8_t>(size));
    for (std::uint8_t i = 0; i < m_ucArraySize; ++i)
    {
        Item& item = m_pkItems[i];
        stream.ReadLinkID();
        stream.ReadFloat(item.m_fWeight);
        stream.ReadFloat(item.m_fNormalizedWeight);
        item.m_cPriority = ReadPriority(stream);
        stream.ReadFloat(item.m_fEaseSpinner);
    }
    // Sets the whole flag byte, which leaves the recompute bit clear: the stored normalised
    // weights are used until something invalidates them.
    m_ucFlags = stream.ReadBool() ? MANAGER_CONTROLLED_MASK : 0;
    stream.ReadFloat(m_fWeightThreshold);
    if (stream.ReadBool())
        m_ucFlags |= ONLY_USE_HIGHEST_WEIGHT_MASK;
    m_ucInterpCount = ReadSmallIndex(stream);
    m_ucSingleIdx = ReadSmallIndex(stream);
    if (stream.GetVersion() >= NiSceneStream::MakeVersion(10, 1, 0, 108))
    {
        stream.ReadLinkID();
        stream.ReadFloat(m_fSingleTime);
    }
    m_cHighPriority = ReadPriority(stream);
    m_cNextHighPriority = ReadPriority(stream);
}

// Must consume links in exactly the order their IDs were read, one per slot and then the single
// interpolator. The early return matches the current layout, where manager-controlled blends have
// no links; the old layout has them either way.
void NiBlendInterpolator::ResolveLinks(NiSceneStream& stream)
{
    NiInterpolator::ResolveLinks(stream);
    const bool old = stream.GetVersion() < NiSceneStream::MakeVersion(10, 1, 0, 112);
    if (GetManagerControlled() && !old)
        return;
    for (std::uint8_t i = 0; i < m_ucArraySize; ++i)
        m_pkItems[i].m_spInterpolator = stream.NextLinkedObject<NiInterpolator>();
    // The result is dropped because the single pointer is taken from the items below, but the link
    // still has to be consumed to keep later ones in step.
    if (!old || stream.GetVersion() >= NiSceneStream::MakeVersion(10, 1, 0, 108))
        stream.NextLinkedObject<NiInterpolator>();

    // The stored count and single slot are not trusted: they follow from the items.
    std::uint8_t count = 0;
    std::uint8_t single = INVALID_INDEX;
    for (std::uint8_t i = 0; i < m_ucArraySize; ++i)
    {
        if (m_pkItems[i].m_spInterpolator)
        {
            ++count;
            single = i;
        }
    }
    if (count != 1)
        single = INVALID_INDEX;
    // When items failed to resolve or the stored numbers disagree, the priorities and weights were
    // made for another set of items and are rebuilt. Otherwise the loaded ones are kept.
    if (count != m_ucInterpCount || single != m_ucSingleIdx)
    {
        m_ucInterpCount = count;
        m_ucSingleIdx = single;
        RecomputePriorities();
        InvalidateWeights();
    }
    m_pkSingleInterpolator = single != INVALID_INDEX ? m_pkItems[single].m_spInterpolator.Get() : nullptr;
    if (!m_pkSingleInterpolator)
        m_fSingleTime = -FLT_MAX;
}

bool NiBlendInterpolator::RegisterForSave(NiSceneStream& stream)
{
    if (!NiInterpolator::RegisterForSave(stream))
        return false;
    // Manager-controlled blends write no item links, so their items are not registered either.
    if (!GetManagerControlled())
    {
        for (std::uint8_t i = 0; i < m_ucArraySize; ++i)
        {
            if (m_pkItems[i].m_spInterpolator)
                m_pkItems[i].m_spInterpolator->RegisterForSave(stream);
        }
    }
    return true;
}

// Writes the current layout, and the order must match LoadBinary. The single interpolator's link
// goes last, where ResolveLinks expects it.
void NiBlendInterpolator::SaveBinary(NiSceneStream& stream)
{
    NiInterpolator::SaveBinary(stream);
    stream.WriteU8(m_ucFlags);
    stream.WriteU8(m_ucArraySize);
    stream.WriteFloat(m_fWeightThreshold);
    if (GetManagerControlled())
        return;
    stream.WriteU8(m_ucInterpCount);
    stream.WriteU8(m_ucSingleIdx);
    // Signed priorities travel as raw bytes and are cast back on load: -128 is written as 128 and
    // returns as -128.
    stream.WriteU8(static_cast<std::uint8_t>(m_cHighPriority));
    stream.WriteU8(static_cast<std::uint8_t>(m_cNextHighPriority));
    stream.WriteFloat(m_fSingleTime);
    stream.WriteFloat(m_fHighSumOfWeights);
    stream.WriteFloat(m_fNextHighSumOfWeights);
    stream.WriteFloat(m_fHighEaseSpinner);
    for (std::uint8_t i = 0; i < m_ucArraySize; ++i)
    {
        const Item& item = m_pkItems[i];
        stream.WriteLinkIndex(item.m_spInterpolator);
        stream.WriteFloat(item.m_fWeight);
        stream.WriteFloat(item.m_fNormalizedWeight);
        stream.WriteU8(static_cast<std::uint8_t>(item.m_cPriority));
        stream.WriteFloat(item.m_fEaseSpinner);
    }
    stream.WriteLinkIndex(m_pkSingleInterpolator);
}

namespace
{
// Compares interpolators by content, so two separate but equal objects match. Null matches just
// null.
bool SameInterpolator(const NiInterpolator* a, const NiInterpolator* b)
{
    if (!a || !b)
        return a == b;
    return a->IsEqual(b);
}
} // namespace

// Item times and the cached sums are left out of the comparison, while the normalised weights and
// the flags count. Two blends with the same items can therefore differ if one has not been
// normalised yet.
bool NiBlendInterpolator::IsEqual(const NiObject* other) const
{
    if (!NiInterpolator::IsEqual(other))
        return false;
    const auto* o = static_cast<const NiBlendInterpolator*>(other);
    if (m_ucArraySize != o->m_ucArraySize || m_ucFlags != o->m_ucFlags || m_fWeightThreshold != o->m_fWeightThreshold ||
        m_ucInterpCount != o->m_ucInterpCount || m_ucSingleIdx != o->m_ucSingleIdx ||
        m_fSingleTime != o->m_fSingleTime || m_cHighPriority != o->m_cHighPriority ||
        m_cNextHighPriority != o->m_cNextHighPriority)
        return false;
    for (std::uint8_t i = 0; i < m_ucArraySize; ++i)
    {
        const Item& a = m_pkItems[i];
        const Item& b = o->m_pkItems[i];
        if (!SameInterpolator(a.m_spInterpolator, b.m_spInterpolator) || a.m_fWeight != b.m_fWeight ||
            a.m_fNormalizedWeight != b.m_fNormalizedWeight || a.m_cPriority != b.m_cPriority ||
            a.m_fEaseSpinner != b.m_fEaseSpinner)
            return false;
    }
    return SameInterpolator(m_pkSingleInterpolator, o->m_pkSingleInterpolator);
}

void NiBlendInterpolator::DescribeFields(NiViewerStringArray& strings) const
{
    NiInterpolator::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiBlendInterpolator"));
    strings.Add(NewViewerByteString("m_ucArraySize", m_ucArraySize));
    strings.Add(NewViewerByteString("ms_ucArrayGrowBy", ms_ucArrayGrowBy));
    strings.Add(NewViewerBoolString("ManagerControlled", GetManagerControlled()));
    strings.Add(NewViewerFloatString("m_fWeightThreshold", m_fWeightThreshold));
    strings.Add(NewViewerBoolString("m_bOnlyUseHighestWeight", GetOnlyUseHighestWeight()));
    strings.Add(NewViewerByteString("m_ucInterpCount", m_ucInterpCount));
    strings.Add(NewViewerByteString("m_ucSingleIdx", m_ucSingleIdx));
}

// Passes the call on to the items, skipping those that already have an entry in the processed map,
// such as an interpolator shared by several owners.
void NiBlendInterpolator::FinishClone(NiCloneContext& context)
{
    NiInterpolator::FinishClone(context);
    for (std::uint8_t i = 0; i < m_ucArraySize; ++i)
    {
        bool done = false;
        NiInterpolator* item = m_pkItems[i].m_spInterpolator;
        if (item && !context.m_kProcessedMap.GetAt(item, done))
            item->FinishClone(context);
    }
}

// Expects a newly built clone: the cached sums are not copied and rely on the constructor's "not
// computed" value. For a manager-controlled blend the clone gets empty slots and keeps its initial
// count and priorities.
void NiBlendInterpolator::CopyMembers(NiBlendInterpolator* clone, NiCloneContext& context)
{
    NiInterpolator::CopyMembers(clone, context);
    clone->m_ucFlags = m_ucFlags;
    clone->m_fWeightThreshold = m_fWeightThreshold;
    clone->AllocateItems(m_ucArraySize);
    if (GetManagerControlled())
        return;
    for (std::uint8_t i = 0; i < m_ucArraySize; ++i)
    {
        const Item& from = m_pkItems[i];
        Item& to = clone->m_pkItems[i];
        if (from.m_spInterpolator)
            to.m_spInterpolator = static_cast<NiInterpolator*>(from.m_spInterpolator->CreateSharedClone(context));
        to.m_fWeight = from.m_fWeight;
        to.m_fNormalizedWeight = from.m_fNormalizedWeight;
        to.m_cPriority = from.m_cPriority;
        to.m_fEaseSpinner = from.m_fEaseSpinner;
        to.m_fTime = from.m_fTime;
    }
    clone->m_ucInterpCount = m_ucInterpCount;
    clone->m_ucSingleIdx = m_ucSingleIdx;
    clone->m_fSingleTime = m_fSingleTime;
    clone->m_cHighPriority = m_cHighPriority;
    clone->m_cNextHighPriority = m_cNextHighPriority;
    // Taken from the clone's own slot, since copying the pointer would tie the clone to the
    // source's interpolator. INVALID_INDEX fails the range check and gives null.
    clone->m_pkSingleInterpolator =
        m_ucSingleIdx < m_ucArraySize ? clone->m_pkItems[m_ucSingleIdx].m_spInterpolator.Get() : nullptr;
}
