#include "game/app/GameEventsHost.h"

#include "game/app/GamePeopleHost.h"
#include "game/app/LocationStyles.h"
#include "game/events/EventsHost.h"
#include "game/frontend/GuiIngameFrontMenu.h"
#include "game/people/PeopleHost.h"
#include "game/users/UserManager.h"

namespace
{
class GameEventsHost : public EventsHost
{
public:
    GameObjectPtr GetAvatarByPlayerNumber(int32 playerNumber) override
    {
        return GetGamePeopleHost()->GetAvatarByPlayerNumber(playerNumber);
    }
    GameObjectPtr GetCurrentUserAvatar() override { return GetGamePeopleHost()->GetCurrentUserAvatar(); }
    int32 GetPlayerCount() override { return GetGamePeopleHost()->GetPlayerCount(); }
    int32 GetLeadingPlayer() override { return UserManager::Exists() ? USERMANAGER()->GetLeadingPlayer() : -1; }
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
