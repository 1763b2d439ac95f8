// Application: the start-up's step table and the runner that walks it.
#include "base/application/ApplicationStartupSteps.h"

#include "base/QuestSystem/QuestSystem.h"
#include "base/ai/CCellPartitionSystemImpl.h"
#include "base/ai/CDateImpl.h"
#include "base/ai/CalendarLogic.h"
#include "base/application/ApplicationErrors.h"
#include "base/application/JobManager.h"
#include "base/application/Options.h"
#include "base/application/RendererStart.h"
#include "base/application/SystemServices.h"
#include "base/application/audio/AudioSystem.h"
#include "base/application/input/CursorSystemImpl.h"
#include "base/application/input/DirectInputSystemImpl.h"
#include "base/application/input/EventSystem.h"
#include "base/application/input/InputSystemImpl.h"
#include "base/application/profiling/CPerformanceStatistics.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyCache.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/CWeatherSystemImpl.h"
#include "base/graphics/CameraSystemImpl.h"
#include "base/graphics/GraphicData.h"
#include "base/graphics/GraphicSettings.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/graphics/GroundSurfaceManager.h"
#include "base/graphics/GuiGraphicSystemImpl.h"
#include "base/graphics/LightSystemImpl.h"
#include "base/graphics/MirrorWater.h"
#include "base/graphics/RadarMap.h"
#include "base/gui/Manager.h"
#include "base/gui/StdValues.h"
#include "base/utils/FolderRegistry.h"
#include "base/utils/MTRand.h"
#include "platform/win32/Win32.h"

namespace
{
// The three writers share one signature, so WriteRecord can take the channel as a plain function
// pointer.
void WriteConsoleRecord(int32 line, const WString& text)
{
    // The number comes from the table row and not from the place of this call, so moving code in
    // this file leaves the logged numbers unchanged.
    At(line)->Console(text);
}

void WriteErrorRecord(int32 line, const WString& text)
{
    At(line)->Error(text);
}

void WriteDebugRecord(int32 line, const WString& text)
{
    At(line)->Debug(text);
}
} // namespace

// A row that leaves a record out gets the default {0, nullptr}, and nothing is written for it. The
// test has to come before the call, because the text is turned into a WString for the writer
// there.
void Application::StartupSteps::WriteRecord(const Record& record, void (*write)(int32, const WString&))
{
    if (record.text)
        write(record.line, record.text);
}

// Rows may name a load bar step whether or not there is a bar: without a GUI manager, or with a
// manager that has no bar, the step is dropped silently. Exists is asked first so that GUIMANAGER
// is not used too early.
void Application::StartupSteps::StepLoadBar(const char16_t* text)
{
    if (gui::Manager::Exists())
        if (gui::LoadBar* bar = GUIMANAGER()->GetLoadBar())
            bar->Step(text);
}

// Returns false only for a failed kStop row, whose closing record is then left out. A failed row
// that goes on writes both: if LoadData fails, the log shows 385, 394 and 395, so "DATA
// initialized" alone does not prove that the data loaded.
bool Application::StartupSteps::RunRow(Application& app, const Row& row)
{
    // Written before the action, so that a log breaking off inside a step still names that step,
    // provided the row has an opening record.
    WriteRecord(row.opening, &WriteConsoleRecord);
    if (row.loadBarStep)
        StepLoadBar(row.loadBarStep);
    // A row without an action counts as successful and goes straight to its closing record, as the
    // row with 445 and 446 does.
    if (row.action && !row.action(app))
    {
        // Only kGoOnAsDebug lowers the failure to a debug record; kStop and kGoOn both write an
        // error and differ only in what follows.
        const bool debug = row.onFailure == OnFailure::kGoOnAsDebug;
        WriteRecord(row.failure, debug ? &WriteDebugRecord : &WriteErrorRecord);
        // kStop is also the default of Row, so a new row whose action may return false ends the
        // start-up unless it sets onFailure.
        if (row.onFailure == OnFailure::kStop)
            return false;
    }
    WriteRecord(row.closing, &WriteConsoleRecord);
    return true;
}

