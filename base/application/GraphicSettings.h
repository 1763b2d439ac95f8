#pragma once
// The process-wide record of graphics capabilities and switches.
#include "base/utils/Types.h"

struct GraphicSettings
{
    // Where compiled shaders are: empty or one folder.
    WStringList binaryShaderFolders;
    bool binaryShaders = false;
    uint16 mirrorTextureSize = 0;
};

GraphicSettings& GetGraphicSettings();
