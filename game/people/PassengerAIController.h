#pragma once
// The passengers' controller. So far the step the cabin viewer needs: each basic update of
// a passenger goes to the seat hook, which the cabin viewer installs while it exists;
// walking, boarding and the passengers' needs come with the people's AI.
#include "base/ai/AIController.h"
#include "base/gameobject/GameObjectPtr.h"

class PassengerAIController : public AIController
{
public:
    using SeatHook = void (*)(const GameObjectPtr& passenger);
    // Null removes the hook.
    static void SetSeatHook(SeatHook hook) { s_pSeatHook = hook; }
    static SeatHook GetSeatHook() { return s_pSeatHook; }

    void OnBasicUpdate(GameObjectPtr passenger) override;

private:
    static inline SeatHook s_pSeatHook = nullptr;
};
