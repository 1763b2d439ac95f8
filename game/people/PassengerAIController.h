#pragma once
// The passengers' controller. So far the step the cabin viewer needs, the airports' making
// and booking of passengers, and their end: each basic update of a passenger goes to the
// people's host (PeopleHost), which seats it while the viewer is shown, and a booked passenger
// whose flight is gone or evaluated is destroyed. Passengers stay out of every location;
// walking, boarding and the passengers' needs come with the people's AI.
#include "base/ai/AIController.h"
#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/Types.h"

class PassengerAIController : public AIController
{
public:
    void OnBasicUpdate(GameObjectPtr passenger) override;

    // --- creation and booking (PassengerAIControllerBooking.cpp) ---
    // A passenger of one of the game's kinds at the airport, bound for the target, standing
    // for the balance's passengers per object, unbooked; null without kinds or when the object
    // cannot be made. A request names the object to make ("folder\\name", else from
    // "passenger"); when that cannot be made, a kind of the list is.
    static GameObjectPtr CreatePassenger(const GameObjectPtr& port, const String& target, const String& request);
    // Books the passenger on the player's flight: the flight's seats and ticket income grow
    // by its count (and count x price) when the flight exists; the passenger is booked
    // (schedule state 1) with the ticks until departure as its countdown.
    static void BookPassenger(const GameObjectPtr& passenger, int32 playerNumber, uint32 flightNumber, int32 price,
                              int64 departure);
};
