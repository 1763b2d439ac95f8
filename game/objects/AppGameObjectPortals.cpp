/*
 * Places an actor that enters a location: beside the portal that leads back to where it came from,
 * on an entrance, or else in the middle of the map. EnterPortal chooses the target among the
 * objects the manager has indexed by key, PortalPlaceAt turns it into a position and an angle, and
 * the host moves and turns the actor. Activation follows, then the search for a free place for
 * passengers and avatars, and last the interactor and AI state. APPLASTSTATE and APPLASTLOCATION
 * drive the choice of portal, and APPLOCATIONCHANGE is cleared once the actor is placed.
 */
#include <algorithm>
#include <cmath>
#include <map>

#include "base/ai/CollisionSystemImpl.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/terrain/TerrainImpl.h"
#include "base/utils/BaseApplication.h"
#include "base/utils/FileFunctions.h"
#include "base/utils/MTRand.h"
#include "engine/main/NiPoint3.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/ObjectsHost.h"

namespace
{
// atan(1) is a quarter of pi, so eight of them make a full turn in radians.
const float kPortalTwoPi = 8.0f * std::atan(1.0f);
constexpr float kPortalFreePlaceRadius = 500.0f;
constexpr float kPortalMapMiddleHeight = 1500.0f;
constexpr int32 kPortalStandAnimation = 110;
constexpr int32 kPortalStateIndoor = 3;
constexpr int32 kPortalStateOutdoor = 2;

// Brings an angle into the range from 0 up to, but not including, a full turn: -1 becomes about
// 5.28 and 7 about 0.72. It takes one step per turn, so it suits angles that are few turns away.
float PortalWrap(float angle)
{
    while (angle < 0.0f)
        angle += kPortalTwoPi;
    while (angle >= kPortalTwoPi)
        angle -= kPortalTwoPi;
    return angle;
}

// The objects listed under key with ACTIVE set, in ascending id order.
STDvector<GameObjectPtr> PortalActiveUnderKey(HashKey key)
{
    STDvector<GameObjectPtr> out;
    GameObjectManager* manager = GameObjectManager::GetInstance();
    const auto found = manager->m_HashKeyIndex.find(key);
    if (found == manager->m_HashKeyIndex.end())
        return out;
    // Sorting by id makes the result independent of the index's own order. That matters to the
    // callers: one keeps the last match, the other picks by position in the list.
    std::map<uint32, GameObjectPtr> ordered;
    for (const auto& [id, object] : found->second)
        if (object && object->GetBoolVariable(ACTIVE))
            ordered.emplace(id, object);
    for (auto& [id, object] : ordered)
        out.push_back(object);
    return out;
}

// Whether a portal's target leads back to where the actor came from.
bool PortalTargetMatches(const String& state, const WString& location, const String& lastState,
                         const WString& lastLocation)
{
    // Without a network the state must match, and an empty target location accepts any last
    // location. On the location service either match is enough, and an empty location matches just
    // an empty last one. In other modes no portal leads back.
    if (HasNetworkMode(BaseApplication::kNoNetwork))
        return state == lastState && (location.empty() || location == lastLocation);
    if (HasNetworkMode(BaseApplication::kLocationService))
        return state == lastState || location == lastLocation;
    return false;
}

bool PortalLeadsBack(const GameObjectPtr& portal, const String& lastState, const WString& lastLocation)
{
    // PORTAL takes precedence: its single target decides, and the target lists are not read even
    // if MULTITARGETPORTAL is set too.
    if (portal->GetBoolVariable(PORTAL))
        return PortalTargetMatches(portal->GetVariable<String>(TARGETSTATE),
                                   portal->GetVariable<WString>(TARGETLOCATION), lastState, lastLocation);
    if (!portal->GetBoolVariable(MULTITARGETPORTAL))
        return false;
    const STDvector<String>& states = portal->GetVariable<STDvector<String>>(TARGETSTATELIST);
    const STDvector<WString>& locations = portal->GetVariable<STDvector<WString>>(TARGETLOCATIONLIST);
    for (std::size_t i = 0; i < states.size(); ++i)
    {
        // A location list shorter than the state list reads as empty locations.
        const WString location = i < locations.size() ? locations[i] : WString();
        if (PortalTargetMatches(states[i], location, lastState, lastLocation))
            return true;
    }
    return false;
}

// The loops do not stop at a match, so the last one wins: the highest id within a key, and a
// multi-target portal over a plain one. If portals 12 and 40 and multi-target portal 7 all lead
// back, 7 is chosen.
GameObjectPtr PortalFindLeadingBack(const String& lastState, const WString& lastLocation)
{
    GameObjectPtr chosen;
    for (const HashKey key : {PORTAL, MULTITARGETPORTAL})
        for (const GameObjectPtr& candidate : PortalActiveUnderKey(key))
            if (PortalLeadsBack(candidate, lastState, lastLocation))
                chosen = candidate;
    return chosen;
}

bool PortalServesActor(const GameObjectPtr& entrance, const WString& actorName)
{
    if (!entrance->HasVariable<STDvector<WString>>(LOCATIONENTRANCEFOR))
        return false;
    const STDvector<WString>& names = entrance->GetVariable<STDvector<WString>>(LOCATIONENTRANCEFOR);
    return std::find(names.begin(), names.end(), actorName) != names.end();
}

bool PortalIsNamed(const GameObjectPtr& entrance, const WString& entryName)
{
    for (const HashKey key : {OBJECTNAME, OBJECTMARKER})
        if (entrance->HasVariable<WString>(key) && entrance->GetVariable<WString>(key) == entryName)
            return true;
    return false;
}

// Tries entrances with the given name or marker first, then those whose LOCATIONENTRANCEFOR lists
// the actor's name. An entry name that fits no entrance therefore falls through to the second
// search instead of failing.
GameObjectPtr PortalFindEntrance(const GameObjectPtr& actor, const WString& entryName)
{
    const STDvector<GameObjectPtr> entrances = PortalActiveUnderKey(LOCATIONENTRANCE);
    STDvector<GameObjectPtr> candidates;
    if (!entryName.empty())
        for (const GameObjectPtr& entrance : entrances)
            if (PortalIsNamed(entrance, entryName))
                candidates.push_back(entrance);
    if (candidates.empty())
        for (const GameObjectPtr& entrance : entrances)
            if (PortalServesActor(entrance, actor->GetName()))
                candidates.push_back(entrance);
    // The test for empty must come first, as size() - 1 would wrap around on an empty list. With
    // three candidates the bound passed is 2, the last index.
    if (!candidates.empty())
        return candidates[MTRand::Instance()->RandIntMax(static_cast<uint32>(candidates.size() - 1))];
    // This last resort does not check ACTIVE, unlike the searches above. A null result sends the
    // actor to the middle of the map.
    GameObjectPtr unique;
    GameObjectManager::GetInstance()->GetObjectByHashKey(LOCATIONENTRANCE, &unique);
    return unique;
}

// Writes both position and angle on each path. The entrance's angle is handed back as it is, so
// the caller still has to wrap it.
void PortalPlaceAt(const GameObjectPtr& actor, const GameObjectPtr& chosen, bool viaPortal, bool viaEntrance,
                   NiPoint3& position, float& angle)
{
    if (chosen && viaPortal &&
        (chosen->GetBoolVariable(PORTAL) || chosen->GetBoolVariable(MULTITARGETPORTAL)))
    {
        angle = PortalWrap(chosen->GetVariable<NiPoint3>(ROTATION).z);
        // The actor stands clear of the portal by three times its own DIMENSION.x plus the
        // portal's: 10 and 50 give 80. At angle 0 that is 80 along x; at a quarter turn it is 80
        // towards lower y, because the angle is negated.
        const float distance =
            3.0f * actor->GetVariable<NiPoint3>(DIMENSION).x + chosen->GetVariable<NiPoint3>(DIMENSION).x;
        const NiPoint3& at = chosen->GetVariable<NiPoint3>(TRANSLATION);
        position.x = at.x + distance * std::cos(-angle);
        position.y = at.y + distance * std::sin(-angle);
        // The height is that of the terrain at the new point, not the portal's, as the ground may
        // differ 80 units away.
        position.z = TERRAINIMPL()->GetHeight(position.x, position.y, !actor->GetBoolVariable(OBSTACLE));
        return;
    }
    if (chosen && viaEntrance && chosen->GetBoolVariable(LOCATIONENTRANCE))
    {
        position = chosen->GetVariable<NiPoint3>(TRANSLATION);
        angle = chosen->GetVariable<NiPoint3>(ROTATION).z;
        return;
    }
    // Reached without a target, or with one that fails the flag tests above. A world size of 8000
    // gives (4000, 4000, 1500).
    const float half = TERRAINIMPL()->GetWorldSize() / 2.0f;
    position = NiPoint3(half, half, kPortalMapMiddleHeight);
    angle = 0.0f;
}

// Passengers and avatars entering together must not stand in one another: the nearest free
// place within reach, keeping the point's fractions and height.
void PortalMoveToFreePlace(const GameObjectPtr& actor, const NiPoint3& position)
{
    CollisionSystemImpl* world = COLLISIONSYSTEM();
    cPosition free = world->GetPositionAtPoint(position.x, position.y);
    const String type =
        actor->HasVariable<String>(COLLISIONTYPE) ? actor->GetVariable<String>(COLLISIONTYPE) : String();
    // free goes in as the cell at the point and comes back as the place found. If none is found
    // within the radius, the actor stays where EnterPortal put it.
    if (!world->FindClosestFreePosition(type, actor, free, kPortalFreePlaceRadius, actor->GetBoolVariable(ACTOR)))
        return;
    // The part below the whole unit is carried over: 120.75 with a free.x of 123 gives 123.75.
    // floor keeps the fraction positive for negative coordinates as well.
    const float fx = position.x - std::floor(position.x);
    const float fy = position.y - std::floor(position.y);
    ObjectsHost::Get()->SetTranslation(
        actor, NiPoint3(static_cast<float>(free.x) + fx, static_cast<float>(free.y) + fy, position.z));
}
} // namespace

