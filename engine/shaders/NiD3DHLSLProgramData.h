#pragma once
// What a program compiled from high-level source keeps beside its code: the entry point,
// the target profile and the compiled code's constant table, through which its constants
// are set by variable name.
#include <cstdint>

class ID3DXConstantTable;
class IDirect3DDevice9;
class NiD3DConstantMapEntry;

class NiD3DHLSLProgramData
{
public:
    NiD3DHLSLProgramData() = default;
    ~NiD3DHLSLProgramData();
    NiD3DHLSLProgramData(const NiD3DHLSLProgramData&) = delete;
    NiD3DHLSLProgramData& operator=(const NiD3DHLSLProgramData&) = delete;

    const char* GetEntryPoint() const { return m_pcEntryPoint; }
    void SetEntryPoint(const char* entryPoint);
    const char* GetShaderTarget() const { return m_pcShaderTarget; }
    void SetShaderTarget(const char* target);
    ID3DXConstantTable* GetConstantTable() const { return m_pkConstantTable; }
    // Takes over the caller's reference.
    void SetConstantTable(ID3DXConstantTable* table);

protected:
    // The variable by the entry's variable name, else its key; matrices, vectors, one float,
    // integer or Boolean by the entry's kind. False without table or device, for a variable
    // the table lacks (traced with "who") and for other kinds.
    bool SetConstant(IDirect3DDevice9* device, const NiD3DConstantMapEntry* entry, const void* data,
                     const char* who) const;
    // Matrix entries only: the whole array without indices, else element i from index[i].
    bool SetConstantArray(IDirect3DDevice9* device, const NiD3DConstantMapEntry* entry, const void* data,
                          std::uint32_t count, std::uint32_t registersPerElement, const std::uint16_t* indices,
                          bool transposed, const char* who) const;

private:
    char* m_pcEntryPoint = nullptr;
    char* m_pcShaderTarget = nullptr;
    ID3DXConstantTable* m_pkConstantTable = nullptr;
};
