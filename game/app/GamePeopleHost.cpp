#include "game/app/GamePeopleHost.h"

#include "base/gameobject/GameObjectPtr.h"
#include "game/app/StateCabinViewer.h"
#include "game/people/PeopleHost.h"
#include "game/users/UserManager.h"

namespace
{
class GamePeopleHost : public PeopleHost
{
public:
    void SeatPassenger(const GameObjectPtr& passenger) override { StateCabinViewer::SeatInShownViewer(passenger); }

    // --- staff: the user manager's avatars and objects ---
    GameObjectPtr GetAvatarByPlayernumber(int32 playerNumber) override
    {
        GameObjectPtr avatar;
        if (UserManager::Exists())
            USERMANAGER()->GetAvatarByPlayernumber(avatar, playerNumber);
        return avatar;
    }
    GameObjectPtr GetCurrentUserAvatar() override
    {
        GameObjectPtr avatar;
        if (UserManager::Exists())
            USERMANAGER()->GetCurrentUserAvatar(avatar);
        return avatar;
    }
    int32 GetPlayerCount() override { return UserManager::Exists() ? USERMANAGER()->m_iPlayerCount : 0; }
    bool AddUserObject(uint32 ownerId, uint32 objectId) override
    {
        return UserManager::Exists() && USERMANAGER()->AddUserObject(ownerId, objectId, false);
    }
};
} // namespace

PeopleHost* GetGamePeopleHost()
{
    static GamePeopleHost s_host;
    return &s_host;
}
