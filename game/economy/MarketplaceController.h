#pragma once
// The markets where airlines trade airplanes. So far the second-hand market's object, which
// belongs to the user's game when it is marked for the profile, and the renewal of its
// special offers after a profile is loaded, which does nothing until offers are kept.
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class MarketplaceController : public Singleton<MarketplaceController>
{
public:
    // The first market object (the second-hand market); 0 while there is none.
    uint32 GetFirstMarketId() const { return m_uFirstMarketId; }
    void SetFirstMarketId(uint32 id) { m_uFirstMarketId = id; }
    void RebuildSpecials();

private:
    uint32 m_uFirstMarketId = 0;
};

MarketplaceController* MARKETPLACE();
