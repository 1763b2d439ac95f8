#include "game/app/GameQuestsHost.h"

#include "game/app/Game.h"
#include "game/quests/QuestsHost.h"
#include "game/users/UserManager.h"

namespace
{
class GameQuestsHost : public QuestsHost
{
public:
    void StartNewGame(const String& homePortName, bool giveStartAirplane, bool rentHomeRoutes) override
    {
        USERMANAGER()->StartNewGame(homePortName, giveStartAirplane, rentHomeRoutes);
    }
    void SetStateAndLocation(const String& state, const WString& location) override
    {
        if (Game* game = GetGame())
            game->SetStateAndLocation(state, location);
    }
};
} // namespace

QuestsHost* GetGameQuestsHost()
{
    static GameQuestsHost s_host;
    return &s_host;
}
