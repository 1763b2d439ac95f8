/*
 * Entering opens the inventory window, points the camera at the avatar from its way guide and
 * applies the location's styles; leaving closes the windows. The two selection rules differ in
 * portals, which only the private one admits, and in passengers, which the public one ties to
 * developer mode.
 */
#include "game/app/StateAirport.h"

#include "base/application/Application.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "game/actors/DirectCameraControllerImpl.h"
#include "game/app/LocationStyles.h"
#include "game/app/StateServices.h"
#include "game/objects/AppGameObject.h"

bool StateAirport::IsObjectSelectable(const GameObjectPtr& object)
{
    if (!object)
        return false;
    if (object->GetBoolVariable(QUESTHOLDER) || object->GetBoolVariable(AIRPLANE))
        return true;
    // The application may be null; passengers then count as not selectable.
    Application* application = GetStateApplication();
    return object->GetBoolVariable(PASSENGER) && application && application->IsDeveloperMode();
}

bool StateAirport::IsPrivateSelectable(const GameObjectPtr& object)
{
    return object && (object->GetBoolVariable(QUESTHOLDER) || object->GetBoolVariable(PASSENGER) ||
                      object->GetBoolVariable(PORTAL) || object->GetBoolVariable(AIRPLANE));
}

void StateAirport::OnEntered(const String& /*previous*/, bool /*locationChanged*/)
{
    OpenWindowOfClass("GuiFrontMenuInventory");
    GameObjectPtr avatar = CurrentStateAvatar();
    GameObjectPtr guide;
    if (avatar)
        AppGameObject::GetWayGuide(&guide, avatar);
    // A guide is looked up only for an existing avatar, so the avatar needs no second check in
    // here.
    if (guide)
    {
        DIRECTCAMERACONTROLLER()->SetInteractor(guide->GetId());
        DIRECTCAMERACONTROLLER()->SetLookAt(avatar->GetId(), String());
    }
    // Runs without a guide too, and then the avatar passed may be null.
    ApplyLocationStyles(avatar);
}

void StateAirport::OnLeaving(const String& /*next*/)
{
    CloseWindowOfClass("GuiDeposit");
    CloseWindowOfClass("GuiFrontMenuInventory");
}
