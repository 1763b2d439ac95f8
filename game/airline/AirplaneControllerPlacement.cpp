// Where an airplane is shown and how large: on the world map at its airports or along its
// flight, in the agencies, the graveyard, the hangar and the visualisation at their scales.
#include <cmath>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/MathFunctions.h"
#include "base/utils/SplinePath.h"
#include "base/utils/SplinePathManager.h"
#include "engine/main/NiPoint3.h"
#include "game/actors/ActorController.h"
#include "game/airline/AirlineHost.h"
#include "game/airline/AirplaneController.h"
#include "game/airline/PortController.h"

namespace
{
constexpr float kWorldMapScale = 0.04f;
constexpr float kAgencyScale = 0.075f;
constexpr float kGraveyardScale = 0.9f;
// Added to points of a world-map path only; the straight line between airports stays at the
// airports' height.
constexpr float kWorldMapFlightHeight = 50.0f;
// How far back in progress the second path point lies that gives the heading.
constexpr float kHeadingStep = 0.0001f;

// The scale the airplane declares, or the fallback; a scale that is not a number is none.
bool DeclaredScale(const GameObjectPtr& airplane, HashKey key, float& scale)
{
    // Infinity is turned away as well. On failure the caller's scale is left untouched, which is
    // how the fallback in ScaleOr and the 1.0 in PlaceAirplane survive.
    if (!airplane->HasVariable<float>(key) || !std::isfinite(airplane->GetVariable<float>(key)))
        return false;
    scale = airplane->GetVariable<float>(key);
    return true;
}

float ScaleOr(const GameObjectPtr& airplane, HashKey key, float fallback)
{
    float scale = fallback;
    DeclaredScale(airplane, key, scale);
    return scale;
}

String PlacementText(const GameObjectPtr& airplane, HashKey key)
{
    return airplane->HasVariable<String>(key) ? airplane->GetVariable<String>(key) : String();
}

// Null for an empty name, an unknown airport or an id without an object; PortPoint turns that into
// the origin.
GameObjectPtr PlacementPort(const String& name)
{
    GameObjectPtr port;
    if (!name.empty() && PortController::HasPort(name))
        GameObjectManager::GetInstance()->GetObject(PortController::GetPortId(name), &port);
    return port;
}

NiPoint3 PortPoint(const GameObjectPtr& port, HashKey key)
{
    return port && port->HasVariable<NiPoint3>(key) ? port->GetVariable<NiPoint3>(key) : NiPoint3(0.0f, 0.0f, 0.0f);
}

void PlaceAt(const GameObjectPtr& airplane, const NiPoint3& point, float heading)
{
    ActorController::SetTranslation(point, airplane);
    ActorController::SetRotation(airplane, heading);
}

// Along the flight: on its world-map path when it has one, else on the line between the
// airports, its progress from the distance still to fly.
void PlaceInFlight(const GameObjectPtr& airplane)
{
    const String last = PlacementText(airplane, LASTPORTNAME);
    const String target = PlacementText(airplane, TARGETPORTNAME);
    const float distance = PortController::GetDistance(last, target);
    const float left = airplane->HasVariable<float>(TARGETPORTDISTANCE) ? airplane->GetVariable<float>(TARGETPORTDISTANCE) : 0.0f;
    // Airports without a distance leave the airplane at its start rather than nowhere.
    float progress = distance > 0.0f ? 1.0f - left / distance : 0.0f;
    // Catches a remaining distance that is not finite. In the ordinary case a distance of 800 with
    // 200 left gives 0.75.
    if (!std::isfinite(progress))
        progress = 0.0f;
    // The path is filed under the airplane's own id.
    SplinePath* path = SplinePathManager::Exists() ? SPLINEPATHMANAGER()->GetPath(airplane->GetId()) : nullptr;
    if (path)
    {
        NiPoint3 point;
        NiPoint3 before;
        path->GetWorldPoint(progress, point);
        path->GetWorldPoint(progress - kHeadingStep, before);
        point.z += kWorldMapFlightHeight;
        // The heading uses x and y alone, so the height added above does not tilt it.
        PlaceAt(airplane, point, HeadingOfVector(point.x - before.x, point.y - before.y));
        return;
    }
    const NiPoint3 from = PortPoint(PlacementPort(last), TRANSLATION);
    const NiPoint3 to = PortPoint(PlacementPort(target), TRANSLATION);
    // A plain interpolation: from x 100 to x 300 at progress 0.75 the airplane stands at x 250.
    PlaceAt(airplane, from + (to - from) * progress, HeadingOfVector(to.x - from.x, to.y - from.y));
}

void PlaceOnWorldMap(const GameObjectPtr& airplane)
{
    // An airplane without SCHEDULESTATE counts as phase 0 and is shown at its last airport.
    const int32 phase = airplane->HasVariable<int32>(SCHEDULESTATE) ? airplane->GetVariable<int32>(SCHEDULESTATE) : 0;
    switch (phase)
    {
    case 0:
    case 1:
    case 7:
    case 8:
    {
        // Of the phases on the ground only 7 uses the target airport; 0, 1 and 8 use the last one.
        const GameObjectPtr port = PlacementPort(PlacementText(airplane, phase == 7 ? TARGETPORTNAME : LASTPORTNAME));
        // With no such airport the airplane keeps its present place and heading.
        if (port)
            PlaceAt(airplane, PortPoint(port, TRANSLATION), PortPoint(port, ROTATION).z);
        return;
    }
    case 4:
        PlaceInFlight(airplane);
        return;
    default:
        // Taking off and landing it is not drawn.
        PlaceAt(airplane, NiPoint3(0.0f, 0.0f, 0.0f), 0.0f);
        return;
    }
}
} // namespace

