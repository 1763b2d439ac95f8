#pragma once
// The random events: the AI controller "randomevent" that owns every event definition, the
// countermeasures with their prerequisites, and the actions, and that fires a random event
// against the airlines in turn. The registries live for the whole run (static); Initialize
// fills them from the data folders "events" and "events\countermeasure" and the files below
// "init\events\countermeasure" (.ini) and "init\events\action" (.act). What an event does to
// its target once chosen (flights, airports, airlines, sabotage, marketing, the reports) is
// the execution's; the user manager and the looks come through EventsHost.
#include <map>
#include <memory>

#include "base/ai/AIController.h"
#include "base/gameobject/GameObjectPtr.h"
#include "base/gameobject/HashKey.h"
#include "base/utils/Types.h"

class Config;
class GameObject;
class XMLFile;
struct FlightEntry_t;

class RandomEventController : public AIController
{
public:
    // The longest delay an action gives, summed over the strikes, and the longest an airport
    // event lasts: the flight plans repeat every week, so a longer one could only push a
    // flight past its own departure a week later.
    static constexpr int32 kMostEventMinutes = 7 * 24 * 60;

    // --- prerequisites: whether a booked countermeasure prevents an event ---
    class Prerequisite
    {
    public:
        virtual ~Prerequisite() = default;
        virtual bool Load(Config& config) = 0;
        // True: the event is prevented; *active tells that a booked countermeasure decided.
        virtual bool Test(GameObjectPtr target, float chance, bool* active);
    };

    // --- actions: one effect of an event, applied where its kind fits ---
    enum ActionKind : int32
    {
        kFlightDirectAction = 1,
        kFlightEndAction = 2,
        kAirportAction = 3,
        kMagnateAction = 4,
        kRouteAction = 5,
        kFlightStartAction = 6,
    };
    class Action
    {
    public:
        explicit Action(int32 kind) : m_iKind(kind) {}
        virtual ~Action() = default;
        // Reads the parameters below the current tag ("action") of the file.
        virtual bool Load(XMLFile& file) = 0;
        int32 GetKind() const { return m_iKind; }

    private:
        int32 m_iKind;
    };
    class FlightDirectAction : public Action
    {
    public:
        FlightDirectAction() : Action(kFlightDirectAction) {}
        virtual void Execute(GameObjectPtr airplane) = 0;
    };
    class FlightEndAction : public Action
    {
    public:
        FlightEndAction() : Action(kFlightEndAction) {}
        // The satisfaction class (0 pilot .. 4 overall) and its change.
        virtual void GetEffect(int32& classification, float& value) = 0;
    };
    class AirportAction : public Action
    {
    public:
        AirportAction() : Action(kAirportAction) {}
        virtual void Execute(GameObjectPtr airport, HashKey delayKey) = 0;
    };
    class MagnateAction : public Action
    {
    public:
        MagnateAction() : Action(kMagnateAction) {}
        virtual void Execute(GameObjectPtr victim, int32 saboteur) = 0;
        // The sum an execution takes from the victim, for the report; 0 when none.
        virtual int64 GetStolenSum() const { return 0; }
    };
    class RouteAction : public Action
    {
    public:
        RouteAction() : Action(kRouteAction) {}
        virtual void Execute(GameObjectPtr victim, const String& portA, const String& portB, float magnitude,
                             int32 actingAirline) = 0;
    };
    class FlightStartAction : public Action
    {
    public:
        FlightStartAction() : Action(kFlightStartAction) {}
        virtual void Execute(GameObjectPtr airplane) = 0;
    };

    // --- the registries, ordered by type, then name; the lists in data order ---
    using EventMap = std::map<WString, GameObjectPtr>;
    using RandomEventRegistry = std::map<String, EventMap>;
    using EventList = STDvector<GameObjectPtr>;
    using PrerequisiteRegistry = std::map<String, std::unique_ptr<Prerequisite>>;
    using CountermeasureRegistry = std::map<String, GameObjectPtr>;
    using ActionRegistry = std::map<String, std::unique_ptr<Action>>;

