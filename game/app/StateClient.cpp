/*
 * Entering refreshes the inventory, opens the online panels and gives the active user the tutorial
 * quest if it is not there yet. Leaving walks a separate closing list.
 */
#include "game/app/StateClient.h"

#include "base/utils/DataNames.h"
#include "game/app/StateServices.h"
#include "game/users/UserManager.h"

namespace
{
// A client builds in its location: the build options bar opens with the online bar.
const char* const kClientOpens[] = {"GuiFrontMenuInventory", "GuiCommand", "GuiFrontMenu", "GuiRadarMap",
                                    "GuiFrontMenuMMO", "GuiFrontMenuBuildoptions"};
// Every window in the opening list must stand here too, or it would remain open after leaving.
// GuiInventory is extra: entering refreshes it but does not open it.
const char* const kClientCloses[] = {"GuiCommand",   "GuiFrontMenuInventory", "GuiInventory",
                                     "GuiFrontMenu", "GuiRadarMap",           "GuiFrontMenuMMO",
                                     "GuiFrontMenuBuildoptions"};
const char16_t* const kOnlineTutorial = u"mmo-tutorial1";
} // namespace

void StateClient::OnStateEnter(const String& /*previous*/)
{
    RefreshWindowOfClass("GuiInventory");
    for (const char* window : kClientOpens)
        OpenWindowOfClass(window);
    UserManager* users = USERMANAGER();
    // Without this check each entry would create the quest again.
    if (!users->HasQuestNamed(kOnlineTutorial))
        users->CreateQuestForActiveUser(DataFolderName(u""), DataEntryName(kOnlineTutorial));
}

void StateClient::OnStateLeave(const String& /*next*/)
{
    for (const char* window : kClientCloses)
        CloseWindowOfClass(window);
}
