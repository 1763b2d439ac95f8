// Application: the actions of the start-up's steps that take more than a line.
#include "base/application/ApplicationStartupSteps.h"

#include <cstdlib>

#include "base/ai/AISystemImpl.h"
#include "base/ai/AITime.h"
#include "base/ai/AnimCodes.h"
#include "base/ai/CAIWeatherSystemImpl.h"
#include "base/ai/CollisionSystemImpl.h"
#include "base/ai/NeedCodes.h"
#include "base/ai/ObjectScanController.h"
#include "base/application/ApplicationErrors.h"
#include "base/application/ApplicationState.h"
#include "base/application/Options.h"
#include "base/application/SystemServices.h"
#include "base/application/Timer.h"
#include "base/application/audio/AudioDevice.h"
#include "base/application/audio/AudioSystem.h"
#include "base/application/input/CursorSystemImpl.h"
#include "base/application/input/DirectInputSystemImpl.h"
#include "base/application/input/EventSystem.h"
#include "base/application/input/InputSystemImpl.h"
#include "base/graphics/GraphicData.h"
#include "base/graphics/VariationNames.h"
#include "base/gui/BrowserFolder.h"
#include "base/gui/BrowserObject.h"
#include "base/gui/EditObject.h"
#include "base/gui/GuiTextureView.h"
#include "base/gui/Manager.h"
#include "base/gui/NativeMessageBox.h"
#include "base/terrain/TerrainImpl.h"
#include "base/utils/DataImpl.h"
#include "base/utils/FolderRegistry.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/StringConversion.h"
#include "base/utils/UserFolders.h"
#include "engine/animation/NiAnimation.h"
#include "engine/collision/NiCollision.h"
#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/main/Engine.h"
#include "engine/particles/NiParticle.h"
#include "engine/shaders/NSBShaderLib.h"
#include "engine/shaders/NiD3DShaderFramework.h"
#include "platform/win32/Win32.h"

namespace
{
// Carries out the start-up steps that need more than a line; a step gets the Application and
// returns false when it has failed. The steps share their results through the Application: the
// flags, the folder lists and m_config set by the early ones steer the later ones, so their order
// matters. Two pairs depend on each other directly: the load bar comes from the GUI manager, and
// StartRenderCursor settles the event file names that OpenEventFiles opens. Audio and the
// developer windows are optional, so their failure is logged and the start goes on.
bool OptionBool(const char* name)
{
    return OPTIONS()->GetBool(name);
}

// An option names a file unless it is empty or "none".
bool NamesFile(const WString& option)
{
    // The comparison is exact. LoadConfigFile puts the texture quality in lower case, but the
    // event file names arrive as written, so "None" there counts as a file name.
    return !option.empty() && option != u"none";
}

// Developers and tests may name the event files in the environment, over the configuration.
void TakeEventFilesFromEnvironment(AppConfig& config)
{
    // The entries hold references into the configuration, so the assignment in the loop writes
    // straight to config. An unset variable leaves the configured name alone, while one set to an
    // empty text clears it and so switches that file off.
    const struct
    {
        const char* variable;
        WString& name;
    } files[] = {{"SKYROUTE_EVENTLOG", config.m_sEventLog},
                 {"SKYROUTE_RECORD", config.m_sRecord},
                 {"SKYROUTE_REPLAY", config.m_sReplay}};
    for (const auto& file : files)
        if (const char* value = std::getenv(file.variable))
            file.name = ToWide(value);
}

// Called by the renderer with the pointer given in RegisterDeviceHandlers. A lost device is
// treated like the phase before a reset, hence the fixed true.
bool OnLostDevice(void* data)
{
    win32::OutputDebugString(u"*** device is lost...\n");
    if (!data)
        return false;
    return static_cast<Application*>(data)->OnDeviceReset(true);
}

// Passes the renderer's phase on: before is true ahead of the reset and false after it, so
// OnDeviceReset sees both halves.
bool OnResetDevice(bool before, void* data)
{
    if (!data)
        return false;
    return static_cast<Application*>(data)->OnDeviceReset(before);
}
} // namespace