// The numbers are the records' lines in the logs.
const Application::StartupSteps::Row Application::StartupSteps::kRows[] = {
    {.action = HoldRecordsAndReadFlags, .closing = {312, u"Checked Special Flags"}},
    {.action = [](Application& app) { return app.CheckSingleInstance(); }},
    {.opening = {318, u"ReadVersionDef"},
     .action = [](Application& app) { return app.ReadVersionDef(); },
     .failure = {321, u"Error in read versiondef!"},
     .closing = {324, u"Version.def readed"}},
    {.action = [](Application& app) { return app.StartEarlyWork(); }},
    {.opening = {330, u"Init Dedivivu"}, .action = StartEngine},
    {.opening = {343, u"Init EventSystem"},
     .action = [](Application&)
     {
         // A lambda has to stay without captures to convert to the plain function pointer Action;
         // what it needs comes through app or the global accessors.
         EVENTSYSTEM()->Clear();
         return true;
     }},
    // The GUI's host is installed with the application's other hosts; the record stays.
    {.opening = {350, u"Init gui basic interfaces"}},
    {.opening = {359, u"Setup Game Callbacks"},
     .action = [](Application& app)
     {
         app.SetupGameCallbacks();
         return true;
     }},
    {.opening = {366, u"Init LANGUAGE"},
     .action = LoadLanguage,
     .failure = {369, u"Failed to initialize language system! Please check right working directory."},
     .closing = {373, u"LANGUAGE initialized"}},
    {.action = [](Application&)
     {
         // Has to stay ahead of the ground surface row, which asks the registry for the folder
         // "ground".
         FolderRegistry::Initialize();
         return true;
     }},
    {.opening = {385, u"Init DATA"},
     .action = LoadData,
     .failure = {394, u"DATA().Init() failed!"},
     .onFailure = OnFailure::kGoOn,
     .closing = {395, u"DATA initialized"}},
    {.opening = {401, u"Init OPTIONS"},
     .action = [](Application& app) { return OPTIONS()->Initialize(app.m_initFolders); },
     .failure = {403, u"OPTIONS().Initialize() failed!"},
     .onFailure = OnFailure::kGoOn,
     .closing = {404, u"OPTIONS initialized"}},
    {.action = SetNetworkMode},
    {.action = [](Application&)
     {
         // Reads an option, so it belongs after the row with 401. That row goes on after a
         // failure, so this line also runs when the options did not initialize.
         GRAPHICDATA()->SetPreloadAnimations(OPTIONS()->GetBool("PreloadAnimations"));
         return true;
     }},
    {.opening = {431, u"Load Config File"}, .action = LoadConfig, .closing = {437, u"Config loaded"}},
    {.action = [](Application& app)
     {
         // Uses m_config and therefore follows LoadConfig. The result of BeginShaderPreparation is
         // the result of the row: false ends the start-up, and as the row has no failure text, the
         // table writes nothing about it.
         GUIMANAGER()->SetFullscreen(app.m_config.m_bFullscreen);
         return app.BeginShaderPreparation();
     }},
    // There is no COM here; the step stays for its records.
    {.opening = {445, u"Init Com-System"}, .closing = {446, u"CO initialized"}},
    {.opening = {452, u"Init CursorSystem"},
     .action = [](Application& app) { return CURSORSYSTEM()->Initialize(nullptr, app.m_castFolders); },
     .failure = {454, u"CURSORSYSTEM().Initialize() failed!"},
     .onFailure = OnFailure::kGoOn},
    {.action = [](Application&)
     {
         // A row of its own, so the cursor is also set after a failed Initialize: the row before
         // goes on, and the log then reads 452, 454, 456.
         CURSORSYSTEM()->SetCursor(5, false);
         return true;
     },
     .closing = {456, u"CURSORSYSTEM initialized"}},
    {.opening = {462, u"Create Window"},
     .action = [](Application& app)
     {
         app.Create();
         return true;
     },
     .closing = {464, u"Window created"}},
    {.action = PlayIntro},
    {.opening = {485, u"Create Renderer"},
     .action = [](Application&) { return CreateRenderer(); },
     .failure = {488, u"CreateRenderer() failed!"},
     .closing = {491, u"Renderer created"}},
    {.action = [](Application& app) { return app.StartShaderPreparation(); }},
    {.action = BuildGuiLayoutIndex},
    {.opening = {509, u"Init Mirrorwater"},
     .action = [](Application&) { return MIRRORWATER()->Initialize(GetGraphicSettings().mirrorTextureSize); },
     .failure = {512, u"MIRRORWATER().Initialize() failed!"},
     .closing = {515, u"MIRRORWATER initialized"}},
    {.action = RegisterDeviceHandlers},
    {.opening = {531, u"Init Inputsystem"},
     .action = StartInput,
     .failure = {535, u"DIRECTINPUTSYSTEM().Initialize() failed!"},
     .closing = {542, u"INPUTSYSTEM created"}},
    {.action = [](Application&) { return STDVALUES()->Load(); },
     .failure = {549, u"Gui std values initialization failed!"},
     .onFailure = OnFailure::kGoOnAsDebug},
    {.opening = {555, u"Init fonts"},
     .action = [](Application&) { return InitFonts(); },
     .failure = {558, u"InitFonts() failed!"},
     .closing = {561, u"InitFonts succeeded"}},
    {.opening = {567, u"Init DX Moduls"},
     .action = [](Application&) { return InitDxModuls(); },
     .failure = {570, u"InitDxModuls() failed!"},
     .closing = {573, u"InitDxModuls succeeded"}},
    {.action = StartGuiManager},
    {.action = StartDeveloperWindows},
    {.action = [](Application& app)
     {
         app.SetupAppCallbacks();
         return true;
     }},
    {.action = CheckDataFiles},
    {.opening = {625, u"Init LoadBar"}, .action = ConnectLoadBar, .closing = {635, u"LoadBar creation succeeded"}},
    {.action = BeginLoadBar},
    {.opening = {643, u"Init PerformanceStatistics"},
     .loadBarStep = u"InitPerformanceStatistics",
     .action = [](Application&) { return PERFORMANCESTATISTICS()->Initialize(); },
     .failure = {647, u"PERFORMANCESTATISTICS().Initialize() failed!"},
     .closing = {650, u"PERFORMANCESTATISTICS initialized"}},
    {.opening = {656, u"Init AudioSystem"}, .loadBarStep = u"InitAudioSystem", .action = StartAudio},
    {.opening = {673, u"Init Extern Shaders"},
     .loadBarStep = u"InitExternShaders",
     .action = StartShaders,
     .closing = {681, u"ShaderHelper initialized"}},
    {.opening = {717, u"Init GraphicData"},
     .loadBarStep = u"InitGraphicData",
     .action = LoadGraphicData,
     .failure = {726, u"GRAPHICDATA().Initialize() failed!"},
     .closing = {729, u"GRAPHICDATA initialized"}},
    {.action = StartRenderCursor,
     .failure = {738, u"CURSORSYSTEM().InitializeRenderCursor() failed!"},
     .onFailure = OnFailure::kGoOn},
    {.action = [](Application&) { return GUIGRAPHICSYSTEM()->Initialize(); },
     .failure = {746, u"GUIGRAPHICSYSTEM().Initialize() failed!"},
     .closing = {749, u"GUIGRAPHICSYSTEM initialized"}},
    {.opening = {755, u"Init Terrain"},
     .loadBarStep = u"InitTerrain",
     .action = StartTerrain,
     .closing = {763, u"TERRAIN initialized"}},
    {.opening = {769, u"Init CellpartitionSystem"},
     .action = [](Application&) { return CELLPARTITIONSYSTEM()->Initialize({HEATRADIATOR, COOLINGUNIT}); },
     .failure = {772, u"CELLPARTITIONSYSTEM().Initialize() failed!"},
     .closing = {775, u"CELLPARTTIONSYSTEM initialized"}},
    {.opening = {781, u"Init Collision System"},
     .loadBarStep = u"InitCollisionSystem",
     .action = SetCollisionLevels,
     .closing = {789, u"COLLISIONSYSTEM initialized"}},
    {.action = [](Application&) { return GROUNDSURFACEMANAGER()->Initialize(FolderRegistry::GetFolder(u"ground")); },
     .failure = {797, u"Could not initialize GROUNDSURFACEMANAGER"}},
    {.action = InitCodeTables},
    {.opening = {813, u"Init AISystem"},
     .loadBarStep = u"InitAISystem",
     .action = StartAI,
     .failure = {820, u"AISYSTEM()..Initialize() failed!"},
     .closing = {825, u"AISYSTEM initialized"}},
    {.opening = {831, u"Init CameraSystem"},
     .loadBarStep = u"InitCameraSystem",
     .action = [](Application&)
     {
         // Emptying the camera list is the whole step, and it cannot stop the start-up.
         CAMERASYSTEM()->RemoveAllCameras();
         return true;
     },
     .closing = {834, u"CAMERASYSTEM initialized"}},
    {.opening = {840, u"Init LightSystem"},
     .loadBarStep = u"InitLightSystem",
     .action = [](Application&) { return LIGHTSYSTEM()->Initialize(); },
     .failure = {844, u"GRAPHICSYSTEM: LIGHTSYSTEM().Initialize() failed!"},
     .closing = {847, u"LIGHTSYSTEM initialized"}},
    {.opening = {853, u"Init GraphicSystem"},
     .loadBarStep = u"InitGraphicSystem",
     .action = [](Application&) { return GRAPHICSYSTEM()->Initialize(); },
     .failure = {857, u"GRAPHICSYSTEM().Initialize() failed!"},
     .closing = {860, u"GRAPHICSYSTEM initialized"}},
    {.opening = {866, u"Init ObjectManager"},
     .loadBarStep = u"InitObjectManager",
     .action = [](Application&)
     {
         GameObjectManager::GetInstance();
         return true;
     },
     .closing = {869, u"GAMEOBJECTMANAGER initialized"}},
    {.opening = {875, u"Init WeatherSystem"},
     .loadBarStep = u"InitWeathersystem",
     .action = [](Application&) { return WEATHERSYSTEM()->Initialize(); },
     .failure = {879, u"WEATHERSYSTEM.Initialize() failed!"},
     .closing = {882, u"WEATHERSYSTEM initialized"}},
    {.opening = {888, u"Init AiWeatherSystem"},
     .action = StartAIWeather,
     .failure = {894, u"AIWEATHERSYSTEM().Initialize() failed!"},
     .closing = {897, u"AIWEATHERSYSTEM initialized"}},
    {.opening = {903, u"Init GlobalDate"},
     .action = [](Application&)
     {
         // Shares its start date with the calendar row below; change both together, or the two
         // begin on different days. Their scales differ: 100 ticks make a day here, while 100
         // ticks a minute there make 100 * 60 * 24 = 144,000 a day.
         GLOBALDATE()->SetTicksPerDay(100);
         GLOBALDATE()->SetDate(2011, 1, 1);
         return true;
     },
     .closing = {906, u"GLOBALDATE initialized"}},
    {.opening = {912, u"Init CalendarLogic"},
     .action = [](Application&)
     {
         CALENDARLOGIC()->SetTicksPerMinute(100);
         CALENDARLOGIC()->SetDate(2011, 1, 1);
         return true;
     },
     .closing = {915, u"CALENDARLOGIC initialized"}},
    {.action = [](Application&)
     {
         // The setting is a percentage and the audio system takes a fraction, so 80 is passed as
         // about 0.8. With the zero set first, the second call starts from silence whatever the
         // volume was before.
         AUDIOSYSTEM()->SetSoundVolume(0.0f);
         AUDIOSYSTEM()->SetSoundVolume(static_cast<float>(SoundVolumePercent) * 0.01f);
         return true;
     }},
    {.opening = {928, u"Init QuestSystem"},
     .loadBarStep = u"InitQuestSystem",
     .action = [](Application& app)
     { return QUESTSYSTEM()->Initialize(app.m_initFolders.empty() ? WString() : app.m_initFolders.front()); },
     .failure = {932, u"QUESTSYSTEM().Initialize() failed!"}},
    {.action = [](Application&)
     {
         // The constant seed gives the same random sequence on every run, as long as the draws
         // after it come in the same order. A row that draws numbers and is moved across this one
         // changes what later code receives.
         MTRAND()->Seed(1337);
         JobManager::Initialize();
         return true;
     }},
    {.action = PreloadGraphicData},
    {.loadBarStep = u"AddApplicationStates",
     .action = [](Application& app)
     {
         // The states are registered here, ahead of SetStartState in the last row, which picks the
         // one to begin with.
         app.AddApplicationStates();
         return true;
     }},
    {.opening = {969, u"Init Game"},
     .loadBarStep = u"InitGame",
     .action = StartGame,
     .closing = {981, u"InitializeGame succeeded"}},
    {.action = [](Application&)
     {
         // The options were loaded back in the row with 401, but are applied as a whole only now,
         // after the audio, graphics and game rows have run.
         OPTIONS()->ApplyAll();
         return true;
     }},
    {.action = OpenEventFiles},
    {.action = [](Application&)
     {
         // Both input systems are switched on here, long after the row with 531 set them up, when
         // the states have been added and the game has started.
         INPUTSYSTEM()->SetEnabled(true);
         DIRECTINPUTSYSTEM()->SetEnabled(true);
         return true;
     }},
    {.loadBarStep = u"InitRadarmap",
     .action = [](Application&)
     {
         // The types are loaded before the map is initialized, and only the result of Initialize
         // decides the row. Even this late a failure ends the start-up, as the row keeps the
         // default kStop.
         RADARMAP()->LoadTypes();
         return RADARMAP()->Initialize();
     },
     .failure = {1021, u"GRAPHICSYSTEM: RADARMAP.Initialize() failed!"}},
    {.loadBarStep = u"InitSuccessful",
     .action = [](Application&)
     {
         // The row's own step "InitSuccessful" is shown before this closes the bar. A new row with
         // a loadBarStep belongs above this one; the rows below have none.
         if (gui::LoadBar* loadBar = GUIMANAGER()->GetLoadBar())
             loadBar->Close();
         return true;
     }},
    {.action = [](Application&)
     {
         // Written by the action itself because a Record holds only fixed text: the # is replaced
         // by the size, measured after the rows above have run. The number 1037 is therefore given
         // here and not in the row.
         At(1037)->ConsoleFormat(u"Size of the hashkeycache (in bytes): #", HashKeyCache::GetSizeInBytes());
         return true;
     }},
    {.action = SetStartState},
};

// Walks the rows strictly in array order, so that order is also the order of dependencies. The
// first false ends the walk without undoing the rows that already ran. True does not mean that all
// went well, since rows marked kGoOn or kGoOnAsDebug may have failed on the way.
bool Application::StartupSteps::Run(Application& app)
{
    for (const Row& row : kRows)
        if (!RunRow(app, row))
            return false;
    return true;
}

// A false result can leave the application partly started, with every row before the failed one
// already carried out.
bool Application::Initialize()
{
    // A Ctrl-C or a termination from now on quits at once, without a question.
    win32::InstallCloseSignals();
    return StartupSteps::Run(*this);
}
