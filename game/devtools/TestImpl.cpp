// Records name the lines they have always named, so that logs stay comparable as the code moves.
#include "game/devtools/TestImpl.h"

#include <set>

#include "base/ai/AITime.h"
#include "base/application/Application.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "base/graphics/GraphicSystemImpl.h"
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
#include "game/devtools/DevToolsHost.h"
#include "game/devtools/GuiBrowserFolder.h"
#include "game/devtools/GuiBrowserObject.h"
#include "game/editor/CDialog.h"
#include "game/editor/DialogSystem.h"
#include "game/hud/GuiIngameOptions.h"
#include "game/objectwindows/ObjectAction.h"
#include "game/users/LoadSaveImpl.h"
#include "game/users/UserManager.h"

namespace
{
constexpr char kTakeScreenShotName[] = "TestImpl::TakeScreenShot";
constexpr char kOnUpdateName[] = "TestImpl::OnUpdate";
constexpr int32 kScreenshotKey = 0x7B; // F12
constexpr int32 kControlKey = 0x11;
constexpr int32 kShiftKey = 0x10;

// The key commands: name, event, key, the modifier held with it (0 none), level, whether only
// in developer mode.
struct KeyCommand
{
    const char* name;
    int32 event;
    int32 key;
    int32 modifier;
    uint16 level;
    bool developer;
    bool (TestImpl::*handler)(const EventData&);
};
const KeyCommand kKeyCommands[] = {
    {"TestImpl::OnMouseLPress", evtKeyPress, kInputMouseLeft, 0, 2, false, &TestImpl::OnMouseLPress},
    {"TestImpl::OnMouseLPress", evtKeyPress, kInputMouseLeft, kShiftKey, 2, false, &TestImpl::OnMouseLPress},
    {"TestImpl::OnMouseLPress", evtKeyPress, kInputMouseLeft, kControlKey, 2, false, &TestImpl::OnMouseLPress},
    {"TestImpl::OnMouseRRelease", evtKeyRelease, kInputMouseRight, 0, 1, false, &TestImpl::OnMouseRRelease},
    {"TestImpl::Escape", evtKeyRelease, 0x1B, 0, 0, false, &TestImpl::Escape},                        // escape
    {"TestImpl::LoadUser", evtKeyPress, 0x71, 0, 1, false, &TestImpl::OnLoadUserKey},                 // F2
    {"TestImpl::SaveUser", evtKeyPress, 0x72, 0, 1, false, &TestImpl::OnSaveUserKey},                 // F3
    {"TestImpl::TogglePause", evtKeyPress, 0x13, 0, 0, true, &TestImpl::OnTogglePauseKey},           // pause
    {"TestImpl::SingleStepAI", evtKeyPress, 0xBC, kControlKey, 0, true, &TestImpl::OnSingleStepAIKey}, // comma
    {"TestImpl::LoadLocation", evtKeyPress, 0x71, kShiftKey, 1, true, &TestImpl::LoadLocation},       // F2
    {"TestImpl::SaveLocation", evtKeyPress, 0x72, kShiftKey, 1, true, &TestImpl::SaveLocation},       // F3
    {"TestImpl::ToggleDlg", evtKeyRelease, 0x78, kShiftKey, 0, true, &TestImpl::ToggleDlg},           // F9
};
// The letters that jump to locations, in every run; d and w belong to the camera.
constexpr char kLocationJumpName[] = "TestImpl::LocationJump";
constexpr char kLocationJumpKeys[] = "abcefghijklmnopqrstuvxyz";

const Application* CurrentApplication()
{
    return dynamic_cast<const Application*>(GetBaseApplication());
}

String TestCurrentState()
{
    const Application* application = CurrentApplication();
    return application ? application->GetCurrentState() : String();
}

bool TestEditorActive()
{
    auto* application = dynamic_cast<Application*>(GetBaseApplication());
    return application && application->IsDialogActive();
}

bool TestPointerOverGui()
{
    return gui::Manager::Exists() && GUIMANAGER()->IsPointerOverGui();
}
} // namespace

