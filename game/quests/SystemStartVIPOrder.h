#pragma once
// The quest command "vipname_start": a VIP order is offered in a box; taken, it is signed and
// its progress quest "<name>_inprogress" follows it, refused, the offer is withdrawn. Nothing
// happens while that progress quest runs.
#include "base/QuestSystem/Command.h"
#include "base/utils/Types.h"

class SystemStartVIPOrder : public Command
{
public:
    SystemStartVIPOrder();

    bool Execute() override;
    // Every key is required but where a default is noted; nothing is saved.
    bool LoadParameters(XMLFile& reader) override;

    int32 m_iPlayerNumber = 0;
    bool m_bNotFromHomePort = false;
    float m_fPrizeFactor = 0.0f;
    float m_fPenaltyFactor = 0.0f;
    uint16 m_uMinTimeframe = 0;
    uint16 m_uMaxTimeframe = 0;
    uint16 m_uMaxDelayTime = 0;
    STDvector<String> m_PassengerList;
    String m_sName;
};
