/*
 * Owns the single prototype handle of an entry: building, moving and releasing it here, while
 * UtilsHost makes, resolves and destroys the object behind it.
 */
#include "base/utils/DataEntry.h"

#include <utility>

#include "base/utils/UtilsHost.h"

DataEntry::DataEntry(WString name, WString folder) : m_sName(std::move(name)), m_sFolder(std::move(folder)) {}

DataEntry::~DataEntry()
{
    ReleasePrototype();
}

DataEntry::DataEntry(DataEntry&& other) noexcept
    : m_sName(std::move(other.m_sName)), m_sFolder(std::move(other.m_sFolder)),
      m_pPrototype(other.m_pPrototype), m_bBuilding(other.m_bBuilding)
{
    // Both entries would otherwise release the same handle when they are destroyed.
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
    // The old prototype goes first, so a host without prototypes or a failed creation leaves the
    // entry with none.
    ReleasePrototype();
    UtilsHost* host = UtilsHost::Get();
    if (host->HasPrototypes())
    {
        m_bBuilding = true;
        DataPrototype* prototype = nullptr;
        try
        {
            prototype = host->CreatePrototype(m_sName, m_sFolder);
        }
        catch (...)
        {
            // Left set, the flag would make each later build of this entry return false at once.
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
    // The member is emptied before the host is called, so code reached from the destroy call finds
    // no prototype to release twice.
    DataPrototype* prototype = m_pPrototype;
    m_pPrototype = nullptr;
    if (prototype)
        UtilsHost::Get()->DestroyPrototype(prototype);
}

GameObject* DataEntry::GetPrototype() const
{
    return m_pPrototype ? UtilsHost::Get()->PrototypeObject(m_pPrototype) : nullptr;
}
