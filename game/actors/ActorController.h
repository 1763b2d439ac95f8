#pragma once
// The actors' controller: the base of every controller that drives a moving, animated game
// object, and the actor services through which all of them change an actor's movement.
// Every service that changes a movement variable marks it and replicates the marks at once
// (ReplicateActorChanges), so online peers and a recording see each change. The services
// only set an actor's goal; the movement step (UpdateMovement and its parts) plays it.
// Upward calls (replay, recording, online roles, objective events) go through ActorHost.
// The base behaviour of the decision hooks (ActorDecisions.cpp, ActorWandering.cpp) chooses
// needs and their targets, wanders, idles and starts the player's walks; derived controllers
// override single hooks.
#include "base/gameobject/AnimCode.h"
#include "base/gameobject/GameObjectPtr.h"
#include "base/gameobject/HashKey.h"
#include "base/gameobject/NeedCode.h"
#include "base/utils/Types.h"
#include "game/actors/NavigatorController.h"
#include "platform/pathengine/cPosition.h"

class GameObject;
class NiPoint3;
class PathEnginePath;

class ActorController : public NavigatorController
{
public:
    // Animation codes the services and the states start.
    static constexpr AnimCode kAnimGoIndoor = AnimCode(107);
    static constexpr AnimCode kAnimStop = AnimCode(109);
    static constexpr AnimCode kAnimStand = AnimCode(110);
    static constexpr AnimCode kAnimWaterStand = AnimCode(130);
    static constexpr AnimCode kAnimWalk = AnimCode(114);
    static constexpr AnimCode kAnimSit = AnimCode(129);
    static constexpr AnimCode kAnimCabin = AnimCode(349);
    static constexpr AnimCode kAnimStandMounted = AnimCode(349);
    static constexpr AnimCode kAnimDesignAgency = AnimCode(350);
    static constexpr AnimCode kAnimConfiguratorHall = AnimCode(445);
    static constexpr AnimCode kAnimRunway = AnimCode(446);
    static constexpr AnimCode kAnimSky = AnimCode(447);

