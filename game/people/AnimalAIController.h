#pragma once
// The animals' controller ("animalai"): the animals kept by the players and the wild ones of
// the surroundings. It takes an animal in (the actor base's start and its look), ages it,
// advances its pregnancy and turns a young one into its adult form at puberty, tells its
// threats and its training level, and answers the small questions on age, hatching,
// pregnancy, suckling, kind and sex that the other rooms ask of an animal. The application's state name and the messages come through
// PeopleHost. It also shows how an animal is doing (indication, reasons, satisfaction),
// makes its own choices (flight, shelter, rest, keeping by its mother, idling) and its young,
// and runs its state machine (the states of the actor base's dispatch, death and decay).
#include <cstddef>

#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/Types.h"
#include "game/actors/ActorController.h"

class AnimalAIController : public ActorController
{
public:
    // The actor base's start; when it succeeds, the animal's look.
    bool OnAddObject(GameObjectPtr animal) override;
    // The look, the life cycle, the satisfaction and training level, the market's offer for the
    // animal's type (SALEOFFER), then the actor base's update.
    void OnUpdate(GameObjectPtr animal) override;
    // A blocked animal goes back to choosing outdoors, then stops as any actor does.
    void OnMoveBlocked(GameObjectPtr actor, GameObjectPtr blocker, float heading, AnimCode& next) override;

    // The other is a threat: a stronger predator (it has the flesh need) of another kind, not
    // an egg and not dead; never for an animal without ESCAPEDISTANCE.
    bool IsThreatenedBy(GameObjectPtr animal, GameObjectPtr other) override;

    // An active animal outdoors has a threat of its LISTESCAPE within ESCAPEDISTANCE.
    virtual bool IsThreatened(const GameObjectPtr& animal);
    // TRAINLEVEL: the mean of the training levels the animal has; 0 without training needs.
    virtual void UpdateTrainLevel(const GameObjectPtr& animal);
    // One update's ageing: nothing for a dead animal; else LIFECOUNT and a running gestation
    // advance by the interval, and a young animal outdoors that has come of age turns into one
    // of its SUCCESSORLIST, when that fits where it stands (else it tries again next update).
    virtual void UpdateLifeCycle(const GameObjectPtr& animal);

    // The dirt on the fur follows its cleanliness (none while stabled), and a glossy coat
    // shines fully.
    static void UpdateAppearance(const GameObjectPtr& animal);

    // --- queries; a null animal gives false or 0 ---
    // The animal has the copulate need: it is adult and can breed.
    static bool HasCopulateNeed(const GameObjectPtr& animal);
    static bool IsPregnant(const GameObjectPtr& animal);
    // Whole days to the end of the gestation; 0 when overdue.
    static int32 GetGestationDaysLeft(const GameObjectPtr& animal);
    // Whole days to hatching; 0 once hatched.
    static int32 GetHatchDaysLeft(const GameObjectPtr& animal);
    // Still an egg: younger than its DURATIONHATCH.
    static bool IsUnhatched(const GameObjectPtr& animal);
    static bool HasLactation(const GameObjectPtr& animal);
    static void StartGestation(const GameObjectPtr& animal);
    static void EndGestation(const GameObjectPtr& animal);
    // Only while a gestation runs.
    static void AdvanceGestation(const GameObjectPtr& animal, int64 ticks);
    static bool IsSameKind(const GameObjectPtr& a, const GameObjectPtr& b);
    static bool IsSameSex(const GameObjectPtr& a, const GameObjectPtr& b);
    // AGEDEAD years reached; never with AGEDEAD 0 or less.
    static bool IsPastLifeSpan(const GameObjectPtr& animal);
    // A suckling's milk; else the mean of the food levels it has; 1 with none (nothing unmet).
    static float GetFoodSatisfaction(const GameObjectPtr& animal);
    // The mean of the care levels it has (fur, hooves, teeth); 1 with none.
    static float GetCareSatisfaction(const GameObjectPtr& animal);
    // The first linked object rides the animal: attached animation on it as its interactor.
    static bool IsMountedByLinked(const GameObjectPtr& animal);
    // The object's bool of that name is true.
    static bool HasVariableNamed(const GameObjectPtr& object, const String& name);

