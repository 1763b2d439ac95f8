#pragma once
// Runs the animation TIME of objects whose graphic does not play by itself (PLAY false) in
// step with the simulation once they are started: to MAXTIME and stop there, round again
// (LOOP), or away with the object (AUTODESTROYER). A stopped particle effect lives on for
// twice its length so that its particles fade, then removes itself. Start and stop are also
// the actors' and the game-object layer's (an object's OPEN switched); the location service
// tells its clients of each one. Everything lives in the object's variables.
#include "base/ai/AIController.h"
#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/Types.h"

class SyncAnimController : public AIController
{
public:
    // The ids a network client makes for its own local objects start here (2^32 - 10000).
    static constexpr uint32 kFirstClientLocalId = 4294957296u;

    void OnUpdate(GameObjectPtr object) override;

    // Its effects on, STARTED true and the clients told; nothing when already started.
    static void Start(GameObjectPtr object);
    // The reverse of Start; nothing when not started.
    static void Stop(GameObjectPtr object);
    // The same for an id; nothing when it names no object.
    static void StartById(uint32 objectId);
    static void StopById(uint32 objectId);
    // Destroys the finished object, except while a recording is replayed and, on a network
    // client, for objects that are not its own local ones.
    static void AutoDestroy(GameObjectPtr object);
};
