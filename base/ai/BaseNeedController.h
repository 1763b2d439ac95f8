#pragma once
// The need arithmetic of people and animals: each update raises the satisfaction of the
// needs an object is being served at each need's speed, and on a slower period lowers all
// its needs at each need's rate, moving the most urgent need towards the front of its
// NEEDLIST. Which needs are served and what a satisfied need sets off is the derived
// controller's business (its hooks below).
#include <set>

#include "base/ai/AIController.h"
#include "base/gameobject/AnimCode.h"
#include "base/gameobject/NeedCode.h"

class BaseNeedController : public AIController
{
public:
    static constexpr int32 kAnimationCount = 700;
    static constexpr int32 kNeedCount = 502;
    // The AI state in which no need changes.
    static constexpr int32 kSuspendedState = 18;

    BaseNeedController();

    // Reads the scales, the decrease interval and the exertions from the parameter object.
    bool Initialize() override;
    // One update of one object: the satisfaction pass, and on its decrease ticks the
    // decrease pass.
    void UpdateObject(GameObjectPtr object);
    // True when need a (at satisfaction sa) is more urgent than need b (at sb).
    static bool ComparePriority(NeedCode a, float satisfactionA, NeedCode b, float satisfactionB);

    virtual void Unused() {}
    // Adds amount (after AdjustSatisfaction) up to 1; the result of OnNeedSatisfied when the
    // need became satisfied, else false.
    virtual bool SatisfyNeed(GameObjectPtr object, NeedCode need, float amount);
    // Takes amount (after AdjustDecrease) off, down to 0.
    virtual void DecreaseNeed(GameObjectPtr object, NeedCode need, float amount);
    // Fills the served needs; false skips the satisfaction pass.
    virtual bool PrepareSatisfaction(GameObjectPtr) { return false; }
    virtual void AdjustDecrease(GameObjectPtr, NeedCode, float&) {}
    virtual void AdjustSatisfaction(GameObjectPtr, NeedCode, float&) {}
    virtual bool OnNeedSatisfied(GameObjectPtr, NeedCode) { return false; }
    virtual void OnSatisfactionIncreased(GameObjectPtr, NeedCode, float) {}
    virtual void OnSatisfactionDecreased(GameObjectPtr, NeedCode, float) {}

    std::set<NeedCode> m_ServedNeeds;
    float m_fSecondsPerInterval = 0.0f;
    float m_fSecondsPerDecrease = 0.0f;
    int32 m_iDecreaseInterval = 1;
    STDvector<float> m_Exertion;
    float m_fNeedScale = 1.0f;
    float m_fSpeedScale = 1.0f;
    STDvector<float> m_NeedScales;
    STDvector<float> m_SpeedScales;

private:
    void SatisfactionPass(const GameObjectPtr& object, float seconds);
    void DecreasePass(const GameObjectPtr& object, float seconds);
    // The float of the entry's key when the entry defines it, else fallback.
    float ReadFloat(const String& key, float fallback);
};
