#pragma once
// The constant map of a shader description: which values go to which registers of a
// pass's or a shader's programs. Entries common to every platform are in the main list;
// the DX8, DX9 and console lists hold platform-only entries.
#include <cstdint>
#include <vector>

#include "engine/main/NiRefObject.h"
#include "engine/main/NiRefPtr.h"
#include "engine/shaders/NiD3DConstantMapEntry.h"

class NiBinaryStream;
class NiD3DShaderConstantMap;
class NiDX9Renderer;
class NiShaderInfo;

class NSBConstantMap : public NiRefObject
{
public:
    enum ProgramType : std::uint32_t
    {
        PROGRAM_NONE = 0,
        PROGRAM_PIXEL = 1,
        PROGRAM_VERTEX = 2,
    };
    enum EntryList : std::uint32_t
    {
        LIST_MAIN = 0,
        LIST_DX8 = 1,
        LIST_DX9 = 2,
        LIST_CONSOLE = 3,
        LIST_COUNT = 4,
    };

    explicit NSBConstantMap(std::uint32_t programType = PROGRAM_NONE) : m_uiProgramType(programType) {}
    ~NSBConstantMap() override;

    // Refused (reported) when the main list has the key. With copy the bytes are copied
    // and owned; without, the caller's data must outlive the map.
    virtual bool AddEntry(const char* key, std::uint32_t flags, std::uint32_t extra, std::uint32_t reg,
                          std::uint32_t registerCount, const char* variableName, std::uint32_t dataSize,
                          std::uint32_t dataStride, const void* data, bool copy);
    // Adds to the list of each platform bit (DX8 1, DX9 2, console 4) that lacks the key;
    // true only when every requested list took it.
    virtual bool AddPlatformSpecificEntry(std::uint32_t platforms, const char* key, std::uint32_t flags,
                                          std::uint32_t extra, std::uint32_t reg, std::uint32_t registerCount,
                                          const char* variableName, std::uint32_t dataSize,
                                          std::uint32_t dataStride, const void* data, bool copy);
    // The device maps of the main and DX9 entries: null without renderer, for a map of
    // the other program type, or when there are no entries. Globals are registered with
    // the shader factory; attributes take the summary's default values. Entries that do
    // not convert are reported and left out.
    virtual NiD3DShaderConstantMap* GetD3DSCM_Pixel(NiDX9Renderer* renderer, NiShaderInfo* summary);
    virtual NiD3DShaderConstantMap* GetD3DSCM_Vertex(NiDX9Renderer* renderer, NiShaderInfo* summary);
    virtual bool SaveBinary(NiBinaryStream& stream) const;
    virtual bool LoadBinary(NiBinaryStream& stream);
    virtual bool SaveEntryLists(NiBinaryStream& stream) const;
    virtual bool LoadEntryLists(NiBinaryStream& stream);

    std::uint32_t GetProgramType() const { return m_uiProgramType; }
    void SetProgramType(std::uint32_t type) { m_uiProgramType = type; }
    // Main list only.
    NiD3DConstantMapEntry* FindEntry(const char* key) const;
    int GetEntryIndex(const char* key) const;
    std::uint32_t GetEntryCount(EntryList list = LIST_MAIN) const
    {
        return static_cast<std::uint32_t>(m_akLists[list].size());
    }
    NiD3DConstantMapEntry* GetEntryAt(std::uint32_t index, EntryList list = LIST_MAIN) const
    {
        return index < m_akLists[list].size() ? m_akLists[list][index] : nullptr;
    }
    std::uint32_t GetTotalEntryCount() const;

    // One entry's bytes, shared with the user-defined data blocks.
    static bool SaveEntry(NiBinaryStream& stream, const NiD3DConstantMapEntry& entry);
    static bool LoadEntry(NiBinaryStream& stream, NiD3DConstantMapEntry& entry);

protected:
    NiD3DShaderConstantMap* Convert(NiD3DShaderConstantMap* map, NiShaderInfo* summary, const char* what) const;
    using EntryVector = std::vector<NiRefPtr<NiD3DConstantMapEntry>>;
    static NiD3DConstantMapEntry* FindIn(const EntryVector& list, const char* key);
    static void Append(EntryVector& list, const char* key, std::uint32_t flags, std::uint32_t extra,
                       std::uint32_t reg, std::uint32_t registerCount, const char* variableName,
                       std::uint32_t dataSize, std::uint32_t dataStride, const void* data, bool copy);

    std::uint32_t m_uiProgramType;
    EntryVector m_akLists[LIST_COUNT];
};
