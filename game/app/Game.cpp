/*
 * Joins the application framework to the game's own systems. CreateApplication makes the Game,
 * whose second base notes it in a file-wide pointer that GetGame reads back. SetupGameCallbacks
 * then installs host objects, through which modules such as actors, economy and windows call up
 * into the game layer, and registers the front end's windows by class name. Most of the remaining
 * overrides hold no state and forward to singletons such as the graphic data, the user manager and
 * the dialog system. Saving and the test level's name depend on which application state is
 * current.
 */
#include "game/app/Game.h"

#include "base/QuestSystem/QuestSystemHost.h"
#include "base/gameobject/GameObjectHost.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/IniFile.h"
#include "base/utils/StringConversion.h"
#include "base/utils/XMLFile.h"
#include "game/actors/ActorController.h"
#include "game/actors/ActorHost.h"
#include "game/app/GameActorHost.h"
#include "game/airline/AirlineHost.h"
#include "game/airline/AppAI.h"
#include "game/airplanewindows/AirplaneWindowsHost.h"
#include "game/airplanewindows/GuiAirplaneConfigurator.h"
#include "game/airplanewindows/GuiAirplaneInfo.h"
#include "game/airplanewindows/GuiAirplanePartInfo.h"
#include "game/airplanewindows/GuiAirplaneList.h"
#include "game/airplanewindows/GuiAirplaneinfoSchedule.h"
#include "game/airplanewindows/GuiAirplaneinfoStaff.h"
#include "game/airplanewindows/GuiAirplanePartList.h"
#include "game/airplanewindows/GuiCabinPartInfo.h"
#include "game/airplanewindows/GuiCabinPartList.h"
#include "game/airplanewindows/GuiAttachment.h"
#include "game/airplanewindows/GuiCustomize.h"
#include "game/airplanewindows/GuiTextureList.h"
#include "game/build/BuildHost.h"
#include "game/app/GameCallbacks.h"
#include "game/app/GameAirlineHost.h"
#include "game/app/GameAirplaneWindowsHost.h"
#include "game/app/GameBuildHost.h"
#include "game/app/GameAppTerrainHost.h"
#include "game/terrain/AppTerrainHost.h"
#include "game/app/GameDevToolsHost.h"
#include "game/app/GameDialogsHost.h"
#include "game/app/GameHudHost.h"
#include "game/app/GameManagementHost.h"
#include "game/app/GameEconomyHost.h"
#include "game/app/GameEventsHost.h"
#include "game/app/GameFrontendHost.h"
#include "game/app/GameObjectModelHost.h"
#include "game/app/GameObjectWindowsHost.h"
#include "game/app/GameObjectivesHost.h"
#include "game/app/GameObjectsHost.h"
#include "game/app/GamePeopleHost.h"
#include "game/app/GameQuestSystemHost.h"
#include "game/app/GameQuestsHost.h"
#include "game/app/GameStateNames.h"
#include "game/app/GameUsersHost.h"
#include "game/app/LocationState.h"
#include "game/devtools/DevToolsHost.h"
#include "game/editor/EditorHost.h"
#include "game/dialogs/DialogsHost.h"
#include "game/dialogs/GuiDialogText.h"
#include "game/dialogs/GuiQuestInfo.h"
#include "game/dialogs/GuiMultipleChoiceDialog.h"
#include "game/economy/EconomyHost.h"
#include "game/editor/DialogSystem.h"
#include "game/events/EventsHost.h"
#include "game/frontend/FrontendHost.h"
#include "game/objectwindows/ObjectWindowsHost.h"
#include "game/frontend/GUIChat.h"
#include "game/frontend/GUILogin.h"
#include "game/online/OnlineHost.h"
#include "game/app/GameOnlineHost.h"
#include "game/frontend/GuiAvatarCreate.h"
#include "game/frontend/GuiAvatarIntro.h"
#include "game/frontend/GuiAvatarSelection.h"
#include "game/frontend/GuiFreeplaySelection.h"
#include "game/frontend/GuiCampaignMenu.h"
#include "game/frontend/GuiMapSelection.h"
#include "game/frontend/GuiPortSelection.h"
#include "game/frontend/GuiCredits.h"
#include "game/frontend/GuiColorSetting.h"
#include "game/frontend/GuiDate.h"
#include "game/frontend/GuiDayChange.h"
#include "game/frontend/GuiExitLocation.h"
#include "game/frontend/GuiGlossary.h"
#include "game/frontend/GuiLocationList.h"
#include "game/frontend/GuiMountFlymore.h"
#include "game/frontend/GuiGallery.h"
#include "game/frontend/GuiGlobals.h"
#include "game/frontend/GuiIngameFrontMenu.h"
#include "game/frontend/GuiMainMenu.h"
#include "game/frontend/GuiPictureView.h"
#include "game/frontend/GuiMissionSelection.h"
#include "game/frontend/GuiUserManager.h"
#include "game/frontend/GuiSettings.h"
#include "game/hud/GuiBuildoptions.h"
#include "game/hud/GuiFrontMenuBuildoptions.h"
#include "game/hud/GuiFrontMenuInventory.h"
#include "game/hud/GuiFrontMenuMMO.h"
#include "game/hud/GuiInventory.h"
#include "game/hud/GuiShop.h"
#include "game/hud/GuiDeposit.h"
#include "game/hud/GuiFrontMenu.h"
#include "game/hud/GuiIngameOptions.h"
#include "game/hud/GuiInstructionPanel.h"
#include "game/hud/GuiMouseGestures.h"
#include "game/hud/GuiNewsMenu.h"
#include "game/hud/GuiNotice.h"
#include "game/hud/GuiObjectInfo.h"
#include "game/hud/GuiTradeShopInfo.h"
#include "game/hud/GuiRadarMap.h"
#include "game/hud/GuiAnimalStatus.h"
#include "game/hud/GuiAnimalStatusCare.h"
#include "game/hud/GuiAnimalStatusFeat.h"
#include "game/hud/GuiAvatarStatus.h"
#include "game/hud/GuiAvatarStatusExperience.h"
#include "game/hud/GuiAvatarStatusQuestlist.h"
#include "game/hud/GuiHelpMenu.h"
#include "game/hud/GuiNeedStatus.h"
#include "game/hud/HudHost.h"
#include "game/management/GuiBalance.h"
#include "game/management/GuiBalanceCompare.h"
#include "game/management/GuiFlightInfo.h"
#include "game/management/GuiMaintenanceInfo.h"
#include "game/management/GuiFlightPlanning.h"
#include "game/management/GuiOrderInfo.h"
#include "game/management/GuiOrderList.h"
#include "game/management/GuiRentedRouteList.h"
#include "game/management/GuiRouteInfo.h"
#include "game/management/GuiSkills.h"
#include "game/management/GuiStaffInfo.h"
#include "game/management/GuiStaffList.h"
#include "game/management/GuiStaffListEntry.h"
#include "game/management/GuiStatistics.h"
#include "game/management/ManagementHost.h"
#include "game/objectives/ObjectivesHost.h"
#include "game/objectwindows/GuiAirportInfo.h"
#include "game/objectwindows/GuiAirportList.h"
#include "game/objectwindows/GuiAirportPieMenu.h"
#include "game/objectwindows/GuiAnimalList.h"
#include "game/objectwindows/GuiAchievementMenu.h"
#include "game/objectwindows/GuiFacilityList.h"
#include "game/objectwindows/GuiGoods.h"
#include "game/objectwindows/GuiNewsList.h"
#include "game/objectwindows/GuiUpgrades.h"
#include "game/objectwindows/GuiPlantList.h"
#include "game/objectwindows/GuiTradeShop.h"
#include "game/objectwindows/GuiVisitorList.h"
#include "game/objectwindows/GuiCommand.h"
#include "game/objectwindows/GuiPieMenu.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/ObjectsHost.h"
#include "game/objects/AppGraphicData.h"
#include "game/people/PeopleHost.h"
#include "game/quests/QuestsHost.h"
#include "game/terrain/AppTerrain.h"
#include "game/users/LoadSaveImpl.h"
#include "game/users/UserManager.h"
#include "game/users/UsersHost.h"
#include "platform/win32/Window32.h"

