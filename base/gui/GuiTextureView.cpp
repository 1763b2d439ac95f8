/*
 * Shows one texture at a time in a picture child, holding one manager reference to it that is
 * dropped on the next ShowTexture or in the destructor. Initialize has to come first, as it
 * creates the picture.
 */
#include "base/gui/GuiTextureView.h"

#include "base/gui/GuiHost.h"
#include "base/gui/IGuiTextureManager.h"
#include "base/gui/Picture.h"
#include "base/gui/StdControllers.h"

GuiTextureView* GUITEXTUREVIEW()
{
    return GuiTextureView::Instance();
}

GuiTextureView::GuiTextureView() : Container(nullptr, Container::TYPE)
{
    // The singleton registry deletes the view, not the manager it opens under.
    m_bOwnedByParent = false;
}

GuiTextureView::~GuiTextureView()
{
    // Without a manager there is nothing to give the reference back to.
    if (gui::IGuiTextureManager* textures = gui::GuiHost::Get()->GetTextureManager(); textures && m_pTexture)
        textures->ReleaseTexture(m_pTexture);
}

bool GuiTextureView::Initialize()
{
    // A second run would add another picture and another fade controller.
    if (m_bBuilt)
        return true;
    m_pPicture = new gui::Picture(this, gui::Picture::TYPE);
    // 0.7 + 0.29 leaves a margin of 0.01 on the right, equal to the one at the top.
    m_pPicture->SetRelRect(0.7f, 0.01f, 0.29f, 0.29f, true);
    gui::AddFadeController(this, 1.0f, 13, 13);
    m_bBuilt = true;
    return true;
}

void GuiTextureView::Press()
{
    Close();
}

void GuiTextureView::ShowTexture(IDirect3DTexture9* source)
{
    gui::IGuiTextureManager* textures = gui::GuiHost::Get()->GetTextureManager();
    if (!m_bBuilt || !textures)
        return;
    if (m_pTexture)
        textures->ReleaseTexture(m_pTexture);
    m_pTexture = textures->AddAttachedTexture(source);
    if (m_pTexture)
        m_pPicture->SetTextureFrom(m_pTexture, 1.0f, 1.0f);
    m_pPicture->SetTextureOffset(0.0f, 0.0f);
    m_pPicture->SetTextureScale(1.0f, 1.0f, true);
}
