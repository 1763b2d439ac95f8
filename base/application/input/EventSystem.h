#pragma once
// The one queue every input event and timer tick passes through. Producers post events;
// once per frame Update turns elapsed game time into timer ticks and key repeats, filters
// each queued event and hands it to the handlers registered for its type.
#include <cstdio>
#include <list>
#include <set>

#include "base/utils/EventData.h"
#include "base/application/input/EventHandler.h"
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class EventSystem : public Singleton<EventSystem>
{
public:
    using HandlerList = std::list<EventHandler*, StrAllocator<EventHandler*>>;
    // The tick counter wraps here: 9! x 1000 divides evenly by every interval up to 10.
    static constexpr uint32 kTickWrap = 362880000u;
    static constexpr int32 kTypeCount = 12; // lists for codes 0..11; 0 stays empty

    EventSystem();
    ~EventSystem() override;

    // Takes ownership of callback. False when callback is null or type is not an event
    // code (a non-null callback is then freed).
    bool RegisterCallback(const String& name, EventCallback* callback, int32 type, int32 key, int32 modifier,
                          uint16 interval, uint16 level);
    // Marks every handler of that name and type as removed; they are deleted at the end
    // of the next update whose callback level is 0. True when one matched.
    bool UnregisterCallback(int32 type, const String& name);

    void PostEvent(const EventData& event);
    // One frame: timer events up to gameTime, the queue, key repeats, the queue again,
    // then the removal sweep.
    void Update(float gameTime);
    // Drops every queued event and every handler and empties the key sets; keeps the
    // callback level, the times, the tick count, the ids and the mouse position.
    void Clear();

    void SetTicks(uint32 ticks) { m_uTicks = ticks; }
    uint32 GetTicks() const { return m_uTicks; }
    float GetTickInterval() const { return m_fTickInterval; }
    float GetMaxFrameStep() const { return m_fMaxFrameStep; }
    // The editor's AI dialog changes the length of a tick and the longest frame step with it.
    void SetTickInterval(float interval, float maxFrameStep)
    {
        m_fTickInterval = interval;
        m_fMaxFrameStep = maxFrameStep;
    }
    float GetTime() const { return m_fTime; }
    void GetMousePosition(int32& x, int32& y) const
    {
        x = m_iMouseX;
        y = m_iMouseY;
    }
    uint16 GetCallbackLevel() const { return m_uCallbackLevel; }
    void SetCallbackLevel(uint16 level) { m_uCallbackLevel = level; }

    // Held, and (unless evenIfConsumed) not consumed by a handler in this update.
    bool IsKeyDown(int32 code, bool evenIfConsumed) const;
    bool IsShiftOrControlDown() const;
    // True when a release of the left mouse button waits in the queue.
    bool IsLeftReleaseQueued() const;
    // Forgets every held key (focus changes): no release or repeat follows for them.
    void ClearHeldKeys() { m_heldKeys.clear(); }

    // The event text log: one line per dispatched event, and action lines from callers.
    // Closes a log that is open; false when the file cannot be made.
    bool OpenEventLog(const WString& path);
    void LogAction(const String& text);
    // Every dispatched event as its 24-byte record, flushed at once. Truncates the file.
    bool OpenRecordFile(const WString& path);
    // Replaying: events come from the file instead of live input until it ends, a record
    // in it is damaged, or StopReplay.
    bool OpenReplayFile(const WString& path);
    void StopReplay();
    bool IsReplaying() const { return m_pReplayFile != nullptr; }

    // Handler statistics for the performance report.
    void ResetCallbackStatistics();
    // The handlers of one event type by level, 3 down to 0, with their interval and call times.
    String GetCallbackTimeLog(int32 type) const;
    // The handlers of one event type in dispatch order, those marked removed included; an
    // empty list for a code that is no event.
    const HandlerList& GetHandlers(int32 type) const;

    // The text-log line of one event (no action lines), as written.
    static String FormatLogLine(const EventData& event);
    // The 24 little-endian bytes of the record file, and back.
    static void EncodeRecord(const EventData& event, uint8 (&bytes)[24]);
    static EventData DecodeRecord(const uint8 (&bytes)[24]);

private:
    using KeySet = std::set<int32, std::less<int32>, StrAllocator<int32>>;

    void PostTimerEvents(float gameTime);
    void PostRepeatEvents(float gameTime);
    void ProcessQueue();
    bool GetNextEvent(EventData& event);
    bool ReadReplayRecord(EventData& event);
    void WriteRecordAndLog(const EventData& event);
    static bool IsValidRecord(const EventData& event);
    bool FilterEvent(const EventData& event);
    void DispatchEvent(EventData& event);
    bool CallHandler(EventHandler& handler, EventData& event);
    void RemoveMarkedHandlers();
    static void DeleteHandler(EventHandler* handler);

    uint16 m_uCallbackLevel = 0;
    bool m_bRemovalPending = false;
    float m_fTime = 0.0f;
    float m_fTickInterval = 0.02f;
    float m_fMaxFrameStep = 0.5f;
    float m_fNextTimerTime = 0.0f;
    float m_fNextRepeatTime = 0.0f;
    uint32 m_uTicks = 0;
    HandlerList m_handlers[kTypeCount];
    uint32 m_uNextId = 0;
    std::list<EventData, StrAllocator<EventData>> m_queue;
    int32 m_iMouseX = 0;
    int32 m_iMouseY = 0;
    int32 m_iPrevMouseX = -1;
    int32 m_iPrevMouseY = -1;
    KeySet m_heldKeys;
    KeySet m_consumedKeys;
    int32 m_iDispatchDepth = 0; // dispatches on the stack (handlers may run nested updates)
    std::FILE* m_pEventLog = nullptr;
    std::FILE* m_pRecordFile = nullptr;
    std::FILE* m_pReplayFile = nullptr;
    uint64 m_uReplayRecords = 0; // records taken from the replay file so far
};

EventSystem* EVENTSYSTEM();
