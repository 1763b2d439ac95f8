#include "game/frontend/GuiAvatarIntro.h"

#include "game/frontend/GuiFreeplaySelection.h"

GuiAvatarIntro* GUIAVATARINTRO()
{
    return GuiAvatarIntro::Instance();
}

GuiAvatarIntro::GuiAvatarIntro() : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), u"avatarintro") {}

void GuiAvatarIntro::Open()
{
    GUIFREEPLAYSELECTION()->Open();
}