bool TestImpl::InitializeAfterGUI()
{
    using Handler = MethodCallback1Param<TestImpl, bool, const EventData&>;
    EVENTSYSTEM()->RegisterCallback(kTakeScreenShotName, NewCallback<Handler>(this, &TestImpl::TakeScreenShot),
                                    evtKeyPress, kScreenshotKey, 0, 1, 1);
    EVENTSYSTEM()->RegisterCallback(kOnUpdateName, NewCallback<Handler>(this, &TestImpl::OnUpdate), evtTimer, 0,
                                    0, 1, 1);
    auto* application = dynamic_cast<Application*>(GetBaseApplication());
    const bool developer = application && application->IsDeveloperMode();
    for (const KeyCommand& row : kKeyCommands)
        if (!row.developer || developer)
            EVENTSYSTEM()->RegisterCallback(row.name, NewCallback<Handler>(this, row.handler), row.event,
                                            row.key, row.modifier, 0, row.level);
    for (const char letter : std::string_view(kLocationJumpKeys))
        EVENTSYSTEM()->RegisterCallback(kLocationJumpName, NewCallback<Handler>(this, &TestImpl::LocationJump),
                                        evtKeyPress, letter - 'a' + 'A', 0, 0, 0);
    m_bCheckAttachments = true;
    return true;
}

void TestImpl::Shutdown()
{
    m_bCheckAttachments = false;
    if (!EventSystem::Exists())
        return;
    EVENTSYSTEM()->UnregisterCallback(evtKeyPress, kTakeScreenShotName);
    EVENTSYSTEM()->UnregisterCallback(evtTimer, kOnUpdateName);
    for (const KeyCommand& row : kKeyCommands)
        EVENTSYSTEM()->UnregisterCallback(row.event, row.name);
    EVENTSYSTEM()->UnregisterCallback(evtKeyPress, kLocationJumpName);
}

bool TestImpl::TakeScreenShot(const EventData&)
{
    DevToolsHost::Get()->TakeScreenshot();
    return false;
}

bool TestImpl::OnUpdate(const EventData&)
{
    DevToolsHost::Get()->TickScreenshot();
    return false;
}

bool TestImpl::OnLoadUserKey(const EventData&)
{
    LoadUser();
    return false;
}

bool TestImpl::OnSaveUserKey(const EventData&)
{
    SaveUser();
    return false;
}

bool TestImpl::OnTogglePauseKey(const EventData&)
{
    TogglePause();
    return false;
}

bool TestImpl::OnMouseLPress(const EventData& event)
{
    // With control the press orders an actor about in the level editor, which comes with it.
    if (!DevToolsHost::Get()->IsGameReady() || event.modifier == kControlKey)
        return false;
    BuildSystemImpl* build = BUILDSYSTEM();
    if (build->m_iMode == 2)
    {
        build->ResetMode();
        return false;
    }
    // An actor in hand is put down by the build tools, not selected past.
    if (build->m_uiHeldActorId != 0)
        return false;
    const bool editor = TestEditorActive();
    if (!GraphicSystemImpl::Exists() || !EventSystem::Exists())
        return false;
    int32 x = 0, y = 0;
    EVENTSYSTEM()->GetMousePosition(x, y);
    GraphicSystemImpl* graphics = GRAPHICSYSTEM();
    const uint32 picked = graphics->PickObject(x, y);
    if (picked != 0 && ObjectAction::SelectObject(picked, false))
        return false;
    if ((editor || TestCurrentState() == "ombrix3test") && graphics->m_bMouseGroundPointValid)
    {
        const NiPoint3 ground = graphics->m_kMouseGroundPoint;
        ObjectAction::DeselectObject(false);
        ObjectAction::SelectTerrainCell(ground.x, ground.y);
    }
    return false;
}

bool TestImpl::OnMouseRRelease(const EventData&)
{
    DevToolsHost* host = DevToolsHost::Get();
    const String state = TestCurrentState();
    if (!host->IsGameReady() || !host->IsGameState(state) || state == "newgame" || state == "loadgame")
        return false;
    if (GuiIngameOptions::Exists() && (GUIINGAMEOPTIONS()->IsOpen() || GUIINGAMEOPTIONS()->IsOpening()))
        return false;
    const BuildSystemImpl* build = BUILDSYSTEM();
    const bool selected = CFocusSystemImpl::Exists() && FOCUSSYSTEM()->m_uiFocusId != 0;
    if (!(selected || build->m_uiBuildObjectId != 0 || build->m_uiHeldActorId != 0) || TestPointerOverGui())
        return false;
    ObjectAction::DeselectObject(false);
    return false;
}

bool TestImpl::OnSingleStepAIKey(const EventData&)
{
    APPAI()->UpdateAITime();
    return false;
}

