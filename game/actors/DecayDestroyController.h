#pragma once
// Wears objects out over game days: DECAY grows by DECAYSPEED a day (a hundred times faster
// for a dropping in rain, at once to 1 for a soluble object in water too deep for it) and an
// object that reaches 1 is destroyed. An airplane's wear starts over instead, and its look
// follows it between its "undamaged" and "damaged" variants. Online clients and replays leave
// the values to the game they follow.
#include "base/ai/AIController.h"
#include "base/gameobject/GameObjectPtr.h"

class DecayDestroyController : public AIController
{
public:
    void OnUpdate(GameObjectPtr object) override;

private:
    float GrowthPerUpdate(const GameObjectPtr& object) const;
    static void ShowWear(const GameObjectPtr& airplane, float decay);
};
