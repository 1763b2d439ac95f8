#pragma once
// The application's display and start-up configuration, filled from the options.
#include "base/utils/Types.h"

struct Resolution
{
    STDvector<int32> multisampleTypes;
    uint32 width = 0;
    uint32 height = 0;
};

class AppConfig
{
public:
    STDvector<Resolution> m_resolutions;
    STDvector<Resolution> m_displayModes;
    WString m_sTextureQuality;
    WString m_sEventLog;
    WString m_sRecord;
    WString m_sReplay;
    int32 m_iColorDepth = 32;
    uint32 m_uMaxAnisotropy = 1;
    float m_fVertexShaderVersion = 0.0f;
    float m_fPixelShaderVersion = 0.0f;
    int32 m_iWidth = 800;
    int32 m_iHeight = 600;
    int32 m_iMultisample = 0;
    bool m_bFullscreen = false;
    bool m_bDebug = false;
    bool m_bManEnabled = false;
    bool m_bLogging = false;
    bool m_bNoNPC = false;
    bool m_bNoPreload = false;
    bool m_bStencil = false;
    bool m_bTaskSwitchLocked = true;
};
