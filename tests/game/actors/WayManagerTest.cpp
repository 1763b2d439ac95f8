#include <gtest/gtest.h>

#include "base/application/input/EventSystem.h"
#include "base/utils/EventData.h"
#include "game/actors/WayManager.h"

namespace
{
int s_iWayCalls = 0;
int s_iOtherCalls = 0;

bool WayHandler(const EventData&)
{
    ++s_iWayCalls;
    return false;
}

bool OtherHandler(const EventData&)
{
    ++s_iOtherCalls;
    return false;
}

EventCallback* Handler(bool (*function)(const EventData&))
{
    return NewCallback<FunctionCallback1Param<bool, const EventData&>>(function);
}
} // namespace

// The shutdown takes the way handler out of the three key lists and nothing else: a
// handler of another name on the same keys, and one of the way's name on the mouse, stay.
TEST(WayManager, ShutdownDropsOnlyTheWayKeyHandlers)
{
    EVENTSYSTEM()->Clear();
    for (int32 type : {evtKeyPress, evtKeyRepeat, evtKeyRelease})
    {
        ASSERT_TRUE(EVENTSYSTEM()->RegisterCallback(WayManager::kHandlerName, Handler(&WayHandler), type, 0, 0, 1, 0));
        ASSERT_TRUE(EVENTSYSTEM()->RegisterCallback("Other", Handler(&OtherHandler), type, 0, 0, 1, 0));
    }
    ASSERT_TRUE(EVENTSYSTEM()->RegisterCallback(WayManager::kHandlerName, Handler(&WayHandler), evtMouseMove, 0, 0, 1, 0));
    WAYMANAGER()->Shutdown();
    EVENTSYSTEM()->Update(0.0f);

    s_iWayCalls = s_iOtherCalls = 0;
    for (int32 type : {evtKeyPress, evtKeyRelease, evtMouseMove})
    {
        EventData event;
        event.type = type;
        event.key = type == evtMouseMove ? 0 : 'A';
        // A move to where the pointer already is reaches no handler.
        event.value = type == evtMouseMove ? (10 | 20 << 16) : 0;
        EVENTSYSTEM()->PostEvent(event);
    }
    EVENTSYSTEM()->Update(0.0f);
    EXPECT_EQ(s_iWayCalls, 1) << "only the mouse handler of the way's name is left";
    EXPECT_GE(s_iOtherCalls, 1) << "the other name's key handlers stay";
    EVENTSYSTEM()->Destroy();
    WAYMANAGER()->Destroy();
}

TEST(WayManager, ShutdownWithoutAnEventSystemDoesNothing)
{
    if (EventSystem::Exists())
        EVENTSYSTEM()->Destroy();
    WAYMANAGER()->Shutdown();
    EXPECT_FALSE(EventSystem::Exists());
    WAYMANAGER()->Destroy();
}
