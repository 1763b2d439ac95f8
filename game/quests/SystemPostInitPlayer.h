#pragma once
// The quest command "postinitplayer": the marketplace's and the order market's day steps at
// once, so that a new game opens with both filled; the orders are renewed even for an airline
// that generates none.
#include "base/QuestSystem/Command.h"

class SystemPostInitPlayer : public Command
{
public:
    SystemPostInitPlayer();

    // Always false.
    bool Execute() override;
};
