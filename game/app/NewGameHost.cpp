/*
 * Connects the new-game code to the application: the world host answers with what was chosen in
 * the windows, and two function pointers let the start-game command reach the user manager and the
 * game. InstallNewGameHost has to run before a new game can use either.
 */
#include "game/app/NewGameHost.h"

#include "game/app/Game.h"
#include "game/frontend/GuiAvatarCreate.h"
#include "game/frontend/GuiFreeplaySelection.h"
#include "game/quests/SystemStartGame.h"
#include "game/users/UserManager.h"
#include "game/users/UserWorldHost.h"

namespace
{
class NewGameHost : public UserWorldHost
{
public:
    NewGameChoice GetNewGameChoice() override
    {
        NewGameChoice choice;
        const GuiAvatarCreate* avatars = GUIAVATARCREATE();
        for (const AvatarPreset& preset : avatars->GetPresets())
            choice.templates.push_back({preset.name, preset.folder});
        // The templates were filled in the presets' order without gaps, so the selected number
        // fits both lists.
        choice.chosen = static_cast<int32>(avatars->m_uSelected);
        choice.avatarName = avatars->GetAvatarName();
        // A free game is the one the free-play selection is starting.
        if (GuiFreeplaySelection::Exists() && GUIFREEPLAYSELECTION()->IsStarting())
        {
            choice.freePlay = true;
            choice.freePlayMoney = GUIFREEPLAYSELECTION()->GetDeposit();
        }
        return choice;
    }
};

void StartNewGame(const String& homePortName, bool giveStartAirplane, bool rentHomeRoutes)
{
    USERMANAGER()->StartNewGame(homePortName, giveStartAirplane, rentHomeRoutes);
}

void EnterStartLocation(const String& state, const WString& location)
{
    // Without a game the request is dropped silently.
    if (Game* game = GetGame())
        game->SetStateAndLocation(state, location);
}
} // namespace

void InstallNewGameHost()
{
    // Static, so the pointer given to Install stays good after the return.
    static NewGameHost s_host;
    UserWorldHost::Install(&s_host);
    SystemStartGame::s_pStartNewGame = &StartNewGame;
    SystemStartGame::s_pSetStateAndLocation = &EnterStartLocation;
}
