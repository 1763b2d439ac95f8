/*
 * Answers the random events' questions about players and missions and shows an event's effects in
 * the game. Avatar and player count queries go through the people host, while the leading player
 * and the mission come straight from the user manager. A mission's route is read by first matching
 * the objective's type code and then casting to the class that belongs to it.
 */
#include "game/app/GameEventsHost.h"

#include "base/QuestSystem/QuestCodes.h"
#include "game/app/GamePeopleHost.h"
#include "game/app/LocationStyles.h"
#include "game/events/EventsHost.h"
#include "game/frontend/GuiIngameFrontMenu.h"
#include "game/objectives/RouteCapacity.h"
#include "game/objectives/RouteImage.h"
#include "game/objectives/RoutePassengers.h"
#include "game/people/PeopleHost.h"
#include "game/users/UserManager.h"

namespace
{
template <class RouteObjective> bool RouteOf(const Objective& objective, String& start, String& target)
{
    // The cast is not checked at run time, so the caller must have matched the type code to
    // RouteObjective. The constant true lets each case return the result directly.
    const auto& route = static_cast<const RouteObjective&>(objective);
    start = route.GetStartPort();
    target = route.GetTargetPort();
    return true;
}

class GameEventsHost : public EventsHost
{
public:
    GameObjectPtr GetAvatarByPlayerNumber(int32 playerNumber) override
    {
        return GetGamePeopleHost()->GetAvatarByPlayerNumber(playerNumber);
    }
    GameObjectPtr GetCurrentUserAvatar() override { return GetGamePeopleHost()->GetCurrentUserAvatar(); }
    int32 GetPlayerCount() override { return GetGamePeopleHost()->GetPlayerCount(); }
    // -1 means that there is no user manager, and so no leading player.
    int32 GetLeadingPlayer() override { return UserManager::Exists() ? USERMANAGER()->GetLeadingPlayer() : -1; }
    bool GetMissionRoute(int32 playerNumber, String& start, String& target) override
    {
        const Objective* objective =
            UserManager::Exists() ? USERMANAGER()->GetMissionObjective(playerNumber) : nullptr;
        // A missing objective counts as type 0 and ends in the default case with false, start and
        // target unchanged. No case may therefore use code 0, since the cases dereference the
        // pointer.
        switch (objective ? objective->GetType() : 0)
        {
        case kObjRoutePassengers:
            return RouteOf<RoutePassengers>(*objective, start, target);
        case kObjRouteCapacity:
            return RouteOf<RouteCapacity>(*objective, start, target);
        case kObjRouteImage:
            return RouteOf<RouteImage>(*objective, start, target);
        default:
            return false;
        }
    }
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
