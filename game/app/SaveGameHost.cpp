#include "game/app/SaveGameHost.h"

#include "game/app/Game.h"
#include "game/app/LocationState.h"
#include "game/users/UserManager.h"

namespace
{
bool EnterSavedState(const String& state, const WString& locationFile)
{
    Game* game = GetGame();
    if (!game || !game->GetState(state))
        return false;
    // The user was released: the state is entered again even when it is the current one,
    // and its entry loads the location and the profile.
    if (!locationFile.empty() && dynamic_cast<LocationState*>(game->GetState(state)))
        game->SetStateAndLocation(state, locationFile);
    game->SetNextState(state, true);
    return true;
}
} // namespace

void InstallSaveGameHost()
{
    UserManager::s_pEnterState = &EnterSavedState;
}