namespace
{
// The game made last and still standing: objects ask for the game's state many times a tick.
Game* s_pStandingGame = nullptr;
} // namespace

// Runs after the Application base is complete but before Game's own members exist. Only the
// address is stored here, so nothing may be called through the pointer yet that needs Game itself.
GameStandingMark::GameStandingMark(Game* game) : m_pGame(game)
{
    // A game made while another stands takes the mark over. It is not handed back: when the later
    // game ends the pointer becomes null, and GetGame then goes by its cast.
    s_pStandingGame = game;
}

GameStandingMark::~GameStandingMark()
{
    // Only the holder clears the mark. With game A made first and B second, ending A finds B in
    // the pointer and leaves it, while ending B finds itself and sets null. Without the test, A's
    // end would unmark a game that is still running.
    if (s_pStandingGame == m_pGame)
        s_pStandingGame = nullptr;
}

// The bases are built in the order of the class declaration, whatever the order written here, so
// keep Application ahead of GameStandingMark in the header. The mark must never name an object
// whose Application part is not built.
Game::Game() : Application(u"Application"), GameStandingMark(this) {}

// After this body the members go first, then the mark, then Application. While Application's
// destructor runs the pointer therefore no longer names this game, and code called from there must
// not count on GetGame.
Game::~Game() = default;

