/*
 * Keeps a shader's list of vertex registers, writes and reads it in the binary shader format, and
 * turns it into a vertex declaration for a device. Entries come in through AddPackingEntry or
 * LoadBinary and keep their order in the list, which SaveBinary and GetShaderDeclaration both
 * follow. Types and inputs are stored as plain numbers; static lookups translate them to names or
 * Direct3D types and have a fallback answer for numbers outside their tables.
 */
#include "engine/shaders/NSBPackingDef.h"

#include <algorithm>

#include "engine/main/NiShaderRegistry.h"
#include "engine/shaders/NiD3DShaderDeclaration.h"
#include "engine/shaders/NiD3DUtility.h"

namespace
{
// Indexed by packing type, so 7 gives Short2. kDeclTypes below runs further: types 20 to 26
// convert to a declaration type although GetTypeName answers UNKNOWN for them.
constexpr const char* kTypeNames[] = {"Float1",     "Float2",     "Float3",     "Float4",      "UByteColor",
                                      "UByte4",     "Short1",     "Short2",     "Short3",      "Short4",
                                      "NormShort1", "NormShort2", "NormShort3", "NormShort4",  "NormPacked3",
                                      "PByte1",     "PByte2",     "PByte3",     "PByte4",      "Float2H"};
constexpr const char* kInputNames[] = {"NiPosition",  "NiBlendWeight", "NiBlendIndices", "NiNormal",
                                       "NiColor",     "NiTexCoord0",   "NiTexCoord1",    "NiTexCoord2",
                                       "NiTexCoord3", "NiTexCoord4",   "NiTexCoord5",    "NiTexCoord6",
                                       "NiTexCoord7", "NiTangent",     "NiBinormal"};
// Direct3D declaration types by packing type; -1: the device has no such type.
constexpr int kDeclTypes[] = {0,  1,  2,  3,  4,  5,  -1, 6,  -1, 7,  -1, 9,  -1, 10,
                              -1, -1, -1, -1, -1, -1, 8,  11, 12, 13, 14, 15, 16};
} // namespace

// SaveBinary hands the address of an entry to WriteWords as seven consecutive words, so an added
// field or padding would change the file layout. LoadBinary reads the words back in field order.
static_assert(sizeof(NSBPackingEntry) == 7 * sizeof(std::uint32_t), "entries are written as seven words");

NSBPackingDef::NSBPackingDef(const char* name)
{
    SetName(name);
}

NSBPackingDef::~NSBPackingDef()
{
    delete[] m_pcName;
}

void NSBPackingDef::SetName(const char* name)
{
    SetOwnedText(m_pcName, name);
}

bool NSBPackingDef::AddPackingEntry(std::uint32_t stream, std::uint32_t reg, std::uint32_t input,
                                    std::uint32_t type, std::uint32_t tesselator, std::uint32_t usage,
                                    std::uint32_t usageIndex)
{
    const NSBPackingEntry added{stream, reg, input, type, tesselator, usage, usageIndex};
    for (NSBPackingEntry& entry : m_kEntries)
    {
        // Stream and register together identify an entry. Overwriting in place keeps its position
        // in the list, on which the numbering in GetShaderDeclaration depends.
        if (entry.m_uiStream != stream || entry.m_uiRegister != reg)
            continue;
        const char* name = m_pcName ? m_pcName : "";
        ShaderTrace("WARNING> PackingDef %s - Entry stream %d register %d being written over!\n", name,
                    static_cast<int>(stream), static_cast<int>(reg));
        NiShaderRegistry::ReportError(1, true,
                                      "* WARNING: NSBPackingDef::AddPackingEntry\n    %s - overwriting stream %d, "
                                      "register %d\n",
                                      name, static_cast<int>(stream), static_cast<int>(reg));
        entry = added;
        return true;
    }
    m_kEntries.push_back(added);
    return true;
}

const char* NSBPackingDef::GetTypeName(std::uint32_t type)
{
    return type < std::size(kTypeNames) ? kTypeNames[type] : "UNKNOWN";
}

