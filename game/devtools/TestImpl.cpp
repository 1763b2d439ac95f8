// Records name the lines they have always named, so that logs stay comparable as the code moves.
#include "game/devtools/TestImpl.h"

#include <set>
#include <utility>

#include "base/ai/AITime.h"
#include "base/application/Application.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/terrain/TerrainImpl.h"
#include "base/utils/FolderRegistry.h"
#include "base/gui/Manager.h"
#include "base/utils/FileFunctions.h"
#include "base/utils/DataImpl.h"
#include "base/utils/DataNames.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/StringConversion.h"
#include "base/application/input/EventSystem.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectSubordinator.h"
#include "base/utils/ErrorImpl.h"
#include "game/airline/AppAI.h"
#include "game/build/BuildSystemImpl.h"
#include "game/build/CUndoSystemImpl.h"
#include "game/build/TerraformSystem.h"
#include "game/devtools/DevToolsHost.h"
#include "game/devtools/TestImplShared.h"
#include "game/editor/CDialog.h"
#include "game/editor/DialogSystem.h"
#include "game/frontend/LocationHotkeys.h"
#include "game/hud/GuiIngameOptions.h"
#include "game/objectwindows/ObjectAction.h"
#include "game/users/LoadSaveImpl.h"
#include "game/users/UserManager.h"

