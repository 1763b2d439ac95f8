// The airline commands that ask or tell the player in a box, answered through the scripted
// pump: VIP offers taken, refused and refused by the market, one generated charter order,
// and random events started on the selected or the player's first airplane.
#include <algorithm>
#include <cstdio>
#include <string>

#include "base/QuestSystem/QuestSystem.h"
#include "base/ai/AITime.h"
#include "base/ai/CalendarLogic.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "base/gui/MessageBoxW.h"
#include "base/gui/Text.h"
#include "game/airline/AirlineHost.h"
#include "game/airline/AirplaneCtrl.h"
#include "game/airline/OrderManager.h"
#include "game/airline/PortController.h"
#include "game/events/RandomEventController.h"
#include "game/quests/SystemGenerateOrder.h"
#include "game/quests/SystemStartRandomEvent.h"
#include "game/quests/SystemStartVIPOrder.h"
#include "game/users/UserManager.h"
#include "tests/base/gui/GuiDataFixture.h"
#include "tests/game/airline/AirportFixture.h"
#include "tests/game/quests/QuestCommandTestSupport.h"

namespace
{
// Stands in for the running game: player 0 is the current user and the only number with an avatar,
// and any other number yields an empty pointer. The VIP test uses player 7 for exactly that case.
struct OfferHost : AirlineHost
{
    GameObjectPtr avatar;
    GameObjectPtr GetCurrentAvatar() override { return avatar; }
    GameObjectPtr GetAvatarByPlayerNumber(int32 player) override { return player == 0 ? avatar : GameObjectPtr(); }
    int32 GetCurrentUserPlayerNumber() override { return 0; }
};

// A wide text as a file holds it: UTF-16LE bytes in hex.
std::string HexWide(const char16_t* text)
{
    // The low byte is written before the high one, so u"fog" becomes 66006f006700. The loop stops
    // at the terminator, which is not written, so an empty text gives an empty string.
    std::string out;
    for (const char16_t* c = text; *c; ++c)
    {
        // Room for four hex digits and the terminator. Both halves of a 16-bit unit are at most
        // 0xff, so each takes exactly two digits.
        char bytes[5];
        std::snprintf(bytes, sizeof bytes, "%02x%02x", *c & 0xff, *c >> 8);
        out += bytes;
    }
    return out;
}

// Builds the command's parameters with the same number for the shortest and longest timeframe,
// which leaves no choice: VIPTags(0, 2) can only give an order of 2 days. The order of the tags
// matters too, since the test of required keys cuts this string from its end.
std::string VIPTags(int32 player, uint16 timeframe)
{
    const std::string days = std::to_string(timeframe);
    return "<playernumber.l>" + std::to_string(player) +
           "</playernumber.l><notfromhomeport.b>1</notfromhomeport.b><prizefactor.f>2</prizefactor.f>"
           "<penaltyfactor.f>1</penaltyfactor.f><mintimeframe.us>" + days + "</mintimeframe.us><maxtimeframe.us>" +
           days + "</maxtimeframe.us><maxdelaytime.us>60</maxdelaytime.us>"
           "<passengerlist><size.ul>2</size.ul><vector><0.st>vip_a</0.st><1.st>vip_b</1.st></vector></passengerlist>"
           "<name.st>vipname</name.st>";
}

// Shared world of the tests: four ports, one avatar for player 0, a clock at zero and the texts
// the boxes show. A test queues its answers with Answer, executes a command, then checks the
// result along with the caption and text noted from the box.
class AirlineOfferCommandsTest : public guitest::GuiDataFixture
{
protected:
    void SetUp() override
    {
        GuiDataFixture::SetUp();
        std::vector<std::pair<std::string, std::string>> records{
            {"menucontrollers/messagebox.ini", "guitimemovingin = 100\nguitimemovingout = 100\n"}};
        // Adds one port/<name>.ini for each entry of kPorts, so the port data is in place before
        // the ports are registered further down.
        for (const auto& [name, text] : airporttest::kPorts)
            records.emplace_back(std::string("port/") + name + ".ini", text);
        Data(records);
        Table("messagebox", std::string("Picture||messageboxback||0|0|400|200\n") + guitest::kMessageBoxRows);
        // The caption and text keys end in the order's name, "vipname", as VIPTags sets it. In the
        // viporder line the first # takes the distance and the second the deadline, giving a text
        // such as "... km, due Wednesday."
        Language("messagebox\tcaptionordervipname\tA VIP asks\t\t\n"
                 "messagebox\ttextordervipname\tFly our guests.\t\t\n"
                 "message\tviporder\t# km, due #.\t\t\n"
                 "global\ttoday\ttoday\t\t\n"
                 "global\twed\tWednesday\t\t\n");
        GameObjectManager* objects = GameObjectManager::GetInstance();
        for (HashKey key : {AVATAR, AIRPLANE, PORT})
            objects->AddIndexKey(key);
        for (const char16_t* name : {u"bkk", u"fra", u"jfk", u"sin"})
            PortController::RegisterPort(Add(GameObject::New(name, u"port", true))->GetId());
        GameObject* avatar = GameObject::New(u"avatar", u"test", false);
        avatar->AddVariable<bool>("avatar", true);
        avatar->AddVariable<int32>("playernumber", 0);
        avatar->AddVariable<STDvector<uint32>>("questidlist", {});
        m_host.avatar = Add(avatar);
        AirlineHost::Install(&m_host);
        AirplaneCtrl::WidenSeatBounds(1);
        AirplaneCtrl::WidenSeatBounds(900);
        // Clock and calendar are shared by all tests, so both return to the start. The expected
        // deadlines rest on this: from day 0, a timeframe of 0 reads "today" and one of 2 reads
        // "Wednesday".
        AITIME()->SetCount(0);
        CALENDARLOGIC()->m_iDayStartTicks = 0;
        CALENDARLOGIC()->m_uElapsedDays = 0;
        ORDERMANAGER()->Initialize();
    }
    void TearDown() override
    {
        // Orders are dropped while the host, the objects and the ports they may refer to are still
        // there. The base fixture is taken down last.
        ORDERMANAGER()->Clear();
        if (QuestSystem::Exists())
            QUESTSYSTEM()->Destroy();
        // The list of loaded events is static, so events left in it would still be found by name
        // in a later test.
        RandomEventController::GetLoadedEvents().clear();
        if (CFocusSystemImpl::Exists())
            FOCUSSYSTEM()->m_uiFocusId = 0;
        // The installed host is a member of this fixture and is destroyed with it, so the pointer
        // must be withdrawn before then.
        AirlineHost::Install(nullptr);
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        PortController::Clear();
        GuiDataFixture::TearDown();
    }
    // Takes over a freshly made object. The id is set before the object is handed to the manager,
    // and callers must go on with the returned pointer, not wrap the raw one a second time.
    static GameObjectPtr Add(GameObject* made)
    {
        GameObjectPtr object(made);
        object->SetId(GameObjectManager::GetInstance()->NextId());
        EXPECT_TRUE(GameObjectManager::GetInstance()->AddObject(object));
        return object;
    }
    static GameObjectPtr AddAirplane(int32 player, const char* lastPort)
    {
        GameObject* airplane = GameObject::New(u"airplane", u"test", false);
        airplane->AddVariable<bool>("airplane", true);
        airplane->AddVariable<int32>("playernumber", player);
        airplane->AddVariable<String>("lastportname", String(lastPort));
        // The empty list means that the airplane has no flight, which is why the "engine" event is
        // refused later.
        airplane->AddVariable<STDvector<uint32>>("flightentrylist", {});
        return Add(airplane);
    }
    static GameObjectPtr AddEvent(const char16_t* name, const char* type)
    {
        // An event goes into the controller's list only, not into the object manager, so it gets
        // no id here. The returned pointer lets the caller add further variables, such as a
        // duration.
        GameObjectPtr event(GameObject::New(name, u"events", false));
        event->AddVariable<String>("eventtype", String(type));
        RandomEventController::GetLoadedEvents().push_back(event);
        return event;
    }
    gui::MessageBoxW* Box() const
    {
        // Gives the front box, or null when none is open. The step queued by Answer uses the
        // result directly, so it may only run while a box is showing.
        const auto& boxes = manager->GetMessageBoxes();
        return boxes.empty() ? nullptr : boxes.front();
    }
    // Answers the next box with the key (0: a click on its middle button), noting its caption
    // and text.
    void Answer(int32 key)
    {
        // Nothing happens here yet: the step is queued and runs while the command waits for its
        // box, so Answer must be called before Execute. The key is captured by value because this
        // call has long returned by then. Caption and text are read before the key is sent, since
        // the answer closes the box.
        script.push_back([this, key] {
            m_caption = guitest::Narrow(Box()->GetCaptionText()->GetText());
            m_text = guitest::Narrow(Box()->GetBodyText()->GetText());
            // Line breaks become spaces so that the tests can look for phrases such as "Fly our
            // guests. " in a single line.
            std::replace(m_text.begin(), m_text.end(), '\n', ' ');
            // The x of 200 is half the 400 given as the width of the box's back picture in SetUp.
            if (key == 0)
                Click(200, 165);
            else
                Key(key);
        });
    }

