/*
 * Keeps the states of a shader description as an ordered list of records and later replays that
 * list into a device state list or a pass stage. The setters look a record up by its state number
 * and change it in place, or append a new one. The three Apply methods share one loop,
 * ApplyRecords, and differ only in the conversion functions and the target they hand to it. Saving
 * and loading move flags, state, value and name in list order, still in neutral numbers.
 */
#include "engine/shaders/NSBStateGroup.h"

#include "engine/main/NiBinaryStream.h"
#include "engine/main/NiShaderRegistry.h"
#include "engine/shaders/NSBStateConversion.h"
#include "engine/shaders/NSBStreamSupport.h"
#include "engine/shaders/NiD3DPassStage.h"
#include "engine/shaders/NiD3DStateList.h"

const NSBStateRecord* NSBStateGroup::FindState(std::uint32_t state) const
{
    for (const NSBStateRecord& record : m_kRecords)
        if (record.m_uiState == state)
            return &record;
    return nullptr;
}

void NSBStateGroup::SetState(std::uint32_t state, std::uint32_t value, bool save)
{
    // The cast is allowed because this method is not const and the record lives in the group's own
    // vector. The pointer must not be kept past a later append, which may move the records.
    NSBStateRecord* found = const_cast<NSBStateRecord*>(FindState(state));
    if (!found)
    {
        m_kRecords.push_back({save ? SAVE : 0u, state, value, {}});
        return;
    }
    ShaderTrace("Warning: NSBStateGroup::SetState> Overwriting  State 0x%08x - original value 0x%08x - new "
                "value 0x%08x\n",
                state, found->m_uiValue, value);
    NiShaderRegistry::ReportError(1, true,
                                  "* WARNING: NSBStateGroup::SetState\n    Overwriting State 0x%08x\n"
                                  "    Original Value = 0x%08x\n    New Value      = 0x%08x\n",
                                  state, found->m_uiValue, value);
    found->m_uiValue = value;
    // An overwrite drops SKIP and ATTRIBUTE together with the old name, so a state once bound to a
    // constant becomes a plain value again. Flags 6 with save true end as 1.
    found->m_uiFlags = (found->m_uiFlags & ~(SAVE | SKIP | ATTRIBUTE)) | (save ? SAVE : 0u);
    found->m_kName.clear();
}

void NSBStateGroup::SetAttributeState(std::uint32_t state, const char* name, std::uint32_t fallback, bool save)
{
    // SetState has to run first: it appends the record or strips the old binding, so the lookup
    // that follows cannot come back null.
    SetState(state, fallback, save);
    NSBStateRecord& record = const_cast<NSBStateRecord&>(*FindState(state));
    record.m_uiFlags |= ATTRIBUTE;
    record.m_kName = name ? name : "";
}

bool NSBStateGroup::SaveBinary(NiBinaryStream& stream) const
{
    if (!WriteStreamU32(stream, GetStateCount()))
        return false;
    for (const NSBStateRecord& record : m_kRecords)
        if (!WriteStreamU32(stream, record.m_uiFlags) || !WriteStreamU32(stream, record.m_uiState) ||
            !WriteStreamU32(stream, record.m_uiValue) || !WriteStreamString(stream, record.m_kName.c_str()))
            return false;
    return true;
}

bool NSBStateGroup::LoadBinary(NiBinaryStream& stream)
{
    std::uint32_t count = 0;
    // Four words at least per record.
    if (!ReadStreamCount(stream, count, 16))
        return false;
    // Records from the stream are added behind those already held, and a state that occurs twice
    // is not merged as SetState would do.
    m_kRecords.reserve(nsb::ReserveFor(m_kRecords.size(), count));
    for (std::uint32_t i = 0; i < count; ++i)
    {
        // Flags, state, value and the name's length in one read; the record is made in its
        // place and the name read straight into it.
        std::uint32_t words[4];
        // The name length is checked against the bytes left before the name is resized, so a
        // damaged length cannot cause a huge allocation.
        if (stream.ReadInline(words, sizeof words) != sizeof words || words[3] > stream.GetRemaining())
            return false;
        NSBStateRecord& record = m_kRecords.emplace_back();
        record.m_uiFlags = words[0];
        record.m_uiState = words[1];
        record.m_uiValue = words[2];
        if (words[3])
        {
            record.m_kName.resize(words[3]);
            if (stream.ReadInline(record.m_kName.data(), words[3]) != words[3])
            {
                // Only the half-read record is taken out; the complete ones before it stay
                // although the load fails.
                m_kRecords.pop_back();
                return false;
            }
        }
    }
    return true;
}

namespace
{
// A state number equal to this is passed over even when the conversion reported success.
constexpr std::uint32_t kNoD3DState = 0x7FFFFFFFu;

template <class Put>
bool ApplyRecords(const std::vector<NSBStateRecord>& records, bool (*state)(std::uint32_t, std::uint32_t&),
                  bool (*value)(std::uint32_t, std::uint32_t, std::uint32_t&), Put put,
                  NiD3DStateList* bound = nullptr)
{
    if (records.empty())
        return false;
    for (const NSBStateRecord& record : records)
    {
        std::uint32_t d3dState = record.m_uiState;
        std::uint32_t d3dValue = 0;
        const bool save = (record.m_uiFlags & NSBStateGroup::SAVE) != 0;
        if ((record.m_uiFlags & NSBStateGroup::SKIP) || (state && !state(record.m_uiState, d3dState)) ||
            d3dState == kNoD3DState)
            continue;
        // This test comes before the value conversion, so the fallback reaches BindState exactly
        // as it was recorded.
        if (record.m_uiFlags & NSBStateGroup::ATTRIBUTE)
        {
            // The constant holds the device's own value.
            if (bound && !record.m_kName.empty())
                bound->BindState(d3dState, record.m_kName.c_str(), record.m_uiValue, save);
            continue;
        }
        if (!value(record.m_uiState, record.m_uiValue, d3dValue))
            continue;
        put(d3dState, d3dValue, save);
    }
    return true;
}
} // namespace

bool NSBStateGroup::ApplyRenderStates(NiD3DStateList& list) const
{
    return ApplyRecords(
        m_kRecords, &NSBRenderStateToD3D, &NSBRenderStateValueToD3D,
        [&](std::uint32_t s, std::uint32_t v, bool save) { list.SetState(s, v, save); }, &list);
}

bool NSBStateGroup::ApplyStageStates(NiD3DPassStage& stage) const
{
    return ApplyRecords(m_kRecords, &NSBStageStateToD3D, &NSBStageStateValueToD3D,
                        [&](std::uint32_t s, std::uint32_t v, bool save) { stage.SetStageState(s, v, save); });
}

bool NSBStateGroup::ApplySamplerStates(NiD3DPassStage& stage) const
{
    // Sampler numbers are the stage's own numbering already.
    return ApplyRecords(m_kRecords, nullptr, &NSBSamplerStateValueToD3D,
                        [&](std::uint32_t s, std::uint32_t v, bool save) { stage.SetSamplerState(s, v, save); });
}
