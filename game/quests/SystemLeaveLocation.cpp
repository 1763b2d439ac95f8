#include "game/quests/SystemLeaveLocation.h"

#include "base/QuestSystem/QuestCodes.h"
#include "game/devtools/TestImpl.h"
#include "game/quests/QuestsHost.h"
#include "game/users/UsersHost.h"

SystemLeaveLocation::SystemLeaveLocation() : Command(kCmdSystemLeaveLocation) {}

bool SystemLeaveLocation::Execute()
{
    // Only a location state names a current location.
    WString location;
    String state;
    WString exit;
    if (UsersHost::Get()->GetCurrentLocationName(location) && TestImpl::Instance()->FindLocationExit(location, state, exit))
        QuestsHost::Get()->SetStateAndLocation(state, exit);
    return true;
}
