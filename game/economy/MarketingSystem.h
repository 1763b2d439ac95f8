#pragma once
// The airlines' marketing campaigns. So far the list of running campaigns (names), which a
// new run starts empty.
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class MarketingSystem : public Singleton<MarketingSystem>
{
public:
    void ClearCampaigns();

    STDvector<WString> m_campaigns;
};

MarketingSystem* MARKETINGSYSTEM();