// Returns null when there is no application or when the running one is not a Game, so callers have
// to test the result.
Game* GetGame()
{
    BaseApplication* application = GetBaseApplication();
    // The comparison converts the marked game to its base and compares addresses, which is far
    // cheaper than a cast at run time. The mark alone is not enough: the registered application
    // may be null or another object, and then the marked game is not the one running.
    if (application && s_pStandingGame && application == s_pStandingGame)
        return s_pStandingGame;
    // Reached when nothing is marked or the mark and the application differ. A dynamic_cast of a
    // null pointer gives null, so the missing application needs no branch of its own.
    return dynamic_cast<Game*>(application);
}

Application* CreateApplication()
{
    // A plain new: whoever takes the pointer has to delete it in the end. Deleting it as an
    // Application is correct, because the destructor is virtual and runs Game's part first.
    return new Game();
}

// Connects the lower modules to the game layer. Each module declares an abstract host and is given
// the game's implementation here, so it can call upward without including the game's headers. A
// module's calls through its host count on its Install line having run, so code that needs a host
// belongs after that line.
void Game::SetupGameCallbacks()
{
    // First, so that every later record reaches the game's listeners.
    InstallGameErrorListeners();
    // Comes before the first host is installed below, so whatever this initialisation calls cannot
    // count on the hosts set up in this method.
    APPGRAPHICDATA()->Initialize();
    ObjectsHost::Install(GetGameObjectsHost());
    // GetGameActorHost returns the address of a function-local static, so the installed pointer
    // stays valid until the program's statics are destroyed and nothing has to be freed at
    // shutdown.
    ActorHost::Install(GetGameActorHost());
    GameObjectHost::Install(GetGameObjectModelHost());
    // Placed after the objects, actor and object model hosts and before the others: what it calls
    // may use those three, but not yet the economy, the HUD or any other host installed further
    // down.
    AppGameObject::Initialize();
    AirlineHost::Install(GetGameAirlineHost());
    EconomyHost::Install(GetGameEconomyHost());
    UsersHost::Install(GetGameUsersHost());
    QuestsHost::Install(GetGameQuestsHost());
    QuestSystemHost::Install(GetGameQuestSystemHost());
    DevToolsHost::Install(GetGameDevToolsHost());
    EditorHost::Install(GetGameEditorHost());
    HudHost::Install(GetGameHudHost());
    DialogsHost::Install(GetGameDialogsHost());
    FrontendHost::Install(GetGameFrontendHost());
    AirplaneWindowsHost::Install(GetGameAirplaneWindowsHost());
    ObjectWindowsHost::Install(GetGameObjectWindowsHost());
    PeopleHost::Install(GetGamePeopleHost());
    EventsHost::Install(GetGameEventsHost());
    ObjectivesHost::Install(GetGameObjectivesHost());
    // The terraform tool's changed cells reach the terrain, collision world and grass.
    BuildHost::Install(GetGameBuildHost());
    AppTerrainHost::Install(GetGameAppTerrainHost());
    ManagementHost::Install(GetGameManagementHost());
    OnlineHost::Install(GetGameOnlineHost());
    // Runs once the hosts are in place. A window that is made later through one of the registered
    // accessors then finds the hosts it works with already installed.
    RegisterGameWindows();
    BindObjectBrowser();
}

