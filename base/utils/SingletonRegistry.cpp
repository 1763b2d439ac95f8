/*
 * Keeps objects and their owned destroy callbacks in a fixed array, in order of registration.
 * Unregister empties an entry without closing the gap, so positions stay put while DestroyAll
 * walks backwards. The count falls only in ForgetEmptyEntries.
 */
#include "base/utils/SingletonRegistry.h"

#include "platform/win32/Win32.h"

namespace
{
struct Entry
{
    void* object = nullptr;
    Callback<void>* callback = nullptr;
};

// Plain static data: usable before and after every other static object.
Entry s_entries[SingletonRegistry::kMaxEntries];
uint32_t s_count = 0;
} // namespace

bool SingletonRegistry::Register(void* object, Callback<void>* callback)
{
    for (uint32_t i = 0; i < s_count; ++i)
    {
        if (s_entries[i].object == object)
        {
            win32::OutputDebugStringA("Object is added twice??\n");
            return false;
        }
    }
    // Emptied entries still count here, so unregistering alone makes no room.
    if (s_count >= kMaxEntries)
        return false;
    s_entries[s_count].object = object;
    s_entries[s_count].callback = callback;
    ++s_count;
    return true;
}

void SingletonRegistry::Unregister(void* object)
{
    // Emptied entries hold a null object, which a null argument would match.
    if (!object)
        return;
    for (uint32_t i = 0; i < s_count; ++i)
    {
        Entry& e = s_entries[i];
        if (e.object != object)
            continue;
        e.object = nullptr;
        if (e.callback)
        {
            FreeCallback(e.callback);
            e.callback = nullptr;
        }
        return;
    }
}

void SingletonRegistry::DestroyAll()
{
    // Entries added during the walk lie behind its starting point and are left alone.
    for (uint32_t i = s_count; i-- > 0;)
    {
        Entry& e = s_entries[i];
        if (!e.object || !e.callback)
            continue;
        e.callback->Invoke();
        // An object that unregisters itself while being destroyed has already had its callback
        // freed and this field cleared; the second test prevents a double free.
        if (e.callback)
            FreeCallback(e.callback);
        e.callback = nullptr;
    }
}

void SingletonRegistry::ForgetEmptyEntries()
{
    uint32_t kept = 0;
    // kept never passes i, so no entry is overwritten before it has been read.
    for (uint32_t i = 0; i < s_count; ++i)
        if (s_entries[i].object)
            s_entries[kept++] = s_entries[i];
    for (uint32_t i = kept; i < s_count; ++i)
        s_entries[i] = Entry{};
    s_count = kept;
}

uint32_t SingletonRegistry::GetCount()
{
    return s_count;
}

bool SingletonRegistry::IsRegistered(const void* object)
{
    for (uint32_t i = 0; i < s_count; ++i)
        if (object && s_entries[i].object == object)
            return true;
    return false;
}
