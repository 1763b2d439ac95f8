#pragma once
// One effect file: its effect (made for the device, or only described by the compiler),
// the parameters its techniques read, the attributes it publishes, and its techniques
// grouped into sets by shader name. The effect can be released and made again while the
// description stays.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/main/NiRefObject.h"
#include "engine/main/NiRefPtr.h"
#include "engine/shaders/NSBAttributeList.h"

class ID3DXBaseEffect;
class ID3DXEffect;
class NiD3DXEffectParamBinding;
class NiD3DXEffectShader;
class NiD3DXEffectTechnique;
class NiD3DXEffectTechniqueSet;
class NiDX9Renderer;

class NiD3DXEffectFile : public NiRefObject
{
public:
    explicit NiD3DXEffectFile(const char* path);
    ~NiD3DXEffectFile() override;
    NiD3DXEffectFile(const NiD3DXEffectFile&) = delete;
    NiD3DXEffectFile& operator=(const NiD3DXEffectFile&) = delete;

    const char* GetName() const { return m_kName.c_str(); }

    // Takes over the effect's reference. The first effect is parsed; one made with a
    // device makes the file valid and refreshes every handle.
    void SetEffect(ID3DXBaseEffect* effect, bool devicePresent);
    // Removes the state router, releases the effect and every device object hanging off it.
    void ReleaseEffect();
    bool IsEffectValid() const { return m_bValid; }
    ID3DXBaseEffect* GetEffect() const { return m_pkEffect; }
    // The effect interface of a valid file; null otherwise.
    ID3DXEffect* GetD3DXEffect() const { return m_pkD3DXEffect; }

    // The shader of that name and implementation for the renderer; the effect is made
    // again first when it is not valid.
    NiD3DXEffectShader* GetD3DShader(NiDX9Renderer* renderer, const char* shaderName, std::uint32_t implementation);
    // Makes the effect again from the file when it is not valid; false when it cannot.
    bool Refresh();

    // The technique's used parameters join it; it goes into its set.
    void AddTechnique(NiD3DXEffectTechnique* technique);
    // Exact name.
    NiD3DXEffectTechniqueSet* FindTechniqueSet(const char* shaderName) const;
    const std::map<std::string, NiRefPtr<NiD3DXEffectTechniqueSet>>& GetTechniqueSets() const { return m_kSets; }
    std::uint32_t GetParameterCount() const { return static_cast<std::uint32_t>(m_kParameters.size()); }
    NiD3DXEffectParamBinding* GetParameterAt(std::uint32_t index) const;
    NiD3DXEffectParamBinding* FindParameter(const char* name) const;
    const NSBAttributeList& GetAttributeList() const { return m_kAttributes; }

    // The device's loss and reset for this effect.
    void OnLostDevice();
    void OnResetDevice();

private:
    void Parse();
    void RefreshHandles();

    std::string m_kName;
    std::map<std::string, NiRefPtr<NiD3DXEffectTechniqueSet>> m_kSets;
    std::vector<std::unique_ptr<NiD3DXEffectParamBinding>> m_kParameters;
    // Every technique in file order, for handle refreshes.
    std::vector<NiRefPtr<NiD3DXEffectTechnique>> m_kTechniques;
    NSBAttributeList m_kAttributes;
    ID3DXBaseEffect* m_pkEffect = nullptr;
    ID3DXEffect* m_pkD3DXEffect = nullptr;
    bool m_bValid = false;
    bool m_bParsed = false;
};
