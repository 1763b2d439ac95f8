// Game: the game systems' start-up and shutdown.
// Records name the lines they have always named, so that logs stay comparable as the code moves.
#include <algorithm>
#include <span>
#include <cstdio>
#include <iterator>

#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/MirrorWater.h"
#include "base/gui/GuiHost.h"
#include "base/gui/IGuiTextureManager.h"
#include "base/gui/Manager.h"
#include "base/gui/ToolTip.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/StringConversion.h"
#include "base/utils/UserFolders.h"
#include "base/utils/XMLFile.h"
#include "engine/dx9renderer/NiDX9Renderer.h"
#include "game/actors/DirectCameraControllerImpl.h"
#include "game/actors/WayManager.h"
#include "game/airline/AppAI.h"
#include "game/airline/OrderManager.h"
#include "game/airline/RouteManager.h"
#include "game/app/Game.h"
#include "game/app/ScreenshotHandler.h"
#include "game/build/BuildSystemImpl.h"
#include "game/build/CBuildToolsImpl.h"
#include "game/build/TerraformSystem.h"
#include "game/build/CUndoSystemImpl.h"
#include "game/devtools/TestImpl.h"
#include "game/economy/Balance.h"
#include "game/economy/EcoSimImpl.h"
#include "game/economy/MarketingSystem.h"
#include "game/economy/Statistic.h"
#include "game/editor/DialogSystem.h"
#include "game/events/NoticeSystem.h"
#include "game/frontend/GuiGlobals.h"
#include "game/hud/GuiBuildoptions.h"
#include "game/online/ClientConnectionManager.h"
#include "game/online/LocationServiceConnectionManager.h"
#include "game/quests/AppQuestSystem.h"
#include "game/terrain/AppTerrain.h"
#include "game/users/LoadSaveImpl.h"
#include "game/users/ObjectSetManager.h"
#include "game/users/RecordSystem.h"
#include "game/users/UserManager.h"
#include "platform/win32/Win32.h"

