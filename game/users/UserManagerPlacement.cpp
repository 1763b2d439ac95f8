/*
 * Puts the user's objects in their places after a change of location: each is led in through an
 * entry, seated, switched on or switched off, depending on its flags and on the name of the
 * current state. OnLocationChanged gathers the objects in id order and passes them to
 * PlaceUserObject, which picks one branch for each; the airplanes follow at the end. ObjectsHost
 * and UsersHost do the actual moving, seating and testing. GetPlayerColor stands apart and only
 * reads an avatar's color.
 */
#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/GameObjectPtr.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/MTRand.h"
#include "base/utils/StringConversion.h"
#include "game/airline/AirplaneCtrl.h"
#include "game/airline/PortController.h"
#include "engine/main/NiColorA.h"
#include "engine/main/NiPoint3.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/ObjectsHost.h"
#include "game/objects/IndexedObjects.h"
#include "game/objects/ObjectsHost.h"
#include "game/users/UserManager.h"
#include "game/users/UsersHost.h"

namespace
{
constexpr int32 kTakeSeat = 129;
constexpr int32 kStandAt = 110;
constexpr int32 kScheduleAtAirplane = 8;
constexpr int32 kTargetWaiting = 2;
constexpr int32 kTargetSeated = 16;
// atan(1) is a quarter of pi, so eight times that is a full turn in radians.
const float kPlaceTwoPi = 8.0f * std::atan(1.0f);

String PlacementState()
{
    return ObjectsHost::Get()->GetCurrentStateName();
}

bool IsOneOf(const String& state, std::initializer_list<const char*> names)
{
    return std::any_of(names.begin(), names.end(), [&](const char* name) { return state == name; });
}

// Enters the current location through the named entry ("" the default entrance).
void EnterThrough(const GameObjectPtr& object, const char* entry)
{
    GameObjectPtr used;
    AppGameObject::EnterPortal(used, object, ToWide(entry), true, true, false);
}

// This and ActivateUnlessActive test the state first, so an object already in the wanted state is
// not switched again.
void DeactivateWhenActive(const GameObjectPtr& object)
{
    if (AppGameObject::IsActive(object))
        AppGameObject::Deactivate(object, true);
}

void ActivateUnlessActive(const GameObjectPtr& object)
{
    if (!AppGameObject::IsActive(object))
        AppGameObject::Activate(object, true);
}

// OBJECTNAME goes before the object's own name. TakeOwnSeat searches with the result, so renaming
// an avatar also changes which mount it looks for.
WString AvatarName(const GameObjectPtr& avatar)
{
    return avatar->HasVariable<WString>(OBJECTNAME) ? avatar->GetVariable<WString>(OBJECTNAME) : avatar->GetName();
}

// The mount that carries the avatar's name, when there is one.
void TakeOwnSeat(const GameObjectPtr& avatar)
{
    GameObjectPtr seat;
    // Without such a mount the avatar simply stays where it entered.
    if (GameObjectManager::GetInstance()->FindObjectByMarker(&seat, u"mount", AvatarName(avatar)))
        ObjectsHost::Get()->Interact(avatar, seat, kTakeSeat);
}

// HasVariable asks for one exact type, so the three integer types are tried in turn. A missing
// variable reads as 0, which makes FreeSeats count a mount without ANIMMOUNTED or INTERACTORCOUNT
// as free.
int32 LongOf(const GameObjectPtr& object, HashKey key)
{
    if (object->HasVariable<int32>(key))
        return object->GetVariable<int32>(key);
    if (object->HasVariable<uint16>(key))
        return object->GetVariable<uint16>(key);
    if (object->HasVariable<uint32>(key))
        return static_cast<int32>(object->GetVariable<uint32>(key));
    return 0;
}

float FloatOf(const GameObjectPtr& object, HashKey key)
{
    return object->HasVariable<float>(key) ? object->GetVariable<float>(key) : 0.0f;
}

// The actor is stopped first, so that a movement in progress does not carry it away from the new
// point.
void PutAt(const GameObjectPtr& actor, const NiPoint3& point, float angle)
{
    UsersHost::Get()->StopActor(actor);
    ObjectsHost::Get()->SetTranslation(actor, point);
    ObjectsHost::Get()->SetRotation(actor, angle);
}

// The free mounts a passenger may take, lowest id first.
STDvector<GameObjectPtr> FreeSeats()
{
    STDvector<GameObjectPtr> seats;
    // Mounts flagged USERSAVE are left out, as are inactive and occupied ones. Nothing is sorted
    // here; the order is the one GetIndexedObjects delivers.
    for (const GameObjectPtr& seat : GetIndexedObjects(MOUNTABLE))
        if (!seat->GetBoolVariable(USERSAVE) && AppGameObject::IsActive(seat) && LongOf(seat, ANIMMOUNTED) == 0 &&
            LongOf(seat, INTERACTORCOUNT) == 0)
            seats.push_back(seat);
    return seats;
}

// Spreads a waiting passenger over the terminal: a point around it, else a free seat,
// else a free place; without any it stays at its entry.
void SpreadPassenger(const GameObjectPtr& passenger)
{
    UsersHost* host = UsersHost::Get();
    MTRand* random = MTRand::Instance();
    const float radius = FloatOf(passenger, MAXINFLUENCERADIUS);
    const float angle = static_cast<float>(random->RandRange(0.0, kPlaceTwoPi));
    // Between a tenth and nine tenths of the radius: for a radius of 200, from 20 to 180. A
    // passenger without MAXINFLUENCERADIUS has radius 0 and so distance 0.
    const float distance = static_cast<float>(random->RandRange(0.1 * radius, 0.9 * radius));
    NiPoint3 point;
    // Both tests must pass. A point that is found but does not allow the interaction falls through
    // to the seats.
    if (host->FindPointAtDistance(passenger, angle, distance, point) &&
        host->CanInteractAt(passenger, point, kStandAt))
    {
        // The random angle serves twice, as the direction of the point and as the passenger's
        // rotation.
        PutAt(passenger, point, angle);
        return;
    }
    for (const GameObjectPtr& seat : FreeSeats())
        if (host->CanUseSeat(passenger, seat))
        {
            ObjectsHost::Get()->Interact(passenger, seat, kTakeSeat);
            // With the target set to seated, PlacePassenger no longer takes this passenger for a
            // waiting one.
            ObjectsHost::Get()->SetAIStateTarget(passenger, kTargetSeated);
            return;
        }
    if (host->FindFreePlace(passenger, radius, point))
        PutAt(passenger, point, angle);
}

// Passengers elsewhere are switched off. Those here are entered only when they are inactive and
// not kept by a flight, so a repeated call does not move one that is already placed.
void PlacePassenger(const GameObjectPtr& passenger)
{
    if (!AppGameObject::IsInCurrentLocation(passenger))
    {
        DeactivateWhenActive(passenger);
        return;
    }
    if (AppGameObject::IsActive(passenger) || UsersHost::Get()->IsKeptByFlight(passenger))
        return;
    EnterThrough(passenger, LongOf(passenger, SCHEDULESTATE) == kScheduleAtAirplane ? "arrival" : "locationentrance");
    // Read without a HasVariable test, so a passenger must carry APPSTATE.
    const String& state = passenger->GetVariable<String>(APPSTATE);
    if (UsersHost::Get()->GetAIStateTarget(passenger) == kTargetWaiting && IsOneOf(state, {"lounge", "airport"}))
        SpreadPassenger(passenger);
}

// The state name selects one of three outcomes: enter, enter and sit down, or wait switched off. A
// new state that has a scene must be added to one of the lists, or the last branch switches the
// avatar off there.
void PlaceOwnAvatar(const GameObjectPtr& avatar, const String& state)
{
    if (state == "meeting")
    {
        EnterThrough(avatar, "meetingroom");
        TakeOwnSeat(avatar);
    }
    else if (IsOneOf(state, {"airport", "airport_private", "lounge", "empty"}))
        EnterThrough(avatar, "");
    else if (IsOneOf(state, {"room", "adagency", "graveyard", "designeragency"}))
    {
        EnterThrough(avatar, "");
        TakeOwnSeat(avatar);
    }
    else if (state == "airplaneeditor")
        EnterThrough(avatar, "avatar");
    else
    {
        // A screen without a scene: the avatar waits there, switched off.
        AppGameObject::MoveToCurrentLocation(avatar);
        DeactivateWhenActive(avatar);
    }
}

// An NPC rival with the AI running appears only in a meeting, wherever it was before, or in the
// private airport if it is already there. For other rivals, or while the AI is halted, being in
// the location is enough. An NPC present in the lounge is thus switched off while the AI runs, but
// enters when it is halted.
void PlaceRivalAvatar(const GameObjectPtr& avatar, const String& state)
{
    const bool here = AppGameObject::IsInCurrentLocation(avatar);
    if (avatar->GetBoolVariable(NPC) && !UsersHost::Get()->IsAIHalted())
    {
        if (state == "meeting")
        {
            EnterThrough(avatar, "meetingroom");
            TakeOwnSeat(avatar);
            return;
        }
        if (here && state == "airport_private")
        {
            EnterThrough(avatar, "");
            return;
        }
    }
    else if (here)
    {
        EnterThrough(avatar, "");
        return;
    }
    DeactivateWhenActive(avatar);
}
} // namespace

