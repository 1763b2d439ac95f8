#pragma once
// The airlines' marketing campaigns. So far the list of running campaigns (names), which a
// new run starts empty, and an empty block in location files ("marketinglist").
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class XMLFile;

class MarketingSystem : public Singleton<MarketingSystem>
{
public:
    void ClearCampaigns();
    // False when the file has no "marketinglist" element.
    bool Load(XMLFile& file);
    bool Save(XMLFile& file);

    STDvector<WString> m_campaigns;
};

MarketingSystem* MARKETINGSYSTEM();