void AppGameObject::EnterPortal(GameObjectPtr& out, GameObjectPtr actor, const WString& entryName,
                                bool viaPortal, bool viaEntrance, bool onlyOnChange)
{
    // actor is a copy, so clearing out does not lose it even when the caller passes the same
    // pointer for both. out stays null on the early returns, and also when no target was found.
    out = nullptr;
    if (!actor)
        return;
    ObjectsHost* host = ObjectsHost::Get();
    // Comes before the test for a change, so an actor that is not placed anew still goes through
    // it.
    MoveToCurrentLocation(actor);
    // An actor without APPLOCATIONCHANGE counts as changed and is placed. An unchanged one keeps
    // its position and is merely activated if needed.
    if (onlyOnChange && actor->HasVariable<bool>(APPLOCATIONCHANGE) &&
        !actor->GetVariable<bool>(APPLOCATIONCHANGE))
    {
        if (!IsActive(actor))
            Activate(actor, true);
        return;
    }
    const String lastState =
        actor->HasVariable<String>(APPLASTSTATE) ? actor->GetVariable<String>(APPLASTSTATE) : String();
    const WString lastLocation = actor->HasVariable<WString>(APPLASTLOCATION)
                                     ? actor->GetVariable<WString>(APPLASTLOCATION)
                                     : WString();
    GameObjectPtr chosen;
    // Other objects than actors skip the portals and depend on viaEntrance. For an actor, a portal
    // that leads back wins over any entrance, named or not.
    if (viaPortal && actor->GetBoolVariable(ACTOR))
        chosen = PortalFindLeadingBack(lastState, lastLocation);
    if (!chosen && viaEntrance)
        chosen = PortalFindEntrance(actor, entryName);

    NiPoint3 position;
    float angle = 0.0f;
    PortalPlaceAt(actor, chosen, viaPortal, viaEntrance, position, angle);
    // Done before Activate, so that the activation hooks register the actor at its new place and
    // not at the old one.
    host->SetTranslation(actor, position);
    host->SetRotation(actor, PortalWrap(angle));
    if (!IsActive(actor))
        Activate(actor, true);
    if (actor->GetBoolVariable(PASSENGER) || actor->GetBoolVariable(AVATAR))
        PortalMoveToFreePlace(actor, position);
    host->Interact(actor, nullptr, kPortalStandAnimation);
    if (chosen && actor->GetBoolVariable(ACTOR))
    {
        const bool building = chosen->GetBoolVariable(BUILDING);
        const bool mountable = !building && chosen->GetBoolVariable(MOUNTABLE);
        if (actor->HasVariable<bool>(INDOOR))
            actor->GetVariable<bool>(INDOOR) = building;
        // Written and marked changed just when the id differs, so entering by the same building
        // again marks nothing. A building sets INDOOR and the indoor state; a mountable target
        // sets the interactor but counts as outdoor.
        if ((building || mountable) && actor->HasVariable<uint32>(INTERACTORID) &&
            actor->GetVariable<uint32>(INTERACTORID) != chosen->GetId())
        {
            actor->GetVariable<uint32>(INTERACTORID) = chosen->GetId();
            actor->SetVariableChanged<uint32>(INTERACTORID);
        }
        host->SetAIStateTarget(actor, building ? kPortalStateIndoor : kPortalStateOutdoor);
    }
    // Uses the change up: a later call with onlyOnChange leaves the actor where it is until the
    // flag is set again.
    if (actor->HasVariable<bool>(APPLOCATIONCHANGE))
        actor->GetVariable<bool>(APPLOCATIONCHANGE) = false;
    out = chosen;
}
