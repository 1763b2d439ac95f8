#pragma once
// The post-process chain (bloom, depth of field, volume light). Until it comes it applies
// nothing; the frame update still sets its switches.
#include "base/utils/Types.h"

class PostProcess
{
public:
    // Its targets and shaders; until they come there is nothing to fail.
    bool Initialize() { return true; }
    void Release() {}
    void SetQuality(bool high) { m_bHighQuality = high; }
    void OnDeviceLost(bool /*lost*/) {}
    bool ReloadShaders() { return true; }

    bool m_bHighQuality = false;
    bool m_bBlooming = false;
    bool m_bDepthOfField = false;
    // The volume light of the scene and of its shadows.
    bool m_bVolumeLight = false;
    bool m_bVolumeLightShadow = false;
};
