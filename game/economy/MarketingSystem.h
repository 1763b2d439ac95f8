#pragma once
// The location's running marketing campaigns: one game object per campaign, made from its
// definition in the data folder "marketing" and named after it, at most one of each name.
// Campaigns age a month at each month change (the statistics' month step calls AgeCampaigns);
// the visitors' spawning reads their targets, range and duration. Only the names go into the
// location file ("marketinglist"): a loaded campaign starts again from its definition.
#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class XMLFile;

class MarketingSystem : public Singleton<MarketingSystem>
{
public:
    using CampaignList = STDvector<GameObjectPtr>;

    ~MarketingSystem() override;

    // --- the campaigns ---
    // Nothing when a campaign of the name runs; else a new one from its definition, appended.
    void AddCampaign(const WString& name);
    // The first campaign whose object name is the name exactly; end() when none.
    CampaignList::iterator FindCampaign(const WString& name);
    // Erases the campaign at (end() is ignored); later ones move up.
    void RemoveCampaign(CampaignList::iterator at);
    // Every campaign's LIFECOUNT (when it has one) grows by 30 days of ticks.
    void AgeCampaigns();
    // Releases every campaign.
    void ClearCampaigns();
    const CampaignList& GetCampaigns() const { return m_Campaigns; }

    // --- the location file's block ---
    // A missing block is an empty list. A missing "size" or name gives false; the names read
    // before it still run.
    bool Load(XMLFile& file);
    bool Save(XMLFile& file);

private:
    CampaignList m_Campaigns;
};

MarketingSystem* MARKETING();
