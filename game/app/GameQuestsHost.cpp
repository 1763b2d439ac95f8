/*
 * Carries the quest code's orders to the user manager, the game and the new-game state, and tells
 * it which state runs. Orders to the game are silently dropped while there is no game;
 * StartNewGame needs the user manager to be there.
 */
#include "game/app/GameQuestsHost.h"

#include "game/app/Game.h"
#include "game/app/GameStateNames.h"
#include "game/app/GameStates.h"
#include "game/app/StateNewGame.h"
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
    void ReturnToMainMenu() override
    {
        // The empty location makes Game skip its location handling, and the final true marks the
        // main menu state as entered from the menu.
        if (Game* game = GetGame())
            game->SetStateAndLocation("mainmenu", WString(), WString(), true);
    }
    String GetCurrentStateName() override
    {
        const Game* game = GetGame();
        return game ? game->GetCurrentState() : String();
    }
    // The leading :: is needed: without it the name would find this method itself, which would
    // call itself without end.
    bool IsGameStateName(const String& state) override { return ::IsGameStateName(state); }
    void SetNewGameAvatar(const WString& folder, const WString& name, const WString& mission) override
    {
        if (StateNewGame* newGame = STATENEWGAME())
            newGame->SetAvatar(folder, name, mission);
    }
};
} // namespace

QuestsHost* GetGameQuestsHost()
{
    static GameQuestsHost s_host;
    return &s_host;
}
