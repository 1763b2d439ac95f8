#include "game/app/GameEventsHost.h"

#include "game/app/LocationStyles.h"
#include "game/events/EventsHost.h"
#include "game/frontend/GuiIngameFrontMenu.h"

namespace
{
class GameEventsHost : public EventsHost
{
public:
    void ShowEventLook(const String& eventName) override { ApplyEventStyle(eventName); }
    void HighlightNewsButton() override
    {
        if (GuiIngameFrontMenu::Exists())
            GUIINGAMEFRONTMENU()->HighlightNewsButton();
    }
};
} // namespace

EventsHost* GetGameEventsHost()
{
    static GameEventsHost s_host;
    return &s_host;
}
