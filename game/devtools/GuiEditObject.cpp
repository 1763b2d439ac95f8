/*
 * Hands out the one shared instance of the object editor window.
 */
#include "game/devtools/GuiEditObject.h"

GuiEditObject* GUIEDITOBJECT()
{
    return GuiEditObject::Instance();
}
