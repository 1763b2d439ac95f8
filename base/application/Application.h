#pragma once
// The process-wide application: owns the main window, the states by name and the
// start-up settings. Initialize brings every system up in one fixed order, each step
// logged before and after; Tick runs one frame; Shutdown releases the systems again,
// whether or not the start-up got through. The game derives from it.
#include <memory>
#include <string_view>
#include <unordered_map>

#include "base/application/AppConfig.h"
#include "base/application/StringStateMachine.h"
#include "base/application/Window.h"
#include "base/application/WindowProcedure.h"
#include "base/graphics/GraphicsHost.h"
#include "base/utils/BaseApplication.h"
#include "base/utils/FileIndex.h"
#include "base/utils/Types.h"
#include "engine/main/NiRefPtr.h"

class ApplicationAIHost;
class AudioHost;
class GraphicsEngineHost;
class GraphicsTerrainHost;
class GameObjectPtr;
class ApplicationState;
class IniFile;
class NiDX9Renderer;
class ShaderHelper;
class ShaderPreparation;
struct GraphicSettings;
struct EventData;
namespace gui
{
class GuiApplicationWin;
}

// Bits of the special-flag word.
enum SpecialFlag : uint32
{
    kFlagNoAudio = 0x1,
    kFlagNoVideo = 0x2,
    kFlagNoCompression = 0x4,
    kFlagNoUserSplit = 0x8,
    kFlagNoSync = 0x10,
    kFlagServer = 0x80,
    kFlagDeveloperA = 0x400,
    kFlagDeveloperB = 0x800,
    kFlagGameDeveloper = 0x2000,
    kFlagAirplaneStatistics = 0x4000,
};

