#pragma once
// The airport manager's assessment of every airline still in business: its image, the
// maintenance of its airplanes and the quality of its pilots and stewards, each bad, ok or
// good against the balance's limits, one line behind this entry per rating, airline by
// airline. The lines wait for the text of the entry on its first run.
#include "game/dialogs/DialogEntryReport.h"

class DialogEntryMissionDetails : public DialogEntryReport
{
public:
    void Execute() override;

    // "bad" below the lower limit, "good" above the upper one, else "ok".
    static const char16_t* Rate(float value, float lower, float upper);
    // The mean QUALITY of the player's pilots and stewards, each first brought up to date;
    // 0 without any.
    static float AverageCrewQuality(int32 playerNumber);

private:
    void AddRating(const char16_t* aspect, const char16_t* rating, const WString& name);
};