bool TestImpl::Escape(const EventData&)
{
    auto* application = dynamic_cast<Application*>(GetBaseApplication());
    if (!application || !gui::Manager::Exists())
        return false;
    const String state = application->GetCurrentState();
    // A change of state under way: what it leaves gets no menu.
    if (application->GetRequestedState() != state)
        return false;
    if (state == "camp" || state == "outdoor")
    {
        if (GUIMANAGER()->ShowMessageBox(u"captiontomainmenu", u"texttomainmenu", 3, 11, 4) == 3)
            application->SetNextState("mainmenu", false);
    }
    else if (state == "locationservice")
    {
        if (GUIMANAGER()->ShowMessageBox(u"captionexitgame", u"textquit", 3, 11, 4, {}, {}, {}, u"mainmenu") == 3)
            application->RequestQuit(false, false, false);
    }
    else if (state != "mainmenu" && state != "init")
    {
        GuiIngameOptions* options = GUIINGAMEOPTIONS();
        if (!options->IsOpen() && !options->IsOpening())
            options->Open();
    }
    return false;
}

bool TestImpl::LoadUser()
{
    // A load is refused while a new game is set up and while the working day closes.
    const Application* application = CurrentApplication();
    if ((application && application->GetCurrentState() == "newgame") || AppAI::IsNightRunning())
        return false;
    USERMANAGER()->LoadGameMenu();
    return true;
}

bool TestImpl::SaveUser()
{
    const Application* application = CurrentApplication();
    if (!application)
        return false;
    const String& state = application->GetCurrentState();
    if (!DevToolsHost::Get()->IsGameState(state) || state == "newgame" || AppAI::IsNightRunning())
        return false;
    USERMANAGER()->SaveGameMenu();
    return true;
}

bool TestImpl::OfferSaveGame()
{
    return !AppAI::IsNightRunning() && SaveUser();
}

bool TestImpl::TogglePause()
{
    if (HasNetworkMode(BaseApplication::kClient | BaseApplication::kLocationService))
        return false;
    AITime* time = AITIME();
    if (!time->m_bPaused)
    {
        time->SetPaused(true);
        return true;
    }
    // A load under way keeps the clock stopped.
    const gui::LoadBar* bar = gui::Manager::Exists() ? GUIMANAGER()->GetLoadBar() : nullptr;
    if (bar && (bar->IsOpen() || bar->IsOpening() || bar->IsClosing()))
        return false;
    time->SetPaused(false);
    return true;
}

void TestImpl::StartEntryQuest()
{
    if (m_sEntryQuest.empty())
        return;
    const WString quest = m_sEntryQuest;
    m_sEntryQuest.clear();
    WString folder;
    WString name;
    SplitPendingQuest(quest, folder, name);
    USERMANAGER()->CreateQuestForActiveUser(DataFolderName(folder), DataEntryName(name));
}

void TestImpl::SplitPendingQuest(const WString& quest, WString& folder, WString& name)
{
    const std::size_t separator = quest.find_last_of(u"\\/:");
    if (separator == WString::npos)
    {
        folder = u"location";
        name = quest;
        return;
    }
    // A drive stays with its colon, so that the quest system sees it and refuses it.
    folder = ToLowerAZ(quest.substr(0, quest[separator] == u':' ? separator + 1 : separator));
    while (!folder.empty() && (folder.back() == u'\\' || folder.back() == u'/'))
        folder.pop_back();
    name = ToLowerAZ(quest.substr(separator + 1));
    const std::size_t dot = name.find_last_of(u'.');
    if (dot != WString::npos)
        name.erase(dot);
}

bool TestImpl::FindLocationExit(const WString& location, String& state, WString& exitLocation)
{
    const Application* application = GetApplication();
    return application && FindLocationExit(location, application->m_levelFolders, state, exitLocation);
}

