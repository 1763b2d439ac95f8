#include "game/frontend/GuiGalleryPic.h"

#include "base/gui/GuiInterfaces.h"
#include "base/gui/IGuiTextureManager.h"

GuiGalleryPic::~GuiGalleryPic()
{
    gui::IGuiTextureManager* textures = gui::GetGuiTextureManager();
    if (m_pTexture && textures)
        textures->ReleaseTexture(m_pTexture);
}
