// The visitors' departure: when a visit ends, the guestbook entry of a leaver, the mood texts
// over a visitor and in its message list, and the end of a visitor the exit let out.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "base/ai/AISystemImpl.h"
#include "base/ai/AnimCodes.h"
#include "base/ai/CAIWeatherSystemImpl.h"
#include "base/ai/CDateImpl.h"
#include "base/ai/CalendarLogic.h"
#include "base/ai/NeedCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/MTRand.h"
#include "game/airline/PortController.h"
#include "game/people/PeopleHost.h"
#include "game/people/VisitorAIController.h"
#include "tests/base/gameobject/DataTreeTestSupport.h"

namespace visitordeparturetest
{
using Texts = std::vector<std::string>;

// Keeps each object's message list as the message system would.
class ListsHost : public PeopleHost
{
public:
    // Only the label is kept, since the tests compare keys and not the translated text.
    void AddObjectMessage(uint32 objectId, const String& label, const WString&) override
    {
        lists[objectId].push_back(std::string(label.begin(), label.end()));
    }
    // Erasing the entry is enough, as reading it through the map's index operator later gives an
    // empty list.
    void ClearObjectMessages(uint32 objectId) override { lists.erase(objectId); }
    std::map<uint32, Texts> lists;
};

// Runs a real controller on a small data tree. It is reached directly for the calls under test,
// while its messages come back through m_host.
class VisitorDepartureTest : public objecttest::DataTreeTest
{
protected:
    void SetUp() override
    {
        DataTreeTest::SetUp();
        // Declares the type of the setting that the next file gives. Both files have to be in
        // place before StartData.
        WriteData("datatypes.ini", "acceptedsatisfaction = float\n");
        WriteData("controller/visitorai.ini", "acceptedsatisfaction = 0.4\n");
        StartData();
        AnimCodes::InitializeTables();
        NeedCodes::InitializeTables();
        // The object manager is shared by the process, so objects left by earlier tests, a
        // guestbook or an exit for instance, must go first.
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        // An hour of a visit is 600 ticks at this rate.
        CALENDARLOGIC()->SetTicksPerMinute(10);
        // Ten o'clock lies within the 6 to 22 opening hours of the test airport, so no visit ends
        // because of the hour unless a test moves it.
        CALENDARLOGIC()->m_Date.m_uHour = 10;
        // Dry weather is the starting point, because rain changes both the text over the visitor
        // and its message list.
        AIWEATHERSYSTEM()->m_fCurrentWeather = 0.0f;
        PeopleHost::Install(&m_host);
        m_controller = new VisitorAIController;
        // The controller is registered under its name and the fixture never deletes it itself. The
        // plain pointer is not to be used after AISYSTEM()->Release() in TearDown.
        AISYSTEM()->AddController("visitorai", m_controller);
    }
    void TearDown() override
    {
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        PortController::Clear();
        AISYSTEM()->Release();
        AIWEATHERSYSTEM()->Destroy();
        CALENDARLOGIC()->SetTicksPerMinute(1);
        CALENDARLOGIC()->m_Date.m_uHour = 0;
        // The host is a member of the fixture and dies with it, so the global pointer to it has to
        // be cleared first.
        PeopleHost::Install(nullptr);
        NeedCodes::Release();
        AnimCodes::Release();
        DataTreeTest::TearDown();
    }

