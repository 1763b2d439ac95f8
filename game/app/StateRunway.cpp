/*
 * Restricts picking to quest holders and switches the direct actor off on entering and on again on
 * leaving, so the two calls must stay paired.
 */
#include "game/app/StateRunway.h"

#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "game/app/StateServices.h"

bool StateRunway::IsObjectSelectable(const GameObjectPtr& object)
{
    return object && object->GetBoolVariable(QUESTHOLDER);
}

void StateRunway::OnEntered(const String& /*previous*/, bool /*locationChanged*/)
{
    CloseAllGameWindows();
    EnableDirectActorControl(false);
}

void StateRunway::OnLeaving(const String& /*next*/)
{
    EnableDirectActorControl(true);
}
