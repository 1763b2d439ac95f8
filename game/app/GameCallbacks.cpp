/*
 * Ties the error system, the object browser and the scene's drawing to the game's own handlers.
 * The first two functions set up connections; the third does its work anew on each call.
 */
#include "game/app/GameCallbacks.h"

#include "base/gui/BrowserObject.h"
#include "base/gui/GuiIds.h"
#include "base/gui/Manager.h"
#include "base/utils/Callback.h"
#include "game/airline/AppError.h"
#include "game/frontend/GuiAppObjectBrowser.h"
#include "game/objectwindows/GuiAirportPieMenu.h"
#include "game/objectwindows/GuiPieMenu.h"

void InstallGameErrorListeners()
{
    APPERROR()->Initialize();
}

void BindObjectBrowser()
{
    // The receiving window is fetched here, when the callback is bound, not when an object is
    // picked.
    GUIBROWSEROBJECT()->AddEventCallback(gui::evtObjectSelected, NewCallback<MethodCallback<GuiAppObjectBrowser>>(
                                                                      GUIAPPOBJECTBROWSER(), &GuiAppObjectBrowser::OnBrowserObjectChosen));
}

void PlaceScenePieMenus(NiCamera* camera)
{
    // Without a GUI manager taking input neither menu's line is drawn. Past this test the two
    // menus are independent, so one may be missing without stopping the other.
    if (!gui::Manager::Exists() || !GUIMANAGER()->IsInputEnabled())
        return;
    if (GuiPieMenu::Exists())
        GUIPIEMENU()->DrawConnector(camera);
    if (GuiAirportPieMenu::Exists())
        GUIAIRPORTPIEMENU()->DrawConnector(camera);
}