const char* NSBPackingDef::GetInputName(std::uint32_t input)
{
    // Tested first: with bit 31 set the number lies far past the name table and would come out as
    // UNKNOWN.
    if (input & kInputExtraData)
        return "ExtraData";
    return input < std::size(kInputNames) ? kInputNames[input] : "UNKNOWN";
}

int NSBPackingDef::GetD3DDeclType(std::uint32_t type)
{
    // Short1 is type 6 and gives -1, while Short2 is type 7 and gives 6. A type past the table is
    // treated like one the device lacks.
    return type < std::size(kDeclTypes) ? kDeclTypes[type] : -1;
}

bool NSBPackingDef::SaveBinary(NiBinaryStream& stream) const
{
    if (!WriteStreamString(stream, m_pcName) || !WriteStreamU32(stream, m_bFixedFunction ? 1u : 0u) ||
        !WriteStreamU32(stream, GetEntryCount()))
        return false;
    for (const NSBPackingEntry& entry : m_kEntries)
        if (!WriteWords(stream, &entry, 7))
            return false;
    return true;
}

bool NSBPackingDef::LoadBinary(NiBinaryStream& stream)
{
    std::uint32_t fixed = 0;
    std::uint32_t count = 0;
    if (!ReadStreamString(stream, m_pcName) || !ReadStreamU32(stream, fixed) ||
        !ReadStreamCount(stream, count, sizeof(NSBPackingEntry)))
        return false;
    m_bFixedFunction = fixed != 0;
    for (std::uint32_t i = 0; i < count; ++i)
    {
        std::uint32_t words[7];
        for (std::uint32_t& word : words)
            if (!ReadStreamU32(stream, word))
                return false;
        // Appended as read, without the duplicate search of AddPackingEntry. When the stream ends
        // early, the entries read so far stay in the list.
        m_kEntries.push_back({words[0], words[1], words[2], words[3], words[4], words[5], words[6]});
    }
    return true;
}

NiD3DShaderDeclaration* NSBPackingDef::GetShaderDeclaration(NiDX9Renderer* renderer) const
{
    // Streams past the counting table cannot be declared; the shader is refused.
    std::uint32_t perStream[kMaxStreams] = {};
    for (const NSBPackingEntry& entry : m_kEntries)
    {
        if (entry.m_uiStream >= kMaxStreams)
            return nullptr;
        ++perStream[entry.m_uiStream];
    }
    // The declaration is sized by the number of streams in use and the entry count of the fullest
    // one. Entries on streams 0, 0, 0, 1 give 2 streams and a largest count of 3.
    std::uint32_t streams = 0;
    std::uint32_t largest = 0;
    for (std::uint32_t count : perStream)
    {
        streams += count ? 1 : 0;
        largest = std::max(largest, count);
    }
    NiD3DShaderDeclaration* declaration = NiD3DShaderDeclaration::Create(renderer, largest, streams);
    if (!declaration)
        return nullptr;
    std::uint32_t index = 0;
    for (std::size_t i = 0; i < m_kEntries.size(); ++i)
    {
        const NSBPackingEntry& entry = m_kEntries[i];
        // The index restarts whenever the stream differs from that of the entry before, so entries
        // of one stream have to be adjacent. Streams 0, 0, 0, 1 are numbered 0, 1, 2, 0.
        index = (i == 0 || entry.m_uiStream != m_kEntries[i - 1].m_uiStream) ? 0 : index + 1;
        const int type = GetD3DDeclType(entry.m_uiType);
        // A type without a Direct3D counterpart still fills its place, marked unused, so the
        // indexes after it do not shift.
        const std::uint32_t declType = type < 0 ? NiD3DShaderDeclaration::SPTYPE_UNUSED : static_cast<std::uint32_t>(type);
        // Without a usage the element is described by register and input alone; usage index and
        // tesselator are not passed on.
        if (entry.m_uiUsage == kNoUsage)
            declaration->SetEntryByParameter(index, entry.m_uiRegister, entry.m_uiInput, declType, entry.m_uiStream);
        else
            declaration->SetEntry(entry.m_uiStream, index, entry.m_uiRegister, entry.m_uiInput, declType,
                                  entry.m_uiUsage, entry.m_uiUsageIndex, entry.m_uiTesselator);
    }
    return declaration;
}
