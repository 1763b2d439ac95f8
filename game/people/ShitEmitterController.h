#pragma once
// The dung of animals ("shitemitter"): while an object plays the dung animation after its
// blend, each update drops its EMITTERTARGET object on the ground behind it (at
// EMITTEROFFSET turned with its heading), or, when something lies within 10 units of the
// spot, lets the dung found there rot a step (DECAY - 0.02, not below 0). Nothing for an
// online client or during a replay, which take no objects on.
#include <set>

#include "base/ai/AIController.h"
#include "base/gameobject/GameObjectPtr.h"

class NiPoint3;

class ShitEmitterController : public AIController
{
public:
    static constexpr float kSearchRadius = 10.0f;
    static constexpr float kFreshDecay = 0.98f;
    static constexpr float kDecayStep = 0.02f;

    // False for an online client and during a replay.
    bool OnAddObject(GameObjectPtr object) override;
    void OnUpdate(GameObjectPtr object) override;

protected:
    // The objects within the radius of the spot (FindObjectsAround of the people's services).
    virtual std::set<uint32> FindObjectsAround(const NiPoint3& spot, float radius) const;

private:
    static void DropAt(const GameObjectPtr& object, const NiPoint3& spot);
};
