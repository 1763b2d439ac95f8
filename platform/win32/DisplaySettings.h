#pragma once
// Display-mode changes with the platform's numbers. A mode is one the display lists;
// the change applies to the main window's full-screen mode (the desktop itself is left
// as it is), and a temporary change (CDS_FULLSCREEN) and a lasting one behave alike.
#include <cstdint>

namespace win32
{
enum : std::uint32_t
{
    DM_BITSPERPEL = 0x00040000u,
    DM_PELSWIDTH = 0x00080000u,
    DM_PELSHEIGHT = 0x00100000u,
    DM_DISPLAYFREQUENCY = 0x00400000u,

    CDS_UPDATEREGISTRY = 0x00000001u,
    CDS_TEST = 0x00000002u,
    CDS_FULLSCREEN = 0x00000004u,
};

enum : std::int32_t
{
    DISP_CHANGE_SUCCESSFUL = 0,
    DISP_CHANGE_RESTART = 1,
    DISP_CHANGE_FAILED = -1,
    DISP_CHANGE_BADMODE = -2,
    DISP_CHANGE_NOTUPDATED = -3,
    DISP_CHANGE_BADFLAGS = -4,
    DISP_CHANGE_BADPARAM = -5,
    DISP_CHANGE_BADDUALVIEW = -6,
};

struct DEVMODE
{
    std::uint32_t dmFields = 0; // which of the fields below are given
    std::uint32_t dmBitsPerPel = 0;
    std::uint32_t dmPelsWidth = 0;
    std::uint32_t dmPelsHeight = 0;
    std::uint32_t dmDisplayFrequency = 0;
};

// Null mode goes back to the display's own mode. Fields not given keep the desktop's.
// CDS_TEST only checks. Unknown flags give DISP_CHANGE_BADFLAGS, a mode the display does
// not list DISP_CHANGE_BADMODE, a display that cannot be reached DISP_CHANGE_FAILED.
std::int32_t ChangeDisplaySettings(const DEVMODE* mode, std::uint32_t flags);
} // namespace win32
