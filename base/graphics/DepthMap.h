#pragma once
// The scene's depth texture for depth of field and volume light. Until it comes it has no
// texture; it starts successfully and is never needed.
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class DepthMap : public Singleton<DepthMap>
{
public:
    bool Initialize(uint32 width, uint32 height)
    {
        m_uWidth = width;
        m_uHeight = height;
        m_bInitialized = true;
        return true;
    }
    void OnDeviceLost(bool /*lost*/) {}
    // Drops the depth texture and the render target.
    void Release()
    {
        m_bNeeded = false;
        m_iFormat = -1;
        m_bInitialized = false;
    }

    bool m_bInitialized = false;
    bool m_bNeeded = false;
    int32 m_iFormat = -1;
    uint32 m_uWidth = 0;
    uint32 m_uHeight = 0;
};

DepthMap* DEPTHMAP();