bool Application::StartupSteps::HoldRecordsAndReadFlags(Application& app)
{
    // Until the user's log folder exists, records wait in memory.
    HoldEarlyRecords();
    ERROR()->SetConsoleLog(true);
    // This file is read ahead of the user's own config.ini, which ReadVersionDef reads later.
    // CheckSingleInstance tests kFlagServer and ReadVersionDef tests kFlagNoUserSplit, so these
    // flags must be in before either runs.
    app.ReadSpecialFlags(u"settings\\config.ini");
    return true;
}

bool Application::StartupSteps::StartEngine(Application&)
{
    // Engine libraries join the engine's start-up before it runs, in their fixed order.
    NiD3DShaderFramework::RegisterLibrary();
    NiCollision::RegisterLibrary();
    NSBShaderLib::RegisterLibrary();
    NiAnimation::RegisterLibrary();
    NiParticle::RegisterLibrary();
    EngineStartup();
    return true;
}

// Needs the language and the text folders from the start-up definition, so ReadVersionDef must
// have succeeded first.
bool Application::StartupSteps::LoadLanguage(Application& app)
{
    if (!LANGUAGE()->LoadLanguage(app.m_sLanguage, app.m_textFolders, app.IsDeveloperMode()))
        return false;
    // Selects the folder that GetEntry looks in. It is shared state, so code that shows an error
    // later selects "Error" again for itself.
    LANGUAGE()->SetFolder(u"Error");
    return true;
}

bool Application::StartupSteps::LoadData(Application& app)
{
    DataImpl* data = DATA();
    // Both path lists get the init folders in the same order, with an add-on's folder last. They
    // must be complete before Init is called.
    for (const WString& folder : app.m_initFolders)
    {
        data->m_scanPaths.push_back(folder);
        data->m_typePaths.push_back(folder);
    }
    return data->Init();
}

// Rebuilds the client and service bits from the option and the flag and leaves the other bits of
// the mode as they were. With "Client" on and no server flag, kClient is set while
// kLocationService and kNoNetwork are cleared.
bool Application::StartupSteps::SetNetworkMode(Application& app)
{
    uint32& mode = app.m_uNetworkMode;
    if (OptionBool("Client"))
        mode |= kClient;
    else
        mode &= ~uint32(kClient);
    if (app.HasSpecialFlag(kFlagServer))
        mode |= kLocationService;
    else
        mode &= ~uint32(kLocationService);
    // Either role needs the network, so kNoNetwork goes. With neither role the bit keeps its
    // earlier value; it is not set here.
    if (mode & (kClient | kLocationService))
        mode &= ~uint32(kNoNetwork);
    return true;
}

bool Application::StartupSteps::LoadConfig(Application& app)
{
    if (app.LoadConfigFile())
        return true;
    // The text is fixed and the box is the platform's own, so the message needs neither the
    // language data nor the GUI manager.
    gui::ShowNativeMessageBox(u"Error in loading the config file", u"Config file", 11, 0, 11);
    return false;
}

bool Application::StartupSteps::PlayIntro(Application& app)
{
    // Skipping the video counts as success, and the display mode and the cursor are then left
    // untouched.
    if (app.HasSpecialFlag(kFlagNoVideo) || app.m_config.m_bDebug)
        return true;
    CURSORSYSTEM()->SetCursor(0, false);
    if (app.m_bFullscreen)
    {
        // The mode matches the size passed to PlayVideos below, and the pause of 1000 ms gives the
        // display time to switch. In a window the desktop's mode stays.
        ChangeDisplayMode(800, 600, true);
        app.SleepFor(1000);
    }
    app.PlayVideos(u"intro", 800, 600, app.m_bFullscreen);
    CURSORSYSTEM()->SetCursor(2, true);
    return true;
}