// The base application only declares this question; the answer lies with the actor controllers,
// which its layer does not reach itself. The game passes it on and keeps no record of paths.
bool Game::HasObjectPath(const GameObjectPtr& object) const
{
    return ActorController::HasPath(object);
}

// The new marker comes back through out, and the id given here is the handle by which
// DestroyIndicationObject names it later. MakesIndicationObjects is false until the graphics have
// started, so callers can ask it first to learn whether this way is open.
void Game::CreateIndicationObject(GameObjectPtr* out, const WString& name, const WString& folder, uint32 id,
                                  uint32 linkedId)
{
    APPGRAPHICDATA()->CreateIndicationObject(out, name, folder, id, linkedId);
}

void Game::DestroyIndicationObject(uint32 id)
{
    // Works from the id alone, so the caller need not keep a pointer to the marker in order to
    // remove it.
    APPGRAPHICDATA()->DestroyIndicationObject(id);
}

// Goes to the general game object code and not to the graphic data that makes and destroys the
// markers, so it takes the object itself and no id. The recursive choice is passed on unchanged.
void Game::ActivateIndicationObject(const GameObjectPtr& object, bool recursive)
{
    AppGameObject::Activate(object, recursive);
}

void Game::InitGameTerrain()
{
    // The returned terrain is dropped on purpose: the call is made only for the effect of reaching
    // the terrain at this point of the start-up, so it must not be removed as an idle statement.
    TERRAIN();
}

