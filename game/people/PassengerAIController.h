#pragma once
// The passengers' controller. So far the step the cabin viewer needs, the airports' making,
// outfit and booking of passengers, and their end: each basic update of a passenger goes to
// the people's host (PeopleHost), which seats it while the viewer is shown, and a booked
// passenger whose flight is gone or evaluated is destroyed. Passengers of the player's home
// airport wait in its public hall; walking, boarding and the passengers' needs come with the
// people's AI.
#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/Types.h"
#include "game/actors/ActorController.h"

class PassengerAIController : public ActorController
{
public:
    void OnBasicUpdate(GameObjectPtr passenger) override;

    // --- creation and booking (PassengerAIControllerBooking.cpp) ---
    // A passenger of one of the game's kinds at the airport, bound for the target, standing
    // for the balance's passengers per object, unbooked, in the public hall when the airport
    // is the player's home, else out of every location; null without kinds or when the object
    // cannot be made. A request names the object to make ("folder\\name", else from
    // "passenger"); when that cannot be made, half the time one of the port's CULTURELIST is,
    // else a kind of the list. It gets its texture and the port's items for the weather.
    static GameObjectPtr CreatePassenger(const GameObjectPtr& port, const String& target, const String& request);
    // Books the passenger on the player's flight: the flight's seats and ticket income grow
    // by its count (and count x price) when the flight exists; the passenger is booked
    // (schedule state 1) with the ticks until departure as its countdown.
    static void BookPassenger(const GameObjectPtr& passenger, int32 playerNumber, uint32 flightNumber, int32 price,
                              int64 departure);

    // --- outfit and the per-tick item rules (PassengerAIControllerOutfit.cpp) ---
    // The port's PROVIDEITEMLIST sorted into roofing, warming and cooling items: a roofing
    // one while it rains, then a cooling one above MAXTEMPERATURE, a warming one below
    // MINTEMPERATURE and either between; an empty group gives nothing. The visitor homes
    // hand out their items the same way, as they choose the visitors' textures.
    static void DressPassenger(const GameObjectPtr& passenger, const GameObjectPtr& port);
    // Without DEFAULTTEXTURE and GRAPHICTEXPAGECOUNT, a TEXTURELIST of n picks TEXTUREINDEX
    // id mod (n + 1) - 1: -1 is the default look.
    static void ChooseTexture(const GameObjectPtr& passenger);
    // No ROOFING item and weather of at least 0.9.
    static bool NeedsShelter(const GameObjectPtr& passenger);
    // The first ROOFING item goes on at weather 0.9 and off below 0.8.
    static void UpdateUmbrella(const GameObjectPtr& passenger);
    // While the left hand holds luggage, the carrying layer (600, weight 1); else no layers.
    static void UpdateCarryPose(const GameObjectPtr& passenger);

    // --- rides and stairs (PassengerAIControllerRides.cpp); the visitors use them too ---
    // From the waiting seat of a ride building onto the first free seat (lowest id) of the
    // last linked vehicle waiting at its stop (198); the old seat and the building count one
    // user less.
    static bool BoardRideVehicle(const GameObjectPtr& person, const GameObjectPtr& seat);
    // Down the stairs (166) of a passage that has STAIRHEIGHT and is no middle piece (fewer
    // than two linked BRIDGE objects); true when the walk started.
    static bool ClimbPassageStairs(const GameObjectPtr& actor, const GameObjectPtr& passage);
};
