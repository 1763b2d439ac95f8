#include "game/economy/MarketingSystem.h"

#include "base/utils/XML.h"
#include "base/utils/XMLFile.h"

MarketingSystem* MARKETINGSYSTEM()
{
    return MarketingSystem::Instance();
}

void MarketingSystem::ClearCampaigns()
{
    m_campaigns.clear();
}

bool MarketingSystem::Load(XMLFile& file)
{
    if (!file.EnterTag("marketinglist", true))
        return false;
    int32 size = 0;
    const bool ok = file.Read<int32>("size", &size);
    return file.LeaveTag() && ok;
}

bool MarketingSystem::Save(XMLFile& file)
{
    return file.EnterTag("marketinglist") && XML::Write<int32>("size", file, 0) && file.LeaveTag();
}
