#pragma once
// One input or timer event as it travels through the event queue; the same 24 bytes are
// the record of the event record file. It lives with the utilities so that every library
// can take timer callbacks; the event system itself belongs to the application.
#include "base/utils/Callback.h"
#include "base/utils/Types.h"

// Event codes; 0 is not used.
enum EventType : int32
{
    evtChar = 1,             // value: one UTF-16 code unit
    evtTimer = 2,            // one per tick interval of game time
    evtMouseMove = 3,        // value: x in the low, y in the high 16 bits
    evtMouseWheel = 4,       // value: signed delta, 120 per notch
    evtKeyPress = 5,         // key: input code
    evtKeyRepeat = 6,        // key: input code, one per tick for every held key
    evtKeyRelease = 7,       // key: input code
    evtDoubleClick = 8,      // key: 256, 257 or 258
    evtDirectMouseMoveX = 9, // value: relative motion
    evtDirectMouseMoveY = 10,
    evtDirectMouseMoveZ = 11,
};

// Input codes beyond the virtual-key range.
constexpr int32 kInputMouseLeft = 256;
constexpr int32 kInputMouseMiddle = 257;
constexpr int32 kInputMouseRight = 258;
constexpr int32 kInputShift = 16;
constexpr int32 kInputControl = 17;

struct EventData
{
    int32 type = 0;
    int32 key = 0;      // input code of key and button events, else 0
    int32 modifier = 0; // 0 as posted; the dispatcher writes a handler's modifier key here
    int32 value = 0;
    int32 reserved = 0; // carried along, read by nobody
    float time = 0.0f;  // game time, set when the event leaves the queue
};
static_assert(sizeof(EventData) == 24, "EventData is a 24-byte file record");

// A handler of events: true when it took the event.
using EventCallback = Callback1Param<bool, const EventData&>;
