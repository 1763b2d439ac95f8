/*
 * Queues input and timer events and hands them to the callbacks registered for their type. Update
 * drives a pass: it posts the timer ticks due, drains the queue, posts repeats for the keys still
 * held, drains again and then deletes handlers marked as removed. On the way from queue to
 * handler, FilterEvent brings the mouse position and the set of held keys up to date, so callbacks
 * see the state after the event. Handlers stand in descending level, and the first callback that
 * returns true ends the walk.
 */
#include "base/application/EventSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <new>

#include "base/utils/BadAllocation.h"
#include "base/utils/ErrorImpl.h"

EventSystem* EVENTSYSTEM()
{
    return EventSystem::Instance();
}

namespace
{
// Characters that never reach text input: punctuation the entry fields cannot take.
bool IsBlockedCharacter(uint32 c)
{
    static constexpr uint16 kBlocked[] = {33, 34, 36, 37, 38, 39, 40,  41,  42,  47,  58,  59,  60,  61, 62,
                                          63, 91, 92, 93, 94, 96, 123, 125, 126, 167, 176, 178, 179, 180};
    return std::find(std::begin(kBlocked), std::end(kBlocked), c) != std::end(kBlocked);
}

// next + step, or just past now when float precision can no longer hold the step:
// the caller's "while (now >= next)" loop must always end.
float Advance(float next, float step, float now)
{
    // At 16777216 a float cannot take a step of 0.5: the sum equals next, so the result becomes
    // the first float above now instead.
    const float sum = next + step;
    if (sum > next)
        return sum;
    ErrorAt(u"EventSystem", __LINE__)->DebugFormat(u"Event time # too large for the tick step", now);
    return std::nextafter(now, INFINITY);
}
} // namespace

EventSystem::EventSystem() = default;

EventSystem::~EventSystem()
{
    Clear();
}

// Ownership of a callback that is not null passes here with the call: a refused type or an
// exception frees it too, so the caller must not touch it after a false.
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

    // Raw memory and placement new match DeleteHandler, which calls the destructor and then free;
    // a plain delete would not fit this allocation.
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
        // Still null when the constructor itself threw; set when copying the name threw, and only
        // then is there an object to destroy.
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
    handler->level = level;
    handler->registrationTick = m_uTicks;
    handler->id = ++m_uNextId;

    HandlerList& list = m_handlers[type];
    // Keeps the list in descending level, equals in order of registration: with levels 5, 3, 0
    // listed, a new 3 goes between the 3 and the 0. Level 0 goes to the end, since nothing ranks
    // below it.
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
        // Frees the callback along with the handler, as the earlier failure paths do.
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
            // Only marked: DispatchEvent may be standing on this very handler. It skips marked
            // handlers from now on, and RemoveMarkedHandlers deletes them later.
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
    if (IsReplaying())
        return;
    if (event.type == evtChar && IsBlockedCharacter(uint32(event.value) & 0xFFFFu))
        return;
    m_queue.push_back(event);
}

void EventSystem::Update(float gameTime)
{
    // Set before the queue is drained, because GetNextEvent stamps this time on the events it
    // takes out.
    m_fTime = gameTime;
    // A key press counts as consumed only until the next Update.
    m_consumedKeys.clear();
    if (!IsReplaying())
        PostTimerEvents(gameTime);
    ProcessQueue();
    if (!IsReplaying())
    {
        // Follows the first drain, so that a key released in this pass no longer repeats and one
        // pressed in it may.
        PostRepeatEvents(gameTime);
        ProcessQueue();
    }
    RemoveMarkedHandlers();
}

void EventSystem::PostTimerEvents(float gameTime)
{
    // Written as a negation so that NaN is turned away together with zero and negative intervals.
    if (!(m_fTickInterval > 0.0f))
        return;
    EventData tick;
    tick.type = evtTimer;
    // Catches up after a long frame: with the next tick at 1.0, an interval of 0.5 and a time of
    // 2.2, three ticks are posted and the next falls at 2.5.
    while (gameTime >= m_fNextTimerTime)
    {
        PostEvent(tick);
        m_fNextTimerTime = Advance(m_fNextTimerTime, m_fTickInterval, gameTime);
    }
}

