/*
 * Checks how the event system filters, orders and times what it sends to handlers. Tests register
 * a Recorder, queue events with Post and call Update with a game time. Update first handles the
 * queue and then runs the ticks and key repeats that have come due, 0.02 apart and starting at 0.
 * The times passed are therefore part of each test: 0.01 brings one tick, -1 none. The event
 * system is a single shared instance, so Fresh removes it before and after each test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "base/application/input/EventSystem.h"
#include "base/utils/ErrorImpl.h"

namespace eventsystemtest
{
namespace
{
// Records what reached it; answers `consume`. Optional hook runs inside the call.
struct Recorder
{
    std::vector<EventData> events;
    // The tick count at each call, at the same index as the event in the list above.
    std::vector<uint32> ticks;
    bool consume = false;
    // A plain function pointer, so a hook cannot capture. Tests reach their own data through
    // static variables instead.
    void (*hook)(Recorder&, const EventData&) = nullptr;

    bool On(const EventData& event)
    {
        events.push_back(event);
        ticks.push_back(EVENTSYSTEM()->GetTicks());
        if (hook)
            hook(*this, event);
        return consume;
    }
    std::size_t Count(int32 type) const
    {
        std::size_t n = 0;
        for (const EventData& e : events)
            n += e.type == type;
        return n;
    }
};

EventCallback* Bind(Recorder& r)
{
    return NewCallback<MethodCallback1Param<Recorder, bool, const EventData&>>(&r, &Recorder::On);
}

// By default a handler takes any key, needs no modifier, has no interval and sits on level 0, the
// lowest.
bool Register(const char* name, Recorder& r, int32 type, int32 key = 0, int32 modifier = 0,
              uint16 interval = 0, uint16 level = 0)
{
    return EVENTSYSTEM()->RegisterCallback(name, Bind(r), type, key, modifier, interval, level);
}

void Post(int32 type, int32 key = 0, int32 value = 0)
{
    EventData e;
    e.type = type;
    e.key = key;
    e.value = value;
    EVENTSYSTEM()->PostEvent(e);
}

class EventSystemTest : public testing::Test
{
protected:
    void SetUp() override { Fresh(); }
    void TearDown() override { Fresh(); }
    static void Fresh()
    {
        if (EventSystem::Exists())
            EVENTSYSTEM()->Destroy();
    }
};
} // namespace

TEST_F(EventSystemTest, TimerTicksFollowGameTime)
{
    Recorder r;
    ASSERT_TRUE(Register("T", r, evtTimer));
    EVENTSYSTEM()->Update(0.01f); // the tick due at 0
    EXPECT_EQ(r.Count(evtTimer), 1u);
    EVENTSYSTEM()->Update(0.11f); // ticks due at 0.02 .. 0.10
    EXPECT_EQ(r.Count(evtTimer), 6u);
    EXPECT_EQ(EVENTSYSTEM()->GetTicks(), 6u);
    // Ticks that catch up carry the time of the update, 0.11, and not the time they were due.
    EXPECT_FLOAT_EQ(r.events.back().time, 0.11f);
    EVENTSYSTEM()->Update(0.115f); // shorter than a tick: none
    EXPECT_EQ(r.Count(evtTimer), 6u);
    EXPECT_FLOAT_EQ(EVENTSYSTEM()->GetTime(), 0.115f);
    EXPECT_FLOAT_EQ(EVENTSYSTEM()->GetTickInterval(), 0.02f);
    EXPECT_FLOAT_EQ(EVENTSYSTEM()->GetMaxFrameStep(), 0.5f);
}

TEST_F(EventSystemTest, TimerIntervalsCountFromRegistrationAcrossTheWrap)
{
    const uint32 wrap = EventSystem::kTickWrap;
    struct Case
    {
        uint32 startTicks;
        uint16 interval;
        std::vector<uint32> expected; // tick counts at the calls during 25 ticks
    };
    // The first call comes one full interval after registration, and the count goes on across the
    // wrap. From wrap - 15 with interval 7 the calls fall at wrap - 8 and wrap - 1, then at wrap +
    // 6, which is 6. The next would be 28 ticks after the start, beyond the 25 that are run.
    const Case cases[] = {
        {100, 10, {110, 120}},
        {wrap - 15, 10, {wrap - 5, 5}},
        {wrap - 15, 7, {wrap - 8, wrap - 1, 6}},
        {wrap - 2, 0, {}},
        {wrap - 2, 1, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.interval);
        Fresh();
        EVENTSYSTEM()->SetTicks(c.startTicks);
        Recorder r;
        Register("T", r, evtTimer, 0, 0, c.interval);
        // Each time lies halfway between two ticks, so one update gives one tick and float
        // rounding cannot shift it.
        for (int i = 0; i < 25; ++i)
            EVENTSYSTEM()->Update(0.01f + 0.02f * float(i));
        EXPECT_EQ(EVENTSYSTEM()->GetTicks(), (c.startTicks + 25) % wrap);
        // Intervals 0 and 1 both mean every tick. Their list in the table is empty because 25
        // calls are checked by count instead.
        if (c.interval > 1)
        {
            EXPECT_EQ(r.ticks, c.expected);
        }
        else
        {
            ASSERT_EQ(r.ticks.size(), 25u); // every tick, through wrap - 1, 0, 1, ...
            EXPECT_EQ(r.ticks[0], wrap - 1);
            EXPECT_EQ(r.ticks[1], 0u);
        }
    }
}

// A timer handler that consumes the tick keeps it from those after it; one with a modifier
// runs only while the modifier is held.
TEST_F(EventSystemTest, AConsumedTickStopsTheWalk)
{
    Recorder first, consumer, later, shifted;
    consumer.consume = true;
    // All four share level 0, where handlers run in the order they were registered. That puts
    // "later" behind the consumer.
    Register("first", first, evtTimer);
    Register("shifted", shifted, evtTimer, 0, kInputShift);
    Register("consumer", consumer, evtTimer);
    Register("later", later, evtTimer);
    EVENTSYSTEM()->Update(0.01f);
    EXPECT_EQ(first.events.size(), 1u);
    EXPECT_EQ(shifted.events.size(), 0u);
    EXPECT_EQ(consumer.events.size(), 1u);
    EXPECT_EQ(later.events.size(), 0u);
    // The queue is handled before the ticks, so shift already counts as held when the tick due at
    // 0.02 runs in this update.
    Post(evtKeyPress, kInputShift);
    EVENTSYSTEM()->Update(0.03f);
    EXPECT_EQ(shifted.events.size(), 1u);
    EXPECT_EQ(later.events.size(), 0u);
}

TEST_F(EventSystemTest, HeldKeysRepeatEveryTickAndDoublePressesAreDropped)
{
    Recorder r;
    Register("P", r, evtKeyPress, 65);
    Register("R", r, evtKeyRepeat, 65);
    Register("U", r, evtKeyRelease, 65);

    Post(evtKeyPress, 65);
    EVENTSYSTEM()->Update(0.01f); // press, then the repeat due at 0
    Post(evtKeyPress, 65);        // the keyboard's own repeat: never reaches handlers
    EVENTSYSTEM()->Update(0.11f); // repeats due at 0.02 .. 0.10
    EXPECT_TRUE(EVENTSYSTEM()->IsKeyDown(65, false));
    Post(evtKeyRelease, 65);
    Post(evtKeyRelease, 65); // not held any more: dropped
    EVENTSYSTEM()->Update(0.115f);

    EXPECT_EQ(r.Count(evtKeyPress), 1u);
    // One repeat in the first update and five in the second. The press repeated by the keyboard
    // adds nothing.
    EXPECT_EQ(r.Count(evtKeyRepeat), 6u);
    EXPECT_EQ(r.Count(evtKeyRelease), 1u);
    EXPECT_FALSE(EVENTSYSTEM()->IsKeyDown(65, true));
    // Several ticks pass here, yet a released key must not repeat.
    EVENTSYSTEM()->Update(0.2f);
    EXPECT_EQ(r.Count(evtKeyRepeat), 6u);
}

TEST_F(EventSystemTest, RepeatsComeInKeyOrderOncePerStep)
{
    Recorder r;
    Register("R", r, evtKeyRepeat);
    // Pressed in the order 90, 40, but each step repeats the held keys from the lowest code up:
    // 40, 90, 40, 90, 40, 90.
    Post(evtKeyPress, 90);
    Post(evtKeyPress, 40);
    EVENTSYSTEM()->Update(0.05f); // steps due at 0, 0.02, 0.04
    ASSERT_EQ(r.events.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(r.events[i].key, i % 2 == 0 ? 40 : 90);
}

TEST_F(EventSystemTest, HigherLevelsRunFirstAndConsumptionStopsTheRest)
{
    std::vector<char> order;
    // Static so that the hooks, which cannot capture, can use it. It is set on each run because it
    // points at a local vector.
    static std::vector<char>* s_order;
    s_order = &order;
    Recorder low, mid1, high, mid2;
    low.hook = [](Recorder&, const EventData&) { s_order->push_back('l'); };
    mid1.hook = [](Recorder&, const EventData&) { s_order->push_back('a'); };
    mid2.hook = [](Recorder&, const EventData&) { s_order->push_back('b'); };
    high.hook = [](Recorder&, const EventData&) { s_order->push_back('h'); };
    // Registered out of level order on purpose. The expected "habl" is level 2, then the two on
    // level 1 in registration order, then level 0.
    Register("low", low, evtKeyPress, 70, 0, 0, 0);
    Register("mid1", mid1, evtKeyPress, 70, 0, 0, 1);
    Register("high", high, evtKeyPress, 70, 0, 0, 2);
    Register("mid2", mid2, evtKeyPress, 70, 0, 0, 1);

    Post(evtKeyPress, 70);
    EVENTSYSTEM()->Update(0.01f);
    EXPECT_EQ(std::string(order.begin(), order.end()), "habl");
    EXPECT_TRUE(EVENTSYSTEM()->IsKeyDown(70, false));

    // Without this release the next press would be dropped as a repeat of a key already held.
    Post(evtKeyRelease, 70);
    mid1.consume = true;
    order.clear();
    Post(evtKeyPress, 70);
    EVENTSYSTEM()->Update(0.015f);
    EXPECT_EQ(std::string(order.begin(), order.end()), "ha");
    // The second argument chooses the view: with false a consumed key counts as up until the next
    // update, with true it counts as down for as long as it is held.
    EXPECT_FALSE(EVENTSYSTEM()->IsKeyDown(70, false)); // consumed for the rest of this update
    EXPECT_TRUE(EVENTSYSTEM()->IsKeyDown(70, true));
    EVENTSYSTEM()->Update(0.016f);
    EXPECT_TRUE(EVENTSYSTEM()->IsKeyDown(70, false));
}

TEST_F(EventSystemTest, CallbackLevelShutsOutOnlyLowerTimedHandlersAndHoldsRemoval)
{
    Recorder timer, key;
    Register("timer", timer, evtTimer, 0, 0, 1, 1);
    Register("key", key, evtKeyPress, 0, 0, 0, 1);
    // Level 3 is above both handlers, yet only the timer one is shut out. Key handlers ignore the
    // callback level.
    EVENTSYSTEM()->SetCallbackLevel(3);
    Post(evtKeyPress, 80);
    EVENTSYSTEM()->Update(0.01f);
    EXPECT_EQ(timer.events.size(), 0u);
    EXPECT_EQ(key.events.size(), 1u);

    EXPECT_TRUE(EVENTSYSTEM()->UnregisterCallback(evtTimer, "timer"));
    // An update would normally drop the marked handler, but a raised level holds that back.
    EVENTSYSTEM()->Update(0.03f);
    // Still listed (only marked) while the level is raised.
    EXPECT_TRUE(EVENTSYSTEM()->UnregisterCallback(evtTimer, "timer"));
    EVENTSYSTEM()->SetCallbackLevel(0);
    EVENTSYSTEM()->Update(0.05f);
    EXPECT_EQ(timer.events.size(), 0u); // removed handlers never run again
    EXPECT_FALSE(EVENTSYSTEM()->UnregisterCallback(evtTimer, "timer"));
    // Handlers are looked up by type and name together, so a timer's name finds nothing among the
    // key presses.
    EXPECT_FALSE(EVENTSYSTEM()->UnregisterCallback(evtKeyPress, "timer"));
}

TEST_F(EventSystemTest, ShiftAndControlGateHandlersWithoutModifier)
{
    struct Case
    {
        std::vector<int32> held;
        bool plain;
        bool shifted;
    };
    // Here 16 is shift and 17 is control. A handler without a modifier needs both to be up, while
    // one that asks for shift runs whether or not control is also down.
    const Case cases[] = {
        {{}, true, false},
        {{16}, false, true},
        {{17}, false, false},
        {{16, 17}, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.held.size());
        Fresh();
        Recorder plain, shifted;
        Register("F5", plain, evtKeyPress, 116);
        Register("Shift+F5", shifted, evtKeyPress, 116, 16);
        // Queued before key 116, so the modifiers already count as held when its press is
        // dispatched in the same update.
        for (int32 k : c.held)
            Post(evtKeyPress, k);
        Post(evtKeyPress, 116);
        EVENTSYSTEM()->Update(0.001f);
        EXPECT_EQ(EVENTSYSTEM()->IsShiftOrControlDown(), !c.held.empty());
        EXPECT_EQ(plain.Count(evtKeyPress), c.plain ? 1u : 0u);
        ASSERT_EQ(shifted.Count(evtKeyPress), c.shifted ? 1u : 0u);
        if (c.shifted)
        {
            // The event names the modifier the handler asked for, also when control is held as
            // well.
            EXPECT_EQ(shifted.events[0].modifier, 16);
        }
    }
}

TEST_F(EventSystemTest, ConsumedModifierDisablesModifierHandlers)
{
    // A consumed shift press counts as not held for the rest of the update, so Shift+F5 finds no
    // modifier. Left unconsumed, the same keys run it.
    for (bool consume : {false, true})
    {
        SCOPED_TRACE(consume);
        Fresh();
        Recorder shiftHandler, shifted;
        shiftHandler.consume = consume;
        Register("Ctrl+Shift", shiftHandler, evtKeyPress, 16, 17);
        Register("Shift+F5", shifted, evtKeyPress, 116, 16);
        Post(evtKeyPress, 17);
        Post(evtKeyPress, 16);
        Post(evtKeyPress, 116);
        EVENTSYSTEM()->Update(0.001f);
        ASSERT_EQ(shiftHandler.events.size(), 1u);
        EXPECT_EQ(shiftHandler.events[0].modifier, 17);
        EXPECT_EQ(shifted.events.size(), consume ? 0u : 1u);
    }
}

TEST_F(EventSystemTest, RemovalWaitsUntilNoDispatchIsRunning)
{
    // Static because the hook cannot capture. The assignments clear what an earlier run of the
    // test in the same process left behind.
    static Recorder a, b, late;
    a = Recorder();
    b = Recorder();
    late = Recorder();
    a.hook = [](Recorder&, const EventData&)
    {
        // The handler removes itself while its own call is running, so its callback must stay
        // alive at least until the call returns.
        EVENTSYSTEM()->UnregisterCallback(evtTimer, "a");
        EVENTSYSTEM()->UnregisterCallback(evtTimer, "b");
        Register("late", late, evtTimer);
        // A nested frame (a modal loop) must not free handlers the outer walk holds.
        EVENTSYSTEM()->Update(EVENTSYSTEM()->GetTime());
        // Returns true because "b" is still listed, merely marked: the nested update must not have
        // dropped it.
        EXPECT_TRUE(EVENTSYSTEM()->UnregisterCallback(evtTimer, "b"));
    };
    Register("a", a, evtTimer);
    Register("b", b, evtTimer);
    EVENTSYSTEM()->Update(0.001f);
    EXPECT_EQ(a.events.size(), 1u);
    EXPECT_EQ(b.events.size(), 0u);    // marked before its turn: skipped
    EXPECT_EQ(late.events.size(), 1u); // registered during the walk, reached in it
    // The outer update has finished, so both marked handlers are gone and can no longer be found.
    EXPECT_FALSE(EVENTSYSTEM()->UnregisterCallback(evtTimer, "a"));
    EXPECT_FALSE(EVENTSYSTEM()->UnregisterCallback(evtTimer, "b"));
    EVENTSYSTEM()->Update(0.03f);
    EXPECT_EQ(late.events.size(), 2u);
}

TEST_F(EventSystemTest, CharacterFilter)
{
    struct Case
    {
        int32 value;
        bool passes;
    };
    // Letters, digits, space and some punctuation pass. The last entry, 0x1003F, keeps 0x3F in its
    // low 16 bits, which is '?', so it is refused like a plain question mark.
    const Case cases[] = {
        {'a', true},  {'Z', true},  {'7', true},  {' ', true},  {'#', true},      {'+', true},
        {',', true},  {'-', true},  {'.', true},  {'_', true},  {'|', true},      {'@', true},
        {0xE9, true}, {'/', true},  {'?', false}, {'(', false}, {'!', false},     {'"', false},
        {'$', false}, {'*', false}, {':', false}, {'<', false}, {'[', false},     {'\\', false},
        {'^', false}, {'`', false}, {'{', false}, {'}', false}, {'~', false},     {167, false},
        {176, false}, {178, false}, {179, false}, {180, false}, {0x1003F, false}, // only the low 16 bits are
                                                                                  // the character
    };
    Recorder r;
    Register("C", r, evtChar);
    for (const Case& c : cases)
    {
        Post(evtChar, 0, c.value);
        EVENTSYSTEM()->Update(0.001f);
        EXPECT_EQ(r.events.size() == 1, c.passes) << c.value;
        // Emptied for each case, so the size check above speaks of one character alone.
        r.events.clear();
    }
    // The slash key typed: its character reaches text input and its press a binding of the key.
    Recorder key;
    Register("K", key, evtKeyPress, 191);
    Post(evtKeyPress, 191, 0);
    Post(evtChar, 0, '/');
    EVENTSYSTEM()->Update(0.002f);
    ASSERT_EQ(r.events.size(), 1u);
    EXPECT_EQ(r.events[0].value, '/');
    EXPECT_EQ(key.Count(evtKeyPress), 1u);
}

TEST_F(EventSystemTest, OutOfRangeCodesAreRejectedBeforeDispatch)
{
    // Static because a member function of a local struct cannot use the ordinary locals around it.
    static std::vector<WString> s_errors;
    s_errors.clear();
    struct Sink
    {
        void On(const WString& text) { s_errors.push_back(text); }
    } sink;
    ERROR()->SetErrorListener(
        NewCallback<MethodCallback1Param<Sink, void, const WString&>>(&sink, &Sink::On));

    Recorder r;
    // Listens to each valid type, so a bad event that slipped through under any of them would be
    // seen.
    for (int32 type = 1; type < EventSystem::kTypeCount; ++type)
        Register("all", r, type);
    EXPECT_FALSE(Register("bad", r, 12));
    EXPECT_FALSE(Register("bad", r, 0));
    EXPECT_FALSE(EVENTSYSTEM()->RegisterCallback("null", nullptr, evtTimer, 0, 0, 0, 0));
    EXPECT_FALSE(EVENTSYSTEM()->UnregisterCallback(-1, "all"));
    // Four calls above are refused, but only two of them report an error. The number is kept so
    // that the errors from the bad events can be counted apart.
    const std::size_t refusals = s_errors.size();
    EXPECT_EQ(refusals, 2u);

    for (int32 type : {12, -1, 1000, 0x7FFFFFFF})
        Post(type, 1, 1);
    // A valid event behind the four bad ones shows that they do not hold up the queue.
    Post(evtMouseWheel, 0, -120);
    EVENTSYSTEM()->Update(-1.0f); // no timer due
    // The listener points at the local sink, so it must be taken off before the test ends.
    ERROR()->SetErrorListener(nullptr);

    ASSERT_EQ(r.events.size(), 1u);
    EXPECT_EQ(r.events[0].type, evtMouseWheel);
    EXPECT_EQ(s_errors.size() - refusals, 4u);
}

TEST_F(EventSystemTest, MouseMovesToTheSamePlaceAreDropped)
{
    Recorder r;
    Register("M", r, evtMouseMove);
    // Position is packed as x in the low 16 bits and y in the high 16, both signed: 0xFFFB is
    // 65531, and less 65536 that is -5.
    const int32 pos = int32(uint32(0xFFFB) | (uint32(20) << 16)); // x -5, y 20
    Post(evtMouseMove, 0, pos);
    Post(evtMouseMove, 0, pos);
    Post(evtMouseMove, 0, 0);
    EVENTSYSTEM()->Update(-1.0f);
    EXPECT_EQ(r.events.size(), 2u);
    // They start at 1 so that the zeros below show that the call really wrote them.
    int32 x = 1, y = 1;
    EVENTSYSTEM()->GetMousePosition(x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    // The same place as the first move, but the mouse has been at 0, 0 since, so this one counts
    // as a move.
    Post(evtMouseMove, 0, pos);
    EVENTSYSTEM()->Update(-1.0f);
    EVENTSYSTEM()->GetMousePosition(x, y);
    EXPECT_EQ(x, -5);
    EXPECT_EQ(y, 20);
}

TEST_F(EventSystemTest, ClearDropsHandlersQueueAndKeysButKeepsTheClock)
{
    Recorder r;
    Register("T", r, evtTimer);
    Post(evtKeyPress, 65);
    // Ticks due at 0, 0.02 and 0.04 make the 3 that must survive Clear.
    EVENTSYSTEM()->Update(0.05f);
    // Left in the queue without an Update, so that Clear has something waiting to drop.
    Post(evtKeyRelease, kInputMouseLeft);
    EXPECT_TRUE(EVENTSYSTEM()->IsLeftReleaseQueued());
    EVENTSYSTEM()->SetCallbackLevel(2);
    EVENTSYSTEM()->Clear();

    EXPECT_FALSE(EVENTSYSTEM()->IsLeftReleaseQueued());
    EXPECT_FALSE(EVENTSYSTEM()->IsKeyDown(65, true));
    EXPECT_EQ(EVENTSYSTEM()->GetTicks(), 3u);
    EXPECT_EQ(EVENTSYSTEM()->GetCallbackLevel(), 2);
    EVENTSYSTEM()->Update(0.07f); // the next tick is due at 0.06, not from 0 again
    EXPECT_EQ(EVENTSYSTEM()->GetTicks(), 4u);
    // The fourth tick has run, but Clear removed the handler, so it still has its first three
    // calls.
    EXPECT_EQ(r.events.size(), 3u);
}
} // namespace eventsystemtest
