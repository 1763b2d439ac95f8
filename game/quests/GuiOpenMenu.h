#pragma once
// The quest command "openmenu": the game window of a layout name opens, loaded first and given
// the command's state, or closes; a name no window has is passed over. Nothing is saved, since
// quests come back from their files.
#include "base/QuestSystem/Command.h"
#include "base/utils/Types.h"

class GuiOpenMenu : public Command
{
public:
    GuiOpenMenu();

    bool Execute() override;
    // "name" and "open" are required; the reader records their absence.
    bool LoadParameters(XMLFile& reader) override;

    WString m_sName;
    bool m_bOpen = true;
    uint32 m_uState = 0;
};