void UserManager::OnLocationChanged()
{
    ErrorAt(u"UserManager", __LINE__)->Console(u"USERMANAGER::OnLocationChanged");
    // The objects are copied out first, because placing them runs code that may change the table
    // being walked. The sort then gives a fixed order of placement.
    STDvector<GameObjectPtr> objects;
    for (const auto& [id, object] : GameObjectManager::GetInstance()->m_Objects)
        if (object && object->GetBoolVariable(USERSAVE))
            objects.push_back(object);
    std::sort(objects.begin(), objects.end(),
              [](const GameObjectPtr& a, const GameObjectPtr& b) { return a->GetId() < b->GetId(); });
    for (const GameObjectPtr& object : objects)
        PlaceUserObject(object);
    // Comes after the loop, when the ports among the objects have been registered.
    AirplaneCtrl::RePlaceAirplanes();
    ErrorAt(u"UserManager", __LINE__)->Console(u"USERMANAGER::OnLocationChanged succeed");
}

// The order of the tests matters, since an object can carry several flags: an avatar that is also
// an ACTOR is placed as an avatar, and a passenger likewise as a passenger. An object with none of
// these flags is left alone.
void UserManager::PlaceUserObject(const GameObjectPtr& object)
{
    if (!object)
        return;
    const String state = PlacementState();
    if (object->GetBoolVariable(AVATAR))
    {
        if (object->GetId() == GetCurrentUserAvatarId())
            PlaceOwnAvatar(object, state);
        else
            PlaceRivalAvatar(object, state);
    }
    else if (object->GetBoolVariable(MARKET))
    {
        if (!object->GetBoolVariable(ACTIVE))
            AppGameObject::Activate(object, true);
    }
    else if (object->GetBoolVariable(PORT))
        PortController::RegisterPort(object->GetId());
    else if (object->GetBoolVariable(PASSENGER))
        PlacePassenger(object);
    else if (object->GetBoolVariable(VISITOR))
    {
        // Visitors are only switched on or off; they are not sent through an entry.
        if (AppGameObject::IsInCurrentLocation(object))
            ActivateUnlessActive(object);
        else
            DeactivateWhenActive(object);
    }
    else if (object->GetBoolVariable(ACTOR))
    {
        // An actor that is here and already active keeps its position; only an inactive one comes
        // in through the default entrance.
        if (!AppGameObject::IsInCurrentLocation(object))
            DeactivateWhenActive(object);
        else if (!AppGameObject::IsActive(object))
            EnterThrough(object, "");
    }
    else if (object->GetBoolVariable(OBSTACLE))
        DeactivateWhenActive(object);
}

// Gives the avatar's color with alpha always 1, whatever alpha is stored. White stands for a
// player without an avatar or without a color.
NiColorA UserManager::GetPlayerColor(int32 playerNumber)
{
    GameObjectPtr avatar;
    GetAvatarByPlayernumber(avatar, playerNumber);
    if (avatar && avatar->HasVariable<NiColorA>(COLOR))
    {
        const NiColorA& color = avatar->GetVariable<NiColorA>(COLOR);
        return NiColorA(color.r, color.g, color.b, 1.0f);
    }
    // COLOR may also be stored without alpha. That is a different type, which the test above does
    // not find.
    if (avatar && avatar->HasVariable<NiColor>(COLOR))
    {
        const NiColor& color = avatar->GetVariable<NiColor>(COLOR);
        return NiColorA(color.r, color.g, color.b, 1.0f);
    }
    return NiColorA(1.0f, 1.0f, 1.0f, 1.0f);
}
