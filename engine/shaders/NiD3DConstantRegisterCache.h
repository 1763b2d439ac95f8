#pragma once
// A shadow of every shader constant register. Writes land here and widen the file's
// changed range; Commit uploads each changed range in one device call, right before a draw.
// Capacities come from the device caps once; the arrays never grow afterwards.
#include <cstdint>
#include <memory>

#include "engine/main/NiRefObject.h"
#include "platform/d3d9/D3D9.h"

class NiD3DStateCache;
class NiDX9Renderer;

class NiD3DConstantRegisterCache : public NiRefObject
{
public:
    enum RegisterFile : std::uint32_t
    {
        VERTEX_FLOAT,
        PIXEL_FLOAT,
        VERTEX_INT,
        PIXEL_INT,
        VERTEX_BOOL,
        PIXEL_BOOL,
        FILE_COUNT,
    };

    // stateCache (may be null) tells Commit whether software vertex processing is on.
    NiD3DConstantRegisterCache(NiDX9Renderer* renderer, const D3DCAPS9& caps, const NiD3DStateCache* stateCache);
    ~NiD3DConstantRegisterCache() override;

    // False, with nothing changed and one log record, when the registers run past the
    // file's capacity or data is missing. With save the old values go to the saved copy.
    bool SetVertexFloats(std::uint32_t start, const float* data, std::uint32_t count, bool save = false);
    bool SetPixelFloats(std::uint32_t start, const float* data, std::uint32_t count, bool save = false);
    bool SetVertexInts(std::uint32_t start, const std::int32_t* data, std::uint32_t count, bool save = false);
    bool SetPixelInts(std::uint32_t start, const std::int32_t* data, std::uint32_t count, bool save = false);
    bool SetVertexBools(std::uint32_t start, const std::int32_t* data, std::uint32_t count, bool save = false);
    bool SetPixelBools(std::uint32_t start, const std::int32_t* data, std::uint32_t count, bool save = false);
    // Whole registers of one file in one copy, refused with nothing changed and no record:
    // a caller writing a block of entries then sets them one by one, and those report.
    bool SetRegisters(RegisterFile file, std::uint32_t start, const void* data, std::uint32_t count);

    // One upload per file with changes; every range is empty afterwards.
    virtual void Commit();

    std::uint32_t GetCapacity(RegisterFile file) const { return m_akFiles[file].m_uiCapacity; }
    bool GetSoftwareConstants() const { return m_bSoftwareConstants; }
    // The shadow values of one register (4 words, or 1 for Boolean files), or null past
    // the capacity.
    const std::uint32_t* GetRegister(RegisterFile file, std::uint32_t index) const;
    const std::uint32_t* GetSavedRegister(RegisterFile file, std::uint32_t index) const;

private:
    struct File
    {
        std::uint32_t m_uiCapacity = 0;
        std::uint32_t m_uiWords = 4; // 32-bit values per register
        std::unique_ptr<std::uint32_t[]> m_puiValues;
        std::unique_ptr<std::uint32_t[]> m_puiSaved;
        std::uint32_t m_uiLow = 0;  // changed range [low, high), empty when low >= high
        std::uint32_t m_uiHigh = 0;
    };

    bool Write(RegisterFile file, std::uint32_t start, const void* data, std::uint32_t count, bool save,
               bool report = true);
    bool Upload(RegisterFile file);

    NiDX9Renderer* m_pkRenderer;
    d3d9::UniquePtr<IDirect3DDevice9> m_spDevice;
    const NiD3DStateCache* m_pkStateCache;
    File m_akFiles[FILE_COUNT];
    bool m_bSoftwareConstants = false;
};
