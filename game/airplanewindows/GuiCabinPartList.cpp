#include "game/airplanewindows/GuiCabinPartList.h"

GuiCabinPartList* GUICABINPARTLIST()
{
    return GuiCabinPartList::Instance();
}
