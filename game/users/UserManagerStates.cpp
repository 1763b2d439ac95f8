// Records name the lines they have always named, so that logs stay comparable as the code moves.
#include <algorithm>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/GameObjectPtr.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectSubordinator.h"
#include "base/utils/BaseApplication.h"
#include "base/utils/DataNames.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/FileFunctions.h"
#include "game/airline/FlightPlanManager.h"
#include "game/airline/OrderManager.h"
#include "game/airline/RouteManager.h"
#include "game/economy/MarketplaceController.h"
#include "game/events/MessageSystem.h"
#include "game/objects/AppGameObject.h"
#include "game/users/UserManager.h"
#include "game/users/UsersHost.h"

namespace
{
void RecordUserCall(const char16_t* call)
{
    ErrorAt(u"UserManager", 24)->DebugFormat(u"#: no profile data yet", WString(call));
}
} // namespace

bool UserManager::IsAutosaveDue() const
{
    if (m_uAutosaveInterval == 0 || m_bGameGivenUp)
        return false;
    return UsersHost::Get()->Now() - m_iLastSaveTime >= static_cast<int64>(m_uAutosaveInterval) * 60;
}

void UserManager::DestroyLocationObjects()
{
    RecordUserCall(u"UserManager::DestroyLocationObjects");
}

void UserManager::ReleaseUser()
{
    if (HasNetworkMode(BaseApplication::kClient))
        return;
    GameObjectPtr avatar;
    GetCurrentUserAvatar(avatar);
    // The avatar alone decides: a new game releases the avatar it made before any user
    // was current.
    if (!avatar)
    {
        ErrorAt(u"UserManager", 50)->Console(u"Release current user failed, no active user available");
        return;
    }
    ErrorAt(u"UserManager", 53)->ConsoleFormat(u"Release current user #", avatar->GetVariable<WString>(OBJECTNAME));
    m_bGameGivenUp = false;
    // The ports, passengers and visitors, the rival airlines' avatars, then the user's own
    // with what hangs on it.
    STDvector<uint32> leaving;
    for (const auto& [id, object] : GameObjectManager::GetInstance()->m_Objects)
        if (object && id != avatar->GetId() &&
            (object->GetBoolVariable(PORT) || object->GetBoolVariable(PASSENGER) ||
             object->GetBoolVariable(VISITOR) || object->GetBoolVariable(AVATAR)))
            leaving.push_back(id);
    std::sort(leaving.begin(), leaving.end());
    for (const uint32 id : leaving)
        AppGameObject::DestroyObject(id, false, 0);
    // The second-hand market goes only when it belongs to the user's game.
    GameObjectPtr market;
    const uint32 marketId = MarketplaceController::GetFirstMarketId();
    if (marketId && GameObjectManager::GetInstance()->GetObject(marketId, &market) && market &&
        market->GetBoolVariable(USERSAVE))
        AppGameObject::DestroyObject(marketId, false, 0);
    // The airlines' business goes with them: the next profile brings its own.
    ROUTEMANAGER()->Reset();
    FLIGHTPLANMANAGER()->Clear();
    ORDERMANAGER()->Clear();
    AppGameObject::DestroyObject(avatar->GetId(), false, 0);
    DestroyTemporaryObjects();
    DestroyLeftovers();
    MESSAGESYSTEM()->ClearMessages();
    MESSAGESYSTEM()->ClearObjectMessages();
}

void UserManager::DestroyLeftovers()
{
    GameObjectManager& manager = *GameObjectManager::GetInstance();
    ErrorLog* log = ErrorAt(u"UserManager", 85);
    log->ConsoleFormat(u"UM::ReleaseUser - GOCOntainer.size: #", static_cast<uint32>(manager.m_Objects.size()));
    STDvector<uint32> leftovers;
    for (const auto& [id, object] : manager.m_Objects)
        if (object && object->GetBoolVariable(USERSAVE))
            leftovers.push_back(id);
    std::sort(leftovers.begin(), leftovers.end());
    // Not reachable from the avatar (a damaged save's lists), so not destroyed with it: logged,
    // then destroyed, so that the next game does not take them in (and save them as its own).
    for (const uint32 id : leftovers)
    {
        GameObjectPtr object;
        if (!manager.GetObject(id, &object) || !object)
            continue;
        const uint32 parent = object->HasVariable<uint32>(PARENTID) ? object->GetVariable<uint32>(PARENTID) : 0;
        const uint32 owner = object->HasVariable<uint32>(OWNERID) ? object->GetVariable<uint32>(OWNERID) : 0;
        log->Console(u"UM::ReleaseUser - Leftover UserSave-Object");
        log->ConsoleFormat(u"UM::ReleaseUser - name: # ", object->GetName());
        log->ConsoleFormat(u"UM::ReleaseUser - folder: # ", object->GetFolder());
        log->ConsoleFormat(u"UM::ReleaseUser - idParent: # ", parent);
        log->ConsoleFormat(u"UM::ReleaseUser - idOwner: # ", owner);
        if (object->GetBoolVariable(AIRPLANE))
            log->ConsoleFormat(u"UM::ReleaseUser - isNewplane: # ", object->GetBoolVariable(NEWPLANE) ? 1 : 0);
        AppGameObject::DestroyObject(id, false, 0);
    }
}

void UserManager::DestroyTemporaryObjects()
{
    const std::set<uint32> temporary = std::move(m_TemporaryObjects);
    m_TemporaryObjects.clear();
    for (const uint32 id : temporary)
        AppGameObject::DestroyObject(id, false, 0);
}
