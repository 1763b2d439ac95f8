#include "base/application/Application.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <sstream>
#include <thread>

#include "base/QuestSystem/QuestSystem.h"
#include "base/ai/AIEventHost.h"
#include "base/ai/AISystemImpl.h"
#include "base/ai/AITime.h"
#include "base/ai/CAIWeatherSystemImpl.h"
#include "base/ai/AnimCodes.h"
#include "base/ai/CCellPartitionSystemImpl.h"
#include "base/ai/CalendarLogic.h"
#include "base/ai/CollisionSystemImpl.h"
#include "base/ai/CDateImpl.h"
#include "base/ai/NeedCodes.h"
#include "base/ai/ObjectScanController.h"
#include "base/application/AIWeatherOutlets.h"
#include "base/application/ApplicationErrors.h"
#include "base/application/ApplicationState.h"
#include "base/application/GuiApplicationWin.h"
#include "base/graphics/GraphicSettings.h"
#include "base/application/JobManager.h"
#include "base/application/Options.h"
#include "base/application/RendererStart.h"
#include "base/application/ShaderCache.h"
#include "base/application/SystemServices.h"
#include "base/application/Timer.h"
#include "base/application/audio/AudioDevice.h"
#include "base/application/audio/AudioSystem.h"
#include "base/application/input/CursorSystemImpl.h"
#include "base/application/input/DirectInputSystemImpl.h"
#include "base/application/input/EventSystem.h"
#include "base/application/input/InputSystemImpl.h"
#include "base/application/profiling/CPerformanceStatistics.h"
#include "base/application/profiling/PerformanceSlots.h"
#include "base/application/profiling/SlotTimer.h"
#include "base/GuiDX/GuiRendererDX.h"
#include "base/GuiDX/GuiTextureManager.h"
#include "base/gameobject/DataObjectFill.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyCache.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/CWeatherSystemImpl.h"
#include "base/graphics/CameraSystemImpl.h"
#include "base/graphics/GraphicData.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/graphics/GroundSurfaceManager.h"
#include "base/graphics/GuiGraphicSystemImpl.h"
#include "base/graphics/LightSystemImpl.h"
#include "base/graphics/MirrorWater.h"
#include "base/graphics/PlantSystemImpl.h"
#include "base/graphics/RadarMap.h"
#include "base/graphics/ShaderHelper.h"
#include "base/graphics/ShadowMapping.h"
#include "base/graphics/SpriteRepository.h"
#include "base/graphics/VariationNames.h"
#include "base/gui/GuiInterfaces.h"
#include "base/gui/Manager.h"
#include "base/gui/NativeMessageBox.h"
#include "base/gui/StdValues.h"
#include "base/terrain/TerrainImpl.h"
#include "base/utils/DataImpl.h"
#include "base/utils/ErrorImpl.h"
#include "base/utils/FileFunctions.h"
#include "base/utils/FolderRegistry.h"
#include "base/utils/IniFile.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/MTRand.h"
#include "base/utils/StringConversion.h"
#include "base/utils/UserFolders.h"
#include "engine/animation/NiAnimation.h"
#include "engine/collision/NiCollision.h"
#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/main/Engine.h"
#include "engine/main/NiShaderRegistry.h"
#include "engine/particles/NiParticle.h"
#include "engine/shaders/NSBShaderLib.h"
#include "engine/shaders/NiD3DShaderFramework.h"
#include "platform/d3d9/D3D9.h"
#include "platform/d3d9/DeviceChoice.h"
#include "platform/win32/Win32.h"

