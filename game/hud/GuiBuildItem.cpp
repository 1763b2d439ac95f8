/*
 * Restores a build item's defaults for reuse and hands customize clicks to the build menu.
 */
#include "game/hud/GuiBuildItem.h"

#include "game/hud/GuiBuildoptions.h"

void GuiBuildItem::Reset()
{
    m_bAvailable = true;
    m_bCustomizable = false;
    m_fAttractiveness = 1.0f;
    GuiItem::Reset();
}

void GuiBuildItem::OnCustomize()
{
    if (m_bAvailable)
        GUIBUILDOPTIONS()->CustomizeFolder(m_sFolder);
}
