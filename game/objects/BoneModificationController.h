#pragma once
// Bends the spine of walking actors along the curve of their path or turning circle and
// turns their head towards the movement target. Only the rotation vectors and their
// active flags are written here; the graphics system turns the bones the actor's data
// names. No state of its own: everything lives in the actor's variables.
#include "base/ai/AIController.h"

class GameObject;

class BoneModificationController : public AIController
{
public:
    // Actors only; declares the rotation and active variables of the bends its data asks for.
    bool OnAddObject(GameObjectPtr object) override;
    void OnUpdate(GameObjectPtr object) override;

private:
    void UpdateSpine(GameObject& object, float dt);
    void UpdateHead(GameObject& object, float dt);
};
