#pragma once
// The quest command "marketsetenabled": switches the market for animals or for staff on or off.
#include "game/quests/AppObjectCommand.h"

class MarketSetEnabled : public AppObjectCommand
{
public:
    MarketSetEnabled();

    bool Execute() override;
    bool LoadParameters(XMLFile& reader) override;
    bool SaveParameters(XMLFile& writer) const override;

    bool m_bEnabled = false;
    // "animal" or "staff"; any other text switches nothing.
    String m_sSpecialType;
};
