#pragma once
// The test environment: the developer's key, mouse and timer commands, bound to the event
// system in the order of one table (TestImpl.cpp) at start-up and unbound at shutdown.
// About half are bound in every run (the mouse, escape, undo, the GUI keys, load and save,
// the location letters); the rest only in developer mode. The commands act on the systems
// below; the game above is reached through the developer tools' host (DevToolsHost).
#include <map>

#include "base/utils/EventData.h"
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class GameObjectPtr;
struct FlightEntry_t;

// Commands whose work comes with the mouse and build tools, the editor's dialogs and the
// reload: bound under their names, doing nothing yet. Those of the timer and the mouse's
// motion run unasked and say nothing; the keys' say so once.
#define TESTIMPL_WAITING_TICKS(X)
#define TESTIMPL_WAITING_COMMANDS(X)                                                                                   \
    X(CycleCams)

class TestImpl : public Singleton<TestImpl>
{
public:
    // Registers the table's bindings in order (the developer's only in developer mode, the
    // performance check only in client mode) and the attachment check of the location
    // loader. Always true.
    bool InitializeAfterGUI();
    // Once initialised: unregisters each name under each event it was bound to.
    void Shutdown();
    bool IsInitialized() const { return m_bInitialized; }
    // Between InitializeAfterGUI and Shutdown the location loader runs the check below.
    bool IsCheckingAttachments() const { return m_bCheckAttachments; }

    // --- every run (TestImpl.cpp) -------------------------------------------------------
    // The release of Escape: a hidden GUI comes back; in a game state the in-game options
    // open; "camp" and "outdoor" ask to go to the main menu, the location service to quit.
    bool Escape(const EventData& event);
    // Tab flips the GUI on and off, space and return show it; nothing in the main menu.
    // Always consumes.
    bool EnableGui(const EventData& event);
    bool Undo(const EventData& event);
    // Rereads every object's data in place, keeping what the game built on it (inventories,
    // owned actors, the avatar's interaction, the master camera).
    bool Reload(const EventData& event);
    bool Redo(const EventData& event);
    bool AnimateFocus(const EventData& event);
    // Build mode and the editor's mouse (TestImplBuild.cpp). The tick: the screenshot
    // countdown and, in the level editor, the numeric pad moving and turning the selection.
    bool OnUpdate(const EventData& event);
    // The left press in a scene: a hidden GUI only comes back; with control the level
    // editor orders the selected actor to the picked object or ground point; it ends the
    // placing of an influence area, drops an actor in hand, else selects what is under the
    // mouse; in the level editor and the test state a press on bare ground shows the cell.
    bool OnMouseLPress(const EventData& event);
    // The right release drops the selection (or shows a hidden GUI), in the game states but
    // the new and loaded game's, while the pointer is over no window and neither the
    // browsers nor the in-game options are open.
    bool OnMouseRRelease(const EventData& event);
    // The level editor's multi-selection: control and a left press add or remove the
    // picked object (a press on nothing is consumed), the right press empties it; the
    // object set editor's list follows.
    bool MultiSelect(const EventData& event);
    bool MultiDeSelect(const EventData& event);
    // The left release places or ends a drag; each tick the build object follows the mouse
    // and a long enough press becomes a drag, whose mouse moves turn the build object; the
    // hover object and its cursor; Delete removes the browser's object, else the selected
    // and the multi-selected objects.
    bool OnMouseLRelease(const EventData& event);
    // The first of the picked object and its parents that the current state lets the
    // player click (a state the application does not know asks the object's own flags); 0
    // for none. A ring of parents ends the walk.
    static uint32 FindHoverObject(uint32 picked);
    bool OnMouseMove(const EventData& event);
    bool RotateBuildObject(const EventData& event);
    bool UpdateMouseCursor(const EventData& event);
    bool Delete(const EventData& event);
    // + and - grow and shrink the current terraform, ground or way brush by one step.
    bool IncBuildSize(const EventData& event);
    bool DecBuildSize(const EventData& event);
    bool OnMouseMPress(const EventData& event);
    bool OnMouseMRelease(const EventData& event);
    bool OnMouseDoubleClick(const EventData& event);

