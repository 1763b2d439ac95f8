#pragma once
// A developer's view of one texture in the upper right corner of the screen (a mirror's
// reflection, a shadow or depth map); a click on it closes it.
#include "base/gui/Container.h"
#include "base/utils/Singleton.h"

class IDirect3DTexture9;

namespace gui
{
class IGuiTexture;
class Picture;
} // namespace gui

class GuiTextureView : public gui::Container, public Singleton<GuiTextureView>
{
public:
    GuiTextureView();
    ~GuiTextureView() override;

    // Builds the view once; start-up goes on when it fails.
    bool Initialize();
    bool IsBuilt() const { return m_bBuilt; }
    void Press() override;
    // The texture shows whole through an attached cache texture; the previous one is
    // released. Nothing before Initialize.
    void ShowTexture(IDirect3DTexture9* source);
    gui::IGuiTexture* GetShownTexture() const { return m_pTexture; }
    gui::Picture* GetPicture() const { return m_pPicture; }

private:
    gui::Picture* m_pPicture = nullptr;
    gui::IGuiTexture* m_pTexture = nullptr;
    bool m_bBuilt = false;
};

GuiTextureView* GUITEXTUREVIEW();
