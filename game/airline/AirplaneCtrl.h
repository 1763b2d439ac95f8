#pragma once
// The airplane operations of the airlines, free functions over airplanes and process-wide
// tables, one block per concern:
// - crews, catering and equipment (AirplaneCtrlCrew.cpp): the service rating, crewing to a
//   quality or a minimum (the staff come from the people's AI through AirlineHost), the food
//   rating, the equipment list and its installation, the airplanes of an airline;
// - names (AirplaneCtrlNames.cpp): each airline's pool of 45 airplane names with its round
//   counter, saved with the game ("randomairplanenamedata");
// - purchase and randomisation (AirplaneCtrlPurchase.cpp): the computer airlines' purchase of
//   a variant of the catalogue and the market's refit of an airplane;
// - the variant catalogue (AirplaneCtrlVariants.cpp, its cache AirplaneVariantCache): every
//   airplane type fitted with every combination of its parts, built or read at start-up;
// - the cabin variants (AirplaneCtrlCabins.cpp): one quality per kind of the cabin parts, the
//   random refit and the upgrade of a cabin.
// A missing airplane makes an operation do nothing and answer false, 0 or empty.
#include <map>
#include <set>
#include <unordered_map>

#include "base/gameobject/GameObjectPtr.h"
#include "base/gameobject/HashKey.h"
#include "base/utils/Types.h"

class XMLFile;

