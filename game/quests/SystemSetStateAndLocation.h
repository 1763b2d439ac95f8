#pragma once
// The quest command "setstateandlocation": the application enters a state at a location; a
// quest given with it starts for the user once the location state is entered.
#include "base/QuestSystem/Command.h"
#include "base/utils/Types.h"

class SystemSetStateAndLocation : public Command
{
public:
    SystemSetStateAndLocation();

    // False, nothing changed, for an empty state or location.
    bool Execute() override;
    // "location" and "state" are required, "quest" optional; nothing is saved.
    bool LoadParameters(XMLFile& reader) override;

    WString m_sLocation = u"airport_public";
    String m_sState = "airport";
    WString m_sQuest;
};
