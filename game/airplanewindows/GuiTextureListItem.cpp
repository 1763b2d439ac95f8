/*
 * Clears a list button for its next use, leaving both indexes at kNoIndex, which IsDataEntry reads
 * as a data entry.
 */
#include "game/airplanewindows/GuiTextureListItem.h"

void GuiTextureListItem::Reset()
{
    GuiItem::Reset();
    m_pAppliedMarker = nullptr;
    m_iFurIndex = kNoIndex;
    m_iTextureIndex = kNoIndex;
    m_sLabel.clear();
    m_bDefault = false;
}

WString GuiTextureListItem::GetName()
{
    return m_sLabel.empty() ? GetNameInFolder(u"texturelist") : m_sLabel;
}
