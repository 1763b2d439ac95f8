/*
 * Queues input, makes ticks and key repeats from game time, and dispatches each event to handlers
 * sorted by level. Update drives it: an event taken from the queue, or from the replay file while
 * one is open, passes FilterEvent, is recorded and logged, and then walks the handler list of its
 * type until one consumes it. The held keys kept by FilterEvent feed both the repeats and the
 * modifier tests, and the consumed keys last for one update. Unregistering only marks a handler,
 * because a walk may be standing on it; the sweep at the end of Update frees it.
 */
#include "base/application/input/EventSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <new>
#include <sstream>

#include "base/utils/BadAllocation.h"
#include "base/utils/Callback.h"
#include "base/utils/ErrorLog.h"
#include "platform/win32/Win32.h"

EventSystem* EVENTSYSTEM()
{
    return EventSystem::Instance();
}

namespace
{
// Characters that never reach text input: punctuation the entry fields cannot take. The
// slash passes: the chat's commands begin with it, and no key binding reads characters.
bool IsBlockedCharacter(uint32 c)
{
    static constexpr uint16 kBlocked[] = {33, 34, 36, 37, 38, 39, 40,  41,  42,  58,  59,  60,  61,  62,
                                          63, 91, 92, 93, 94, 96, 123, 125, 126, 167, 176, 178, 179, 180};
    return std::find(std::begin(kBlocked), std::end(kBlocked), c) != std::end(kBlocked);
}

// next + step, or just past now when float precision can no longer hold the step:
// the caller's "while (now >= next)" loop must always end.
float Advance(float next, float step, float now)
{
    const float sum = next + step;
    if (sum > next)
        return sum;
    ErrorAt(u"EventSystem", __LINE__)->DebugFormat(u"Event time # too large for the tick step", now);
    return std::nextafter(now, INFINITY);
}

// Print Screen and F12 take screenshots; a replay never takes them again.
constexpr int32 kReplaySkippedKeys[] = {44, 123};
// Upper bound for the key codes IsValidRecord accepts from a replay file.
constexpr int32 kLastInputCode = kInputMouseRight;

// Nulls the caller's pointer, so closing twice is harmless; for the replay file this is also what
// turns IsReplaying false.
void CloseFile(std::FILE*& file)
{
    if (file)
        std::fclose(file);
    file = nullptr;
}

// Shifts fix the byte order whatever the machine: 0x01020304 is stored as 04 03 02 01, and Get32
// reverses it.
void Put32(uint8* at, uint32 value)
{
    for (int i = 0; i < 4; ++i)
        at[i] = uint8(value >> (8 * i));
}

uint32 Get32(const uint8* at)
{
    return uint32(at[0]) | uint32(at[1]) << 8 | uint32(at[2]) << 16 | uint32(at[3]) << 24;
}
} // namespace

EventSystem::EventSystem() = default;

EventSystem::~EventSystem()
{
    Clear();
}

