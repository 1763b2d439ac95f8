#pragma once
// An item of the shop's grid: a stock entry whose unit price is fetched once per fill and kept,
// since its colour asks every tick whether the cash pays for one.
#include "game/hud/GuiItem.h"

class GuiShopItem : public GuiItem
{
public:
    GuiShopItem() = default;

    void Reset() override;
    // Available means affordable: an item the cash cannot pay stays in the disabled colour.
    void AddItemControllers(gui::Component* marker, int32 showDelayTicks, float hoverScale, float pressedScale,
                            int32 resizeTicks, int32 fadeInTicks) override;
    // Price times count against the deposit, in 64 bits: no count wraps into a payable sum.
    bool CanAfford(int64 count) const;
    bool CanAffordOne() const { return CanAfford(1); }
    // The stock's unit price, fetched at the first ask after a Reset.
    int64 GetUnitPrice() const;

private:
    mutable int64 m_iUnitPrice = -1;
};