namespace
{
// Ties a window's class name to the function that fetches the window. Each lambda captures nothing
// and casts its window to the shared GuiAppContainer base, so that rows for unrelated classes all
// fit one accessor type. Building the table calls none of the lambdas and so touches no window. A
// new window needs a row here and its header among the includes.
struct WindowAccessorRow
{
    // Spelled as the class is, and the spelling is not uniform: compare "GUILogin" and "GUIChat"
    // with "GuiMainMenu", or "GuiAirplaneinfoStaff" with "GuiAirplaneInfo". The names are string
    // literals, so the pointer stays valid for the whole run.
    const char* className;
    // A function and not a window pointer, because the table is set up before the game's systems
    // exist; the window is fetched only when the accessor is called.
    GameWindowAccessor accessor;
};
// The front end's windows by class name; the window creation skips the rest.
const WindowAccessorRow kWindowAccessors[] = {
    {"GuiGallery", [] { return static_cast<GuiAppContainer*>(GUIGALLERY()); }},
    {"GuiPictureView", [] { return static_cast<GuiAppContainer*>(GUIPICTUREVIEW()); }},
    {"GuiMainMenu", [] { return static_cast<GuiAppContainer*>(GUIMAINMENU()); }},
    {"GuiCredits", [] { return static_cast<GuiAppContainer*>(GUICREDITS()); }},
    {"GuiSettings", [] { return static_cast<GuiAppContainer*>(GUISETTINGS()); }},
    {"GuiAvatarCreate", [] { return static_cast<GuiAppContainer*>(GUIAVATARCREATE()); }},
    {"GuiMissionSelection", [] { return static_cast<GuiAppContainer*>(GUIMISSIONSELECTION()); }},
    {"GuiAvatarIntro", [] { return static_cast<GuiAppContainer*>(GUIAVATARINTRO()); }},
    {"GuiFreeplaySelection", [] { return static_cast<GuiAppContainer*>(GUIFREEPLAYSELECTION()); }},
    {"GUILogin", [] { return static_cast<GuiAppContainer*>(GUILOGIN()); }},
    {"GUIChat", [] { return static_cast<GuiAppContainer*>(GUICHAT()); }},
    {"GuiMapSelection", [] { return static_cast<GuiAppContainer*>(GUIMAPSELECTION()); }},
    {"GuiPortSelection", [] { return static_cast<GuiAppContainer*>(GUIPORTSELECTION()); }},
    {"GuiCampaignMenu", [] { return static_cast<GuiAppContainer*>(GUICAMPAIGNMENU()); }},
    {"GuiUserManager", [] { return static_cast<GuiAppContainer*>(GUIUSERMANAGER()); }},
    {"GuiAvatarSelection", [] { return static_cast<GuiAppContainer*>(GUIAVATARSELECTION()); }},
    {"GuiPieMenu", [] { return static_cast<GuiAppContainer*>(GUIPIEMENU()); }},
    {"GuiCommand", [] { return static_cast<GuiAppContainer*>(GUICOMMAND()); }},
    {"GuiShop", [] { return static_cast<GuiAppContainer*>(GUISHOP()); }},
    {"GuiInventory", [] { return static_cast<GuiAppContainer*>(GUIINVENTORY()); }},
    {"GuiFrontMenuInventory", [] { return static_cast<GuiAppContainer*>(GUIFRONTMENUINVENTORY()); }},
    {"GuiFrontMenuBuildoptions", [] { return static_cast<GuiAppContainer*>(GUIFRONTMENUBUILDOPTIONS()); }},
    {"GuiFrontMenuMMO", [] { return static_cast<GuiAppContainer*>(GUIFRONTMENUMMO()); }},
    {"GuiBuildoptions", [] { return static_cast<GuiAppContainer*>(GUIBUILDOPTIONS()); }},
    {"GuiAirportPieMenu", [] { return static_cast<GuiAppContainer*>(GUIAIRPORTPIEMENU()); }},
    {"GuiAirplaneInfo", [] { return static_cast<GuiAppContainer*>(GUIAIRPLANEINFO()); }},
    {"GuiAirplanePartInfo", [] { return static_cast<GuiAppContainer*>(GUIAIRPLANEPARTINFO()); }},
    {"GuiAirplaneList", [] { return static_cast<GuiAppContainer*>(GUIAIRPLANELIST()); }},
    {"GuiAirplaneinfoSchedule", [] { return static_cast<GuiAppContainer*>(GUIAIRPLANEINFOSCHEDULE()); }},
    {"GuiAirplanePartList", [] { return static_cast<GuiAppContainer*>(GUIAIRPLANEPARTLIST()); }},
    {"GuiCabinPartList", [] { return static_cast<GuiAppContainer*>(GUICABINPARTLIST()); }},
    {"GuiAttachment", [] { return static_cast<GuiAppContainer*>(GUIATTACHMENT()); }},
    {"GuiCustomize", [] { return static_cast<GuiAppContainer*>(GUICUSTOMIZE()); }},
    {"GuiTextureList", [] { return static_cast<GuiAppContainer*>(GUITEXTURELIST()); }},
    {"GuiCabinPartInfo", [] { return static_cast<GuiAppContainer*>(GUICABINPARTINFO()); }},
    {"GuiAirportList", [] { return static_cast<GuiAppContainer*>(GUIAIRPORTLIST()); }},
    {"GuiAnimalList", [] { return static_cast<GuiAppContainer*>(GUIANIMALLIST()); }},
    {"GuiFacilityList", [] { return static_cast<GuiAppContainer*>(GUIFACILITYLIST()); }},
    {"GuiNewsList", [] { return static_cast<GuiAppContainer*>(GUINEWSLIST()); }},
    {"GuiPlantList", [] { return static_cast<GuiAppContainer*>(GUIPLANTLIST()); }},
    {"GuiVisitorList", [] { return static_cast<GuiAppContainer*>(GUIVISITORLIST()); }},
    {"GuiAirportInfo", [] { return static_cast<GuiAppContainer*>(GUIAIRPORTINFO()); }},
    {"GuiObjectInfo", [] { return static_cast<GuiAppContainer*>(GUIOBJECTINFO()); }},
    {"GuiTradeShopInfo", [] { return static_cast<GuiAppContainer*>(GUITRADESHOPINFO()); }},
    {"GuiTradeShop", [] { return static_cast<GuiAppContainer*>(GUITRADESHOP()); }},
    {"GuiAchievementMenu", [] { return static_cast<GuiAppContainer*>(GUIACHIEVEMENTMENU()); }},
    {"GuiDayChange", [] { return static_cast<GuiAppContainer*>(GUIDAYCHANGE()); }},
    {"GuiIngameFrontMenu", [] { return static_cast<GuiAppContainer*>(GUIINGAMEFRONTMENU()); }},
    {"GuiDate", [] { return static_cast<GuiAppContainer*>(GUIDATE()); }},
    {"GuiExitLocation", [] { return static_cast<GuiAppContainer*>(GUIEXITLOCATION()); }},
    {"GuiLocationList", [] { return static_cast<GuiAppContainer*>(GUILOCATIONLIST()); }},
    {"GuiMountFlymore", [] { return static_cast<GuiAppContainer*>(GUIMOUNTFLYMORE()); }},
    {"GuiColorSetting", [] { return static_cast<GuiAppContainer*>(GUICOLORSETTING()); }},
    {"GuiGlossary", [] { return static_cast<GuiAppContainer*>(GUIGLOSSARY()); }},
    {"GuiNotice", [] { return static_cast<GuiAppContainer*>(GUINOTICE()); }},
    {"GuiInstructionPanel", [] { return static_cast<GuiAppContainer*>(GUIINSTRUCTIONPANEL()); }},
    {"GuiIngameOptions", [] { return static_cast<GuiAppContainer*>(GUIINGAMEOPTIONS()); }},
    {"GuiDeposit", [] { return static_cast<GuiAppContainer*>(GUIDEPOSIT()); }},
    {"GuiFrontMenu", [] { return static_cast<GuiAppContainer*>(GUIFRONTMENU()); }},
    {"GuiRadarMap", [] { return static_cast<GuiAppContainer*>(GUIRADARMAP()); }},
    {"GuiNewsMenu", [] { return static_cast<GuiAppContainer*>(GUINEWSMENU()); }},
    {"GuiMouseGestures", [] { return static_cast<GuiAppContainer*>(GUIMOUSEGESTURES()); }},
    {"GuiMultipleChoiceDialog", [] { return static_cast<GuiAppContainer*>(GUIMULTIPLECHOICEDIALOG()); }},
    {"GuiDialogText", [] { return static_cast<GuiAppContainer*>(GUIDIALOGTEXT()); }},
    {"GuiAirplaneConfigurator", [] { return static_cast<GuiAppContainer*>(GUIAIRPLANECONFIGURATOR()); }},
    {"GuiBalance", [] { return static_cast<GuiAppContainer*>(GUIBALANCE()); }},
    {"GuiBalanceCompare", [] { return static_cast<GuiAppContainer*>(GUIBALANCECOMPARE()); }},
    {"GuiStatistics", [] { return static_cast<GuiAppContainer*>(GUISTATISTICS()); }},
    {"GuiFlightInfo", [] { return static_cast<GuiAppContainer*>(GUIFLIGHTINFO()); }},
    {"GuiMaintenanceInfo", [] { return static_cast<GuiAppContainer*>(GUIMAINTENANCEINFO()); }},
    {"GuiRentedRouteList", [] { return static_cast<GuiAppContainer*>(GUIRENTEDROUTELIST()); }},
    {"GuiRouteInfo", [] { return static_cast<GuiAppContainer*>(GUIROUTEINFO()); }},
    {"GuiOrderList", [] { return static_cast<GuiAppContainer*>(GUIORDERLIST()); }},
    {"GuiOrderInfo", [] { return static_cast<GuiAppContainer*>(GUIORDERINFO()); }},
    {"GuiFlightPlanning", [] { return static_cast<GuiAppContainer*>(GUIFLIGHTPLANNING()); }},
    {"GuiStaffList", [] { return static_cast<GuiAppContainer*>(GUISTAFFLIST()); }},
    {"GuiStaffInfo", [] { return static_cast<GuiAppContainer*>(GUISTAFFINFO()); }},
    {"GuiSkills", [] { return static_cast<GuiAppContainer*>(GUISKILLS()); }},
    {"GuiGoods", [] { return static_cast<GuiAppContainer*>(GUIGOODS()); }},
    {"GuiUpgrades", [] { return static_cast<GuiAppContainer*>(GUIUPGRADES()); }},
    {"GuiAirplaneinfoStaff", [] { return static_cast<GuiAppContainer*>(GUIAIRPLANEINFOSTAFF()); }},
    {"GuiStaffListEntry", [] { return static_cast<GuiAppContainer*>(GUISTAFFLISTENTRY()); }},
    {"GuiAvatarStatusQuestlist", [] { return static_cast<GuiAppContainer*>(GUIAVATARSTATUSQUESTLIST()); }},
    {"GuiAvatarStatus", [] { return static_cast<GuiAppContainer*>(GUIAVATARSTATUS()); }},
    {"GuiAvatarStatusExperience", [] { return static_cast<GuiAppContainer*>(GUIAVATARSTATUSEXPERIENCE()); }},
    {"GuiHelpMenu", [] { return static_cast<GuiAppContainer*>(GUIHELPMENU()); }},
    {"GuiAnimalStatus", [] { return static_cast<GuiAppContainer*>(GUIANIMALSTATUS()); }},
    {"GuiAnimalStatusCare", [] { return static_cast<GuiAppContainer*>(GUIANIMALSTATUSCARE()); }},
    {"GuiAnimalStatusFeat", [] { return static_cast<GuiAppContainer*>(GUIANIMALSTATUSFEAT()); }},
    {"GuiNeedStatus", [] { return static_cast<GuiAppContainer*>(GUINEEDSTATUS()); }},
    {"GuiQuestInfo", [] { return static_cast<GuiAppContainer*>(GUIQUESTINFO()); }},
};
} // namespace