    // --- the controller's operations, in slot order ---------------------------------------
    bool Initialize() override;
    void Shutdown() override;
    // The object takes the controller's name, its influence radius is lowered to its
    // maximum, and its state is entered (after a pending change). An object without the
    // state variables gets state 1, target 1, no change pending, and a debug record.
    bool OnAddObject(GameObjectPtr object) override;
    // The name goes; no leave event, the state variables stay.
    bool OnRemoveObject(GameObjectPtr object) override;
    // The indication; unless the object follows replicated or recorded variables, the
    // waypoint action key ages and the object ticks, then due messages go out.
    void OnUpdate(GameObjectPtr object) override;
    // Pending changes, the current state (a message for another target state is answered
    // false), state 0 for what it declined and after every tick, pending changes again.
    bool HandleMessage(GameObjectPtr object, int32 event, ActorMessage* message) override;
    // The base states: 0 global, 1 start, 2 idle, 3 indoors, 4 waiting, 5 walking,
    // 16 interacting, 18 decaying, 22 frozen. Nothing while following others.
    bool HandleState(GameObjectPtr object, int32 event, ActorMessage* message, int32 state) override;
    // With a blocker: the next animation becomes 109 and the actor stands still (a zero
    // move with 110); without one nothing.
    void OnMoveBlocked(GameObjectPtr actor, GameObjectPtr blocker, float heading, AnimCode& next) override;
    virtual bool WalkToPoint(GameObjectPtr actor, const NiPoint3& point, AnimCode arrival, float direction);
    // The actor reached the place of the action: a stand where it cannot play it there,
    // going into and out of buildings, through portals and doors, fights, and the state
    // the action leads to (16, or 3 indoors and 2 outdoors). Nothing for an online client,
    // during a replay or in state 22.
    virtual void OnStartAction(GameObjectPtr actor, GameObjectPtr interactor, AnimCode& animation);
    // False when the interaction of state 16 ends (the interactor moved, a stand, a long
    // wait, no more water to swim in); the actor then has its next state.
    virtual bool OnInteractionTick(GameObjectPtr actor, GameObjectPtr interactor, AnimCode animation);
    // The old animation's continuous sound stops; the new one's plays by its kind (some
    // only on an odd draw of the simulation's random source).
    virtual void OnAnimationChanged(GameObjectPtr actor, AnimCode newCode, AnimCode oldCode);
    // A timed animation ran out: TARGETANIM (unmarked) := the interactor's ANIMMOUNTED, or
    // 349 without one, while the target animation is an attached one; else 110. next
    // becomes the written code.
    virtual void ChooseNextAnimation(GameObjectPtr actor, AnimCode& next);
    // The need's satisfied sound and indication. Nothing for the location service. True ends
    // the object's need pass of this update; the base's is false.
    virtual bool OnNeedSatisfied(GameObjectPtr object, int32 need);
    // Skill progress of the skills the current animation trains (a message when one
    // completes) and the need's rising indication. Nothing for the location service.
    virtual void OnSatisfactionIncreased(GameObjectPtr object, int32 need, float amount);
    virtual void OnSatisfactionDecreased(GameObjectPtr object, int32 need, float amount);
    virtual AnimCode GetActionForObject(GameObjectPtr actor, GameObjectPtr object, float& urgency);
    virtual AnimCode EvaluateNeedObject(GameObjectPtr actor, GameObjectPtr object, int32 need, float& value);
    virtual AnimCode EvaluatePosition(GameObjectPtr actor, const cPosition& position, float direction,
                                      float& value);
    virtual AnimCode EvaluateNeedPosition(GameObjectPtr actor, const cPosition& position, float direction,
                                          int32 need, float& value);
    // accepted := false; false.
    virtual bool AcceptsObject(GameObjectPtr object, GameObjectPtr other, int32 kind, bool& accepted);
    virtual bool GoToObject(GameObjectPtr actor, GameObjectPtr target, AnimCode animation);
    virtual bool ChooseNeedTarget(GameObjectPtr actor, int32& need, bool hereOnly);
    virtual bool ChooseWalkTarget(GameObjectPtr actor);
    virtual bool FollowLeader(GameObjectPtr actor, AnimCode animation);
    virtual bool WalkToIndoorSpot(GameObjectPtr actor, GameObjectPtr interactor);
    virtual bool PlayIdleAnimation(GameObjectPtr actor);
    virtual void OnPathStart(GameObjectPtr actor, bool forced);
    virtual void UpdateCondition(GameObjectPtr object, int32 kind);
    virtual GameObjectPtr FindTargetObject(GameObjectPtr object, int32 kind);
    virtual bool IsThreatenedBy(GameObjectPtr object, GameObjectPtr other);
    virtual void OnWaypointAction(GameObjectPtr actor, GameObjectPtr interactor, AnimCode& animation);
    // The need shown over the object in the game states: the disease or the least
    // satisfied indicated need below one half; a need shown that is no longer due goes.
    virtual void UpdateNeedIndication(GameObjectPtr object);
    // 500 for a disease; else the least satisfied need below 1 of the indicated needs
    // the object lists (the first of equals), and its satisfaction; 0 and 1 without one.
    static NeedCode SelectIndicationNeed(GameObjectPtr object, float& satisfaction);

    // --- the state target -------------------------------------------------------------------
    // AISTATETARGET := state; a change also sets AISTATECHANGE and tells the actor host
    // (OnStateTargetChanged). The next dispatch performs it.
    static void SetAIStateTarget(GameObjectPtr actor, int32 state);
    static int32 GetAIStateTarget(GameObjectPtr actor);
    // The code's name is one of the object's IDLEANIMLIST entries.
    static bool IsIdleAnimation(GameObjectPtr object, AnimCode code);