namespace
{
using Row = GameInitRow;

// Turns a system's true or false into a row result. It never yields kAbort, so an action that must
// end the start-up whatever its row's failure rule says has to return that itself.
Row::Result Done(bool ok)
{
    return ok ? Row::kDone : Row::kFailed;
}

// The game's tooltip: dark brown box, yellow text.
void SetTooltipColours()
{
    gui::ToolTip* tooltip = TOOLTIP();
    const uint8 background[4] = {118, 74, 35, 255};
    const uint8 text[4] = {255, 242, 76, 255};
    const uint8 shadow[4] = {47, 31, 9, 255};
    // std::copy does not check the target's size: the tooltip's three colour arrays must each hold
    // at least four bytes.
    std::copy(std::begin(background), std::end(background), tooltip->m_aBackground);
    std::copy(std::begin(text), std::end(text), tooltip->m_aTextColor);
    std::copy(std::begin(shadow), std::end(shadow), tooltip->m_aShadowColor);
    // The byte colours above are set in any case; the background texture is added only when the
    // GUI has a texture manager.
    if (gui::IGuiTextureManager* textures = gui::GuiHost::Get()->GetTextureManager())
    {
        // The same brown as the background bytes, scaled to the range 0 to 1: 118 / 255 is about
        // 0.46, 74 / 255 about 0.29 and 35 / 255 about 0.14. Change both places together, or the
        // box and its texture drift apart.
        const gui::GuiColor colour = {118.0f / 255.0f, 74.0f / 255.0f, 35.0f / 255.0f, 1.0f};
        tooltip->SetBackgroundTexture(textures->AddColourTexture(2, 2, colour));
    }
}

Row::Result InitScreenshotHandler(Game& game)
{
    // Without a renderer the start-up ends here, with no message of this row's own.
    if (!game.m_spRenderer)
        return Row::kAbort;
    // A false answer here becomes kFailed, which this row's kGoOn turns into a debug record, and
    // the start-up continues. Only the missing renderer above stops it.
    return Done(SCREENSHOTHANDLER()->Initialize(game.m_spRenderer));
}

Row::Result InitDialogSystem(Game& game)
{
    // The window and instance handles are handed over before the common controls are set up.
    // Neither call's result is looked at, so this row always counts as done.
    DIALOGSYSTEM()->SetMainWindow(game.m_hWnd, game.m_hInstance);
    DIALOGSYSTEM()->InitCommonControls();
    return Row::kDone;
}

// The start-up order: RunInitRows works through the rows from top to bottom. A row holds its
// console text, its load bar text, an optional call made before the load bar moves, the action
// itself, the failure message and what a failure leads to. A null text or null call is simply
// skipped. A row that can fail needs a message, because without one its failure rule is never
// looked at.
const GameInitRow kGameInitRows[] = {
    // The location economy's account types are kept with the balance's settings.
    {u"Init BALANCE.", u"Init Balance", [] { ECOSIM()->Init(); }, [](Game&) { return Done(BALANCE()->Init()); },
     u"BALANCE.Init() failed!", Row::kStop},
    {u"Init AppAI.", u"InitApplicationAI", nullptr, [](Game&) { return Done(APPAI()->Initialize()); },
     u"AppAI().Initialize() failed!", Row::kStop},
    {u"InitBuildSystem", u"Init Build System.", nullptr, [](Game&) { return Done(BUILDSYSTEM()->Initialize()); },
     u"BUILDSYSTEM().Initialize() failed!", Row::kStop},
    {u"Init BUILDTOOLS.", u"InitBuildTools", nullptr, [](Game&) { return Done(BUILDTOOLS()->Initialize()); },
     u"BUILDTOOLS().Initialize() failed!", Row::kStop},
    {u"Init DIRECTCAMERACONTROLLER.", u"InitCameraController", nullptr,
     [](Game&) { return Done(DIRECTCAMERACONTROLLER()->Initialize()); },
     u"DIRECTCAMERACONTROLLER().Initialize() failed!", Row::kStop},
    {u"Init Statistic.", u"InitStatistic", nullptr, [](Game&) { return Done(STATISTIC()->Init()); },
     u"STATISTIC.Init() failed!", Row::kStop},
    {u"Init MarketingSystem.", u"InitMarketingSystem", nullptr,
     [](Game&)
     {
         MARKETING()->ClearCampaigns();
         return Row::kDone;
     },
     nullptr, Row::kIgnore},
    {u"Init Screenshot Handler.", u"InitScreenshotHandler", nullptr, &InitScreenshotHandler,
     u"SCREENSHOTHANDLER().Initialize() failed!", Row::kGoOn},
    {u"Init TERRAFORMSYSTEM.", u"InitTerraformSystem", nullptr,
     [](Game&) { return Done(TERRAFORMSYSTEM()->Initialize()); }, u"TERRAFORMSYSTEM().Initialize() failed!",
     Row::kStop},
    {u"Init Dialogsystem.", u"InitDialogsystem", nullptr, &InitDialogSystem, nullptr, Row::kIgnore},
    {u"Init Test.", u"InitTestEnvironment", nullptr,
     [](Game&) { return Done(TestImpl::Instance()->InitializeAfterGUI()); },
     u"TEST().InitializeAfterGUI() failed!", Row::kStopConsole},
    {u"Init Usermanager.", u"InitUsermanager", nullptr, [](Game&) { return Done(USERMANAGER()->Initialize()); },
     u"USERMANAGER().Initialize() failed!", Row::kStop},
    {u"Init AppQuestSystem.", u"InitApplicationQuestSystem", nullptr,
     [](Game&) { return Done(APPQUESTSYSTEM()->Initialize()); }, u"AppQuestSystem()::Initialize() failed!",
     Row::kStop},
    {nullptr, nullptr, nullptr, [](Game&) { return Done(RECORDSYSTEM()->Initialize()); },
     u"RECORDSYSTEM().Initialize() failed!", Row::kStop},
    {nullptr, nullptr, nullptr, [](Game&) { return Done(ORDERMANAGER()->Initialize()); },
     u"ORDERMANAGER().Initialize() failed!", Row::kStop},
    {u"Init GUI.", u"InitGUI", &SetTooltipColours,
     [](Game&)
     {
         // The windows are created in the last row, after the systems above have started and,
         // through this row's earlier call, after the tooltip has its colours.
         CreateGameWindows();
         return Row::kDone;
     },
     nullptr, Row::kIgnore},
};

// The keys that RegisterIndexKeys hands to the object manager one after the other. GetIndexKeys
// gives out this same array, so a key added here reaches both without a count to adjust.
const HashKey kGameIndexKeys[] = {
    AVATAR,       WAY,       WAYGUIDE,   PATHINDICATOR, LOCATIONENTRANCE,
    MULTITARGETPORTAL, PORTAL, OBJECTSET, ACTOR,       KONTORFLAG,
    ANIMAL,       PLANT,     STAFF,      VISITOR,       OPEN,
    ANIMALDEVICE, DECORATION, SERVICE,   BLOG,          GATE,
    AIRPLANE,     PORT,      PASSENGER,  CABIN,         SECURITY,
    AVATARINDIVIDUALSTYLE, CLIMATEINDIVIDUALSTYLE, BANNERINDIVIDUALSTYLE, PLAYERINDIVIDUALSTYLE,
    PLAYERRANKINGSTYLE, CONTINENTINDIVIDUALSTYLE, EVENTINDIVIDUALSTYLE, MOUNTABLE,
};

bool NamesNetFile(const WString& name)
{
    // An empty name and the word "none" both mean that no net file is wanted. The comparison is
    // exact, so "None" would count as a file name.
    return !name.empty() && name != u"none";
}
} // namespace

