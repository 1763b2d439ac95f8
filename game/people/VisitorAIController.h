#pragma once
// The visitors' controller ("visitorai"): the guests who come to a location for a visit of
// DURATIONVISIT game hours. Each update carries the umbrella and the weather item, the
// luggage pose, the visit time and the satisfaction history, then the actor base's tick. A
// visitor flees meat eaters stronger than itself within its ESCAPEDISTANCE.
#include <cstddef>

#include "base/gameobject/GameObjectPtr.h"
#include "game/people/PersonAIController.h"

class VisitorAIController : public PersonAIController
{
public:
    // The newest satisfaction values a visitor keeps: a whole stay would grow without end.
    static constexpr std::size_t kSatisfactionHistory = 256;

    // A visitor at a bridge waits until its walk there has ended; along a passage piece it
    // keeps to the piece's place.
    VisitorAIController() : PersonAIController({.waitsForWalkEnd = true, .pieceDifference = 0}) {}

    // The parameters, then the actor base's start.
    bool Initialize() override;
    void OnUpdate(GameObjectPtr visitor) override;
    // A hatched, living meat eater stronger than the visitor, for a visitor that flees at all.
    bool IsThreatenedBy(GameObjectPtr visitor, GameObjectPtr other) override;

    // The share of the planned visit spent, 0 to 1; 0 without DURATIONVISIT.
    static float GetVisitProgress(const GameObjectPtr& visitor);
    // Outdoors, a threat of the visitor's LISTESCAPE (weight above 0) within ESCAPEDISTANCE.
    bool IsThreatened(const GameObjectPtr& visitor);
    // SATISFACTION from 1: each rated need, and unless a rioter each surrounding, below one
    // half costs up to a quarter; a threat halves it, a disease makes it 0. The value joins
    // LISTSATISFACTION, which keeps the newest kSatisfactionHistory.
    void UpdateSatisfaction(const GameObjectPtr& visitor);
    // The first ROOFING item at weather 0.9 or more, else the first DECORATION item, goes on.
    static void UpdateWeatherItem(const GameObjectPtr& visitor);

    // --- seats, purchases, passages and the hooks of animations and needs ---
    // The avatar's rating of a candidate for a need.
    AnimCode EvaluateNeedObject(GameObjectPtr visitor, GameObjectPtr object, int32 need, float& value) override;
    // An animation was applied: transitions play, the visitor's own actions animate (16), a
    // place it cannot stand at makes it stand.
    void OnStartAction(GameObjectPtr visitor, GameObjectPtr interactor, AnimCode& animation) override;
    // Each tick of state 16: spectators react to what the watched one does; false ends it.
    bool OnInteractionTick(GameObjectPtr visitor, GameObjectPtr interactor, AnimCode animation) override;
    // A timed animation ran out: binning, buying, the cash machine; else the actor base's.
    void ChooseNextAnimation(GameObjectPtr visitor, AnimCode& animation) override;
    bool OnNeedSatisfied(GameObjectPtr person, int32 need) override;
    // Shared with the passengers, after the controller's base: after rest the person stands;
    // after eating, drinking, sweets or reading the held item is used up (indoors gone). True
    // ends the need pass.
    static bool FinishNeed(ActorController& controller, const GameObjectPtr& person, int32 need);
    // The species the visitor watched, else the wear of what it uses.
    void OnSatisfactionIncreased(GameObjectPtr visitor, int32 need, float amount) override;
    // Shared with the passengers: the plant a person waters (need 35) and the wear, by the use
    // scale, of what it uses for the needs 16 to 32, 36, 37 and 54 to 68.
    static void WearInteractor(const GameObjectPtr& person, int32 need, float amount, float useScale, int32 interval);
    // What is in the hand first, then a bin for a used-up item, then the actor base's search.
    bool ChooseNeedTarget(GameObjectPtr visitor, int32& need, bool hereOnly) override;
    // Adds the watched animals' KINDs to WATCHEDSPECIESLIST, each once.
    static void RecordWatchedSpecies(const GameObjectPtr& visitor);

    // A free seat of the building (lowest id first), its goods, else its offer for a wanted
    // need.
    bool UseBuilding(const GameObjectPtr& visitor, const GameObjectPtr& building) override;
    // On a seat outdoors (and indoors): eat, drink, read, watch or relax there, get off a
    // ride at its stop; indoors a used-up item goes and the seat's building sells a new one.
    bool ChooseSeatedActivity(const GameObjectPtr& visitor, const GameObjectPtr& seat) override;
    bool ChooseSeatedActivityIndoors(const GameObjectPtr& visitor, const GameObjectPtr& seat) override;
    // Buys, for the first wanted need that the provider can serve, a good against rain, cold or
    // heat where the visitor needs one, else any; it is given to the visitor and returned.
    static GameObjectPtr BuyFromProvider(const GameObjectPtr& visitor, const GameObjectPtr& provider);
    // Walks onto the tunnel, bridge or catwalk linked to the passage; a bridge lifts at once.
    static bool EnterPassage(const GameObjectPtr& actor, const GameObjectPtr& passage);
    // The "sat" value of the need is at or below its seek threshold (a missing one reads 0).
    static bool WantsNeed(const GameObjectPtr& visitor, int32 need);
    // The equipped item of the "righthand" slot; empty for none.
    static GameObjectPtr GetHeldItem(const GameObjectPtr& visitor);

