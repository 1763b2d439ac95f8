/*
 * Clears a pooled item's attachment data, looks its name up in the window's language folder and
 * passes customize clicks to the window.
 */
#include "game/airplanewindows/GuiAttachmentItem.h"

#include "game/airplanewindows/GuiAttachmentWindow.h"

void GuiAttachmentItem::Reset()
{
    GuiItem::Reset();
    m_pAttachedMarker = nullptr;
    m_iFurTextureIndex = -1;
    m_iTextureIndex = -1;
    m_bDefault = false;
}

WString GuiAttachmentItem::GetName()
{
    return GetNameInFolder(GetLanguageFolder());
}

void GuiAttachmentItem::OnCustomizeClicked()
{
    if (!m_pWindow || !m_pWindow->IsOpen())
        return;
    // CustomizeSelected works on the remembered selection, so the item is selected first.
    m_pWindow->Select(this);
    m_pWindow->CustomizeSelected();
}
