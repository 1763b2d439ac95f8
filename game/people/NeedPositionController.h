#pragma once
// The places of the place needs ("needposition"): for each need of an object that is
// satisfied at a place rather than at an object, a candidate place in "pos" + the need's
// name. The object's own position is taken when it serves the need; otherwise the stored
// place is tested again and marked invalid (cell -1) when it no longer serves, lies outside
// the object's influence or cannot be reached. An invalid place stays until the own position
// serves. The object's own actor controller judges the places (EvaluateNeedPosition).
#include "base/ai/AIController.h"
#include "base/gameobject/GameObjectPtr.h"
#include "base/gameobject/NeedCode.h"
#include "platform/pathengine/cPosition.h"

class NeedPositionController : public AIController
{
public:
    // The collision queries' half-size around the object while its places are tested.
    static constexpr float kQueryRadius = 3000.0f;

    void OnUpdate(GameObjectPtr object) override;

    // UpdateNeedPosition for every place need of NEEDLIST, in order.
    static void UpdateNeedPositions(const GameObjectPtr& object);
    // Nothing while COLLIDING, or for an object without the need's place variable.
    static void UpdateNeedPosition(const GameObjectPtr& object, NeedCode need);
    // The own controller's judgement of the place for the need; false, value 0, without one.
    static bool RateNeedCellFor(const GameObjectPtr& object, const cPosition& position, float heading,
                                NeedCode need, float& value);
};
