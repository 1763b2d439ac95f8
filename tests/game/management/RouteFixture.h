/*
 * Builds a small airline world on the management fixture and gives tests calls to rent routes,
 * open the route windows and read what they show. SetUp goes from files to objects: layouts and
 * texts first, then the ports, the route network that needs them, and the avatars. Rent, Staff and
 * PlannedAirplane change that world; OpenList and OpenSchedule show it; Rows, Row and Maintenance
 * look rows up in the open list. Calls to the management host end up in host, and the questions of
 * answered boxes in asked. TearDown resets the global state before the base takes its own part
 * down.
 */
#pragma once
// The route windows' test ground: the management fixture with the airline tests' four airports
// (bkk, fra, jfk, sin; the network bkk-fra, bkk-jfk, bkk-sin, fra-jfk, the last locked), the
// four airlines brenwick (0, home bkk), valdane, morostin and tarrabo, the sample layouts of
// the route list, its rows, the route info, the week plan's tab and the message box, the sample
// texts and a recording management host. The week plan's tab opens on an airplane with
// OpenSchedule.
#include "ManagementFixture.h"

#include <string>
#include <vector>

#include "base/ai/AITime.h"
#include "base/ai/CalendarLogic.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "base/gui/Button.h"
#include "base/gui/GuiIds.h"
#include "base/gui/MessageBoxW.h"
#include "base/gui/Text.h"
#include "game/airline/PortController.h"
#include "game/airline/RouteManager.h"
#include "game/airplanewindows/GuiAirplaneinfoSchedule.h"
#include "game/management/GuiRentedRouteList.h"
#include "game/management/GuiRentedRouteListEntry.h"
#include "game/management/GuiRouteInfo.h"
#include "game/management/ManagementHost.h"
#include "tests/game/airline/AirportFixture.h"

namespace routetest
{
// Keeps the world map flags like a plain variable and writes the display calls into one list, so a
// test can check their order as well as their content. The state name and the two mode switches
// are fields that a test sets directly.
class RecordingManagementHost : public ManagementHost
{
public:
    uint32 GetWorldMapFlags() override { return flags; }
    void SetWorldMapFlags(uint32 value) override { flags = value; }
    // Entries are a word and a value: a refresh with 4 becomes "refresh 4", a path of index 2
    // "path 2", a jump to fra "camera fra".
    void RefreshWorldMapDisplay(uint32 changed) override
    {
        calls.push_back("refresh " + std::to_string(changed));
    }
    void ShowRoutePath(uint32 index) override { calls.push_back("path " + std::to_string(index)); }
    void JumpCameraToAirport(const String& port) override
    {
        calls.push_back("camera " + std::string(port.c_str()));
    }
    String GetStateName() override { return state; }
    bool IsDeveloperMode() override { return developer; }
    bool IsEditorMode() override { return editor; }

    uint32 flags = 0;
    String state = "worldmap";
    bool developer = false;
    bool editor = false;
    std::vector<std::string> calls;
};

class RouteFixture : public managementtest::ManagementFixture
{
protected:
    // ManagementFixture::SetUp calls this and MoreBalance while it gathers the data, before the
    // ports, avatars and window pointers exist.
    std::vector<std::pair<std::string, std::string>> MoreData() const override
    {
        std::vector<std::pair<std::string, std::string>> data;
        for (const auto& [name, text] : airporttest::kPorts)
            data.push_back({std::string("port/") + name + ".ini", text});
        for (const char* layout :
             {"routelist", "routelistentry", "routeinfo", "airplaneinfo_schedule", "airplaneinfo_scheduleentry"})
            data.push_back({std::string("menucontrollers/") + layout + ".ini",
                            testsupport::ReadFile(std::string(SKYROUTE_SOURCE_DIR) +
                                                  "/data/init/menucontrollers/" + layout + ".ini")});
        // The message box gets these two times instead of a sample ini; its layout is still copied
        // from the samples in SetUp.
        data.push_back({"menucontrollers/messagebox.ini", "guitimemovingin = 100\nguitimemovingout = 100\n"});
        return data;
    }
    // Appended to the balance file after the account type list, so each setting must end its own
    // line.
    std::string MoreBalance() const override { return "ticketpricefactor = 2.5\nminrentedrouteload = 50\n"; }

