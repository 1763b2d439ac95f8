#include "game/frontend/GuiGlobals.h"

#include <algorithm>
#include <map>
#include <set>
#include <string_view>
#include <unordered_map>

#include "base/ai/CalendarLogic.h"
#include "base/application/Application.h"
#include "base/gameobject/Config.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gui/Button.h"
#include "base/gui/ContainerLoad.h"
#include "base/gui/GuiHost.h"
#include "base/gui/GuiIds.h"
#include "base/gui/IGuiTextureManager.h"
#include "base/gui/LifeBar.h"
#include "base/gui/Manager.h"
#include "base/gui/Picture.h"
#include "base/gui/Radiobutton.h"
#include "base/gui/ScrollBar.h"
#include "base/gui/ScrollableContainer.h"
#include "base/gui/Slider.h"
#include "base/gui/StdControllers.h"
#include "base/gui/StdValues.h"
#include "base/gui/Text.h"
#include "base/utils/BaseApplication.h"
#include "base/utils/Callback.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/ToWString.h"
#include "base/utils/FileFunctions.h"
#include "base/utils/SingletonRegistry.h"
#include "base/utils/StringConversion.h"
#include "game/frontend/FrontendHost.h"
#include "game/frontend/GuiAppContainer.h"

namespace
{
struct NameHash
{
    std::size_t operator()(const WString& name) const { return std::hash<std::u16string_view>{}(name); }
};

// The frame's statics: the icon layer is made once and lives until the singletons are torn
// down, which also empties the icon table.
gui::Container* s_pIconLayer = nullptr;
std::unordered_map<WString, gui::Picture*, NameHash> s_iconTable;
std::unordered_map<WString, GuiAppContainer*, NameHash> s_windows;
std::unordered_map<std::string, GameWindowAccessor> s_accessors;

const WString kIconFolder = u"\\menu\\icon\\";
const char16_t* const kIconExtensions[] = {u".png", u".tga"};
const char* const kOverlayWindows[] = {"GuiPieMenu", "GuiAirportPieMenu", "GuiDayChange"};

void DestroyIconLayer()
{
    s_iconTable.clear();
    gui::Container* layer = s_pIconLayer;
    s_pIconLayer = nullptr;
    SingletonRegistry::Unregister(layer);
    delete layer;
}

const WStringList& IconRoots()
{
    static const WStringList s_none;
    const auto* application = dynamic_cast<const Application*>(GetBaseApplication());
    return application ? application->m_initFolders : s_none;
}

WString IconPath(const WString& root, const WString& subfolder, const WString& fileName)
{
    return root + kIconFolder + subfolder + u"\\" + fileName;
}

// The icon files found missing since the icons were last loaded: a list refill asks for the
// same icons again, and each miss would probe the disk for every root and extension.
std::set<WString>& MissingIcons()
{
    static std::set<WString> s_missing;
    return s_missing;
}

// The icon files that FindIconFile asked for since the icons were last loaded, with whether
// each exists: an item grid's refill asks for the icon names of all its entries again.
std::map<WString, bool>& KnownIconFiles()
{
    static std::map<WString, bool> s_known;
    return s_known;
}

// The texture store's texture of that path, loaded and kept when it is not there yet.
gui::IGuiTexture* StoredTexture(const WString& path)
{
    gui::IGuiTextureManager* textures = gui::GuiHost::Get()->GetTextureManager();
    if (!textures)
        return nullptr;
    if (gui::IGuiTexture* texture = textures->FindTexture(path))
        return texture;
    gui::IGuiTexture* texture = textures->CreateFromFile(path);
    if (texture)
        textures->AddNamedTexture(texture);
    return texture;
}

bool HasPathSeparator(const WString& text)
{
    return text.find_first_of(u"\\/") != WString::npos;
}

// The rules an object and a record share after their own icon: "import" as a file of the
// subfolder, or as a path whose folder and file name hold an icon.
bool ImportIconName(WString& out, const WString& import, const WString& subfolder)
{
    if (!HasPathSeparator(import))
    {
        if (!FindIconFile(subfolder, import))
            return false;
        out = subfolder + u"\\" + import;
        return true;
    }
    WString path = import;
    ToBackslashes(path);
    WString name;
    WString folder;
    SplitPath(path, name, folder);
    if (!FindIconFile(folder, name))
        return false;
    out = import;
    return true;
}

WString IconNameValue(const WString& value, const WString& subfolder)
{
    return HasPathSeparator(value) ? value : subfolder + u"\\" + value;
}
} // namespace

void RegisterWindow(GuiAppContainer* window)
{
    if (window)
        s_windows[window->GetLayoutName()] = window;
}

void UnregisterWindow(GuiAppContainer* window)
{
    auto it = window ? s_windows.find(window->GetLayoutName()) : s_windows.end();
    if (it != s_windows.end() && it->second == window)
        s_windows.erase(it);
}

