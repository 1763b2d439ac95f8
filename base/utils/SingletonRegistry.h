#pragma once
// The table of system singletons with their destroy callbacks. Teardown runs newest
// first, so a system used while another one is being built outlives it.
#include <cstdint>

#include "base/utils/Callback.h"

class SingletonRegistry
{
public:
    static constexpr uint32_t kMaxEntries = 255;

    // Takes ownership of callback and returns true. A second registration of the same
    // object is reported on the debugger output, and past 255 registrations in the life
    // of the process the entry is dropped: both return false and leave callback with
    // the caller.
    static bool Register(void* object, Callback<void>* callback);
    static void Unregister(void* object);
    static void DestroyAll();

    // For tests: entries whose singleton is gone give their slots back (order kept), so a
    // run of many tests in one process does not use up the table the program fills once.
    static void ForgetEmptyEntries();
    // For tests: how many entries were ever used, and whether object is live in one.
    static uint32_t GetCount();
    static bool IsRegistered(const void* object);
};