void EventSystem::PostRepeatEvents(float gameTime)
{
    if (!(gameTime >= m_fNextRepeatTime))
        return;
    EventData repeat;
    repeat.type = evtKeyRepeat;
    do
    {
        // Repeats share the timer's interval, and each step due posts one event per held key: two
        // keys over three steps give six events.
        m_fNextRepeatTime = Advance(m_fNextRepeatTime, m_fTickInterval, gameTime);
        for (int32 key : m_heldKeys)
        {
            repeat.key = key;
            PostEvent(repeat);
        }
    } while (gameTime >= m_fNextRepeatTime);
}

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
        // Counted when the tick leaves the queue, so handlers of that tick see the new number. The
        // count runs from 0 to kTickWrap - 1.
        if (event.type == evtTimer && ++m_uTicks >= kTickWrap)
            m_uTicks = 0;
        if (!FilterEvent(event))
            continue;
        DispatchEvent(event);
    }
}

bool EventSystem::GetNextEvent(EventData& event)
{
    if (m_queue.empty())
        return false;
    // Copied out and popped before dispatch, so callbacks may post further events; those are
    // handled in the same drain.
    event = m_queue.front();
    m_queue.pop_front();
    event.time = m_fTime;
    return true;
}

// Updates the input state as well as deciding: false ends the event before any handler sees it.
bool EventSystem::FilterEvent(const EventData& event)
{
    switch (event.type)
    {
    case evtMouseMove:
    {
        m_iPrevMouseX = m_iMouseX;
        m_iPrevMouseY = m_iMouseY;
        // The low half of the value is x, the high half y, both signed: 0x0010FFFB gives x = -5
        // and y = 16.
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
        // A release without a recorded press is dropped.
        return m_heldKeys.erase(event.key) != 0;
    default:
        return true;
    }
}

void EventSystem::DispatchEvent(EventData& event)
{
    // Level and interval restrict timer and repeat events only; the other types reach handlers
    // whatever their level.
    const bool timed = event.type == evtTimer || event.type == evtKeyRepeat;
    HandlerList& list = m_handlers[event.type];
    // Handlers may register and unregister while we walk: the successor is taken before
    // each call, and nothing is unlinked while any dispatch is running.
    ++m_iDispatchDepth;
    // Lowers the depth on an exception too; a count left above 0 would keep RemoveMarkedHandlers
    // from ever deleting again.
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
            if (handler.level < m_uCallbackLevel)
                continue;
            if (handler.interval > 1)
            {
                // Ticks since registration, across one wrap of the counter: registered 5 ticks
                // before the wrap and now at 4 makes 9, so an interval of 3 is due. A handler
                // reached in the tick it was registered in has 0 and is due at once.
                const uint32 since = m_uTicks >= handler.registrationTick
                                         ? m_uTicks - handler.registrationTick
                                         : m_uTicks + kTickWrap - handler.registrationTick;
                if (since % handler.interval != 0)
                    continue;
            }
        }
        if (CallHandler(handler, event))
        {
            // Until the next Update this key no longer serves as a modifier, and IsKeyDown reports
            // it as up unless asked for consumed keys too.
            if (event.type == evtKeyPress)
                m_consumedKeys.insert(event.key);
            return;
        }
    }
}

bool EventSystem::CallHandler(EventHandler& handler, EventData& event)
{
    if (handler.modifier != 0)
    {
        // The modifier must be held and its own press not consumed by another handler.
        if (m_consumedKeys.count(handler.modifier) != 0 || m_heldKeys.count(handler.modifier) == 0)
            return false;
        event.modifier = handler.modifier;
    }
    else if ((event.type == evtKeyPress || event.type == evtKeyRepeat) && IsShiftOrControlDown())
    {
        // A handler without a modifier stays silent on presses and repeats while Shift or Control
        // is down, leaving the combination to handlers that name it.
        return false;
    }
    // A handler key of 0 takes any key.
    if (event.type >= evtKeyPress && handler.key != 0 && handler.key != event.key)
        return false;
    const bool consumed = handler.callback->Invoke(event);
    // The handler is still valid here even if its callback unregistered it, since that only sets a
    // mark.
    ++handler.callCount;
    return consumed;
}

void EventSystem::RemoveMarkedHandlers()
{
    // When any of these holds deletion back, the pending flag stays set and a later Update tries
    // again.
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

// Leaves the list entry behind; the caller has to erase it.
void EventSystem::DeleteHandler(EventHandler* handler)
{
    if (handler->callback)
        FreeCallback(handler->callback);
    handler->~EventHandler();
    std::free(handler);
}

// Deletes handlers at once, marked or not, so it must not run from inside a callback:
// DispatchEvent would go on walking freed list nodes.
void EventSystem::Clear()
{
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

// Sees a release that is posted but not yet dispatched, which the held keys do not show.
bool EventSystem::IsLeftReleaseQueued() const
{
    return std::any_of(m_queue.begin(), m_queue.end(),
                       [](const EventData& e)
                       { return e.type == evtKeyRelease && e.key == kInputMouseLeft; });
}