    // --- what the decisions ask of an actor ---------------------------------------------
    // The need controller keeps the actor to the restricted needs (asked of the actor host).
    static bool IsRestrictedActor(GameObjectPtr actor);
    // The weather exceeds MAXWEATHER (0.1 less indoors) while that limit is above 0.2.
    static bool IsWeatherTooBad(GameObjectPtr actor);
    // A door of LISTDOOR rated above 0 belongs to an existing roofed building (no vendor's
    // for an animal).
    static bool HasRoofedShelter(GameObjectPtr actor);
    static bool HasDisease(GameObjectPtr actor);
    // The disease table gives the actor's disease the category "severedisease".
    static bool HasSevereDisease(GameObjectPtr actor);

    // --- mode flags and single variables ----------------------------------------------------
    // Each setter: nothing for no object, a non-actor, during a replay or for the value it
    // holds; else written, marked and replicated. Getters answer 0 or false for no object.
    static void SetWalkAnimation(GameObjectPtr actor, uint32 code);
    static uint32 GetWalkAnimation(GameObjectPtr object);
    static void SetGravityMode(GameObjectPtr actor, bool on);
    static bool GetGravityMode(GameObjectPtr object);
    static void SetFlyMode(GameObjectPtr actor, bool on);
    static void SetSmoothMode(GameObjectPtr actor, uint16 mode);
    static void SetSlideMode(GameObjectPtr actor, bool on);
    static void SetWayMode(GameObjectPtr actor, bool on);
    static bool GetWayMode(GameObjectPtr object);
    static void SetWaterMode(GameObjectPtr actor, bool on);
    static void SetDiveMode(GameObjectPtr actor, bool on);
    // As the setters, but also during a replay.
    static void SetInteractorId(GameObjectPtr actor, uint32 id);
    // TARGETANIM := code for any object: no mark, no replication.
    static void WriteTargetAnimation(GameObjectPtr object, AnimCode code);
    static AnimCode GetTargetAnimation(GameObjectPtr object);
    // MOVETIME += one timer tick.
    static void AdvanceMoveTime(GameObjectPtr object);

    // --- replication ------------------------------------------------------------------------
    // Sends the actor's marked movement variables to the online peers and the recording,
    // then clears the marks. A change of the movement plan travels with the full place.
    static void ReplicateActorChanges(GameObjectPtr object);

    // --- placement ----------------------------------------------------------------------------
    // ROTATION z := the heading wrapped into [0, 2 pi), for any object; replicated for actors.
    static void SetRotation(GameObjectPtr object, float heading);
    // Moves the object in the collision world (dropping its path); for an actor the place is
    // replicated and COLLIDING latched when it lands in a collision.
    static void SetTranslation(const NiPoint3& point, GameObjectPtr object);
    // The actor at the mesh position with no fine offset; non-actors are left alone.
    static void SetPosition(const cPosition& position, GameObjectPtr actor);
    // TRANSLATION z and ROTATION x, y from the stand height (or the ground) under the object;
    // unmarked.
    static void SnapToStandHeight(GameObjectPtr object);
    static void SnapToGround(GameObjectPtr object);

