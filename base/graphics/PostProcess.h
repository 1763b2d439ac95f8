#pragma once
// The post-process chain (bloom, depth of field, volume light). Until it comes it applies
// nothing.
#include "base/utils/Types.h"

class PostProcess
{
public:
    void SetQuality(bool high) { m_bHighQuality = high; }
    void OnDeviceLost(bool /*lost*/) {}
    bool ReloadShaders() { return true; }

    bool m_bHighQuality = false;
};
