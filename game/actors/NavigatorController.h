#pragma once
// The actors' influence area: the square around an actor's position within which it notices
// objects and places, and the two reactions of a moving actor to what stops it. The actor
// controller above gives the reactions their bodies.
#include "base/gameobject/AnimCode.h"
#include "game/actors/StateMachine.h"
#include "platform/pathengine/cPosition.h"

class NavigatorController : public StateMachine
{
public:
    // The movement step could not go on; blocker is what stood in the way, if anything.
    virtual void OnMoveBlocked(GameObjectPtr /*actor*/, GameObjectPtr /*blocker*/, float /*heading*/,
                               AnimCode& /*next*/)
    {
    }
    virtual void OnMoveContact(GameObjectPtr /*actor*/, GameObjectPtr /*other*/, float /*heading*/,
                               AnimCode& /*next*/)
    {
    }
    // The object has a float INFLUENCERADIUS.
    virtual bool HasInfluenceRadius(GameObjectPtr object);
    // POSITION.
    virtual cPosition GetPosition(GameObjectPtr object);
    virtual float GetInfluenceRadius(GameObjectPtr object);
    virtual void SetInfluenceRadius(GameObjectPtr object, float radius);
    virtual float GetMaxInfluenceRadius(GameObjectPtr object);
    virtual bool IsObjectInInfluence(GameObjectPtr object, GameObjectPtr other);
    // The position lies in the square of half-size radius around GetPosition.
    virtual bool IsPositionInInfluence(GameObjectPtr object, const cPosition& position);
};