const GameInitRow* Game::GetInitRows(std::size_t& count)
{
    // The count is taken from the array itself, so adding or removing a row needs no second
    // change. The returned rows are static and stay owned by this file.
    count = std::size(kGameInitRows);
    return kGameInitRows;
}

const HashKey* Game::GetIndexKeys(std::size_t& count)
{
    count = std::size(kGameIndexKeys);
    return kGameIndexKeys;
}

// Returns false as soon as a row aborts or fails with a stopping rule; the rows after it are then
// not run, and the systems already started are left as they are. It does no clean-up itself, which
// is why ShutdownGame checks what exists.
bool Game::RunInitRows(const GameInitRow* rows, std::size_t count)
{
    for (const GameInitRow& row : std::span(rows, count))
    {
        if (row.console)
            ErrorAt(u"Game", 232)->Console(row.console);
        if (row.beforeStep)
            row.beforeStep();
        // The load bar is optional: without a GUI manager or without a bar the row still runs,
        // only unseen.
        if (row.step && gui::Manager::Exists())
            if (gui::LoadBar* bar = GUIMANAGER()->GetLoadBar())
                bar->Step(row.step);
        const GameInitRow::Result result = row.action(*this);
        // kAbort is tested before the failure rule, so it wins over kGoOn. For the screenshot row,
        // a missing renderer ends the start-up, while a handler that merely fails to initialize
        // does not.
        if (result == GameInitRow::kAbort)
            return false;
        // A failed row without a message passes here like a finished one, and its onFailure is not
        // consulted.
        if (result == GameInitRow::kDone || !row.failure)
            continue;
        // kIgnore and kGoOn both lead on to the next row and differ only in the debug record.
        // kStop and kStopConsole both end the start-up and differ only in whether the message goes
        // out as an error or to the console.
        switch (row.onFailure)
        {
        case GameInitRow::kIgnore:
            break;
        case GameInitRow::kGoOn:
            ErrorAt(u"Game", 248)->Debug(row.failure);
            break;
        case GameInitRow::kStop:
            ErrorAt(u"Game", 251)->Error(row.failure);
            return false;
        case GameInitRow::kStopConsole:
            ErrorAt(u"Game", 254)->Console(row.failure);
            return false;
        }
    }
    return true;
}