    // The failed add is reported with EXPECT_TRUE because ASSERT_TRUE can only be used in
    // functions returning void, and this one returns the object.
    static GameObjectPtr Add(const char16_t* name, const char16_t* folder)
    {
        GameObjectPtr object(new GameObject(name, folder, false));
        object->SetId(GameObjectManager::GetInstance()->NextId());
        EXPECT_TRUE(GameObjectManager::GetInstance()->AddObject(object));
        return object;
    }
    // A content visitor: rest (a rated need) and surroundings at one half, variety at 1,
    // standing, with an indication and a history.
    static GameObjectPtr AddVisitor()
    {
        GameObjectPtr visitor = Add(u"visitor", u"visitor");
        GameObject& o = *visitor;
        // Need code 10 is the one whose satisfaction is read from satrest, so the two lines belong
        // together.
        o.AddVariable<STDvector<NeedCode>>("needlist", {NeedCode(10)});
        o.AddVariable<float>("satrest", 0.5f);
        // One half still counts as content. The guestbook test lowers the decoration to 0.49 and
        // gets the complaint instead.
        for (const char* key : {"animalworld", "satdecoration", "satplants", "satcleanness"})
            o.AddVariable<float>(key, 0.5f);
        o.AddVariable<float>("satanimaldiversity", 1.0f);
        o.AddVariable<float>("satisfaction", 0.7f);
        o.AddVariable<STDvector<float>>("listsatisfaction", {});
        o.AddVariable<AnimCode>("animation", AnimCode(110));
        o.AddVariable<int32>("aistate", 2);
        // A leftover text, so that a test expecting an empty indication proves that it was really
        // cleared.
        o.AddVariable<WString>("indicationobjectvisualisation", u"old");
        o.AddVariable<WString>("objectname", u"Ann");
        o.AddVariable<uint32>("attractivenesslevel", 3);
        // A visit just begun. With neither a duration nor an airport set, only the history can end
        // it.
        o.AddVariable<int64>("visittime", 0);
        return visitor;
    }
    // The guestbook of five entries.
    static GameObjectPtr AddGuestbook()
    {
        GameObjectPtr book = Add(u"guestbook", u"special");
        // This flag opens the book for entries. One test turns it off and expects nothing to be
        // written.
        book->AddVariable<bool>("blog", true);
        book->AddVariable<uint32>("blogsize", 5);
        for (const char* list : {"blogtextlabellist"})
            book->AddVariable<STDvector<String>>(list, {});
        // Text key, author, satisfaction and level are kept in four lists that grow in step, one
        // value in each for every entry.
        book->AddVariable<STDvector<WString>>("blogauthorlist", {});
        book->AddVariable<STDvector<float>>("blogsatisfactionlist", {});
        book->AddVariable<STDvector<uint32>>("bloglevellist", {});
        return book;
    }
    // Replaces the whole history, oldest value first, since the controller looks at the end of the
    // list.
    static void History(const GameObjectPtr& visitor, std::vector<float> values)
    {
        visitor->GetVariable<STDvector<float>>(LISTSATISFACTION).assign(values.begin(), values.end());
    }
    static std::string Indication(const GameObjectPtr& visitor)
    {
        const WString& text = visitor->GetVariable<WString>(INDICATIONOBJECTVISUALISATION);
        return std::string(text.begin(), text.end());
    }
    // Updates with room for count texts and returns what the host holds afterwards. Tests that
    // want only the indication pass a count of 0 to UpdateCondition themselves.
    Texts Listed(const GameObjectPtr& visitor, int32 count)
    {
        m_controller->UpdateCondition(visitor, count);
        return m_host.lists[visitor->GetId()];
    }

