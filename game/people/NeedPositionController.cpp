/*
 * Keeps a usable place on record for those needs of an object that are met at a place. An update
 * walks a copy of the need list, tries the object's own position first and then the stored place,
 * and writes the result into the object's variable. The object's own actor controller does the
 * judging, so without one no place serves.
 */
#include "game/people/NeedPositionController.h"

#include "base/ai/CollisionSystemImpl.h"
#include "base/ai/NeedCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "engine/main/NiPoint3.h"
#include "game/actors/ActorController.h"
#include "game/actors/StateQueryBounds.h"
#include "game/objects/FindVariable.h"
#include "game/people/NeedController.h"
#include "game/people/PeopleServices.h"

namespace
{
// The range is tested first, so IsListNeed is not asked about codes outside the table.
bool IsPlaceNeed(NeedCode need)
{
    return need >= NeedController::kFirstNeed && need <= NeedController::kLastNeed && !NeedCodes::IsListNeed(need);
}

// A place that is not worth testing again: marked invalid, or off the ground mesh.
bool IsDeadPlace(const cPosition& place)
{
    if (place.cell == -1)
        return true;
    const CollisionSystemImpl* world = CollisionSystemImpl::Exists() ? COLLISIONSYSTEM() : nullptr;
    // Without a collision system or mesh the position cannot be checked, so the place counts as
    // worth testing.
    return world && world->m_pMesh && !world->IsValidPosition(place);
}
} // namespace

void NeedPositionController::OnUpdate(GameObjectPtr object)
{
    UpdateNeedPositions(object);
}

void NeedPositionController::UpdateNeedPositions(const GameObjectPtr& object)
{
    const STDvector<NeedCode>* list = object ? FindVariable<STDvector<NeedCode>>(*object, NEEDLIST) : nullptr;
    if (!list)
        return;
    // A copy: the controllers asked may change the list.
    const STDvector<NeedCode> needs = *list;
    for (const NeedCode need : needs)
        if (IsPlaceNeed(need))
            UpdateNeedPosition(object, need);
}

void NeedPositionController::UpdateNeedPosition(const GameObjectPtr& object, NeedCode need)
{
    if (!object || object->GetBoolVariable(COLLIDING))
        return;
    cPosition* place = FindVariable<cPosition>(*object, NeedCodes::GetKey(NeedCodes::kKeyPosition, need));
    if (!place)
        return;
    // Has to stay a named local: its bounds are meant to hold for the tests that follow, up to the
    // end of the method.
    const StateQueryBounds bounds(kQueryRadius, object->GetPosition());
    const cPosition* own = FindVariable<cPosition>(*object, POSITION);
    const NiPoint3* rotation = FindVariable<NiPoint3>(*object, ROTATION);
    // Without POSITION the fallback has cell -1, so it is already an invalid place if it gets
    // stored below.
    const cPosition here = own ? *own : cPosition(0, 0, -1);
    const float heading = rotation ? rotation->z : 0.0f;

    float value = 0.0f;
    if (own && RateNeedCellFor(object, here, heading, need, value))
    {
        *place = here;
        return;
    }
    if (IsDeadPlace(*place))
        return;
    const cPosition stored = *place;
    float length = 0.0f;
    // The tests stop at the first failure, and the path to the place is asked for last, when the
    // place is known to serve and to lie within the influence.
    const bool serves = RateNeedCellFor(object, stored, heading, need, value) && object->IsInInfluence(stored) &&
        ActorController::GetPathLengthTo(object, stored, heading, AnimCode(0), false, false, length);
    // Cell -1 is the mark that IsDeadPlace looks for, so later updates skip the stored place. The
    // x and y come from the object's own position.
    if (!serves)
        *place = cPosition(here.x, here.y, -1);
}

bool NeedPositionController::RateNeedCellFor(const GameObjectPtr& object, const cPosition& position, float heading,
                                             NeedCode need, float& value)
{
    value = 0.0f;
    ActorController* own = FindOwnController(object);
    return own && own->EvaluateNeedPosition(object, position, heading, static_cast<int32>(need), value) != 0;
}