// Picks the scale from the host's state and the airplane's location, and moves the airplane only
// on the world map. It can be called repeatedly, since the graphic is rebuilt only when the scale
// changes.
void AirplaneController::PlaceAirplane(const GameObjectPtr& airplane)
{
    if (!airplane)
        return;
    const String state = AirlineHost::Get()->GetStateName();
    const WString location = airplane->HasVariable<WString>(APPLOCATION) ? airplane->GetVariable<WString>(APPLOCATION) : WString();
    // Holds for each state not named below, and in the hangar, sky and runway cases when the
    // airplane declares no usable scale.
    float scale = 1.0f;
    // Both must agree: an airplane located on the world map is not moved while the host is in
    // another state.
    if (location == u"worldmap" && state == "worldmap")
    {
        scale = ScaleOr(airplane, WORLDMAPSCALE, kWorldMapScale);
        PlaceOnWorldMap(airplane);
    }
    else if (state == "adagency")
        scale = ScaleOr(airplane, ADAGENCYSCALE, kAgencyScale);
    else if (state == "designeragency")
        scale = ScaleOr(airplane, DESIGNERAGENCYSCALE, kAgencyScale);
    else if (state == "graveyard")
        scale = ScaleOr(airplane, GRAVEYARDSCALE, kGraveyardScale);
    else if (state == "airplaneeditor")
        DeclaredScale(airplane, HANGARSCALE, scale);
    else if (state == "airplanevisualisation" && location == u"sky")
        DeclaredScale(airplane, SKYSCALE, scale);
    else if (state == "airplanevisualisation" && location == u"runway")
        DeclaredScale(airplane, RUNWAYSCALE, scale);

    if (!airplane->HasVariable<float>(MORPHSCALE))
        return;
    float& morphScale = airplane->GetVariable<float>(MORPHSCALE);
    // Written as a negation so that a stored scale that is not a number counts as changed. Going
    // from 1.0 to 0.04 is a change; a second call with 0.04 is not.
    const bool changed = !(std::fabs(morphScale - scale) <= 1.1920929e-7f);
    morphScale = scale;
    // Comes after the new scale is stored, so that the graphic is set up with it already in place.
    if (changed)
        airplane->InitGraphic();
}
