#include "game/app/StateMainMenu.h"

#include "base/application/Options.h"
#include "base/gui/LoadBar.h"
#include "base/gui/Manager.h"
#include "base/utils/ErrorImpl.h"
#include "game/app/Game.h"
#include "game/frontend/GuiCredits.h"
#include "game/frontend/GuiGlobals.h"
#include "game/frontend/GuiMainMenu.h"

void StateMainMenu::OnStateEnter(const String& previous)
{
    HideAllWindows();
    Game* game = GetGame();
    gui::LoadBar* loadBar = GUIMANAGER()->GetLoadBar();
    if (!loadBar)
    {
        ErrorAt(u"StateMainMenu", __LINE__)->Error(u"Could not get Loadbar, App will quit");
        if (game)
            game->RequestQuit(false, false, false);
    }
    else
        loadBar->Step(u"LoadingLocation");

    ErrorAt(u"StateMainMenu", __LINE__)->Console(u"Opening Mainmenu GUI");
    const bool backscreen = !OPTIONS()->GetBool("LivingMenu");
    GuiMainMenu* menu = GUIMAINMENU();
    menu->SetBackscreenVisible(backscreen);
    GUICREDITS()->SetBackscreenVisible(backscreen);
    menu->Open();
    // The first opening loads the menu, whose controls start with the backdrop hidden.
    menu->SetBackscreenVisible(backscreen);
    if (loadBar)
        GUIMANAGER()->BringToFront(loadBar);
    HideAllWindows();
    ErrorAt(u"StateMainMenu", __LINE__)->Console(u"Opend all Mainmenu GUI");

    if (previous == "replay")
        if (GameWindowAccessor gallery = FindWindowAccessor("GuiGallery"))
            if (GuiAppContainer* window = gallery())
                window->Open();
    OnEntered(previous);
}

void StateMainMenu::OnEntered(const String& /*previous*/)
{
    GUIMAINMENU()->UpdateButtons();
}

void StateMainMenu::OnStateLeave(const String& /*next*/)
{
    GUIMAINMENU()->Close();
}
