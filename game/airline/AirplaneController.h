#pragma once
// The airplanes' controller ("airplane"), on the actor base. An airplane is assembled from
// parts hanging in its slots and carries a cabin in its inventory; its figures, worth and
// quality factors follow from them. It is placed and scaled wherever it is shown, sold and
// copied; the world map asks which airplanes fly and who owns them. The balance's settings
// and the sale go through the airline's host (AirlineHost).
#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/Types.h"
#include "game/actors/ActorController.h"

struct FlightEntry_t;

class AirplaneController : public ActorController
{
public:
    // --- the controller's operations, in slot order ---
    // The actor base's, then the equipment list, the variant catalogue (from the cache or
    // built) and the cabin variants; Shutdown releases them and empties the world map's list.
    bool Initialize() override;
    void Shutdown() override;
    // The actor base's acceptance; an accepted airplane is placed (PlaceAirplane).
    bool OnAddObject(GameObjectPtr object) override;
    // Off the world map when it flies (OnRemoveAirplane), then the actor base's.
    bool OnRemoveObject(GameObjectPtr object) override;
    // The flight step every basic update interval (UpdateObject).
    void OnBasicUpdate(GameObjectPtr object) override;
    // In the 3D locations: state 0 places the airplane on every tick and consumes event 2
    // with message 3; state 1 switches gravity off, curves its paths along its heading
    // (smooth mode 2) and goes on to state 2; on the ticks of states 2 and 5 it moves
    // straight toward TARGETPOS by SPEED through the collision world, in 16 it does so and
    // then ends its animation (OnInteractionTick); 22 consumes its ticks. Nothing for an
    // online client or during a replay.
    bool HandleState(GameObjectPtr object, int32 event, ActorMessage* message, int32 state) override;
    // The actor base's action start where the airplane may take the animation up at its place
    // and heading; elsewhere it stands (110, its water form when it swims outdoors). Nothing
    // for an online client, during a replay, or when its state target is 18 or 22.
    void OnStartAction(GameObjectPtr actor, GameObjectPtr interactor, AnimCode& animation) override;
    // The end of an animation of a standing airplane without a path: without a target place
    // it stands (110, with the interactor indoors); with one, a move (113) of 20 or more ends,
    // a stand or cabin target (110, 349) ends, and the rest goes to the actor base. An end
    // goes to state 3 indoors, else 2, and answers false.
    bool OnInteractionTick(GameObjectPtr actor, GameObjectPtr interactor, AnimCode animation) override;
    // The indication hook: with a kind other than 0 the airplane's notes of the message
    // system go, with 0 its indication is emptied; then it gets the note "happy".
    void UpdateCondition(GameObjectPtr object, int32 kind) override;
    // A flying airplane's indication on the world map, else the actor base's.
    void UpdateNeedIndication(GameObjectPtr object) override;

    // --- values from the parts ---
    // Seats, worth, weight, drag, thrust, consumption, fuel, decay, maintenance costs (each
    // part's scaled by the difficulty), speed (0 without weight), range (0 without
    // consumption) and the cabin's rating, from the parts hanging directly on the airplane.
    static void UpdateAirplaneValues(const GameObjectPtr& airplane);
    // The object itself when it is a cabin, else the cabin in its inventory, else its
    // parent's cabin; false and empty without one.
    static bool GetCabin(GameObjectPtr& out, const GameObjectPtr& object);
    // The sum of the cabin parts' ATTRACTIVENESS over the balance's maximum; 0 without a
    // rated part or a maximum above 0.
    static float GetCabinAttractiveness(const GameObjectPtr& airplane);
    // min(1, the crew's summed QUALITY over the crew's maximum x the crew's modifier); 0
    // without crew or maximum.
    static float GetPilotFactor(const GameObjectPtr& airplane);
    static float GetStewardFactor(const GameObjectPtr& airplane);
    // SCHEDULESTATE 0; false for no airplane.
    static bool IsIdle(const GameObjectPtr& airplane);