    // Empties the registries, then loads events, prerequisites, countermeasures and actions.
    bool Initialize() override;
    void Shutdown() override;
    // The AI's periodic update of an airline's avatar: the random turn, at most one event.
    void OnBasicUpdate(GameObjectPtr object) override { UpdateObject(object); }
    void UpdateObject(const GameObjectPtr& object);
    // What a turn chose: the event, its type lower-cased and the airplane, airport or
    // airline it strikes. The turn passes to the avatar of player number
    // (tick / "basicupdateinterval") mod the number of players; every draw is MTRAND's.
    struct RandomTurn
    {
        GameObjectPtr event;
        String type;
        GameObjectPtr target;
    };
    // False when nothing is to strike: not this avatar's turn, no event drawn or fired, an
    // event type without targets ("routeevent" has none) or an unknown type (logged).
    bool DrawRandomTurn(const GameObjectPtr& object, RandomTurn& turn) const;

    static void LoadEvents();
    static void LoadCountermeasures();
    static void LoadActions();
    static void ClearRegistries();
    // Built from a countermeasure's ".ini" or an action's ".act" file; none when the file,
    // its keys or its type are missing or its values do not load.
    static std::unique_ptr<Prerequisite> CreatePrerequisite(const WString& path);
    static std::unique_ptr<Action> CreateAction(const WString& path);

    static const RandomEventRegistry& GetRandomEvents() { return s_RandomEvents; }
    // The events of that type; asking for a type without one enters it empty.
    static EventMap& GetRandomEventsOfType(const String& type);
    static const EventList& GetPlayerEvents() { return s_PlayerEvents; }
    static const EventList& GetMarketingEvents() { return s_MarketingEvents; }
    static const CountermeasureRegistry& GetCountermeasures() { return s_Countermeasures; }
    // Every event object read from "events", in data order, whatever its flags.
    static EventList& GetLoadedEvents() { return s_LoadedEvents; }

    // Exact names; none when not found. The random events by type, then name.
    static GameObjectPtr FindRandomEvent(const WString& name);
    static GameObjectPtr FindPlayerEvent(const WString& name);
    static GameObjectPtr FindMarketingEvent(const WString& name);
    static GameObjectPtr FindCountermeasure(const String& name);
    static Prerequisite* FindPrerequisite(const String& name);
    static Action* FindAction(const String& name);

    // --- countermeasures, booked on an airline's BOOKEDCOUNTERMEASURES ---
    static bool IsCountermeasureBooked(int32 playerNumber, const String& name);
    // Already booked: true, free. A second of the same kind (other than "special") cancels
    // the first without refund; the price is booked under "sabotage". False for an airline
    // with NOSABOTAGE, without the list, or an unknown name.
    static bool BookCountermeasure(int32 playerNumber, const String& name);
    // No refund.
    static void CancelCountermeasure(int32 playerNumber, const String& name);
    // Every airline's daily upkeep of its booked countermeasures under "sabotage":
    // "perairplane" times its airplanes, or "global" once.
    static void ChargeCountermeasureUpkeep();

