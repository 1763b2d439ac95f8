/*
 * Answers what the objectives ask by passing each call on to the singleton that knows: windows,
 * user manager, game or client location manager. The host keeps no state of its own, so an answer
 * is as current as the manager behind it. Where the user manager, the location manager or the game
 * is absent, the caller gets a neutral value instead: a null avatar, 0, -1, false or an empty
 * string.
 */
#include "game/app/GameObjectivesHost.h"

#include "base/ai/AITime.h"
#include "base/gameobject/HashKey.h"
#include "base/utils/DataNames.h"
#include "game/app/Game.h"
#include "game/frontend/GuiDayChange.h"
#include "game/hud/GuiAvatarStatusQuestlist.h"
#include "game/objectives/ObjectivesHost.h"
#include "game/online/ClientLocationManager.h"
#include "game/users/UserManager.h"

namespace
{
class GameObjectivesHost : public ObjectivesHost
{
public:
    // --- the calendar and clock objectives ---
    void RefreshQuestList() override { GUIAVATARSTATUSQUESTLIST()->UpdateEntries(); }
    bool IsLoadScreenShown() override { return GUIDAYCHANGE()->IsShown(); }
    void ShowLoadScreen(const WString& label, const WString& folder, int64 from, int64 to) override
    {
        GuiDayChange* window = GUIDAYCHANGE();
        window->SetMessage(label, folder);
        window->SetTimeSpan(from, to);
        window->Open();
    }

    // --- the airline objectives ---
    GameObjectPtr GetAvatarByPlayerNumber(int32 playerNumber) override
    {
        GameObjectPtr avatar;
        if (UserManager::Exists())
            USERMANAGER()->GetAvatarByPlayernumber(avatar, playerNumber);
        return avatar;
    }
    int32 GetPlayerCount() override { return UserManager::Exists() ? USERMANAGER()->m_iPlayerCount : 0; }
    int32 GetCurrentUserPlayerNumber() override
    {
        return UserManager::Exists() ? USERMANAGER()->GetCurrentUserPlayernumber() : -1;
    }
    // Without a user manager both this and GetCurrentUserPlayerNumber return -1, so comparing the
    // two then would report the current user as the winner; test for -1 first.
    int32 GetWinner() override { return UserManager::Exists() ? USERMANAGER()->m_iWinner : -1; }
    void SetWinner(int32 playerNumber) override
    {
        if (UserManager::Exists())
            USERMANAGER()->SetWinner(playerNumber);
    }
    String GetStateName() override
    {
        const Game* game = GetGame();
        return game ? game->GetCurrentState() : String();
    }
    void GoToMeetingRoom() override
    {
        // The load screen is closed before the state changes, and the time speed goes to 1 even
        // when there is no game to switch.
        if (GuiDayChange::Exists() && GUIDAYCHANGE()->IsShown())
            GUIDAYCHANGE()->Close();
        AITIME()->SetTimeSpeed(1);
        if (Game* game = GetGame())
            game->SetStateAndLocation("meeting", u"meetingroom");
    }

    // --- the location, actor and object objectives ---
    uint32 GetCurrentUserAvatarId() override { return UserManager::Exists() ? USERMANAGER()->GetCurrentUserAvatarId() : 0; }
    int32 CountUserActors(uint32 ownerId, const WString& name, const WString& folder) override
    {
        // -1 says that nothing could be counted, which differs from a real count of 0.
        return UserManager::Exists() ? USERMANAGER()->CountUserActors(ownerId, name, folder, HashKey()) : -1;
    }
    bool GetStateLocation(const String& state, WString& location) override
    {
        const Game* game = GetGame();
        return game && game->GetStateLocation(state, location);
    }
    bool GetClientLocationName(String& location) override
    {
        // On false the caller's string is left untouched.
        if (!ClientLocationManager::Exists())
            return false;
        location = CLIENTLOCATIONMANAGER()->m_sLocationName;
        return true;
    }

    // --- the VIP order objective ---
    bool CreateQuestForActiveUser(const WString& folder, const WString& name) override
    {
        // The user manager takes the folder first, then the name.
        return UserManager::Exists() &&
               USERMANAGER()->CreateQuestForActiveUser(DataFolderName(folder), DataEntryName(name));
    }
};
} // namespace

ObjectivesHost* GetGameObjectivesHost()
{
    static GameObjectivesHost s_host;
    return &s_host;
}
