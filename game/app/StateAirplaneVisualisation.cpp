/*
 * Entering places and activates the marked airplane, then ties it to an anchor object or, without
 * one, sends it through a portal. Leaving looks the airplane up again instead of keeping a
 * pointer, so the mark has to last until then. Ground drawing and the undercarriage change only
 * for the sky anchor, but leaving restores both whichever way the airplane came in.
 */
#include "game/app/StateAirplaneVisualisation.h"

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "game/actors/ActorController.h"
#include "game/airline/AirplaneController.h"
#include "game/app/AirplaneLookup.h"
#include "game/app/StateServices.h"
#include "game/objects/AppGameObject.h"

namespace
{
// The anchors a visualisation location may hold, the first found wins.
struct VisualisationAnchor
{
    const char16_t* folder;
    const char16_t* name;
    AnimCode animation;
    bool inTheAir;
};
// Order matters: a location holding both a sky and a runway object shows the airplane in the sky.
const VisualisationAnchor kVisualisationAnchors[] = {
    {u"location\\sky", u"sky", ActorController::kAnimSky, true},
    {u"location\\runway", u"runway", ActorController::kAnimRunway, false},
    {u"location\\airplaneconfigurator", u"airplaneconfigurator", ActorController::kAnimConfiguratorHall,
     false},
};
} // namespace

void StateAirplaneVisualisation::OnEntered(const String& /*previous*/, bool /*locationChanged*/)
{
    GameObjectPtr airplane = GetVisualisationAirplane();
    if (!airplane)
        return;
    AirplaneController::PlaceAirplane(airplane);
    if (!airplane->GetBoolVariable(ACTIVE))
        AppGameObject::Activate(airplane, true);

    for (const VisualisationAnchor& anchor : kVisualisationAnchors)
    {
        GameObjectPtr object;
        if (!GameObjectManager::GetInstance()->FindObject(&object, anchor.folder, anchor.name) || !object)
            continue;
        if (anchor.inTheAir)
        {
            SetUndercarriageAttached(airplane, false);
            SetGroundDrawn(false);
        }
        ActorController::Interact(airplane, object, anchor.animation);
        if (airplane->HasVariable<String>(INTERACTORNODENAME))
            airplane->GetVariable<String>(INTERACTORNODENAME) = "plane";
        return;
    }
    // Reached only when none of the anchors was found, since a found one returns from the loop.
    GameObjectPtr portal;
    AppGameObject::EnterPortal(portal, airplane, u"airplane", false, true, false);
}

void StateAirplaneVisualisation::OnLeaving(const String& /*next*/)
{
    // Comes before the airplane check, so the ground is drawn again even when no marked airplane
    // is left.
    SetGroundDrawn(true);
    GameObjectPtr airplane = GetVisualisationAirplane();
    if (!airplane)
        return;
    // Cleared only after the lookup above, which needs the mark to find the airplane.
    airplane->GetVariable<WString>(OBJECTMARKER) = WString();
    ActorController::Interact(airplane, GameObjectPtr(), ActorController::kAnimStand);
    AppGameObject::Deactivate(airplane, true);
    SetUndercarriageAttached(airplane, true);
}
