/*
 * Tells the object services the current state and sends object updates over the network in either
 * direction. Both senders build one message for one object, add its variables in the given order
 * and hand it to the matching location manager.
 */
#include "game/app/GameObjectServicesHost.h"

#include "game/app/Game.h"
#include "game/objects/ObjectServicesHost.h"
#include "game/online/ClientLocationManager.h"
#include "game/online/ClientUpdateLocationObject.h"
#include "game/online/LocationServiceLocationManager.h"
#include "game/online/LocationServiceUpdateObject.h"

namespace
{
class GameObjectServicesHost : public ObjectServicesHost
{
public:
    String GetCurrentStateName() override;
    void SendToLocationService(uint32 objectId, const STDvector<NetVariable>& variables) override;
    void SendToClients(uint32 objectId, const STDvector<NetVariable>& variables) override;
};
} // namespace

ObjectServicesHost* GetGameObjectServicesHost()
{
    static GameObjectServicesHost s_host;
    return &s_host;
}

String GameObjectServicesHost::GetCurrentStateName()
{
    const Game* game = GetGame();
    // Without a game the state name is empty, which callers must accept as a valid answer.
    return game ? game->GetCurrentState() : String();
}

void GameObjectServicesHost::SendToLocationService(uint32 objectId, const STDvector<NetVariable>& variables)
{
    LocationServiceUpdateObject message(objectId, 0);
    // Only the type and key of a variable are passed to the message here. An empty list still
    // sends a message, just without variables.
    for (const NetVariable& variable : variables)
        message.AddVariable(variable.type, variable.key);
    CLIENTLOCATIONMANAGER()->SendToLocationService(message);
}

void GameObjectServicesHost::SendToClients(uint32 objectId, const STDvector<NetVariable>& variables)
{
    LocationServiceLocationManager* manager = LOCATIONSERVICELOCATIONMANAGER();
    // The update carries the manager's own location id, read at the time of sending, so the id and
    // the receivers come from the same manager.
    ClientUpdateLocationObject message(objectId, manager->m_uLocationId);
    for (const NetVariable& variable : variables)
        message.AddVariable(variable.type, variable.key);
    manager->SendToClients(message, true, 0);
}