namespace
{
bool OptionBool(const char* name)
{
    return OPTIONS()->GetBool(name);
}

// An event file option names a file unless it is empty or "none".
bool NamesFile(const WString& option)
{
    return !option.empty() && option != u"none";
}

// Developers and tests may name the event files in the environment, over the configuration.
void TakeEventFilesFromEnvironment(AppConfig& config)
{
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

bool OnLostDevice(void* data)
{
    win32::OutputDebugString(u"*** device is lost...\n");
    if (!data)
        return false;
    return static_cast<Application*>(data)->OnDeviceReset(true);
}

bool OnResetDevice(bool before, void* data)
{
    if (!data)
        return false;
    return static_cast<Application*>(data)->OnDeviceReset(before);
}
} // namespace

Application* GetApplication()
{
    return dynamic_cast<Application*>(GetBaseApplication());
}

namespace
{
std::thread::id g_debugOutputThread;

// The error system is not shared between threads: only the main thread's debugger output
// goes to the console log; a worker's keeps going to standard error. It is a developer's
// trace, as a debugger would show it, not a warning: the debug log's records each raise a
// warning box while debugging is on, and it is not written at all while it is off.
bool KeepDebuggerOutputInLog(std::u16string_view text)
{
    if (std::this_thread::get_id() != g_debugOutputThread || !ErrorImpl::Exists())
        return false;
    while (!text.empty() && (text.back() == u'\n' || text.back() == u'\r'))
        text.remove_suffix(1);
    ErrorAt(u"Debugger", 0)->Console(WString(text.begin(), text.end()));
    return true;
}

// The AI's view of the event system.
class ApplicationAIEventHost final : public AIEventHost
{
public:
    float GetSecondsPerTick() const override { return EVENTSYSTEM()->GetTickInterval(); }
    void LogAction(const String& text) override
    {
        if (EventSystem::Exists())
            EVENTSYSTEM()->LogAction(text);
    }
    bool RegisterCallback(const String& name, EventCallback* callback, int32 type, int32 key, int32 modifier,
                          uint16 interval, uint16 level) override
    {
        return EVENTSYSTEM()->RegisterCallback(name, callback, type, key, modifier, interval, level);
    }
    bool UnregisterCallback(int32 type, const String& name) override
    {
        // The shutdown releases the collision world after the event system may be gone.
        return EventSystem::Exists() && EVENTSYSTEM()->UnregisterCallback(type, name);
    }
};
ApplicationAIEventHost g_aiEventHost;
} // namespace

Application::Application(const WString& windowName) : Window(windowName), StringStateMachine("init")
{
    SetBaseApplication(this);
    SetWindowProcedureHost(this);
    SetGraphicSystemHost(this);
    SetAIEventHost(&g_aiEventHost);
    g_debugOutputThread = std::this_thread::get_id();
    win32::SetDebugOutputHandler(&KeepDebuggerOutputInLog);
    const WString module = GetModuleName();
    if (!module.empty())
        m_sModuleName = module;
}

Application::~Application()
{
    win32::SetDebugOutputHandler(nullptr);
    if (GameObject::s_pDataFileIndex == &m_initIndex)
        GameObject::s_pDataFileIndex = nullptr;
    CloseSingleInstanceMutex();
    if (m_pWeatherOutlets && &GetAIWeatherHost() == m_pWeatherOutlets.get())
        SetAIWeatherHost(nullptr);
    if (m_pGuiApplication && gui::HasGuiApplication() && &gui::GuiApplication() == m_pGuiApplication.get())
        gui::SetGuiApplication(nullptr);
    if (m_pGuiApplication && &gui::GuiHost() == m_pGuiApplication.get())
        gui::SetGuiHost(nullptr);
    if (GetWindowProcedureHost() == this)
        SetWindowProcedureHost(nullptr);
    if (GetGraphicSystemHost() == this)
        SetGraphicSystemHost(nullptr);
    if (GetAIEventHost() == &g_aiEventHost)
        SetAIEventHost(nullptr);
    if (GetBaseApplication() == this)
        SetBaseApplication(nullptr);
}

bool Application::IsDeveloperMode()
{
    return HasSpecialFlag(kFlagDeveloperA) && HasSpecialFlag(kFlagDeveloperB);
}

void Application::Step(const WString& text)
{
    if (gui::Manager::Exists())
        if (gui::LoadBar* bar = GUIMANAGER()->GetLoadBar())
            bar->Step(text);
}

bool Application::Initialize()
{
    // A Ctrl-C or a termination from now on quits at once, without a question.
    win32::InstallCloseSignals();

    using StepFunction = bool (Application::*)();
    static constexpr StepFunction kSteps[] = {
        &Application::InitLog,
        &Application::CheckSingleInstance,
        &Application::InitVersionDef,
        &Application::InitEngine,
        &Application::InitEventSystem,
        &Application::InitGuiInterfaces,
        &Application::InitGameCallbacks,
        &Application::InitLanguage,
        &Application::InitFolderRegistry,
        &Application::InitData,
        &Application::InitOptions,
        &Application::InitNetworkMode,
        &Application::InitPreloadAnimations,
        &Application::InitConfig,
        &Application::InitCom,
        &Application::InitCursorSystem,
        &Application::CreateMainWindow,
        &Application::PlayIntro,
        &Application::InitRenderer,
        &Application::BuildGuiLayoutIndex,
        &Application::InitMirrorWater,
        &Application::RegisterDeviceHandlers,
        &Application::InitInputSystem,
        &Application::InitGuiStdValues,
        &Application::AddProgramFonts,
        &Application::InitDxHelpers,
        &Application::InitGuiManager,
        &Application::InitDeveloperWindows,
        &Application::InitAppCallbacks,
        &Application::CheckDataFiles,
        &Application::InitLoadBar,
        &Application::InitPerformanceStatistics,
        &Application::InitAudioSystem,
        &Application::InitShaders,
        &Application::InitGraphicData,
        &Application::InitRenderCursor,
        &Application::InitGuiGraphicSystem,
        &Application::InitTerrain,
        &Application::InitCellPartition,
        &Application::InitCollisionSystem,
        &Application::InitGroundSurfaces,
        &Application::InitCodeTables,
        &Application::InitAISystem,
        &Application::InitCameraSystem,
        &Application::InitLightSystem,
        &Application::InitGraphicSystem,
        &Application::InitObjectManager,
        &Application::InitWeatherSystem,
        &Application::InitAiWeatherSystem,
        &Application::InitGlobalDate,
        &Application::InitCalendarLogic,
        &Application::InitSoundVolume,
        &Application::InitQuestSystem,
        &Application::InitJobs,
        &Application::PreloadGraphicData,
        &Application::AddStates,
        &Application::InitGame,
        &Application::ApplyOptions,
        &Application::OpenEventFiles,
        &Application::EnableInput,
        &Application::InitRadarMap,
        &Application::CloseLoadBar,
        &Application::LogHashKeyCacheSize,
        &Application::SetStartState,
    };
    for (StepFunction step : kSteps)
        if (!(this->*step)())
            return false;
    return true;
}

// --- the start-up steps, in their order; false ends the start-up ------------------------

bool Application::InitLog()
{
    // Until the user's log folder exists, records wait in memory.
    HoldEarlyRecords();
    ERROR()->m_bConsoleLog = true;
    ReadSpecialFlags(u"settings\\config.ini");
    At(__LINE__)->Console(u"Checked Special Flags");
    return true;
}

bool Application::InitVersionDef()
{
    At(__LINE__)->Console(u"ReadVersionDef");
    if (!ReadVersionDef())
    {
        At(__LINE__)->Error(u"Error in read versiondef!");
        return false;
    }
    At(__LINE__)->Console(u"Version.def readed");
    return StartEarlyWork();
}

bool Application::InitEngine()
{
    At(__LINE__)->Console(u"Init Dedivivu");
    // Engine libraries join the engine's start-up before it runs, in their fixed order.
    NiD3DShaderFramework::RegisterLibrary();
    NiCollision::RegisterLibrary();
    NSBShaderLib::RegisterLibrary();
    NiAnimation::RegisterLibrary();
    NiParticle::RegisterLibrary();
    EngineStartup();
    return true;
}

bool Application::InitEventSystem()
{
    At(__LINE__)->Console(u"Init EventSystem");
    EVENTSYSTEM()->Clear();
    return true;
}

bool Application::InitGuiInterfaces()
{
    At(__LINE__)->Console(u"Init gui basic interfaces");
    m_pGuiApplication = std::make_unique<gui::GuiApplicationWin>(this);
    gui::SetGuiApplication(m_pGuiApplication.get());
    gui::SetGuiHost(m_pGuiApplication.get());
    return true;
}

bool Application::InitGameCallbacks()
{
    At(__LINE__)->Console(u"Setup Game Callbacks");
    SetupGameCallbacks();
    return true;
}

bool Application::InitLanguage()
{
    At(__LINE__)->Console(u"Init LANGUAGE");
    if (!LANGUAGE()->LoadLanguage(m_sLanguage, m_textFolders, IsDeveloperMode()))
    {
        At(__LINE__)->Error(u"Failed to initialize language system! Please check right working directory.");
        return false;
    }
    LANGUAGE()->SetFolder(u"Error");
    At(__LINE__)->Console(u"LANGUAGE initialized");
    return true;
}

bool Application::InitFolderRegistry()
{
    FolderRegistry::Initialize();
    return true;
}

bool Application::InitData()
{
    At(__LINE__)->Console(u"Init DATA");
    InstallDataObjectFill();
    DataImpl* data = DATA();
    for (const WString& folder : m_initFolders)
    {
        data->m_scanPaths.push_back(folder);
        data->m_typePaths.push_back(folder);
    }
    if (!data->Init())
        At(__LINE__)->Error(u"DATA().Init() failed!");
    At(__LINE__)->Console(u"DATA initialized");
    return true;
}

bool Application::InitOptions()
{
    At(__LINE__)->Console(u"Init OPTIONS");
    if (!OPTIONS()->Initialize(m_initFolders))
        At(__LINE__)->Error(u"OPTIONS().Initialize() failed!");
    At(__LINE__)->Console(u"OPTIONS initialized");
    return true;
}

bool Application::InitNetworkMode()
{
    if (OptionBool("Client"))
        m_uNetworkMode |= kClient;
    else
        m_uNetworkMode &= ~uint32(kClient);
    if (HasSpecialFlag(kFlagServer))
        m_uNetworkMode |= kLocationService;
    else
        m_uNetworkMode &= ~uint32(kLocationService);
    if (m_uNetworkMode & (kClient | kLocationService))
        m_uNetworkMode &= ~uint32(kNoNetwork);
    return true;
}

bool Application::InitPreloadAnimations()
{
    GRAPHICDATA()->m_PreloadAnimation = OptionBool("PreloadAnimations");
    return true;
}

bool Application::InitConfig()
{
    At(__LINE__)->Console(u"Load Config File");
    if (!LoadConfigFile())
    {
        gui::ShowNativeMessageBox(u"Error in loading the config file", u"Config file", 11, 0, 11);
        return false;
    }
    At(__LINE__)->Console(u"Config loaded");
    GUIMANAGER()->m_bFullscreen = m_config.m_bFullscreen;
    return BeginShaderPreparation();
}

bool Application::InitCom()
{
    // There is no COM here; the step stays for its records.
    At(__LINE__)->Console(u"Init Com-System");
    At(__LINE__)->Console(u"CO initialized");
    return true;
}

bool Application::InitCursorSystem()
{
    At(__LINE__)->Console(u"Init CursorSystem");
    if (!CURSORSYSTEM()->Initialize(nullptr, m_castFolders))
        At(__LINE__)->Error(u"CURSORSYSTEM().Initialize() failed!");
    CURSORSYSTEM()->SetCursor(5, false);
    At(__LINE__)->Console(u"CURSORSYSTEM initialized");
    return true;
}

bool Application::CreateMainWindow()
{
    At(__LINE__)->Console(u"Create Window");
    Create();
    At(__LINE__)->Console(u"Window created");
    return true;
}

bool Application::PlayIntro()
{
    if (HasSpecialFlag(kFlagNoVideo) || m_config.m_bDebug)
        return true;
    CURSORSYSTEM()->SetCursor(0, false);
    if (m_bFullscreen)
    {
        ChangeDisplayMode(800, 600, true);
        SleepFor(1000);
    }
    PlayVideos(u"intro", 800, 600, m_bFullscreen);
    CURSORSYSTEM()->SetCursor(2, true);
    return true;
}

bool Application::InitRenderer()
{
    At(__LINE__)->Console(u"Create Renderer");
    if (!CreateRenderer())
    {
        At(__LINE__)->Error(u"CreateRenderer() failed!");
        return false;
    }
    At(__LINE__)->Console(u"Renderer created");
    return StartShaderPreparation();
}

bool Application::BuildGuiLayoutIndex()
{
    const WString resolution = ToWString(m_iClientWidth) + u"x" + ToWString(m_iClientHeight);
    for (const WString& folder : m_initFolders)
    {
        m_guiLayoutIndex.AddFolder(folder + u"\\menu");
        m_guiLayoutIndex.AddFolder(folder + u"\\menu\\" + FolderRegistry::GetFolder(resolution));
    }
    m_guiLayoutIndex.Build();
    return true;
}

bool Application::InitMirrorWater()
{
    At(__LINE__)->Console(u"Init Mirrorwater");
    if (!MIRRORWATER()->Initialize(GetGraphicSettings().mirrorTextureSize))
    {
        At(__LINE__)->Error(u"MIRRORWATER().Initialize() failed!");
        return false;
    }
    At(__LINE__)->Console(u"MIRRORWATER initialized");
    return true;
}

bool Application::RegisterDeviceHandlers()
{
    if (m_spRenderer)
    {
        m_spRenderer->AddLostCallback(&OnLostDevice, this);
        m_spRenderer->AddResetCallback(&OnResetDevice, this);
    }
    return true;
}

bool Application::InitInputSystem()
{
    At(__LINE__)->Console(u"Init Inputsystem");
    INPUTSYSTEM();
    if (!DIRECTINPUTSYSTEM()->Initialize(m_hWnd, m_hInstance, m_spRenderer))
    {
        At(__LINE__)->Error(u"DIRECTINPUTSYSTEM().Initialize() failed!");
        return false;
    }
    EVENTSYSTEM()->RegisterCallback("Application::DoStateTickWithEventSys",
                                    NewCallback<MethodCallback1Param<Application, bool, const EventData&>>(
                                        this, &Application::DoStateTickWithEventSys),
                                    evtTimer, 0, 0, 1, 0);
    At(__LINE__)->Console(u"INPUTSYSTEM created");
    return true;
}

bool Application::InitGuiStdValues()
{
    if (!STDVALUES()->Load())
        At(__LINE__)->Debug(u"Gui std values initialization failed!");
    return true;
}

bool Application::AddProgramFonts()
{
    At(__LINE__)->Console(u"Init fonts");
    if (!InitFonts())
    {
        At(__LINE__)->Error(u"InitFonts() failed!");
        return false;
    }
    At(__LINE__)->Console(u"InitFonts succeeded");
    return true;
}

bool Application::InitDxHelpers()
{
    At(__LINE__)->Console(u"Init DX Moduls");
    if (!InitDxModuls())
    {
        At(__LINE__)->Error(u"InitDxModuls() failed!");
        return false;
    }
    At(__LINE__)->Console(u"InitDxModuls succeeded");
    return true;
}

bool Application::InitGuiManager()
{
    if (!GUIMANAGER()->Initialize(u"Verdana", m_pGuiApplication.get(), m_iClientWidth, m_iClientHeight))
        return false;
    GUIMANAGER()->m_bDebug = m_config.m_bDebug;
    return true;
}

bool Application::InitDeveloperWindows()
{
    const struct
    {
        DeveloperWindow window;
        const char16_t* failure;
    } browsers[] = {
        {DeveloperWindow::kBrowserFolder, u"Init GUIBROWSERFOLDER failed!"},
        {DeveloperWindow::kBrowserObject, u"Init GUIBROWSEROBJECT failed!"},
        {DeveloperWindow::kEditObject, u"Init GUIEDITOBJECT failed!"},
    };
    for (const auto& browser : browsers)
        if (!InitDeveloperWindow(browser.window))
            At(__LINE__)->Debug(browser.failure);
    At(__LINE__)->Console(u"GUI Gameobjectbrowser initialized");
    if (!InitDeveloperWindow(DeveloperWindow::kTextureView))
        At(__LINE__)->Debug(u"Init GUITEXTUREVIEW failed!");
    At(__LINE__)->Console(u"GUI textureview initialized");
    return true;
}

bool Application::InitAppCallbacks()
{
    SetupAppCallbacks();
    return true;
}

bool Application::CheckDataFiles()
{
    if (!UseDataFileTest() || TestDataFiles())
        return true;
    At(__LINE__)->ErrorFormat(
        u"\n\n   Security check within # failed!\n   One or more data files are corrupted or not "
        u"original.\n   Application reinstall may solve the problem.\n   Closing program now!",
        m_sVersionDefName);
    return false;
}

bool Application::InitLoadBar()
{
    At(__LINE__)->Console(u"Init LoadBar");
    gui::LoadBar* loadBar = GUIMANAGER()->GetLoadBar();
    if (loadBar)
    {
        loadBar->SetVersionText(GetVersion());
        loadBar->SetUpdateCallback(
            NewCallback<MethodCallback<Application, void>>(this, &Application::Update));
        loadBar->SetRenderCallback(
            NewCallback<MethodCallback<Application, bool>>(this, &Application::Render));
    }
    At(__LINE__)->Console(u"LoadBar creation succeeded");
    if (loadBar)
        loadBar->Begin(GetStartupStepCount());
    return true;
}

bool Application::InitPerformanceStatistics()
{
    At(__LINE__)->Console(u"Init PerformanceStatistics");
    Step(u"InitPerformanceStatistics");
    if (!PERFORMANCESTATISTICS()->Initialize())
    {
        At(__LINE__)->Error(u"PERFORMANCESTATISTICS().Initialize() failed!");
        return false;
    }
    At(__LINE__)->Console(u"PERFORMANCESTATISTICS initialized");
    return true;
}

bool Application::InitAudioSystem()
{
    At(__LINE__)->Console(u"Init AudioSystem");
    Step(u"InitAudioSystem");
    AudioSystem::SetWindowHandle(m_hWnd);
    if (!HasSpecialFlag(kFlagNoAudio))
    {
        if (AUDIOSYSTEM()->Initialize())
            At(__LINE__)->Console(u"AUDIOSYSTEM initialized");
        else
            At(__LINE__)->Debug(u"AUDIOSYSTEM().Initialize() failed!\nStarting without AudioSystem!");
    }
    if (AudioDevice* device = AUDIOSYSTEM()->GetDevice())
        device->SetDistanceScale(0.01f, 0);
    return true;
}

bool Application::InitShaders()
{
    At(__LINE__)->Console(u"Init Extern Shaders");
    Step(u"InitExternShaders");
    // Set up with the renderer, which started the shader texts' preparation beside the steps
    // since; without one made, here, before anything is parsed.
    if (!m_pShaderHelper)
        SetUpShaderHelper();
    if (!SetupShaders(false))
        return false;
    At(__LINE__)->Console(u"ShaderHelper initialized");
    return true;
}

bool Application::SetupShaders(bool force)
{
    GraphicSettings& graphicSettings = GetGraphicSettings();
    if (!PrepareShaderFolder(graphicSettings, force))
    {
        At(__LINE__)->Error(u"ShaderHelper->SetupShaderSystem() failed!");
        return false;
    }
    // The shader system loads from the working folder, or from the cache when binary shaders
    // were published; the parsers ran over it already when it was prepared beside the steps.
    const WString shaderFolder = ShaderWorkFolder(graphicSettings);
    if (!m_pShaderHelper->SetupShaderSystem({ToNarrow(shaderFolder)}))
    {
        At(__LINE__)->Error(u"ShaderHelper->SetupShaderSystem() failed!");
        return false;
    }
    return true;
}

bool Application::ReloadShaders(bool force)
{
    if (!m_pShaderHelper || !SetupShaders(force))
        return false;
    At(__LINE__)->Console(u"ShaderHelper initialized");
    // Without a running graphics system there is no scene whose shaders would reload.
    if (!GraphicSystemImpl::Exists() || !GRAPHICSYSTEM()->IsInitialized())
        return true;
    return GRAPHICSYSTEM()->ReloadShaders();
}

bool Application::InitGraphicData()
{
    At(__LINE__)->Console(u"Init GraphicData");
    Step(u"InitGraphicData");
    GraphicData* graphicData = GRAPHICDATA();
    for (const WString& folder : m_castFolders)
        graphicData->m_CastFolders.push_back(folder);
    if (NamesFile(m_config.m_sTextureQuality))
        graphicData->m_TextureQuality = m_config.m_sTextureQuality;
    if (!graphicData->Initialize(GraphicDataSwitch()))
    {
        At(__LINE__)->Error(u"GRAPHICDATA().Initialize() failed!");
        return false;
    }
    At(__LINE__)->Console(u"GRAPHICDATA initialized");
    return true;
}

bool Application::InitRenderCursor()
{
    TakeEventFilesFromEnvironment(m_config);
    if (NamesFile(m_config.m_sReplay) &&
        !CURSORSYSTEM()->InitializeRenderCursor(m_spRenderer, m_iClientWidth, m_iClientHeight))
        At(__LINE__)->Error(u"CURSORSYSTEM().InitializeRenderCursor() failed!");
    return true;
}

bool Application::InitGuiGraphicSystem()
{
    if (!GUIGRAPHICSYSTEM()->Initialize())
    {
        At(__LINE__)->Error(u"GUIGRAPHICSYSTEM().Initialize() failed!");
        return false;
    }
    At(__LINE__)->Console(u"GUIGRAPHICSYSTEM initialized");
    return true;
}

bool Application::InitTerrain()
{
    At(__LINE__)->Console(u"Init Terrain");
    Step(u"InitTerrain");
    // The terrain has a water level but runs no water simulation of its own.
    TerrainImpl* terrain = TERRAINIMPL();
    terrain->m_bHasWater = true;
    terrain->m_bWaterSimulationRequested = false;
    InitGameTerrain();
    At(__LINE__)->Console(u"TERRAIN initialized");
    return true;
}

bool Application::InitCellPartition()
{
    At(__LINE__)->Console(u"Init CellpartitionSystem");
    if (!CELLPARTITIONSYSTEM()->Initialize({HEATRADIATOR, COOLINGUNIT}))
    {
        At(__LINE__)->Error(u"CELLPARTITIONSYSTEM().Initialize() failed!");
        return false;
    }
    At(__LINE__)->Console(u"CELLPARTTIONSYSTEM initialized");
    return true;
}

bool Application::InitCollisionSystem()
{
    At(__LINE__)->Console(u"Init Collision System");
    Step(u"InitCollisionSystem");
    CollisionSystemImpl* collision = COLLISIONSYSTEM();
    collision->m_iLevelCount = 30;
    collision->m_fMinLevel = 10.0f;
    collision->m_fMaxLevel = 300.0f;
    collision->m_iSettingA = 5;
    collision->m_iSettingB = 15;
    At(__LINE__)->Console(u"COLLISIONSYSTEM initialized");
    return true;
}

bool Application::InitGroundSurfaces()
{
    if (!GROUNDSURFACEMANAGER()->Initialize(FolderRegistry::GetFolder(u"ground")))
    {
        At(__LINE__)->Error(u"Could not initialize GROUNDSURFACEMANAGER");
        return false;
    }
    return true;
}

bool Application::InitCodeTables()
{
    InitVariationNames();
    AnimCodes::InitializeTables();
    NeedCodes::InitializeTables();
    return true;
}

bool Application::InitAISystem()
{
    At(__LINE__)->Console(u"Init AISystem");
    Step(u"InitAISystem");
    AISYSTEM()->AddController("objectscan", new ObjectScanController());
    PLANTSYSTEM()->m_pClock = AITIME();
    AITIME()->SyncTerrainTime();
    if (AISYSTEM()->m_bInitialized)
    {
        At(__LINE__)->Error(u"AISYSTEM()..Initialize() failed!");
        return false;
    }
    AISYSTEM()->m_bInitialized = true;
    AISYSTEM()->m_bNoNPC = m_config.m_bNoNPC;
    At(__LINE__)->Console(u"AISYSTEM initialized");
    return true;
}

bool Application::InitCameraSystem()
{
    At(__LINE__)->Console(u"Init CameraSystem");
    Step(u"InitCameraSystem");
    CAMERASYSTEM()->RemoveAllCameras();
    At(__LINE__)->Console(u"CAMERASYSTEM initialized");
    return true;
}

bool Application::InitLightSystem()
{
    At(__LINE__)->Console(u"Init LightSystem");
    Step(u"InitLightSystem");
    if (!LIGHTSYSTEM()->Initialize())
    {
        At(__LINE__)->Error(u"GRAPHICSYSTEM: LIGHTSYSTEM().Initialize() failed!");
        return false;
    }
    At(__LINE__)->Console(u"LIGHTSYSTEM initialized");
    return true;
}

bool Application::InitGraphicSystem()
{
    At(__LINE__)->Console(u"Init GraphicSystem");
    Step(u"InitGraphicSystem");
    if (!GRAPHICSYSTEM()->Initialize())
    {
        At(__LINE__)->Error(u"GRAPHICSYSTEM().Initialize() failed!");
        return false;
    }
    At(__LINE__)->Console(u"GRAPHICSYSTEM initialized");
    return true;
}

bool Application::InitObjectManager()
{
    At(__LINE__)->Console(u"Init ObjectManager");
    Step(u"InitObjectManager");
    GameObjectManager::GetInstance();
    At(__LINE__)->Console(u"GAMEOBJECTMANAGER initialized");
    return true;
}

bool Application::InitWeatherSystem()
{
    At(__LINE__)->Console(u"Init WeatherSystem");
    Step(u"InitWeathersystem");
    if (!WEATHERSYSTEM()->Initialize())
    {
        At(__LINE__)->Error(u"WEATHERSYSTEM.Initialize() failed!");
        return false;
    }
    At(__LINE__)->Console(u"WEATHERSYSTEM initialized");
    return true;
}

bool Application::InitAiWeatherSystem()
{
    At(__LINE__)->Console(u"Init AiWeatherSystem");
    if (!m_pWeatherOutlets)
        m_pWeatherOutlets = std::make_unique<AIWeatherOutlets>();
    SetAIWeatherHost(m_pWeatherOutlets.get());
    if (!AIWEATHERSYSTEM()->Initialize())
    {
        At(__LINE__)->Error(u"AIWEATHERSYSTEM().Initialize() failed!");
        return false;
    }
    At(__LINE__)->Console(u"AIWEATHERSYSTEM initialized");
    return true;
}

bool Application::InitGlobalDate()
{
    At(__LINE__)->Console(u"Init GlobalDate");
    GLOBALDATE()->SetTicksPerDay(100);
    GLOBALDATE()->SetDate(2011, 1, 1);
    At(__LINE__)->Console(u"GLOBALDATE initialized");
    return true;
}

bool Application::InitCalendarLogic()
{
    At(__LINE__)->Console(u"Init CalendarLogic");
    CALENDARLOGIC()->SetTicksPerMinute(100);
    CALENDARLOGIC()->SetDate(2011, 1, 1);
    At(__LINE__)->Console(u"CALENDARLOGIC initialized");
    return true;
}

bool Application::InitSoundVolume()
{
    AUDIOSYSTEM()->SetSoundVolume(0.0f);
    AUDIOSYSTEM()->SetSoundVolume(static_cast<float>(SoundVolumePercent) * 0.01f);
    return true;
}

bool Application::InitQuestSystem()
{
    At(__LINE__)->Console(u"Init QuestSystem");
    Step(u"InitQuestSystem");
    if (!QUESTSYSTEM()->Initialize(m_initFolders.empty() ? WString() : m_initFolders.front()))
    {
        At(__LINE__)->Error(u"QUESTSYSTEM().Initialize() failed!");
        return false;
    }
    return true;
}

bool Application::InitJobs()
{
    MTRAND()->Seed(1337);
    JobManager::Initialize();
    return true;
}

bool Application::PreloadGraphicData()
{
    Timer stopwatch;
    if (!m_config.m_bNoPreload)
    {
        At(__LINE__)->Console(u"Preload Graphic Data");
        Step(u"PreloadGraphicData");
        LoadBaseData();
    }
    m_bGraphicDataPreloaded = true;
    At(__LINE__)->ConsoleFormat(u"Application: graphic data preloaded: in # s",
                                static_cast<float>(stopwatch.GetElapsed()));
    return true;
}

bool Application::AddStates()
{
    Step(u"AddApplicationStates");
    AddApplicationStates();
    return true;
}

bool Application::InitGame()
{
    At(__LINE__)->Console(u"Init Game");
    Step(u"InitGame");
    if (!InitializeGame())
    {
        At(__LINE__)->Console(u"InitializeGame() failed!");
        LANGUAGE()->SetFolder(u"Error");
        const WString title = LANGUAGE()->GetEntry(u"Warning").textual;
        const WString text = LANGUAGE()->GetEntry(u"InitializationFailed").textual;
        // Translated here, so that the platform's box says the same when no GUI box can be built.
        GUIMANAGER()->ShowMessageBox(title, text, 11, 0, 11, WString(), WString(), WString(), u"notrans");
        return false;
    }
    At(__LINE__)->Console(u"InitializeGame succeeded");
    return true;
}

bool Application::ApplyOptions()
{
    OPTIONS()->ApplyAll();
    return true;
}

bool Application::OpenEventFiles()
{
    // Event files in the log folder; a replay is never recorded over its own file.
    const WString logFolder = GetUserFolder(kUserFolderLog, true);
    const bool replaying = NamesFile(m_config.m_sReplay);
    if (NamesFile(m_config.m_sEventLog))
        EVENTSYSTEM()->OpenEventLog(logFolder + m_config.m_sEventLog);
    if (replaying)
    {
        EVENTSYSTEM()->OpenReplayFile(logFolder + m_config.m_sReplay);
        CURSORSYSTEM()->SetRenderCursor(true);
    }
    if (NamesFile(m_config.m_sRecord) && !(replaying && m_config.m_sRecord == m_config.m_sReplay))
        EVENTSYSTEM()->OpenRecordFile(logFolder + m_config.m_sRecord);
    return true;
}

bool Application::EnableInput()
{
    INPUTSYSTEM()->m_bEnabled = true;
    DIRECTINPUTSYSTEM()->m_bEnabled = true;
    return true;
}

bool Application::InitRadarMap()
{
    Step(u"InitRadarmap");
    RADARMAP()->LoadTypes();
    if (!RADARMAP()->Initialize())
    {
        At(__LINE__)->Error(u"GRAPHICSYSTEM: RADARMAP.Initialize() failed!");
        return false;
    }
    return true;
}

bool Application::CloseLoadBar()
{
    Step(u"InitSuccessful");
    if (gui::LoadBar* loadBar = GUIMANAGER()->GetLoadBar())
        loadBar->Close();
    return true;
}

bool Application::LogHashKeyCacheSize()
{
    At(__LINE__)->ConsoleFormat(u"Size of the hashkeycache (in bytes): #", HashKeyCache::GetSizeInBytes());
    return true;
}

bool Application::SetStartState()
{
    At(__LINE__)->ConsoleFormat(u"Application::Initialize succeeded, setting state: #", m_sStartState);
    SetNextState(m_sStartState, false);
    if (!m_sStartLevel.empty())
        if (ApplicationState* state = GetState(m_sStartState))
            state->SetLocation(ToWide(m_sStartLevel));
    return true;
}

void Application::Shutdown()
{
    KeepFailedStartLog();
    At(__LINE__)->Console(u"Shutdown");
    if (GetCurrentState() != "init")
    {
        if (m_bQuitAtOnce && gui::Manager::Exists())
            if (gui::LoadBar* loadBar = GUIMANAGER()->GetLoadBar())
                loadBar->SetFadeSkipped(true);
        LeaveCurrentState();
    }

    if (CPerformanceStatistics::Exists())
    {
        WString summary;
        PERFORMANCESTATISTICS()->Update(summary);
        const WString logFolder = GetUserFolder(kUserFolderLog, true);
        PERFORMANCESTATISTICS()->WriteReport(logFolder + u"statistics.log");
        if (m_config.m_bLogging)
            PERFORMANCESTATISTICS()->WriteMemoryLog(logFolder + u"memory.log");
    }

    if (!HasSpecialFlag(kFlagNoVideo) && !m_config.m_bDebug && m_hWnd)
    {
        if (m_bFullscreen)
        {
            ChangeDisplayMode(1024, 768, true);
            SleepFor(1000);
            FitToScreen();
        }
        while (win32::ShowCursor(false) >= 0)
        {
        }
        PlayVideos(u"extro", 1024, 768, m_bFullscreen);
        win32::ShowCursor(true);
    }

    ShutdownGame();

    // Only what came up is released: a system that never started is not made now.
    if (MirrorWater::Exists())
        MIRRORWATER()->Release();
    if (ShadowMapping::Exists())
        SHADOWMAPPING()->Release();
    if (gui::Manager::Exists())
        GUIMANAGER()->Clear();
    if (GuiTextureManager::Exists())
        GUITEXTUREMANAGER()->ClearAll();
    RemoveFonts();
    if (RadarMap::Exists())
        RADARMAP()->Shutdown();
    if (DirectInputSystemImpl::Exists())
        DIRECTINPUTSYSTEM()->m_bEnabled = false;
    if (QuestSystem::Exists())
        QUESTSYSTEM()->Shutdown();
    if (InputSystemImpl::Exists())
        INPUTSYSTEM()->m_bEnabled = false;
    if (CWeatherSystemImpl::Exists())
        WEATHERSYSTEM()->Shutdown();
    if (GameObjectManager::Exists())
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
    if (GraphicSystemImpl::Exists())
        GRAPHICSYSTEM()->Shutdown();
    if (LightSystemImpl::Exists())
        LIGHTSYSTEM()->Clear();
    if (CameraSystemImpl::Exists())
        CAMERASYSTEM()->RemoveAllCameras();
    if (AISystemImpl::Exists())
        AISYSTEM()->Release();
    if (CDateImpl::Exists())
        GLOBALDATE()->FreeTables();
    if (CalendarLogic::Exists())
        CALENDARLOGIC()->Destroy();
    if (CollisionSystemImpl::Exists())
        COLLISIONSYSTEM()->ReleasePathEngine();
    if (CCellPartitionSystemImpl::Exists())
        CELLPARTITIONSYSTEM()->Clear();
    if (TerrainImpl::Exists())
        TERRAINIMPL()->Destroy();
    if (CPerformanceStatistics::Exists() && PERFORMANCESTATISTICS()->m_bEnabled)
        PERFORMANCESTATISTICS()->Shutdown();
    if (CursorSystemImpl::Exists())
        CURSORSYSTEM()->ReleaseCursors();
    if (GraphicData::Exists())
        GRAPHICDATA()->Clear();
    if (GuiGraphicSystemImpl::Exists())
        GUIGRAPHICSYSTEM()->ReleaseReference();
    AnimCodes::Release();
    NeedCodes::Release();
    // What ran beside the start-up: the shader preparation, the audio system and its output.
    StopEarlyWork();
    AudioSystem::SetWindowHandle(nullptr);
    if (DirectInputSystemImpl::Exists())
        DIRECTINPUTSYSTEM()->ReleaseInputSystem();
    if (EventSystem::Exists())
        EVENTSYSTEM()->Clear();
    RemoveApplicationStates();
    m_spRenderer = nullptr;
    EngineShutdown();
    // The OpenGL context goes while its window is still there.
    d3d9::UseRecordingDevice();

    // The new copy must be able to take the single-instance lock, so it goes first.
    if (m_bRestart)
    {
        CloseSingleInstanceMutex();
        if (!win32::StartExecutable(win32::GetModuleFileName()))
            At(__LINE__)->Error(u"Restart requested, but the program could not be started again");
    }
    At(__LINE__)->Console(u"Shutdown finished");
}

void Application::RequestQuit(bool ask, bool restart, bool save)
{
    if (m_bRunning && ask)
    {
        // Outside a game (the main menu) there is nothing to save: a plain yes or no.
        if (save && HasGameToSave())
        {
            int32 answer = GUIMANAGER()->ShowMessageBox(u"captionexitgame", u"textquit", 8, 9, 10, u"save & exit",
                                                        u"exit", u"cancel", u"global");
            // The platform's box, used when no GUI box can be built, cannot show the labels:
            // its one button (Ok) stands for the first, or the window could never close.
            if (answer == 0)
                answer = 8;
            if (answer == 8)
                SaveGame();
            else if (answer != 9)
                return;
        }
        else if (GUIMANAGER()->ShowMessageBox(u"captionexitgame", u"textquit", 3, 11, 4, WString(), WString(),
                                              WString(), u"global") != 3)
            return;
    }
    else if (save)
        SaveGame();

    if (gui::Manager::Exists())
        GUIMANAGER()->ResetModalState();
    m_bRestart = restart;
    m_bRunning = false;
    m_bQuitRequested = true;
}

void Application::QuitAtOnce()
{
    RequestQuit(false, false, false);
    m_bQuitAtOnce = true;
}

float Application::GetSecondsPerTick() const
{
    return EVENTSYSTEM()->GetTickInterval();
}

bool Application::RegisterTimerCallback(const String& name, EventCallback* callback, int32 interval)
{
    return EVENTSYSTEM()->RegisterCallback(name, callback, evtTimer, 0, 0, static_cast<uint16>(interval), 0);
}

void Application::UnregisterTimerCallback(const String& name)
{
    EVENTSYSTEM()->UnregisterCallback(evtTimer, name);
}

namespace
{
// The GUI's sprites, fonts and line go before a reset and come back after it; its
// textures follow.
void ResetGuiDevice(bool before)
{
    const bool renderer = GuiRendererDX::Exists();
    const bool textures = GuiTextureManager::Exists();
    if (before)
    {
        if (renderer)
            GUIRENDERERDX()->OnLostDevice();
        if (textures)
            GUITEXTUREMANAGER()->NotifyDevice(true);
        return;
    }
    if (textures)
        GUITEXTUREMANAGER()->NotifyDevice(false);
    if (renderer)
        GUIRENDERERDX()->OnResetDevice();
}
} // namespace
bool Application::GetMousePosition(int32& x, int32& y) const
{
    x = y = 0;
    if (!EventSystem::Exists())
        return false;
    EVENTSYSTEM()->GetMousePosition(x, y);
    return true;
}

uint32 Application::GetGuiTextureBytes() const
{
    return GuiTextureManager::Exists() ? GUITEXTUREMANAGER()->GetByteSize() : 0;
}

bool Application::OnDeviceReset(bool before)
{
    // A loss the renderer notices itself is reported by its lost callback and again by the
    // reset that follows: the device objects go once.
    if (before == m_bDeviceObjectsReleased)
        return true;
    m_bDeviceObjectsReleased = before;
    if (before)
    {
        if (m_pShaderHelper)
            m_pShaderHelper->ReleaseDeviceObjects();
        win32::OutputDebugString(u"device reset before...\n");
        At(__LINE__)->Console(u"Device reset before...");
    }
    else
    {
        if (m_pShaderHelper)
            m_pShaderHelper->RestoreDeviceObjects();
        win32::OutputDebugString(u"device reset after...\n");
        At(__LINE__)->Console(u"Device reset after...");
    }
    if (SpriteRepository* sprites = SPRITEREPOSITORY())
        sprites->OnDeviceReset(before);
    ResetGuiDevice(before);
    if (before)
        PERFORMANCESTATISTICS()->ReleaseDeviceQuery();
    else if (m_spRenderer && m_spRenderer->GetD3DDevice())
        PERFORMANCESTATISTICS()->CreateDeviceQuery();
    GRAPHICSYSTEM()->OnDeviceLost(before);
    if (!before)
        WEATHERSYSTEM()->InitDevice();
    return true;
}

void Application::RemoveApplicationStates()
{
    for (auto& [name, state] : m_states)
        if (state)
            state->Shutdown();
    m_states.clear();
}

ApplicationState* Application::GetState(const String& name) const
{
    auto found = m_states.find(name);
    return found == m_states.end() ? nullptr : found->second;
}

void Application::TickState()
{
    if (ApplicationState* state = GetState(GetCurrentState()))
        state->Tick();
    else
        At(__LINE__)->ConsoleFormat(u"Unknown State # ticked", GetCurrentState());
}

void Application::LeaveState(const String& name, const String& next)
{
    ApplicationState* state = GetState(name);
    if (!state)
        return;
    // Without a load bar the program quits, but the state still leaves (without bar steps).
    gui::LoadBar* loadBar = GUIMANAGER()->GetLoadBar();
    if (!loadBar)
    {
        At(__LINE__)->Error(u"Could not get Loadbar, App will quit");
        RequestQuit(false, false, false);
    }
    int32 steps = state->GetLeaveSteps();
    if (ApplicationState* nextState = GetState(next))
        steps += nextState->GetEnterSteps();
    if (loadBar && steps > 0)
        loadBar->Begin(steps);
    state->OnStateLeave(next);
}

void Application::EnterState(const String& name, const String& previous)
{
    ApplicationState* state = GetState(name);
    if (!state)
        return;
    gui::LoadBar* loadBar = GUIMANAGER()->GetLoadBar();
    if (!loadBar)
    {
        At(__LINE__)->Error(u"Could not get Loadbar, App will quit");
        RequestQuit(false, false, false);
    }
    else if (!loadBar->IsOpen() && state->GetEnterSteps() > 0)
        loadBar->Begin(state->GetEnterSteps());
    state->OnStateEnter(previous);
    if (loadBar)
        loadBar->Close();
    CURSORSYSTEM()->SetCursor(2, false);
}

void Application::StopReplay()
{
    if (EventSystem::Exists())
        EVENTSYSTEM()->StopReplay();
}

void Application::SetRenderCursor(bool on)
{
    if (CursorSystemImpl::Exists())
        CURSORSYSTEM()->SetRenderCursor(on);
}

bool Application::DoStateTickWithEventSys(const EventData&)
{
    StringStateMachine::Update();
    return false;
}

bool Application::PumpOneMessage()
{
    // A quit asked for during start-up, before the loop set the running flag.
    if (m_bQuitRequested && m_bRunning)
    {
        m_bRunning = false;
        return true;
    }
    if (DIRECTINPUTSYSTEM()->Poll())
        return true;
    win32::MSG message;
    if (!win32::PeekMessage(message, true))
        return false;
    if (message.message == win32::WM_QUIT && !message.hwnd)
    {
        // A quit for the thread (Ctrl-C, a termination) has no window procedure to go to.
        QuitAtOnce();
        return true;
    }
    win32::TranslateMessage(message);
    win32::DispatchMessage(message);
    return true;
}

void Application::Tick()
{
    if (CheckForegroundAndDevice())
        return;
    SlotTimer frame(PerformanceSlots::kOnIdle);
    {
        SlotTimer events(PerformanceSlots::kEventSysUpdate);
        EVENTSYSTEM()->Update(m_fGameTime);
    }
    Update();
    LimitFrameRate();
    SlotTimer draw(PerformanceSlots::kAppDraw);
    Render();
}

bool Application::CheckForegroundAndDevice()
{
    auto* renderer = dynamic_cast<NiDX9Renderer*>(NiRenderer::GetRenderer());
    IDirect3DDevice9* device = renderer ? renderer->GetD3DDevice() : nullptr;
    if (!device)
        return true;

    bool active = true;
    bool skip = false;
    const HRESULT level = device->TestCooperativeLevel();
    if (level == D3DERR_DRIVERINTERNALERROR)
    {
        RequestQuit(false, false, false);
        skip = true;
    }
    else if (level == D3DERR_DEVICELOST)
    {
        SleepFor(250);
        active = false;
        skip = true;
    }
    else
    {
        // A device that asks for a reset is reset by the renderer at its next entry point.
        if (win32::GetForegroundWindow() != m_hWnd)
        {
            active = false;
            if (m_config.m_bFullscreen)
            {
                Minimize();
                skip = true;
            }
            else if (m_config.m_bDebug)
                active = true;
        }
    }

    if (active != m_bWasActive)
    {
        if (AudioSystem::Exists())
            if (AudioDevice* audio = AUDIOSYSTEM()->GetDevice())
            {
                audio->PauseMusic(!active);
                audio->SetSuspended(!active);
            }
        m_bWasActive = active;
    }
    return skip;
}

void Application::LimitFrameRate()
{
    const float minimum = EVENTSYSTEM()->GetTickInterval();
    const float maximum = EVENTSYSTEM()->GetMaxFrameStep();
    const bool mayWait = !HasSpecialFlag(kFlagNoSync);
    // Frames keep to a schedule of ticks: a frame that ended late (a sleep that woke late on
    // a busy machine, or a slow frame) shortens the next wait by as much.
    const float target = minimum - m_fFrameLate;

    // One wait of the time left to the tick, measured again after it; a frame that is
    // already late only yields.
    float now = 0.0f;
    float elapsed = 0.0f;
    float late = 0.0f;
    for (int32 passes = 0;; ++passes)
    {
        now = ReadClock();
        elapsed = now - m_fLastFrameTime;
        late = elapsed - target;
        if (elapsed > maximum)
        {
            ++m_iLongFrameCount;
            elapsed = maximum;
        }
        else
            m_iLongFrameCount = 0;
        if (!mayWait || target <= elapsed || passes == 100)
        {
            if (passes == 0)
                WaitFor(0.0f);
            break;
        }
        WaitFor(target - elapsed);
    }
    // More than half a tick late starts a new schedule rather than rushing the next frame.
    m_fFrameLate = mayWait && late > 0.0f && late <= 0.5f * minimum ? late : 0.0f;

    m_fLastFrameTime = now;
    // Nearly always the running application is this one, known without a type check.
    const BaseApplication* running = GetBaseApplication();
    const Application* application = running == this ? this : GetApplication();
    // Game time never runs backwards: timer ticks come only once it passes the next one,
    // so a negative scale would stop them, and the state changes with them, for as long
    // again after it is mended. Below 0 counts as a pause.
    const float scale = application ? application->m_fTimeScale : 1.0f;
    m_fGameTime += elapsed * std::max(scale, 0.0f);
}

float Application::ReadClock()
{
    return EngineClockSeconds();
}

void Application::WaitFor(float seconds)
{
    // A sleep wakes late by about this much: it ends that much early, and the limiter
    // yields through what is left, so that frames do not grow by the overshoot.
    constexpr float kOvershoot = 0.0001f;
    if (seconds < 2.0f * kOvershoot)
        std::this_thread::yield();
    else
        std::this_thread::sleep_for(std::chrono::duration<float>(seconds - kOvershoot));
}

void Application::SleepFor(uint32 milliseconds)
{
    if (milliseconds == 0)
        std::this_thread::yield();
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// --- start-up files and settings -------------------------------------------------------

void Application::SetupAppCallbacks()
{
    GUIMANAGER()->SetFrameCallback(NewCallback<MethodCallback<Application, void>>(this, &Application::Tick));
    GUIMANAGER()->SetMessageCallback(
        NewCallback<MethodCallback<Application, bool>>(this, &Application::PumpOneMessage));
}

bool Application::TestDataFiles()
{
    if (!m_pVersionDef || !TestDefinitionFiles(*m_pVersionDef))
        return false;
    for (const WString& ancestor : m_ancestors)
    {
        IniFile definition(false);
        const WString name = ancestor + u".def";
        if (!definition.Open(name, false, false, false) || !TestDefinitionFiles(definition))
        {
            m_sVersionDefName = name;
            return false;
        }
    }
    return true;
}

// --- what loads beside the start-up ------------------------------------------------------
// (Kept last: the records above name their lines.)

bool Application::StartEarlyWork()
{
    // The helpers, the font configuration and the window layer's library, where the
    // program's entry has not begun them already; the fonts' step takes the configuration.
    StartWindowLibraryLoading();
    return OpenAudioOutputEarly();
}

bool Application::OpenAudioOutputEarly()
{
    // The flags are final once the definition is read. The output then opens beside the
    // graphics start and the data loading, and the audio system's start takes it.
    if (!HasSpecialFlag(kFlagNoAudio))
        AudioSystem::OpenOutputEarly();
    return true;
}

void Application::StopEarlyWork()
{
    // A start-up that ended before the shaders' step still waits for their preparation.
    m_pShaderPreparation.reset();
    if (AudioSystem::Exists())
        AUDIOSYSTEM()->Shutdown();
    AudioSystem::DiscardEarlyOutput();
    AudioSystem::ReleaseEnvironment();
    EndStartupHelpers();
}

bool Application::BeginShaderPreparation()
{
    // The shader folders are known once the config is read. Their sources are copied from
    // here, while the window library may still be loading and a processor would wait idle.
    m_pShaderPreparation = std::make_unique<ShaderPreparation>(GetGraphicSettings());
    return true;
}

bool Application::StartShaderPreparation()
{
    // The rest of the shader texts' preparation runs beside the next steps from here; the
    // shaders' step takes it. The renderer's shader registry exists now, and the graphic
    // settings are final.
    SetUpShaderHelper();
    if (!m_pShaderPreparation)
        m_pShaderPreparation = std::make_unique<ShaderPreparation>(GetGraphicSettings());
    m_pShaderPreparation->Continue(GetGraphicSettings(), *m_pShaderHelper);
    return true;
}

void Application::SetUpShaderHelper()
{
    // Before anything is parsed, so that no shader text's error goes unlogged.
    NiShaderRegistry::SetErrorCallback(&ShaderHelper::ReportError);
    m_pShaderHelper = std::make_unique<ShaderHelper>();
    GetGraphicSettings().binaryShaders = OptionBool("BinaryShaders");
}

bool Application::PrepareShaderFolder(GraphicSettings& settings, bool force)
{
    // The first set-up takes what was prepared beside the steps, its records written now.
    const std::unique_ptr<ShaderPreparation> prepared = std::move(m_pShaderPreparation);
    // The steps from here to the menu add about 9 MB to the heap on one thread, while the
    // other processors have only the preparation's end left to do: the heap's next pages are
    // backed there meanwhile.
    constexpr std::size_t kStepsAfterShadersHeap = 10u << 20;
    if (prepared)
        win32::BackHeapAheadBeside(kStepsAfterShadersHeap);
    const bool ready = prepared ? prepared->Finish() : BuildShaderCache(settings, settings.binaryShaders, force);
    // The start-up's helper threads have all ended (the heap's backing reads no environment):
    // what the program set in its environment at the start is taken back while no other
    // thread reads it.
    AudioSystem::ReleaseEnvironment();
    EndStartupHelpers();
    return ready;
}
