#pragma once
// The object information window of the build menu and the trade shop: the article they offer,
// drawn by the shared window (GuiObjectInfo.h) in the build menu's mode. It stays open when it
// has nothing to show. Hiding it closes or updates the window that opened it, by its mode: the
// achievement menu (inventory), the trade shop's market (buy, sell), the build menu (build,
// customize).
#include "game/hud/GuiObjectInfo.h"

class GuiTradeShopInfo : public GuiBaseObjectInfo, public Singleton<GuiTradeShopInfo>
{
public:
    GuiTradeShopInfo() : GuiBaseObjectInfo(kTradeShopWindow) {}

    bool BuildControls() override;
    void Show() override;
    void Hide() override;
};

GuiTradeShopInfo* GUITRADESHOPINFO();
