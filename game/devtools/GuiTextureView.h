#pragma once
// The developer window that shows the loaded textures.
#include "base/utils/Singleton.h"

class GuiTextureView : public Singleton<GuiTextureView>
{
public:
    bool Initialize() { return true; }
};

GuiTextureView* GUITEXTUREVIEW();
