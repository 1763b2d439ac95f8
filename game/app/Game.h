#pragma once
// The airline game's application object: the game's callbacks, the game systems brought up
// in one fixed order, the first state and the online message files, each frame's graphics
// update and drawing, and the game systems torn down again.
#include <cstddef>

#include "base/application/Application.h"
#include "base/gameobject/HashKey.h"

class Game;
class NiCamera;
class RadarViewProvider;

// One row of the game systems' start-up: the console line, then the load bar's step, then
// the action (the rows without texts write none). What a failed action means is the row's.
struct GameInitRow
{
    enum Result : uint8
    {
        kDone,
        kFailed,
        // The start-up ends without a message of the row's own.
        kAbort,
    };
    enum OnFailure : uint8
    {
        kIgnore,
        kStop,
        // Stops, its message in the console log.
        kStopConsole,
        // Its message in the debug log, and the start-up goes on.
        kGoOn,
    };
    const char16_t* console;
    const char16_t* step;
    void (*beforeStep)();
    Result (*action)(Game& game);
    const char16_t* failure;
    OnFailure onFailure;
};

// Marks its game as the one standing from the game's own making to its end (it is the base
// made after the application and ended before it): within that span the application is that
// game, and GetGame answers without a cast.
class GameStandingMark
{
public:
    explicit GameStandingMark(Game* game);
    ~GameStandingMark();
    GameStandingMark(const GameStandingMark&) = delete;
    GameStandingMark& operator=(const GameStandingMark&) = delete;

private:
    Game* m_pGame;
};

class Game : public Application, private GameStandingMark
{
public:
    Game();
    ~Game() override;

    void SetupGameCallbacks() override;
    bool InitializeGame() override;
    void ShutdownGame() override;
    WString GetVersion() override { return m_sVersion; }
    int32 GetStartupStepCount() override { return 29; }
    void ReadGameSpecialFlags(IniFile& file) override;
    bool IsDeveloperMode() override { return HasSpecialFlag(kFlagGameDeveloper); }
    bool IsDialogActive() override;
    void InitGameTerrain() override;
    bool HasObjectPath(const GameObjectPtr& object) const override;
    // The indications' marker objects are the game's own once its graphics have started.
    bool MakesIndicationObjects() const override { return m_bGraphicsStarted; }
    void CreateIndicationObject(GameObjectPtr* out, const WString& name, const WString& folder, uint32 id,
                                uint32 linkedId) override;
    void DestroyIndicationObject(uint32 id) override;
    void ActivateIndicationObject(const GameObjectPtr& object, bool recursive) override;
    // The camera controller names itself the radar's view provider here.
    void SetRadarViewProvider(RadarViewProvider* provider) override { m_pRadarViewProvider = provider; }
    RadarViewProvider* GetRadarViewProvider() const override { return m_pRadarViewProvider; }
    // A part picks itself where the state would select it (GameSelection.cpp).
    bool PicksPartItself(const GameObjectPtr& part) const override;
    bool UseDataFileTest() override { return !IsDeveloperMode(); }
    bool GraphicDataSwitch() override { return !IsDeveloperMode(); }
    void Update() override;
    bool Render() override;
    void SaveGame() override { SaveGameOnQuit(); }
    // In a game state other than "newgame" and outside the night.
    bool HasGameToSave() override;
    // With a game to save: the user manager saves under a name it asks for, and the answer is true.
    bool SaveGameOnQuit();
    bool GetTestLevelName(WString& out) override;
    void SetAutoSave(uint32 minutes) override;
    void AddApplicationStates() override;
    // The application's name + ".ico", else "Ombrix3.ico".
    bool SetIcon(const WString& name) override;

    // The game systems' rows in their order, and the runner: false when a row stops.
    static const GameInitRow* GetInitRows(std::size_t& count);
    bool RunInitRows(const GameInitRow* rows, std::size_t count);
    // The keys the object manager indexes objects by, in their order of registration.
    static const HashKey* GetIndexKeys(std::size_t& count);
    // The plain file name a net file name is reduced to: the text after the last "\" or
    // "/"; empty for "." and "..", so that no name leads out of the log folder.
    static WString PlainFileName(const WString& name);
    // The start-up's later steps: the index keys, the first state with the online
    // connection it needs, and the online message files.
    void RegisterIndexKeys();
    void ChooseStartState();
    void OpenNetFiles();

    // The online message files: "none" or empty means none.
    WString m_sNetPlayback;
    WString m_sNetRecord;
    // Set at the end of the game's start-up; the game's windows act only when it is.
    bool m_bGameInitialized = false;
    // A busy wait of the given milliseconds after each drawn frame.
    bool m_bFrameDelay = false;
    float m_fFrameDelay = 0.0f;
    // All frame delays waited so far, in milliseconds.
    double m_dFrameDelayTotal = 0.0;
    // The times between drawn frames, in seconds.
    double m_dFrameTimeSum = 0.0;
    uint32 m_uFrameTimeCount = 0;

    // The state changes (GameStateChanges.cpp). A request with a location sets it on the
    // state first (forcing a new entry when it differs); one with an entry name queues
    // that quest for the state's next entry. fromMenu marks the main menu's new-game start.
    void SetStateAndLocation(const String& state, const WString& location, const WString& entry = WString(),
                             bool fromMenu = false);
    // The current state's location; false (out untouched) in a state without one.
    bool GetLocationName(WString& out) const;
    // The same for the state registered under the name.
    bool GetStateLocation(const String& state, WString& out) const;
    bool AllowStateChange(const String& next, const String& current) override;
    bool OnStateChanged(const String& current, const String& previous) override;

private:
    // The front end's window accessors and the commands its windows reach above them.
    static void RegisterGameWindows();
    // Once per frame: the cameras and the queued scene changes before the frame is drawn.
    void UpdateGraphic();
    // The background and the clear for the frame, then the scene begins.
    void ClearAndBeginScene(NiCamera* camera);
    // The scene's passes; false when a level shot ended the frame.
    bool DrawScene(NiCamera* camera);
    void WaitFrameDelay();
    void CountFrameTime();
    // The focus system's marks follow the selection and the selectable object under the
    // pointer (GameSelection.cpp).
    void UpdateSelection(NiCamera& camera);
    uint32 FindHoveredObject(NiCamera& camera);

    bool m_bGraphicsStarted = false;
    RadarViewProvider* m_pRadarViewProvider = nullptr;
    // The performance counter at the previous drawn frame; 0 before the first.
    int64 m_iLastFrameCount = 0;
    // The last pick under the pointer: where the pointer and the camera were, and what it
    // found. A pick draws the scene once more, so a still pointer over a still view keeps it.
    bool m_bHoverKnown = false;
    int32 m_iHoverX = 0;
    int32 m_iHoverY = 0;
    float m_afHoverView[12] = {};
    uint32 m_uHoverId = 0;
};

// The game layer's view of the running application, or null.
Game* GetGame();

// Allocates and constructs the game; never returns null (throws "bad allocation").
Application* CreateApplication();

// The terrain's water height when it has water, else 0.
float GetWaterLevel();
