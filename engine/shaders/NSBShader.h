#pragma once
// A shader as the binary shader files describe it: attributes, vertex packings and one
// or more implementations for different hardware. Drawable shaders are made from it.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/main/NiRefObject.h"
#include "engine/main/NiRefPtr.h"
#include "engine/main/NiStringMap.h"
#include "engine/shaders/NSBAttributeList.h"
#include "engine/shaders/NSBHardwareWindow.h"
#include "engine/shaders/NSBImplementationDesc.h"
#include "engine/shaders/NSBPackingDef.h"
#include "engine/shaders/NSBUserDefinedDataSet.h"
#include "engine/shaders/NiShaderInfo.h"

class NiBinaryShader;
class NiDX9Renderer;

class NSBShader : public NiRefObject
{
public:
    // Implementation positions past this can only come from a damaged number.
    static constexpr std::uint32_t kMaxImplementations = 0x10000;

    NSBShader();
    ~NSBShader() override;

    const char* GetName() const { return m_pcName; }
    void SetName(const char* name);
    const char* GetDescription() const { return m_pcDescription; }
    void SetDescription(const char* description);

    // Ranges and platforms over the implementations' requirements: each minimum starts at
    // 0xFFFFFFFF and each maximum at 0; each Add widens them by one value.
    NiShaderRequirementInfo& GetRanges() { return m_kRanges; }
    const NiShaderRequirementInfo& GetRanges() const { return m_kRanges; }

    NSBUserDefinedDataSet* GetUserDefinedDataSet() const { return m_spUserData; }
    void SetUserDefinedDataSet(NSBUserDefinedDataSet* set) { m_spUserData = set; }
    NSBAttributeList& GetGlobalAttributeList() { return m_kGlobalAttributes; }
    NSBAttributeList& GetAttributeList() { return m_kAttributes; }
    const NSBAttributeList& GetGlobalAttributeList() const { return m_kGlobalAttributes; }
    const NSBAttributeList& GetAttributeList() const { return m_kAttributes; }

    // With create a missing definition of that name is made.
    NSBPackingDef* GetPackingDef(const char* name, bool create);
    std::uint32_t GetPackingDefCount() const { return m_kPackingDefs.GetCount(); }

    // Found by exact name; with create a missing one is made with that index and stored
    // at that position (replacing what was there). Null past kMaxImplementations.
    NSBImplementationDesc* GetImplementation(const char* name, bool create, std::uint32_t index);
    NSBImplementationDesc* GetImplementationByName(const char* name) const;
    NSBImplementationDesc* GetImplementationAt(std::uint32_t position) const
    {
        return position < m_kImplementations.size() ? m_kImplementations[position].get() : nullptr;
    }
    // Places, filled or not, and the filled ones.
    std::uint32_t GetImplementationArraySize() const
    {
        return static_cast<std::uint32_t>(m_kImplementations.size());
    }
    std::uint32_t GetImplementationCount() const;

    // Built once, on the first request.
    NiShaderInfo* GetSummary();

    // Choosing an implementation for the hardware. A rating is 0 (unusable), 1 (usable)
    // or 2 (every version exactly the current one); rating may mark an implementation for
    // software vertex processing.
    static void ReadHardwareWindow(const NiDX9Renderer* renderer, NSBHardwareWindow& window);
    static std::uint32_t RateImplementation(NSBImplementationDesc* implementation, const NSBHardwareWindow& window);
    // The first usable implementation within the current versions; null is reported.
    NSBImplementationDesc* FindBestImplementation(const NiDX9Renderer* renderer);

    // A drawable shader of the implementation at that position, or of the best one for the
    // hardware when that one cannot run (0xFFFFFFFF asks for the best). Not initialised;
    // null when none fits or the shader cannot be made.
    NiBinaryShader* GetD3DShader(NiDX9Renderer* renderer, std::uint32_t implementation);
    // Makes the shader of a custom class named by an implementation; null for the plain one.
    using CreateShaderCallback = NiBinaryShader* (*)(const char* className);
    static void SetCreateShaderCallback(CreateShaderCallback callback);
    static NiBinaryShader* DefaultCreateNiBinaryShader(const char* className);
    // The global attributes the implementation's stage transforms name, as global shader
    // constants; false when one is missing (the others are still handled).
    bool RegisterGlobalTextureStageVariables(NiDX9Renderer* renderer, NSBImplementationDesc* implementation);
    bool ReleaseGlobalTextureStageVariables(NiDX9Renderer* renderer, NSBImplementationDesc* implementation);

    bool Load(const char* fileName);
    bool Save(const char* fileName) const;
    bool LoadBinary(NiBinaryStream& stream);
    bool SaveBinary(NiBinaryStream& stream) const;

private:
    bool LoadPieces(NiBinaryStream& stream);
    bool WalkGlobalTransforms(NSBImplementationDesc* implementation, bool registering);
    // Takes the definition under its name (a null name counts as ""), deleting the one it
    // replaces.
    void AdoptPackingDef(NSBPackingDef* definition);
    // The definition at pos in the map's walk; pos moves to the next.
    NSBPackingDef* NextPackingDef(NiHashMap::Pos& pos) const;

    char* m_pcName = nullptr;
    char* m_pcDescription = nullptr;
    NiShaderRequirementInfo m_kRanges;
    NiRefPtr<NSBUserDefinedDataSet> m_spUserData;
    NSBAttributeList m_kGlobalAttributes;
    NSBAttributeList m_kAttributes;
    // Owns its definitions. Files list them in the order of this map's walk.
    NiTStringMap<NSBPackingDef*> m_kPackingDefs;
    std::vector<std::unique_ptr<NSBImplementationDesc>> m_kImplementations;
    NiRefPtr<NiShaderInfo> m_spSummary;
};
