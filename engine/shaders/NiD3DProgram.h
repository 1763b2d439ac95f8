#pragma once
// A vertex or pixel program: the Direct3D shader object with the code it was made from,
// so that the object can be dropped on device loss and made again from the kept code.
// Constants reach it from the constant maps: null data stands for the entry's own data,
// count 0 for the entry's register count. Each program kind answers false to the other
// kind's calls.
#include <cstdint>

#include "engine/main/NiRefObject.h"

class NiD3DConstantMapEntry;
class NiD3DConstantRegisterCache;
class NiD3DProgramCreator;
class NiDX9Renderer;
class NiDX9StateCache;
class IDirect3DDevice9;

class NiD3DProgram : public NiRefObject
{
public:
    // Bound to the renderer's device (counted) and render-state cache.
    explicit NiD3DProgram(NiDX9Renderer* renderer);
    ~NiD3DProgram() override;
    NiD3DProgram(const NiD3DProgram&) = delete;
    NiD3DProgram& operator=(const NiD3DProgram&) = delete;

    const char* GetName() const { return m_pcName; }
    virtual void SetName(const char* name);
    const char* GetFileName() const { return m_pcFileName; }
    void SetFileName(const char* fileName);
    std::uint32_t GetCodeSize() const { return m_uiCodeSize; }
    const void* GetCode() const { return m_pvCode; }
    // Keeps its own copy; null or size 0 keeps none.
    void SetCode(std::uint32_t size, const void* code);
    NiD3DProgramCreator* GetCreator() const { return m_pkCreator; }
    void SetCreator(NiD3DProgramCreator* creator) { m_pkCreator = creator; }

    virtual bool SetVertexShaderConstant(const NiD3DConstantMapEntry* entry, const void* data, std::uint32_t count);
    // Matrix entries only: element i is the matrix at index[i] of data (registersPerElement
    // float registers each), written at the entry's register plus i * registersPerElement.
    virtual bool SetVertexShaderConstantArray(const NiD3DConstantMapEntry* entry, const void* data,
                                              std::uint32_t count, std::uint32_t registersPerElement,
                                              const std::uint16_t* indices);
    virtual bool SetPixelShaderConstant(const NiD3DConstantMapEntry* entry, const void* data, std::uint32_t count);
    virtual bool SetPixelShaderConstantArray(const NiD3DConstantMapEntry* entry, const void* data,
                                             std::uint32_t count, std::uint32_t registersPerElement,
                                             const std::uint16_t* indices);
    // A skin partition's palette: as the array form, for any entry kind, and the first failed
    // write fails the whole.
    virtual bool SetVertexShaderBoneMatrices(const NiD3DConstantMapEntry* entry, const float* boneMatrices,
                                             std::uint32_t boneCount, std::uint32_t registersPerBone,
                                             const std::uint16_t* boneIndices);

    // Whole registers of the file an entry type selects (Boolean, integer, else float) in
    // one write, for maps that pack entries whose registers follow each other. False for
    // programs that bind by name and for registers the cache refuses: nothing is written
    // or reported then, and the map sets those entries one by one.
    virtual bool SetVertexShaderRegisters(std::uint32_t type, std::uint32_t start, const void* data,
                                          std::uint32_t count);
    virtual bool SetPixelShaderRegisters(std::uint32_t type, std::uint32_t start, const void* data,
                                         std::uint32_t count);

    NiDX9Renderer* GetRenderer() const { return m_pkRenderer; }
    IDirect3DDevice9* GetD3DDevice() const { return m_pkD3DDevice; }

protected:
    // Register writes of the register programs.
    bool Write(bool pixel, const NiD3DConstantMapEntry* entry, const void* data, std::uint32_t count) const;
    bool WriteArray(bool pixel, const NiD3DConstantMapEntry* entry, const void* data, std::uint32_t count,
                    std::uint32_t registersPerElement, const std::uint16_t* indices, bool stopOnFailure) const;
    bool WriteRegisters(bool pixel, std::uint32_t type, std::uint32_t start, const void* data,
                        std::uint32_t count) const;
    NiD3DConstantRegisterCache* GetRegisters() const;
    static bool IsMatrixEntry(const NiD3DConstantMapEntry* entry);

    char* m_pcName = nullptr;
    char* m_pcFileName = nullptr;
    std::uint32_t m_uiCodeSize = 0;
    void* m_pvCode = nullptr;
    NiD3DProgramCreator* m_pkCreator = nullptr;
    IDirect3DDevice9* m_pkD3DDevice = nullptr;
    NiDX9Renderer* m_pkRenderer;
    NiDX9StateCache* m_pkRenderState = nullptr;
};
