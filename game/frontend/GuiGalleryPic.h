#pragma once
// A thumbnail of the gallery: a button whose overlay shows one screenshot, with a frame
// picture drawn over it as its child. It holds one reference to the screenshot's texture
// and gives it back to the texture manager when it is destroyed.
#include "base/gui/Button.h"

namespace gui
{
class IGuiTexture;
class Picture;
} // namespace gui

class GuiGalleryPic : public gui::Button
{
public:
    GuiGalleryPic() = default;
    ~GuiGalleryPic() override;

    gui::Picture* m_pFrame = nullptr;
    // Null when the file could not be read.
    gui::IGuiTexture* m_pTexture = nullptr;
};