void Game::RegisterGameWindows()
{
    // Rows are registered in table order and duplicates are not looked for here, so a class name
    // should stand in the table once.
    for (const WindowAccessorRow& row : kWindowAccessors)
        RegisterWindowAccessor(row.className, row.accessor);
}

// The flag is asked of the application and not of the file, so the special flags must have been
// read before this runs; a "nocompression" taken in later would not change the two settings made
// here.
void Game::ReadGameSpecialFlags(IniFile& file)
{
    // What the location and user modules write through a document tree (the patched new-game
    // settings of a location) is packed unless "nocompression" asks for plain text; their
    // streamed saves are always plain, and reading takes either.
    const bool compress = !HasSpecialFlag(kFlagNoCompression);
    // The location module's document and the user manager's profiles each keep a setting of their
    // own, so both lines are needed to keep them in step. Without the flag both receive true, with
    // it both receive false.
    LOADSAVE()->GetDocument().GetDocument().m_bCompress = compress;
    USERMANAGER()->SetProfileCompressed(compress);
    // The login window's presets; the password is handed on and never written anywhere.
    file.SetSection("");
    String key;
    // NextKey fills key and moves on until it answers false. GetItem takes no key, so it reads
    // from the entry NextKey stopped at, and the two calls have to stay in this order.
    while (file.NextKey(key))
    {
        const String& value = file.GetItem(0);
        // An entry without a value counts as no preset: a "username" line with nothing after it
        // leaves the login window's field as it is and does not clear it.
        if (value.empty())
            continue;
        // Other keys are passed over without a message, so the section may hold entries meant for
        // other readers. The login window is reached only once a preset with a value turns up.
        if (key == "userpassword")
            GUILOGIN()->SetPassword(ToWide(value));
        else if (key == "username")
            GUILOGIN()->SetUserName(ToWide(value));
    }
}

