#pragma once
// The quest command "generateorder": one charter order between two named airports joins the
// order market. "amount" is read and unused: what more than one should mean is open.
#include "base/QuestSystem/Command.h"
#include "base/utils/Types.h"
#include "game/quests/QuestOrderValues.h"

class SystemGenerateOrder : public Command
{
public:
    SystemGenerateOrder();

    bool Execute() override;
    // Every key is required but where a default is noted; nothing is saved.
    bool LoadParameters(XMLFile& reader) override;

    QuestOrderValues m_Values;
    uint16 m_uMaxPassenger = 1;
    String m_sTargetPort;
    String m_sStartPort;
    uint16 m_uAmount = 1;
};
