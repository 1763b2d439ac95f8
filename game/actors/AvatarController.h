#pragma once
// The avatars' controller ("avatar"): the player's own avatar (PLAYERNUMBER 0) is steered by
// the player and uses the portals it walks into; the other players' avatars come and go
// with the player's presence in the private airport, wander, use portals, consume what
// they carry and look for what satisfies their needs. Everything else is the actor base's.
// The same room holds the replication of a target state change, which the game installs
// as the actor host's state-change slot.
#include "game/actors/ActorController.h"

class AvatarController : public ActorController
{
public:
    // Presence of the other players' avatars: nothing for the own avatar or in "meeting".
    void OnBasicUpdate(GameObjectPtr avatar) override;
    // The base's, except while following replicated or recorded variables.
    void OnUpdate(GameObjectPtr avatar) override;
    bool HandleState(GameObjectPtr avatar, int32 event, ActorMessage* message, int32 state) override;
    void OnMoveBlocked(GameObjectPtr avatar, GameObjectPtr blocker, float heading, AnimCode& next) override;
    void OnMoveContact(GameObjectPtr avatar, GameObjectPtr contact, float heading, AnimCode& next) override;
    // Reports the action to the quests once the avatar may take it up where it stands;
    // otherwise it stands.
    void OnStartAction(GameObjectPtr avatar, GameObjectPtr interactor, AnimCode& animation) override;
    bool OnInteractionTick(GameObjectPtr avatar, GameObjectPtr interactor, AnimCode animation) override;
    // A portal: urgency 1 and "goindoor"; anything else no action.
    AnimCode GetActionForObject(GameObjectPtr avatar, GameObjectPtr object, float& urgency) override;
    AnimCode EvaluateNeedObject(GameObjectPtr avatar, GameObjectPtr object, int32 need, float& value) override;
    // The avatar's rating, which the visitors share; the controller gives the places.
    static AnimCode RateNeedObjectFor(NavigatorController& controller, GameObjectPtr avatar, GameObjectPtr object,
                                      int32 need, float& value);
    // The steps of that rating which the passengers' own shares. The animation the target
    // serves the need with: the need's own, a provider's or cash point's INTERACTORANIM, its
    // ANIMMOUNTED above both, an attach animation's ANIMMOUNT in place of the attach.
    static AnimCode GetNeedAnimation(const GameObject& target, int32 need);
    // An attach animation needs the person's move; another actor's part serves only as the
    // person's interactor.
    static bool CanUseNeedObject(const GameObjectPtr& person, const GameObjectPtr& target, AnimCode code);
    // The target's offer, 0 for an actor indoors, an ill person (but at a toilet), a toilet
    // that is no building for one already relieved, something closed, anything but the held
    // item for eating, drinking, sweets and reading, and a bin before the held item is used
    // up; then scaled by DECAY (what a bin can still take, what an item has left).
    static float RateNeedOffer(const GameObjectPtr& person, const GameObjectPtr& target, int32 need, AnimCode code);
    // What an avatar (or a visitor, or a passenger) does with the item in its hand, rated by
    // the controller's own EvaluateNeedObject: drinks, eats, sweets or reads it; a used-up
    // one goes to one of the first bins of the garbage list, one path search per scan.
    static bool UseCarriedItem(ActorController& controller, GameObjectPtr avatar, GameObjectPtr item);
    static bool TakeToGarbage(ActorController& controller, GameObjectPtr avatar, GameObjectPtr item, int32& need);
    // Computer-controlled avatars consume what they carry or take it to the garbage.
    bool ChooseNeedTarget(GameObjectPtr avatar, int32& need, bool hereOnly) override;
    // Back through a portal to the location the avatar came from.
    bool ChooseWalkTarget(GameObjectPtr avatar) override;
    bool PlayIdleAnimation(GameObjectPtr avatar) override;

    // The state change goes to the other side of an online game: from the location service
    // to every client, from a client to the location service; nothing in single play.
    static void ReplicateStateChange(GameObjectPtr object, int32 state);

    // How far a blocked avatar walks away, with and without a free direction.
    static constexpr float kStepAsideDistance = 100.0f;
    static constexpr float kWalkAwayDistance = 200.0f;
    // Rated targets lie within this square distance in x and y.
    static constexpr float kMaxTargetDistanceSquared = 2250000.0f;
    // The chance per basic update that a computer-controlled avatar goes home.
    static constexpr double kReturnChance = 0.02;

private:
    void TickIdle(GameObjectPtr avatar);
    void TickWalking(GameObjectPtr avatar);
    // The base's checks of a walk; true when one of them decided.
    bool CheckWalk(GameObjectPtr avatar);
    // The portal is used for the current user's avatar; true when that acted.
    static bool UsePortalAhead(GameObjectPtr avatar, GameObjectPtr portal);
    bool AvoidAsNpc(GameObjectPtr avatar, float heading, AnimCode& next);
    // Online clients and replays follow what others decided.
    static bool FollowsOthers();
};
