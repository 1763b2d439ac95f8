#pragma once
// The game's answers to what the object services ask of the libraries above the object
// layer: the current state, and the online connections for the object updates. Actors,
// users and inventories answer with the host's defaults until their libraries come.
#include "game/objects/ObjectServicesHost.h"

class GameObjectServicesHost : public ObjectServicesHost
{
public:
    String GetCurrentStateName() override;
    void SendToLocationService(uint32 objectId, const STDvector<NetVariable>& variables) override;
    void SendToClients(uint32 objectId, const STDvector<NetVariable>& variables) override;
};