    // --- animation start, interaction and stop ----------------------------------------------
    // A non-actor plays the code at once; an actor gets it as its target animation where it
    // stands, with the interactor (or none), its allowed drift and the node it attaches to.
    static void StartAnimation(GameObjectPtr object, AnimCode code,
                               GameObjectPtr interactor = GameObjectPtr(), int32 difference = 0,
                               const String& nodeName = String());
    // StartAnimation after a zero move; an attached animation also puts the actor on its
    // place at the interactor at once.
    static void Interact(GameObjectPtr actor, GameObjectPtr interactor, AnimCode code, int32 difference = 0,
                         const String& nodeName = String());
    // A fixed move with the animation where the actor stands; a repeat of the current move
    // changes nothing but still replicates.
    static void StartTargetMove(GameObjectPtr actor, const NiPoint3& translation, const NiPoint3& rotation,
                                AnimCode code);
    // StartTargetMove that also restarts the move while a blend runs (BLENDTIME above 0).
    static void PrepareInteraction(GameObjectPtr actor, const NiPoint3& translation, const NiPoint3& rotation,
                                   AnimCode code);
    // The code becomes the current animation and the move takes effect at once.
    static void BeginTargetMove(GameObjectPtr actor, const NiPoint3& translation, const NiPoint3& rotation,
                                AnimCode code);
    // Drops any path and every target; the actor stands.
    static void Stop(GameObjectPtr actor);
    // The actor's "move" vector of the code, as a rotation for the turn animations, else as a
    // translation; the other output (or both, without the vector) is zero.
    static void GetAnimationMove(GameObjectPtr actor, AnimCode code, NiPoint3& translation,
                                 NiPoint3& rotation);
    // Adds (or subtracts) that vector to the rotation or the translation.
    static void ApplyAnimationMove(GameObjectPtr actor, AnimCode code, NiPoint3& translation, bool subtract,
                                   NiPoint3& rotation);

    // --- paths through doors ----------------------------------------------------------------
    // A path for the actor to the mesh position under the point, searched while the doors
    // that open for the actor (and for the current user's avatar riding it) are out of the
    // collision world; they are back afterwards. The caller owns the path; none without a
    // position there or a path.
    virtual PathEnginePath* FindDoorAt(GameObjectPtr actor, const NiPoint3& point);
    // The same search to a mesh position, of the type and restricted flag given: the walking
    // commands' path search.
    static PathEnginePath* FindPathAcrossDoors(GameObjectPtr actor, const String& type,
                                               const cPosition& target, bool restricted);
    // The doors that open for the actor (and for the current user's avatar riding it) leave
    // the collision world and stay out; nothing without a door controller.
    static void OpenDoorsFor(GameObjectPtr actor);

    // --- the stand test and the commands' collision type ------------------------------------
    // The actor's collision type: empty indoors, "wanimal" in water mode, else COLLISIONTYPE.
    static String GetCollisionType(const GameObjectPtr& actor);
    // The same, with the commands' restricted flag: false indoors; outdoors true, or the
    // "visitorcollision" setting for the types "visitor" and "wvisitor".
    static String GetCommandCollisionType(const GameObjectPtr& actor, bool& restricted);
    // Whether the actor may take up the animation at the place, facing direction (negative:
    // none given), with the interactor (or none). Changes nothing.
    static bool CanStandAt(GameObjectPtr actor, const cPosition& target, float direction, GameObjectPtr interactor,
                           AnimCode code, bool restricted);
    // CanStandAt without interactor, then (unless standOnly) the length of a path that ends
    // at the target's x and y; length 0 without one.
    static bool GetPathLengthTo(GameObjectPtr actor, const cPosition& target, float direction, AnimCode code,
                                bool standOnly, bool restricted, float& length);

    // --- going to an interactor ----------------------------------------------------------------
    // Chooses where the actor stands to use the interactor with the code (a side of a watched
    // actor, the best door of a building, a door's place, the code's spot or a side), walks
    // there or, immediate, is put there at once. False, changing nothing, without a place.
    static bool GoToInteractor(GameObjectPtr actor, GameObjectPtr interactor, AnimCode code, bool immediate);
    // Whether the actor can get to a place where it may use the object, and the path length
    // there (0 with standOnly or no object); no object counts as reachable.
    static bool CanReachObject(GameObjectPtr actor, GameObjectPtr object, AnimCode code, float& length,
                               bool standOnly, bool restricted);
    // Some allowed side of the interactor lies in a straight free line ("fencetool" lines
    // for watching).
    static bool HasFreeInteractionSlot(GameObjectPtr actor, GameObjectPtr interactor, AnimCode code);

    // --- queries ----------------------------------------------------------------------------
    // The actor holds a current path of more than one position.
    static bool HasPath(GameObjectPtr actor);
    // The object INTERACTORID names; empty without one.
    static GameObjectPtr GetInteractor(GameObjectPtr actor);