namespace
{
// Key codes as the key-name table spells them.
constexpr int32 kShift = kInputShift;
constexpr int32 kControl = kInputControl;
constexpr int32 kEscape = 27, kTab = 9, kReturn = 13, kSpace = 32, kPause = 19, kDelete = 46;
constexpr int32 kAdd = 107, kSubtract = 109, kComma = 188;
// Function keys follow one another from 112: F(1) is 112 and F(12) is 123.
constexpr int32 F(int32 n) { return 111 + n; }
constexpr int32 kScreenshotKey = F(12);

// Who gets a row: every run, only the client, or only the developer. The developer's rows
// come last, so the first of them ends the registrations of a run without the flag.
enum class Gate : uint8
{
    kEveryRun,
    kClient,
    kDeveloper,
};

// One registration with the event system. A handler that listens to several keys has a row for
// each, all under the same name.
struct Binding
{
    const char* name; // the handler's name after "TestImpl::"
    int32 event;
    int32 key;
    int32 modifier;
    // The timer rows give 1 or more here, the key and mouse rows 0.
    uint16 interval;
    uint16 level;
    Gate gate;
    bool (TestImpl::*command)(const EventData&);
};

// The text of the name and the method pointer come from the same token, so a row cannot be
// registered under another handler's name.
#define ROW(name, event, key, modifier, interval, level, gate)                                                         \
    Binding { #name, event, key, modifier, interval, level, Gate::gate, &TestImpl::name }
#define JUMP(letter) ROW(LocationJump, evtKeyPress, letter, 0, 0, 0, kEveryRun)

// Order matters: InitializeAfterGUI stops at the first developer row when the flag is off, so a
// row for every run or for the client placed below TogglePause would be lost in normal runs. New
// developer rows go at the end, others above TogglePause.
const Binding kBindings[] = {
    ROW(AnimateFocus, evtTimer, 0, 0, 1, 0, kEveryRun),
    ROW(OnUpdate, evtTimer, 0, 0, 1, 2, kEveryRun),
    ROW(SetUserAnimation, evtTimer, 0, 0, 1, 0, kEveryRun),
    ROW(UpdateDebugGraphics, evtTimer, 0, 0, 25, 1, kEveryRun),
    ROW(UpdateMouseCursor, evtTimer, 0, 0, 10, 1, kEveryRun),
    ROW(DoPerformanceCheck, evtTimer, 0, 0, 50, 0, kClient),
    ROW(OnMouseMove, evtTimer, 0, 0, 1, 0, kEveryRun),
    ROW(OnMouseLPress, evtKeyPress, kInputMouseLeft, 0, 0, 2, kEveryRun),
    ROW(OnMouseLPress, evtKeyPress, kInputMouseLeft, kShift, 0, 2, kEveryRun),
    ROW(OnMouseLPress, evtKeyPress, kInputMouseLeft, kControl, 0, 2, kEveryRun),
    ROW(OnMouseLRelease, evtKeyRelease, kInputMouseLeft, 0, 0, 2, kEveryRun),
    ROW(OnMouseMPress, evtKeyPress, kInputMouseMiddle, 0, 0, 2, kEveryRun),
    ROW(OnMouseMRelease, evtKeyRelease, kInputMouseMiddle, 0, 0, 2, kEveryRun),
    ROW(OnMouseDoubleClick, evtDoubleClick, kInputMouseLeft, 0, 0, 0, kEveryRun),
    ROW(OnMouseRRelease, evtKeyRelease, kInputMouseRight, 0, 0, 1, kEveryRun),
    ROW(MultiSelect, evtKeyPress, kInputMouseLeft, kControl, 0, 0, kEveryRun),
    ROW(MultiDeSelect, evtKeyPress, kInputMouseRight, 0, 0, 0, kEveryRun),
    ROW(Escape, evtKeyRelease, kEscape, 0, 0, 0, kEveryRun),
    ROW(Undo, evtKeyPress, 'Z', kControl, 0, 0, kEveryRun),
    ROW(Redo, evtKeyPress, 'Y', kControl, 0, 0, kEveryRun),
    ROW(EnableGui, evtKeyPress, kTab, 0, 0, 0, kEveryRun),
    ROW(IncBuildSize, evtKeyPress, kAdd, 0, 0, 0, kEveryRun),
    ROW(DecBuildSize, evtKeyPress, kSubtract, 0, 0, 0, kEveryRun),
    ROW(EnableGui, evtKeyPress, kSpace, 0, 0, 0, kEveryRun),
    ROW(EnableGui, evtKeyPress, kReturn, 0, 0, 0, kEveryRun),
    ROW(LoadUser, evtKeyPress, F(2), 0, 0, 1, kEveryRun),
    ROW(SaveUser, evtKeyPress, F(3), 0, 0, 1, kEveryRun),
    JUMP('A'), JUMP('B'), JUMP('C'), JUMP('E'), JUMP('F'), JUMP('G'), JUMP('H'), JUMP('I'),
    JUMP('J'), JUMP('K'), JUMP('L'), JUMP('M'), JUMP('N'), JUMP('O'), JUMP('P'), JUMP('Q'),
    JUMP('R'), JUMP('S'), JUMP('T'), JUMP('U'), JUMP('V'), JUMP('X'), JUMP('Y'), JUMP('Z'),
    ROW(RotateBuildObject, evtMouseMove, 0, 0, 0, 0, kEveryRun),
    ROW(TogglePause, evtKeyPress, kPause, 0, 0, 0, kDeveloper),
    ROW(ToggleEgoPostprocessing, evtKeyPress, '1', kControl, 0, 0, kDeveloper),
    ROW(ToggleQV2FunctionalityTest, evtKeyPress, '2', kControl, 0, 0, kDeveloper),
    ROW(ToggleRouteViz, evtKeyPress, '3', kControl, 0, 0, kDeveloper),
    ROW(ToggleQV2RoundTripTest, evtKeyPress, '4', kControl, 0, 0, kDeveloper),
    ROW(ToggleQV2LocationChangeTest, evtKeyPress, '5', kControl, 0, 0, kDeveloper),
    ROW(Delete, evtKeyPress, kDelete, 0, 0, 0, kDeveloper),
    ROW(IncTimeScale, evtKeyPress, kAdd, kControl, 0, 0, kDeveloper),
    ROW(DecTimeScale, evtKeyPress, kSubtract, kControl, 0, 0, kDeveloper),
    ROW(IncWaterPlane, evtKeyPress, kAdd, kShift, 0, 0, kDeveloper),
    ROW(DecWaterPlane, evtKeyPress, kSubtract, kShift, 0, 0, kDeveloper),
    ROW(TakeScreenShot, evtKeyPress, F(1), 0, 0, 0, kDeveloper),
    ROW(TakeLevelShot, evtKeyPress, F(1), kShift, 0, 0, kDeveloper),
    ROW(LoadLocation, evtKeyPress, F(2), kShift, 0, 1, kDeveloper),
    ROW(SaveLocation, evtKeyPress, F(3), kShift, 0, 1, kDeveloper),
    ROW(ToggleDebug, evtKeyPress, F(5), 0, 0, 0, kDeveloper),
    ROW(ViewFramerate, evtKeyPress, F(5), kShift, 0, 0, kDeveloper),
    ROW(ToggleConsole, evtKeyPress, F(5), kControl, 0, 0, kDeveloper),
    ROW(SetCameraEditMode, evtKeyPress, F(6), 0, 0, 0, kDeveloper),
    ROW(TestObjectList, evtKeyPress, F(6), kShift, 0, 0, kDeveloper),
    ROW(CycleCams, evtKeyPress, F(6), kControl, 0, 0, kDeveloper),
    ROW(ToggleGraphic, evtKeyPress, F(7), 0, 0, 0, kDeveloper),
    ROW(ToggleWaterMirror, evtKeyRelease, F(7), kControl, 0, 0, kDeveloper),
    ROW(ToggleShadow, evtKeyPress, F(8), 0, 0, 0, kDeveloper),
    ROW(ToggleGround, evtKeyPress, F(8), kShift, 0, 0, kDeveloper),
    ROW(ToggleWater, evtKeyPress, F(8), kControl, 0, 0, kDeveloper),
    ROW(ToggleLevelEditor, evtKeyPress, F(9), 0, 0, 1, kDeveloper),
    ROW(ToggleDlg, evtKeyRelease, F(9), kShift, 0, 0, kDeveloper),
    ROW(ToggleDebugTexView, evtKeyPress, F(10), 0, 0, 0, kDeveloper),
    ROW(ToggleSkydome, evtKeyPress, F(10), kShift, 0, 0, kDeveloper),
    ROW(ToggleWireframe, evtKeyPress, F(10), kControl, 0, 0, kDeveloper),
    ROW(ToggleParticle, evtKeyPress, F(11), 0, 0, 0, kDeveloper),
    ROW(ToggleNormals, evtKeyRelease, F(11), kShift, 0, 0, kDeveloper),
    ROW(ToggleFur, evtKeyPress, F(11), kControl, 0, 0, kDeveloper),
    ROW(TogglePostProcessing, evtKeyPress, F(12), kShift, 0, 0, kDeveloper),
    ROW(ToggleFog, evtKeyPress, F(12), kControl, 0, 0, kDeveloper),
    ROW(IncGlobalFog, evtKeyPress, 'A', kControl, 0, 0, kDeveloper),
    ROW(DecGlobalFog, evtKeyPress, 'S', kControl, 0, 0, kDeveloper),
    ROW(IncGlobalLOD, evtKeyPress, 'B', kControl, 0, 0, kDeveloper),
    ROW(DecGlobalLOD, evtKeyPress, 'V', kControl, 0, 0, kDeveloper),
    ROW(ResetStatistics, evtKeyPress, 'D', kControl, 0, 0, kDeveloper),
    ROW(IncGlobalScale, evtKeyPress, 'E', kControl, 0, 0, kDeveloper),
    ROW(DecGlobalScale, evtKeyPress, 'R', kControl, 0, 0, kDeveloper),
    ROW(StressTest, evtKeyPress, 'F', kControl, 0, 0, kDeveloper),
    ROW(ToggleGridBased, evtKeyPress, 'G', 0, 0, 0, kDeveloper),
    ROW(ToggleShadowMapTexture, evtKeyPress, 'G', kControl, 0, 0, kDeveloper),
    ROW(ToggleShadowMapTexture, evtKeyPress, 'H', kControl, 0, 0, kDeveloper),
    ROW(DeleteStageVisitors, evtKeyPress, 'I', kControl, 0, 0, kDeveloper),
    ROW(ToggleNetwork, evtKeyPress, 'J', kControl, 0, 0, kDeveloper),
    ROW(ReInitLight, evtKeyPress, 'K', kControl, 0, 0, kDeveloper),
    ROW(Reload, evtKeyPress, 'L', kControl, 0, 0, kDeveloper),
    ROW(ReloadShader, evtKeyPress, 'K', kShift, 0, 0, kDeveloper),
    ROW(StopMusic, evtKeyPress, 'M', kControl, 0, 0, kDeveloper),
    ROW(PlayNextMusic, evtKeyPress, 'N', kControl, 0, 0, kDeveloper),
    ROW(ToggleCallbackLevel, evtKeyPress, 'O', kControl, 0, 1, kDeveloper),
    ROW(ToggleDetailStage, evtKeyPress, 'P', kControl, 0, 0, kDeveloper),
    ROW(IncGlobalDecay, evtKeyPress, 'Q', kControl, 0, 0, kDeveloper),
    ROW(DecGlobalDecay, evtKeyPress, 'W', kControl, 0, 0, kDeveloper),
    ROW(CreateStageVisitors, evtKeyPress, 'T', kControl, 0, 0, kDeveloper),
    ROW(FindSmoothPathConstants, evtKeyPress, 'U', kControl, 0, 0, kDeveloper),
    ROW(MaxZoom, evtKeyPress, 'X', kControl, 0, 0, kDeveloper),
    ROW(SingleStepAI, evtKeyPress, kComma, kControl, 0, 0, kDeveloper),
    ROW(TestGuiContainer, evtKeyPress, 'C', kShift, 0, 0, kDeveloper),
    ROW(PrintStatistics, evtKeyPress, 'D', kShift, 0, 0, kDeveloper),
    ROW(PrintAudioListInfo, evtKeyPress, 'Y', kShift, 0, 0, kDeveloper),
    ROW(PlaceWaypoint, evtKeyPress, 'W', kShift, 0, 1, kDeveloper),
    ROW(PlaceWayGuide, evtKeyPress, 'G', kShift, 0, 1, kDeveloper),
    ROW(MoveWaypoint, evtKeyPress, 'M', kShift, 0, 1, kDeveloper),
    ROW(CreateQuest, evtKeyPress, 'Q', kShift, 0, 0, kDeveloper),
    ROW(DeleteAllQuests, evtKeyPress, 'L', kShift, 0, 0, kDeveloper),
    ROW(ToggleBatchMethode, evtKeyPress, 'B', kShift, 0, 0, kDeveloper),
    ROW(SetActivePlayer, evtKeyPress, '0', 0, 0, 0, kDeveloper),
    ROW(SetActivePlayer, evtKeyPress, '1', 0, 0, 0, kDeveloper),
    ROW(SetActivePlayer, evtKeyPress, '2', 0, 0, 0, kDeveloper),
    ROW(SetActivePlayer, evtKeyPress, '3', 0, 0, 0, kDeveloper),
};
#undef JUMP
#undef ROW

// F12 has taken the screenshot in every run since before the table, and replays skip it by
// that key: it stays bound after the table's rows.
const Binding kScreenshotKeyBinding = {"TakeScreenShot", evtKeyPress, kScreenshotKey, 0, 0, 1, Gate::kEveryRun,
                                       &TestImpl::TakeScreenShot};

// Registration and removal both build the name here, since removal finds a handler by its event
// and name: the Undo row gives "TestImpl::Undo".
String HandlerName(const Binding& row)
{
    return String("TestImpl::") + row.name;
}

} // namespace

// Walks the table from the top and registers each row this run is entitled to, then the screenshot
// key. The developer flag and the network mode are read once before the loop, so all rows are
// judged by the same answers.
bool TestImpl::InitializeAfterGUI()
{
    using Handler = MethodCallback1Param<TestImpl, bool, const EventData&>;
    const auto* application = dynamic_cast<Application*>(GetBaseApplication());
    // IsDeveloperMode is called on a non-const object, hence the cast. Without an Application the
    // run counts as a normal one.
    const bool developer = application && const_cast<Application*>(application)->IsDeveloperMode();
    const bool client = HasNetworkMode(BaseApplication::kClient);
    const auto bind = [this](const Binding& row) {
        // Each row gets a callback object of its own, even when several rows share a method.
        EVENTSYSTEM()->RegisterCallback(HandlerName(row), NewCallback<Handler>(this, row.command), row.event, row.key,
                                        row.modifier, row.interval, row.level);
    };
    for (const Binding& row : kBindings)
    {
        // Leaving the loop is enough because no row for other runs follows the developer's.
        if (row.gate == Gate::kDeveloper && !developer)
            break;
        // In a run that is not a client this passes over DoPerformanceCheck, the one client row,
        // and carries on with the rows below it.
        if (row.gate != Gate::kClient || client)
            bind(row);
    }
    // Bound outside the loop, so the break above cannot skip it. In developer runs TakeScreenShot
    // therefore listens to both F1 and F12.
    bind(kScreenshotKeyBinding);
    m_bCheckAttachments = true;
    // Shutdown removes handlers only after this has been set.
    m_bInitialized = true;
    return true;
}

// Removes what InitializeAfterGUI registered, going by the same table. The developer rows are
// visited whatever the mode of the run.
void TestImpl::Shutdown()
{
    // Cleared before the early return, so the flag goes down even when there is nothing to
    // unregister.
    m_bCheckAttachments = false;
    // The event system may already be gone at this point; asking for it by EVENTSYSTEM() is
    // avoided then.
    if (!m_bInitialized || !EventSystem::Exists())
        return;
    const bool client = HasNetworkMode(BaseApplication::kClient);
    // Removal takes no key, so rows that differ only in key or modifier count as one. The three
    // EnableGui rows, for Tab, Space and Return, lead to a single call.
    std::set<std::pair<String, int32>> done;
    const auto unbind = [&done](const Binding& row) {
        const String name = HandlerName(row);
        // The insert reports true only for a pair not seen before. The event is part of the pair
        // because a name alone would not tell a press from a release.
        if (done.insert({name, row.event}).second)
            EVENTSYSTEM()->UnregisterCallback(row.event, name);
    };
    for (const Binding& row : kBindings)
        if (row.gate != Gate::kClient || client)
            unbind(row);
    // The table's F1 row has the same name and event, so by now this pair is already in the set
    // and no second call is made.
    unbind(kScreenshotKeyBinding);
}

bool TestImpl::AnimateFocus(const EventData& event)
{
    // The tick runs from start-up on, so it checks for the focus system instead of creating or
    // assuming it.
    if (CFocusSystemImpl::Exists())
        FOCUSSYSTEM()->UpdateArrow(event.time);
    return false;
}

// Tab switches the GUI's input on and off; any other key that comes here, such as Space, Return or
// the Escape passed on by Escape(), can only switch it on. In the main menu nothing changes, so
// the menu cannot lose its input through Tab.
bool TestImpl::EnableGui(const EventData& event)
{
    if (!gui::Manager::Exists() || TestCurrentState() == "mainmenu")
        return true;
    gui::Manager* manager = GUIMANAGER();
    manager->SetInputEnabled(event.key == kTab ? !manager->IsInputEnabled() : true);
    return true;
}

bool TestImpl::Undo(const EventData&)
{
    UNDOSYSTEM()->Undo();
    return false;
}

bool TestImpl::Redo(const EventData&)
{
    UNDOSYSTEM()->Redo();
    return false;
}

bool TestImpl::OnMouseMPress(const EventData&)
{
    return false;
}

bool TestImpl::OnMouseMRelease(const EventData&)
{
    return false;
}

bool TestImpl::OnMouseDoubleClick(const EventData&)
{
    return false;
}

// Bound under their names so that the table stays whole; their work comes with its own systems.
// One debug record at the first press.
#define TESTIMPL_DEFINE_WAITING(name)                                                                                  \
    bool TestImpl::name(const EventData&)                                                                              \
    {                                                                                                                  \
        static bool s_bReported = false;                                                                               \
        if (!std::exchange(s_bReported, true))                                                                         \
            ErrorAt(u"TestImpl", __LINE__)->Debug(u"TestImpl::" #name " does nothing yet");                            \
        return false;                                                                                                  \
    }
// The list macro applies the definition to each listed name, so each command has its own static
// flag: ten presses of one key leave one record, and the first press of another command still
// leaves its own.
TESTIMPL_WAITING_COMMANDS(TESTIMPL_DEFINE_WAITING)
#undef TESTIMPL_DEFINE_WAITING
#define TESTIMPL_DEFINE_SILENT(name)                                                                                   \
    bool TestImpl::name(const EventData&)                                                                              \
    {                                                                                                                  \
        return false;                                                                                                  \
    }
TESTIMPL_WAITING_TICKS(TESTIMPL_DEFINE_SILENT)
#undef TESTIMPL_DEFINE_SILENT

bool TestImpl::Escape(const EventData& event)
{
    // Escape does one thing per key release, and the order of the checks decides which: show the
    // GUI, end building, wait out a change of state, then ask or open a menu according to the
    // state.
    auto* application = dynamic_cast<Application*>(GetBaseApplication());
    if (!application || !gui::Manager::Exists())
        return false;
    // A hidden GUI comes back first, and nothing else happens.
    if (!GUIMANAGER()->IsInputEnabled())
    {
        // The event carries the Escape key, not Tab, so this call switches input on and never
        // toggles it.
        EnableGui(event);
        return false;
    }
    // While something is being built, Escape ends build mode and opens nothing.
    if (!BUILDSYSTEM()->GetBuildFolder().empty())
    {
        // A build folder that is not empty is the sign that something is being built.
        ObjectAction::DeselectObject(false);
        return false;
    }
    const String state = application->GetCurrentState();
    // A change of state under way: what it leaves gets no menu.
    if (application->GetRequestedState() != state)
        return false;
    // The states fall into groups: camp and outdoor ask about going to the main menu,
    // locationservice asks about quitting the program, mainmenu and init ignore the key, and the
    // rest open the options window.
    if (state == "camp" || state == "outdoor")
    {
        // Only the answer 3 leaves; any other result of the box keeps the player where they are.
        if (GUIMANAGER()->ShowMessageBox(u"captiontomainmenu", u"texttomainmenu", 3, 11, 4) == 3)
            application->SetNextState("mainmenu", false);
    }
    else if (state == "locationservice")
    {
        // This state has no way back to the main menu here: the same answer 3 ends the
        // application.
        if (GUIMANAGER()->ShowMessageBox(u"captionexitgame", u"textquit", 3, 11, 4, {}, {}, {}, u"mainmenu") == 3)
            application->RequestQuit(false, false, false);
    }
    else if (state != "mainmenu" && state != "init")
    {
        GuiIngameOptions* options = GUIINGAMEOPTIONS();
        // A window still on its way to being open counts as open, so a quick second Escape does
        // not open it again.
        if (!options->IsOpen() && !options->IsOpening())
            options->Open();
    }
    return false;
}

// Starts the quest that JumpToLocation left for the arrival, once. Calling it with nothing pending
// is harmless, so a caller need not check first.
void TestImpl::StartEntryQuest()
{
    if (m_sEntryQuest.empty())
        return;
    // Copied and cleared before the quest is created: the pending quest is used up even if
    // creating it fails, and a call made from within the creation would find nothing left to
    // start.
    const WString quest = m_sEntryQuest;
    m_sEntryQuest.clear();
    WString folder;
    WString name;
    SplitPendingQuest(quest, folder, name);
    USERMANAGER()->CreateQuestForActiveUser(DataFolderName(folder), DataEntryName(name));
}

// Cuts a quest path at its last separator. "Quests\Harbor\Intro.dat" gives folder "quests\harbor"
// and name "intro"; "C:Intro.dat" gives folder "c:" and name "intro".
void TestImpl::SplitPendingQuest(const WString& quest, WString& folder, WString& name)
{
    const std::size_t separator = quest.find_last_of(u"\\/:");
    if (separator == WString::npos)
    {
        // A bare name belongs to the folder "location". It is passed on as written: neither
        // lowered nor freed of an extension, unlike the name of a full path.
        folder = u"location";
        name = quest;
        return;
    }
    // A drive stays with its colon, so that the quest system sees it and refuses it.
    folder = ToLowerAZ(quest.substr(0, quest[separator] == u':' ? separator + 1 : separator));
    // Doubled separators leave some behind: "a\\b" is cut at the second backslash, which leaves
    // "a\" and then "a". A path such as "\b" ends up with an empty folder.
    while (!folder.empty() && (folder.back() == u'\\' || folder.back() == u'/'))
        folder.pop_back();
    name = ToLowerAZ(quest.substr(separator + 1));
    // Only the last extension goes: "intro.v2.dat" becomes "intro.v2".
    const std::size_t dot = name.find_last_of(u'.');
    if (dot != WString::npos)
        name.erase(dot);
}

// Without an application there are no level folders to search, and the player stays in the
// location.
void TestImpl::LeaveLocation()
{
    const Application* application = GetApplication();
    if (application)
        LeaveLocation(application->m_levelFolders);
}

// Looks up the exit of the location now shown and enters it. If no location is shown, or it has no
// usable exit, nothing happens.
void TestImpl::LeaveLocation(const WStringList& levelFolders)
{
    DevToolsHost* host = DevToolsHost::Get();
    WString location;
    String state;
    WString exit;
    // The name must be fetched first, as the search on the right works with it; the order of the
    // two conditions cannot be swapped.
    if (host->GetLocationName(location) && FindLocationExit(location, levelFolders, state, exit))
        host->SetStateAndLocation(state, exit);
}

// The same search over the application's own level folders; false without an application.
bool TestImpl::FindLocationExit(const WString& location, String& state, WString& exitLocation)
{
    const Application* application = GetApplication();
    return application && FindLocationExit(location, application->m_levelFolders, state, exitLocation);
}

// Finds where a location leads when it is left. The map is read from the data on the first call
// and kept, while the location file is looked for on each call. The two results are written only
// when true is returned.
bool TestImpl::FindLocationExit(const WString& location, const WStringList& levelFolders, String& state,
                                WString& exitLocation)
{
    if (!m_bLocationMapRead)
    {
        // Set before the reading, so a missing map is reported once and not looked for again on
        // every later call.
        m_bLocationMapRead = true;
        const DataFolderName root(u".");
        const DataEntryName entry(u"locationmap");
        // The current parameters belong to the last selection, so both selections must succeed
        // before they are fetched; otherwise the map counts as missing.
        const ParameterSet* map =
            DATA()->SelectEntry(root, entry) && DATA()->SelectParameters(root, entry) ? DATA()->GetCurrentParameters()
                                                                                       : nullptr;
        if (!map)
            ErrorAt(u"TestImpl", __LINE__)->Debug(u"TestImpl: no location map");
        // With no map the loop runs over an empty set and m_LocationMap stays empty, so the
        // lookups below simply find nothing.
        for (const auto& [from, items] : map ? *map : ParameterSet())
        {
            // An entry needs exactly two values, the exit's location and then its state, neither
            // of them empty. A bad one is recorded and skipped, and the others still count.
            if (items.size() != 2 || items[0].empty() || items[1].empty())
            {
                ErrorAt(u"TestImpl", __LINE__)->DebugFormat(u"TestImpl: bad location map entry #", ToWide(from));
                continue;
            }
            // The location is widened because it becomes part of a file name; the state stays
            // narrow, as the host takes it.
            m_LocationMap[ToWide(from)] = LocationExit{ToWide(items[0]), items[1]};
        }
    }
    // The lookup uses lower case: a location given as "Harbor" is sought as "harbor".
    const auto found = m_LocationMap.find(ToLowerAZ(location));
    if (found == m_LocationMap.end())
        return false;
    const WString file = found->second.location + u".loc";
    // One folder holding the exit's file is enough. An exit whose file is in none of them is
    // treated like no exit, so nobody is sent to a location that cannot be loaded.
    for (const WString& folder : levelFolders)
        if (FileExists(folder + u"\\" + file))
        {
            state = found->second.state;
            exitLocation = found->second.location;
            return true;
        }
    return false;
}

bool TestImpl::FindLocationShortcut(char16_t key, int32* index)
{
    return FindLocationHotkey(key, index);
}

// Turns the letter key into a lower-case shortcut: for 'C', 67 - 65 + 97 is 99, which is 'c'.
bool TestImpl::LocationJump(const EventData& event)
{
    if (event.key < 'A' || event.key > 'Z')
        return false;
    return JumpToLocation(WString(1, static_cast<char16_t>(event.key - 'A' + 'a')));
}

// Runs all its refusals before the host is asked to change anything: the state, open browsers, the
// avatar's lock, an unknown key, the quest level and a missing file. True means that a quest was
// requested or a location was entered; every refusal gives false.
bool TestImpl::JumpToLocation(const WString& shortcut)
{
    // Done before the first check, so that a quest pending from an earlier jump cannot start in
    // another location; a refused jump drops it as well.
    m_sEntryQuest.clear();
    DevToolsHost* host = DevToolsHost::Get();
    const String state = TestCurrentState();
    // The default host knows no game state, so without the game's own host no jump passes here.
    // The new game and load game states are excluded by name.
    if (!host->IsGameState(state) || state == "newgame" || state == "loadgame" || host->IsMeetingRunning() ||
        shortcut.empty())
        return false;
    // The browsers list the location's objects, which a jump would take away under them.
    if (TestBrowserShown())
    {
        ErrorAt(u"TestImpl", __LINE__)->Debug(u"TestImpl: no location jump while a browser window is open");
        return false;
    }
    // May stay null when there is no user system or no avatar. The lock and the level are then not
    // checked and the jump can still go ahead.
    GameObjectPtr avatar;
    if (UserManager::Exists())
        USERMANAGER()->GetCurrentUserAvatar(avatar);
    // The variable is read only after it is known to exist; an avatar without it is free to jump.
    if (avatar && avatar->HasVariable<bool>(NOLOCATIONJUMP) && avatar->GetVariable<bool>(NOLOCATIONJUMP))
        return false;
    int32 row = 0;
    // Only the first character of the shortcut counts, and the empty string has already been
    // turned away above.
    if (!FindLocationShortcut(shortcut[0], &row))
        return false;
    const LocationHotkey& target = kLocationHotkeys[row];
    // Kept in the member because the quest may have to wait until the new location has been
    // entered; StartEntryQuest picks it up.
    if (target.targetObject)
        m_sEntryQuest = target.targetObject;
    const WString location = target.location;
    if (location == u"home")
    {
        // For "home" the table's state column holds the name of a quest, which is created with an
        // empty folder. No location is entered here, so the level and file checks below do not
        // apply.
        USERMANAGER()->CreateQuestForActiveUser(DataFolderName(WString()), DataEntryName(ToWide(target.state)));
        return true;
    }
    // A jump is refused only below the minimum: with a minimum of 10, level 9 stays and level 10
    // goes. A location without a minimum, or an avatar without a level, passes.
    uint32 minimum = 0;
    if (AppAI::GetLocationMinLevel(location, minimum) && avatar && avatar->HasVariable<uint32>(QUESTLEVEL) &&
        avatar->GetVariable<uint32>(QUESTLEVEL) < minimum)
        return false;
    const Application* application = CurrentApplication();
    bool found = false;
    // Once a file has been found, the remaining folders are no longer asked about. Without an
    // application the list is empty and the jump ends just below.
    for (const WString& folder : application ? application->m_levelFolders : WStringList())
        found = found || FileExists(folder + u"\\" + location + u".loc");
    if (!found)
        return false;
    // Stays empty when no location is shown, and then does not match the target.
    WString current;
    host->GetLocationName(current);
    // Already at the target with a quest to start, the player gets the quest at once and the
    // location is not entered again. Without a quest, a jump to the current location does enter it
    // anew.
    if (state == target.state && current == location && !m_sEntryQuest.empty())
        StartEntryQuest();
    else
        host->SetStateAndLocation(target.state, location);
    return true;
}

namespace
{
// The folder list is checked before its front is taken; with no application or an empty list the
// name "level" serves.
WString FirstLevelFolder()
{
    const Application* application = CurrentApplication();
    return application && !application->m_levelFolders.empty() ? application->m_levelFolders.front() : WString(u"level");
}

// The chooser names a file; the level folder is where the location files are.
WString ChosenFileName(const WString& path)
{
    // Both kinds of slash count: "level\bay.loc" and "level/bay.loc" give "bay.loc", and a bare
    // name comes back unchanged.
    const std::size_t separator = path.find_last_of(u"\\/");
    return separator == WString::npos ? path : path.substr(separator + 1);
}
} // namespace

// Opens the chosen location from the first level folder. Only the file's name is kept from the
// choice, so a file picked elsewhere is used only if one of that name exists in the level folder.
bool TestImpl::LoadLocation(const EventData&)
{
    const WString folder = FirstLevelFolder();
    const WString file = ChosenFileName(CDialog::ChooseFileName(folder, u"loc", true, u"Location"));
    // An empty choice or a missing file changes nothing; the key still returns true.
    if (!file.empty() && FileExists(folder, file))
        DevToolsHost::Get()->SetStateAndLocation("ombrix3test", folder + u"\\" + file);
    return true;
}

// Saves the current location under a chosen name in the first level folder, whichever folder the
// chooser was in.
bool TestImpl::SaveLocation(const EventData&)
{
    const Application* application = CurrentApplication();
    // Loading falls back to "level" here, but saving does not: without a configured folder it
    // reports to the console and stops before the chooser opens.
    if (!application || application->m_levelFolders.empty())
    {
        ErrorAt(u"TestImpl", __LINE__)->Console(u"TestImpl: no level folder to save the location in");
        return true;
    }
    const WString folder = application->m_levelFolders.front();
    WString file = ChosenFileName(CDialog::ChooseFileName(folder, u"loc", false, u"Location"));
    // An empty name ends the command before anything is written.
    if (file.empty())
        return true;
    // Only a name without any dot gets the extension: "bay" becomes "bay.loc", while "bay.old"
    // stays as typed.
    if (file.find(u'.') == WString::npos)
        file += u".loc";
    // The save comes first in the condition, so it runs even without a GUI; the message appears
    // only after a successful save.
    if (LOADSAVE()->SaveLocation(folder, file) && gui::Manager::Exists())
        GUIMANAGER()->ShowMessageBoxModeless(u"captionsaved", u"textsaved", 11, 0, 11, nullptr, u"messagebox");
    return true;
}

bool TestImpl::ToggleDlg(const EventData&)
{
    DIALOGSYSTEM()->ToggleDialog(DialogSystem::kOpener);
    return true;
}