bool Game::IsDialogActive()
{
    // Existence is tested first, so the accessor is reached only when there is a dialog system;
    // without one no dialog can be open and the answer is false.
    return DialogSystem::Exists() && DIALOGSYSTEM()->IsAnyDialogOpen();
}

bool Game::HasGameToSave()
{
    const String& state = GetCurrentState();
    // All three tests must hold. "newgame" is excluded by name whatever IsGameStateName says of
    // it, and during the night the answer is false in every state. The static night test comes
    // last and is reached only in a state that could be saved.
    return IsGameStateName(state) && state != "newgame" && !AppAI::IsNightRunning();
}

// True means that the user manager was asked to save, not that a file was written: the outcome of
// the menu is not looked at. SaveGame calls this and drops the answer.
bool Game::SaveGameOnQuit()
{
    if (!HasGameToSave())
        return false;
    USERMANAGER()->SaveGameMenu();
    return true;
}

bool Game::GetTestLevelName(WString& out)
{
    // Only the level-test state names its level; its file path names the level shots.
    if (GetCurrentState() != "ombrix3test")
        return false;
    // GetState gives the general state type, while the path belongs to LocationState. The cast
    // answers null for a state of another kind as well as for a null pointer, so the one test
    // below covers both.
    const auto* state = dynamic_cast<const LocationState*>(GetState("ombrix3test"));
    if (!state)
        return false;
    // From here out has been written even if the answer is false: an empty path replaces what the
    // caller had. The two earlier exits leave it untouched, so callers should go by the return
    // value and not by the text.
    out = state->GetLocationFilePath();
    return !out.empty();
}

void Game::SetAutoSave(uint32 minutes)
{
    // The interval is handed on in minutes, without conversion or range check; what 0 means is up
    // to the user manager.
    USERMANAGER()->SetAutosaveInterval(minutes);
}

// Owns the loaded icon until the window class has accepted it. False means that neither file gave
// an icon or that the class refused it.
bool Game::SetIcon(const WString& name)
{
    // For the name "Demo" this tries "Demo.ico" and, if that gives no icon, the common file below.
    // The fallback depends only on the load, so an icon that loads but is refused by the class is
    // not followed by a second try.
    win32::HICON icon = win32::LoadIconFromFile(name + u".ico");
    if (!icon)
        icon = win32::LoadIconFromFile(u"Ombrix3.ico");
    if (!icon)
        return false;
    // The class is looked up by the application's own m_sName, not by the name passed in, so the
    // icon file may be called something else. Once this succeeds the class uses the handle, and
    // destroying it here would take the icon from its windows.
    if (win32::SetClassIcon(m_sName, icon))
        return true;
    // The refused handle still belongs to this method; without this line each failed call would
    // leave an icon allocated.
    win32::DestroyIcon(icon);
    return false;
}
