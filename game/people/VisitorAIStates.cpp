// The visitor's own steps of the state machine the people share (PersonAIController.cpp): the
// urges of each tick, and outdoors the end of a visitor nobody can show. The choices
// themselves are in VisitorAIChoices.cpp, the uses of seats, shops and passages in
// VisitorAIPurchases.cpp.
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "game/actors/StateQueryBounds.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/FindVariable.h"
#include "game/people/VisitorAIController.h"
#include "platform/pathengine/cPosition.h"

namespace
{
bool StateFlag(const GameObject& object, HashKey key)
{
    return FindValueOr<bool>(object, key, false);
}

// It belongs to no state or location, but did before. A level's own visitor, never moved,
// has none of them and stays with the location that keeps it.
bool HasLeftEveryLocation(const GameObject& visitor)
{
    const bool nowhere = FindValueOr<String>(visitor, APPSTATE, String()).empty() &&
                         FindValueOr<WString>(visitor, APPLOCATION, WString()).empty();
    const bool somewhereBefore = !FindValueOr<String>(visitor, APPLASTSTATE, String()).empty() ||
                                 !FindValueOr<WString>(visitor, APPLASTLOCATION, WString()).empty();
    return nowhere && somewhereBefore;
}
} // namespace

bool VisitorAIController::IsVisitorBusy(const GameObjectPtr& visitor)
{
    return visitor && (IsAnimationRunning(visitor) || IsInTransition(visitor) || IsBlending(visitor) ||
                       IsAttachedAnimation(visitor) || StateFlag(*visitor, INDOOR));
}

void VisitorAIController::TickCatchAll(const GameObjectPtr& visitor)
{
    UpdateCondition(visitor, 0);
    CheckUrges(visitor);
}

void VisitorAIController::TickOutdoors(const GameObjectPtr& visitor)
{
    if (!GetGravityMode(visitor))
        return;
    if (HasLeftEveryLocation(*visitor))
    {
        // Nothing can show or reach it any more.
        AppGameObject::DestroyObject(visitor->GetId(), false, 0);
        return;
    }
    // The outdoors bounds have no mesh origin.
    const cPosition here = FindValueOr<cPosition>(*visitor, POSITION, cPosition());
    const StateQueryBounds bounds(FindValueOr<float>(*visitor, INFLUENCERADIUS, 0.0f), cPosition(here.x, here.y, -1));
    ActOutdoors(visitor);
}