    // --- status and satisfaction (AnimalAIStatus.cpp) ---
    // Limit 0: the indication over the animal, the first problem found (a threat before thirst
    // before hunger, illness, heat and weather; then age, the levels and the surroundings).
    // A positive limit: the animal's reasons rebuilt, at most limit of them, "happy" when
    // nothing is amiss; a dead animal's causes of death instead. Wild animals get none.
    virtual void ReportStatus(const GameObjectPtr& animal, int32 limit);
    // SATISFACTION from 1: each low shown need, the surroundings and the heat lower it; a
    // threat halves it; dead, trapped in the open as a water animal, or ill: 0.
    virtual void UpdateSatisfaction(const GameObjectPtr& animal);

    // --- flight, shelter, rest and idle choices (AnimalAIChoices.cpp) ---
    // Each is true when it started a movement or an action.
    // A run from the first near threat: a way away, else a free step within a quarter turn
    // of the heading, else straight back.
    virtual bool TryFlee(const GameObjectPtr& animal);
    // In weather too bad for it, into the first known roofed building (no vendor's) in reach.
    virtual bool SeekShelter(const GameObjectPtr& animal);
    // A tired animal lies down where it stands, when the place serves rest.
    virtual bool TryRest(const GameObjectPtr& animal);
    // Keeps by the first linked object (not the emitter that made it): back beside it when
    // strayed or when it moves, else a need here or a turn towards it.
    virtual bool FollowLinkedObject(const GameObjectPtr& animal);
    // The idle choice: keep idling, break out over a low fence when very unhappy, beg from the
    // player's avatar, cool off in water or under a roof, go back to water, follow an older
    // herd member, wander round the feeding place; else the actor base's walk or idle choice.
    // Asked by the animals' own states, which keep an idling animal idling.
    virtual bool OnActionUpdate(const GameObjectPtr& animal);

    // --- birth (AnimalAIBirth.cpp) ---
    // The young of one of SUCCESSORLIST (MINBIRTH to MAXBIRTH of them, at most 16) beside the
    // mother, each with her texture or by chance another, on her spot where the place beside
    // her is taken; "offspring" and, per egg, "egg" unless wild, and each born young counted.
    // Then her gestation ends, she stops and goes back to choosing outdoors.
    static void GiveBirth(const GameObjectPtr& mother);

    // --- the state machine (AnimalAIStates.cpp) ---
    // Every tick: state 0's checks (death, flight, birth, shelter, rest) after the state's own
    // work: the start, the choice outdoors, the indoor actions, the walks to a target or a
    // partner, the actions, the decay into a cadaver and birth. Nothing on an online client or
    // during a replay.
    bool HandleState(GameObjectPtr animal, int32 event, ActorMessage* message, int32 state) override;
    // With "animalscandie" on, a living animal whose rest ran out dies: it plays "dead" and,
    // unless wild, the message of its first cause of death.
    virtual bool CheckDeath(const GameObjectPtr& animal);
    // The mating partner (the animal's interactor, alive and not parked, with a copulate
    // level above 0) may conceive from the animal.
    virtual void TryConception(const GameObjectPtr& animal);

