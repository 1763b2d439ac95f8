#include "game/economy/MarketingSystem.h"

#include "base/utils/CallRecord.h"

MarketingSystem* MARKETINGSYSTEM()
{
    return MarketingSystem::Instance();
}

void MarketingSystem::ClearCampaigns()
{
    CallRecord::Add("MarketingSystem::ClearCampaigns");
    m_campaigns.clear();
}
