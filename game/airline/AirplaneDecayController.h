#pragma once
// The wear of the airplanes: the condition falls while an airplane flies, and the look of the
// airplane and its parts follows it. Below kDirtThreshold a dirt layer hangs on them, more
// opaque the lower the condition; below kDamageThreshold parts with a "damaged" model show
// it; both go again when the condition rises. The controller itself runs nothing: the flight
// step calls DecayStep, and whoever changes a condition by hand (maintenance, the market,
// events, quests) calls UpdateWearLook. The decay speed comes from the balance through the
// airline's host.
#include "base/ai/AIController.h"
#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/Types.h"

class AirplaneDecayController : public AIController
{
public:
    static constexpr float kDirtThreshold = 0.95f;
    static constexpr float kDamageThreshold = 0.33f;

    // One step of dt AI ticks: a flying airplane (SCHEDULESTATE 4) loses its decay speed per
    // game hour, never below 0. Online clients and replays leave the condition alone.
    static void DecayStep(const GameObjectPtr& airplane, int32 dt);
    // The look of the object (when it is graphic) and of each of its direct children, in
    // ascending id order, for a change of the condition from oldCondition to newCondition.
    static void UpdateWearLook(const GameObjectPtr& object, float newCondition, float oldCondition);
    // The look of one object: the dirt's opacity, the dirt layer hung or taken off at the
    // dirt threshold, the damaged or undamaged model at the damage threshold.
    static void UpdateObjectLook(const GameObjectPtr& object, float newCondition, float oldCondition);
};
