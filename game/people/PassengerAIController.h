#pragma once
// The passengers' controller ("passengerai"): the people who fly. Each basic update runs the
// journey schedule (booking, check-in, lounge, boarding, the flight, arrival) and goes to the
// people's host (PeopleHost), which seats it while the cabin viewer is shown. Each update
// carries the umbrella, the weather item and the luggage pose, then ticks the state machine:
// the walk through the airport from the check-in desk to the lounge, the gangway or the exit,
// the needs, seats and items on the way, rest, garbage and flight from meat eaters.
#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/Types.h"
#include "game/people/PersonAIController.h"
#include "game/people/VisitorAIController.h"

class PassengerAIController : public PersonAIController
{
public:
    // A passenger at a bridge takes its stairs at once; along a passage piece it does not
    // watch the piece's place.
    PassengerAIController() : PersonAIController({.waitsForWalkEnd = false, .pieceDifference = -1}) {}

    // The journey's steps, as SCHEDULESTATE holds them.
    enum Schedule : int32
    {
        kUnbooked = 0,
        kBooked = 1,
        kCheckedIn = 2,
        kToLounge = 3,
        kInLounge = 4,
        kBoarding = 5,
        kOnBoard = 6,
        kArrived = 7,
        kLeaving = 8,
    };

    // --- the journey schedule (PassengerAIController.cpp) ---
    // Every basicupdateinterval ticks: the countdown runs down and SCHEDULESTATE follows
    // the flight (booked, checked in, to the lounge, in the lounge, boarding, on board,
    // arrived, leaving); then the passenger is seated in the cabin viewer shown, else
    // enters the location it belongs to or leaves the one it does not. Only the user's
    // passengers (USERSAVE) travel: those a location keeps stay as they are.
    void OnBasicUpdate(GameObjectPtr passenger) override;
    // The flight's entry exists and its take-off tick has passed.
    static bool HasFlightDeparted(uint32 flightNumber, int32 playerNumber);
    // Too late to appear in a location: past 90 minutes before take-off while booked,
    // checked in or on the way to the lounge, past 30 minutes in the lounge or boarding.
    static bool DepartureWindowReached(const GameObjectPtr& passenger);
    // The flight's passengers still on board of its landed airplane get off now, each adding
    // its satisfaction to the flight's: the evaluation that follows must hear every one,
    // whichever of them has had no update since the landing.
    static void ReportArrivals(int32 playerNumber, uint32 flightNumber);
    static GameObjectPtr GetFlightAirplane(uint32 flightNumber, int32 playerNumber);
    // The walk (114) or, in a hurry, the run (121) for the way ahead.
    static void ChooseWalkAnimation(const GameObjectPtr& passenger, bool hurry);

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

    // --- seats, the check-in desk and items (PassengerAISeats.cpp) ---
    // Each answers true when it started an activity or a walk.
    // On a seat outdoors: drinks, eats, sweets or reads what it holds (else the first good it
    // carries, taken in hand), watches or relaxes, sits on in a cabin, idles in the lounge
    // while waiting there; false makes it stand up.
    bool ChooseSeatedActivity(const GameObjectPtr& passenger, const GameObjectPtr& seat) override;
    // The same in a building, which first sells it something to hold; a ride's seat keeps it,
    // else it gets up and stands at the building's door (false).
    bool ChooseSeatedActivityIndoors(const GameObjectPtr& passenger, const GameObjectPtr& seat) override;
    // At a building: a free seat it buys at or wants (watch, ride, relax), a shop's goods, the
    // check-in desk (only while booked), else the building's offer for a wanted need.
    bool UseBuilding(const GameObjectPtr& passenger, const GameObjectPtr& building) override;
    // The passenger's rating of a candidate: the avatar's steps, with a door that leads to no
    // building rated 0, the distance from the TRANSLATIONs and no watched species.
    AnimCode EvaluateNeedObject(GameObjectPtr passenger, GameObjectPtr object, int32 need, float& value) override;
    // Only unbooked passengers and those waiting in the lounge look for needs, and none while
    // seated: what is in the hand first, then a bin for a used-up item, then the actor base's.
    bool ChooseNeedTarget(GameObjectPtr passenger, int32& need, bool hereOnly) override;
    // A timed animation ran out: binning, buying at a counter, the check-in (checked in,
    // luggage gone); else the actor base's.
    void ChooseNextAnimation(GameObjectPtr passenger, AnimCode& animation) override;

