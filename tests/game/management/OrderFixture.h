/*
 * Sets up a game in which orders can be offered, signed, flown and shown, and gives tests short
 * calls for these steps. Offer puts an order on the market and returns its number, the handle that
 * SignedOrder, Item, Plan, FlightOf and OrderRow take. Signed goes one step further and has player
 * 0 sign it, which Plan depends on. OpenOrders and OpenTab bring up the windows, and OrderRows
 * turns the list into a string to compare. The managers are global, so TearDown clears what SetUp
 * and a test left in them.
 */
#pragma once
// The order windows' test ground: the route windows' ground (four airports, four airlines,
// the sample texts, a recording management host) with the sample layouts of the order list,
// its rows, the order info and the planning tabs, the real week plan tab and its drag entry,
// the calendar at one tick a game minute on day 3 at noon, an airline host that finds the
// avatars and notes the market's messages, and player 0's widebody at bkk holding the
// selection focus. Orders are offered from given airports with given figures.
#include "RouteFixture.h"

#include <string>
#include <vector>

#include "base/ai/AITime.h"
#include "base/ai/CalendarLogic.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "game/airline/AirlineHost.h"
#include "game/airline/FlightEntry.h"
#include "game/airline/FlightPlanManager.h"
#include "game/airline/OrderManager.h"
#include "game/airplanewindows/GuiAirplaneinfoSchedule.h"
#include "game/airplanewindows/GuiAirplaneinfoScheduleEntry.h"
#include "game/management/GuiFlightPlanning.h"
#include "game/management/GuiOrderInfo.h"
#include "game/management/GuiOrderList.h"
#include "game/management/GuiOrderListEntry.h"
#include "tests/game/airline/AirlineTestObjects.h"
#include "tests/game/airline/FlightTestClock.h"
#include "tests/game/economy/EconomyTestSupport.h"

namespace ordertest
{
// Plays the game's side for the airline code, with player 0 as the current user, and turns port
// messages and list refreshes into data a test can compare.
struct OrderAirlineHost : AirlineHost
{
    GameObjectPtr GetAvatarByPlayerNumber(int32 player) override
    {
        GameObjectPtr avatar;
        USERMANAGER()->GetAvatarByPlayernumber(avatar, player);
        return avatar;
    }
    // Uses the lookup above, so the current avatar is the object that player number 0 finds.
    GameObjectPtr GetCurrentAvatar() override { return GetAvatarByPlayerNumber(0); }
    int32 GetCurrentUserPlayerNumber() override { return 0; }
    // Keeps the label alone, in order of arrival. A test can tell which message came, but not for
    // which port or with which texts.
    void AddPortMessage(const String&, const String& label, const STDvector<String>&) override
    {
        messages.push_back(label.c_str());
    }
    void RefreshOrderList() override { ++refreshes; }
    std::vector<std::string> messages;
    int32 refreshes = 0;
};

class OrderFixture : public routetest::RouteFixture
{
protected:
    // A name stands for two sample files: the ini that MoreData reads and the txt that SetUp
    // copies.
    static constexpr const char* kLayouts[] = {"orderlist",      "orderlistentry",        "orderinfo",
                                               "flightplanning", "airplaneinfo_schedule", "airplaneinfo_scheduleentry"};

    // Runs inside ManagementFixture::SetUp, before widebody and the window pointers are set, so it
    // must not use them. The two airplaneinfo layouts are in the base's list already; both entries
    // are read from the same files and hold the same text.
    std::vector<std::pair<std::string, std::string>> MoreData() const override
    {
        std::vector<std::pair<std::string, std::string>> data = RouteFixture::MoreData();
        for (const char* layout : kLayouts)
            data.push_back({std::string("menucontrollers/") + layout + ".ini",
                            testsupport::ReadFile(std::string(SKYROUTE_SOURCE_DIR) + "/data/init/menucontrollers/" +
                                                  layout + ".ini")});
        return data;
    }
    void SetUp() override
    {
        RouteFixture::SetUp();
        for (const char* layout : kLayouts)
            WriteRaw("init/menu/" + std::string(layout) + ".txt",
                     testsupport::ReadFile(std::string(SKYROUTE_SOURCE_DIR) + "/data/init/menu/" + layout + ".txt"));
        // Indexed again because these layouts were written after the base's own IndexMenus call.
        IndexMenus();
        AirlineHost::Install(&airline);
        // One tick a minute lets Now pass minutes straight on as the time count, so this comes
        // before the first Now. The count becomes 3 * 1440 + 720 = 5040: three full days and 720
        // minutes, which is 12:00.
        CALENDARLOGIC()->SetTicksPerMinute(1);
        Now(3 * 1440 + 12 * 60);
        // Airline gives an avatar no such variable, so player 0 gets it here.
        avatars[0]->AddVariable<int32>("lastcarriernumber", 0);
        widebody = Airplane("widebody", 9000.0f, 300);
        FOCUSSYSTEM()->m_uiFocusId = widebody->GetId();
        // The lambda fetches the window when it is called, not at registration.
        RegisterWindowAccessor("GuiAirplaneinfoSchedule",
                               [] { return static_cast<GuiAppContainer*>(GUIAIRPLANEINFOSCHEDULE()); });
        orders = GUIORDERLIST();
        orderInfo = GUIORDERINFO();
        tab = GUIAIRPLANEINFOSCHEDULE();
    }
    void TearDown() override
    {
        // Orders and the focus id are global and would carry over into the next test.
        if (OrderManager::Exists())
            ORDERMANAGER()->Clear();
        FOCUSSYSTEM()->m_uiFocusId = 0;
        // The host is a member of this fixture, so the installed pointer has to go before the
        // fixture does.
        AirlineHost::Install(nullptr);
        widebody = GameObjectPtr();
        RouteFixture::TearDown();
    }

