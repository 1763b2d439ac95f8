#pragma once
// One texture stage of a pass: where its texture comes from, its stage and sampler
// states and its texture transform.
#include <cstdint>
#include <optional>

#include "engine/shaders/NSBStateGroup.h"

class NiD3DPassStage;

class NSBStageDesc
{
public:
    // Transform flags in this range take the transform from a global attribute.
    static constexpr std::uint32_t kGlobalTransformFirst = 0x10000000u;
    static constexpr std::uint32_t kGlobalTransformLast = 0x1FFFFFFFu;

    explicit NSBStageDesc(std::uint32_t stage = 0);
    ~NSBStageDesc();
    NSBStageDesc(const NSBStageDesc&) = delete;
    NSBStageDesc& operator=(const NSBStageDesc&) = delete;

    const char* GetName() const { return m_pcName; }
    void SetName(const char* name);
    std::uint32_t GetStage() const { return m_uiStage; }
    void SetStage(std::uint32_t stage) { m_uiStage = stage; }
    std::uint32_t GetTextureFlags() const { return m_uiTextureFlags; }
    void SetTextureFlags(std::uint32_t flags) { m_uiTextureFlags = flags; }

    // Made empty on first request.
    NSBStateGroup* GetStageStateGroup();
    NSBStateGroup* GetSamplerStateGroup();
    const NSBStateGroup* PeekStageStateGroup() const { return m_kStageStates ? &*m_kStageStates : nullptr; }
    const NSBStateGroup* PeekSamplerStateGroup() const
    {
        return m_kSamplerStates ? &*m_kSamplerStates : nullptr;
    }

    bool GetUseTextureTransform() const { return m_bUseTextureTransform; }
    void SetUseTextureTransform(bool on) { m_bUseTextureTransform = on; }
    // Sixteen floats, row by row.
    const float* GetTextureTransform() const { return m_afTextureTransform; }
    void SetTextureTransform(const float* matrix);
    std::uint32_t GetTransformFlags() const { return m_uiTransformFlags; }
    void SetTransformFlags(std::uint32_t flags) { m_uiTransformFlags = flags; }
    const char* GetGlobalName() const { return m_pcGlobalName; }
    void SetGlobalName(const char* name);
    bool UsesGlobalTransform() const
    {
        return m_uiTransformFlags >= kGlobalTransformFirst && m_uiTransformFlags <= kGlobalTransformLast;
    }

    // Fills a device pass stage: number, texture and transform sources, states, matrix.
    bool SetupRuntimeStage(NiD3DPassStage& stage) const;

    bool SaveBinary(NiBinaryStream& stream) const;
    bool LoadBinary(NiBinaryStream& stream);

private:
    char* m_pcName = nullptr;
    std::uint32_t m_uiStage;
    std::uint32_t m_uiTextureFlags = 0;
    std::optional<NSBStateGroup> m_kStageStates;
    std::optional<NSBStateGroup> m_kSamplerStates;
    bool m_bUseTextureTransform = false;
    float m_afTextureTransform[16];
    std::uint32_t m_uiTransformFlags = 0;
    char* m_pcGlobalName = nullptr;
};