    // --- need targets and consumption (AnimalAINeeds.cpp) ---
    // Reads "usescale", how much of a need object an animal takes per update (default 1).
    bool OnInitialize() override;
    // What the candidate offers the animal for the need, with the animation to use it; value
    // 0 when it cannot be used (hunting, partners, reach, full places, keepers' items, water
    // depth).
    AnimCode EvaluateNeedObject(GameObjectPtr animal, GameObjectPtr candidate, int32 need, float& value) override;
    // A hot animal first seeks a roofed building, a cold one an enclosed one (unless
    // skipShelter, or it is ill); then the actor base's search. Nothing while attached.
    bool ChooseNeedTarget(GameObjectPtr animal, int32& need, bool skipShelter) override;
    // The consumption of what the animal uses (not on an online client): a keeper's item (milk booked as fodder), a
    // lawn cell's wear, a feeder's DECAY; a suckling takes nothing from its mother.
    void OnSatisfactionIncreased(GameObjectPtr animal, int32 need, float amount) override;
    // That consumption step on the object used, for the amount the need rose by.
    void ConsumeFrom(const GameObjectPtr& animal, const GameObjectPtr& used, NeedCode need, float amount);
    // Animals follow no way points: at one they stand.
    void OnWaypointAction(GameObjectPtr animal, GameObjectPtr interactor, AnimCode& animation) override;
    float m_fUseScale = 1.0f;

    // --- the actions' reactions and indoor actions (AnimalAIReactions.cpp) ---
    // The partner answers the action that starts (feeding, milk, grooming, play, mating,
    // the young to its parent); actions that run once begun put the animal to 16.
    void OnStartAction(GameObjectPtr animal, GameObjectPtr interactor, AnimCode& animation) override;
    // Whether the running action goes on: while there is something left to eat, the
    // partner still plays its side, a vet treats, or a wait is under 20 seconds.
    bool OnInteractionTick(GameObjectPtr animal, GameObjectPtr interactor, AnimCode animation) override;
    // What follows a satisfied need: the animal stands and chooses again (not in the care
    // rooms, not while ill or about to give birth at rest), its partner is released, and a
    // mating partner of its kind may conceive.
    bool OnNeedSatisfied(GameObjectPtr animal, int32 need) override;
    // The partner conceives when its CHANCEGESTATION is above draw, neither is STERILE and it
    // is not pregnant yet; a "pregnant" message unless it is wild.
    static void Conceive(const GameObjectPtr& partner, const GameObjectPtr& animal, float draw);
    // Mounted outdoors: relax on the bar, else hang from it; false when neither is due.
    bool StartMountedAction(const GameObjectPtr& animal, const GameObjectPtr& interactor);
    // Mounted inside: relax, shelter from the weather, cool or warm toward a HEAT of 0 by
    // 0.01 a call; else it leaves by the building's first door (false).
    bool StartIndoorMountedAction(const GameObjectPtr& animal, const GameObjectPtr& interactor);
    // Inside: the first free mountable child it wants; a building with mountable children
    // none of which fits gives false; else the building's own due need at its place.
    bool StartIndoorAction(const GameObjectPtr& animal, const GameObjectPtr& building);

private:
    static void BearYoung(const GameObjectPtr& mother, const WString& name);
    // The states' ticks.
    void TickAny(const GameObjectPtr& animal);
    void TickOutdoors(const GameObjectPtr& animal);
    void TickIndoors(const GameObjectPtr& animal);
    void TickUnderWay(const GameObjectPtr& animal);
    void TickApproaching(const GameObjectPtr& animal);
    // A dead animal's decay; at its end a cadaver takes its place.
    void TickDecaying(const GameObjectPtr& animal);
    // The next need target, a waiting partner and the walk to it; false when none was found.
    bool StartNeedTarget(const GameObjectPtr& animal);
    // The walk animation for the way ahead (running in a hurry), and the state to go to.
    void Head(const GameObjectPtr& animal, bool hurry, int32 state);
    // Stops and goes back to choosing outdoors.
    void GiveUp(const GameObjectPtr& animal);
    // The first threat of LISTESCAPE from index on within ESCAPEDISTANCE; index is left at it.
    GameObjectPtr FindNearThreat(const GameObjectPtr& animal, std::size_t& index);
    bool Beg(const GameObjectPtr& animal);
    bool FollowHerd(const GameObjectPtr& animal);
    bool Wander(const GameObjectPtr& animal, AnimCode target);

    // The successor of name in the animal's folder, made in its place when it fits there;
    // false when it does not fit or cannot be made.
    static bool GrowInto(const GameObjectPtr& young, const WString& name);
};