bool TestImpl::FindLocationExit(const WString& location, const WStringList& levelFolders, String& state,
                                WString& exitLocation)
{
    if (!m_bLocationMapRead)
    {
        m_bLocationMapRead = true;
        const DataFolderName root(u".");
        const DataEntryName entry(u"locationmap");
        const ParameterSet* map =
            DATA()->SelectEntry(root, entry) && DATA()->SelectParameters(root, entry) ? DATA()->GetCurrentParameters()
                                                                                       : nullptr;
        if (!map)
            ErrorAt(u"TestImpl", __LINE__)->Debug(u"TestImpl: no location map");
        for (const auto& [from, items] : map ? *map : ParameterSet())
        {
            if (items.size() != 2 || items[0].empty() || items[1].empty())
            {
                ErrorAt(u"TestImpl", __LINE__)->DebugFormat(u"TestImpl: bad location map entry #", ToWide(from));
                continue;
            }
            m_LocationMap[ToWide(from)] = LocationExit{ToWide(items[0]), items[1]};
        }
    }
    const auto found = m_LocationMap.find(ToLowerAZ(location));
    if (found == m_LocationMap.end())
        return false;
    const WString file = found->second.location + u".loc";
    for (const WString& folder : levelFolders)
        if (FileExists(folder + u"\\" + file))
        {
            state = found->second.state;
            exitLocation = found->second.location;
            return true;
        }
    return false;
}

bool TestImpl::CheckForInvalidAttachments()
{
    // A copy of the table: reading a missing variable logs, and logging must not meet a
    // table that changes under it.
    const GameObjectTable objects = GameObjectManager::GetInstance()->m_Objects;
    ObjectSubordinator* subordinator = ObjectSubordinator::GetInstance();
    std::set<uint32> orphans;
    std::set<uint32> listed;
    for (const auto& [id, object] : objects)
    {
        if (!object)
            continue;
        if (subordinator->IsNodeAttachment(object) && object->GetVariable<uint32>(PARENTID) == 0)
            orphans.insert(id);
        for (const HashKey key : {CHILDIDLIST, LIMBIDLIST, LAYERIDLIST, INVENTORYLIST})
            if (object->HasVariable<STDvector<uint32>>(key))
                for (const uint32 child : object->GetVariable<STDvector<uint32>>(key))
                    listed.insert(child);
    }
    GameObjectManager& manager = *GameObjectManager::GetInstance();
    uint32 count = 0;
    for (const uint32 id : orphans)
    {
        if (listed.count(id))
            continue;
        ++count;
        ErrorImpl* log = ErrorAt(u"TestImpl", 185);
        GameObjectPtr object;
        if (!manager.GetObject(id, &object) || !object)
        {
            log->ConsoleFormat(u"TestImpl::CheckForInvalidAttachments - could not get gameobject with id: #", id);
            continue;
        }
        log->ConsoleFormat(u"TestImpl::CheckForInvalidAttachments - Name: # Folder: #", object->GetName(),
                           object->GetFolder());
        log->ConsoleFormat(u"TestImpl::CheckForInvalidAttachments - InstanceId: #", id);
        log->ConsoleFormat(u"TestImpl::CheckForInvalidAttachments - ParentId: # ", object->GetVariable<uint32>(PARENTID));
    }
    ErrorAt(u"TestImpl", 197)->ConsoleFormat(u"TestImpl::CheckForInvalidAttachments - number of AttachmentWOParent: #",
                                                  count);
    return true;
}

const TestImpl::LocationShortcut TestImpl::kLocationShortcuts[20] = {
    {u'c', u"bar", "airport", u"airport_public", u"airport_bar_sign"},
    {u'x', u"sabotage", "room", u"sabotage", nullptr},
    {u'g', u"graveyard", "graveyard", u"graveyard", nullptr},
    {u'h', u"airplane_configurator", "airplaneeditor", u"airplaneconfigurator", nullptr},
    {u'q', u"designeragency", "designeragency", u"designeragency", nullptr},
    {u'k', u"bank", "airport", u"airport_public", u"airport_bank_sign"},
    {u'l', u"lounge", "lounge", u"lounge", nullptr},
    {u'm', u"worldmap", "worldmap", u"worldmap", nullptr},
    {u'p', u"personneloffice", "room", u"personneloffice", nullptr},
    {u'b', u"office", "room", u"office", nullptr},
    {u'n', u"airport_public", "airport", u"airport_public", nullptr},
    {u'f', u"shop", "airport", u"airport_public", u"airport_shop_sign"},
    {u't', u"travelagency", "airport", u"airport_public", u"airport_travelagency_sign"},
    {u'u', u"meetingroom", "room", u"meetingroom", nullptr},
    {u'v', u"airport_private", "airport_private", u"airport_private", nullptr},
    {u'e', u"securitycenter", "room", u"securitycenter", nullptr},
    {u'i', u"adagency", "adagency", u"adagency", nullptr},
    {u'r', u"routeplanning", "worldmap", u"worldmap_routeplanning", nullptr},
    {u'o', u"home", "office_quittingtime", u"home", nullptr},
    {0, u"", "", u"", nullptr},
};

