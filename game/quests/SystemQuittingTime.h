#pragma once
// The quest command "quittingtime": the player may close the working day early. On "Ok" the
// night starts at once (it ends at 09:00 next morning, the player goes to the office) and the
// day-change window shows it. A mission without day change never asks.
#include "base/QuestSystem/Command.h"
#include "base/utils/Types.h"

class SystemQuittingTime : public Command
{
public:
    SystemQuittingTime();

    // False at once while days do not change; otherwise true, whatever the answer.
    bool Execute() override;
    // "text" and "caption" are required; nothing is saved.
    bool LoadParameters(XMLFile& reader) override;

    WString m_sText;
    WString m_sCaption;
};
