#pragma once
// What a renderer can run, read once for each choice of implementation: the maximum,
// minimum and current shader and user versions, its platform and whether its device can
// process vertices in software.
#include <cstdint>

struct NSBHardwareWindow
{
    std::uint32_t m_uiMaxPixelShaderVersion = 0;
    std::uint32_t m_uiMinPixelShaderVersion = 0;
    std::uint32_t m_uiCurrentPixelShaderVersion = 0;
    std::uint32_t m_uiMaxVertexShaderVersion = 0;
    std::uint32_t m_uiMinVertexShaderVersion = 0;
    std::uint32_t m_uiCurrentVertexShaderVersion = 0;
    std::uint32_t m_uiMaxUserVersion = 0;
    std::uint32_t m_uiMinUserVersion = 0;
    std::uint32_t m_uiCurrentUserVersion = 0;
    std::uint32_t m_uiPlatformFlags = 0;
    bool m_bSoftwareVPAvailable = false;
};
