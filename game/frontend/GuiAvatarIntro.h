#pragma once
// The introduction shown after the avatar creation. So far without its pages: opened, it
// goes on at once to the free-play selection.
#include "base/utils/Singleton.h"
#include "game/frontend/GuiAppContainer.h"

class GuiAvatarIntro : public GuiAppContainer, public Singleton<GuiAvatarIntro>
{
public:
    GuiAvatarIntro();

    bool BuildControls() override { return true; }
    void Open() override;
};

GuiAvatarIntro* GUIAVATARINTRO();
