#include "base/utils/DataEntry.h"

#include <utility>

namespace
{
DataPrototypeHooks s_hooks;
}

DataEntry::DataEntry(WString name, WString folder) : m_sName(std::move(name)), m_sFolder(std::move(folder)) {}

DataEntry::~DataEntry()
{
    ReleasePrototype();
}

DataEntry::DataEntry(DataEntry&& other) noexcept
    : m_sName(std::move(other.m_sName)), m_sFolder(std::move(other.m_sFolder)),
      m_pPrototype(other.m_pPrototype), m_bBuilding(other.m_bBuilding)
{
    other.m_pPrototype = nullptr;
}

DataEntry& DataEntry::operator=(DataEntry&& other) noexcept
{
    if (this != &other)
    {
        ReleasePrototype();
        m_sName = std::move(other.m_sName);
        m_sFolder = std::move(other.m_sFolder);
        m_pPrototype = other.m_pPrototype;
        other.m_pPrototype = nullptr;
    }
    return *this;
}

bool DataEntry::BuildPrototype()
{
    // Making the object may ask for this entry's prototype again; that asker gets none
    // rather than starting a second build.
    if (m_bBuilding)
        return false;
    ReleasePrototype();
    if (s_hooks.create)
    {
        m_bBuilding = true;
        DataPrototype* prototype = nullptr;
        try
        {
            prototype = s_hooks.create(m_sName, m_sFolder);
        }
        catch (...)
        {
            m_bBuilding = false;
            throw;
        }
        m_bBuilding = false;
        m_pPrototype = prototype;
    }
    return GetPrototype() != nullptr;
}

void DataEntry::ReleasePrototype()
{
    DataPrototype* prototype = m_pPrototype;
    m_pPrototype = nullptr;
    if (prototype && s_hooks.destroy)
        s_hooks.destroy(prototype);
}

GameObject* DataEntry::GetPrototype() const
{
    return m_pPrototype && s_hooks.object ? s_hooks.object(m_pPrototype) : nullptr;
}

void DataEntry::SetPrototypeHooks(const DataPrototypeHooks& hooks)
{
    s_hooks = hooks;
}

bool DataEntry::HasPrototypeHooks()
{
    return s_hooks.create && s_hooks.destroy && s_hooks.object;
}