    // --- status queries and placement helpers ----------------------------------------------
    // How far an actor has got with its order: still moving, turning or in a transition; a
    // reachable target it is not at but no path; at the target, facing its direction and
    // doing its animation; moved by its animation or blended move.
    static bool IsBusy(GameObjectPtr actor);
    static bool NeedsPath(GameObjectPtr actor);
    static bool HasArrived(GameObjectPtr actor);
    static bool IsInMotion(GameObjectPtr actor);
    // Where the actor stands to act on another actor of at least its size (front selects the
    // side); the Facing forms turn the heading by pi. A negative (any) heading stays negative.
    static bool FindPlaceAtActor(GameObjectPtr actor, GameObjectPtr other, bool front, float& heading,
                                 cPosition& position);
    static bool FindPlaceFacingActor(GameObjectPtr actor, GameObjectPtr other, bool front, float& heading,
                                     cPosition& position);
    static bool FindPlaceAlongActor(GameObjectPtr actor, cPosition& position, GameObjectPtr other,
                                    float& heading);
    static bool FindPlaceAlongActorFacing(GameObjectPtr actor, cPosition& position, GameObjectPtr other,
                                          float& heading);
    // The foot (up) or head of a stairs object; false, writing nothing, for stairs narrower
    // than the actor is high.
    static bool FindStairPlace(GameObjectPtr actor, cPosition& position, GameObjectPtr stairs, bool up,
                               float& heading);
    // 0 when the actor cannot jump the obstacle.
    static float GetJumpHeightOver(GameObjectPtr actor, GameObjectPtr obstacle);
    // The spot the interactor's "interactoroffset" of the code describes; false without one.
    static bool FindInteractionSpot(cPosition& position, float& heading, GameObjectPtr actor,
                                    GameObjectPtr interactor, AnimCode code);
    // Sides 0 front, 1 right, 2 back, 3 left of the interactor.
    static bool IsInteractionSideAllowed(GameObjectPtr interactor, AnimCode code, int32 side);
    // A free place for the actor within radius of (x, y); the point moves there.
    static bool FindFreeStandPosition(GameObjectPtr actor, float radius, float& x, float& y);
    static float DegreesToRadians(float degrees);
    static int32 GetCellIndexAt(int32 x, int32 y);