// Indexes the general menu folder and the one for the client size under the init folders. For 1024
// by 768, GetFolder is asked for "1024x768". LoadConfigFile must have set the client size before,
// and Build runs once, after the last folder is added.
bool Application::StartupSteps::BuildGuiLayoutIndex(Application& app)
{
    const WString resolution = ToWString(app.m_iClientWidth) + u"x" + ToWString(app.m_iClientHeight);
    for (const WString& folder : app.m_initFolders)
    {
        app.m_guiLayoutIndex.AddFolder(folder + u"\\menu");
        app.m_guiLayoutIndex.AddFolder(folder + u"\\menu\\" + FolderRegistry::GetFolder(resolution));
    }
    app.m_guiLayoutIndex.Build();
    return true;
}

bool Application::StartupSteps::RegisterDeviceHandlers(Application& app)
{
    // Without a renderer there is no device to lose, and the step still succeeds. The callbacks
    // keep a plain pointer to the application, which therefore has to outlive their use.
    if (app.m_spRenderer)
    {
        app.m_spRenderer->AddLostCallback(&OnLostDevice, &app);
        app.m_spRenderer->AddResetCallback(&OnResetDevice, &app);
    }
    return true;
}

bool Application::StartupSteps::StartInput(Application& app)
{
    // The result is not used: the call is there to make the input system, so that it exists from
    // here on and Shutdown finds it.
    INPUTSYSTEM();
    if (!DIRECTINPUTSYSTEM()->Initialize(app.m_hWnd, app.m_hInstance, app.m_spRenderer))
        return false;
    // From here on the timer event drives the application's state tick. It is registered after
    // DirectInput has started, so a failed start leaves no callback behind.
    EVENTSYSTEM()->RegisterCallback("Application::DoStateTickWithEventSys",
                                    NewCallback<MethodCallback1Param<Application, bool, const EventData&>>(
                                        &app, &Application::DoStateTickWithEventSys),
                                    evtTimer, 0, 0, 1, 0);
    return true;
}

bool Application::StartupSteps::StartGuiManager(Application& app)
{
    if (!GUIMANAGER()->Initialize(u"Verdana", app.m_iClientWidth, app.m_iClientHeight))
        return false;
    GUIMANAGER()->SetDebug(app.m_config.m_bDebug);
    return true;
}

bool Application::StartupSteps::StartDeveloperWindows(Application&)
{
    // Building this table calls the three accessors, so the three windows exist before the first
    // is initialized. A window that fails is logged and the loop goes on to the next.
    const struct
    {
        gui::DevWindow* window;
        const char16_t* failure;
    } browsers[] = {
        {GUIBROWSERFOLDER(), u"Init GUIBROWSERFOLDER failed!"},
        {GUIBROWSEROBJECT(), u"Init GUIBROWSEROBJECT failed!"},
        {GUIEDITOBJECT(), u"Init GUIEDITOBJECT failed!"},
    };
    for (const auto& browser : browsers)
        if (!browser.window->Initialize())
            At(598)->Debug(browser.failure);
    At(599)->Console(u"GUI Gameobjectbrowser initialized");
    if (!GUITEXTUREVIEW()->Initialize())
        At(601)->Debug(u"Init GUITEXTUREVIEW failed!");
    At(602)->Console(u"GUI textureview initialized");
    return true;
}

bool Application::StartupSteps::CheckDataFiles(Application& app)
{
    // The test runs only when it is asked for: with UseDataFileTest false the files are not
    // touched.
    if (!app.UseDataFileTest() || app.TestDataFiles())
        return true;
    // TestDataFiles puts the failing ancestor's definition into m_sVersionDefName, so the message
    // names that file. For an ancestor "base" it reads "base.def"; when the application's own
    // definition fails, its name is already there.
    At(616)->ErrorFormat(
        u"\n\n   Security check within # failed!\n   One or more data files are corrupted or not "
        u"original.\n   Application reinstall may solve the problem.\n   Closing program now!",
        app.m_sVersionDefName);
    return false;
}

