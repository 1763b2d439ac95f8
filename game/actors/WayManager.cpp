#include "game/actors/WayManager.h"

#include "base/application/input/EventSystem.h"
#include "base/utils/EventData.h"

const char* const WayManager::kHandlerName = "WayManager::HandleEvents";

WayManager* WAYMANAGER()
{
    return WayManager::Instance();
}

void WayManager::Shutdown()
{
    if (!EventSystem::Exists())
        return;
    for (int32 type : {evtKeyPress, evtKeyRepeat, evtKeyRelease})
        EVENTSYSTEM()->UnregisterCallback(type, kHandlerName);
}