bool EventSystem::RegisterCallback(const String& name, EventCallback* callback, int32 type, int32 key,
                                   int32 modifier, uint16 interval, uint16 level)
{
    if (!callback)
        return false;
    if (type <= 0 || type >= kTypeCount)
    {
        ErrorAt(u"EventSystem", __LINE__)
            ->ErrorFormat(u"Handler # refused: invalid event type #", name, type);
        FreeCallback(callback);
        return false;
    }

    // The handler is built in malloc memory, so it must end with an explicit destructor call and
    // free, as in DeleteHandler, never with delete.
    void* memory = std::malloc(sizeof(EventHandler));
    if (!memory)
    {
        FreeCallback(callback);
        ThrowBadAllocation();
    }
    EventHandler* handler = nullptr;
    try
    {
        handler = new (memory) EventHandler();
        handler->name = name;
    }
    catch (...)
    {
        // Null here means the constructor itself threw and there is nothing to destroy. The
        // callback is not yet stored in the handler, so it is freed separately below.
        if (handler)
            handler->~EventHandler();
        std::free(memory);
        FreeCallback(callback);
        throw;
    }
    handler->callback = callback;
    handler->type = type;
    handler->key = key;
    handler->modifier = modifier;
    handler->interval = interval;
    // Intervals 0 and 1 run on each tick and need no factor; 0 would divide by zero and 1 would
    // wrap the factor to 0. For interval 3 the factor is 0x5555555555555556.
    if (interval > 1)
        handler->intervalFactor = UINT64_MAX / interval + 1;
    handler->level = level;
    handler->registrationTick = m_uTicks;
    handler->id = ++m_uNextId;

    // The list stays sorted by falling level, with equal levels in order of registration: a new
    // level 2 handler in 3, 2, 2, 0 goes before the 0. Level 0 is the lowest, so it goes to the
    // end without a search.
    HandlerList& list = m_handlers[type];
    auto position = list.end();
    if (level != 0)
        position = std::find_if(list.begin(), list.end(),
                                [level](const EventHandler* h) { return h->level < level; });
    try
    {
        list.insert(position, handler);
    }
    catch (...)
    {
        // The handler owns the callback by now, so this frees both.
        DeleteHandler(handler);
        throw;
    }
    return true;
}

bool EventSystem::UnregisterCallback(int32 type, const String& name)
{
    if (type < 0 || type >= kTypeCount)
        return false;
    bool found = false;
    for (EventHandler* handler : m_handlers[type])
    {
        if (handler->name == name)
        {
            // The node stays in the list, so a walk in progress keeps valid iterators;
            // DispatchEvent skips it from now on.
            handler->removed = true;
            found = true;
        }
    }
    if (found)
        m_bRemovalPending = true;
    return found;
}

void EventSystem::PostEvent(const EventData& event)
{
    // Live input, and whatever handlers post, is dropped during a replay, since the file supplies
    // the events.
    if (IsReplaying())
        return;
    if (event.type == evtChar && IsBlockedCharacter(uint32(event.value) & 0xFFFFu))
        return;
    m_queue.push_back(event);
}

void EventSystem::Update(float gameTime)
{
    // Set first: queued events are stamped with this time and replay records are compared with it
    // to see whether they are due.
    m_fTime = gameTime;
    m_consumedKeys.clear();
    if (!IsReplaying())
        PostTimerEvents(gameTime);
    ProcessQueue();
    // Tested anew because the pass above may have ended the replay; live events left in the queue
    // are then handled in this same update. Repeats come after that pass so that they follow its
    // presses and releases: a key released in this update no longer repeats.
    if (!IsReplaying())
    {
        PostRepeatEvents(gameTime);
        ProcessQueue();
    }
    RemoveMarkedHandlers();
}

// Posts one tick for each interval that has begun. With a step of 0.02 and the next tick due at 0,
// a game time of 0.05 posts three, for 0, 0.02 and 0.04, and leaves 0.06 as the next. A zero,
// negative or NaN interval posts none.
void EventSystem::PostTimerEvents(float gameTime)
{
    if (!(m_fTickInterval > 0.0f))
        return;
    EventData tick;
    tick.type = evtTimer;
    while (gameTime >= m_fNextTimerTime)
    {
        PostEvent(tick);
        m_fNextTimerTime = Advance(m_fNextTimerTime, m_fTickInterval, gameTime);
    }
}

// Held keys share one repeat clock, so a key's first repeat can follow its press by less than a
// full interval. The clock also advances while no key is held, which keeps missed steps from
// piling up.
void EventSystem::PostRepeatEvents(float gameTime)
{
    if (!(gameTime >= m_fNextRepeatTime))
        return;
    EventData repeat;
    repeat.type = evtKeyRepeat;
    do
    {
        m_fNextRepeatTime = Advance(m_fNextRepeatTime, m_fTickInterval, gameTime);
        for (int32 key : m_heldKeys)
        {
            repeat.key = key;
            PostEvent(repeat);
        }
    } while (gameTime >= m_fNextRepeatTime);
}

