#include "game/app/GameCallbacks.h"

#include "base/gui/Manager.h"
#include "base/utils/Callback.h"
#include "game/airline/AppError.h"
#include "game/devtools/GuiBrowserObject.h"
#include "game/devtools/GuiEditObject.h"
#include "game/frontend/GuiAppObjectBrowser.h"
#include "game/objectwindows/GuiAirportPieMenu.h"
#include "game/objectwindows/GuiPieMenu.h"
#include "game/objectwindows/ObjectAction.h"

namespace
{
// What the browser glue asks of the rooms above it: the editor's object and the selection.
class GameObjectBrowserHost : public ObjectBrowserHost
{
public:
    bool GetEditorObject(uint32& id) override
    {
        if (!GuiEditObject::Exists() || !GUIEDITOBJECT()->m_bObjectShown)
            return false;
        id = GUIEDITOBJECT()->m_uShownId;
        return true;
    }
    void SelectObject(uint32 id, bool keepWindows) override { ObjectAction::SelectObject(id, keepWindows); }
};

GameObjectBrowserHost s_gameObjectBrowserHost;
} // namespace

void InstallGameErrorListeners()
{
    APPERROR()->Initialize();
}

void BindObjectBrowser()
{
    GuiAppObjectBrowser::SetHost(&s_gameObjectBrowserHost);
    GUIBROWSEROBJECT()->SetObjectChosenListener(NewCallback<MethodCallback<GuiAppObjectBrowser>>(
        GUIAPPOBJECTBROWSER(), &GuiAppObjectBrowser::OnBrowserObjectChosen));
}

void PlaceScenePieMenus(NiCamera* camera)
{
    if (!gui::Manager::Exists() || !GUIMANAGER()->IsInputEnabled())
        return;
    if (GuiPieMenu::Exists())
        GUIPIEMENU()->DrawConnector(camera);
    if (GuiAirportPieMenu::Exists())
        GUIAIRPORTPIEMENU()->DrawConnector(camera);
}
