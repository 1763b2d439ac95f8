#pragma once
// One rendering pass of an implementation: its states, programs, constant maps and
// texture stages.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/main/NiRefPtr.h"
#include "engine/shaders/NSBConstantMap.h"
#include "engine/shaders/NSBStageDesc.h"
#include "engine/shaders/NSBStateGroup.h"
#include "engine/shaders/NSBUserDefinedDataSet.h"

class NiD3DRenderPass;
class NiShaderInfo;

class NSBPassDesc
{
public:
    // Slots of the program file names, in the files' order.
    enum ProgramPlatform : std::uint32_t
    {
        PROGRAM_CONSOLE = 0,
        PROGRAM_DX8 = 1,
        PROGRAM_DX9 = 2,
        PROGRAM_PLATFORM_COUNT = 3,
    };

    NSBPassDesc();
    ~NSBPassDesc();
    NSBPassDesc(const NSBPassDesc&) = delete;
    NSBPassDesc& operator=(const NSBPassDesc&) = delete;

    const char* GetName() const { return m_pcName; }
    void SetName(const char* name);
    NSBUserDefinedDataSet* GetUserDefinedDataSet() const { return m_spUserData; }
    void SetUserDefinedDataSet(NSBUserDefinedDataSet* set) { m_spUserData = set; }

    // Made empty on first request (maps with their program type).
    NSBStateGroup* GetRenderStateGroup();
    NSBConstantMap* GetPixelConstantMap();
    NSBConstantMap* GetVertexConstantMap();
    const NSBStateGroup* PeekRenderStateGroup() const
    {
        return m_kRenderStates ? &*m_kRenderStates : nullptr;
    }
    NSBConstantMap* PeekPixelConstantMap() const { return m_spPixelMap; }
    NSBConstantMap* PeekVertexConstantMap() const { return m_spVertexMap; }

    const char* GetPixelShaderProgramFile(ProgramPlatform platform) const { return m_apcPixelFiles[platform]; }
    void SetPixelShaderProgramFile(ProgramPlatform platform, const char* file);
    const char* GetPixelShaderEntryPoint() const { return m_pcPixelEntryPoint; }
    void SetPixelShaderEntryPoint(const char* entryPoint);
    const char* GetPixelShaderTarget() const { return m_pcPixelTarget; }
    void SetPixelShaderTarget(const char* target);
    const char* GetVertexShaderProgramFile(ProgramPlatform platform) const { return m_apcVertexFiles[platform]; }
    void SetVertexShaderProgramFile(ProgramPlatform platform, const char* file);
    const char* GetVertexShaderEntryPoint() const { return m_pcVertexEntryPoint; }
    void SetVertexShaderEntryPoint(const char* entryPoint);
    const char* GetVertexShaderTarget() const { return m_pcVertexTarget; }
    void SetVertexShaderTarget(const char* target);
    std::uint8_t m_ucSoftwareVP = 0;

    // The stage at index; with create every missing stage up to it is made, numbered by
    // its position. Null past kMaxStages.
    NSBStageDesc* GetStage(std::uint32_t index, bool create);
    std::uint32_t GetStageCount() const { return static_cast<std::uint32_t>(m_kStages.size()); }
    static constexpr std::uint32_t kMaxStages = 0x10000;

    // Fills a device pass: states, constant maps, the DX9 program names and the stages;
    // false when the stages exceed the device's samplers.
    bool SetupRuntimePass(NiD3DRenderPass& pass, NiShaderInfo* summary) const;

    bool SaveBinary(NiBinaryStream& stream) const;
    bool LoadBinary(NiBinaryStream& stream);

private:
    char* m_pcName = nullptr;
    NiRefPtr<NSBUserDefinedDataSet> m_spUserData;
    std::optional<NSBStateGroup> m_kRenderStates;
    NiRefPtr<NSBConstantMap> m_spPixelMap;
    NiRefPtr<NSBConstantMap> m_spVertexMap;
    char* m_apcPixelFiles[PROGRAM_PLATFORM_COUNT] = {};
    char* m_pcPixelEntryPoint = nullptr;
    char* m_pcPixelTarget = nullptr;
    char* m_apcVertexFiles[PROGRAM_PLATFORM_COUNT] = {};
    char* m_pcVertexEntryPoint = nullptr;
    char* m_pcVertexTarget = nullptr;
    std::vector<std::unique_ptr<NSBStageDesc>> m_kStages;
};
