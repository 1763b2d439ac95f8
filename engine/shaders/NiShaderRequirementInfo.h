/*
 * Gathers version ranges and platform bits by widening: each added version can only stretch its
 * range, and Include folds another description's bounds and platforms into this one. The remaining
 * settings are plain values that are set directly and streamed along with the ranges.
 */
#pragma once
// What one shader implementation needs: version ranges (kept as the files give them and
// compared unsigned), platforms, skinning and tangent-space settings. Also the base of
// the shader and library descriptions, whose ranges are the union of their parts'.
#include <cstdint>

#include "engine/shaders/NiNamedDescription.h"

class NiShaderRequirementInfo : public NiNamedDescription
{
public:
    // Single bits that combine in one mask: DX8 and CONSOLE together give 5.
    enum Platform : std::uint32_t
    {
        DX8 = 1,
        DX9 = 2,
        CONSOLE = 4,
    };

    bool SaveBinary(NiBinaryStream& stream) const override;
    bool LoadBinary(NiBinaryStream& stream) override;

    // The getters read the array as minimum and maximum pairs at 0, 2 and 4. Before any version is
    // added, a minimum reads 0xFFFFFFFF and its maximum 0.
    std::uint32_t GetMinPixelShaderVersion() const { return m_auiRanges[0]; }
    std::uint32_t GetMaxPixelShaderVersion() const { return m_auiRanges[1]; }
    std::uint32_t GetMinVertexShaderVersion() const { return m_auiRanges[2]; }
    std::uint32_t GetMaxVertexShaderVersion() const { return m_auiRanges[3]; }
    std::uint32_t GetMinUserVersion() const { return m_auiRanges[4]; }
    std::uint32_t GetMaxUserVersion() const { return m_auiRanges[5]; }
    std::uint32_t GetPlatforms() const { return m_uiPlatforms; }
    bool IsDX8() const { return (m_uiPlatforms & DX8) != 0; }
    bool IsDX9() const { return (m_uiPlatforms & DX9) != 0; }
    bool IsConsole() const { return (m_uiPlatforms & CONSOLE) != 0; }

    void AddPixelShaderVersion(std::uint32_t version) { Widen(0, version); }
    void AddVertexShaderVersion(std::uint32_t version) { Widen(2, version); }
    void AddUserVersion(std::uint32_t version) { Widen(4, version); }
    void AddPlatforms(std::uint32_t bits) { m_uiPlatforms |= bits; }
    // Widens the three ranges by the other's bounds and adds its platforms.
    void Include(const NiShaderRequirementInfo& other)
    {
        for (int first = 0; first < 6; first += 2)
        {
            // Both bounds pass through Widen, so 2 to 3 including 1 to 2 becomes 1 to 3.
            Widen(first, other.m_auiRanges[first]);
            Widen(first, other.m_auiRanges[first + 1]);
        }
        // Bones, tangent method and the software flags are not merged; this object keeps its own.
        AddPlatforms(other.m_uiPlatforms);
    }
    // Clears just the given bits: removing DX9 from 6 leaves CONSOLE, 4.
    void RemovePlatforms(std::uint32_t bits) { m_uiPlatforms &= ~bits; }
    void SetDX8(bool on) { on ? AddPlatforms(DX8) : RemovePlatforms(DX8); }
    void SetDX9(bool on) { on ? AddPlatforms(DX9) : RemovePlatforms(DX9); }
    void SetConsole(bool on) { on ? AddPlatforms(CONSOLE) : RemovePlatforms(CONSOLE); }

    std::uint32_t GetBonesPerPartition() const { return m_uiBonesPerPartition; }
    void SetBonesPerPartition(std::uint32_t bones) { m_uiBonesPerPartition = bones; }
    std::uint32_t GetBinormalTangentMethod() const { return m_uiBinormalTangentMethod; }
    void SetBinormalTangentMethod(std::uint32_t method) { m_uiBinormalTangentMethod = method; }
    bool GetSoftwareVPFallback() const { return m_bSoftwareVPFallback; }
    void SetSoftwareVPFallback(bool on) { m_bSoftwareVPFallback = on; }
    bool GetSoftwareVPRequired() const { return m_bSoftwareVPRequired; }
    void SetSoftwareVPRequired(bool on) { m_bSoftwareVPRequired = on; }

private:
    // The index must be 0, 2 or 4, the minimum's slot, with the maximum right after it.
    void Widen(int first, std::uint32_t version)
    {
        // Two separate tests, not an else, because the first version has to set both bounds: from
        // the empty range, 5 is below 0xFFFFFFFF and above 0, giving 5 to 5. Adding 7 then moves
        // only the maximum.
        if (version < m_auiRanges[first])
            m_auiRanges[first] = version;
        if (version > m_auiRanges[first + 1])
            m_auiRanges[first + 1] = version;
    }

    // Minimum and maximum of the pixel-shader, vertex-shader and user versions.
    std::uint32_t m_auiRanges[6] = {0xFFFFFFFFu, 0, 0xFFFFFFFFu, 0, 0xFFFFFFFFu, 0};
    std::uint32_t m_uiPlatforms = 0;
    std::uint32_t m_uiBonesPerPartition = 0;
    std::uint32_t m_uiBinormalTangentMethod = 0;
    // Independent flags: setting one does not change the other.
    bool m_bSoftwareVPFallback = false;
    bool m_bSoftwareVPRequired = false;
};
