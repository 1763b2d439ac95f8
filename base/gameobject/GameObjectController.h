#pragma once
// What a game object asks of the controller that currently drives it. The AI layer's
// moving-object controllers answer these; an object without a controller answers from
// its own variables instead.
#include "base/gameobject/GameObjectPtr.h"
#include "platform/pathengine/cPosition.h"

class GameObjectController
{
public:
    virtual ~GameObjectController();

    virtual bool HasInfluence(GameObjectPtr object) = 0;
    virtual cPosition GetPosition(GameObjectPtr object) = 0;
    virtual float GetInfluenceRadius(GameObjectPtr object) = 0;
    virtual void SetInfluenceRadius(GameObjectPtr object, float radius) = 0;
    virtual float GetMaxInfluenceRadius(GameObjectPtr object) = 0;
    virtual bool IsInInfluence(GameObjectPtr object, const cPosition& position) = 0;
};
