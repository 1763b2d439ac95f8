/*
 * Drives the quest actors by state, with one question deciding most of it: does the actor have a
 * linked object? With one, FollowLeader moves it between outdoors and under way; without one, the
 * actor base's own choices and walk watching take over. The link is looked up anew on each tick,
 * so an actor that gains or loses it changes behaviour on the next one.
 */
#include "game/people/QuestActorController.h"

#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectLinkManager.h"
#include "game/actors/MessageController.h"
#include "game/objects/FindVariable.h"
#include "game/people/PeopleFrame.h"

namespace
{
bool HasLinkedObject(const GameObjectPtr& actor)
{
    // Id 0 stands for no link; only the first slot, index 0, is asked.
    return ObjectLinkManager::GetInstance()->GetLinkedId(actor, 0) != 0;
}
} // namespace

bool QuestActorController::HandleState(GameObjectPtr object, int32 event, ActorMessage* message, int32 state)
{
    bool handled = false;
    if (!PeopleFrame::IsStateTick(object, event, message, state, handled))
        return handled;
    switch (state)
    {
    case PeopleFrame::kStateAny:
    case PeopleFrame::kStateWaiting:
    case PeopleFrame::kStateParked:
        return true;
    case PeopleFrame::kStateStart:
        SetSmoothMode(object, 2);
        SetAIStateTarget(object, PeopleFrame::kStateOutdoors);
        return true;
    case PeopleFrame::kStateOutdoors:
    case PeopleFrame::kStateIndoors:
    case PeopleFrame::kStateUnderWay:
    case PeopleFrame::kStateAnimating:
    {
        // One scope serves all four states and lasts to the end of the block, so the queries of
        // whichever step runs fall within the same bounds.
        const PeopleFrame::QueryScope bounds(*this, object);
        if (state == PeopleFrame::kStateOutdoors)
            DecideOutdoors(object);
        else if (state == PeopleFrame::kStateIndoors)
            DecideIndoor(object);
        else if (state == PeopleFrame::kStateUnderWay)
            FollowWay(object);
        else
        {
            const AnimCode* animation = FindVariable<AnimCode>(*object, ANIMATION);
            OnInteractionTick(object, GetInteractor(object), animation ? *animation : AnimCode(0));
        }
        return true;
    }
    case PeopleFrame::kStateDecaying:
        PeopleFrame::StepDecay(object, m_iInterval);
        return true;
    // The passage and pausing states end here too and are reported as not handled.
    default:
        return false;
    }
}

void QuestActorController::DecideOutdoors(GameObjectPtr actor)
{
    if (!GetGravityMode(actor))
        return;
    if (HasLinkedObject(actor))
    {
        // When FollowLeader starts nothing, the actor stays outdoors and asks again next tick.
        // DecideIdle is not reached while the link exists, so a linked actor does not wander off
        // on its own.
        if (FollowLeader(actor, kAnimStand))
        {
            OnPathStart(actor, false);
            SetAIStateTarget(actor, PeopleFrame::kStateUnderWay);
        }
        return;
    }
    DecideIdle(actor);
}

void QuestActorController::FollowWay(GameObjectPtr actor)
{
    if (HasLinkedObject(actor))
    {
        // Called on every tick under way, not just once, so the walk keeps up with a linked object
        // that moves.
        if (!FollowLeader(actor, kAnimStand))
            SetAIStateTarget(actor, PeopleFrame::kStateOutdoors);
        return;
    }
    WatchWalk(actor);
}