class Application : public BaseApplication,
                    public Window,
                    public StringStateMachine,
                    public WindowProcedureHost,
                    public GraphicsHost
{
public:
    explicit Application(const WString& windowName);
    ~Application() override;

    bool Initialize() override;
    void Shutdown() override;
    // One frame: device and foreground gate, event system, update, limiter, render.
    void Tick() override;
    // Input poll, else one window message; false when nothing was pending.
    bool PumpOneMessage() override;

    virtual void SetupGameCallbacks() = 0;
    virtual bool InitializeGame() = 0;
    virtual void ShutdownGame() = 0;
    virtual WString GetVersion() = 0;
    virtual int32 GetStartupStepCount() { return 19; }
    virtual void ReadGameSpecialFlags(IniFile& file) = 0;
    virtual bool IsDeveloperMode();
    // "Init Terrain" brings the game terrain up; without a game the base terrain stays alone.
    virtual void InitGameTerrain() {}
    virtual bool IsDialogActive() { return false; }
    // Whether an actor walks a path, for the AI's collision queries; the stored path here.
    virtual bool HasObjectPath(const GameObjectPtr& object) const;
    virtual bool IsDebug() { return m_config.m_bDebug; }
    virtual bool UseDataFileTest() { return false; }
    virtual bool GraphicDataSwitch() { return false; }
    virtual void Update() {}
    virtual bool Render() = 0;
    virtual bool OnDeviceReset(bool before);
    // With ask while running, asks first (offering to save with save while there is a game
    // to save); then quits the loop, restarting the program at the end when restart is set.
    void RequestQuit(bool ask, bool restart, bool save) override;
    // A quit without a question whose shutdown shows no fades (Ctrl-C, a termination, the
    // end of the credits); the shutdown's steps still run.
    void QuitAtOnce();
    virtual void SaveGame() {}
    // Whether SaveGame has a game to save now; the quit question offers it only then.
    virtual bool HasGameToSave() { return false; }
    virtual bool GetTestLevelName(WString& out) = 0;
    virtual void SetAutoSave(uint32 /*minutes*/) {}
    // Builds the shader cache again and sets the shader system up on it, as the start-up
    // does, then reloads the scene's shaders; false (the old set-up kept) before the
    // start-up made the shader helper or when a step fails.
    virtual bool ReloadShaders(bool force);
    virtual void AddApplicationStates() = 0;
    virtual void RemoveApplicationStates();

    // The state machine's operations on the registered states.
    void TickState() override;
    void LeaveState(const String& name, const String& next) override;
    void EnterState(const String& name, const String& previous) override;
    ApplicationState* GetState(const String& name) const;
    // The timer handler that runs the state machine; never consumes the event.
    bool DoStateTickWithEventSys(const EventData& event);

    // True skips this frame.
    bool CheckForegroundAndDevice();
    void LimitFrameRate();
    // Seconds of the engine clock; tests drive it. The GUI keeps to it where frames must
    // not set the pace.
    virtual float ReadClock();

    // Start-up files and settings.
    // ORs the bits of the flag file's keys into the special flags; a missing file sets none.
    void ReadSpecialFlags(const WString& path);
    // Reads the start-up definition "<module name>.def" of the working folder; false after
    // a message box when it is missing, unreadable or lacks a required key.
    bool ReadVersionDef();
    bool SetupUserFolders(bool perUser);
    bool LoadConfigFile();
    // Notes the display's size and appends the first adapter's display modes of the
    // configured colour depth.
    void ReadDisplayModes(AppConfig& config);
    // The display's size in pixels; 0 by 0 when there is no display.
    virtual void GetDisplaySize(uint32& width, uint32& height);
    void SetupAppCallbacks();
    bool TestDataFiles();
    void PlayVideos(const WString& key, int32 width, int32 height, bool fullscreen);
    void LoadBaseData();

    bool HasSpecialFlag(uint32 flag) const { return (m_uSpecialFlags & flag) != 0; }

    // What the window procedure needs of the application.
    Window& GetMainWindow() override { return *this; }
    float GetTimeScale() const override { return m_fTimeScale; }
    void SetTimeScale(float scale) override { m_fTimeScale = scale; }
    bool IsPlayingVideo() const override { return m_bPlayingVideo; }
    void StopReplay() override;
    void SetRenderCursor(bool on) override;

    // What the graphics system needs of the application.
    float GetSecondsPerTick() const override;
    bool RegisterTimerCallback(const String& name, EventCallback* callback, int32 interval) override;
    void UnregisterTimerCallback(const String& name) override;
    bool HasNetworkMode(uint32 mask) const override { return (m_uNetworkMode & mask) != 0; }
    // The event system's mouse; false (0, 0) before it exists.
    bool GetMousePosition(int32& x, int32& y) const override;
    // 0 before the GUI texture manager exists.
    uint32 GetGuiTextureBytes() const override;
    // A window when the dialog layer can show one; else the built-in answer.
    void RunDisplayDeviceDialog(DisplayDeviceDialog& dialog, uint32 showing) override;

    FileIndex m_guiLayoutIndex;
    FileIndex m_textIndex;
    FileIndex m_levelIndex;
    FileIndex m_initIndex;
    FileIndex m_saveIndex;
    NiRefPtr<NiDX9Renderer> m_spRenderer;
    WStringList m_initFolders;
    WStringList m_castFolders;
    WStringList m_audioFolders;
    WStringList m_textFolders;
    WStringList m_levelFolders;
    WStringList m_saveFolders;
    WStringList m_shaderFolders;
    WStringList m_objectSetFolders;
    std::unique_ptr<IniFile> m_pVersionDef;
    WString m_sLanguage = u"en";
    WString m_sModuleName = u"Trelvan Application";
    WString m_sVersion = u"v0.0";
    WString m_sVersionDefName;
    // From "applicationname": the window's title and the user folder's name.
    WString m_sApplicationName;
    // The keys that switch the developer bits 0x400, 0x800 and 0x2000, in this order, from
    // the start-up definition's "developerkeys"; read with the first flag file.
    STDvector<String> m_developerKeys;
    bool m_bDeveloperKeysRead = false;
    AppConfig m_config;
    bool m_bPlayingVideo = false;
    uint32 m_uSpecialFlags = 0;
    bool m_bGraphicDataPreloaded = false;
    bool m_bRestart = false;
    float m_fGameTime = 0.0f;
    float m_fLastFrameTime = 0.0f;
    // How far the last wait overslept its tick; the next wait is that much shorter.
    float m_fFrameLate = 0.0f;
    int32 m_iLongFrameCount = 0;
    std::unique_ptr<ShaderHelper> m_pShaderHelper;
    std::unique_ptr<ShaderPreparation> m_pShaderPreparation;
    std::unique_ptr<ApplicationAIHost> m_pAIHost;
    std::unique_ptr<AudioHost> m_pAudioHost;
    std::unique_ptr<GraphicsTerrainHost> m_pTerrainHost;
    std::unique_ptr<GraphicsEngineHost> m_pEngineHost;
    std::unique_ptr<gui::GuiApplicationWin> m_pGuiHost;
    float m_fTimeScale = 1.0f;
    WStringList m_ancestors;
    String m_sStartState;
    String m_sStartLevel;
    bool m_bBurnIn = false;
    float m_fBurnInTime = 0.0f;

protected:
    // A sleep, and the frame limiter's wait (a sleep of the seconds given, a yield for what
    // is below a sleep's precision); tests drive them.
    virtual void SleepFor(uint32 milliseconds);
    virtual void WaitFor(float seconds);

    struct NameHash
    {
        std::size_t operator()(const String& name) const { return std::hash<std::string_view>{}(name); }
    };
    // Not owned: the states are the game's.
    std::unordered_map<String, ApplicationState*, NameHash> m_states;

private:
    void InstallHosts();
    void RemoveHosts();
    // The start-up's step table, its runner and its rows' actions (ApplicationStartupSteps.h).
    struct StartupSteps;

    bool CheckSingleInstance();
    // What runs beside the start-up's steps, and what takes it.
    bool StartEarlyWork();
    bool OpenAudioOutputEarly();
    void StopEarlyWork();
    bool BeginShaderPreparation();
    bool StartShaderPreparation();
    void SetUpShaderHelper();
    bool PrepareShaderFolder(GraphicSettings& settings, bool force);
    // The shader cache and the shader system on it; the error is logged.
    bool SetupShaders(bool force);

    void ReadDeveloperKeys();
    // Names the user folders for per-user (documents) or working-folder mode; false when
    // the working-folder mode has no save folder.
    bool NameUserFolders(bool perUser);
    // A start that ended before its log folder existed: its records go to the user's log
    // folder (made as the start would have made it), in place of an earlier run's logs.
    void KeepFailedStartLog();

    // The window's activity at the previous frame.
    bool m_bWasActive = true;
    bool m_bDeviceObjectsReleased = false;
    // A quit asked for before the loop ran; the loop ends at its first pass.
    bool m_bQuitRequested = false;
    bool m_bQuitAtOnce = false;
    // This copy holds the single-instance lock, so no other copy uses the user's folders.
    bool m_bSingleInstance = false;
};

// The running application, or null.
Application* GetApplication();
