#pragma once
// The controller that moves actors: each update runs an actor's movement step, after
// catching up the movement time it owes (NAVIGATIONDELAY). It owns the process-wide movement
// settings the actor services read, gives an actor that joins in the middle of a transition
// its motion path back, and carries the few calls through which the movement step tells the
// actor's behaviour controller (the one its controller name names) what happened.
#include "base/ai/AIController.h"
#include "base/gameobject/AnimCode.h"
#include "base/gameobject/GameObjectPtr.h"

class ActorController;
class PathInterpolator;

class NavigationController : public AIController
{
public:
    // Catch-up steps one update makes at most: a delay beyond them is dropped.
    static constexpr int32 kMaxCatchUpSteps = 3000;

    // Reads "adjustanimtargetdeviation" and "visitorcollision" where given; the maximum
    // turn angle becomes pi.
    bool Initialize() override;
    // An actor joining in a transition animation (404, 450-489) gets its motion path at its
    // MOVETIME.
    bool OnAddObject(GameObjectPtr actor) override;
    void OnUpdate(GameObjectPtr actor) override;

    // The motion path of the animation in the graphic the actor's CAST names; not owned.
    static PathInterpolator* GetAnimationPath(GameObjectPtr actor, AnimCode code);
    // Objective events, then the behaviour controller's OnStartAction, which may change code.
    static void NotifyAnimationStart(GameObjectPtr actor, GameObjectPtr interactor, AnimCode& code);
    // The trigger items of the two animations, then the controller's OnAnimationChanged.
    static void OnAnimationChange(GameObjectPtr actor, AnimCode oldCode, AnimCode newCode);
    static void ForwardMoveBlocked(GameObjectPtr actor, GameObjectPtr other, float heading, AnimCode& code);
    static void ForwardBlockedByObject(GameObjectPtr actor, GameObjectPtr other, float heading, AnimCode& code);
    static void ForwardAnimationExpired(GameObjectPtr actor, AnimCode& code);

    // The settings; their defaults hold until a navigation controller starts.
    static bool GetAdjustAnimTargetDeviation() { return s_bAdjustAnimTargetDeviation; }
    static bool GetVisitorCollision() { return s_bVisitorCollision; }
    static float GetMaxTurnAngle() { return s_fMaxTurnAngle; }
    // Back to the defaults (tests, and a fresh start).
    static void ResetSettings();

private:
    // The behaviour controller of the actor; null without one.
    static ActorController* BehaviourOf(const GameObjectPtr& actor);
    // Takes off and puts on the items the two animations' trigger variables name.
    static void SwapTriggerItems(const GameObjectPtr& actor, AnimCode oldCode, AnimCode newCode);

    static inline bool s_bAdjustAnimTargetDeviation = true;
    static inline bool s_bVisitorCollision = true;
    static inline float s_fMaxTurnAngle = 0.0f;
};