// Runs until the source is empty, so events that handlers post meanwhile are still handled in this
// pass.
void EventSystem::ProcessQueue()
{
    EventData event;
    while (GetNextEvent(event))
    {
        // Lists exist for codes 0..11 only; anything else (a damaged record) is dropped here.
        if (event.type < 0 || event.type >= kTypeCount)
        {
            ErrorAt(u"EventSystem", __LINE__)->ErrorFormat(u"Event of invalid type # rejected", event.type);
            continue;
        }
        // The tick is counted before dispatch, so handlers see the new number. In a replay the
        // recorded timer events drive this count.
        if (event.type == evtTimer && ++m_uTicks >= kTickWrap)
            m_uTicks = 0;
        if (!FilterEvent(event))
            continue;
        WriteRecordAndLog(event);
        DispatchEvent(event);
    }
}

bool EventSystem::GetNextEvent(EventData& event)
{
    if (IsReplaying())
        return ReadReplayRecord(event);
    if (m_queue.empty())
        return false;
    event = m_queue.front();
    // Removed before dispatch, so an update nested inside a handler cannot deliver the same event
    // again. The time is that of the update, not of the post; replayed events keep their recorded
    // time.
    m_queue.pop_front();
    event.time = m_fTime;
    return true;
}

// Keeps mouse and key state current and refuses events that change nothing; those are neither
// recorded nor dispatched.
bool EventSystem::FilterEvent(const EventData& event)
{
    switch (event.type)
    {
    case evtMouseMove:
    {
        m_iPrevMouseX = m_iMouseX;
        m_iPrevMouseY = m_iMouseY;
        // Two signed 16-bit halves, x low and y high: 0xFFFB0064 is x = 100, y = -5. Without the
        // int16 step, negative positions would become large positive ones.
        const int32 x = int16(uint32(event.value) & 0xFFFFu);
        const int32 y = int16(uint32(event.value) >> 16);
        if (x == m_iMouseX && y == m_iMouseY)
            return false;
        m_iMouseX = x;
        m_iMouseY = y;
        return true;
    }
    case evtKeyPress:
        // A second press without a release (the keyboard's own repeat) never reaches handlers.
        return m_heldKeys.insert(event.key).second;
    case evtKeyRelease:
        // A release of a key not held is dropped, as after ClearHeldKeys.
        return m_heldKeys.erase(event.key) != 0;
    default:
        return true;
    }
}

void EventSystem::DispatchEvent(EventData& event)
{
    const bool timed = event.type == evtTimer || event.type == evtKeyRepeat;
    HandlerList& list = m_handlers[event.type];
    // Handlers may register and unregister while we walk: the successor is taken before
    // each call, and nothing is unlinked while any dispatch is running.
    ++m_iDispatchDepth;
    // Restores the depth on each way out, early returns and exceptions included; a count left
    // above 0 would block the removal sweep for good.
    struct DepthGuard
    {
        int32& depth;
        ~DepthGuard() { --depth; }
    } guard{m_iDispatchDepth};

    for (auto it = list.begin(); it != list.end();)
    {
        EventHandler& handler = **it;
        ++it;
        if (handler.removed)
            continue;
        if (timed)
        {
            // The callback level holds back ticks and repeats alone; other events reach handlers
            // of any level.
            if (handler.level < m_uCallbackLevel)
                continue;
            if (handler.interval > 1)
            {
                // Ticks since registration, across the wrap: registered at 362879990 and now at 5
                // gives 15, so an interval of 5 is due.
                const uint32 since = m_uTicks >= handler.registrationTick
                                         ? m_uTicks - handler.registrationTick
                                         : m_uTicks + kTickWrap - handler.registrationTick;
                // With interval 3, since = 3 wraps to 2 and runs, while 1 and 2 give products
                // above the limit and are skipped. A difference of 0 counts as due.
                if (uint64(since) * handler.intervalFactor > handler.intervalFactor - 1)
                    continue;
            }
            // A timer handler without modifier has nothing to check: called here, without
            // the general call's key tests.
            if (handler.modifier == 0 && event.type == evtTimer)
            {
                const bool consumed = handler.callback->Invoke(event);
                ++handler.callCount;
                if (consumed)
                    return;
                continue;
            }
        }
        if (CallHandler(handler, event))
        {
            // Later in this update a consumed key no longer serves as a modifier, and IsKeyDown
            // hides it unless asked otherwise.
            if (event.type == evtKeyPress)
                m_consumedKeys.insert(event.key);
            return;
        }
    }
}

