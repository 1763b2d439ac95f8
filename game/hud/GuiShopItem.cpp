/*
 * Judges an item's price against the deposit: CanAffordOne, handed to the item's controllers as
 * their availability query, ends in GetUnitPrice and the price it keeps.
 */
#include "game/hud/GuiShopItem.h"

#include "game/economy/EcoSimImpl.h"
#include "game/economy/Kontor.h"

void GuiShopItem::Reset()
{
    GuiItem::Reset();
    m_iUnitPrice = -1;
}

void GuiShopItem::AddItemControllers(gui::Component* marker, int32 showDelayTicks, float hoverScale,
                                     float pressedScale, int32 resizeTicks, int32 fadeInTicks)
{
    AddControllersWith(marker, static_cast<AvailableQuery>(&GuiShopItem::CanAffordOne), showDelayTicks, hoverScale,
                       pressedScale, resizeTicks, fadeInTicks);
}

int64 GuiShopItem::GetUnitPrice() const
{
    if (m_iUnitPrice == -1)
        m_iUnitPrice = Kontor::GetItemPrice(m_sName, m_sFolder);
    return m_iUnitPrice;
}

bool GuiShopItem::CanAfford(int64 count) const
{
    // Without an economy the deposit counts as 0. With a deposit of 100, three units at 30 pass
    // (90) and four fail (120).
    const int64 deposit = EcoSimImpl::Exists() ? ECOSIM()->GetDeposit() : 0;
    return GetUnitPrice() * count <= deposit;
}
