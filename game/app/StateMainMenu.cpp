/*
 * Prepares the menu scene in steps that depend on their order: time and day cycle are reset, the
 * old windows closed and the music stopped before the location is loaded or the terrain hidden.
 * The menu then opens, its music list is set, and OnEntered finishes with the default user and the
 * buttons.
 */
#include "game/app/StateMainMenu.h"

#include "base/ai/AITime.h"
#include "base/application/Options.h"
#include "base/application/audio/AudioSystem.h"
#include "base/gui/LoadBar.h"
#include "base/gui/Manager.h"
#include "base/terrain/TerrainImpl.h"
#include "base/utils/ErrorLog.h"
#include "game/airline/AppAI.h"
#include "game/app/StateServices.h"
#include "game/frontend/GuiCredits.h"
#include "game/frontend/GuiMainMenu.h"
#include "game/users/UserManager.h"

StateMainMenu::StateMainMenu() : StateMainMenu("mainmenu") {}

// The name passed in changes only the state's name: each such state shares the location "mainmenu"
// and the same music list.
StateMainMenu::StateMainMenu(const String& name)
    : LocationState(name, u"mainmenu"), m_musicList(ReadStateMusicList(u"audio", "mainmenumusic"))
{
}

void StateMainMenu::OnStateEnter(const String& previous)
{
    // A game left in its night (a mission ending after closing time) must not hand the
    // night to the next game.
    AITIME()->SetTimeSpeed(1);
    AppAI::ClearDayCycle();
    CloseAllGameWindows();
    gui::LoadBar* bar = FetchStateLoadBar();
    if (AudioSystem::Exists())
        AUDIOSYSTEM()->StopMusic(false);
    StepStateLoadBar(bar, u"LoadingLocation");
    // One option decides both halves: true loads the location and hides the backdrops, false shows
    // the backdrops and hides any terrain left from before.
    const bool living = OPTIONS()->GetBool("LivingMenu");
    if (living)
        LoadLevelLocation(m_sLocationFilePath, false);
    else if (TerrainImpl::Exists())
        TERRAINIMPL()->Hide();

    ErrorAt(u"StateMainMenu", __LINE__)->Console(u"Opening Mainmenu GUI");
    GuiMainMenu* menu = GUIMAINMENU();
    menu->SetBackscreenVisible(!living);
    GUICREDITS()->SetBackscreenVisible(!living);
    menu->Open();
    // The first opening loads the menu, whose controls start with the backdrop hidden.
    menu->SetBackscreenVisible(!living);
    // The menu was opened after the load bar, so the bar is raised again to stay in front of it.
    if (bar)
        GUIMANAGER()->BringToFront(bar);
    CloseAllGameWindows();
    ErrorAt(u"StateMainMenu", __LINE__)->Console(u"Opend all Mainmenu GUI");

    if (AudioSystem::Exists())
    {
        WStringList playing;
        AUDIOSYSTEM()->GetMusicList(playing);
        AUDIOSYSTEM()->SetMusicList(WStringList());
        AUDIOSYSTEM()->StopMusic(false);
        AUDIOSYSTEM()->SetMusicList(m_musicList);
    }
    if (previous == "replay")
        OpenWindowOfClass("GuiGallery");
    OnEntered(previous, LocationChanged(m_sName, previous));
}

void StateMainMenu::OnEntered(const String& /*previous*/, bool /*locationChanged*/)
{
    // The user is set before the buttons are updated, because they depend on that user's saved
    // games.
    USERMANAGER()->SetDefaultUser();
    GUIMAINMENU()->UpdateButtons();
    if (m_bFromMenu)
    {
        // Cleared before the call, so one request starts one new game even if the call leads back
        // to this state.
        m_bFromMenu = false;
        GUIMAINMENU()->OnFreeplay();
    }
}

void StateMainMenu::OnStateLeave(const String& /*next*/)
{
    GUIMAINMENU()->Close();
}