GuiAppContainer* FindGameWindow(const WString& layoutName)
{
    auto it = s_windows.find(layoutName);
    return it == s_windows.end() ? nullptr : it->second;
}

GameWindowAccessor FindWindowAccessor(const String& className)
{
    auto it = s_accessors.find(std::string(className.c_str()));
    return it == s_accessors.end() ? nullptr : it->second;
}

void ClearWindowAccessors()
{
    s_accessors.clear();
}

namespace
{
// One row of the game's windows, in creation order. A window loaded now reports a failed
// load with its message: "Init ..." to the debug log, the others to the console log.
struct WindowRow
{
    const char* className;
    const char16_t* layoutName;
    bool loadNow;
    uint32 onlyInMode;   // created only in this online mode (0: in every mode)
    uint32 stopInMode;   // creation ends after this row in this online mode
    const char16_t* failure;
};

constexpr uint32 kClient = BaseApplication::kClient;
constexpr uint32 kLocationService = BaseApplication::kLocationService;

const WindowRow kWindowRows[] = {
    {"GuiNotice", u"notice", false, 0, kLocationService, nullptr},
    {"GUILogin", u"login", true, kClient, 0, u"Init GUILOGIN failed!"},
    {"GUIChat", u"chat", true, kClient, 0, u"Init GUICHAT failed!"},
    {"GuiFrontMenuMMO", u"frontmenu_mmo", true, kClient, 0, u"Init GUIFRONTMENUMMO failed!"},
    {"GuiAirportPieMenu", u"piemenu", false, 0, 0, nullptr},
    {"GuiDate", u"date", false, 0, 0, nullptr},
    {"GuiDeposit", u"deposit", false, 0, 0, nullptr},
    {"GuiTradeShop", u"shop", false, 0, 0, nullptr},
    // The front menu bar shares the in-game menu bar's layout name: registered first, so that
    // the name reaches the in-game bar until a state opens the front menu.
    {"GuiFrontMenu", u"frontmenu", false, 0, 0, nullptr},
    {"GuiIngameFrontMenu", u"frontmenu", false, 0, 0, nullptr},
    {"GuiInventory", u"inventory", false, 0, 0, nullptr},
    // Loaded at its first opening: the airport state opens it on entering.
    {"GuiFrontMenuInventory", u"frontmenu_inventory", false, 0, 0, nullptr},
    {"GuiAchievementMenu", u"inventory", false, 0, 0, nullptr},
    {"GuiAttachment", u"attachment", false, 0, 0, nullptr},
    {"GuiCustomize", u"customize", false, 0, 0, nullptr},
    {"GuiTextureList", u"texturelist", false, 0, 0, nullptr},
    // Loaded at its first opening, or as the world map is entered, whose routes it plans.
    {"GuiAirplaneinfoSchedule", u"airplaneinfo_schedule", false, 0, 0, u"Init GUIAIRPLANEINFOSCHEDULE failed!"},
    {"GuiAirplaneinfoStaff", u"airplaneinfo_staff", false, 0, 0, nullptr},
    {"GuiAirplaneInfo", u"airplaneinfo", false, 0, 0, nullptr},
    {"GuiAirplaneList", u"airplanelist", false, 0, 0, nullptr},
    {"GuiAirplaneConfigurator", u"airplaneconfigurator", false, 0, 0, nullptr},
    {"GuiAirplanePartList", u"airplanepartlist", false, 0, 0, nullptr},
    {"GuiAirplanePartInfo", u"airplanepartinfo", false, 0, 0, nullptr},
    {"GuiCabinPartList", u"cabinepartlist", false, 0, 0, nullptr},
    // Loaded at its first opening as the airplane part info panel is: else it never shows.
    {"GuiCabinPartInfo", u"cabinepartinfo", false, 0, 0, nullptr},
    {"GuiRouteInfo", u"routeinfo", false, 0, 0, nullptr},
    {"GuiFlightInfo", u"flightinfo", false, 0, 0, u"Init GUIFLIGHTINFO failed!"},
    {"GuiMaintenanceInfo", u"maintenanceinfo", false, 0, 0, u"Init GUIMAINTENANCEINFO failed!"},
    {"GuiRentedRouteList", u"routelist", false, 0, 0, u"Init GUIRENTEDROUTELIST failed!"},
    {"GuiFlightPlanning", u"flightplanning", false, 0, 0, u"Init GUIFLIGHTPLANNING failed!"},
    {"GuiAirportList", u"airportlist", false, 0, 0, u"Init GUIAIRPORTLIST failed!"},
    {"GuiAirportInfo", u"airportinfo", false, 0, 0, u"Init GUIAIRPORTINFO failed!"},
    {"GuiAnimalList", u"animallist", false, 0, 0, u"Init GUIANIMALLIST failed!"},
    {"GuiPlantList", u"plantlist", false, 0, 0, u"Init GUIPLANTLIST failed!"},
    {"GuiFacilityList", u"facilitylist", false, 0, 0, u"Init GUIFACILITYLIST failed!"},
    {"GuiVisitorList", u"visitorlist", false, 0, 0, u"Init GUIVISITORLIST failed!"},
    {"GuiStaffList", u"stafflist", false, 0, 0, u"Init GUISTAFFLIST failed!"},
    {"GuiStaffInfo", u"staffinfo", false, 0, 0, u"Init GUISTAFFINFO failed!"},
    {"GuiGoods", u"goods", false, 0, 0, u"Init GUIGOODS failed!"},
    {"GuiUpgrades", u"upgrades", false, 0, 0, u"Init GUIUPGRADES failed!"},
    {"GuiSkills", u"skills", false, 0, 0, u"Init GUISKILLS failed!"},
    {"GuiAvatarIntro", u"avatarintro", false, 0, 0, u"Init GUIAVATARINTRO failed!"},
    {"GuiAvatarStatusQuestlist", u"objectivelist", false, 0, 0, u"Init GUIAVATARSTATUSQUESTLIST failed!"},
    // The status frames with their pages, the help window and the need status panel: opened
    // by the quests' commands by layout name, loaded at their first opening.
    {"GuiAvatarStatus", u"avatarstatus", false, 0, 0, nullptr},
    {"GuiAvatarStatusExperience", u"avatarstatus_experience", false, 0, 0, nullptr},
    {"GuiHelpMenu", u"help", false, 0, 0, nullptr},
    {"GuiAnimalStatus", u"animalstatus", false, 0, 0, nullptr},
    {"GuiAnimalStatusCare", u"animalstatus_care", false, 0, 0, nullptr},
    {"GuiAnimalStatusFeat", u"animalstatus_feat", false, 0, 0, nullptr},
    {"GuiNeedStatus", u"needstatus", false, 0, 0, nullptr},
    {"GuiInstructionPanel", u"instructionpanel", false, 0, 0, u"Init GUIINSTRUCTIONPANEL failed!"},
    {"GuiDialogText", u"dialogtext", false, 0, 0, u"Init GUIDIALOGTEXT failed!"},
    {"GuiQuestInfo", u"objectiveinfo", false, 0, 0, u"Init GUIQUESTINFO failed!"},
    {"GuiBalance", u"statistic", false, 0, 0, u"Init GUIBALANCE failed!"},
    {"GuiBalanceCompare", u"statistic_compare", false, 0, 0, u"Init GUIBALANCECOMPARE failed!"},
    {"GuiColorSetting", u"colorsetting", false, 0, 0, u"Init GUICOLORSETTING failed!"},
    // Loaded at its first opening: the menus show it only when asked.
    {"GuiSettings", u"settings", false, 0, kClient, u"Init GUISETTINGS failed!"},
    {"GuiMainMenu", u"mainmenu", false, 0, 0, u"Init GUIMAINMENU failed!"},
    {"GuiAvatarCreate", u"avatarcreate", false, 0, 0, u"Init GuiAvatarCreate failed!"},
    {"GuiUserManager", u"usermanager", false, 0, 0, u"Init GUIUSERMANAGER failed!"},
    // The load-game state's list of users: it only opens the window.
    {"GuiAvatarSelection", u"avatarselection", false, 0, 0, nullptr},
    {"GuiGallery", u"gallery", false, 0, 0, u"Init GUIGALLERY failed!"},
    {"GuiPictureView", u"pictureview", false, 0, 0, u"Init GUIPICTUREVIEW failed!"},
    {"GuiCredits", u"credits", false, 0, 0, u"Init GUICREDITS failed!"},
    {"GuiFrontMenuBuildoptions", u"frontmenu_buildoptions", false, 0, 0, u"GUIFRONTMENUBUILDOPTIONS().Init() failed"},
    {"GuiBuildoptions", u"buildoptions", false, 0, 0, u"GUIBUILDOPTIONS().Init() failed"},
    {"GuiIngameOptions", u"ingameoptions", false, 0, 0, u"GUIINGAMEOPTIONS().Init() failed"},
    {"GuiMapSelection", u"mapselection", false, 0, 0, u"GUIMAPSELECTION().Init() failed"},
    {"GuiPortSelection", u"mapselection", false, 0, 0, u"GUIPORTSELECTION().Init() failed"},
    {"GuiMissionSelection", u"missionselection", false, 0, 0, u"GUIMISSIONSELECTION().Init() failed"},
    {"GuiFreeplaySelection", u"freeplayselection", false, 0, 0, u"GUIFREEPLAYSELECTION().Init() failed"},
    {"GuiCampaignMenu", u"mapselection", false, 0, 0, u"GUICAMPAIGNMENU().Init() failed"},
    {"GuiObjectInfo", u"objectinfo", false, 0, 0, nullptr},
    {"GuiTradeShopInfo", u"objectinfo", false, 0, 0, u"GUITRADESHOPINFO().Init() failed"},
    {"GuiNewsList", u"newslist", false, 0, 0, u"GUINEWSLIST().Init() failed"},
    {"GuiMultipleChoiceDialog", u"dialog", false, 0, 0, u"GUIMULTIPLECHOICEDIALOG().Init() failed"},
    {"GuiOrderList", u"orderlist", false, 0, 0, nullptr},
    {"GuiOrderInfo", u"orderinfo", false, 0, 0, nullptr},
    {"GuiDayChange", u"daychange", false, 0, 0, u"Init GUIDAYCHANGE failed!"},
    {"GuiExitLocation", u"exitlocation", false, 0, 0, u"Init GUIEXITLOCATION failed!"},
    {"GuiLocationList", u"locationlist", false, 0, 0, u"Init GUILOCATIONLIST failed!"},
    {"GuiMountFlymore", u"mountflymore", false, 0, 0, u"Init GUIMOUNTFLYMORE failed!"},
    // Registered for loading only: its own opening does not load it; the object info's glossary
    // button does, as the windows that offer the glossary load it.
    {"GuiGlossary", u"glossary", false, 0, 0, nullptr},
    // The windows of a location's head-up display that only the states open.
    {"GuiRadarMap", u"radarmap", false, 0, 0, nullptr},
    {"GuiNewsMenu", u"news", false, 0, 0, nullptr},
    {"GuiMouseGestures", u"mousegesture", false, 0, 0, nullptr},
    // The avatar's command panel, which the walkable states open, and the shop, which a talk
    // to a seller opens: loaded at their first opening.
    {"GuiCommand", u"command", false, 0, 0, nullptr},
    {"GuiShop", u"shopping", false, 0, 0, nullptr},
    // The selected object's command window, loaded at the first selection. It shares its
    // layout with the airport label; registered after it, it is the window the name finds.
    {"GuiPieMenu", u"piemenu", false, 0, 0, nullptr},
};

// Every window a location change closes; those without an accessor yet are passed over.
const char* const kHiddenWindows[] = {
    "GuiAchievementMenu", "GuiAnimalList", "GuiAnimalStatus", "GuiAvatarStatus", "GuiAvatarStatusQuestlist",
    "GuiAttachment", "GuiBuildoptions", "GUIChat", "GuiColorSetting", "GuiCommand", "GuiCustomize", "GuiDate",
    "GuiDeposit", "GuiFacilityList", "GuiFrontMenu", "GuiFrontMenuBuildoptions", "GuiFrontMenuInventory",
    "GuiFrontMenuMMO", "GuiGallery", "GuiGlossary", "GuiGoods", "GuiHelpMenu", "GuiIngameOptions",
    "GuiInstructionPanel", "GuiInventory", "GuiMouseGestures", "GuiMultipleChoiceDialog", "GuiNeedStatus",
    "GuiNewsList", "GuiNewsMenu", "GuiNotice", "GuiObjectInfo", "GuiPictureView", "GuiPieMenu", "GuiPlantList",
    "GuiRadarMap", "GuiShop", "GuiSkills", "GuiStaffList", "GuiStaffInfo", "GuiStatistics", "GuiTradeShop",
    "GuiUpgrades", "GuiVisitorList", "GuiAirportPieMenu", "GuiAirportList", "GuiAirportInfo", "GuiAirplaneList",
    "GuiAirplaneInfo", "GuiAirplanePartList", "GuiAirplanePartInfo", "GuiAirplaneinfoSchedule",
    "GuiAirplaneinfoStaff", "GuiAirplaneConfigurator", "GuiBalance", "GuiBalanceCompare", "GuiCabinPartList",
    "GuiCabinPartInfo", "GuiDialogText", "GuiExitLocation", "GuiFreeplaySelection", "GuiIngameFrontMenu",
    "GuiMissionSelection", "GuiRentedRouteList", "GuiRouteInfo", "GuiTextureList", "GuiFlightPlanning",
    "GuiQuestInfo", "GuiAvatarIntro", "GuiLocationList", "GuiOrderList", "GuiMaintenanceInfo", "GuiStaffListEntry",
    "GuiMountFlymore",
};

const std::string_view kClientBuildWindows[] = {"GuiFrontMenuBuildoptions", "GuiBuildoptions"};

bool StartsInEditor()
{
    const auto* application = dynamic_cast<const Application*>(GetBaseApplication());
    return application && application->m_sStartState == "dseditor";
}

// The location service wins when both modes are set.
uint32 OnlineMode()
{
    if (HasNetworkMode(kLocationService))
        return kLocationService;
    return HasNetworkMode(kClient) ? kClient : 0;
}

// Whether a table of the frame names the window; one no table names is never made.
bool NamedByWindowTables(std::string_view className)
{
    const auto named = [className](const char* name) { return className == name; };
    return std::ranges::any_of(kWindowRows, [&](const WindowRow& row) { return named(row.className); }) ||
           std::ranges::any_of(kHiddenWindows, named) || std::ranges::any_of(kOverlayWindows, named);
}

void CreateWindowOfRow(const WindowRow& row)
{
    // The table names every window of the game; those this build does not have yet have no
    // accessor and are passed over.
    GameWindowAccessor accessor = FindWindowAccessor(row.className);
    if (!accessor)
        return;
    GuiAppContainer* window = accessor();
    if (!window || window->LoadGuiLayer(!row.loadNow) || !row.failure)
        return;
    const WString failure = row.failure;
    if (failure.starts_with(u"Init "))
        ErrorAt(u"GuiGlobals", __LINE__)->Debug(failure);
    else
        ErrorAt(u"GuiGlobals", __LINE__)->Console(failure);
}
} // namespace

