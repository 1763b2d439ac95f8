// Component: the two callback lists and the delivery of one GUI event to them.
#include <algorithm>

#include "base/gui/Component.h"

namespace gui
{
namespace
{
// Serials tell an entry apart from one added later at the same place.
uint32 g_uNextCallbackSerial = 1;

template <class Entry>
Entry* FindEntry(STDvector<Entry>& entries, uint32 serial)
{
    for (Entry& entry : entries)
        if (entry.serial == serial)
            return &entry;
    return nullptr;
}

template <class Entry>
void CollectSerials(const STDvector<Entry>& entries, int32 eventId, STDvector<uint32>& serials)
{
    serials.clear();
    for (const Entry& entry : entries)
        if (entry.eventId == eventId)
            serials.push_back(entry.serial);
}
} // namespace

void Component::AddEventCallback(int32 eventId, Callback<void>* callback)
{
    if (callback)
        m_callbacks.push_back({eventId, g_uNextCallbackSerial++, callback});
}

void Component::AddEventCallback1Param(int32 eventId, Callback1Param<void, Component*>* callback)
{
    if (callback)
        m_senderCallbacks.push_back({eventId, g_uNextCallbackSerial++, callback});
}

void Component::RemoveEventCallbacks(int32 eventId)
{
    auto drop = [eventId](auto& entries) {
        std::erase_if(entries, [eventId](auto& entry) {
            if (entry.eventId != eventId)
                return false;
            FreeCallback(entry.callback);
            return true;
        });
    };
    drop(m_callbacks);
    drop(m_senderCallbacks);
}

int32 Component::GetCallbackCount() const
{
    return static_cast<int32>(m_callbacks.size() + m_senderCallbacks.size());
}

void Component::FireEvent(int32 eventId)
{
    // A callback may remove entries or delete this component: entries are looked up again
    // before each call, and the delivery ends when this component is gone.
    bool deleted = false;
    bool* outerFlag = m_pDeletedFlag;
    m_pDeletedFlag = &deleted;
    auto ended = [&]() {
        if (!deleted)
            return false;
        if (outerFlag)
            *outerFlag = true;
        return true;
    };
    STDvector<uint32> serials;
    CollectSerials(m_callbacks, eventId, serials);
    for (uint32 serial : serials)
    {
        if (CallbackEntry* entry = FindEntry(m_callbacks, serial))
            entry->callback->Invoke();
        if (ended())
            return;
    }
    CollectSerials(m_senderCallbacks, eventId, serials);
    for (uint32 serial : serials)
    {
        if (SenderCallbackEntry* entry = FindEntry(m_senderCallbacks, serial))
            entry->callback->Invoke(this);
        if (ended())
            return;
    }
    m_pDeletedFlag = outerFlag;
}
} // namespace gui
