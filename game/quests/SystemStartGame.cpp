#include "game/quests/SystemStartGame.h"

#include "base/utils/ErrorLog.h"
#include "base/utils/StringConversion.h"
#include "game/quests/QuestsHost.h"

void SystemStartGame::Execute(const String& homePortName, bool giveStartAirplane, bool rentHomeRoutes)
{
    ErrorAt(u"SystemStartGame", __LINE__)->ConsoleFormat(u"Start game at #", ToWide(homePortName));
    QuestsHost* host = QuestsHost::Get();
    host->StartNewGame(homePortName, giveStartAirplane, rentHomeRoutes);
    host->SetStateAndLocation("airport", u"airport_public");
}
