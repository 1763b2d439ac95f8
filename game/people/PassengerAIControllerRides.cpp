// Getting about between seats and levels: from a ride's waiting seat onto a vehicle at its
// stop, and down the stairs at the end of a passage.
#include <set>

#include "base/ai/NeedCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectLinkManager.h"
#include "base/gameobject/ObjectSubordinator.h"
#include "game/actors/ActorController.h"
#include "game/actors/ActorMotionMath.h"
#include "game/objects/FindVariable.h"
#include "game/people/PassengerAIController.h"
#include "game/people/PeopleUse.h"
#include "platform/pathengine/cPosition.h"

namespace
{
constexpr NeedCode kRideNeed = NeedCode(39);
constexpr AnimCode kRideAtStop = AnimCode(198);
constexpr AnimCode kRideStairDown = AnimCode(166);

bool RideFlag(const GameObject& object, HashKey key)
{
    return FindValueOr<bool>(object, key, false);
}

// The last vehicle linked to the building that waits at its stop.
GameObjectPtr RideVehicleAtStop(const GameObjectPtr& building)
{
    ObjectLinkManager* links = ObjectLinkManager::GetInstance();
    GameObjectPtr waiting;
    for (uint32 n = 0;; ++n)
    {
        // The index rises until FindLinkedObject returns 0. An id that resolves to no object is
        // passed over and does not end the search.
        const uint32 id = links->FindLinkedObject(building, VEHICLE, n);
        if (id == 0)
            return waiting;
        const GameObjectPtr vehicle = actormotion::ObjectOfId(id);
        if (vehicle && FindValueOr<AnimCode>(*vehicle, ANIMATION, AnimCode(0)) == kRideAtStop)
            waiting = vehicle;
    }
}
} // namespace

// Moves the person from its waiting seat to a free place on the vehicle, and returns false without
// touching any count if a step finds no match. The seat's parent must be a building that offers
// need 39; ChooseSeatedActivityIndoors keeps a passenger seated under the same condition.
bool PassengerAIController::BoardRideVehicle(const GameObjectPtr& person, const GameObjectPtr& seat)
{
    if (!person || !seat || !ObjectSubordinator::Exists() || !ObjectLinkManager::Exists())
        return false;
    const GameObjectPtr building = actormotion::ObjectOfId(FindValueOr<uint32>(*seat, PARENTID, 0u));
    if (!building || !RideFlag(*building, BUILDING) ||
        !building->HasVariable<float>(NeedCodes::GetKey(NeedCodes::kKeyOffer, kRideNeed)))
        return false;
    const GameObjectPtr vehicle = RideVehicleAtStop(building);
    std::set<uint32> children;
    if (!vehicle || !ObjectSubordinator::GetInstance()->GetChildIds(vehicle, children))
        return false;
    // The set runs in ascending id, so the free place with the lowest id is taken.
    for (const uint32 id : children)
    {
        const GameObjectPtr place = actormotion::ObjectOfId(id);
        if (!place || !RideFlag(*place, MOUNTABLE) || FindValueOr<int32>(*place, INTERACTORCOUNT, 0) != 0)
            continue;
        // The new place is counted before the old seat and the building are released, and the
        // return that follows keeps the person from taking a second place.
        ChangeUserCount(place, 1);
        ActorController::Interact(person, place, AnimCode(FindValueOr<uint32>(*place, ANIMMOUNTED, 0u)));
        if (bool* indoor = FindVariable<bool>(*person, INDOOR))
            *indoor = false;
        ChangeUserCount(seat, -1);
        ChangeUserCount(building, -1);
        return true;
    }
    return false;
}

bool PassengerAIController::ClimbPassageStairs(const GameObjectPtr& actor, const GameObjectPtr& passage)
{
    // The passage needs a STAIRHEIGHT and fewer than two linked BRIDGE objects; with one link the
    // walk is still tried, with two it is refused.
    if (!actor || !passage || !ObjectLinkManager::Exists() || !passage->HasVariable<float>(STAIRHEIGHT) ||
        ObjectLinkManager::GetInstance()->CountLinkedObjects(passage, BRIDGE) >= 2)
        return false;
    cPosition place;
    float heading = -1.0f;
    // FindStairPlace fills in place and heading, so it must succeed before GoTo uses them.
    return ActorController::FindStairPlace(actor, place, passage, false, heading) &&
           ActorController::GoTo(actor, place, heading, kRideStairDown, passage, -1, true);
}
