#include "game/hud/GuiMouseGestures.h"

GuiMouseGestures* GUIMOUSEGESTURES()
{
    return GuiMouseGestures::Instance();
}
