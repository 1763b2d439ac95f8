#pragma once
// The airport manager names the airline that leads the mission (or none) in a line behind
// this entry, which gives the quest "airportmanager_missionleader".
#include "game/dialogs/DialogEntryReport.h"

class DialogEntryMissionStatistic : public DialogEntryReport
{
public:
    void Execute() override;
    void OnShow() override;
};
