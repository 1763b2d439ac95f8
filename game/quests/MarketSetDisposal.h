#pragma once
// The quest command "marketsetdisposal": switches the location's disposal on or off.
#include "game/quests/AppObjectCommand.h"

class MarketSetDisposal : public AppObjectCommand
{
public:
    MarketSetDisposal();

    bool Execute() override;
    bool LoadParameters(XMLFile& reader) override;
    bool SaveParameters(XMLFile& writer) const override;

    bool m_bEnabled = false;
};