    void SetUp() override
    {
        ManagementFixture::SetUp();
        // Installed before the objects and windows below are made; host is a member and lives as
        // long as the fixture.
        ManagementHost::Install(&host);
        application.cast = {frontendtest::Sys(SKYROUTE_BINARY_DIR "/data/cast")};
        for (const char* layout : {"routelist", "routelistentry", "routeinfo", "messagebox",
                                   "airplaneinfo_schedule", "airplaneinfo_scheduleentry"})
            WriteRaw("init/menu/" + std::string(layout) + ".txt",
                     testsupport::ReadFile(std::string(SKYROUTE_SOURCE_DIR) + "/data/init/menu/" + layout +
                                           ".txt"));
        // The base indexed the menus before these layouts were written, so they are indexed once
        // more.
        IndexMenus();
        WriteRaw("text/en.txt", testsupport::ReadFile(SKYROUTE_SOURCE_DIR "/data/text/en.txt"));
        ASSERT_TRUE(LANGUAGE()->LoadLanguage(u"en", {frontendtest::Sys(m_folder + "/text")}, false));
        GameObjectManager* objects = GameObjectManager::GetInstance();
        // The index keys are in place before the first port, avatar, airplane or staff member is
        // added.
        for (HashKey key : {AVATAR, AIRPLANE, PORT, STAFF})
            objects->AddIndexKey(key);
        USERMANAGER();
        for (const char16_t* port : {u"bkk", u"fra", u"jfk", u"sin"})
        {
            GameObjectPtr object(GameObject::New(port, u"port", true));
            // The id comes before AddObject and RegisterPort, since the port is registered by that
            // id.
            object->SetId(objects->NextId());
            objects->AddObject(object);
            PortController::RegisterPort(object->GetId());
        }
        // The network is set up after the four ports are registered, and the lock comes last
        // because it applies to a route of that network.
        ROUTEMANAGER()->InitRouteNetwork();
        ROUTEMANAGER()->SetRouteLocked("fra", "jfk", true);
        const char* bosses[] = {"brenwick", "valdane", "morostin", "tarrabo"};
        for (int32 player = 0; player < 4; ++player)
        {
            // No days are given, so the account history starts empty. The index in avatars equals
            // the player number.
            avatars[player] = Airline(player, bosses[player], {});
            avatars[player]->AddVariable<String>("homeportname", String(player == 0 ? "bkk" : "sin"));
            avatars[player]->AddVariable<WString>("objectname",
                                                  frontendtest::W(std::string("Air ") + bosses[player]));
        }
        list = GUIRENTEDROUTELIST();
        info = GUIROUTEINFO();
    }
    void TearDown() override
    {
        // The shown player is static and would otherwise still be set in the next test.
        GuiRentedRouteList::s_iShownPlayer = -1;
        // The tab is reached globally and outlasts the test's airplane, so its reference is let go
        // before the base tears down.
        GUIAIRPLANEINFOSCHEDULE()->m_pAirplane = GameObjectPtr();
        ManagementHost::Remove(&host);
        PortController::Clear();
        ManagementFixture::TearDown();
    }
    // The week plan's tab built and open on the airplane, which holds the selection focus.
    void OpenSchedule(const GameObjectPtr& airplane)
    {
        // The tab is not handed the airplane; it has to find it through the focus, which is why
        // the id is set before Open. The last check confirms that it did.
        FOCUSSYSTEM()->m_uiFocusId = airplane->GetId();
        GuiAirplaneinfoSchedule* tab = GUIAIRPLANEINFOSCHEDULE();
        // The layer is loaded on the first call only, so a test can open the tab again on another
        // airplane.
        ASSERT_TRUE(tab->m_bInitialised || tab->LoadGuiLayer(false));
        tab->Open();
        Tick(30);
        ASSERT_TRUE(tab->IsOpen());
        ASSERT_EQ(tab->GetAirplane(), airplane);
    }
    // An airplane of player 0 at bkk with an empty plan and a long range, in the object manager.
    static GameObjectPtr PlannedAirplane(float speed = 600.0f)
    {
        GameObjectPtr airplane(new GameObject(u"jet", u"airplane", false));
        airplane->AddVariable<bool>("airplane", true);
        airplane->AddVariable<int32>("playernumber", 0);
        airplane->AddVariable<STDvector<uint32>>("flightentrylist", STDvector<uint32>());
        airplane->AddVariable<float>("travelspeed", speed);
        airplane->AddVariable<uint16>("periodicschedule", 0);
        airplane->AddVariable<uint32>("range", 12000);
        airplane->AddVariable<String>("lastportname", String("bkk"));
        // The object gets its id before it is added, as the manager keeps one object per id. The
        // focus is left alone; OpenSchedule sets it.
        airplane->SetId(GameObjectManager::GetInstance()->NextId());
        GameObjectManager::GetInstance()->AddObject(airplane);
        return airplane;
    }
    // The list loaded and opened in type.
    void OpenList(int32 type)
    {
        ASSERT_TRUE(list->LoadGuiLayer(false));
        // The info window's layer is loaded along with the list's, but only the list is opened
        // here.
        ASSERT_TRUE(info->LoadGuiLayer(false));
        // Set before Open, so the list comes up in the wanted state.
        list->SetState(static_cast<uint32>(type));
        list->Open();
        Tick(30);
        ASSERT_TRUE(list->IsOpen());
    }
    // "start-target" per row ("m30" for a maintenance), the selected one marked "*".
    std::string Rows() const
    {
        // A selected route followed by a maintenance of 30 minutes gives "bkk-fra* m30"; an empty
        // list gives an empty string.
        std::string rows;
        for (const GuiRentedRouteListEntry* entry : list->GetEntries())
        {
            const RouteListKey_t& key = entry->Key();
            rows += rows.empty() ? "" : " ";
            rows += key.IsMaintenance() ? "m" + std::to_string(key.minutes)
                                        : std::string(key.startport.c_str()) + "-" + key.targetport.c_str();
            if (entry == list->GetSelectedEntry())
                rows += "*";
        }
        return rows;
    }
    GuiRentedRouteListEntry* Row(const std::string& start, const std::string& target) const
    {
        // The direction counts: a row bkk-fra is not found as fra, bkk. Without a match the result
        // is null.
        for (GuiRentedRouteListEntry* entry : list->GetEntries())
            if (entry->Key().startport == start.c_str() && entry->Key().targetport == target.c_str())
                return entry;
        return nullptr;
    }
    GuiRentedRouteListEntry* Maintenance(int32 minutes) const
    {
        // Compares the minutes alone and not the kind of row, so pass a length that no route row
        // carries. The first match wins.
        for (GuiRentedRouteListEntry* entry : list->GetEntries())
            if (entry->Key().minutes == minutes)
                return entry;
        return nullptr;
    }
    static bool Rent(int32 player, const char* start, const char* target)
    {
        GameObjectPtr avatar;
        USERMANAGER()->GetAvatarByPlayernumber(avatar, player);
        // The result is the route manager's own answer, so a test can expect a refusal as well as
        // a success.
        return ROUTEMANAGER()->RentRoute(avatar, start, target);
    }
    // Builds a key by hand, marked valid whether or not such a route exists. With minutes left at
    // 0 it describes a route; a maintenance key passes its length.
    static RouteListKey_t Key(const char* start, const char* target, bool network, int32 minutes = 0)
    {
        RouteListKey_t key;
        key.startport = start;
        key.targetport = target;
        key.networkroute = network;
        key.valid = true;
        key.minutes = minutes;
        return key;
    }
    // A staff member of that kind working for the player.
    static void Staff(int32 player, const char* kind)
    {
        GameObjectPtr staff(new GameObject(u"staff", u"staff", false));
        staff->AddVariable<bool>("staff", true);
        staff->AddVariable<int32>("playernumber", player);
        staff->AddVariable<String>("kind", String(kind));
        staff->SetId(GameObjectManager::GetInstance()->NextId());
        GameObjectManager::GetInstance()->AddObject(staff);
    }
    // The box showing answers with its button of that index; what it asked is kept.
    void AnswerBox(int index)
    {
        // Answers at once, so the box must already be up or moving in. The search runs from the
        // back and takes the last such box in the list.
        const auto& boxes = manager->GetMessageBoxes();
        for (auto it = boxes.rbegin(); it != boxes.rend(); ++it)
            if ((*it)->IsOpen() || (*it)->IsOpening())
            {
                // The question is read before the click, as the click may close the box or change
                // it.
                asked.push_back(guitest::Narrow((*it)->GetCaptionText()->GetText()));
                (*it)->GetButton(index)->FireEvent(gui::evtClicked);
                return;
            }
        // Reached when no box was up; the test fails but goes on, and asked stays as it was.
        ADD_FAILURE() << "no box shows";
    }
    static std::string Text(const gui::Text* text) { return guitest::Narrow(text->GetText()); }

    RecordingManagementHost host;
    // Indexed by player number, 0 to 3.
    GameObjectPtr avatars[4];
    // Both are set at the end of SetUp and are not owned here.
    GuiRentedRouteList* list = nullptr;
    GuiRouteInfo* info = nullptr;
    // Questions in the order they were answered, so a test can check how many boxes came and what
    // they said.
    std::vector<std::string> asked;
};
} // namespace routetest
