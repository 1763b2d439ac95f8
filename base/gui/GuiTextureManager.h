#pragma once
// The GUI's textures, released together at shutdown.
#include "base/utils/Singleton.h"

class GuiTextureManager : public Singleton<GuiTextureManager>
{
public:
    void ReleaseTextures() {}
};

GuiTextureManager* GUITEXTUREMANAGER();
