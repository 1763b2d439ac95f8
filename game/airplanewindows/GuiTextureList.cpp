#include "game/airplanewindows/GuiTextureList.h"

GuiTextureList* GUITEXTURELIST()
{
    return GuiTextureList::Instance();
}
