#pragma once
// The quest command "openlistfordialog": the airplane list ("airplane") or the rented-route
// list ("route") opens for the airline chosen in the multiple-choice dialog. Another name
// gives false. Nothing is saved, since quests come back from their files.
#include "base/QuestSystem/Command.h"
#include "base/utils/Types.h"

class GuiOpenListForDialog : public Command
{
public:
    GuiOpenListForDialog();

    bool Execute() override;
    // "name" is required; the reader records its absence.
    bool LoadParameters(XMLFile& reader) override;

    String m_sListName;
};
