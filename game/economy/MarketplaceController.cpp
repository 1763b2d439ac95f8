#include "game/economy/MarketplaceController.h"

#include "base/utils/CallRecord.h"

MarketplaceController* MARKETPLACE()
{
    return MarketplaceController::Instance();
}

void MarketplaceController::RebuildSpecials()
{
    CallRecord::Add("MarketplaceController::RebuildSpecials", m_uFirstMarketId);
}