namespace AirplaneCtrl
{
// --- crews, catering and equipment ---
// The mean of the pilot and steward factors, the equipment and the food rating.
float GetServiceRating(const GameObjectPtr& airplane);
// Hires crews sized to target between the minima and maxima; true when the crews' mean
// factor then reaches target. Otherwise, with raiseSalary, the owner's SALARYSCALE rises
// towards what target asks (never lowered).
bool StaffToQuality(const GameObjectPtr& airplane, float target, bool raiseSalary);
// Fills a crew below its minimum, with the owner's idle staff first when useIdleStaff;
// false only without airplane or owner.
bool EnsureMinimumCrew(const GameObjectPtr& airplane, float skill, bool useIdleStaff);
// SATFOOD, at most 1. recompute takes it (and CATERING) from the first catering piece among
// the direct children; without any child it is 0.
float GetFoodRating(const GameObjectPtr& airplane, bool recompute);
// Installs the first catering offer of the equipment list that reaches target (0 to 1)
// unless the food rating reaches it already.
bool UpgradeCatering(const GameObjectPtr& airplane, float target);
// The parameter objects of the data folder "equipment", in entry order.
void InitEquipmentList();
void ReleaseEquipmentList();
const STDvector<GameObjectPtr>& GetEquipmentList();
// Attaches the piece of the data folder "equipment" unless a direct child carries its name;
// with pay its PRICE is booked on "planeupgrades".
bool InstallEquipment(const GameObjectPtr& airplane, const WString& name, bool pay);
// object[key] := 1 plus the MAGNITUDE of every object of ids whose KIND is kind.
void ApplyKindModifier(const GameObjectPtr& object, const String& kind, HashKey key, const std::set<uint32>& ids);
bool HasChildNamed(const GameObjectPtr& airplane, const WString& name);
// The first direct child whose PARENTSLOTLIST holds slot; empty when none.
GameObjectPtr GetChildInSlot(const GameObjectPtr& airplane, const String& slot);
// Appends the player's airplanes (by ascending id); whether out is not empty.
bool GetAirplanesOfPlayer(int32 playerNumber, STDvector<GameObjectPtr>& out);
// out[p] counts player p's airplanes; out is sized to the players, its cells kept.
void CountAirplanesPerPlayer(STDvector<int32>& out);
// The mean MAINTENANCECONDITION of the player's airplanes; 0 without any.
float GetAverageMaintenanceCondition(int32 playerNumber);

// --- names ---
// Every player with an avatar gets the full pool and a round counter 0.
void InitAirplaneNamePools();
void ReleaseAirplaneNamePools();
// The next free name of the player's pool as OBJECTNAME, "-<round>" after the first round.
void AssignAirplaneName(int32 playerNumber, const GameObjectPtr& airplane);
// A name of a random airline, outside the pools (the market's airplanes).
void GiveRandomAirplaneName(const GameObjectPtr& airplane);
bool SaveAirplaneNamePools(XMLFile& file);
// False without the block, which leaves the pools as they are.
bool LoadAirplaneNamePools(XMLFile& file);
// The pools by avatar name and the counters by player number, for tests and tools.
const std::map<WString, std::set<uint32>>& GetAirplaneNamePools();
const STDvector<uint32>& GetAirplaneNameRounds();

// --- purchase and randomisation ---
// A computer airline's new airplane: a seat count from minSeats to maxSeats (the smallest
// suitable one past them when none fits and minSeats is 0) whose variants reach minRange, a
// variant cheaper than maxWorth when any is (maxWorth <= 0: no limit) within the cost window
// (with allowNearest the nearest below, else above it). Made with the variant's parts, dressed
// in the airline's design and logo, filed with its objects, named, paid on "planepurchase"
// and put on the world map; airplane is empty on every failure.
void RandomPurchaseAirplane(GameObjectPtr& airplane, int32 player, float minRange, uint32 minSeats, uint32 maxSeats,
                            float minCostIndex, float maxCostIndex, int32 maxWorth, bool allowNearest);
// Refits an airplane with a variant of its own type within the cost window; randomTexture
// gives its fuselage a random texture (or the base one) and copies it to the other parts.
bool RandomizeAirplane(GameObjectPtr airplane, float minCostIndex, float maxCostIndex, bool allowNearest,
                       bool randomTexture);
// --- the variant catalogue ---
// Every airplane type of the data (a folder "airplane\<type>" with its airplane entry and its
// parts) fitted with one part per slot, in every combination, with the fitted airplane's
// figures. Built at start-up by the airplane controller, or read from Settings\airplanes.csv
// while no parameter file is newer than it; emptied at its shutdown.
struct AirplaneVariant
{
    uint32 seats = 0;
    float range = 0.0f;     // km, rounded down to a multiple of 500 once complete
    float speed = 0.0f;     // km per game hour
    float costIndex = 0.0f; // raw cost per seat and km while building, then 0.0 .. 1.0 in tenths
    int32 worth = 0;
    float decaySpeed = 0.0f; // only from a build
    int32 consumption = 0;   // only from a build
    WString name;            // the type's airplane entry
    WStringList parts;       // the part entries fitted, in slot order
};
using AirplaneVariantList = STDvector<AirplaneVariant>;
using SeatIndex = std::unordered_map<uint32, STDvector<AirplaneVariant*>>;
struct CostBounds
{
    float lowest = 0.0f;
    float highest = 0.0f;
};
struct SeatSummary
{
    float range = 0.0f;        // the largest range of the variants with that many seats
    int32 worth = 2147483647;  // their smallest worth
};

// Reads or builds the catalogue, then finishes it; true.
bool InitAirplaneVariants();
// The variants of every seat count, in list order.
void BuildSeatIndex();
// Empties the list, the cost bounds, the seat index and the seat summary; the seat bounds stay.
void ClearAirplaneVariants();
// The airplane's raw operating cost within the cost bounds of its type, 0 .. 1; 1 when the
// bounds are equal (or the type is unknown), 0 for no airplane.
float GetCostIndex(const GameObjectPtr& airplane);
// The cheaper within its type, the more efficient: 1 less the cost index; 0 for no airplane.
float GetCostEfficiency(const GameObjectPtr& airplane);
// The raw operating cost of an airplane with its current values and the current fuel price.
float GetRawOperatingCost(const GameObjectPtr& airplane);

// Sorted by seats, then range, then cost index.
const AirplaneVariantList& GetAirplaneVariants();
// Its lists may be reordered in place; the set of entries is fixed.
SeatIndex& GetSeatIndex();
const std::unordered_map<uint32, SeatSummary>& GetSeatSummaries();
// (0, 0) for a type without variants.
CostBounds GetCostBounds(const WString& type);
// (0.0, 2147483647) for a seat count without variants.
SeatSummary GetSeatSummary(uint32 seats);
float GetLargestVariantSpeed();
// Only ever widened by the game: 0 and 4294967295 before any variant.
uint32 GetLargestVariantSeats();
uint32 GetSmallestVariantSeats();
// Widens both bounds to a variant's seat count (the catalogue's reading; a test's catalogue).
void WidenSeatBounds(uint32 seats);
// Back to 0 and 4294967295, as before any variant. The game never narrows the bounds; a test
// that needs a process without a catalogue does, and widens them back afterwards.
void ResetSeatBounds();

// --- the cabin variants ---
// The cabin parts of the data folder "cabin" (kind, quality after the last "_" of the entry
// name, attractiveness, slots) and every cabin variant: all parts of one quality for each
// kind, rated as a cabin fitted with them. Built at start-up after the airplane variants.
struct CabinVariant
{
    float rating = 0.0f;
    STDvector<uint16> parts; // indices into the cabin part names
};
using CabinVariantList = STDvector<CabinVariant>;

// Builds the cabin part names, the slot levels and the variant list; false.
bool InitializeCabinObjects();
// Empties the variants, the slot levels and the cabin part names.
void ClearCabinVariants();
// Sorted ascending by rating.
const CabinVariantList& GetCabinVariants();
const WStringList& GetCabinPartNames();
// Fits a random variant rated minRating .. maxRating (clamped to 0 .. 1); with allowNearest and
// none inside, the nearest below (or the lowest). cost: the fitted parts' prices times the
// owner's seats.
bool RandomizeCabin(const GameObjectPtr& cabin, int32& cost, float minRating, float maxRating, bool allowNearest);
// Replaces the weakest part that can be bettered within budget (no limit when not above 0)
// while the cabin's rating is below targetRating; cost: the new part's price.
bool UpgradeCabin(const GameObjectPtr& cabin, int32& cost, float targetRating, int32 budget);
// A random part for the slot of a higher whole attractiveness; empty when there is none.
WString PickBetterPart(const String& slot, float attractiveness);

// --- schedule and display ---
// The condition expected at the end of flight (0: the whole plan from the current flight
// on), from the current flight and those planned after it; -1 for no airplane, or a flight
// before the current one or outside the plan. An airplane that cannot move changes nothing
// in flight.
float PredictMaintenanceCondition(uint32 airplaneId, uint32 flightNumber);
// The phase's display name; empty for an unknown phase.
void GetScheduleStateName(WString& out, int32 state);
// The phase and the last event of the current boarding or flight ("default" without one);
// with checkFile, whether the event quest of that name exists. False, outputs untouched,
// without an airplane or with an unknown phase.
bool GetCurrentEventName(const GameObjectPtr& airplane, int32& state, String& event, bool checkFile);
// The event quest of the phase and event for the active user, else the phase's default
// quest; the airplane is then marked for the view. False when neither exists.
bool StartEventQuest(const GameObjectPtr& airplane, int32 state, const String& event);
// Plans again, one period later, the route and maintenance flights of periodic schedules
// that end within the current game day.
void RenewPeriodicSchedules();
// After a load or a change of location: flying airplanes back on the world map, every
// airplane of the controller placed again.
void RePlaceAirplanes();
} // namespace AirplaneCtrl
