#pragma once
// The need arithmetic of people and animals: each update raises the satisfaction of the
// needs an object is being served at each need's speed, and on a slower period lowers all
// its needs at each need's rate, moving the most urgent need towards the front of its
// NEEDLIST. Which needs are served and what a satisfied need sets off is the derived
// controller's business (its hooks below).
#include "base/ai/AIController.h"
#include "base/ai/NeedCodeSet.h"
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
    void UpdateObject(const GameObjectPtr& object);
    // True when need a (at satisfaction sa) is more urgent than need b (at sb).
    static bool ComparePriority(NeedCode a, float satisfactionA, NeedCode b, float satisfactionB);

    virtual void Unused() {}
    // Adds amount (after AdjustSatisfaction) up to 1; the result of OnNeedSatisfied when the
    // need became satisfied, else false.
    virtual bool SatisfyNeed(const GameObjectPtr& object, NeedCode need, float amount);
    // Takes amount (after AdjustDecrease) off, down to 0.
    virtual void DecreaseNeed(const GameObjectPtr& object, NeedCode need, float amount);
    // Fills the served needs; false skips the satisfaction pass.
    virtual bool PrepareSatisfaction(const GameObjectPtr&) { return false; }
    virtual void AdjustDecrease(const GameObjectPtr&, NeedCode, float&) {}
    virtual void AdjustSatisfaction(const GameObjectPtr&, NeedCode, float&) {}
    virtual bool OnNeedSatisfied(const GameObjectPtr&, NeedCode) { return false; }
    virtual void OnSatisfactionIncreased(const GameObjectPtr&, NeedCode, float) {}
    virtual void OnSatisfactionDecreased(const GameObjectPtr&, NeedCode, float) {}

    NeedCodeSet m_ServedNeeds;
    float m_fSecondsPerInterval = 0.0f;
    float m_fSecondsPerDecrease = 0.0f;
    int32 m_iDecreaseInterval = 1;
    STDvector<float> m_Exertion;
    float m_fNeedScale = 1.0f;
    float m_fSpeedScale = 1.0f;
    STDvector<float> m_NeedScales;
    STDvector<float> m_SpeedScales;

private:
    // Pointers to the need variables of one object, kept between its updates while no
    // variable has been erased and no object destroyed since they were found
    // (VariableRemovals), so that an update needs few lookups by key. Null where the object
    // lacked the variable then: that one is looked up again, as it may have been added since.
    // The needs are kept in NEEDLIST's order and swapped with it.
    struct KeptNeed
    {
        NeedCode code;
        float* satisfaction;
        float* speed;
        float* rate;
    };
    struct KeptVariables
    {
        const GameObject* owner = nullptr;
        uint32 id = 0;
        uint64 stamp = 0;
        int32* state = nullptr;
        STDvector<NeedCode>* list = nullptr;
        STDvector<KeptNeed> needs;
    };

    void SatisfactionPass(const GameObjectPtr& object, float seconds);
    void DecreasePass(const GameObjectPtr& object, float seconds);
    // The float of the entry's key when the entry defines it, else fallback.
    float ReadFloat(const String& key, float fallback);
    // The kept variables of the object, found anew when they are stale.
    KeptVariables& KeptOf(GameObject& object);
    // The kept variables of the object being updated while still good, else null.
    KeptVariables* CurrentKept(const GameObject& object) const;
    // The kept need of code, trying the index hint first; null when it is not kept.
    static KeptNeed* FindKept(KeptVariables& kept, NeedCode code, std::size_t hint);
    bool IsSuspended(GameObject& object);
    float* KeptSatisfaction(GameObject& object, NeedCode need);

    // From slot id modulo the size, a few on; the size a power of two at least twice the
    // objects'.
    STDvector<KeptVariables> m_Kept;
    KeptVariables* m_pCurrent = nullptr;
    // The index in NEEDLIST of the need being lowered or raised, for the hooks' lookups.
    std::size_t m_uCurrentNeed = 0;
};