bool Game::InitializeGame()
{
    // Set before anything can fail, whereas m_bGameInitialized is set only at the very end. After
    // a failed row the first flag is therefore true and the second has not been set by this call.
    m_bGraphicsStarted = true;
    // The flag is negated: without kFlagNoCompression the call gets true, with it false.
    OBJECTSETMANAGER()->ReplaceXmlFile(!HasSpecialFlag(kFlagNoCompression));
    // The notices: their default settings first, then the notices themselves.
    NOTICESYSTEM()->ClearNotices();
    // The settings pass (true) has to come before the notices pass (false), and the clearing
    // before both, so that the second pass finds the defaults in place.
    NOTICESYSTEM()->Load(m_initFolders, true);
    NOTICESYSTEM()->Load(m_initFolders, false);

    std::size_t count = 0;
    const GameInitRow* rows = GetInitRows(count);
    if (!RunInitRows(rows, count))
        return false;
    // From here on all rows have passed or were allowed to fail. None of the following steps can
    // make the start-up return false any more; network and net file problems are only logged.
    RegisterIndexKeys();
    ChooseStartState();
    MIRRORWATER()->SetEnabled(true);
    ROUTEMANAGER()->InitRouteNetwork();
    OpenNetFiles();
    m_bGameInitialized = true;
    return true;
}

void Game::RegisterIndexKeys()
{
    // The array is walked directly, so the keys are added in the order they are listed.
    GameObjectManager* manager = GameObjectManager::GetInstance();
    for (HashKey key : kGameIndexKeys)
        manager->AddIndexKey(key);
}

void Game::ChooseStartState()
{
    // A network mode overrides a start state chosen earlier, while without one an existing choice
    // is kept and only an empty one becomes "mainmenu". If both modes are set, the client wins, as
    // it does in OpenNetFiles.
    if (HasNetworkMode(kClient))
    {
        // A failed connection is only logged. The state is still set to "login", so the game
        // starts there even without a working network.
        if (!CLIENTCONNECTIONMANAGER()->Initialize())
            ErrorAt(u"Game", 305)->Debug(u"Could not initialize Client Connection");
        m_sStartState = "login";
    }
    else if (HasNetworkMode(kLocationService))
    {
        if (!LOCATIONSERVICECONNECTIONMANAGER()->Initialize())
            ErrorAt(u"Game", 311)->Debug(u"Could not initialize LocationService Connection");
        m_sStartState = "locationservice";
    }
    else if (m_sStartState.empty())
        m_sStartState = "mainmenu";
}

WString Game::PlainFileName(const WString& name)
{
    // Both kinds of slash count as separators, and the last one decides. "..\logs/run1" gives
    // "run1", and a name ending in a slash, such as "logs\", gives an empty string, which callers
    // must treat as no name.
    const std::size_t slash = name.find_last_of(u"\\/");
    WString plain = slash == WString::npos ? name : name.substr(slash + 1);
    // These two have no slash to cut at but name folders, so they are emptied as well.
    if (plain == u"." || plain == u"..")
        plain.clear();
    return plain;
}