// Returns false both when the handler does not apply and when it ran without consuming; either way
// the walk goes on.
bool EventSystem::CallHandler(EventHandler& handler, EventData& event)
{
    if (handler.modifier != 0)
    {
        if (m_consumedKeys.count(handler.modifier) != 0 || m_heldKeys.count(handler.modifier) == 0)
            return false;
        event.modifier = handler.modifier;
    }
    else if ((event.type == evtKeyPress || event.type == evtKeyRepeat) && IsShiftOrControlDown())
    {
        return false;
    }
    // Relies on the order of the event codes: those below evtKeyPress, such as characters, ticks
    // and mouse moves, are not matched by key.
    if (event.type >= evtKeyPress && handler.key != 0 && handler.key != event.key)
        return false;
    const bool consumed = handler.callback->Invoke(event);
    ++handler.callCount;
    return consumed;
}

void EventSystem::RemoveMarkedHandlers()
{
    // While a level is set or an outer dispatch still runs, the pending flag stays on and a later
    // update does the sweep.
    if (m_uCallbackLevel != 0 || !m_bRemovalPending || m_iDispatchDepth != 0)
        return;
    for (HandlerList& list : m_handlers)
    {
        for (auto it = list.begin(); it != list.end();)
        {
            if ((*it)->removed)
            {
                DeleteHandler(*it);
                it = list.erase(it);
            }
            else
            {
                ++it;
            }
        }
    }
    m_bRemovalPending = false;
}

void EventSystem::DeleteHandler(EventHandler* handler)
{
    if (handler->callback)
        FreeCallback(handler->callback);
    handler->~EventHandler();
    std::free(handler);
}

// Unlike UnregisterCallback this deletes handlers at once, so it must not be called from inside
// one: the walk in DispatchEvent would continue over freed nodes.
void EventSystem::Clear()
{
    StopReplay();
    CloseFile(m_pEventLog);
    CloseFile(m_pRecordFile);
    m_queue.clear();
    for (HandlerList& list : m_handlers)
    {
        for (EventHandler* handler : list)
            DeleteHandler(handler);
        list.clear();
    }
    m_bRemovalPending = false;
    m_heldKeys.clear();
    m_consumedKeys.clear();
}

bool EventSystem::IsKeyDown(int32 code, bool evenIfConsumed) const
{
    if (m_heldKeys.count(code) == 0)
        return false;
    return evenIfConsumed || m_consumedKeys.count(code) == 0;
}

bool EventSystem::IsShiftOrControlDown() const
{
    return m_heldKeys.count(kInputShift) != 0 || m_heldKeys.count(kInputControl) != 0;
}

// Sees releases that were posted but not yet dispatched, for which IsKeyDown still reports the
// button as held.
bool EventSystem::IsLeftReleaseQueued() const
{
    return std::any_of(m_queue.begin(), m_queue.end(),
                       [](const EventData& e)
                       { return e.type == evtKeyRelease && e.key == kInputMouseLeft; });
}

// --- recording, replay and logs -------------------------------------------------------------

bool EventSystem::OpenEventLog(const WString& path)
{
    CloseFile(m_pEventLog);
    m_pEventLog = win32::OpenFile(path, "w");
    return m_pEventLog != nullptr;
}

