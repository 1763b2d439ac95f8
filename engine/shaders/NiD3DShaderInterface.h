#pragma once
// Every shader the Direct3D renderer draws with. It keeps the renderer it is bound to,
// a counted reference to that renderer's device and its render-state cache, whether its
// device objects are made, and whether it was asked for as the best implementation (-1),
// which decides the key the factory keeps it under.
#include <cstdint>

#include "engine/main/NiShader.h"

class IDirect3DDevice9;
class NiDX9Renderer;
class NiDX9StateCache;

class NiD3DShaderInterface : public NiShader
{
public:
    static const NiClassInfo ms_kClassInfo;

    NiD3DShaderInterface() = default;
    ~NiD3DShaderInterface() override;

    const NiClassInfo* GetTypeRecord() const override { return &ms_kClassInfo; }

    virtual bool IsInitialized() const { return m_bInitialized; }
    // Binds the renderer and marks the shader ready.
    virtual bool Initialize(NiDX9Renderer* renderer);
    virtual void ReleaseDeviceObjects() {}
    virtual void RecreateDeviceObjects() {}
    virtual bool GetBestImplementation() const { return m_bBestImplementation; }
    virtual void SetBestImplementation(bool best) { m_bBestImplementation = best; }

    // Takes the renderer's device (counted) and render-state cache; null lets both go.
    void SetD3DRenderer(NiDX9Renderer* renderer);
    NiDX9Renderer* GetD3DRenderer() const { return m_pkD3DRenderer; }
    IDirect3DDevice9* GetD3DDevice() const { return m_pkD3DDevice; }
    NiDX9StateCache* GetD3DRenderState() const { return m_pkD3DRenderState; }

protected:
    IDirect3DDevice9* m_pkD3DDevice = nullptr;
    NiDX9Renderer* m_pkD3DRenderer = nullptr;
    NiDX9StateCache* m_pkD3DRenderState = nullptr;
    bool m_bInitialized = false;
    bool m_bBestImplementation = false;
};
