#pragma once
// The quest command "playnextmusic": music playing from the list fades out and the list goes
// on with its next title; stopped music starts the list at its first title.
#include "base/QuestSystem/Command.h"
#include "base/utils/Types.h"

class PlayNextMusic : public Command
{
public:
    PlayNextMusic();

    bool Execute() override;
};