    // --- users and quests (TestImplUsers.cpp) -------------------------------------------
    // The user manager's load menu; refused while a new game is set up and while the
    // working day is being closed. The menus call it too.
    bool LoadUser(const EventData& event = {});
    // The save menu; refused outside the game states, in "newgame" and while the working
    // day is being closed.
    bool SaveUser(const EventData& event = {});
    // The save menu offered before another level starts: refused as SaveUser refuses.
    bool OfferSaveGame();
    // Keys "0" to "3": that player becomes the one the windows show (0 past the players),
    // in the game states but "newgame" and "loadgame" while no browser window is open.
    bool SetActivePlayer(const EventData& event);
    // A quest file chosen below the quest folder, created for the active user; true unless
    // in "newgame".
    bool CreateQuest(const EventData& event = {});
    // A quest file below the quest folder (file relative to it): its name (lower-cased, no
    // extension) and the folder relative to the quest folder. False for a file without name.
    static bool QuestOfFile(const WString& questFolder, const WString& file, WString& folder, WString& name);
    // Every quest of the active user removed after a question; true unless in "newgame".
    bool DeleteAllQuests(const EventData& event);


    // The quest a jump or a quest command left for the next entered location; started and
    // cleared there.
    void SetEntryQuest(const WString& quest) { m_sEntryQuest = quest; }
    void StartEntryQuest();

    // The location shortcuts: a letter takes the avatar to its location. A jump is refused
    // outside the game states, for an avatar that may not jump, in the new and loaded game,
    // while a browser window is open or a meeting runs, for a location above the avatar's
    // quest level and for a location without a level file. The shortcut "o" sends the
    // avatar home by its quest. True when a jump or the quest started.
    bool JumpToLocation(const WString& shortcut);
    // The row of the first valid shortcut with that key in the list of places' hot-key
    // table (kLocationHotkeys); index may be null.
    static bool FindLocationShortcut(char16_t key, int32* index);
    // A letter key's jump.
    bool LocationJump(const EventData& event);
    // Shift+F2: a location file chosen from the first level folder is entered in the test
    // state. Shift+F3: the open location is saved under a chosen name there. Both consume.
    bool LoadLocation(const EventData& event);
    bool SaveLocation(const EventData& event);
    // Shift+F9's release: the editor's opener opens or closes. Consumes.
    bool ToggleDlg(const EventData& event);
    // A pending quest written as a path: its folder (drive and directories, lower-cased, no
    // trailing separator) and its name (the file name without extension, lower-cased); one
    // without a folder part comes from the folder "location" under its whole text. The quest
    // system finds nothing for a folder that leaves the quest folder.
    static void SplitPendingQuest(const WString& quest, WString& folder, WString& name);
    // Where leaving the location leads: the exit state and location of the location map (the
    // data entry "locationmap", read once: each location = exit location, exit state), when
    // a level file of the exit's name and ".loc" is in one of the level folders. False, the
    // outputs untouched, otherwise. The first form searches the application's level folders.
    bool FindLocationExit(const WString& location, String& state, WString& exitLocation);
    // The quest command's leaving: the current location's exit entered, when it has one;
    // nothing outside a location state. The first form searches the application's level
    // folders.
    void LeaveLocation();
    void LeaveLocation(const WStringList& levelFolders);
    bool FindLocationExit(const WString& location, const WStringList& levelFolders, String& state,
                          WString& exitLocation);