bool TestImpl::FindLocationShortcut(char16_t key, int32* index)
{
    for (int32 row = 0; row < 20; ++row)
    {
        const LocationShortcut& shortcut = kLocationShortcuts[row];
        if (shortcut.key != 0 && *shortcut.state && shortcut.key == key)
        {
            if (index)
                *index = row;
            return true;
        }
    }
    return false;
}

bool TestImpl::LocationJump(const EventData& event)
{
    if (event.key < 'A' || event.key > 'Z')
        return false;
    return JumpToLocation(WString(1, static_cast<char16_t>(event.key - 'A' + 'a')));
}

bool TestImpl::JumpToLocation(const WString& shortcut)
{
    m_sEntryQuest.clear();
    DevToolsHost* host = DevToolsHost::Get();
    const String state = TestCurrentState();
    if (!host->IsGameState(state) || state == "newgame" || state == "loadgame" || host->IsMeetingRunning() ||
        shortcut.empty())
        return false;
    GameObjectPtr avatar;
    if (UserManager::Exists())
        USERMANAGER()->GetCurrentUserAvatar(avatar);
    if (avatar && avatar->HasVariable<bool>(NOLOCATIONJUMP) && avatar->GetVariable<bool>(NOLOCATIONJUMP))
        return false;
    int32 row = 0;
    if (!FindLocationShortcut(shortcut[0], &row))
        return false;
    const LocationShortcut& target = kLocationShortcuts[row];
    if (target.entryQuest)
        m_sEntryQuest = target.entryQuest;
    const WString location = target.location;
    if (location == u"home")
    {
        USERMANAGER()->CreateQuestForActiveUser(DataFolderName(WString()), DataEntryName(ToWide(target.state)));
        return true;
    }
    uint32 minimum = 0;
    if (AppAI::GetLocationMinLevel(location, minimum) && avatar && avatar->HasVariable<uint32>(QUESTLEVEL) &&
        avatar->GetVariable<uint32>(QUESTLEVEL) < minimum)
        return false;
    const Application* application = CurrentApplication();
    bool found = false;
    for (const WString& folder : application ? application->m_levelFolders : WStringList())
        found = found || FileExists(folder + u"\\" + location + u".loc");
    if (!found)
        return false;
    WString current;
    host->GetLocationName(current);
    if (state == target.state && current == location && !m_sEntryQuest.empty())
        StartEntryQuest();
    else
        host->SetStateAndLocation(target.state, location);
    return true;
}

namespace
{
WString FirstLevelFolder()
{
    const Application* application = CurrentApplication();
    return application && !application->m_levelFolders.empty() ? application->m_levelFolders.front() : WString(u"level");
}

// The chooser names a file; the level folder is where the location files are.
WString ChosenFileName(const WString& path)
{
    const std::size_t separator = path.find_last_of(u"\\/");
    return separator == WString::npos ? path : path.substr(separator + 1);
}
} // namespace

bool TestImpl::LoadLocation(const EventData&)
{
    const WString folder = FirstLevelFolder();
    const WString file = ChosenFileName(CDialog::ChooseFileName(folder, u"loc", true, u"Location"));
    if (!file.empty() && FileExists(folder, file))
        DevToolsHost::Get()->SetStateAndLocation("ombrix3test", folder + u"\\" + file);
    return true;
}

bool TestImpl::SaveLocation(const EventData&)
{
    const Application* application = CurrentApplication();
    if (!application || application->m_levelFolders.empty())
    {
        ErrorAt(u"TestImpl", __LINE__)->Console(u"TestImpl: no level folder to save the location in");
        return true;
    }
    const WString folder = application->m_levelFolders.front();
    WString file = ChosenFileName(CDialog::ChooseFileName(folder, u"loc", false, u"Location"));
    if (file.empty())
        return true;
    if (file.find(u'.') == WString::npos)
        file += u".loc";
    if (LOADSAVE()->SaveLocation(folder, file) && gui::Manager::Exists())
        GUIMANAGER()->ShowMessageBoxModeless(u"captionsaved", u"textsaved", 11, 0, 11, nullptr, u"messagebox");
    return true;
}

bool TestImpl::ToggleDlg(const EventData&)
{
    DIALOGSYSTEM()->ToggleDialog(DialogSystem::kOpener);
    return true;
}
