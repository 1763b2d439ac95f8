#pragma once
// The quest command "openinstructionpanel": the instruction panel opens with a key of the
// language section "instructionpanel". Nothing is saved, since quests come back from their
// files.
#include "base/QuestSystem/Command.h"
#include "base/utils/Types.h"

class GuiOpenInstructionPanel : public Command
{
public:
    GuiOpenInstructionPanel();

    bool Execute() override;
    // "text" is required; the reader records its absence.
    bool LoadParameters(XMLFile& reader) override;

    WString m_sTextKey;
};
