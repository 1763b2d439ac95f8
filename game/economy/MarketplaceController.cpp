#include "game/economy/MarketplaceController.h"

MarketplaceController* MARKETPLACE()
{
    return MarketplaceController::Instance();
}

void MarketplaceController::RebuildSpecials() {}