    // --- walking and path following -----------------------------------------------------------
    // The commands that send an actor somewhere. None moves it: each judges the goal (the
    // stand test, the path search and the path's end) before its first write, then sets the
    // path and the targets, curves the new path and replicates. False changes nothing.
    // Directions of 2 pi or more lose whole turns; a negative one means none.
    static constexpr float kPathTurnRatio = 0.15f;
    static constexpr int32 kPathSectionLength = 20;
    // exact: only a path that ends at the target will do; without it any end but the
    // actor's own place (GoToPosition: any end at all).
    static bool GoTo(GameObjectPtr actor, const cPosition& target, float direction, AnimCode code,
                     GameObjectPtr interactor, int32 difference, bool exact);
    static bool GoToPosition(GameObjectPtr actor, const cPosition& target, float direction, AnimCode code,
                             bool exact);
    // A path away from the danger, for an actor nearer to it than the distance.
    static bool FleeFrom(GameObjectPtr actor, const cPosition& danger, float distance);
    // A new path to TARGETPOS for an actor that lost its path; true when none was needed.
    static bool RepathToTarget(GameObjectPtr actor);
    // The source's place, path, targets and interactor become the actor's.
    static bool CopyMovement(GameObjectPtr actor, GameObjectPtr source);
    static bool AnimateInPlace(GameObjectPtr actor, float direction, AnimCode code, GameObjectPtr interactor,
                               int32 difference);
    // Turns along a circle of the radius (its sign gives the side); radius 0 animates in place.
    static bool WalkCurve(GameObjectPtr actor, float radius, AnimCode code, GameObjectPtr interactor,
                          int32 difference);
    // A new path curved by SMOOTHMODE: 1 with free ends, 2 leaving along the heading and
    // arriving along TARGETDIR; nothing for 0 or without a path.
    static void SmoothNewPath(GameObjectPtr actor, const String& type, bool restricted);
    // The process-wide curve settings of new paths (kPathTurnRatio, kPathSectionLength until
    // set); the way manager sets a waypoint's for one GoTo and then the defaults again.
    static void SetPathCurveSettings(float turnRatio, int32 sectionLength);
    static float GetPathTurnRatio();
    static int32 GetPathSectionLength();

protected:
    // The walking state's checks: a lost interactor or an unresumable walk stop the actor
    // (idle), an arrival ends the walk (indoors or idle). True when one of them decided.
    bool WatchWalk(GameObjectPtr actor);
    // The idle state's choice: an attached actor's idle animation, a stand, else a need's or a
    // walk's target (walking).
    void DecideIdle(GameObjectPtr actor);
    // The indoor state's way to the interactor (idle without one).
    void DecideIndoor(GameObjectPtr actor);

private:
    static bool WalkTo(const GameObjectPtr& actor, const cPosition& target, float direction, AnimCode code,
                       const GameObjectPtr& interactor, int32 difference, bool exact, bool acceptOwnPlace);
    // The actor's path becomes path (none included) and the change is flagged.
    static void SetNewPath(const GameObjectPtr& actor, PathEnginePath* path);
    template <class T>
    static void CopyMarked(const GameObjectPtr& actor, const GameObjectPtr& source, HashKey key);

private:
    // The base states' tick work.
    void AddMissingStateVariables(GameObjectPtr object);
    static void AgeWaypointActionKey(GameObject& object);
    // DECAY grows by DECAYSPEED per game day; reaching MAXDECAY (1 without one) destroys.
    void Decay(GameObjectPtr object);

    // The shared steps of the commands. Each writes and marks only what differs.
    static bool IsActor(const GameObjectPtr& object);
    // No object, not an actor or a replay running: the command does nothing.
    static bool RefusesCommand(const GameObjectPtr& object);
    // CanStandAt for an actor a command has taken, with the command's collision type and
    // restricted flag (GetCommandCollisionType), which the test need not find again.
    static bool StandsAt(const GameObjectPtr& actor, const String& type, const cPosition& target, float direction,
                         const GameObjectPtr& interactor, AnimCode code, bool restricted);
    template <class T> static bool SetMarked(const GameObjectPtr& object, HashKey key, const T& value);
    // The five steps of a mode setter.
    template <class T>
    static void SetActorVariable(const GameObjectPtr& actor, HashKey key, const T& value, bool duringReplay);
    // A path of more than one point goes and the path change is flagged.
    static void DropPath(const GameObjectPtr& actor);
    static void ClearTargetPosition(const GameObjectPtr& actor);
    static void SetTargetAnimation(const GameObjectPtr& actor, AnimCode code);
    // INTERACTORID and, with an interactor, its place, heading, the difference and the node.
    static void SetInteractorData(const GameObjectPtr& actor, const GameObjectPtr& interactor,
                                  int32 difference, const String& nodeName);
    // The COLLIDING latch of the placement services.
    static void LatchColliding(const GameObjectPtr& actor);
    // StartTargetMove; whileBlending restarts the move also while BLENDTIME is above 0.
    static void StartMove(const GameObjectPtr& actor, const NiPoint3& translation, const NiPoint3& rotation,
                          AnimCode code, bool whileBlending);
    // TRANSLATION z and ROTATION x, y from the stand height, or the ground height.
    static void Snap(const GameObjectPtr& object, bool standHeight);

public:
    // The movement step and what it is made of.
    static bool SetAnimation(GameObjectPtr actor, AnimCode code);
    static void StartMoveBlend(GameObjectPtr actor, const NiPoint3& translation, const NiPoint3& rotation,
                               float blendTime, int32 mode);
    static void ComputeInteractionTarget(GameObjectPtr actor, GameObjectPtr interactor, AnimCode code);
    static void UpdateMovement(GameObjectPtr actor);

