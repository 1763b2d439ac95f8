#pragma once
// The order values the order commands of quests read alike ("prizefactor", "penaltyfactor",
// "mintimeframe", "maxtimeframe", "maxdelaytime", all required) and hand to the order manager.
#include "base/utils/Types.h"

class XMLFile;
struct OrderType;

struct QuestOrderValues
{
    // Stops at the first missing key with the console record "<command> - Could not load …".
    bool Load(XMLFile& reader, const WString& command);
    OrderType ToOrderType() const;

    float m_fPrizeFactor = 0.0f;
    float m_fPenaltyFactor = 0.0f;
    uint16 m_uMinTimeframe = 0;
    uint16 m_uMaxTimeframe = 0;
    uint16 m_uMaxDelayTime = 0;
};