void RegisterTickHandler(const char* name, Callback1Param<bool, const EventData&>* callback, uint16 level,
                         bool& registered)
{
    if (registered)
    {
        FreeCallback(callback);
        return;
    }
    registered = gui::GuiHost::Get()->RegisterCallback(name, callback, evtTimer, 0, 0, 1, level);
}

void UnregisterTickHandler(const char* name, bool& registered)
{
    if (!registered)
        return;
    gui::GuiHost::Get()->UnregisterCallback(evtTimer, name);
    registered = false;
}

void AppendTwoDigits(WString& out, uint32 value)
{
    if (value < 10)
        out += u'0';
    out += ToWString(static_cast<unsigned long long>(value));
}

WString ClockText()
{
    const CalendarDate& date = CALENDARLOGIC()->m_Date;
    WString clock;
    AppendTwoDigits(clock, date.m_uHour);
    clock += u':';
    AppendTwoDigits(clock, date.m_uMinute);
    return clock;
}

void RegisterWindowAccessor(const String& className, GameWindowAccessor accessor)
{
    // The tables are the list of windows: a window they miss (or misspell) would never be
    // created, so it is named as an error rather than left out without a word.
    if (accessor && !NamedByWindowTables(className.c_str()))
        ErrorAt(u"GuiGlobals", __LINE__)->ErrorFormat(u"No window table names the window #", ToWide(className));
    s_accessors[std::string(className.c_str())] = accessor;
}

