/*
 * Holds the running campaigns as a list of game objects in which the name is the identity. Adding
 * looks the name up first, and loading goes through the same path, so a name repeated in a file
 * gives one campaign. Saving writes the count and then each name under its index, and loading
 * reads them back in that order.
 */
#include "game/economy/MarketingSystem.h"

#include <string>

#include "base/ai/CDateImpl.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/XML.h"
#include "base/utils/XMLFile.h"
#include "game/objects/FindVariable.h"

MarketingSystem* MARKETING()
{
    return MarketingSystem::Instance();
}

MarketingSystem::~MarketingSystem()
{
    ClearCampaigns();
}

void MarketingSystem::AddCampaign(const WString& name)
{
    if (FindCampaign(name) != m_Campaigns.end())
        return;
    m_Campaigns.push_back(GameObjectPtr(GameObject::New(name, u"marketing", true)));
}

MarketingSystem::CampaignList::iterator MarketingSystem::FindCampaign(const WString& name)
{
    // Empty entries are tolerated: this search and the ageing pass over them, and Save writes an
    // empty name in their place.
    for (auto at = m_Campaigns.begin(); at != m_Campaigns.end(); ++at)
        if (*at && (*at)->GetName() == name)
            return at;
    return m_Campaigns.end();
}

void MarketingSystem::RemoveCampaign(CampaignList::iterator at)
{
    // The iterator must come from the list as it is now, since adding or erasing a campaign can
    // invalidate it.
    if (at != m_Campaigns.end())
        m_Campaigns.erase(at);
}

void MarketingSystem::AgeCampaigns()
{
    const int64 month = 30 * GLOBALDATE()->GetTicksPerDay();
    for (const GameObjectPtr& campaign : m_Campaigns)
        if (int64* age = campaign ? FindVariable<int64>(*campaign, LIFECOUNT) : nullptr)
            *age += month;
}

void MarketingSystem::ClearCampaigns()
{
    m_Campaigns.clear();
}

bool MarketingSystem::Load(XMLFile& file)
{
    ClearCampaigns();
    if (!file.EnterTag("marketinglist", true))
        return true;
    uint32 size = 0;
    bool ok = file.Read<uint32>("size", &size);
    // Only the names present are read: a damaged size cannot run the loop for billions.
    STDvector<WString> names;
    // With a size of 3 but only names 0 and 1 present, the third read ends the loop, two campaigns
    // are added and the result is false.
    for (uint32 i = 0; ok && i < size; ++i)
    {
        WString name;
        ok = file.Read<WString>(std::to_string(i).c_str(), &name);
        if (ok)
            names.push_back(name);
    }
    file.LeaveTag();
    for (const WString& name : names)
        AddCampaign(name);
    return ok;
}

bool MarketingSystem::Save(XMLFile& file)
{
    if (!file.EnterTag("marketinglist") ||
        !XML::Write<uint32>("size", file, static_cast<uint32>(m_Campaigns.size())))
        return false;
    bool ok = true;
    for (std::size_t i = 0; ok && i < m_Campaigns.size(); ++i)
        ok = XML::Write<WString>(std::to_string(i).c_str(), file, m_Campaigns[i] ? m_Campaigns[i]->GetName() : WString());
    // LeaveTag stands first in the condition so that it also runs after a name failed to write.
    return file.LeaveTag() && ok;
}