    // --- placement and lifecycle ---
    // MORPHSCALE by where the airplane is shown: on the world map WORLDMAPSCALE (0.04) and
    // the place of its phase (its airport, along its flight, the origin while taking off or
    // landing); in the agencies their scale (0.075), the graveyard's (0.9), the hangar's and
    // the visualisation's sky and runway scales when declared; else 1. A changed scale
    // rebuilds the graphic.
    static void PlaceAirplane(const GameObjectPtr& airplane);
    // An idle airplane only: off the flight plans, off its crew's links, its inventory (the
    // cabin among it) destroyed, the sale paid to its owner, then itself destroyed.
    static void SellAirplane(const GameObjectPtr& airplane);
    // A new airplane of the same type carrying parts of the same names in the same slots,
    // with their texture indices and texture layers, its cabin fitted alike; empty when
    // the type cannot be made.
    static GameObjectPtr CloneAirplane(const GameObjectPtr& airplane);
    // Between take-off and touch-down (SCHEDULESTATE 2, 4 or 6).
    static bool IsFlying(const GameObjectPtr& airplane);
    // The airplane the player's flight entry is assigned to; none without the entry or the
    // object.
    static GameObjectPtr GetAirplaneOfFlight(int32 playerNumber, uint32 flightNumber);
    // The same for an entry already found (null: none).
    static GameObjectPtr GetAirplaneOfEntry(const FlightEntry_t* entry);
    // Its PLAYERNUMBER; false for an airplane without one.
    static bool GetOwnerPlayerNumber(const GameObjectPtr& airplane, int32& player);
    // The AI ticks of the flight from start to target: the airports' distance over the
    // airplane's TRAVELSPEED (km/h) in game hours, truncated, and unless groundTimeOff the
    // half hours of boarding and unboarding; 0 without an airplane. Without a positive speed
    // it is first recomputed from the parts (UpdateAirplaneValues); -1 when still none.
    static int64 CalcFlightDuration(const GameObjectPtr& airplane, const String& start, bool groundTimeOff,
                                    const String& target);
    // 30 game minutes each: the calendar's ticks per minute (low 32 bits) in a 32-bit product.
    static int32 GetBoardingTime();
    static int32 GetDeboardingTime();
    // The airplanes shown on the world map: those that fly, by ascending id.
    static void GetWorldMapAirplanes(STDvector<uint32>& out);

    // --- cabin part names ---
    // The position of a cabin part's entry name among those the cabin variants met;
    // 0xFFFF when it is not among them.
    static uint16 GetCabinPartIndex(const WString& name);
    // Empty for a position outside the list.
    static WString GetCabinPartName(uint16 index);

    // --- flight and world map ---
    // The airborne ticks of a flight: arrival less departure, for route and order flights
    // less the two half hours on the ground; 0 when that is not positive.
    static int64 GetFlightTime(const FlightEntry_t& entry);
    // The airplanes drawn in flight on the world map, in the order they took off. Adding
    // and removing tell the world map while it is the current state; mode 1 also drops the
    // shown plan.
    static void ShowOnWorldMap(const GameObjectPtr& airplane);
    static void HideFromWorldMap(const GameObjectPtr& airplane, int32 mode);
    static const STDvector<uint32>& GetWorldMapList() { return s_WorldMapList; }
    static void ClearWorldMapList() { s_WorldMapList.clear(); }
    // On the world map a flying airplane's indication is its current flight's last event;
    // false where the actor's own indication applies.
    static bool UpdateFlightIndication(const GameObjectPtr& airplane);

    // --- the flight step ---
    // One step of dt AI ticks of an airplane on the world map through its flight plan:
    // waiting for the next flight, boarding, take-off, flight, touch-down, unboarding, and
    // the plan's maintenances, with the bookings on the way.
    static void UpdateObject(const GameObjectPtr& airplane, int32 dt);
    // Removed from the controller: off the world map when it flies; always true.
    static bool OnRemoveAirplane(const GameObjectPtr& airplane);
    // False, emergency set, when the condition is at or below the take-off minimum.
    static bool CheckTakeoffMaintenance(const GameObjectPtr& airplane, bool& emergency);
    static bool HasMinimumCrew(const GameObjectPtr& airplane);
    // A full tank, the fuel paid by the owner after its discount.
    static void Refuel(const GameObjectPtr& airplane);
    // The flight's catering, and its revenue and profit, from the airplane and its owner.
    static void UpdateCatering(const GameObjectPtr& airplane, uint32 flightNumber);
    static void UpdateFlightFinance(const GameObjectPtr& airplane, uint32 flightNumber);
    // OVERALLSEATLOAD: the mean seat load of the last game day's route flights.
    static void UpdateSeatLoad(const GameObjectPtr& airplane);
    // The flights after the current one that depart before it ends move behind it.
    static void ResolveFlightOverlaps(const GameObjectPtr& airplane);

private:
    static void StartNextFlight(const GameObjectPtr& airplane, int32 dt);
    static void Fly(const GameObjectPtr& airplane, int32 dt);
    static void Maintain(const GameObjectPtr& airplane, int32 dt);

    static inline STDvector<uint32> s_WorldMapList;
};
