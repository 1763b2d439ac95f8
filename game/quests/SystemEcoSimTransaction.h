#pragma once
// The quest command "systemecosimtransaction": moves money into or out of the location's
// deposit, below zero too, without booking it on any account.
#include "base/QuestSystem/Command.h"
#include "base/utils/Types.h"

class SystemEcoSimTransaction : public Command
{
public:
    SystemEcoSimTransaction();

    bool Execute() override;
    bool LoadParameters(XMLFile& reader) override;
    bool SaveParameters(XMLFile& writer) const override;

    int32 m_iAmount = 0;
};