    // --- departure, guestbook and status texts (VisitorAIDeparture.cpp) ---
    // The visit is over when the visitor's airport has closed, its planned hours are spent,
    // or more than 5 of its last 10 satisfaction values lie below the accepted one; a leaver
    // may write one entry of what pleased or displeased it into "special\guestbook".
    bool CheckVisitEnd(const GameObjectPtr& visitor);
    // A visitor whose visit is over walks into "door\locationexit_exit".
    bool TryLeave(const GameObjectPtr& visitor);
    // The mood texts, most pressing first: count 0 sets the indication over the visitor,
    // a larger count fills its message list with at most count texts.
    void UpdateCondition(GameObjectPtr visitor, int32 count) override;
    // A visitor the portal put out of every location is gone for good (the exit handling of
    // OnStartAction); true when destroyed.
    static bool RemoveIfLeft(const GameObjectPtr& visitor, const GameObjectPtr& portal);

    // --- choices: flight, rest, garbage, riots and wandering (VisitorAIChoices.cpp) ---
    // Each answers true when it started a walk or an action. The list scans go best first
    // and stop after the first entry that searched a path.
    // The catch-all state's checks of a visitor free to act (gravity on, not busy, not
    // waiting, sleeping or decaying): flight in a hurry, rest, garbage; state 5 follows.
    void CheckUrges(const GameObjectPtr& visitor);
    // The outdoors state's choice: an idle animation, leaving, a need, a riot, the way.
    void ChooseOutdoors(const GameObjectPtr& visitor) override;
    // Away from a threat of LISTESCAPE within ESCAPEDISTANCE, else a run in a free heading;
    // the controller judges the threats. The passengers flee the same way.
    static bool TryEscape(ActorController& controller, const GameObjectPtr& person);
    // A tired visitor (SATREST at most 0.2) rests on the spot or at RESTPOS.
    bool TryRest(const GameObjectPtr& visitor);
    // Outdoors, a visitor full of garbage throws away the used-up item of its right hand.
    static bool TryDropGarbage(const GameObjectPtr& visitor);
    // An unhappy rioter jumps or breaks a fence of LISTFENCE.
    bool TryRiot(const GameObjectPtr& visitor);
    // A way-side cell of LISTWAYSIDE in the person's influence to stand at.
    static bool GoToWaySide(ActorController& controller, const GameObjectPtr& person);
    // Along the way in PREFERREDDIRECTION, to the next new way cell, or in a heading of time
    // and place; always true.
    static bool Wander(const GameObjectPtr& person);
    // Back to LASTWAYCELL when that lies in the influence square and is not the cell the
    // person stands on.
    static bool ReturnToLastWayCell(ActorController& controller, const GameObjectPtr& person);
    // The way's end of the outdoors choice, shared with the passengers: off the way back to
    // it, to a way side (when waySide) or anywhere; on it, wandering along. State 5 follows a
    // walk that started.
    static void KeepToWay(ActorController& controller, const GameObjectPtr& person, bool waySide);
    // The first of eight headings round PREFERREDDIRECTION that leads to a way cell not
    // walked lately; false keeps the first walkable one (-1 for none).
    static bool ChooseWanderDirection(const GameObjectPtr& visitor);
    // Outdoors and idle the visitor turns, side-steps or backs off; else the actor base's
    // stop, idle again.
    void OnMoveBlocked(GameObjectPtr visitor, GameObjectPtr blocker, float heading, AnimCode& next) override;

    // --- the visitor's steps of the people's state machine (VisitorAIStates.cpp) ---
    // An animation or a blend runs, a transition or an attached animation plays, or the
    // visitor is indoors.
    static bool IsVisitorBusy(const GameObjectPtr& visitor);

    // The parameters the visitors and passengers read alike: "usescale" (1),
    // "acceptedsatisfaction" (0) and "randomwayturnangle" (0, kept to [-90, 90] degrees).
    struct Parameters
    {
        void Read(Config& config);

        float useScale = 1.0f;
        float acceptedSatisfaction = 0.0f;
        float randomWayTurnAngle = 0.0f;
    };
    float GetUseScale() const { return m_Shared.useScale; }
    float GetAcceptedSatisfaction() const { return m_Shared.acceptedSatisfaction; }
    float GetRandomWayTurnAngle() const { return m_Shared.randomWayTurnAngle; }

protected:
    // Every tick the mood, then the urges.
    void TickCatchAll(const GameObjectPtr& visitor) override;
    // A visitor that belongs to no state or location any more is destroyed; the outdoors
    // query bounds have no mesh origin.
    void TickOutdoors(const GameObjectPtr& visitor) override;

private:
    Parameters m_Shared;
};
