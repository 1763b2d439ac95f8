#pragma once
// Render, texture-stage or sampler states of a shader description, in the engine's
// neutral numbering; which of the three follows from where the group sits. They become
// Direct3D numbers only when a drawable shader is made.
#include <cstdint>
#include <string>
#include <vector>

class NiBinaryStream;
class NiD3DPassStage;
class NiD3DStateList;

struct NSBStateRecord
{
    std::uint32_t m_uiFlags = 0;
    std::uint32_t m_uiState = 0;
    std::uint32_t m_uiValue = 0;
    // With ATTRIBUTE: the constant whose current value the state takes at each draw.
    std::string m_kName;
};

class NSBStateGroup
{
public:
    enum RecordFlags : std::uint32_t
    {
        SAVE = 1,
        SKIP = 2,
        // The value is the named constant's, read when drawing; m_uiValue is its default.
        ATTRIBUTE = 4,
    };

    // The first record of the state takes the new value (reported as an overwrite) and
    // keeps its place; otherwise a record is appended.
    void SetState(std::uint32_t state, std::uint32_t value, bool save);
    // The same for a state bound to a constant, with the value used while it is unset.
    void SetAttributeState(std::uint32_t state, const char* name, std::uint32_t fallback, bool save);
    std::uint32_t GetStateCount() const { return static_cast<std::uint32_t>(m_kRecords.size()); }
    const NSBStateRecord* GetStateAt(std::uint32_t index) const
    {
        return index < m_kRecords.size() ? &m_kRecords[index] : nullptr;
    }
    const NSBStateRecord* FindState(std::uint32_t state) const;

    // Put the records into a device state list or stage, in Direct3D numbers, with their
    // save flags. Records marked SKIP and those without a Direct3D form are left out;
    // render states bound to a constant go in bound, stage and sampler ones are left out;
    // false only for a group without records.
    bool ApplyRenderStates(NiD3DStateList& list) const;
    bool ApplyStageStates(NiD3DPassStage& stage) const;
    bool ApplySamplerStates(NiD3DPassStage& stage) const;

    bool SaveBinary(NiBinaryStream& stream) const;
    bool LoadBinary(NiBinaryStream& stream);

private:
    std::vector<NSBStateRecord> m_kRecords;
};
