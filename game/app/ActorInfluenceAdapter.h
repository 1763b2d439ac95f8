#pragma once
// An actor controller seen as the object model's controller: the object model asks its six
// influence questions under its own names, and the actors answer them under theirs. The
// game's object-model host hands one of these out for an object that names its actor
// controller, so that an object's influence is the one its controller gives (the staff's is
// their home's area, not the square round where they stand).
#include "base/gameobject/GameObjectController.h"

class NavigatorController;

class ActorInfluenceAdapter : public GameObjectController
{
public:
    explicit ActorInfluenceAdapter(NavigatorController& controller) : m_pController(&controller) {}

    bool HasInfluence(GameObjectPtr object) override;
    cPosition GetPosition(GameObjectPtr object) override;
    float GetInfluenceRadius(GameObjectPtr object) override;
    void SetInfluenceRadius(GameObjectPtr object, float radius) override;
    float GetMaxInfluenceRadius(GameObjectPtr object) override;
    bool IsInInfluence(GameObjectPtr object, const cPosition& position) override;

private:
    NavigatorController* m_pController;
};
