#pragma once
// One entry of a shader constant map: where a value comes from (the kind in the flags'
// top four bits), its type (the low byte) and the registers it goes to. A global entry
// holds its global constant and reads its current storage at every use.
#include <cstdint>

#include "engine/main/NiRefObject.h"
#include "engine/main/NiRefPtr.h"
#include "engine/shaders/NiGlobalShaderConstant.h"

class NiD3DConstantMapEntry : public NiRefObject
{
public:
    enum MappingKind : std::uint32_t
    {
        CONSTANT = 0x10000000,
        DEFINED = 0x20000000,
        ATTRIBUTE = 0x30000000,
        GLOBAL = 0x40000000,
        OPERATOR = 0x50000000,
        KIND_MASK = 0xF0000000,
    };
    // Type codes of the flags' low byte (plain numbers: they are OR-ed with kinds).
    static constexpr std::uint32_t TYPE_NONE = 0;
    static constexpr std::uint32_t TYPE_BOOL = 1;
    static constexpr std::uint32_t TYPE_STRING = 2;
    static constexpr std::uint32_t TYPE_UNSIGNED_INT = 3;
    static constexpr std::uint32_t TYPE_FLOAT = 4;
    static constexpr std::uint32_t TYPE_POINT2 = 5;
    static constexpr std::uint32_t TYPE_POINT3 = 6;
    static constexpr std::uint32_t TYPE_POINT4 = 7;
    static constexpr std::uint32_t TYPE_MATRIX3 = 8;
    static constexpr std::uint32_t TYPE_MATRIX4 = 9;
    static constexpr std::uint32_t TYPE_COLOR = 10;
    static constexpr std::uint32_t TYPE_TEXTURE = 11;
    static constexpr std::uint32_t TYPE_FLOAT8 = 12;
    static constexpr std::uint32_t TYPE_FLOAT12 = 13;
    static constexpr std::uint32_t TYPE_COUNT = 14;
    static constexpr std::uint32_t kNoRegister = 0xFFFFFFFFu;

    NiD3DConstantMapEntry() = default;
    ~NiD3DConstantMapEntry() override;
    NiD3DConstantMapEntry(const NiD3DConstantMapEntry&) = delete;
    NiD3DConstantMapEntry& operator=(const NiD3DConstantMapEntry&) = delete;

    const char* GetKey() const { return m_pcKey; }
    void SetKey(const char* key);
    const char* GetVariableName() const { return m_pcVariableName; }
    void SetVariableName(const char* name);

    std::uint32_t GetInternal() const { return m_uiInternal; }
    void SetInternal(std::uint32_t id) { m_uiInternal = id; }
    std::uint32_t GetFlags() const { return m_uiFlags; }
    void SetFlags(std::uint32_t flags)
    {
        m_uiFlags = flags;
        NoteEdit();
    }
    std::uint32_t GetExtra() const { return m_uiExtra; }
    // Operators name their operands and form here, which maps plan from.
    void SetExtra(std::uint32_t extra)
    {
        m_uiExtra = extra;
        NoteEdit();
    }
    std::uint32_t GetShaderRegister() const { return m_uiRegister; }
    void SetShaderRegister(std::uint32_t reg)
    {
        m_uiRegister = reg;
        NoteEdit();
    }
    std::uint32_t GetRegisterCount() const { return m_uiRegisterCount; }
    void SetRegisterCount(std::uint32_t count)
    {
        m_uiRegisterCount = count;
        NoteEdit();
    }

    std::uint32_t GetKind() const { return m_uiFlags & KIND_MASK; }
    // The type code of the flags' low byte; codes past the table are TYPE_NONE.
    std::uint32_t GetAttributeType() const { return TypeOfFlags(m_uiFlags); }
    static std::uint32_t TypeOfFlags(std::uint32_t flags)
    {
        const std::uint32_t code = flags & 0xFF;
        return code < TYPE_COUNT ? code : TYPE_NONE;
    }

    // A global entry's data is its constant's current storage.
    std::uint32_t GetDataSize() const { return m_spGlobal ? m_spGlobal->GetDataSize() : m_uiDataSize; }
    std::uint32_t GetDataStride() const { return m_uiDataStride; }
    const void* GetData() const { return m_spGlobal ? m_spGlobal->GetData() : m_pvData; }
    bool OwnsData() const { return m_bOwnsData; }
    // Records size and stride; with copy the bytes are copied and owned.
    void SetData(std::uint32_t size, std::uint32_t stride, const void* data, bool copy);
    // The file reader's path: key, name and data as read into new[] storage are taken
    // over without a copy, with the results of SetKey, SetVariableName and copying SetData.
    void AdoptRead(char* key, char* variableName, std::uint32_t size, std::uint32_t stride, char* data);
    void SetGlobal(NiGlobalShaderConstant* global)
    {
        m_spGlobal = global;
        NoteEdit();
    }
    NiGlobalShaderConstant* GetGlobal() const { return m_spGlobal; }

    // The position the entry had among the adds of its map, rejected adds included.
    std::uint32_t GetFilePosition() const { return m_uiFilePosition; }
    void SetFilePosition(std::uint32_t position) { m_uiFilePosition = position; }

    // Counts changes to any entry's kind, type, extra word, registers, name or data, so that
    // maps can tell when the register images they pack from their entries are out of date.
    static std::uint32_t GetEditCount() { return __atomic_load_n(&ms_uiEdits, __ATOMIC_RELAXED); }

private:
    void FreeData();
    static void NoteEdit() { __atomic_add_fetch(&ms_uiEdits, 1u, __ATOMIC_RELAXED); }

    static inline std::uint32_t ms_uiEdits = 0;

    char* m_pcKey = nullptr;
    std::uint32_t m_uiInternal = 0;
    std::uint32_t m_uiFlags = 0;
    std::uint32_t m_uiExtra = 0;
    std::uint32_t m_uiRegister = 0;
    std::uint32_t m_uiRegisterCount = 0;
    char* m_pcVariableName = nullptr;
    std::uint32_t m_uiDataSize = 0;
    std::uint32_t m_uiDataStride = 0;
    const void* m_pvData = nullptr;
    bool m_bOwnsData = false;
    NiRefPtr<NiGlobalShaderConstant> m_spGlobal;
    std::uint32_t m_uiFilePosition = 0;
};
