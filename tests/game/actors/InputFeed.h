#pragma once
// Keys and the mouse for the steering tests, through the real event system: the event is
// posted and dispatched at once, so the held keys and the mouse position follow it.
#include "base/application/input/EventSystem.h"
#include "base/utils/EventData.h"

namespace inputfeed
{
inline void Post(int32 type, int32 key, int32 value = 0)
{
    EventData event;
    event.type = type;
    event.key = key;
    event.value = value;
    EVENTSYSTEM()->PostEvent(event);
    EVENTSYSTEM()->Update(EVENTSYSTEM()->GetTime());
}
} // namespace inputfeed
