#include "game/people/PeopleFrame.h"

#include <cmath>

#include "base/ai/CDateImpl.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/BaseApplication.h"
#include "base/utils/FileFunctions.h"
#include "game/actors/MessageController.h"
#include "game/actors/NavigatorController.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/FindVariable.h"
#include "game/people/PeopleHost.h"

bool PeopleFrame::IsBehaviourOff()
{
    return HasNetworkMode(BaseApplication::kClient) || PeopleHost::Get()->IsReplaying();
}

bool PeopleFrame::IsStateTick(const GameObjectPtr& object, int32 event, const ActorMessage* message, int32 state,
                              bool& handled)
{
    handled = false;
    if (!object || IsBehaviourOff())
        return false;
    if (event == kEventMessage)
        handled = state == kStateAny && message && message->kind == kMessageAccepted;
    return event == kEventTick;
}

PeopleFrame::QueryScope::QueryScope(NavigatorController& controller, const GameObjectPtr& object)
    : m_Bounds(controller.GetInfluenceRadius(object), controller.GetPosition(object))
{
}

bool PeopleFrame::StepDecay(const GameObjectPtr& object, int32 interval)
{
    if (!object)
        return false;
    float* decay = FindVariable<float>(*object, DECAY);
    if (!decay)
        return false;
    const float* maximum = FindVariable<float>(*object, MAXDECAY);
    const float limit = maximum ? *maximum : 1.0f;
    if (!(limit > *decay))
        return false;
    // In floating point: an interval shorter than a day would be no step at all in integers.
    const int64 ticksPerDay = CDateImpl::Exists() ? GLOBALDATE()->GetTicksPerDay() : 0;
    if (ticksPerDay <= 0)
        return false;
    const float* speed = FindVariable<float>(*object, DECAYSPEED);
    const double step = double(interval) / double(ticksPerDay) * (speed ? *speed : 0.0);
    if (!std::isfinite(step))
        return false;
    // Compared as stored: a sum just short of the limit that rounds onto it must end the
    // object, or it would stay at the limit for good.
    const float grown = static_cast<float>(*decay + step);
    if (grown < limit)
    {
        *decay = grown;
        return false;
    }
    *decay = limit;
    AppGameObject::DestroyObject(object->GetId(), false, 0);
    return true;
}