    // --- the execution of an event against its target ---
    // The flight's event: queued on the airplane for its next boarding (TRIGGEREDONEMBARK),
    // else recorded on its current flight and executed there; false without event,
    // airplane or (for the flight) a current flight.
    static bool ApplyFlightEvent(const GameObjectPtr& event, const GameObjectPtr& airplane);
    // In flight (the direct actions), at boarding (the start actions, then the direct ones),
    // against an airline (its account) and on a route (its image; only a harmful campaign is
    // reported and counted). Saboteur -1: a random event.
    static void ExecuteFlightEvent(FlightEntry_t* entry, const GameObjectPtr& event, const GameObjectPtr& airplane,
                                   int32 saboteur);
    static void ExecuteFlightStartEvent(int32 saboteur, const GameObjectPtr& event, const GameObjectPtr& airplane,
                                        FlightEntry_t* entry);
    static void ExecuteMagnateEvent(const GameObjectPtr& event, const GameObjectPtr& victimAvatar, int32 saboteur);
    static void ExecuteRouteEvent(int32 actingAirline, const String& portA, const String& portB,
                                  const GameObjectPtr& event, const GameObjectPtr& victimAvatar);
    // The airplane controller's calls: at the boarding of a scheduled flight (startDelay hears
    // the further ticks before its departure) and on entering the cruise.
    static void OnAirplaneBoarding(const GameObjectPtr& airplane, FlightEntry_t* entry, int32& startDelay);
    static void OnAirplaneCruising(const GameObjectPtr& airplane);
    // The satisfaction the flight's events that took effect add to its five values (pilot,
    // steward, food, equipment, overall) at its evaluation.
    static void ApplyFlightEndEvents(const GameObjectPtr& airplane, const FlightEntry_t& entry,
                                     float (&satisfaction)[5]);
    // The event runs at the airport (PORTEVENTLIST) for its DURATION or a drawn length, the
    // news tell of it and every airline's delays there are summed anew; false when it does
    // not start.
    static bool StartAirportEvent(const GameObjectPtr& event, const GameObjectPtr& airport);
    // At the registered airport of that name; false without event or airport.
    static bool StartAirportEventAtPort(const GameObjectPtr& event, const String& portName);
    // The player's evaluation of the airport's running events: the ended ones go and the
    // departure delay PORTDEPARTUREDELAYUSER1 .. 4 is the sum of those that pass their draws.
    static void ApplyAirportEvents(int32 playerNumber, const GameObjectPtr& airport);

    // --- what the user hears of it ---
    // Victim and saboteur are player numbers (saboteur -1 for a random event); the texts are
    // the parameters of a report without airplane.
    static void ReportEventOutcome(const GameObjectPtr& event, const GameObjectPtr& airplane, bool success,
                                   int32 victim, int32 saboteur, const WString& text1, const WString& text2);

    // --- commissions ---
    // The saboteur's player event against the target: a flight event waits on the airplane,
    // an airport event starts at once (free), an airline event executes at once.
    static bool PlanSabotage(const String& name, int32 saboteur, int32 victim, const GameObjectPtr& target);
    // The player's marketing campaign on the route from A to B against the victim (the
    // player itself when out of range), paid per passenger whatever its outcome.
    static bool StartMarketingCampaign(int32 player, const WString& name, const String& portA, const String& portB,
                                       int32 victim);
    // A campaign's price on the route from A to B: PRICE per passenger there less the payer's
    // DISCOUNTMARKETING share (within 0 to 1), rounded up; 0 without PRICE.
    static int64 GetMarketingPrice(const GameObject& event, const GameObjectPtr& payer, const String& portA,
                                   const String& portB);
    // A computer airline's sabotage within its budget (only compared, never reduced).
    static bool PlanComputerSabotage(int32 saboteur, int32 victim, int64& budget);
    // Whether one of the event's known actions acts on a flight (the dialog asks for an
    // airplane then).
    static bool HasFlightAction(const GameObjectPtr& event);
    // The user employs a spy advisor.
    static bool UserHasSpy(int32 user);

private:
    // One more pending sabotage of the saboteur on the airplane; false when it has one there
    // already or the pending lists disagree.
    static bool AddPendingSabotage(GameObject& airplane, int32 saboteur, const String& eventName);
    // The spy's word of a computer airline's plan, when the user employs one.
    static void PostSpyNotice(int32 saboteur, int32 victim);
    static inline RandomEventRegistry s_RandomEvents;
    static inline EventList s_PlayerEvents;
    static inline EventList s_MarketingEvents;
    static inline PrerequisiteRegistry s_Prerequisites;
    static inline CountermeasureRegistry s_Countermeasures;
    static inline ActionRegistry s_Actions;
    static inline EventList s_LoadedEvents;
};
