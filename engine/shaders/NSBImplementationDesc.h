#pragma once
// One way to draw a shader: what it requires, its shader-wide states and constant maps,
// and its passes.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/main/NiRefPtr.h"
#include "engine/shaders/NSBConstantMap.h"
#include "engine/shaders/NSBPassDesc.h"
#include "engine/shaders/NSBRequirementSet.h"
#include "engine/shaders/NSBStateGroup.h"
#include "engine/shaders/NSBUserDefinedDataSet.h"

class NiBinaryShader;
class NiShaderInfo;

class NSBImplementationDesc
{
public:
    static constexpr std::uint32_t kNoIndex = 0xFFFFFFFFu;
    static constexpr std::uint32_t kMaxPasses = 0x10000;

    explicit NSBImplementationDesc(const char* name = nullptr, std::uint32_t index = kNoIndex);
    ~NSBImplementationDesc();
    NSBImplementationDesc(const NSBImplementationDesc&) = delete;
    NSBImplementationDesc& operator=(const NSBImplementationDesc&) = delete;

    const char* GetName() const { return m_pcName; }
    void SetName(const char* name);
    const char* GetDescription() const { return m_pcDescription; }
    void SetDescription(const char* description);
    const char* GetClassName() const { return m_pcClassName; }
    void SetClassName(const char* className);
    std::uint32_t GetIndex() const { return m_uiIndex; }
    void SetIndex(std::uint32_t index) { m_uiIndex = index; }
    const char* GetPackingDef() const { return m_pcPackingDef; }
    void SetPackingDef(const char* name);
    NSBUserDefinedDataSet* GetUserDefinedDataSet() const { return m_spUserData; }
    void SetUserDefinedDataSet(NSBUserDefinedDataSet* set) { m_spUserData = set; }
    bool GetSoftwareVP() const { return m_bSoftwareVP; }
    void SetSoftwareVP(bool on) { m_bSoftwareVP = on; }

    // Made empty on first request (maps with their program type).
    NSBRequirementSet* GetRequirements();
    NSBStateGroup* GetRenderStateGroup();
    NSBConstantMap* GetPixelConstantMap();
    NSBConstantMap* GetVertexConstantMap();
    const NSBRequirementSet* PeekRequirements() const { return m_pkRequirements.get(); }
    const NSBStateGroup* PeekRenderStateGroup() const
    {
        return m_kRenderStates ? &*m_kRenderStates : nullptr;
    }
    NSBConstantMap* PeekPixelConstantMap() const { return m_spPixelMap; }
    NSBConstantMap* PeekVertexConstantMap() const { return m_spVertexMap; }

    // The pass at index; with create a missing one is made there (null past kMaxPasses).
    NSBPassDesc* GetPass(std::uint32_t index, bool create);
    // Places, filled or not.
    std::uint32_t GetPassArraySize() const { return static_cast<std::uint32_t>(m_kPasses.size()); }
    std::uint32_t GetPassCount() const;

    // Gives the shader the requirements' settings, the shader-wide states and constant
    // maps, and one device pass per filled pass place.
    bool SetupNiBinaryShader(NiBinaryShader& shader, NiShaderInfo* summary);

    bool SaveBinary(NiBinaryStream& stream) const;
    bool LoadBinary(NiBinaryStream& stream);

private:
    char* m_pcName = nullptr;
    char* m_pcDescription = nullptr;
    char* m_pcClassName = nullptr;
    std::uint32_t m_uiIndex;
    std::unique_ptr<NSBRequirementSet> m_pkRequirements;
    NiRefPtr<NSBUserDefinedDataSet> m_spUserData;
    char* m_pcPackingDef = nullptr;
    std::optional<NSBStateGroup> m_kRenderStates;
    NiRefPtr<NSBConstantMap> m_spPixelMap;
    NiRefPtr<NSBConstantMap> m_spVertexMap;
    std::vector<std::unique_ptr<NSBPassDesc>> m_kPasses;
    bool m_bSoftwareVP = false;
};
