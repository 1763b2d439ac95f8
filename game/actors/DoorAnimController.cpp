#include "game/actors/DoorAnimController.h"

#include <algorithm>

#include "base/application/input/EventSystem.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "game/actors/DoorController.h"

namespace
{
// TIME one step towards MAXTIME (opening) or 0 (closing), kept within [0, MAXTIME] also
// when the data put it outside.
void StepDoorTime(GameObject& object, float dt, bool opening)
{
    if (!object.HasVariable<float>(TIME) || !object.HasVariable<float>(MAXTIME))
        return;
    const float end = std::max(object.GetVariable<float>(MAXTIME), 0.0f);
    float& time = object.GetVariable<float>(TIME);
    float next = opening ? time + dt : time - dt;
    if (!(next >= 0.0f))
        next = 0.0f;
    time = std::min(next, end);
}
} // namespace

void DoorAnimController::OnUpdate(GameObjectPtr door)
{
    if (!door || !door->GetBoolVariable(GRAPHIC))
        return;
    const bool own = door->GetBoolVariable(DODOORANIMFOROBJECT);
    const bool linked = door->GetBoolVariable(DODOORANIMFORLINKEDOBJECT);
    if (!own && !linked)
        return;
    // The object is updated every interval ticks: that is the time gone since the last update.
    const float dt = static_cast<float>(m_iInterval) * EVENTSYSTEM()->GetTickInterval();
    const bool opening = door->GetBoolVariable(DODOOROPENANIM);
    if (own)
        StepDoorTime(*door, dt, opening);
    if (linked)
        if (const GameObjectPtr building = DoorController::FindLinked(door, BUILDING))
            StepDoorTime(*building, dt, opening);
}