    // Sets an absolute time, not a step: Now(5100) after Now(5040) moves the clock on by one hour.
    // Recompute then brings the calendar in line with the new count.
    static void Now(int64 minutes)
    {
        AITIME()->SetCount(minutes);
        CALENDARLOGIC()->Recompute();
    }
    // Player 0's airplane at bkk with its range (km) and seats.
    static GameObjectPtr Airplane(const char* name, float range, int32 seats)
    {
        const WString wide = frontendtest::W(name);
        return AddAirlineTestObject(
            [&](GameObject& o)
            {
                // Fly reads range, seats, speed and period back with the types given here, so a
                // type changed in one place must change in the other.
                o.AddVariable<bool>("airplane", true);
                o.AddVariable<int32>("playernumber", 0);
                o.AddVariable<STDvector<uint32>>("flightentrylist", {});
                o.AddVariable<int32>("carriernumber", 0);
                o.AddVariable<int32>("schedulestate", 0);
                o.AddVariable<String>("lastportname", "bkk");
                o.AddVariable<float>("travelspeed", 900.0f);
                o.AddVariable<float>("range", range);
                o.AddVariable<int32>("maxnumbookedseat", seats);
                o.AddVariable<uint16>("periodicschedule", 0);
                o.AddVariable<WString>("objectname", wide);
                o.AddVariable<float>("maintenancecondition", 0.9f);
            },
            wide.c_str());
    }
    // The widebody's figures; a speed of 0 makes the airplane recompute them from its parts.
    void Fly(float range, int32 seats, float speed, uint16 period = 0)
    {
        widebody->GetVariable<float>(RANGE) = range;
        widebody->GetVariable<int32>(MAXNUMBOOKEDSEAT) = seats;
        widebody->GetVariable<float>(TRAVELSPEED) = speed;
        widebody->GetVariable<uint16>(PERIODICSCHEDULE) = period;
    }
    // A market order of the figures; its number.
    static int64 Offer(const char* start, const char* target, uint16 passengers, uint16 timeframe = 2,
                       int32 prize = 120000, int32 penalty = 45000)
    {
        OrderType type;
        type.mintimeframe = 1;
        type.maxtimeframe = 2;
        // A refused order gives 0 instead of a number.
        if (!ORDERMANAGER()->GenerateOrder(start, target, passengers, type))
            return 0;
        // The new order is taken to be the last unsigned one. Its generated figures are
        // overwritten so that a test knows the exact amounts. The timeframe is written after
        // generation and may therefore lie outside the type's range of 1 to 2.
        Order* order = ORDERMANAGER()->GetUnsignedOrders().back();
        order->minpassenger = passengers;
        order->timeframe = timeframe;
        order->prize = prize;
        order->penalty = penalty;
        return order->ordernumber;
    }
    static int64 Signed(const char* start, const char* target, uint16 passengers, uint16 timeframe = 2)
    {
        const int64 number = Offer(start, target, passengers, timeframe);
        // EXPECT, because a gtest ASSERT cannot stand in a function that returns a value; after a
        // failure the number is still returned.
        EXPECT_TRUE(ORDERMANAGER()->SignOrder(0, number));
        return number;
    }
    static Order* SignedOrder(int64 number) { return ORDERMANAGER()->FindOrder(number, 0); }
    static OrderListItem Item(int64 number, int32 player)
    {
        OrderListItem item;
        Order copy;
        // When the player has no such order, the ports, passengers and VIP mark keep their
        // defaults, while number and player are filled in all the same.
        if (ORDERMANAGER()->GetOrder(player, copy, number))
        {
            item.startport = copy.startport;
            item.targetport = copy.targetport;
            item.minpassenger = copy.minpassenger;
            item.viporder = copy.isviporder;
        }
        item.ordernumber = number;
        item.player = player;
        return item;
    }
    // The order's flight on the airplane from departure for length game minutes; its number.
    static uint32 Plan(const GameObjectPtr& airplane, int64 number, int64 departure, int64 length,
                       int32 type = FlightEntry_t::kOrderFlight)
    {
        // The order must be signed by player 0 beforehand, or there is nothing here to refer to.
        const Order& order = *SignedOrder(number);
        // A departure at 5100 with a length of 600 arrives at 5700. The namespace is spelled out
        // because this class has a FlightOf of its own, which takes an order number and hides the
        // other.
        FlightEntry_t entry = airlinetest::FlightOf(order.startport, order.targetport, departure,
                                                    departure + length, type);
        entry.m_uOrderId = uint64(number);
        // The position is the present length of the airplane's flight list, so the flight goes to
        // the end: 0 on an empty plan, 2 after two flights.
        return FLIGHTPLANMANAGER()->AddFlight(entry, airplane,
                                              uint32(airplane->GetVariable<STDvector<uint32>>(FLIGHTENTRYLIST).size()));
    }
    static const FlightEntry_t* FlightOf(int64 number)
    {
        return FLIGHTPLANMANAGER()->FindFlightEntryByOrder(0, uint64(number));
    }
    // The week plan tab up on the widebody.
    void OpenTab()
    {
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_TRUE(tab->LoadGuiLayer(false));
        tab->Open();
        Tick(30);
        ASSERT_EQ(tab->GetAirplane(), widebody);
    }
    void OpenOrders(int32 listTab)
    {
        ASSERT_TRUE(orders->LoadGuiLayer(false));
        ASSERT_TRUE(orderInfo->LoadGuiLayer(false));
        // The state is set before Open, so the list comes up on the wanted tab.
        orders->SetMenuState(listTab);
        orders->Open();
        Tick(30);
        ASSERT_TRUE(orders->IsOpen());
    }
    // "start-target" per row, the selected one marked "*".
    std::string OrderRows() const
    {
        // With two orders and the first selected this gives "bkk-fra* bkk-jfk"; an empty list
        // gives an empty string.
        std::string rows;
        for (const GuiOrderListEntry* entry : orders->GetEntries())
        {
            const OrderListItem& item = entry->GetItem();
            rows += rows.empty() ? "" : " ";
            rows += std::string(item.startport.c_str()) + "-" + item.targetport.c_str();
            if (entry == orders->GetSelectedEntry())
                rows += "*";
        }
        return rows;
    }
    GuiOrderListEntry* OrderRow(int64 number) const
    {
        for (GuiOrderListEntry* entry : orders->GetEntries())
            if (entry->GetItem().ordernumber == number)
                return entry;
        return nullptr;
    }
    // The next box answered with the button of that code as the player presses it (Yes 3,
    // No 4), or closed without an answer (11).
    void AnswerNext(int32 code)
    {
        // This only queues the answer, so call it before the action that raises the box. The code
        // is captured by value and outlives the call.
        script.push_back(
            [this, code]
            {
                const auto& boxes = manager->GetMessageBoxes();
                // Searched from the back, so the last box in the list that is open or still moving
                // in gets the answer.
                for (auto it = boxes.rbegin(); it != boxes.rend(); ++it)
                    if ((*it)->IsOpen() || (*it)->IsOpening())
                    {
                        asked.push_back(guitest::Narrow((*it)->GetCaptionText()->GetText()));
                        // Code 11 clicks nothing. Code 4 presses button 2, and the remaining
                        // codes, 3 included, press button 0.
                        if (code == 11)
                            manager->ResetModalState();
                        else
                            (*it)->GetButton(code == 4 ? 2 : 0)->FireEvent(gui::evtClicked);
                        return;
                    }
                ADD_FAILURE() << "no box shows";
            });
    }
    static int64 Penalties() { return economytest::BookedOn(0, "contractpenalty"); }

    OrderAirlineHost airline;
    GameObjectPtr widebody;
    GuiOrderList* orders = nullptr;
    GuiOrderInfo* orderInfo = nullptr;
    GuiAirplaneinfoSchedule* tab = nullptr;
};
} // namespace ordertest