    OfferHost m_host;
    std::string m_caption, m_text;
};

TEST_F(AirlineOfferCommandsTest, AVIPOfferTakenIsSignedAndRefusedIsWithdrawn)
{
    OrderManager* orders = ORDERMANAGER();
    // The cases build on each other, as signed orders stay: the first leaves one for player 0, and
    // the other two must leave that count unchanged. Declining still returns true, while an
    // accepted offer that cannot be signed returns false.
    const struct
    {
        int32 player;
        uint16 days;
        int32 key;
        bool result;
        size_t signedOrders;
        const char* deadline;
    } cases[] = {
        {0, 2, 13, true, 1, "Wednesday."}, // Ok
        {0, 0, 27, true, 1, "today."},     // No: declined
        {7, 2, 13, false, 1, "Wednesday."}, // Ok, but nobody may sign it: declined
    };
    for (const auto& c : cases)
    {
        auto command = questtest::LoadCommand<SystemStartVIPOrder>(VIPTags(c.player, c.days));
        ASSERT_NE(command, nullptr);
        Answer(c.key);
        EXPECT_EQ(command->Execute(), c.result) << c.key;
        EXPECT_EQ(m_caption, "A VIP asks");
        EXPECT_EQ(m_text.rfind("Fly our guests. ", 0), 0u) << m_text;
        EXPECT_NE(m_text.find(" km, due "), std::string::npos) << m_text;
        EXPECT_NE(m_text.find(c.deadline), std::string::npos) << m_text;
        // None of the expected deadlines contains a digit, so any digit found must come from the
        // distance.
        EXPECT_NE(m_text.find_first_of("0123456789"), std::string::npos) << "the distance: " << m_text;
        EXPECT_TRUE(orders->GetVIPOrders().empty()) << "no offer is left behind";
        // Always counted for player 0, even when the offer went to player 7.
        EXPECT_EQ(orders->GetSignedOrders(0).size(), c.signedOrders);
    }
    // The one order left is that of the first case, hence the timeframe of 2.
    const Order& order = *orders->GetSignedOrders(0).front();
    EXPECT_TRUE(order.isviporder);
    EXPECT_EQ(order.ordertype, "vipname");
    EXPECT_EQ(order.passengerlist, (STDvector<String>{"vip_a", "vip_b"}));
    EXPECT_EQ(order.timeframe, 2);
}

// The sample's progress quest has no objectives: the order stays signed and the command
// answers false, as quest files expect of it.
TEST_F(AirlineOfferCommandsTest, TheProgressQuestFollowsATakenOfferAndBlocksASecond)
{
    // The file is named after the order, "vipname" plus "_inprogress", and must exist before the
    // quest system is initialized from the folder.
    Write("init/quest/vipname_inprogress.qst", "<quest>\n<type.st>default</type.st>\n<playernumber.l>0</playernumber.l>\n"
                                              "<objectivelist>\n<count.ul>0</count.ul>\n</objectivelist>\n</quest>\n");
    QUESTSYSTEM()->Initialize(Sys(m_folder + "/init"));
    auto command = questtest::LoadCommand<SystemStartVIPOrder>(VIPTags(0, 2));
    ASSERT_NE(command, nullptr);
    Answer(13);
    EXPECT_FALSE(command->Execute());
    EXPECT_EQ(ORDERMANAGER()->GetSignedOrders(0).size(), 1u);
    EXPECT_TRUE(USERMANAGER()->HasQuestNamed(u"vipname_inprogress"));

    // Both runs return false, so the result cannot tell them apart. The order number noted between
    // them shows that the second run created nothing.
    const int64 last = ORDERMANAGER()->GetLastOrderNumber();
    EXPECT_FALSE(command->Execute()) << "no box is asked: the script is empty";
    EXPECT_EQ(ORDERMANAGER()->GetLastOrderNumber(), last) << "no second order";
    EXPECT_TRUE(ORDERMANAGER()->GetVIPOrders().empty());
}

TEST_F(AirlineOfferCommandsTest, VIPKeysAreRequiredInTheirOrder)
{
    std::string tags = VIPTags(0, 2);
    const struct
    {
        const char* cut;
        const char* record;
    } cases[] = {
        {"<name.st>", "SystemStartVIPOrder - Could not load name parameter."},
        {"<passengerlist>", "SystemStartVIPOrder - Could not load passenger list."},
        {"<mintimeframe.us>", "SystemStartVIPOrder - Could not load mintimeframe parameter."},
        {"<notfromhomeport.b>", "SystemStartVIPOrder - Could not load NotFromHomePort parameter"},
    };
    for (const auto& c : cases)
    {
        // Each pass shortens the same string, so the cases must run from the last tag to the
        // first. After the second cut both the name and the passenger list are missing, yet the
        // list is the one reported, which shows that it is read earlier.
        tags = tags.substr(0, tags.find(c.cut));
        // A new capture for each pass, so that a record from an earlier case cannot satisfy this
        // one.
        objecttest::LogCapture log;
        EXPECT_EQ(questtest::LoadCommand<SystemStartVIPOrder>(tags), nullptr) << c.cut;
        EXPECT_TRUE(questtest::HasRecord(log.Console(), c.record)) << c.record;
    }
}

TEST_F(AirlineOfferCommandsTest, OneOrderIsGeneratedWhateverTheAmount)
{
    const std::string values = "<prizefactor.f>1</prizefactor.f><penaltyfactor.f>1</penaltyfactor.f>"
                               "<mintimeframe.us>3</mintimeframe.us><maxtimeframe.us>3</maxtimeframe.us>"
                               "<maxdelaytime.us>30</maxdelaytime.us>";
    auto three = questtest::LoadCommand<SystemGenerateOrder>(
        values + "<maxpassenger.us>40</maxpassenger.us><targetport.st>fra</targetport.st>"
                 "<startport.st>bkk</startport.st><amount.us>3</amount.us>");
    ASSERT_NE(three, nullptr);
    EXPECT_TRUE(three->Execute());
    // Held by reference, so the later size check sees what the second command did to the market.
    const auto& market = ORDERMANAGER()->GetUnsignedOrders();
    ASSERT_EQ(market.size(), 1u);
    EXPECT_EQ(market.front()->startport, "bkk");
    EXPECT_EQ(market.front()->targetport, "fra");
    EXPECT_EQ(market.front()->timeframe, 3);

    // The amount is left out here and loading still succeeds, so it is optional. Zero passengers
    // is not a failure either: the command returns true and adds nothing.
    auto none = questtest::LoadCommand<SystemGenerateOrder>(
        values + "<maxpassenger.us>0</maxpassenger.us><targetport.st>fra</targetport.st><startport.st>bkk</startport.st>");
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(none->Execute());
    EXPECT_EQ(market.size(), 1u) << "no passengers, no order";

    objecttest::LogCapture log;
    // The start port is missing as well, but the target port is the one reported.
    EXPECT_EQ(questtest::LoadCommand<SystemGenerateOrder>(values + "<maxpassenger.us>40</maxpassenger.us>"), nullptr);
    EXPECT_TRUE(questtest::HasRecord(log.Console(), "SystemGenerateOrder - Could not load targetport parameter."));
}

TEST_F(AirlineOfferCommandsTest, RandomEventsTellWhetherTheyWereApplied)
{
    // The rival's airplane comes first: a flight event without a selection takes player 0's.
    AddAirplane(1, "sin");
    const GameObjectPtr own = AddAirplane(0, "bkk");
    AddEvent(u"fog", "airportevent")->AddVariable<int32>("duration", 60);
    AddEvent(u"engine", "flightevent");
    AddEvent(u"odd", "magnateevent");
    // An unknown port gives an empty pointer, which the assertion below turns into a clear stop.
    const GameObjectPtr bkk = PortController::GetPortId("bkk") ? [] {
        GameObjectPtr port;
        GameObjectManager::GetInstance()->GetObject(PortController::GetPortId("bkk"), &port);
        return port;
    }() : GameObjectPtr();
    ASSERT_TRUE(bkk);
    bkk->AddVariable<STDvector<String>>("porteventlist", {});
    // Looks the variable up by its hash key, although it was added by its text name, to be sure
    // both reach the same list before the events rely on it.
    ASSERT_TRUE(bkk->HasVariable<STDvector<String>>(PORTEVENTLIST));

    // A focus of 0 means that nothing is selected. The port's id stands for a selected object that
    // is not an airplane.
    const struct
    {
        const char16_t* event;
        uint32 focus;
        bool result;
        const char* caption; // empty: no box
    } cases[] = {
        {u"fog", own->GetId(), true, "Success"},
        {u"fog", 0, false, "Failed"},             // an airport event needs a selected airplane
        {u"fog", bkk->GetId(), false, "Failed"},  // ... and an airplane
        {u"engine", 0, false, "Failed"},          // the airplane flies no flight
        {u"odd", own->GetId(), false, "Failed"},
        {u"storm", own->GetId(), false, ""},      // unknown: no box
        {u"", own->GetId(), false, ""},
    };
    for (const auto& c : cases)
    {
        FOCUSSYSTEM()->m_uiFocusId = c.focus;
        auto command = questtest::LoadCommand<SystemStartRandomEvent>("<eventname.wst>" + HexWide(c.event) +
                                                                       "</eventname.wst>");
        ASSERT_NE(command, nullptr);
        // Cases without a box would otherwise still hold the caption of the case before.
        m_caption.clear();
        if (*c.caption)
            Answer(0);
        EXPECT_EQ(command->Execute(), c.result) << ToNarrow(c.event);
        EXPECT_EQ(m_caption, c.caption) << ToNarrow(c.event);
        // An answer still queued means that the expected box never opened. Clearing the script
        // afterwards keeps it from answering the next case's box.
        EXPECT_TRUE(script.empty());
        script.clear();
    }
    // The selected airplane's lastportname is "bkk", so the fog is recorded at that port.
    EXPECT_EQ(bkk->GetVariable<STDvector<String>>(PORTEVENTLIST).back(), "fog") << "at the selected airplane's airport";
}
} // namespace
