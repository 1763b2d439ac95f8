/*
 * Forwards the global accessor to the singleton's Instance and keeps no state.
 */
#include "base/gui/GuiTextureManager.h"

GuiTextureManager* GUITEXTUREMANAGER()
{
    return GuiTextureManager::Instance();
}