void Game::OpenNetFiles()
{
    // Needs ChooseStartState to have run, since that initializes the manager whose connection is
    // used here. Without a network mode the pointer stays null and no net file is opened.
    NetConnection* connection = nullptr;
    if (HasNetworkMode(kClient))
        connection = &CLIENTCONNECTIONMANAGER()->m_connection;
    else if (HasNetworkMode(kLocationService))
        connection = &LOCATIONSERVICECONNECTIONMANAGER()->m_connection;
    if (!connection)
        return;
    // Playback goes before recording: if both names are set, the record name is ignored and
    // nothing is recorded in this session.
    const bool playback = NamesNetFile(m_sNetPlayback);
    if (!playback && !NamesNetFile(m_sNetRecord))
        return;
    // Only a plain name inside the log folder: "..\" and folders in the name never lead out.
    const WString name = PlainFileName(playback ? m_sNetPlayback : m_sNetRecord);
    // Names such as "logs\" or ".." pass NamesNetFile but have nothing left after PlainFileName;
    // without this check the path would end in a bare "net_".
    if (name.empty())
    {
        ErrorAt(u"Game", 343)->Debug(u"Net file name without a file name, no net file opened");
        return;
    }
    // The prefix is added for both directions, so a session recorded as "run1" is written to
    // "net_run1" and found again by giving "run1" for playback.
    const WString path = GetUserFolder(kUserFolderLog, true) + u"net_" + name;
    if (playback)
    {
        std::FILE* file = win32::OpenRegularFile(path);
        // The open file is handed to the connection, and this function does not close it. A file
        // that cannot be opened is only logged, and the game carries on without playback.
        if (file)
            connection->SetPlaybackFile(file);
        else
            ErrorAt(u"Game", 353)->DebugFormat(u"Could not open net playback file #", path);
    }
    else if (!connection->OpenRecordFile(path))
        ErrorAt(u"Game", 356)->DebugFormat(u"Could not open net record file #", path);
}

// Has to work after a start-up that stopped halfway, so most systems are touched only if they
// exist. The order matters where one system still uses another, as with the build bar and its
// textures.
void Game::ShutdownGame()
{
    if (AppAI::Exists())
        APPAI()->Shutdown();
    // Only the profile file is let go; the user manager itself stays.
    if (UserManager::Exists())
        USERMANAGER()->m_pProfileFile.reset();
    if (LoadSaveImpl::Exists())
        LOADSAVE()->DeleteXmlFile();
    if (CUndoSystemImpl::Exists())
        UNDOSYSTEM()->Clear();
    if (CBuildToolsImpl::Exists())
    {
        // The tool in use is ended first, while the build tools are still running, and only then
        // are they shut down.
        BUILDTOOLS()->EndTool();
        BUILDTOOLS()->Shutdown();
    }
    // The build bar goes while the textures of its pictures are there: its teardown empties
    // the item grids, which puts an enabled scroll bar back to the top and lays out its thumb.
    if (GuiBuildoptions::Exists())
        GUIBUILDOPTIONS()->Destroy();
    // The build system holds nothing to release; it is only reached here (made when a
    // failed start never got to it), and the registry's teardown ends it.
    BUILDSYSTEM();
    // Objects are removed before the camera, terrain and way manager below are taken down.
    if (GameObjectManager::Exists())
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
    if (DirectCameraControllerImpl::Exists())
        DIRECTCAMERACONTROLLER()->Shutdown();
    if (AppTerrain::Exists())
        TERRAIN()->Clear();
    if (ScreenshotHandler::Exists())
        SCREENSHOTHANDLER()->Release();
    WAYMANAGER()->Shutdown();
    if (TestImpl::Exists())
        TestImpl::Instance()->Shutdown();
    if (ClientConnectionManager::Exists())
    {
        // The network is shut down before its connection is closed; the location service below
        // follows the same order.
        CLIENTCONNECTIONMANAGER()->ShutdownNetwork();
        CLIENTCONNECTIONMANAGER()->m_connection.Close();
    }
    if (LocationServiceConnectionManager::Exists())
    {
        LOCATIONSERVICECONNECTIONMANAGER()->ShutdownNetwork();
        LOCATIONSERVICECONNECTIONMANAGER()->m_connection.Close();
    }
    if (ObjectSetManager::Exists())
        OBJECTSETMANAGER()->DeleteXmlFile();
    // Every dialog index is asked, and only open ones are closed, so several editor dialogs left
    // open at exit all go.
    if (DialogSystem::Exists())
        for (int32 index = 0; index < DialogSystem::kDialogCount; ++index)
            if (DIALOGSYSTEM()->IsDialogOpen(index))
                DIALOGSYSTEM()->CloseDialog(index);
}