void CreateGameWindows()
{
    if (StartsInEditor())
        return;
    if (!LoadGameIcons())
    {
        ErrorAt(u"GuiGlobals", __LINE__)->Debug(u"Init game icons failed!");
        return;
    }
    const uint32 mode = OnlineMode();
    for (const WindowRow& row : kWindowRows)
    {
        if (row.onlyInMode && row.onlyInMode != mode)
            continue;
        CreateWindowOfRow(row);
        if (row.stopInMode && row.stopInMode == mode)
            break;
    }
    // A client builds in its location: the build options bar and the build menu are made
    // past the client's end of the table.
    if (mode != kClient)
        return;
    for (const WindowRow& row : kWindowRows)
        if (std::ranges::find(kClientBuildWindows, std::string_view(row.className)) != std::end(kClientBuildWindows))
            CreateWindowOfRow(row);
}

void HideAllWindows()
{
    for (const char* className : kHiddenWindows)
        if (GameWindowAccessor accessor = FindWindowAccessor(className))
            if (GuiAppContainer* window = accessor())
            {
                if (std::string_view(className) == "GuiTradeShop")
                    ResetTradeShop(window);
                window->Close();
            }
}

void BringOverlayWindowsToFront()
{
    if (!gui::Manager::Exists())
        return;
    for (const char* className : kOverlayWindows)
    {
        GameWindowAccessor accessor = FindWindowAccessor(className);
        GuiAppContainer* window = accessor ? accessor() : nullptr;
        if (window && (window->IsOpening() || window->IsOpen()))
            GUIMANAGER()->BringToFront(window);
    }
}

