#include "game/quests/SystemStartGame.h"

#include "base/utils/ErrorLog.h"
#include "base/utils/StringConversion.h"

SystemStartGame::StartHook SystemStartGame::s_pStartNewGame = nullptr;
SystemStartGame::EnterHook SystemStartGame::s_pSetStateAndLocation = nullptr;

void SystemStartGame::Execute(const String& homePortName, bool giveStartAirplane, bool rentHomeRoutes)
{
    ErrorAt(u"SystemStartGame", __LINE__)->ConsoleFormat(u"Start game at #", ToWide(homePortName));
    if (s_pStartNewGame)
        s_pStartNewGame(homePortName, giveStartAirplane, rentHomeRoutes);
    if (s_pSetStateAndLocation)
        s_pSetStateAndLocation("airport", u"airport_public");
}
