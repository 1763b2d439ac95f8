#pragma once
// How a shader wants the vertex data packed: one entry per register of each stream,
// turned into a vertex declaration when a drawable shader is made.
#include <cstdint>
#include <vector>

class NiBinaryStream;
class NiD3DShaderDeclaration;
class NiDX9Renderer;

struct NSBPackingEntry
{
    std::uint32_t m_uiStream = 0;
    std::uint32_t m_uiRegister = 0;
    std::uint32_t m_uiInput = 0;
    std::uint32_t m_uiType = 0;
    std::uint32_t m_uiTesselator = 0;
    std::uint32_t m_uiUsage = 0;
    std::uint32_t m_uiUsageIndex = 0;
};

class NSBPackingDef
{
public:
    // Input bit 31: the low bits number an extra-data stream.
    static constexpr std::uint32_t kInputExtraData = 0x80000000u;
    // The usage that means none was given.
    static constexpr std::uint32_t kNoUsage = 14;

    explicit NSBPackingDef(const char* name = nullptr);
    ~NSBPackingDef();
    NSBPackingDef(const NSBPackingDef&) = delete;
    NSBPackingDef& operator=(const NSBPackingDef&) = delete;

    const char* GetName() const { return m_pcName; }
    void SetName(const char* name);
    bool GetFixedFunction() const { return m_bFixedFunction; }
    void SetFixedFunction(bool on) { m_bFixedFunction = on; }

    // An entry with the same stream and register is overwritten in place (reported).
    bool AddPackingEntry(std::uint32_t stream, std::uint32_t reg, std::uint32_t input, std::uint32_t type,
                         std::uint32_t tesselator, std::uint32_t usage, std::uint32_t usageIndex);
    std::uint32_t GetEntryCount() const { return static_cast<std::uint32_t>(m_kEntries.size()); }
    const NSBPackingEntry* GetEntryAt(std::uint32_t index) const
    {
        return index < m_kEntries.size() ? &m_kEntries[index] : nullptr;
    }

    static const char* GetTypeName(std::uint32_t type);
    static const char* GetInputName(std::uint32_t input);
    // The Direct3D declaration type of a packing type, or -1 where there is none.
    static int GetD3DDeclType(std::uint32_t type);

    // Streams are numbered below this; an entry past it makes no declaration.
    static constexpr std::uint32_t kMaxStreams = 64;
    // The vertex declaration of the entries; null when the device refuses it or an entry's
    // stream is out of range.
    NiD3DShaderDeclaration* GetShaderDeclaration(NiDX9Renderer* renderer) const;

    bool SaveBinary(NiBinaryStream& stream) const;
    bool LoadBinary(NiBinaryStream& stream);

private:
    char* m_pcName = nullptr;
    bool m_bFixedFunction = false;
    std::vector<NSBPackingEntry> m_kEntries;
};