bool LoadGameIcons()
{
    if (!s_pIconLayer)
    {
        s_pIconLayer = new gui::Container(nullptr, gui::Container::TYPE);
        if (!SingletonRegistry::Register(s_pIconLayer, NewCallback<FunctionCallbackN<void>>(&DestroyIconLayer)))
            ErrorAt(u"GuiGlobals", 61)->Debug(u"The icon layer stays until the process ends");
    }
    MissingIcons().clear();
    KnownIconFiles().clear();
    gui::LoadContainer(s_pIconLayer, u"iconsize", true);
    for (gui::Component* child : s_pIconLayer->GetChildren())
    {
        if (child->GetTypeId() == gui::Picture::TYPE)
            s_iconTable[child->GetName()] = static_cast<gui::Picture*>(child);
        else
            ErrorAt(u"GuiGlobals", 78)->Debug(u"only pictures allowed in iconsize layer!");
    }
    return true;
}

gui::IGuiTexture* LoadGuiIcon(const WString& type, const WString& subfolder, const WString& fileName, float& scaleU,
                              float& scaleV)
{
    auto it = s_iconTable.find(type);
    if (it == s_iconTable.end())
        return nullptr;
    scaleU = it->second->m_fTextureScaleU;
    scaleV = it->second->m_fTextureScaleV;
    for (const WString& root : IconRoots())
    {
        const WString path = IconPath(root, subfolder, fileName);
        for (const char16_t* extension : kIconExtensions)
        {
            const WString file = path + extension;
            if (MissingIcons().contains(file))
                continue;
            if (gui::IGuiTexture* texture = StoredTexture(file))
                return texture;
            MissingIcons().insert(file);
        }
    }
    return nullptr;
}