    // The move blend: the move the actor shows now, a new one blended in from it, the blend
    // time and mode of a change of animation, and the switch of the current animation (true
    // when it changed). ApplyAnimation starts the code a movement step chose.
    static void EvaluateMoveBlend(GameObjectPtr actor, NiPoint3& translation, NiPoint3& rotation);
    static float BlendTimeFor(GameObjectPtr actor, AnimCode code, int32& mode);
    static void ResetBlendTime(GameObjectPtr actor);
    static void ApplyAnimation(GameObjectPtr actor, AnimCode& code);
    static float GetHeading(GameObjectPtr object);
    static float GetMoveTime(GameObjectPtr object);
    static bool IsBlending(GameObjectPtr object);
    static bool IsAnimationRunning(GameObjectPtr object);
    static bool IsAttachedAnimation(GameObjectPtr object);
    // Playing an animation bound to the object it interacts with (a code below 700 of the
    // attached kind): an order now would tear it out of its interactor.
    static bool IsInInteractionAnimation(GameObjectPtr object);
    static bool IsInTransition(GameObjectPtr object);

    // Interactors: whether the interactor is still where the interaction began (INTERACTORDIFF
    // mesh units, a quarter turn), and one update of a transition or of an attached actor.
    static bool IsInteractorInPlace(GameObjectPtr actor);
    static void UpdateTransition(GameObjectPtr actor, AnimCode& code);
    static void UpdateAttached(GameObjectPtr actor, AnimCode& code);

    // Collision-checked steps: a free step in the actor's frame (x forward, y sideways, z up;
    // a probe changes nothing), a distance along the path (a blocked one drops the path), a
    // probe toward a heading. Blocked steps hand back the blocker and the rest's heading (-1).
    static bool MoveStep(GameObjectPtr actor, GameObjectPtr& blocker, const NiPoint3& step,
                         float& restHeading, bool probe);
    static bool AdvanceOnPath(GameObjectPtr actor, const NiPoint3& step, GameObjectPtr& blocker);
    static bool IsBlockedToward(GameObjectPtr actor, float heading, float distance, GameObjectPtr& blocker,
                                float& restHeading);
    static void DestroyPath(GameObjectPtr object);

    // Ground, water and floors after a step: height, tilt, slope codes and, in gravity mode,
    // the vertical mode from the blended move's rise (ground G, stand height S).
    static void AdaptToTerrain(GameObjectPtr actor, AnimCode& code);
    static void UpdateVerticalMode(GameObjectPtr actor, AnimCode& code, float G, float S);
    static void AdaptIndoor(GameObjectPtr actor, AnimCode& code);
    // The point's height on the building's ramp (or floor), with the ramp's normal where the
    // point lies within it.
    static NiPoint3 ProjectOntoRamp(GameObjectPtr ramp, const NiPoint3& point, NiPoint3& normal);
    static bool IsLandInteractor(GameObjectPtr actor);
    static bool IsWaterInteractor(GameObjectPtr actor);
    static bool IsAtTargetPosition(GameObjectPtr actor);

    // The parts of the movement step: along the path, turning to TARGETDIR, moving freely,
    // stopping short of the path's end; deltas are signed in (-pi, pi].
    static void FollowPath(GameObjectPtr actor, AnimCode& code);
    static void TurnToTargetDirection(GameObjectPtr actor, AnimCode& code);
    static void MoveFree(GameObjectPtr actor, AnimCode& code);
    static void StopBeforeTarget(GameObjectPtr actor, AnimCode& code);
    // Whether the current animation may give way to the next without first standing.
    static bool CanSwitchAnimation(AnimCode current, AnimCode next);
    static float GetTargetDirectionDelta(GameObjectPtr actor);
    static float GetPathHeadingDelta(GameObjectPtr actor);
    static float GetRemainingPathLength(GameObjectPtr actor);
    static float SafeAsin(float x);
};