bool Application::StartupSteps::ConnectLoadBar(Application& app)
{
    // The callbacks let the load bar update and draw the application while a long step keeps the
    // normal loop from running. Without a load bar the step has nothing to connect.
    if (gui::LoadBar* loadBar = GUIMANAGER()->GetLoadBar())
    {
        loadBar->SetVersionText(app.GetVersion());
        loadBar->SetUpdateCallback(
            NewCallback<MethodCallback<Application, void>>(&app, &Application::Update));
        loadBar->SetRenderCallback(
            NewCallback<MethodCallback<Application, bool>>(&app, &Application::Render));
    }
    return true;
}

bool Application::StartupSteps::BeginLoadBar(Application& app)
{
    if (gui::LoadBar* loadBar = GUIMANAGER()->GetLoadBar())
        loadBar->Begin(app.GetStartupStepCount());
    return true;
}

bool Application::StartupSteps::StartAudio(Application& app)
{
    // The handle is set even when audio is switched off, and Shutdown takes it back in either
    // case.
    AudioSystem::SetWindowHandle(app.m_hWnd);
    if (!app.HasSpecialFlag(kFlagNoAudio))
    {
        if (AUDIOSYSTEM()->Initialize())
            At(662)->Console(u"AUDIOSYSTEM initialized");
        else
            At(664)->Debug(u"AUDIOSYSTEM().Initialize() failed!\nStarting without AudioSystem!");
    }
    // Asked after both outcomes above. With audio off or its start failed there may be no device,
    // hence the test.
    if (AudioDevice* device = AUDIOSYSTEM()->GetDevice())
        device->SetDistanceScale(0.01f, 0);
    return true;
}

bool Application::StartupSteps::StartShaders(Application& app)
{
    // Set up with the renderer, which started the shader texts' preparation beside the
    // steps since; without one made, here, before anything is parsed.
    if (!app.m_pShaderHelper)
        app.SetUpShaderHelper();
    return app.SetupShaders(false);
}

bool Application::StartupSteps::LoadGraphicData(Application& app)
{
    // Folders and texture quality are handed over first because Initialize comes last and decides
    // the step's result. An empty quality or "none" leaves the graphic data's own setting in
    // place.
    GraphicData* graphicData = GRAPHICDATA();
    for (const WString& folder : app.m_castFolders)
        graphicData->m_CastFolders.push_back(folder);
    if (NamesFile(app.m_config.m_sTextureQuality))
        graphicData->SetTextureQuality(app.m_config.m_sTextureQuality);
    return graphicData->Initialize(app.GraphicDataSwitch());
}

bool Application::StartupSteps::StartRenderCursor(Application& app)
{
    // Done here, after LoadConfigFile has read the options, so that the environment wins.
    // OpenEventFiles uses the same names later and must not run before this step.
    TakeEventFilesFromEnvironment(app.m_config);
    // A drawn cursor is needed only for a replay. Without one the first half is already true, and
    // InitializeRenderCursor is not called.
    return !NamesFile(app.m_config.m_sReplay) ||
           CURSORSYSTEM()->InitializeRenderCursor(app.m_spRenderer, app.m_iClientWidth, app.m_iClientHeight);
}

bool Application::StartupSteps::StartTerrain(Application& app)
{
    // The terrain has a water level but runs no water simulation of its own.
    TERRAINIMPL()->SetWater(true, false);
    app.InitGameTerrain();
    return true;
}

bool Application::StartupSteps::SetCollisionLevels(Application&)
{
    COLLISIONSYSTEM()->SetShapeLevels(30, 10.0f, 300.0f);
    COLLISIONSYSTEM()->SetCallbackFrequency(5);
    COLLISIONSYSTEM()->SetQueryLimit(15);
    return true;
}

