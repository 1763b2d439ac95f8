#pragma once
// Maps the engine's lights onto the fixed-function light slots and keeps the lighting
// states in step with the object drawn. A light's slot is its effect index; its record is
// rebuilt only when the light's revision moves, and slots stay enabled across draws until
// the light drops out of the object's effect state.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/main/NiRefObject.h"
#include "engine/main/NiRefPtr.h"
#include "platform/d3d9/D3D9.h"

class NiD3DStateCache;
class NiDynamicEffectState;
class NiLight;
class NiTexturingProperty;
class NiVertexColorProperty;

class NiDX9LightManager : public NiRefObject
{
public:
    // The manager takes one reference to the device and to the cache.
    NiDX9LightManager(NiD3DStateCache* renderState, IDirect3DDevice9* device);
    ~NiDX9LightManager() override;
    NiDX9LightManager(const NiDX9LightManager&) = delete;
    NiDX9LightManager& operator=(const NiDX9LightManager&) = delete;

    // Before a draw: lighting on or off, the material sources and the lights that reach the
    // object. Any argument may be null.
    void SetState(const NiDynamicEffectState* effects, const NiTexturingProperty* texturing,
                  const NiVertexColorProperty* vertexColor);
    // At the start of every scene: every slot off, the last state forgotten.
    void BeginFrame();
    // The light goes away: its slot off, its record gone.
    void RemoveLight(NiLight* light);
    // Before a device reset: every record goes.
    void ReleaseAll();
    // After construction and after a device reset.
    void ResetStates();

    // The slot a light uses and whether it is on; false without a record.
    bool GetLightSlot(const NiLight* light, std::uint32_t& index, bool& enabled) const;
    std::uint32_t GetEnabledCount() const { return static_cast<std::uint32_t>(m_kEnabled.size()); }

private:
    struct Record
    {
        NiLight* m_pkLight;
        D3DLIGHT9 m_kD3DLight;
        std::uint32_t m_uiRevision;
        std::uint32_t m_uiIndex;
        bool m_bUnmarked;
        bool m_bEnabled;
    };

    // Rebuilds the Direct3D value when the light's revision moved; true when it did.
    static bool Rebuild(Record& record);
    void ApplyLights(const NiDynamicEffectState* effects);
    void SetMaterialSources(std::uint32_t emissive, std::uint32_t ambientDiffuse);
    void Disable(Record& record);
    void Forget(Record* record);

    d3d9::UniquePtr<IDirect3DDevice9> m_pkDevice;
    NiRefPtr<NiD3DStateCache> m_spRenderState;
    std::unordered_map<const NiLight*, Record*> m_kRecords;
    // Head first: the most recently enabled slot.
    std::vector<Record*> m_kEnabled;
    const NiDynamicEffectState* m_pkLastEffects = nullptr;
    bool m_bLastLightsInUse = false;
    std::uint32_t m_uiApplyMode = 0;
    bool m_bLightsInUse = false;
    std::uint32_t m_uiSourceMode = 0;
};
