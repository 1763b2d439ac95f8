#pragma once
// What the GUI needs of the application's event, input and cursor systems. The
// application installs it at start-up (SetGuiHost). Without a host: handlers are not
// registered (the callback is freed), a tick is 0.02 s, the clock stands still, the pointer
// is at (0, 0), no key is held, the dispatch level is kept here, nothing is replayed,
// cursors are not shown and message boxes play no sound.
#include "base/utils/EventData.h"
#include "base/utils/Types.h"

namespace gui
{
// Cursor numbers of the data-defined cursor list.
enum CursorNumber : int32
{
    cursorStandard = 2,
    cursorOver = 3,
    cursorPressed = 4,
    cursorLoad = 5,
};

// The virtual-key code of Enter, which buttons and focus handling test.
constexpr int32 kKeyReturn = 13;

class IGuiHost
{
public:
    virtual ~IGuiHost() = default;
    // Takes the callback; as the event system's RegisterCallback.
    virtual bool RegisterCallback(const String& name, EventCallback* callback, int32 type, int32 key,
                                  int32 modifier, uint16 interval, uint16 level) = 0;
    virtual bool UnregisterCallback(int32 type, const String& name) = 0;
    // Game seconds of one timer tick.
    virtual float GetTickLength() const = 0;
    // Seconds of the application's steady clock, for what must keep to real time while
    // frames take long (the load bar's fade); the origin is of no account. A clock that
    // stands still makes each frame count as one tick.
    virtual float GetClockSeconds() const { return 0.0f; }
    virtual void GetMousePosition(int32& x, int32& y) const = 0;
    virtual bool IsKeyHeld(int32 key) const = 0;
    virtual uint16 GetDispatchLevel() const = 0;
    virtual void SetDispatchLevel(uint16 level) = 0;
    virtual bool IsReplaying() const = 0;
    virtual void SetCursor(int32 number) = 0;
    // Shows the cursor even where the cursor system keeps it hidden.
    virtual void ForceCursor(int32 number) { SetCursor(number); }
    // The audio system's one message sound (0: none). Playing releases the current one,
    // then makes the file's sound current and plays it once while audio is on.
    virtual int32 PlayMessageSound(const WString&) { return 0; }
    virtual int32 GetMessageSound() const { return 0; }
    virtual void ReleaseMessageSound() {}
};
} // namespace gui
