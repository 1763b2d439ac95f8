/*
 * Carries out requested state changes: the object leaves AISTATE with event 4, takes over
 * AISTATETARGET and enters it with event 3. A handler may ask for a further change by setting
 * AISTATECHANGE again; the next pass serves it, and once the budget is used up the flag waits for
 * the next call.
 */
#include "game/actors/StateMachine.h"

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "game/actors/ActorMotionMath.h"


void StateMachine::ProcessStateChange(GameObjectPtr object)
{
    if (!object)
        return;
    bool* change = FindVariable<bool>(*object, AISTATECHANGE);
    if (!change || !*change)
        return;
    for (int32 pass = 0; pass < kStateChangeBudget; ++pass)
    {
        // Handlers may add or drop variables, so each pass looks them up afresh.
        change = FindVariable<bool>(*object, AISTATECHANGE);
        // The flag is cleared before the handlers run, so a request they make is not lost.
        if (!change || !*change)
            return;
        *change = false;
        int32* state = FindVariable<int32>(*object, AISTATE);
        HandleState(object, 4, nullptr, state ? *state : 0);
        if (!StillExists(object))
            return;
        // Without a state or a target the state stays, yet the enter event is still sent.
        state = FindVariable<int32>(*object, AISTATE);
        const int32* target = FindVariable<int32>(*object, AISTATETARGET);
        if (state && target)
            *state = *target;
        HandleState(object, 3, nullptr, state ? *state : 0);
        if (!StillExists(object))
            return;
    }
}

bool StateMachine::SendEnter(GameObjectPtr object)
{
    HandleMessage(object, 3, nullptr);
    return true;
}

bool StateMachine::StillExists(const GameObjectPtr& object)
{
    return object && GameObjectManager::GetInstance()->PeekObject(object->GetId()) != nullptr;
}