gui::Picture* CreateIconPicture(gui::Picture* picture, gui::Container* parent, const WString& subfolder,
                                const WString& fileName, const gui::Component* rectFrom, const WString& type)
{
    float scaleU = 1.0f;
    float scaleV = 1.0f;
    gui::IGuiTexture* texture = LoadGuiIcon(type, subfolder, fileName, scaleU, scaleV);
    if (!texture)
        return nullptr;
    if (!picture)
        picture = new gui::Picture(parent, gui::Picture::TYPE);
    if (rectFrom)
        picture->CopyRect(rectFrom, true);
    picture->SetTextureFrom(texture, scaleU, scaleV);
    return picture;
}

bool FindIconFile(const WString& subfolder, const WString& fileName)
{
    for (const WString& root : IconRoots())
    {
        WString file = IconPath(root, subfolder, fileName);
        const std::size_t stem = file.size();
        for (const char16_t* extension : kIconExtensions)
        {
            file.resize(stem);
            file += extension;
            auto known = KnownIconFiles().find(file);
            if (known == KnownIconFiles().end())
                known = KnownIconFiles().emplace(file, FileExists(file)).first;
            if (known->second)
                return true;
        }
    }
    return false;
}

WString& GetObjectIconName(WString& out, GameObject* object, const WString& subfolder)
{
    if (!object)
        return out;
    if (object->HasVariable<String>("iconname"))
        out = IconNameValue(ToWide(object->GetVariable<String>("iconname")), subfolder);
    else if (FindIconFile(subfolder, object->GetName()))
        out = subfolder + u"\\" + object->GetName();
    else if (object->HasVariable<String>("import"))
        ImportIconName(out, ToWide(object->GetVariable<String>("import")), subfolder);
    return out;
}

WString& GetConfigIconName(WString& out, Config& record, const WString& subfolder)
{
    // A record that is not loaded has no variables, so it comes to its own icon at once.
    if (record.HasValue<String>("iconname"))
        out = IconNameValue(ToWide(record.GetValue<String>("iconname", nullptr, String())), subfolder);
    else if (FindIconFile(record.GetFolder(), record.GetName()))
        out = record.GetFolder() + u"\\" + record.GetName();
    else if (record.HasValue<String>("import"))
        ImportIconName(out, ToWide(record.GetValue<String>("import", nullptr, String())), subfolder);
    return out;
}

namespace
{
// The brightness a hovered window button gains.
constexpr float kHighlightBrightness = 0.05f;

template <class T>
T* FindChild(gui::Container* window, const WString& name, bool report)
{
    return static_cast<T*>(window->Find(name, T::TYPE, true, report));
}

// The button's shared part: the standard highlight, then in front of the window's children.
bool SetUpButton(gui::Container* window, const WString& name, gui::Button*& button, bool report)
{
    button = window ? FindChild<gui::Button>(window, name, report) : nullptr;
    if (!button)
        return false;
    AddStandardButtonHighlight(button);
    return true;
}

// The radio button of a toggle pair, built from the two laid-out template buttons.
gui::Radiobutton* MakeToggle(gui::Container* window, const WString& offName, const WString& onName,
                             gui::RadiobuttonGroup* group)
{
    if (!window)
        return nullptr;
    gui::Button* on = FindChild<gui::Button>(window, onName, true);
    gui::Button* off = FindChild<gui::Button>(window, offName, true);
    if (!on || !off)
        return nullptr;
    // Name and tooltips are read before the templates go.
    const WString name = off->GetName();
    const WString offTooltip = off->GetTooltip();
    const WString onTooltip = on->GetTooltip();
    auto* toggle = new gui::Radiobutton(window, group);
    // The toggle stands where its templates stood; a new component would cover the window.
    toggle->CopyRect(off, true);
    toggle->SetStatePictures(off->GetStatePicture(0));
    // A blank on button leaves the on states without a picture.
    gui::Component* onPicture = on->GetStatePicture(0);
    toggle->AddChild(onPicture, true, true);
    for (int32 state : {1, 3})
        toggle->SetStatePicture(state, onPicture);
    // A template's picture fills its button; laid out before the button was sized, it fills
    // the toggle only once placed there again.
    for (gui::Component* picture : {toggle->GetStatePicture(0), onPicture})
        if (picture)
            picture->SetRelRect(0.0f, 0.0f, 1.0f, 1.0f, true);
    toggle->SetStateTooltip(offTooltip, 4);
    toggle->SetStateTooltip(onTooltip, 1);
    toggle->SetStateTooltip(onTooltip, 3);
    delete on;
    delete off;
    toggle->SetName(name);
    toggle->SetOwnerName(window->GetName());
    GUIMANAGER()->RegisterButton(toggle);
    return toggle;
}
} // namespace

