#pragma once
// The quest command "playmusiclist": the music list plays from its first title on, in order.
#include "base/QuestSystem/Command.h"
#include "base/utils/Types.h"

class PlayMusicList : public Command
{
public:
    PlayMusicList();

    bool Execute() override;
};
