/*
 * Outdoor picking rule and windows: entering refreshes the inventory and then opens five windows
 * by class name, and leaving closes two of them.
 */
#include "game/app/StateOutdoor.h"

#include "base/application/Application.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectPtr.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "game/app/StateServices.h"

namespace
{
const char* const kOutdoorOpens[] = {"GuiFrontMenuInventory", "GuiCommand", "GuiDeposit", "GuiFrontMenu",
                                     "GuiRadarMap"};
} // namespace

bool StateOutdoor::IsObjectSelectable(const GameObjectPtr& object)
{
    const Application* application = GetStateApplication();
    const bool singlePlay = application && application->HasNetworkMode(BaseApplication::kNoNetwork);
    if (!singlePlay || !object)
        return true;
    // A plant that is neither emitter target nor trap is refused here. In a network game the
    // return above has already accepted it, and that return accepts a null object too.
    const bool plainPlant = object->GetBoolVariable(PLANT) && !object->HasVariable<STDvector<String>>(EMITTERTARGET) &&
                            !object->GetBoolVariable(TRAP);
    return !plainPlant;
}

void StateOutdoor::OnEntered(const String& /*previous*/, bool /*locationChanged*/)
{
    RefreshWindowOfClass("GuiInventory");
    for (const char* window : kOutdoorOpens)
        OpenWindowOfClass(window);
}

void StateOutdoor::OnLeaving(const String& /*next*/)
{
    CloseWindowOfClass("GuiRadarMap");
    CloseWindowOfClass("GuiCommand");
}
