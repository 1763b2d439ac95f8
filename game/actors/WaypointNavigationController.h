#pragma once
// The controller that walks actors along ways: from the first waypoint to the last, playing
// a waypoint's animation for its time where it has one, and at the end starting over
// (looping ways) or leaving the way to idle. All progress lives in the actor's way variables
// and its state, so a saved game carries it.
#include "game/actors/ActorController.h"

class NavigationController;

class WaypointNavigationController : public ActorController
{
public:
    // The states this controller runs.
    static constexpr int32 kStateStart = 1;
    static constexpr int32 kStateIdle = 2;
    static constexpr int32 kStateUnderWay = 5;
    static constexpr int32 kStateAnimating = 16;
    static constexpr int32 kStateParked = 22;

    // Looks up the navigation controller.
    bool OnInitialize() override;
    bool HandleState(GameObjectPtr actor, int32 event, ActorMessage* message, int32 state) override;
    // An animation has ended (code); code becomes what the actor plays next.
    void OnStartAction(GameObjectPtr actor, GameObjectPtr interactor, AnimCode& code) override;
    // No animation of these actors ends by time-out.
    bool OnInteractionTick(GameObjectPtr actor, GameObjectPtr interactor, AnimCode animation) override;

    // Puts the actor on the first waypoint of its way as if it had just reached it; without
    // a way or a first waypoint nothing (the start state tries again).
    void StartWay(GameObjectPtr actor);

    NavigationController* GetNavigation() const { return m_pNavigation; }

private:
    void FindNavigation();
    // The tick of the walk to the current waypoint, and of the wait at it.
    void TickUnderWay(const GameObjectPtr& actor);
    void TickAnimating(const GameObjectPtr& actor);
    // Code 105 at the current waypoint: on to the next one, or the way's end.
    void LeaveWaypoint(const GameObjectPtr& actor, const GameObjectPtr& way, const GameObjectPtr& waypoint,
                       AnimCode& code);

    NavigationController* m_pNavigation = nullptr;
};
