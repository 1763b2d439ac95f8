/*
 * Tests whether a position or object lies in an actor's influence square, and gives access to the
 * variables behind it. Both tests end in IsPositionInInfluence, which asks the virtual GetPosition
 * and GetInfluenceRadius, so overriding either one moves or resizes the area for both. A null
 * object gives false, 0 or a default position.
 */
#include "game/actors/NavigatorController.h"

#include <algorithm>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"

bool NavigatorController::HasInfluenceRadius(GameObjectPtr object)
{
    return object && object->HasVariable<float>(INFLUENCERADIUS);
}

cPosition NavigatorController::GetPosition(GameObjectPtr object)
{
    return object ? object->GetVariable<cPosition>(POSITION) : cPosition();
}

float NavigatorController::GetInfluenceRadius(GameObjectPtr object)
{
    return object ? object->GetVariable<float>(INFLUENCERADIUS) : 0.0f;
}

// Changes an existing radius only, and does not hold it to MAXINFLUENCERADIUS.
void NavigatorController::SetInfluenceRadius(GameObjectPtr object, float radius)
{
    if (object && object->HasVariable<float>(INFLUENCERADIUS))
        object->GetVariable<float>(INFLUENCERADIUS) = radius;
}

float NavigatorController::GetMaxInfluenceRadius(GameObjectPtr object)
{
    return object ? object->GetVariable<float>(MAXINFLUENCERADIUS) : 0.0f;
}

bool NavigatorController::IsObjectInInfluence(GameObjectPtr object, GameObjectPtr other)
{
    if (!other)
        return false;
    return IsPositionInInfluence(object, other->GetVariable<cPosition>(POSITION));
}

bool NavigatorController::IsPositionInInfluence(GameObjectPtr object, const cPosition& position)
{
    if (!object)
        return false;
    // A square, not a circle; the squares in 64 bits so that far positions cannot wrap.
    const cPosition centre = GetPosition(object);
    const float radius = GetInfluenceRadius(object);
    const int64 dx = static_cast<int64>(position.x) - centre.x;
    const int64 dy = static_cast<int64>(position.y) - centre.y;
    // The edge counts as inside: with radius 5 and an offset of (3, 5), 25 >= 25 holds, though a
    // circle would leave that point out.
    return radius * radius >= static_cast<float>(std::max(dx * dx, dy * dy));
}