// Not flushed here; the line reaches the file with the next logged event or when the log is
// closed.
void EventSystem::LogAction(const String& text)
{
    if (!m_pEventLog)
        return;
    std::fputs("action:", m_pEventLog);
    std::fwrite(text.data(), 1, text.size(), m_pEventLog);
    std::fputc('\n', m_pEventLog);
}

bool EventSystem::OpenRecordFile(const WString& path)
{
    CloseFile(m_pRecordFile);
    m_pRecordFile = win32::OpenFile(path, "wb");
    return m_pRecordFile != nullptr;
}

bool EventSystem::OpenReplayFile(const WString& path)
{
    StopReplay();
    m_pReplayFile = win32::OpenFile(path, "rb");
    m_uReplayRecords = 0;
    return m_pReplayFile != nullptr;
}

void EventSystem::StopReplay()
{
    // Clear and OpenReplayFile call this without checking; returning early keeps them from
    // shifting the live clocks when no replay runs.
    if (!m_pReplayFile)
        return;
    CloseFile(m_pReplayFile);
    // The game time that passed during the replay belonged to the recording: live ticks and
    // repeats start from now instead of catching up on it in one burst.
    m_fNextTimerTime = m_fTime + m_fTickInterval;
    m_fNextRepeatTime = m_fNextTimerTime;
}

// False ends the current pass, not necessarily the replay. Several records due by the current time
// are handed out in one update, one per call.
bool EventSystem::ReadReplayRecord(EventData& event)
{
    uint8 bytes[24];
    const std::size_t got = std::fread(bytes, 1, sizeof(bytes), m_pReplayFile);
    // Zero bytes is the normal end and passes silently. A 60-byte file holds two whole records,
    // and the third read gets 12 bytes, so the message names record 3.
    if (got < sizeof(bytes))
    {
        if (got != 0)
            ErrorAt(u"EventSystem", __LINE__)
                ->ConsoleFormat(u"Replay file ends inside record #; replay stopped", m_uReplayRecords + 1);
        StopReplay();
        return false;
    }
    event = DecodeRecord(bytes);
    // A damaged file stops the replay and live input goes on: console records, not errors
    // that end the game.
    if (!IsValidRecord(event))
    {
        ErrorAt(u"EventSystem", __LINE__)
            ->ConsoleFormat(u"Replay record # is damaged (type #, key #); replay stopped",
                            m_uReplayRecords + 1, event.type, event.key);
        StopReplay();
        return false;
    }
    if (event.time > m_fTime)
    {
        // Due in a later update.
        if (std::fseek(m_pReplayFile, -long(sizeof(bytes)), SEEK_CUR) != 0)
        {
            ErrorAt(u"EventSystem", __LINE__)
                ->ErrorFormat(u"Replay file cannot be read again at record #; replay stopped",
                              m_uReplayRecords + 1);
            StopReplay();
        }
        return false;
    }
    ++m_uReplayRecords;
    // A skipped record ends this pass like a record that is not yet due.
    return std::find(std::begin(kReplaySkippedKeys), std::end(kReplaySkippedKeys), event.key) ==
           std::end(kReplaySkippedKeys);
}

bool EventSystem::IsValidRecord(const EventData& event)
{
    // An infinite time would never come due and would stall the replay, and NaN would pass as due
    // at once, since it compares false.
    if (event.type < evtChar || event.type > evtDirectMouseMoveZ || !std::isfinite(event.time))
        return false;
    switch (event.type)
    {
    case evtKeyPress:
    case evtKeyRepeat:
    case evtKeyRelease:
    case evtDoubleClick:
        return event.key >= 1 && event.key <= kLastInputCode;
    default:
        return true;
    }
}

// Runs before dispatch and flushes, so an event is already handed to the system when one of its
// handlers brings the process down.
void EventSystem::WriteRecordAndLog(const EventData& event)
{
    if (m_pRecordFile)
    {
        uint8 bytes[24];
        EncodeRecord(event, bytes);
        std::fwrite(bytes, 1, sizeof(bytes), m_pRecordFile);
        std::fflush(m_pRecordFile);
    }
    if (m_pEventLog)
    {
        const String line = FormatLogLine(event);
        std::fwrite(line.data(), 1, line.size(), m_pEventLog);
        std::fflush(m_pEventLog);
    }
}