    // --- rides and stairs (PassengerAIControllerRides.cpp); the visitors use them too ---
    // From the waiting seat of a ride building onto the first free seat (lowest id) of the
    // last linked vehicle waiting at its stop (198); the old seat and the building count one
    // user less.
    static bool BoardRideVehicle(const GameObjectPtr& person, const GameObjectPtr& seat);
    // Down the stairs (166) of a passage that has STAIRHEIGHT and is no middle piece (fewer
    // than two linked BRIDGE objects); true when the walk started.
    static bool ClimbPassageStairs(const GameObjectPtr& actor, const GameObjectPtr& passage);

    // --- the controller's overrides (PassengerAIActions.cpp) ---
    // The people's shared parameters (the passengers use the use scale), then the actor
    // base's start.
    bool Initialize() override;
    void OnUpdate(GameObjectPtr passenger) override;
    // An animation was applied: a place it cannot stand at makes it stand, transitions play,
    // the timed actions animate (16), a pesade at a security object becomes 304.
    void OnStartAction(GameObjectPtr passenger, GameObjectPtr interactor, AnimCode& animation) override;
    // Each tick of state 16; false ends the action (the seat moved, a resting target, a
    // pesade past TIMEPESADE, which sends it to the lounge again).
    bool OnInteractionTick(GameObjectPtr passenger, GameObjectPtr interactor, AnimCode animation) override;
    // Outdoors a blocked passenger tries its interactor again, turns within TURNTOLERANCE,
    // side-steps or backs off; else it chooses again (2) after the actor base's stop.
    void OnMoveBlocked(GameObjectPtr passenger, GameObjectPtr blocker, float heading, AnimCode& next) override;
    // The visitors' end of a need.
    bool OnNeedSatisfied(GameObjectPtr passenger, int32 need) override;
    // The wear of what the passenger uses and the plant it waters, then the actor base's.
    void OnSatisfactionIncreased(GameObjectPtr passenger, int32 need, float amount) override;
    // Count 0 empties the indication over the passenger; a larger count leaves the single
    // reason "happy" in its message list.
    void UpdateCondition(GameObjectPtr passenger, int32 count) override;
    // A living meat eater stronger than the passenger, for a passenger that flees at all.
    bool IsThreatenedBy(GameObjectPtr passenger, GameObjectPtr other) override;

    // --- the passenger's steps of the people's state machine (PassengerAIStates.cpp) ---
    // A tired passenger (SATREST at most 0.2) rests where it stands, or in water at RESTPOS.
    bool TryRest(const GameObjectPtr& passenger);
    // The stations; each is true when the passenger walks there or is near it already.
    // Booked (1): its player's check-in desks in turn.
    bool GoToCheckIn(const GameObjectPtr& passenger);
    // Checked in (2) becomes in the lounge's way (3); never true.
    static bool AdvanceToLounge(const GameObjectPtr& passenger);
    // 3: the lounge door, else the information desk.
    bool GoToLounge(const GameObjectPtr& passenger);
    // Boarding (5): the gangway door, else the ticket check, else the information desk.
    bool GoToGangway(const GameObjectPtr& passenger);
    // Arrived (8): out through the exit door.
    static bool GoToExit(const GameObjectPtr& passenger);

protected:
    // Every tick the indication, then for a passenger free to act flight in a hurry, rest or
    // garbage; state 5 follows.
    void TickCatchAll(const GameObjectPtr& passenger) override;
    // The start puts the passenger on the ground: gravity on, smooth mode 2.
    void PrepareStart(const GameObjectPtr& passenger) override;
    void TickOutdoors(const GameObjectPtr& passenger) override;

private:
    // The outdoors choice: a station of the journey, a need, the way.
    void ChooseOutdoors(const GameObjectPtr& passenger) override;
    // A walk to the station object started, or the passenger is near it.
    bool ReachStation(const GameObjectPtr& passenger, const GameObjectPtr& station, AnimCode animation);

    VisitorAIController::Parameters m_Shared;
    // What may be a check-in desk (the service flag's candidates), kept while the object
    // manager's change count stands: the same list for every booked passenger of a tick.
    STDvector<GameObject*> m_DeskCandidates;
    uint64 m_uDeskChanges = ~uint64(0);
};