void AddStandardButtonHighlight(gui::ButtonBase* button)
{
    const gui::StdValues& style = *STDVALUES();
    gui::AddButtonHighlightControllers(button, style.m_fComponentResizeOver, style.m_fComponentResizePressed,
                                       style.m_uComponentResizeTime, kHighlightBrightness);
}

bool InitButton(gui::Container* window, const WString& name, gui::Button*& button, Callback<void>* callback,
                int32 eventId, bool reportMissing)
{
    if (!SetUpButton(window, name, button, reportMissing))
    {
        FreeCallback(callback);
        return false;
    }
    button->AddEventCallback(eventId, callback);
    window->BringToFront(button);
    return true;
}

bool InitButton1Param(gui::Container* window, const WString& name, gui::Button*& button,
                      Callback1Param<void, gui::Component*>* callback)
{
    if (!SetUpButton(window, name, button, true))
    {
        FreeCallback(callback);
        return false;
    }
    button->AddEventCallback1Param(gui::evtClicked, callback);
    window->BringToFront(button);
    return true;
}

gui::Radiobutton* InitToggleButton(gui::Container* window, const WString& offName, const WString& onName,
                                   gui::RadiobuttonGroup* group, Callback<void>* callback)
{
    gui::Radiobutton* toggle = MakeToggle(window, offName, onName, group);
    if (toggle)
        toggle->AddEventCallback(gui::evtRadioChecked, callback);
    else
        FreeCallback(callback);
    return toggle;
}

gui::Radiobutton* InitToggleButton1Param(gui::Container* window, const WString& offName, const WString& onName,
                                         gui::RadiobuttonGroup* group, Callback1Param<void, gui::Component*>* callback)
{
    gui::Radiobutton* toggle = MakeToggle(window, offName, onName, group);
    if (toggle)
        toggle->AddEventCallback1Param(gui::evtRadioChecked, callback);
    else
        FreeCallback(callback);
    return toggle;
}

namespace
{
// A button showing a laid-out picture in every state, with its highlight.
gui::Button* PictureButton(gui::Container* window, gui::Container* parent, const WString& pictureName)
{
    gui::Component* picture = window->Find(pictureName, gui::Picture::TYPE, true, true);
    if (!picture)
        return nullptr;
    auto* button = parent ? new gui::Button(parent, gui::Button::TYPE) : new gui::Button();
    button->CopyRect(picture, true);
    button->SetStatePictures(picture);
    return button;
}
} // namespace

gui::ScrollBar* CreateScrollBar(gui::Container* window, const WString& forward, const WString& back,
                                const WString& track, const WString& thumb, bool barVertical, bool sliderVertical)
{
    if (!window || forward.empty() || back.empty() || track.empty() || thumb.empty())
        return nullptr;
    const gui::StdValues& style = *STDVALUES();
    gui::Button* buttons[2] = {};
    const WString* names[2] = {&forward, &back};
    for (int i = 0; i < 2; ++i)
    {
        if (!(buttons[i] = PictureButton(window, window, *names[i])))
            return nullptr;
        gui::AddButtonHighlightControllers(buttons[i], style.m_fComponentResizeOver, style.m_fComponentResizePressed, 1,
                                           kHighlightBrightness);
    }
    auto* trackPicture = static_cast<gui::Picture*>(window->Find(track, gui::Picture::TYPE, true, true));
    if (!trackPicture)
        return nullptr;
    auto* bar = new gui::ScrollBar(window);
    bar->CopyRect(trackPicture, true);
    bar->m_iVertical = barVertical ? 1 : 0;
    auto* slider = new gui::Slider(window);
    slider->m_iVertical = sliderVertical ? 1 : 0;
    slider->UpdateThumb();
    bar->SetSlider(slider);
    bar->SetBackButton(buttons[1]);
    bar->SetForwardButton(buttons[0]);
    bar->Layout();
    gui::Button* thumbButton = PictureButton(window, nullptr, thumb);
    if (!thumbButton)
        return nullptr;
    gui::AddScaledThumbHighlightControllers(thumbButton, style.m_fComponentResizeOver, style.m_fComponentResizePressed);
    slider->SetThumb(thumbButton);
    slider->SetTrack(trackPicture);
    slider->SetValue(0.0f);
    window->BringToFront(bar);
    return bar;
}