    ListsHost m_host;
    VisitorAIController* m_controller = nullptr;
};

// More than five of the last ten values must be low, so five are not enough and six are. The
// number is not scaled down for a short history: six low values out of six end the visit, five out
// of five do not.
TEST_F(VisitorDepartureTest, UnhappinessEndsAVisitWhenMoreThanHalfTheLastTenValuesFallShort)
{
    ASSERT_FLOAT_EQ(m_controller->GetAcceptedSatisfaction(), 0.4f);
    // The second value equals the accepted satisfaction exactly, so the comparison has to be
    // strictly less for it not to count as low.
    const float low = 0.3f, ok = 0.4f;
    const struct
    {
        const char* what;
        std::vector<float> history;
        bool leaves;
    } cases[] = {
        {"5 of the last 10", {low, low, low, ok, ok, ok, ok, ok, low, low}, false},
        {"6 of the last 10", {low, low, low, ok, ok, ok, ok, low, low, low}, true},
        {"older values do not count",
         {low, low, low, ok, ok, ok, ok, ok, ok, low, low, low, low, low},
         false},
        {"6 of 6", {low, low, low, low, low, low}, true},
        {"5 of 5", {low, low, low, low, low}, false},
        {"the accepted value itself is no low one", {ok, ok, ok, ok, ok, ok, ok, ok, ok, ok}, false},
        {"no history", {}, false},
    };
    for (const auto& c : cases)
    {
        const GameObjectPtr visitor = AddVisitor();
        History(visitor, c.history);
        EXPECT_EQ(m_controller->CheckVisitEnd(visitor), c.leaves) << c.what;
    }
}

// Two further reasons to leave, each tested on a visitor for whom the other does not apply.
TEST_F(VisitorDepartureTest, TheHoursSpentAndAClosedAirportEndAVisit)
{
    GameObjectPtr visitor = AddVisitor();
    visitor->AddVariable<int32>("durationvisit", 1); // 600 ticks
    visitor->GetVariable<int64>(VISITTIME) = 599;
    EXPECT_FALSE(m_controller->CheckVisitEnd(visitor)) << "0.998 of the visit";
    visitor->GetVariable<int64>(VISITTIME) = 600;
    EXPECT_TRUE(m_controller->CheckVisitEnd(visitor));

    // The visitor names its airport by the object's name, and the port also has to be registered
    // before it can be found.
    GameObjectPtr port = Add(u"berlin", u"port");
    port->AddVariable<bool>("port", true);
    port->AddVariable<uint32>("openingbeginhour", 6);
    port->AddVariable<uint32>("openingendhour", 22);
    PortController::RegisterPort(port->GetId());
    // A new visitor with no duration and no ticks spent, so only the airport's hours can send it
    // away.
    visitor = AddVisitor();
    visitor->AddVariable<String>("lastportname", "berlin");
    EXPECT_FALSE(m_controller->CheckVisitEnd(visitor)) << "open at 10";
    // The closing hour itself already counts as closed: at 22 an airport open from 6 to 22 lets
    // nobody stay.
    CALENDARLOGIC()->m_Date.m_uHour = 22;
    EXPECT_TRUE(m_controller->CheckVisitEnd(visitor)) << "closed at once, early in the visit";
    // The hour is still 22, so this shows that a name that matches no port is not treated as a
    // closed one.
    visitor->GetVariable<String>(LASTPORTNAME) = "nowhere";
    EXPECT_FALSE(m_controller->CheckVisitEnd(visitor)) << "an unknown airport";
}

// The draws are recorded first and then replayed from the same seed, so the key expected of each
// visitor is known in advance. This works only while every departure uses exactly one draw,
// including those that write nothing.
TEST_F(VisitorDepartureTest, ALeaverWritesWhatTheDrawPicksIntoTheGuestbook)
{
    const GameObjectPtr book = AddGuestbook();
    // The draws of a seed and the key each gives a visitor content with everything but the
    // decoration; every other draw of 8 or 9 comes to a visitor without needs, who writes
    // nothing.
    std::vector<uint32> draws;
    MTRAND()->Seed(17);
    // RandIntMax includes its upper limit, so the values run from 0 to 9 and match the ten keys
    // below one to one.
    for (int i = 0; i < 100; ++i)
        draws.push_back(MTRAND()->RandIntMax(9));
    const char* content[] = {"animalworld_ok", "animalworld_ok", "animaldiversity_ok", "animaldiversity_ok",
                             "decoration",     "decoration",     "plants_ok",          "cleanness_ok",
                             "rest_ok",        "rest_ok"};
    std::map<std::string, int> written;
    int needless = 0;
    MTRAND()->Seed(17);
    for (std::size_t i = 0; i < draws.size(); ++i)
    {
        const uint32 draw = draws[i];
        // Emptied for each visitor, so that exactly one key has to appear and the five entries of
        // the book never fill up. The satisfaction and level lists are left to run on, which is
        // why only their last value is read.
        book->GetVariable<STDvector<String>>(BLOGTEXTLABELLIST).clear();
        book->GetVariable<STDvector<WString>>(BLOGAUTHORLIST).clear();
        const GameObjectPtr visitor = AddVisitor();
        // Just under one half, which turns the decoration's key into the one without _ok.
        visitor->GetVariable<float>(SATDECORATION) = 0.49f;
        // Draws of 8 and 9 speak of a need. Taking the needs away at even turns only lets the same
        // draws be seen both with and without a need to write about.
        const bool withoutNeeds = draw >= 8 && i % 2 == 0;
        if (withoutNeeds)
            visitor->GetVariable<STDvector<NeedCode>>(NEEDLIST).clear();
        visitor->AddVariable<int32>("durationvisit", 1);
        // The full 600 ticks of a one-hour visit, so each visitor is due to leave and comes to the
        // guestbook.
        visitor->GetVariable<int64>(VISITTIME) = 600;
        ASSERT_TRUE(m_controller->CheckVisitEnd(visitor));
        const auto& keys = book->GetVariable<STDvector<String>>(BLOGTEXTLABELLIST);
        if (withoutNeeds)
        {
            EXPECT_TRUE(keys.empty()) << "no needs, draw " << draw;
            ++needless;
            // Nothing was written, so the checks of the entry would have no value to read.
            continue;
        }
        ASSERT_EQ(keys.size(), 1u) << draw;
        EXPECT_EQ(keys[0], content[draw]) << draw;
        ++written[std::string(keys[0].begin(), keys[0].end())];
        EXPECT_FLOAT_EQ(book->GetVariable<STDvector<float>>(BLOGSATISFACTIONLIST).back(), 0.7f);
        EXPECT_EQ(book->GetVariable<STDvector<uint32>>(BLOGLEVELLIST).back(), 3u);
        EXPECT_EQ(book->GetVariable<STDvector<WString>>(BLOGAUTHORLIST).back(), u"Ann");
    }
    // The ten places of the table hold six different keys, as four of them stand there twice.
    EXPECT_EQ(written.size(), 6u) << "every key came up";
    // Guards the branch above: if no visitor without needs came up, its check would have passed
    // without being run.
    EXPECT_GT(needless, 0);
}

// The guestbook is a side effect and must never decide whether the visit ends. One visitor is
// asked again and again while the book is missing, closed, and open with a size of 0.
TEST_F(VisitorDepartureTest, AGuestbookClosedMissingOrOfNoPagesTakesNoEntryAndTheVisitorStillLeaves)
{
    const GameObjectPtr visitor = AddVisitor();
    // Six values of 0 are more than five low ones, which ends the visit at every call below.
    History(visitor, {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f});
    EXPECT_TRUE(m_controller->CheckVisitEnd(visitor)) << "no guestbook";
    const GameObjectPtr book = AddGuestbook();
    book->GetVariable<bool>(BLOG) = false;
    EXPECT_TRUE(m_controller->CheckVisitEnd(visitor));
    EXPECT_TRUE(book->GetVariable<STDvector<String>>(BLOGTEXTLABELLIST).empty());
    book->GetVariable<bool>(BLOG) = true;
    book->GetVariable<uint32>(BLOGSIZE) = 0;
    EXPECT_TRUE(m_controller->CheckVisitEnd(visitor));
    EXPECT_TRUE(book->GetVariable<STDvector<String>>(BLOGTEXTLABELLIST).empty()) << "a book of no pages";
    // The end of a visit and leaving are separate steps: the visit is over here, but without an
    // exit in the world TryLeave has nowhere to send the visitor.
    EXPECT_FALSE(m_controller->TryLeave(visitor)) << "no exit: the visitor stays";
}

// The indication holds one text at most, while the list takes up to count texts in order of
// urgency. Some moods, such as a lack of money or resting, appear only in the list.
TEST_F(VisitorDepartureTest, TheMostPressingTextShowsOverTheVisitorAndTheListHoldsTheRest)
{
    const struct
    {
        const char* what;
        // A plain function pointer is enough, because lambdas without captures convert to it. Each
        // one changes the content visitor just before the update.
        void (*make)(GameObject&);
        const char* indication;
        int32 count;
        Texts listed;
    } cases[] = {
        {"content", [](GameObject&) {}, "", 5, {"happy"}},
        {"ill", [](GameObject& o) { o.AddVariable<String>("disease", "flu"); }, "health", 5, {"health"}},
        {"narcotized",
         [](GameObject& o) { o.GetVariable<int32>(AISTATE) = 22; },
         "health",
         5,
         {"narcotized"}},
        {"ill and narcotized, three texts",
         [](GameObject& o)
         {
             o.AddVariable<String>("disease", "flu");
             o.GetVariable<int32>(AISTATE) = 22;
             // No rest at all would normally give a text too. The list has room for a third one,
             // yet only the two about health are expected.
             o.GetVariable<float>(HashKey("satrest")) = 0.0f;
         },
         "health",
         3,
         {"health", "narcotized"}},
        {"resting serves a rated need",
         [](GameObject& o) { o.GetVariable<AnimCode>(ANIMATION) = AnimCode(202); },
         "",
         5,
         {"rest_ok", "happy"}},
        {"the same with room for one",
         [](GameObject& o) { o.GetVariable<AnimCode>(ANIMATION) = AnimCode(202); },
         "",
         1,
         {"rest_ok"}},
        {"short of money",
         [](GameObject& o)
         {
             // Two in hand against a least amount of 3. The visitor is listed as happy all the
             // same, so this text does not displace the good mood.
             o.AddVariable<int32>("money", 2);
             o.AddVariable<int32>("minmoney", 3);
         },
         "",
         5,
         {"nomoney", "happy"}},
        {"tired and in dirt",
         [](GameObject& o)
         {
             // Both values are low and both are listed, but only the rest is shown over the
             // visitor. Being troubled also keeps happy off the list.
             o.GetVariable<float>(HashKey("satrest")) = 0.1f;
             o.GetVariable<float>(SATCLEANNESS) = 0.2f;
         },
         "rest",
         5,
         {"rest", "cleanness"}},
        {"a tired rioter minds no dirt",
         [](GameObject& o)
         {
             o.GetVariable<float>(HashKey("satrest")) = 0.1f;
             o.GetVariable<float>(SATCLEANNESS) = 0.2f;
             // The same values as in the case before. Only this flag differs, so it alone must
             // take the cleanness off the list.
             o.AddVariable<bool>("rioter", true);
         },
         "rest",
         5,
         {"rest"}},
        {"the surroundings in order",
         [](GameObject& o)
         {
             // All four are at 0, so the order of the list comes from the controller and not from
             // how low a value is. The shown text has a key of its own, lowanimalworld, unlike the
             // listed one.
             for (const char* key : {"animalworld", "satanimaldiversity", "satdecoration", "satplants"})
                 o.GetVariable<float>(HashKey(key)) = 0.0f;
         },
         "lowanimalworld",
         5,
         {"animalworld", "animaldiversity", "decoration", "plants"}},
    };
    for (const auto& c : cases)
    {
        const GameObjectPtr visitor = AddVisitor();
        c.make(*visitor);
        // Updated three times over, so the indication has to hold when nothing about the visitor
        // changes.
        for (int tick = 0; tick < 3; ++tick)
            m_controller->UpdateCondition(visitor, 0);
        EXPECT_EQ(Indication(visitor), c.indication) << c.what;
        // An entry put in beforehand must be gone afterwards, which shows that the list is rebuilt
        // and not added to.
        m_host.lists[visitor->GetId()] = {"stale"};
        EXPECT_EQ(Listed(visitor, c.count), c.listed) << c.what;
    }
}

TEST_F(VisitorDepartureTest, RainWithoutAnUmbrellaTroublesTheVisitor)
{
    const GameObjectPtr visitor = AddVisitor();
    // The visitor has no umbrella and is otherwise content, so the weather alone accounts for the
    // text.
    AIWEATHERSYSTEM()->m_fCurrentWeather = 0.9f;
    m_controller->UpdateCondition(visitor, 0);
    EXPECT_EQ(Indication(visitor), "badweather");
    // There is room for two texts, and a content visitor would be listed as happy in dry weather.
    // Rain keeps that out.
    EXPECT_EQ(Listed(visitor, 2), Texts{"badweather"}) << "the rest waits while it rains";
}

// The visitor is removed only if it is inactive and its location is empty. A visitor in the lounge
// has merely changed places, and an active one has not gone through yet.
TEST_F(VisitorDepartureTest, AVisitorThePortalPutOutOfEveryLocationIsGone)
{
    const GameObjectPtr exit = Add(u"locationexit_exit", u"door");
    exit->AddVariable<bool>("portal", true);
    const struct
    {
        const char* what;
        bool active;
        const char16_t* location;
        bool gone;
    } cases[] = {
        {"out of every location", false, u"", true},
        {"in another location", false, u"lounge", false},
        {"still active", true, u"", false},
    };
    for (const auto& c : cases)
    {
        const GameObjectPtr visitor = AddVisitor();
        visitor->AddVariable<bool>("active", c.active);
        visitor->AddVariable<String>("appstate", String());
        visitor->AddVariable<WString>("applocation", WString(c.location));
        EXPECT_EQ(VisitorAIController::RemoveIfLeft(visitor, exit), c.gone) << c.what;
        // The local handle keeps the object alive after its removal, so its id can still be read
        // to ask whether the manager has forgotten it.
        EXPECT_EQ(GameObjectManager::GetInstance()->PeekObject(visitor->GetId()) == nullptr, c.gone)
            << c.what;
    }
    const GameObjectPtr visitor = AddVisitor();
    visitor->AddVariable<bool>("active", false);
    // A second visitor takes the place of the exit. It has no portal flag, so the inactive one
    // must not be removed.
    EXPECT_FALSE(VisitorAIController::RemoveIfLeft(visitor, AddVisitor())) << "not a portal";
}
} // namespace visitordeparturetest
