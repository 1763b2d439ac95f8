#include "game/hud/GuiTradeShopInfo.h"

GuiTradeShopInfo* GUITRADESHOPINFO()
{
    return GuiTradeShopInfo::Instance();
}
