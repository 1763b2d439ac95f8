/*
 * Gives the thumbnail's texture back on destruction, provided both texture and manager exist.
 */
#include "game/frontend/GuiGalleryPic.h"

#include "base/gui/GuiHost.h"
#include "base/gui/IGuiTextureManager.h"

GuiGalleryPic::~GuiGalleryPic()
{
    gui::IGuiTextureManager* textures = gui::GuiHost::Get()->GetTextureManager();
    if (m_pTexture && textures)
        textures->ReleaseTexture(m_pTexture);
}
