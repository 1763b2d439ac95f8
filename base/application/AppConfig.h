#pragma once
// The application's display and start-up configuration, filled from the options, and the
// resolution list the player chooses from.
#include "base/utils/Types.h"

struct Resolution
{
    // The multisample types the adapter supports in this mode; empty for listed entries.
    STDvector<int32> multisampleTypes;
    uint32 width = 0;
    uint32 height = 0;
};

class AppConfig
{
public:
    // Fills the resolutions from the list "resolutions" of the data entry "resolution" in
    // the folder "config", looked up in the data folders in order. Only pairs the adapter
    // offers as display modes are taken; a missing or malformed list is logged and
    // replaced by 800x600 and 1024x768 where the adapter offers them. The list is never
    // left empty. Always true.
    bool LoadResolutions(const WStringList& dataFolders);
    // Width and height of the last resolution with a multisample type, else of the first.
    void SelectFallbackResolution();
    // Both below do nothing while the display's size is unknown (0).
    // Drops the display modes larger than the display: a window never opens larger.
    void KeepModesThatFit();
    // Drops the resolutions larger than the display (the display's own size stands in for
    // an emptied list) and, when the chosen size is larger too, takes the largest one left,
    // with a console record. False when the chosen size fits as it is.
    bool FitToDisplay();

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
    // The display's size in pixels; 0 while unknown.
    uint32 m_uDisplayWidth = 0;
    uint32 m_uDisplayHeight = 0;
    int32 m_iMultisample = 0;
    bool m_bFullscreen = false;
    bool m_bDebug = false;
    bool m_bManEnabled = false;
    bool m_bLogging = false;
    bool m_bNoNPC = false;
    bool m_bNoPreload = false;
    bool m_bStencil = false;
    bool m_bTaskSwitchLocked = true;

private:
    bool HasDisplayMode(uint32 width, uint32 height) const;
    bool DisplayKnown() const;
    // Not larger than the display in either direction.
    bool Fits(const Resolution& size) const;
    // The first display mode; the built-in list when the adapter reported none.
    void AppendFirstDisplayMode();
};

// The name of the top data folder, ".".
const WString& RootFolderName();
// "trilinear" 2, "bilinear" 1, "none" 0, anything else 1; the case of name is ignored.
int32 TextureFilterFromName(const String& name);
// 1 "simple", 2 to 16 "2x" to "16x", anything else "none".
String MultisampleName(int32 type);
// The inverse of MultisampleName, case-sensitive; anything unknown is 0.
int32 MultisampleTypeFromName(const String& name);
// The renderer's multisample setting: 0x80000000 for 1, 2 to 16 as they are, else 0.
uint32 MultisampleFlag(int32 type);
