/*
 * Hands out the one shared instance of the folder browser window.
 */
#include "game/devtools/GuiBrowserFolder.h"

GuiBrowserFolder* GUIBROWSERFOLDER()
{
    return GuiBrowserFolder::Instance();
}
