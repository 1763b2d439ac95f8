#include "engine/main/NiRefObject.h"

std::atomic<std::uint32_t> NiRefObject::ms_uiObjects{0};

NiRefObject::NiRefObject()
{
    ++ms_uiObjects;
}

NiRefObject::NiRefObject(const NiRefObject&)
{
    ++ms_uiObjects;
}

NiRefObject::~NiRefObject()
{
    --ms_uiObjects;
}

void NiRefObject::AddReference()
{
    ++m_uiRefCount;
}

std::uint32_t NiRefObject::DropReference()
{
    const std::uint32_t count = --m_uiRefCount;
    if (count == 0)
        delete this;
    return count;
}

std::uint32_t NiRefObject::GetTotalObjectCount()
{
    return ms_uiObjects.load();
}
