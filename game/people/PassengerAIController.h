#pragma once
// The passengers' controller. So far the step the cabin viewer needs: each basic update of
// a passenger goes to the people's host (PeopleHost), which seats it while the viewer is shown;
// walking, boarding and the passengers' needs come with the people's AI.
#include "base/ai/AIController.h"
#include "base/gameobject/GameObjectPtr.h"

class PassengerAIController : public AIController
{
public:
    void OnBasicUpdate(GameObjectPtr passenger) override;
};
