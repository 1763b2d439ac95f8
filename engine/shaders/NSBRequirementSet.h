/*
 * Carries the demands that NSBShader compares with the renderer's abilities when it picks an
 * implementation. The setters store values unchecked; their meaning comes from
 * NSBShader::RateImplementation, and a default set with zero versions and flags restricts nothing
 * by itself.
 */
#pragma once
// What one implementation of a shader asks of the hardware and of the engine.
#include <cstdint>

class NiBinaryStream;

class NSBRequirementSet
{
public:
    std::uint32_t GetPSVersion() const { return m_uiPSVersion; }
    void SetPSVersion(std::uint32_t version) { m_uiPSVersion = version; }
    std::uint32_t GetVSVersion() const { return m_uiVSVersion; }
    void SetVSVersion(std::uint32_t version) { m_uiVSVersion = version; }
    std::uint32_t GetUserVersion() const { return m_uiUserVersion; }
    void SetUserVersion(std::uint32_t version) { m_uiUserVersion = version; }
    std::uint32_t GetPlatformFlags() const { return m_uiPlatformFlags; }
    void SetPlatformFlags(std::uint32_t flags) { m_uiPlatformFlags = flags; }
    bool UsesNiRenderState() const { return m_bUsesNiRenderState; }
    void SetUsesNiRenderState(bool on) { m_bUsesNiRenderState = on; }
    bool UsesNiLightState() const { return m_bUsesNiLightState; }
    void SetUsesNiLightState(bool on) { m_bUsesNiLightState = on; }
    std::uint32_t GetBonesPerPartition() const { return m_uiBonesPerPartition; }
    void SetBonesPerPartition(std::uint32_t bones) { m_uiBonesPerPartition = bones; }
    std::uint32_t GetBoneMatrixRows() const { return m_uiBoneMatrixRows; }
    void SetBoneMatrixRows(std::uint32_t rows) { m_uiBoneMatrixRows = rows; }
    std::uint32_t GetBoneMatrixKind() const { return m_uiBoneMatrixKind; }
    void SetBoneMatrixKind(std::uint32_t kind) { m_uiBoneMatrixKind = kind; }
    std::uint32_t GetBinormalTangentMethod() const { return m_uiBinormalTangentMethod; }
    void SetBinormalTangentMethod(std::uint32_t method) { m_uiBinormalTangentMethod = method; }
    bool GetSoftwareVPFallback() const { return m_bSoftwareVPFallback; }
    void SetSoftwareVPFallback(bool on) { m_bSoftwareVPFallback = on; }
    bool GetSoftwareVPRequired() const { return m_bSoftwareVPRequired; }
    void SetSoftwareVPRequired(bool on) { m_bSoftwareVPRequired = on; }

    bool SaveBinary(NiBinaryStream& stream) const;
    bool LoadBinary(NiBinaryStream& stream);

private:
    // The three versions are compared as plain unsigned numbers. Zero means no demand and is
    // replaced by the lowest version of its kind before comparing.
    std::uint32_t m_uiPSVersion = 0;
    std::uint32_t m_uiVSVersion = 0;
    std::uint32_t m_uiUserVersion = 0;
    // A bit mask: one bit shared with the renderer's flags is enough, and zero accepts any
    // platform.
    std::uint32_t m_uiPlatformFlags = 0;
    bool m_bUsesNiRenderState = false;
    bool m_bUsesNiLightState = false;
    std::uint32_t m_uiBonesPerPartition = 0;
    std::uint32_t m_uiBoneMatrixRows = 0;
    std::uint32_t m_uiBoneMatrixKind = 0;
    std::uint32_t m_uiBinormalTangentMethod = 0;
    // Lets an implementation whose vertex version exceeds the hardware maximum run in software, if
    // the renderer offers that.
    bool m_bSoftwareVPFallback = false;
    // Takes precedence over the fallback flag: without software vertex processing the
    // implementation is rejected, and the hardware maximum for vertex shaders is not consulted.
    bool m_bSoftwareVPRequired = false;
};
