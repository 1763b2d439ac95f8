#pragma once
// Shadow maps for the scene. Until they come the device is taken to have no support for
// them, so the graphics system switches shadows and volume light off at start-up.
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class ShadowMapping : public Singleton<ShadowMapping>
{
public:
    bool IsSupported() const { return false; }
    // Two square maps of size pixels.
    bool Initialize(uint16 /*size*/) { return false; }
    void OnDeviceLost(bool /*lost*/) {}
    void Shutdown() {}
    void ReleaseResources() {}

    bool m_bInitialized = false;
};

ShadowMapping* SHADOWMAPPING();
