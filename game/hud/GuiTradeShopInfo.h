#pragma once
// The object information window of the build menu and the trade shop: the article they offer,
// drawn by the shared window (GuiObjectInfo.h) in the build menu's mode. It stays open when it
// has nothing to show.
#include "game/hud/GuiObjectInfo.h"

class GuiTradeShopInfo : public GuiBaseObjectInfo, public Singleton<GuiTradeShopInfo>
{
public:
    GuiTradeShopInfo() : GuiBaseObjectInfo(kTradeShopWindow) {}
};

GuiTradeShopInfo* GUITRADESHOPINFO();
