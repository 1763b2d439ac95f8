#include "game/quests/SystemPostInitPlayer.h"

#include "base/QuestSystem/QuestCodes.h"
#include "game/airline/OrderManager.h"
#include "game/economy/MarketplaceController.h"

SystemPostInitPlayer::SystemPostInitPlayer() : Command(kCmdSystemPostInitPlayer) {}

bool SystemPostInitPlayer::Execute()
{
    // The marketplace is an AI controller: without the AI set-up there is none.
    if (MarketplaceController* market = MARKETPLACE())
        market->OnDayChange();
    ORDERMANAGER()->OnDayChange(true);
    return false;
}
