#pragma once
// The quest command "vipname_start": a VIP order is offered in a box; taken, it is signed and
// its progress quest "<name>_inprogress" follows it, refused, the offer is withdrawn. Nothing
// happens while that progress quest runs.
#include "base/QuestSystem/Command.h"
#include "base/utils/Types.h"
#include "game/quests/QuestOrderValues.h"

class SystemStartVIPOrder : public Command
{
public:
    SystemStartVIPOrder();

    bool Execute() override;
    // Every key is required but where a default is noted; nothing is saved.
    bool LoadParameters(XMLFile& reader) override;

    int32 m_iPlayerNumber = 0;
    bool m_bNotFromHomePort = false;
    QuestOrderValues m_Values;
    STDvector<String> m_PassengerList;
    String m_sName;
};
