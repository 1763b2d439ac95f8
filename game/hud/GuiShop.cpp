#include "game/hud/GuiShop.h"

GuiShop* GUISHOP()
{
    return GuiShop::Instance();
}

void GuiShop::RefillItems()
{
    if (m_bBuilt && !m_bClosing && !m_bClosed)
        FillItems();
}

void GuiShop::FillItems()
{
    ++m_uFillCount;
}