bool Application::StartupSteps::InitCodeTables(Application&)
{
    InitVariationNames();
    // These tables and the ones of NeedCodes are released again in Shutdown.
    AnimCodes::InitializeTables();
    NeedCodes::InitializeTables();
    return true;
}

bool Application::StartupSteps::StartAI(Application& app)
{
    // The new controller is handed to the AI system; no pointer to it is kept here.
    AISYSTEM()->AddController("objectscan", new ObjectScanController());
    AITIME()->SyncTerrainTime();
    // Started once only.
    return AISYSTEM()->MarkStarted(app.m_config.m_bNoNPC);
}

bool Application::StartupSteps::StartAIWeather(Application&)
{
    return AIWEATHERSYSTEM()->Initialize();
}

bool Application::StartupSteps::PreloadGraphicData(Application& app)
{
    Timer stopwatch;
    if (!app.m_config.m_bNoPreload)
    {
        At(950)->Console(u"Preload Graphic Data");
        StepLoadBar(u"PreloadGraphicData");
        app.LoadBaseData();
    }
    // Set even when the preload is skipped, so it tells that this step is over, not that the data
    // has been loaded.
    app.m_bGraphicDataPreloaded = true;
    At(955)->ConsoleFormat(u"Application: graphic data preloaded: in # s",
                           static_cast<float>(stopwatch.GetElapsed()));
    return true;
}

bool Application::StartupSteps::StartGame(Application& app)
{
    if (app.InitializeGame())
        return true;
    At(973)->Console(u"InitializeGame() failed!");
    // The steps in between may have selected another language folder, so "Error" is chosen again
    // before the two entries are looked up.
    LANGUAGE()->SetFolder(u"Error");
    const WString title = LANGUAGE()->GetEntry(u"Warning").textual;
    const WString text = LANGUAGE()->GetEntry(u"InitializationFailed").textual;
    // Translated here, so that the platform's box says the same when no GUI box can be built.
    GUIMANAGER()->ShowMessageBox(title, text, 11, 0, 11, WString(), WString(), WString(), u"notrans");
    return false;
}

bool Application::StartupSteps::OpenEventFiles(Application& app)
{
    // Event files in the log folder; a replay is never recorded over its own file.
    const AppConfig& config = app.m_config;
    // With true as the second argument the file names are appended directly, so the folder must
    // come back ending in a separator. ReadVersionDef passes false and adds the backslash itself.
    const WString logFolder = GetUserFolder(kUserFolderLog, true);
    const bool replaying = NamesFile(config.m_sReplay);
    if (NamesFile(config.m_sEventLog))
        EVENTSYSTEM()->OpenEventLog(logFolder + config.m_sEventLog);
    if (replaying)
    {
        EVENTSYSTEM()->OpenReplayFile(logFolder + config.m_sReplay);
        // Uses the drawn cursor that StartRenderCursor prepared under the same test of m_sReplay.
        CURSORSYSTEM()->SetRenderCursor(true);
    }
    if (NamesFile(config.m_sRecord) && !(replaying && config.m_sRecord == config.m_sReplay))
        EVENTSYSTEM()->OpenRecordFile(logFolder + config.m_sRecord);
    return true;
}

bool Application::StartupSteps::SetStartState(Application& app)
{
    At(1043)->ConsoleFormat(u"Application::Initialize succeeded, setting state: #", app.m_sStartState);
    // The state is requested by name, and the start level is then given to the state object of
    // that name. An empty level, or a name with no state behind it, leaves the location alone.
    app.SetNextState(app.m_sStartState, false);
    if (!app.m_sStartLevel.empty())
        if (ApplicationState* state = app.GetState(app.m_sStartState))
            state->SetLocation(ToWide(app.m_sStartLevel));
    return true;
}
