#include "game/app/GameEventsHost.h"

#include "game/app/LocationStyles.h"
#include "game/events/EventsHost.h"

namespace
{
class GameEventsHost : public EventsHost
{
public:
    void ShowEventLook(const String& eventName) override { ApplyEventStyle(eventName); }
};
} // namespace

EventsHost* GetGameEventsHost()
{
    static GameEventsHost s_host;
    return &s_host;
}
