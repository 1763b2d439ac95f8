/*
 * Hands out the one shared instance of the texture window.
 */
#include "game/devtools/GuiTextureView.h"

GuiTextureView* GUITEXTUREVIEW()
{
    return GuiTextureView::Instance();
}
