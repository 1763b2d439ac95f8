#include "engine/main/NiRefObject.h"

namespace
{
std::uint32_t g_objects = 0;
}

NiRefObject::NiRefObject()
{
    __atomic_add_fetch(&g_objects, 1u, __ATOMIC_RELAXED);
}

NiRefObject::NiRefObject(const NiRefObject&)
{
    __atomic_add_fetch(&g_objects, 1u, __ATOMIC_RELAXED);
}

NiRefObject::~NiRefObject()
{
    __atomic_sub_fetch(&g_objects, 1u, __ATOMIC_RELAXED);
}

std::uint32_t NiRefObject::DropReference()
{
    // Release so that this thread's writes to the object happen before whichever
    // thread deletes it; acquire on the deleting drop.
    const std::uint32_t count = __atomic_sub_fetch(&m_uiRefCount, 1u, __ATOMIC_ACQ_REL);
    if (count == 0)
        delete this;
    return count;
}

std::uint32_t NiRefObject::GetTotalObjectCount()
{
    return __atomic_load_n(&g_objects, __ATOMIC_RELAXED);
}