    // --- developer switches (TestImplSwitches.cpp) --------------------------------------
    // Pauses the AI clock, or resumes it unless the load bar shows; nothing online.
    bool TogglePause(const EventData& event = {});
    // One step of the AI (AppAI::UpdateAITime), so that a stopped clock can be walked on.
    bool SingleStepAI(const EventData& event);
    bool TakeScreenShot(const EventData& event);
    bool TakeLevelShot(const EventData& event);
    bool ToggleEgoPostprocessing(const EventData& event);
    bool ToggleRouteViz(const EventData& event);
    // The time scale doubled or halved, kept between 1/256 and 256: the event system posts
    // a timer event per tick of scaled time, so an unbounded scale stalls the frame.
    bool IncTimeScale(const EventData& event);
    bool DecTimeScale(const EventData& event);
    static constexpr float kMaxTimeScale = 256.0f;
    // The water plane 6 units up or down: the mirror, the terrain and the ground tiles.
    bool IncWaterPlane(const EventData& event);
    bool DecWaterPlane(const EventData& event);
    // The objects' debug overlays, the debug cell grid and the waypoints on or off.
    bool ToggleDebug(const EventData& event);
    bool ViewFramerate(const EventData& event);
    bool ToggleConsole(const EventData& event);
    bool SetCameraEditMode(const EventData& event);
    // The object browser, the folder browser and the object editor open or close together.
    bool TestObjectList(const EventData& event);
    // The scene off (a green screen) or on again.
    bool ToggleGraphic(const EventData& event);
    bool ToggleWaterMirror(const EventData& event);
    bool ToggleShadow(const EventData& event);
    bool ToggleGround(const EventData& event);
    bool ToggleWater(const EventData& event);
    bool ToggleLevelEditor(const EventData& event);
    // The next of the mirror's, the depth map's, the shadow map's and the render target's
    // textures in the texture view; the fifth press closes it.
    bool ToggleDebugTexView(const EventData& event);
    bool ToggleSkydome(const EventData& event);
    bool ToggleWireframe(const EventData& event);
    bool ToggleNormals(const EventData& event);
    bool ToggleFur(const EventData& event);
    bool TogglePostProcessing(const EventData& event);
    bool ToggleFog(const EventData& event);
    bool IncGlobalFog(const EventData& event);
    bool DecGlobalFog(const EventData& event);
    // Both forced level-of-detail indices up, or down but not below -1 (the engine's choice).
    bool IncGlobalLOD(const EventData& event);
    bool DecGlobalLOD(const EventData& event);
    bool IncGlobalScale(const EventData& event);
    bool DecGlobalScale(const EventData& event);
    // Grid snapping of the build tools, the terraforming and the grid display. The object
    // loader dialog calls it too.
    bool ToggleGridBased(const EventData& event = {});
    // Control+G doubles, Control+H halves the shadow map, within 256 and 4096.
    bool ToggleShadowMapTexture(const EventData& event);
    bool ToggleNetwork(const EventData& event);
    bool ReInitLight(const EventData& event);
    bool ReloadShader(const EventData& event);
    bool StopMusic(const EventData& event);
    // The next music title: a playing one fades into the next, an idle device starts the first.
    bool PlayNextMusic(const EventData& event);
    // Freezes every timer and key repeat below level 3, or releases them.
    bool ToggleCallbackLevel(const EventData& event);
    // The detail stage with the lens flare and the weather's details.
    bool ToggleDetailStage(const EventData& event);
    bool IncGlobalDecay(const EventData& event);
    bool DecGlobalDecay(const EventData& event);
    bool MaxZoom(const EventData& event);
    // A layout chosen in the menu folder, opened as a test container.
    bool TestGuiContainer(const EventData& event);
    // Full, states only, none, full again; each step reported as a message.
    bool ToggleBatchMethode(const EventData& event);