bool InitScrollBar(gui::Container* window, gui::ScrollableContainer* container, const WString& forward,
                   const WString& back, const WString& track, const WString& thumb)
{
    if (!window || !container)
        return false;
    gui::ScrollBar* bar = CreateScrollBar(window, forward, back, track, thumb, true, true);
    if (!bar)
        return false;
    container->SetVerticalScrollBar(bar);
    container->OnContentChanged();
    container->m_bCatchAll = true;
    container->ResetScroll();
    return true;
}

void DeleteAfterEvents(gui::Component* control)
{
    if (control->GetParent())
        control->SetParent(nullptr, true, false, false, false);
    if (gui::Manager::Exists())
        GUIMANAGER()->DeleteAfterDispatch(control);
    else
        delete control;
}

void KeepScrollBarPlace(const gui::ScrollableContainer* list, float place[2])
{
    if (const gui::ScrollBar* bar = list ? list->GetVerticalScrollBar() : nullptr)
    {
        place[0] = bar->GetRelX();
        place[1] = bar->GetRelY();
    }
}

void RestoreScrollBarPlace(const gui::ScrollableContainer* list, const float place[2])
{
    if (gui::ScrollBar* bar = list ? list->GetVerticalScrollBar() : nullptr)
        bar->SetRelPos(place[0], place[1], true);
}

template <class T>
bool GetGuiComponent(const WString& name, gui::Container* container, T*& out)
{
    out = nullptr;
    if (!container)
        return false;
    out = dynamic_cast<T*>(container->Find(name, T::TYPE, true, true));
    if (!out)
        return false;
    if (gui::Container* parent = out->GetParent())
        parent->BringToFront(out);
    out->m_bRelativeSizeRules = false;
    return true;
}
template bool GetGuiComponent<gui::Picture>(const WString& name, gui::Container* container, gui::Picture*& out);
template bool GetGuiComponent<gui::Text>(const WString& name, gui::Container* container, gui::Text*& out);

gui::LifeBar* InitLifeBar(gui::Container* window, const WString& secondBar, gui::Picture* firstBar,
                          bool relativeSizeRules)
{
    if (!window)
        return nullptr;
    auto* second = static_cast<gui::Picture*>(window->Find(secondBar, gui::Picture::TYPE, true, true));
    if (!second)
        return nullptr;
    auto* bar = new gui::LifeBar(window);
    if (firstBar)
        bar->CopyRect(firstBar, true);
    bar->SetFirstBar(firstBar);
    bar->SetSecondBar(second);
    bar->m_bRelativeSizeRules = relativeSizeRules;
    return bar;
}

void NotifyActivePlayerChanged()
{
    if (!gui::Manager::Exists())
        return;
    // A window that follows may open or close others.
    const auto children = GUIMANAGER()->GetChildren();
    for (gui::Component* child : children)
        if (auto* window = dynamic_cast<GuiAppContainer*>(child))
            window->OnActivePlayerChanged();
}

void RefreshAllGameWindows()
{
    if (!gui::Manager::Exists())
        return;
    NotifyActivePlayerChanged();
    const auto children = GUIMANAGER()->GetChildren();
    for (gui::Component* child : children)
        if (auto* window = dynamic_cast<GuiAppContainer*>(child))
            window->Refresh();
}

void ResetTradeShop(GuiAppContainer* shop)
{
    FrontendHost* host = FrontendHost::Get();
    host->SelectTradeShopTab(WString());
    if (host->IsTradeShopBuildingMode())
    {
        host->SetTradeShopBuildingMode(false);
        for (const char* className : {"GuiBuildoptions", "GuiTradeShopInfo"})
            if (GameWindowAccessor accessor = FindWindowAccessor(className))
                if (GuiAppContainer* window = accessor())
                    window->Close();
        if (GameWindowAccessor accessor = FindWindowAccessor("GuiRadarMap"))
            if (GuiAppContainer* radar = accessor())
                radar->Open();
    }
    if (shop && shop->IsOpen() && gui::Manager::Exists())
        GUIMANAGER()->BringToFront(shop);
}

bool HasColourVariable(uint32 objectId)
{
    GameObjectPtr object;
    if (!objectId || !GameObjectManager::Exists() || !GameObjectManager::GetInstance()->GetObject(objectId, &object) ||
        !object)
        return false;
    return object->HasVariable<NiColorA>(object->GetBoolVariable(ANIMAL) ? COLORFUR : COLORFORTEXSET0);
}
