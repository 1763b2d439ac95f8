/*
 * Tracks one shown airplane by object id, where 0 means none. Showing an airplane first puts the
 * previous one away, then places the new one, activates it and hands it to the stand; leaving the
 * room puts it away too. Because an id is kept instead of a pointer, the object is looked up again
 * before each use and may be gone by then.
 */
#include "game/app/StateDesignAgency.h"

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "game/actors/ActorController.h"
#include "game/airline/AirplaneController.h"
#include "game/objects/AppGameObject.h"
#include "game/objectwindows/ObjectAction.h"

namespace
{
// Gives an empty pointer for id 0, an unknown id or a missing manager, so callers must test the
// result.
GameObjectPtr AgencyObject(uint32 id)
{
    GameObjectPtr object;
    if (id != 0 && GameObjectManager::Exists())
        GameObjectManager::GetInstance()->GetObject(id, &object);
    return object;
}
} // namespace

void StateDesignAgency::OnEntered(const String& previous, bool locationChanged)
{
    // Reset without putting anything away: a stale id from an earlier visit must not be acted on.
    m_uAgencyAirplaneId = 0;
    StateRoom::OnEntered(previous, locationChanged);
}

void StateDesignAgency::OnLeaving(const String& next)
{
    StateRoom::OnLeaving(next);
    ReleaseAgencyAirplane();
}

void StateDesignAgency::ShowAgencyAirplane(uint32 airplaneId)
{
    if (airplaneId == 0)
        return;
    // With 5 shown and 7 asked for, 5 leaves first; if 7 is then not found, the id returns to 0
    // and nothing is shown.
    ReleaseAgencyAirplane();
    m_uAgencyAirplaneId = airplaneId;
    GameObjectPtr airplane = AgencyObject(airplaneId);
    if (!airplane)
    {
        m_uAgencyAirplaneId = 0;
        return;
    }
    AirplaneController::PlaceAirplane(airplane);
    if (!airplane->GetBoolVariable(ACTIVE))
        AppGameObject::Activate(airplane, true);

    GameObjectPtr stand;
    // The manager surely exists here, since the airplane was just found through it.
    GameObjectManager::GetInstance()->FindObject(&stand, u"location\\designeragency", u"designeragency");
    if (stand)
    {
        ActorController::Interact(airplane, stand, ActorController::kAnimDesignAgency, 0, "plane");
    }
    else
    {
        // Without a stand in the location, the airplane enters through a portal call with an empty
        // portal pointer.
        GameObjectPtr portal;
        AppGameObject::EnterPortal(portal, airplane, u"airplane", false, true, false);
    }
    ObjectAction::SelectObject(airplaneId, false);
}

void StateDesignAgency::ReleaseAgencyAirplane()
{
    if (m_uAgencyAirplaneId == 0)
        return;
    if (GameObjectPtr airplane = AgencyObject(m_uAgencyAirplaneId))
    {
        ActorController::Interact(airplane, GameObjectPtr(), ActorController::kAnimStand);
        AppGameObject::Deactivate(airplane, true);
    }
    m_uAgencyAirplaneId = 0;
}