    // --- diagnostics (TestImplReports.cpp) ----------------------------------------------
    // The memory in use in the console log, "statistics.log" and "memory.log" written.
    bool PrintStatistics(const EventData& event);
    bool ResetStatistics(const EventData& event);
    // The performance warning while frames keep running long, taken back when they do not.
    bool DoPerformanceCheck(const EventData& event);
    bool PrintAudioListInfo(const EventData& event);
    // Every 25 ticks while the debug display is on: the debug cell grid.
    bool UpdateDebugGraphics(const EventData& event);
    // Markers on the cells that hold collision objects, coloured by kind, and the same cells
    // marked in the ground's debug colours; both cleared, the ground's own colours back,
    // when the debug display is off.
    void UpdateDebugGrid();
    // Logs every node attachment that has no parent and that no object lists as its child,
    // limb, layer or inventory item, then their number; changes nothing. Always true.
    static bool CheckForInvalidAttachments();

    // --- test scenarios (TestImplScenarios.cpp) -----------------------------------------
    // 100 staff homes with their staff within 150 of the ground point under the mouse, each
    // on the ground.
    bool StressTest(const EventData& event);
    // Two test flights for the player's first airplane, when the player has routes.
    bool ToggleQV2FunctionalityTest(const EventData& event);
    // 250 round trips of test flights for the player's first airplane.
    bool ToggleQV2RoundTripTest(const EventData& event);
    // A computer airline buys and upgrades an airplane; the market updates.
    bool ToggleQV2LocationChangeTest(const EventData& event);
    // The test flights of the two flight scenarios for the airplane from now on, in the order
    // they are inserted; a flight whose ports the route network cannot join is left out.
    static STDvector<FlightEntry_t> FunctionalityTestFlights(const GameObjectPtr& airplane, int64 now);
    static STDvector<FlightEntry_t> RoundTripTestFlights(const GameObjectPtr& airplane, int64 now);
    // The first object of the avatar's actors that exists and is an airplane.
    static bool FindFirstAirplane(const GameObjectPtr& avatar, GameObjectPtr& out);

    // --- ways, spectators and the animation dialog (TestImplWays.cpp) --------------------
    // The timer's turn of the open animation dialog's pending animation.
    bool SetUserAnimation(const EventData& event);
    // A waypoint of the way "testway" at the ground point, alternating between two walk
    // and target settings; the guide walks it from its first waypoint.
    bool PlaceWaypoint(const EventData& event);
    bool PlaceWayGuide(const EventData& event);
    bool MoveWaypoint(const EventData& event);
    bool ToggleParticle(const EventData& event);
    // Tries every circle setting on a way "pathway" of two waypoints and reports those that
    // turn the second to the circle's tangent. Blocks until done.
    bool FindSmoothPathConstants(const EventData& event);
    struct CircleSearchRange
    {
        float firstRadius = 300.0f;
        float radiusEnd = 1500.0f;
        int32 angleEnd = 180;
        int32 lastSection = 35;
    };
    // The search over a part of the range; false when the way or its waypoints cannot be made.
    bool SearchCirclePaths(const CircleSearchRange& range);
    // The next test waypoint takes the first settings again.
    static void ResetWaySwitches();
    // Seated figures on every seat node of the tribunes, drawn by the AI clock's count; and
    // every spectator removed.
    bool CreateStageVisitors(const EventData& event);
    bool DeleteStageVisitors(const EventData& event);

#define TESTIMPL_DECLARE_WAITING(name) bool name(const EventData& event);
    TESTIMPL_WAITING_TICKS(TESTIMPL_DECLARE_WAITING)
    TESTIMPL_WAITING_COMMANDS(TESTIMPL_DECLARE_WAITING)
#undef TESTIMPL_DECLARE_WAITING

    // The quest to create for the active user when the next location is entered.
    WString m_sEntryQuest;
    bool m_bInitialized = false;

    // Developer state the switches keep between presses.
    uint16 m_uSavedCallbackLevel = 0;
    bool m_bDetailStage = true;
    uint32 m_uTexViewCycle = 0;

private:
    // Current location to (target location, target state).
    struct LocationExit
    {
        WString location;
        String state;
    };
    std::map<WString, LocationExit> m_LocationMap;
    bool m_bCheckAttachments = false;
    bool m_bLocationMapRead = false;
};