void EventSystem::EncodeRecord(const EventData& event, uint8 (&bytes)[24])
{
    uint32 time = 0;
    // Copies the bits of the float, so a replay compares exactly the recorded time: 1.0 is
    // 0x3F800000, stored as 00 00 80 3F.
    std::memcpy(&time, &event.time, sizeof(time));
    Put32(bytes + 0, uint32(event.type));
    Put32(bytes + 4, uint32(event.key));
    Put32(bytes + 8, uint32(event.modifier));
    Put32(bytes + 12, uint32(event.value));
    Put32(bytes + 16, uint32(event.reserved));
    Put32(bytes + 20, time);
}

EventData EventSystem::DecodeRecord(const uint8 (&bytes)[24])
{
    EventData event;
    event.type = int32(Get32(bytes + 0));
    event.key = int32(Get32(bytes + 4));
    event.modifier = int32(Get32(bytes + 8));
    event.value = int32(Get32(bytes + 12));
    event.reserved = int32(Get32(bytes + 16));
    const uint32 time = Get32(bytes + 20);
    std::memcpy(&event.time, &time, sizeof(time));
    return event;
}

String EventSystem::FormatLogLine(const EventData& event)
{
    static const char* const kNames[kTypeCount] = {
        "",
        "evtChar            ,",
        "evtTimer           ,",
        "evtMouseMove       ,",
        "evtMouseWheel      ,",
        "evtKeyPress        ,",
        "evtKeyRepeat       ,",
        "evtKeyRelease      ,",
        "evtDoubleClick     ,",
        "evtDirectMouseMoveX,",
        "evtDirectMouseMoveY,",
        "evtDirectMouseMoveZ,",
    };
    const char* name = event.type >= 0 && event.type < kTypeCount ? kNames[event.type] : "";
    // Fixed notation of the largest float takes 48 characters.
    char buffer[160];
    const int length =
        std::snprintf(buffer, sizeof(buffer), "%8.8f,%skey=%10i     ,modifier=%10i,value=%10i\n",
                      double(event.time), name, event.key, event.modifier, event.value);
    // snprintf returns the length it wanted, or a negative value on failure; the clamp keeps the
    // string within the 159 characters the buffer can hold.
    return String(buffer, std::size_t(std::clamp(length, 0, int(sizeof(buffer)) - 1)));
}

void EventSystem::ResetCallbackStatistics()
{
    for (HandlerList& list : m_handlers)
        for (EventHandler* handler : list)
        {
            handler->callCount = 0;
            handler->maxCallTime = 0.0f;
            handler->totalCallTime = 0.0f;
        }
}

const EventSystem::HandlerList& EventSystem::GetHandlers(int32 type) const
{
    // Invalid codes share list 0, which stays empty because RegisterCallback refuses type 0.
    return m_handlers[type > 0 && type < kTypeCount ? type : 0];
}

String EventSystem::GetCallbackTimeLog(int32 type) const
{
    StringStream out;
    for (int32 level = 3; level >= 0; --level)
    {
        out << "\nLevel " << level << ":\n"
            << "-------\n";
        if (type < 0 || type >= kTypeCount)
            continue;
        for (const EventHandler* handler : m_handlers[type])
        {
            if (handler->level != level)
                continue;
            out << handler->name << ":\n\t\t\t\t";
            if (type == evtTimer || type == evtKeyRepeat)
                out << "(interval = " << handler->interval << " ticks)";
            // A handler without calls would divide by zero, so its total is shown instead.
            const float average = handler->callCount != 0 ? handler->totalCallTime / float(handler->callCount)
                                                          : handler->totalCallTime;
            out << "\t\t max/avg " << handler->maxCallTime * 1000.0f << " / " << average * 1000.0f << " ms\n";
        }
    }
    return out.str();
}
