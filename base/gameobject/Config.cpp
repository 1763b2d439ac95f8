#include "base/gameobject/Config.h"

#include "base/utils/ErrorImpl.h"

Config::Config(const WString& name, const WString& folder) : m_sName(name), m_sFolder(folder)
{
    Load();
}

bool Config::Load()
{
    m_pObject.Release();
    // Copies: the data service may be handed the handle's own strings.
    const WString name = m_sName;
    const WString folder = m_sFolder;
    return DATA()->GetEntryParameters(m_pObject, DataEntryName(name), DataFolderName(folder));
}

bool Config::Set(const WString& name, const WString& folder)
{
    if (&name != &m_sName)
        m_sName = name;
    if (&folder != &m_sFolder)
        m_sFolder = folder;
    return Load();
}

bool Config::Exists(const WString& name, const WString& folder)
{
    return DATA()->SelectEntry(DataFolderName(folder), DataEntryName(name));
}

void Config::ReportNotStored(bool stored) const
{
    ErrorAt(u"Config", 163)->DebugFormatQ(stored, u"Failed to create config file \"#\"!", m_sName);
}
