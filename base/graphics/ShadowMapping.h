#pragma once
// Shadow maps for the scene. Until they come the device is taken to have no support for
// them, so the graphics system switches shadows and volume light off at start-up.
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class NiTexture;

class ShadowMapping : public Singleton<ShadowMapping>
{
public:
    bool IsSupported() const { return false; }
    // Two square maps of size pixels.
    bool Initialize(uint16 /*size*/) { return false; }
    void OnDeviceLost(bool /*lost*/) {}
    void Shutdown() {}
    void ReleaseResources() {}

    // The shadow map the objects sample; none until shadow maps come.
    NiTexture* GetShadowTexture() const { return nullptr; }
    bool m_bInitialized = false;
    // The light's view-projection of the last shadow map, row-major.
    float m_afLightViewProj[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // The near distance of the light camera's frustum; none until shadow maps come.
    bool m_bHasLightCamera = false;
    float m_fLightNear = 0.0f;
};

ShadowMapping* SHADOWMAPPING();
